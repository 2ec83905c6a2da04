/*
 * Finds a section's source file from its reference and builds the text shown for a hint from the
 * title and narration in it. Whatever stops this, be it a reference of another shape, a file that
 * does not open or an empty narration, leads to the same fallback sentence.
 */
#include "quiz/core/hinttext.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace quiz {

QString narrationText(const QString &sectionSource)
{
    QStringList words;
    bool inside = false;
    for (const QString &raw : sectionSource.split(u'\n')) {
        const QString line = raw.trimmed();
        if (!inside) {
            // The whole trimmed line must equal the opening mark; the mark itself is not part of
            // the text.
            inside = line == QLatin1String("```narration");
            continue;
        }
        // Only the first block is read. One without a closing mark runs to the end of the source.
        if (line.startsWith(QLatin1String("```")))
            break;
        if (!line.isEmpty())
            words << line;
    }
    return words.join(u' ');
}

namespace {

QString titleOf(const QString &source)
{
    // The multiline option lets ^ match at the start of any line, so the title need not be on the
    // first one.
    static const QRegularExpression title(QStringLiteral("^title:\\s*(.+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = title.match(source);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

} // namespace

QString hintText(const QString &folder, const QString &sectionRef)
{
    const QString ref = sectionRef.trimmed();
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = shape.match(ref);
    const QString none = QStringLiteral("Section %1: this quiz holds no explanation of it; read the section in the course.").arg(ref);
    if (!m.hasMatch())
        return none;
    // Only the section part picks the file: "7-1" opens s01.md and "7-12" opens s12.md, so the
    // folder has to be that of the right chapter.
    QFile file(folder + QStringLiteral("/s%1.md").arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0')));
    if (!file.open(QIODevice::ReadOnly))
        return none;
    const QString source = QString::fromUtf8(file.readAll()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QString narration = narrationText(source);
    if (narration.isEmpty())
        return none;
    const QString title = titleOf(source);
    return QStringLiteral("Section %1%2\n\n%3").arg(ref, title.isEmpty() ? QString() : QStringLiteral(": ") + title, narration);
}

} // namespace quiz
