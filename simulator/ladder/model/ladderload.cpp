#include "simulator/ladder/model/ladderload.h"

#include "simulator/state/progfields.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/model/rungwarnings.h"
#include "simulator/state/simulator.h"

#include "platform/clock/busyanswer.h"

#include <algorithm>

namespace varnholt {

namespace {

using namespace progfield;

// The cells of a freshly split rung; a rung that cannot be split keeps its
// text and shows as an empty rung.
void fillRung(LadderRung &rung, const QString &comment, const QString &text, const SplitResult &split)
{
    rung.cells.clear();
    rung.cells.push_back(comment);
    if (split.fault == SplitFault::None) {
        rung.keptText.clear();
        // Surplus operands of a contact or coil leave the grid here, when the
        // rung is loaded, never while it is drawn.
        for (const QString &element : split.elements)
            rung.cells.push_back(NormalisedElement(element));
    } else {
        rung.keptText = text;
        rung.cells.push_back(kEmptyRungElement);
    }
}

// The loop state of a load: where the walk over ProgData stands and the
// sizes found so far.
struct LoadWalk {
    int prog = 0;
    int rout = 0;
    int rung = 0;
    int mostRungs = 0;
    int mostElements = 0;
};

// One rung record of ProgData split into the grid at the walk's place
// (counted only when it stands before any program or routine).
void loadRung(LadderState &lad, ProgRow &row, LoadWalk &w)
{
    ++w.rung;
    w.mostRungs = std::max(w.mostRungs, w.rung);
    if (row[RungNumber].isEmpty())
        row[RungNumber] = QStringLiteral("0");
    const SplitResult split = SplitRung(row[RungText], false);
    if (split.fault == SplitFault::TooManyBranches)
        warnRung(RungWarning::TooDeepOfBranching);
    const int count = split.fault == SplitFault::None ? int(split.elements.size()) : 1;
    w.mostElements = std::max(w.mostElements, count);
    if (w.prog == 0 || w.rout == 0)
        return; // a rung before any program or routine has no place in the grid
    fillRung(lad.LADS.rungRef(w.prog, w.rout, w.rung - 1), row[RungComment], row[RungText], split);
    LadderRung &end = lad.LADS.rungRef(w.prog, w.rout, w.rung);
    end = LadderRung{};
    end.cells = {QString(), QStringLiteral("END,") + QString::number(w.rung)};
}

void endLoad(Simulator &sim, const LoadWalk &w)
{
    LadderState &lad = sim.Routines;
    lad.ProgCount = w.prog;
    lad.MostRungs = w.mostRungs + 1;
    lad.MostElements = w.mostElements + 1;
    NumberRouts(sim);
}

// Routines per program of ProgData (index 0 unused).
std::vector<int> routineCounts(const ProgTable &progData)
{
    std::vector<int> counts(1, 0);
    for (const ProgRow &row : progData) {
        if (!row[ProgName].isEmpty())
            counts.push_back(0);
        if (!row[RoutName].isEmpty() && counts.size() > 1)
            ++counts.back();
    }
    return counts;
}

} // namespace

void LoadLADS(Simulator &sim)
{
    LadderState &lad = sim.Routines;
    lad.LADS.clear();
    lad.LADS.programs.resize(1);
    LoadWalk w;
    for (ProgRow &row : sim.ProgData) {
        platform::answerIfDue();
        if (!row[ProgName].isEmpty()) {
            ++w.prog;
            w.rout = 0;
            w.rung = 0;
            lad.LADS.programs.resize(std::size_t(w.prog) + 1);
        }
        if (!row[RoutName].isEmpty()) {
            ++w.rout;
            w.rung = 0;
            lad.MaxRoutNo = std::max(lad.MaxRoutNo, w.rout);
            if (w.prog > 0)
                lad.LADS.routineRef(w.prog, w.rout);
        }
        if (row[RungText].isEmpty())
            continue;
        loadRung(lad, row, w);
    }
    endLoad(sim, w);
}

bool GridFollowsProgData(const Simulator &sim)
{
    const LadderGrid &grid = sim.Routines.LADS;
    int prog = 0;
    int rout = 0;
    int rungs = 0;
    auto routineFits = [&] {
        return rout == 0 || prog == 0 || grid.rungCount(prog, rout) == (rungs == 0 ? 0 : rungs + 1);
    };
    for (const ProgRow &row : sim.ProgData) {
        if (!row[ProgName].isEmpty() || !row[RoutName].isEmpty()) {
            if (!routineFits())
                return false;
            rungs = 0;
        }
        if (!row[ProgName].isEmpty()) {
            if (prog > 0 && grid.routineCount(prog) != rout)
                return false;
            ++prog;
            rout = 0;
        }
        if (!row[RoutName].isEmpty())
            ++rout;
        if (!row[RungText].isEmpty())
            ++rungs;
    }
    if (!routineFits() || (prog > 0 && grid.routineCount(prog) != rout))
        return false;
    return grid.programCount() == prog;
}

void ReloadLADS(Simulator &sim, const std::vector<std::vector<int>> &oldRoutine)
{
    LadderState &lad = sim.Routines;
    // The map must fit the grid and ProgData, every old routine used once;
    // anything else is loaded whole.
    const std::vector<int> counts = routineCounts(sim.ProgData);
    bool fits = counts.size() == oldRoutine.size() && lad.LADS.programCount() == int(counts.size()) - 1;
    for (std::size_t p = 1; fits && p < counts.size(); ++p) {
        fits = int(oldRoutine[p].size()) == counts[p] + 1;
        std::vector<bool> used(std::size_t(std::max(lad.LADS.routineCount(int(p)), 0)) + 1, false);
        for (std::size_t r = 1; fits && r < oldRoutine[p].size(); ++r) {
            const int from = oldRoutine[p][r];
            fits = from >= 0 && from < int(used.size()) && (from == 0 || !used[std::size_t(from)]);
            if (fits && from > 0)
                used[std::size_t(from)] = true;
        }
    }
    if (!fits) {
        LoadLADS(sim);
        return;
    }
    std::vector<LadderProgram> old = std::move(lad.LADS.programs);
    lad.LADS.clear();
    lad.LADS.programs.resize(1);
    LoadWalk w;
    bool kept = false;
    for (ProgRow &row : sim.ProgData) {
        if (!row[ProgName].isEmpty()) {
            ++w.prog;
            w.rout = 0;
            w.rung = 0;
            kept = false;
            lad.LADS.programs.resize(std::size_t(w.prog) + 1);
        }
        if (!row[RoutName].isEmpty()) {
            ++w.rout;
            w.rung = 0;
            lad.MaxRoutNo = std::max(lad.MaxRoutNo, w.rout);
            const int from = w.prog > 0 ? oldRoutine[std::size_t(w.prog)][std::size_t(w.rout)] : 0;
            kept = from > 0;
            if (kept) {
                LadderRoutine &routine = lad.LADS.routineRef(w.prog, w.rout);
                routine = std::move(old[std::size_t(w.prog)].routines[std::size_t(from)]);
                // Its rungs as loaded: every rung record but the end rung.
                for (std::size_t g = 0; g + 1 < routine.rungs.size(); ++g)
                    w.mostElements = std::max(w.mostElements, int(routine.rungs[g].cells.size()) - 1);
            } else if (w.prog > 0) {
                lad.LADS.routineRef(w.prog, w.rout);
            }
        }
        if (row[RungText].isEmpty())
            continue;
        if (kept) {
            ++w.rung;
            w.mostRungs = std::max(w.mostRungs, w.rung);
            continue;
        }
        loadRung(lad, row, w);
    }
    endLoad(sim, w);
}

void RebuildRung(Simulator &sim, int prog, int rout, int rungNo)
{
    LadderState &lad = sim.Routines;
    if (!lad.LADS.rung(prog, rout, rungNo))
        return;
    LadderRung &rung = lad.LADS.rungRef(prog, rout, rungNo);
    if (rungNo == lad.LADS.rungCount(prog, rout) - 1 && rung.cells.size() == 2
        && elementMnemonic(rung.cells[1]) == u"END")
        return; // an end rung is no rung record and has no text
    QStringList elements;
    for (auto it = rung.cells.begin() + (rung.cells.empty() ? 0 : 1); it != rung.cells.end(); ++it)
        elements << NormalisedElement(*it);
    if (rung.keptAsText() && elements == QStringList{kEmptyRungElement}) {
        lad.RebuiltRungText = rung.keptText;
        return;
    }
    const SplitResult joined = JoinElements(elements);
    lad.RebuiltRungText = joined.text;
    if (joined.fault != SplitFault::None) {
        // Leave the cells as the edit left them and keep the text they make.
        if (joined.fault == SplitFault::TooManyBranches)
            warnRung(RungWarning::TooDeepOfBranching);
        rung.keptText = joined.text;
        return;
    }
    rung.keptText.clear();
    const QString comment = rung.cells.empty() ? QString() : rung.cells.front();
    rung.cells.assign(1, comment);
    rung.cells.insert(rung.cells.end(), joined.elements.begin(), joined.elements.end());
    lad.MostElements = std::max(lad.MostElements, int(joined.elements.size()) + 1);
}

QString storedRungText(const Simulator &sim)
{
    const QString &text = sim.Routines.RebuiltRungText;
    return text == u"ZQH();" ? QStringLiteral(";") : text;
}

int rungRecordRow(const Simulator &sim, int prog, int rout, int rungNo)
{
    int p = 0;
    int r = 0;
    int g = 0;
    for (int i = 0; i < int(sim.ProgData.size()); ++i) {
        const ProgRow &row = sim.ProgData[std::size_t(i)];
        if (!row[ProgName].isEmpty()) {
            ++p;
            r = 0;
            g = 0;
        }
        if (!row[RoutName].isEmpty()) {
            ++r;
            g = 0;
        }
        if (row[RungText].isEmpty())
            continue;
        if (p == prog && r == rout && g == rungNo)
            return i;
        ++g;
    }
    return -1;
}

} // namespace varnholt
