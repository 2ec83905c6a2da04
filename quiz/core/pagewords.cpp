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

namespace {

// The text a student reads on a section's pages, markup left out.
QString pageText(const QString &markdown)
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
                read << u'#' + lines[i].mid(6); // a heading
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
    return read.join(u'\n');
}

} // namespace

QStringList pageWords(const QString &markdown) { return readingWords(pageText(markdown)); }

QStringList pageInitialWords(const QString &markdown)
{
    static const QRegularExpression joined(QStringLiteral("(?<![\\w.:-])([A-Za-z])-([A-Za-z]{2,})(?![\\w-])"));
    QStringList words;
    for (auto it = joined.globalMatch(pageText(markdown)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words << m.captured(1).toLower() + u'-' + m.captured(2).toLower();
    }
    return words;
}

QList<QStringList> pageSentences(const QString &markdown)
{
    // A sentence ends at its stop, question or exclamation mark before a
    // blank, and at the end of a paragraph, heading, list item or table
    // row: a line that a blank line, a list mark, a heading mark or a table
    // bar follows.
    static const QRegularExpression stop(QStringLiteral("[.!?]+(\\s|$)"));
    static const QRegularExpression blockStart(QStringLiteral("^\\s*([-*+#|>]|[0-9]+\\.\\s|$)"));
    QList<QStringList> sentences;
    QString current;
    auto close = [&] {
        const QStringList words = readingWords(current);
        if (!words.isEmpty())
            sentences << words;
        current.clear();
    };
    static const QRegularExpression ownLine(QStringLiteral("^\\s*[#|]"));
    for (const QString &line : pageText(markdown).split(u'\n')) {
        if (blockStart.match(line).hasMatch())
            close();
        current += u' ';
        qsizetype from = 0;
        for (QRegularExpressionMatchIterator it = stop.globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            current += line.mid(from, m.capturedStart() - from);
            close();
            from = m.capturedEnd();
        }
        current += line.mid(from);
        // A heading and a table row end at their line's end.
        if (ownLine.match(line).hasMatch())
            close();
    }
    close();
    return sentences;
}

bool standsOnPage(const QStringList &phrase, const QStringList &page)
{
    if (phrase.isEmpty())
        return false;
    const QString needle = u' ' + phrase.join(u' ') + u' ';
    return (u' ' + page.join(u' ') + u' ').contains(needle);
}

} // namespace quiz
