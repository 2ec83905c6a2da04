// Smoke of the chapters' own quizzes against the built viewer on the sample
// course: each chapter's course link starts its quiz, and a Hint on a
// question of its bank plays the narration of that question's section.

#include "platform/ipc/process.h"
#include "platform/ipc/requestchannel.h"
#include "quiz/core/exam.h"
#include "quiz/core/hint.h"
#include "quiz/core/session.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using platform::ipc::Request;

// The chapters whose banks this smoke covers.
const char *const kChapters[] = {"15", "16", "17", "18"};

QString quizOf(const char *chapter) { return QStringLiteral("quiz") + QString::fromLatin1(chapter); }

// A private runtime folder and word prefix, with the viewer's trace in it.
class ChapterQuizSmoke : public testing::Test {
protected:
    ChapterQuizSmoke() { QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    // Whatever a test fails on, no quiz or viewer it started may outlive
    // it: a lingering program keeps the test runner's output pipe open.
    ~ChapterQuizSmoke() override
    {
        for (const char *chapter : kChapters) {
            if (QFile::exists(channel(quizOf(chapter))))
                (void)platform::ipc::sendRequest(quizOf(chapter), Request::Close);
        }
        if (m_viewer.state() != QProcess::NotRunning) {
            m_viewer.terminate();
            if (!m_viewer.waitForFinished(10000)) {
                m_viewer.kill();
                EXPECT_TRUE(m_viewer.waitForFinished(10000));
            }
        }
    }

    QProcessEnvironment viewerEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        // The web engine's start-up keeps an allocation that only a full
        // stack walk ties to the library its leak rule names.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
            env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":new_delete_type_mismatch=0:fast_unwind_on_malloc=0"));
        return env;
    }
    // The viewer as a messenger, handed a course link, while this test
    // holds the browser's lock.
    bool follow(const QString &link)
    {
        QProcess messenger;
        messenger.setProcessEnvironment(viewerEnvironment());
        messenger.setProcessChannelMode(QProcess::ForwardedChannels);
        messenger.start(QStringLiteral(VIEWER_PROGRAM_FOLDER "/morvend2"), {link});
        return messenger.waitForStarted(testsupport::waitLeftMs()) && messenger.waitForFinished(testsupport::waitLeftMs()) && messenger.exitCode() == 0;
    }
    // The viewer as the course browser, showing its first page.
    bool browse()
    {
        m_viewer.setProcessEnvironment(viewerEnvironment());
        m_viewer.setProcessChannelMode(QProcess::ForwardedChannels);
        m_viewer.start(QStringLiteral(VIEWER_PROGRAM_FOLDER "/morvend2"), {});
        return m_viewer.waitForStarted(testsupport::waitLeftMs()) && testsupport::waitUntil([&] { return traceText().contains("page "); });
    }
    bool viewerEnded() { return m_viewer.state() == QProcess::NotRunning; }
    static QString channel(const QString &quiz) { return platform::ipc::requestChannelPath(quiz); }
    static bool runs(const QString &quiz)
    {
        return testsupport::waitUntil([&] { return QFile::exists(channel(quiz)); });
    }
    static bool ended(const QString &quiz)
    {
        return testsupport::waitUntil([&] { return !QFile::exists(channel(quiz)); });
    }
    QByteArray traceText() const
    {
        QFile file(m_trace);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    const std::string &prefix() const { return m_words.prefix(); }

private:
    testsupport::TempFolder m_runtime;
    testsupport::ScopedEnv m_runtimeEnv {"XDG_RUNTIME_DIR", m_runtime.path()};
    testsupport::TestWordPrefix m_words;
    testsupport::ScopedEnv m_prefix {"VARNHOLT_WORD_PREFIX", QString::fromStdString(m_words.prefix())};
    testsupport::ScopedEnv m_appData {"APPDATA", m_runtime.filePath(QStringLiteral("appdata"))};
    testsupport::ScopedEnv m_platform {"QT_QPA_PLATFORM", QStringLiteral("offscreen")};
    QString m_trace = m_runtime.filePath(QStringLiteral("trace.txt"));
    testsupport::ScopedEnv m_traceEnv {"MORVEND2_TRACE", m_trace};
    QProcess m_viewer;
};

// Each chapter's link starts its own quiz, which closes the one before.
TEST_F(ChapterQuizSmoke, EachChaptersLinkStartsItsQuiz)
{
    const platform::ipc::InstanceGuard browser = platform::ipc::InstanceGuard::acquire(QStringLiteral("morvend2"));
    ASSERT_TRUE(browser.isHeld());
    QString previous;
    for (const char *chapter : kChapters) {
        SCOPED_TRACE(chapter);
        const QString quiz = quizOf(chapter);
        ASSERT_TRUE(follow(QStringLiteral("/PRAC=") + QString::fromLatin1(chapter)));
        EXPECT_TRUE(traceText().contains(("/" + quiz).toUtf8())) << traceText().toStdString();
        ASSERT_TRUE(runs(quiz)) << traceText().toStdString();
        if (!previous.isEmpty()) {
            EXPECT_TRUE(ended(previous)) << "a quiz of another chapter must close " << previous.toStdString();
        }
        previous = quiz;
    }
    EXPECT_TRUE(platform::ipc::sendRequest(previous, Request::Close).ok);
    EXPECT_TRUE(ended(previous));
}

class SilentMarker : public quiz::Marker {
public:
    bool markOne(int) override { return false; }
};

class SilentPlayer : public quiz::SoundPlayer {
public:
    void play(const QString &) override { }
};

// A Hint on the question an exam shows first plays the narration of that
// question's section, for exams of two seeds in each chapter. Each hint is
// sent once the viewer has played the one before (its trace line came): a
// request written over one the viewer has not read yet is lost, as an
// Escape between two hints would be, so none is sent here (the stop is
// judged by QuizHintThroughTheViewer). The viewer keeps answering for all
// eight: a viewer that stops after some hints fails here with its trace.
TEST_F(ChapterQuizSmoke, HintOnABanksQuestionPlaysItsSectionsNarration)
{
    ASSERT_TRUE(browse()) << "the viewer showed no page";
    for (const char *chapter : kChapters) {
        SCOPED_TRACE(chapter);
        QFile file(QStringLiteral(QUIZ_CHAPTERS "/%1/bank.txt").arg(QString::fromLatin1(chapter)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const quiz::BankLoad load = quiz::loadBank(file.readAll());
        ASSERT_TRUE(load.ok());
        for (std::uint64_t seed : {3, 29}) {
            quiz::Exam exam = quiz::Exam::setUp(load.bank, 30, seed, 0);
            const std::optional<QString> code = quiz::hintCode(load.bank.field(exam.row(1).bank, quiz::field::kSection));
            ASSERT_TRUE(code.has_value());
            const QByteArray wav = QStringLiteral("c%1/%2.wav").arg(code->mid(1, 2), *code).toUtf8();
            const qsizetype played = traceText().count(wav);
            quiz::HintWord hints;
            hints.open(prefix(), quizOf(chapter));
            ASSERT_TRUE(hints.isOpen());
            SilentMarker marker;
            SilentPlayer player;
            quiz::ExamSession session(exam, {30, 45, QString::fromLatin1(chapter)}, hints, marker, player, QString());
            session.start();
            session.hint();
            // The viewer plays the narration in its own process, which a
            // loaded machine (the whole suite running beside it) can hold
            // up for seconds.
            ASSERT_TRUE(testsupport::waitUntil(
                "the viewer plays " + wav.toStdString(),
                [&] { return traceText().count(wav) > played || viewerEnded(); },
                [&] { return traceText().toStdString(); }));
            ASSERT_FALSE(viewerEnded()) << "the viewer ended before it played " << wav.toStdString() << ":\n"
                                        << traceText().toStdString();
        }
    }
}

} // namespace
