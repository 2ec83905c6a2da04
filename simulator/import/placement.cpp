#include "simulator/import/placement.h"

#include "simulator/aoi/newaoi.h"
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
        if (!r[0].isEmpty() || !r[1].isEmpty() || r[3].isEmpty())
            break;
        rows.push_back(i);
    }
    return rows;
}

} // namespace

std::optional<int> PlaceAOIRoutines(ProgTable &progData, const QString &program, const QString &key,
                                    const AOIRoutTable &routs, const std::vector<RoutineToPlace> &routines)
{
    using namespace progfield;
    const std::optional<std::size_t> place = AOIRoutinePlace(progData, program, key);
    if (!place)
        return std::nullopt;
    std::vector<ProgRow> run;
    for (const RoutineToPlace &routine : routines) {
        if (routine.row == 0 || routine.row >= routs.size())
            continue;
        const AOIRoutRow &head = routs[routine.row];
        ProgRow r{};
        r[RoutName] = routine.name;
        r[RoutType] = head[2];
        r[RoutDesc] = head[8];
        r[RungCount] = head[6];
        r[RungComment] = head[7];
        run.push_back(r);
        for (std::size_t i : rungRowsOf(routs, routine.row)) {
            ProgRow rung{};
            rung[RungNumber] = routs[i][5];
            rung[RungText] = routs[i][3];
            rung[RungType] = routs[i][4];
            run.push_back(rung);
        }
    }
    // One insertion for the whole run: the rows after it move once.
    progData.insert(progData.begin() + std::ptrdiff_t(*place), run.begin(), run.end());
    return int(std::count_if(routines.begin(), routines.end(),
                             [&routs](const RoutineToPlace &r) { return r.row > 0 && r.row < routs.size(); }));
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
    ProgTable kept;
    kept.reserve(progData.size());
    int removed = 0;
    bool inRemoved = false;
    for (const ProgRow &row : progData) {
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
    if (name.size() <= 5)
        return {name, QString()};
    return {name.left(5), name.mid(4)};
}

} // namespace varnholt
