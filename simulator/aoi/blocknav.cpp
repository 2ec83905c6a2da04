/*
 * Turns the flat rows of one tag's block into a tree of values, elements and members, and works
 * out how many rows a type needs. LocalTagBlock::at finds where the block ends, then BlockReader
 * walks forward row by row: readValue and readMembers call each other for nested values, and each
 * returns the next row not yet taken. storedMembers supplies the member lists for both this walk
 * and storedRowCount, so the two agree on which members have rows. A block keeps row numbers and a
 * pointer to its table, so the table must outlive the block and keep its rows in place.
 */
#include "simulator/aoi/blocknav.h"

#include "simulator/aoi/memberrows.h"
#include "simulator/tags/definition/membertables.h"

#include <QStringList>

#include <limits>
#include <map>

namespace varnholt::aoi {

namespace {

// Types nest through the user's own definitions; a type that contains
// itself must not send the walk round for ever.
constexpr int kDeepestNesting = 16;

std::size_t saturatingAdd(std::size_t a, std::size_t b)
{
    // Comparing against max - b avoids doing the overflowing addition first; the subtraction
    // itself cannot wrap.
    return a > std::numeric_limits<std::size_t>::max() - b ? std::numeric_limits<std::size_t>::max() : a + b;
}

std::size_t saturatingMul(std::size_t a, std::size_t b)
{
    // The test for a != 0 guards the division; with a of 0 the product is simply 0.
    if (a != 0 && b > std::numeric_limits<std::size_t>::max() / a)
        return std::numeric_limits<std::size_t>::max();
    return a * b;
}

// Splits "DINT[4]" into the type and the dimension text.
void splitTypeText(const QString &text, QString &type, QString &dims)
{
    const qsizetype open = text.indexOf(u'[');
    if (open < 0) {
        type = text;
        return;
    }
    type = text.left(open);
    const qsizetype close = text.indexOf(u']', open + 1);
    // Without a closing bracket the length is -1, which makes mid() take the rest of the text:
    // "DINT[4" still gives "4". With no opening bracket dims is left untouched, so callers pass it
    // in empty.
    dims = text.mid(open + 1, close < 0 ? -1 : close - open - 1);
}

std::size_t elementCount(QStringView dims)
{
    std::size_t n = 1;
    for (const QString &part : dimensionParts(dims)) {
        bool ok = false;
        const qulonglong v = part.toULongLong(&ok);
        // A part that is no number counts as 0 and makes the whole product 0, so such an array has
        // no element blocks. "2,3" gives 6.
        n = saturatingMul(n, ok ? static_cast<std::size_t>(v) : 0);
    }
    return n;
}

std::size_t rowsOf(const TypeTables &types, const QString &type, const QString &dims, int depth);

std::size_t membersRows(const TypeTables &types, const QString &type, int depth)
{
    // Past the nesting limit a type counts as having no members, which ends the recursion through
    // rowsOf for a type that contains itself.
    if (depth > kDeepestNesting || isBaseType(type))
        return 0;
    const std::optional<std::vector<StoredMember>> members = storedMembers(types, type);
    if (!members)
        return 0;
    std::size_t n = 0;
    for (const StoredMember &m : *members)
        n = saturatingAdd(n, rowsOf(types, m.type, m.dims, depth + 1));
    return n;
}

std::size_t rowsOf(const TypeTables &types, const QString &type, const QString &dims, int depth)
{
    const std::size_t inner = membersRows(types, type, depth);
    if (!hasStoredDimensions(dims))
        return saturatingAdd(1, inner);
    // The array's own row comes first, then for each element its subscript row and the rows of its
    // members. DINT[4] gives 1 + 4 * (1 + 0) = 5; a structure of two DINT members gives 3 as a
    // single value and 1 + 4 * (1 + 2) = 13 as an array of 4.
    return saturatingAdd(1, saturatingMul(elementCount(dims), saturatingAdd(1, inner)));
}

// The row-major position of a subscript text ("[1,2]") in an array of
// those sizes; nullopt when it is no subscript of that shape.
std::optional<std::size_t> elementPosition(const std::vector<QString> &sizes, const QString &index)
{
    const QString text = normalisedIndex(index);
    if (!text.startsWith(u'[') || !text.endsWith(u']'))
        return std::nullopt;
    const QStringList parts = text.mid(1, text.size() - 2).split(u',');
    // The number of subscripts must equal the number of dimensions; this also keeps parts[d] in
    // range below.
    if (static_cast<std::size_t>(parts.size()) != sizes.size())
        return std::nullopt;
    std::size_t position = 0;
    for (std::size_t d = 0; d < sizes.size(); ++d) {
        bool okSub = false, okSize = false;
        const qulonglong sub = parts[static_cast<qsizetype>(d)].toULongLong(&okSub);
        const qulonglong size = sizes[d].toULongLong(&okSize);
        if (!okSub || !okSize || sub >= size)
            return std::nullopt;
        // The last subscript runs fastest: "[1,2]" in sizes 2 and 3 gives 0 * 2 + 1 = 1, then 1 *
        // 3 + 2 = 5.
        position = saturatingAdd(saturatingMul(position, static_cast<std::size_t>(size)), static_cast<std::size_t>(sub));
    }
    return position;
}

// The sizes of an array's dimensions as numbers, read once for all its
// element rows; nullopt when one is no number (then no subscript fits).
std::optional<std::vector<std::size_t>> plainSizes(const std::vector<QString> &sizes)
{
    std::vector<std::size_t> out;
    for (const QString &size : sizes) {
        bool ok = false;
        const qulonglong v = size.toULongLong(&ok);
        if (!ok)
            return std::nullopt;
        out.push_back(static_cast<std::size_t>(v));
    }
    return out;
}

// The position of a subscript written as the save writes it, digits only
// ("[12]", "[1,2]"): the same as elementPosition gives, without its copies.
// nullopt for any other text, which elementPosition then reads.
std::optional<std::size_t> plainPosition(const std::vector<std::size_t> &sizes, QStringView index)
{
    // The shortest text that fits is one digit between brackets, so "[]" is turned away here.
    if (index.size() < 3 || index.front() != u'[' || index.back() != u']')
        return std::nullopt;
    std::size_t position = 0;
    std::size_t d = 0;
    qsizetype i = 1;
    const qsizetype end = index.size() - 1;
    while (true) {
        std::size_t sub = 0;
        qsizetype digits = 0;
        for (; i < end && index[i] >= u'0' && index[i] <= u'9'; ++i, ++digits)
            sub = sub * 10 + std::size_t(index[i].unicode() - u'0');
        // 18 digits never overflow; a longer number is left to the general reading.
        if (digits == 0 || digits > 18 || d >= sizes.size() || sub >= sizes[d])
            return std::nullopt;
        position = saturatingAdd(saturatingMul(position, sizes[d]), sub);
        ++d;
        if (i == end)
            break;
        if (index[i] != u',')
            return std::nullopt;
        ++i;
    }
    // Too few subscripts end the loop normally, so the count is checked once more here.
    return d == sizes.size() ? std::optional(position) : std::nullopt;
}

// The subscript text of an element row in the form the rows compare: the
// row's own text (shared, not copied) when it holds no blank to drop.
QString storedIndex(const QString &index) { return index.contains(u' ') ? normalisedIndex(index) : index; }

// Reads the rows of one local tag into its tree.
class BlockReader {
public:
    BlockReader(const TypeTables &types, const TextTable<15> &table, std::size_t end)
        : m_types(types), m_t(table), m_end(end)
    {
    }

    // The rows below a value whose own row is node.row, from row i on;
    // returns the row after the last one taken.
    std::size_t readValue(StoredNode &node, std::size_t i, int depth) const
    {
        // Example for the stop rule: element [0] of an outer array holds a member array with rows
        // [0], [1], [2]. The next row, [1], has position 1, which is not above 2, so the inner
        // array ends there and the outer one, whose last position is 0, takes the row as its next
        // element.
        if (node.isArray()) {
            // An array's element rows stand in subscript order; a subscript
            // that does not lie after the last one taken (or outside the
            // shape) belongs to an enclosing array, whose next element follows.
            const std::vector<QString> sizes = dimensionParts(node.dims);
            const std::optional<std::vector<std::size_t>> plain = plainSizes(sizes);
            std::optional<std::size_t> last;
            while (i < m_end && !m_t[i][tagfield::Index].isEmpty()) {
                const QString &index = m_t[i][tagfield::Index];
                std::optional<std::size_t> at = plain ? plainPosition(*plain, index) : std::nullopt;
                if (!at)
                    at = elementPosition(sizes, index);
                if (!at || (last && *at <= *last))
                    break;
                last = at;
                // The element's dims stay empty, so it is a single value of the array's type and
                // its members can be looked up with member().
                StoredNode element;
                element.row = i;
                element.index = storedIndex(index);
                element.type = node.type;
                ++i;
                if (!isBaseType(node.type))
                    i = readMembers(element, i, depth + 1);
                node.children.push_back(std::move(element));
            }
            return i;
        }
        if (isBaseType(node.type))
            return i;
        return readMembers(node, i, depth + 1);
    }

private:
    // Members are matched to the definition by order, not by name: the m-th row taken is the m-th
    // member. The count stops a nested structure from swallowing the members of the structure
    // around it that follow.
    std::size_t readMembers(StoredNode &node, std::size_t i, int depth) const
    {
        if (depth > kDeepestNesting)
            return i;
        // This reference stays valid while deeper calls add types to m_members, because std::map
        // does not move its entries. A container that moves them on growth would leave it
        // dangling.
        const std::optional<std::vector<StoredMember>> &members = membersOf(node.type);
        // A type no table knows takes every member row that follows.
        const std::size_t count = members ? members->size() : std::numeric_limits<std::size_t>::max();
        for (std::size_t m = 0; m < count; ++m) {
            // An element row or a row without a name is no member row, so the structure ends early
            // if fewer rows are stored than its definition lists.
            if (i >= m_end || !m_t[i][tagfield::Index].isEmpty() || m_t[i][tagfield::Name].isEmpty())
                break;
            const AOITagRow &r = m_t[i];
            StoredNode member;
            member.row = i;
            member.name = r[tagfield::Name];
            QString dims;
            splitTypeText(r[tagfield::DataType], member.type, dims);
            // Sizes come from the brackets in the type text first, then the row's own dimensions
            // field, then the definition. A "0" in the row is not empty, so it stops the search
            // and the member is read as a single value.
            if (dims.isEmpty())
                dims = r[tagfield::Dimensions];
            if (dims.isEmpty() && members)
                dims = (*members)[m].dims;
            member.dims = hasStoredDimensions(dims) ? dims.trimmed() : QString();
            // The member's own rows are taken before the next member is looked for; otherwise its
            // element rows would end this loop.
            i = readValue(member, i + 1, depth);
            node.children.push_back(std::move(member));
        }
        return i;
    }

    // The definitions are read once per type for the whole block.
    const std::optional<std::vector<StoredMember>> &membersOf(const QString &type) const
    {
        auto it = m_members.find(type);
        // An unknown type is kept as nullopt too, so it is also looked up just once.
        if (it == m_members.end())
            it = m_members.emplace(type, storedMembers(m_types, type)).first;
        return it->second;
    }

    const TypeTables &m_types;
    const TextTable<15> &m_t;
    std::size_t m_end;
    // Mutable so that the const read methods can fill it on first use.
    mutable std::map<QString, std::optional<std::vector<StoredMember>>> m_members;
};

} // namespace

namespace {

// Rows come out in table order, which is the order readMembers relies on. Row 0 is skipped, and an
// instruction without such parameters gives an empty list, not nullopt.
std::vector<StoredMember> instructionMembers(const AOIParTable &pars, const QString &type)
{
    std::vector<StoredMember> out;
    for (std::size_t i = 1; i < pars.size(); ++i)
        if (pars[i][parfield::Owner] == type && pars[i][parfield::Usage] != u"InOut")
            out.push_back({pars[i][parfield::Name], pars[i][parfield::DataType], pars[i][parfield::Dimensions],
                           pars[i][parfield::Radix]});
    return out;
}

// A type's header row carries its name and is followed by its member rows, up to the next named
// row or the first row without a member name. A type found without members gives an empty list,
// which makes readMembers take no rows, whereas nullopt makes it take every member row that
// follows.
std::optional<std::vector<StoredMember>> typeMembers(const UDTTable &udts, const QString &type)
{
    // No header row has an empty name; member rows all do.
    if (type.isEmpty())
        return std::nullopt;
    for (std::size_t i = 1; i < udts.size(); ++i) {
        if (udts[i][udtfield::Name] != type)
            continue;
        std::vector<StoredMember> out;
        for (std::size_t m = i + 1; m < udts.size() && udts[m][udtfield::Name].isEmpty(); ++m) {
            const UDTRow &row = udts[m];
            if (row[udtfield::MemberName].isEmpty())
                break;
            out.push_back({row[udtfield::MemberName],
                           row[udtfield::DataType] == u"BIT" ? QStringLiteral("BOOL") : row[udtfield::DataType],
                           row[udtfield::Dimensions], row[udtfield::Radix]});
        }
        return out;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<StoredMember>> storedMembers(const TypeTables &types, const QString &type)
{
    if (const MemberTable *table = memberTableFor(type)) {
        std::vector<StoredMember> out;
        // Two passes over the table put the members with hasBits first and keep the table's order
        // within each group.
        for (bool dint : {true, false})
            for (const MemberSpec &m : table->members)
                if (m.hasBits == dint)
                    out.push_back({m.name.toString(), m.dataType.toString(), {}, {}});
        return out;
    }
    if (IsAOI(types, type))
        return instructionMembers(types.AOIPars, type);
    if (std::optional<std::vector<StoredMember>> members = typeMembers(types.UDTData, type))
        return members;
    // A definition being imported uses the types the file brought.
    if (!type.isEmpty() && !types.AOIImpDefns.rowsOf(type).empty())
        return instructionMembers(types.AOIImpPars, type);
    return typeMembers(types.UDTImpData, type);
}

std::size_t storedRowCount(const TypeTables &types, const QString &type, const QString &dims)
{
    return rowsOf(types, type, dims, 0);
}

// Blanks are dropped but digits are not rewritten, so "[01]" and "[1]" remain different texts.
QString normalisedIndex(QStringView index)
{
    QString out;
    out.reserve(index.size());
    for (QChar c : index)
        if (c != u' ')
            out += c;
    return out;
}

std::vector<QString> dimensionParts(QStringView dims)
{
    std::vector<QString> parts;
    QString current;
    for (QChar c : dims) {
        // Empty parts are skipped, so "2, 3" gives two parts and a text of separators alone gives
        // none.
        if (c == u',' || c == u' ') {
            if (!current.isEmpty())
                parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        parts.push_back(current);
    return parts;
}

bool hasStoredDimensions(QStringView dims)
{
    const QStringView t = dims.trimmed();
    return !t.isEmpty() && t != u"0";
}

// An array has no members of its own; an element must be chosen first. The pointer returned here
// leads into children and lasts no longer than that vector.
const StoredNode *StoredNode::member(QStringView memberName) const
{
    if (isArray())
        return nullptr;
    for (const StoredNode &c : children)
        if (c.name == memberName)
            return &c;
    return nullptr;
}

const StoredNode *StoredNode::element(QStringView subscripts) const
{
    if (!isArray())
        return nullptr;
    const QString wanted = normalisedIndex(subscripts);
    for (const StoredNode &c : children)
        if (c.index == wanted)
            return &c;
    return nullptr;
}

std::optional<LocalTagBlock> LocalTagBlock::find(const TypeTables &types, const QString &aoi, const QString &tag)
{
    const AOITagTable &t = types.AOITags;
    const std::size_t dataEnd = t.dataEnd();
    // Member rows have an empty owner and element rows an empty name, so empty arguments could
    // match rows that are no tag's own row.
    if (aoi.isEmpty() || tag.isEmpty())
        return std::nullopt;
    for (std::size_t r = 1; r < dataEnd; ++r)
        if (t[r][tagfield::Owner] == aoi && t[r][tagfield::Name] == tag)
            return at(types, t, r);
    return std::nullopt;
}

LocalTagBlock LocalTagBlock::at(const TypeTables &types, const TextTable<15> &table, std::size_t row,
                                const QString &type)
{
    LocalTagBlock block;
    block.m_table = &table;
    // The block returned here has m_end 0 and a default root, whose row is 0.
    if (row == 0 || row >= table.size())
        return block;
    std::size_t end = row + 1;
    // The end covers everything up to the next owned row, so for a member's row it can lie beyond
    // m_valueEnd, where the value itself stops.
    while (end < table.size() && table[end][tagfield::Owner].isEmpty() && !AOITagTable::isEmptyRow(table[end]))
        ++end;
    block.m_end = end;
    block.m_root.row = row;
    QString dims;
    splitTypeText(type.isNull() ? table[row][tagfield::DataType] : type, block.m_root.type, dims);
    // With a type passed in, the row's dimensions field is ignored and brackets in that type are
    // the one source of sizes.
    if (dims.isEmpty() && type.isNull())
        dims = table[row][tagfield::Dimensions];
    block.m_root.dims = hasStoredDimensions(dims) ? dims.trimmed() : QString();
    block.m_valueEnd = BlockReader(types, table, end).readValue(block.m_root, row + 1, 0);
    return block;
}

// ".Mix[2].Pump" goes through member("Mix"), element("[2]") and member("Pump"), with i at 4, 7 and
// 12 after each step. A step that finds nothing sets node to null and ends the loop; a path
// starting with neither "." nor "[" gives nullptr.
const StoredNode *LocalTagBlock::resolve(QStringView below) const
{
    const StoredNode *node = &m_root;
    qsizetype i = 0;
    while (node && i < below.size()) {
        if (below[i] == u'[') {
            const qsizetype close = below.indexOf(u']', i);
            if (close < 0)
                return nullptr;
            node = node->element(below.mid(i, close - i + 1));
            i = close + 1;
        } else if (below[i] == u'.') {
            qsizetype next = i + 1;
            while (next < below.size() && below[next] != u'.' && below[next] != u'[')
                ++next;
            node = node->member(below.mid(i + 1, next - i - 1));
            i = next;
        } else {
            return nullptr;
        }
    }
    return node;
}

} // namespace varnholt::aoi
