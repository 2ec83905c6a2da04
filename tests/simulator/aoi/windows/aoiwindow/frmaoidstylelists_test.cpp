// The definition window's Style lists and its type editor's dimensions
// dialog as the student meets them, with presses, clicks and keys delivered
// through the window system: Enter in the dropped-down list stores the
// row's style and takes the list on down the rows, and every other key of
// the dropped-down usage and style lists moves through the grid; the new row's list
// offers every style and a pick there begins a member that may not be left
// for another row before it has a name; OK in Select Data Type gives the
// type editor back; Apply keeps the style of a local array.
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/aoi/windows/aoiwindow/frmaoideditors.h"

#include "platform/controls/controlstatus.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/tabstrip.h"
#include "simulator/aoi/aoiimage.h"
#include "simulator/aoi/blocknav.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/windows/typedialog/ddlg.h"
#include "tests/simulator/aoi/deffixture.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoi;
using platform::FlexGrid;

namespace {

const QStringList kSixStyles{"Binary", "Octal", "Decimal", "Hex", "Float", "Exponential"};

struct GridCase {
    const char *name;
    GridKind grid;
};
const GridCase kBothGrids[] = {{"Parameters", GridKind::Parameters}, {"Local Tags", GridKind::LocalTags}};

class DefinitionStyleLists : public ::testing::Test {
protected:
    DefinitionStyleLists()
    {
        sim.Types = deffixture::tables();
        for (std::size_t i = 1; i < sim.Types.AOIDefns.dataEnd(); ++i)
            sim.Types.AOIDefns[i][defnfield::ByteSize] =
                CalcBytesAOI(sim.Types, sim.Types.AOIDefns[i][defnfield::Name]).sizeText();
        window = &showAOIDefinition(forms, sim, nullptr, 1, hooks);
        window->resize(760, 480);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void showTab(GridKind grid)
    {
        EXPECT_TRUE(platform::ControlStatus(window->TabStrip2->select(grid == GridKind::Parameters ? 2 : 3)));
        QApplication::processEvents();
    }
    FlexGrid &grid(GridKind kind) { return kind == GridKind::Parameters ? *window->MSFlexGrid1 : *window->MSFlexGrid2; }
    const GridTraits &traits(GridKind kind) { return kind == GridKind::Parameters ? kParametersGrid : kLocalTagsGrid; }
    QComboBox *styleList(GridKind kind) { return window->editorWidgets().list(kind, EditorKind::Style); }
    int rowOf(GridKind kind, const QString &name)
    {
        FlexGrid &g = grid(kind);
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, traits(kind).name).trimmed() == name)
                return r;
        return -1;
    }
    // A point of a cell in the window's coordinates; dx pixels from the
    // cell's left edge (negative: from its right edge).
    QPoint cellPoint(GridKind kind, int row, int col, int dx = 6)
    {
        FlexGrid &g = grid(kind);
        const int left = FlexGrid::toPixels(g.ColPos(col));
        const int width = FlexGrid::toPixels(g.ColWidth(col));
        const QPoint in(dx >= 0 ? left + dx : left + width + dx, FlexGrid::toPixels(g.RowPos(row)) + 9);
        return g.viewport()->mapTo(window, in);
    }
    // A left press and release on a cell, as the desktop delivers them.
    void clickCell(GridKind kind, int row, int col, int dx = 6)
    {
        if (!grid(kind).RowIsVisible(row))
            grid(kind).setTopRow(row);
        QApplication::processEvents();
        const QPoint at = cellPoint(kind, row, col, dx);
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // A key typed into the open drop-down of a list.
    void popupKey(QComboBox *box, Qt::Key key)
    {
        ASSERT_TRUE(box->view()->isVisible());
        QTest::keyClick(box->view()->window()->windowHandle(), key);
        QApplication::processEvents();
    }
    // Where an item of the open drop-down lies in the drop-down's own window.
    void itemPoint(QComboBox *box, const QString &item, int &index, QPoint &at)
    {
        ASSERT_TRUE(box->view()->isVisible());
        index = box->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        at = box->view()->viewport()->mapTo(box->view()->window(),
                                            box->view()->visualRect(box->model()->index(index, 0)).center());
    }
    // The pointer resting on an item of the open drop-down highlights it.
    void hoverItem(QComboBox *box, const QString &item)
    {
        int index = -1;
        QPoint at;
        ASSERT_NO_FATAL_FAILURE(itemPoint(box, item, index, at));
        QTest::mouseMove(box->view()->window()->windowHandle(), at);
        QApplication::processEvents();
        ASSERT_EQ(box->view()->currentIndex().row(), index);
    }
    void clickItem(QComboBox *box, const QString &item)
    {
        int index = -1;
        QPoint at;
        ASSERT_NO_FATAL_FAILURE(itemPoint(box, item, index, at));
        QTest::mouseClick(box->view()->window()->windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    QStringList itemsOf(QComboBox *box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    testsupport::ScriptedDialogs dialogs;
    platform::ScriptedPopupPresenter menus;
    Simulator sim;
    platform::FormRegistry forms;
    DefinitionWindowHooks hooks;
    frmAOID *window = nullptr;
};

// Enter in the dropped-down list stores the highlighted style and opens the
// list over the next row's Style cell, dropped down with that row's style;
// a row whose type fixes its style ends the walk there, and the new row's
// list offers every style and takes no Enter of its own.
TEST_F(DefinitionStyleLists, EnterInTheOpenListStoresTheStyleAndWalksDown)
{
    struct Case {
        const char *name;
        GridKind grid;
        const char *from;
        const char *hovered; // the item under the pointer in the drop-down
        const char *stored, *shownDefault;
        const char *next;    // the row the list reopens on; empty: the new row
        const char *nextStyle;
    };
    const Case cases[] = {
        // Ref is an InOut: its style is shown as its type's own.
        {"Speed to Ref", GridKind::Parameters, "Speed", "Decimal", "Decimal", "255", "Ref", "Decimal"},
        {"Count to Grid", GridKind::LocalTags, "Count", "Hex", "Hex", "16#0000_0005", "Grid", "Decimal"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        showTab(c.grid);
        FlexGrid &g = grid(c.grid);
        const GridTraits &t = traits(c.grid);
        const int from = rowOf(c.grid, QLatin1String(c.from));
        clickCell(c.grid, from, t.style);
        QComboBox *list = styleList(c.grid);
        ASSERT_TRUE(list->isVisible());
        hoverItem(list, QLatin1String(c.hovered));
        popupKey(list, Qt::Key_Return);
        EXPECT_EQ(g.TextMatrix(from, t.style), c.stored);
        EXPECT_EQ(g.TextMatrix(from, t.defaultValue), c.shownDefault);
        const int next = rowOf(c.grid, QLatin1String(c.next));
        ASSERT_EQ(next, from + 1);
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(list->view()->isVisible()) << "the list is dropped down on the next row";
        EXPECT_EQ(list->currentText(), c.nextStyle);
        EXPECT_EQ(g.Row(), next);
        EXPECT_EQ(list->geometry().top(), FlexGrid::toPixels(g.RowPos(next)) - 1);
        EXPECT_TRUE(window->windowTitle().endsWith('*'));
        QTest::keyClick(list->view()->window()->windowHandle(), Qt::Key_Escape);
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
    }

    // Done (BOOL) is followed by Delay (TIMER), whose style is fixed: Enter
    // stores Done's style and closes the list on Delay's cell.
    showTab(GridKind::Parameters);
    FlexGrid &pars = grid(GridKind::Parameters);
    const int done = rowOf(GridKind::Parameters, QStringLiteral("Done"));
    clickCell(GridKind::Parameters, done, parcol::Style);
    QComboBox *parList = styleList(GridKind::Parameters);
    hoverItem(parList, QStringLiteral("Hex"));
    popupKey(parList, Qt::Key_Return);
    EXPECT_EQ(pars.TextMatrix(done, parcol::Style), "Hex");
    EXPECT_FALSE(parList->isVisible());
    EXPECT_EQ(pars.Row(), done + 1);
    EXPECT_EQ(pars.TextMatrix(done + 1, parcol::Style), "") << "the TIMER is given no style";

    // The last local tag: the list comes to the new row with every style and
    // nothing chosen, and Enter there stores and begins nothing.
    showTab(GridKind::LocalTags);
    FlexGrid &locals = grid(GridKind::LocalTags);
    const int rows = locals.Rows();
    clickCell(GridKind::LocalTags, rows - 2, ltcol::Style);
    QComboBox *ltList = styleList(GridKind::LocalTags);
    popupKey(ltList, Qt::Key_Return);
    EXPECT_TRUE(ltList->isVisible());
    EXPECT_EQ(locals.Row(), rows - 1);
    EXPECT_EQ(itemsOf(ltList), kSixStyles);
    EXPECT_EQ(ltList->currentIndex(), -1);
    QTest::keyClick(ltList->view()->window()->windowHandle(), Qt::Key_Escape);
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(locals.Rows(), rows) << "Enter on the new row begins nothing";
    EXPECT_TRUE(ltList->isVisible());
}

// The keys typed into the usage list as a click leaves it, dropped down,
// do what they do on the closed list: Enter keeps the usage and takes the
// list, dropped down, to the next row; the arrows, Tab and Shift+Tab close
// it and move the grid's cell; Escape closes it where it stands. Nothing
// moves inside the drop-down, and the style lists of both grids take the
// same keys.
TEST_F(DefinitionStyleLists, KeysInTheDroppedDownListsMoveThroughTheGrid)
{
    struct Case {
        const char *name;
        GridKind grid;
        EditorKind list;
        const char *from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *toRow; // the grid's current row afterwards
        int toCol;
        bool listShown, droppedDown;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Case cases[] = {
        {"usage Enter", GridKind::Parameters, EditorKind::Usage, "Speed", Qt::Key_Return, none, "Ref", parcol::Usage,
         true, true},
        {"usage Down", GridKind::Parameters, EditorKind::Usage, "Speed", Qt::Key_Down, none, "Ref", parcol::Usage,
         false, false},
        {"usage Up", GridKind::Parameters, EditorKind::Usage, "Speed", Qt::Key_Up, none, "EnableOut", parcol::Usage,
         false, false},
        {"usage Left", GridKind::Parameters, EditorKind::Usage, "Done", Qt::Key_Left, none, "Done", parcol::Name,
         false, false},
        {"usage Right", GridKind::Parameters, EditorKind::Usage, "Done", Qt::Key_Right, none, "Done",
         parcol::DataType, false, false},
        {"usage Tab", GridKind::Parameters, EditorKind::Usage, "Done", Qt::Key_Tab, none, "Done", parcol::DataType,
         false, false},
        {"usage Shift+Tab", GridKind::Parameters, EditorKind::Usage, "Done", Qt::Key_Backtab, Qt::ShiftModifier,
         "Done", parcol::Name, false, false},
        {"usage Escape", GridKind::Parameters, EditorKind::Usage, "Done", Qt::Key_Escape, none, "Done",
         parcol::Usage, false, false},
        {"parameter style Down", GridKind::Parameters, EditorKind::Style, "Speed", Qt::Key_Down, none, "Ref",
         parcol::Style, false, false},
        {"local style Up", GridKind::LocalTags, EditorKind::Style, "Grid", Qt::Key_Up, none, "Count", ltcol::Style,
         false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        showTab(c.grid);
        FlexGrid &g = grid(c.grid);
        const GridTraits &t = traits(c.grid);
        const int col = c.list == EditorKind::Usage ? parcol::Usage : t.style;
        const int from = rowOf(c.grid, QLatin1String(c.from));
        const QString usageBefore = g.TextMatrix(from, col);
        clickCell(c.grid, from, col);
        QComboBox *list = window->editorWidgets().list(c.grid, c.list);
        ASSERT_TRUE(list->isVisible());
        QTest::keyClick(list->view()->window()->windowHandle(), c.key, c.mods);
        QApplication::processEvents();
        EXPECT_EQ(g.TextMatrix(from, col), usageBefore) << "the row keeps what its list showed";
        EXPECT_EQ(g.Row(), rowOf(c.grid, QLatin1String(c.toRow)));
        EXPECT_EQ(g.Col(), c.toCol);
        EXPECT_EQ(list->isVisible(), c.listShown);
        EXPECT_EQ(list->view()->isVisible(), c.droppedDown);
        if (c.listShown) {
            EXPECT_TRUE(list->hasFocus() || list->view()->hasFocus());
            EXPECT_EQ(list->geometry().top(), FlexGrid::toPixels(g.RowPos(g.Row())) - 1);
        } else {
            EXPECT_TRUE(g.hasFocus()) << "the grid has the keys again";
        }
        if (list->view()->isVisible())
            QTest::keyClick(list->view()->window()->windowHandle(), Qt::Key_Escape);
        if (window->cellEditors().editing(c.grid))
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
    }
}

// The new row's list offers every style. A pick there begins a member: a
// parameter starts in Decimal as every begun parameter does, a local tag
// keeps the style picked; the list stays on the begun row with the focus,
// and a press on another row's Description is refused until it has a name.
TEST_F(DefinitionStyleLists, APickOnTheNewRowBeginsAMemberThatWaitsForItsName)
{
    struct Case {
        GridKind grid;
        const char *style, *defaultText, *name;
    };
    const Case cases[] = {{GridKind::Parameters, "Decimal", "0", "Fresh"},
                          {GridKind::LocalTags, "Hex", "16#0000_0000", "Newer"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grid == GridKind::Parameters ? "Parameters" : "Local Tags");
        showTab(c.grid);
        FlexGrid &g = grid(c.grid);
        const GridTraits &t = traits(c.grid);
        const int begun = g.Rows() - 1;
        g.setTopRow(begun);
        QApplication::processEvents();
        clickCell(c.grid, begun, t.style);
        QComboBox *list = styleList(c.grid);
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(itemsOf(list), kSixStyles);
        clickItem(list, QStringLiteral("Hex"));

        EXPECT_EQ(g.Rows(), begun + 2) << "a fresh new row follows the begun one";
        EXPECT_EQ(g.TextMatrix(begun, t.dataType), "DINT");
        EXPECT_EQ(g.TextMatrix(begun, t.defaultValue), c.defaultText);
        EXPECT_EQ(g.TextMatrix(begun, t.style), c.style);
        EXPECT_EQ(g.TextMatrix(begun, t.state), "1C");
        EXPECT_EQ(g.TextMatrix(begun, t.name), "");
        EXPECT_TRUE(list->isVisible()) << "the list stays on the begun row";
        EXPECT_TRUE(list->hasFocus());
        EXPECT_EQ(list->currentText(), c.style);
        EXPECT_EQ(g.Row(), begun);

        // Another row's Description: refused, the list keeps the begun row.
        g.setTopRow(1);
        QApplication::processEvents();
        dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Name is invalid."));
        clickCell(c.grid, 3, t.description);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_FALSE(window->editorWidgets().description(c.grid)->isVisible());
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(g.Row(), begun);
        EXPECT_EQ(g.Col(), t.style);
        EXPECT_TRUE(window->cellEditors().editing(c.grid));
        EXPECT_EQ(window->cellEditors().row(), begun);

        // A cell of the begun row itself is fine: its name is typed there.
        QTest::keyClick(list->view()->window()->windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
        clickCell(c.grid, begun, t.name, 30);
        QLineEdit *name = window->editorWidgets().lineEdit(c.grid, EditorKind::Name);
        ASSERT_TRUE(name->isVisible());
        QTest::keyClicks(name, QLatin1String(c.name));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(g.TextMatrix(begun, t.name).trimmed(), c.name);
        EXPECT_FALSE(window->gridState().NewRowBegun);
    }
}

// OK in Select Data Type, opened by the picker at the right end of a Data
// Type cell: the type chosen is written, and its editor is over the cell
// again with the focus.
TEST_F(DefinitionStyleLists, AfterSelectDataTypeTheTypeEditorHasTheFocusAgain)
{
    for (const GridCase &c : kBothGrids) {
        SCOPED_TRACE(c.name);
        showTab(c.grid);
        FlexGrid &g = grid(c.grid);
        const GridTraits &t = traits(c.grid);
        const int row = rowOf(c.grid, QLatin1String(c.grid == GridKind::Parameters ? "Speed" : "Count"));
        dialogs.expectModal(QStringLiteral("ddlg"), [](QDialog &d) {
            auto &picker = static_cast<ddlg &>(d);
            picker.txtDataT()->selectAll();
            QTest::keyClicks(picker.txtDataT(), QStringLiteral("REAL"));
            QTest::mouseClick(picker.OKButton(), Qt::LeftButton);
        });
        clickCell(c.grid, row, t.dataType, -4);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(g.TextMatrix(row, t.dataType), "REAL");
        EXPECT_EQ(g.TextMatrix(row, t.style), "Float");
        QLineEdit *type = window->editorWidgets().lineEdit(c.grid, EditorKind::DataType);
        EXPECT_TRUE(type->isVisible());
        window->activateWindow();
        QApplication::processEvents();
        EXPECT_TRUE(type->hasFocus());
        EXPECT_EQ(type->text(), "REAL");
        EXPECT_TRUE(window->cellEditors().editing(c.grid));
        EXPECT_EQ(window->cellEditors().row(), row);
        QTest::keyClick(type, Qt::Key_Escape);
    }
}

// A local array's style chosen in the list and applied stays: the table
// holds it, and the grid filled again shows it.
TEST_F(DefinitionStyleLists, ApplyKeepsTheStyleOfALocalArray)
{
    showTab(GridKind::LocalTags);
    FlexGrid &g = grid(GridKind::LocalTags);
    const int row = rowOf(GridKind::LocalTags, QStringLiteral("Grid"));
    clickCell(GridKind::LocalTags, row, ltcol::Style);
    QComboBox *list = styleList(GridKind::LocalTags);
    hoverItem(list, QStringLiteral("Hex"));
    popupKey(list, Qt::Key_Return);
    ASSERT_EQ(g.TextMatrix(row, ltcol::Style), "Hex");
    QTest::keyClick(list->view()->window()->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();

    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      window->cmdApply->mapTo(window, window->cmdApply->rect().center()));
    QApplication::processEvents();
    EXPECT_FALSE(window->cmdApply->isEnabled());
    const std::optional<LocalTagBlock> stored =
        LocalTagBlock::find(sim.Types, QStringLiteral("Mixer"), QStringLiteral("Grid"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->row(stored->ownRow())[aoitagfield::Radix], "Hex");
    EXPECT_EQ(g.TextMatrix(rowOf(GridKind::LocalTags, QStringLiteral("Grid")), ltcol::Style), "Hex");
}

} // namespace
