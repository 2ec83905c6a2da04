// The four removals of a member from the Add-On Instruction tables. A
// local tag owns a run of rows (its own, then the member and element rows
// with an empty first field); a parameter owns one row per table and
// instance. Runs are erased as index ranges, so no row of the project ever
// carries a removal mark.

#include "simulator/aoi/defcommands.h"

#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/defchecks.h"
#include "simulator/state/simulator.h"

namespace varnholt::aoi {

namespace {

template <std::size_t W>
bool emptyRow(const TextRow<W> &row)
{
    for (const QString &f : row)
        if (!f.isEmpty())
            return false;
    return true;
}

// The end of the run that starts at row: the first later row with a first
// field, or an empty row (the table's end mark).
template <std::size_t W>
std::size_t runEnd(const TextTable<W> &rows, std::size_t row)
{
    std::size_t end = row + 1;
    while (end < rows.size() && rows[end][aoi::instfield::Aoi].isEmpty() && !emptyRow(rows[end]))
        ++end;
    return end;
}

// A table that ended with an empty row keeps exactly one there.
template <std::size_t W>
void keepOneEmptyEnd(TextTable<W> &rows, bool hadEmptyEnd)
{
    while (rows.size() > 2 && emptyRow(rows.back()) && emptyRow(rows[rows.size() - 2]))
        rows.pop_back();
    if (hadEmptyEnd && rows.size() > 1 && !emptyRow(rows.back()))
        rows.push_back(TextRow<W>{});
}

template <std::size_t W>
bool endsEmpty(const TextTable<W> &rows)
{
    return rows.size() > 1 && emptyRow(rows.back());
}

// "<instance>.<name>" exactly: a member path with more after the name, or
// a longer local tag name, is another tag.
bool instancePathOf(const QString &path, const QString &name)
{
    const int dot = path.indexOf(u'.');
    return dot > 0 && path.mid(dot + 1) == name;
}

} // namespace

void DeleteLTFromAOITags(AOITagTable &tags, const QString &aoi, const QString &name)
{
    const QString member = name.trimmed();
    if (aoi.isEmpty() || member.isEmpty())
        return;
    const bool hadEnd = endsEmpty(tags);
    for (std::size_t i = 1; i < tags.size(); ++i) {
        if (tags[i][aoitagfield::Owner] != aoi || tags[i][aoitagfield::Name] != member)
            continue;
        tags.erase(tags.begin() + std::ptrdiff_t(i), tags.begin() + std::ptrdiff_t(runEnd(tags, i)));
        break;
    }
    keepOneEmptyEnd(tags, hadEnd);
}

void DeleteFromAOIPars(AOIParTable &pars, const QString &aoi, const QString &name)
{
    const QString member = name.trimmed();
    if (aoi.isEmpty() || member.isEmpty())
        return;
    for (std::size_t i = 1; i < pars.size(); ++i)
        if (pars[i][parfield::Owner] == aoi && pars[i][parfield::Name] == member) {
            pars.erase(pars.begin() + std::ptrdiff_t(i));
            return;
        }
}

void DeleteFromAOIInstanceTags(TextTable<15> &rows, const QString &aoi, const QString &name)
{
    const QString member = name.trimmed();
    if (aoi.isEmpty() || member.isEmpty())
        return;
    const bool hadEnd = endsEmpty(rows);
    for (std::size_t i = 1; i < rows.size();) {
        if (rows[i][aoi::instfield::Aoi] == aoi && instancePathOf(rows[i][aoi::instfield::Path], member))
            rows.erase(rows.begin() + std::ptrdiff_t(i), rows.begin() + std::ptrdiff_t(runEnd(rows, i)));
        else
            ++i;
    }
    keepOneEmptyEnd(rows, hadEnd);
}

void DeleteFromAOIProps(TextTable<23> &rows, const QString &aoi, const QString &name)
{
    const QString member = name.trimmed();
    if (aoi.isEmpty() || member.isEmpty())
        return;
    for (std::size_t i = 1; i < rows.size();) {
        if (rows[i][aoi::propfield::Aoi] == aoi && rows[i][aoi::propfield::Member] == member)
            rows.erase(rows.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

void DeleteMemberEverywhere(Simulator &sim, const QString &aoi, const QString &name)
{
    DeleteLTFromAOITags(sim.Types.AOITags, aoi, name);
    DeleteFromAOIPars(sim.Types.AOIPars, aoi, name);
    DeleteFromAOIInstanceTags(sim.AOIInstanceTags, aoi, name);
    DeleteFromAOIProps(sim.AOIProps, aoi, name);
}

namespace {

const QString kFailedMember = QStringLiteral("Failed to modify the properties for parameter/local tag '");

QString baseType(const QString &type)
{
    const int bracket = type.indexOf(u'[');
    return (bracket < 0 ? type : type.left(bracket)).trimmed();
}

} // namespace

std::optional<ColumnWidths> columnWidths(GridKind grid, int col)
{
    static constexpr ColumnWidths pars[] = {{3000, 2970, 3000}, {705, 780, 705},   {1500, 1290, 1500},
                                            {1155, 1470, 1155}, {1050, 900, 1050}, {600, 600, 600},
                                            {600, 600, 600},    {4410, 4410, 4410}};
    static constexpr ColumnWidths tags[] = {
        {2700, 2970, 2700}, {1650, 1290, 1650}, {1380, 1470, 1380}, {990, 900, 990}, {4680, 4410, 4680}};
    if (grid == GridKind::Parameters && col >= 1 && col <= 8)
        return pars[col - 1];
    if (grid == GridKind::LocalTags && col >= 1 && col <= 5)
        return tags[col - 1];
    return std::nullopt;
}

QString styleForType(const QString &typeText)
{
    const QString base = baseType(typeText);
    if (base == u"SINT" || base == u"INT" || base == u"DINT" || base == u"BOOL")
        return QStringLiteral("Decimal");
    if (base == u"REAL")
        return QStringLiteral("Float");
    return QString();
}

PasteRefusal pasteRefusal(const TypeTables &tables, GridKind grid, const QString &name, const QString &dataType,
                          const QString &usage, const QString &definition)
{
    QString rule = localTagRefusal(tables, name, dataType);
    if (rule.isEmpty() && grid == GridKind::Parameters && (usage == u"Input" || usage == u"Output")
        && dataType.contains(u'['))
        rule = QStringLiteral(
            "Invalid array. Input or output parameter must be BOOL, SINT, INT, DINT, or REAL with no dimensions.");
    if (!rule.isEmpty())
        return {kFailedMember + name + QStringLiteral("'.\r\n") + rule, kTopicCreate};
    TypeCheckRow row;
    row.memberName = name;
    row.usage = grid == GridKind::Parameters ? usage : QString();
    row.parametersShown = grid == GridKind::Parameters;
    row.definitionName = definition;
    const CheckResult type = grid == GridKind::Parameters ? CheckDataTypePar(tables, dataType, row)
                                                          : CheckDataTypeLT(tables, dataType, row);
    if (!type.accepted)
        return {type.message, type.helpTopic};
    return {};
}

} // namespace varnholt::aoi
