// The properties button of an Add-On Instruction call: the main window
// opens the instance's properties while the controller does not scan.

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "platform/controls/statusbar.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

class AOIPropsOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(folder.filePath("Tags.mdb")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        ASSERT_TRUE(sim.conn.exec("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, Value0) "
                                  "VALUES ('V1', 'V1', ?, 'Valve', '')",
                                  {kControllerScope}));
        ASSERT_TRUE(sim.conn.exec("INSERT INTO Table01 (Col1, PrevCol0, ProgName1, DataType1, Value1) "
                                  "VALUES ('V1.Speed', 'V1', ?, 'DINT', '12')",
                                  {kControllerScope}));
        TextRow<23> speed;
        speed[0] = "Valve";
        speed[1] = "Speed";
        speed[2] = "DINT";
        speed[5] = "Decimal";
        speed[7] = "Input";
        speed[16] = "V1";
        sim.AOIProps.push_back(speed);
        sim.Routines.RungSel = 2;
    }

    testsupport::TempFolder folder;
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    frmVarnholt window{sim};
};

TEST_F(AOIPropsOpener, ThePropertiesButtonOpensTheInstanceWithItsCurrentValues)
{
    QString title, value;
    dialogs.expectModal("frmAOIP", [&](QDialog &d) {
        title = d.windowTitle();
        d.findChild<QPushButton *>("cmdCancel")->click();
    });
    emit window.ladderView().instancePropsRequested("V1");
    dialogs.verifyAllShown();
    EXPECT_EQ(title, "Valve Properties - V1 (Rung 2)");
    EXPECT_EQ(sim.AOIProps[1][18], "12"); // the value the grid shows, stored just before
}

TEST_F(AOIPropsOpener, NothingOpensWhileTheControllerScans)
{
    sim.ScanningIsOn = true;
    window.showStatusReady(); // the status line of an open project
    emit window.ladderView().instancePropsRequested("V1");
    EXPECT_EQ(sim.AOIProps[1][18], "");
    // The press is refused, and the student reads why at once.
    EXPECT_EQ(window.mainStatusBar().text(QStringLiteral("LHSPanel")), editor::kGoOfflineForProperties);
}

} // namespace
} // namespace varnholt
