#pragma once
// The ladder model as the value engine reaches it: the element grid, the
// rebuild of a rung into its own program-table row, and the redraws, which
// go on to the windows (LadderViews).

#include "simulator/tags/values/ladderhooks.h"

namespace varnholt {

class Simulator;

class LadderModel : public LadderHooks {
public:
    // Installs itself as sim.Ladder for its lifetime.
    explicit LadderModel(Simulator &sim);
    ~LadderModel() override;
    LadderModel(const LadderModel &) = delete;
    LadderModel &operator=(const LadderModel &) = delete;

    // Every instruction element (not branch marks, the empty-rung element or
    // an end rung's element), in grid order.
    void forEachElement(const std::function<void(const LadderElementRef &, QString &)> &visit) override;
    QString element(const LadderElementRef &at) const override;
    void setElement(const LadderElementRef &at, const QString &text) override;
    void RebuildRung(int prog, int rout, int rung) override;
    void SplitInstr(const LadderElementRef &at) override;
    void DrawLadder() override;
    void RefreshTagView() override;

private:
    Simulator &m_sim;
};

} // namespace varnholt
