// The analog module dialogs without a window: the controls as the model
// holds them, the check of the five fields, and what Apply and Cancel drive
// on a recording panel.

#include "simulator/process/windows/iomodules/analogdialog.h"

#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::iomodules;
using testsupport::ScriptedDialogs;

namespace {

// U+00BA is the masculine ordinal sign, not the look-alike degree sign U+00B0. The texts are
// compared character by character, so typing the other sign here would make the unit check fail.
const QString kOhmF = QString::fromUtf8("\u00BAF");

// Records what the dialog drives on the panel, in order.
class RecordingPanel : public AnalogPanelHooks {
public:
    // Each slider starts with a maximum of 100, so the check in setSliderMin has a limit to
    // compare with before the dialog has set one. A test may lower it beforehand to force a
    // particular order of calls.
    std::int32_t max[4] = {100, 100, 100, 100};
    std::int32_t min[4] = {};
    std::int32_t value[4] = {};
    // One list for all the calls, so a test can compare their order across sliders, scans and
    // redraws, not just their values.
    QStringList calls;

    // Answers with the maximum last recorded, so the dialog under test sees the effect of its own
    // earlier setSliderMax. Reading it leaves no entry in calls.
    std::int32_t sliderMax(int c) const override { return max[c]; }
    void setSliderMin(int c, std::int32_t v) override
    {
        // The comparison is with the maximum at the moment of the call. Raising the maximum
        // afterwards does not help: a minimum of 40 against a maximum of 30 fails here even if 200
        // follows.
        EXPECT_LE(v, max[c]) << "a minimum above the maximum in force";
        min[c] = v;
        calls << QStringLiteral("min%1=%2").arg(c).arg(v);
    }
    void setSliderMax(int c, std::int32_t v) override
    {
        max[c] = v;
        calls << QStringLiteral("max%1=%2").arg(c).arg(v);
    }
    void setSliderValue(int c, std::int32_t v) override
    {
        value[c] = v;
        calls << QStringLiteral("value%1=%2").arg(c).arg(v);
    }
    void sliderScroll(int c) override { calls << QStringLiteral("scroll%1").arg(c); }
    void ClearO8() override { calls << QStringLiteral("ClearO8"); }
    void ScanOuts() override { calls << QStringLiteral("ScanOuts"); }
    void DrawIOTypes() override { calls << QStringLiteral("DrawIOTypes"); }
};

// The panel's defaults for a project without a state file.
AnalogModule defaults()
{
    AnalogModule m;
    // The loop variable has to be a reference, or the channels of m would keep their initial
    // zeros. CurrentChannel is left as the module's constructor sets it.
    for (auto &ch : m.Ch)
        ch = AnalogChannel{0, 0, 10, 0, 10, 0, kVolts};
    return m;
}

// Builds the whole text of a refusal box: the message, a line break of CR and LF, then the channel
// counted from 0, so the third channel reads "Channel 2".
QString refusal(const char *text, int channel)
{
    return QString::fromUtf8(text) + QStringLiteral("\r\nChannel ") + QString::number(channel);
}

// Types raw text into the five fields without any check, and leaves the module's channel as it
// was. The defaults form a valid engineering span of 0 to 10 with no offset, so a test about the
// signal span needs to give just two texts.
void fill(AnalogDialogModel &d, const char *lowS, const char *highS, const char *lowE = "0", const char *highE = "10",
          const char *offset = "0")
{
    d.setField(AnalogField::LowS, QString::fromUtf8(lowS));
    d.setField(AnalogField::HighS, QString::fromUtf8(highS));
    d.setField(AnalogField::LowE, QString::fromUtf8(lowE));
    d.setField(AnalogField::HighE, QString::fromUtf8(highE));
    d.setField(AnalogField::SOffset, QString::fromUtf8(offset));
}

} // namespace

TEST(AnalogFields, TextsFollowTheSinglesShortestForm)
{
    // The edge cases are the small and the signed ones: minus zero loses its sign, 1e-10 is too
    // small to show and becomes "0.0", and 1.2345678e-5 is rounded to "0.000012346" instead of
    // being written with an exponent.
    const struct {
        float value;
        const char *text;
    } cases[] = {
        {10.0f, "10.0"},      {999.9f, "999.9"},  {0.125f, "0.125"},    {0.0f, "0.0"},         {-0.0f, "0.0"},
        {-10.0f, "-10.0"},    {99.9f, "99.9"},    {1.5f, "1.5"},        {1e-10f, "0.0"},       {1.2345678e-5f, "0.000012346"},
        {123456.0f, "123456.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(analogFieldText(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(AnalogFields, OnlyFiniteSinglesWithAPointAreNumbers)
{
    const struct {
        const char *text;
        std::optional<float> value;
    } cases[] = {
        {"10", 10.0f},   {" 2.5 ", 2.5f}, {"-10", -10.0f}, {"+.5", 0.5f},  {"1e3", 1000.0f},
        {"abc", {}},     {"", {}},        {"1,5", {}},     {"--1", {}},    {"1.2.3", {}},
        {"4e38", {}},    {"inf", {}},     {"nan", {}},     {"0x10", {}},   {"3.4e38", 3.4e38f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Both sides are optionals, so an empty one in the table demands that the text be
        // rejected, which is different from being read as 0. The largest single is about
        // 3.4028e38: "3.4e38" therefore converts while "4e38" overflows and is rejected.
        EXPECT_EQ(analogFieldValue(QString::fromUtf8(c.text)), c.value);
    }
}

TEST(AnalogFields, TheKeyFilterPassesDigitsSignsPointAndEditingKeys)
{
    for (const char c : std::string("0123456789.+-"))
        EXPECT_TRUE(analogFieldKeyPasses(c)) << c;
    EXPECT_TRUE(analogFieldKeyPasses(8));
    EXPECT_TRUE(analogFieldKeyPasses(27));
    // The letter e is stopped at the keyboard although analogFieldValue accepts "1e3". The filter
    // and the conversion are separate rules, so text that arrives by another way than typing still
    // has to be converted and checked.
    for (const int c : {13, int('a'), int(','), int('e'), int(' '), 0xBA})
        EXPECT_FALSE(analogFieldKeyPasses(c)) << c;
}

TEST(AnalogDialog, OpeningBeforeAnySettingShowsZerosAndNoType)
{
    ScriptedDialogs dialogs;
    // Deliberately not defaults(): the channels have neither type nor spans yet.
    AnalogModule m;
    RecordingPanel panel;
    AnalogDialogModel d(if8Kind(), m, &panel);
    d.open();
    for (int f = 0; f < kAnalogFields; ++f)
        EXPECT_EQ(d.field(AnalogField(f)), QStringLiteral("0.0"));
    // Type 0 matches no button, yet the range list and the unit fall back to those of volts, so
    // the dialog is never without a list to show.
    EXPECT_EQ(d.pressedType(), 0);
    EXPECT_EQ(d.rangeItems().first(), QStringLiteral("0 V to 10 V"));
    EXPECT_EQ(d.unit(), QStringLiteral("V"));
    // Both signal fields read 0.0, and the low one must be strictly less than the high one, so
    // equal values are refused. The box is announced before Apply because Apply itself raises it.
    dialogs.expectBox("Varnholt",
                      refusal("Enter a Low Signal Scaling value that is less than the High Scaling value.", 0));
    EXPECT_FALSE(d.Apply());
    EXPECT_TRUE(panel.calls.isEmpty());
    // The first type chosen writes its limits for range 0.
    d.typeClicked(4);
    // A type click writes into the module at once, without waiting for Apply. That is why Cancel
    // needs a snapshot to go back to.
    EXPECT_EQ(m.Ch[0].IOType, kOhms);
    EXPECT_EQ(m.Ch[0].HiSig, 999.9f);
    EXPECT_EQ(d.field(AnalogField::HighS), QStringLiteral("999.9"));
    EXPECT_EQ(d.unit(), QStringLiteral("ohm"));
}

TEST(AnalogDialog, RangeTypeAndPanelMenuSetSpansAndUnits)
{
    AnalogModule m = defaults();
    // The first number is the range index and the 1.5 is the offset. Range 2 is set while the type
    // is still volts, so that the later click on the ohms button has to pick the Kohm text from a
    // range it did not choose itself.
    m.Ch[1] = AnalogChannel{2, 0, 10, 0, 10, 1.5f, kVolts};
    AnalogDialogModel d(if8Kind(), m);
    d.open();

    // Range box on a milliamp channel: both spans follow, the offset stays.
    d.typeClicked(3);
    d.rangeClicked(1);
    EXPECT_EQ(m.Ch[0].RangeIndex, 1);
    EXPECT_EQ(d.field(AnalogField::LowS), QStringLiteral("4.0"));
    EXPECT_EQ(d.field(AnalogField::HighE), QStringLiteral("20.0"));
    EXPECT_EQ(d.unit(), QStringLiteral("mA"));

    // "Kohm" by the range box ...
    d.typeClicked(4);
    EXPECT_EQ(d.unit(), QStringLiteral("ohm"));
    d.rangeClicked(2);
    EXPECT_EQ(d.unit(), QStringLiteral("Kohm"));
    d.rangeClicked(0);
    EXPECT_EQ(d.unit(), QStringLiteral("ohm"));

    // ... by the type button on a channel whose range is 2, reached by its
    // channel button ...
    ASSERT_TRUE(d.channelClicked(3));
    EXPECT_EQ(d.unit(), QStringLiteral("V"));
    d.typeClicked(4);
    EXPECT_EQ(d.rangeItems().at(d.rangeSelected()), QStringLiteral("0 ohms to 999.9 Kohms"));
    EXPECT_EQ(d.unit(), QStringLiteral("Kohm"));
    EXPECT_EQ(m.Ch[1].LoSig, 0.0f);
    EXPECT_EQ(m.Ch[1].HiEng, 999.9f);
    EXPECT_EQ(d.field(AnalogField::SOffset), QStringLiteral("1.5"));
    // Channel buttons are numbered two above their channels: button 2 shows channel 0 and button 3
    // shows channel 1. Going away and back makes the unit be worked out again from the stored type
    // and range.
    ASSERT_TRUE(d.channelClicked(2));
    ASSERT_TRUE(d.channelClicked(3));
    EXPECT_EQ(d.unit(), QStringLiteral("Kohm")) << "by the channel button";

    // ... and by the panel's type menu, which keeps range and spans.
    m.Ch[1].IOType = kVolts;
    ASSERT_TRUE(d.followOutsideChanges());
    EXPECT_EQ(d.unit(), QStringLiteral("V"));
    m.CurrentChannel = 1;
    // SetIOType takes no channel and works on CurrentChannel, so that must point at the channel
    // meant before the call.
    m.SetIOType(4);
    ASSERT_TRUE(d.followOutsideChanges());
    EXPECT_EQ(d.unit(), QStringLiteral("Kohm"));
    EXPECT_EQ(d.pressedType(), kOhms);
    // The call before has already taken the change in, so a second one finds the shown channel
    // equal to what the dialog displays and returns false.
    EXPECT_FALSE(d.followOutsideChanges()) << "nothing changed since";

    // A degrees F switch by the panel keeps the spans; by the dialog it
    // takes the range's.
    m.Ch[1] = AnalogChannel{0, 0, 10, 0, 10, 0, kVolts};
    m.SetIOType(5);
    ASSERT_TRUE(d.followOutsideChanges());
    EXPECT_EQ(d.rangeItems().at(d.rangeSelected()), QString::fromUtf8("0 \u00BAF to 200.0 \u00BAF"));
    EXPECT_EQ(d.unit(), kOhmF);
    EXPECT_EQ(d.field(AnalogField::HighS), QStringLiteral("10.0"));
    // The channel already has this type, but the click still loads the range's span: High Signal
    // goes from 10.0 to 200.0.
    d.typeClicked(5);
    EXPECT_EQ(d.field(AnalogField::HighS), QStringLiteral("200.0"));
}

TEST(AnalogDialog, TheCheckComparesSinglesAgainstTheSelectedRange)
{
    // The limits are compared as singles. The single nearest to 99.9 is about 99.9000015, so a
    // check against the double 99.9 would refuse the range's own upper end. Engineering values
    // need only be in order, so -500 to 5000 passes on a 10 V range.
    const struct {
        const char *name;
        int type;
        int range;
        const char *lowS, *highS, *lowE, *highE, *offset;
        const char *message; // null: passes
        const char *field = nullptr;
    } cases[] = {
        {"high at 10 V", kVolts, 0, "0", "10", "0", "10", "0", nullptr},
        {"high above 10 V", kVolts, 0, "0", "10.1", "0", "10", "0", "Signal settings must be within range."},
        {"-10 in -10..10 V", kVolts, 1, "-10", "10", "0", "10", "0", nullptr},
        {"-10 in 0..10 V", kVolts, 0, "-10", "10", "0", "10", "0", "Signal settings must be within range."},
        {"99.9 ohms", kOhms, 1, "0", "99.9", "0", "10", "0", nullptr},
        {"999.9 ohms", kOhms, 0, "0", "999.9", "0", "10", "0", nullptr},
        {"999.9 degrees", kDegreesF, 2, "0", "999.9", "0", "10", "0", nullptr},
        {"100.1 degrees", kDegreesF, 1, "0", "100.1", "0", "10", "0", "Signal settings must be within range."},
        {"equal signals", kVolts, 0, "5", "5", "0", "10", "0",
         "Enter a Low Signal Scaling value that is less than the High Scaling value."},
        {"equal engineering", kAmps, 0, "0", "20", "5", "5", "0",
         "Low Engineering scaling value must be less than High Engineering scaling value."},
        {"engineering beyond the range", kVolts, 0, "0", "10", "-500", "5000", "-3", nullptr},
        {"letters", kVolts, 0, "0", "10", "abc", "10", "0", "Enter a number for Low Engineering."},
        {"pasted text", kVolts, 0, "0", "10", "0", "10", "1,5", "Enter a number for Sensor Offset."},
        {"beyond a single", kVolts, 0, "0", "1e39", "0", "10", "0", "Enter a number for High Signal."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        AnalogModule m = defaults();
        // A channel other than 0 shows that the refusal names the channel on display. It has to be
        // current before open(), which takes the channel to show from the module.
        m.CurrentChannel = 2;
        m.Ch[2].IOType = std::int16_t(c.type);
        m.Ch[2].RangeIndex = std::int16_t(c.range);
        AnalogDialogModel d(if8Kind(), m);
        d.open();
        fill(d, c.lowS, c.highS, c.lowE, c.highE, c.offset);
        if (c.message)
            dialogs.expectBox("Varnholt", refusal(c.message, 2));
        EXPECT_EQ(d.ValidateFields(), c.message == nullptr);
        EXPECT_EQ(d.field(AnalogField::LowE), QString::fromUtf8(c.lowE)) << "fields stay as typed";
    }
}

TEST(AnalogDialog, ChannelSwitchRefusedAndAccepted)
{
    ScriptedDialogs dialogs;
    AnalogModule m = defaults();
    AnalogDialogModel d(if8Kind(), m);
    d.open();
    ASSERT_TRUE(d.channelClicked(4));
    fill(d, "6", "5");
    dialogs.expectBox("Varnholt",
                      refusal("Enter a Low Signal Scaling value that is less than the High Scaling value.", 2));
    // The switch checks the fields of the channel being left first. With 6 above 5 it stops there:
    // the shown channel, the current channel, the typed text and the stored span all stay.
    EXPECT_FALSE(d.channelClicked(2));
    EXPECT_EQ(d.shownChannel(), 2);
    EXPECT_EQ(m.CurrentChannel, 2);
    EXPECT_EQ(d.field(AnalogField::LowS), QStringLiteral("6"));
    EXPECT_EQ(m.Ch[2].LoSig, 0.0f);

    fill(d, "1", "5");
    ASSERT_TRUE(d.channelClicked(2));
    EXPECT_EQ(m.Ch[2].LoSig, 1.0f) << "the channel left keeps its fields";
    EXPECT_EQ(m.Ch[2].HiSig, 5.0f);
    EXPECT_EQ(d.shownChannel(), 0);
    d.Cancel();
    EXPECT_EQ(m.Ch[2].LoSig, 0.0f) << "Cancel undoes the switch's store";
    EXPECT_EQ(m.CurrentChannel, 0);
}

TEST(AnalogDialog, InputApplySizesTheSliderAndRunsItsUpdate)
{
    // The slider counts tenths of the signal unit, so 2 to 8 V becomes 20 to 80. Its value is 0
    // where the span holds it, otherwise the nearest end: 20 for 20 to 80, but 0 for -100 to 100.
    // A low end of 0.05 V counts as 1.
    const struct {
        const char *name;
        int range;
        const char *lowS, *highS;
        std::int32_t min, max, value;
    } cases[] = {
        {"0 to 10 V", 0, "2", "8", 20, 80, 20},
        {"-10 to 10 V", 1, "-10", "10", -100, 100, 0},
        {"0 to 5 V", 2, "0.05", "5", 1, 50, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AnalogModule m = defaults();
        m.CurrentChannel = 3;
        m.Ch[3].RangeIndex = std::int16_t(c.range);
        RecordingPanel panel;
        AnalogDialogModel d(if8Kind(), m, &panel);
        d.open();
        fill(d, c.lowS, c.highS);
        ASSERT_TRUE(d.Apply());
        EXPECT_EQ(panel.min[3], c.min);
        EXPECT_EQ(panel.max[3], c.max);
        EXPECT_EQ(panel.value[3], c.value);
        ASSERT_GE(panel.calls.size(), 2);
        // The scroll must come after the new limits and value, since it passes on the slider's
        // setting. The size check above keeps the start position given to mid from going negative.
        EXPECT_EQ(panel.calls.mid(panel.calls.size() - 2), (QStringList{"scroll3", "DrawIOTypes"}));
        EXPECT_FALSE(panel.calls.contains("ClearO8"));
    }
    // A low end at or above the maximum in force raises the maximum first.
    AnalogModule m = defaults();
    m.Ch[0].IOType = kAmps;
    RecordingPanel panel;
    // The low end of 4 mA is 40 on the slider, above this maximum of 30. Setting the minimum first
    // would trip the check in RecordingPanel, so max0=200 has to be the first call.
    panel.max[0] = 30;
    AnalogDialogModel d(if8Kind(), m, &panel);
    d.open();
    fill(d, "4", "20");
    ASSERT_TRUE(d.Apply());
    EXPECT_EQ(panel.calls.first(), QStringLiteral("max0=200"));
}

TEST(AnalogDialog, OutputApplyRedrawsTheMetersAndStoresIntoTheShownChannel)
{
    AnalogModule m = defaults();
    RecordingPanel panel;
    AnalogDialogModel d(of4Kind(), m, &panel);
    d.open();
    ASSERT_TRUE(d.channelClicked(3));
    // The panel's menu makes another channel current and changes its type:
    // the dialog keeps showing channel 1.
    m.CurrentChannel = 3;
    m.SetIOType(3);
    // Only a change to the channel on display counts. The menu changed channel 3 while the dialog
    // shows channel 1, so there is nothing to follow.
    EXPECT_FALSE(d.followOutsideChanges());
    EXPECT_EQ(d.unit(), QStringLiteral("V"));
    EXPECT_EQ(d.rangeItems().first(), QStringLiteral("0 V to 10 V"));
    fill(d, "1", "9");
    ASSERT_TRUE(d.Apply());
    // Apply stores into the shown channel and makes it current again. Storing by CurrentChannel
    // instead would have put volts and 1 to 9 into channel 3.
    EXPECT_EQ(m.CurrentChannel, 1);
    EXPECT_EQ(m.Ch[1].HiSig, 9.0f);
    EXPECT_EQ(m.Ch[1].IOType, kVolts);
    EXPECT_EQ(m.Ch[3].IOType, kAmps);
    EXPECT_EQ(m.Ch[3].HiSig, 10.0f);
    EXPECT_EQ(panel.calls, (QStringList{"ClearO8", "ScanOuts", "DrawIOTypes"}));
    // A successful Apply renews the snapshot: it now holds channel 1 and its high signal of 9.
    EXPECT_EQ(d.SavedChannel(), 1);
    EXPECT_EQ(d.snapshot()[1].HiSig, 9.0f);
}

TEST(AnalogDialog, CancelRestoresEveryChannelAndTheChannel)
{
    AnalogModule m = defaults();
    m.CurrentChannel = 1;
    const AnalogModule before = m;
    RecordingPanel panel;
    AnalogDialogModel d(of4Kind(), m, &panel);
    d.open();
    // The edits are spread over channels 1 and 3, with accepted switches between them, so
    // restoring just the channel last shown would not be enough.
    d.rangeClicked(2);
    ASSERT_TRUE(d.channelClicked(5));
    d.typeClicked(5);
    ASSERT_TRUE(d.channelClicked(2));
    d.Cancel();
    EXPECT_EQ(m.CurrentChannel, 1);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(m.Ch[c].RangeIndex, before.Ch[c].RangeIndex) << c;
        EXPECT_EQ(m.Ch[c].IOType, before.Ch[c].IOType) << c;
        EXPECT_EQ(m.Ch[c].HiSig, before.Ch[c].HiSig) << c;
    }
    // The whole list is compared: the clicks and switches before it drove nothing on the panel,
    // and Cancel itself asks for one redraw.
    EXPECT_EQ(panel.calls, QStringList{"DrawIOTypes"});

    // The point of return is the opening: a change the panel made before
    // the dialog was opened stays.
    m.CurrentChannel = 2;
    m.SetIOType(3);
    AnalogDialogModel again(of4Kind(), m, &panel);
    again.open();
    again.typeClicked(2);
    again.Cancel();
    EXPECT_EQ(m.Ch[2].IOType, kAmps);
}

TEST(AnalogDialog, ARefusedOkKeepsTheDialogOpen)
{
    ScriptedDialogs dialogs;
    AnalogModule m = defaults();
    AnalogDialogModel d(if8Kind(), m);
    d.open();
    fill(d, "0", "10", "5", "5");
    dialogs.expectBox("Varnholt",
                      refusal("Low Engineering scaling value must be less than High Engineering scaling value.", 0));
    // OK runs the same check as Apply and returns false when it is refused. The module still holds
    // 0 while the field keeps the typed 5, so the user can correct it and press OK again.
    EXPECT_FALSE(d.OK());
    EXPECT_EQ(d.field(AnalogField::LowE), QStringLiteral("5"));
    EXPECT_EQ(m.Ch[0].LoEng, 0.0f);
    fill(d, "0", "10", "1", "5");
    EXPECT_TRUE(d.OK());
    EXPECT_EQ(m.Ch[0].LoEng, 1.0f);
}
