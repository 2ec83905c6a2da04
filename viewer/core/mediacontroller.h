#pragma once
// Videos and narrations of the course, window-free: a video plays centred
// over a black backdrop that covers the course page and goes when the
// player stops (watched from 6 s after its start) or on a stop; a narration
// plays unseen. The player and the window are seams, so the timing is
// tested under a virtual clock.

#include "platform/clock/ticktimer.h"
#include "viewer/core/continuation.h"
#include "viewer/core/mediasink.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

namespace morvend {

struct PopupRequest;

// The media player as the controller drives it.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    virtual void play(const QString &source) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

// The window's side: the backdrop over the whole window with the player's
// picture at its place, or neither.
struct VideoStage {
    std::function<void(const QRect &backdrop, const QRect &player)> show;
    std::function<void()> hide;
};

// The player's place for a window class size: 0.6 x 0.7 of it, rounded to
// whole pixels, centred, 50 pixels down.
QRect videoPlayerRect(const QSize &screen);

inline constexpr int kVideoWatchDelayMs = 5000;
inline constexpr int kVideoWatchMs = 500;

class MediaController : public QObject, public MediaSink {
    Q_OBJECT
public:
    // screen: the size the screen class was computed from (the backdrop's).
    MediaController(MediaPlayer &player, VideoStage stage, std::function<QSize()> screen,
                    QObject *parent = nullptr);

    void playVideo(const QString &source) override;
    void playNarration(const QString &source) override;
    void stopAll() override;

    bool videoShown() const { return m_videoShown; }

private:
    void stopTimers();

    MediaPlayer &m_player;
    VideoStage m_stage;
    std::function<QSize()> m_screen;
    Continuation m_startPause;     // the one second after a video starts
    platform::TickTimer TimerPREavi; // then five seconds before its end is watched
    platform::TickTimer TimerAVI;    // then every half second
    bool m_videoShown = false;
};

// The pop-up window's place and size in pixels: the page's size enlarged by
// 700 x 300 twips, its top-left at the cursor, moved left or up to end 200
// twips inside the edge of the cursor's screen it would pass.
QRect popupGeometry(const QSize &page, const QPoint &cursor, const QList<QRect> &screens);

} // namespace morvend
