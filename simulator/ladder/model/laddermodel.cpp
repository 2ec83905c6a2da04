#include "simulator/ladder/model/laddermodel.h"

#include "simulator/ladder/model/gridwalk.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/ladderviews.h"
#include "simulator/state/progfields.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/simulator.h"

namespace varnholt {

LadderModel::LadderModel(Simulator &sim) : m_sim(sim)
{
    m_sim.Ladder = this;
}

LadderModel::~LadderModel()
{
    if (m_sim.Ladder == this)
        m_sim.Ladder = nullptr;
}

void LadderModel::forEachElement(const std::function<void(const LadderElementRef &, QString &)> &visit)
{
    varnholt::forEachElement(m_sim.Routines.LADS, [&](const GridPlace &at, QString &element) {
        if (element.isEmpty() || branchMark(element) != BranchMark::None)
            return;
        const QString mnemonic = elementMnemonic(element);
        if (mnemonic == u"END" || mnemonic == u"ZQH")
            return;
        visit(LadderElementRef{at.prog, at.rout, at.rung, at.elem}, element);
    });
}

QString LadderModel::element(const LadderElementRef &at) const
{
    return m_sim.Routines.LADS.cell(at.prog, at.rout, at.rung, at.element);
}

void LadderModel::setElement(const LadderElementRef &at, const QString &text)
{
    LadderGrid &grid = m_sim.Routines.LADS;
    const LadderRung *rung = grid.rung(at.prog, at.rout, at.rung);
    if (rung && at.element >= 0 && at.element < int(rung->cells.size()))
        grid.cellRef(at.prog, at.rout, at.rung, at.element) = text;
}

void LadderModel::RebuildRung(int prog, int rout, int rung)
{
    const int row = rungRecordRow(m_sim, prog, rout, rung);
    if (row < 0)
        return; // an end rung or a rung not in the table
    varnholt::RebuildRung(m_sim, prog, rout, rung);
    m_sim.ProgData[std::size_t(row)][progfield::RungText] = storedRungText(m_sim);
}

void LadderModel::SplitInstr(const LadderElementRef &at)
{
    if (m_sim.Routines.Views)
        m_sim.Routines.Views->SplitInstr(at.prog, at.rout, at.rung, at.element);
}

void LadderModel::DrawLadder()
{
    if (m_sim.Routines.Views)
        m_sim.Routines.Views->DrawLadder();
}

void LadderModel::RefreshTagView()
{
    if (m_sim.Routines.Views)
        m_sim.Routines.Views->RefreshTagView();
}

} // namespace varnholt
