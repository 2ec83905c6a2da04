// The panel beside a world program in another process, on real shared
// words: while the panel is shown the scan's input exchange leaves the world
// words alone and the panel's own presses are what the input image holds.

#include "shared/words.h"
#include "simulator/iopanel/iopanel.h"
#include "simulator/iopanelwindow/iopanelwindow.h"
#include "simulator/iopanelwindow/iopanelwiring.h"
#include "simulator/scan/worldio.h"
#include "simulator/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "simulator/values/tagtables.h"
#include "tests/support/childprocess.h"
#include "tests/support/testwords.h"

#include "platform/ipc/sharedword.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using shared::WordId;

// A running scan's simulator on words of its own, with the panel on the
// value engine.
class PanelBesideAWorld : public ::testing::Test {
protected:
    PanelBesideAWorld()
    {
        sim.Words.setPrefix(words.prefix());
        sim.Words.OpenIOMaps();
        ResetTagTables(sim.Tags);
        sim.ScanningIsOn = true;
    }

    testsupport::TestWordPrefix words;
    Simulator sim;
    EnginePanelTags tags{sim};
    IOPanel panel{sim.IOPanel, tags};
};

TEST_F(PanelBesideAWorld, VisibilityDecidesWhichInputsThePassTakes)
{
    // The world words into the input image, as the scan's exchange does for
    // slot 1 while no panel is shown.
    const auto readWorldInputs = [&] { sim.IO.InputWords[1] = sim.Words.readInt(WordId::I1); };

    const std::string prefix = words.prefix();
    const auto child = testsupport::runInChild([&] {
        platform::ipc::SharedWord i1 = platform::ipc::SharedWord::open(prefix, "VarnholtI1", 4);
        i1.store32(0xFFFF);
        return std::string("ok");
    });
    ASSERT_EQ(child.value_or("child failed"), "ok");

    sim.IOPanel.InputDevices1[3] = InputDevice::IONOPB;
    panel.setVisible(true);
    panel.MouseDown(iopanel::kLeftButton, 10, 48 + 87);
    panel.exchangeInputs(readWorldInputs);
    EXPECT_EQ(sim.IO.InputWords[1], 8);

    panel.setVisible(false);
    panel.exchangeInputs(readWorldInputs);
    EXPECT_EQ(sim.IO.InputWords[1], 0xFFFF);
}

std::string readZZInChild(const std::string &prefix)
{
    return testsupport::runInChild([&] {
               return std::to_string(platform::ipc::SharedWord::open(prefix, "VarnholtZZ", 4).load32());
           }).value_or("child failed");
}

TEST_F(PanelBesideAWorld, IORackOnThenTheCloseBoxSwitchesItOff)
{
    QWidget owner;
    IOPanelHost host(panel, &owner);
    WorldsMenu worlds(sim);
    connectIOPanelToWorlds(host, worlds);

    worlds.mnuIOClick(0);
    EXPECT_TRUE(panel.visible());
    EXPECT_EQ(sim.Scan.CurrentWorld, 1);
    EXPECT_EQ(readZZInChild(words.prefix()), "2");

    host.window().close();
    EXPECT_FALSE(panel.visible());
    EXPECT_EQ(sim.Scan.CurrentWorld, 0);
    EXPECT_FALSE(worlds.checks()[0]);
    EXPECT_FALSE(worlds.ioIndicator());
    EXPECT_EQ(readZZInChild(words.prefix()), "0");

    // the next pass takes the world's inputs again
    const std::string prefix = words.prefix();
    ASSERT_TRUE(testsupport::runInChild([&] {
        platform::ipc::SharedWord::open(prefix, "VarnholtI1", 4).store32(0xF0);
        return std::string("ok");
    }));
    panel.exchangeInputs([&] { ReadWorldInputs(sim); });
    EXPECT_EQ(sim.IO.InputWords[1], 0xF0);
}

} // namespace
} // namespace varnholt
