#pragma once
// The browser instance's once-a-second look at the shared words: a quiz's
// sound request is taken and played or stops everything, and the lab panel
// follows whether the simulator has a lab open.

#include "platform/clock/ticktimer.h"

#include <QObject>
#include <QString>

#include <functional>

namespace morvend {

class MediaSink;
class ViewerWords;
class Trace;

// True for a narration code the viewer plays: "v" and four digits.
bool isSoundCode(const QString &code);

class WordPoll : public QObject {
    Q_OBJECT
public:
    // base: the course base the narrations lie under. showPanel(true/false)
    // shows or removes the lab panel.
    WordPoll(ViewerWords &words, MediaSink &media, QString base, const Trace &trace,
             std::function<void(bool)> showPanel, QObject *parent = nullptr);

    void start();
    void stop();
    // One poll, as the timer runs it.
    void poll();

private:
    ViewerWords &m_words;
    MediaSink &m_media;
    QString m_base;
    const Trace &m_trace;
    std::function<void(bool)> m_showPanel;
    platform::TickTimer TimerEnd;
};

} // namespace morvend
