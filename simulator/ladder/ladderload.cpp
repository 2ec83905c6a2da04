#include "simulator/ladder/ladderload.h"

#include "simulator/state/progfields.h"
#include "simulator/ladder/routinetables.h"
#include "simulator/ladder/rungtext.h"
#include "simulator/ladder/rungwarnings.h"
#include "simulator/state/simulator.h"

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

} // namespace

void LoadLADS(Simulator &sim)
{
    LadderState &lad = sim.Routines;
    lad.LADS.clear();
    lad.LADS.programs.resize(1);
    int prog = 0;
    int rout = 0;
    int rung = 0;
    int mostRungs = 0;
    int mostElements = 0;
    for (ProgRow &row : sim.ProgData) {
        if (!row[ProgName].isEmpty()) {
            ++prog;
            rout = 0;
            rung = 0;
            lad.LADS.programs.resize(std::size_t(prog) + 1);
        }
        if (!row[RoutName].isEmpty()) {
            ++rout;
            rung = 0;
            lad.MaxRoutNo = std::max(lad.MaxRoutNo, rout);
            if (prog > 0)
                lad.LADS.routineRef(prog, rout);
        }
        if (row[RungText].isEmpty())
            continue;
        ++rung;
        mostRungs = std::max(mostRungs, rung);
        if (row[RungNumber].isEmpty())
            row[RungNumber] = QStringLiteral("0");
        const SplitResult split = SplitRung(row[RungText], false);
        if (split.fault == SplitFault::TooManyBranches)
            warnRung(RungWarning::TooDeepOfBranching);
        const int count = split.fault == SplitFault::None ? int(split.elements.size()) : 1;
        mostElements = std::max(mostElements, count);
        if (prog == 0 || rout == 0)
            continue; // a rung before any program or routine has no place in the grid
        fillRung(lad.LADS.rungRef(prog, rout, rung - 1), row[RungComment], row[RungText], split);
        LadderRung &end = lad.LADS.rungRef(prog, rout, rung);
        end = LadderRung{};
        end.cells = {QString(), QStringLiteral("END,") + QString::number(rung)};
    }
    lad.ProgCount = prog;
    lad.MostRungs = mostRungs + 1;
    lad.MostElements = mostElements + 1;
    NumberRouts(sim);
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
