// The parameter lines of an Add-On Instruction call read each value as its
// own type holds it: a SINT defaulting to 16#FF holds -1 (read as a DINT it
// would be 255). Offline a line shows the number the call holds, as the rung
// text (and a save) has it; while the scan runs the box shows the
// instance's value as decimal text, -1 on a Hex line too.

#include "aoifixturescan.h"

#include "platform/gfx/recordingbackend.h"
#include "platform/gfx/surface.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/renderer/boxrefresh.h"
#include "simulator/ladder/renderer/elementsplit.h"
#include "simulator/ladder/renderer/ladderrenderer.h"
#include "simulator/ladder/renderer/simulatorvalues.h"
#include "tests/support/recordedtexts.h"

#include <memory>

namespace varnholt::testing {
namespace {

class CallValues : public AOIFixtureScan {
protected:
    void SetUp() override
    {
        openAOIFixture(QStringLiteral("sint_hex_default.V5X"));
        rout = RoutNo4Name(sim, 1, QStringLiteral("MainRoutine"));
        ASSERT_GT(rout, 0);
    }

    // The texts the routine's drawing puts down, as the editor draws it.
    QStringList drawn()
    {
        const ladder::GridRoutine routine(sim.Routines.LADS, 1, rout);
        ladder::LadderRenderer renderer(sim.LadderView, routine, values, sim.Types);
        ladder::LadderEnv env;
        env.ScanningIsOn = sim.ScanningIsOn;
        env.LatestRout = QStringLiteral("MainRoutine");
        (void)renderer.DrawLadder(*surface, env);
        return testsupport::recordedTexts(static_cast<platform::RecordingBackend &>(surface->backend()).calls());
    }

    // The texts one refresh of the call's box puts down while the scan runs.
    QStringList refreshed()
    {
        const ladder::GridRoutine routine(sim.Routines.LADS, 1, rout);
        CurrentInstruction ci;
        ladder::SplitInstr(ci, routine, 0, 1, values, sim.Types, ladder::SplitKind::Operands);
        ladder::BoxRefreshPlace place;
        place.scanProg = place.openProg = 1;
        place.scanRout = place.openRout = rout;
        place.scanRung = 0;
        place.scanElem = 1;
        place.aoiCall = true;
        const auto paint = ladder::planBoxRefresh(ci, sim.LadderView.Posns, values, place);
        QStringList t;
        if (paint)
            for (const auto &call : paint->calls)
                if (const auto *text = std::get_if<ladder::BoxPaint::Text>(&call))
                    t << text->text;
        return t;
    }

    ladder::SimulatorValues values{sim};
    std::unique_ptr<platform::Surface> surface = platform::Surface::createRecording({1200, 800});
    int rout = 0;
};

TEST_F(CallValues, ASintParameterIsNeverReadAsADintOfflineOrOnline)
{
    EXPECT_EQ(read("G1.Mask"), "-1") << "16#FF in a SINT";
    EXPECT_EQ(read("G1.Step"), "-1");

    ASSERT_EQ(sim.Routines.LADS.cell(1, rout, 0, 1), "Gauge,G1,-1,-1");
    const QStringList offline = drawn();
    EXPECT_EQ(offline.count(QStringLiteral("-1")), 2) << "Mask and Step as the call holds them: "
                                                      << offline.join(u'|').toStdString();
    EXPECT_FALSE(offline.contains(QStringLiteral("16#FF"))) << offline.join(u'|').toStdString();
    EXPECT_FALSE(offline.contains(QStringLiteral("255"))) << offline.join(u'|').toStdString();

    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("G1.Mask"), "-1");
    const QStringList online = refreshed();
    EXPECT_EQ(online.count(QStringLiteral("-1")), 2) << online.join(u'|').toStdString();
    EXPECT_FALSE(online.contains(QStringLiteral("16#FF"))) << online.join(u'|').toStdString();
    EXPECT_FALSE(online.contains(QStringLiteral("0"))) << online.join(u'|').toStdString();
    EXPECT_FALSE(online.contains(QStringLiteral("255"))) << online.join(u'|').toStdString();
}

} // namespace
} // namespace varnholt::testing
