#include "viewer/core/lists.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>

#include <sys/stat.h>

namespace morvend {

QString limitMessage(ListFile list)
{
    switch (list) {
    case ListFile::Pages:
        return QStringLiteral("Too many files!");
    case ListFile::Words:
        return QStringLiteral("Too many words!");
    case ListFile::History:
        return QStringLiteral("Too many History entries!");
    }
    return {};
}

namespace {

QString decodeLine(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

} // namespace

ListLines splitListLines(const QByteArray &bytes, int limit)
{
    ListLines out;
    qsizetype at = 0;
    const qsizetype size = bytes.size();
    while (at < size) {
        qsizetype end = at;
        while (end < size && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        if (out.lines.size() >= limit) {
            out.overLimit = true;
            return out;
        }
        out.lines << decodeLine(QByteArrayView(bytes).sliced(at, end - at));
        if (end < size && bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n')
            at = end + 2;
        else
            at = end + 1;
    }
    return out;
}

ListFileRead readListFile(const QString &path, int limit)
{
    ListFileRead read;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            read.missing = true;
        else
            read.testFailed = true;
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.failed = true;
        return read;
    }
    read.lines = splitListLines(file.readAll(), limit);
    return read;
}

PageTable readPageTable(const QStringList &lines)
{
    PageTable table;
    table.names.reserve(lines.size() + 1);
    table.titles.reserve(lines.size() + 1);
    for (const QString &line : lines) {
        QString name;
        QString title;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab >= 0) {
            bool ok = false;
            const int number = line.left(tab).trimmed().toInt(&ok);
            if (!ok || number < -32768 || number > 32767) {
                table.complete = false;
                return table;
            }
            const QString rest = line.mid(tab + 1);
            const qsizetype second = rest.indexOf(QLatin1Char('\t'));
            if (second >= 0) {
                name = rest.left(second);
                title = rest.mid(second + 1);
            }
        }
        table.names << name;
        table.titles << title;
    }
    return table;
}

WordTable readWordTable(const QStringList &lines)
{
    WordTable table;
    table.words.reserve(lines.size() + 1);
    table.pageTexts.reserve(lines.size() + 1);
    for (const QString &line : lines) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        table.words << (tab >= 0 ? line.left(tab) : QString());
        table.pageTexts << (tab >= 0 ? line.mid(tab + 1) : QString());
    }
    return table;
}

QVector<int> pageNumbers(const QString &pageText)
{
    QVector<int> numbers;
    qsizetype at = 0;
    while (at < pageText.size()) {
        qsizetype tab = pageText.indexOf(QLatin1Char('\t'), at);
        if (tab < 0)
            tab = pageText.size();
        bool ok = false;
        const int number = QStringView(pageText).sliced(at, tab - at).toInt(&ok);
        if (ok)
            numbers << number;
        at = tab + 1;
    }
    return numbers;
}

} // namespace morvend
