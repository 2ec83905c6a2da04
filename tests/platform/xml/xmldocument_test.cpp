#include "platform/xml/xmldocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::xml {
namespace {

const QString kDeclaration = QStringLiteral("version='1.0' encoding='UTF-8' standalone='yes'");

// A small project document in the writers' layout: CR LF after each start
// tag and child, free texts as CDATA, no indentation.
Document sampleDocument()
{
    Document doc;
    doc.setDeclaration(kDeclaration);
    Node root = doc.appendElement("REZuzer5000Content");
    root.addAttribute("SchemaRevision", "1.0");
    root.addAttribute("ContainsContext", "false");
    root.appendCrLf();
    Node tag = root.appendElement("Tag");
    // Not alphabetical: the order must be the order of the calls.
    tag.addAttribute("Name", "Tank_Level");
    tag.addAttribute("TagType", "Base");
    tag.addAttribute("DataType", "REAL");
    tag.addAttribute("Radix", "");
    tag.appendCrLf();
    Node description = tag.appendElement("Description");
    description.appendCrLf();
    description.appendCData("Level ]]> high\r\nsecond line & <more>");
    description.appendCrLf();
    tag.appendCrLf();
    tag.appendElement("EKey").addAttribute("State", "CompatibleModule");
    tag.appendCrLf();
    root.appendCrLf();
    return doc;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(XmlWrite, BytesOfTheWrittenFile)
{
    const QByteArray bytes = sampleDocument().toBytes();
    const QByteArray expected = "\xEF\xBB\xBF"
                                "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\r\n"
                                "<REZuzer5000Content SchemaRevision=\"1.0\" ContainsContext=\"false\">\r\n"
                                "<Tag Name=\"Tank_Level\" TagType=\"Base\" DataType=\"REAL\" Radix=\"\">\r\n"
                                "<Description>\r\n"
                                // pugixml splits the CDATA around "]]>"; pinned here.
                                "<![CDATA[Level ]]]]><![CDATA[> high\r\nsecond line & <more>]]>\r\n"
                                "</Description>\r\n"
                                "<EKey State=\"CompatibleModule\"/>\r\n"
                                "</Tag>\r\n"
                                "</REZuzer5000Content>\r\n";
    EXPECT_EQ(bytes.toStdString(), expected.toStdString());
}

// A document written while it is built gives the bytes of the whole
// document, wherever the builder flushes and closes (an element with no
// children yet, one flushed and then given more, two branches one after
// the other), and keeps nothing of what it wrote.
TEST(XmlWrite, StreamedWhileBuiltGivesTheBytesOfTheWholeDocument)
{
    // Builds the same document as one; at each step the stream, if any, is told.
    const auto build = [](Document &doc, DocumentStream *stream, qint64 *tagsBytes, qint64 *emptyBytes) {
        const auto flush = [&](Node n) { if (stream) stream->flush(n); };
        const auto close = [&](Node n) { return stream ? stream->close(n) : n.xmlSize(); };
        Node root = doc.appendElement("Content");
        root.addAttribute("Name", "a\"b<c&d");
        root.appendCrLf();
        Node controller = root.appendElement("Controller");
        controller.appendCrLf();
        Node empty = controller.appendElement("Empty");
        flush(empty); // no children: stays one empty tag
        *emptyBytes = close(empty);
        controller.appendCrLf();
        Node tags = controller.appendElement("Tags");
        for (int i = 0; i < 3; ++i) {
            Node tag = tags.appendElement("Tag");
            tag.addAttribute("Name", QStringLiteral("T%1").arg(i));
            tag.appendCData("x ]]> y");
            tags.appendCrLf();
            flush(tags);
        }
        *tagsBytes = close(tags);
        controller.appendCrLf();
        Node programs = controller.appendElement("Programs");
        Node routines = programs.appendElement("Routines");
        programs.appendCrLf(); // after Routines, before its routines are built
        for (int i = 0; i < 2; ++i) {
            routines.appendElement("Routine").appendText(QStringLiteral("r%1 & <").arg(i));
            flush(routines);
        }
        controller.appendCrLf();
        root.appendCrLf();
    };
    Document whole;
    whole.setDeclaration(kDeclaration);
    qint64 tagsWhole = 0, emptyWhole = 0;
    build(whole, nullptr, &tagsWhole, &emptyWhole);

    Document streamed;
    streamed.setDeclaration(kDeclaration);
    QByteArray out;
    DocumentStream stream(streamed, [&](const char *data, std::size_t size) { out.append(data, qsizetype(size)); });
    qint64 tagsStreamed = 0, emptyStreamed = 0;
    build(streamed, &stream, &tagsStreamed, &emptyStreamed);
    stream.finish();

    EXPECT_EQ(out.toStdString(), whole.toBytes().toStdString());
    EXPECT_EQ(stream.written(), out.size());
    EXPECT_EQ(tagsStreamed, tagsWhole);
    EXPECT_EQ(emptyStreamed, emptyWhole);
    EXPECT_EQ(emptyStreamed, qint64(sizeof("<Empty/>") - 1));
    EXPECT_TRUE(streamed.node().firstChild().isNull()) << "what was written is gone from the document";
}

TEST(XmlWrite, TextAndAttributeEscaping)
{
    Document doc;
    Node root = doc.appendElement("R");
    root.addAttribute("V", "a\"b<c&d\r\n");
    root.appendText("x<y&z\r\n");
    const QByteArray bytes = doc.toBytes();
    EXPECT_TRUE(bytes.contains("V=\"a&quot;b&lt;c&amp;d&#13;&#10;\"")) << bytes.toStdString();
    // CR LF in a text node is written as it is.
    EXPECT_TRUE(bytes.contains(">x&lt;y&amp;z\r\n</R>")) << bytes.toStdString();

    Document back;
    ASSERT_TRUE(back.loadBytes(bytes, {.keepWhitespaceText = true, .normalizeLineEnds = false}).ok);
    EXPECT_EQ(back.documentElement().attribute(u"V"), "a\"b<c&d\r\n");
}

// Texts from the student's editors may hold characters no XML file can:
// the written file stays well-formed and keeps every other character, a
// lone half of a surrogate pair included in what is left out (never a "?").
TEST(XmlWrite, CharactersNoFileMayHoldAreLeftOut)
{
    struct Case {
        const char *name;
        QString given, stored;
    };
    const QChar high(0xD83D), low(0xDE00);
    auto text = [](std::initializer_list<char16_t> units) { return QString(reinterpret_cast<const QChar *>(units.begin()), qsizetype(units.size())); };
    const QString p = QStringLiteral("p"), q = QStringLiteral("q");
    const Case cases[] = {
        {"NUL and bell", text({u'A', 0, u'B', 7, u'C'}), QStringLiteral("ABC")},
        {"escape and DEL", text({u'x', 0x1b, u'[', u'1', u'm', 0x7f, u'y'}), QStringLiteral("x[1my")},
        {"tab and line breaks stay", QStringLiteral("a\tb\r\nc"), QStringLiteral("a\tb\r\nc")},
        {"lone high surrogate", p + high + q, p + q},
        {"lone low surrogate", p + low + q, p + q},
        {"a pair stays", p + high + low + q, p + high + low + q},
        {"the two noncharacters", text({u'a', 0xFFFE, u'b', 0xFFFF, u'c'}), QStringLiteral("abc")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        Node root = doc.appendElement("R");
        root.addAttribute("V", c.given);
        root.appendElement("C").appendCData(c.given);
        root.appendElement("T").appendText(c.given);
        const QByteArray bytes = doc.toBytes();
        EXPECT_FALSE(bytes.contains('?')) << bytes.toStdString();
        Document back;
        ASSERT_TRUE(back.loadBytes(bytes, {.keepWhitespaceText = true, .normalizeLineEnds = false}).ok);
        // A strict reader refuses control characters and their references alike.
        pugi::xml_document strict;
        ASSERT_TRUE(strict.load_buffer(bytes.constData(), size_t(bytes.size())));
        EXPECT_FALSE(bytes.contains("&#0;") || bytes.contains("&#7;") || bytes.contains("&#27;"));
        for (QByteArrayView b : {QByteArrayView("\x00", 1), QByteArrayView("\x07"), QByteArrayView("\x1b"),
                                 QByteArrayView("\x7f")})
            EXPECT_FALSE(bytes.contains(b));
        const Node r = back.documentElement();
        EXPECT_EQ(r.firstElement(u"C").text(), c.stored);
        EXPECT_EQ(r.firstElement(u"T").text(), c.stored);
        if (!c.stored.contains(u'\r')) {
            EXPECT_EQ(r.attribute(u"V"), c.stored);
        }
    }
}

// A section kept as it was read is written back as the same XML.
TEST(XmlWrite, SubtreeBytesAppendBackUnchanged)
{
    Document source;
    ASSERT_TRUE(source.loadBytes("<R><Trends><Trend Name=\"A&amp;B\"><Template><![CDATA[x]]]]><![CDATA[>y]]></Template>"
                                 "<Pens/></Trend></Trends></R>")
                    .ok);
    const QByteArray kept = source.documentElement().firstElement(u"Trends").toXml();
    Document target;
    Node root = target.appendElement("Controller");
    ASSERT_TRUE(root.appendXml(kept));
    EXPECT_EQ(root.firstElement(u"Trends").toXml(), kept);
    EXPECT_EQ(root.firstElement(u"Trends").firstElement(u"Trend").attribute(u"Name"), u"A&B");
    EXPECT_EQ(root.firstElement(u"Trends").firstElement(u"Trend").firstElement(u"Template").text(), u"x]]>y");
}

// A reader done with a part of a document takes it out, all below it with
// it; a node that is not a child of the one asked (a grandchild, the node
// itself, a null node) is refused and the document stays as it was.
TEST(XmlRead, APartReadIsRemovedWithAllBelowIt)
{
    Document doc;
    ASSERT_TRUE(doc.loadBytes("<R><A><X/></A><B/><C/></R>").ok);
    Node root = doc.documentElement();
    Node a = root.firstElement(u"A");
    const Node grandchild = a.firstElement(u"X");
    EXPECT_FALSE(root.removeChild(grandchild));
    EXPECT_FALSE(root.removeChild(root));
    EXPECT_FALSE(root.removeChild(Node()));
    EXPECT_FALSE(Node().removeChild(a));
    EXPECT_EQ(root.toXml(), QByteArray("<R><A><X/></A><B/><C/></R>"));
    ASSERT_TRUE(root.removeChild(a));
    EXPECT_EQ(root.toXml(), QByteArray("<R><B/><C/></R>"));
    ASSERT_TRUE(root.removeChild(root.firstElement(u"C")));
    EXPECT_EQ(root.toXml(), QByteArray("<R><B/></R>"));
}

// The size of a section, counted without its bytes, is the size of its bytes.
TEST(XmlWrite, SizeIsTheSizeOfTheBytes)
{
    Document doc;
    ASSERT_TRUE(doc.loadBytes("<R><Tags><Tag Name=\"A&amp;B\">\r\n<Data><![CDATA[00 01]]></Data></Tag></Tags>"
                              "<Empty/><Text>\u00e9t\u00e9</Text></R>")
                    .ok);
    const Node root = doc.documentElement();
    for (const Node &node : {root, root.firstElement(u"Tags"), root.firstElement(u"Empty"), root.firstElement(u"Text"),
                             Node()}) {
        SCOPED_TRACE(node.toXml().toStdString());
        EXPECT_EQ(node.xmlSize(), node.toXml().size());
    }
    EXPECT_EQ(Node().xmlSize(), 0);
}

// A literal section that keeps its CRs: each CR is a character reference
// between two sections, so a reader that reads CR LF as LF gives the text
// back as held, whole or streamed, and the counted size is the bytes'.
TEST(XmlWrite, ALiteralSectionKeepingCRReadsBackAsHeld)
{
    const QString held = QStringLiteral("xx\r\nyy\rzz ]]> end\r");
    const auto build = [&](Document &doc) {
        Node root = doc.appendElement("R");
        Node c = root.appendElement("Comment");
        c.appendCrLf();
        c.appendCDataKeepingCR(held);
        c.appendCrLf();
        root.appendElement("Plain").appendCData("a\r\nb");
        return root;
    };
    Document doc;
    const Node root = build(doc);
    EXPECT_EQ(root.xmlSize(), root.toXml().size());
    const QByteArray bytes = doc.toBytes();
    EXPECT_FALSE(bytes.contains('\x01'));
    EXPECT_TRUE(bytes.contains("<![CDATA[xx]]>&#13;<![CDATA[\nyy]]>&#13;<![CDATA[zz"));

    Document streamed;
    QByteArray out;
    {
        DocumentStream stream(streamed, [&](const char *data, std::size_t size) { out.append(data, qsizetype(size)); });
        build(streamed);
        stream.finish();
        EXPECT_EQ(stream.written(), out.size());
    }
    EXPECT_EQ(out.toStdString(), bytes.toStdString());

    Document back;
    ASSERT_TRUE(back.loadBytes(bytes).ok);
    EXPECT_EQ(back.documentElement().firstElement(u"Comment").text(), held);
    EXPECT_EQ(back.documentElement().firstElement(u"Plain").text(), "a\nb") << "a raw CR LF still reads as LF";
}

TEST(XmlWrite, InvalidNamesAreRefused)
{
    Document doc;
    Node root = doc.appendElement("Root");
    EXPECT_TRUE(doc.appendElement("1bad").isNull());
    EXPECT_FALSE(root.addAttribute("has space", "x"));
    EXPECT_FALSE(root.addAttribute("", "x"));
    EXPECT_TRUE(root.addAttribute("ok_name-2.x", ""));
    EXPECT_TRUE(root.hasAttribute(u"ok_name-2.x"));
    EXPECT_FALSE(root.hasAttribute(u"missing"));
}

TEST(XmlRoundTrip, SaveLoadSaveIsByteIdentical)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/Lab3.V5X";
    const Document original = sampleDocument();
    ASSERT_TRUE(original.save(path).ok);
    const QByteArray saved = readFile(path);
    EXPECT_EQ(saved, original.toBytes());

    Document loaded;
    const Status st = loaded.load(path, {.keepWhitespaceText = true, .normalizeLineEnds = false});
    ASSERT_TRUE(st.ok) << st.error.toStdString();
    EXPECT_EQ(loaded.declaration(), kDeclaration);
    const Node tag = loaded.documentElement().firstElement(u"Tag");
    const std::vector<std::pair<QString, QString>> attrs = tag.attributes();
    const std::vector<std::pair<QString, QString>> expected{
        {"Name", "Tank_Level"}, {"TagType", "Base"}, {"DataType", "REAL"}, {"Radix", ""}};
    EXPECT_EQ(attrs, expected);
    EXPECT_EQ(tag.firstElement(u"Description").text(), "\r\nLevel ]]> high\r\nsecond line & <more>\r\n");

    const QString again = tmp.path() + "/again.V5X";
    ASSERT_TRUE(loaded.save(again).ok);
    EXPECT_EQ(readFile(again), saved);
}

TEST(XmlRead, LineBreaksAndWhitespaceNodes)
{
    const QByteArray bytes = "<R>\r\n<D>\r\n<![CDATA[a\r\nb]]>\r\n</D>\r\n<T>x\r\ny</T>\r\n</R>";
    struct Case {
        const char *name;
        LoadOptions options;
        QString cdata;
        QString text;
        std::size_t rootChildren;
    };
    const Case cases[] = {
        // pugixml's default: CR LF read as LF, whitespace-only texts dropped.
        {"reader defaults", {}, "a\nb", "x\ny", 2},
        {"line ends as in the file", {.normalizeLineEnds = false}, "a\r\nb", "x\r\ny", 2},
        {"whitespace kept", {.keepWhitespaceText = true, .normalizeLineEnds = false}, "a\r\nb", "x\r\ny", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        ASSERT_TRUE(doc.loadBytes(bytes, c.options).ok);
        const Node root = doc.documentElement();
        EXPECT_EQ(root.children().size(), c.rootChildren);
        const Node d = root.firstElement(u"D");
        const std::vector<Node> dChildren = d.children();
        const auto cdata = std::find_if(dChildren.begin(), dChildren.end(),
                                        [](const Node &n) { return n.kind() == NodeKind::CData; });
        ASSERT_NE(cdata, dChildren.end());
        EXPECT_EQ(cdata->value(), c.cdata);
        EXPECT_EQ(root.firstElement(u"T").text(), c.text);
    }
}

// Where each element stands in the file read, as a parse error is placed:
// the line and the byte column of its "<", whatever CR LF, texts with line
// breaks, a byte-order mark or multi-byte characters stand before it.
TEST(XmlRead, ElementsKnowTheLineAndColumnTheyStandAt)
{
    const QByteArray bytes = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<Root>\r\n  <A Name=\"x\">two\r\nlines</A>"
                             "<B/>\r\n<C>\xC3\xA9</C><D/>\n</Root>";
    Document doc;
    ASSERT_TRUE(doc.loadBytes(bytes).ok);
    const Node root = doc.documentElement();
    const struct {
        const char *element;
        int line, column;
    } cases[] = {{"Root", 2, 1}, {"A", 3, 3}, {"B", 4, 10}, {"C", 5, 1}, {"D", 5, 10}};
    for (const auto &c : cases) {
        const std::optional<Position> at = doc.positionOf(root.name() == QLatin1String(c.element)
                                                              ? root
                                                              : root.firstElement(QString::fromLatin1(c.element)));
        ASSERT_TRUE(at.has_value()) << c.element;
        EXPECT_EQ(at->line, c.line) << c.element;
        EXPECT_EQ(at->column, c.column) << c.element;
    }
    // A node built in memory, and the nodes of a file read as UTF-16, have none.
    Node built = doc.appendElement(u"Later"_qs);
    EXPECT_FALSE(doc.positionOf(built).has_value());
    EXPECT_FALSE(doc.positionOf(Node()).has_value());
    Document wide;
    ASSERT_TRUE(wide.loadBytes(QByteArray("\xFF\xFE<\0R\0/\0>\0", 10)).ok);
    EXPECT_FALSE(wide.positionOf(wide.documentElement()).has_value());
    // Nor the nodes of a document read without positions, which reads the
    // same elements all the same.
    LoadOptions unplaced;
    unplaced.positions = false;
    Document quiet;
    ASSERT_TRUE(quiet.loadBytes(bytes, unplaced).ok);
    EXPECT_FALSE(quiet.positionOf(quiet.documentElement().firstElement(u"B"_qs)).has_value());
    EXPECT_EQ(quiet.documentElement().firstElement(u"A"_qs).text(), doc.documentElement().firstElement(u"A"_qs).text());
}

TEST(XmlRead, EntitiesBeyondThePredefinedAreNotExpanded)
{
    Document doc;
    ASSERT_TRUE(doc.loadBytes("<R a='&lt;&#65;'>&amp;&quot;&apos;&gt;&#x42;&custom;</R>").ok);
    EXPECT_EQ(doc.documentElement().attribute(u"a"), "<A");
    EXPECT_EQ(doc.documentElement().text(), "&\"'>B&custom;");
}

TEST(XmlRead, RefusedDocumentsSayWhereAndWhy)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        int line;
        const char *reasonPart;
        int column = 0; // checked when not 0
    };
    const Case cases[] = {
        {"DOCTYPE with entities",
         "<?xml version='1.0'?>\n<!DOCTYPE r [\n<!ENTITY a \"aaaaaaaaaa\">\n<!ENTITY b \"&a;&a;&a;&a;\">\n]>\n<r>&b;</r>", 2,
         "DOCTYPE"},
        {"DOCTYPE with external entity", "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>", 1, "DOCTYPE"},
        {"DOCTYPE after BOM", "\xEF\xBB\xBF<!DOCTYPE r><r/>", 1, "DOCTYPE"},
        {"DOCTYPE inside an element", "<r>\n<!DOCTYPE x>\n</r>", 2, "document type"},
        {"mismatched end tag", "<r>\n<a>\n</b>\n</r>", 3, "Start-end tags mismatch"},
        {"unclosed root", "<r>\n<a/>\n", 2, "Start-end tags mismatch"},
        {"empty", "", 1, "No document element"},
        {"no element", "<?xml version='1.0'?>\n", 2, "No document element"},
        // Bytes that are not UTF-8 would come back as replacement characters.
        {"a Latin-1 letter in a text", "<r>caf\xE9</r>", 1, "Invalid UTF-8", 7},
        {"a Latin-1 letter in an attribute", "<r>\r\n<a Name=\"M\xFC\"/></r>", 2, "Invalid UTF-8", 11},
        {"a sequence cut short", "<r>\n<a>\xE2\x82</a></r>", 2, "Invalid UTF-8", 4},
        {"a sequence cut off by the end", "<r/>\xC3", 1, "Invalid UTF-8", 5},
        {"an overlong form of '/'", "<r>\xC0\xAF</r>", 1, "Invalid UTF-8", 4},
        {"an overlong three-byte form", "<r>\xE0\x80\xAF</r>", 1, "Invalid UTF-8", 4},
        {"a surrogate", "<r>\xED\xA0\x80</r>", 1, "Invalid UTF-8", 4},
        {"beyond U+10FFFF", "<r>\xF4\x90\x80\x80</r>", 1, "Invalid UTF-8", 4},
        {"a lone continuation byte", "<r>a\x80</r>", 1, "Invalid UTF-8", 5},
        {"not UTF-8 after a byte-order mark", "\xEF\xBB\xBF<r>\n\xFF</r>", 2, "Invalid UTF-8", 1},
        {"a Latin-1 letter after a long ASCII text", "<r>abcdefghijklmnopqrstuvwxyz0123456789\xE9</r>", 1,
         "Invalid UTF-8", 40},
        // Characters XML 1.0 does not allow, which a save could not write
        // back: raw, or as a reference (the parser would cut "&#0;" off).
        {"a raw control character in a text", "<r>\n<a>x\x01y</a></r>", 2, "does not allow", 5},
        {"a raw control character in a CDATA section", "<r><![CDATA[a\x02]]></r>", 1, "does not allow", 14},
        {"a raw control character in an attribute", "<r a=\"\x1b\"/>", 1, "does not allow", 7},
        {"a raw control character in a comment", "<r><!-- \x7 --></r>", 1, "does not allow", 9},
        {"a raw control character after a long text", "<r>abcdefghijklmnopqrstuvwxyz&amp;\x02</r>", 1, "does not allow",
         35},
        {"a raw control character at the end of a long CDATA section",
         "<r><![CDATA[abcdefghijklmnopqrstuvwxyz\x01]]></r>", 1, "does not allow", 39},
        {"a reference to a control character", "<r>\n\n<a>&#1;</a></r>", 3, "does not allow", 4},
        {"a hexadecimal reference in an attribute", "<r a='&#x1F;'/>", 1, "does not allow", 7},
        {"a reference to NUL", "<r>x&#0;y</r>", 1, "does not allow", 5},
        {"a reference to a surrogate", "<r>&#xD800;</r>", 1, "does not allow", 4},
        {"a reference past U+10FFFF", "<r>&#1114112;</r>", 1, "does not allow", 4},
        {"a reference to U+FFFE", "<r>&#xfffe;</r>", 1, "does not allow", 4},
        {"a raw U+FFFF", "<r>\xEF\xBF\xBF</r>", 1, "does not allow", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        const Status st = doc.loadBytes(c.bytes);
        EXPECT_FALSE(st.ok);
        EXPECT_EQ(st.line, c.line) << st.error.toStdString();
        if (c.column != 0) {
            EXPECT_EQ(st.column, c.column) << st.error.toStdString();
        }
        EXPECT_TRUE(st.error.contains(c.reasonPart)) << st.error.toStdString();
        EXPECT_TRUE(doc.documentElement().isNull());
    }
}

// Where "&#" is no reference it refuses nothing; allowed references read back.
TEST(XmlRead, ReferenceLookalikesAndAllowedReferencesAreTaken)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"inside a CDATA section", "<r><![CDATA[&#1;]]></r>", QStringLiteral("&#1;")},
        {"a CDATA section beside a reference", "<r><![CDATA[&#0;]]>&#65;</r>", QStringLiteral("&#0;A")},
        {"inside a long CDATA section, a reference after it", "<r><![CDATA[abcdefghijklmnop&#1;qrstuvwxyz]]>&#65;</r>",
         QStringLiteral("abcdefghijklmnop&#1;qrstuvwxyzA")},
        {"inside a comment", "<r><!-- &#1; -->x</r>", QStringLiteral("x")},
        {"inside a processing instruction", "<r><?p &#2;?>y</r>", QStringLiteral("y")},
        {"tab, LF and CR as references", "<r>&#9;&#xA;&#13;</r>", QStringLiteral("\t\n\r")},
        {"the last characters allowed", "<r>&#xFFFD;&#x10FFFF;</r>", QString::fromUcs4(U"\uFFFD\U0010FFFF")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        const Status st = doc.loadBytes(c.bytes, {.keepWhitespaceText = true, .normalizeLineEnds = false});
        ASSERT_TRUE(st.ok) << st.error.toStdString();
        EXPECT_EQ(doc.documentElement().text(), c.text);
    }
    // A file in UTF-16 is held to the same rule.
    for (const char16_t *text : {u"\uFEFF<r>&#1;</r>", u"\uFEFF<r>x\u0002</r>"}) {
        const QString wide = QString::fromUtf16(text);
        Document doc;
        const Status st = doc.loadBytes(QByteArray(reinterpret_cast<const char *>(wide.utf16()), wide.size() * 2));
        EXPECT_FALSE(st.ok) << wide.toStdString();
        EXPECT_TRUE(st.error.contains(u"does not allow")) << st.error.toStdString();
    }
}

// The readers walk an element's attributes as the file's bytes, in
// document order, without making texts of them.
TEST(XmlRead, AttributesAreWalkedAsTheirBytes)
{
    Document doc;
    ASSERT_TRUE(doc.loadBytes("<r b='1' a='\xC3\xBC' c=''>x<e/></r>").ok);
    const Node r = doc.documentElement();
    EXPECT_TRUE(r.isElement());
    EXPECT_EQ(r.nameUtf8(), "r");
    std::vector<std::pair<QByteArray, QByteArray>> walked;
    platform::xml::Attribute a = r.firstAttribute();
    for (; a; a = a.next())
        walked.emplace_back(a.name().toByteArray(), a.value().toByteArray());
    const std::vector<std::pair<QByteArray, QByteArray>> expected{{"b", "1"}, {"a", "\xC3\xBC"}, {"c", ""}};
    EXPECT_EQ(walked, expected);
    EXPECT_TRUE(a.name().isEmpty());
    EXPECT_TRUE(a.value().isEmpty());
    EXPECT_FALSE(r.firstElement(u"e").firstAttribute());
    EXPECT_FALSE(r.firstChild().isElement()) << "the text x";
    EXPECT_FALSE(Node().isElement());
    // Asked by name, spelled exactly; none of that name gives an empty text.
    EXPECT_EQ(r.attribute(u"a"), QString::fromUtf8("\u00fc"));
    EXPECT_TRUE(r.attribute(u"A").isEmpty());
    EXPECT_TRUE(r.hasAttribute(u"c"));
    EXPECT_FALSE(r.hasAttribute(u"\u00fc"));
}

TEST(XmlRead, Utf8TextsReadBackAndAFileThatIsNotUtf8IsRefused)
{
    Document doc;
    const QString text = QString::fromUtf8("caf\u00e9 \u4e2d \U0001F600");
    ASSERT_TRUE(doc.loadBytes("<r a=\"\u00fc\">" + text.toUtf8() + "</r>").ok);
    EXPECT_EQ(doc.documentElement().text(), text);
    EXPECT_EQ(doc.documentElement().attribute(u"a"), QString::fromUtf8("\u00fc"));
    // UTF-16 is not held to the UTF-8 rule.
    const QString wide = QStringLiteral("\uFEFF<r>M\u00fcller</r>");
    ASSERT_TRUE(doc.loadBytes(QByteArray(reinterpret_cast<const char *>(wide.utf16()), wide.size() * 2)).ok);
    EXPECT_EQ(doc.documentElement().text(), QString::fromUtf8("M\u00fcller"));

    QTemporaryDir tmp;
    const QString path = tmp.path() + "/Lab3.V5X";
    writeFile(path, "\xEF\xBB\xBF<r>\r\n<T><![CDATA[M\xFCller]]></T></r>");
    const Status st = doc.load(path);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.error, path + ": Invalid UTF-8 byte sequence at line 2, column 14");
}

// A file is parsed where its bytes were read, which changes them as the
// parser goes: what a load of the file says (its texts, the line and column
// of every element, the declaration, where and why it is refused) is what
// a load of the same bytes held in memory says.
TEST(XmlRead, AFileReadsAsItsBytesDo)
{
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"taken, marked UTF-8", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<Root>\r\n  <A Name=\"x&amp;y\">two\r\nlines</A>"
                                "<B/>\r\n<C>\xC3\xA9</C><D><![CDATA[a\r\nb]]></D>\n</Root>\r\n"},
        {"taken, unmarked", "<R a='1'\n b=\"2\">\n<S>t &lt; u</S>\n<S/>\n</R>"},
        {"not well-formed on line 3", "<R>\r\n<A>\r\n<B></A>\r\n</R>"},
        {"a DOCTYPE on line 2", "<?xml version=\"1.0\"?>\n<!DOCTYPE R [<!ENTITY e \"x\">]>\n<R/>"},
        {"a control character on line 4", "<R>\n<A/>\n<B>x</B>\n<C>\x01</C>\n</R>"},
        {"no document element", "<?xml version=\"1.0\"?>\n"},
        {"not UTF-8 on line 2", "<R>\n<A>Caf\xE9</A></R>"},
        {"UTF-16", QByteArray("\xFF\xFE<\0R\0>\0x\0<\0/\0R\0>\0", 18)},
    };
    QTemporaryDir tmp;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.filePath(QString::fromLatin1(c.name).replace(u' ', u'_') + u".xml"_qs);
        writeFile(path, c.bytes);
        Document fromFile, fromBytes;
        const Status file = fromFile.load(path);
        const Status bytes = fromBytes.loadBytes(c.bytes);
        EXPECT_EQ(file.ok, bytes.ok) << file.error.toStdString() << " / " << bytes.error.toStdString();
        EXPECT_EQ(file.error, bytes.error.isEmpty() ? QString() : path + u": "_qs + bytes.error);
        EXPECT_EQ(file.line, bytes.line);
        EXPECT_EQ(file.column, bytes.column);
        if (!file.ok || !bytes.ok)
            continue;
        EXPECT_EQ(fromFile.toBytes(), fromBytes.toBytes());
        EXPECT_EQ(fromFile.declaration(), fromBytes.declaration());
        // Every element where it stands, in document order.
        std::vector<std::pair<Node, Node>> walk{{fromFile.documentElement(), fromBytes.documentElement()}};
        while (!walk.empty()) {
            const auto [a, b] = walk.back();
            walk.pop_back();
            const std::optional<Position> pa = fromFile.positionOf(a), pb = fromBytes.positionOf(b);
            ASSERT_EQ(pa.has_value(), pb.has_value()) << a.name().toStdString();
            if (pa) {
                EXPECT_EQ(pa->line, pb->line) << a.name().toStdString();
                EXPECT_EQ(pa->column, pb->column) << a.name().toStdString();
            }
            const std::vector<Node> ea = a.elements(), eb = b.elements();
            ASSERT_EQ(ea.size(), eb.size());
            for (std::size_t i = 0; i < ea.size(); ++i)
                walk.emplace_back(ea[i], eb[i]);
        }
    }
}

TEST(XmlRead, SizeCapAndFileErrors)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/big.V5X";
    writeFile(path, "<r>" + QByteArray(2000, 'x') + "</r>");
    Document doc;
    EXPECT_TRUE(doc.load(path).ok);
    const Status big = doc.load(path, {.maxBytes = 1000});
    EXPECT_FALSE(big.ok);
    EXPECT_TRUE(big.error.contains("larger than 1000 bytes")) << big.error.toStdString();
    EXPECT_TRUE(doc.documentElement().isNull());
    EXPECT_FALSE(doc.loadBytes(QByteArray(1001, ' '), {.maxBytes = 1000}).ok);

    EXPECT_FALSE(doc.load(tmp.path() + "/missing.V5X").ok);
    EXPECT_FALSE(doc.load(tmp.path()).ok); // a folder

    writeFile(path, "<r>\n<a></r>");
    const Status bad = doc.load(path);
    EXPECT_TRUE(bad.error.startsWith(path)) << bad.error.toStdString();
    EXPECT_EQ(bad.line, 2);
}

// Damaged files of every shape are refused or read, never a crash.
// What the parser holds while it reads, counted through its allocation
// hooks over the ones the documents set: live bytes and their peak. The
// blocks stay malloc's, so a block taken before or after the count is
// handed back alike.
class ParserMemory {
public:
    ParserMemory()
    {
        { Document first; } // the documents' own hooks, set by the first of them
        s_allocate = pugi::get_memory_allocation_function();
        s_deallocate = pugi::get_memory_deallocation_function();
        pugi::set_memory_management_functions(allocate, deallocate);
    }
    ~ParserMemory() { pugi::set_memory_management_functions(s_allocate, s_deallocate); }
    static std::size_t peak() { return s_peak; }
    static void reset() { s_live = s_peak = 0; }

private:
    static void *allocate(std::size_t size)
    {
        void *block = s_allocate(size);
        if (block) {
            s_live += std::ptrdiff_t(malloc_usable_size(block));
            s_peak = std::max(s_peak, std::size_t(std::max<std::ptrdiff_t>(0, s_live)));
        }
        return block;
    }
    static void deallocate(void *p)
    {
        if (p)
            s_live -= std::ptrdiff_t(malloc_usable_size(p));
        s_deallocate(p);
    }
    static inline pugi::allocation_function s_allocate = nullptr;
    static inline pugi::deallocation_function s_deallocate = nullptr;
    static inline std::ptrdiff_t s_live = 0;
    static inline std::size_t s_peak = 0;
};

// Files at the size cap in the densest shapes: each loads within 256 MB,
// the bytes read included, or is refused for the memory its nodes would
// take before the parser takes more than it may. A file of elements such as
// a save writes loads.
TEST(XmlRead, AFileAtTheSizeCapLoadsInUnder256MBOrIsRefusedForItsNodes)
{
    const qint64 cap = kMaxFileBytes;
    struct Case {
        const char *name;
        std::function<QByteArray(int)> unit;
        bool loads;
    };
    const Case cases[] = {
        {"empty elements", [](int) { return QByteArray("<a/>"); }, false},
        {"elements between one-letter texts", [](int) { return QByteArray("<a/>x"); }, false},
        {"attributes", [](int i) { return " b" + QByteArray::number(i, 36) + "=\"\""; }, true},
        {"elements as a save writes them",
         [](int i) { return "<Element Index=\"[" + QByteArray::number(i) + "]\" Value=\"0\"/>\r\n"; }, true},
    };
    ParserMemory memory;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool attributes = c.unit(0).startsWith(' ');
        QByteArray bytes = attributes ? "<r" : "<r>";
        const QByteArray close = attributes ? "/>" : "</r>";
        bytes.reserve(cap);
        for (int i = 0;; ++i) {
            const QByteArray unit = c.unit(i);
            if (bytes.size() + unit.size() + close.size() > cap)
                break;
            bytes += unit;
        }
        bytes += close;
        ParserMemory::reset();
        Document doc;
        const Status st = doc.loadBytes(bytes);
        EXPECT_EQ(st.ok, c.loads) << st.error.toStdString();
        const std::size_t held = ParserMemory::peak() + std::size_t(bytes.size());
        EXPECT_LT(held, 256u << 20) << "parser peak " << ParserMemory::peak() << " bytes for " << bytes.size();
        EXPECT_LE(ParserMemory::peak(), kMaxParsedBytes + (1u << 20));
        if (!st.ok) {
            EXPECT_TRUE(st.error.startsWith(u"more elements, attributes and texts than a file may hold: read, they "
                                            "would take more than "_qs + QString::number(kMaxParsedBytes)
                                            + u" bytes of memory"_qs))
                << st.error.toStdString();
            EXPECT_TRUE(doc.documentElement().isNull());
        }
    }
}

// The budget is the load's own: a document refused for it leaves the next
// load, and documents built in memory, their whole room.
TEST(XmlRead, TheNodeBudgetHoldsForOneLoadOnly)
{
    QByteArray bytes = "<r>";
    for (int i = 0; i < 20000; ++i)
        bytes += "<a/>x";
    bytes += "</r>";
    Document doc;
    const Status refused = doc.loadBytes(bytes, {.maxParsedBytes = 256 * 1024});
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains(u"would take more than 262144 bytes of memory"_qs)) << refused.error.toStdString();
    EXPECT_TRUE(doc.documentElement().isNull());

    // From a file too: its bytes count against the budget with its nodes.
    QTemporaryDir tmp;
    const QString path = tmp.filePath(u"dense.xml"_qs);
    writeFile(path, bytes);
    const Status fromFile = doc.load(path, {.maxParsedBytes = 256 * 1024});
    EXPECT_TRUE(fromFile.error.startsWith(path + u": more elements, attributes and texts than a file may hold"_qs))
        << fromFile.error.toStdString();
    EXPECT_FALSE(doc.load(path, {.maxParsedBytes = std::size_t(bytes.size())}).ok) << "the bytes alone fill it";

    const Status read = doc.load(path);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(doc.documentElement().elements().size(), 20000u);

    Document built;
    Node root = built.appendElement(u"r"_qs);
    for (int i = 0; i < 20000; ++i)
        root.appendElement(u"a"_qs);
    EXPECT_EQ(built.documentElement().elements().size(), 20000u);
}

TEST(XmlRead, MutatedFilesNeverCrash)
{
    const QByteArray sample = sampleDocument().toBytes();
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const char alphabet[] = "<>/![]?&;#x'\"=\r\n CDATA-DOCTYPE";
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes = sample;
        for (int edits = 1 + int(next() % 4); edits > 0; --edits) {
            const qsizetype at = qsizetype(next() % std::uint32_t(bytes.size()));
            switch (next() % 3) {
            case 0: bytes[at] = alphabet[next() % (sizeof alphabet - 1)]; break;
            case 1: bytes.remove(at, qsizetype(next() % 8)); break;
            default: bytes.insert(at, bytes.mid(qsizetype(next() % std::uint32_t(bytes.size())), 16)); break;
            }
        }
        Document doc;
        const Status st = doc.loadBytes(bytes);
        if (st.ok)
            doc.toBytes();
        else
            EXPECT_GE(st.line, 1);
    }
}

ssize_t failingWrite(int, const void *, size_t)
{
    errno = ENOSPC;
    return -1;
}

int failingOpen(const char *, int, mode_t)
{
    errno = EACCES;
    return -1;
}

TEST(XmlSave, FailedSaveLeavesTheOldFileIntact)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/Lab3.V5X";
    writeFile(path, "old project");
    const Document doc = sampleDocument();

    const paths::FileOps full{failingWrite, paths::systemFileOps().fsync, paths::systemFileOps().rename};
    const Status st = doc.save(path, full);
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.error.contains("No space left")) << st.error.toStdString();
    EXPECT_EQ(readFile(path), "old project");
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Lab3.V5X"});

    EXPECT_FALSE(doc.save(tmp.path() + "/missing/Lab3.V5X").ok);

    const paths::FileOps readOnlyFolder{paths::systemFileOps().write, paths::systemFileOps().fsync,
                                        paths::systemFileOps().rename, failingOpen};
    const Status refused = doc.save(path, readOnlyFolder);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains("Permission denied")) << refused.error.toStdString();
    EXPECT_EQ(readFile(path), "old project");
}

} // namespace
} // namespace platform::xml
