// The course's quiz links reach the chapters' real quiz programs: the
// viewer, started as a messenger while a browser holds its lock, starts the
// chapter's quiz beside it, and a quiz of another chapter closes the one before.

#include "platform/ipc/process.h"
#include "platform/ipc/requestchannel.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <span>

namespace {

using platform::ipc::Request;

// The chapters' quizzes in the order the test follows their links.
const char *const kQuizzes[] = {"quiz11", "quiz05", "quiz01", "quiz02", "quiz03", "quiz04", "quiz06", "quiz07", "quiz08", "quiz09", "quiz10", "quiz12", "quiz13", "quiz14", "quiz19"};

TEST(QuizFromTheCourse, QuizLinksStartTheChaptersProgramsAndAnotherChapterClosesTheFirst)
{
    testsupport::TempFolder runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    testsupport::ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime.path());
    testsupport::TestWordPrefix words;
    testsupport::ScopedEnv prefix("VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix()));
    testsupport::ScopedEnv appData("APPDATA", runtime.filePath(QStringLiteral("appdata")));
    testsupport::ScopedEnv platformEnv("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
    const QString trace = runtime.filePath(QStringLiteral("trace.txt"));
    testsupport::ScopedEnv traceEnv("MORVEND2_TRACE", trace);
    const platform::ipc::InstanceGuard browser = platform::ipc::InstanceGuard::acquire(QStringLiteral("morvend2"), runtime.path());
    ASSERT_TRUE(browser.isHeld());

    // Whatever this test fails on, no quiz it started may outlive it: a
    // lingering quiz keeps the test runner's output pipe open.
    struct CloseQuizzes {
        ~CloseQuizzes()
        {
            for (const char *quiz : kQuizzes) {
                if (QFile::exists(platform::ipc::requestChannelPath(QString::fromLatin1(quiz))))
                    (void)platform::ipc::sendRequest(QString::fromLatin1(quiz), Request::Close);
            }
        }
    } closeQuizzes;

    const auto follow = [&](const char *link) {
        QProcess messenger;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The web engine's start-up keeps an allocation that only a full
        // stack walk ties to the library its leak rule names.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":new_delete_type_mismatch=0:fast_unwind_on_malloc=0"));
        messenger.setProcessEnvironment(env);
        messenger.setProcessChannelMode(QProcess::ForwardedChannels);
        messenger.start(QStringLiteral(VIEWER_PROGRAM_FOLDER "/morvend2"), {QString::fromLatin1(link)});
        return messenger.waitForStarted(testsupport::waitLeftMs()) && messenger.waitForFinished(testsupport::waitLeftMs()) && messenger.exitCode() == 0;
    };
    const auto channel = [](const char *quiz) { return platform::ipc::requestChannelPath(QString::fromLatin1(quiz)); };
    const auto runs = [&](const char *quiz) { return testsupport::waitUntil([&] { return QFile::exists(channel(quiz)); }); };
    const auto ended = [&](const char *quiz) { return testsupport::waitUntil([&] { return !QFile::exists(channel(quiz)); }); };
    const auto traceText = [&] {
        QFile file(trace);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    ASSERT_TRUE(follow("/PRAC=11"));
    EXPECT_TRUE(traceText().contains("/quiz11")) << traceText().toStdString();
    ASSERT_TRUE(runs("quiz11")) << traceText().toStdString();
    ASSERT_TRUE(follow("/PRAC=05"));
    ASSERT_TRUE(runs("quiz05")) << traceText().toStdString();
    EXPECT_TRUE(ended("quiz11")) << "chapter 5's quiz must close chapter 11's";
    EXPECT_TRUE(QFile::exists(channel("quiz05"))) << "its own chapter's quiz runs on";

    // Each further chapter's link starts its own quiz and closes the one before.
    const char *previous = "quiz05";
    for (const char *quiz : std::span(kQuizzes).subspan(2)) {
        SCOPED_TRACE(quiz);
        const QByteArray link = QByteArray("/PRAC=") + (quiz + 4);
        ASSERT_TRUE(follow(link.constData()));
        EXPECT_TRUE(traceText().contains(QByteArray("/") + quiz)) << traceText().toStdString();
        ASSERT_TRUE(runs(quiz)) << traceText().toStdString();
        EXPECT_TRUE(ended(previous)) << quiz << " must close " << previous;
        previous = quiz;
    }

    EXPECT_TRUE(platform::ipc::sendRequest(QString::fromLatin1(previous), Request::Close).ok);
    EXPECT_TRUE(ended(previous));
}

} // namespace
