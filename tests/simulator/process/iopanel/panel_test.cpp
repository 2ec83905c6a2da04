// The panel's events, ScanOuts and the lamp colour menu against recording
// tags and a recording picture.

#include "fakepaneltags.h"
#include "panelpicture.h"

#include "platform/controls/popupmenu.h"
#include "platform/gfx/recordingbackend.h"
#include "platform/images/images.h"
#include "simulator/process/iopanel/iopanel.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using iopanel::kLeftButton;
using iopanel::kMiddleButton;
using iopanel::kRightButton;
using paneltest::FakePanelTags;
using paneltest::marks;
using paneltest::painted;

// Shared fixture. A test sets up state, analog and tags, drives the panel through its public
// calls, then compares the recorded paints and tag writes with what it expects. Paint checks go by
// position in the log, so a test that scans twice has to clear the log in between.
class PanelTest : public ::testing::Test {
protected:
    // The log is emptied once the panel exists, so anything painted during construction cannot
    // shift the counts and positions the tests rely on.
    PanelTest() : panel(state, analog, tags, platform::Surface::createRecording(IOPanel::kPictureSize)) { clearLog(); }

    // The static cast holds only because the constructor makes the surface with createRecording;
    // another kind of surface would make it undefined behaviour.
    platform::RecordingBackend &log() { return static_cast<platform::RecordingBackend &>(panel.surface().backend()); }
    void clearLog() { log().clearCalls(); }

    // State, analog and tags must stay declared before panel: members are built in declaration
    // order, and panel's constructor takes these three. The panel works on this same state object,
    // so a test can change it after construction and can read the panel's changes back from it.
    IOPanelState state;
    AnalogChannelSettings analog;
    FakePanelTags tags;
    IOPanel panel;
};

TEST_F(PanelTest, NewPanelShowsChassisAndTheDevicesOfTheState)
{
    // Rows are 29 pixels apart, so index 2 lies 58 below the first row: the device at 48 + 58 =
    // 106 and its LED at 54 + 58 = 112. A normally closed button at rest conducts, hence the red
    // LED without a press.
    state.InputDevices1[2] = InputDevice::IONCPB;
    state.InputDevices3[0] = InputDevice::Unknown;
    panel.paintChassis();
    const QStringList calls = log().calls();
    EXPECT_TRUE(calls.contains(painted(QStringLiteral("IOCHASSIS"), 0, 0)));
    EXPECT_TRUE(calls.contains(painted(QStringLiteral("IONCPB"), 5, 48 + 58)));
    EXPECT_TRUE(calls.contains(painted(QStringLiteral("RD02"), 34, 54 + 58)));
    // an inert point is not painted: 31 devices and 31 LEDs over the chassis
    EXPECT_EQ(calls.size(), 1 + 1 + 62);
    EXPECT_TRUE(tags.writes.isEmpty());
}

TEST_F(PanelTest, PushButtonPressedAndReleasedOverIt)
{
    state.InputDevices1[3] = InputDevice::IONOPB;
    // Point 3 starts at 48 + 3 * 29 = 135, so y = 140 is five pixels inside it.
    panel.MouseDown(kLeftButton, 10, 48 + 87 + 5);
    EXPECT_EQ(state.InputDevices1[3], InputDevice::IONOPBDN);
    EXPECT_EQ(log().calls(), QStringList({painted(QStringLiteral("IONOPBDN"), 5, 135), painted(QStringLiteral("RD03"), 34, 141)}));
    clearLog();
    // The release is at another spot than the press but still within point 3, which is enough to
    // let the button up.
    panel.MouseUp(kLeftButton, 12, 150);
    EXPECT_EQ(state.InputDevices1[3], InputDevice::IONOPB);
    EXPECT_EQ(log().calls(), QStringList({painted(QStringLiteral("IONOPB"), 5, 135), painted(QStringLiteral("BK03"), 34, 141)}));
    EXPECT_EQ(tags.writes, QStringList({"Local:1:I.Data.3=1", "Local:1:I.Data.3=0"}));
}

TEST_F(PanelTest, ReleaseElsewhereHoldsTheButtonUntilTheNextPress)
{
    state.InputDevices3[0] = InputDevice::IONOPB;
    panel.MouseDown(kLeftButton, 130, 50);
    // x = 300 is over no input point, so this release finds nothing to let up and the button stays
    // down.
    panel.MouseUp(kLeftButton, 300, 50); // moved off the button
    EXPECT_EQ(state.InputDevices3[0], InputDevice::IONOPBDN);
    // Point 1 of the slot starts at 48 + 29 = 77, so y = 80 falls on it. A release there must
    // neither flip that switch nor free the button held at point 0.
    panel.MouseUp(kLeftButton, 130, 80); // over another point: a toggle switch, unchanged
    panel.MouseDown(kLeftButton, 130, 50);
    panel.MouseUp(kLeftButton, 130, 50);
    EXPECT_EQ(state.InputDevices3[0], InputDevice::IONOPB);
    EXPECT_EQ(state.InputDevices3[1], InputDevice::IONOTS);
    // Two presses and three releases give just two writes: the tag goes to 1 once and back to 0
    // once, with no repeated 1 from the second press.
    EXPECT_EQ(tags.writes, QStringList({"Local:3:I.Data.0=1", "Local:3:I.Data.0=0"}));
}

TEST_F(PanelTest, RightPressWhileLeftHoldsReturnsToRestAndTheLeftReleaseDoesNothing)
{
    state.InputDevices1[0] = InputDevice::IONOPB;
    panel.MouseDown(kLeftButton, 5, 48);
    panel.MouseDown(kRightButton, 5, 48);
    panel.MouseUp(kRightButton, 5, 48);
    panel.MouseUp(kLeftButton, 5, 48);
    EXPECT_EQ(state.InputDevices1[0], InputDevice::IONOPB);
    // Four mouse events, two writes: once the button is back at rest, a further release must not
    // write a second 0.
    EXPECT_EQ(tags.writes, QStringList({"Local:1:I.Data.0=1", "Local:1:I.Data.0=0"}));
}

TEST_F(PanelTest, AQuickClickIsHandledPressFirstAndLeavesNothingStuck)
{
    // Press and release arrive back to back; each is handled in order, so
    // the release finds the button down and lets it up.
    state.InputDevices1[5] = InputDevice::IONCLS;
    // 145 is 5 * 29, so this is the top pixel row of point 5.
    panel.MouseDown(kLeftButton, 20, 48 + 145);
    panel.MouseUp(kLeftButton, 20, 48 + 145);
    EXPECT_EQ(state.InputDevices1[5], InputDevice::IONCLS);
    // A normally closed contact opens when pressed, so the order is 0 then 1, the reverse of the
    // normally open buttons above.
    EXPECT_EQ(tags.writes, QStringList({"Local:1:I.Data.5=0", "Local:1:I.Data.5=1"}));
}

TEST_F(PanelTest, MiddleButtonAndInertPointsChangeNothing)
{
    // With Unknown at point 0, y = 50 and y = 60 both hit an inert point, whose row runs from 48
    // to just before 77.
    state.InputDevices1[0] = InputDevice::Unknown;
    panel.MouseDown(kMiddleButton, 10, 60);
    panel.MouseDown(kLeftButton, 10, 50);
    panel.MouseDown(kRightButton, 10, 50);
    panel.MouseUp(kLeftButton, 10, 50);
    EXPECT_TRUE(tags.writes.isEmpty());
    EXPECT_TRUE(log().calls().isEmpty());
}

TEST_F(PanelTest, EveryPressIsHandedToTheSignalTypeMenuAfterTheColourMenu)
{
    // The presenter is not handed to the panel; it only has to exist before the presses whose
    // menus it is to record.
    platform::ScriptedPopupPresenter presenter;
    // Starts as true so that the false expected after the first press can only come from that
    // press.
    state.ChannelIsOutput = true;
    panel.MouseDown(kRightButton, 71, 54);   // a lamp: the colour menu only
    EXPECT_FALSE(state.ChannelIsOutput);     // every press starts the type menu's step
    panel.MouseDown(kRightButton, 700, 40);  // output channel 0's symbol: the type menu
    panel.MouseDown(kLeftButton, 600, 130);  // a left press opens nothing
    ASSERT_EQ(presenter.shown().size(), 2u);
    EXPECT_EQ(presenter.shown()[0].menu, QStringLiteral("mnuLEDColor"));
    EXPECT_EQ(presenter.shown()[1].menu, QStringLiteral("mnuIOTypeSet"));
    // False again after the left press, although the press before it was on an output channel.
    EXPECT_FALSE(state.ChannelIsOutput);
}

// ---- ScanOuts -----------------------------------------------------------

class ScanOutsTest : public PanelTest {
protected:
    // A scan paints the four display places first. This and pointPaints count from the start of
    // the log, so they hold only for the first scan after it was cleared.
    QStringList displayPaints() { return log().calls().mid(0, 4); }
    QStringList display(const QString &a, const QString &b, const QString &c, const QString &d)
    {
        // Left to right from the highest digit: 0x1234 gives 1 at x = 407 and 4 at x = 475.
        return {painted(a, 407, 96), painted(b, 430, 96), painted(c, 452, 96), painted(d, 475, 96)};
    }
    // The six paints of point i: lamp 2, lamp 4, LEDs of slots 2, 4, 5, 6.
    QStringList pointPaints(int i) { return log().calls().mid(4 + 6 * i, 6); }
};

TEST_F(ScanOutsTest, AllOffPaintsTheDarkPanelInItsOrder)
{
    panel.ScanOuts();
    // Four display places, 16 points with six paints each, and four places for each of four
    // meters: 116 in all.
    ASSERT_EQ(log().calls().size(), 4 + 96 + 16); // display, points, meters
    EXPECT_EQ(displayPaints(), display("LCD0", "LCD0", "LCD0", "LCD0"));
    EXPECT_EQ(pointPaints(0), QStringList({painted("LEDBK01", 71, 54), painted("LEDBK01", 193, 54), painted("BK00", 92, 54),
                                           painted("BK00", 214, 54), painted("BK00", 365, 54), painted("BK00", 507, 54)}));
    EXPECT_EQ(pointPaints(15)[5], painted("BK15", 507, 489));
    // That is seven bit reads for each of 16 points. The fake counts LookUpBits and LookUpIBits
    // only, so values read through LookUpVal or LookUpForce do not enter the sum.
    EXPECT_EQ(tags.lookups, 112);
}

TEST_F(ScanOutsTest, TheDisplayShowsBcdAndBlanksAPlaceThatIsNoDigit)
{
    const struct {
        unsigned value;
        QStringList shown;
    } cases[] = {
        {0x1234, {"LCD1", "LCD2", "LCD3", "LCD4"}},
        {0x10005, {"LCD0", "LCD0", "LCD0", "LCD5"}}, // bit 16 is not shown
        {0x1A34, {"LCD1", "LCDBLANK", "LCD3", "LCD4"}},
        {0xF999, {"LCDBLANK", "LCD9", "LCD9", "LCD9"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        // setWord rewrites all 16 bits, so no case inherits bits from the one before. The mask
        // turns 0x10005 into 0x0005.
        tags.setWord(QStringLiteral("Local:6:O.Data"), c.value & 0xFFFF);
        clearLog();
        panel.ScanOuts();
        EXPECT_EQ(displayPaints(), display(c.shown[0], c.shown[1], c.shown[2], c.shown[3]));
    }
    // 0x0005 sets bits 0 and 2, so the slot 6 LEDs of points 0 and 2 are red while point 1 between
    // them stays dark.
    tags.setWord(QStringLiteral("Local:6:O.Data"), 0x0005);
    clearLog();
    panel.ScanOuts();
    EXPECT_EQ(pointPaints(0)[5], painted("RD00", 507, 54));
    EXPECT_EQ(pointPaints(1)[5], painted("BK01", 507, 83));
    EXPECT_EQ(pointPaints(2)[5], painted("RD02", 507, 112));
}

TEST_F(ScanOutsTest, LampsTakeTheirOwnColourEntries)
{
    // Colour entries count from 1: 1 to 16 belong to slot 2 and 17 to 32 to slot 4. Entry 16 is
    // therefore slot 2 point 15, and entry 17 is slot 4 point 0.
    state.LEDColors[16] = LampColor::LEDRD01;
    state.LEDColors[17] = LampColor::LEDYL01;
    // The neighbouring entry gets a different colour, so an index one too low would show green at
    // point 15 instead of red.
    state.LEDColors[15] = LampColor::LEDGN01;
    tags.bits[QStringLiteral("Local:2:O.Data.15")] = QStringLiteral("1");
    tags.bits[QStringLiteral("Local:4:O.Data.0")] = QStringLiteral("1");
    panel.ScanOuts();
    EXPECT_EQ(pointPaints(15).mid(0, 4), QStringList({painted("LEDRD01", 71, 489), painted("LEDBK01", 193, 489),
                                                      painted("RD15", 92, 489), painted("BK15", 214, 489)}));
    EXPECT_EQ(pointPaints(0).mid(0, 4), QStringList({painted("LEDBK01", 71, 54), painted("LEDYL01", 193, 54),
                                                     painted("BK00", 92, 54), painted("RD00", 214, 54)}));
}

TEST_F(ScanOutsTest, AForcedBitShowsWhileForcesAreEnabled)
{
    // The tag has no entry in bits and so reads 0 by itself; only the force can light this point.
    tags.forced[QStringLiteral("Local:2:O.Data.3")] = QStringLiteral("1");
    tags.forces = true;
    panel.ScanOuts();
    EXPECT_EQ(pointPaints(3)[0], painted("LEDGN01", 71, 141));
    EXPECT_EQ(pointPaints(3)[2], painted("RD03", 92, 141));
    tags.forces = false;
    clearLog();
    panel.ScanOuts();
    EXPECT_EQ(pointPaints(3)[0], painted("LEDBK01", 71, 141));
    EXPECT_EQ(pointPaints(3)[2], painted("BK03", 92, 141));
}

TEST_F(ScanOutsTest, SlotFiveLedsFollowTheInputImage)
{
    // 0x8001 sets the first and the last bit, which checks both ends of the word and the bit
    // order.
    tags.setWord(QStringLiteral("Local:5:I.Data"), 0x8001);
    panel.ScanOuts();
    EXPECT_EQ(pointPaints(0)[4], painted("RD00", 365, 54));
    EXPECT_EQ(pointPaints(1)[4], painted("BK01", 365, 83));
    EXPECT_EQ(pointPaints(15)[4], painted("RD15", 365, 489));
}

// Offline the controller drives no output: the panel shows every output off,
// lamps and LEDs dark, the display and the meters at zero, as the worlds see
// them, while the inputs it shows stay; Online the outputs follow their tags
// again.
TEST_F(ScanOutsTest, OfflineTheOutputsShowOffAndOnlineTheyFollowTheirTagsAgain)
{
    tags.bits[QStringLiteral("Local:2:O.Data.3")] = QStringLiteral("1");
    tags.setWord(QStringLiteral("Local:6:O.Data"), 0x1234);
    tags.setWord(QStringLiteral("Local:5:I.Data"), 0x0001);
    // Signal and engineering range both run from 0 to 10, so the tag value reaches the meter
    // unscaled.
    analog.Outputs.Ch[1] = AnalogChannel{0, 0.0f, 10.0f, 0.0f, 10.0f, 0.0f, kVolts};
    tags.bits[QStringLiteral("Local:8:O.Ch1Data")] = QStringLiteral("5");
    // The four places of output channel 1's meter, left to right, as the
    // last sixteen paints show them.
    const auto meterOne = [&] {
        // Each meter paint is compared with every digit at the four x positions on y = 200. Paints
        // of other meters match nothing and drop out, and a blank place would leave the text
        // shorter than four characters.
        QStringList places;
        for (const QString &call : log().calls().mid(4 + 96))
            for (const int x : {698, 721, 744, 770})
                for (int digit = 0; digit <= 9; ++digit)
                    if (call == painted(QStringLiteral("LCD%1").arg(digit), x, 200))
                        places << QString::number(digit);
        return places.join(QString());
    };
    // No ScanOuts call follows: the change itself repaints the panel, and the checks below read
    // that paint.
    panel.setOutputsDriven(false);
    EXPECT_EQ(meterOne(), QStringLiteral("0000")) << "a meter Offline reads zero";
    EXPECT_EQ(displayPaints(), display("LCD0", "LCD0", "LCD0", "LCD0"));
    EXPECT_EQ(pointPaints(3)[0], painted("LEDBK01", 71, 141));
    EXPECT_EQ(pointPaints(3)[2], painted("BK03", 92, 141));
    EXPECT_EQ(pointPaints(2)[5], painted("BK02", 507, 112));
    EXPECT_EQ(pointPaints(0)[4], painted("RD00", 365, 54)) << "an input still shows";
    clearLog();
    panel.ScanOuts();
    EXPECT_EQ(pointPaints(3)[0], painted("LEDBK01", 71, 141)) << "a repaint while Offline keeps them off";
    clearLog();
    panel.setOutputsDriven(true);
    // The last place shows tenths, so 5 reads 0050, that is 5.0. The tags kept their values while
    // Offline.
    EXPECT_EQ(meterOne(), QStringLiteral("0050"));
    EXPECT_EQ(displayPaints(), display("LCD1", "LCD2", "LCD3", "LCD4"));
    EXPECT_EQ(pointPaints(3)[0], painted("LEDGN01", 71, 141));
    EXPECT_EQ(pointPaints(3)[2], painted("RD03", 92, 141));
}

// A force enabled while the controller is stopped reaches the worlds; the
// panel shows what they were given, the forced coil's lamp lit beside an
// output tag that the worlds did not get, which stays dark.
TEST_F(ScanOutsTest, OfflineTheOutputsShowWhatTheWorldsWereGiven)
{
    tags.bits[QStringLiteral("Local:2:O.Data.3")] = QStringLiteral("1");
    analog.Outputs.Ch[1] = AnalogChannel{0, 0.0f, 10.0f, 0.0f, 10.0f, 0.0f, kVolts};
    panel.setOutputsDriven(false);
    clearLog();
    // Bit 0 is set here while the tag has only bit 3, so the two sources light different points
    // and the checks can tell which one was shown.
    tags.worldWords[2] = 0x0001;
    tags.worldWords[4] = 0x8000;
    tags.worldWords[6] = 0x0042;
    // The channel has no plain value and would read zero without the force; 7.5 then shows as
    // 0075.
    tags.forced[QStringLiteral("Local:8:O.Ch1Data")] = QStringLiteral("7.5");
    tags.forces = true;
    panel.ScanOuts();
    EXPECT_NE(pointPaints(0)[0], painted("LEDBK01", 71, 54)) << "slot 2 point 00 lit as its world has it";
    EXPECT_EQ(pointPaints(0)[2], painted("RD00", 92, 54));
    EXPECT_EQ(pointPaints(3)[0], painted("LEDBK01", 71, 141)) << "an output tag the worlds did not get";
    EXPECT_EQ(pointPaints(3)[2], painted("BK03", 92, 141));
    EXPECT_EQ(pointPaints(15)[3], painted("RD15", 214, 489)) << "slot 4 point 15";
    EXPECT_EQ(displayPaints(), display("LCD0", "LCD0", "LCD4", "LCD2"));
    QStringList places;
    for (const QString &call : log().calls().mid(4 + 96))
        for (const int x : {698, 721, 744, 770})
            for (int digit = 0; digit <= 9; ++digit)
                if (call == painted(QStringLiteral("LCD%1").arg(digit), x, 200))
                    places << QString::number(digit);
    EXPECT_EQ(places.join(QString()), QStringLiteral("0075")) << "the forced meter as its world has it";
}

TEST_F(ScanOutsTest, TheExchangeFollowsVisibility)
{
    int worldReads = 0;
    const auto readWorld = [&] { ++worldReads; };
    // While hidden, the panel lets the world be read and paints nothing; once visible, it paints a
    // full scan of 116 calls instead and leaves the callback alone.
    panel.exchangeInputs(readWorld);
    panel.afterLastPass();
    EXPECT_EQ(worldReads, 1);
    EXPECT_TRUE(log().calls().isEmpty());
    panel.setVisible(true);
    panel.exchangeInputs(readWorld);
    EXPECT_EQ(worldReads, 1);
    EXPECT_EQ(log().calls().size(), 116);
    clearLog();
    panel.afterLastPass();
    EXPECT_EQ(log().calls().size(), 116);
}

// ---- the lamp colour menu -------------------------------------------------

TEST_F(PanelTest, ColourMenuMarksTheLampsColour)
{
    platform::ScriptedPopupPresenter presenter;
    const struct {
        LampColor color;
        QStringList marked;
    } cases[] = {{LampColor::LEDRD01, {"Red"}}, {LampColor::LEDGN01, {"Green"}}, {LampColor::LEDYL01, {"Yellow"}},
                 {LampColor::Unknown, {"Yellow"}}}; // no known colour: the marks stay
    // The order of the cases matters: the menu keeps its marks between openings, so the unknown
    // colour, coming last, still shows the mark Yellow left.
    for (const auto &c : cases) {
        state.LEDColors[1] = c.color;
        panel.MouseDown(kRightButton, 80, 60);
        EXPECT_EQ(marks(panel.ledColorMenu()), c.marked);
    }
    ASSERT_EQ(presenter.shown().size(), 4u);
    EXPECT_EQ(presenter.shown()[0].captions, QStringList({"Red", "Green", "Yellow", "Set All LEDs"}));
    EXPECT_EQ(state.SelectedLED, 1);
}

TEST_F(PanelTest, ColourMenuChoicesSetOneLampOrAll)
{
    platform::ScriptedPopupPresenter presenter;
    presenter.choose(0);
    // x = 200 is in the slot 4 column and y = 141 is the top of row 3, so the lamp is 16 + 3 + 1 =
    // 20.
    panel.MouseDown(kRightButton, 200, 141); // lamp 20
    EXPECT_EQ(state.SelectedLED, 20);
    for (int k = 1; k <= 32; ++k)
        EXPECT_EQ(state.LEDColors[std::size_t(k)], k == 20 ? LampColor::LEDRD01 : LampColor::LEDGN01) << k;

    presenter.dismiss();
    // Dismissing the menu still moves the selection to lamp 1 but leaves its colour alone.
    panel.MouseDown(kRightButton, 71, 54);
    EXPECT_EQ(state.SelectedLED, 1);
    EXPECT_EQ(state.LEDColors[1], LampColor::LEDGN01);

    // Item 3 is Set All LEDs, which copies the selected lamp's colour to all 32; lamp 20 is red
    // from the first choice.
    presenter.choose(3);
    // Lamp 20 starts at (193, 141), so this point is 14 right and 14.9 down and still hits. The
    // press at x = 86 below is 15 right of lamp 1's edge and misses.
    panel.MouseDown(kRightButton, 207, 155.9); // lamp 20 again: all red
    for (int k = 1; k <= 32; ++k)
        EXPECT_EQ(state.LEDColors[std::size_t(k)], LampColor::LEDRD01) << k;

    // a left press or a right press beside the lamps opens nothing
    panel.MouseDown(kLeftButton, 71, 54);
    panel.MouseDown(kRightButton, 86, 60);
    EXPECT_EQ(presenter.shown().size(), 3u);
    EXPECT_TRUE(log().calls().isEmpty()); // a choice paints nothing
}

} // namespace
} // namespace varnholt
