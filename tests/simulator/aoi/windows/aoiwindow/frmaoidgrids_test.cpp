// The definition window's member grids as the student uses them: presses,
// drags and keys on the real grids reach the controllers, the Move buttons,
// the change marks and the markers follow, and the pictures of the
// selections, the menus and a drag are kept under the build tree.
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/aoi/windows/aoiwindow/frmaoideditors.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/qtpopupmenu.h"
#include "platform/controls/tabstrip.h"
#include "platform/controls/controlstatus.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/aoi/deffixture.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoi;
using platform::FlexGrid;

namespace {

// Each test gets its own fixture, so marks, row orders and recorded menus never carry over from
// one test to the next. Input goes through the static helpers, which turn a row and column into a
// viewport point and send real Qt mouse events there. The tests then read the window's state back.
class DefinitionGrids : public ::testing::Test {
protected:
    DefinitionGrids()
    {
        // The tables are filled in before sim is handed to the window.
        sim.Types = deffixture::tables();
        window = &showAOIDefinition(forms, sim, nullptr, 1, hooks);
        window->resize(760, 480);
        // Lets the pending resize and layout events run, since the helpers work out pixel points
        // from the grid as it then stands.
        QApplication::processEvents();
    }
    // A failed assertion here leaves only this helper: the test is marked failed, but its body
    // runs on. Tab 2 goes with MSFlexGrid1 and tab 3 with MSFlexGrid2.
    void showTab(int tab)
    {
        ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(tab)));
        QApplication::processEvents();
    }
    // Grid measures are divided by 15 to get pixels, and a width by 30 to get half of it in
    // pixels. A column at 1500 that is 900 wide gives x = 100 + 30 = 130. The floor of 2 keeps the
    // point off the left edge of a very narrow column. The y value is 9 pixels below the row's
    // top, so rows must be taller than that.
    static QPoint at(FlexGrid &g, int row, int col)
    {
        return {g.ColPos(col) / 15 + std::max(2, g.ColWidth(col) / 30), g.RowPos(row) / 15 + 9};
    }
    static void press(FlexGrid &g, int row, int col, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        QTest::mousePress(g.viewport(), b, m, at(g, row, col));
    }
    static void release(FlexGrid &g, int row, int col, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(g.viewport(), b, {}, at(g, row, col));
    }
    // The modifiers go with the press only; a Shift click is released without Shift.
    static void click(FlexGrid &g, int row, int col, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        press(g, row, col, b, m);
        release(g, row, col, b);
    }
    // The event is built by hand to say that the left button is held during the move: a move has
    // no button of its own, hence NoButton, and the held one goes in the buttons argument. It
    // needs a press before it and a release after it to make a whole drag.
    static void dragTo(FlexGrid &g, int row, int col)
    {
        QMouseEvent move(QEvent::MouseMove, at(g, row, col), g.viewport()->mapToGlobal(at(g, row, col)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(g.viewport(), &move);
    }
    // Starts below the header row and compares the trimmed text of column 1. The first match wins,
    // and -1 means none, so callers check for a result above 0 before they use it as a row.
    static int rowOf(FlexGrid &g, const QString &name)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1).trimmed() == name)
                return r;
        return -1;
    }
    // Writes into the current working directory. A failed write fails the test but does not stop
    // it.
    void save(const QPixmap &picture, const QString &name)
    {
        EXPECT_TRUE(picture.save(QDir::current().filePath(name)));
    }
    // The window with a menu model drawn where it pops up: offscreen there
    // is no real pop-up to capture.
    void saveWithMenu(const platform::PopupMenu &menu, QPoint inWindow, const QString &name)
    {
        QPixmap picture = window->grab();
        const std::unique_ptr<QMenu> shown = platform::buildMenu(menu);
        // The menu is never shown, so it has to be given its size before it is grabbed.
        shown->adjustSize();
        QPainter painter(&picture);
        painter.drawPixmap(inWindow, shown->grab());
        // Ends painting before the pixmap is saved, while the painter would otherwise still be
        // active on it.
        painter.end();
        save(picture, name);
    }

    // The scripted dialogs and the menu recorder are declared first, so they exist before the
    // constructor body opens the window and are destroyed after the members below them.
    testsupport::ScriptedDialogs dialogs;
    platform::ScriptedPopupPresenter menus;
    Simulator sim;
    platform::FormRegistry forms;
    DefinitionWindowHooks hooks;
    // Set in the constructor body and not deleted by the fixture.
    frmAOID *window = nullptr;
};

TEST_F(DefinitionGrids, RowAndColumnSelectionsAsTheStudentSeesThem)
{
    showTab(2);
    FlexGrid &g = *window->MSFlexGrid1;
    EXPECT_EQ(window->aoiPageInFront(), 1);
    click(g, 3, 0);
    EXPECT_TRUE(window->cmdMoveUp->isEnabled()) << "only the first row shuts Move Up";
    EXPECT_TRUE(window->cmdMoveDn->isEnabled());
    // The earlier click on row 3 is the anchor, and Shift extends the block to row 5. The
    // comparison needs the rows in ascending order.
    click(g, 5, 0, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(window->gridState().SelRows, (std::vector<int>{3, 4, 5}));
    QApplication::processEvents();
    save(window->grab(), QStringLiteral("aoi-grid-row-selection.png"));

    // A press on row 0 marks the column. The list of rows may keep old entries, provided the row
    // block flag is off.
    click(g, 0, parcol::DataType);
    EXPECT_TRUE(window->gridState().ColMarked);
    EXPECT_TRUE(window->gridState().SelRows.empty() || !window->gridState().RowBlockSel);
    QApplication::processEvents();
    save(window->grab(), QStringLiteral("aoi-grid-column-selection.png"));
}

TEST_F(DefinitionGrids, MenusOfBothGrids)
{
    showTab(2);
    FlexGrid &pars = *window->MSFlexGrid1;
    click(pars, 3, parcol::Default, Qt::RightButton);
    ASSERT_EQ(menus.shown().size(), 1U);
    EXPECT_EQ(menus.shown()[0].menu, "menu_AOIPars");
    EXPECT_EQ(window->MenuType(), "Cell4");
    const QPoint cell = pars.mapTo(window, at(pars, 3, parcol::Default)) + QPoint(8, 8);
    // The picture is drawn from a model asked for again for the same cell, not from the recorded
    // pop-up.
    saveWithMenu(window->parGrid().menuFor(3, parcol::Default), cell, QStringLiteral("aoi-grid-parameters-menu.png"));

    showTab(3);
    EXPECT_EQ(window->aoiPageInFront(), 2);
    FlexGrid &lts = *window->MSFlexGrid2;
    click(lts, 2, ltcol::DataType, Qt::RightButton);
    EXPECT_EQ(menus.shown().back().menu, "menu_LocalTags");
    EXPECT_EQ(window->MenuType(), "Cell2");
    saveWithMenu(window->ltGrid().menuFor(2, ltcol::DataType),
                 lts.mapTo(window, at(lts, 2, ltcol::DataType)) + QPoint(8, 8),
                 QStringLiteral("aoi-grid-localtags-menu.png"));
    // Row 0 brings up the column menu instead of the row menu.
    click(lts, 0, ltcol::Name, Qt::RightButton);
    EXPECT_EQ(menus.shown().back().menu, "menu_AOITopLT");
    saveWithMenu(window->ltGrid().menuFor(0, ltcol::Name), lts.mapTo(window, at(lts, 0, ltcol::Name)) + QPoint(8, 8),
                 QStringLiteral("aoi-grid-localtags-column-menu.png"));
}

// The Parameters row menu's Cut, Copy and Paste follow the kind of the row
// under the pointer, on a cell and on a row header, whatever menu was opened
// before: a right release on the new row's pencil no longer leaves Paste
// offered on every parameter after it.
TEST_F(DefinitionGrids, ParametersRowMenuOffersCutCopyAndPasteByTheRowUnderThePointer)
{
    showTab(2);
    FlexGrid &pars = *window->MSFlexGrid1;
    const int newRow = pars.Rows() - 1;
    struct Case {
        const char *label;
        int row, col;
        bool cut, copy, paste;
    };
    // The order matters, because all cases share one window: the new row comes before a fixed row
    // and again before an ordinary parameter, so a state left over from the previous menu would
    // show up in the next case.
    const Case cases[] = {
        {"the new row's pencil", newRow, 0, false, false, true},
        {"a cell of EnableIn", 1, parcol::Name, false, false, false},
        {"a cell of EnableOut", 2, parcol::DataType, false, false, false},
        {"the new row's Name", newRow, parcol::Name, false, false, true},
        {"a cell of a parameter", 3, parcol::Description, true, true, false},
        {"the new row's Default", newRow, parcol::Default, false, false, true},
        {"a parameter's row header", 3, 0, true, true, false},
        {"EnableIn's row header", 1, 0, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The count proves that this click opened a menu; without it, back() could still be the
        // previous case's menu.
        const std::size_t before = menus.shown().size();
        click(pars, c.row, c.col, Qt::RightButton);
        QApplication::processEvents();
        ASSERT_EQ(menus.shown().size(), before + 1);
        const auto &shown = menus.shown().back();
        ASSERT_EQ(shown.menu, "menu_AOIPars");
        // Entries 5, 6 and 7 are Cut, Copy and Paste by position, so an item added above them in
        // the menu shifts these indexes.
        EXPECT_EQ(shown.enabled[5], c.cut);
        EXPECT_EQ(shown.enabled[6], c.copy);
        EXPECT_EQ(shown.enabled[7], c.paste);
    }
}

// The row menu's cross reference item names the member of the row under
// the pointer, whichever row header was released on before; a row with no
// member (the new row) gets the menu's own caption.
TEST_F(DefinitionGrids, CrossReferenceItemNamesTheRowUnderThePointer)
{
    showTab(3);
    FlexGrid &lts = *window->MSFlexGrid2;
    const int count = rowOf(lts, QStringLiteral("Count")), hold = rowOf(lts, QStringLiteral("Hold"));
    ASSERT_GT(count, 0);
    ASSERT_GT(hold, 0);
    struct Case {
        int row, col;
        QString caption;
    };
    // Neighbouring cases differ in their row, so a caption kept from the menu before would not
    // match.
    const Case cases[] = {
        {count, 0, QStringLiteral("Go to Cross Reference for \"Count\"        Ctrl+E")},
        {hold, ltcol::DataType, QStringLiteral("Go to Cross Reference for \"Hold\"        Ctrl+E")},
        {lts.Rows() - 1, ltcol::Name, QStringLiteral("Go to Cross Reference for Local Tag      Ctrl+E")},
        {hold, 0, QStringLiteral("Go to Cross Reference for \"Hold\"        Ctrl+E")},
        {count, ltcol::Description, QStringLiteral("Go to Cross Reference for \"Count\"        Ctrl+E")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        const std::size_t before = menus.shown().size();
        click(lts, c.row, c.col, Qt::RightButton);
        QApplication::processEvents();
        ASSERT_EQ(menus.shown().size(), before + 1);
        EXPECT_EQ(menus.shown().back().menu, "menu_LocalTags");
        // Drops the last space-separated piece, the shortcut, and trims the gap before it. The
        // first case thus compares only up to "Count" with its closing quote, and the width of the
        // gap does not matter. A menu with no captions yields an empty string and fails here.
        EXPECT_TRUE(menus.shown().back().captions.value(0).startsWith(c.caption.section(u' ', 0, -2).trimmed()))
            << menus.shown().back().captions.value(0).toStdString();
    }
}

TEST_F(DefinitionGrids, DraggedParameterBlockShowsItsInsertionLineAndMarks)
{
    showTab(2);
    FlexGrid &g = *window->MSFlexGrid1;
    const int table = rowOf(g, "Table");
    ASSERT_GT(table, 0);
    click(g, table, 0);
    // The full click has marked the row; this second press is held, so the moves that follow drag
    // the marked row until the release drops it.
    press(g, table, 0);
    dragTo(g, 3, 0);
    QApplication::processEvents();
    EXPECT_TRUE(window->picRedLinePar->isVisible());
    save(window->grab(), QStringLiteral("aoi-grid-drag.png"));
    release(g, 3, 0);
    EXPECT_FALSE(window->picRedLinePar->isVisible());
    EXPECT_EQ(g.TextMatrix(3, 1).trimmed(), "Table");
    // The drop at row 3 leaves the fixed rows above it in place.
    EXPECT_EQ(g.TextMatrix(1, 1).trimmed(), "EnableIn");
    EXPECT_TRUE(window->cmdApply->isEnabled()) << "a new order is an edit";
    EXPECT_FALSE(window->cmdMoveUp->isEnabled()) << "the buttons follow the moved row";
    EXPECT_TRUE(window->cmdMoveDn->isEnabled());
    EXPECT_TRUE(window->windowTitle().endsWith('*'));
}

TEST_F(DefinitionGrids, MoveButtonsAndKeysReachTheGrid)
{
    showTab(2);
    FlexGrid &g = *window->MSFlexGrid1;
    click(g, 4, 0); // Ref
    // Clicking a disabled button does nothing in Qt, so this check keeps a shut button from
    // looking like a failed move.
    ASSERT_TRUE(window->cmdMoveUp->isEnabled());
    window->cmdMoveUp->click();
    EXPECT_EQ(g.TextMatrix(3, 1).trimmed(), "Ref");
    EXPECT_EQ(g.TextMatrix(4, 1).trimmed(), "Speed");
    EXPECT_FALSE(window->cmdMoveUp->isEnabled());
    EXPECT_TRUE(window->session().ChangedPar);

    g.setFocus();
    // Typing starts a parameter only from the new row, so the current cell is put on its Name
    // first.
    g.setRow(g.Rows() - 1);
    g.setCol(parcol::Name);
    const int rows = g.Rows();
    QTest::keyClick(&g, Qt::Key_Q);
    EXPECT_EQ(g.Rows(), rows + 1) << "typing begins a parameter on the new row";
    QLineEdit *name = window->editorWidgets().lineEdit(GridKind::Parameters, EditorKind::Name);
    ASSERT_TRUE(name && name->isVisible()) << "the name editor opens over the begun row";
    EXPECT_EQ(name->text(), "q");
    // Escape drops the begun row, which brings the row count back to what it was before the key.
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_EQ(g.Rows(), rows);
}

TEST_F(DefinitionGrids, PickerButtonFollowsTheCurrentEditableCell)
{
    showTab(2);
    FlexGrid &g = *window->MSFlexGrid1;
    // CellPicture speaks for the current cell, so the lambda has to move there and back. The guard
    // marks these moves as internal for as long as it lives, so that looking at a cell does not
    // itself move the picker button.
    const auto pictureAt = [this, &g](int row, int col) {
        InternalMoveGuard peek(window->gridState().InternalMove);
        const int r = g.Row(), c = g.Col();
        g.setRow(row);
        g.setCol(col);
        const bool has = !g.CellPicture().isNull();
        g.setRow(r);
        g.setCol(c);
        return has;
    };
    g.setRow(3);
    g.setCol(parcol::DataType);
    EXPECT_TRUE(pictureAt(3, parcol::DataType));
    g.setCol(parcol::Default);
    EXPECT_FALSE(pictureAt(3, parcol::DataType)) << "taken out when the cell is left";
    EXPECT_FALSE(pictureAt(3, parcol::Default)) << "the Default column has none";
    g.setRow(1);
    g.setCol(parcol::Usage);
    EXPECT_FALSE(pictureAt(1, parcol::Usage)) << "EnableIn's usage is locked";
    // An arrow key that moves the cell drops a marked row.
    click(g, 4, 0);
    ASSERT_TRUE(window->gridState().RowBlockSel);
    g.setFocus();
    g.setRow(4);
    g.setCol(parcol::Usage);
    // Marks the row again after the cell has been set by code, so the Down key has a mark to drop.
    click(g, 4, 0);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_FALSE(window->gridState().RowMarked || window->gridState().RowsMarked);
}

// The grey area below the new row holds no cell: a press and release
// there open no editor of the last row and leave the current cell, in
// both grids, whichever column the pointer is under.
TEST_F(DefinitionGrids, AClickBelowTheLastRowOpensNothing)
{
    struct Case {
        int tab;
        // A pointer to member lets the table name a grid before there is a window to take it from;
        // it is resolved in the loop.
        FlexGrid *frmAOID::*grid;
        int col; // under the pointer
        int styleCol;
    };
    const Case cases[] = {
        {2, &frmAOID::MSFlexGrid1, parcol::Style, parcol::Style},
        {2, &frmAOID::MSFlexGrid1, parcol::Name, parcol::Style},
        {3, &frmAOID::MSFlexGrid2, ltcol::Style, ltcol::Style},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.col);
        showTab(c.tab);
        FlexGrid &g = *(window->*c.grid);
        // Opens the style list of row 3, so the later click has an open editor to close and a
        // current cell to leave alone.
        click(g, 3, c.styleCol);
        ASSERT_NE(QApplication::focusWidget(), &g) << "the style list of row 3 is open";
        const int col = g.Col();
        const int last = g.Rows() - 1;
        // The point is 20 pixels below the bottom of the last row. With that row at 2400 and 300
        // high, y is 160 + 20 + 20 = 200.
        const QPoint below(at(g, last, c.col).x(), g.RowPos(last) / 15 + g.RowHeight(last) / 15 + 20);
        ASSERT_LT(below.y(), g.viewport()->height()) << "the grid shows grey below its rows";
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, below);
        QApplication::processEvents();
        EXPECT_EQ(g.Row(), 3);
        EXPECT_EQ(g.Col(), col);
        // Labels may stay visible in the viewport; another visible child counts as an editor still
        // open.
        for (QWidget *w : g.viewport()->findChildren<QWidget *>())
            if (w->isVisible() && !qobject_cast<QLabel *>(w))
                ADD_FAILURE() << "shown: " << w->objectName().toStdString();
    }
}

} // namespace
