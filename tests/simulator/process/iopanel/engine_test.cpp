// The panel bound to the value engine: presses reach the input image, the
// output image and the forces reach the picture.

#include "panelpicture.h"

#include "simulator/process/iopanel/iopanel.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/tagtables.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using paneltest::shows;

// A scanning simulator's value engine under the panel.
class PanelOnTheEngine : public ::testing::Test {
protected:
    PanelOnTheEngine()
    {
        // The tag tables are set up before any test reads or writes through the panel's tags.
        ResetTagTables(sim.Tags);
        sim.ScanningIsOn = true;
    }

    // The order matters: tags refers to sim, and panel takes both. The panel works directly on the
    // simulator's own panel state and analog settings, so a test can change or check them through
    // sim.
    Simulator sim;
    EnginePanelTags tags{sim};
    IOPanel panel{sim.IOPanel, sim.Analog, tags};
};

TEST_F(PanelOnTheEngine, PressesWriteTheInputImageAndScanOutsShowsTheOutputs)
{

    sim.IOPanel.InputDevices1[3] = InputDevice::IONOPB;
    // y = 48 + 3 * 29 is the top edge of point 3's row in slot 1, so the press sets bit 3 of word
    // 1, which is 8.
    panel.MouseDown(iopanel::kLeftButton, 10, 48 + 87);
    EXPECT_EQ(sim.IO.InputWords[1], 8);
    panel.MouseUp(iopanel::kLeftButton, 10, 48 + 87);
    EXPECT_EQ(sim.IO.InputWords[1], 0);

    sim.IO.OutputWords[2] = 1 << 4;
    // The digits are taken four bits at a time. A is not a decimal digit, so its place is blank
    // while 1, 3 and 4 show.
    sim.IO.OutputWords[6] = 0x1A34;
    sim.IO.InputWords[5] = 1;
    // LEDColors is indexed by lamp number, which counts from 1, so point 4 of slot 2 uses entry 5.
    sim.IOPanel.LEDColors[5] = LampColor::LEDYL01;
    panel.ScanOuts();
    auto &s = panel.surface();
    // One output shows twice: as the lamp in its own colour and as the module's LED beside it.
    EXPECT_TRUE(shows(s, QStringLiteral("LEDYL01"), 71, 54 + 4 * 29));
    EXPECT_TRUE(shows(s, QStringLiteral("RD04"), 92, 54 + 4 * 29));
    EXPECT_TRUE(shows(s, QStringLiteral("LEDBK01"), 71, 54 + 3 * 29));
    EXPECT_TRUE(shows(s, QStringLiteral("LCD1"), 407, 96));
    EXPECT_TRUE(shows(s, QStringLiteral("LCDBLANK"), 430, 96));
    EXPECT_TRUE(shows(s, QStringLiteral("LCD4"), 475, 96));
    EXPECT_TRUE(shows(s, QStringLiteral("RD00"), 365, 54));

    // A forced input refuses the write; the device changes all the same.
    sim.ForcesEnabled = true;
    sim.Forces.InputForces.push_back({QStringLiteral("Local:1:I.Data.3"), QStringLiteral("0")});
    panel.MouseDown(iopanel::kLeftButton, 10, 48 + 87);
    EXPECT_EQ(sim.IO.InputWords[1], 0);
    EXPECT_EQ(sim.IOPanel.InputDevices1[3], InputDevice::IONOPBDN);
    // The LED follows the pressed device, although the input word keeps the forced 0.
    EXPECT_TRUE(shows(s, QStringLiteral("RD03"), 34, 54 + 87));

    // A forced output shows in its forced state while forces are enabled.
    sim.Forces.OutputForces.push_back({QStringLiteral("Local:4:O.Data.2"), QStringLiteral("1")});
    panel.ScanOuts();
    EXPECT_TRUE(shows(s, QStringLiteral("LEDGN01"), 193, 54 + 58));
    // The force stays in the list; with forces disabled the next scan shows the output word's own
    // 0.
    sim.ForcesEnabled = false;
    panel.ScanOuts();
    EXPECT_TRUE(shows(s, QStringLiteral("LEDBK01"), 193, 54 + 58));
}

TEST_F(PanelOnTheEngine, ThumbwheelsPutTheirBcdDigitsOnSlotFive)
{
    const int digits[4] = {4, 3, 2, 1}; // units to thousands: 1234
    for (int i = 0; i < 4; ++i)
        panel.setThumbwheel(i, digits[i]);
    // Each digit fills four bits, so 1234 is stored as hexadecimal 1234: 4096 + 512 + 48 + 4 =
    // 4660.
    EXPECT_EQ(sim.IO.InputWords[5], 4660);
    auto &s = panel.surface();
    for (int n = 0; n < 16; ++n) {
        // 4 lights point 2, 3 lights 4 and 5, 2 lights 9, and 1 lights 12.
        const bool lit = n == 2 || n == 4 || n == 5 || n == 9 || n == 12;
        EXPECT_TRUE(shows(s, iopanel::pointLedName(n, lit), 365, 54 + 29 * n)) << n;
    }
}

TEST_F(PanelOnTheEngine, SlidersAndMetersReadTheChannelsOfTheValueEngine)
{
    sim.Analog.Inputs.Ch[0] = AnalogChannel{0, 0, 10, 0, 100, 0, kVolts};
    sim.Analog.Outputs.Ch[1] = AnalogChannel{0, 4, 20, 0, 100, 0, kAmps};
    panel.sliderMoved(0, 57);
    // Position 57 is 5.7 volts of 10, which is 57 of 100 engineering units. 5.7 has no exact
    // binary form, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(sim.IO.InputChannels[0], 57.0f);
    // Half of 0 to 100 is the middle of 4 to 20, so the meter reads 12.0, shown as 0120.
    sim.IO.OutputChannels[1] = 50.0f;
    panel.ScanOuts();
    auto &s = panel.surface();
    EXPECT_TRUE(shows(s, QStringLiteral("LCD0"), 698, 200));
    EXPECT_TRUE(shows(s, QStringLiteral("LCD1"), 721, 200));
    EXPECT_TRUE(shows(s, QStringLiteral("LCD2"), 744, 200));
    EXPECT_TRUE(shows(s, QStringLiteral("LCD0"), 770, 200));

    // A forced output channel shows its force while forces are enabled.
    sim.ForcesEnabled = true;
    // The force is in engineering units too: 100 is full scale, 20.0, shown as 0200.
    sim.Forces.OutputForces.push_back({QStringLiteral("Local:8:O.Ch1Data"), QStringLiteral("100")});
    panel.ScanOuts();
    EXPECT_TRUE(shows(s, QStringLiteral("LCD2"), 721, 200));
    EXPECT_TRUE(shows(s, QStringLiteral("LCD0"), 744, 200));
}

} // namespace
} // namespace varnholt
