#include "quiz/core/pagewords.h"

#include <QRegularExpression>

namespace quiz {

QString sectionPageFile(const QString &courseSource, const QString &section)
{
    static const QRegularExpression reference(QStringLiteral("^([0-9]{1,2})-([0-9]{1,2})$"));
    const QRegularExpressionMatch m = reference.match(section.trimmed());
    if (!m.hasMatch())
        return {};
    return QStringLiteral("%1/ch%2/s%3.md")
        .arg(courseSource)
        .arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'));
}

QStringList readingWords(const QString &text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) {
            word += c.toLower();
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

QStringList pageWords(const QString &markdown)
{
    static const QRegularExpression link(QStringLiteral("!?\\[([^\\]]*)\\]\\([^)]*\\)"));
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"));
    static const QRegularExpression fence(QStringLiteral("^```\\s*([A-Za-z]*)\\s*(.*)$"));
    QStringList lines = markdown.split(u'\n');
    QStringList read;
    qsizetype i = 0;
    // The header between two "---" lines: only the title is shown, as the
    // page's heading.
    if (!lines.isEmpty() && lines[0].trimmed() == u"---") {
        for (i = 1; i < lines.size() && lines[i].trimmed() != u"---"; ++i) {
            if (lines[i].startsWith(QStringLiteral("title:")))
                read << lines[i].mid(6);
        }
        ++i;
    }
    QString block; // the kind of the fenced block the line stands in
    bool inBlock = false;
    for (; i < lines.size(); ++i) {
        QString line = lines[i];
        if (const QRegularExpressionMatch m = fence.match(line.trimmed()); m.hasMatch()) {
            if (inBlock) {
                inBlock = false;
                continue;
            }
            inBlock = true;
            block = m.captured(1);
            // A rung's or a video's caption is shown under its picture;
            // a video's name is not.
            QString caption = m.captured(2);
            if (block == u"video")
                caption = caption.section(u' ', 1);
            line = caption;
        } else if (inBlock) {
            if (block == u"narration" || block == u"video")
                continue;
            if (block == u"rung") {
                if (line.trimmed().startsWith(QStringLiteral("tag:")))
                    continue;
                if (line.trimmed().startsWith(QStringLiteral("comment:")))
                    line = line.trimmed().mid(8);
            }
        }
        line.replace(comment, QString());
        line.replace(link, QStringLiteral("\\1"));
        read << line;
    }
    return readingWords(read.join(u'\n'));
}

bool standsOnPage(const QStringList &phrase, const QStringList &page)
{
    if (phrase.isEmpty())
        return false;
    const QString needle = u' ' + phrase.join(u' ') + u' ';
    return (u' ' + page.join(u' ') + u' ').contains(needle);
}

} // namespace quiz
