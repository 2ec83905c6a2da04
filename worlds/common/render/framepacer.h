#pragma once
// When the world window's view draws: a frame when something it shows has
// changed, at most one every kMinFrameMs, so a world whose machines run
// draws at most 30 frames a second and a still world draws none. The world
// program as a whole (its steps, and every frame from the drawing to the
// window's flush with the panels painted over it) keeps within kShare of a
// core: a frame that costs much (a large window drawn in software) makes
// the next one wait longer. The world's own steps keep their pace; only the
// drawing waits.

#include "platform/clock/ticktimer.h"

#include <QObject>

#include <cstdint>

namespace worlds {

class FramePacer : public QObject {
    Q_OBJECT
public:
    // 34 ms: 29.4 frames a second at most.
    static constexpr int kMinFrameMs = 34;
    // The share of one core the world program aims at while it draws: a
    // world keeps within a fifth of a core, with room for frames whose cost
    // grows as the machines move (a door opening covers more of the picture
    // each frame); where frames cost more than that allows at the pace of
    // kMinFrameMs, fewer are drawn.
    static constexpr double kShare = 0.19;
    // However much the steps take, frames get at least this share.
    static constexpr double kLeastDrawShare = 0.1;
    // A frame counts for at most this many times the frames' average cost.
    static constexpr double kMostOverAverage = 4;

    explicit FramePacer(QObject *parent = nullptr);

    // A frame is wanted: due() now when the last frame is old enough, else
    // once interval() has passed since its slot (when it was due; a frame
    // that began late is credited its lateness, up to an interval), and
    // never sooner than kMinFrameMs after it began. Requests join the one
    // asked for until the view has painted.
    void request();
    // The view began a new frame; cpuMs is the program's processor time
    // now (all its threads, the software driver's included).
    void begun(double cpuMs);
    // The frame begun last is on the screen: the picture drawn, copied,
    // painted with the panels over it and flushed to the window.
    void ended(double cpuMs);
    // The view painted the frame it keeps: nothing new was drawn.
    void settled() { m_pending = false; }
    // Whether a frame was asked for and not painted yet.
    bool isPending() const { return m_pending; }
    // The time from one frame's slot to the next frame at the soonest, in ms.
    int interval() const;

signals:
    void due();

private:
    platform::TickTimer m_timer;
    std::uint32_t m_begun = 0;      // when the last frame began
    std::uint32_t m_slot = 0;       // when it was due, its lateness credited up to an interval
    std::uint32_t m_dueAt = 0;      // when the frame asked for is due
    bool m_dueKnown = false;        // m_dueAt belongs to the frame asked for
    std::uint32_t m_ended = 0;      // when the frame before it ended
    double m_begunCpu = 0;          // the processor time then
    double m_endedCpu = 0;
    double m_cost = 0;              // a frame's cost, averaged over the last few
    double m_between = 0;           // the share of a core the steps take between frames
    bool m_begunOnce = false;
    bool m_builtOnce = false; // the first frame, which builds what the frames draw with, ended
    bool m_drawnOnce = false; // a frame's cost known
    bool m_endedOnce = false;
    bool m_open = false;            // a frame begun and not ended
    bool m_pending = false;
};

} // namespace worlds
