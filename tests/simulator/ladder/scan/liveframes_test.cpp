// What the student sees of a running ladder, frame by frame: the main
// window's ladder view while the fixture project runs (contacts and coils
// with their marks, a timer, a counter and maths boxes whose values change),
// grabbed where the picture must stand still: after each Single Scan pass,
// and Online once the values have settled. Each frame is kept beside the
// test program and compared with the stored frame of the same moment.

#include "fixtureproject.h"
#include "scanfixture.h"

#include "tests/support/sourcefile.h"

#include "platform/gfx/surface.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/state/progfields.h"
#include "simulator/tags/db/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace varnholt::testing {
namespace {

int largestChannelDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

class LiveFrames : public ScanFixture {
public:
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        loadFixtureProject(sim);
        // Boxes whose values change on every pass, before the fixture's
        // rungs (a Single Scan ends at the call of its fifth).
        auto at = std::find_if(sim.ProgData.begin(), sim.ProgData.end(),
                               [](const ProgRow &r) { return r[progfield::RoutName] == u"MainRoutine"; });
        ++at;
        int n = 0;
        for (const char *text : {"XIC(Run)ADD(Total,3,Total);", "XIC(Run)MOV(Total,Shown)CTU(Ticks,100000,0);",
                                 "GRT(Total,30)OTE(Lamp);", "XIC(Lamp)XIO(Delay.DN)SUB(Shown,Total,Gap);"}) {
            ProgRow r;
            r[progfield::RungText] = QString::fromLatin1(text);
            r[progfield::RungType] = QStringLiteral("N");
            r[progfield::RungNumber] = QString::number(n++);
            at = sim.ProgData.insert(at, r) + 1;
        }
        for (auto row = at; row != sim.ProgData.end() && !(*row)[progfield::RungText].isEmpty(); ++row)
            (*row)[progfield::RungNumber] = QString::number(n++);
        NumberRouts(sim);
        LoadLADS(sim);
        for (const char *d : {"Total", "Shown", "Gap"})
            tag(QString::fromLatin1(d), QStringLiteral("DINT"));
        tag(QStringLiteral("Lamp"), QStringLiteral("BOOL"));
        counter(QStringLiteral("Ticks"), 100000);
        sim.ProjectLoaded = true;
        window = std::make_unique<frmVarnholt>(sim);
        connectLiveLadder(driver, window->ladderView());
        window->resize(1000, 700);
        window->show();
        window->enableProjectCommands();
        window->LoadTreeView();
        window->FillTreeView();
        window->openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    }
    void TearDown() override
    {
        mode.goOffline();
        clock.advance(50);
        mode.changed = nullptr;
        window.reset();
    }

    // The picture now, kept as <name>.png beside the test program and
    // compared with the stored frame.
    void expectFrame(const char *name)
    {
        const QImage frame = window->ladderView().picture().grab({0, 0, 760, 620}).convertToFormat(QImage::Format_RGB32);
        const QString kept = QCoreApplication::applicationDirPath() + QStringLiteral("/%1.png").arg(QLatin1String(name));
        EXPECT_TRUE(frame.save(kept)) << kept.toStdString();
        const QString stored = testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
            QStringLiteral("../../../fixtures/renderer/%1.png").arg(QLatin1String(name)));
        const QImage reference = QImage(stored).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(reference.isNull()) << stored.toStdString();
        EXPECT_EQ(largestChannelDifference(frame, reference), 0)
            << name << ": compare " << kept.toStdString() << " with " << stored.toStdString();
    }

    ScanDriver driver{sim, table};
    ControllerMode mode{sim, driver};
    std::unique_ptr<frmVarnholt> window;
};

TEST_F(LiveFrames, SingleScanPassesShowTheirValues)
{
    set("Start", "1");
    mode.fillEntries(true);
    mode.click(ControllerMode::StepMode);
    for (const char *frame : {"live-step-1", "live-step-2", "live-step-3"}) {
        mode.singleScan();
        ASSERT_TRUE(driver.running());
        clock.advance(400);
        ASSERT_FALSE(driver.running()) << "one pass, then the run ends by itself";
        expectFrame(frame);
    }
}

TEST_F(LiveFrames, OnlineShowsTheSettledValues)
{
    set("Start", "1");
    mode.fillEntries(true);
    mode.click(ControllerMode::Online);
    mode.lostFocus();
    ASSERT_TRUE(driver.running());
    clock.advance(3000);
    // The timer is done, the output stays on, the maths have stopped.
    set("Run", "0");
    set("Start", "0");
    clock.advance(400);
    expectFrame("live-online-settled");
}

} // namespace
} // namespace varnholt::testing
