#pragma once
// One run of a quiz program: the bank from its resources, the single copy
// per chapter, the closing of the other chapters' quizzes, the welcome
// dialog and the exam it starts.

#include "quiz/core/bank.h"
#include "quiz/core/exam.h"
#include "quiz/core/hint.h"
#include "quiz/core/key.h"
#include "quiz/core/session.h"
#include "quiz/core/welcome.h"

#include "platform/ipc/process.h"
#include "platform/ipc/requestchannel.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quiz {

class ExamWindow;
class MarkerWindow;
class WelcomeDialog;

class QuizProgram : public QObject {
    Q_OBJECT
public:
    QuizProgram();
    ~QuizProgram() override;

    // Loads the bank, makes sure this is the chapter's only copy, asks the
    // other chapters' quizzes to close and shows the welcome dialog. False
    // when the program is to end at once: another copy runs (it was asked to
    // come forward) or the bank cannot be read; exitCode() says with what.
    bool start();
    int exitCode() const { return m_exitCode; }

    // Tests fix the exam's seed; otherwise every exam draws its own.
    void setSeed(std::uint64_t seed) { m_seed = seed; }

    const Bank &bank() const { return m_bank; }
    WelcomeDialog *welcome() const { return m_welcome.get(); }
    const Exam *exam() const { return m_exam ? &*m_exam : nullptr; }
    ExamWindow *examWindow() const { return m_examWindow.get(); }
    ExamSession *session() const { return m_session.get(); }
    MarkerWindow *markerWindow() const { return m_markerWindow.get(); }
    // Tests put a fake marker and player in place before OK.
    void setMarker(std::unique_ptr<Marker> marker) { m_marker = std::move(marker); }
    void setPlayer(std::unique_ptr<SoundPlayer> player) { m_player = std::move(player); }
    // Tests mark the fixture bank with a key of their own.
    void setKey(const ChapterKey *key) { m_key = key; }

signals:
    // The program is to end: Cancel in the welcome dialog, or the exam's end.
    void ended();

private:
    bool loadBank();
    void startExam(const ExamSettings &settings);
    void examEnded();
    void endProgram();
    void closeOtherChapters();
    void onRequest(platform::ipc::Request request);
    void closeActiveWindow();
    void raiseActiveWindow();
    QWidget *activeWindow() const;

    Bank m_bank;
    int m_exitCode = 0;
    std::optional<std::uint64_t> m_seed;
    const ChapterKey *m_key = nullptr;
    platform::ipc::InstanceGuard m_guard;
    platform::ipc::RequestListener m_channel;
    std::unique_ptr<WelcomeDialog> m_welcome;
    std::optional<Exam> m_exam;
    HintWord m_hints;
    std::unique_ptr<Marker> m_marker;
    std::unique_ptr<SoundPlayer> m_player;
    std::unique_ptr<Calculator> m_calculator; // outlives the session that uses it
    std::unique_ptr<ExamSession> m_session;
    std::unique_ptr<ExamWindow> m_examWindow;
    std::unique_ptr<MarkerWindow> m_markerWindow;
};

} // namespace quiz
