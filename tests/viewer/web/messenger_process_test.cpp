#include "platform/ipc/process.h"
#include "platform/ipc/requestchannel.h"
#include "shared/words.h"
#include "tests/support/shakewords.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"
#include "tests/viewer/web/webtestsupport.h"
#include "viewer/core/words.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include <signal.h>



namespace morvend {
namespace {

// The built viewer started as a messenger: another instance holds the
// viewer's lock, the words and channels are the test's own.
struct MessengerRun {
    testsupport::TempFolder runtime;
    testsupport::TestWordPrefix words;
    platform::ipc::InstanceGuard browser;
    QProcess process;

    MessengerRun()
    {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        browser = platform::ipc::InstanceGuard::acquire("morvend2", runtime.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("APPDATA", runtime.filePath("appdata"));
        env.insert("VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix()));
        // The test's own words and channels lie where the messenger's do and carry the same run prefix as the messenger's.
        runtime.env().set("VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix()));
        runtime.env().set("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The engine's start-up keeps an allocation that only a full stack
        // walk ties to the library its leak rule names.
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":fast_unwind_on_malloc=0");
        process.setProcessEnvironment(env);
    }
    // Started with arguments, it ends by itself.
    bool ends(const QStringList &arguments)
    {
        process.start(testing::kProgramFolder + "/morvend2", arguments);
        return process.waitForStarted(testsupport::waitLeftMs()) && process.waitForFinished(testsupport::waitLeftMs());
    }
};

TEST(MessengerProcess, LabHandedToARunningSimulatorEndsAtOnce)
{
    MessengerRun run;
    ASSERT_TRUE(run.browser.isHeld());
    // The simulator's side: it answers raise requests on its channel.
    platform::ipc::RequestListener simulator;
    ASSERT_TRUE(simulator.listen("varnholt", run.runtime.path()).ok);
    QSignalSpy raised(&simulator, &platform::ipc::RequestListener::requested);
    ViewerWords words(run.words.prefix()); // keeps the words alive for reading

    run.process.start(testing::kProgramFolder + "/morvend2", {"Lab05_1"});
    ASSERT_TRUE(run.process.waitForStarted(testsupport::waitLeftMs()));
    EXPECT_TRUE(testsupport::waitUntil([&] { return run.process.state() == QProcess::NotRunning; }))
        << "the messenger must end once the simulator answered";
    EXPECT_TRUE(testsupport::waitUntil([&] { return raised.size() == 1; }));
    EXPECT_TRUE(words.labIsOpen()) << "the name was handed over";
    platform::ipc::SharedWord prev = platform::ipc::SharedWord::open(run.words.prefix(), "VarnholtPrev", 1);
    EXPECT_EQ(prev.load8(), 1);
}

TEST(MessengerProcess, RefusedQuizEndsWithoutStartingAnything)
{
    MessengerRun run;
    // A chapter of 20 names no quiz; the refusal's box would block an
    // unattended run, so the quiet refusal of a pop-up without sizes stands
    // for the path that ends at once.
    EXPECT_TRUE(run.ends({"/POPJPG=a.mv2"}));
    EXPECT_EQ(run.process.exitCode(), 0) << run.process.readAllStandardError().toStdString();
}


TEST(MessengerProcess, PopUpShowsItsPageUntilEnded)
{
    MessengerRun run;
    QProcessEnvironment env = run.process.processEnvironment();
    const QString trace = run.runtime.filePath("trace.txt");
    env.insert("MORVEND2_TRACE", trace);
    run.process.setProcessEnvironment(env);
    // The smoke folder's viewer shows the fixture course's pop-up page.
    run.process.start(QStringLiteral(VIEWER_SMOKE_FOLDER) + "/morvend2", {"/POPJPG=pop0501.mv2", "/W=400", "/H=300"});
    ASSERT_TRUE(run.process.waitForStarted(testsupport::waitLeftMs()));
    auto traced = [&] {
        QFile file(trace);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    EXPECT_TRUE(testsupport::waitUntil([&] { return traced().contains("popup course://local/morvend2/pop0501.mv2"); }))
        << traced().toStdString();
    EXPECT_EQ(run.process.state(), QProcess::Running) << "the pop-up lives until a click or key";
    run.process.kill();
    run.process.waitForFinished(10000);
}


TEST(BrowserProcess, ACloseRequestEndsAFirstInstanceStartedWithArguments)
{
    testsupport::TempFolder runtime;
    testsupport::TestWordPrefix words;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("APPDATA", runtime.filePath("appdata"));
    env.insert("VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":fast_unwind_on_malloc=0");
    process.setProcessEnvironment(env);
    testsupport::ScopedEnv same("VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix()));
    // Started with arguments, the first instance is the browser and its
    // close asks nothing: a close request ends it.
    process.start(testing::kProgramFolder + "/morvend2", {"Lab05_1"});
    ASSERT_TRUE(process.waitForStarted(testsupport::waitLeftMs()));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            return platform::ipc::sendRequest("morvend2", platform::ipc::Request::Raise, runtime.path()).ok;
        }))
        << "the browser listens on its channel";
    EXPECT_TRUE(platform::ipc::sendRequest("morvend2", platform::ipc::Request::Close, runtime.path()).ok);
    EXPECT_TRUE(process.waitForFinished(testsupport::waitLeftMs())) << "the close request ends the viewer";
    if (process.state() != QProcess::NotRunning)
        process.kill();
}

// Another program of the user truncates, grows and refills the viewer's
// words while it runs (the lab panel and the sound requests poll them): the
// viewer runs on (a mapped word made smaller used to end it with SIGBUS)
// and still ends on a close request.
TEST(BrowserProcess, TheViewerRunsOnWhileItsWordsAreMadeSmaller)
{
    testsupport::TempFolder runtime;
    testsupport::TestWordPrefix words;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("APPDATA", runtime.filePath("appdata"));
    env.insert("VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":fast_unwind_on_malloc=0");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    testsupport::ScopedEnv same("VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix()));
    testsupport::ScopedEnv here("XDG_RUNTIME_DIR", runtime.path());
    process.start(testing::kProgramFolder + "/morvend2", {"Lab05_1"});
    ASSERT_TRUE(process.waitForStarted(testsupport::waitLeftMs()));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            return platform::ipc::sendRequest("morvend2", platform::ipc::Request::Raise, runtime.path()).ok;
        }))
        << "the browser listens on its channel";
    // A loaded machine shakes fewer times a second: shake on in rounds.
    int truncations = 0;
    for (int round = 0; round < 4 && truncations <= 100; ++round)
        truncations += testsupport::shakeWords(words.prefix(), 2500);
    EXPECT_GT(truncations, 100);
    // The viewer has read its words since: it takes a sound request (the
    // stop, which plays nothing) by zeroing the word's first byte.
    platform::ipc::SharedWord wav = platform::ipc::SharedWord::open(words.prefix(), "MV2wav", shared::kNameWordSize);
    ASSERT_TRUE(wav.isMapped());
    const char16_t stop[] = u"v0000";
    ASSERT_EQ(wav.writeBytes(stop, 10), 10u);
    EXPECT_TRUE(testsupport::waitUntil("the viewer takes a sound request after its words were cut",
                                       [&] { return wav.load8() == 0 || process.state() == QProcess::NotRunning; }));
    EXPECT_EQ(process.state(), QProcess::Running) << "the viewer ended:\n" << process.readAll().toStdString();
    EXPECT_TRUE(platform::ipc::sendRequest("morvend2", platform::ipc::Request::Close, runtime.path()).ok);
    EXPECT_TRUE(process.waitForFinished(testsupport::waitLeftMs())) << "the close request ends the viewer";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    if (process.state() != QProcess::NotRunning)
        process.kill();
}

TEST(BrowserProcess, ACloseRequestToAFirstInstanceWithoutArgumentsAsksAndKeepsItRunning)
{
    testsupport::TempFolder runtime;
    testsupport::TestWordPrefix words;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    runtime.writeFile("appdata/Brenmark/morvend2/history.mv2", "\"plca.mv2\"\r\n");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("APPDATA", runtime.filePath("appdata"));
    env.insert("VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":fast_unwind_on_malloc=0");
    process.setProcessEnvironment(env);
    testsupport::ScopedEnv same("VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix()));
    // Ended whatever fails below: the quit question would keep it for ever.
    struct Ender {
        QProcess &p;
        ~Ender()
        {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished(10000);
            }
        }
    } ender{process};
    process.start(testing::kProgramFolder + "/morvend2", QStringList{});
    ASSERT_TRUE(process.waitForStarted(testsupport::waitLeftMs()));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            return platform::ipc::sendRequest("morvend2", platform::ipc::Request::Raise, runtime.path()).ok;
        }))
        << "the browser listens on its channel";
    // Started without arguments, a close is the close box: the quit question
    // comes and waits for the student, so the viewer stays and still answers.
    EXPECT_TRUE(platform::ipc::sendRequest("morvend2", platform::ipc::Request::Close, runtime.path()).ok);
    EXPECT_FALSE(process.waitForFinished(3000)) << "ended without its question";
    EXPECT_EQ(process.state(), QProcess::Running);
    EXPECT_TRUE(platform::ipc::sendRequest("morvend2", platform::ipc::Request::Raise, runtime.path()).ok);
    EXPECT_TRUE(QFile::exists(runtime.filePath("appdata/Brenmark/morvend2/history.mv2")))
        << "nothing is deleted before the answer";
}

// The viewer of the smoke folder hands a lab to the stand-in simulator
// beside it: not running at first, it is started, answers the raise, takes
// the name and writes its project path back; an end request ends it.
TEST(SmokeLab, AMessengerStartsTheSimulatorThatTakesTheLab)
{
    MessengerRun run;
    ASSERT_TRUE(run.browser.isHeld());
    const QString log = run.runtime.filePath("varnholt.log");
    QProcessEnvironment env = run.process.processEnvironment();
    env.insert("FAKE_VARNHOLT_LOG", log);
    run.process.setProcessEnvironment(env);
    ViewerWords words(run.words.prefix());
    auto logged = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The stand-in is ended by its process id whatever fails below.
    struct Ender {
        std::function<QString()> logged;
        ~Ender()
        {
            const QRegularExpressionMatch pid = QRegularExpression("pid (\\d+)").match(logged());
            if (pid.hasMatch() && ::kill(pid.captured(1).toInt(), 0) == 0)
                ::kill(pid.captured(1).toInt(), SIGKILL);
        }
    } ender{logged};

    run.process.start(QStringLiteral(VIEWER_SMOKE_FOLDER) + "/morvend2", {"Lab05_1"});
    ASSERT_TRUE(run.process.waitForStarted(testsupport::waitLeftMs()));
    EXPECT_TRUE(run.process.waitForFinished(testsupport::waitLeftMs())) << "the messenger ends once the simulator answers";
    EXPECT_EQ(run.process.exitCode(), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return logged().contains("lab Lab05_1\n"); })) << logged().toStdString();
    EXPECT_TRUE(logged().contains("raise\n")) << "the messenger asked the started simulator to come forward";
    EXPECT_TRUE(logged().contains("shown maximised\n")) << "the simulator started for a lab fills the screen";
    EXPECT_TRUE(testsupport::waitUntil([&] { return words.labIsOpen(); })) << "the path was written back";
    platform::ipc::SharedWord name = platform::ipc::SharedWord::open(run.words.prefix(), "VarnholtName", 255);
    std::array<unsigned char, 255> bytes{};
    (void)name.readBytes(bytes.data(), bytes.size());
    EXPECT_EQ(textOfUtf16(bytes.data(), bytes.size()), "/home/student/Brenmark/Varnholt/Ladders/Lab05_1.V5X");

    words.ShutOffMorvend();
    EXPECT_TRUE(testsupport::waitUntil([&] { return logged().contains("end\n"); })) << "the end request reached it";
}

} // namespace
} // namespace morvend
