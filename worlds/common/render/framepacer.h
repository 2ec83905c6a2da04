#pragma once
// When the world window's view draws: a frame when something it shows has
// changed, at most one every kMinFrameMs, so a world whose machines run
// draws at most 30 frames a second and a still world draws none. A frame
// that costs much (a large window drawn in software) makes the next wait
// longer, so drawing takes at most kDrawShare of a core. The world's own
// steps keep their pace; only the drawing waits.

#include "platform/clock/ticktimer.h"

#include <QObject>

#include <cstdint>

namespace worlds {

class FramePacer : public QObject {
    Q_OBJECT
public:
    // 34 ms: 29.4 frames a second at most.
    static constexpr int kMinFrameMs = 34;
    // The share of one core that drawing may take.
    static constexpr double kDrawShare = 0.3;

    explicit FramePacer(QObject *parent = nullptr);

    // A frame is wanted: due() now when the last frame is old enough, else
    // once kMinFrameMs have passed since it. Requests join the one asked
    // for until the view has painted.
    void request();
    // The view painted: a new frame that cost costMs of processor time
    // (drawn), or the frame it keeps (settled).
    void drawn(double costMs = 0);
    void settled() { m_pending = false; }
    // Whether a frame was asked for and not painted yet.
    bool isPending() const { return m_pending; }
    // The time from one frame to the next at the soonest, in ms.
    int interval() const;

signals:
    void due();

private:
    platform::TickTimer m_timer;
    std::uint32_t m_last = 0;
    double m_cost = 0; // a frame's cost, averaged over the last few
    bool m_drawnOnce = false;
    bool m_pending = false;
};

} // namespace worlds
