// The thumbwheels of slot 5 and the analog side of the panel (slider
// displays, meters, signal-type pictures and menu) against recording tags
// and a recording picture.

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
using iopanel::kRightButton;
using paneltest::FakePanelTags;
using paneltest::marks;
using paneltest::painted;

// The four paints of a display showing places (digits and "-") at y.
QStringList placesPainted(const QString &places, const QString &digitStem, const int (&xs)[4], int y)
{
    // A "-" maps to the stem plus "M", so "-005" with stem LED expects LEDM, LED0, LED0, LED5. The
    // loop reads exactly four characters, so places must hold at least four.
    QStringList out;
    for (int k = 0; k < 4; ++k) {
        const QChar c = places[k];
        out << painted(c == QLatin1Char('-') ? digitStem + QLatin1Char('M') : digitStem + c, xs[k], y);
    }
    return out;
}

// Left edges of the four places from left to right; the gaps are uneven (23, 23, 26 pixels for a
// meter), so they are listed, not computed.
constexpr int kMeterX[4] = {698, 721, 744, 770};
constexpr int kSliderX[4] = {570, 590, 609, 631};

// Signal limits come first and engineering limits second. The leading zero is the range index,
// which matters only where a test looks at ohms.
AnalogChannel volts(float loSig, float hiSig, float loEng, float hiEng)
{
    return AnalogChannel{0, loSig, hiSig, loEng, hiEng, 0, kVolts};
}

// googletest builds a new fixture for each test, so no state carries over. The panel is declared
// last because members are constructed in declaration order and its constructor takes the other
// three.
class AnalogPanelTest : public ::testing::Test {
protected:
    AnalogPanelTest() : panel(state, analog, tags, platform::Surface::createRecording(IOPanel::kPictureSize))
    {
        // All eight channels start with equal signal and engineering limits, so scaling leaves a
        // value unchanged and a test can read the tenths directly: position 57 is 5.7.
        for (auto *module : {&analog.Inputs, &analog.Outputs})
            module->Ch.fill(volts(0, 10, 0, 10));
        // Drops whatever was painted during construction, so call counts and indexes in the tests
        // start at zero.
        clearLog();
    }

    // The cast holds only because the constructor hands the panel a recording surface.
    platform::RecordingBackend &log() { return static_cast<platform::RecordingBackend &>(panel.surface().backend()); }
    void clearLog() { log().clearCalls(); }
    // Counts from the start of the log: the meters begin at call 100 of a ScanOuts, four paints to
    // a channel, so channel 2 is calls 108 to 111. The log must be empty before the scan, and the
    // 100 must follow any change in what ScanOuts paints earlier.
    QStringList meterPaints(int channel) { return log().calls().mid(100 + 4 * channel, 4); }

    IOPanelState state;
    AnalogChannelSettings analog;
    FakePanelTags tags;
    IOPanel panel;
};

// ---- thumbwheels ----------------------------------------------------------

TEST_F(AnalogPanelTest, AThumbwheelWritesItsFourBitsMostSignificantFirstAndDrawsAllLeds)
{
    // A digit other than 8, so that the call below is a real change.
    state.ThumbwheelDigits[0] = 7;
    EXPECT_TRUE(panel.setThumbwheel(0, 8));
    // 8 is 1000 in binary, so only the first write, to point 3, carries a 1.
    EXPECT_EQ(tags.writes, QStringList({"Local:5:I.Data.3=1", "Local:5:I.Data.2=0", "Local:5:I.Data.1=0",
                                        "Local:5:I.Data.0=0"}));
    const QStringList calls = log().calls();
    // One paint for each of the 16 points, although only four were written. Point n sits at y = 54
    // + 29n: point 3 at 141, point 15 at 489.
    ASSERT_EQ(calls.size(), 16);
    EXPECT_EQ(calls[0], painted("BK00", 365, 54));
    EXPECT_EQ(calls[3], painted("RD03", 365, 141));
    EXPECT_EQ(calls[15], painted("BK15", 365, 489));

    // 9 on the tens: points 7 and 4 on, 6 and 5 off
    tags.writes.clear();
    clearLog();
    panel.setThumbwheel(1, 9);
    EXPECT_EQ(tags.writes, QStringList({"Local:5:I.Data.7=1", "Local:5:I.Data.6=0", "Local:5:I.Data.5=0",
                                        "Local:5:I.Data.4=1"}));
    // Wheel 1 owns points 4 to 7, which are calls 4 to 7 because the LEDs are drawn in point
    // order.
    EXPECT_EQ(log().calls().mid(4, 4), QStringList({painted("RD04", 365, 170), painted("BK05", 365, 199),
                                                    painted("BK06", 365, 228), painted("RD07", 365, 257)}));
}

TEST_F(AnalogPanelTest, AThumbwheelGivenTheDigitItHoldsOrNoDigitDoesNothing)
{
    state.ThumbwheelDigits[2] = 9;
    // Wheel 2 already holds 9 and wheel 0 starts at 0; 10 and -1 are not digits, and 4 is past the
    // last wheel.
    for (const auto &[index, digit] : std::initializer_list<std::pair<int, int>>{{2, 9}, {0, 0}, {1, 10}, {1, -1}, {4, 3}})
        EXPECT_FALSE(panel.setThumbwheel(index, digit)) << index << " " << digit;
    EXPECT_TRUE(tags.writes.isEmpty());
    EXPECT_TRUE(log().calls().isEmpty());
}

// ---- sliders ----------------------------------------------------------------

TEST_F(AnalogPanelTest, ASliderUpdateShowsItsPositionAndWritesItsChannel)
{
    analog.Inputs.Ch[2] = volts(-10, 10, -10, 10);
    // Slider positions are tenths of the signal, so -100 to 100 spans -10 to 10 volts and -5 is
    // written as -0.5.
    state.Sliders[2] = PanelSlider{-100, 100, 0};
    panel.sliderMoved(2, -5);
    EXPECT_EQ(tags.writes, QStringList({"Local:7:I.Ch2Data=-0.5"}));
    EXPECT_EQ(log().calls(), placesPainted("-005", "LED", kSliderX, 285));

    // a position outside the range is brought inside, as the control does
    tags.writes.clear();
    // The clamped position is the one scaled: 250 becomes 100, which writes 10 and not 25.
    panel.sliderMoved(2, 250);
    EXPECT_EQ(state.Sliders[2].Value, 100);
    EXPECT_EQ(tags.writes, QStringList({"Local:7:I.Ch2Data=10"}));

    // a position set by code runs no update until its caller asks
    tags.writes.clear();
    clearLog();
    panel.setSliderPosition(0, 57);
    EXPECT_TRUE(tags.writes.isEmpty());
    // The handler's number counts from 1 and the channel from 0, so Slider1 updates channel 0.
    panel.Slider1_Scroll();
    EXPECT_EQ(tags.writes, QStringList({"Local:7:I.Ch0Data=5.7"}));
    EXPECT_EQ(log().calls(), placesPainted("0057", "LED", kSliderX, 53));
}

// Position 5 is a signal of 0.5. Divided by a span of 1E-38 and multiplied by 1E+38 it comes to
// about 5E+75, far beyond the largest float (about 3.4E+38), so there is no finite value to write.
TEST_F(AnalogPanelTest, ANotFiniteScaledValueLeavesTheTag)
{
    analog.Inputs.Ch[1] = volts(0, 1E-38f, 0, 1E+38f);
    panel.sliderMoved(1, 5);
    EXPECT_TRUE(tags.writes.isEmpty());
    // The display is still painted, because it shows the slider's position and not the scaled
    // value.
    EXPECT_EQ(log().calls(), placesPainted("0005", "LED", kSliderX, 169));
}

TEST_F(AnalogPanelTest, SliderRangesKeepTheMinimumBelowTheMaximumAtEveryStep)
{
    // 0-100 to 200-500 must set the maximum first, back to 0-10 the minimum
    // first: the slider refuses a minimum above its maximum and a maximum
    // below its minimum, so the wrong order ends in the wrong range.
    state.Sliders[0] = PanelSlider{0, 100, 40};
    // Ranges come from the signal limits times ten, so 200 to 500 gives 2000 to 5000; the
    // engineering limits of 0 to 10 play no part.
    analog.Inputs.Ch[0] = volts(200, 500, 0, 10);
    analog.Inputs.Ch[1] = volts(-10, 10, 0, 10);
    analog.Inputs.Ch[2] = volts(4, 20, 0, 10);
    // 999.9 becomes 9999, the largest number four digits can show.
    analog.Inputs.Ch[3] = volts(0, 999.9f, 0, 10);
    // Counts the callbacks: one is expected for the whole pass, not one for each slider.
    int notified = 0;
    panel.controlsChanged = [&] { ++notified; };
    panel.SetSliderRanges();
    const auto range = [&](int c) { return std::pair(state.Sliders[std::size_t(c)].Min, state.Sliders[std::size_t(c)].Max); };
    EXPECT_EQ(range(0), std::pair(2000, 5000));
    EXPECT_EQ(state.Sliders[0].Value, 2000); // brought inside; no update ran
    EXPECT_EQ(range(1), std::pair(-100, 100));
    EXPECT_EQ(range(2), std::pair(40, 200));
    EXPECT_EQ(range(3), std::pair(0, 9999));
    EXPECT_EQ(notified, 1);
    // Slider 0 moved from 40 to 2000 above, yet no channel was written.
    EXPECT_TRUE(tags.writes.isEmpty());

    // The way down: with the slider at 2000 to 5000, a maximum of 100 set first would be refused
    // for lying below the minimum.
    analog.Inputs.Ch[0] = volts(0, 10, 0, 10);
    panel.SetSliderRanges();
    EXPECT_EQ(range(0), std::pair(0, 100));
}

// The two clears paint the same number of places in different orders, so the expected lists are
// not interchangeable.
TEST_F(AnalogPanelTest, ClearI7AndClearO8ShowZerosAndWriteNothing)
{
    panel.ClearI7();
    const QStringList calls = log().calls();
    ASSERT_EQ(calls.size(), 16);
    // The sliders are cleared display by display: the first four calls are all of slider 0, and
    // the last is the final place of slider 3.
    EXPECT_EQ(calls.mid(0, 4), placesPainted("0000", "LED", kSliderX, 53));
    EXPECT_EQ(calls[15], painted("LED0", 631, 401));
    clearLog();
    panel.ClearO8();
    ASSERT_EQ(log().calls().size(), 16);
    // place by place: every meter's first place, then every second place ...
    EXPECT_EQ(log().calls().mid(0, 4), QStringList({painted("LCD0", 698, 93), painted("LCD0", 698, 200),
                                                    painted("LCD0", 698, 320), painted("LCD0", 698, 430)}));
    EXPECT_EQ(log().calls()[15], painted("LCD0", 770, 430));
    EXPECT_TRUE(tags.writes.isEmpty());
}

// ---- meters -----------------------------------------------------------------

TEST_F(AnalogPanelTest, MetersShowTheirTagsOrTheirForcesWhileForcesAreEnabled)
{
    // Values are held as text and shown in tenths, so "5" reads 0050. Channel 3 gets no entry and
    // is expected to read 0000.
    tags.bits[QStringLiteral("Local:8:O.Ch0Data")] = QStringLiteral("5");
    tags.bits[QStringLiteral("Local:8:O.Ch1Data")] = QStringLiteral("2");
    tags.bits[QStringLiteral("Local:8:O.Ch2Data")] = QStringLiteral("-100");
    // Only channel 1 has a force, so the other channels must show their tags even while forces are
    // enabled.
    tags.forced[QStringLiteral("Local:8:O.Ch1Data")] = QStringLiteral("7");
    tags.forces = true;
    panel.ScanOuts();
    EXPECT_EQ(meterPaints(0), placesPainted("0050", "LCD", kMeterX, 93));
    EXPECT_EQ(meterPaints(1), placesPainted("0070", "LCD", kMeterX, 200));
    EXPECT_EQ(meterPaints(2), placesPainted("----", "LCD", kMeterX, 320)); // over range
    EXPECT_EQ(meterPaints(3), placesPainted("0000", "LCD", kMeterX, 430));

    // The force entry stays in place; only the switch changes. Clearing the log afterwards is
    // needed because meterPaints counts from its start.
    tags.forces = false; // disabled: channel 1 shows its tag again
    clearLog();
    panel.ScanOuts();
    EXPECT_EQ(meterPaints(1), placesPainted("0020", "LCD", kMeterX, 200));
}

// ---- signal types -----------------------------------------------------------

TEST_F(AnalogPanelTest, TheTypeMenuOpensOnlyOnAChannelsSymbol)
{
    // The presenter is not handed to the panel; it takes the popups for as long as it is in scope,
    // so it must be created before the first press.
    platform::ScriptedPopupPresenter presenter;
    // Most points sit on an edge of a symbol. For input 0, x = 645 still hits and 646 misses; y =
    // 161.5 hits and 162 misses, so coordinates must not be rounded before the comparison.
    const struct {
        double x, y;
        int inputChannel;  // -1: none set
        int outputChannel; // -1: none set
    } cases[] = {
        {645, 118, 0, -1}, {646, 118, -1, -1}, {645, 162, -1, -1}, {555, 161.5, 0, -1}, {600, 462, 3, -1},
        {777, 78, -1, 0},  {777, 79, -1, -1},  {687, 263, -1, 2},  {600, 200, -1, -1}, {778, 150, -1, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.x).arg(c.y).toStdString());
        // 9 is no channel, so a press that misses is seen to leave both modules alone, and a hit
        // to set only its own side.
        analog.Inputs.CurrentChannel = 9;
        analog.Outputs.CurrentChannel = 9;
        // The list of shown menus grows over all cases, so each one is compared with its length
        // just before the press.
        const std::size_t before = presenter.shown().size();
        panel.MouseDown(kRightButton, c.x, c.y);
        const bool opened = c.inputChannel >= 0 || c.outputChannel >= 0;
        EXPECT_EQ(presenter.shown().size(), before + (opened ? 1 : 0));
        EXPECT_EQ(analog.Inputs.CurrentChannel, c.inputChannel >= 0 ? c.inputChannel : 9);
        EXPECT_EQ(analog.Outputs.CurrentChannel, c.outputChannel >= 0 ? c.outputChannel : 9);
        EXPECT_EQ(state.ChannelIsOutput, c.outputChannel >= 0);
    }
    // a left press on a symbol opens nothing and clears ChannelIsOutput
    const std::size_t shown = presenter.shown().size();
    panel.MouseDown(kLeftButton, 700, 40);
    EXPECT_EQ(presenter.shown().size(), shown);
    EXPECT_FALSE(state.ChannelIsOutput);
    // The caption order fixes the index given to choose(): 0 is Volts and 1 is Amps.
    EXPECT_EQ(presenter.shown()[0].captions, QStringList({"Volts", "Amps", "Ohms", QString::fromUtf8("\u00B0F")}));
}

TEST_F(AnalogPanelTest, AmpsOnOutputTwoKeepsTheRangeAndRedrawsTheTypes)
{
    platform::ScriptedPopupPresenter presenter;
    // Starting from Ohms with range 1 makes both the change of type and the kept range index
    // visible.
    analog.Outputs.Ch[2].IOType = kOhms;
    analog.Outputs.Ch[2].RangeIndex = 1;
    // Must be scripted before the press, since the menu opens and its choice is carried out inside
    // MouseDown.
    presenter.choose(1);
    panel.MouseDown(kRightButton, 700, 270);
    // The mark is the type held when the menu opened, so it still reads Ohms after Amps was
    // chosen.
    EXPECT_EQ(marks(panel.ioTypeMenu()), QStringList({"Ohms"}));
    EXPECT_EQ(analog.Outputs.CurrentChannel, 2);
    EXPECT_TRUE(state.ChannelIsOutput);
    EXPECT_EQ(analog.Outputs.Ch[2].IOType, kAmps);
    EXPECT_EQ(analog.Outputs.Ch[2].RangeIndex, 1);
    EXPECT_EQ(analog.Outputs.Ch[2].HiSig, 10.0f);
    // Input 2 shares the channel number but must stay as it was, because the choice goes to the
    // output side.
    EXPECT_EQ(analog.Inputs.Ch[2].IOType, kVolts);
    const QStringList calls = log().calls();
    ASSERT_EQ(calls.size(), 16); // all eight channels, symbol then unit
    // The four inputs take calls 0 to 7, so output 2 starts at 8 + 2 * 2 = 12.
    EXPECT_EQ(calls[12], painted("AMPPIC4", 687, 263));
    EXPECT_EQ(calls[13], painted("AMPPIC3", 790, 324));
    EXPECT_TRUE(tags.writes.isEmpty());
}

TEST_F(AnalogPanelTest, DrawIOTypesPicksThePicturesByTypeAndTheKiloOhmRange)
{
    analog.Inputs.Ch[0].IOType = 0; // never set: Volts
    analog.Inputs.Ch[1].IOType = kAmps;
    // Range index 2 of Ohms changes only the unit picture, to OHMKPIC2; the symbol stays OHMPIC1.
    // Output 1 below, with range index 1, keeps the plain ohm unit.
    analog.Inputs.Ch[2] = AnalogChannel{2, 0, 10, 0, 10, 0, kOhms};
    analog.Inputs.Ch[3].IOType = kDegreesF;
    analog.Outputs.Ch[0] = AnalogChannel{2, 0, 10, 0, 10, 0, kOhms};
    analog.Outputs.Ch[1] = AnalogChannel{1, 0, 10, 0, 10, 0, kOhms};
    analog.Outputs.Ch[2].IOType = 7; // unknown: Volts
    analog.Outputs.Ch[3].IOType = kDegreesF;
    panel.DrawIOTypes();
    // The ending of a name tells its place: 1 and 2 are the symbol and unit of an input, 4 and 3
    // those of an output.
    EXPECT_EQ(log().calls(),
              QStringList({painted("VOLTPIC1", 555, 118), painted("VOLTPIC2", 650, 49), painted("AMPPIC1", 555, 233),
                           painted("AMPPIC2", 650, 165), painted("OHMPIC1", 555, 349), painted("OHMKPIC2", 650, 281),
                           painted("TEMPPIC1", 555, 462), painted("TEMPPIC2", 650, 397), painted("OHMPIC4", 687, 35),
                           painted("OHMKPIC3", 790, 97), painted("OHMPIC4", 687, 143), painted("OHMPIC3", 790, 204),
                           painted("VOLTPIC4", 687, 263), painted("VOLTPIC3", 790, 324), painted("TEMPPIC4", 687, 372),
                           painted("TEMPPIC3", 790, 434)}));
}

TEST_F(AnalogPanelTest, ADismissedMenuChangesOnlyTheCurrentChannel)
{
    platform::ScriptedPopupPresenter presenter;
    analog.Inputs.Ch[1].IOType = 0;
    presenter.dismiss();
    panel.MouseDown(kRightButton, 600, 250);
    // The press sets the current channel even though nothing is chosen afterwards.
    EXPECT_EQ(analog.Inputs.CurrentChannel, 1);
    EXPECT_EQ(analog.Inputs.Ch[1].IOType, 0);
    EXPECT_TRUE(marks(panel.ioTypeMenu()).isEmpty()); // type 0 leaves the marks as they were
    EXPECT_TRUE(log().calls().isEmpty());

    presenter.choose(0); // Volts for input 1
    panel.MouseDown(kRightButton, 600, 250);
    // Type 0 is already drawn as Volts, but choosing Volts still stores kVolts and redraws.
    EXPECT_EQ(analog.Inputs.Ch[1].IOType, kVolts);
    EXPECT_TRUE(log().calls().contains(painted("VOLTPIC1", 555, 233)));
    EXPECT_TRUE(log().calls().contains(painted("VOLTPIC2", 650, 165)));
}

TEST(AnalogModule, SetIOTypeSetsTheCurrentChannelsTypeAndNothingElse)
{
    AnalogModule module;
    // The other fields get distinct values that are not zero, so an overwrite would show.
    module.Ch[3] = AnalogChannel{2, 1, 5, 2, 8, 0.5f, kVolts};
    module.CurrentChannel = 3;
    const AnalogChannel before = module.Ch[3];
    const struct {
        int button;
        std::int16_t type;
    } cases[] = {{2, kVolts}, {3, kAmps}, {4, kOhms}, {5, kDegreesF}, {1, kDegreesF}, {6, kDegreesF}};
    // All cases run on one module, so each starts from the type the case before it left.
    for (const auto &c : cases) {
        module.SetIOType(c.button);
        EXPECT_EQ(module.Ch[3].IOType, c.type) << c.button;
        EXPECT_EQ(module.Ch[3].RangeIndex, before.RangeIndex);
        EXPECT_EQ(module.Ch[3].LoSig, before.LoSig);
        EXPECT_EQ(module.Ch[3].SOffset, before.SOffset);
    }
    // Channels run from 0 to 3, so 4 must be turned away before it is used as an index.
    module.CurrentChannel = 4; // no channel: nothing changes
    module.SetIOType(2);
    EXPECT_EQ(module.Ch[3].IOType, kDegreesF);
    EXPECT_EQ(module.Ch[0].IOType, 0);
}

TEST(AnalogRanges, ThreeRangesAType)
{
    // Asserted because the pointer is dereferenced next; the lookup gives null for type 0 and for
    // a range index of 3.
    ASSERT_NE(analogRange(kOhms, 2), nullptr);
    EXPECT_EQ(analogRange(kOhms, 2)->text, QStringLiteral("0 ohms to 999.9 Kohms"));
    // The limit is in the unit of the range, here kilohms, so it is 999.9 and not 999900.
    EXPECT_EQ(analogRange(kOhms, 2)->high, 999.9f);
    EXPECT_EQ(analogRange(kAmps, 1)->low, 4.0f);
    // The character here is U+00BA, while the type menu uses U+00B0. They look alike but compare
    // as different.
    EXPECT_EQ(analogRange(kDegreesF, 0)->text, QString::fromUtf8("0 \u00BAF to 200.0 \u00BAF"));
    EXPECT_EQ(analogRange(kVolts, 1)->low, -10.0f);
    EXPECT_EQ(analogRange(0, 0), nullptr);
    EXPECT_EQ(analogRange(kVolts, 3), nullptr);
    EXPECT_EQ(analogUnit(kOhms, 2), QStringLiteral("Kohm"));
    EXPECT_EQ(analogUnit(kOhms, 0), QStringLiteral("ohm"));
}

} // namespace
} // namespace varnholt
