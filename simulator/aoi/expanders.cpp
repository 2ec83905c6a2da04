#include "simulator/aoi/expanders.h"

#include "platform/units.h"
#include "simulator/tags/definition/membertables.h"
#include "simulator/tags/loaders/sortkey.h"
#include "simulator/tags/typetables/udtreader.h"

#include <QStringList>

#include <array>
#include <limits>
#include <span>

namespace varnholt::aoi {

namespace {

// ---- The dispatch table --------------------------------------------------

enum class Test { Bracket, Equals, Otherwise };

struct Line {
    Test test;
    QStringView type;
    ExpanderKind kind;
};

constexpr std::array kParLevel1 = {
    Line{Test::Bracket, {}, ExpanderKind::Array},        Line{Test::Equals, u"SINT", ExpanderKind::Bits},
    Line{Test::Equals, u"INT", ExpanderKind::Bits},      Line{Test::Equals, u"DINT", ExpanderKind::Bits},
    Line{Test::Equals, u"TIMER", ExpanderKind::Members}, Line{Test::Equals, u"COUNTER", ExpanderKind::Members},
    Line{Test::Equals, u"CONTROL", ExpanderKind::Members}, Line{Test::Otherwise, {}, ExpanderKind::None},
};

constexpr std::array kParLevel2 = {
    Line{Test::Equals, u"SINT", ExpanderKind::Bits},       Line{Test::Equals, u"INT", ExpanderKind::Bits},
    Line{Test::Equals, u"DINT", ExpanderKind::Bits},       Line{Test::Equals, u"TIMER", ExpanderKind::Members},
    Line{Test::Equals, u"COUNTER", ExpanderKind::Members}, Line{Test::Equals, u"CONTROL", ExpanderKind::Members},
    Line{Test::Otherwise, {}, ExpanderKind::None},
};

constexpr std::array kParLevel3 = {
    Line{Test::Equals, u"DINT", ExpanderKind::Bits},
    Line{Test::Otherwise, {}, ExpanderKind::None},
};

// Every level of the Local Tags grid opens what its stored rows can hold:
// an array member into its elements, a TIMER member of an element into its
// members, a structure at any level into its members.
constexpr std::array kLocalTags = {
    Line{Test::Bracket, {}, ExpanderKind::Array},          Line{Test::Equals, u"BOOL", ExpanderKind::None},
    Line{Test::Equals, u"REAL", ExpanderKind::None},       Line{Test::Equals, u"SINT", ExpanderKind::Bits},
    Line{Test::Equals, u"INT", ExpanderKind::Bits},        Line{Test::Equals, u"DINT", ExpanderKind::Bits},
    Line{Test::Equals, u"TIMER", ExpanderKind::Members},   Line{Test::Equals, u"COUNTER", ExpanderKind::Members},
    Line{Test::Equals, u"CONTROL", ExpanderKind::Members}, Line{Test::Otherwise, {}, ExpanderKind::Structure},
};

// The monitor view opens every level by type down to the bits of a level-4
// row. An array member keeps its dimensions at every level and opens into
// its elements, never into the bits of its element type.
constexpr std::array kMonLevel1 = {
    Line{Test::Bracket, {}, ExpanderKind::Array},          Line{Test::Equals, u"BOOL", ExpanderKind::None},
    Line{Test::Equals, u"REAL", ExpanderKind::None},       Line{Test::Equals, u"SINT", ExpanderKind::Bits},
    Line{Test::Equals, u"INT", ExpanderKind::Bits},        Line{Test::Equals, u"DINT", ExpanderKind::Bits},
    Line{Test::Equals, u"TIMER", ExpanderKind::Members},   Line{Test::Equals, u"COUNTER", ExpanderKind::Members},
    Line{Test::Equals, u"CONTROL", ExpanderKind::Members}, Line{Test::Otherwise, {}, ExpanderKind::Structure},
};

constexpr std::array kMonLevel3 = {
    Line{Test::Bracket, {}, ExpanderKind::Array},          Line{Test::Equals, u"BOOL", ExpanderKind::None},
    Line{Test::Equals, u"REAL", ExpanderKind::None},       Line{Test::Equals, u"SINT", ExpanderKind::Bits},
    Line{Test::Equals, u"INT", ExpanderKind::Bits},        Line{Test::Equals, u"DINT", ExpanderKind::Bits},
    Line{Test::Equals, u"TIMER", ExpanderKind::None},      Line{Test::Equals, u"COUNTER", ExpanderKind::None},
    Line{Test::Equals, u"CONTROL", ExpanderKind::None},    Line{Test::Otherwise, {}, ExpanderKind::Structure},
};

constexpr std::array kMonLevel4 = {
    Line{Test::Equals, u"SINT", ExpanderKind::Bits},
    Line{Test::Equals, u"INT", ExpanderKind::Bits},
    Line{Test::Equals, u"DINT", ExpanderKind::Bits},
    Line{Test::Otherwise, {}, ExpanderKind::None},
};

std::span<const Line> tableFor(GridKind grid, int level)
{
    // The Edit Tags tab lists the same rows as the monitor view, without values.
    if (grid == GridKind::Monitor || grid == GridKind::AOIEdit) {
        switch (level) {
        case 1:
        case 2: return kMonLevel1;
        case 3: return kMonLevel3;
        case 4: return kMonLevel4;
        default: return {};
        }
    }
    // The operand picker opens its rows as the Parameters grid does.
    if (grid == GridKind::Parameters || grid == GridKind::Browser) {
        switch (level) {
        case 1: return kParLevel1;
        case 2: return kParLevel2;
        case 3: return kParLevel3;
        default: return {};
        }
    }
    return level >= 1 ? std::span<const Line>(kLocalTags) : std::span<const Line>();
}

QString upToBracket(const QString &text)
{
    const qsizetype open = text.indexOf(u'[');
    return open < 0 ? text : text.left(open);
}

// The dimension texts between the first "[" and the first "]": at commas,
// the third taking the rest; a text without commas is cut at blanks, the
// form in which the Local Tags grid shows stored dimensions.
void cutDimensions(const QString &type, Dispatch &d)
{
    const qsizetype open = type.indexOf(u'[');
    const qsizetype close = type.indexOf(u']');
    QString inside = close > open ? type.mid(open + 1, close - open - 1) : type.mid(open + 1);
    if (!inside.contains(u','))
        inside = inside.simplified().replace(u' ', u',');
    const qsizetype c1 = inside.indexOf(u',');
    if (c1 < 0) {
        d.d1 = inside;
        return;
    }
    d.d1 = inside.left(c1);
    const qsizetype c2 = inside.indexOf(u',', c1 + 1);
    if (c2 < 0) {
        d.d2 = inside.mid(c1 + 1);
        return;
    }
    d.d2 = inside.mid(c1 + 1, c2 - c1 - 1);
    d.d3 = inside.mid(c2 + 1);
}

Dispatch dispatchAt(GridKind grid, int level, const RowCells &cells)
{
    Dispatch d;
    d.name = cells.name.trimmed();
    d.baseName = upToBracket(d.name);
    const QString type = level == 1 ? cells.dataType : cells.dataType.trimmed();
    d.elementType = upToBracket(type);
    d.style = cells.style;
    d.description = cells.description;
    d.defaultText = cells.defaultText.isEmpty() ? QStringLiteral("0") : cells.defaultText;
    d.inOut = grid != GridKind::LocalTags && level == 1 && cells.usage == u"InOut";
    for (const Line &line : tableFor(grid, level)) {
        const bool holds = line.test == Test::Otherwise || (line.test == Test::Bracket && type.contains(u'['))
                           || (line.test == Test::Equals && type == line.type);
        if (!holds)
            continue;
        d.kind = line.kind;
        if (d.kind == ExpanderKind::Array)
            cutDimensions(type, d);
        else if (d.kind == ExpanderKind::Bits)
            d.bits = bitCountOf(type);
        else if (d.kind == ExpanderKind::Members)
            d.members = memberTableFor(type);
        break;
    }
    return d;
}

// ---- Shared pieces of the expanders --------------------------------------

// A grid without the cell (column -1, as the operand picker's value and
// style) leaves it out.
void put(MemberRow &row, int col, QString text)
{
    if (col >= 0)
        row.cells[static_cast<std::size_t>(col)] = std::move(text);
}
void paint(MemberRow &row, int col, int colour)
{
    if (col >= 0)
        row.back[static_cast<std::size_t>(col)] = colour;
}
void align(MemberRow &row, int col, int code)
{
    if (col >= 0)
        row.alignment[static_cast<std::size_t>(col)] = code;
}

constexpr int kRightCentre = 7;
const QString kStructureValue = QStringLiteral("{...}");

void showStructureValue(const GridTraits &grid, MemberRow &row)
{
    put(row, grid.defaultValue, kStructureValue);
    paint(row, grid.defaultValue, kReadOnlyCellGrey);
    align(row, grid.defaultValue, kRightCentre);
}

QString defaultStyle(QStringView type)
{
    if (type == u"REAL")
        return QStringLiteral("Float");
    return isBaseType(type) ? QStringLiteral("Decimal") : QString();
}

// The node of the opened row among the stored rows of its local tag.
const StoredNode *storedNodeOf(const LocalTagSource *source, const QString &root, const QString &path,
                               const LocalTagBlock **blockOut)
{
    if (!source || !path.startsWith(root))
        return nullptr;
    const LocalTagBlock *block = source->block(root);
    if (!block)
        return nullptr;
    *blockOut = block;
    return block->resolve(QStringView(path).mid(root.size()));
}

// The members of a TIMER, COUNTER or CONTROL, DINT members first.
std::vector<const MemberSpec *> membersInRowOrder(const MemberTable &table)
{
    std::vector<const MemberSpec *> out;
    for (bool dint : {true, false})
        for (const MemberSpec &m : table.members)
            if (m.hasBits == dint)
                out.push_back(&m);
    return out;
}

std::optional<std::size_t> wholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const qulonglong v = t.toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return static_cast<std::size_t>(v);
}

// ---- Array elements --------------------------------------------------------

// Why an array of count elements does not open in the instruction tag views
// and the operand picker.
QString elementsRefusal(const QString &name, std::size_t count)
{
    return QStringLiteral("%1 cannot be opened: its %2 elements are more than the %3 an array parameter or local "
                          "tag is given, the most rows one opening lists.")
        .arg(name)
        .arg(count)
        .arg(kMaxArrayElements);
}

Expansion arrayRows(const GridTraits &grid, int level, const Dispatch &d, const QString &root,
                    const LocalTagSource *source, bool limited)
{
    Expansion out;
    std::vector<QString> texts{d.d1};
    if (!d.d2.isEmpty())
        texts.push_back(d.d2);
    if (!d.d3.isEmpty()) {
        if (d.d2.isEmpty())
            return out;
        texts.push_back(d.d3);
    }
    std::size_t size[3] = {1, 1, 1};
    std::size_t count = 1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::optional<std::size_t> n = wholeNumber(texts[i]);
        if (!n)
            return out; // no shape the data type checks would let through
        size[i] = *n;
        count = (size[i] != 0 && count > std::numeric_limits<std::size_t>::max() / size[i]) ? std::numeric_limits<std::size_t>::max()
                                                                                          : count * size[i];
    }
    if (count == 0)
        return out;
    // Every grid lists every element an array is given: the project's
    // bound is the most there can be.
    if (limited && count > kMaxArrayElements) {
        out.refusal = elementsRefusal(d.name, count);
        return out;
    }
    const bool local = grid.kind == GridKind::LocalTags;
    const LocalTagBlock *block = nullptr;
    const StoredNode *node = local ? storedNodeOf(source, root, d.name, &block) : nullptr;
    if (local && !node)
        return out; // the local tag is not stored under the edited instruction
    const bool structured = !isBaseType(d.elementType);
    const bool hasMembers = d.elementType != u"BOOL" && d.elementType != u"REAL";
    // The open keeps no element rows for an array of a plain type whose
    // every element holds zero (its default from the type): each element
    // shows that zero, as the file gave it.
    const QString zero = !local || structured || !node->children.empty() ? QString()
                         : d.elementType == u"REAL"                      ? QStringLiteral("0.0")
                                                                         : QStringLiteral("0");
    out.rows.reserve(count);
    const std::size_t dims = texts.size();
    for (const QString &subs : elementSubscripts(size, dims)) {
        const QString index = u'[' + subs + u']';
        const QString path = d.name + index;
        MemberRow row = makeMemberRow(grid, level + 1, path, hasMembers);
        put(row, grid.dataType, d.elementType);
        put(row, grid.style, d.style);
        put(row, grid.description, d.description);
        if (local) {
            paint(row, grid.description, kEditableWhite);
            if (structured) {
                showStructureValue(grid, row);
            } else {
                // A missing element row of an array that keeps some shows
                // empty; the next ones still come.
                const StoredNode *element = node->element(index);
                put(row, grid.defaultValue, element ? block->field(*element, tagfield::Value) : zero);
                paint(row, grid.defaultValue, kEditableWhite);
                align(row, grid.defaultValue, kRightCentre);
            }
        }
        put(row, grid.sortKey, MakeMemberSortKey(d.name + u' ' + path));
        out.rows.push_back(std::move(row));
    }
    return out;
}

// ---- Bits ------------------------------------------------------------------

// The stored default of an element or member row of the Local Tags grid:
// its own row among the local tag's stored rows, or "0" for an element of
// an array stored without element rows (every element zero). nullopt when
// the local tag or that row is not stored.
std::optional<QString> storedValueOf(const LocalTagSource *source, const QString &root, const QString &path)
{
    const LocalTagBlock *block = nullptr;
    if (const StoredNode *node = storedNodeOf(source, root, path, &block))
        return block->field(*node, tagfield::Value);
    const qsizetype bracket = path.lastIndexOf(u'[');
    if (bracket <= 0 || !path.endsWith(u']'))
        return std::nullopt;
    const StoredNode *array = storedNodeOf(source, root, path.left(bracket), &block);
    if (array && array->isArray() && array->children.empty())
        return QStringLiteral("0");
    return std::nullopt;
}

Expansion bitRows(const GridTraits &grid, int level, const Dispatch &d, const QString &root,
                  const LocalTagSource *source)
{
    Expansion out;
    const bool local = grid.kind == GridKind::LocalTags;
    // The Local Tags grid shows the bits of the opened row's Default cell,
    // except below an element or member of a local tag (a level-2 row):
    // there the bits are those of its stored default, and a row that is
    // not stored opens into nothing. In the Parameters grid only a
    // parameter's own default has bits to show.
    const bool showValue = local || (level == 1 && !d.inOut);
    QString valueText = d.defaultText;
    if (local && level == 2) {
        const std::optional<QString> stored = storedValueOf(source, root, d.name);
        if (!stored)
            return out;
        valueText = *stored;
    }
    const std::int32_t value = showValue ? dintOfValueText(valueText) : 0;
    QString keyHead;
    if (local)
        keyHead = level == 1 ? d.name : level == 2 ? root : (d.name.contains(u'[') ? d.baseName : QString());
    else
        keyHead = level == 1 ? d.name : level == 2 ? d.baseName + u' ' + d.name : d.baseName;
    out.rows.reserve(static_cast<std::size_t>(d.bits));
    for (int n = 0; n < d.bits; ++n) {
        const QString path = d.name + u'.' + QString::number(n);
        MemberRow row = makeMemberRow(grid, level + 1, path, false);
        put(row, grid.dataType, QStringLiteral("BOOL"));
        put(row, grid.style, local ? d.style : QStringLiteral("Decimal"));
        put(row, grid.description, d.description);
        if (showValue)
            put(row, grid.defaultValue, bitText(value, n));
        if (showValue && !local)
            paint(row, grid.defaultValue, kEditableWhite);
        put(row, grid.sortKey, MakeMemberSortKey(keyHead + u' ' + path));
        out.rows.push_back(std::move(row));
    }
    return out;
}

// ---- TIMER, COUNTER and CONTROL members -----------------------------------

Expansion memberRows(const GridTraits &grid, int level, const Dispatch &d, const QString &root,
                     const LocalTagSource *source)
{
    Expansion out;
    if (!d.members)
        return out;
    const bool local = grid.kind == GridKind::LocalTags;
    const LocalTagBlock *block = nullptr;
    const StoredNode *node = nullptr;
    QString description = d.description;
    if (local) {
        node = storedNodeOf(source, root, d.name, &block);
        if (!node)
            return out;
        const QString &own = block->field(block->root(), tagfield::Description);
        if (level == 1 || (!node->index.isEmpty() && d.members->type != u"COUNTER"))
            description = own;
        else
            description = block->field(*node, tagfield::Description);
    }
    QString keyHead;
    if (local)
        keyHead = level == 1 ? d.name : root + u' ' + d.name;
    else
        keyHead = level == 1 ? d.name : d.baseName;
    bool first = true;
    for (const MemberSpec *m : membersInRowOrder(*d.members)) {
        const QString path = d.name + u'.' + m->name.toString();
        MemberRow row = makeMemberRow(grid, level + 1, path, m->hasBits);
        put(row, grid.dataType, m->dataType.toString());
        put(row, grid.description, description);
        // The first member (.PRE, .LEN) shows its stored radix exactly, an
        // empty one staying empty, so Apply writes back what was stored; the
        // others show "Decimal" whatever they store. Apply keeps a stored
        // member's radix, and its Default cell shows the stored text itself,
        // a radix text with its prefix.
        QString style = local && first ? QString() : QStringLiteral("Decimal");
        if (local) {
            // Looked up by name among the node's own member rows: a missing or
            // misplaced row shows empty rather than another member's value.
            if (const StoredNode *stored = node->member(m->name)) {
                put(row, grid.defaultValue, block->field(*stored, tagfield::Value));
                if (first)
                    style = block->field(*stored, tagfield::Radix);
            }
        }
        first = false;
        put(row, grid.style, style);
        put(row, grid.sortKey, MakeMemberSortKey(keyHead + u' ' + path));
        out.rows.push_back(std::move(row));
    }
    return out;
}

// ---- Structure members (Local Tags) -----------------------------------------

Expansion structureRows(const GridTraits &grid, int level, const Dispatch &d, const QString &root,
                        const LocalTagSource *source)
{
    Expansion out;
    const LocalTagBlock *block = nullptr;
    const StoredNode *node = storedNodeOf(source, root, d.name, &block);
    if (!node || node->isArray())
        return out;
    out.rows.reserve(node->children.size());
    for (const StoredNode &member : node->children) {
        const QString path = d.name + u'.' + member.name;
        const bool array = member.isArray();
        const bool hasMembers = array || (member.type != u"BOOL" && member.type != u"REAL");
        MemberRow row = makeMemberRow(grid, level + 1, path, hasMembers);
        QString type = member.type;
        if (array) {
            QStringList parts;
            for (const QString &p : dimensionParts(member.dims))
                parts << p;
            type += u'[' + parts.join(u',') + u']';
        }
        put(row, grid.dataType, type);
        if (array || !isBaseType(member.type))
            showStructureValue(grid, row);
        else
            put(row, grid.defaultValue, block->field(member, tagfield::Value));
        const QString &radix = block->field(member, tagfield::Radix);
        put(row, grid.style, radix.isEmpty() ? defaultStyle(member.type) : radix);
        put(row, grid.description, d.description + u' ' + block->field(member, tagfield::Description));
        put(row, grid.sortKey, MakeMemberSortKey(d.name + u' ' + path));
        out.rows.push_back(std::move(row));
    }
    return out;
}

Expansion expand(const GridTraits &grid, int level, const Dispatch &d, const QString &root,
                 const LocalTagSource *source, bool limited)
{
    switch (d.kind) {
    case ExpanderKind::Array: return arrayRows(grid, level, d, root, source, limited);
    case ExpanderKind::Bits: return bitRows(grid, level, d, root, source);
    case ExpanderKind::Members: return memberRows(grid, level, d, root, source);
    case ExpanderKind::Structure:
        return grid.kind == GridKind::LocalTags ? structureRows(grid, level, d, root, source) : Expansion{};
    case ExpanderKind::None: break;
    }
    return {};
}

RowCells cellsOf(const GridTraits &grid, const MemberRow &row)
{
    RowCells c;
    c.name = row.cell(grid.name);
    c.dataType = row.cell(grid.dataType);
    c.defaultText = row.cell(grid.defaultValue);
    c.style = row.cell(grid.style);
    c.description = row.cell(grid.description);
    return c;
}

void appendStoredRows(const RowCells &cells, int level, const QString &root, const LocalTagSource &source,
                      std::vector<MemberRow> &out)
{
    // Below the grid's deepest level the rows are still read, so nothing
    // stored deeper is lost at Apply.
    const Dispatch d = dispatchAt(GridKind::LocalTags, level, cells);
    if (d.kind == ExpanderKind::Bits || d.kind == ExpanderKind::None)
        return;
    Expansion e = expand(kLocalTagsGrid, level, d, root, &source, false);
    for (MemberRow &row : e.rows) {
        const RowCells child = cellsOf(kLocalTagsGrid, row);
        out.push_back(std::move(row));
        appendStoredRows(child, level + 1, root, source, out);
    }
}

} // namespace

Dispatch dispatchRow(GridKind grid, int level, const RowCells &cells)
{
    const int deepestOpened = grid == GridKind::Parameters || grid == GridKind::Browser ? 3 : 4;
    if (level < 1 || level > deepestOpened)
        return {};
    return dispatchAt(grid, level, cells);
}

const LocalTagBlock *LocalTagSource::block(const QString &tag) const
{
    if (!m_cachedValid || m_cachedTag != tag) {
        m_cached = LocalTagBlock::find(*m_types, m_aoi, tag);
        m_cachedTag = tag;
        m_cachedValid = true;
    }
    return m_cached ? &*m_cached : nullptr;
}

Expansion expandRow(const GridTraits &grid, int level, const RowCells &cells, const QString &root,
                    const LocalTagSource *source)
{
    const Dispatch d = dispatchRow(grid.kind, level, cells);
    return expand(grid, level, d, root, source, true);
}

std::vector<MemberRow> localTagWriteBackRows(const RowCells &tagRow, const LocalTagSource &source)
{
    std::vector<MemberRow> out;
    const QString root = tagRow.name.trimmed();
    appendStoredRows(tagRow, 1, root, source, out);
    return out;
}

QStringList elementSubscripts(const std::size_t (&size)[3], std::size_t dims)
{
    QStringList out;
    for (std::size_t i = 0; i < size[0]; ++i)
        for (std::size_t j = 0; j < size[1]; ++j)
            for (std::size_t k = 0; k < size[2]; ++k) {
                QString subs = QString::number(i);
                if (dims > 1)
                    subs += u',' + QString::number(j);
                if (dims > 2)
                    subs += u',' + QString::number(k);
                out << subs;
            }
    return out;
}

} // namespace varnholt::aoi

namespace varnholt::aoi {

namespace {

// A dimension as the project's rule takes it (projectrule.h).
constexpr std::size_t kMaxDimension = kMaxMemberDimension;

std::optional<std::size_t> dimensionOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 5)
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const std::size_t n = t.toULong();
    return n <= kMaxDimension ? std::optional<std::size_t>(n) : std::nullopt;
}

} // namespace

ElementPlan planElements(const Dispatch &d)
{
    ElementPlan plan;
    std::vector<QString> texts{d.d1};
    if (!d.d2.isEmpty())
        texts.push_back(d.d2);
    if (!d.d3.isEmpty()) {
        if (d.d2.isEmpty())
            return plan;
        texts.push_back(d.d3);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::optional<std::size_t> n = dimensionOf(texts[i]);
        if (!n) {
            plan.refusal = QStringLiteral("%1 cannot be opened: its dimension \"%2\" is not a whole number from 0 "
                                          "to %3.")
                               .arg(d.name, texts[i].trimmed())
                               .arg(kMaxDimension);
            return plan;
        }
        plan.size[i] = *n;
        plan.count *= *n;
    }
    if (plan.count > kMaxArrayElements) {
        plan.refusal = elementsRefusal(d.name, plan.count);
        return plan;
    }
    plan.dims = texts.size();
    return plan;
}

bool pictureHit(int x, int cellLeft, int pictureWidth)
{
    return pictureWidth > 0 && x >= cellLeft && x < cellLeft + pictureWidth * platform::kTwipsPerPixel;
}

} // namespace varnholt::aoi
