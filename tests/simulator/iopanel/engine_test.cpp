// The panel bound to the value engine: presses reach the input image, the
// output image and the forces reach the picture.

#include "platform/images/images.h"
#include "simulator/iopanel/iopanel.h"
#include "simulator/state/simulator.h"
#include "simulator/values/tagtables.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

bool shows(platform::Surface &surface, const QString &name, int x, int y)
{
    const QImage pic = platform::images::picture(name).convertToFormat(QImage::Format_RGB32);
    return surface.grab(QRect(QPoint(x, y), pic.size())).convertToFormat(QImage::Format_RGB32) == pic;
}

TEST(PanelOnTheEngine, PressesWriteTheInputImageAndScanOutsShowsTheOutputs)
{
    Simulator sim;
    ResetTagTables(sim.Tags);
    sim.ScanningIsOn = true;
    EnginePanelTags tags(sim);
    IOPanel panel(sim.IOPanel, tags);

    sim.IOPanel.InputDevices1[3] = InputDevice::IONOPB;
    panel.MouseDown(iopanel::kLeftButton, 10, 48 + 87);
    EXPECT_EQ(sim.IO.InputWords[1], 8);
    panel.MouseUp(iopanel::kLeftButton, 10, 48 + 87);
    EXPECT_EQ(sim.IO.InputWords[1], 0);

    sim.IO.OutputWords[2] = 1 << 4;
    sim.IO.OutputWords[6] = 0x1A34;
    sim.IO.InputWords[5] = 1;
    sim.IOPanel.LEDColors[5] = LampColor::LEDYL01;
    panel.ScanOuts();
    auto &s = panel.surface();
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
    EXPECT_TRUE(shows(s, QStringLiteral("RD03"), 34, 54 + 87));

    // A forced output shows in its forced state while forces are enabled.
    sim.Forces.OutputForces.push_back({QStringLiteral("Local:4:O.Data.2"), QStringLiteral("1")});
    panel.ScanOuts();
    EXPECT_TRUE(shows(s, QStringLiteral("LEDGN01"), 193, 54 + 58));
    sim.ForcesEnabled = false;
    panel.ScanOuts();
    EXPECT_TRUE(shows(s, QStringLiteral("LEDBK01"), 193, 54 + 58));
}

} // namespace
} // namespace varnholt
