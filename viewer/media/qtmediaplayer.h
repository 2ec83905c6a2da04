#pragma once
// The course's media player: QMediaPlayer with an audio output, its video
// frames painted by VideoFrameView (a plain widget, so the picture is
// grabbed and shown offscreen too, where a native video window is blank).

#include "viewer/core/mediacontroller.h"

#include <QAudioOutput>
#include <QImage>
#include <QMediaPlayer>
#include <QVideoSink>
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

    void play(const QString &source) override;
    void stop() override;
    bool isPlaying() const override;

    QMediaPlayer &player() { return m_player; }
    int framesShown() const { return m_frames; }

signals:
    // The player reached the end of its media or failed.
    void ended(bool failed);

private:
    void failed();

    bool m_failing = false;
    QString m_courseFolder;
    VideoFrameView *m_view;
    QMediaPlayer m_player;
    QAudioOutput m_audio;
    QVideoSink m_sink;
    int m_frames = 0;
};

} // namespace morvend
