#pragma once
// When the world window's view draws: a frame when something it shows has
// changed, at most one every kMinFrameMs, so a world whose machines run
// draws at most 30 frames a second and a still world draws none. The
// world's own steps keep their pace; only the drawing waits.

#include "platform/clock/ticktimer.h"

#include <QObject>

#include <cstdint>

namespace worlds {

class FramePacer : public QObject {
    Q_OBJECT
public:
    // 34 ms: 29.4 frames a second at most.
    static constexpr int kMinFrameMs = 34;

    explicit FramePacer(QObject *parent = nullptr);

    // A frame is wanted: due() now when the last frame is old enough, else
    // once kMinFrameMs have passed since it. Requests join the one asked
    // for until the view has painted.
    void request();
    // The view painted: a new frame (drawn) or the one it keeps (settled).
    void drawn();
    void settled() { m_pending = false; }
    // Whether a frame was asked for and not painted yet.
    bool isPending() const { return m_pending; }

signals:
    void due();

private:
    platform::TickTimer m_timer;
    std::uint32_t m_last = 0;
    bool m_drawnOnce = false;
    bool m_pending = false;
};

} // namespace worlds
