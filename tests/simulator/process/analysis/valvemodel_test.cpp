// The valve world on plain words and a virtual clock: the flow, the meter,
// the log, the push buttons' pulses, the thumbwheel's BCD word, and the
// round trip through the valve graph's reader.

#include "simulator/process/analysis/datalog.h"
#include "simulator/process/analysis/graphmodel.h"
#include "simulator/process/analysis/valvemodel.h"

#include "platform/clock/virtualclock.h"
#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"

#include "tests/support/tempfolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using namespace varnholt::analysis;

// Stands in for the controller's words with plain fields that a test can set and inspect. The two
// output words have no write method in the interface, so the model can only read them, while the
// input words go both ways.
struct FakeWords final : ValveWords {
    std::int32_t i1 = 0, i5 = 0, o2 = 0;
    float i7 = 0, o8 = 0;
    int i1Writes = 0;
    std::int32_t readI1() override { return i1; }
    void writeI1(std::int32_t v) override
    {
        i1 = v;
        ++i1Writes;
    }
    std::int32_t readI5() override { return i5; }
    void writeI5(std::int32_t v) override { i5 = v; }
    float readI7() override { return i7; }
    void writeI7(float v) override { i7 = v; }
    std::int32_t readO2() override { return o2; }
    float readO8() override { return o8; }
};

class ValveFixture : public ::testing::Test {
protected:
    QString logPath() const { return folder.filePath(QStringLiteral("Lab.014")); }
    // Returns an empty array for a missing log as well as for an empty one. A test that has to
    // tell them apart must ask whether the file exists.
    QByteArray log() const
    {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The clock, the folder and the words stand above the model, so they exist before it is built
    // and outlive it, including the path callback that uses the folder.
    platform::VirtualClock clock;
    testsupport::TempFolder folder;
    FakeWords words;
    ValveModel model{words, [this] { return logPath(); }};
};

// Each step moves the flow 0.5 percent of the way to the valve position. From 0 with the position
// at 10 it goes to 0.05 and then to 0.05 + 9.95 * 0.005 = 0.09975. The meter shows thousandths in
// four digits, so the second step reads 0100.
TEST_F(ValveFixture, FlowFollowsTheValveAndTheMeterShowsItInThousandths)
{
    model.load();
    words.o2 = 1;
    words.o8 = 10;
    const char *meters[] = {"0050", "0100", "0149", "0199"};
    for (const char *m : meters) {
        model.TimerUpdate_Timer();
        EXPECT_EQ(model.meter(), QString::fromLatin1(m));
    }
    // About three minutes on, past 9.9985 l/s, the meter stays at 9999.
    for (int i = 0; i < 1800; ++i)
        model.TimerUpdate_Timer();
    EXPECT_GT(model.flow(), 9.9985f);
    EXPECT_EQ(model.meter(), QStringLiteral("9999"));
    // The analog input carries the flow times 100, a tenth of the number on the meter.
    EXPECT_FLOAT_EQ(words.i7, model.flow() * 100);
}

TEST_F(ValveFixture, TheFirstLogLinesAndTheCutOff)
{
    model.load();
    words.o2 = 1;
    words.o8 = 10;
    model.cmdOn_Click();
    model.TimerUpdate_Timer();
    model.TimerUpdate_Timer();
    // A line holds the volume from before its own step. The first step adds 0.05 * 0.1 = 0.005,
    // which therefore appears only in the second line. Posn is the valve position used for that
    // step.
    EXPECT_EQ(log(), QByteArray("\"Time=0 Flow=0.05 Vol=0 Posn=10\"\r\n"
                                "\"Time=1 Flow=0.09975 Vol=0.005 Posn=10\"\r\n"));

    // A step that leaves the flow below 0.001 logs 0 and adds no volume,
    // though the analog input got the flow before the cut-off.
    ValveModel small(words, [this] { return folder.filePath(QStringLiteral("Small.014")); });
    small.load();
    // The step gives 0.1 * 0.005 = 0.0005, which is under the cut-off. The input word has already
    // received 0.05 by then.
    words.o8 = 0.1f;
    small.TimerUpdate_Timer();
    EXPECT_EQ(small.flow(), 0.0f);
    EXPECT_EQ(small.volume(), 0.0f);
    EXPECT_FLOAT_EQ(words.i7, 0.05f);
    QFile f(folder.filePath(QStringLiteral("Small.014")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"Time=0 Flow=0 Vol=0 Posn=0.1\"\r\n"));
}

TEST_F(ValveFixture, PumpOffHoldsEverythingAndShowsTheStillPicture)
{
    model.load();
    words.o2 = 1;
    words.o8 = 5;
    model.TimerUpdate_Timer();
    model.TimerUpdate_Timer();
    EXPECT_EQ(model.frame(), ValveFrame::B);
    // Taken before the pump bit goes off, so that five idle ticks can be compared with the last
    // running state.
    const float flow = model.flow(), volume = model.volume(), i7 = words.i7;
    const QByteArray before = log();
    words.o2 = 0;
    for (int i = 0; i < 5; ++i)
        model.TimerUpdate_Timer();
    EXPECT_EQ(model.frame(), ValveFrame::Still);
    EXPECT_TRUE(model.meter().isEmpty());
    EXPECT_EQ(model.flow(), flow);
    EXPECT_EQ(model.volume(), volume);
    EXPECT_EQ(model.timeCount(), 2);
    EXPECT_EQ(words.i7, i7);
    EXPECT_EQ(log(), before);
    // Running again, the animation goes on from its next step.
    words.o2 = 1;
    model.TimerUpdate_Timer();
    // The last running picture was B, so the still picture in between did not reset the cycle of
    // three: C follows, and then A.
    EXPECT_EQ(model.frame(), ValveFrame::C);
    model.TimerUpdate_Timer();
    EXPECT_EQ(model.frame(), ValveFrame::A);
}

TEST_F(ValveFixture, OnRestartsTimeVolumeAndTheLogButNotTheFlow)
{
    model.load();
    words.o2 = 1;
    words.o8 = 10;
    for (int i = 0; i < 10; ++i)
        model.TimerUpdate_Timer();
    const float flow = model.flow();
    ASSERT_GT(model.volume(), 0.0f);
    model.cmdOn_Click();
    EXPECT_EQ(model.timeCount(), 0);
    EXPECT_EQ(model.volume(), 0.0f);
    EXPECT_EQ(model.flow(), flow);
    // The click removes the old log, and the file comes back only with the next tick, which writes
    // time 0 again.
    EXPECT_FALSE(QFile::exists(logPath()));
    model.TimerUpdate_Timer();
    EXPECT_TRUE(log().startsWith("\"Time=0 Flow="));
}

// In this word, bit 0 is the Off button and is 1 while the button is not pressed; bit 1 is the On
// button and is 1 only during its pulse. Pressing On therefore sets a bit, and pressing Off clears
// one.
TEST_F(ValveFixture, PushButtonPulsesLastThreeSeconds)
{
    words.i1 = 0x40; // a bit of another owner stays
    model.load();
    EXPECT_EQ(words.i1, 0x41);
    model.cmdOn_Click();
    EXPECT_EQ(words.i1, 0x43);
    // Stops one millisecond short of the three seconds, so that the end of the pulse is pinned
    // exactly.
    clock.advance(2999);
    EXPECT_EQ(words.i1, 0x43);
    clock.advance(1);
    EXPECT_EQ(words.i1, 0x41);
    EXPECT_FALSE(model.timerON().isActive());

    model.cmdOff_Click();
    EXPECT_EQ(words.i1, 0x40);
    EXPECT_EQ(model.frame(), ValveFrame::Still);
    clock.advance(3000);
    EXPECT_EQ(words.i1, 0x41);
    EXPECT_FALSE(model.timerOFF().isActive());

    // On within Off's three seconds closes the Off button again at once.
    model.cmdOff_Click();
    model.cmdOn_Click();
    EXPECT_EQ(words.i1, 0x43);
}

TEST_F(ValveFixture, LoadAndUnloadTouchOnlyTheOffButton)
{
    // All of the low bits except bit 0 are set, so a load or unload that wrote the whole word
    // would show.
    words.i1 = 0x7E;
    words.i5 = 1234;
    model.load();
    EXPECT_EQ(words.i1, 0x7F);
    EXPECT_EQ(words.i5, 1234) << "the thumbwheel word waits for a wheel to move";
    model.unload();
    EXPECT_EQ(words.i1, 0x7E);
    EXPECT_FALSE(model.TimerUpdate().isActive());
}

TEST_F(ValveFixture, AHiddenPanelLetsGoOfTheWordsAndResumesWhenShown)
{
    model.load();
    words.o2 = 1;
    words.o8 = 10;
    // The timer ticks every 100 ms, so 300 ms make three steps.
    clock.advance(300);
    ASSERT_EQ(model.timeCount(), 3);
    const float flow = model.flow();
    ASSERT_GT(words.i7, 0.0f);
    // Starts a three-second Off pulse just before hiding, so that its end falls into the hidden
    // time below.
    model.cmdOff_Click();
    model.setActive(false);
    EXPECT_EQ(words.i1 & 1, 0);
    EXPECT_EQ(words.i7, 0.0f) << "the last flow stayed in Local:7:I.Ch0Data after the valve went";
    words.i7 = 123; // another world's value
    clock.advance(5000);
    EXPECT_EQ(model.timeCount(), 3);
    EXPECT_EQ(words.i7, 123.0f);
    EXPECT_EQ(words.i1 & 1, 0) << "the Off pulse must not set the bit behind the other world's back";
    model.setActive(true);
    EXPECT_EQ(words.i1 & 1, 1);
    clock.advance(100);
    // The 5000 ms spent hidden are not caught up on; only the tick after showing counts.
    EXPECT_EQ(model.timeCount(), 4);
    EXPECT_GT(model.flow(), flow) << "shown again, the flow goes on from where it stood";
}

// The setpoint word carries the thumbwheel only while the panel is there:
// hidden or unloaded, the panel lets go of it shown again it writes its setting back, and a panel loaded afresh shows
// 0000 over a word that says the same.
TEST_F(ValveFixture, TheSetpointGoesWithThePanelAndComesBackWithIt)
{
    const struct {
        const char *setting;
        std::array<int, 4> digits; // units first
        std::int32_t word;         // the word the setting makes from 0
    } cases[] = {{"0002", {2, 0, 0, 0}, 2}, {"9999", {9, 9, 9, 9}, -26215}, {"8000", {0, 0, 0, 8}, -32768}};
    // Each digit takes four bits: 9999 becomes hex 9999, or 39321, and as a signed 16-bit number
    // 39321 - 65536 = -26215. The settings 9999 and 8000 are included because they set the sign
    // bit.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        words.i5 = 0;
        model.load();
        for (int i = 0; i < 4; ++i)
            model.VScroll1_Change(i, c.digits[std::size_t(i)]);
        ASSERT_EQ(words.i5, c.word);
        model.setActive(false);
        EXPECT_EQ(words.i5, 0) << "a hidden panel's setting stayed in Local:5:I.Data";
        model.setActive(true);
        EXPECT_EQ(words.i5, c.word) << "shown again, the panel's setting did not come back";
        // The digits are kept in the model while the word is given up, which is how the setting
        // can be written back.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(model.digit(i), c.digits[std::size_t(i)]);
        model.unload();
        EXPECT_EQ(words.i5, 0) << "the setting of an unloaded panel stayed for the next one";
    }
}

TEST_F(ValveFixture, UnloadedThePanelLeavesNoFlowBehind)
{
    model.load();
    words.o2 = 1;
    words.o8 = 10;
    clock.advance(500);
    ASSERT_GT(words.i7, 0.0f);
    model.unload();
    EXPECT_EQ(words.i7, 0.0f);
    // An unload of a hidden panel writes nothing more.
    words.i7 = 55;
    model.load();
    model.setActive(false);
    // Set again because hiding the panel has just written 0 to the word.
    words.i7 = 55;
    model.unload();
    EXPECT_EQ(words.i7, 55.0f);
}

// Each flow is computed from the one before, so a single NaN or infinity taken in would stay in it
// for good. The model goes on with the last usable position instead.
TEST_F(ValveFixture, APositionThatIsNoNumberKeepsTheLastOne)
{
    model.load();
    words.o2 = 1;
    words.o8 = 10;
    model.TimerUpdate_Timer();
    words.o8 = NAN;
    model.TimerUpdate_Timer();
    model.TimerUpdate_Timer();
    EXPECT_TRUE(std::isfinite(model.flow()));
    EXPECT_EQ(model.position(), 10.0f);
    words.o8 = INFINITY;
    model.TimerUpdate_Timer();
    EXPECT_TRUE(std::isfinite(model.flow()));
    EXPECT_EQ(model.meter(), meterText(model.flow() * 100));
}

TEST_F(ValveFixture, ALogThatCannotBeWrittenIsReportedOnceAndTheWorldRunsOn)
{
    QStringList problems;
    ValveModel blocked(words, [this] { return folder.filePath(QStringLiteral("NoSuchFolder/Lab.014")); });
    blocked.logProblem = [&](const QString &p) { problems << p; };
    blocked.load();
    words.o2 = 1;
    words.o8 = 10;
    for (int i = 0; i < 5; ++i)
        blocked.TimerUpdate_Timer();
    // The simulation does not depend on the log: all five steps count although none of them could
    // be written. The problem is reported for the first one only.
    EXPECT_EQ(blocked.timeCount(), 5);
    EXPECT_EQ(blocked.meter(), meterText(words.i7));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("could not be written"))) << problems[0].toStdString();

    // Without a project there is no log and nothing to report.
    ValveModel noProject(words, [] { return QString(); });
    noProject.logProblem = [&](const QString &p) { problems << p; };
    noProject.load();
    noProject.TimerUpdate_Timer();
    EXPECT_EQ(problems.size(), 1);
}

TEST(ValveThumbwheel, DigitsGoIntoTheWordAsBcd)
{
    struct Case {
        int digits[4]; // thousands first
        std::int32_t word;
    };
    const Case cases[] = {{{1, 2, 3, 4}, 4660}, {{8, 0, 0, 0}, -32768}, {{9, 9, 9, 9}, -26215}, {{0, 0, 0, 0}, 0}};
    for (const Case &c : cases) {
        FakeWords words;
        ValveModel model(words, [] { return QString(); });
        model.load();
        // The table lists thousands first, but wheel 0 is the units wheel, hence 3 - i. The digits
        // 1, 2, 3, 4 make hex 1234, which is 4660.
        for (int i = 0; i < 4; ++i)
            model.VScroll1_Change(3 - i, c.digits[i]);
        EXPECT_EQ(words.i5, c.word) << c.digits[0] << c.digits[1] << c.digits[2] << c.digits[3];
        EXPECT_EQ(model.digit(3), c.digits[0]);
    }
    // Bits above the low 16 of the word's 32 carry bit 15 along.
    EXPECT_EQ(std::uint32_t(setBcdDigit(0, 3, 9)), 0xFFFF9000u);
}

// The argument is the analog input value and the meter shows ten times that, so 5 reads 0050.
// Values outside the four digits are held at 0000 or 9999, and NaN reads as 0000.
TEST(ValveMeter, LimitsAndNoNumber)
{
    EXPECT_EQ(meterText(0), QStringLiteral("0000"));
    EXPECT_EQ(meterText(5.0f), QStringLiteral("0050"));
    EXPECT_EQ(meterText(-3), QStringLiteral("0000"));
    EXPECT_EQ(meterText(1e9f), QStringLiteral("9999"));
    EXPECT_EQ(meterText(NAN), QStringLiteral("0000"));
    EXPECT_EQ(meterText(INFINITY), QStringLiteral("9999"));
}

TEST_F(ValveFixture, TheValveGraphReadsBackWhatThePanelSimulated)
{
    model.load();
    words.o2 = 1;
    std::vector<std::array<float, 4>> simulated; // time, flow, volume, position
    for (int i = 0; i < 300; ++i) {
        words.o8 = float(i % 11) * 0.7f;
        // Volume and time are taken before the tick and flow and position after it, because that
        // is how the tick puts its log line together.
        const float volume = model.volume();
        const std::int32_t time = model.timeCount();
        model.TimerUpdate_Timer();
        simulated.push_back({float(time), model.flow(), volume, model.position()});
    }
    GraphModel graph(*graphFamily(QStringLiteral("frmValvG")));
    ASSERT_EQ(graph.ReadDataLog(folder.filePath(QStringLiteral("Lab.V5X"))).kind, LogRead::Kind::Replaced);
    const auto &rows = graph.reader().rows();
    ASSERT_EQ(rows.size(), simulated.size());
    EXPECT_EQ(graph.reader().skippedLines(), 0);
    // The log keeps 7 significant digits: the graph draws each value as
    // the panel wrote it.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int k = 0; k < 4; ++k) {
            // Passes the simulated value through the same kind of text and back, so the comparison
            // can be exact even though the text rounds it.
            const double written = platform::text::Val(platform::text::singleText(simulated[r][std::size_t(k)]));
            EXPECT_EQ(rows[r].values[std::size_t(k)], written) << "row " << r << " field " << k;
            EXPECT_NEAR(rows[r].values[std::size_t(k)], simulated[r][std::size_t(k)], 1e-6 * (1 + std::abs(written)));
        }
    }
    const platform::ChartGrid volumes = graph.reader().chartTable(2);
    // Chart 2 draws the volume raised by 0.01. Row 10 has time 10 in tenths of a second, hence the
    // label for 1 second.
    EXPECT_DOUBLE_EQ(*volumes.rows[10][0], rows[10].values[2] + 0.01);
    EXPECT_EQ(volumes.labels[10], QStringLiteral(" 1"));
}

} // namespace
