#include "quiz/ui/quizprogram.h"

#include "quiz/chapters/keys.h"
#include "quiz/core/marking.h"
#include "quiz/core/report.h"
#include "quiz/ui/examwindow.h"
#include "quiz/ui/markerwindow.h"
#include "quiz/ui/soundplayer.h"
#include "quiz/ui/welcomedialog.h"

#include "platform/clock/clock.h"

#include <QApplication>
#include <QScreen>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <random>

namespace quiz {

namespace {

// A bank without its chapter's key (only the test fixture's here): every
// question reads as not yet right.
class StandInMarker : public Marker {
public:
    bool markOne(int) override { return false; }
};

} // namespace

QuizProgram::QuizProgram() = default;
QuizProgram::~QuizProgram() = default;

bool QuizProgram::loadBank()
{
    QFile file(QStringLiteral(":/bank/bank.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "This quiz program carries no question bank: " << file.errorString() << "\n";
        return false;
    }
    BankLoad load = quiz::loadBank(file.readAll());
    // The build refused a bank with problems; one here means a damaged program.
    if (!load.ok() || load.bank.chapterNumber() < kFirstChapter || load.bank.chapterNumber() > kLastChapter) {
        QTextStream(stderr) << "This quiz program's question bank is damaged.\n";
        return false;
    }
    m_bank = std::move(load.bank);
    return true;
}

bool QuizProgram::start()
{
    if (!loadBank()) {
        m_exitCode = 1;
        return false;
    }
    const QString name = quizProgramName(m_bank.chapterNumber());
    m_guard = platform::ipc::InstanceGuard::acquire(name);
    if (!m_guard.isHeld() && m_guard.otherInstanceRuns()) {
        // The running copy comes forward in place of this one.
        (void)platform::ipc::sendRequest(name, platform::ipc::Request::Raise);
        m_exitCode = 0;
        return false;
    }
    if (const platform::ipc::ChannelResult listening = m_channel.listen(name); !listening)
        QTextStream(stderr) << name << " cannot be brought forward by a second start: " << listening.error << "\n";
    connect(&m_channel, &platform::ipc::RequestListener::requested, this, &QuizProgram::onRequest);
    m_welcome = std::make_unique<WelcomeDialog>(m_bank.chapter());
    connect(m_welcome.get(), &WelcomeDialog::startExam, this, &QuizProgram::startExam);
    connect(m_welcome.get(), &QDialog::rejected, this, &QuizProgram::ended);
    m_welcome->show();
    // Started from the course, the quiz comes up over the viewer: the
    // student's keys go to the question count, not to the page behind.
    m_welcome->raise();
    m_welcome->activateWindow();
    // Once this welcome is up: a quiz showing its results asks its Exit
    // question, which must come up over this dialog, not hidden behind it.
    QTimer::singleShot(0, this, &QuizProgram::closeOtherChapters);
    return true;
}

void QuizProgram::startExam(const ExamSettings &settings)
{
    const std::uint64_t seed = m_seed ? *m_seed : (std::uint64_t(std::random_device{}()) << 32 | std::random_device{}());
    m_exam = Exam::setUp(m_bank, settings.questions, seed, platform::clock().ticks());
    m_hints.open(platform::ipc::wordPrefixFromEnvironment(), quizProgramName(m_bank.chapterNumber()));
    if (!m_marker) {
        // A chapter's key marks only the bank it was written for; the
        // checker holds every chapter's bank to its key's size.
        const ChapterKey *key = m_key ? m_key : chapterKey(m_bank.chapterNumber());
        if (key && key->size() == m_bank.size())
            m_marker = std::make_unique<KeyMarker>(*m_exam, *key);
        else
            m_marker = std::make_unique<StandInMarker>();
    }
    if (!m_player)
        m_player = std::make_unique<EffectPlayer>();
    m_session = std::make_unique<ExamSession>(*m_exam, settings, m_hints, *m_marker, *m_player,
                                              QCoreApplication::applicationDirPath());
    m_calculator = std::make_unique<Calculator>(defaultCalculatorCommand(qEnvironmentVariable("PATH")));
    m_session->setCalculator(m_calculator.get());
    connect(m_session.get(), &ExamSession::ended, this, &QuizProgram::examEnded);
    m_examWindow = std::make_unique<ExamWindow>(*m_exam, settings, m_session.get());
    // The whole screen also where no window manager maximises a borderless window.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        m_examWindow->setGeometry(screen->availableGeometry());
    m_examWindow->showMaximized();
    m_examWindow->activateWindow();
    m_session->start();
}

void QuizProgram::examEnded()
{
    auto *marker = dynamic_cast<KeyMarker *>(m_marker.get());
    if (!marker) {
        // A chapter without its key (the test fixture) has nothing to report.
        endProgram();
        return;
    }
    marker->markAll();
    QList<QuestionRecord> records;
    for (int i = 1; i <= m_exam->count(); ++i)
        records << m_exam->record(i);
    const ExamSettings &settings = m_session->settings();
    Report report = buildReport(marker->table(), records, m_bank, settings, m_session->minutesTaken());
    m_markerWindow = std::make_unique<MarkerWindow>(std::move(report), settings.winTitle());
    connect(m_markerWindow.get(), &MarkerWindow::exitConfirmed, this, &QuizProgram::endProgram);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        m_markerWindow->setGeometry(screen->availableGeometry());
    m_markerWindow->showMaximized();
    m_examWindow->hide();
}

void QuizProgram::endProgram()
{
    // The exam window's close stops any narration the hints started.
    if (m_examWindow)
        m_examWindow->close();
    if (m_welcome)
        m_welcome->hide();
    m_hints.close();
    emit ended();
}

void QuizProgram::closeOtherChapters()
{
    // One quiz at a time: a chapter that does not run simply does not answer.
    for (int chapter = kFirstChapter; chapter <= kLastChapter; ++chapter) {
        if (chapter != m_bank.chapterNumber())
            (void)platform::ipc::sendRequest(quizProgramName(chapter), platform::ipc::Request::Close, {}, 200);
    }
}

void QuizProgram::onRequest(platform::ipc::Request request)
{
    if (request == platform::ipc::Request::Raise)
        raiseActiveWindow();
    else
        closeActiveWindow();
}

QWidget *QuizProgram::activeWindow() const
{
    // After the exam the results are the window up: another chapter's start
    // closes them as their close box would (the Exit question).
    if (m_markerWindow && m_markerWindow->isVisible())
        return m_markerWindow.get();
    if (m_examWindow && m_examWindow->isVisible())
        return m_examWindow.get();
    if (m_welcome && m_welcome->isVisible())
        return m_welcome.get();
    return nullptr;
}

void QuizProgram::raiseActiveWindow()
{
    if (QWidget *window = activeWindow()) {
        window->raise();
        window->activateWindow();
    }
}

void QuizProgram::closeActiveWindow()
{
    if (QWidget *window = activeWindow())
        window->close();
}

} // namespace quiz
