// The fixture-built quiz as a real process: one copy per chapter, and the
// other chapters' quizzes asked to close at its start.

#include "platform/ipc/requestchannel.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::ipc::Request;

class QuizProcess : public ::testing::Test {
protected:
    testsupport::TempFolder runtime;
    testsupport::ScopedEnv env{"XDG_RUNTIME_DIR", runtime.path()};
    testsupport::TestWordPrefix words;
    testsupport::ScopedEnv prefix{"VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix())};
    testsupport::ScopedEnv platformEnv{"QT_QPA_PLATFORM", QStringLiteral("offscreen")};

    void start(QProcess &quiz)
    {
        quiz.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        quiz.setProcessChannelMode(QProcess::MergedChannels);
        quiz.start(QStringLiteral(QUIZ_PROGRAM), {});
        ASSERT_TRUE(quiz.waitForStarted(testsupport::waitLeftMs()));
    }

    // Waits until a quiz listens on its channel, that is, has started up.
    bool listening(const QString &program)
    {
        const QString path = platform::ipc::requestChannelPath(program);
        return testsupport::waitUntil([&] { return QFile::exists(path); });
    }

    void closeAndWait(QProcess &quiz)
    {
        ASSERT_TRUE(platform::ipc::sendRequest(QStringLiteral("quiz07"), Request::Close));
        EXPECT_TRUE(quiz.waitForFinished(testsupport::waitLeftMs())) << quiz.readAll().toStdString();
        EXPECT_EQ(quiz.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(quiz.exitCode(), 0) << quiz.readAll().toStdString();
    }
};

TEST_F(QuizProcess, ASecondCopyEndsAtOnceAndTheFirstRunsOn)
{
    QProcess first;
    start(first);
    ASSERT_TRUE(listening(QStringLiteral("quiz07"))) << first.readAll().toStdString();
    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(testsupport::waitLeftMs()));
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    closeAndWait(first);
}

TEST_F(QuizProcess, StartClosesAnotherChaptersQuizAndNotItsOwn)
{
    platform::ipc::RequestListener chapter3;
    ASSERT_TRUE(chapter3.listen(QStringLiteral("quiz03")));
    QSignalSpy requests(&chapter3, &platform::ipc::RequestListener::requested);
    QProcess quiz;
    start(quiz);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !requests.isEmpty(); })) << quiz.readAll().toStdString();
    EXPECT_EQ(requests[0][0].value<Request>(), Request::Close);
    ASSERT_TRUE(listening(QStringLiteral("quiz07")));
    QTest::qWait(300);
    EXPECT_EQ(quiz.state(), QProcess::Running); // its own chapter's window stays
    closeAndWait(quiz);
}

} // namespace
