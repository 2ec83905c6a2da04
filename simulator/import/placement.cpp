/*
 * Adds and removes routines in the flat program table, where the rows after a routine's named row
 * belong to it. Placing cuts one program's rows into segments, inserts segments built from the AOI
 * routine table and rebuilds the program table in one pass. Removing goes through all programs row
 * by row. Both return a count and leave the table as it was when the program or the names are not
 * found.
 */
#include "simulator/import/placement.h"

#include "simulator/state/progfields.h"
#include "simulator/typetables/namekey.h"

#include <algorithm>

namespace varnholt {

namespace {

bool isEmptyRow(const ProgRow &row)
{
    return std::all_of(row.begin(), row.end(), [](const QString &f) { return f.isEmpty(); });
}

// A routine's rung rows in an AOIRouts-layout table.
std::vector<std::size_t> rungRowsOf(const AOIRoutTable &routs, std::size_t first)
{
    std::vector<std::size_t> rows;
    for (std::size_t i = first + 1; i < routs.size(); ++i) {
        const AOIRoutRow &r = routs[i];
        // A filled field 0 or 1 marks the next header, and a row without rung text ends the rungs
        // as well.
        if (!r[0].isEmpty() || !r[1].isEmpty() || r[3].isEmpty())
            break;
        rows.push_back(i);
    }
    return rows;
}

} // namespace

namespace {

// The rows of one program: its program row and its last row (the final
// empty record of the table belongs to no program).
struct ProgramBlock {
    std::size_t start = 0;
    std::size_t last = 0;
};

std::optional<ProgramBlock> programBlock(const ProgTable &progData, const QString &program)
{
    using namespace progfield;
    for (std::size_t i = 0; i < progData.size(); ++i) {
        const QString &name = progData[i][ProgName];
        // Rows without a name are passed over, so an empty program name matches nothing.
        if (name.isEmpty() || name.compare(program, Qt::CaseInsensitive) != 0)
            continue;
        ProgramBlock b{i, i};
        while (b.last + 1 < progData.size() && progData[b.last + 1][ProgName].isEmpty())
            ++b.last;
        // With the program at row 1, its rows at 2 to 4 and the final empty record at 5, last runs
        // to 5 and is pulled back to 4, so placed routines land before that record.
        if (b.last > b.start && b.last + 1 == progData.size() && isEmptyRow(progData[b.last]))
            --b.last;
        return b;
    }
    return std::nullopt;
}

// A routine of the block, as placement sees it: its name and its rows,
// either rows of ProgData or rows made for a placed routine.
struct Segment {
    QString name;
    std::size_t first = 0, end = 0; // rows of ProgData
    std::vector<ProgRow> made;
};

std::vector<ProgRow> routineRows(const AOIRoutTable &routs, const RoutineToPlace &routine)
{
    using namespace progfield;
    const AOIRoutRow &head = routs[routine.row];
    std::vector<ProgRow> rows;
    ProgRow r{};
    r[RoutName] = routine.name;
    r[RoutType] = head[2];
    r[RoutDesc] = head[8];
    r[RungCount] = head[6];
    r[RungComment] = head[7];
    rows.push_back(r);
    for (std::size_t i : rungRowsOf(routs, routine.row)) {
        // Rung rows leave the routine name empty; that is how they stay tied to the header row
        // above them.
        ProgRow rung{};
        rung[RungNumber] = routs[i][5];
        rung[RungText] = routs[i][3];
        rung[RungType] = routs[i][4];
        rows.push_back(rung);
    }
    return rows;
}

} // namespace

// Gives nothing when the program is not found, otherwise the number of routines placed, which is 0
// when all were skipped. Runs are placed one after another, so a later run is also compared with
// the routines of earlier ones.
std::optional<int> PlaceAOIRoutineRuns(ProgTable &progData, const QString &program, const AOIRoutTable &routs,
                                       const std::vector<RoutineRun> &runs)
{
    using namespace progfield;
    const std::optional<ProgramBlock> block = programBlock(progData, program);
    if (!block)
        return std::nullopt;
    // The block's routines as segments; rows before its first routine, if
    // any, stay a nameless segment at the front.
    std::vector<Segment> segments;
    for (std::size_t i = block->start + 1; i <= block->last; ++i) {
        if (segments.empty() || !progData[i][RoutName].isEmpty())
            segments.push_back(Segment{progData[i][RoutName], i, i + 1, {}});
        else
            segments.back().end = i + 1;
    }
    int placed = 0;
    for (const RoutineRun &run : runs) {
        std::size_t at = segments.size();
        // The place is before the first routine whose name sorts after the key, ignoring case, or
        // else the end of the block. With Alpha, Main and Reset and the key Beta it is 1; a name
        // equal to the key stays in front.
        for (std::size_t k = 0; k < segments.size(); ++k)
            if (!segments[k].name.isEmpty() && segments[k].name.compare(run.key, Qt::CaseInsensitive) > 0) {
                at = k;
                break;
            }
        std::vector<Segment> made;
        for (const RoutineToPlace &routine : run.routines) {
            // Row 0 is not taken as a routine, and a row past the end would be read out of bounds
            // in routineRows.
            if (routine.row == 0 || routine.row >= routs.size())
                continue;
            made.push_back(Segment{routine.name, 0, 0, routineRows(routs, routine)});
            ++placed;
        }
        segments.insert(segments.begin() + std::ptrdiff_t(at), std::make_move_iterator(made.begin()),
                        std::make_move_iterator(made.end()));
    }
    // One rebuild: the rows up to the program row, the block's segments in
    // their new order, the rows after the block.
    ProgTable rebuilt;
    rebuilt.reserve(progData.size() + std::size_t(placed) * 8);
    // Segments hold row numbers of progData, so it must keep its size and order until the last row
    // is moved out.
    for (std::size_t i = 0; i <= block->start; ++i)
        rebuilt.push_back(std::move(progData[i]));
    for (Segment &seg : segments) {
        // A placed routine has at least its header row in made, so an empty made means rows of
        // progData.
        if (seg.made.empty()) {
            for (std::size_t i = seg.first; i < seg.end; ++i)
                rebuilt.push_back(std::move(progData[i]));
        } else {
            for (ProgRow &row : seg.made)
                rebuilt.push_back(std::move(row));
        }
    }
    for (std::size_t i = block->last + 1; i < progData.size(); ++i)
        rebuilt.push_back(std::move(progData[i]));
    progData = std::move(rebuilt);
    return placed;
}

std::optional<int> PlaceAOIRoutines(ProgTable &progData, const QString &program, const QString &key,
                                    const AOIRoutTable &routs, const std::vector<RoutineToPlace> &routines)
{
    return PlaceAOIRoutineRuns(progData, program, routs, {RoutineRun{key, routines}});
}

int removeProgRoutines(ProgTable &progData, const QStringList &names)
{
    using namespace progfield;
    std::vector<NameKey> keys;
    for (const QString &n : names)
        if (NameKey k(n); !k.isEmpty())
            keys.push_back(k);
    if (keys.empty())
        return 0;
    const bool any = std::any_of(progData.begin(), progData.end(), [&keys](const ProgRow &row) {
        return !row[RoutName].isEmpty() && std::find(keys.begin(), keys.end(), NameKey(row[RoutName])) != keys.end();
    });
    if (!any)
        return 0;
    ProgTable kept;
    kept.reserve(progData.size());
    int removed = 0;
    bool inRemoved = false;
    for (const ProgRow &row : progData) {
        // A program row or an empty row ends the removed routine and is kept, so block borders and
        // the final record survive. A rung row meets neither branch and shares the fate of the
        // routine above it.
        if (!row[ProgName].isEmpty() || isEmptyRow(row)) {
            inRemoved = false;
        } else if (!row[RoutName].isEmpty()) {
            const NameKey name(row[RoutName]);
            inRemoved = std::find(keys.begin(), keys.end(), name) != keys.end();
            removed += inRemoved ? 1 : 0;
        }
        if (!inRemoved)
            kept.push_back(row);
    }
    if (removed > 0)
        progData = std::move(kept);
    return removed;
}

AOIButtonLines aoiButtonLines(const QString &name)
{
    // Up to five characters stay on the first line, and the second is then null.
    if (name.size() <= 5)
        return {name, QString()};
    return {name.left(5), name.mid(4)};
}

} // namespace varnholt
