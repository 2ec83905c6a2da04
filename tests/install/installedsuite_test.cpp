// The suite as installed: the viewer, the quizzes and the lab hand-over run
// from the installed program folder alone, each on the test's own runtime
// folder and words, and every program a case starts is ended before it
// returns.

#include "platform/clock/virtualclock.h"
#include "platform/ipc/process.h"
#include "platform/ipc/requestchannel.h"
#include "quiz/chapters/keys.h"
#include "quiz/core/key.h"
#include "quiz/core/marking.h"
#include "quiz/core/session.h"
#include "quiz/ui/examwindow.h"
#include "quiz/ui/markerwindow.h"
#include "quiz/ui/quizprogram.h"
#include "quiz/ui/welcomedialog.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"
#include "viewer/core/words.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kFolder = QStringLiteral(SUITE_PROGRAM_FOLDER);

// The chapters that had a bank when the tree was configured.
QStringList chapters() { return QStringLiteral(SUITE_CHAPTERS).split(u',', Qt::SkipEmptyParts); }

// A runtime folder, words and trace of the test's own, and the environment
// the installed programs are started with.
class InstalledSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("APPDATA"), runtime.filePath(QStringLiteral("appdata")));
        env.insert(QStringLiteral("VARNHOLT_WORD_PREFIX"), QString::fromStdString(words.prefix()));
        env.insert(QStringLiteral("MORVEND2_TRACE"), trace);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The browser engine cannot sandbox itself as root, and its start-up
        // and teardown need these to pass the address sanitizer.
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":new_delete_type_mismatch=0:fast_unwind_on_malloc=0"));
    }

    QByteArray traceText() const
    {
        QFile file(trace);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The installed viewer started as a messenger with one argument: true
    // when it ended by itself, successfully.
    bool follow(const QString &argument)
    {
        QProcess messenger;
        messenger.setProcessEnvironment(env);
        messenger.setProcessChannelMode(QProcess::ForwardedChannels);
        messenger.start(kFolder + QStringLiteral("/morvend2"), {argument});
        const bool ended = messenger.waitForStarted(testsupport::waitLeftMs()) && messenger.waitForFinished(testsupport::waitLeftMs());
        if (!ended) {
            messenger.kill();
            messenger.waitForFinished(10000);
        }
        return ended && messenger.exitStatus() == QProcess::NormalExit && messenger.exitCode() == 0;
    }

    testsupport::TempFolder runtime;
    // This process's channels and words lie where the programs' do.
    testsupport::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime.path()};
    testsupport::TestWordPrefix words;
    testsupport::ScopedEnv prefixEnv{"VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix())};
    QString trace = runtime.filePath(QStringLiteral("trace.txt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

TEST_F(InstalledSuite, ViewerShowsTheContentsPage)
{
    QProcess viewer;
    viewer.setProcessEnvironment(env);
    viewer.setProcessChannelMode(QProcess::ForwardedChannels);
    viewer.start(kFolder + QStringLiteral("/morvend2"), {});
    ASSERT_TRUE(viewer.waitForStarted(testsupport::waitLeftMs()));
    // The first page the installed viewer completes is a form of the
    // contents page from the installed course.
    static const QRegularExpression contents(QStringLiteral("page \\S*/plc[a-g]\\.mv2\\n"));
    const bool shown = testsupport::waitUntil([&] { return contents.match(QString::fromUtf8(traceText())).hasMatch(); });
    viewer.terminate();
    if (!viewer.waitForFinished(10000)) {
        viewer.kill();
        viewer.waitForFinished(10000);
    }
    EXPECT_TRUE(shown) << traceText().toStdString();
    EXPECT_FALSE(traceText().contains(" failed")) << traceText().toStdString();
}

TEST_F(InstalledSuite, EachQuizLinkStartsItsQuizWhichClosesTheOneBefore)
{
    // A browser holds the viewer's lock, so each start is a messenger.
    const platform::ipc::InstanceGuard browser = platform::ipc::InstanceGuard::acquire(QStringLiteral("morvend2"), runtime.path());
    ASSERT_TRUE(browser.isHeld());
    const auto channel = [](const QString &quiz) { return platform::ipc::requestChannelPath(quiz); };
    // Whatever the case fails on, no quiz it started outlives it.
    struct CloseQuizzes {
        ~CloseQuizzes()
        {
            for (const QString &chapter : chapters()) {
                const QString quiz = QStringLiteral("quiz") + chapter;
                if (QFile::exists(platform::ipc::requestChannelPath(quiz)))
                    (void)platform::ipc::sendRequest(quiz, platform::ipc::Request::Close);
            }
        }
    } closeQuizzes;

    ASSERT_FALSE(chapters().isEmpty());
    QString previous;
    for (const QString &chapter : chapters()) {
        const QString quiz = QStringLiteral("quiz") + chapter;
        SCOPED_TRACE(quiz.toStdString());
        ASSERT_TRUE(follow(QStringLiteral("/PRAC=") + chapter)) << traceText().toStdString();
        EXPECT_TRUE(traceText().contains((QStringLiteral("quiz ") + kFolder + u'/' + quiz).toUtf8())) << traceText().toStdString();
        ASSERT_TRUE(testsupport::waitUntil([&] { return QFile::exists(channel(quiz)); })) << traceText().toStdString();
        if (!previous.isEmpty()) {
            EXPECT_TRUE(testsupport::waitUntil([&] { return !QFile::exists(channel(previous)); })) << quiz.toStdString() << " must close " << previous.toStdString();
        }
        previous = quiz;
    }
    EXPECT_TRUE(platform::ipc::sendRequest(previous, platform::ipc::Request::Close).ok);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !QFile::exists(channel(previous)); }));
}

TEST_F(InstalledSuite, LabLinkReachesTheSimulator)
{
    const platform::ipc::InstanceGuard browser = platform::ipc::InstanceGuard::acquire(QStringLiteral("morvend2"), runtime.path());
    ASSERT_TRUE(browser.isHeld());
    // A stand-in simulator answers on the simulator's channel, so the
    // installed one is never started.
    platform::ipc::RequestListener simulator;
    ASSERT_TRUE(simulator.listen(QStringLiteral("varnholt"), runtime.path()).ok);
    QSignalSpy raised(&simulator, &platform::ipc::RequestListener::requested);
    morvend::ViewerWords viewerWords(words.prefix()); // keeps the words alive for reading

    ASSERT_TRUE(follow(QStringLiteral("Lab19_1"))) << traceText().toStdString();
    EXPECT_TRUE(testsupport::waitUntil([&] { return raised.size() == 1; }));
    EXPECT_TRUE(viewerWords.labIsOpen()) << "the lab name was handed over";
    EXPECT_TRUE(traceText().contains("lab Lab19_1")) << traceText().toStdString();
    EXPECT_FALSE(traceText().contains("starting the simulator")) << traceText().toStdString();
}

class Silent : public quiz::SoundPlayer {
public:
    void play(const QString &) override {}
};

// The answer a candidate who knows the key types: the key's first
// alternative, or for a second blank its second word.
QStringList keyWords(const QString &keyText, bool exact, bool twoBlanks)
{
    const QString separators = exact ? QStringLiteral("|/(),") : twoBlanks ? QStringLiteral("|/ ()-,") : QStringLiteral("|");
    return keyText.split(QRegularExpression(QStringLiteral("[%1]").arg(QRegularExpression::escape(separators))), Qt::SkipEmptyParts);
}

// The installed quiz19 takes no answers from outside, so its exam runs here
// on the same bank and key, through the exam and marker windows.
TEST_F(InstalledSuite, Chapter19ExamMarkedByTheRobotReportsFullMarks)
{
    platform::VirtualClock clock(1000);
    quiz::QuizProgram program;
    program.setSeed(19);
    program.setPlayer(std::make_unique<Silent>());
    ASSERT_TRUE(program.start());
    ASSERT_EQ(program.bank().chapterNumber(), 19);
    const quiz::ChapterKey *key = quiz::chapterKey(19);
    ASSERT_NE(key, nullptr);
    program.welcome()->questionsBox()->setText(QStringLiteral("30"));
    QTest::mouseClick(program.welcome()->okButton(), Qt::LeftButton);
    quiz::ExamWindow *window = program.examWindow();
    ASSERT_NE(window, nullptr);
    const quiz::Exam &exam = *program.exam();
    ASSERT_EQ(exam.count(), 30);
    for (int position = 1; position <= exam.count(); ++position) {
        ASSERT_EQ(program.session()->position(), position);
        const int b = exam.row(position).bank;
        // A computed key is worked out from the values this exam drew.
        quiz::Values drawn{};
        const QStringList values = exam.values(b);
        for (int k = 0; k < values.size() && k < int(drawn.size()); ++k)
            drawn[std::size_t(k)] = values[k].toFloat();
        const quiz::LoadedEntry entry = key->load(b, drawn);
        switch (exam.bank().type(b)) {
        case quiz::QuestionType::Single:
            for (int box = 1; box <= 5; ++box) {
                if (quiz::optionLetter(exam.row(position).order[std::size_t(box - 1)]) == entry.text)
                    QTest::mouseClick(window->control(QStringLiteral("optAnswer%1").arg(box - 1)), Qt::LeftButton);
            }
            break;
        case quiz::QuestionType::TwoTyped: {
            const QStringList words = keyWords(entry.text, entry.flags.exactKey, true);
            QTest::keyClicks(window->answer1Box(), words.value(0));
            QTest::keyClicks(window->answerBox(), words.value(1));
            break;
        }
        default:
            QTest::keyClicks(window->answerBox(), keyWords(entry.text, entry.flags.exactKey, false).value(0));
            break;
        }
        if (position < exam.count())
            QTest::mouseClick(window->control(QStringLiteral("cmdNextQ")), Qt::LeftButton);
    }
    clock.advance(7 * 60'000);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(QStringLiteral("Morvend Practice Exam - Module 19"), quiz::kExitQuestion, platform::MsgAnswer::Yes);
        QTest::mouseClick(window->control(QStringLiteral("cmdExit")), Qt::LeftButton);
    }
    quiz::MarkerWindow *marker = program.markerWindow();
    ASSERT_NE(marker, nullptr);
    const QStringList lines = marker->printedLines();
    ASSERT_GE(lines.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[1], QString(13, u' ') + QStringLiteral("Time Taken: 7 minutes.  Percent: 100 %     Module: 19"))
        << lines.join(u'\n').toStdString();
}

} // namespace
