/*
 * Deletes one scan-mode routine and repairs what depended on it. DeleteScanModeRout filters
 * ProgData and AOIRouts into fresh tables, clears the matching flag in AOIDefns, and only then
 * calls LoadLADS, so the reload works on the finished tables. The organizer's choice is settled
 * around that call: the routine's name before it, its number after it. The caller learns from
 * ScanModeRemoval what happened.
 */
#include "simulator/aoi/scanmoderouts.h"

#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

#include <vector>

namespace varnholt::aoi {

using namespace progfield;

namespace {

bool isProgramRow(const ProgRow &row) { return !row[ProgName].isEmpty(); }
bool isRoutineRow(const ProgRow &row) { return !row[RoutName].isEmpty(); }

// The flag's column follows the mode's place in kScanModes: the first mode gives 5, the second 6.
// An unknown mode gives 0, which the caller takes as no column.
std::size_t executeField(const QString &mode)
{
    for (std::size_t m = 0; m < kScanModes.size(); ++m)
        if (mode == QLatin1String(kScanModes[m]))
            return 5 + m;
    return 0;
}

} // namespace

QString scanModeRoutine(const QString &aoi, const QString &mode)
{
    return QStringLiteral("AOI_") + aoi + u'_' + mode;
}

QString deleteQuestion(const QString &mode) { return QStringLiteral("Delete the ") + mode + QStringLiteral(" routine?"); }

ScanModeRemoval DeleteScanModeRout(Simulator &sim, const QString &aoi, const QString &mode)
{
    ScanModeRemoval out;
    const QString routine = scanModeRoutine(aoi, mode);
    // Drops the four characters of "AOI_": "AOI_Mixer_Prescan" in ProgData is "Mixer_Prescan" in
    // AOIRouts.
    const QString stored = routine.mid(4);

    // ProgData: every routine record of exactly that name with its rungs;
    // the final empty record stays last.
    ProgTable &pd = sim.ProgData;
    ProgTable kept;
    QString mainRoutine;
    bool spare = !pd.empty();
    for (const QString &f : spare ? pd.back() : ProgRow{})
        spare = spare && f.isEmpty();
    // The final empty record has neither program nor routine name, so it looks like a rung;
    // without this limit, removing the last routine would swallow it.
    const std::size_t limit = spare ? pd.size() - 1 : pd.size();
    for (std::size_t i = 0; i < pd.size(); ++i) {
        if (isProgramRow(pd[i]))
            mainRoutine = pd[i][MainRoutine];
        if (isRoutineRow(pd[i]) && pd[i][RoutName] == routine) {
            out.removed = true;
            out.mainRoutine = mainRoutine;
            std::size_t j = i + 1;
            while (j < limit && !isProgramRow(pd[j]) && !isRoutineRow(pd[j]))
                ++j;
            // The loop's own ++i then lands on j. With the routine at 4 and rungs at 5 and 6, j
            // ends at 7, i becomes 6 and the next row tested is 7.
            i = j - 1;
            continue;
        }
        kept.push_back(pd[i]);
    }
    pd = std::move(kept);

    // AOIRouts: the routine row of that name and its rung rows.
    AOIRoutTable &routs = sim.Types.AOIRouts;
    AOIRoutTable keptRouts;
    keptRouts.clear();
    for (std::size_t i = 1; i < routs.dataEnd(); ++i) {
        if (routs[i][routfield::Owner] == aoi && routs[i][routfield::Name] == stored) {
            out.removed = true;
            while (i + 1 < routs.dataEnd() && routs[i + 1][routfield::Name].isEmpty())
                ++i;
            continue;
        }
        keptRouts.push_back(routs[i]);
    }
    if (keptRouts.size() > 1)
        keptRouts.push_back({});
    routs = std::move(keptRouts);

    // Runs even when no row was removed above, and clears the flag in every definition of that
    // name.
    if (const std::size_t field = executeField(mode))
        for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
            if (sim.Types.AOIDefns[i][defnfield::Name] == aoi)
                sim.Types.AOIDefns[i][field] = QStringLiteral("false");

    OrganizerPick &pick = sim.Routines.Organizer;
    out.wasOpen = out.removed && pick.LatestRout == routine;
    if (out.wasOpen)
        pick.LatestRout = out.mainRoutine;
    LoadLADS(sim);
    if (out.wasOpen) {
        // Looked up after LoadLADS, because a number taken before the removal could belong to
        // another routine.
        pick.CurrentRout = RoutNo4Name(sim, pick.CurrentProg, out.mainRoutine);
        sim.Routines.RoutNo = pick.CurrentRout;
    }
    return out;
}

void setRoutineAbsent(ScanModeState &state)
{
    state.routineExists = false;
    state.executed = false;
    state.checkEnabled = false;
    state.goToEnabled = false;
    state.newCaption = QStringLiteral("New...");
    state.picture = 0;
}

} // namespace varnholt::aoi
