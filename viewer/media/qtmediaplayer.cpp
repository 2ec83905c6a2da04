#include "viewer/media/qtmediaplayer.h"

#include "viewer/core/courselocation.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVideoFrame>

namespace morvend {

VideoFrameView::VideoFrameView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoFrameView::showFrame(const QImage &frame)
{
    m_frame = frame;
    update();
}

void VideoFrameView::clear()
{
    m_frame = QImage();
    update();
}

void VideoFrameView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!m_frame.isNull())
        p.drawImage(rect(), m_frame);
}

void VideoFrameView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit clicked();
}

QtMediaPlayer::QtMediaPlayer(QString courseFolder, VideoFrameView *view, QObject *parent)
    : QObject(parent)
    , m_courseFolder(std::move(courseFolder))
    , m_view(view)
{
    m_player.setAudioOutput(&m_audio);
    m_player.setVideoSink(&m_sink);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        if (!frame.isValid())
            return;
        ++m_frames;
        if (m_view)
            m_view->showFrame(frame.toImage());
    });
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            emit ended(false);
        else if (status == QMediaPlayer::InvalidMedia)
            failed();
    });
    connect(&m_player, &QMediaPlayer::errorOccurred, this, &QtMediaPlayer::failed);
}

void QtMediaPlayer::play(const QString &source)
{
    m_player.stop();
    if (m_view)
        m_view->clear();
    const QUrl url = mediaSource(source, m_courseFolder);
    m_player.setSource(url);
    if (!url.isEmpty())
        m_player.play();
}

void QtMediaPlayer::failed()
{
    // A media file that cannot be played counts as stopped at once, so the
    // backdrop's watch hides it at its first look.
    if (m_failing)
        return;
    m_failing = true;
    m_player.stop();
    m_failing = false;
    emit ended(true);
}

void QtMediaPlayer::stop()
{
    m_player.stop();
    if (m_view)
        m_view->clear();
}

bool QtMediaPlayer::isPlaying() const { return m_player.playbackState() == QMediaPlayer::PlayingState; }

} // namespace morvend
