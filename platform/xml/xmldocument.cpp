#include "platform/xml/xmldocument.h"

#include "platform/paths/atomicfile.h"
#include "platform/text/storabletext.h"

#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace platform::xml {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// What the parser of the load under way on this thread may still take;
// nothing outside a load. The parser takes all its memory through these
// hooks, the copy of the bytes and every page of nodes, so a document too
// dense for the budget fails as the parser runs out, before it takes more.
thread_local std::optional<std::size_t> t_parseRoom;
thread_local bool t_parseRoomSpent = false;

void *budgetedAllocate(std::size_t size)
{
    if (t_parseRoom) {
        if (size > *t_parseRoom) {
            t_parseRoomSpent = true;
            return nullptr;
        }
        *t_parseRoom -= size;
    }
    return std::malloc(size);
}

// Blocks come from malloc and go to free as they would without the hooks,
// so hooks set over these (a test's count) can hand back either.
void installParseBudget()
{
    static const bool installed = [] {
        pugi::set_memory_management_functions(budgetedAllocate, std::free);
        return true;
    }();
    (void)installed;
}

// The budget of one load, for as long as it lives.
class ParseBudget {
public:
    explicit ParseBudget(std::size_t bytes)
    {
        t_parseRoom = bytes;
        t_parseRoomSpent = false;
    }
    ~ParseBudget() { t_parseRoom.reset(); }
    ParseBudget(const ParseBudget &) = delete;
    ParseBudget &operator=(const ParseBudget &) = delete;
    [[nodiscard]] bool spent() const { return t_parseRoomSpent; }
};

pugi::xml_node wrap(pugi::xml_node_struct *node) { return pugi::xml_node(node); }

QString fromUtf8(const char *text) { return QString::fromUtf8(text); }

std::string toUtf8(const QString &text) { return text.toStdString(); }

// Texts and attribute values as a well-formed file can hold them.
std::string storableUtf8(const QString &text) { return platform::text::storableText(text).toStdString(); }

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':'); }

bool isNameChar(QChar c)
{
    return isNameStart(c) || c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.') || c.isMark();
}

// Line and column (both 1-based, column in bytes) of an offset into bytes.
std::pair<int, int> position(const QByteArray &bytes, qsizetype offset)
{
    offset = qBound<qsizetype>(0, offset, bytes.size());
    const QByteArrayView before(bytes.constData(), offset);
    const int line = int(before.count('\n')) + 1;
    const qsizetype lastBreak = before.lastIndexOf('\n');
    return {line, int(offset - lastBreak)};
}

Status parseError(const QString &reason, const QByteArray &bytes, qsizetype offset)
{
    const auto [line, column] = position(bytes, offset);
    return {false, QStringLiteral("%1 at line %2, column %3").arg(reason).arg(line).arg(column), line, column};
}

// The data of a leading "<?xml ...?>", which the writer reproduces as given.
QString declarationOf(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml") || bytes.size() < 6 || !QChar::isSpace(uchar(bytes.at(5))))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    return QString::fromUtf8(bytes.mid(5, end - 5)).trimmed();
}

// Offset of the first byte that does not belong to a well-formed UTF-8
// sequence (overlong forms, surrogates and values beyond U+10FFFF
// included), or -1 when every byte does.
qsizetype firstInvalidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time: nearly all of a project file.
        for (std::uint64_t word; i + 8 <= n; i += 8) {
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ull)
                break;
        }
        if (i == n)
            break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int follow = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF; // range of the first continuation byte
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        if (n - i <= follow || p[i + 1] < low || p[i + 1] > high)
            return i;
        for (int k = 2; k <= follow; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
        }
        i += follow + 1;
    }
    return -1;
}

// XML 1.0 allows tab, LF, CR and everything from U+0020 on but the
// surrogate halves and U+FFFE, U+FFFF.
bool isXmlChar(char32_t c)
{
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    return (c < 0xD800 || c > 0xDFFF) && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// The value of the character reference at p ("&#...;"), or nothing when
// the text there is no reference the parser would take.
std::optional<char32_t> referenceAt(const char *p, const char *end)
{
    if (end - p < 4 || p[0] != '&' || p[1] != '#')
        return std::nullopt;
    p += 2;
    const bool hex = *p == 'x';
    if (hex)
        ++p;
    char32_t value = 0;
    bool digits = false;
    for (; p < end && *p != ';'; ++p) {
        const char c = *p;
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        digits = true;
        // Beyond U+10FFFF is wrong however much further it goes.
        value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(digit), 0x110000);
    }
    if (!digits || p == end)
        return std::nullopt;
    return value;
}

// True when the raw character at p (valid UTF-8) is one XML 1.0 does not
// allow: a control character or U+FFFE, U+FFFF (surrogates and values past
// U+10FFFF are refused as UTF-8 before).
bool isRawNonXmlChar(const char *p, const char *end)
{
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x20)
        return !isXmlChar(c);
    return c == 0xEF && end - p >= 3 && uchar(p[1]) == 0xBF && (uchar(p[2]) == 0xBE || uchar(p[2]) == 0xBF);
}

// Offset of the first character a well-formed XML 1.0 file may not hold,
// written raw or as a character reference, or -1. The parser takes them
// (and cuts a text at "&#0;"), but no writer may write them back and no
// other reader would take the file. bytes are valid UTF-8 that parsed;
// inside CDATA sections, comments and processing instructions "&#" is
// plain text.
qsizetype firstNonXmlChar(QByteArrayView bytes)
{
    static constexpr std::pair<std::string_view, std::string_view> kLiteral[] = {
        {"<![CDATA[", "]]>"}, {"<!--", "-->"}, {"<?", "?>"}};
    const char *begin = bytes.data();
    const char *end = begin + bytes.size();
    const char *literalEnd = nullptr; // inside a literal section until here
    // The bytes that ask anything: one that may begin a character XML does
    // not allow (a control character, the first byte of U+FFFE and U+FFFF),
    // and outside a literal section the start of a markup or a reference.
    static constexpr auto kAsks = [] {
        std::array<std::array<bool, 256>, 2> asks{}; // [inside a literal][byte]
        for (int c = 0; c < 256; ++c) {
            asks[1][c] = c < 0x20 || c == 0xEF;
            asks[0][c] = asks[1][c] || c == '<' || c == '&';
        }
        return asks;
    }();
    for (const char *p = begin; p < end; ++p) {
        // Past the bytes that ask nothing, up to a literal section's last.
        if (literalEnd) {
            while (p + 1 < literalEnd && !kAsks[1][uchar(*p)])
                ++p;
        } else {
            while (p < end && !kAsks[0][uchar(*p)])
                ++p;
            if (p == end)
                break;
        }
        if (isRawNonXmlChar(p, end))
            return p - begin;
        if (literalEnd) {
            if (p + 1 == literalEnd)
                literalEnd = nullptr;
            continue;
        }
        if (*p == '<') {
            for (const auto &[open, close] : kLiteral) {
                if (std::string_view(p, std::size_t(end - p)).starts_with(open)) {
                    const char *found = std::search(p + open.size(), end, close.begin(), close.end());
                    literalEnd = found == end ? end : found + close.size();
                    break;
                }
            }
        } else if (*p == '&') {
            if (const std::optional<char32_t> ref = referenceAt(p, end); ref && !isXmlChar(*ref))
                return p - begin;
        }
    }
    return -1;
}

// The same for a document already parsed: the offset of the first node
// whose value, or one of whose attribute values, holds such a character
// (references are expanded by now, so "&#0;" is no longer seen).
qsizetype firstNonXmlCharInTree(const pugi::xml_document &doc)
{
    const auto bad = [](const char *text) {
        const char *end = text + std::strlen(text);
        for (const char *p = text; p < end; ++p) {
            if (isRawNonXmlChar(p, end))
                return true;
            // Decoded references may also carry surrogates and values past U+10FFFF.
            const auto c = static_cast<unsigned char>(*p);
            if (c == 0xED && end - p >= 2 && uchar(p[1]) >= 0xA0)
                return true;
            if (c >= 0xF4 && end - p >= 2 && (c > 0xF4 || uchar(p[1]) >= 0x90))
                return true;
        }
        return false;
    };
    struct Walker : pugi::xml_tree_walker {
        decltype(bad) &check;
        qsizetype found = -1;
        explicit Walker(decltype(bad) &c) : check(c) {}
        bool for_each(pugi::xml_node &node) override
        {
            bool wrong = check(node.value());
            for (const pugi::xml_attribute &attribute : node.attributes())
                wrong = wrong || check(attribute.value());
            if (wrong)
                found = qsizetype(node.offset_debug());
            return !wrong;
        }
    } walker(bad);
    const_cast<pugi::xml_document &>(doc).traverse(walker);
    return walker.found;
}

// Text in UTF-16 or UTF-32 shows itself by a byte-order mark or by the
// zero bytes around its first "<"; everything else is read as UTF-8.
bool looksWide(QByteArrayView bytes)
{
    if (bytes.size() < 2)
        return false;
    const auto b0 = uchar(bytes[0]);
    const auto b1 = uchar(bytes[1]);
    return (b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE) || b0 == 0 || b1 == 0;
}

// A CR that a literal text section must give back as a CR: XML readers
// turn a raw CR (with the LF after it) into a LF, so the section closes
// before it and the CR is written as a character reference. The section
// holds kCRMark in its place until then: no stored text holds that control
// character, and pugixml writes a literal section's bytes as they are.
constexpr char kCRMark = '\x01';
constexpr std::string_view kCRInLiteral = "]]>&#13;<![CDATA[";

// Hands the bytes on with each kCRMark written as kCRInLiteral.
template <typename Sink>
void writeMarked(const char *data, std::size_t size, Sink &&sink)
{
    const char *end = data + size;
    for (const char *p = data; p < end;) {
        const char *mark = std::find(p, end, kCRMark);
        if (mark > p)
            sink(p, std::size_t(mark - p));
        if (mark == end)
            break;
        sink(kCRInLiteral.data(), kCRInLiteral.size());
        p = mark + 1;
    }
}

struct ByteArrayWriter : pugi::xml_writer {
    QByteArray *out;
    explicit ByteArrayWriter(QByteArray *target) : out(target) {}
    void write(const void *data, size_t size) override
    {
        writeMarked(static_cast<const char *>(data), size,
                    [this](const char *d, std::size_t n) { out->append(d, qsizetype(n)); });
    }
};

// Counts what a print would write, keeping none of it.
struct CountingWriter : pugi::xml_writer {
    qint64 bytes = 0;
    void write(const void *data, size_t size) override
    {
        writeMarked(static_cast<const char *>(data), size, [this](const char *, std::size_t n) { bytes += qint64(n); });
    }
};

} // namespace

bool isXmlName(QStringView name)
{
    if (name.isEmpty() || !isNameStart(name.front()))
        return false;
    for (const QChar c : name) {
        if (!isNameChar(c))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- Node

NodeKind Node::kind() const
{
    switch (wrap(m_node).type()) {
    case pugi::node_document: return NodeKind::Document;
    case pugi::node_element: return NodeKind::Element;
    case pugi::node_pcdata: return NodeKind::Text;
    case pugi::node_cdata: return NodeKind::CData;
    case pugi::node_comment: return NodeKind::Comment;
    case pugi::node_pi: return NodeKind::ProcessingInstruction;
    case pugi::node_declaration: return NodeKind::Declaration;
    case pugi::node_doctype: return NodeKind::Doctype;
    case pugi::node_null: break;
    }
    return NodeKind::Null;
}

bool Node::isElement() const { return m_node && wrap(m_node).type() == pugi::node_element; }

QString Node::name() const { return fromUtf8(wrap(m_node).name()); }

QByteArrayView Node::nameUtf8() const { return QByteArrayView(wrap(m_node).name()); }

QString Node::value() const { return fromUtf8(wrap(m_node).value()); }

QString Node::text() const
{
    // Nearly every element holds one text or none: its text is made at once.
    const char *only = nullptr;
    int texts = 0;
    for (pugi::xml_node child : wrap(m_node).children())
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) && ++texts == 1)
            only = child.value();
    if (texts == 1)
        return fromUtf8(only);
    std::string joined;
    for (pugi::xml_node child : wrap(m_node).children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            joined += child.value();
    }
    return QString::fromStdString(joined);
}

namespace {

// The attribute of a name, looked up by its UTF-8 bytes: a short ASCII name
// (every name the readers ask for) is spelled on the stack, without texts.
pugi::xml_attribute attributeNamed(pugi::xml_node node, QStringView name)
{
    char ascii[64];
    if (name.size() < qsizetype(sizeof ascii)) {
        qsizetype i = 0;
        for (; i < name.size() && name[i].unicode() < 0x80; ++i)
            ascii[i] = char(name[i].unicode());
        if (i == name.size()) {
            ascii[i] = 0;
            return node.attribute(ascii);
        }
    }
    return node.attribute(name.toString().toStdString().c_str());
}

} // namespace

QString Node::attribute(QStringView name) const { return fromUtf8(attributeNamed(wrap(m_node), name).value()); }

bool Node::hasAttribute(QStringView name) const { return bool(attributeNamed(wrap(m_node), name)); }

Attribute Node::firstAttribute() const { return Attribute(wrap(m_node).first_attribute().internal_object()); }

QByteArrayView Attribute::name() const { return QByteArrayView(pugi::xml_attribute(m_attr).name()); }

QByteArrayView Attribute::value() const { return QByteArrayView(pugi::xml_attribute(m_attr).value()); }

Attribute Attribute::next() const { return Attribute(pugi::xml_attribute(m_attr).next_attribute().internal_object()); }

std::vector<std::pair<QString, QString>> Node::attributes() const
{
    std::vector<std::pair<QString, QString>> out;
    for (pugi::xml_attribute a : wrap(m_node).attributes())
        out.emplace_back(fromUtf8(a.name()), fromUtf8(a.value()));
    return out;
}

qsizetype Node::sourceOffset() const
{
    const pugi::xml_node node = wrap(m_node);
    if (!node)
        return -1;
    const ptrdiff_t offset = node.offset_debug();
    if (offset < 0)
        return -1;
    // An element's offset is that of its name; the element begins at "<".
    return node.type() == pugi::node_element && offset > 0 ? qsizetype(offset) - 1 : qsizetype(offset);
}

Node Node::parent() const { return Node(wrap(m_node).parent().internal_object()); }

Node Node::firstChild() const { return Node(wrap(m_node).first_child().internal_object()); }

Node Node::nextSibling() const { return Node(wrap(m_node).next_sibling().internal_object()); }

std::vector<Node> Node::children() const
{
    std::vector<Node> out;
    for (pugi::xml_node child : wrap(m_node).children())
        out.push_back(Node(child.internal_object()));
    return out;
}

std::vector<Node> Node::elements(QStringView name) const
{
    const std::string wanted = name.toString().toStdString();
    std::vector<Node> out;
    for (pugi::xml_node child : wrap(m_node).children()) {
        if (child.type() == pugi::node_element && (wanted.empty() || wanted == child.name()))
            out.push_back(Node(child.internal_object()));
    }
    return out;
}

Node Node::firstElement(QStringView name) const
{
    return Node(wrap(m_node).child(name.toString().toStdString().c_str()).internal_object());
}

Node Node::appendElement(const QString &name)
{
    if (!isXmlName(name))
        return {};
    return Node(wrap(m_node).append_child(toUtf8(name).c_str()).internal_object());
}

bool Node::addAttribute(const QString &name, const QString &value)
{
    if (!isXmlName(name))
        return false;
    // Appended, never looked up: attributes stand in the order they are added.
    pugi::xml_attribute a = wrap(m_node).append_attribute(toUtf8(name).c_str());
    return a && a.set_value(storableUtf8(value).c_str());
}

Node Node::appendText(const QString &text)
{
    pugi::xml_node node = wrap(m_node).append_child(pugi::node_pcdata);
    node.set_value(storableUtf8(text).c_str());
    return Node(node.internal_object());
}

Node Node::appendCData(const QString &text)
{
    // pugixml writes a "]]>" inside the text as "]]" closing one section and
    // ">" opening the next, so the text survives whole.
    pugi::xml_node node = wrap(m_node).append_child(pugi::node_cdata);
    node.set_value(storableUtf8(text).c_str());
    return Node(node.internal_object());
}

Node Node::appendCDataKeepingCR(const QString &text)
{
    std::string bytes = storableUtf8(text);
    std::replace(bytes.begin(), bytes.end(), '\r', kCRMark);
    pugi::xml_node node = wrap(m_node).append_child(pugi::node_cdata);
    node.set_value(bytes.c_str());
    return Node(node.internal_object());
}

Node Node::appendCrLf() { return appendText(QStringLiteral("\r\n")); }

bool Node::removeChild(const Node &child)
{
    if (!m_node || !child.m_node || child.parent() != *this)
        return false;
    return wrap(m_node).remove_child(wrap(child.m_node));
}

QByteArray Node::toXml() const
{
    QByteArray out;
    if (!m_node)
        return out;
    ByteArrayWriter writer(&out);
    wrap(m_node).print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return out;
}

qint64 Node::xmlSize() const
{
    if (!m_node)
        return 0;
    CountingWriter writer;
    wrap(m_node).print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.bytes;
}

bool Node::appendXml(const QByteArray &xml)
{
    // The bytes come from toXml(): no declaration, no DOCTYPE, texts as they were.
    const unsigned flags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute;
    return m_node && wrap(m_node).append_buffer(xml.constData(), size_t(xml.size()), flags, pugi::encoding_utf8);
}

// ---------------------------------------------------------------- Document

Document::Document() : m_doc((installParseBudget(), std::make_unique<pugi::xml_document>())) {}
Document::~Document() = default;
Document::Document(Document &&) noexcept = default;
Document &Document::operator=(Document &&) noexcept = default;

Node Document::node() const { return Node(m_doc->internal_object()); }

Node Document::documentElement() const { return Node(m_doc->document_element().internal_object()); }

Node Document::appendElement(const QString &name) { return node().appendElement(name); }

std::optional<Position> Document::positionOf(const Node &node) const
{
    if (!m_positionsKnown || node.isNull())
        return std::nullopt;
    const qsizetype offset = node.sourceOffset();
    if (offset < 0)
        return std::nullopt;
    // The lines before offset, and the start of the line that holds it.
    const auto after = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    const qsizetype lineStart = after == m_lineStarts.begin() ? 0 : *(after - 1);
    return Position{int(after - m_lineStarts.begin()) + 1, int(offset - lineStart) + 1};
}

namespace {

// Where each line of bytes begins, after the first.
void lineStartsOf(const QByteArray &bytes, std::vector<qsizetype> &out)
{
    for (qsizetype at = bytes.indexOf('\n'); at >= 0; at = bytes.indexOf('\n', at + 1))
        out.push_back(at + 1);
}

// Line and column (both 1-based, column in bytes) of an offset, by the
// offsets where the lines after the first start.
Status errorAtLine(const QString &reason, const std::vector<qsizetype> &lineStarts, qsizetype offset)
{
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    const qsizetype lineStart = after == lineStarts.begin() ? 0 : *(after - 1);
    const int line = int(after - lineStarts.begin()) + 1;
    const int column = int(offset - lineStart) + 1;
    return {false, QStringLiteral("%1 at line %2, column %3").arg(reason).arg(line).arg(column), line, column};
}

Status tooDense(const LoadOptions &options)
{
    return {false, QStringLiteral("more elements, attributes and texts than a file may hold: read, they would take "
                                  "more than %1 bytes of memory (a file the program saves takes about 5 bytes for "
                                  "each of its own)")
                       .arg(options.maxParsedBytes)};
}

// What a load fills in a document.
struct LoadTarget {
    pugi::xml_document &doc;
    QString &declaration;
    std::vector<qsizetype> &lineStarts;
    bool &positionsKnown;
};

// Reads bytes (the file's, without a byte-order mark) into the document.
// owned, when given, is the parser's own block that holds them, from its
// first byte, with room for one byte more: UTF-8 is then parsed in place and the document keeps the
// block (the bytes once in memory, not twice), so all that is needed of
// the bytes as they were (the line starts, the declaration, a character
// XML does not allow) is taken before the parse changes them.
Status readInto(const LoadTarget &to, QByteArrayView bytes, bool hadBom, char *owned, const LoadOptions &options,
                const ParseBudget &budget)
{
    struct Owned {
        char *block;
        ~Owned()
        {
            if (block)
                pugi::get_memory_deallocation_function()(block);
        }
    } held{owned};
    const bool wide = !hadBom && looksWide(bytes);
    const QByteArray asRead = QByteArray::fromRawData(bytes.data(), bytes.size()); // a view
    // The parser would take bytes that are not UTF-8 silently, the texts
    // would come back with replacement characters and a save would write
    // them anew: such a file is refused like any other malformed one.
    qsizetype nonXml = -1;
    if (!wide) {
        const qsizetype bad = firstInvalidUtf8(bytes);
        if (bad >= 0)
            return parseError(QStringLiteral("Invalid UTF-8 byte sequence"), asRead, bad);
        // Offsets of the parser's nodes are offsets into these bytes, found
        // before the parse, which may write into them; a refusal is placed
        // by them whether the load asks for positions or not.
        lineStartsOf(asRead, to.lineStarts);
        nonXml = firstNonXmlChar(bytes);
        to.declaration = declarationOf(asRead);
    }
    const auto failed = [&](const QString &reason, qsizetype offset) {
        to.doc.reset();
        to.declaration.clear();
        Status status = wide ? parseError(reason, asRead, offset)
                             : errorAtLine(reason, to.lineStarts, qBound<qsizetype>(0, offset, bytes.size()));
        to.lineStarts.clear();
        return status;
    };

    // The DOCTYPE is parsed into a node only so that it can be refused.
    unsigned flags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_doctype;
    if (options.normalizeLineEnds)
        flags |= pugi::parse_eol;
    if (options.keepWhitespaceText)
        flags |= pugi::parse_ws_pcdata;
    pugi::xml_parse_result result;
    if (held.block && !wide) {
        // With the terminating zero the parser gives the copies it makes,
        // so that it ends, and places what it refuses at the end, alike.
        held.block[bytes.size()] = '\0';
        result = to.doc.load_buffer_inplace_own(held.block, size_t(bytes.size()) + 1, flags, pugi::encoding_utf8);
        held.block = nullptr; // the document's now, whether the parse took it or not
    } else {
        result = to.doc.load_buffer(bytes.data(), size_t(bytes.size()), flags,
                                    wide ? pugi::encoding_auto : pugi::encoding_utf8);
    }
    if (!result) {
        if (result.status == pugi::status_out_of_memory && budget.spent()) {
            to.doc.reset();
            to.declaration.clear();
            to.lineStarts.clear();
            return tooDense(options);
        }
        return failed(QString::fromUtf8(result.description()), qsizetype(result.offset));
    }
    for (pugi::xml_node child : to.doc.children()) {
        if (child.type() == pugi::node_doctype)
            return failed(QStringLiteral("A DOCTYPE is not accepted"), child.offset_debug());
    }
    if (!to.doc.document_element())
        return failed(QStringLiteral("No document element found"), bytes.size());
    // Characters no XML 1.0 file may hold, which the parser takes all the
    // same: the file is refused as the malformed file it is, so a save can
    // never write it back. A file in UTF-16 or UTF-32 is looked at in the
    // parsed texts and attribute values.
    if (wide)
        nonXml = firstNonXmlCharInTree(to.doc);
    if (nonXml >= 0) {
        const QString reason = QStringLiteral("A character that XML does not allow (a control character or U+FFFE, U+FFFF)");
        if (wide) {
            to.doc.reset();
            return {false, reason};
        }
        return failed(reason, nonXml);
    }
    if (wide)
        to.declaration = declarationOf(asRead);
    to.positionsKnown = !wide && options.positions;
    if (!to.positionsKnown)
        to.lineStarts = {};
    return {true, {}};
}

} // namespace

Status Document::load(const QString &path, const LoadOptions &options)
{
    m_doc->reset();
    m_declaration.clear();
    m_lineStarts.clear();
    m_positionsKnown = false;
    const QFileInfo info(path);
    if (!info.isFile())
        return {false, QStringLiteral("%1: no such file").arg(path)};
    if (info.size() > options.maxBytes)
        return {false, QStringLiteral("%1: larger than %2 bytes").arg(path).arg(options.maxBytes)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Cannot open %1: %2").arg(path, file.errorString())};
    const auto withPath = [&](Status status) {
        if (!status.ok)
            status.error = path + QStringLiteral(": ") + status.error;
        return status;
    };
    // The bytes go straight into a block of the parser's, which parses them
    // where they stand; one byte more than the file had is asked for, so a
    // file that grew meanwhile is read as the bytes it holds now.
    const ParseBudget budget(options.maxParsedBytes);
    const qint64 room = info.size() + 1;
    char *block = static_cast<char *>(pugi::get_memory_allocation_function()(size_t(room)));
    if (!block)
        return withPath(budget.spent() ? tooDense(options) : Status{false, QStringLiteral("out of memory")});
    const qint64 read = file.read(block, room);
    if (read < 0 || read == room || file.error() != QFileDevice::NoError) {
        pugi::get_memory_deallocation_function()(block);
        if (read < 0 || file.error() != QFileDevice::NoError)
            return {false, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString())};
        // Grown since it was looked at: read again as it stands, with the
        // cap, and parsed from a copy.
        if (!file.seek(0))
            return {false, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString())};
        const QByteArray bytes = file.read(options.maxBytes + 1);
        if (file.error() != QFileDevice::NoError)
            return {false, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString())};
        return withPath(loadBytes(bytes, options));
    }
    qsizetype size = qsizetype(read);
    const bool hadBom = QByteArrayView(block, size).startsWith(kBom);
    if (hadBom) {
        size -= kBom.size();
        std::memmove(block, block + kBom.size(), size_t(size));
    }
    return withPath(readInto({*m_doc, m_declaration, m_lineStarts, m_positionsKnown}, QByteArrayView(block, size),
                             hadBom, block, options, budget));
}

Status Document::loadBytes(const QByteArray &input, const LoadOptions &options)
{
    m_doc->reset();
    m_declaration.clear();
    m_lineStarts.clear();
    m_positionsKnown = false;
    if (input.size() > options.maxBytes)
        return {false, QStringLiteral("larger than %1 bytes").arg(options.maxBytes)};
    // A view, not a copy: the parser makes the one copy it needs.
    QByteArrayView bytes(input);
    const bool hadBom = bytes.startsWith(kBom);
    if (hadBom)
        bytes = bytes.sliced(kBom.size());
    const ParseBudget budget(options.maxParsedBytes);
    return readInto({*m_doc, m_declaration, m_lineStarts, m_positionsKnown}, bytes, hadBom, nullptr, options, budget);
}

QByteArray Document::toBytes() const
{
    QByteArray out = kBom;
    if (!m_declaration.isEmpty())
        out += "<?xml " + m_declaration.toUtf8() + "?>\r\n";
    ByteArrayWriter writer(&out);
    m_doc->save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    out += "\r\n";
    return out;
}

Status Document::save(const QString &path, const paths::FileOps &ops) const
{
    const paths::WriteStatus written = paths::writeFileAtomically(path, toBytes(), ops);
    if (!written)
        return {false, written.error};
    return {true, {}};
}

// ---------------------------------------------------------------- DocumentStream

namespace {

struct ForwardingWriter : pugi::xml_writer {
    std::function<void(const char *, std::size_t)> to;
    void write(const void *data, size_t size) override { writeMarked(static_cast<const char *>(data), size, to); }
};

} // namespace

DocumentStream::DocumentStream(Document &doc, Sink sink) : m_doc(doc), m_sink(std::move(sink))
{
    QByteArray head = kBom;
    if (!doc.m_declaration.isEmpty())
        head += "<?xml " + doc.m_declaration.toUtf8() + "?>\r\n";
    write(head.constData(), std::size_t(head.size()));
}

void DocumentStream::write(const char *data, std::size_t size)
{
    m_written += qint64(size);
    m_sink(data, size);
}

void DocumentStream::writeNode(pugi::xml_node_struct *node)
{
    ForwardingWriter writer;
    writer.to = [this](const char *data, std::size_t size) { write(data, size); };
    wrap(node).print(writer, "", pugi::format_raw, pugi::encoding_utf8);
}

void DocumentStream::writeChildrenBefore(pugi::xml_node_struct *parent, pugi::xml_node_struct *stop)
{
    pugi::xml_node owner = wrap(parent);
    for (pugi::xml_node child = owner.first_child(); child && child.internal_object() != stop;) {
        const pugi::xml_node next = child.next_sibling();
        writeNode(child.internal_object());
        owner.remove_child(child);
        child = next;
    }
}

void DocumentStream::open(pugi::xml_node_struct *element)
{
    std::vector<pugi::xml_node_struct *> chain; // outermost first, the document itself left out
    const pugi::xml_node_struct *document = m_doc.m_doc->internal_object();
    for (pugi::xml_node n = wrap(element); n && n.internal_object() != document; n = n.parent())
        chain.insert(chain.begin(), n.internal_object());
    std::size_t common = 0;
    while (common < m_open.size() && common < chain.size() && m_open[common].node == chain[common])
        ++common;
    while (m_open.size() > common)
        closeInnermost();
    for (std::size_t i = common; i < chain.size(); ++i) {
        writeChildrenBefore(i == 0 ? m_doc.m_doc->internal_object() : chain[i - 1], chain[i]);
        const qint64 startedAt = m_written;
        // The start tag as a print of the element writes it: a copy
        // without children prints as "<Name a="v"/>".
        pugi::xml_document shallow;
        pugi::xml_node copy = shallow.append_child(wrap(chain[i]).name());
        for (const pugi::xml_attribute a : wrap(chain[i]).attributes())
            copy.append_attribute(a.name()).set_value(a.value());
        QByteArray tag;
        ByteArrayWriter writer(&tag);
        copy.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
        tag.chop(2);
        tag += '>';
        write(tag.constData(), std::size_t(tag.size()));
        m_open.push_back({chain[i], startedAt});
    }
}

qint64 DocumentStream::closeInnermost()
{
    const Open top = m_open.back();
    writeChildrenBefore(top.node, nullptr);
    const QByteArray end = QByteArray("</") + wrap(top.node).name() + '>';
    write(end.constData(), std::size_t(end.size()));
    wrap(top.node).parent().remove_child(wrap(top.node));
    m_open.pop_back();
    return m_written - top.startedAt;
}

void DocumentStream::flush(Node element)
{
    if (!element.m_node)
        return;
    const bool isOpen = std::any_of(m_open.begin(), m_open.end(), [&](const Open &o) { return o.node == element.m_node; });
    // An element without children prints as one empty tag: it opens only
    // once it has some.
    if (!isOpen && !wrap(element.m_node).first_child())
        return;
    open(element.m_node);
    writeChildrenBefore(element.m_node, nullptr);
}

qint64 DocumentStream::close(Node element)
{
    if (!element.m_node)
        return 0;
    const bool isOpen = std::any_of(m_open.begin(), m_open.end(), [&](const Open &o) { return o.node == element.m_node; });
    if (isOpen) {
        open(element.m_node);
        return closeInnermost();
    }
    const pugi::xml_node node = wrap(element.m_node);
    pugi::xml_node parent = node.parent();
    if (parent.internal_object() == m_doc.m_doc->internal_object()) {
        while (!m_open.empty())
            closeInnermost();
    } else {
        open(parent.internal_object());
    }
    writeChildrenBefore(parent.internal_object(), element.m_node);
    const qint64 startedAt = m_written;
    writeNode(element.m_node);
    parent.remove_child(node);
    return m_written - startedAt;
}

void DocumentStream::finish()
{
    while (!m_open.empty())
        closeInnermost();
    writeChildrenBefore(m_doc.m_doc->internal_object(), nullptr);
    write("\r\n", 2);
}

} // namespace platform::xml
