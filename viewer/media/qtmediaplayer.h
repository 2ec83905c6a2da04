#pragma once
// The course's media player: a QMediaPlayer with an audio output for each
// start, its video frames painted by VideoFrameView (a plain widget, so the picture is
// grabbed and shown offscreen too, where a native video window is blank).

#include "viewer/core/mediacontroller.h"

#include <QImage>
#include <QWidget>

namespace morvend {

class VideoFrameView : public QWidget {
    Q_OBJECT
public:
    explicit VideoFrameView(QWidget *parent = nullptr);
    void showFrame(const QImage &frame);
    void clear();
    const QImage &frame() const { return m_frame; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_frame;
};

class QtMediaPlayer : public QObject, public MediaPlayer {
    Q_OBJECT
public:
    // courseFolder: where the bundled course's media files lie.
    QtMediaPlayer(QString courseFolder, VideoFrameView *view, QObject *parent = nullptr);
    ~QtMediaPlayer() override;

    // Every start plays on a playback of its own: a stopped pipeline of the
    // media backend started again on the same file can run on without any
    // sound reaching the output, so a stop releases its playback for good.
    void play(const QString &source) override;
    void stop() override;
    bool isPlaying() const override;

    int framesShown() const { return m_frames; }

signals:
    // The player reached the end of its media or failed.
    void ended(bool failed);

private:
    class Playback;
    void failed();
    void release();

    bool m_failing = false;
    QString m_courseFolder;
    VideoFrameView *m_view;
    Playback *m_playback = nullptr; // deleted later: a stop may come from its own signal
    quint64 m_starts = 0;           // the starts so far: the current playback's number
    int m_frames = 0;
};

} // namespace morvend
