// The reference grids' cell editors as the student meets them in the
// Import Configuration windows: the widgets over the cell, the keys, the
// final name's check, the details windows through fake windows, the scroll.

#include "simulator/files/windows/importwindow/importconfigwindow.h"
#include "simulator/files/windows/importwindow/refeditorwidgets.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/treeview.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/namekey.h"
#include "tests/simulator/files/import/importfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::importwindow;
using namespace importtest;

namespace {

class RefEditorWindow : public ::testing::Test {
protected:
    RefEditorWindow()
    {
        // OK places imported instructions' routines in the current program.
        sim.ProgData = programs({{u"MainProgram"_qs, {u"MainRoutine"_qs}}});
        NumberRouts(sim);
        sim.Routines.Organizer.CurrentProg = 1;
    }
    // The data type Valve comes with the data types Coil (the project has
    // it), Spring and Tank, and the instructions Drive and Pump.
    void dataTypeImport(int extraTypes = 0)
    {
        // The tests expect Coil, Spring and Tank on rows 1, 2 and 3 of the reference grid,
        // although Spring is added before Coil here. Valve is the component being imported and
        // gets no row among them.
        addUDT(sim.Types, Side::Import, u"Valve"_qs, {{u"A"_qs}});
        addUDT(sim.Types, Side::Import, u"Spring"_qs, {{u"A"_qs}}, u"a spring"_qs);
        addUDT(sim.Types, Side::Import, u"Coil"_qs, {{u"A"_qs}}, u"file coil"_qs);
        addUDT(sim.Types, Side::Import, u"Tank"_qs, {{u"A"_qs}}, u"a tank"_qs);
        // The number is padded to two digits, X00, X01 and so on up to X39 for 40 extras, so name
        // order and number order agree.
        for (int i = 0; i < extraTypes; ++i)
            addUDT(sim.Types, Side::Import, u"X%1"_qs.arg(i, 2, 10, QLatin1Char('0')), {{u"A"_qs}});
        addAOI(sim.Types, Side::Import, AOI{u"Drive"_qs});
        addAOI(sim.Types, Side::Import, AOI{u"Pump"_qs});
        // Coil exists on both sides with different descriptions, so a test can tell which side a
        // text came from. It is also why row 1 starts as "Use Existing" while Spring and Tank
        // start as "Create". Motor is held by the project alone and serves as a name to rename
        // onto.
        addUDT(sim.Types, Side::Project, u"Coil"_qs, {{u"A"_qs}}, u"project coil"_qs);
        addUDT(sim.Types, Side::Project, u"Motor"_qs, {{u"A"_qs}}, u"project motor"_qs);
    }
    // Returns the data type window with its data type references page in view, so grid 3 is ready
    // for clicks. The tables must be filled before this call, because the import is opened here.
    std::unique_ptr<ImportConfigWindow> open()
    {
        auto w = std::make_unique<ImportConfigWindow>(sim, ComponentKind::DataType);
        w->setDetailsOpener(&opener);
        w->resize(900, 560);
        w->openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
        w->activateWindow();
        // Focus checks are meaningful only in an active window, so the helper waits for it. EXPECT
        // is used because ASSERT needs a function returning void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->TreeView1_NodeClick(w->model()->NodeIndexOfKey(NodeRole::DTRefs));
        return w;
    }
    // A press and release on a cell, as a click gives them.
    static void click(ImportConfigWindow &w, int grid, int row, int col)
    {
        // The handlers are called directly with button 1, so Qt sends the grid no mouse event of
        // its own. The events processed afterwards let focus changes and repaints settle before
        // the test looks.
        w.grid_MouseDown(grid, 1, row, col);
        w.grid_MouseUp(grid, 1, row, col);
        QApplication::processEvents();
    }
    void shot(QWidget &w, const char *name)
    {
        QApplication::processEvents();
        // The picture goes to the current working directory, and a failed save fails the test.
        EXPECT_TRUE(w.grab().toImage().save(QDir::current().filePath(QString::fromLatin1(name))));
    }
    Simulator sim;
    // An expected box has to be announced before the step that opens it; verifyAllShown then
    // checks that it came.
    testsupport::ScriptedDialogs dialogs;
    // The answer to a menu is queued with choose or dismiss before the mouse release that pops it
    // up.
    platform::ScriptedPopupPresenter popups;
    // Starts with no details window plugged in; a test adds the kinds it needs.
    DetailsOpener opener;
};

} // namespace

// Follows one row through the operation editor. The box changes first, the cell changes on a
// commit, and Tab or Escape leaves the cell as it was.
TEST_F(RefEditorWindow, OperationEditorOverTheCellWritesTheStudentsChoice)
{
    dataTypeImport();
    auto w = open();
    platform::FlexGrid &g = *w->flexGrid(3);
    ASSERT_EQ(g.TextMatrix(1, 1), u"Coil"_qs);
    RefEditorWidgets &e = *w->refEditorWidgets(3);
    QComboBox &op = e.operationBox();

    click(*w, 3, 1, 2);
    EXPECT_TRUE(op.isVisible());
    EXPECT_TRUE(op.hasFocus());
    // Coil is in the project, so the pair offered is Overwrite and Use Existing, not Create and
    // Discard.
    EXPECT_EQ(op.count(), 2);
    EXPECT_EQ(op.itemText(0), u"Overwrite"_qs);
    EXPECT_EQ(op.currentText(), u"Use Existing"_qs);
    // The editor is placed in the coordinates of the grid's parent. The cell's position is
    // therefore converted from grid units to pixels and then mapped from the grid to that parent.
    // The comparison allows 3 pixels either way.
    const QPoint cell = g.mapTo(g.parentWidget(), QPoint(platform::FlexGrid::toPixels(g.ColPos(2)),
                                                       platform::FlexGrid::toPixels(g.RowPos(1))));
    EXPECT_NEAR(op.x(), cell.x(), 3);
    EXPECT_NEAR(op.y(), cell.y(), 3);

    // Letters of the other pair do nothing; Enter commits.
    QTest::keyClick(&op, Qt::Key_C);
    EXPECT_EQ(op.currentText(), u"Use Existing"_qs);
    QTest::keyClick(&op, Qt::Key_O);
    EXPECT_EQ(op.currentText(), u"Overwrite"_qs);
    // The letter O has changed the box alone; the cell waits for Enter.
    EXPECT_EQ(g.TextMatrix(1, 2), u"Use Existing"_qs);
    QTest::keyClick(&op, Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, 2), u"Overwrite"_qs);
    // The window keeps a grid widget and a model grid with the same cells, and a commit has to
    // reach both.
    EXPECT_EQ(w->model()->grid(3)->TextMatrix(1, 2), u"Overwrite"_qs);

    // Tab leaves the editor without writing, and the next real choice writes.
    QTest::keyClick(&op, Qt::Key_U);
    QTest::keyClick(&op, Qt::Key_Tab);
    EXPECT_FALSE(op.isVisible());
    EXPECT_TRUE(g.hasFocus());
    EXPECT_EQ(g.TextMatrix(1, 2), u"Overwrite"_qs);
    click(*w, 3, 1, 2);
    // A pick from the list emits activated, whereas setting the index from code does not, so the
    // signal is sent by hand. Index 1 is "Use Existing".
    emit op.activated(1);
    EXPECT_EQ(g.TextMatrix(1, 2), u"Use Existing"_qs);

    // Escape hides the editor; the window stays.
    QTest::keyClick(&op, Qt::Key_Escape);
    EXPECT_FALSE(op.isVisible());
    EXPECT_TRUE(w->isVisible());
}

// Covers both outcomes of leaving the final name editor: a valid name is written and pulls
// operation and description along, an invalid one leaves the row untouched.
TEST_F(RefEditorWindow, FinalNameEditorTheCautionAndTheNameRule)
{
    dataTypeImport();
    auto w = open();
    platform::FlexGrid &g = *w->flexGrid(3);
    ASSERT_EQ(g.TextMatrix(2, 1), u"Spring"_qs);
    RefEditorWidgets &e = *w->refEditorWidgets(3);
    QComboBox &name = e.finalNameBox();

    click(*w, 3, 2, 4);
    EXPECT_TRUE(name.isVisible());
    EXPECT_EQ(name.currentText(), u"Spring"_qs);
    // Coil and Motor, the two data types added on the project side.
    EXPECT_EQ(name.count(), 2) << "the project's data types";
    // The student types a name the project has, and leaves.
    name.setFocus();
    name.lineEdit()->selectAll();
    QTest::keyClicks(name.lineEdit(), u"Motor"_qs);
    // Taking the focus away from the box is what commits the typed name; no key is needed.
    g.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(g.TextMatrix(2, 4), u"Motor"_qs);
    // Spring started as "Create". Motor is held by the project, so "Create" no longer fits the
    // name and the row changes to "Use Existing", with Motor's description in place of "a spring".
    EXPECT_EQ(g.TextMatrix(2, 2), u"Use Existing"_qs);
    EXPECT_EQ(g.TextMatrix(2, 6), u"project motor"_qs);
    EXPECT_TRUE(e.cautionText().isVisible());
    EXPECT_TRUE(e.cautionText().text().startsWith(u"One or more user-defined data types"_qs));

    // The screenshot: the operation editor open over the renamed row.
    w->grid_MouseDown(3, 1, 2, 2);
    QApplication::processEvents();
    EXPECT_TRUE(e.operationBox().isVisible());
    shot(*w, "import-udt-datatype-refs-editing.png");

    // A name that breaks the rule is refused and stays in the editor.
    click(*w, 3, 3, 4);
    name.setFocus();
    name.lineEdit()->selectAll();
    QTest::keyClicks(name.lineEdit(), u"Tank-2"_qs);
    // Queued before the focus moves, because the box comes up while the editor is being left. The
    // hyphen is what makes Tank-2 unacceptable; the message names the imported type, not the typed
    // text.
    dialogs.expectBoxContaining(u"Varnholt"_qs, u"Failed to import \"Tank\"."_qs, platform::MsgAnswer::OK);
    g.setFocus();
    QApplication::processEvents();
    dialogs.verifyAllShown();
    EXPECT_EQ(name.currentText(), u"Tank-2"_qs);
    // The refused text lives in the editor alone, so the row still says Tank and "Create".
    EXPECT_EQ(g.TextMatrix(3, 4), u"Tank"_qs);
    EXPECT_EQ(g.TextMatrix(3, 2), u"Create"_qs);
}

TEST_F(RefEditorWindow, KeysOpenEditorsAndTypedDescriptionsReachTheMerge)
{
    dataTypeImport();
    auto w = open();
    platform::FlexGrid &g = *w->flexGrid(3);
    RefEditorWidgets &e = *w->refEditorWidgets(3);
    g.setFocus();
    // A letter on a Final Name cell opens its editor with the letter.
    w->model()->grid(3)->Row = 3;
    w->model()->grid(3)->Col = 4;
    g.setRow(3);
    g.setCol(4);
    QTest::keyClick(&g, Qt::Key_M);
    EXPECT_TRUE(e.finalNameBox().isVisible());
    // The letter replaces the old name instead of being added to it: "Tank" becomes "m", not
    // "Tankm".
    EXPECT_EQ(e.finalNameBox().currentText(), u"m"_qs);
    EXPECT_EQ(g.TextMatrix(3, 0), u"*"_qs);
    QTest::keyClick(&e.finalNameBox(), Qt::Key_Escape);
    EXPECT_FALSE(e.finalNameBox().isVisible());

    // A click on Tank's description, typing, Enter.
    click(*w, 3, 3, 6);
    QLineEdit &descr = e.descriptionBox();
    EXPECT_TRUE(descr.isVisible());
    EXPECT_TRUE(descr.hasFocus());
    // With the old text selected, typing replaces "a tank" completely.
    descr.selectAll();
    QTest::keyClicks(&descr, u"holds water"_qs);
    QTest::keyClick(&descr, Qt::Key_Return);
    EXPECT_FALSE(descr.isVisible());
    EXPECT_EQ(g.TextMatrix(3, 6), u"holds water"_qs);
    // Escape in the box writes nothing.
    click(*w, 3, 2, 6);
    QTest::keyClicks(&e.descriptionBox(), u"xyz"_qs);
    QTest::keyClick(&e.descriptionBox(), Qt::Key_Escape);
    EXPECT_EQ(g.TextMatrix(2, 6), u"a spring"_qs);
    // Escape also closes the window when no editor is open, so the editor has to use up this key
    // press itself.
    EXPECT_TRUE(w->isVisible());

    // F1 asks for the references topic; Enter in the grid is OK.
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_F1);
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, kReferencesHelpTopic);
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    bool found = false;
    // Entries are searched from index 1. The found flag makes the test fail if Tank was never
    // merged, where the loop alone would pass without checking a description.
    for (std::size_t i = 1; i < sim.Types.UDTData.size(); ++i)
        if (sim.Types.UDTData[i][udtfield::Name] == u"Tank") {
            found = true;
            EXPECT_EQ(sim.Types.UDTData[i][udtfield::Description], u"holds water"_qs);
        }
    EXPECT_TRUE(found);
}

// Checks which request each button and menu entry makes, and that the returned choice goes to the
// asking row or to the component and nowhere else. The requests collect in one list, so its size
// tells whether a step opened exactly one window.
TEST_F(RefEditorWindow, DetailsWindowsWriteTheirRowOrTheComponentOnly)
{
    dataTypeImport();
    // Declared before the window because the plugged functions write into it by reference; it must
    // live as long as a details window can still be asked for.
    std::vector<DetailsRequest> asked;
    opener.plugIn(DetailsKind::DataTypeProperties, [&](const DetailsRequest &r) -> DetailsChoice {
        asked.push_back(r);
        // The returned text becomes the operation of whatever asked for the window, here a row
        // first and the component later.
        return u"Discard"_qs;
    });
    opener.plugIn(DetailsKind::DataTypeCollision, [&](const DetailsRequest &r) -> DetailsChoice {
        asked.push_back(r);
        return std::nullopt; // Close
    });
    auto w = open();
    // A second import window on the same tables must not take the choice.
    ImportConfigWindow other(sim, ComponentKind::AddOnInstruction);
    platform::FlexGrid &g = *w->flexGrid(3);

    // Tank (row 3) renamed first: the details still show the imported Tank.
    click(*w, 3, 3, 4);
    w->refEditorWidgets(3)->finalNameBox().setEditText(u"Tank2"_qs);
    // The editor needs the focus first, so that moving it to the grid counts as leaving and
    // commits Tank2.
    w->refEditorWidgets(3)->finalNameBox().setFocus();
    g.setFocus();
    QApplication::processEvents();
    ASSERT_EQ(g.TextMatrix(3, 4), u"Tank2"_qs);
    click(*w, 3, 3, 5);
    ASSERT_EQ(asked.size(), 1u);
    // The request goes by the imported name in column 1, not by the final name: a lookup of Tank2
    // in the import tables would have nothing to find.
    EXPECT_EQ(asked[0].importName, u"Tank"_qs);
    EXPECT_EQ(asked[0].importRow, importRowOf(sim.Types, DetailsKind::DataTypeProperties, u"Tank"_qs));
    EXPECT_EQ(asked[0].owner, w.get());
    EXPECT_EQ(g.TextMatrix(3, 2), u"Discard"_qs);
    EXPECT_EQ(g.TextMatrix(2, 2), u"Create"_qs);
    EXPECT_EQ(g.TextMatrix(1, 2), u"Use Existing"_qs);

    // Coil's collision window closed with Close changes nothing.
    click(*w, 3, 1, 5);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].kind, DetailsKind::DataTypeCollision);
    EXPECT_EQ(g.TextMatrix(1, 2), u"Use Existing"_qs);

    // The row menu's "Properties..." opens the properties window, also of
    // a row that uses the project's component.
    popups.choose(0);
    w->grid_MouseUp(3, 2, 2, 1);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].importName, u"Spring"_qs);
    EXPECT_EQ(g.TextMatrix(2, 2), u"Discard"_qs);
    popups.choose(0);
    w->grid_MouseUp(3, 2, 1, 1);
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[3].kind, DetailsKind::DataTypeProperties);
    EXPECT_EQ(asked[3].importName, u"Coil"_qs);
    EXPECT_EQ(g.TextMatrix(1, 2), u"Discard"_qs);
    // Writing a cell directly bypasses the editors, so the widget and the model grid are both put
    // back by hand.
    g.setTextMatrix(1, 2, u"Use Existing"_qs);
    w->model()->grid(3)->setTextMatrix(1, 2, u"Use Existing"_qs);

    // cmdColl: the component's own operation box.
    w->TreeView1_NodeClick(2);
    ASSERT_TRUE(w->collisionButton().isEnabled());
    w->collisionButton().click();
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[4].importName, u"Valve"_qs);
    EXPECT_EQ(w->operationBox().currentText(), u"Discard"_qs);
    // The rows already carried "Discard" from the steps above and keep it; the component's choice
    // landed in its own box.
    EXPECT_EQ(g.TextMatrix(2, 2), u"Discard"_qs);
    EXPECT_EQ(g.TextMatrix(3, 2), u"Discard"_qs);
}

// The data type window's instruction collision opens over the main window
// the import window stands over; its data type properties stay over the
// import window.
TEST_F(RefEditorWindow, InstructionCollisionOfTheDataTypeWindowOpensOverTheMainWindow)
{
    dataTypeImport();
    // With Drive on both sides, its row has a collision to show.
    addAOI(sim.Types, Side::Project, AOI{u"Drive"_qs});
    std::vector<DetailsRequest> asked;
    for (DetailsKind kind : {DetailsKind::AOICollision, DetailsKind::DataTypeProperties})
        opener.plugIn(kind, [&](const DetailsRequest &r) -> DetailsChoice {
            asked.push_back(r);
            return std::nullopt;
        });
    // Declared before the import window, so the import window is destroyed first. In the other
    // order the parent would try to delete a child that lives on the stack.
    QWidget mainWindow;
    mainWindow.resize(1000, 700);
    mainWindow.show();
    ImportConfigWindow w(sim, ComponentKind::DataType, &mainWindow);
    w.setDetailsOpener(&opener);
    w.resize(900, 560);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    w.TreeView1_NodeClick(w.model()->NodeIndexOfKey(NodeRole::AOIRefs));
    ASSERT_EQ(w.flexGrid(1)->TextMatrix(1, 1), u"Drive"_qs);
    popups.choose(0);
    w.grid_MouseUp(1, 2, 1, 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, DetailsKind::AOICollision);
    EXPECT_EQ(asked[0].importName, u"Drive"_qs);
    // The owner decides which window the details stand over: the parent for the instruction
    // collision, the import window itself for the data type properties further down.
    EXPECT_EQ(asked[0].owner, &mainWindow);

    w.TreeView1_NodeClick(w.model()->NodeIndexOfKey(NodeRole::DTRefs));
    popups.choose(0);
    w.grid_MouseUp(3, 2, 2, 1);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].kind, DetailsKind::DataTypeProperties);
    EXPECT_EQ(asked[1].owner, &w);
}

// An opener with no plugged kind has to be harmless: the component's button is disabled, and a
// click in the details column leaves the row's operation alone.
TEST_F(RefEditorWindow, WithoutPluggedWindowsNothingOpens)
{
    dataTypeImport();
    auto w = open();
    EXPECT_FALSE(w->collisionButton().isEnabled());
    click(*w, 3, 2, 5);
    EXPECT_EQ(w->flexGrid(3)->TextMatrix(2, 2), u"Create"_qs);
}

TEST_F(RefEditorWindow, EditorsFollowTheGridWhenItScrolls)
{
    // The 40 extra types give 43 rows below the header, enough for the grid to scroll. Row 6 is
    // one of the extras.
    dataTypeImport(40);
    auto w = open();
    platform::FlexGrid &g = *w->flexGrid(3);
    QComboBox &op = w->refEditorWidgets(3)->operationBox();
    click(*w, 3, 6, 2);
    ASSERT_TRUE(op.isVisible());
    const int before = op.y();
    g.setTopRow(3);
    QApplication::processEvents();
    // The top row went from 1 to 3, so row 6 and the editor on it moved up by two row heights.
    EXPECT_EQ(before - op.y(), 2 * platform::FlexGrid::toPixels(g.RowHeight(1)));
    // Row 8 at the top puts row 6 above the visible part. The editor is hidden but stays tied to
    // its row, so scrolling back shows it at the old height.
    g.setTopRow(8);
    QApplication::processEvents();
    EXPECT_FALSE(op.isVisible()) << "its row scrolled out of view";
    g.setTopRow(1);
    QApplication::processEvents();
    EXPECT_TRUE(op.isVisible());
    EXPECT_EQ(op.y(), before);
}

// Hide Column is offered on every header; from column six on it hides the
// column, before that it says why the column stays.
TEST_F(RefEditorWindow, HideColumnHidesFromColumnSixOnAndSaysWhyBefore)
{
    dataTypeImport();
    auto w = open();
    // The width is kept from before the menu, to show that choosing Hide Column on column 5 did
    // not touch it.
    const int before = w->flexGrid(3)->ColWidth(5);
    // Entry 1 is Hide Column, and row 0 is the header. The second menu is dismissed, so for column
    // 6 the test looks only at whether the entry is enabled.
    popups.choose(1);
    w->grid_MouseUp(3, 2, 0, 5);
    popups.dismiss();
    w->grid_MouseUp(3, 2, 0, 6);
    ASSERT_EQ(popups.shown().size(), 2u);
    EXPECT_TRUE(popups.shown()[0].enabled[1]);
    EXPECT_TRUE(popups.shown()[1].enabled[1]);
    EXPECT_EQ(w->flexGrid(3)->ColWidth(5), before);
    EXPECT_TRUE(w->findChild<QLabel *>(u"lblReady"_qs)->text().contains(u"column stays shown"_qs));
}

// In the instruction window a press alone opens an editor, so press and release are sent
// separately here. The instruction references are grid 4 in this window, not grid 1 as in the data
// type window.
TEST_F(RefEditorWindow, InstructionWindowOpensItsEditorsOnThePress)
{
    addAOI(sim.Types, Side::Import, AOI{u"Valve"_qs});
    // The last value is the description. This grid shows it in column 8, where the data type grid
    // uses column 6.
    addAOI(sim.Types, Side::Import, AOI{u"Drive"_qs, {}, {}, {Rout{}}, u"file drive"_qs});
    addAOI(sim.Types, Side::Project, AOI{u"Motor"_qs, {}, {}, {Rout{}}, u"project motor"_qs});
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    w.resize(900, 560);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.TreeView1_NodeClick(w.model()->NodeIndexOfKey(NodeRole::AOIRefs));
    platform::FlexGrid &g = *w.flexGrid(4);
    ASSERT_EQ(g.TextMatrix(1, 1), u"Drive"_qs);
    RefEditorWidgets &e = *w.refEditorWidgets(4);

    w.grid_MouseDown(4, 1, 1, 4);
    w.grid_MouseUp(4, 1, 1, 4);
    ASSERT_TRUE(e.finalNameBox().isVisible()) << "the release leaves the press's editor";
    // Without the focus on the box, the later move to the grid would not count as leaving it, and
    // the name would not be committed.
    e.finalNameBox().setFocus();
    e.finalNameBox().setEditText(u"Motor"_qs);
    g.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(g.TextMatrix(1, 2), u"Use Existing"_qs);
    EXPECT_EQ(g.TextMatrix(1, 8), u"project motor"_qs);
    EXPECT_TRUE(e.cautionText().isVisible());
    EXPECT_TRUE(e.cautionText().text().startsWith(u"One or more Add-On Instructions in import content"_qs));
    EXPECT_TRUE(w.findChild<QPushButton *>(u"cmdPrevFlag"_qs)->isEnabled()) << "a rename enables the flag buttons";
    // A press with no release, so that the state between the two can be checked.
    w.grid_MouseDown(4, 1, 1, 2);
    EXPECT_TRUE(e.operationBox().isVisible());
    EXPECT_FALSE(e.operationBox().hasFocus()) << "a press opens without the focus";
    shot(w, "import-aoi-aoi-refs-editing.png");

    // Escape hides the editors, the next Escape closes.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(e.operationBox().isVisible());
    EXPECT_FALSE(e.finalNameBox().isVisible());
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// The instruction window's Operation box keeps its choice and the cell at
// Up on the first row and Down on the last; a final name in another letter
// case is the project's type (the project holds one type per name).
TEST_F(RefEditorWindow, InstructionWindowArrowsAtTheEndsAndAFinalNameInOtherCase)
{
    addAOI(sim.Types, Side::Import, AOI{u"Valve"_qs});
    addUDT(sim.Types, Side::Import, u"Coil"_qs, {{u"A"_qs}}, u"file coil"_qs);
    addUDT(sim.Types, Side::Import, u"Tank"_qs, {{u"A"_qs}}, u"file tank"_qs);
    addUDT(sim.Types, Side::Project, u"Coil"_qs, {{u"A"_qs}}, u"project coil"_qs);
    addUDT(sim.Types, Side::Project, u"Tank"_qs, {{u"A"_qs}}, u"project tank"_qs);
    addUDT(sim.Types, Side::Project, u"Motor"_qs, {{u"A"_qs}}, u"project motor"_qs);
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    w.resize(900, 560);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.TreeView1_NodeClick(w.model()->NodeIndexOfKey(NodeRole::DTRefs));
    QApplication::processEvents();
    platform::FlexGrid &g = *w.flexGrid(3);
    // The header row and two data types.
    ASSERT_EQ(g.Rows(), 3);
    ASSERT_EQ(g.TextMatrix(1, 1), u"Coil"_qs);
    ASSERT_EQ(g.TextMatrix(1, 2), u"Use Existing"_qs);
    // Both types are in the project, so both rows begin with the same operation and either key at
    // either end can be judged against it.
    ASSERT_EQ(g.TextMatrix(2, 2), u"Use Existing"_qs);
    RefEditorWidgets &e = *w.refEditorWidgets(3);
    QComboBox &op = e.operationBox();
    // Sends a real mouse click to the grid's viewport, 5 pixels inside the cell's corner, so the
    // grid works out row and column itself. The fixture's click helper skips that step.
    const auto pressCell = [&](int row, int col) {
        const QPoint at(platform::FlexGrid::toPixels(g.ColPos(col)) + 5,
                        platform::FlexGrid::toPixels(g.RowPos(row)) + 5);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };

    // Row 1 is tried with Up and row 2 with Down, the two directions that have no row to go to.
    for (const auto &[row, key] : {std::pair{1, Qt::Key_Up}, std::pair{2, Qt::Key_Down}}) {
        SCOPED_TRACE(row);
        pressCell(row, 2);
        ASSERT_TRUE(op.isVisible());
        ASSERT_EQ(op.currentText(), u"Use Existing"_qs);
        op.setFocus();
        QApplication::processEvents();
        QTest::keyClick(&op, key);
        EXPECT_EQ(op.currentText(), u"Use Existing"_qs) << "the key chose nothing";
        EXPECT_EQ(g.TextMatrix(row, 2), u"Use Existing"_qs);
        EXPECT_TRUE(op.isVisible());
        // Closes the editor so that the next round starts without one, and confirms that nothing
        // was written on the way out.
        QTest::keyClick(&op, Qt::Key_Escape);
        EXPECT_EQ(g.TextMatrix(row, 2), u"Use Existing"_qs);
    }
    // Up on the second row writes the choice and closes on that row.
    pressCell(2, 2);
    op.setFocus();
    QTest::keyClick(&op, Qt::Key_O);
    // Unlike Up on row 1, there is a row above here, so the key commits "Overwrite" and closes the
    // editor, yet the current row stays 2.
    QTest::keyClick(&op, Qt::Key_Up);
    EXPECT_EQ(g.TextMatrix(2, 2), u"Overwrite"_qs);
    EXPECT_FALSE(op.isVisible());
    EXPECT_EQ(g.Row(), 2);

    // "motor" typed for Tank finds the project's Motor.
    pressCell(2, 4);
    QComboBox &name = e.finalNameBox();
    ASSERT_TRUE(name.isVisible());
    name.setFocus();
    name.setEditText(u"motor"_qs);
    QTest::keyClick(name.lineEdit(), Qt::Key_Tab);
    QApplication::processEvents();
    // Compared without regard to case, so the cell may hold the typed spelling or the project's.
    EXPECT_EQ(g.TextMatrix(2, 4).compare(u"motor"_qs, Qt::CaseInsensitive), 0);
    // Tank's row already said "Overwrite", and Motor is held by the project too, so the choice
    // still fits and is kept. A row on "Create", like Spring's in the earlier rename, has to
    // switch instead.
    EXPECT_EQ(g.TextMatrix(2, 2), u"Overwrite"_qs) << "the row's choice in the pair of a held name";
    EXPECT_EQ(g.TextMatrix(2, 6), u"project motor"_qs);
    EXPECT_TRUE(e.cautionText().isVisible());
}

// An instruction that brings one data type: its final-name list stays empty,
// while the two instructions' list offers the project's instruction.
TEST_F(RefEditorWindow, FinalNameListOfASingleDataTypeIsEmpty)
{
    addAOI(sim.Types, Side::Import, AOI{u"Valve"_qs});
    addAOI(sim.Types, Side::Import, AOI{u"Drive"_qs});
    addUDT(sim.Types, Side::Import, u"Coil"_qs, {{u"A"_qs}});
    // The project does have a data type that could be offered, so an empty list comes from the
    // rule and not from an empty project.
    addUDT(sim.Types, Side::Project, u"Spring"_qs, {{u"A"_qs}});
    addAOI(sim.Types, Side::Project, AOI{u"Motor"_qs, {}, {}, {Rout{}}});
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    w.resize(900, 560);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.TreeView1_NodeClick(w.model()->NodeIndexOfKey(NodeRole::DTRefs));
    ASSERT_EQ(w.flexGrid(3)->TextMatrix(1, 1), u"Coil"_qs);
    click(w, 3, 1, 4);
    QComboBox &types = w.refEditorWidgets(3)->finalNameBox();
    ASSERT_TRUE(types.isVisible());
    EXPECT_EQ(types.count(), 0);
    // The edit field still shows the row's own name although the list below it has no entries.
    EXPECT_EQ(types.currentText(), u"Coil"_qs);
    w.TreeView1_NodeClick(w.model()->NodeIndexOfKey(NodeRole::AOIRefs));
    click(w, 4, 1, 4);
    QComboBox &instructions = w.refEditorWidgets(4)->finalNameBox();
    ASSERT_TRUE(instructions.isVisible());
    // Valve and Drive make two imported instructions, so this list is filled, and Motor is the one
    // instruction the project has.
    EXPECT_EQ(instructions.count(), 1);
    EXPECT_EQ(instructions.itemText(0), u"Motor"_qs);
}

TEST_F(RefEditorWindow, TabOfTheTreeAndTheDescriptionBoxAndEnterInTheTree)
{
    dataTypeImport();
    // The plugged window enables the collision button; a disabled button could not take the focus
    // in the Shift+Tab step below.
    opener.plugIn(DetailsKind::DataTypeProperties, [](const DetailsRequest &) -> DetailsChoice { return std::nullopt; });
    auto w = open();
    w->tree().setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(w->flexGrid(3)->hasFocus()) << "the data type references page shows";
    w->TreeView1_NodeClick(2);
    w->descriptionBox().setFocus();
    QTest::keyClick(&w->descriptionBox(), Qt::Key_Tab);
    EXPECT_TRUE(w->okButton().hasFocus());
    // A plain text edit takes Tab as a character by default, so the window has to catch the key
    // before it lands in the description.
    EXPECT_FALSE(w->descriptionBox().toPlainText().contains(u'\t'));
    w->descriptionBox().setFocus();
    // Qt reports Shift+Tab as a key of its own, Backtab, with the Shift modifier set.
    QTest::keyClick(&w->descriptionBox(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(w->collisionButton().hasFocus());
    // Enter in the tree is OK: the new data type is created.
    w->tree().setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(IsUDTName(sim.Types, u"Valve"_qs));
}

// Tab as the keyboard gives it: to the widget that has the focus, the
// tree's inner view. It goes into the page on view, the operation list
// dropped down on the data type's own page.
TEST_F(RefEditorWindow, TabFromTheTreeGoesIntoThePageOnView)
{
    dataTypeImport();
    auto w = open();
    // Pairs each page with the widget that should receive the focus when Tab leaves the tree.
    struct Case {
        NodeRole page;
        QWidget *to;
    };
    const Case cases[] = {{NodeRole::Component, &w->operationBox()},
                          {NodeRole::AOIRefs, w->flexGrid(1)},
                          {NodeRole::DTRefs, w->flexGrid(3)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.page));
        w->TreeView1_NodeClick(w->model()->NodeIndexOfKey(c.page));
        w->tree().setFocus();
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // Makes sure the key really starts in the tree or a widget inside it; otherwise the case
        // would pass or fail for the wrong reason.
        ASSERT_TRUE(focused == &w->tree() || w->tree().isAncestorOf(focused));
        const auto node = w->tree().selectedNode();
        QTest::keyClick(focused, Qt::Key_Tab);
        EXPECT_EQ(w->tree().selectedNode(), node) << "the tree's selection stays";
        if (c.to == &w->operationBox()) {
            // Dropped down, its list has the keys.
            EXPECT_TRUE(w->operationBox().view()->isVisible()) << "the list drops down";
            EXPECT_EQ(QApplication::focusWidget(), w->operationBox().view());
            // The open list holds the keyboard, so it is closed before the next case. Closing it
            // hands the focus back to the box itself.
            w->operationBox().hidePopup();
            EXPECT_EQ(QApplication::focusWidget(), c.to);
        } else {
            EXPECT_EQ(QApplication::focusWidget(), c.to);
        }
    }
    // Shift+Tab from the same widget.
    w->tree().setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget *>(u"cmdFind"_qs));
}

// Compares the window's tab stops before, during and after a control has the focus. The OK button
// is the neutral place to rest, since the stops are present while it has the focus.
TEST_F(RefEditorWindow, TabStopsAreOffWhileAListedControlHasTheFocus)
{
    dataTypeImport();
    auto w = open();
    // Takes a snapshot of the controls that accept Tab, as name and class, so that a mismatch
    // prints readable entries.
    const auto policies = [&w] {
        // Raising a control reorders the window's children: compare sorted.
        std::vector<std::string> out;
        for (QWidget *c : w->findChildren<QWidget *>())
            if (c->focusPolicy() & Qt::TabFocus)
                out.push_back(c->objectName().toStdString() + "/" + c->metaObject()->className());
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto anyTabStop = [&w] {
        // A control with a focus proxy is reached through the proxy.
        for (QWidget *c : w->findChildren<QWidget *>())
            if (!c->focusProxy() && (c->focusPolicy() & Qt::TabFocus))
                return true;
        return false;
    };
    w->okButton().setFocus();
    QApplication::processEvents();
    const std::vector<std::string> loaded = policies();
    // Guards the baseline: if the stops were already off here, the later comparisons would prove
    // nothing.
    ASSERT_TRUE(w->okButton().focusPolicy() & Qt::TabFocus);

    // Each listed control: no tab stop while it has the focus, every one
    // back as loaded once the focus leaves it.
    QWidget *listed[] = {w->flexGrid(3), w->flexGrid(1), &w->tree(), &w->descriptionBox(),
                         w->findChild<QWidget *>(u"cmdFind"_qs)};
    for (QWidget *control : listed) {
        // A control on a hidden page cannot take the focus, so its page is brought up first. Grid
        // 3 needs no such step because its page is in view after open.
        if (control == w->flexGrid(1))
            w->TreeView1_NodeClick(w->model()->NodeIndexOfKey(NodeRole::AOIRefs));
        else if (control == &w->descriptionBox())
            w->TreeView1_NodeClick(2);
        control->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(control->hasFocus()) << control->objectName().toStdString();
        EXPECT_FALSE(anyTabStop()) << control->objectName().toStdString();
        w->okButton().setFocus();
        QApplication::processEvents();
        EXPECT_EQ(policies(), loaded) << control->objectName().toStdString();
    }
    // Grid 1's operation editor takes them away too and gives them back
    // when it leaves on its page.
    w->TreeView1_NodeClick(w->model()->NodeIndexOfKey(NodeRole::AOIRefs));
    click(*w, 1, 1, 2);
    QComboBox &op = w->refEditorWidgets(1)->operationBox();
    ASSERT_TRUE(op.isVisible());
    op.setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(anyTabStop());
    w->okButton().setFocus();
    QApplication::processEvents();
    EXPECT_EQ(policies(), loaded);
}

TEST_F(RefEditorWindow, HideHelpersHideTheirOwnGridsEditorsOnly)
{
    dataTypeImport();
    auto w = open();
    click(*w, 3, 1, 2);
    QComboBox &op3 = w->refEditorWidgets(3)->operationBox();
    ASSERT_TRUE(op3.isVisible());
    // Neither of these calls concerns grid 3's operation editor, so it must survive both and go
    // away with its own helper.
    w->HideAOIRefEditors();
    w->HideNameBoxes();
    EXPECT_TRUE(op3.isVisible());
    w->HideDataTypeRefEditors();
    EXPECT_FALSE(op3.isVisible());
    // The in-cell description boxes count with the find box.
    QLineEdit &fake = w->refEditorWidgets(3)->fakeDescription();
    // Shown by hand, because the point is what the helper hides and not how the boxes come up.
    fake.show();
    w->nameBox().show();
    w->HideNameBoxes();
    EXPECT_FALSE(fake.isVisible());
    EXPECT_FALSE(w->nameBox().isVisible());
}

// Runs on a bare widget without the fixture: focus policies can be read and set on a window that
// is never shown.
TEST(ImportTabStops, ClearTakesOnlyTheTabFocusAndRestoreGivesBackWhatWasSaved)
{
    QWidget window;
    auto *line = new QLineEdit(u"selected"_qs, &window);
    auto *clickOnly = new QPushButton(&window);
    clickOnly->setFocusPolicy(Qt::ClickFocus);
    auto *label = new QLabel(&window);
    auto *gone = new QPushButton(&window);
    // Declared after the window, so it is destroyed before the controls it remembers.
    TabStops stops(window);
    stops.SaveTabStops();
    // The selection is made between save and clear, so that the check below shows the clear step
    // dropping it.
    line->selectAll();
    stops.ClearTabStops();
    EXPECT_FALSE(line->focusPolicy() & Qt::TabFocus);
    // Single flags are tested rather than the whole value, because a strong focus policy is more
    // than Tab and click together and removing Tab need not leave plain click focus.
    EXPECT_TRUE(line->focusPolicy() & Qt::ClickFocus);
    EXPECT_FALSE(line->hasSelectedText());
    EXPECT_EQ(clickOnly->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    delete gone; // a control gone since the save is skipped
    stops.RestoreTabStops();
    // The line edit's default policy is back in full, while the button and the label, which had no
    // Tab focus to lose, come through both steps unchanged.
    EXPECT_EQ(line->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(clickOnly->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
}

// The refusal must not leave the editor stuck: after the message the box has the focus again, and
// a corrected name goes through the same way. Real clicks move the focus here, as the student's
// mouse would.
TEST_F(RefEditorWindow, ARefusedNameThenAGoodOne)
{
    addAOI(sim.Types, Side::Import, AOI{u"Valve"_qs});
    addAOI(sim.Types, Side::Import, AOI{u"Drive"_qs});
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    w.resize(900, 560);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.TreeView1_NodeClick(w.model()->NodeIndexOfKey(NodeRole::AOIRefs));
    platform::FlexGrid &g = *w.flexGrid(4);
    RefEditorWidgets &e = *w.refEditorWidgets(4);
    w.grid_MouseDown(4, 1, 1, 4);
    QComboBox &name = e.finalNameBox();
    QTest::mouseClick(name.lineEdit(), Qt::LeftButton);
    name.lineEdit()->selectAll();
    QTest::keyClicks(name.lineEdit(), u"Drive-2"_qs);
    dialogs.expectBoxContaining(u"Varnholt"_qs, u"Failed to import \"Drive\"."_qs, platform::MsgAnswer::OK);
    // A click on the grid takes the focus from the box and so triggers the name check, which shows
    // the queued message.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(20, 30));
    QApplication::processEvents();
    dialogs.verifyAllShown();
    EXPECT_TRUE(name.hasFocus());
    name.lineEdit()->selectAll();
    // An underscore is allowed where the hyphen was not.
    QTest::keyClicks(name.lineEdit(), u"Drive_2"_qs);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(20, 30));
    QApplication::processEvents();
    EXPECT_EQ(w.model()->grid(4)->TextMatrix(1, 4), u"Drive_2"_qs);
    EXPECT_TRUE(w.findChild<QPushButton *>(u"cmdPrevFlag"_qs)->isEnabled());
}

TEST_F(RefEditorWindow, OKConfirmsATypedFinalNameAndStopsAtARefusedOne)
{
    dataTypeImport();
    auto w = open();
    RefEditorWidgets &e = *w->refEditorWidgets(3);
    // The release on column 4 opens the editor without the focus; the
    // student types into it and goes straight to OK by Enter in the grid.
    click(*w, 3, 3, 4);
    e.finalNameBox().setEditText(u"Tank-9"_qs);
    dialogs.expectBoxContaining(u"Varnholt"_qs, u"Failed to import \"Tank\"."_qs, platform::MsgAnswer::OK);
    // A click sent from code does not move the focus, so no leaving of the editor can commit the
    // name. OK has to confirm the open editor itself, and it stops when the check refuses.
    w->okButton().click();
    dialogs.verifyAllShown();
    EXPECT_TRUE(w->isVisible()) << "a refused name stops OK";
    e.finalNameBox().setEditText(u"Tank9"_qs);
    w->okButton().click();
    EXPECT_FALSE(w->isVisible());
    // The type arrives under its final name alone; the imported name does not appear beside it.
    EXPECT_TRUE(IsUDTName(sim.Types, u"Tank9"_qs));
    EXPECT_FALSE(IsUDTName(sim.Types, u"Tank"_qs));
}

// Two instruction rows with one final name, one "Create" and one "Discard":
// the discarded row keeps the instruction of that name out of the project.
TEST_F(RefEditorWindow, AnInstructionRowDiscardingAFinalNameKeepsThatInstructionOut)
{
    dataTypeImport();
    auto w = open();
    w->TreeView1_NodeClick(w->model()->NodeIndexOfKey(NodeRole::AOIRefs));
    platform::FlexGrid &g = *w->flexGrid(1);
    ASSERT_EQ(g.TextMatrix(1, 1), u"Drive"_qs);
    ASSERT_EQ(g.TextMatrix(2, 1), u"Pump"_qs);
    ASSERT_EQ(g.TextMatrix(2, 2), u"Create"_qs);
    RefEditorWidgets &e = *w->refEditorWidgets(1);
    // Drive's final name becomes Pump, by keys, and its operation Discard.
    click(*w, 1, 1, 4);
    QComboBox &name = e.finalNameBox();
    ASSERT_TRUE(name.isVisible());
    // The click puts the focus into the box's edit field, so that the later click on the grid
    // counts as leaving it.
    QTest::mouseClick(name.lineEdit(), Qt::LeftButton);
    name.lineEdit()->selectAll();
    QTest::keyClicks(name.lineEdit(), u"Pump"_qs);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(20, 30));
    QApplication::processEvents();
    ASSERT_EQ(g.TextMatrix(1, 4), u"Pump"_qs);
    click(*w, 1, 1, 2);
    QComboBox &op = e.operationBox();
    ASSERT_TRUE(op.isVisible());
    // The project has no Pump, so the list holds Create and Discard, and D picks the second.
    QTest::keyClick(&op, Qt::Key_D);
    QTest::keyClick(&op, Qt::Key_Return);
    ASSERT_EQ(g.TextMatrix(1, 2), u"Discard"_qs);
    // The state that matters before OK: rows 1 and 2 both have the final name Pump, with opposite
    // operations.
    ASSERT_EQ(g.TextMatrix(2, 2), u"Create"_qs);
    QTest::mouseClick(&w->okButton(), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(IsUDTName(sim.Types, u"Valve"_qs));
    EXPECT_FALSE(AOIExists(sim.Types, u"Pump"_qs));
    // Drive is missing as well, since its row was renamed to Pump and then discarded. Valve, the
    // component itself, is still imported.
    EXPECT_FALSE(AOIExists(sim.Types, u"Drive"_qs));
}

TEST_F(RefEditorWindow, EscapeInTheGridHidesTheEditorsThenCloses)
{
    dataTypeImport();
    auto w = open();
    platform::FlexGrid &g = *w->flexGrid(3);
    click(*w, 3, 2, 4);
    ASSERT_TRUE(w->refEditorWidgets(3)->finalNameBox().isVisible());
    // The name was not changed, so moving the focus to the grid brings up no message, and the
    // editor stays open for Escape to hide.
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_FALSE(w->refEditorWidgets(3)->finalNameBox().isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(g.hasFocus());
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(RefEditorWindow, TabAndShiftTabOfTheGridLeaveAtItsEnds)
{
    dataTypeImport();
    auto w = open();
    platform::FlexGrid &g = *w->flexGrid(3);
    g.setFocus();
    // Row 1, column 0 is the first cell, so Shift+Tab has nowhere to go inside the grid and moves
    // on to the tree.
    w->model()->grid(3)->Row = 1;
    w->model()->grid(3)->Col = 0;
    g.setRow(1);
    g.setCol(0);
    QTest::keyClick(&g, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(w->tree().hasFocus());
    g.setFocus();
    // Only the model grid's cell is set from here on, and the Tab key goes by it. Row 3, column 6
    // is the last cell, so the focus passes to OK.
    w->model()->grid(3)->Row = 3;
    w->model()->grid(3)->Col = 6;
    QTest::keyClick(&g, Qt::Key_Tab);
    EXPECT_TRUE(w->okButton().hasFocus());
    g.setFocus();
    // The last column of a row that is not the last: Tab goes on to column 0 of row 3, and the
    // widget's current cell follows the model's.
    w->model()->grid(3)->Row = 2;
    w->model()->grid(3)->Col = 6;
    QTest::keyClick(&g, Qt::Key_Tab);
    EXPECT_TRUE(g.hasFocus());
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 0);
}

TEST_F(RefEditorWindow, EditorsCarryTheirWindowsControlNames)
{
    dataTypeImport();
    auto w = open();
    EXPECT_EQ(w->refEditorWidgets(1)->operationBox().objectName(), u"cmbOp2"_qs);
    EXPECT_EQ(w->refEditorWidgets(3)->operationBox().objectName(), u"cmbOp5"_qs);
    EXPECT_EQ(w->refEditorWidgets(3)->finalNameBox().objectName(), u"ImageCombo3"_qs);
    EXPECT_EQ(w->refEditorWidgets(3)->cautionText().objectName(), u"txtCaution5"_qs);
    // No import is opened here; the editors and their names exist as soon as the window is
    // constructed.
    ImportConfigWindow aoi(sim, ComponentKind::AddOnInstruction);
    EXPECT_EQ(aoi.refEditorWidgets(4)->operationBox().objectName(), u"cmbOp6"_qs);
    // The instruction window has no reference editors for grid 1, so the lookup gives a null
    // pointer that a caller must be ready for.
    EXPECT_EQ(aoi.refEditorWidgets(1), nullptr);
}
