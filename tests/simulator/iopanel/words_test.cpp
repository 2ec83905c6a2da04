// The panel beside a world program in another process, on real shared
// words: while the panel is shown the scan's input exchange leaves the world
// words alone and the panel's own presses are what the input image holds.

#include "shared/words.h"
#include "simulator/iopanel/iopanel.h"
#include "simulator/state/simulator.h"
#include "simulator/values/tagtables.h"
#include "tests/support/childprocess.h"
#include "tests/support/testwords.h"

#include "platform/ipc/sharedword.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using shared::WordId;

TEST(PanelBesideAWorld, VisibilityDecidesWhichInputsThePassTakes)
{
    testsupport::TestWordPrefix words;
    Simulator sim;
    sim.Words.setPrefix(words.prefix());
    sim.Words.OpenIOMaps();
    ResetTagTables(sim.Tags);
    sim.ScanningIsOn = true;
    EnginePanelTags tags(sim);
    IOPanel panel(sim.IOPanel, tags);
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

} // namespace
} // namespace varnholt
