// A local tag's type and default edited in the definition window's Local
// Tags grid, with presses, clicks and keys delivered through the window
// system: Select Data Type over a tag starts its default and style again
// from the type its cell then holds, whether it closes with OK or Cancel; a
// type typed that is not a single value empties and locks both cells; and a
// default left with a value in it by Tab or by a click on another control
// takes the current row one down.
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/aoi/windows/aoiwindow/frmaoideditors.h"

#include "platform/controls/controlstatus.h"
#include "platform/controls/flexgrid.h"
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
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoi;
using platform::FlexGrid;

namespace {

class LocalTagEdits : public ::testing::Test {
protected:
    LocalTagEdits()
    {
        sim.Types = deffixture::tables();
        // A SINT with a default of its own, which a fresh start drops.
        sim.Types.AOITags.appendRows({deffixture::tag(QStringLiteral("Mixer"), QStringLiteral("Small"),
                                                      QStringLiteral("SINT"), QStringLiteral("0"),
                                                      QStringLiteral("Hex"), QStringLiteral("5"))});
        for (std::size_t i = 1; i < sim.Types.AOIDefns.dataEnd(); ++i)
            sim.Types.AOIDefns[i][defnfield::ByteSize] =
                CalcBytesAOI(sim.Types, sim.Types.AOIDefns[i][defnfield::Name]).sizeText();
        window = &showAOIDefinition(forms, sim, nullptr, 1, hooks);
        window->resize(760, 480);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(platform::ControlStatus(window->TabStrip2->select(3)));
        QApplication::processEvents();
    }
    FlexGrid &tags() { return *window->MSFlexGrid2; }
    QLineEdit *line(EditorKind kind) { return window->editorWidgets().lineEdit(GridKind::LocalTags, kind); }
    int rowOf(const QString &name)
    {
        for (int r = 1; r < tags().Rows(); ++r)
            if (tags().TextMatrix(r, ltcol::Name).trimmed() == name)
                return r;
        return -1;
    }
    // A point of a cell in the window's coordinates; dx pixels from the
    // cell's left edge (negative: from its right edge, the picker button).
    QPoint cellPoint(int row, int col, int dx = 6)
    {
        FlexGrid &g = tags();
        const int left = FlexGrid::toPixels(g.ColPos(col));
        const int width = FlexGrid::toPixels(g.ColWidth(col));
        const QPoint in(dx >= 0 ? left + dx : left + width + dx, FlexGrid::toPixels(g.RowPos(row)) + 9);
        return g.viewport()->mapTo(window, in);
    }
    void clickCell(int row, int col, int dx = 6)
    {
        const QPoint at = cellPoint(row, col, dx);
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    void clickButton(QPushButton *button)
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(window, button->rect().center()));
        QApplication::processEvents();
    }
    int backAt(int row, int col)
    {
        FlexGrid &g = tags();
        InternalMoveGuard guard(window->gridState().InternalMove);
        const int r = g.Row(), c = g.Col();
        g.setRow(row);
        g.setCol(col);
        const int colour = g.CellBackColor();
        g.setRow(r);
        g.setCol(c);
        return colour;
    }
    // Opens the default editor of row and types text over what it holds.
    QLineEdit *typeDefault(int row, const QString &text)
    {
        clickCell(row, ltcol::Default);
        QLineEdit *edit = line(EditorKind::Default);
        EXPECT_TRUE(edit->isVisible());
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        return edit;
    }

    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    platform::FormRegistry forms;
    DefinitionWindowHooks hooks;
    frmAOID *window = nullptr;
};

// Select Data Type opened by the picker of a tag's Data Type cell: OK or
// Cancel, the tag starts afresh from the type its cell holds then. A single
// value begins at zero in its type's own style, white; an array, a TIMER
// keep neither default nor style, and both cells lock.
TEST_F(LocalTagEdits, SelectDataTypeStartsTheTagAfreshOnOKAndCancel)
{
    struct Case {
        const char *tag;
        const char *chosen; // nullptr: Cancel
        const char *type, *value, *style;
        bool locked;
    } cases[] = {
        {"Small", nullptr, "SINT", "0", "Decimal", false},
        {"Count", "REAL", "REAL", "0.0", "Float", false},
        {"Hold", nullptr, "TIMER", "", "", true},
        {"Flags", nullptr, "BOOL[32]", "", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        const int row = rowOf(QLatin1String(c.tag));
        ASSERT_GT(row, 0);
        const QString chosen = c.chosen ? QLatin1String(c.chosen) : QString();
        dialogs.expectModal(QStringLiteral("ddlg"), [chosen](QDialog &d) {
            auto &picker = static_cast<ddlg &>(d);
            if (chosen.isEmpty()) {
                QTest::mouseClick(picker.CancelButton(), Qt::LeftButton);
                return;
            }
            picker.txtDataT()->selectAll();
            QTest::keyClicks(picker.txtDataT(), chosen);
            QTest::mouseClick(picker.OKButton(), Qt::LeftButton);
        });
        clickCell(row, ltcol::DataType, -4);
        EXPECT_EQ(dialogs.pending(), 0);
        FlexGrid &g = tags();
        const int now = rowOf(QLatin1String(c.tag));
        EXPECT_EQ(g.TextMatrix(now, ltcol::DataType), c.type);
        EXPECT_EQ(g.TextMatrix(now, ltcol::Default), c.value);
        EXPECT_EQ(g.TextMatrix(now, ltcol::Style), c.style);
        const int colour = c.locked ? kReadOnlyGrey : kWhite;
        EXPECT_EQ(backAt(now, ltcol::Default), colour);
        EXPECT_EQ(backAt(now, ltcol::Style), colour);
        EXPECT_TRUE(window->windowTitle().endsWith(u'*'));
        QTest::keyClick(line(EditorKind::DataType), Qt::Key_Escape);
        QApplication::processEvents();
    }

    // What the grid shows is what Apply stores.
    clickButton(window->cmdApply);
    const std::optional<LocalTagBlock> small =
        LocalTagBlock::find(sim.Types, QStringLiteral("Mixer"), QStringLiteral("Small"));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->row(small->ownRow())[aoitagfield::Value], "0");
    EXPECT_EQ(small->row(small->ownRow())[aoitagfield::Radix], "Decimal");
}

// A type Select Data Type hands over that the tag's own check refuses (the
// definition itself): the check says why, and the dialog stays open with the
// text, the tag's type as it was; another choice then goes in.
TEST_F(LocalTagEdits, ARefusedChoiceLeavesSelectDataTypeOpenForAnother)
{
    const int row = rowOf(QStringLiteral("Count"));
    ASSERT_GT(row, 0);
    const QString before = tags().TextMatrix(row, ltcol::DataType);
    bool openAfterRefusal = false;
    QString textAfterRefusal, cellAfterRefusal;
    int result = -1;
    dialogs.expectModal(QStringLiteral("ddlg"), [&](QDialog &d) {
        auto &picker = static_cast<ddlg &>(d);
        picker.txtDataT()->selectAll();
        QTest::keyClicks(picker.txtDataT(), QStringLiteral("Mixer"));
        dialogs.expectBox(platform::kAppTitle,
                          QStringLiteral("Failed to create a new tag.\r\nTag cannot be created with data type that "
                                         "directly or indirectly references itself. Recursion is not allowed."));
        int finished = 0;
        QObject::connect(&d, &QDialog::finished, &d, [&finished] { ++finished; });
        QTest::mouseClick(picker.OKButton(), Qt::LeftButton);
        openAfterRefusal = finished == 0;
        textAfterRefusal = picker.txtDataT()->text();
        cellAfterRefusal = tags().TextMatrix(rowOf(QStringLiteral("Count")), ltcol::DataType);
        picker.txtDataT()->selectAll();
        QTest::keyClicks(picker.txtDataT(), QStringLiteral("INT"));
        QTest::mouseClick(picker.OKButton(), Qt::LeftButton);
        result = d.result();
    });
    clickCell(row, ltcol::DataType, -4);
    dialogs.verifyAllShown();
    EXPECT_TRUE(openAfterRefusal) << "a refusal closes the dialog";
    EXPECT_EQ(textAfterRefusal, "Mixer");
    EXPECT_EQ(cellAfterRefusal, before);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(tags().TextMatrix(rowOf(QStringLiteral("Count")), ltcol::DataType), "INT");
}

// A type typed over a tag's type: one that is no single value (an array,
// a TIMER) empties the Default and Style cells and locks them, so no style
// list opens there; REAL gives the Float style in a white cell.
TEST_F(LocalTagEdits, ATypedTypeWithoutADisplayStyleEmptiesAndLocksTheCells)
{
    struct Case {
        const char *tag, *typed, *style;
        bool locked;
    } cases[] = {
        {"Count", "DINT[4]", "", true},
        {"Small", "TIMER", "", true},
        {"Hold", "REAL", "Float", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const int row = rowOf(QLatin1String(c.tag));
        clickCell(row, ltcol::DataType);
        QLineEdit *type = line(EditorKind::DataType);
        ASSERT_TRUE(type->isVisible());
        type->selectAll();
        QTest::keyClicks(type, QLatin1String(c.typed));
        QTest::keyClick(type, Qt::Key_Tab);
        QApplication::processEvents();
        FlexGrid &g = tags();
        const int now = rowOf(QLatin1String(c.tag));
        ASSERT_EQ(g.TextMatrix(now, ltcol::DataType), c.typed);
        EXPECT_EQ(g.TextMatrix(now, ltcol::Style), c.style);
        if (c.locked)
            EXPECT_EQ(g.TextMatrix(now, ltcol::Default), QString());
        const int colour = c.locked ? kReadOnlyGrey : kWhite;
        EXPECT_EQ(backAt(now, ltcol::Default), colour);
        EXPECT_EQ(backAt(now, ltcol::Style), colour);
        clickCell(now, ltcol::Style);
        QComboBox *styles = window->editorWidgets().list(GridKind::LocalTags, EditorKind::Style);
        EXPECT_EQ(styles->isVisible(), !c.locked);
        if (styles->view()->isVisible()) {
            QTest::keyClick(styles->view()->window()->windowHandle(), Qt::Key_Escape);
            QApplication::processEvents();
        }
    }

    // Applied, the array keeps the style its elements are shown in.
    clickButton(window->cmdApply);
    const std::optional<LocalTagBlock> count =
        LocalTagBlock::find(sim.Types, QStringLiteral("Mixer"), QStringLiteral("Count"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->row(count->ownRow())[aoitagfield::Radix], "Decimal");
    for (const char16_t *element : {u"[0]", u"[3]"}) {
        const StoredNode *node = count->resolve(element);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(count->field(*node, aoitagfield::Radix), "Decimal");
    }
}

// Tab and Shift+Tab in a tag's default editor store the value and end on
// the next row, in its Style or its Data Type cell.
TEST_F(LocalTagEdits, TabFromADefaultEndsOnTheNextRow)
{
    struct Case {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int col;
    } cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, ltcol::Style},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, ltcol::DataType},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int row = rowOf(QStringLiteral("Small"));
        QLineEdit *edit = typeDefault(row, QStringLiteral(" 7 "));
        QTest::keyClick(edit, c.key, c.modifiers);
        QApplication::processEvents();
        FlexGrid &g = tags();
        EXPECT_FALSE(edit->isVisible());
        EXPECT_EQ(g.TextMatrix(row, ltcol::Default), "7");
        EXPECT_EQ(g.Row(), row + 1);
        EXPECT_EQ(g.Col(), c.col);
        EXPECT_TRUE(g.hasFocus());
    }
}

// A click elsewhere while a tag's default editor holds a value stores it.
// On another control of the window (Help) the current row goes one down and
// the grid has the focus; a press on a cell of the grid makes that cell the
// current one, and an editor left empty moves nothing.
TEST_F(LocalTagEdits, AClickOnAnotherControlStoresTheDefaultAndStepsDown)
{
    FlexGrid &g = tags();
    const int count = rowOf(QStringLiteral("Count"));
    typeDefault(count, QStringLiteral("7"));
    clickButton(window->cmdHelp);
    EXPECT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_FALSE(line(EditorKind::Default)->isVisible());
    EXPECT_EQ(g.TextMatrix(count, ltcol::Default), "7");
    EXPECT_EQ(g.Row(), count + 1);
    EXPECT_TRUE(g.hasFocus());

    const int hold = rowOf(QStringLiteral("Hold"));
    typeDefault(count, QStringLiteral("8"));
    clickCell(hold, ltcol::Name, 80); // right of the TIMER's expander
    ASSERT_EQ(rowOf(QStringLiteral("Count")), count);
    EXPECT_EQ(g.TextMatrix(count, ltcol::Default), "8");
    EXPECT_EQ(g.Row(), hold);

    typeDefault(count, QString());
    clickButton(window->cmdHelp);
    EXPECT_EQ(g.Row(), count) << "an emptied editor leaves the row where it was";
}

// A default typed into a member row stays with the window when the row is
// closed before Apply: it shows again when the row opens, and Apply stores
// it whether the row is open or closed then.
TEST_F(LocalTagEdits, AMemberDefaultOutlivesClosingItsRow)
{
    FlexGrid &g = tags();
    const auto toggle = [&] { clickCell(rowOf(QStringLiteral("Hold")), ltcol::Name, 4); };
    toggle();
    ASSERT_EQ(g.TextMatrix(rowOf(QStringLiteral("Hold")), ltcol::State), "1O");
    QLineEdit *edit = typeDefault(rowOf(QStringLiteral("Hold.PRE")), QStringLiteral("250"));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(g.TextMatrix(rowOf(QStringLiteral("Hold.PRE")), ltcol::Default), "250");
    toggle();
    ASSERT_EQ(rowOf(QStringLiteral("Hold.PRE")), -1);
    toggle();
    ASSERT_NE(rowOf(QStringLiteral("Hold.PRE")), -1);
    EXPECT_EQ(g.TextMatrix(rowOf(QStringLiteral("Hold.PRE")), ltcol::Default), "250");

    toggle(); // closed while Apply runs
    clickButton(window->cmdApply);
    toggle();
    ASSERT_NE(rowOf(QStringLiteral("Hold.PRE")), -1);
    EXPECT_EQ(g.TextMatrix(rowOf(QStringLiteral("Hold.PRE")), ltcol::Default), "250")
        << "Apply stores the default of the closed row";
}

// The bits below an element show its stored default: a default typed into
// the element and not applied shows in its own cell only, and after Apply
// the bits opened again are those of the value Apply stored.
TEST_F(LocalTagEdits, TheBitsOfAnElementShowItsStoredDefault)
{
    FlexGrid &g = tags();
    const auto toggle = [&](const char *name) { clickCell(rowOf(QString::fromLatin1(name)), ltcol::Name, 4); };
    const auto bits = [&](const char *name) {
        QString out;
        const int row = rowOf(QString::fromLatin1(name));
        for (int r = row + 1; r < g.Rows() && g.TextMatrix(r, ltcol::Name).trimmed().startsWith(u"Grid[0,1]."); ++r)
            out += g.TextMatrix(r, ltcol::Default);
        return out;
    };
    toggle("Grid");
    ASSERT_EQ(g.TextMatrix(rowOf(QStringLiteral("Grid")), ltcol::State), "1O");
    QLineEdit *edit = typeDefault(rowOf(QStringLiteral("Grid[0,1]")), QStringLiteral("7"));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(g.TextMatrix(rowOf(QStringLiteral("Grid[0,1]")), ltcol::Default), "7");
    toggle("Grid[0,1]");
    ASSERT_EQ(g.TextMatrix(rowOf(QStringLiteral("Grid[0,1]")), ltcol::State), "2O");
    EXPECT_EQ(bits("Grid[0,1]"), QString(32, u'0')) << "the stored default is 0";

    clickButton(window->cmdApply);
    if (rowOf(QStringLiteral("Grid[0,1]")) < 0)
        toggle("Grid");
    ASSERT_GT(rowOf(QStringLiteral("Grid[0,1]")), 0);
    if (g.TextMatrix(rowOf(QStringLiteral("Grid[0,1]")), ltcol::State) == u"2O")
        toggle("Grid[0,1]");
    toggle("Grid[0,1]");
    EXPECT_EQ(bits("Grid[0,1]"), QStringLiteral("111") + QString(29, u'0')) << "Apply stored 7";
}

// Shift+Tab on the Name cell of row 1 goes to the Description cell of the
// new row: a grid of more than 13 rows shows its last twelve, one of 13 or
// fewer keeps its top row, and neither scrolls sideways.
TEST_F(LocalTagEdits, ShiftTabFromTheFirstRowWrapsToTheNewRow)
{
    // A grid low enough that fewer than twelve rows fit it: the rows in view
    // follow the count, not the grid's height.
    FlexGrid &g = tags();
    g.resize(g.width(), 130);
    QApplication::processEvents();
    struct Case {
        int rows;
        int top;
    } cases[] = {{20, 8}, {21, 9}, {13, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        while (g.Rows() < c.rows) {
            const int at = g.Rows() - 1;
            g.insertEmptyRows(at, 1);
            g.setTextMatrix(at, ltcol::Name, QStringLiteral("    Lt%1").arg(at));
            g.setTextMatrix(at, ltcol::DataType, QStringLiteral("BOOL"));
            g.setTextMatrix(at, ltcol::State, QStringLiteral("1N"));
        }
        while (g.Rows() > c.rows)
            g.RemoveItem(g.Rows() - 2);
        g.setTopRow(1);
        g.setLeftCol(3);
        g.setRow(1);
        g.setCol(ltcol::Name);
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(g.Row(), c.rows - 1);
        EXPECT_EQ(g.Col(), ltcol::Description);
        EXPECT_EQ(g.TopRow(), c.top);
        EXPECT_EQ(g.LeftCol(), 3);
    }
}

} // namespace
