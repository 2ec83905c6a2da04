#include "viewer/media/qtmediaplayer.h"

#include "viewer/core/courselocation.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

#include <utility>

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

// One start's player, audio output, frame sink and media file.
class QtMediaPlayer::Playback : public QObject {
public:
    Playback()
    {
        player.setAudioOutput(&audio);
        player.setVideoSink(&sink);
    }
    QFile file; // closed after the player that reads it is gone
    QMediaPlayer player;
    QAudioOutput audio;
    QVideoSink sink;
};

QtMediaPlayer::QtMediaPlayer(QString courseFolder, VideoFrameView *view, QObject *parent)
    : QObject(parent)
    , m_courseFolder(std::move(courseFolder))
    , m_view(view)
{
}

QtMediaPlayer::~QtMediaPlayer() { delete m_playback; }

void QtMediaPlayer::play(const QString &source)
{
    release();
    if (m_view)
        m_view->clear();
    const QUrl url = mediaSource(source, m_courseFolder);
    if (url.isEmpty())
        return;
    m_playback = new Playback;
    ++m_starts;
    Playback *playback = m_playback;
    connect(&playback->sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        if (!frame.isValid())
            return;
        ++m_frames;
        if (m_view)
            m_view->showFrame(frame.toImage());
    });
    connect(&playback->player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            emit ended(false);
        else if (status == QMediaPlayer::InvalidMedia)
            failed();
    });
    connect(&playback->player, &QMediaPlayer::errorOccurred, this, &QtMediaPlayer::failed);
    if (!url.isLocalFile()) {
        playback->player.setSource(url);
        playback->player.play();
        return;
    }
    // A course file goes to the player open, as a device: the media backend
    // then reads its bytes through this thread's event loop, so it cannot
    // link the media's streams from a thread of its own while setSource and
    // play are still busy on this one. Given the file's name, on a busy
    // machine the two waited on each other for ever, and the viewer played
    // and answered nothing again.
    playback->file.setFileName(url.toLocalFile());
    if (!playback->file.open(QIODevice::ReadOnly)) {
        // Told after play() returns, as the backend tells a file it cannot read.
        QMetaObject::invokeMethod(
            this, [this, start = m_starts] { if (start == m_starts && m_playback) failed(); }, Qt::QueuedConnection);
        return;
    }
    playback->player.setSourceDevice(&playback->file, url);
    playback->player.play();
}

void QtMediaPlayer::failed()
{
    // A media file that cannot be played counts as stopped at once, so the
    // backdrop's watch hides it at its first look.
    if (m_failing)
        return;
    m_failing = true;
    release();
    m_failing = false;
    emit ended(true);
}

void QtMediaPlayer::release()
{
    if (!m_playback)
        return;
    Playback *playback = std::exchange(m_playback, nullptr);
    playback->disconnect(this);
    playback->player.disconnect(this);
    playback->sink.disconnect(this);
    playback->player.stop();
    playback->deleteLater();
}

void QtMediaPlayer::stop()
{
    release();
    if (m_view)
        m_view->clear();
}

bool QtMediaPlayer::isPlaying() const
{
    return m_playback && m_playback->player.playbackState() == QMediaPlayer::PlayingState;
}

} // namespace morvend
