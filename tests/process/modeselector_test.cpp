// The mode drop-down of the real simulator, chosen with the mouse on the
// test's X display as a student chooses it: the project on the command line
// runs Online, Offline chosen in the drop-down zeroes the outputs, and
// Online chosen in it runs the program again once the student clicks the
// ladder, the drop-down losing the focus, and not before: the first output
// reaches its shared word after that click (the time it took is printed; a
// busy machine may hold it up). Online, then Offline before the click,
// runs nothing; Online, then Step Mode before it, runs one pass. Step
// Mode chosen there, each click of "Single Scan" runs one whole pass. Each
// start of the running, the open Online and Online chosen again, leaves a
// sealed-in motor off and a latched lamp and a count as they were.

#include "tests/process/displayprocess.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

using platform::ipc::SharedWord;

// The drop-down's middle in the main window's client area: below the menu
// bar and the toolbar band, at the status panel's top left. It is 112 by 22
// pixels.
constexpr int kComboX = 90, kComboY = 73;
// "Single Scan" in the redundancy box's place, right of the edits box
// below the drop-down (124 by 22).
constexpr int kSingleScanX = 214, kSingleScanY = 99;
// A place on the ladder right of its rungs, below the status panel.
constexpr int kLadderX = 500, kLadderY = 300;
enum Entry { Offline = 0, Online = 1, StepMode = 2 };

class ModeSelectorProcess : public testsupport::DisplayProcess {
protected:
    // The window manager gives the focus back to the drop-down when its
    // list closes.
    void SetUp() override { holdTheDisplay("the drop-down is clicked on its window"); }

    // The program's windows on view, each with its place on the screen.
    std::vector<std::pair<QString, QRect>> shownWindows()
    {
        std::vector<std::pair<QString, QRect>> shown;
        for (const QString &id : testsupport::findWindows(
                 {QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(program.processId())}))
            if (const auto rect = testsupport::windowGeometry(id))
                shown.emplace_back(id, *rect);
        return shown;
    }
    std::optional<QString> mainWindow()
    {
        std::optional<QString> largest;
        int area = 0;
        for (const auto &[id, rect] : shownWindows())
            if (rect.width() >= 600 && rect.width() * rect.height() > area) {
                largest = id;
                area = rect.width() * rect.height();
            }
        return largest;
    }
    // The drop-down's list: a small window of the program's beside the main one.
    std::optional<QRect> list()
    {
        for (const auto &[id, rect] : shownWindows())
            if (rect.width() < 300 && rect.height() > 30 && rect.height() < 200)
                return rect;
        return std::nullopt;
    }
    // A click opens the list, a click on the entry chooses it.
    bool choose(Entry entry)
    {
        const std::optional<QString> window = mainWindow();
        if (!window)
            return false;
        // Two clicks at one place in quick succession are a double click.
        QThread::msleep(700);
        if (!testsupport::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), *window,
                                   QString::number(kComboX), QString::number(kComboY), QStringLiteral("click"),
                                   QStringLiteral("1")}))
            return false;
        std::optional<QRect> entries;
        if (!waitFor([&] { return (entries = list()).has_value(); }))
            return false;
        // The list takes no release until a double click's time has gone.
        QThread::msleep(700);
        const int rowHeight = entries->height() / 3;
        if (!testsupport::clickAt(QPoint(entries->center().x(), entries->top() + rowHeight * entry + rowHeight / 2)))
            return false;
        return waitFor([&] { return !list(); });
    }
    // A click on the ladder, which takes the focus from the drop-down.
    bool clickLadder()
    {
        const std::optional<QString> window = mainWindow();
        QThread::msleep(700); // not a double click with the click before
        return window
               && testsupport::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), *window,
                                        QString::number(kLadderX), QString::number(kLadderY),
                                        QStringLiteral("click"), QStringLiteral("1")});
    }

    // A click on "Single Scan", which Step Mode shows in the status panel.
    bool singleScan()
    {
        const std::optional<QString> window = mainWindow();
        QThread::msleep(700); // not a double click with the click before
        return window
               && testsupport::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), *window,
                                        QString::number(kSingleScanX), QString::number(kSingleScanY),
                                        QStringLiteral("click"), QStringLiteral("1")});
    }

};

TEST_F(ModeSelectorProcess, OnlineChosenWithTheMouseRunsOnceTheLadderIsClicked)
{
    startOn("projects/inputfollows.V5X", QStringLiteral("InputFollows.V5X"), QStringLiteral("xcb"));
    SharedWord input = heldWord(shared::WordId::I1);
    SharedWord output = heldWord(shared::WordId::O2);
    ASSERT_TRUE(input.isMapped() && output.isMapped()) << "the simulator did not get through start-up. It said:\n"
                                                       << said();
    // The world writes input point 0 over and over; the program drives
    // output point 0 from it.
    const auto follows = [&](std::uint32_t bit) {
        return [&input, &output, bit] {
            input.store32(bit);
            return (output.load32() & 1u) == bit;
        };
    };
    ASSERT_TRUE(waitFor(follows(1)) && waitFor(follows(0)))
        << "the project did not go Online from the command line. It said:\n" << said();
    ASSERT_TRUE(waitFor([&] { return mainWindow().has_value(); })) << "no main window on the display";

    ASSERT_TRUE(choose(Offline)) << "the drop-down's list did not open and close. It said:\n" << said();
    // Offline, the world's button goes down: nothing runs to see it (looked
    // at for as long as a pass of the program takes many times over).
    input.store32(1);
    EXPECT_FALSE(testsupport::pollUntil(1500, [&] { return (output.load32() & 1u) != 0; }))
        << "the output followed while Offline";

    ASSERT_TRUE(choose(Online)) << "the drop-down's list did not open and close. It said:\n" << said();
    // The drop-down keeps the focus: the run waits for it to leave.
    EXPECT_FALSE(testsupport::pollUntil(1500, [&] { return (output.load32() & 1u) != 0; }))
        << "the program ran before the focus left the drop-down";
    ASSERT_TRUE(clickLadder()) << "xdotool could not click the ladder";
    QElapsedTimer sinceClicked;
    sinceClicked.start();
    const bool ran = waitFor(follows(1));
    const qint64 ms = sinceClicked.elapsed();
    ASSERT_TRUE(ran) << "Online was chosen and the ladder clicked: the program did not run. It said:\n" << said();
    std::printf("the first output reached its word %lld ms after the ladder was clicked\n", static_cast<long long>(ms));

    // Online, then Offline before the focus leaves: nothing runs.
    ASSERT_TRUE(choose(Offline)) << said();
    ASSERT_TRUE(waitFor([&] { return output.load32() == 0; })) << "Offline left the output on";
    ASSERT_TRUE(choose(Online) && choose(Offline)) << said();
    ASSERT_TRUE(clickLadder()) << "xdotool could not click the ladder";
    input.store32(1);
    EXPECT_FALSE(testsupport::pollUntil(1500, [&] { return (output.load32() & 1u) != 0; }))
        << "Offline was chosen before the focus left, and the program ran";

    // Online, then Step Mode before the focus leaves: one pass, which sees
    // the button down; none after it sees the button go up.
    ASSERT_TRUE(choose(Online) && choose(StepMode)) << said();
    EXPECT_FALSE(testsupport::pollUntil(1000, [&] { return (output.load32() & 1u) != 0; }))
        << "a pass ran before the focus left the drop-down";
    ASSERT_TRUE(clickLadder()) << "xdotool could not click the ladder";
    ASSERT_TRUE(waitFor([&] { return (output.load32() & 1u) != 0; }))
        << "no pass ran once the focus left. It said:\n" << said();
    input.store32(0);
    EXPECT_FALSE(testsupport::pollUntil(1500, [&] { return (output.load32() & 1u) == 0; }))
        << "more than one pass ran";
    EXPECT_EQ(program.state(), QProcess::Running) << said();
}

// The project was saved with its sealed-in Motor on, its latched Lamp on
// and a count of 7, and the world holds the stop button closed and the
// count button pressed from the start. Each start of the running (the open
// Online, then Offline and Online chosen with the mouse and the ladder
// clicked) leaves the motor and its run lamp off, the lamp on and the count
// at what it was; Start runs the motor, which seals in until the controller
// goes Offline.
TEST_F(ModeSelectorProcess, EachStartOfTheRunningLeavesTheSealedInMotorOff)
{
    constexpr std::uint32_t kStart = 1u << 0, kStop = 1u << 1, kCount = 1u << 3;
    constexpr std::uint32_t kMotor = 1u << 0, kLamp = 1u << 1, kRunLamp = 1u << 2;
    // The world holds its input word from before the simulator starts, so
    // the first pass sees the stop button closed and the count button held.
    SharedWord input;
    beforeStart = [&] {
        const shared::WordInfo &info = shared::wordInfo(shared::WordId::I1);
        input = SharedWord::open(words.prefix(), info.name, info.size);
        input.store32(kStop | kCount);
    };
    startOn("projects/restartsoff.V5X", QStringLiteral("RestartsOff.V5X"), QStringLiteral("xcb"));
    SharedWord outputs = heldWord(shared::WordId::O2);
    SharedWord count = heldWord(shared::WordId::O4);
    SharedWord passes = heldWord(shared::WordId::O6);
    ASSERT_TRUE(input.isMapped() && outputs.isMapped() && count.isMapped() && passes.isMapped())
        << "the simulator did not get through start-up. It said:\n" << said();
    // The slot 6 word counts the starts of the running in its high half and
    // the passes since the last start in its low half: a few whole passes
    // of the start'th run.
    const auto passesOfStart = [&](std::uint32_t start) {
        return waitFor([&] {
            const std::uint32_t word = passes.load32();
            return word >> 16 == start && (word & 0xFFFFu) >= 3;
        });
    };
    const auto shown = [&] {
        return "outputs " + std::to_string(outputs.load32()) + ", count " + std::to_string(count.load32())
               + ", starts and passes " + std::to_string(passes.load32() >> 16) + " "
               + std::to_string(passes.load32() & 0xFFFFu);
    };

    ASSERT_TRUE(passesOfStart(1)) << "the project did not go Online from the command line: " << shown()
                                  << ". It said:\n" << said();
    EXPECT_EQ(outputs.load32() & (kMotor | kRunLamp), 0u) << "the motor saved on started by itself: " << shown();
    EXPECT_EQ(outputs.load32() & kLamp, kLamp) << "the latched lamp went out: " << shown();
    EXPECT_EQ(count.load32(), 7u) << "the button held through the start was counted: " << shown();

    input.store32(kStop | kCount | kStart);
    ASSERT_TRUE(waitFor([&] { return (outputs.load32() & (kMotor | kRunLamp)) == (kMotor | kRunLamp); }))
        << "Start did not run the motor: " << shown() << ". It said:\n" << said();
    input.store32(kStop | kCount);
    const std::uint32_t released = passes.load32() & 0xFFFFu;
    ASSERT_TRUE(waitFor([&] { return (passes.load32() & 0xFFFFu) >= released + 3; }));
    ASSERT_EQ(outputs.load32() & kMotor, kMotor) << "the motor did not seal in: " << shown();

    ASSERT_TRUE(waitFor([&] { return mainWindow().has_value(); })) << "no main window on the display";
    ASSERT_TRUE(choose(Offline)) << "the drop-down's list did not open and close. It said:\n" << said();
    ASSERT_TRUE(waitFor([&] { return outputs.load32() == 0; })) << "Offline left " << shown();
    ASSERT_TRUE(choose(Online)) << "the drop-down's list did not open and close. It said:\n" << said();
    ASSERT_TRUE(clickLadder()) << "xdotool could not click the ladder";
    ASSERT_TRUE(passesOfStart(2)) << "Online chosen again ran no pass: " << shown() << ". It said:\n" << said();
    EXPECT_EQ(outputs.load32() & (kMotor | kRunLamp), 0u) << "the sealed-in motor restarted by itself: " << shown();
    EXPECT_EQ(outputs.load32() & kLamp, kLamp) << "the latched lamp went out: " << shown();
    EXPECT_EQ(count.load32(), 7u) << "the held button was counted: " << shown();
    EXPECT_EQ(program.state(), QProcess::Running) << said();
}

// The program counts before its JSR, in the subroutine and after the JSR,
// and shows the counts in the output words (the third's high half counts
// the passes that saw S:FS on). A click of Single Scan runs all three once,
// as a pass Online does; S:FS is on in the first pass after Step Mode was
// chosen only.
TEST_F(ModeSelectorProcess, EachSingleScanRunsOneWholePassWithItsSubroutine)
{
    startOn("projects/steppasses.V5X", QStringLiteral("StepPasses.V5X"), QStringLiteral("xcb"));
    SharedWord mainCount = heldWord(shared::WordId::O2);
    SharedWord subCount = heldWord(shared::WordId::O4);
    SharedWord afterCount = heldWord(shared::WordId::O6);
    ASSERT_TRUE(mainCount.isMapped() && subCount.isMapped() && afterCount.isMapped())
        << "the simulator did not get through start-up. It said:\n" << said();
    ASSERT_TRUE(waitFor([&] { return mainCount.load32() > 2; }))
        << "the project did not go Online from the command line. It said:\n" << said();
    ASSERT_TRUE(waitFor([&] { return mainWindow().has_value(); })) << "no main window on the display";

    ASSERT_TRUE(choose(StepMode)) << "the drop-down's list did not open and close. It said:\n" << said();
    // The Online run ends at the end of its pass: the three counts agree.
    struct Counts {
        std::uint32_t main, sub, after, firstPasses;
        bool operator==(const Counts &) const = default;
    };
    const auto counts = [&] {
        const std::uint32_t third = afterCount.load32();
        return Counts{mainCount.load32(), subCount.load32(), third & 0xFFFFu, third >> 16};
    };
    Counts before = counts();
    ASSERT_TRUE(waitFor([&] {
        const Counts now = counts();
        const bool settled = now == before && now.main == now.sub && now.sub == now.after;
        before = now;
        QThread::msleep(300);
        return settled;
    })) << "the Online run did not stop at the end of a pass: " << before.main << " " << before.sub << " "
        << before.after << ". It said:\n" << said();
    EXPECT_EQ(before.firstPasses, 1u); // going Online
    for (std::uint32_t press = 1; press <= 3; ++press) {
        ASSERT_TRUE(singleScan()) << "xdotool could not click Single Scan";
        const Counts wanted{before.main + press, before.sub + press, before.after + press, 2};
        EXPECT_TRUE(waitFor([&] { return counts() == wanted; }))
            << "press " << press << ": main " << counts().main << ", sub " << counts().sub << ", after "
            << counts().after << ", passes with S:FS " << counts().firstPasses << "; wanted "
            << wanted.main << " each. It said:\n" << said();
    }
    QThread::msleep(500);
    EXPECT_EQ(counts().main, before.main + 3) << "a pass ran without a press";
    EXPECT_EQ(program.state(), QProcess::Running) << said();
}

} // namespace
