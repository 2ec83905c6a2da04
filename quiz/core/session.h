#pragma once
// The exam as it runs, without its window: the position on screen, Next and
// Back, the time limit on the monotonic clock with its two-minute warning,
// Hint and the narration stop, Mark with its feedback, Exit and the end.
// The window draws what the signals say and hands its clicks and keys here.

#include "quiz/core/calculator.h"
#include "quiz/core/exam.h"
#include "quiz/core/hint.h"
#include "quiz/core/welcome.h"

#include "platform/clock/ticktimer.h"

#include <QObject>
#include <QString>

#include <functional>
#include <random>

namespace quiz {

// Marks the question at one exam position: true when it is answered right.
class Marker {
public:
    virtual ~Marker() = default;
    virtual bool markOne(int position) = 0;
};

// Plays a sound file without a visible player; a missing file is silent.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString &file) = 0;
};

inline const QString kExitQuestion = QStringLiteral("Are you sure you are ready to Save and Exit the Practice Exam?");
inline const QString kWarningText = QStringLiteral("    Only 2 Minutes are Left!!!");
inline constexpr int kTimeTickMs = 30'000;
inline constexpr int kWarningMs = 5'000;
// How long Mark's verdict stands on the screen.
inline constexpr int kFeedbackMs = 1'000;

class ExamSession : public QObject {
    Q_OBJECT
public:
    ExamSession(Exam &exam, const ExamSettings &settings, HintWord &hints, Marker &marker, SoundPlayer &player,
                QString soundFolder, QObject *parent = nullptr);

    // The calculator Calc starts and the exam's end closes; none: Calc does nothing.
    void setCalculator(Calculator *calculator) { m_calculator = calculator; }

    // Keeps the answer boxes' texts in the exam; the window sets it.
    void setSaveTyped(std::function<void()> saveTyped) { m_saveTyped = std::move(saveTyped); }

    // Starts the time at the exam's start and shows position 1.
    void start();

    int position() const { return m_position; }
    int minutesLeft() const { return m_minutesLeft; }
    int minutesTaken() const { return m_settings.minutes - m_minutesLeft; }
    bool isWarning() const { return m_warning; }
    bool hasEnded() const { return m_ended; }
    QString hintTooltip() const;
    const ExamSettings &settings() const { return m_settings; }

    void next();
    void back();
    // Asks whether to end the exam; No draws the question again.
    void exit();
    void hint();
    // Escape, a release on the window's background, the window's close.
    void stopNarration();
    void mark();
    void calc();
    void endExam();
    // Mark's verdict goes by itself a second after Mark.
    bool isFeedbackShown() const { return m_feedbackShown; }

signals:
    // The question at a position is to be drawn (again) from the answers
    // the exam keeps: whatever the boxes held was saved before, where it
    // is to be kept.
    void showRequested(int position);
    void minutesChanged(int minutesLeft);
    void warningStarted();
    void warningEnded();
    void feedbackShown(bool right);
    void feedbackHidden();
    // The exam is over: every answer is saved, the marker takes over.
    void ended();

private:
    void move(int position);
    void timeTick();
    void save();

    Exam &m_exam;
    ExamSettings m_settings;
    HintWord &m_hints;
    Marker &m_marker;
    SoundPlayer &m_player;
    QString m_soundFolder;
    std::function<void()> m_saveTyped;
    Calculator *m_calculator = nullptr;
    std::mt19937_64 m_generator;
    platform::TickTimer m_timeTimer;
    platform::TickTimer m_warningTimer;
    platform::TickTimer m_feedbackTimer;
    int m_position = 1;
    int m_minutesLeft = 0;
    bool m_warned = false;
    bool m_warning = false;
    bool m_ended = false;
    bool m_feedbackShown = false;
};

} // namespace quiz
