/*
 * Writes a tag of a structured type, or an array of such structures, as a Tag element with its
 * element comments, its hex image and its Decorated data. The builder supplies the member rows and
 * the byte images; MemberTree indexes the rows by parent path, and writeMemberTree and
 * writeArrayMember call each other to walk from the tag down to its values. The nesting in the
 * output comes from the rows' parent and path, not from a type definition. A tag whose rows cannot
 * be had is still written, and the result then carries the reason.
 */
#include "simulator/project/structuredtagwriter.h"

#include "simulator/project/tagwriterframe.h"
#include "simulator/tags/db/tagpath.h"

namespace varnholt {

using platform::xml::Node;

namespace {

// Lookup ignores letter case and subscript spelling. The key serves only the index; names in the
// output are cut from the row's own path and keep its letters.
QString pathKey(QStringView path) { return canonicalTagPath(path).toCaseFolded(); }

bool isAtomic(QStringView type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

// A style stored with the row wins; the type decides only when there is none, so a REAL without a
// style gets "Float" and a DINT "Decimal".
QString radixOf(const QString &style, QStringView type)
{
    if (!style.isEmpty())
        return style;
    return type == u"REAL" ? QStringLiteral("Float") : QStringLiteral("Decimal");
}

QString valueOf(const QString &value) { return value.isEmpty() ? QStringLiteral("0") : value; }

// "INT[3]" gives "INT" and "3"; a type without brackets no dimensions.
std::pair<QString, QString> splitArrayType(const QString &type)
{
    const qsizetype open = type.indexOf(u'[');
    if (open < 0)
        return {type, QString()};
    const qsizetype close = type.indexOf(u']', open);
    // Without a closing bracket the rest of the text counts, so "INT[3" also gives "3". Spaces are
    // dropped: "INT[2, 3]" gives "2,3".
    QString dims = type.mid(open + 1, close < 0 ? -1 : close - open - 1);
    dims.remove(u' ');
    return {type.left(open), dims};
}

void writeValueMember(XmlBuilder &out, Node parent, const QString &name, const InstanceRow &row)
{
    Node member = out.element(parent, u"DataValueMember"_qs, {{u"Name"_qs, name}, {u"DataType"_qs, row.dataType}});
    // A BOOL member carries no radix in the file.
    if (row.dataType != u"BOOL")
        out.attribute(member, u"Radix"_qs, radixOf(row.style, row.dataType));
    out.attribute(member, u"Value"_qs, valueOf(row.value));
}

// The radix stands once on the ArrayMember and comes from the first element's style, as the
// elements themselves carry none. A BOOL array does get a radix, unlike a single BOOL member.
void writeArrayMember(XmlBuilder &out, Node parent, const QString &name, const InstanceRow &row, const MemberTree &tree)
{
    const auto [base, dims] = splitArrayType(row.dataType);
    const std::vector<const InstanceRow *> elements = tree.childrenOf(row.path);
    Node array = out.element(parent, u"ArrayMember"_qs,
                             {{u"Name"_qs, name}, {u"DataType"_qs, base}, {u"Dimensions"_qs, dims}});
    const bool atomic = isAtomic(base);
    if (atomic)
        out.attribute(array, u"Radix"_qs, radixOf(elements.empty() ? QString() : elements.front()->style, base));
    for (const InstanceRow *e : elements) {
        // The size test must come first: it keeps the index into e->path in range. Only paths that
        // go on with a bracket after the array's own path are elements.
        if (e->path.size() <= row.path.size() || e->path[row.path.size()] != u'[')
            continue;
        out.crlf(array);
        // The index keeps its brackets: for the array "T.a" the row "T.a[2]" gives "[2]".
        Node element = out.element(array, u"Element"_qs, {{u"Index"_qs, e->path.mid(row.path.size())}});
        if (atomic) {
            out.attribute(element, u"Value"_qs, valueOf(e->value));
            continue;
        }
        out.crlf(element);
        // An element that is not atomic has its members under its own path, so the walk starts
        // again from "T.a[2]" and handles arrays and structures nested inside it.
        writeMemberTree(out, out.element(element, u"Structure"_qs, {{u"DataType"_qs, base}}), tree, e->path);
        out.crlf(element);
    }
    out.crlf(array);
}

} // namespace

// Paths are made canonical once here, because the writers cut names and indexes out of them by
// length. Indexes are appended in row order, so siblings come out in the order the builder
// delivered them.
MemberTree::MemberTree(std::vector<InstanceRow> rows) : m_rows(std::move(rows))
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i].path = canonicalTagPath(m_rows[i].path);
        m_children[pathKey(m_rows[i].parent)].push_back(i);
    }
}

// The pointers refer to the tree's own rows and hold only while the tree lives. A path without
// children gives an empty list.
std::vector<const InstanceRow *> MemberTree::childrenOf(const QString &path) const
{
    std::vector<const InstanceRow *> out;
    const auto it = m_children.constFind(pathKey(path));
    if (it != m_children.constEnd())
        for (std::size_t i : *it)
            out.push_back(&m_rows[i]);
    return out;
}

// Writes the members directly below path into container and recurses for nested structures. The
// path may come in any spelling, since it is made canonical before its length is used.
void writeMemberTree(XmlBuilder &out, Node container, const MemberTree &tree, const QString &path)
{
    const QString parent = canonicalTagPath(path);
    for (const InstanceRow *row : tree.childrenOf(parent)) {
        // Only named members; the element rows of an array are walked by
        // their ArrayMember.
        if (row->path.size() <= parent.size() + 1 || row->path[parent.size()] != u'.')
            continue;
        // With the parent "T[0]" the row "T[0].PRE" gives the name "PRE"; the one extra character
        // skipped is the dot.
        const QString name = row->path.mid(parent.size() + 1);
        out.crlf(container);
        // Dimensions are tested before the atomic types: "DINT[4]" is not an atomic type name and
        // would otherwise be written as a structure.
        if (!splitArrayType(row->dataType).second.isEmpty()) {
            writeArrayMember(out, container, name, *row, tree);
        } else if (isAtomic(row->dataType)) {
            writeValueMember(out, container, name, *row);
        } else {
            Node member = out.element(container, u"StructureMember"_qs,
                                      {{u"Name"_qs, name}, {u"DataType"_qs, row->dataType}});
            writeMemberTree(out, member, tree, row->path);
        }
    }
    out.crlf(container);
}

// Reads the four level tables with one statement. On a failed query the error is handed back with
// no rows, and the caller decides what to write.
InstanceRows InstanceImageBuilderStandIn::rows(const TagSource &src, const QString &, const QString &tagName)
{
    // One query for the whole tag, every element included; the unary "+"
    // keeps each level on its base-tag index.
    static const QString kQuery = QStringLiteral(
        "SELECT 1 AS lvl, Name1 AS k, Col1 AS path, PrevCol0 AS parent, DataType1 AS type, Style1 AS style, "
        "Value1 AS value, Description1 AS descr FROM Table01 WHERE PrevCol0 = ?2 AND +ProgName1 = ?1 "
        "UNION ALL SELECT 2, Name2, Col2, PrevCol1, DataType2, Style2, Value2, Description2 FROM Table02 "
        "WHERE PrevC0 = ?2 AND +ProgName2 = ?1 "
        "UNION ALL SELECT 3, Name3, Col3, PrevCol2, DataType3, Style3, Value3, Description3 FROM Table03 "
        "WHERE PrevCl0 = ?2 AND +ProgName3 = ?1 "
        "UNION ALL SELECT 4, Name4, Col4, PCol3, DataType4, Style4, Value4, Description4 FROM Table04 "
        "WHERE PCol0 = ?2 AND +ProgName4 = ?1 "
        "ORDER BY 1, 2");
    InstanceRows out;
    const platform::db::Rows rows = src.db.query(kQuery, {src.scope, tagName});
    if (!rows) {
        out.error = rows.status.error;
        return out;
    }
    out.rows.reserve(rows.size());
    // In a UNION the first SELECT names the result columns, so these names serve the rows of the
    // other three levels too.
    for (const platform::db::Row &r : rows.rows)
        out.rows.push_back({r[u"lvl"].toInt(), r[u"path"], r[u"parent"], r[u"type"], r[u"style"], r[u"value"],
                            r[u"descr"]});
    return out;
}

// A failure result does not mean that nothing was written: the Tag element is in the document
// either way, and the text says what it lacks.
TagWriteResult WriteStructuredTagXML(XmlBuilder &out, Node tags, const TagRowArgs &args, const TagSource &src,
                                     InstanceImageBuilder &builder)
{
    const ArrayShape shape = arrayShape(args);
    InstanceRows got = builder.rows(src, args.FrontPart, args.TagName);
    QString problem;
    if (!got.error.isEmpty())
        problem = QStringLiteral("the tag database did not answer (%1); saved without its members").arg(got.error);
    const MemberTree tree(std::move(got.rows));
    // An earlier query error is kept, since it also leaves the tree empty and says more about the
    // cause.
    if (problem.isEmpty() && tree.empty())
        problem = QStringLiteral("its members have no rows in the tag database; saved without them");
    const std::int64_t count = shape.isArray ? shape.elementCount() : 1;
    // A tag that is not an array counts as one element whose path is the tag name, so the image
    // loop below needs no second case.
    auto elementPath = [&](std::int64_t n) { return shape.isArray ? args.TagName + shape.indexText(n) : args.TagName; };

    Node tag = startTag(out, tags, args, shape, false);
    if (shape.isArray) {
        std::vector<const InstanceRow *> described;
        for (const InstanceRow *row : tree.childrenOf(args.TagName))
            if (!row->description.trimmed().isEmpty() && row->path.contains(u'['))
                described.push_back(row);
        // The Comments element is made only when some element has a description that is more than
        // blanks. The operand is the path from its first bracket on, "[3]" for "T[3]".
        if (!described.empty()) {
            Node comments = out.element(tag, u"Comments"_qs);
            out.crlf(comments);
            for (const InstanceRow *row : described) {
                out.cdataBlock(out.element(comments, u"Comment"_qs, {{u"Operand"_qs, row->path.mid(row->path.indexOf(u'['))}}),
                               row->description);
                out.crlf(comments);
            }
            out.crlf(tag);
        }
    }
    // The images are joined in element order into a single hex text for the whole tag.
    HexImage hex;
    for (std::int64_t n = 0; n < count; ++n)
        if (const auto image = builder.image(src, args.FrontPart, elementPath(n)))
            hex.addBytes(*image);
    hexDataElement(out, tag, hex.text());

    Node data = out.element(tag, u"Data"_qs, {{u"Format"_qs, u"Decorated"_qs}});
    if (!shape.isArray) {
        writeMemberTree(out, out.element(data, u"Structure"_qs, {{u"DataType"_qs, args.FrontPart}}), tree,
                        args.TagName);
        out.crlf(data);
    } else {
        Node array = out.element(data, u"Array"_qs, {{u"DataType"_qs, args.FrontPart}});
        if (shape.dims > 0)
            out.attribute(array, u"Dimensions"_qs, shape.dimensions(u','));
        // The array already hangs under data, so the break added to data lands behind it although
        // the elements are filled in afterwards.
        out.crlf(array);
        out.crlf(data);
        for (std::int64_t n = 0; n < count; ++n) {
            Node element = out.element(array, u"Element"_qs);
            if (shape.dims > 0)
                out.attribute(element, u"Index"_qs, shape.indexText(n));
            out.crlf(element);
            writeMemberTree(out, out.element(element, u"Structure"_qs, {{u"DataType"_qs, args.FrontPart}}), tree,
                            elementPath(n));
            out.crlf(element);
            out.crlf(array);
        }
    }
    out.crlf(tag);
    return problem.isEmpty() ? TagWriteResult{} : TagWriteResult::failure(problem);
}

} // namespace varnholt
