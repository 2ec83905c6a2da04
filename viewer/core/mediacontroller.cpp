#include "viewer/core/mediacontroller.h"

#include "platform/units.h"

#include <cmath>

namespace morvend {

namespace {
// Twips per pixel on the 96-dot screens the course is laid out for.
using platform::kTwipsPerPixel;
int twipsToPixels(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }
} // namespace

QRect videoPlayerRect(const QSize &screen)
{
    const int width = int(std::lround(screen.width() * 0.6));
    const int height = int(std::lround(screen.height() * 0.7));
    return QRect(screen.width() / 2 - width / 2, 50, width, height);
}

MediaController::MediaController(MediaPlayer &player, VideoStage stage, std::function<QSize()> screen,
                                 QObject *parent)
    : QObject(parent)
    , m_player(player)
    , m_stage(std::move(stage))
    , m_screen(std::move(screen))
{
    TimerPREavi.setInterval(kVideoWatchDelayMs);
    TimerPREavi.setSingleShot(true);
    TimerAVI.setInterval(kVideoWatchMs);
    connect(&TimerPREavi, &platform::TickTimer::timeout, this, [this] { TimerAVI.start(); });
    connect(&TimerAVI, &platform::TickTimer::timeout, this, [this] {
        if (!m_player.isPlaying())
            stopAll();
    });
}

void MediaController::stopTimers()
{
    m_startPause.cancel();
    TimerPREavi.stop();
    TimerAVI.stop();
}

void MediaController::playVideo(const QString &source)
{
    stopTimers();
    const QSize screen = m_screen();
    m_stage.show(QRect(QPoint(0, 0), screen), videoPlayerRect(screen));
    m_videoShown = true;
    m_player.play(source);
    m_startPause.after([this] { TimerPREavi.start(); });
}

void MediaController::playNarration(const QString &source)
{
    // A narration replaces a video: its picture and watch go with it.
    if (m_videoShown)
        stopAll();
    m_player.play(source);
}

void MediaController::stopAll()
{
    stopTimers();
    m_player.stop();
    m_stage.hide();
    m_videoShown = false;
}

QRect popupGeometry(const QSize &page, const QPoint &cursor, const QList<QRect> &screens)
{
    QRect screen = screens.isEmpty() ? QRect(0, 0, 800, 600) : screens.first();
    for (const QRect &candidate : screens)
        if (candidate.contains(cursor)) {
            screen = candidate;
            break;
        }
    const int width = page.width() + twipsToPixels(700);
    const int height = page.height() + twipsToPixels(300);
    int left = cursor.x();
    int top = cursor.y();
    const int inside = twipsToPixels(200);
    if (top + height > screen.bottom() + 1)
        top = screen.bottom() + 1 - height - inside;
    if (left + width > screen.right() + 1)
        left = screen.right() + 1 - width - inside;
    return QRect(left, top, width, height);
}

} // namespace morvend
