/*
 * Turns the parameter and local tag records of one instruction into the level-1 rows of the grid
 * and keeps those rows sorted. PrepareAOI resolves the instruction's index first, because FillGrid
 * reads only that index, then picks the current row from the sorted result. Parameters and local
 * tags go through separate builders that share one finishing step. The session carries the rows
 * and the sort state from call to call, and a fill also writes each row's mark back into its
 * record.
 */
#include "simulator/aoi/edit/editsession.h"

#include "simulator/aoi/monitor/aoiindex.h"
#include "simulator/aoi/tabrows.h"
#include "simulator/state/projecttables.h"

#include <algorithm>

namespace varnholt::aoiedit {

namespace {

// What every level-1 row shares once its type is known.
void finishRow(EditGridRow &row, const QString &name)
{
    const QString &shown = row.text[col::DataType];
    row.level = 1;
    row.path = name;
    // The type is compared with its dimensions, so "BOOL" stays closed for good while an array
    // such as "BOOL[32]" gets an expander.
    row.opens = shown != u"BOOL" && shown != u"REAL";
    row.open = false;
    row.text[col::Key] = name;
    // Must come last: the Name cell, mark and picture are derived from the level, path and open
    // state set above.
    deriveTreeCells(row);
}


EditGridRow parameterRow(const AOIParRow &par, const QString &instruction)
{
    EditGridRow row;
    row.itemUsage = par[parfield::Usage];
    row.storedDescription = par[parfield::Description];
    row.text[col::Usage] = par[parfield::Usage];
    row.text[col::DataType] = aoi::typeWithDimensions(par[parfield::DataType], par[parfield::Dimensions]);
    // The style is worked out from the bare data type, without the dimensions the DataType cell
    // shows.
    row.text[col::Style] = aoi::memberStyle(par[parfield::Radix], par[parfield::DataType]);
    row.text[col::Description]
        = aoi::memberDescription(par[parfield::Name], par[parfield::Description], instruction);
    row.text[col::Default] = par[parfield::Value];
    finishRow(row, par[parfield::Name]);
    return row;
}

EditGridRow localTagRow(const AOITagRow &tag, const QString &instruction)
{
    EditGridRow row;
    row.itemUsage = QStringLiteral("Local");
    row.storedDescription = tag[aoitagfield::Description];
    row.text[col::Usage] = QStringLiteral("Local");
    row.text[col::DataType] = aoi::typeWithDimensions(tag[aoitagfield::DataType], tag[aoitagfield::Dimensions]);
    row.text[col::Style] = tag[aoitagfield::Radix];
    row.text[col::Description]
        = aoi::memberDescription(tag[aoitagfield::Name], tag[aoitagfield::Description], instruction);
    row.text[col::Default] = tag[aoitagfield::Value];
    finishRow(row, tag[aoitagfield::Name].trimmed());
    return row;
}

} // namespace

void FillGrid(TypeTables &types, EditSession &session)
{
    session.SortCol = 0;
    session.SortOrder = 0;
    session.rows.clear();
    auto &defns = types.AOIDefns;
    // Index 0 stands for no instruction, which is also why the record loops start at 1. The rows
    // are already cleared here, so a bad index leaves an empty grid.
    if (session.AOIIndex <= 0 || session.AOIIndex >= int(defns.size()))
        return;
    const QString aoi = defns[std::size_t(session.AOIIndex)][defnfield::Name];
    const QString instruction = aoi::instructionDescription(defns, aoi);

    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        AOIParRow &par = types.AOIPars[i];
        if (par[parfield::Owner] != aoi)
            continue;
        EditGridRow row = parameterRow(par, instruction);
        // The mark is copied before the row is moved from.
        par[parfield::Mark] = row.text[col::Mark];
        session.rows.push_back(std::move(row));
    }
    // Rows without a name hold the stored default data of the local tag
    // before them; they get no row of their own.
    for (std::size_t i = 1; i < types.AOITags.size(); ++i) {
        AOITagRow &tag = types.AOITags[i];
        if (tag[aoitagfield::Owner] != aoi || tag[aoitagfield::Name].isEmpty())
            continue;
        EditGridRow row = localTagRow(tag, instruction);
        tag[aoitagfield::Mark] = row.text[col::Mark];
        session.rows.push_back(std::move(row));
    }
    if (!session.rows.empty()) {
        // With the order reset to 0 above, this sort comes out ascending whatever column was
        // sorted before.
        session.MouseCol = col::Name;
        SortOnColumn(session);
    }
}

// Parameters are searched first, so one wins over a local tag of the same name. Only the local
// tag's stored name is trimmed before comparing.
std::optional<EditGridRow> itemRowOf(const TypeTables &types, const QString &aoi, const QString &name)
{
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i)
        if (types.AOIPars[i][parfield::Owner] == aoi && types.AOIPars[i][parfield::Name] == name)
            return parameterRow(types.AOIPars[i], aoi::instructionDescription(types.AOIDefns, aoi));
    for (std::size_t i = 1; i < types.AOITags.size(); ++i)
        if (types.AOITags[i][aoitagfield::Owner] == aoi && types.AOITags[i][aoitagfield::Name].trimmed() == name)
            return localTagRow(types.AOITags[i], aoi::instructionDescription(types.AOIDefns, aoi));
    return std::nullopt;
}

void SortOnColumn(EditSession &session)
{
    auto &rows = session.rows;
    if (rows.empty())
        return;
    // On the same column the order runs 0 to 1, 1 to 2 and 2 back to 1; another column starts at
    // 1.
    session.SortOrder = session.MouseCol == session.SortCol ? (session.SortOrder % 2) + 1 : 1;
    session.SortCol = session.MouseCol;
    const int column = session.SortCol;
    if (column < 0 || column >= col::Count)
        return;
    aoi::sortMemberBlocks(rows, column, session.SortOrder == 2, true);
}

int PrepareAOI(TypeTables &types, EditSession &session)
{
    // Resolved at every refill: a name no record holds any more shows an
    // empty grid, never the rows of the instruction shown before.
    session.AOIIndex = AOIIndexOf(types, session.NameComingIn);
    session.NewRowPending = false;
    session.Editing = false;
    session.EditRow = 1;
    FillGrid(types, session);
    // Looked up only after the fill, since sorting settles the row positions.
    session.currentRow = aoi::rowNamed(session.rows, session.ClickedOnTag);
    return session.currentRow;
}

} // namespace varnholt::aoiedit
