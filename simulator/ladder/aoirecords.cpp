#include "simulator/ladder/aoirecords.h"

#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

#include <vector>

namespace varnholt {

namespace {

using namespace progfield;

// Fields of AOIRouts rows.
constexpr std::size_t kRoutAoi = 0, kRoutName = 1, kRoutRungCount = 6, kRungText = 3, kRungType = 4,
                      kRungNumber = 5, kRungComment = 7;

const QString kRecordPrefix = QStringLiteral("AOI_");

bool isHeader(const AOIRoutRow &row) { return !row[kRoutAoi].isEmpty() || !row[kRoutName].isEmpty(); }

bool isRungRecord(const ProgRow &row) { return row[ProgName].isEmpty() && row[RoutName].isEmpty(); }

} // namespace

bool isAOIRoutineRecord(const Simulator &sim, const QString &routineName)
{
    if (!routineName.startsWith(kRecordPrefix))
        return false;
    const QString name = routineName.mid(kRecordPrefix.size());
    const AOIRoutTable &routs = sim.Types.AOIRouts;
    for (std::size_t i = 1; i < routs.size(); ++i)
        if (!routs[i][kRoutName].isEmpty() && routs[i][kRoutName] == name)
            return true;
    return false;
}

bool UpdateAOIRoutsFromProgAttrs(Simulator &sim, const QString &programName, const QString &routineName)
{
    if (!routineName.startsWith(kRecordPrefix))
        return false;
    const QString name = routineName.mid(kRecordPrefix.size());
    const qsizetype cut = name.lastIndexOf(u'_');
    if (cut <= 0)
        return false;
    const QString aoi = name.left(cut);

    const ProgTable &prog = sim.ProgData;
    std::size_t p = 0;
    while (p < prog.size() && (prog[p][ProgName].isEmpty() || prog[p][ProgName].compare(programName, Qt::CaseInsensitive) != 0))
        ++p;
    if (p == prog.size())
        return false;
    // The record is looked for in that program's block only.
    std::size_t r = p + 1;
    while (r < prog.size() && prog[r][ProgName].isEmpty() && prog[r][RoutName] != routineName)
        ++r;
    if (r >= prog.size() || !prog[r][ProgName].isEmpty())
        return false;

    AOIRoutTable &routs = sim.Types.AOIRouts;
    std::size_t h = 1;
    while (h < routs.dataEnd() && !(routs[h][kRoutName] == name && routs[h][kRoutAoi] == aoi))
        ++h;
    if (h >= routs.dataEnd())
        return false;
    const std::size_t end = routs.dataEnd();
    std::size_t next = h + 1; // the next routine's header, or the spare
    while (next < end && !isHeader(routs[next]))
        ++next;

    std::vector<AOIRoutRow> rungs;
    for (std::size_t i = r + 1; i + 1 < prog.size() && isRungRecord(prog[i]); ++i) {
        AOIRoutRow row{};
        row[kRungText] = prog[i][RungText];
        row[kRungType] = prog[i][RungType];
        row[kRungNumber] = prog[i][RungNumber];
        row[kRungComment] = prog[i][RungComment];
        rungs.push_back(std::move(row));
    }
    routs[h][kRoutRungCount] = prog[r][RungCount];
    std::vector<AOIRoutRow> rows(routs.begin(), routs.begin() + std::ptrdiff_t(h + 1));
    rows.insert(rows.end(), rungs.begin(), rungs.end());
    rows.insert(rows.end(), routs.begin() + std::ptrdiff_t(next), routs.begin() + std::ptrdiff_t(end));
    rows.push_back(AOIRoutRow{});
    routs.assign(rows.begin(), rows.end());
    return true;
}

} // namespace varnholt
