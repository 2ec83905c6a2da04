#pragma once
// The project and component files as XML documents, over pugixml.
//
// Loading accepts no DOCTYPE (so no entity can be declared; only the five
// predefined entities and character references are expanded), refuses bytes
// that are not UTF-8 (unless the file is UTF-16 or UTF-32), caps the file
// size and reports a parse error with its line, column and reason. Writing
// keeps attributes in the order they are added, writes free texts as CDATA
// sections (a text holding "]]>" becomes two sections), leaves line breaks
// to the caller's CR LF text nodes (no indentation), and saves UTF-8 with a
// byte-order mark, the caller's declaration and a CR LF at the end, replacing
// the old file only once the new one is complete.

#include "platform/paths/atomicfile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pugi {
struct xml_node_struct;
struct xml_attribute_struct;
class xml_document;
} // namespace pugi

namespace platform::xml {

struct [[nodiscard]] Status {
    bool ok = false;
    QString error; // reason, with the path and position where there is one
    int line = 0;  // 1-based position of a parse error; 0 otherwise
    int column = 0;
    explicit operator bool() const { return ok; }
};

enum class NodeKind { Null, Document, Element, Text, CData, Comment, ProcessingInstruction, Declaration, Doctype };

// Where a node stands in the file it was read from: 1-based, the column in
// bytes, as a parse error is placed.
struct Position {
    int line = 0;
    int column = 0;
};

// An attribute of a parsed element, its name and value the document's own
// UTF-8 bytes: a reader that only compares a name, or keeps a value it has
// met before, makes no text of them. Valid while its document lives; a null
// attribute (after the last) gives empty views.
class Attribute {
public:
    Attribute() = default;
    explicit operator bool() const { return m_attr != nullptr; }
    QByteArrayView name() const;
    QByteArrayView value() const;
    // The next attribute of its element, in document order.
    Attribute next() const;

private:
    friend class Node;
    explicit Attribute(pugi::xml_attribute_struct *attr) : m_attr(attr) {}
    pugi::xml_attribute_struct *m_attr = nullptr;
};

// A handle on a node of a Document; valid while its document lives. A null
// node answers every question with nothing and ignores every change.
class Node {
public:
    Node() = default;
    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    bool operator==(const Node &other) const { return m_node == other.m_node; }

    NodeKind kind() const;
    bool isElement() const;
    QString name() const;
    // The name as the document's UTF-8 bytes.
    QByteArrayView nameUtf8() const;
    // The content of a text or CDATA node.
    QString value() const;
    // All text and CDATA children joined: the whole text of an element, also
    // when a writer split it into several CDATA sections.
    QString text() const;

    QString attribute(QStringView name) const;
    bool hasAttribute(QStringView name) const;
    // In document order.
    std::vector<std::pair<QString, QString>> attributes() const;
    // The first attribute, for a walk over them without texts; null when
    // the element has none.
    Attribute firstAttribute() const;

    // The byte offset of the node in the text it was parsed from (an
    // element's: its "<"); -1 for a node built in memory or otherwise
    // unknown. Document::positionOf turns it into line and column.
    qsizetype sourceOffset() const;

    Node parent() const;
    Node firstChild() const;
    Node nextSibling() const;
    std::vector<Node> children() const;
    // Element children, all or those of one name (exact, case included).
    std::vector<Node> elements(QStringView name = {}) const;
    Node firstElement(QStringView name) const;

    // The node and everything below it as XML bytes, without indentation,
    // and such bytes appended as children: a section kept as it was read.
    QByteArray toXml() const;
    bool appendXml(const QByteArray &xml);
    // The size of toXml(), counted without making the bytes.
    qint64 xmlSize() const;

    // Building. Names must be XML names; an invalid one gives a null node or
    // false. Texts and attribute values lose the characters no well-formed
    // file may hold (platform::text::storableText).
    Node appendElement(const QString &name);
    bool addAttribute(const QString &name, const QString &value);
    Node appendText(const QString &text);
    Node appendCData(const QString &text);
    // A literal text section whose CRs read back as CRs: each is written as
    // a character reference between two sections, where appendCData's raw
    // CR (as any raw CR before a LF) reads back as part of a LF break.
    Node appendCDataKeepingCR(const QString &text);
    Node appendCrLf();
    // Takes child and everything below it out of this node and frees their
    // memory: a reader done with a part of a large document gives its room
    // back as it goes. Every handle on them is invalid after; false (and
    // nothing removed) when child is not a child of this node.
    bool removeChild(const Node &child);

private:
    friend class Document;
    friend class DocumentStream;
    explicit Node(pugi::xml_node_struct *node) : m_node(node) {}
    pugi::xml_node_struct *m_node = nullptr;
};

// The largest project or component file the program reads, and so the
// largest it writes: a save that would pass it is refused, as the open
// would refuse the file. Sized for a project of the most tag data the open
// takes: 1 MB of a lab's mix of arrays, timers and structures saves as
// about 21.7 MB (every element written twice, a TIMER's members each with
// their names), and the cap leaves a tenth more for values a run leaves
// longer than the zeros they started from, descriptions and comments.
#ifdef VARNHOLT_BENCH_PAST_BOUNDS
inline constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024; // a benchmark build only (CMakeLists.txt)
#else
inline constexpr qint64 kMaxFileBytes = 24 * 1024 * 1024;
#endif

// The most memory the parser may take for one document read, the copy of
// its bytes included. Every element, text and attribute takes a node of 40
// to 64 bytes whatever its length, so a file of empty elements between
// one-letter texts (a node for every 2.5 bytes) would take some 26 times its
// size, 640 MB at the cap; a file the program writes takes about 5 times
// its size. A document denser than this is refused as it is read, with
// the reason, which holds a read under 256 MB at any size the cap lets in.
#ifdef VARNHOLT_BENCH_PAST_BOUNDS
inline constexpr std::size_t kMaxParsedBytes = std::size_t(2048) * 1024 * 1024; // a benchmark build only
#else
inline constexpr std::size_t kMaxParsedBytes = 200 * 1024 * 1024;
#endif

struct LoadOptions {
    // Larger files are refused before they are read.
    qint64 maxBytes = kMaxFileBytes;
    // A document whose nodes would take more is refused as it is read.
    std::size_t maxParsedBytes = kMaxParsedBytes;
    // Keep text nodes that hold only white space (the CR LF line breaks
    // between elements). Readers of project files drop them.
    bool keepWhitespaceText = false;
    // Read every CR LF inside texts and CDATA as LF, as XML readers must.
    // Off, the texts keep the CR LF the file holds.
    bool normalizeLineEnds = true;
    // Know where each node stands (positionOf), for what a reader tells of
    // the file. Off, a read that tells nothing of where (a save reading back
    // its own file) is spared the pass over the file that finds its lines.
    bool positions = true;
};

class Document {
public:
    Document();
    ~Document();
    Document(Document &&) noexcept;
    Document &operator=(Document &&) noexcept;
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    Node node() const;
    // The root element (the first element child of the document).
    Node documentElement() const;
    Node appendElement(const QString &name);

    // The data of the declaration, e.g. "version='1.0' encoding='UTF-8'
    // standalone='yes'"; written as <?xml data?> on the first line. Empty:
    // no declaration.
    void setDeclaration(const QString &data) { m_declaration = data; }
    QString declaration() const { return m_declaration; }

    // The line and column of a node of this document as the file placed it;
    // nothing for a node built in memory or a file read as UTF-16 or UTF-32.
    std::optional<Position> positionOf(const Node &node) const;

    // Replaces the content with the file's; on failure the document is empty.
    Status load(const QString &path, const LoadOptions &options = {});
    Status loadBytes(const QByteArray &bytes, const LoadOptions &options = {});

    // The bytes save() writes: byte-order mark, declaration line, the nodes
    // without indentation, one CR LF.
    QByteArray toBytes() const;
    // Atomic: on failure the old file stays as it was. ops is for tests.
    Status save(const QString &path, const paths::FileOps &ops = paths::systemFileOps()) const;

private:
    friend class DocumentStream;
    std::unique_ptr<pugi::xml_document> m_doc;
    QString m_declaration;
    // Offsets of the first byte of every line after the first, of the text
    // parsed (UTF-8 input only).
    std::vector<qsizetype> m_lineStarts;
    bool m_positionsKnown = false;
};

// A document written to a sink while it is built, in the bytes toBytes()
// would give for the whole of it, so that a large file never stands whole
// in memory: what is written is taken out of the document and its memory
// freed. Only what is complete may be written: flush and close write every
// node that stands before the element named, in document order, so a
// builder calls them only where nothing before that point changes any more
// (no attribute of an ancestor added, no node inserted before it).
class DocumentStream {
public:
    using Sink = std::function<void(const char *data, std::size_t size)>;
    // Writes the byte-order mark and the declaration line at once.
    DocumentStream(Document &doc, Sink sink);

    // Writes what stands before element, its start tag and its children so
    // far; the element stays, open, for more children.
    void flush(Node element);
    // The same, then the rest of element and its end tag; the element is
    // gone from the document. The bytes the element takes in the file.
    qint64 close(Node element);
    // Writes the rest of the document and the CR LF at its end.
    void finish();
    // The bytes written so far.
    qint64 written() const { return m_written; }

private:
    void write(const char *data, std::size_t size);
    void writeNode(pugi::xml_node_struct *node);
    // Writes and removes the children of parent up to (not including) stop.
    void writeChildrenBefore(pugi::xml_node_struct *parent, pugi::xml_node_struct *stop);
    // Makes element and its ancestors the open chain, writing what comes
    // before each and closing open elements off that chain.
    void open(pugi::xml_node_struct *element);
    // Writes the rest of the innermost open element and its end tag, and
    // removes it; the bytes it took.
    qint64 closeInnermost();

    Document &m_doc;
    Sink m_sink;
    qint64 m_written = 0;
    struct Open {
        pugi::xml_node_struct *node;
        qint64 startedAt; // m_written before its start tag
    };
    std::vector<Open> m_open; // outermost first
};

// True when name is usable as an element or attribute name.
bool isXmlName(QStringView name);

} // namespace platform::xml
