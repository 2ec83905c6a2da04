#pragma once
// What the value engine needs of the ladder: the element grid (LADS) that is
// drawn and scanned, rebuilding a rung's text from it, and redraws. The
// ladder model implements this interface and sets Simulator::Ladder;
// LadderGridStandIn below serves tests of the values on their own.

#include <QString>

#include <functional>
#include <map>
#include <tuple>

namespace varnholt {

// One element of the grid: program and routine from 1, rung from 0, element
// from 1 (element 0 is the rung comment and never visited here).
struct LadderElementRef {
    int prog = 0;
    int rout = 0;
    int rung = 0;
    int element = 0;
    auto operator<=>(const LadderElementRef &) const = default;
};

class LadderHooks {
public:
    virtual ~LadderHooks() = default;

    // Calls visit on every instruction element of every rung of every
    // routine, in grid order; visit may rewrite the element's text (an
    // element is "MNEMONIC,op,op"; "?" marks an operand not yet entered).
    virtual void forEachElement(const std::function<void(const LadderElementRef &, QString &)> &visit) = 0;
    // The text of one element; empty outside the grid.
    virtual QString element(const LadderElementRef &at) const = 0;
    // Rewrites the text of one element; nothing outside the grid.
    virtual void setElement(const LadderElementRef &at, const QString &text) = 0;
    // Joins one rung's elements into rung text, splits it again and writes
    // the text (";" for an emptied rung) into that rung's own program-table
    // row, the one the rung was loaded from.
    virtual void RebuildRung(int prog, int rout, int rung) = 0;
    // Makes the element the current instruction with its operand values.
    virtual void SplitInstr(const LadderElementRef &at) = 0;
    // Redraws the open routine.
    virtual void DrawLadder() = 0;
    // Refills whichever tag view (Edit Tags, else Monitor Tags) is showing.
    virtual void RefreshTagView() = 0;
};

// For tests of the value engine without the ladder model: a plain grid of
// element texts with counters for the redraw calls; RebuildRung only counts
// which rungs it was asked for.
class LadderGridStandIn : public LadderHooks {
public:
    std::map<LadderElementRef, QString> grid;
    std::map<std::tuple<int, int, int>, int> rebuilt; // (prog, rout, rung) -> calls
    int draws = 0;
    int splits = 0;
    int viewRefreshes = 0;

    void forEachElement(const std::function<void(const LadderElementRef &, QString &)> &visit) override
    {
        for (auto &[at, text] : grid)
            visit(at, text);
    }
    QString element(const LadderElementRef &at) const override
    {
        const auto it = grid.find(at);
        return it == grid.end() ? QString() : it->second;
    }
    void setElement(const LadderElementRef &at, const QString &text) override
    {
        if (const auto it = grid.find(at); it != grid.end())
            it->second = text;
    }
    void RebuildRung(int prog, int rout, int rung) override { ++rebuilt[{prog, rout, rung}]; }
    void SplitInstr(const LadderElementRef &) override { ++splits; }
    void DrawLadder() override { ++draws; }
    void RefreshTagView() override { ++viewRefreshes; }
};

} // namespace varnholt
