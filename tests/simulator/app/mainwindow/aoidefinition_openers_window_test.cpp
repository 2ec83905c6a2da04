// The Add-On Instruction Definition window as the main window's commands
// open it: the organizer's Open and double-click on an instruction node (by
// row or by name), an instruction routine's node (by its instruction), and
// the Edit "<type>" Definition item of the tag views.

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/aoi/windows/aoimemberdialogs/frmnewsm.h"
#include "simulator/state/tablefields.h"
#include "platform/controls/tabstrip.h"
#include "simulator/app/mainwindow/editmenusets.h"
#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/ladder/model/ladderload.h"
#include "platform/controls/treeview.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/state/progfields.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/program/features.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

class DefinitionOpeners : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerFeatures(window);
        sim.ProjectName = QStringLiteral("Plant");
        sim.ProjectLoaded = true;
        for (const char *name : {"Mixer", "Valve"}) {
            AOIDefnRow d;
            d[defnfield::Name] = QString::fromLatin1(name);
            d[defnfield::Revision] = QStringLiteral("1.0");
            sim.Types.AOIDefns.appendRows({d});
            AOIParRow in;
            in[parfield::Owner] = d[defnfield::Name];
            in[parfield::Name] = QStringLiteral("EnableIn");
            in[parfield::DataType] = QStringLiteral("BOOL");
            in[parfield::Usage] = QStringLiteral("Input");
            sim.Types.AOIPars.appendRows({in});
        }
        window.enableProjectCommands();
    }
    aoi::frmAOID *definition() { return qobject_cast<aoi::frmAOID *>(window.forms().find("frmAOID")); }
    // MainProgram with its routines, each of one rung of the text given,
    // the first its main routine.
    void loadProgram(std::initializer_list<std::pair<const char *, const char *>> routines)
    {
        using namespace progfield;
        ProgRow program{};
        program[ProgName] = QStringLiteral("MainProgram");
        program[MainRoutine] = QString::fromUtf8(routines.begin()->first);
        sim.ProgData = {program};
        for (const auto &[name, text] : routines) {
            ProgRow routine{};
            routine[RoutName] = QString::fromUtf8(name);
            routine[RoutType] = QStringLiteral("RLL");
            ProgRow rung{};
            rung[RungText] = QString::fromUtf8(text);
            rung[RungType] = QStringLiteral("N");
            rung[RungNumber] = QStringLiteral("0");
            sim.ProgData.push_back(routine);
            sim.ProgData.push_back(rung);
        }
        sim.ProgData.push_back(ProgRow{});
    }
    // The program a new scan-mode routine is made beside.
    void loadOneProgram() { loadProgram({{"MainRoutine", "NOP();"}}); }

    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    frmVarnholt window{sim};
};

TEST_F(DefinitionOpeners, OrganizerRequestsOpenTheDefinition)
{
    ASSERT_TRUE(window.organizerHooks().available(OrgCommand::OpenAOIDefinition));
    struct Case {
        const char *label;
        OrgRequest request;
        const char *shown;
    };
    const auto request = [](int row, const char *name, const char *program) {
        OrgRequest r;
        r.cmd = OrgCommand::OpenAOIDefinition;
        r.row = row;
        r.name = QString::fromLatin1(name);
        r.program = QString::fromLatin1(program);
        return r;
    };
    const std::vector<Case> cases{
        {"double-click: the row", request(2, "Valve", ""), "Valve"},
        {"menu: the name", request(0, "Mixer", ""), "Mixer"},
        {"a routine node: its instruction", request(0, "Valve_Logic", "Valve"), "Valve"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        window.organizerHooks().show(c.request);
        ASSERT_NE(definition(), nullptr);
        EXPECT_TRUE(definition()->isVisible());
        EXPECT_EQ(definition()->txtName->text(), c.shown);
    }
    // The tag views' Edit "Mixer" Definition names the instruction.
    window.openDefinitionEditor(QStringLiteral("Mixer"));
    EXPECT_EQ(definition()->txtName->text(), "Mixer");
}

TEST_F(DefinitionOpeners, UnknownInstructionOpensNothing)
{
    OrgRequest r;
    r.cmd = OrgCommand::OpenAOIDefinition;
    r.name = QStringLiteral("Pump");
    window.organizerHooks().show(r);
    EXPECT_EQ(definition(), nullptr);
}

// The opened window owns the main window's Edit menu while its name box has
// the focus, and gives the work area's set back when it hides.
TEST_F(DefinitionOpeners, OpenedDefinitionTakesTheEditMenu)
{
    window.openDefinitionEditor(QStringLiteral("Valve"));
    aoi::frmAOID *def = definition();
    ASSERT_NE(def, nullptr);
    def->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(def));
    ASSERT_TRUE(platform::ControlStatus(def->TabStrip2->select(1))); // General: the name box
    QApplication::processEvents();
    ASSERT_EQ(window.workArea().editMenu().current(), EditSet::AOIEditor);
    def->txtName->selectAll();
    window.editCommands().click(QStringLiteral("Cu&t"));
    EXPECT_EQ(def->txtName->text(), QString()) << "the box's text was cut";
    window.editCommands().click(QStringLiteral("&Paste"));
    EXPECT_EQ(def->txtName->text(), "Valve") << "and pasted back";
    def->hide();
    EXPECT_NE(window.workArea().editMenu().current(), EditSet::AOIEditor);
}

// Apply from the window reaches the organizer, the rungs and the project's
// changed mark through the main window's wiring.
TEST_F(DefinitionOpeners, ApplyRenamesAndTheOrganizerFollows)
{
    using namespace progfield;
    loadProgram({{"MainRoutine", "Valve(V1);"}});
    LoadLADS(sim);
    window.organizerHooks().rebuildTree();

    OrgRequest r;
    r.cmd = OrgCommand::OpenAOIDefinition;
    r.name = QStringLiteral("Valve");
    window.organizerHooks().show(r);
    ASSERT_NE(definition(), nullptr);
    aoi::frmAOID &w = *definition();
    w.txtName->setFocus();
    w.txtName->selectAll();
    QTest::keyClicks(w.txtName, "Gate");
    w.cmdApply->click();

    EXPECT_EQ(sim.Types.AOIDefns[2][defnfield::Name], "Gate");
    EXPECT_EQ(sim.ProgData[2][RungText], "Gate(V1);");
    EXPECT_TRUE(sim.FileChgd);
    QStringList keys;
    for (const OrgNode &node : window.organizer().model().nodes())
        keys << node.key;
    EXPECT_TRUE(keys.contains("AOIGate"));
    EXPECT_FALSE(keys.contains("AOIValve"));
    EXPECT_FALSE(w.cmdApply->isEnabled());
}

// A description typed into Mixer's window, then the organizer's Open
// Definition on Valve with Yes to the question: the description goes into
// Mixer, Valve stays whole and the window shows Valve.
TEST_F(DefinitionOpeners, YesBeforeAnotherDefinitionAppliesToTheOneShown)
{
    window.organizerHooks().rebuildTree();
    OrgRequest r;
    r.cmd = OrgCommand::OpenAOIDefinition;
    r.name = QStringLiteral("Mixer");
    window.organizerHooks().show(r);
    ASSERT_NE(definition(), nullptr);
    aoi::frmAOID &w = *definition();
    ASSERT_TRUE(platform::ControlStatus(w.TabStrip2->select(1)));
    w.txtDescrAOI->setFocus();
    QTest::keyClicks(w.txtDescrAOI, "abc");
    ASSERT_TRUE(w.windowTitle().endsWith(u'*'));
    const AOIDefnRow valveBefore = sim.Types.AOIDefns[2];

    dialogs.expectBox(QStringLiteral("Varnholt"), aoi::kApplyQuestion, platform::MsgButtons::YesNoCancel,
                      platform::MsgIcon::Question, platform::MsgAnswer::Yes);
    r.name = QStringLiteral("Valve");
    window.organizerHooks().show(r);
    dialogs.verifyAllShown();

    EXPECT_EQ(sim.Types.AOIDefns[1][defnfield::Name], "Mixer");
    EXPECT_EQ(sim.Types.AOIDefns[1][defnfield::Description], "abc");
    EXPECT_EQ(sim.Types.AOIDefns[2][defnfield::Name], "Valve");
    EXPECT_EQ(sim.Types.AOIDefns[2][defnfield::Description], valveBefore[defnfield::Description]);
    EXPECT_EQ(w.txtName->text(), "Valve");
    EXPECT_FALSE(w.windowTitle().endsWith(u'*'));
    QStringList keys;
    for (const OrgNode &node : window.organizer().model().nodes())
        keys << node.key;
    EXPECT_TRUE(keys.contains("AOIMixer"));
    EXPECT_TRUE(keys.contains("AOIValve"));
}

// Deleting a scan-mode routine from the definition window rebuilds the
// organizer with every node open, so the routines that are left show, and
// the routine numbers follow the removed rows.
TEST_F(DefinitionOpeners, ScanModeDeleteOpensTheWholeOrganizer)
{
    using namespace progfield;
    loadProgram({{"MainRoutine", "NOP();"}, {"AOI_Valve_Prescan", "NOP();"}});
    AOIRoutRow header{};
    header[routfield::Owner] = QStringLiteral("Valve");
    header[routfield::Name] = QStringLiteral("Valve_Prescan");
    header[routfield::Type] = QStringLiteral("RLL");
    AOIRoutRow body{};
    body[routfield::RungText] = QStringLiteral("NOP();");
    sim.Types.AOIRouts.appendRows({header, body});
    LoadLADS(sim);
    window.organizerHooks().rebuildTree();

    OrgRequest r;
    r.cmd = OrgCommand::OpenAOIDefinition;
    r.name = QStringLiteral("Valve");
    window.organizerHooks().show(r);
    ASSERT_NE(definition(), nullptr);
    aoi::frmAOID &w = *definition();
    ASSERT_EQ(w.cmdNewMode[0]->text(), "Delete");
    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Delete the Prescan routine?"), platform::MsgAnswer::Yes);
    w.cmdNewMode[0]->click();
    dialogs.verifyAllShown();

    for (const ProgRow &row : sim.ProgData)
        EXPECT_NE(row[RoutName], "AOI_Valve_Prescan");
    platform::TreeView &tree = window.organizer().organizerTree();
    ASSERT_GT(tree.count(), 1);
    for (int i = 1; i <= tree.count(); ++i) {
        if (tree.children(tree.node(i)) > 0) {
            EXPECT_TRUE(tree.isExpanded(tree.node(i))) << tree.text(tree.node(i)).toStdString();
        }
    }
}

// A new scan-mode routine made from the definition window rebuilds the
// organizer with every node open as well, so the new routine shows beside
// the program's own routines; the definition window stays open.
TEST_F(DefinitionOpeners, ScanModeNewOpensTheWholeOrganizer)
{
    using namespace progfield;
    loadOneProgram();
    LoadLADS(sim);
    window.organizerHooks().rebuildTree();

    OrgRequest r;
    r.cmd = OrgCommand::OpenAOIDefinition;
    r.name = QStringLiteral("Valve");
    window.organizerHooks().show(r);
    ASSERT_NE(definition(), nullptr);
    aoi::frmAOID &w = *definition();
    ASSERT_EQ(w.cmdNewMode[1]->text(), "New...");
    dialogs.expectModal(QStringLiteral("frmNewSM"), [](QDialog &form) {
        QPushButton *ok = nullptr;
        for (QPushButton *b : form.findChildren<QPushButton *>())
            if (b->text() == u"OK")
                ok = b;
        ASSERT_NE(ok, nullptr);
        ok->click();
    });
    w.cmdNewMode[1]->click();
    dialogs.verifyAllShown();

    bool made = false;
    for (const ProgRow &row : sim.ProgData)
        made = made || row[RoutName] == u"AOI_Valve_Postscan";
    EXPECT_TRUE(made);
    EXPECT_TRUE(w.isVisible());
    platform::TreeView &tree = window.organizer().organizerTree();
    ASSERT_GT(tree.count(), 1);
    for (int i = 1; i <= tree.count(); ++i) {
        if (tree.children(tree.node(i)) > 0) {
            EXPECT_TRUE(tree.isExpanded(tree.node(i))) << tree.text(tree.node(i)).toStdString();
        }
    }
}

// "Open Routine" closes the definition window to show the new routine; edits
// typed there and not applied are asked about first, as when the student
// closes the window: No drops them and opens the routine, Cancel keeps the
// window with the edits and opens nothing (the routine is made all the same).
TEST_F(DefinitionOpeners, ScanModeOpenRoutineAsksAboutUnappliedEdits)
{
    using namespace progfield;
    struct Case {
        const char *label;
        platform::MsgAnswer answer;
        bool windowStays;
    };
    for (const Case &c : {Case{"No", platform::MsgAnswer::No, false}, Case{"Cancel", platform::MsgAnswer::Cancel, true}}) {
        loadOneProgram();
        // Each case starts with no Postscan routine.
        sim.Types.AOIRouts = decltype(sim.Types.AOIRouts){};
        for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
            sim.Types.AOIDefns[i][defnfield::ExecutePostscan].clear();
        LoadLADS(sim);
        window.organizerHooks().rebuildTree();
        sim.Routines.Organizer.LatestRout.clear();

        OrgRequest r;
        r.cmd = OrgCommand::OpenAOIDefinition;
        r.name = QStringLiteral("Valve");
        window.organizerHooks().show(r);
        ASSERT_NE(definition(), nullptr) << c.label;
        aoi::frmAOID &w = *definition();
        w.txtDescrAOI->setFocus();
        QTest::keyClicks(w.txtDescrAOI, QStringLiteral("unapplied"));
        ASSERT_EQ(w.cmdNewMode[1]->text(), "New...") << c.label;
        dialogs.expectModal(QStringLiteral("frmNewSM"), [](QDialog &form) {
            auto &dialog = static_cast<aoi::frmNewSM &>(form);
            QTest::mouseClick(dialog.chkRout, Qt::LeftButton, {}, QPoint(8, dialog.chkRout->height() / 2));
            ASSERT_TRUE(dialog.chkRout->isChecked());
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        });
        dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Would you like to apply modifications?"), c.answer);
        QTest::mouseClick(w.cmdNewMode[1], Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.pending(), 0, 2000);
        QApplication::processEvents();
        dialogs.verifyAllShown();

        bool made = false;
        for (const ProgRow &row : sim.ProgData)
            made = made || row[RoutName] == u"AOI_Valve_Postscan";
        EXPECT_TRUE(made) << c.label;
        for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
            if (sim.Types.AOIDefns[i][defnfield::Name] == u"Valve") {
                EXPECT_TRUE(sim.Types.AOIDefns[i][defnfield::Description].isEmpty()) << c.label << ": not applied";
            }
        EXPECT_EQ(window.forms().isLoaded(QStringLiteral("frmAOID")), c.windowStays) << c.label;
        if (c.windowStays) {
            ASSERT_NE(definition(), nullptr);
            EXPECT_EQ(definition()->txtDescrAOI->toPlainText(), u"unapplied") << "the edits are kept";
            EXPECT_TRUE(sim.Routines.Organizer.LatestRout.isEmpty()) << "nothing opened";
            ASSERT_TRUE(window.forms().unload(QStringLiteral("frmAOID"), platform::UnloadReason::Code));
        } else {
            EXPECT_EQ(sim.Routines.Organizer.LatestRout, u"AOI_Valve_Postscan") << "the new routine is opened";
        }
    }
}

} // namespace
} // namespace varnholt
