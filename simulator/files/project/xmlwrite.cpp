/*
 * Appends elements, attributes, CDATA and line breaks to an XML document and turns the byte values
 * of Data elements into hexadecimal text. XmlBuilder's append methods carry on after a failure and
 * leave the message in m_error, so a writer can build a section and test ok() at its end. HexImage
 * and ArrayImage gather their text as values are added, each with its own rule for blanks and line
 * ends.
 */
#include "simulator/files/project/xmlwrite.h"

namespace varnholt {

using platform::xml::Node;

platform::xml::Document NewXMLDoc()
{
    platform::xml::Document doc;
    doc.setDeclaration(QStringLiteral("version='1.0' encoding='UTF-8' standalone='yes'"));
    return doc;
}

void XmlBuilder::flush(Node element)
{
    if (m_stream)
        m_stream->flush(element);
}

qint64 XmlBuilder::close(Node element)
{
    return m_stream ? m_stream->close(element) : element.xmlSize();
}

void XmlBuilder::fail(const QString &why)
{
    // An empty m_error is what ok() takes for success, so why must hold words; a later failure
    // leaves the first message standing.
    if (m_error.isEmpty())
        m_error = why;
}

Node XmlBuilder::element(Node parent, const QString &name,
                         std::initializer_list<std::pair<QString, QString>> attributes)
{
    Node node = parent.appendElement(name);
    if (!node) {
        fail(QStringLiteral("The element '%1' could not be written.").arg(name));
        // The null node goes back to the caller and its attributes are not tried.
        return node;
    }
    for (const auto &[attr, value] : attributes)
        attribute(node, attr, value);
    return node;
}

void XmlBuilder::attribute(Node &element, const QString &name, const QString &value)
{
    if (!AddAttribute(element, name, value))
        fail(QStringLiteral("The attribute '%1' of '%2' could not be written.").arg(name, element.name()));
}

void XmlBuilder::crlf(Node parent)
{
    if (!parent.appendCrLf())
        fail(QStringLiteral("A line break could not be written."));
}

void XmlBuilder::cdataBlock(Node parent, const QString &text)
{
    crlf(parent);
    if (!parent.appendCData(text))
        fail(QStringLiteral("A text could not be written."));
    crlf(parent);
}

void XmlBuilder::cdataBlockKeepingCR(Node parent, const QString &text)
{
    crlf(parent);
    if (!parent.appendCDataKeepingCR(text))
        fail(QStringLiteral("A text could not be written."));
    crlf(parent);
}

void XmlBuilder::text(Node parent, const QString &text)
{
    if (!text.isEmpty() && !parent.appendText(text))
        fail(QStringLiteral("A data text could not be written."));
}

void HexImage::addToken(QStringView token)
{
    // The separator goes before a token, so the text never ends in one: token 16 follows a blank,
    // token 17 (m_count is 16) opens a new line.
    if (m_count > 0)
        m_text += (m_count % 16 == 0) ? QStringLiteral("\r\n") : QStringLiteral(" ");
    m_text += token;
    ++m_count;
}

void HexImage::add(const QString &byteTexts)
{
    for (QStringView token : QStringView(byteTexts).split(u' ', Qt::SkipEmptyParts))
        addToken(token);
}

void HexImage::addByte(std::uint8_t byte)
{
    static const char digits[] = "0123456789ABCDEF";
    const QChar pair[2] = {QChar(digits[byte >> 4]), QChar(digits[byte & 0xF])};
    addToken(QStringView(pair, 2));
}

void HexImage::addBytes(const std::vector<std::uint8_t> &bytes)
{
    for (std::uint8_t b : bytes)
        addByte(b);
}

ArrayImage::ArrayImage(const QString &frontPart, std::size_t elements)
    : m_real(frontPart == u"REAL"), m_count(elements)
{
    // This puts 4 REAL or DINT, 8 INT or 16 one-byte elements on a line; a name other than these
    // three counts as one byte.
    const std::size_t bytes = m_real || frontPart == u"DINT" ? 4 : frontPart == u"INT" ? 2 : 1;
    m_perLine = 16 / bytes;
}

void ArrayImage::addElement(const QString &byteTexts)
{
    const std::size_t g = ++m_added;
    const bool last = g == m_count;
    if (m_real) {
        for (QStringView token : QStringView(byteTexts).split(u' ', Qt::SkipEmptyParts)) {
            m_text += token;
            m_text += u' ';
        }
        if (g % 4 == 0 && !last)
            m_text += QStringLiteral("\r\n");
        return;
    }
    // Of 9 INT elements the ninth opens the second line but is also the last, so it still gets its
    // blank. A lone element gets one too, which text() trims off.
    if ((g - 1) % m_perLine != 0 || last)
        m_text += u' ';
    m_text += byteTexts.trimmed();
    if (g % m_perLine == 0 && !last)
        m_text += QStringLiteral("\r\n");
}

QString ArrayImage::text() const
{
    QString out = m_text;
    if (out.endsWith(u' '))
        out.chop(1);
    return out.trimmed();
}

} // namespace varnholt
