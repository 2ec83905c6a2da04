// The Search menu and the search box in the main window: the items, their
// shortcuts and which are enabled, Enter in the box searching the routines
// and returning the focus, and the organizer's Browse Logic items.

#include "platform/controls/statusbar.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"

#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/state/views/ladderviewstate.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/searchview.h"
#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(SearchWindow, MenuItemsShortcutsAndTheBox)
{
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    frmVarnholt window(sim);
    SearchWiring &search = window.search();
    QStringList items;
    for (QAction *a : search.menu().actions())
        items << (a->isSeparator() ? QStringLiteral("-")
                                   : a->text() + u'|' + a->shortcut().toString() + u'|' + (a->isEnabled() ? u'1' : u'0'));
    EXPECT_EQ(items, (QStringList{"&Find...|Ctrl+F|1", "&Replace...|Ctrl+H|1", "&Go To...|Ctrl+G|1",
                                  "&Browse Logic...|Ctrl+L|1", "-", "&Cross Reference|Ctrl+E|1", "-",
                                  "Find &Next|F3|1", "Find &Previous|Shift+F3|1", "-", "N&ext Result|F4|1",
                                  "Pre&vious Result|Shift+F4|1"}));
    EXPECT_EQ(search.searchBox().toolTip(), "Find");
    EXPECT_TRUE(search.searchBox().isEditable());
    EXPECT_TRUE(window.organizerCommands().available(OrgCommand::BrowseLogic))
        << "the organizer's Browse Logic items are enabled";

    // The organizer hidden: every item is inert.
    window.organizer().hide();
    search.searchBox().setEditText("Motor");
    search.run(7);
    search.run(3);
    EXPECT_TRUE(sim.Search.History.entries().isEmpty());
    EXPECT_EQ(search.browseLogic(), nullptr);
}

TEST(SearchWindow, EnterInTheBoxKeepsTheHistoryAndTheFocus)
{
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    frmVarnholt window(sim);
    window.show();
    window.organizer().show();
    QComboBox &box = window.search().searchBox();
    for (const char *text : {"Motor", "motor", "Pump"}) {
        box.setEditText(QString::fromLatin1(text));
        box.setFocus();
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    }
    EXPECT_EQ(sim.Search.History.entries(), (QStringList{"Pump", "Motor"}));
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0), "Motor");
    EXPECT_EQ(box.currentText(), "Pump");
    EXPECT_EQ(sim.Search.FindRoutText, "Pump");
}

// The keys as the window system delivers them: to the focus widget, which
// for an editable box is the box itself, not its line edit. Enter searches
// and Escape takes the window's close path, in the ladder and in a tag view.
TEST(SearchWindow, EnterAndEscapeReachTheBoxAsTheStudentTypesThem)
{
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    frmVarnholt window(sim);
    window.show();
    window.organizer().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QComboBox &box = window.search().searchBox();
    box.setEditText(QStringLiteral("Motor"));
    box.setFocus();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == &box || focus == box.lineEdit());
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_EQ(sim.Search.FindRoutText, "Motor");
    EXPECT_EQ(sim.Search.History.entries(), QStringList{"Motor"});
    EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus stays in the box";

    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << "Escape in the box closes the window through its close path";
}

// minimal.V5X opened, its main routine on view in the shown window with
// the organizer.
class SearchOnRoutine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.open(QStringLiteral("minimal.V5X")));
        LoadLADS(f.sim);
        f.sim.Routines.ProgNo = 1;
        f.sim.Routines.RoutNo = 1;
        f.sim.ProjectLoaded = true;
        window.resize(1000, 560);
        window.show();
        window.organizer().show();
        window.showControllerGrid();
        f.sim.Ladder->DrawLadder();
    }

    testsupport::ScriptedDialogs dialogs;
    testing::ProjectReadFixture f;
    frmVarnholt window{f.sim};
};

// What the student types is what Enter searches and what the box keeps:
// an earlier text is neither filled in behind a prefix nor lends its case
// when the focus leaves the box.
TEST_F(SearchOnRoutine, TheBoxSearchesAndKeepsTheTextAsTyped)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QComboBox &box = window.search().searchBox();
    const auto type = [&](const char *text) {
        box.setFocus();
        box.lineEdit()->selectAll();
        QTest::keyClick(box.lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(box.lineEdit(), QString::fromLatin1(text));
    };
    const struct {
        const char *earlier;
        const char *typed;
        bool leaveBox; // the focus goes to the ladder before Enter
        QStringList lines;
    } cases[] = {
        {"zzqq", "zz", false, {"zzqq", "zz"}},
        {"MOV", "mov", true, {"zzqq", "zz", "MOV"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        type(c.earlier);
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        type(c.typed);
        EXPECT_EQ(box.currentText(), QString::fromLatin1(c.typed)) << "nothing filled in behind the prefix";
        if (c.leaveBox) {
            window.ladderView().picLadder().setFocus();
            QApplication::processEvents();
            EXPECT_EQ(box.currentText(), QString::fromLatin1(c.typed)) << "the case stays as typed";
            box.setFocus();
        }
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        EXPECT_EQ(f.sim.Search.FindRoutText, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.currentText(), QString::fromLatin1(c.typed));
        QStringList lines;
        for (int i = 0; i < box.count(); ++i)
            lines << box.itemText(i);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(SearchOnRoutine, AFoundElementIsSelectedAsAClickWouldSelectIt)
{

    // Rung 1 is "XIC(a)OTE(b);".
    window.search().MouseUpTheSel(1, 2);
    EXPECT_EQ(f.sim.Routines.RungSel, 1);
    EXPECT_EQ(f.sim.Routines.InstrSel, 2);
    EXPECT_EQ(window.ladderView().selectedMnemonic(), "OTE");

    window.search().MouseUpTheSel(0, 0);
    EXPECT_EQ(f.sim.Routines.RungSel, 0);
    EXPECT_EQ(f.sim.Routines.InstrSel, 0);

    // -1: the routine's last rung, its END rung (Go To "END").
    window.search().MouseUpTheSel(-1, 0);
    EXPECT_EQ(f.sim.Routines.RungSel, 2);
    EXPECT_EQ(f.sim.Routines.InstrSel, 0);
}

// While the scan runs a text found draws no selection on the ladder, as
// every selection from outside the picture's own clicks does then; Offline
// the same search marks what it found.
TEST_F(SearchOnRoutine, WhileTheScanRunsAFoundElementIsNotMarked)
{
    QComboBox &box = window.search().searchBox();
    const LadderMarks &m = f.sim.LadderView.Marks;
    for (const bool scanning : {true, false}) {
        SCOPED_TRACE(scanning ? "scanning" : "offline");
        window.ladderView().forgetSelection();
        f.sim.ScanningIsOn = scanning;
        box.setEditText(QStringLiteral("b"));
        box.setFocus();
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        EXPECT_EQ(m.HiFrameOn, !scanning) << "rung 1 is XIC(a)OTE(b)";
    }
    f.sim.ScanningIsOn = false;
}

// A text no routine holds, sent from the toolbar's box or with F3: the
// status line says the search found nothing.
TEST_F(SearchOnRoutine, ATextNotFoundIsToldInTheStatusLine)
{
    platform::StatusBar &bar = window.mainStatusBar();
    const QString told = QStringLiteral("Varnholt 5000 finished searching the current routine. \"Nowhere\" was not found.");

    // A rung selected, as the student leaves the ladder for the box: the
    // box's keys are the box's, never the ladder's.
    window.search().MouseUpTheSel(0, 0);
    QComboBox &box = window.search().searchBox();
    box.setEditText(QStringLiteral("Nowhere"));
    box.setFocus();
    // The keys go where the focus is, to the box, which passes them to its line.
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(f.sim.Routines.RungSel, 0) << "an arrow in the box moves no ladder selection";
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Simple);
    EXPECT_EQ(bar.simpleText(), told) << "Enter in the box";

    bar.setStyle(platform::StatusBarStyle::Normal);
    window.search().run(7); // Search > Find Next (F3)
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Simple);
    EXPECT_EQ(bar.simpleText(), told) << "Find Next";

    // A text the routine holds, found next: the notice of the search before
    // goes, or the line would say "not found" beside the hit it selected.
    window.search().MouseUpTheSel(0, 0);
    box.setEditText(QStringLiteral("b"));
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(f.sim.Routines.RungSel, 1) << "rung 1 is XIC(a)OTE(b)";
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Normal) << bar.simpleText().toStdString();
}

// A text found in an operand of a box: the box is selected and the line
// that holds the text is outlined, not the box's title.
TEST_F(SearchOnRoutine, AnOperandFoundInABoxOutlinesItsLine)
{
    f.sim.Routines.LADS.cellRef(1, 1, 0, 1) = QStringLiteral("MOV,Level,Dest");
    f.sim.Ladder->DrawLadder();
    window.search().MouseUpTheSel(0, 0);
    QComboBox &box = window.search().searchBox();
    for (const char *text : {"Dest", "Level", "MOV"}) {
        SCOPED_TRACE(text);
        box.setEditText(QString::fromLatin1(text));
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Return);
        ASSERT_EQ(f.sim.Routines.RungSel, 0);
        ASSERT_EQ(f.sim.Routines.InstrSel, 1);
        const int line = f.sim.LadderLine.ParamSel;
        const CurrentInstruction &ci = f.sim.LadderView.Instr;
        ASSERT_GE(line, 0);
        ASSERT_LT(line, int(ci.ParamSlots.size()));
        const QString shown = line == 0 ? ci.CurCmd : ladder::ReturnParam(ci, ci.ParamSlots[std::size_t(line)]);
        EXPECT_EQ(shown, QString::fromLatin1(text));
        const LadderMarks &m = f.sim.LadderView.Marks;
        EXPECT_GT(m.ParamRectLeft, 0) << "the line is outlined";
        const ElemPosn &c = f.sim.LadderView.Posns.at(0, 1);
        EXPECT_EQ(m.ParamRectTop, line == 0 ? c.HitTop - 1 : c.ElemY + 13 * line - 9);
        window.search().MouseUpTheSel(0, 0);
    }
}

} // namespace
} // namespace varnholt
