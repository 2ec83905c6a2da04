// The LocalTags element of an Add-On Instruction definition: one LocalTag
// per local tag row of AOITags with the element and member rows that follow
// it, in one of four shapes (atomic or structured, scalar or array). Where a
// structured value's members end comes from its type, and its decorated
// default is written by the member tree builder of the structured tags.

#include "simulator/files/project/aoiwriter.h"

#include "simulator/files/project/structuredtagwriter.h"
#include "simulator/files/project/tagwriter.h"
#include "simulator/aoi/aoipropsplan.h"
#include "simulator/aoi/blocknav.h"
#include "simulator/state/tablefields.h"
#include "simulator/tags/valuetext/bitpatterns.h"

#include <QHash>

#include <algorithm>


namespace varnholt {

using platform::xml::Node;

namespace {

namespace ltag {
constexpr std::size_t Owner = 0, Name = 3, DataType = 4, Dimensions = 5, Radix = 6, Description = 7, Value = 10,
                      Index = 12;
}

bool isAtomic(QStringView type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

bool hasDimensions(const QString &dims) { return !dims.trimmed().isEmpty() && dims.trimmed() != u"0"; }

QString radixOrDefault(const QString &radix, QStringView type)
{
    if (!radix.isEmpty())
        return radix;
    return type == u"REAL" ? QStringLiteral("Float") : QStringLiteral("Decimal");
}

bool isBlank(const AOITagRow &row)
{
    return std::all_of(row.begin(), row.end(), [](const QString &f) { return f.isEmpty(); });
}

struct TypeMember {
    QString name, type, dims;
};

// The members of a type in its order: the built-in structures by name, an
// instruction's parameters that are not InOut (an instruction wins over a
// data type of its name), a data type's members; none for a type no table
// knows.
std::optional<std::vector<TypeMember>> membersOf(const TypeTables &tables, const QString &type)
{
    auto fixed = [](std::initializer_list<std::pair<const char16_t *, const char16_t *>> list) {
        std::vector<TypeMember> out;
        for (const auto &[name, t] : list)
            out.push_back({QString::fromUtf16(name), QString::fromUtf16(t), {}});
        return out;
    };
    if (type == u"TIMER")
        return fixed({{u"PRE", u"DINT"}, {u"ACC", u"DINT"}, {u"EN", u"BOOL"}, {u"TT", u"BOOL"}, {u"DN", u"BOOL"}});
    if (type == u"COUNTER")
        return fixed({{u"PRE", u"DINT"}, {u"ACC", u"DINT"}, {u"CU", u"BOOL"}, {u"CD", u"BOOL"}, {u"DN", u"BOOL"},
                      {u"OV", u"BOOL"}, {u"UN", u"BOOL"}});
    if (type == u"CONTROL")
        return fixed({{u"LEN", u"DINT"}, {u"POS", u"DINT"}, {u"EN", u"BOOL"}, {u"EU", u"BOOL"}, {u"DN", u"BOOL"},
                      {u"EM", u"BOOL"}, {u"ER", u"BOOL"}, {u"UL", u"BOOL"}, {u"IN", u"BOOL"}, {u"FD", u"BOOL"}});
    // A member without a type has no members (a type of an empty name
    // would match every member row below the data types' headers).
    if (type.isEmpty())
        return std::nullopt;
    std::vector<TypeMember> out;
    if (IsAOI(tables, type)) {
        for (std::size_t i = 1; i < tables.AOIPars.size(); ++i)
            if (tables.AOIPars[i][parfield::Owner] == type && tables.AOIPars[i][parfield::Usage] != u"InOut")
                out.push_back({tables.AOIPars[i][parfield::Name], tables.AOIPars[i][parfield::DataType],
                               tables.AOIPars[i][parfield::Dimensions]});
        return out;
    }
    for (std::size_t i = 1; i < tables.UDTData.size(); ++i) {
        if (tables.UDTData[i][udtfield::Name] != type)
            continue;
        for (std::size_t m = i + 1; m < tables.UDTData.size() && tables.UDTData[m][udtfield::Name].isEmpty(); ++m) {
            const UDTRow &row = tables.UDTData[m];
            out.push_back({row[udtfield::MemberName],
                           row[udtfield::DataType] == u"BIT" ? u"BOOL"_qs : row[udtfield::DataType],
                           row[udtfield::Dimensions]});
        }
        return out;
    }
    return std::nullopt;
}

// The rows of one local tag, from the row after its own to end.
class RowWalk {
public:
    RowWalk(const TypeTables &tables, std::size_t end) : m_tables(tables), m_t(tables.AOITags), m_end(end) {}

    // The member rows of a value of type from row i on, as instance rows
    // below parent; returns the row after the last one taken. Each member
    // of the type takes the next row when that row is its own (by name);
    // a member without a row of its own (the definition keeps none for a
    // member left at its default) is written with its type's default. A
    // member of a structured type takes the rows of its own members, an
    // array member its element rows; a type no table knows takes every
    // member row left, each as it stands.
    std::size_t place(const QString &type, std::size_t i, const QString &parent, int level,
                      std::vector<InstanceRow> &out) const
    {
        const std::optional<std::vector<TypeMember>> members = membersOf(m_tables, type);
        const auto isMemberRow = [&](std::size_t k) { return k < m_end && m_t[k][ltag::Index].isEmpty(); };
        if (!members) {
            while (isMemberRow(i)) {
                const AOITagRow &row = m_t[i++];
                i = member(row[ltag::Name], row[ltag::DataType], row[ltag::Dimensions], &row, i, parent, level, out);
            }
            return i;
        }
        for (const TypeMember &m : *members) {
            const bool own = isMemberRow(i) && m_t[i][ltag::Name].compare(m.name, Qt::CaseInsensitive) == 0;
            // The hidden host of a data type's BOOL members is no member a
            // file lists.
            if (!own && m.name.startsWith(QLatin1String("ZZZZZZZZZZ")))
                continue;
            const AOITagRow *row = own ? &m_t[i++] : nullptr;
            i = member(row ? (*row)[ltag::Name] : m.name, row ? (*row)[ltag::DataType] : m.type,
                       row && !(*row)[ltag::Dimensions].isEmpty() ? (*row)[ltag::Dimensions] : m.dims, row, i,
                       parent, level, out);
        }
        return i;
    }

private:
    static QString defaultValue(QStringView type)
    {
        return type == u"REAL" ? QStringLiteral("0.0") : isAtomic(type) ? QStringLiteral("0") : QString();
    }

    // One member named name of typeText ("DINT", "DINT[3]" or a type with
    // dims) from its own row, or its default without one; i is the row
    // after it, and the row after its element and member rows comes back.
    std::size_t member(const QString &name, const QString &typeText, QString dims, const AOITagRow *row,
                       std::size_t i, const QString &parent, int level, std::vector<InstanceRow> &out) const
    {
        QString memberType = typeText;
        if (const qsizetype open = memberType.indexOf(u'['); open >= 0) {
            dims = memberType.mid(open + 1).remove(u']');
            memberType = memberType.left(open);
        }
        const QString radix = row ? (*row)[ltag::Radix] : QString();
        const QString path = parent + u'.' + name;
        if (!hasDimensions(dims)) {
            out.push_back({level, path, parent, memberType, radix, row ? (*row)[ltag::Value] : defaultValue(memberType),
                           {}});
            return isAtomic(memberType) ? i : place(memberType, i, path, level + 1, out);
        }
        out.push_back({level, path, parent, memberType + u'[' + dims.trimmed() + u']', radix, {}, {}});
        if (i < m_end && !m_t[i][ltag::Index].isEmpty()) {
            while (i < m_end && !m_t[i][ltag::Index].isEmpty()) {
                const AOITagRow &e = m_t[i++];
                const QString element = path + e[ltag::Index];
                out.push_back({level + 1, element, path, memberType, e[ltag::Radix], e[ltag::Value], {}});
                if (!isAtomic(memberType))
                    i = place(memberType, i, element, level + 2, out);
            }
            return i;
        }
        // No element rows at all: every element has its type's default.
        QStringList indexes = aoi::elementNames(QString(), dims);
        if (indexes.size() == 1 && indexes.front().isEmpty())
            indexes.clear();
        for (const QString &index : indexes) {
            const QString element = path + index;
            out.push_back({level + 1, element, path, memberType, radix, defaultValue(memberType), {}});
            if (!isAtomic(memberType))
                (void)place(memberType, m_end, element, level + 2, out);
        }
        return i;
    }

    const TypeTables &m_tables;
    const AOITagTable &m_t;
    std::size_t m_end;
};

// The plain default of a structured local tag: its whole image, or nothing
// and the reason in the save report, never part of one.
QString structuredImage(AOIWriteContext &ctx, std::size_t row, const QString &what)
{
    const aoi::ImageResult image = ctx.images.localTagImage(ctx.tables, row);
    if (!image.ok()) {
        ctx.problems << QStringLiteral("%1: its default data could not be written (%2)").arg(what, image.error);
        return QString();
    }
    HexImage hex;
    hex.addBytes(image.bytes);
    return hex.text();
}

void decoratedStructure(AOIWriteContext &ctx, Node parent, const QString &type, const MemberTree &tree,
                        const QString &path)
{
    writeMemberTree(ctx.out, ctx.out.element(parent, u"Structure"_qs, {{u"DataType"_qs, type}}), tree, path);
}

// The element rows of an array local tag from row first: each element row
// and, for a structured type, the member rows up to the next element row.
std::vector<std::pair<std::size_t, std::size_t>> elementSpans(const AOITagTable &t, std::size_t first, std::size_t end)
{
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t i = first;
    while (i < end && !t[i][ltag::Index].isEmpty()) {
        std::size_t next = i + 1;
        while (next < end && t[next][ltag::Index].isEmpty())
            ++next;
        spans.emplace_back(i, next);
        i = next;
    }
    return spans;
}

// One LocalTag for the row r; end is one past its last element or member row.
void writeLocalTag(AOIWriteContext &ctx, Node tags, std::size_t r, std::size_t end)
{
    XmlBuilder &out = ctx.out;
    const AOITagTable &t = ctx.tables.AOITags;
    const AOITagRow &row = t[r];
    const QString &type = row[ltag::DataType];
    const QString &dims = row[ltag::Dimensions];
    const bool array = !dims.trimmed().isEmpty();
    const bool atomic = isAtomic(type);
    const QString radix = radixOrDefault(row[ltag::Radix], type);
    const QString what = QStringLiteral("%1, local tag %2").arg(row[ltag::Owner], row[ltag::Name]);
    if (atomic && row[ltag::Radix].isEmpty())
        ctx.defaultRadixRows.push_back(r);

    Node tag = out.element(tags, u"LocalTag"_qs, {{u"Name"_qs, row[ltag::Name]}, {u"DataType"_qs, type}});
    if (array)
        out.attribute(tag, u"Dimensions"_qs, dims);
    if (atomic)
        out.attribute(tag, u"Radix"_qs, radix);
    if (!row[aoitagfield::ExternalAccess].isEmpty())
        out.attribute(tag, u"ExternalAccess"_qs, row[aoitagfield::ExternalAccess]);
    out.crlf(tag);
    if (!row[ltag::Description].isEmpty()) {
        out.cdataBlock(out.element(tag, u"Description"_qs), row[ltag::Description]);
        out.crlf(tag);
    }
    Node plain = out.element(tag, u"DefaultData"_qs);
    out.crlf(tag);
    Node decorated = out.element(tag, u"DefaultData"_qs, {{u"Format"_qs, u"Decorated"_qs}});
    out.crlf(tag);

    auto atomicPiece = [&](const QString &value, const QString &whose, QString &written) {
        if (const std::optional<QString> bytes = keptDefaultBytes(type, value)) {
            written = value;
            return *bytes;
        }
        if (const std::optional<QString> bytes = atomicValueBytes(type, value)) {
            written = value;
            return *bytes;
        }
        ctx.problems << QStringLiteral("%1: its value '%2' is no %3").arg(whose, value, type);
        written = QStringLiteral("0");
        return type == u"REAL"   ? QStringLiteral("00 00 00 00")
               : type == u"INT"  ? QStringLiteral("00 00")
               : type == u"DINT" ? QStringLiteral("00 00 00 00")
                                 : QStringLiteral("00");
    };

    if (atomic && !array) {
        QString written;
        QString piece = atomicPiece(row[ltag::Value], what, written);
        // A REAL's bytes are each followed by a blank, the last one too.
        if (type == u"REAL")
            piece += u' ';
        out.text(plain, piece);
        out.element(decorated, u"DataValue"_qs,
                    {{u"DataType"_qs, type}, {u"Radix"_qs, radix}, {u"Value"_qs, written}});
        out.crlf(decorated);
        return;
    }
    const auto spans = elementSpans(t, r + 1, end);
    if (atomic) {
        // Every element of the dimensions: an element the rows leave out
        // (the definition window keeps no row of an element left at its
        // default) has its type's default.
        QHash<QString, std::size_t> stored;
        for (const auto &[e, next] : spans)
            stored.insert(aoi::normalisedIndex(t[e][ltag::Index]), e);
        QStringList indexes = hasDimensions(dims) ? aoi::elementNames(QString(), dims) : QStringList();
        if (indexes.size() == 1 && indexes.front().isEmpty())
            indexes.clear(); // no dimension the writer can count: the rows as they are
        if (indexes.isEmpty())
            for (const auto &[e, next] : spans)
                indexes << t[e][ltag::Index];
        HexImage hex;
        Node list = out.element(decorated, u"Array"_qs,
                                {{u"DataType"_qs, type}, {u"Dimensions"_qs, dims}, {u"Radix"_qs, radix}});
        out.crlf(decorated);
        out.crlf(list);
        for (const QString &index : indexes) {
            const auto e = stored.constFind(aoi::normalisedIndex(index));
            const QString value = e != stored.constEnd() ? t[*e][ltag::Value]
                                  : type == u"REAL"       ? QStringLiteral("0.0")
                                                          : QStringLiteral("0");
            QString written;
            const QString piece = atomicPiece(value, what + index, written);
            // A BOOL array has no image, as BOOL array tags have none.
            if (type != u"BOOL")
                hex.add(piece);
            out.element(list, u"Element"_qs,
                        {{u"Index"_qs, e != stored.constEnd() ? t[*e][ltag::Index] : index}, {u"Value"_qs, written}});
            out.crlf(list);
        }
        out.text(plain, hex.text());
        return;
    }
    const RowWalk walk(ctx.tables, end);
    if (array) {
        std::vector<InstanceRow> rows;
        Node list = out.element(decorated, u"Array"_qs, {{u"DataType"_qs, type}, {u"Dimensions"_qs, dims}});
        out.crlf(decorated);
        out.crlf(list);
        for (const auto &[e, next] : spans)
            walk.place(type, e + 1, row[ltag::Name] + t[e][ltag::Index], 2, rows);
        const MemberTree tree(std::move(rows));
        for (const auto &[e, next] : spans) {
            Node element = out.element(list, u"Element"_qs, {{u"Index"_qs, t[e][ltag::Index]}});
            out.crlf(element);
            decoratedStructure(ctx, element, type, tree, row[ltag::Name] + t[e][ltag::Index]);
            out.crlf(element);
            out.crlf(list);
        }
        out.text(plain, structuredImage(ctx, r, what));
        return;
    }
    out.text(plain, structuredImage(ctx, r, what));
    std::vector<InstanceRow> rows;
    walk.place(type, r + 1, row[ltag::Name], 1, rows);
    decoratedStructure(ctx, decorated, type, MemberTree(std::move(rows)), row[ltag::Name]);
    out.crlf(decorated);
}

} // namespace

void writeLocalTags(AOIWriteContext &ctx, const QString &aoi, Node definition)
{
    const AOITagTable &t = ctx.tables.AOITags;
    // A project that has local tags gives every definition its LocalTags
    // element, one without local tags of its own an element holding a line
    // break (which reads back as no local tag); only a table with no row at
    // all writes none.
    if (t.size() < 2)
        return;
    Node tags = ctx.out.element(definition, u"LocalTags"_qs);
    ctx.out.crlf(tags);
    std::size_t r = 1;
    while (r < t.size()) {
        if (t[r][ltag::Owner] != aoi || aoi.isEmpty()) {
            ++r;
            continue;
        }
        std::size_t end = r + 1;
        while (end < t.size() && t[end][ltag::Owner].isEmpty() && !isBlank(t[end]))
            ++end;
        writeLocalTag(ctx, tags, r, end);
        ctx.out.crlf(tags);
        r = end;
    }
    ctx.out.crlf(definition);
}

} // namespace varnholt
