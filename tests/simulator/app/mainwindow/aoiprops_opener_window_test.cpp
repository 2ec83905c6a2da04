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

// Drives the properties opener through the ladder view's signal instead of a real click on the
// button. The fixture holds one controller tag, V1 of type Valve, with a single member, and the
// two tests differ only in whether scanning is on when the signal goes out.
class AOIPropsOpener : public ::testing::Test {
protected:
    // The value 12 goes into the member's table row only. The tests tell from where it turns up
    // afterwards whether the opener ran.
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(folder.filePath("Tags.mdb")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        ASSERT_TRUE(sim.conn.exec("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, Value0) "
                                  "VALUES ('V1', 'V1', ?, 'Valve', '')",
                                  {kControllerScope}));
        // The member row carries its full dotted name and names its parent V1 in PrevCol0, under
        // the same controller scope as the parent row.
        ASSERT_TRUE(sim.conn.exec("INSERT INTO Table01 (Col1, PrevCol0, ProgName1, DataType1, Value1) "
                                  "VALUES ('V1.Speed', 'V1', ?, 'DINT', '12')",
                                  {kControllerScope}));
        // Current is left unset on purpose: it must read "12" after a successful opening and still
        // be empty after a refused one. The tests read this row back as AOIProps[1].
        TextRow<23> speed;
        speed[propfield::Aoi] = "Valve";
        speed[propfield::Member] = "Speed";
        speed[propfield::DataType] = "DINT";
        speed[propfield::Radix] = "Decimal";
        speed[propfield::Usage] = "Input";
        speed[propfield::Instance] = "V1";
        sim.AOIProps.push_back(speed);
        // Shows up in the dialog's caption as "(Rung 2)".
        sim.Routines.RungSel = 2;
    }

    // Members are destroyed in reverse order, so the window goes before the Simulator it refers
    // to, and the Simulator before the folder holding its database file.
    testsupport::TempFolder folder;
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    frmVarnholt window{sim};
};

TEST_F(AOIPropsOpener, ThePropertiesButtonOpensTheInstanceWithItsCurrentValues)
{
    QString title, value;
    // The script has to be in place before the signal is emitted, because the dialog runs inside
    // that emit. The click on Cancel ends it; without one the emit would not return.
    dialogs.expectModal("frmAOIP", [&](QDialog &d) {
        title = d.windowTitle();
        d.findChild<QPushButton *>("cmdCancel")->click();
    });
    emit window.ladderView().instancePropsRequested("V1");
    dialogs.verifyAllShown();
    EXPECT_EQ(title, "Valve Properties - V1 (Rung 2)");
    EXPECT_EQ(sim.AOIProps[1][propfield::Current], "12"); // the value the grid shows, stored just before
}

TEST_F(AOIPropsOpener, NothingOpensWhileTheControllerScans)
{
    // No modal is scripted here. The Current field still being empty below shows that the refusal
    // comes before any value is stored.
    sim.ScanningIsOn = true;
    window.showStatusReady(); // the status line of an open project
    emit window.ladderView().instancePropsRequested("V1");
    EXPECT_EQ(sim.AOIProps[1][propfield::Current], "");
    // The press is refused, and the student reads why at once.
    EXPECT_EQ(window.mainStatusBar().text(QStringLiteral("LHSPanel")), editor::kGoOfflineForProperties);
}

} // namespace
} // namespace varnholt

#include "simulator/aoi/aoivalues.h"
#include "simulator/aoi/windows/aoipropswindow/frmaoip.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/tagtablesstore.h"
#include "simulator/ladder/model/aoicalls.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"

#include <memory>

namespace varnholt {
namespace {

// The instruction Relay holds a local tag Stage of the instruction DelayOn,
// and its Logic calls DelayOn(Stage,Go,L,P): the call's properties are
// those of the local instance, in the data context the routine shows.
class AOILocalPropsOpener : public ::testing::Test {
protected:
    // The order matters: the schema must exist before the project is read into it, the routines
    // are loaded from what was read, and RoutNo4Name needs those loaded routines. The window is
    // built only once the project is in place, hence the unique_ptr members.
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        services = std::make_unique<ProjectReadServices>(sim);
        const ReadStatus read = ReadProjectSections(
            services->context(), QStringLiteral(VARNHOLT_FIXTURES) + QStringLiteral("/aoi/delayon_plant.V5X"));
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        LoadLADS(sim);
        window = std::make_unique<frmVarnholt>(sim);
        LadderState &lad = sim.Routines;
        lad.ProgNo = 1;
        // The routine number is looked up by name within program 1; the assertion stops the test
        // if the lookup gives no positive number.
        lad.RoutNo = RoutNo4Name(sim, 1, QStringLiteral("AOI_Relay_Logic"));
        ASSERT_GT(lad.RoutNo, 0);
        lad.Organizer.LatestProg = QStringLiteral("MainProgram");
        lad.Organizer.LatestRout = QStringLiteral("AOI_Relay_Logic");
        lad.RungSel = 0;
        // Rows count from 1, and the matching row's index is what MakeAOIList takes to fill the
        // data contexts.
        for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
            if (sim.Types.AOIDefns[i][defnfield::Name] == u"Relay")
                MakeAOIList(sim, int(i));
        // At least three entries make index 2, which a later test selects for Relay_1, a valid
        // one.
        ASSERT_GE(lad.DataContext.entries.size(), 3u) << "the definition and the call of Relay_1";
    }

    // Opens the properties of Stage, types value into Start's Value cell and
    // presses Apply; the caption and the Start value shown before the typing.
    std::pair<QString, QString> typeStart(const QString &value)
    {
        // Both strings are filled by the handler while the emit below runs, so they are complete
        // by the return. If no row is named Start, shown stays empty.
        QString title, shown;
        dialogs.expectModal("frmAOIP", [&](QDialog &d) {
            title = d.windowTitle();
            auto &model = static_cast<frmAOIP &>(d).model();
            for (int r = 1; r <= model.grid.lastRow(); ++r)
                if (model.grid.row(r).trimmedName() == u"Start") {
                    // Read before handBack, so it is the value from before the edit.
                    shown = model.grid.row(r).value;
                    model.markChanged(r);
                    model.handBack(r, value);
                }
            // Apply writes the value; the Cancel after it only closes the dialog, and the callers
            // still find the new value.
            EXPECT_TRUE(model.Apply());
            d.findChild<QPushButton *>("cmdCancel")->click();
        });
        emit window->ladderView().instancePropsRequested("Stage");
        dialogs.verifyAllShown();
        return {title, shown};
    }

    // Reads the definition's side of a value by its dotted operand, such as "Stage.Start"; the
    // instance's side is looked up separately with LookUpValInAOIInstanceTags.
    QString relayDefault(const char *operand) const
    {
        return aoi::LookUpValInAOITags(sim.Types, QStringLiteral("Relay"), QString::fromLatin1(operand));
    }

    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<ProjectReadServices> services;
    std::unique_ptr<frmVarnholt> window;
};

// Leaves the data context as SetUp made it. Start goes from "0" to "1" in the definition while
// Relay_1 still reads "0", so a write to the wrong side would be caught.
TEST_F(AOILocalPropsOpener, TheDefinitionShowsAndTakesTheLocalInstancesDefaults)
{
    const auto [title, shown] = typeStart(QStringLiteral("1"));
    EXPECT_EQ(title, "DelayOn Properties - Stage (Rung 0)");
    EXPECT_EQ(shown, "0");
    EXPECT_EQ(relayDefault("Stage.Start"), "1") << "the default of Relay's local tag";
    EXPECT_EQ(aoi::LookUpValInAOIInstanceTags(sim, QStringLiteral("Relay"), QStringLiteral("Relay_1"),
                                              QStringLiteral("Stage.Start"), QString()),
              "0")
        << "the instance keeps its own value";
}

TEST_F(AOILocalPropsOpener, AnInstanceContextShowsAndTakesThatInstancesValues)
{
    sim.Routines.DataContext.selected = 2; // Relay_1
    // Done is set for Relay_1 alone, so a "1" in the dialog must come from the instance's values.
    ASSERT_TRUE(aoi::SetTheValInAOIInstanceTags(sim, QStringLiteral("Relay"), QStringLiteral("Relay_1"), QString(),
                                                QStringLiteral("Stage.Done"), QStringLiteral("1")));
    QString shownDone;
    dialogs.expectModal("frmAOIP", [&](QDialog &d) {
        auto &model = static_cast<frmAOIP &>(d).model();
        for (int r = 1; r <= model.grid.lastRow(); ++r)
            if (model.grid.row(r).trimmedName() == u"Done")
                shownDone = model.grid.row(r).value;
        d.findChild<QPushButton *>("cmdCancel")->click();
    });
    emit window->ladderView().instancePropsRequested("Stage");
    dialogs.verifyAllShown();
    EXPECT_EQ(shownDone, "1");

    (void)typeStart(QStringLiteral("1"));
    EXPECT_EQ(aoi::LookUpValInAOIInstanceTags(sim, QStringLiteral("Relay"), QStringLiteral("Relay_1"),
                                              QStringLiteral("Stage.Start"), QString()),
              "1");
    // The mirror of the definition test: here the instance takes the "1" and the default stays
    // "0".
    EXPECT_EQ(relayDefault("Stage.Start"), "0") << "the definition keeps its default";
}

TEST_F(AOILocalPropsOpener, ARenameOfTheLocalTagIsRefusedWithItsReason)
{
    // Both calls of Apply happen in one dialog session, the first with the changed name and the
    // second with the old one back.
    dialogs.expectModal("frmAOIP", [&](QDialog &d) {
        auto &model = static_cast<frmAOIP &>(d).model();
        for (int r = 1; r <= model.grid.lastRow(); ++r)
            if (model.grid.row(r).trimmedName() == u"Start") {
                // The row is edited once only, before the rename, so the later success depends on
                // the refused Apply keeping this change pending.
                model.markChanged(r);
                model.handBack(r, QStringLiteral("1"));
            }
        model.txtName = QStringLiteral("Stage2");
        EXPECT_FALSE(model.Apply());
        EXPECT_EQ(relayDefault("Stage.Start"), "0") << "nothing is written with the refused rename";
        // With the name back, the typed value is still pending and goes in.
        model.txtName = QStringLiteral("Stage");
        EXPECT_TRUE(model.Apply());
        d.findChild<QPushButton *>("cmdCancel")->click();
    });
    // The message box appears during the first Apply, nested inside the dialog's handler, so it
    // too is scripted before the emit.
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("Stage is a local tag of Relay: its name and description are changed "
                                               "in the definition of Relay."));
    emit window->ladderView().instancePropsRequested("Stage");
    dialogs.verifyAllShown();
    // Looks for a tag row with both owner Relay and name Stage, which proves that the local tag
    // was not renamed to Stage2.
    bool kept = false;
    for (std::size_t i = 1; i < sim.Types.AOITags.size(); ++i)
        kept = kept || (sim.Types.AOITags[i][aoitagfield::Owner] == u"Relay" && sim.Types.AOITags[i][aoitagfield::Name] == u"Stage");
    EXPECT_TRUE(kept);
    EXPECT_EQ(relayDefault("Stage.Start"), "1");
}

} // namespace
} // namespace varnholt
