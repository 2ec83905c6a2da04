#include "platform/clock/virtualclock.h"
#include "platform/ipc/sharedword.h"
#include "platform/ipc/windowraiser.h"
#include "shared/words.h"
#include "tests/support/childprocess.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"
#include "viewer/core/labhandover.h"
#include "viewer/core/mediasink.h"
#include "viewer/core/trace.h"
#include "viewer/core/wordpoll.h"
#include "viewer/core/words.h"
#include "viewer/ui/labpanel.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

#include <unistd.h>

namespace morvend {
namespace {

using platform::ipc::SharedWord;

// What the player was asked, in order.
struct RecordingMedia : MediaSink {
    QStringList calls;
    void playVideo(const QString &source) override { calls << "video " + source; }
    void playNarration(const QString &source) override { calls << "narration " + source; }
    void stopAll() override { calls << "stop"; }
};

SharedWord word(const std::string &prefix, std::string_view name, std::size_t size)
{
    return SharedWord::open(prefix, name, size);
}

// Writes text as a quiz does: UTF-16LE, the rest of the word zero.
void writeText(SharedWord &target, const QString &text)
{
    std::array<unsigned char, shared::kNameWordSize> bytes{};
    for (qsizetype i = 0; i < text.size() && 2 * std::size_t(i) + 1 < bytes.size(); ++i) {
        bytes[2 * i] = text.at(i).unicode() & 0xff;
        bytes[2 * i + 1] = text.at(i).unicode() >> 8;
    }
    ASSERT_EQ(target.writeBytes(bytes.data(), bytes.size()), bytes.size());
}

struct Poller {
    testsupport::TestWordPrefix words;
    platform::VirtualClock clock;
    ViewerWords viewer{words.prefix()};
    RecordingMedia media;
    Trace trace;
    QList<bool> panel;
    WordPoll poll{viewer, media, "course://local/morvend2/", trace, [this](bool open) { panel << open; }};
    SharedWord wav = word(words.prefix(), shared::kMv2WavWord.name, shared::kNameWordSize);

    Poller() { poll.start(); }
};

TEST(WordPoll, SoundRequestsOfAQuiz)
{
    struct Case {
        const char *code;
        QStringList calls;
    };
    const Case cases[] = {
        {"v0503", {"narration course://local/morvend2/c05/v0503.wav"}},
        {"  v1104 ", {"narration course://local/morvend2/c11/v1104.wav"}},
        {"v0000", {"stop"}},
        {"v05/../x", {}},
        {"x0503", {}},
        {"v123", {}},
        {"v12345", {}},
        {"V0503", {}},
    };
    for (const Case &c : cases) {
        Poller p;
        writeText(p.wav, QString::fromLatin1(c.code));
        p.clock.advance(999);
        EXPECT_TRUE(p.media.calls.isEmpty()) << c.code << ": before the second is up";
        p.clock.advance(1);
        EXPECT_EQ(p.media.calls, c.calls) << c.code;
        EXPECT_EQ(p.wav.load8(), 0) << c.code << ": taken, valid or not";
        p.clock.advance(1000);
        EXPECT_EQ(p.media.calls, c.calls) << c.code << ": taken once";
    }
}

TEST(WordPoll, ALaterRequestReplacesAnEarlierOne)
{
    Poller p;
    writeText(p.wav, "v0503");
    writeText(p.wav, "v1104");
    p.clock.advance(1000);
    EXPECT_EQ(p.media.calls, QStringList{"narration course://local/morvend2/c11/v1104.wav"});
    writeText(p.wav, "v0503");
    writeText(p.wav, "v0503");
    p.clock.advance(1000);
    EXPECT_EQ(p.media.calls.size(), 2) << "written twice, played once";
}

TEST(WordPoll, PanelFollowsTheSimulatorsName)
{
    Poller p;
    SharedWord name = word(p.words.prefix(), "VarnholtName", shared::kNameWordSize);
    p.clock.advance(1000);
    writeText(name, "/home/s/Brenmark/Varnholt/Ladders/Lab05_1.V5X");
    p.clock.advance(1000);
    p.viewer.ShutOffWithfile();
    p.clock.advance(1000);
    EXPECT_EQ(p.panel, (QList<bool>{false, true, false}));
}

// Another program of the user truncates the viewer's words while it runs:
// the lab panel stays as it was, no sound request is made up, and the next
// hand-over gives the words their size back. Without the guard the first
// poll ends the test program with SIGBUS.
TEST(WordPoll, WordsMadeSmallerUnderTheViewerLeaveThePanelAndRecoverOnTheNextHandOver)
{
    Poller p;
    SharedWord name = word(p.words.prefix(), "VarnholtName", shared::kNameWordSize);
    SharedWord prev = word(p.words.prefix(), "VarnholtPrev", 1);
    writeText(name, "/home/s/Brenmark/Varnholt/Ladders/Lab05_1.V5X");
    p.clock.advance(1000);
    for (const char *w : {"VarnholtName", "VarnholtPrev", "VarnholtEnd", shared::kMv2WavWord.name.data()})
        ASSERT_EQ(::truncate(platform::ipc::wordPath(p.words.prefix(), w).c_str(), 0), 0) << w;
    p.clock.advance(1000);
    EXPECT_EQ(p.panel, (QList<bool>{true, true})) << "the panel stays while the name cannot be read";
    EXPECT_TRUE(p.media.calls.isEmpty());

    EXPECT_TRUE(p.viewer.handOverLab("Lab05_2"));
    std::array<unsigned char, shared::kNameWordSize> bytes{};
    ASSERT_EQ(name.readBytes(bytes.data(), bytes.size()), bytes.size());
    EXPECT_EQ(textOfUtf16(bytes.data(), bytes.size()), "Lab05_2");
    EXPECT_EQ(prev.load8(), 1);
    writeText(p.wav, "v0503");
    p.clock.advance(1000);
    EXPECT_EQ(p.media.calls.size(), 1) << "the sound word serves again once written";
}

TEST(LabHandOverWords, TheSimulatorSeesTheNameAndTheViewerSeesThePathBack)
{
    testsupport::TestWordPrefix words;
    const std::string prefix = words.prefix();
    platform::VirtualClock clock;
    ViewerWords viewer(prefix);
    viewer.clearEndRequest();
    EXPECT_TRUE(viewer.handOverLab("Lab05_1"));

    // The child plays the simulator with the words alone.
    const auto seen = testsupport::runInChild([prefix] {
        SharedWord prev = SharedWord::open(prefix, "VarnholtPrev", 1);
        SharedWord name = SharedWord::open(prefix, "VarnholtName", shared::kNameWordSize);
        std::array<unsigned char, shared::kNameWordSize> bytes{};
        if (name.readBytes(bytes.data(), bytes.size()) != bytes.size())
            return std::string("no name");
        std::string text;
        bool padded = true;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const char c = char(bytes[i]);
            if (bytes[i + 1] != 0)
                padded = false;
            if (i / 2 >= 7 && c != ' ')
                padded = false;
            text += c;
        }
        // The odd last byte is the low byte of a blank.
        padded = padded && bytes[254] == ' ';
        const int flag = prev.load8();
        prev.store8(0);
        const char path[] = "/s/Ladders/Lab05_1.V5X";
        std::array<unsigned char, shared::kNameWordSize> back{};
        for (std::size_t i = 0; path[i]; ++i)
            back[2 * i] = static_cast<unsigned char>(path[i]);
        name.writeBytes(back.data(), back.size());
        return std::to_string(flag) + " " + text.substr(0, 7) + (padded ? " padded" : " unpadded");
    });
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, "1 Lab05_1 padded");

    RecordingMedia media;
    Trace trace;
    LabPanel panel({[&viewer] { viewer.ShutOffWithfile(); },
                    [&viewer] { viewer.ShutOffMorvend(); }});
    WordPoll poll(viewer, media, "course://local/morvend2/", trace, [&panel](bool open) {
        if (open)
            panel.showOnScreen();
        else
            panel.hide();
    });
    poll.start();
    clock.advance(1000);
    ASSERT_TRUE(panel.isVisible()) << "the path written back shows the panel";
    EXPECT_EQ(panel.pos().x(), panel.screen()->geometry().width() - 322);
    EXPECT_EQ(panel.pos().y(), 0);
    EXPECT_EQ(panel.size(), QSize(178, 65));

    // Left button: the tip while held, then back to the course.
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(panel.tipShown());
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(panel.isVisible());
    const auto emptied = testsupport::runInChild([prefix] {
        SharedWord name = SharedWord::open(prefix, "VarnholtName", shared::kNameWordSize);
        std::array<unsigned char, shared::kNameWordSize> bytes{};
        if (name.readBytes(bytes.data(), bytes.size()) != bytes.size())
            return std::string("no name");
        for (unsigned char b : bytes)
            if (b != 0)
                return std::string("not empty");
        return std::string("255 zero bytes");
    });
    EXPECT_EQ(emptied, std::string("255 zero bytes"));
}

TEST(LabHandOverWords, QuitFromThePanelAsksTheSimulatorToEndAndKeepsTheHistory)
{
    testsupport::TestWordPrefix words;
    const std::string prefix = words.prefix();
    testsupport::TempFolder user;
    const QString history = user.writeFile("history.mv2", "\"plca.mv2\"\r\n");
    ViewerWords viewer(prefix);
    viewer.clearEndRequest();
    int ended = 0;
    LabPanel panel({[] {}, [&] {
                        viewer.ShutOffMorvend();
                        ++ended;
                    }});
    panel.showOnScreen();
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox("Morvend", "Are you sure you want to quit?", platform::MsgButtons::YesNo,
                          platform::MsgIcon::Question, platform::MsgAnswer::No);
        QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mousePress(&panel, Qt::RightButton, {}, QPoint(20, 20));
        EXPECT_FALSE(panel.tipShown()) << "No hides the tip";
        EXPECT_EQ(ended, 0);
        ASSERT_EQ(dialogs.boxes().size(), 1);
        EXPECT_EQ(dialogs.boxes().at(0).offsetX, -150);
        EXPECT_EQ(dialogs.boxes().at(0).offsetY, 80);
    }
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox("Morvend", "Are you sure you want to quit?", platform::MsgAnswer::Yes);
        QTest::mousePress(&panel, Qt::RightButton, {}, QPoint(20, 20));
    }
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(QFile::exists(history));

    // A messenger started now leaves the pending end request alone.
    ViewerWords messenger(prefix);
    EXPECT_TRUE(messenger.handOverLab("Lab05_2"));
    const auto end = testsupport::runInChild([prefix] {
        SharedWord end = SharedWord::open(prefix, "VarnholtEnd", 1);
        return std::to_string(end.load8());
    });
    EXPECT_EQ(end, std::string("1"));
}

TEST(LabHandOverWords, NamesFillTheWordExactly)
{
    testsupport::TestWordPrefix words;
    ViewerWords viewer(words.prefix());
    EXPECT_TRUE(viewer.handOverLab(QString(127, 'L')));
    SharedWord name = word(words.prefix(), "VarnholtName", shared::kNameWordSize);
    std::array<unsigned char, shared::kNameWordSize> bytes{};
    ASSERT_EQ(name.readBytes(bytes.data(), bytes.size()), bytes.size());
    EXPECT_EQ(textOfUtf16(bytes.data(), bytes.size()), QString(127, 'L'));
    // A shorter name after it leaves no tail of the longer one.
    EXPECT_TRUE(viewer.handOverLab("PLC0000"));
    ASSERT_EQ(name.readBytes(bytes.data(), bytes.size()), bytes.size());
    EXPECT_EQ(textOfUtf16(bytes.data(), bytes.size()), "PLC0000");
}

struct Wait {
    platform::VirtualClock clock;
    testsupport::TestWordPrefix words;
    ViewerWords viewer{words.prefix()};
    Trace trace;
    int raises = 0;
    int starts = 0;
    bool finished = false;
};

TEST(SimulatorWait, AnswerOnTheFifthTick)
{
    Wait w;
    LabHandOver handOver(
        w.viewer, [&] { return ++w.raises == 6; }, [&] { ++w.starts; }, nullptr, w.trace);
    QObject::connect(&handOver, &LabHandOver::finished, [&] { w.finished = true; });
    handOver.run("Lab05_1");
    EXPECT_EQ(w.starts, 1);
    w.clock.advance(4000);
    EXPECT_FALSE(w.finished);
    w.clock.advance(1000);
    EXPECT_TRUE(w.finished);
    EXPECT_EQ(handOver.launchTries(), 5);
    w.clock.advance(30000);
    EXPECT_EQ(w.raises, 6) << "no asking after the answer";
}

TEST(SimulatorWait, RunningSimulatorAnswersAtOnce)
{
    Wait w;
    LabHandOver handOver(
        w.viewer, [&] { return ++w.raises > 0; }, [&] { ++w.starts; }, nullptr, w.trace);
    QObject::connect(&handOver, &LabHandOver::finished, [&] { w.finished = true; });
    handOver.run("PLC0000");
    EXPECT_TRUE(w.finished);
    EXPECT_EQ(w.starts, 0);
}

TEST(SimulatorWait, NoAnswerGivesTheMessageOnTick21)
{
    for (const bool programMissing : {false, true}) {
        Wait w;
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox("Pendrel", "Could not find Varnholt. Please retry or run Setup on the USB.",
                          platform::MsgButtons::OK, platform::MsgIcon::Critical, platform::MsgAnswer::OK);
        // A missing program starts nothing; a started one never answers.
        LabHandOver handOver(
            w.viewer, [&] { return ++w.raises, false; }, [&] { w.starts += programMissing ? 0 : 1; }, nullptr,
            w.trace);
        QObject::connect(&handOver, &LabHandOver::finished, [&] { w.finished = true; });
        handOver.run("Lab05_1");
        w.clock.advance(20000);
        EXPECT_FALSE(w.finished);
        EXPECT_TRUE(dialogs.boxes().isEmpty());
        w.clock.advance(1000);
        EXPECT_TRUE(w.finished);
        EXPECT_EQ(w.raises, 21) << "asked at the hand-over and on ticks 1 to 20";
        ASSERT_EQ(dialogs.boxes().size(), 1);
        EXPECT_EQ(dialogs.boxes().at(0).offsetX, 100);
        EXPECT_EQ(dialogs.boxes().at(0).offsetY, 80);
    }
}

TEST(SimulatorRaise, ARaiseRequestRestoresAMinimisedWindow)
{
    testsupport::TempFolder runtime;
    QWidget window;
    window.setWindowTitle("Varnholt");
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    platform::ipc::WindowRaiser raiser(window);
    ASSERT_TRUE(raiser.listen("varnholt", runtime.path()).ok);
    ASSERT_TRUE(platform::ipc::sendRequest("varnholt", platform::ipc::Request::Raise, runtime.path()).ok);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !window.isMinimized(); }));
    EXPECT_TRUE(window.isVisible());
}

TEST(LabPanelScreenshots, FaceAndTip)
{
    LabPanel panel({[] {}, [] {}});
    panel.showOnScreen();
    const QImage face = panel.grab().toImage();
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(20, 20));
    const QImage tip = panel.grab().toImage();
    QTest::mouseRelease(&panel, Qt::RightButton, {}, QPoint(20, 20)); // another button: nothing
    EXPECT_TRUE(panel.isVisible());
    EXPECT_NE(face, tip);
    EXPECT_EQ(face.size(), QSize(178, 65));
    EXPECT_TRUE(face.save(QDir::current().filePath("viewer-labpanel-face.png")));
    EXPECT_TRUE(tip.save(QDir::current().filePath("viewer-labpanel-tip.png")));
}

} // namespace
} // namespace morvend
