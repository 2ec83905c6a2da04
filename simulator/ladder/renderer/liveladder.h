#pragma once
// What the ladder view shows of a running scan between two of its frames.
//
// The scan reports every box and every contact, coil or program-control
// element it executes in the routine on view, one rung every 10 ms. The view
// keeps only the last report of each element and, once a frame (at most 30
// a second), paints the elements whose drawing differs from the one the
// picture already shows. The drawing of a report is worked out when the
// scan reports it, from the values in memory at that moment, so a frame
// reads nothing: it only compares and paints.
//
//   LiveLadder live;
//   live.box(rung, elem, planBoxRefresh(...));  // after each box the scan runs
//   live.mark(rung, elem, "XIC", true);         // after each contact or coil
//   live.paint(surface, state, types);          // once a frame
//   live.forget();                              // the picture was drawn afresh

#include "simulator/ladder/renderer/boxrefresh.h"
#include "simulator/state/projecttables.h"

#include <QHash>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

namespace platform {
class Surface;
}

namespace varnholt::ladder {

class LiveLadder {
public:
    // The picture was cleared and drawn again: nothing on it is live any
    // more, and the reports not yet painted belong to the old picture.
    void forget();

    void box(int rung, int elem, BoxPaint paint);
    // The energised marks of element (rung, elem) with mnemonic cmd.
    void mark(int rung, int elem, const QString &cmd, bool on);

    // Reports wait to be painted.
    bool pending() const { return !m_pending.isEmpty(); }
    // Reports of rungs not drawn yet wait for their drawing; once the
    // picture has drawn more rungs, those of them are painted at the next
    // frame.
    bool waiting() const { return !m_waiting.isEmpty(); }
    void rungsDrawn(const std::function<bool(int rung)> &drawn);
    // Paints the waiting reports whose drawing the picture does not show
    // yet, in the order they were last reported; they are then painted.
    // Returns how many were painted. A report of a rung the picture has not
    // drawn yet (drawn says so) waits until it is: a rung scrolled to shows
    // what the scan last reported of it, as a rung drawn all along does.
    int paint(platform::Surface &surface, const LadderViewState &state, const TypeTables &types,
              const std::function<bool(int rung)> &drawn = {});

private:
    struct Item {
        bool isMark = false;
        BoxPaint box;
        QString cmd;
        bool on = false;
        std::uint64_t order = 0;
        bool sameDrawing(const Item &other) const;
    };
    static std::uint64_t key(int rung, int elem) { return (std::uint64_t(std::uint32_t(rung)) << 32) | std::uint32_t(elem); }
    void report(int rung, int elem, Item item);

    QHash<std::uint64_t, Item> m_pending;
    QHash<std::uint64_t, Item> m_waiting; // of rungs not drawn yet
    QHash<std::uint64_t, Item> m_painted;
    std::uint64_t m_order = 0;
};

} // namespace varnholt::ladder
