#pragma once
// Building the project document: the document with its declaration, one
// attribute at a time in the order the file keeps, and the byte-image text
// of the Data elements.
//
// Attribute order, CDATA descriptions and the explicit CR LF nodes are part
// of the file layout the readers and other programs expect; the document
// itself keeps them (platform/xml), these are only the names the writers use.

#include "platform/xml/xmldocument.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace varnholt {

class SavedImage;

// The empty project document with its declaration.
platform::xml::Document NewXMLDoc();

// One attribute after those the element has; false for a name that is no
// XML name (the writer then reports the save as failed).
inline bool AddAttribute(platform::xml::Node &element, const QString &name, const QString &value)
{
    return element.addAttribute(name, value);
}

// Remembers the first failure of a document operation while a section is
// built, so the save can report it instead of writing a damaged file.
class XmlBuilder {
public:
    XmlBuilder() = default;
    // A builder whose document is written to stream as it is built (a
    // save), so the large sections never stand whole in memory.
    explicit XmlBuilder(platform::xml::DocumentStream *stream) : m_stream(stream) {}

    // A new element appended to parent, with attributes given as name/value
    // pairs in file order.
    platform::xml::Node element(platform::xml::Node parent, const QString &name,
                                std::initializer_list<std::pair<QString, QString>> attributes = {});
    void attribute(platform::xml::Node &element, const QString &name, const QString &value);
    void crlf(platform::xml::Node parent);
    // CR LF, the text as CDATA, CR LF: the form of every free text.
    void cdataBlock(platform::xml::Node parent, const QString &text);
    // The same for a text whose CRs must read back as held (a rung
    // comment that spells a break CR LF).
    void cdataBlockKeepingCR(platform::xml::Node parent, const QString &text);
    void text(platform::xml::Node parent, const QString &text);

    // With a stream: writes what is built up to element's children so far
    // (every node before them is complete), and frees it. Without, nothing.
    void flush(platform::xml::Node element);
    // With a stream: writes element whole and frees it. The bytes element
    // takes in the file, with a stream or without.
    qint64 close(platform::xml::Node element);

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    void fail(const QString &why);

    // What a save wrote, as the project held it, told by the writers as
    // they write (savedimage.h); none outside a save.
    void setImage(SavedImage *image) { m_image = image; }
    SavedImage *image() const { return m_image; }

private:
    QString m_error;
    platform::xml::DocumentStream *m_stream = nullptr;
    SavedImage *m_image = nullptr;
};

// The hexadecimal data image of structures, instances and modules: each
// byte as two upper-case digits, one blank between bytes, 16 bytes to a
// line, lines joined by CR LF, no blank at a line's end and no line end
// after the last line. An atomic array lays its image out as ArrayImage does.
class HexImage {
public:
    // One or more byte texts separated by single blanks ("2C 01").
    void add(const QString &byteTexts);
    void addByte(std::uint8_t byte);
    void addBytes(const std::vector<std::uint8_t> &bytes);
    const QString &text() const { return m_text; }
    std::size_t byteCount() const { return m_count; }

private:
    void addToken(QStringView token);
    QString m_text;
    std::size_t m_count = 0;
};

// The hexadecimal image of a REAL, SINT, INT or DINT array, 16 bytes to a
// line, given one element's byte texts at a time. A REAL element's bytes
// each take a blank after them, so a full line ends in a blank before its
// CR LF. An integer element comes after a blank unless it opens a line, and
// the last element always does, so a last line of one element begins with a
// blank. The whole text is trimmed. The open skips blanks and line ends alike,
// so it reads this layout and HexImage's.
class ArrayImage {
public:
    ArrayImage(const QString &frontPart, std::size_t elements);
    void addElement(const QString &byteTexts);
    [[nodiscard]] QString text() const;

private:
    bool m_real = false;
    std::size_t m_perLine = 16; // elements to a line
    std::size_t m_count = 0;
    std::size_t m_added = 0;
    QString m_text;
};

} // namespace varnholt
