// The member dialogs of an instruction as the main window opens them: the
// organizer's New Local Tag and New Parameter, the monitor view shown again
// after a new entry, and the definition window's Apply showing the open
// monitor view and Properties dialog again for the applied definition.

#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/program/features.h"

#include "simulator/aoi/windows/aoimemberdialogs/aoimemberwiring.h"

#include "tests/simulator/aoi/monitor/monitorfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/forms/formregistry.h"
#include "simulator/aoi/defeditor.h"
#include "simulator/aoi/windows/aoimemberdialogs/memberdialogs.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/app/organizer/nodecommands.h"
#include "platform/controls/treeview.h"
#include "platform/text/numbertext.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

#include <memory>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using aoimonitor::col::Name;

// Opens an instruction's member dialogs through a real main window over a sample project with the
// instruction Mixer, and checks that what one view stores shows in the others. A request to the
// organizer or the ladder opens a form kept in the window's registry, OK, Apply or a cell editor
// stores the change in the shared simulator state, and the open views are then read back. Events
// are handled between the steps, because closed dialogs leave the registry only then. Features
// must be registered before a test asks for a member dialog.
class MemberOpeners : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The member dialogs are a feature the program registers.
        registerFeatures(window);
        sim.ProjectName = QStringLiteral("Plant");
        sim.ProjectLoaded = true;
        monitorfixture::fillMixer(sim);
        window.enableProjectCommands();
        window.resize(1024, 740);
        window.show();
        QApplication::processEvents();
    }
    // The main window goes with the definition window still open: nothing
    // of the window may reach the main window's parts after they are gone.
    void organizer(OrgCommand cmd, const char *name, int row = 0)
    {
        OrgRequest request;
        request.cmd = cmd;
        request.name = QString::fromLatin1(name);
        request.row = row;
        window.organizerHooks().show(request);
        QApplication::processEvents();
    }
    // Looked up by name on each call, so the result is null once the dialog has gone; a stored
    // pointer would be left dangling. The cast also gives null for a form of another type.
    aoi::frmNewPL *newDialog() { return qobject_cast<aoi::frmNewPL *>(window.forms().find("frmNewPL")); }
    aoi::frmAOID *definition() { return qobject_cast<aoi::frmAOID *>(window.forms().find("frmAOID")); }
    // Null until a monitor view has been opened, so tests check it before they use it.
    frmAOIfv *pane() { return window.aoiMonitor().pane(); }
    // Needs an open monitor view, since the pane is used without a check. The header row is
    // skipped and the whole trimmed name must match, so "Flow" is not found in "Flow2".
    bool monitorShows(const char *entry)
    {
        const platform::FlexGrid &g = pane()->grid();
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, Name).trimmed() == QLatin1String(entry))
                return true;
        return false;
    }
    // A Properties dialog as the instruction's views open it.
    aoi::frmEdtPL &properties(const char *entry)
    {
        // The static_cast relies on the name "frmEdtPL" standing for this one type in the
        // registry.
        auto &dlg = static_cast<aoi::frmEdtPL &>(window.forms().form(
            "frmEdtPL", [this] { return std::make_unique<aoi::frmEdtPL>(sim, &window); }));
        dlg.open(QStringLiteral("Mixer"), QString::fromLatin1(entry));
        dlg.show();
        return dlg;
    }
    // Fails only when the picture cannot be saved to the current directory. What the picture shows
    // is not compared with anything.
    void shoot(QWidget &w, const char *file)
    {
        const QString path = QDir::current().filePath(QString::fromLatin1(file));
        EXPECT_TRUE(w.grab().save(path)) << path.toStdString();
    }

    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    // Declared after sim, which it is built on, so it is also destroyed before it.
    frmVarnholt window{sim};
};

TEST_F(MemberOpeners, OrganizerItemsOpenTheNewDialogWithTheirUsage)
{
    struct Case {
        OrgCommand cmd;
        int usage;
        const char *usageText;
    };
    // The first dialog is not closed between the cases, so the second request also shows that the
    // usage is set anew while a New dialog is already open.
    for (const Case &c : {Case{OrgCommand::NewLocalTag, 0, "Local Tag"}, Case{OrgCommand::NewParameter, 1, "Input Parameter"}}) {
        SCOPED_TRACE(c.usageText);
        EXPECT_TRUE(window.organizerHooks().available(c.cmd));
        organizer(c.cmd, "Mixer");
        aoi::frmNewPL *dlg = newDialog();
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->parentWidget(), &window);
        EXPECT_EQ(dlg->txtInstr->text(), "Mixer");
        EXPECT_EQ(dlg->cmbUsage->currentIndex(), c.usage);
        EXPECT_EQ(dlg->cmbUsage->currentText(), c.usageText);
        // The usage rules ran: a local tag is neither Required nor Visible.
        EXPECT_EQ(dlg->chkVisible->isEnabled(), c.usage != 0);
    }
    // Takes the dialog as the last case left it, with the usage Input Parameter.
    shoot(*newDialog(), "mainwindow-newmember-parameter.png");
}

TEST_F(MemberOpeners, NewEntryShowsInTheMonitorViewShown)
{
    organizer(OrgCommand::AOIMonitor, "Mixer", 1);
    ASSERT_NE(pane(), nullptr);
    // Makes sure Flow is not in the sample data, so that finding it later proves the new entry
    // reached the view.
    ASSERT_FALSE(monitorShows("Flow"));
    organizer(OrgCommand::NewLocalTag, "Mixer");
    aoi::frmNewPL &dlg = *newDialog();
    dlg.txtName->setText(QStringLiteral("Flow"));
    dlg.cmdOK->click();
    QApplication::processEvents();
    // OK closed the dialog, and the events handled above let it leave the registry.
    EXPECT_EQ(newDialog(), nullptr);
    ASSERT_NE(pane(), nullptr);
    EXPECT_TRUE(pane()->isVisible());
    EXPECT_TRUE(monitorShows("Flow"));
    shoot(window, "mainwindow-newmember-monitor.png");
}

// The instruction's node clicked shows its size below the tree; a local tag
// made from its menu changes the size, and the view shows the new one
// without another click.
TEST_F(MemberOpeners, TheQuickViewOfTheSelectedInstructionShowsItsSizeAfterANewEntry)
{
    frmCOTree &organizerPane = window.organizer();
    organizerPane.FillTreeView(sim);
    QApplication::processEvents();
    int mixer = -1;
    for (int i = 0; i < organizerPane.model().count(); ++i) {
        const OrgNode &n = organizerPane.model().nodes()[std::size_t(i)];
        // The kind is checked along with the text, because a node of another kind may carry the
        // same name. If none matches, mixer stays -1 and the assertion below stops the test before
        // it is used as an index.
        if (n.kind == OrgKind::AOI && n.text == u"Mixer")
            mixer = i;
    }
    ASSERT_GE(mixer, 0);
    platform::TreeView &tree = organizerPane.organizerTree();
    const platform::NodeId node = organizerPane.treeNode(mixer);
    // The node has to be scrolled into view first, or the rectangle read for the click could lie
    // outside the visible part of the tree.
    tree.ensureVisible(node);
    QApplication::processEvents();
    auto *widget = tree.findChild<QTreeWidget *>();
    ASSERT_TRUE(widget);
    // The node's rectangle is in the tree control's coordinates while the click goes to the
    // viewport of the inner widget, so the centre is mapped from one to the other.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->viewport()->mapFrom(&tree, tree.nodeRect(node).center()));
    QApplication::processEvents();
    // Finds the row by its caption instead of a fixed index, and returns a marker text when there
    // is none.
    const auto sizeShown = [this] {
        platform::FlexGrid &grid = window.controllerGrid();
        for (int r = 0; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 0) == u"Data Type Size")
                return grid.TextMatrix(r, 1);
        return QStringLiteral("(no size row)");
    };
    const QString before = sizeShown();
    // Without this check a missing size row would go unnoticed here, and the later comparison of
    // the stored size with "before" would pass for the wrong reason.
    ASSERT_NE(before, u"(no size row)");

    organizer(OrgCommand::NewLocalTag, "Mixer");
    aoi::frmNewPL &dlg = *newDialog();
    dlg.txtName->setText(QStringLiteral("Flow"));
    dlg.cmdOK->click();
    QApplication::processEvents();
    QString stored;
    // Definitions count from index 1. The size is stored as text, so it is read as a number,
    // rounded to a whole one and written back as text to be compared with what the grid shows.
    for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
        if (sim.Types.AOIDefns[i][defnfield::Name] == u"Mixer")
            stored = QString::number(qint64(std::nearbyint(platform::text::Val(sim.Types.AOIDefns[i][defnfield::ByteSize]))));
    // Two checks are needed: this one shows that the entry changed the stored size, the next that
    // the quick view follows it. If the size had not changed, an outdated view would pass too.
    EXPECT_NE(stored, before) << "the new local tag changed no size";
    EXPECT_EQ(sizeShown(), stored);
}

TEST_F(MemberOpeners, NewEntryOpensNoMonitorViewThatWasNotShown)
{
    organizer(OrgCommand::NewParameter, "Mixer");
    aoi::frmNewPL &dlg = *newDialog();
    dlg.txtName->setText(QStringLiteral("Flow"));
    dlg.cmdOK->click();
    QApplication::processEvents();
    EXPECT_EQ(newDialog(), nullptr);
    // Storing an entry refreshes a monitor view that is there but must not create one: no test
    // step opened it, so the pane is still null.
    EXPECT_EQ(pane(), nullptr);
}

TEST_F(MemberOpeners, AMonitorEditShowsInTheOpenDefinitionWindowAndPropertiesDialog)
{
    // All three views are opened on the same data before the edit, so each has to be brought up to
    // date afterwards; none can simply read the new text on opening.
    organizer(OrgCommand::AOIMonitor, "Mixer", 1);
    aoi::frmEdtPL &dlg = properties("Speed");
    organizer(OrgCommand::OpenAOIDefinition, "Mixer", 1);
    aoi::frmAOID &w = *definition();
    ASSERT_TRUE(w.isVisible());
    // The text for a missing row differs from an empty description, so a failure tells the two
    // apart.
    const auto definitionShows = [&w]() {
        const platform::FlexGrid &g = *w.MSFlexGrid1;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, aoi::parcol::Name).trimmed() == u"Speed")
                return g.TextMatrix(r, aoi::parcol::Description);
        return QStringLiteral("no Speed");
    };
    frmAOIfv &view = *pane();
    // Stays 0, the header row, if Speed is not in the view.
    int speed = 0;
    for (int r = 1; r < view.grid().Rows(); ++r)
        if (view.grid().TextMatrix(r, Name).trimmed() == u"Speed")
            speed = r;
    // Makes the edit through the monitor's own cell editor, and leaving it with Ctrl+Enter stores
    // the text. A failed ASSERT ends only this lambda, and the checks after the call still run.
    const auto describe = [&view, speed](const char *text) {
        ASSERT_TRUE(view.openCellEditor(speed, aoimonitor::col::Description));
        view.descriptionEditor().setPlainText(QString::fromLatin1(text));
        view.commitCellEditor(aoimonitor::MonitorExit::CtrlEnter);
    };
    describe("Set point");
    EXPECT_EQ(dlg.txtDesc->toPlainText(), "Set point");
    // The dialog took the new text as its stored state and not as an edit of its own, so there is
    // nothing to apply.
    EXPECT_FALSE(dlg.cmdApply->isEnabled());
    EXPECT_EQ(definitionShows(), "Set point");

    // Unapplied edits in the definition window are asked about first;
    // Cancel keeps them, and the cell the student did not change there
    // shows what was stored, so a later Apply keeps it.
    w.setChanged(true, false);
    // The answer is queued before the edit, because the question comes up while the edit is being
    // stored. The window was only marked as changed, with no cell typed in, so the Description
    // cell counts as one the student left alone.
    dialogs.expectBox(platform::kAppTitle, aoi::kApplyQuestion, platform::MsgAnswer::Cancel);
    describe("In rpm");
    EXPECT_EQ(definitionShows(), "In rpm");
    // Cancel neither applied nor dropped the pending change.
    EXPECT_TRUE(w.session().pending());
    EXPECT_EQ(dlg.txtDesc->toPlainText(), "In rpm");
}

TEST_F(MemberOpeners, ApplyShowsTheMonitorViewAndPropertiesAgain)
{
    organizer(OrgCommand::AOIMonitor, "Mixer", 1);
    aoi::frmEdtPL &dlg = properties("Speed");
    // An edit the student has not applied gives way to the stored entry.
    dlg.txtDesc->setPlainText(QStringLiteral("not applied"));
    // Confirms that the dialog noticed the unapplied text, so that its loss after Apply means
    // something.
    ASSERT_TRUE(dlg.cmdApply->isEnabled());
    organizer(OrgCommand::OpenAOIDefinition, "Mixer", 1);
    aoi::frmAOID &w = *definition();
    w.txtName->setFocus();
    // With the old name selected, the typed keys replace "Mixer" and do not add to it.
    w.txtName->selectAll();
    QTest::keyClicks(w.txtName, "Blender");
    w.cmdApply->click();
    QApplication::processEvents();
    ASSERT_EQ(sim.Types.AOIDefns[1][defnfield::Name], "Blender");
    // The monitor view now shows the applied, renamed definition.
    ASSERT_NE(pane(), nullptr);
    EXPECT_TRUE(pane()->isVisible());
    // The monitor's session has to follow the rename, as no definition is called Mixer any more.
    EXPECT_EQ(window.aoiMonitor().session().NameComingIn, "Blender");
    EXPECT_TRUE(monitorShows("Speed"));
    // The dialog is looked up again and the earlier reference left alone, because showing the
    // Properties again may have put a new dialog in its place.
    auto *shown = qobject_cast<aoi::frmEdtPL *>(window.forms().find("frmEdtPL"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->txtInstr->text(), "Blender");
    EXPECT_EQ(shown->txtName->text(), "Speed");
    // This is the stored description from the sample data; "not applied" is gone.
    EXPECT_EQ(shown->txtDesc->toPlainText(), "Speed set point");
    EXPECT_EQ(shown->cmbStyle->currentText(), "Hex");
    EXPECT_EQ(shown->windowTitle(), "Parameter/Local Tag Properties - Speed");
    EXPECT_FALSE(shown->cmdApply->isEnabled());
    EXPECT_TRUE(shown->txtName->isEnabled());
    shoot(*shown, "mainwindow-memberproperties-after-apply.png");
}

// After Apply the Properties dialog comes back for a parameter but not for a local tag, so
// EnableIn is shown again and Acc is not. For the system parameter EnableIn, Description is the
// one field of those checked that stays open.
TEST_F(MemberOpeners, ApplyKeepsOnlyTheDescriptionOfSystemParametersAndClosesLocalTags)
{
    struct Case {
        const char *entry;
        bool shownAgain;
    };
    for (const Case &c : {Case{"EnableIn", true}, Case{"Acc", false}}) {
        SCOPED_TRACE(c.entry);
        (void)properties(c.entry);
        organizer(OrgCommand::OpenAOIDefinition, "Mixer", 1);
        aoi::frmAOID &w = *definition();
        w.txtDescrAOI->setFocus();
        // Any typed character will do: it gives the definition window a change, so that Apply has
        // something to store.
        QTest::keyClicks(w.txtDescrAOI, "!");
        w.cmdApply->click();
        QApplication::processEvents();
        auto *shown = qobject_cast<aoi::frmEdtPL *>(window.forms().find("frmEdtPL"));
        // A dialog already deleted and one merely hidden both count as not shown.
        EXPECT_EQ(shown && shown->isVisible(), c.shownAgain);
        if (c.shownAgain) {
            EXPECT_FALSE(shown->txtName->isEnabled());
            EXPECT_FALSE(shown->cmbUsage->isEnabled());
            EXPECT_FALSE(shown->txtDataType->isEnabled());
            EXPECT_FALSE(shown->picDataType->isEnabled());
            EXPECT_FALSE(shown->cmbStyle->isEnabled());
            EXPECT_FALSE(shown->chkReqd->isEnabled());
            EXPECT_FALSE(shown->chkVisible->isEnabled());
            EXPECT_TRUE(shown->txtDesc->isEnabled());
            // Closed here so that the Acc case starts without a dialog left over from EnableIn.
            shown->close();
        }
        QApplication::processEvents();
    }
}

// Edit Tag Properties on a rung of an instruction's own routine opens the
// member's Parameter/Local Tag Properties when the operand names one of its
// parameters or local tags; any other operand, or a routine of a program,
// keeps the ordinary Tag Properties.
TEST_F(MemberOpeners, LadderOperandInAnInstructionRoutineOpensItsMemberProperties)
{
    editor::LadderCommandHooks &ladder = *window.ladderHooks();
    const auto member = [&](const char *routine, const char *operand) {
        return instructionMemberOf(sim, QString::fromLatin1(routine), QString::fromLatin1(operand));
    };
    struct Case {
        const char *routine, *operand, *aoi, *name;
    };
    // An empty aoi marks an operand that must find no member. Spaces, a bit number, an index and a
    // member name are all dropped: " Speed.3 " gives Speed and "Tmr[1].PRE" gives Tmr. Pump is no
    // member of Mixer, MainRoutine is no routine of an instruction, and AOI_Logic has the prefix
    // but no instruction name.
    const Case cases[] = {
        {"AOI_Mixer_Logic", "Speed", "Mixer", "Speed"},
        {"AOI_Mixer_Logic", " Speed.3 ", "Mixer", "Speed"},
        {"AOI_Mixer_Prescan", "Acc", "Mixer", "Acc"},
        {"AOI_Mixer_Logic", "Tmr[1].PRE", "Mixer", "Tmr"},
        {"AOI_Mixer_Logic", "Pump", "", ""},
        {"MainRoutine", "Speed", "", ""},
        {"AOI_Logic", "Speed", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.routine) + " " + c.operand);
        const auto found = member(c.routine, c.operand);
        // The first character of aoi is zero just for the empty string, so this expects a result
        // exactly when the case names an instruction.
        ASSERT_EQ(found.has_value(), *c.aoi != 0);
        if (found) {
            EXPECT_EQ(found->aoi, c.aoi);
            EXPECT_EQ(found->name, c.name);
        }
    }

    // The command is given only the operand; the routine it stands in comes from LatestRout. With
    // MainRoutine there, the same "Speed" would name no member.
    sim.Routines.Organizer.LatestRout = QStringLiteral("AOI_Mixer_Logic");
    ladder.run(editor::LadderCommand::EditTagProps, QStringLiteral("Speed"));
    QApplication::processEvents();
    auto *dlg = qobject_cast<aoi::frmEdtPL *>(window.forms().find(QStringLiteral("frmEdtPL")));
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->txtName->text().trimmed(), "Speed");
    EXPECT_TRUE(dlg->txtName->isEnabled());
    dlg->close();

    QApplication::processEvents(); // a closed dialog goes
    // The same command on a system parameter opens the same dialog, this time with the name
    // locked.
    ladder.run(editor::LadderCommand::EditTagProps, QStringLiteral("EnableIn"));
    QApplication::processEvents();
    dlg = qobject_cast<aoi::frmEdtPL *>(window.forms().find(QStringLiteral("frmEdtPL")));
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->txtName->text().trimmed(), "EnableIn");
    EXPECT_FALSE(dlg->txtName->isEnabled()) << "only the description of a system parameter is open";
    dlg->close();
}

TEST_F(MemberOpeners, PropertiesOKOverTheLadderGivesTheRungsTheKeys)
{
    // A widget has the focus in Qt only while its window is active, so without this wait the focus
    // check below could fail for no fault of the dialog.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    sim.Ladder->DrawLadder();
    QWidget &ladder = window.ladderView().picLadder();
    ASSERT_TRUE(ladder.isVisible());
    sim.Routines.Organizer.LatestRout = QStringLiteral("AOI_Mixer_Logic");
    // The disabled case covers the other side: a disabled widget cannot take the focus, so closing
    // the dialog must leave the ladder without it.
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "ladder enabled" : "ladder disabled");
        ladder.setEnabled(enabled);
        // The ladder starts each case without the focus, so having it at the end can only come
        // from what followed.
        ladder.clearFocus();
        window.ladderHooks()->run(editor::LadderCommand::EditTagProps, QStringLiteral("Speed"));
        QApplication::processEvents();
        // QPointer turns null when the dialog is deleted, so the check after OK can be made
        // whether the dialog was deleted or only hidden.
        QPointer<aoi::frmEdtPL> dlg = qobject_cast<aoi::frmEdtPL *>(window.forms().find(QStringLiteral("frmEdtPL")));
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(dlg->isVisible());
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        QApplication::processEvents(); // a closed dialog goes
        EXPECT_TRUE(!dlg || !dlg->isVisible());
        // One comparison serves both cases: the ladder has the focus if it was enabled and lacks
        // it if it was not.
        EXPECT_EQ(ladder.hasFocus(), enabled);
    }
    ladder.setEnabled(true);
}

} // namespace
} // namespace varnholt
