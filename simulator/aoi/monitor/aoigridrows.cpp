#include "simulator/aoi/monitor/aoigridrows.h"

#include "simulator/aoi/blocknav.h"
#include "simulator/aoi/expanders.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/aoi/monitor/aoiindex.h"
#include "simulator/aoi/monitor/aoishowvalue.h"
#include "simulator/aoi/monitor/valuesource.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/definition/membertables.h"
#include "simulator/tags/loaders/sortkey.h"

#include <QStringList>

namespace varnholt::aoimonitor {

namespace {

constexpr int kDeepestLevel = 5;

// The facts the builders of one opening share.
struct Opening {
    Simulator &sim;
    const MonitorSession &session;
    MonitorValueSource &values;
    const MonitorRow &parent;
    DataContext context;
    QString aoi;
    aoi::Dispatch d;
};

bool isAtomic(const QString &shownType) { return aoi::isBaseType(shownType); }

QString defaultStyle(const QString &radix, const QString &type)
{
    if (!radix.isEmpty())
        return radix;
    if (type == u"REAL")
        return QStringLiteral("Float");
    return aoi::isBaseType(type) ? QStringLiteral("Decimal") : QString();
}

QString shownType(const QString &type, const QString &dims)
{
    if (!aoi::hasStoredDimensions(dims))
        return type;
    QStringList parts;
    for (const QString &p : aoi::dimensionParts(dims))
        parts << p;
    return type + u'[' + parts.join(u',') + u']';
}

// Whether a row of that level and shown type has inner parts to open.
bool opensAt(int level, const QString &type)
{
    if (level >= kDeepestLevel)
        return false;
    aoi::RowCells cells;
    cells.dataType = type;
    return aoi::dispatchRow(aoi::GridKind::Monitor, level, cells).kind != aoi::ExpanderKind::None;
}

// A child of the opened row: level, path and state; the parent's item
// usage and, for a bound InOut, its binding carried down with the same
// suffix the path gets.
MonitorRow childOf(const Opening &o, const QString &suffix, const QString &type)
{
    MonitorRow row;
    row.level = o.parent.level + 1;
    row.path = o.parent.path + suffix;
    row.itemUsage = o.parent.itemUsage;
    row.opens = opensAt(row.level, type);
    row.text[col::DataType] = type;
    if (!o.parent.text[col::Binding].isEmpty())
        row.text[col::Binding] = o.parent.text[col::Binding] + suffix;
    deriveTreeCells(row);
    return row;
}

void showStructured(MonitorRow &row)
{
    row.text[col::Value] = kStructured;
    row.text[col::ForceMask] = kStructured;
}

QString valueOf(const Opening &o, const QString &path) { return GetValue(o.sim, o.session, o.values, path); }

// ---- Array elements ----------------------------------------------------------

OpenedRows elementRows(const Opening &o)
{
    OpenedRows out;
    const aoi::ElementPlan plan = aoi::planElements(o.d);
    if (!plan.refusal.isEmpty()) {
        out.refusal = plan.refusal;
        return out;
    }
    if (plan.dims == 0)
        return out;
    const QString &type = o.d.elementType;
    const bool atomic = isAtomic(type);
    out.rows.reserve(plan.count);
    for (const QString &subs : aoi::elementSubscripts(plan.size, plan.dims)) {
        MonitorRow row = childOf(o, u'[' + subs + u']', type);
        if (atomic)
            row.text[col::Value] = valueOf(o, row.path);
        else
            showStructured(row);
        row.text[col::Style] = o.parent.text[col::Style];
        row.text[col::Description] = o.parent.text[col::Description];
        row.text[col::StoredName] = aoi::MakeMemberSortKey(o.d.name + u' ' + row.path);
        out.rows.push_back(std::move(row));
    }
    return out;
}

// ---- Bits --------------------------------------------------------------------

OpenedRows bitRows(const Opening &o)
{
    OpenedRows out;
    // The sort texts of the bit rows by the level they are inserted at.
    QString head;
    switch (o.parent.level) {
    case 1: head = o.d.name; break;
    case 2: head = o.d.baseName + u' ' + o.d.name; break;
    default: head = o.d.baseName; break;
    }
    const QString &value = o.parent.text[col::Value];
    for (int n = 0; n < o.d.bits; ++n) {
        MonitorRow row = childOf(o, u'.' + QString::number(n), QStringLiteral("BOOL"));
        row.text[col::Value] = BitOfDint(value, n);
        row.text[col::Style] = QStringLiteral("Decimal");
        row.text[col::Description] = o.parent.text[col::Description];
        row.text[col::StoredName] = aoi::MakeMemberSortKey(head + u' ' + row.path);
        out.rows.push_back(std::move(row));
    }
    return out;
}

// ---- TIMER, COUNTER and CONTROL members ----------------------------------------

OpenedRows timerRows(const Opening &o)
{
    OpenedRows out;
    if (!o.d.members)
        return out;
    const bool levelTwo = o.parent.level == 1;
    const bool inOut = levelTwo && o.parent.itemUsage == u"InOut";
    const QString head = levelTwo ? o.d.name : o.d.baseName;
    for (bool dint : {true, false})
        for (const MemberSpec &m : o.d.members->members) {
            if (m.hasBits != dint)
                continue;
            MonitorRow row = childOf(o, u'.' + m.name.toString(), m.dataType.toString());
            row.text[col::Value] = valueOf(o, row.path);
            QString style = QStringLiteral("Decimal");
            if (m.hasBits && levelTwo && !inOut) {
                const QString own = GetStyle(o.sim, o.session, o.values, row.path);
                if (!own.isEmpty())
                    style = own;
            }
            row.text[col::Style] = style;
            row.text[col::Description] = o.parent.text[col::Description];
            row.text[col::StoredName] = aoi::MakeMemberSortKey(head + u' ' + row.path);
            out.rows.push_back(std::move(row));
        }
    return out;
}

// ---- Structure members -----------------------------------------------------------

// What a member shows besides its name and type.
struct MemberFacts {
    QString radix;
    QString description;
    QString stored; // the stored value text; shown in the definition only
    bool hasStored = false;
};

MonitorRow memberRow(const Opening &o, const QString &name, const QString &type, const QString &dims,
                     const MemberFacts &facts)
{
    const QString shown = shownType(type, dims);
    MonitorRow row = childOf(o, u'.' + name, shown);
    if (!isAtomic(shown))
        showStructured(row);
    else if (o.context.definition && o.parent.itemUsage == u"InOut")
        row.text[col::Value] = kNoMeaning; // a parameter bound only in a call
    else if (!o.context.definition)
        row.text[col::Value] = valueOf(o, row.path);
    else if (facts.hasStored)
        row.text[col::Value] = ShowValue(facts.stored, defaultStyle(facts.radix, type), type);
    row.text[col::Style] = defaultStyle(facts.radix, type);
    row.text[col::Description] = o.parent.text[col::Description] + u' ' + facts.description;
    row.text[col::StoredName] = aoi::MakeMemberSortKey(o.d.name + u' ' + row.path);
    return row;
}

// The local tag a row belongs to: its path up to the first "." or "[".
QString rootOf(const QString &path)
{
    qsizetype cut = path.size();
    for (QChar c : {u'.', u'['}) {
        const qsizetype at = path.indexOf(c);
        if (at >= 0 && at < cut)
            cut = at;
    }
    return path.left(cut);
}

// A local tag's members: its stored rows in the definition, found by path
// through the block navigator. In an instance the same members read the
// selected instance's own values.
OpenedRows localTagMembers(const Opening &o)
{
    OpenedRows out;
    const QString root = rootOf(o.parent.path);
    const std::optional<aoi::LocalTagBlock> block = aoi::LocalTagBlock::find(o.sim.Types, o.aoi, root);
    if (!block)
        return out;
    const aoi::StoredNode *node = block->resolve(QStringView(o.parent.path).mid(root.size()));
    if (!node || node->isArray())
        return out;
    for (const aoi::StoredNode &member : node->children) {
        MemberFacts facts;
        facts.radix = block->field(member, aoi::tagfield::Radix);
        facts.description = block->field(member, aoi::tagfield::Description);
        facts.stored = block->field(member, aoi::tagfield::Value);
        facts.hasStored = true;
        out.rows.push_back(memberRow(o, member.name, member.type, member.dims, facts));
    }
    return out;
}

MemberFacts instructionParameterFacts(const TypeTables &types, const QString &aoi, const QString &name)
{
    MemberFacts f;
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &p = types.AOIPars[i];
        if (p[0] == aoi && p[1] == name) {
            f.radix = p[5];
            f.description = p[3];
            f.stored = p[12];
            f.hasStored = true;
            break;
        }
    }
    return f;
}

MemberFacts dataTypeMemberFacts(const TypeTables &types, const QString &type, const QString &name)
{
    MemberFacts f;
    QString current;
    for (std::size_t i = 1; i < types.UDTData.size(); ++i) {
        const UDTRow &r = types.UDTData[i];
        if (!r[0].isEmpty())
            current = r[0];
        if (current == type && r[0].isEmpty() && r[4] == name) {
            f.radix = r[7];
            f.description = r[8];
            break;
        }
    }
    return f; // a data type's members keep no value of their own
}

// The members of a parameter's (or a member's) type: one source per type,
// an instruction's Input and Output parameters or a data type's members.
OpenedRows typeMembers(const Opening &o)
{
    OpenedRows out;
    const QString &type = o.d.elementType;
    const std::optional<std::vector<aoi::StoredMember>> members = aoi::storedMembers(o.sim.Types, type);
    if (!members)
        return out;
    const bool instruction = AOIIndexOf(o.sim.Types, type) > 0;
    // Below level 2 an instruction type also lists its local tags, first,
    // each by its own row only (the rows of its members are its own parts).
    if (instruction && o.parent.level >= 2) {
        const auto &tags = o.sim.Types.AOITags;
        for (std::size_t i = 1; i < tags.size(); ++i) {
            const AOITagRow &t = tags[i];
            if (t[aoi::tagfield::Owner] != type || t[aoi::tagfield::Name].isEmpty())
                continue;
            MemberFacts facts;
            facts.radix = t[aoi::tagfield::Radix];
            facts.description = t[aoi::tagfield::Description];
            facts.stored = t[aoi::tagfield::Value];
            facts.hasStored = true;
            out.rows.push_back(memberRow(o, t[aoi::tagfield::Name], t[aoi::tagfield::DataType],
                                         t[aoi::tagfield::Dimensions], facts));
        }
    }
    for (const aoi::StoredMember &m : *members) {
        const MemberFacts facts = instruction ? instructionParameterFacts(o.sim.Types, type, m.name)
                                              : dataTypeMemberFacts(o.sim.Types, type, m.name);
        out.rows.push_back(memberRow(o, m.name, m.type, m.dims, facts));
    }
    return out;
}

OpenedRows structureRows(const Opening &o)
{
    return o.parent.itemUsage == u"Local" ? localTagMembers(o) : typeMembers(o);
}

} // namespace

QString closedPictureOf(int level)
{
    return level == 1 ? QStringLiteral("PLUSD") : aoi::closedPicture(level);
}

QString openPictureOf(int level)
{
    return level == 1 ? QStringLiteral("MINUSD") : aoi::openPicture(level);
}

void deriveTreeCells(MonitorRow &row)
{
    row.text[col::Name] = aoi::indentation(row.level) + row.path;
    QChar state = u'O';
    if (row.opens)
        state = row.open ? u'O' : u'C';
    else if (row.level == 1)
        state = u'N';
    row.text[col::Mark] = aoi::stateCode(row.level, state);
    row.picture = !row.opens ? QString() : row.open ? openPictureOf(row.level) : closedPictureOf(row.level);
}

OpenedRows childRowsOf(Simulator &sim, const MonitorSession &session, MonitorValueSource &values, std::size_t index)
{
    const auto &rows = session.grid.rows;
    if (index >= rows.size())
        return {};
    const MonitorRow &parent = rows[index];
    aoi::RowCells cells;
    cells.name = parent.path;
    cells.usage = parent.itemUsage;
    cells.dataType = parent.text[col::DataType];
    cells.style = parent.text[col::Style];
    cells.description = parent.text[col::Description];
    cells.defaultText = parent.text[col::Value];
    const auto &defns = sim.Types.AOIDefns;
    const QString aoiName = session.AOIIndex > 0 && session.AOIIndex < int(defns.size())
                                ? defns[std::size_t(session.AOIIndex)][0]
                                : QString();
    const Opening o{sim, session, values, parent, selectedDataContext(sim), aoiName,
                    aoi::dispatchRow(aoi::GridKind::Monitor, parent.level, cells)};
    switch (o.d.kind) {
    case aoi::ExpanderKind::Array: return elementRows(o);
    case aoi::ExpanderKind::Bits: return bitRows(o);
    case aoi::ExpanderKind::Members: return timerRows(o);
    case aoi::ExpanderKind::Structure: return structureRows(o);
    case aoi::ExpanderKind::None: break;
    }
    return {};
}

std::size_t subtreeSize(const std::vector<MonitorRow> &rows, std::size_t index)
{
    if (index >= rows.size())
        return 0;
    const int level = rows[index].level;
    int previous = level;
    std::size_t n = 0;
    for (std::size_t i = index + 1; i < rows.size(); ++i) {
        const int l = rows[i].level;
        if (l <= level || l > previous + 1)
            break;
        previous = l;
        ++n;
    }
    return n;
}

ToggleOutcome toggleRow(Simulator &sim, MonitorSession &session, MonitorValueSource &values, int gridRow)
{
    ToggleOutcome out;
    auto &rows = session.grid.rows;
    if (gridRow < 1 || std::size_t(gridRow) > rows.size())
        return out;
    const std::size_t index = std::size_t(gridRow - 1);
    if (!rows[index].opens)
        return out;
    if (rows[index].open) {
        out.removed = subtreeSize(rows, index);
        const auto first = rows.begin() + std::ptrdiff_t(index + 1);
        rows.erase(first, first + std::ptrdiff_t(out.removed));
        rows[index].open = false;
        deriveTreeCells(rows[index]);
        out.toggled = true;
        return out;
    }
    OpenedRows children = childRowsOf(sim, session, values, index);
    if (!children.refusal.isEmpty()) {
        out.refusal = children.refusal;
        return out;
    }
    rows[index].open = true;
    deriveTreeCells(rows[index]);
    out.inserted = children.rows.size();
    rows.insert(rows.begin() + std::ptrdiff_t(index + 1), std::make_move_iterator(children.rows.begin()),
                std::make_move_iterator(children.rows.end()));
    out.toggled = true;
    out.opened = true;
    return out;
}

} // namespace varnholt::aoimonitor
