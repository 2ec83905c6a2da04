/*
 * Adds an outline to a finished PDF, keeping its existing bytes in front. addOutline goes from the
 * last trailer to the catalogue and on to the page tree, then builds the new objects, a second
 * version of the catalogue, a cross-reference table and a trailer in one buffer. The helpers
 * search the raw bytes with regular expressions, so the objects they look for must be written as
 * plain text. The checks come before the file is written, so a refusal leaves it as it was.
 */
#include "guides/make/pdfoutline.h"

#include "platform/paths/atomicfile.h"

#include <QFile>
#include <QRegularExpression>

namespace guides {

namespace {

// A text string of the format in UTF-16 with its byte order mark, as hex:
// any title is written whole, brackets and accents included.
QByteArray textString(const QString &text)
{
    // "Aé" becomes <FEFF004100E9>: the mark, then two bytes a character, high byte first.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

// The dictionary of object number of the file, between its << and >>, as
// the file's last update has it; empty when the file has no such object.
QByteArray objectDictionary(const QByteArray &pdf, int number)
{
    // The number must begin a line, so object 2 is not found inside "12 0 obj". The end is a >>
    // followed by endobj, so the >> of a nested dictionary does not cut the text short. Latin-1
    // keeps one character for each byte both ways.
    const QRegularExpression object(QStringLiteral("(?:^|\\n)%1 0 obj\\s*<<(.*?)>>\\s*endobj").arg(number),
                                    QRegularExpression::DotMatchesEverythingOption);
    QByteArray last;
    for (auto it = object.globalMatch(QString::fromLatin1(pdf)); it.hasNext();)
        last = it.next().captured(1).toLatin1();
    return last;
}

// The object number that key refers to, 5 for "/Root 5 0 R"; 0 when the key is absent, a number no
// usable object has.
int reference(const QByteArray &dictionary, const char *key)
{
    const QRegularExpression ref(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
    const QRegularExpressionMatch m = ref.match(QString::fromLatin1(dictionary));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// An entry is exactly 20 bytes, for readers find entries by counting: offset 1234 gives 0000001234
// and 10 more bytes, the blank before the line end included.
QByteArray xrefEntry(qsizetype offset)
{
    return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
}

} // namespace

QString addOutline(const QString &path, const QStringList &titles, const std::vector<int> &pages)
{
    if (titles.size() != qsizetype(pages.size()) || titles.isEmpty())
        return QStringLiteral("%1: the outline needs one page for each of its %2 chapters").arg(path).arg(titles.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 could not be read for its outline: %2").arg(path, file.errorString());
    QByteArray pdf = file.readAll();
    file.close();
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startAt < trailerAt)
        return QStringLiteral("%1 has no trailer where its outline would go").arg(path);
    const QByteArray trailer = pdf.mid(trailerAt, startAt - trailerAt);
    const QRegularExpression sizeKey(QStringLiteral("/Size\\s+(\\d+)"));
    const QRegularExpressionMatch size = sizeKey.match(QString::fromLatin1(trailer));
    const int root = reference(trailer, "Root");
    const int info = reference(trailer, "Info");
    // Skips the 9 letters of startxref and takes the number after them; text that is no number
    // gives 0, which the check below refuses.
    const qsizetype previous = pdf.mid(startAt + 9).trimmed().split('\n').first().trimmed().toLongLong();
    const QByteArray catalog = objectDictionary(pdf, root);
    if (!size.hasMatch() || catalog.isEmpty() || previous <= 0)
        return QStringLiteral("%1 has no catalogue where its outline would go").arg(path);
    if (catalog.contains("/Outlines"))
        return QStringLiteral("%1 has an outline already").arg(path);
    // The page tree as the writer makes it: one node listing every page.
    const QByteArray tree = objectDictionary(pdf, reference(catalog, "Pages"));
    const qsizetype kidsAt = tree.indexOf("/Kids");
    if (kidsAt < 0)
        return QStringLiteral("%1 lists no pages").arg(path);
    const QByteArray kidList = tree.mid(kidsAt, tree.indexOf(']', kidsAt) - kidsAt);
    std::vector<int> pageObjects;
    const QRegularExpression kid(QStringLiteral("(\\d+)\\s+0\\s+R"));
    for (auto it = kid.globalMatch(QString::fromLatin1(kidList)); it.hasNext();)
        pageObjects.push_back(it.next().captured(1).toInt());
    for (const int page : pages)
        if (page < 1 || page > int(pageObjects.size()))
            return QStringLiteral("%1 has no page %2 for its outline").arg(path).arg(page);

    // The outline's root, then its items, numbered after the file's objects.
    const int first = size.captured(1).toInt();
    // /Size is one above the highest object number, so first is free. With /Size 40 and 3 chapters
    // the outline is object 40, its items are 41 to 43, and the new /Size is 44.
    const int count = int(titles.size());
    std::vector<qsizetype> offsets;
    QByteArray update = "\n";
    // Notes where the object will lie in the finished file, then writes its head; the caller
    // closes the dictionary. pdf must not grow until the update is complete, or these offsets
    // would be wrong.
    const auto begin = [&](int number) {
        offsets.push_back(pdf.size() + update.size());
        update += QByteArray::number(number) + " 0 obj\n<<\n";
    };
    begin(first);
    update += "/Type /Outlines\n/First " + QByteArray::number(first + 1) + " 0 R\n/Last "
              + QByteArray::number(first + count) + " 0 R\n/Count " + QByteArray::number(count) + "\n>>\nendobj\n";
    for (int i = 0; i < count; ++i) {
        const int number = first + 1 + i;
        begin(number);
        update += "/Title " + textString(titles[i]) + "\n/Parent " + QByteArray::number(first) + " 0 R\n";
        if (i > 0)
            update += "/Prev " + QByteArray::number(number - 1) + " 0 R\n";
        if (i + 1 < count)
            update += "/Next " + QByteArray::number(number + 1) + " 0 R\n";
        update += "/Dest [" + QByteArray::number(pageObjects[std::size_t(pages[std::size_t(i)] - 1)])
                  + " 0 R /XYZ null null null]\n>>\nendobj\n";
    }
    // The catalogue again, naming the outline and opening with it shown.
    const qsizetype catalogAt = pdf.size() + update.size();
    // It keeps its object number, so this later version takes over. The old entries are carried
    // along because an update replaces an object whole.
    update += QByteArray::number(root) + " 0 obj\n<<" + catalog + "/Outlines " + QByteArray::number(first)
              + " 0 R\n/PageMode /UseOutlines\n>>\nendobj\n";
    const qsizetype xrefAt = pdf.size() + update.size();
    // Two runs of numbers: the catalogue alone, then the outline with its items. offsets was
    // filled in number order, as the second run needs.
    update += "xref\n" + QByteArray::number(root) + " 1\n" + xrefEntry(catalogAt) + QByteArray::number(first) + ' '
              + QByteArray::number(count + 1) + '\n';
    for (const qsizetype offset : offsets)
        update += xrefEntry(offset);
    update += "trailer\n<<\n/Size " + QByteArray::number(first + count + 1) + "\n/Root " + QByteArray::number(root)
              + " 0 R\n";
    if (info > 0)
        update += "/Info " + QByteArray::number(info) + " 0 R\n";
    // /Prev leads readers to the earlier table, where the untouched objects are still found.
    update += "/Prev " + QByteArray::number(previous) + "\n>>\nstartxref\n" + QByteArray::number(xrefAt)
              + "\n%%EOF\n";
    pdf += update;
    if (const platform::paths::WriteStatus written = platform::paths::writeFileAtomically(path, pdf); !written)
        return QStringLiteral("%1 could not be written with its outline: %2").arg(path, written.error);
    return {};
}

} // namespace guides
