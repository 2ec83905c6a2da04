// The panel beside a world program in another process, on real shared
// words: while the panel is shown the scan's input exchange leaves the world
// words alone and the panel's own presses are what the input image holds,
// and what the ladder makes of them reaches both the output words and the
// panel's lamps.

#include "panelpicture.h"

#include "shared/words.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/process/iopanel/iopanel.h"
#include "simulator/process/windows/iopanelwindow/iopanelwindow.h"
#include "simulator/process/windows/iopanelwindow/iopanelwiring.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/ladder/scan/worldio.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/support/childprocess.h"
#include "tests/support/testwords.h"

#include "platform/clock/virtualclock.h"
#include "platform/ipc/sharedword.h"
#include "simulator/tags/values/valueaccess.h"

#include <bit>
#include <limits>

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
    IOPanel panel{sim.IOPanel, sim.Analog, tags};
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

// A shared word as a world program in another process reads it.
std::string readWordInChild(const std::string &prefix, const char *name)
{
    return testsupport::runInChild([&] {
               return std::to_string(platform::ipc::SharedWord::open(prefix, name, 4).load32());
           }).value_or("child failed");
}

std::string readZZInChild(const std::string &prefix)
{
    return readWordInChild(prefix, "VarnholtZZ");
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

    // The close box hides the panel and clears I/O Rack's check mark; world
    // 1 stays the project's, so a save and the next open keep it.
    host.window().close();
    EXPECT_FALSE(panel.visible());
    EXPECT_EQ(sim.Scan.CurrentWorld, 1);
    EXPECT_FALSE(worlds.checks()[0]);
    EXPECT_FALSE(worlds.ioIndicator());
    EXPECT_EQ(readZZInChild(words.prefix()), "2");

    // the next pass takes the world's inputs again
    const std::string prefix = words.prefix();
    ASSERT_TRUE(testsupport::runInChild([&] {
        platform::ipc::SharedWord::open(prefix, "VarnholtI1", 4).store32(0xF0);
        return std::string("ok");
    }));
    panel.exchangeInputs([&] { ReadWorldInputs(sim); });
    EXPECT_EQ(sim.IO.InputWords[1], 0xF0);
}

TEST_F(PanelBesideAWorld, APressRunsTheLadderToTheOutputWordAndTheLamp)
{
    platform::VirtualClock clock{1000};
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn)); // the run writes its values back when it stops

    QWidget owner;
    IOPanelHost host(panel, &owner);
    WorldsMenu worlds(sim);
    connectIOPanelToWorlds(host, worlds);
    worlds.mnuIOClick(0); // I/O Rack on
    ASSERT_TRUE(panel.visible());

    const InstructionTable table = makeInstructionTable();
    ScanDriver driver(sim, table);
    connectIOPanelToScan(panel, driver, sim);

    ScanProgram prog;
    prog.prog = 1;
    prog.name = QStringLiteral("MainProgram");
    prog.mainRoutine = QStringLiteral("MainRoutine");
    ScanRoutine ladder;
    ladder.name = prog.mainRoutine;
    ladder.rungs = {{QString(), QStringLiteral("XIC,Local:1:I.Data.3"), QStringLiteral("OTE,Local:2:O.Data.0")},
                  {QString(), QStringLiteral("END")}};
    ladder.rungCount = 1;
    prog.routines.push_back(ladder);

    // Slot 1 point 3 a push button; the lamp of slot 2 point 0 and its point LED.
    sim.IOPanel.InputDevices1[3] = InputDevice::IONOPB;
    const auto o2Bit0 = [&] {
        const std::string word = readWordInChild(words.prefix(), "VarnholtO2");
        return word == "child failed" ? word : std::to_string(std::stoul(word) & 1);
    };
    auto &surface = panel.surface();
    const auto lampLit = [&] {
        return paneltest::shows(surface, QStringLiteral("LEDGN01"), 71, 54) &&
               paneltest::shows(surface, QStringLiteral("RD00"), 92, 54);
    };
    const auto lampDark = [&] {
        return paneltest::shows(surface, QStringLiteral("LEDBK01"), 71, 54) &&
               paneltest::shows(surface, QStringLiteral("BK00"), 92, 54);
    };

    // A whole pass is one rung here, each with its input exchange first; the
    // first runs at once.
    ASSERT_TRUE(driver.start(prog, 1));
    EXPECT_EQ(o2Bit0(), "0");
    EXPECT_TRUE(lampDark());

    panel.MouseDown(iopanel::kLeftButton, 10, 48 + 87);
    clock.advance(ScanDriver::kRungPaceMs); // the pass that sees the press
    EXPECT_EQ(o2Bit0(), "1");
    // The exchange at the top of the next pass shows the outputs the pass left.
    clock.advance(ScanDriver::kRungPaceMs);
    EXPECT_TRUE(lampLit());
    EXPECT_EQ(o2Bit0(), "1");

    panel.MouseUp(iopanel::kLeftButton, 10, 48 + 87);
    clock.advance(ScanDriver::kRungPaceMs);
    EXPECT_EQ(o2Bit0(), "0");
    clock.advance(ScanDriver::kRungPaceMs);
    EXPECT_TRUE(lampDark());

    // Pressed again and scanning switched off: the last pass's outputs stay
    // on the panel once the run has left.
    panel.MouseDown(iopanel::kLeftButton, 10, 48 + 87);
    clock.advance(ScanDriver::kRungPaceMs);
    sim.ScanningIsOn = false;
    clock.advance(10 * ScanDriver::kRungPaceMs);
    EXPECT_FALSE(driver.running());
    EXPECT_TRUE(lampLit());
    EXPECT_EQ(o2Bit0(), "1");
}

TEST_F(PanelBesideAWorld, AHiddenPanelLetsTheWorldsAnalogWordsThroughTheChannelScaling)
{
    // the panel's defaults: every channel 0 to 10 V over 0 to 10
    sim.Analog.Inputs.Ch.fill(AnalogChannel{0, 0, 10, 0, 10, 0, kVolts});
    const std::string prefix = words.prefix();
    const auto writeI7 = [&](float value) {
        return testsupport::runInChild([&] {
            platform::ipc::SharedWord::open(prefix, "VarnholtI7", 4).store32(std::bit_cast<std::uint32_t>(value));
            return std::string("ok");
        });
    };
    const auto ch0 = [&] {
        QString tag = QStringLiteral("Local:7:I.Ch0Data");
        return LookUpVal(sim, tag);
    };
    ASSERT_EQ(writeI7(500).value_or("child failed"), "ok");
    panel.exchangeInputs([&] { ReadWorldInputs(sim); });
    EXPECT_EQ(ch0(), QStringLiteral("5"));

    // Any program of the user can write the word: what is no number leaves
    // the tag as it was.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        ASSERT_EQ(writeI7(bad).value_or("child failed"), "ok");
        panel.exchangeInputs([&] { ReadWorldInputs(sim); });
        EXPECT_EQ(ch0(), QStringLiteral("5"));
    }
}

} // namespace
} // namespace varnholt
