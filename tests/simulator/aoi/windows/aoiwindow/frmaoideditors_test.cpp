// The definition grids' cell editor widgets as the student uses them: keys
// and characters typed into the real line edits and lists, the focus going
// elsewhere, the grid scrolling under an open editor, and the pictures of
// a name being typed on a begun row, of completion in the type editor and
// of the open style list, kept under the build tree.
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/aoi/windows/aoiwindow/frmaoideditors.h"

#include "platform/controls/controlstatus.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/tabstrip.h"
#include "simulator/aoi/aoiimage.h"
#include "simulator/aoi/blocknav.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/aoi/deffixture.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace varnholt;
using namespace varnholt::aoi;
using platform::FlexGrid;

namespace {

class DefinitionEditors : public ::testing::Test {
protected:
    DefinitionEditors()
    {
        sim.Types = deffixture::tables();
        // Enough parameters that the grid scrolls.
        for (int i = 0; i < 20; ++i)
            sim.Types.AOIPars.appendRows({deffixture::par(QStringLiteral("Mixer"), QStringLiteral("Extra%1").arg(i),
                                                          QStringLiteral("DINT"), QStringLiteral("Input"))});
        for (std::size_t i = 1; i < sim.Types.AOIDefns.dataEnd(); ++i)
            sim.Types.AOIDefns[i][defnfield::ByteSize] = CalcBytesAOI(sim.Types, sim.Types.AOIDefns[i][defnfield::Name]).sizeText();
        tablesBefore = sim.Types;
        window = &showAOIDefinition(forms, sim, nullptr, 1, hooks);
        window->resize(760, 480);
        EXPECT_TRUE(platform::ControlStatus(window->TabStrip2->select(2)));
        QApplication::processEvents();
    }
    FlexGrid &pars() { return *window->MSFlexGrid1; }
    QLineEdit *line(EditorKind kind) { return window->editorWidgets().lineEdit(GridKind::Parameters, kind); }
    QPoint at(int row, int col)
    {
        FlexGrid &g = pars();
        return {g.ColPos(col) / 15 + std::max(2, g.ColWidth(col) / 30), g.RowPos(row) / 15 + 9};
    }
    void click(int row, int col)
    {
        QTest::mousePress(pars().viewport(), Qt::LeftButton, {}, at(row, col));
        QTest::mouseRelease(pars().viewport(), Qt::LeftButton, {}, at(row, col));
        QApplication::processEvents();
    }
    int rowOf(const QString &name)
    {
        for (int r = 1; r < pars().Rows(); ++r)
            if (pars().TextMatrix(r, parcol::Name).trimmed() == name)
                return r;
        return -1;
    }
    void save(const QPixmap &picture, const QString &name)
    {
        EXPECT_TRUE(picture.save(QDir::current().filePath(name)));
    }
    FlexGrid &grid(GridKind kind) { return kind == GridKind::Parameters ? *window->MSFlexGrid1 : *window->MSFlexGrid2; }
    static QPoint atIn(FlexGrid &g, int row, int col)
    {
        return {g.ColPos(col) / 15 + std::max(2, g.ColWidth(col) / 30), g.RowPos(row) / 15 + 9};
    }
    static void clickIn(FlexGrid &g, int row, int col)
    {
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, atIn(g, row, col));
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, atIn(g, row, col));
        QApplication::processEvents();
    }
    static int rowIn(FlexGrid &g, const QString &name)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1).trimmed() == name)
                return r;
        return -1;
    }
    // A cell's picture and back colour, the current cell left where it is.
    template <typename Read>
    auto peek(FlexGrid &g, int row, int col, Read read)
    {
        InternalMoveGuard guard(window->gridState().InternalMove);
        const int r = g.Row(), c = g.Col();
        g.setRow(row);
        g.setCol(col);
        const auto value = read();
        g.setRow(r);
        g.setCol(c);
        return value;
    }
    bool pictureAt(FlexGrid &g, int row, int col)
    {
        return peek(g, row, col, [&g] { return !g.CellPicture().isNull(); });
    }
    int backAt(FlexGrid &g, int row, int col)
    {
        return peek(g, row, col, [&g] { return g.CellBackColor(); });
    }

    testsupport::ScriptedDialogs dialogs;
    platform::ScriptedPopupPresenter menus;
    Simulator sim;
    TypeTables tablesBefore;
    platform::FormRegistry forms;
    DefinitionWindowHooks hooks;
    frmAOID *window = nullptr;
};

TEST_F(DefinitionEditors, NameTypedOnTheNewRowIsCommittedByEnter)
{
    FlexGrid &g = pars();
    const int newRow = g.Rows() - 1;
    g.setTopRow(newRow);
    g.setFocus();
    g.setRow(newRow);
    g.setCol(parcol::Name);
    QTest::keyClick(&g, 'R');
    QLineEdit *name = line(EditorKind::Name);
    ASSERT_TRUE(name->isVisible());
    ASSERT_TRUE(name->hasFocus());
    EXPECT_TRUE(window->windowTitle().endsWith('*')) << "the first character marks the begun row at once";
    EXPECT_TRUE(window->cmdApply->isEnabled());
    QTest::keyClicks(name, QStringLiteral("ate"));
    EXPECT_EQ(name->text(), "Rate");
    EXPECT_TRUE(window->gridState().NewNamePending);
    QApplication::processEvents();
    save(window->grab(), QStringLiteral("aoid-editor-name-begun.png"));

    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(name->isVisible());
    EXPECT_EQ(g.TextMatrix(newRow, parcol::Name), "    Rate");
    EXPECT_FALSE(window->gridState().NewNamePending);
    EXPECT_EQ(g.Row(), newRow + 1) << "Enter steps down to the new row";
    EXPECT_TRUE(window->windowTitle().endsWith('*'));
}

// In the name editor opened on the new row, "#" and "." go into the editor
// as they are and begin no parameter; the first name character typed then
// begins it.
TEST_F(DefinitionEditors, APassedOverCharacterInTheNewRowsNameEditorBeginsNoParameter)
{
    FlexGrid &g = pars();
    const int rows = g.Rows();
    const int newRow = rows - 1;
    g.setTopRow(newRow);
    click(newRow, parcol::Name);
    QLineEdit *name = line(EditorKind::Name);
    ASSERT_TRUE(name->isVisible());
    for (const char typed : {'#', '.'}) {
        SCOPED_TRACE(typed);
        QTest::keyClick(name, typed);
        EXPECT_EQ(name->text(), QString(QChar(typed)));
        EXPECT_EQ(g.Rows(), rows) << "no parameter is begun";
        EXPECT_FALSE(window->gridState().NewNamePending);
        EXPECT_EQ(g.TextMatrix(newRow, parcol::Usage), "");
        QTest::keyClick(name, Qt::Key_Backspace);
    }
    QTest::keyClick(name, 'R');
    EXPECT_EQ(g.Rows(), rows + 1);
    EXPECT_TRUE(window->gridState().NewNamePending);
    EXPECT_EQ(g.TextMatrix(newRow, parcol::Usage), "Input");
    EXPECT_EQ(name->text(), "R");
}

// Ctrl+V in the Description editor of either grid while the clipboard holds
// data with no format (a fresh X session, nothing copied yet) pastes
// nothing and keeps the editor, the window and the text typed so far.
TEST_F(DefinitionEditors, CtrlVWithAFormatlessClipboardInEitherDescriptionEditorPastesNothing)
{
    window->activateWindow();
    QApplication::clipboard()->setMimeData(new QMimeData);
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->formats().isEmpty());
    click(rowOf(QStringLiteral("Speed")), parcol::Description);
    QPlainTextEdit *parDescription = window->editorWidgets().description(GridKind::Parameters);
    ASSERT_TRUE(parDescription && parDescription->isVisible());
    const QString parText = parDescription->toPlainText();
    QTest::keyClick(parDescription, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(parDescription->toPlainText(), parText);
    EXPECT_TRUE(parDescription->isVisible());
    QTest::keyClick(parDescription, Qt::Key_Escape);

    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(3)));
    QApplication::processEvents();
    FlexGrid &lts = *window->MSFlexGrid2;
    int count = -1;
    for (int r = 1; r < lts.Rows(); ++r)
        if (lts.TextMatrix(r, ltcol::Name).trimmed() == u"Count")
            count = r;
    ASSERT_GT(count, 0);
    const QPoint cell(lts.ColPos(ltcol::Description) / 15 + 10, lts.RowPos(count) / 15 + 9);
    QTest::mousePress(lts.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseRelease(lts.viewport(), Qt::LeftButton, {}, cell);
    QApplication::processEvents();
    QPlainTextEdit *ltDescription = window->editorWidgets().description(GridKind::LocalTags);
    ASSERT_TRUE(ltDescription && ltDescription->isVisible());
    QTest::keyClicks(ltDescription, QStringLiteral("x"));
    const QString ltText = ltDescription->toPlainText();
    QTest::keyClick(ltDescription, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ltDescription->toPlainText(), ltText);
    EXPECT_TRUE(window->isVisible());
    QApplication::clipboard()->clear();
}

// A parameter copied, a press on the new row's Name opens its name editor:
// Ctrl+V there before any name is typed pastes the copy, as on the grid;
// with text on the clipboard, or nothing copied, the key is the editor's.
TEST_F(DefinitionEditors, CtrlVInTheNewRowsEmptyNameEditorPastesTheCopiedParameter)
{
    FlexGrid &g = pars();
    window->activateWindow();
    click(rowOf(QStringLiteral("Speed")), 0);
    QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(sim.Types.AOIParsClip.size(), 2u);
    QApplication::clipboard()->clear();
    const int rows = g.Rows();
    g.setTopRow(rows - 1);
    click(rows - 1, parcol::Name);
    QLineEdit *name = line(EditorKind::Name);
    ASSERT_TRUE(name->isVisible());
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(name->isVisible());
    EXPECT_FALSE(window->gridState().NewRowBegun || window->gridState().NewNamePending);
    ASSERT_EQ(g.Rows(), rows + 1) << "the copy, and no empty row beside it";
    const QString pasted = g.TextMatrix(rows - 1, parcol::Name).trimmed();
    EXPECT_TRUE(pasted.startsWith(u"Speed") && pasted != u"Speed") << pasted.toStdString();

    QApplication::clipboard()->setText(QStringLiteral("Flow"));
    g.setTopRow(g.Rows() - 1);
    click(g.Rows() - 1, parcol::Name);
    ASSERT_TRUE(name->isVisible());
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), "Flow");
    EXPECT_EQ(g.Rows(), rows + 1);
    QApplication::clipboard()->clear();

    // Nothing copied and no text: the key is the editor's, which stays open.
    name->clear();
    sim.Types.AOIParsClip.clear();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(g.Rows(), rows + 1);
}

TEST_F(DefinitionEditors, TypeEditorCompletesAndRefusesAnUnknownTypeOnTab)
{
    FlexGrid &g = pars();
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, parcol::DataType);
    QLineEdit *type = line(EditorKind::DataType);
    ASSERT_TRUE(type->isVisible());
    EXPECT_EQ(type->selectedText(), "DINT") << "the whole type is replaced by typing";
    QTest::keyClick(type, Qt::Key_R);
    EXPECT_EQ(type->text(), "REAL");
    EXPECT_EQ(type->selectedText(), "EAL");
    QApplication::processEvents();
    save(window->grab(), QStringLiteral("aoid-editor-type-completion.png"));

    // Unknown and left by Tab: the box tells why, nothing is written.
    type->setText(QStringLiteral("DINTX"));
    window->cellEditors().setText(type->text());
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to set tag Speed data type. Data type could not be found."));
    QTest::keyClick(type, Qt::Key_Tab);
    QApplication::processEvents();
    dialogs.verifyAllShown();
    EXPECT_EQ(g.TextMatrix(speed, parcol::DataType), "DINT");
    EXPECT_TRUE(type->isVisible()) << "the refused text stays in its editor";
    EXPECT_EQ(type->text(), "DINTX");

    // Mended and left by Tab: written, style and default follow, the next cell is Default.
    type->setFocus();
    type->setText(QStringLiteral("real"));
    window->cellEditors().setText(type->text());
    QTest::keyClick(type, Qt::Key_Tab);
    EXPECT_FALSE(type->isVisible());
    EXPECT_EQ(g.TextMatrix(speed, parcol::DataType), "REAL");
    EXPECT_EQ(g.TextMatrix(speed, parcol::Style), "Float");
    EXPECT_EQ(g.TextMatrix(speed, parcol::Default), "255.0");
    EXPECT_EQ(g.Col(), parcol::Default);
    EXPECT_EQ(window->lblSize->text(), "??");
    EXPECT_TRUE(sim.Types.AOIPars[3][parfield::DataType] == u"DINT") << "the table waits for Apply";
}

// A type editor left by a click on another row or by Escape, on both
// grids: the Parameters editor writes what it holds unchecked (a type still
// to be made, MyUdt, as well as REAL), with the row's style, default and
// locks following and "??" as the size; Escape takes the cell's picker
// button out with the editor. The Local Tags editor checks first: a type
// that does not exist is refused, and is not written by either way.
TEST_F(DefinitionEditors, TypeEditorLeftByTheMouseOrEscapeWritesWhatItHolds)
{
    enum class Exit { ClickAnotherRowsStyle, Escape };
    struct Case {
        const char *label;
        GridKind grid;
        const char *member;
        const char *typed; // keys typed over the selected type
        const char *held;  // what the editor then holds, completed
        Exit exit;
        QString refusal; // empty: none
        QString type, defaultText, style;
        bool grey;       // Default and Style locked
        bool editorOpen; // afterwards
    };
    const QString notFound = QStringLiteral("Failed to set tag Count data type. Data type could not be found.");
    // The refused local tag cases come first, while the size is still known.
    const Case cases[] = {
        {"local tag, MyUdt, click", GridKind::LocalTags, "Count", "MyUdt", "MyUdt", Exit::ClickAnotherRowsStyle,
         notFound, "DINT", "5", "Decimal", false, true},
        {"local tag, MyUdt, Escape", GridKind::LocalTags, "Count", "MyUdt", "MyUdt", Exit::Escape, notFound, "DINT",
         "5", "Decimal", false, false},
        {"parameter, MyUdt, click", GridKind::Parameters, "Speed", "MyUdt", "MyUdt", Exit::ClickAnotherRowsStyle, {},
         "MyUdt", "", "", true, false},
        {"parameter, REAL, Escape", GridKind::Parameters, "Extra1", "R", "REAL", Exit::Escape, {}, "REAL", "0.0",
         "Float", false, false},
        {"parameter, MyUdt, Escape", GridKind::Parameters, "Extra2", "MyUdt", "MyUdt", Exit::Escape, {}, "MyUdt", "",
         "", true, false},
        {"local tag, REAL, Escape", GridKind::LocalTags, "Count", "R", "REAL", Exit::Escape, {}, "REAL", "5.0", "Float",
         false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const bool pars = c.grid == GridKind::Parameters;
        ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(pars ? 2 : 3)));
        QApplication::processEvents();
        FlexGrid &g = grid(c.grid);
        const GridTraits &t = pars ? kParametersGrid : kLocalTagsGrid;
        const int row = rowIn(g, QLatin1String(c.member));
        ASSERT_GT(row, 0);
        g.setTopRow(std::max(1, row - 2));
        const QString sizeBefore = window->lblSize->text();
        clickIn(g, row, t.dataType);
        QLineEdit *type = window->editorWidgets().lineEdit(c.grid, EditorKind::DataType);
        ASSERT_TRUE(type->isVisible());
        QTest::keyClicks(type, QLatin1String(c.typed));
        EXPECT_EQ(type->text(), c.held);
        if (!c.refusal.isEmpty())
            dialogs.expectBox(platform::kAppTitle, c.refusal);
        if (c.exit == Exit::Escape) {
            QTest::keyClick(type, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_EQ(g.Row(), row) << "the current cell stays on the type's cell";
            EXPECT_EQ(g.Col(), t.dataType);
            EXPECT_FALSE(pictureAt(g, row, t.dataType)) << "the picker button goes with the editor";
            EXPECT_EQ(QApplication::focusWidget(), &g);
        } else {
            clickIn(g, row + 1, t.style);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(g.TextMatrix(row, t.dataType), c.type);
        EXPECT_EQ(g.TextMatrix(row, t.defaultValue), c.defaultText);
        EXPECT_EQ(g.TextMatrix(row, t.style), c.style);
        EXPECT_EQ(backAt(g, row, t.defaultValue) == kReadOnlyGrey, c.grey);
        EXPECT_EQ(backAt(g, row, t.style) == kReadOnlyGrey, c.grey);
        EXPECT_EQ(type->isVisible(), c.editorOpen);
        if (c.editorOpen) {
            EXPECT_EQ(type->text(), c.held) << "the refused text stays in its editor";
        }
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(window->lblSize->text(), "??");
            EXPECT_TRUE(window->windowTitle().endsWith('*'));
        } else {
            EXPECT_EQ(window->lblSize->text(), sizeBefore) << "nothing changed";
        }
        window->cellEditors().reset();
        QApplication::processEvents();
    }
    EXPECT_TRUE(sim.Types.AOIPars == tablesBefore.AOIPars) << "the tables wait for Apply";
    EXPECT_TRUE(sim.Types.AOITags == tablesBefore.AOITags) << "the tables wait for Apply";
}

// A type that does not exist, left in a Data Type cell by a click on OK
// or on another cell before Apply, is refused by OK and Apply with the
// check's message: the window stays with the edit and the tables keep the
// type they had.
TEST_F(DefinitionEditors, ApplyAndOKRefuseATypeLeftThatDoesNotExist)
{
    FlexGrid &g = pars();
    const int speed = rowOf(QStringLiteral("Speed"));
    for (QPushButton *button : {window->cmdOK, window->cmdApply}) {
        const bool apply = button == window->cmdApply;
        SCOPED_TRACE(apply ? "Apply" : "OK");
        clickIn(g, speed, parcol::DataType);
        QLineEdit *type = line(EditorKind::DataType);
        ASSERT_TRUE(type->isVisible());
        type->selectAll();
        QTest::keyClicks(type, QStringLiteral("MyUdt"));
        if (apply) {
            // Apply is enabled by the change the click elsewhere writes.
            clickIn(g, speed + 1, parcol::Default);
            ASSERT_TRUE(window->cmdApply->isEnabled());
        }
        dialogs.expectBox(platform::kAppTitle,
                          QStringLiteral("Failed to set tag Speed data type. Data type could not be found."));
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        dialogs.verifyAllShown();
        EXPECT_EQ(g.TextMatrix(speed, parcol::DataType), "MyUdt");
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->session().ChangedPar);
        EXPECT_TRUE(window->cmdApply->isEnabled());
        EXPECT_TRUE(sim.Types.AOIPars == tablesBefore.AOIPars);
        window->cellEditors().reset();
    }
}

// A character no member name holds ("[", "]", ",", "*", a blank) goes
// into the name editor as typed, never dropped on the way, so the name is
// the one the student typed and Enter refuses it with the check's reason,
// the editor kept open on the text.
TEST_F(DefinitionEditors, ACharacterNoNameHoldsIsKeptForTheChecksReason)
{
    struct Case {
        const char *label;
        GridKind grid;
        const char *member;
        const char *typed;
    };
    const Case cases[] = {
        {"a member path on a parameter", GridKind::Parameters, "Speed", "Flags[2].x"},
        {"a list on a parameter", GridKind::Parameters, "Speed", "a,b"},
        {"a star on a local tag", GridKind::LocalTags, "Count", "Count*2"},
        {"a blank inside a local tag's name", GridKind::LocalTags, "Count", "Co unt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const bool isPar = c.grid == GridKind::Parameters;
        ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(isPar ? 2 : 3)));
        QApplication::processEvents();
        FlexGrid &g = grid(c.grid);
        const GridTraits &t = isPar ? kParametersGrid : kLocalTagsGrid;
        const int row = rowIn(g, QLatin1String(c.member));
        ASSERT_GT(row, 0);
        clickIn(g, row, t.name);
        QLineEdit *name = window->editorWidgets().lineEdit(c.grid, EditorKind::Name);
        ASSERT_TRUE(name->isVisible());
        name->selectAll();
        QTest::keyClicks(name, QLatin1String(c.typed));
        EXPECT_EQ(name->text(), QLatin1String(c.typed)) << "every character typed stands";
        dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Name is invalid. Only "
                                                              "letters, numbers, and underscores."));
        QTest::keyClick(name, Qt::Key_Return);
        dialogs.verifyAllShown();
        EXPECT_TRUE(name->isVisible());
        EXPECT_EQ(name->text(), QLatin1String(c.typed));
        EXPECT_EQ(g.TextMatrix(row, t.name).trimmed(), QLatin1String(c.member));
        QTest::keyClick(name, Qt::Key_Escape);
        window->cellEditors().reset();
        QApplication::processEvents();
    }
    EXPECT_TRUE(sim.Types.AOIPars == tablesBefore.AOIPars);
    EXPECT_TRUE(sim.Types.AOITags == tablesBefore.AOITags);
}

// A name editor left by a click on another cell writes the name as typed,
// with no box in the way of the click; Enter checks it, and Apply and OK
// refuse a name the rule does not allow, so no table ever holds it.
TEST_F(DefinitionEditors, ANameLeftByTheMouseIsWrittenAndApplyJudgesIt)
{
    struct Case {
        const char *label;
        GridKind grid;
        const char *member;
        const char *typed;
        QPushButton *button;
        QString refusal;
    };
    const Case cases[] = {
        {"parameter, Apply", GridKind::Parameters, "Speed", "1abc", window->cmdApply,
         QStringLiteral("Failed to set tag name. Name is invalid.")},
        {"parameter, OK", GridKind::Parameters, "Speed", "a__b", window->cmdOK,
         QStringLiteral("Failed to create a new tag. Name is invalid.")},
        {"local tag, Apply", GridKind::LocalTags, "Count", "bad_", window->cmdApply,
         QStringLiteral("Failed to create a new tag. Name is invalid.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const bool isPar = c.grid == GridKind::Parameters;
        ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(isPar ? 2 : 3)));
        QApplication::processEvents();
        FlexGrid &g = grid(c.grid);
        const GridTraits &t = isPar ? kParametersGrid : kLocalTagsGrid;
        const int row = rowIn(g, QLatin1String(c.member));
        ASSERT_GT(row, 0);
        clickIn(g, row, t.name);
        QLineEdit *name = window->editorWidgets().lineEdit(c.grid, EditorKind::Name);
        ASSERT_TRUE(name->isVisible());
        name->selectAll();
        QTest::keyClicks(name, QLatin1String(c.typed));
        clickIn(g, row + 1, t.defaultValue);
        EXPECT_EQ(dialogs.pending(), 0) << "no check on the click";
        EXPECT_FALSE(name->isVisible());
        EXPECT_EQ(g.TextMatrix(row, t.name).trimmed(), c.typed) << "written as typed";
        window->cellEditors().reset();
        QApplication::processEvents();
        dialogs.expectBox(platform::kAppTitle, c.refusal);
        QTest::mouseClick(c.button, Qt::LeftButton);
        QApplication::processEvents();
        dialogs.verifyAllShown();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(sim.Types.AOIPars == tablesBefore.AOIPars);
        EXPECT_TRUE(sim.Types.AOITags == tablesBefore.AOITags);
        g.setTextMatrix(row, t.name, QLatin1String(c.member));
    }

    // Enter still checks it where it is typed.
    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(2)));
    QApplication::processEvents();
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, parcol::Name);
    QLineEdit *name = line(EditorKind::Name);
    ASSERT_TRUE(name->isVisible());
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("1abc"));
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to set tag name. Name is invalid."));
    QTest::keyClick(name, Qt::Key_Return);
    dialogs.verifyAllShown();
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(pars().TextMatrix(speed, parcol::Name).trimmed(), "Speed");
}

// A press on another row's Data Type cell that the Local Tags type editor
// refuses (a begun local tag that has no name yet, a type that does not
// exist) leaves that editor open on its row: the pressed cell's picker
// button does not stay once the current cell is back with the editor,
// whether the refusal takes it back at once or Escape closes the editor
// (without saying the refusal again).
TEST_F(DefinitionEditors, APickerButtonLeavesTheCellARefusedPressLeft)
{
    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(3)));
    QApplication::processEvents();
    FlexGrid &g = *window->MSFlexGrid2;
    QLineEdit *type = window->editorWidgets().lineEdit(GridKind::LocalTags, EditorKind::DataType);
    const int count = rowIn(g, QStringLiteral("Count"));
    const int grid = rowIn(g, QStringLiteral("Grid"));

    // A type that does not exist: the press stays where it went, the editor
    // keeps the type; Escape brings the current cell back and closes it.
    clickIn(g, count, ltcol::DataType);
    ASSERT_TRUE(type->isVisible());
    QTest::keyClicks(type, QStringLiteral("MyUdt"));
    const QString notFound = QStringLiteral("Failed to set tag Count data type. Data type could not be found.");
    dialogs.expectBox(platform::kAppTitle, notFound);
    clickIn(g, grid, ltcol::DataType);
    dialogs.verifyAllShown();
    ASSERT_TRUE(type->isVisible());
    const qsizetype boxes = dialogs.boxes().size();
    QTest::keyClick(type, Qt::Key_Escape);
    EXPECT_EQ(dialogs.boxes().size(), boxes) << "the refusal is not said again";
    EXPECT_FALSE(type->isVisible());
    EXPECT_EQ(g.Row(), count);
    EXPECT_EQ(g.TextMatrix(count, ltcol::DataType), "DINT");
    EXPECT_FALSE(pictureAt(g, grid, ltcol::DataType));
    EXPECT_FALSE(pictureAt(g, count, ltcol::DataType));

    // A begun row: the press is refused and the current cell goes back.
    const int newRow = g.Rows() - 1;
    clickIn(g, newRow, ltcol::DataType);
    ASSERT_TRUE(type->isVisible());
    QTest::keyClick(type, Qt::Key_R);
    ASSERT_TRUE(window->gridState().NewRowBegun);
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Tag name is empty."));
    clickIn(g, count, ltcol::DataType);
    dialogs.verifyAllShown();
    EXPECT_EQ(g.Row(), newRow) << "back on the begun row";
    EXPECT_TRUE(type->isVisible());
    EXPECT_FALSE(pictureAt(g, count, ltcol::DataType)) << "no picker button where the current cell is not";
    QApplication::processEvents();
    save(window->grab(), QStringLiteral("aoid-editor-refused-press.png"));
}

TEST_F(DefinitionEditors, StyleListOpensOnTheCellAndALetterPicks)
{
    FlexGrid &g = pars();
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, parcol::Style);
    QComboBox *style = window->editorWidgets().list(GridKind::Parameters, EditorKind::Style);
    ASSERT_TRUE(style->isVisible());
    EXPECT_EQ(style->count(), 4);
    EXPECT_EQ(style->currentText(), "Hex");
    ASSERT_TRUE(style->view()->isVisible()) << "the list drops down at once";
    QApplication::processEvents();
    // Offscreen the pop-up is a window of its own: draw it where it stands.
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    painter.drawPixmap(window->mapFromGlobal(style->view()->window()->mapToGlobal(QPoint())),
                       style->view()->window()->grab());
    painter.end();
    save(picture, QStringLiteral("aoid-editor-style-list.png"));

    style->hidePopup();
    style->setFocus();
    QTest::keyClick(style, Qt::Key_D);
    EXPECT_FALSE(style->isVisible());
    EXPECT_EQ(g.TextMatrix(speed, parcol::Style), "Decimal");
    EXPECT_EQ(g.TextMatrix(speed, parcol::Default), "255");
}

TEST_F(DefinitionEditors, EscapeWritesNothingAndDescriptionKeepsItsLines)
{
    FlexGrid &g = pars();
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, parcol::Default);
    QLineEdit *value = line(EditorKind::Default);
    ASSERT_TRUE(value->isVisible());
    QTest::keyClicks(value, QStringLiteral("-7"));
    QTest::keyClick(value, Qt::Key_Escape);
    EXPECT_TRUE(value->isVisible()) << "Escape leaves a default's editor open";
    EXPECT_EQ(value->text(), "16#0000_00FF-7");
    EXPECT_EQ(g.TextMatrix(speed, parcol::Default), "16#0000_00FF");
    QTest::keyClick(value, Qt::Key_Backspace);
    QTest::keyClick(value, Qt::Key_Backspace);
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_FALSE(value->isVisible());
    EXPECT_EQ(g.TextMatrix(speed, parcol::Default), "16#0000_00FF");

    click(speed, parcol::Description);
    QPlainTextEdit *text = window->editorWidgets().description(GridKind::Parameters);
    ASSERT_TRUE(text->isVisible());
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("one"));
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("two"));
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_TRUE(text->isVisible()) << "Tab does not leave a description";
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(g.TextMatrix(speed, parcol::Description), "one\ntwo");
}

// A click or F2 on a Default cell opens its editor with the caret after
// the last character and nothing selected: Backspace takes one character
// off, and Right at the end goes on to the Style cell.
TEST_F(DefinitionEditors, ADefaultOpensWithTheCaretAfterItsLastCharacter)
{
    FlexGrid &g = pars();
    const int speed = rowOf(QStringLiteral("Speed"));
    QLineEdit *value = line(EditorKind::Default);
    for (const bool byF2 : {false, true}) {
        SCOPED_TRACE(byF2 ? "F2" : "click");
        if (byF2) {
            g.setFocus();
            g.setRow(speed);
            g.setCol(parcol::Default);
            QTest::keyClick(&g, Qt::Key_F2);
            QApplication::processEvents();
        } else {
            click(speed, parcol::Default);
        }
        ASSERT_TRUE(value->isVisible());
        EXPECT_FALSE(value->hasSelectedText());
        EXPECT_EQ(value->cursorPosition(), value->text().size());
        QTest::keyClick(value, Qt::Key_Right);
        EXPECT_FALSE(value->isVisible()) << "Right at the end leaves for the Style cell";
        EXPECT_EQ(g.Col(), parcol::Style);
    }
    click(speed, parcol::Default);
    QTest::keyClick(value, Qt::Key_Backspace);
    QTest::keyClicks(value, QStringLiteral("E"));
    EXPECT_EQ(value->text(), "16#0000_00FE");
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_FALSE(value->isVisible());
    EXPECT_EQ(g.TextMatrix(speed, parcol::Default), "16#0000_00FE");
}

// A BOOL default is 0 or 1 as written: a click opens the cell's "0" with
// the caret after it, so a "1" typed there makes "01", which Enter refuses
// with the reason, the editor staying open to be mended. A character typed
// on the cell from the grid opens the editor holding that character alone.
TEST_F(DefinitionEditors, ABoolDefaultIsZeroOrOneAsTyped)
{
    FlexGrid &g = pars();
    const int done = rowOf(QStringLiteral("Done"));
    ASSERT_GT(done, 0);
    g.setTopRow(done);
    QApplication::processEvents();
    click(done, parcol::Default);
    QLineEdit *value = line(EditorKind::Default);
    ASSERT_TRUE(value->isVisible());
    ASSERT_EQ(value->text(), "0");
    const QString refusal = QStringLiteral("Failed to set parameter Done default value. A BOOL value is written 0 or 1.");
    dialogs.expectBox(QStringLiteral("Varnholt"), refusal);
    QTest::keyClicks(value, QStringLiteral("1"));
    QTest::keyClick(value, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_TRUE(value->isVisible()) << "the refused value stays to be mended";
    EXPECT_EQ(value->text(), "01");
    QTest::keyClick(value, Qt::Key_Home);
    QTest::keyClick(value, Qt::Key_Delete);
    QTest::keyClick(value, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(value->isVisible());
    EXPECT_EQ(g.TextMatrix(done, parcol::Default), "1");

    g.setFocus();
    g.setRow(done);
    g.setCol(parcol::Default);
    QTest::keyClick(&g, Qt::Key_0);
    QApplication::processEvents();
    ASSERT_TRUE(value->isVisible());
    EXPECT_EQ(value->text(), "0") << "a character typed on the cell replaces what it showed";
    QTest::keyClick(value, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g.TextMatrix(done, parcol::Default), "0");
    EXPECT_EQ(dialogs.boxes().size(), 1);
}

// The new row's Default editor: Enter and Down with nothing typed leave it
// open where it is; the first character begins a parameter whose Default
// cell holds nothing until the value is committed.
TEST_F(DefinitionEditors, TheNewRowsDefaultEditorWaitsForAValue)
{
    FlexGrid &g = pars();
    const int newRow = g.Rows() - 1;
    g.setTopRow(newRow);
    QApplication::processEvents();
    click(newRow, parcol::Default);
    QLineEdit *value = line(EditorKind::Default);
    ASSERT_TRUE(value->isVisible());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
        QTest::keyClick(value, key);
        QApplication::processEvents();
        EXPECT_TRUE(value->isVisible()) << key;
        EXPECT_TRUE(value->hasFocus()) << key;
        EXPECT_EQ(g.Rows(), newRow + 1) << key;
    }
    QTest::keyClicks(value, QStringLiteral("5"));
    EXPECT_EQ(g.Rows(), newRow + 2) << "the row is begun";
    EXPECT_EQ(g.TextMatrix(newRow, parcol::Usage), "Input");
    EXPECT_EQ(g.TextMatrix(newRow, parcol::DataType), "DINT");
    EXPECT_EQ(g.TextMatrix(newRow, parcol::Style), "Decimal");
    EXPECT_EQ(g.TextMatrix(newRow, parcol::Default), "");
    EXPECT_EQ(value->text(), "5");
}

// A row begun by a value typed in the new row's Default editor: Escape
// leaves the editor open with its text; Enter keeps the value, says the row
// still needs its name and closes the editor on the row's Name cell, where
// the grid's Escape takes the begun row away.
TEST_F(DefinitionEditors, EnterLeavesABegunRowsDefaultForTheGridsEscape)
{
    FlexGrid &g = pars();
    const int rows = g.Rows();
    const int newRow = rows - 1;
    g.setTopRow(newRow);
    QApplication::processEvents();
    click(newRow, parcol::Default);
    QLineEdit *value = line(EditorKind::Default);
    ASSERT_TRUE(value->isVisible());
    QTest::keyClicks(value, QStringLiteral("5"));
    ASSERT_EQ(g.Rows(), rows + 1);
    QTest::keyClick(value, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(value->isVisible()) << "Escape leaves a default's editor open";
    EXPECT_EQ(value->text(), "5");
    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Failed to create a new tag. Name is invalid."));
    QTest::keyClick(value, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.boxes().size(), 1);
    EXPECT_FALSE(value->isVisible()) << "Enter closes the editor";
    EXPECT_EQ(g.TextMatrix(newRow, parcol::Default), "5");
    EXPECT_EQ(g.Row(), newRow);
    EXPECT_EQ(g.Col(), parcol::Name);
    ASSERT_TRUE(g.hasFocus());
    QTest::keyClick(&g, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(g.Rows(), rows) << "the grid's Escape drops the begun row";
    EXPECT_FALSE(window->gridState().NewRowBegun);
    EXPECT_FALSE(window->gridState().NewNamePending);
    clickIn(g, 1, parcol::Usage);
    EXPECT_EQ(dialogs.boxes().size(), 1) << "nothing is left waiting for a name";
}

// Escape in the name editor of a row begun on the new row closes the
// editor and leaves the row an unnamed new member, in both grids; a second
// Escape, on the grid, takes the row away.
TEST_F(DefinitionEditors, EscapeInABegunRowsNameEditorLeavesTheRowForTheGridsEscape)
{
    const struct {
        int tab;
        GridKind kind;
        int name;
    } grids[] = {{2, GridKind::Parameters, parcol::Name}, {3, GridKind::LocalTags, ltcol::Name}};
    for (const auto &c : grids) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(c.tab)));
        QApplication::processEvents();
        FlexGrid &g = grid(c.kind);
        const int rows = g.Rows();
        const int newRow = rows - 1;
        g.setTopRow(newRow);
        g.setFocus();
        g.setRow(newRow);
        g.setCol(c.name);
        QTest::keyClick(&g, Qt::Key_Q);
        QLineEdit *name = window->editorWidgets().lineEdit(c.kind, EditorKind::Name);
        ASSERT_TRUE(name->isVisible());
        ASSERT_EQ(g.Rows(), rows + 1);
        QTest::keyClick(name, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(name->isVisible());
        EXPECT_EQ(g.Rows(), rows + 1) << "the begun row stays";
        EXPECT_TRUE(window->gridState().NewRowBegun);
        EXPECT_TRUE(window->gridState().NewNamePending);
        ASSERT_TRUE(g.hasFocus());
        QTest::keyClick(&g, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(g.Rows(), rows);
        EXPECT_EQ(g.TextMatrix(newRow, c.name), "");
        EXPECT_FALSE(window->gridState().NewRowBegun);
        EXPECT_FALSE(window->gridState().NewNamePending);
        // Nothing is left waiting for a name: a click elsewhere is taken
        // without a box.
        clickIn(g, 1, c.name + 1);
        EXPECT_EQ(dialogs.boxes().size(), 0);
    }
}

// Ctrl+Enter stores a description and leaves the grid scrolled where the
// student was, not back at its first columns.
TEST_F(DefinitionEditors, CtrlEnterInADescriptionKeepsTheGridsColumns)
{
    FlexGrid &g = pars();
    const int speed = rowOf(QStringLiteral("Speed"));
    g.setLeftCol(parcol::Style);
    QApplication::processEvents();
    const int left = g.LeftCol();
    ASSERT_GT(left, parcol::Name);
    click(speed, parcol::Description);
    QPlainTextEdit *text = window->editorWidgets().description(GridKind::Parameters);
    ASSERT_TRUE(text->isVisible());
    QTest::keyClicks(text, QStringLiteral(" fast"));
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(g.TextMatrix(speed, parcol::Description), "rpm fast");
    EXPECT_EQ(g.LeftCol(), left);
}

// A DINT parameter kept with the radix ASCII shows its value in the
// Default cell, not an empty cell.
TEST_F(DefinitionEditors, AnAsciiParameterShowsItsValue)
{
    sim.Types.AOIPars.appendRows({deffixture::par(QStringLiteral("Mixer"), QStringLiteral("Code"), QStringLiteral("DINT"),
                                                  QStringLiteral("Input"), {}, QStringLiteral("ASCII"), QStringLiteral("false"),
                                                  QStringLiteral("true"), QStringLiteral("'$00$00$00A'"))});
    window = &showAOIDefinition(forms, sim, nullptr, 1, hooks);
    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(2)));
    QApplication::processEvents();
    const int code = rowOf(QStringLiteral("Code"));
    ASSERT_GT(code, 0);
    EXPECT_EQ(pars().TextMatrix(code, parcol::Default), "65");
}

TEST_F(DefinitionEditors, AnotherTabKeepsWhatTheEditorHolds)
{
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, parcol::Default);
    QLineEdit *value = line(EditorKind::Default);
    value->selectAll();
    QTest::keyClicks(value, QStringLiteral("-12"));
    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(3)));
    QApplication::processEvents();
    EXPECT_FALSE(value->isVisible());
    EXPECT_EQ(pars().TextMatrix(speed, parcol::Default), "-12");
}

TEST_F(DefinitionEditors, RightClickOnAnEditorShowsTheGridsMenuForItsCell)
{
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, parcol::Default);
    QLineEdit *value = line(EditorKind::Default);
    ASSERT_TRUE(value->isVisible());
    menus.dismiss();
    QTest::mouseClick(value, Qt::RightButton);
    ASSERT_EQ(menus.shown().size(), 1U);
    EXPECT_EQ(menus.shown()[0].menu, "menu_AOIPars");
    EXPECT_EQ(window->MenuType(), "Cell4");
    EXPECT_TRUE(value->isVisible()) << "the editor stays open under the menu";

    click(speed, parcol::Description);
    QPlainTextEdit *text = window->editorWidgets().description(GridKind::Parameters);
    ASSERT_TRUE(text->isVisible());
    EXPECT_LE(text->geometry().right(), pars().viewport()->width()) << "the description editor stays in view";
    menus.dismiss();
    QTest::mouseClick(text->viewport(), Qt::RightButton);
    ASSERT_EQ(menus.shown().size(), 2U);
    EXPECT_EQ(window->MenuType(), "Cell8");
}

// Insert Parameter chosen while the name editor is open on a row: the
// editor keeps its text for its own row, and the inserted row above it is
// the empty pending one that Escape takes out again, whether the menu came
// from the editor or from the grid cell under it.
TEST_F(DefinitionEditors, InsertParameterWithTheNameEditorOpenInsertsAnEmptyRow)
{
    for (const bool onEditor : {true, false}) {
        SCOPED_TRACE(onEditor ? "menu of the editor" : "menu of the grid cell");
        FlexGrid &g = pars();
        const int speed = rowOf(QStringLiteral("Speed"));
        const int rows = g.Rows();
        click(speed, parcol::Name);
        QLineEdit *name = line(EditorKind::Name);
        ASSERT_TRUE(name->isVisible());
        menus.choose(0); // Insert Parameter
        if (onEditor) {
            QTest::mouseClick(name, Qt::RightButton);
        } else {
            QTest::mousePress(g.viewport(), Qt::RightButton, {}, at(speed, parcol::Name));
            QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, at(speed, parcol::Name));
        }
        QApplication::processEvents();
        ASSERT_EQ(g.Rows(), rows + 1);
        EXPECT_EQ(g.TextMatrix(speed, parcol::Name).trimmed(), "");
        EXPECT_EQ(g.TextMatrix(speed, parcol::Usage), "Input");
        EXPECT_EQ(g.TextMatrix(speed + 1, parcol::Name).trimmed(), "Speed");
        EXPECT_EQ(g.Row(), speed);
        EXPECT_EQ(g.Col(), parcol::Name);
        ASSERT_TRUE(g.hasFocus());
        QTest::keyClick(&g, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(g.Rows(), rows) << "Escape takes the inserted row out";
        EXPECT_EQ(rowOf(QStringLiteral("Speed")), speed);
        EXPECT_EQ(g.TextMatrix(speed, parcol::Name).trimmed(), "Speed");
    }
}

// Escape in a Description cell's editor cancels that editor alone, in both
// grids, also after the editor's right-click menu: the window, its grid
// and what the grid holds stay; a second Escape on the grid changes nothing.
TEST_F(DefinitionEditors, EscapeInADescriptionEditorLeavesTheWindowOpen)
{
    const struct {
        int tab;
        GridKind kind;
        FlexGrid *grid;
        int description;
    } grids[] = {
        {2, GridKind::Parameters, window->MSFlexGrid1, parcol::Description},
        {3, GridKind::LocalTags, window->MSFlexGrid2, ltcol::Description},
    };
    for (const auto &c : grids) {
        for (const bool afterMenu : {false, true}) {
            SCOPED_TRACE("tab " + std::to_string(c.tab) + (afterMenu ? " after the menu" : ""));
            ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(c.tab)));
            QApplication::processEvents();
            FlexGrid &g = *c.grid;
            const int rows = g.Rows();
            const QString before = g.TextMatrix(1, c.description);
            const QPoint cell(g.ColPos(c.description) / 15 + 20, g.RowPos(1) / 15 + 9);
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell);
            QApplication::processEvents();
            QPlainTextEdit *text = window->editorWidgets().description(c.kind);
            ASSERT_TRUE(text->isVisible());
            QTest::keyClicks(text, QStringLiteral("note"));
            if (afterMenu) {
                menus.dismiss();
                QTest::mouseClick(text->viewport(), Qt::RightButton);
                QApplication::processEvents();
            }
            QTest::keyClick(text, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_TRUE(window->isVisible());
            EXPECT_FALSE(text->isVisible());
            EXPECT_EQ(g.TextMatrix(1, c.description), before);
            EXPECT_EQ(g.Rows(), rows);
            ASSERT_TRUE(g.hasFocus());
            QTest::keyClick(&g, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(g.Rows(), rows);
        }
    }
}

TEST_F(DefinitionEditors, ScrollMovesClosesOrRefuses)
{
    FlexGrid &g = pars();
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, parcol::Default);
    QLineEdit *value = line(EditorKind::Default);
    const int y = value->y();
    g.setTopRow(2);
    QApplication::processEvents();
    EXPECT_TRUE(value->isVisible());
    EXPECT_EQ(value->y(), y - g.RowHeight(1) / 15) << "the editor follows its cell";
    value->selectAll();
    QTest::keyClicks(value, QStringLiteral("12"));
    g.setTopRow(speed + 2);
    QApplication::processEvents();
    EXPECT_FALSE(value->isVisible()) << "its row left the view";
    EXPECT_EQ(g.TextMatrix(speed, parcol::Default), "12") << "the scroll committed it";

    // A begun row without a name may not scroll away.
    const int newRow = g.Rows() - 1;
    g.setTopRow(newRow);
    g.setFocus();
    g.setRow(newRow);
    g.setCol(parcol::Name);
    QTest::keyClick(&g, Qt::Key_X);
    ASSERT_TRUE(line(EditorKind::Name)->isVisible());
    window->cellEditors().setText(QString());
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Name is invalid."));
    g.setTopRow(1);
    QApplication::processEvents();
    EXPECT_TRUE(g.RowIsVisible(newRow)) << "the grid scrolls back to the begun row";
    EXPECT_TRUE(line(EditorKind::Name)->isVisible());
}

// A usage picked on the new row: the list stays on the begun row with the
// focus; Down is refused there, Tab goes on to the Data Type cell, and the
// row, with no editor open, still may not scroll out of view.
TEST_F(DefinitionEditors, UsagePickedOnTheNewRowStaysThereUntilNamed)
{
    FlexGrid &g = pars();
    const int begun = g.Rows() - 1;
    g.setTopRow(begun);
    QApplication::processEvents();
    click(begun, parcol::Usage);
    QComboBox *usage = window->editorWidgets().list(GridKind::Parameters, EditorKind::Usage);
    ASSERT_TRUE(usage->isVisible());
    const QRect place = usage->geometry();
    usage->hidePopup();
    usage->setFocus();
    QTest::keyClick(usage, Qt::Key_O);
    QApplication::processEvents();
    EXPECT_EQ(g.Rows(), begun + 2) << "a fresh new row follows the begun one";
    EXPECT_EQ(g.TextMatrix(begun, parcol::Usage), "Output");
    EXPECT_TRUE(usage->isVisible()) << "the list stays on the begun row";
    EXPECT_TRUE(usage->hasFocus());
    EXPECT_EQ(usage->currentText(), "Output Parameter");
    EXPECT_EQ(usage->geometry().topLeft(), place.topLeft());
    EXPECT_EQ(g.Row(), begun);
    EXPECT_EQ(g.Col(), parcol::Usage);
    save(window->grab(), QStringLiteral("aoid-editor-usage-begun.png"));

    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Name is invalid."));
    QTest::keyClick(usage, Qt::Key_Down);
    EXPECT_TRUE(usage->isVisible());
    EXPECT_EQ(g.Row(), begun);

    QTest::keyClick(usage, Qt::Key_Tab);
    EXPECT_FALSE(usage->isVisible());
    EXPECT_EQ(g.Row(), begun);
    EXPECT_EQ(g.Col(), parcol::DataType);

    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Name is invalid."));
    g.setTopRow(1);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(g.RowIsVisible(begun)) << "the grid scrolls back to the begun row";
}

// The whole road of a new parameter: typed into the cells of the new row,
// left by Tab, picked in the style list, then Apply stores its row.
TEST_F(DefinitionEditors, TypedParameterReachesItsTableRowByApply)
{
    FlexGrid &g = pars();
    const int row = g.Rows() - 1;
    g.setTopRow(row);
    g.setFocus();
    g.setRow(row);
    g.setCol(parcol::Name);
    QTest::keyClick(&g, 'R');
    QTest::keyClicks(line(EditorKind::Name), QStringLiteral("ate"));
    QTest::keyClick(line(EditorKind::Name), Qt::Key_Tab);
    ASSERT_EQ(g.TextMatrix(row, parcol::Name), "    Rate");

    click(row, parcol::DataType);
    QTest::keyClicks(line(EditorKind::DataType), QStringLiteral("REAL"));
    EXPECT_EQ(line(EditorKind::DataType)->text(), "REAL");
    QTest::keyClick(line(EditorKind::DataType), Qt::Key_Tab);
    ASSERT_EQ(g.Col(), parcol::Default);
    QTest::keyClick(&g, '1'); // type-to-edit on the grid
    QTest::keyClicks(line(EditorKind::Default), QStringLiteral(".5"));
    QTest::keyClick(line(EditorKind::Default), Qt::Key_Tab);
    ASSERT_EQ(g.TextMatrix(row, parcol::Default), "1.5");

    click(row, parcol::Style);
    QComboBox *style = window->editorWidgets().list(GridKind::Parameters, EditorKind::Style);
    style->hidePopup();
    style->setFocus();
    QTest::keyClick(style, Qt::Key_F);
    ASSERT_EQ(g.TextMatrix(row, parcol::Style), "Float");
    EXPECT_TRUE(sim.Types.AOIPars.rowsOf(QStringLiteral("Mixer")).size() == 28u) << "nothing stored before Apply";

    window->cmdApply->click();
    const auto rows = sim.Types.AOIPars.rowsOf(QStringLiteral("Mixer"));
    const auto rate = std::find_if(rows.begin(), rows.end(),
                                   [this](std::size_t r) { return sim.Types.AOIPars[r][parfield::Name] == u"Rate"; });
    ASSERT_NE(rate, rows.end());
    const AOIParRow &stored = sim.Types.AOIPars[*rate];
    EXPECT_EQ(stored[parfield::DataType], "REAL");
    EXPECT_EQ(stored[parfield::Radix], "Float");
    EXPECT_EQ(stored[parfield::Usage], "Input");
    EXPECT_EQ(stored[parfield::Value], "1.5");
    EXPECT_FALSE(window->cmdApply->isEnabled());
}


// A local TIMER typed on the Local Tags tab's new row is stored with its
// members, so the logic's TON(Dwell,...) finds Dwell.PRE and Dwell.ACC.
TEST_F(DefinitionEditors, ATypedLocalTimerIsStoredWithItsMembers)
{
    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(3)));
    QApplication::processEvents();
    FlexGrid &g = *window->MSFlexGrid2;
    QLineEdit *name = window->editorWidgets().lineEdit(GridKind::LocalTags, EditorKind::Name);
    QLineEdit *type = window->editorWidgets().lineEdit(GridKind::LocalTags, EditorKind::DataType);
    const int row = g.Rows() - 1;
    g.setFocus();
    g.setRow(row);
    g.setCol(ltcol::Name);
    QTest::keyClick(&g, 'D');
    QTest::keyClicks(name, QStringLiteral("well"));
    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_EQ(g.TextMatrix(row, ltcol::Name).trimmed(), "Dwell");
    const QPoint cell(g.ColPos(ltcol::DataType) / 15 + 5, g.RowPos(row) / 15 + 9);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, cell);
    QApplication::processEvents();
    ASSERT_TRUE(type->isVisible());
    type->selectAll();
    QTest::keyClicks(type, QStringLiteral("TIMER"));
    QTest::keyClick(type, Qt::Key_Tab);
    ASSERT_EQ(g.TextMatrix(row, ltcol::DataType).trimmed(), "TIMER");

    window->cmdApply->click();
    QApplication::processEvents();
    const std::optional<LocalTagBlock> dwell = LocalTagBlock::find(sim.Types, QStringLiteral("Mixer"), QStringLiteral("Dwell"));
    ASSERT_TRUE(dwell);
    for (const char16_t *member : {u".PRE", u".ACC", u".EN", u".TT", u".DN"})
        EXPECT_NE(dwell->resolve(member), nullptr) << QString::fromUtf16(member).toStdString();
}

// No project file holds a member name over 40 characters: a local tag named
// with 41 is refused on Tab and stays in its editor, 40 pass; a parameter
// renamed to 41 is refused on Enter and keeps its name.
TEST_F(DefinitionEditors, ANameOverFortyCharactersIsRefusedWhereItIsTyped)
{
    const QString tooLong = QStringLiteral("Failed to set tag name. Name is invalid. 40 characters max.");
    const QString forty = QStringLiteral("L") + QString(39, u'x');

    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(3)));
    QApplication::processEvents();
    FlexGrid &locals = *window->MSFlexGrid2;
    QLineEdit *localName = window->editorWidgets().lineEdit(GridKind::LocalTags, EditorKind::Name);
    const int row = locals.Rows() - 1;
    locals.setFocus();
    locals.setRow(row);
    locals.setCol(ltcol::Name);
    QTest::keyClick(&locals, 'L');
    QTest::keyClicks(localName, QString(40, u'x'));
    ASSERT_EQ(localName->text().size(), 41) << "the editor takes every character typed";
    dialogs.expectBox(platform::kAppTitle, tooLong);
    QTest::keyClick(localName, Qt::Key_Tab);
    dialogs.verifyAllShown();
    EXPECT_TRUE(localName->isVisible()) << "the refused name stays in its editor";
    EXPECT_TRUE(locals.TextMatrix(row, ltcol::Name).trimmed().isEmpty());
    QTest::keyClick(localName, Qt::Key_Backspace);
    QTest::keyClick(localName, Qt::Key_Tab);
    EXPECT_EQ(locals.TextMatrix(row, ltcol::Name).trimmed(), forty);

    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(2)));
    QApplication::processEvents();
    FlexGrid &g = pars();
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, parcol::Name);
    QLineEdit *name = line(EditorKind::Name);
    ASSERT_TRUE(name->isVisible());
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("P") + QString(40, u'x'));
    dialogs.expectBox(platform::kAppTitle, tooLong);
    QTest::keyClick(name, Qt::Key_Return);
    dialogs.verifyAllShown();
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(g.TextMatrix(speed, parcol::Name).trimmed(), "Speed");
}

} // namespace

namespace {

// A name character typed into a name editor marks its grid changed at once:
// the "*" on the window and on the tab shown, Apply enabled, before the
// name is written. The passed-over characters, which the check judges on
// the way out, mark nothing; neither does the first keystroke only opening
// the editor on a cell.
TEST_F(DefinitionEditors, ANameCharacterTypedMarksTheGridAtOnce)
{
    struct Case {
        const char *what;
        int tab; // 2 Parameters, 3 Local Tags
        bool newRow;
        QString typed;
        bool marks;
    };
    const Case cases[] = {
        {"passed-over characters on a parameter", 2, false, QStringLiteral(".#$"), false},
        {"passed-over characters on a local tag", 3, false, QStringLiteral("(&'"), false},
        {"a letter on a parameter", 2, false, QStringLiteral("G"), true},
        {"a letter on a local tag", 3, false, QStringLiteral("x"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(c.tab)));
        QApplication::processEvents();
        const GridKind kind = c.tab == 2 ? GridKind::Parameters : GridKind::LocalTags;
        FlexGrid &g = grid(kind);
        const int row = rowIn(g, kind == GridKind::Parameters ? QStringLiteral("Speed") : QStringLiteral("Count"));
        ASSERT_GT(row, 0);
        const QString before = g.TextMatrix(row, 1);
        clickIn(g, row, 1);
        QLineEdit *name = window->editorWidgets().lineEdit(kind, EditorKind::Name);
        ASSERT_TRUE(name->isVisible());
        name->end(false);
        QTest::keyClicks(name, c.typed);
        EXPECT_EQ(window->windowTitle().endsWith(u'*'), c.marks);
        EXPECT_EQ(window->TabStrip2->caption(c.tab).endsWith(u'*'), c.marks);
        EXPECT_EQ(window->cmdApply->isEnabled(), c.marks);
        EXPECT_EQ(g.TextMatrix(row, 1), before) << "the cell waits for the commit";
        QTest::keyClick(name, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(g.TextMatrix(row, 1), before);
    }
}

} // namespace

namespace {

// A parameter begun on the new row whose name is still empty may not be
// left for another tab: the box says so, the Parameters tab stays in
// front, the name editor stands over the row's Name cell again and the
// grid keeps the focus. With the name editor closed by Escape, or still
// open with its name typed and erased, alike.
TEST_F(DefinitionEditors, AnotherTabIsRefusedWhileABegunParameterHasNoName)
{
    for (const bool escaped : {true, false}) {
        SCOPED_TRACE(escaped ? "name editor closed by Escape" : "name typed and erased");
        ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(2)));
        window->activateWindow();
        QApplication::processEvents();
        FlexGrid &g = pars();
        const int begun = g.Rows() - 1;
        g.setTopRow(begun);
        click(begun, parcol::Name);
        QLineEdit *name = line(EditorKind::Name);
        ASSERT_TRUE(name->isVisible());
        QTest::keyClick(name, 'z');
        QTest::keyClick(name, Qt::Key_Backspace);
        auto *bar = window->TabStrip2->findChild<QTabBar *>();
        ASSERT_NE(bar, nullptr);
        if (escaped) {
            // Escape in the name editor closes it: the begun row still
            // waits for its name.
            QTest::keyClick(name, Qt::Key_Escape);
            QApplication::processEvents();
            ASSERT_FALSE(name->isVisible());
            EXPECT_EQ(g.Rows(), begun + 2);
        }
        ASSERT_TRUE(window->gridState().NewNamePending);

        dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Tag name is empty."));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QApplication::processEvents();
        dialogs.verifyAllShown();
        EXPECT_EQ(window->TabStrip2->selectedIndex(), 2);
        EXPECT_TRUE(g.isVisible());
        EXPECT_FALSE(window->txtName->hasFocus());
        EXPECT_TRUE(g.hasFocus());
        EXPECT_EQ(g.Row(), begun);
        EXPECT_EQ(g.Col(), parcol::Name);
        EXPECT_TRUE(name->isVisible()) << "the name editor is back over the begun row";
        EXPECT_TRUE(name->text().isEmpty());

        // Escape on the grid removes the begun row; then the tab may go.
        QTest::keyClick(&g, Qt::Key_Escape);
        EXPECT_FALSE(window->gridState().NewNamePending);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QApplication::processEvents();
        EXPECT_EQ(window->TabStrip2->selectedIndex(), 1);
        EXPECT_TRUE(window->txtName->hasFocus());
    }
}

// A name typed on the new row and erased again still leaves a begun
// parameter: Apply and OK may not store it nameless or drop it without a
// word; the name editor goes back over it.
TEST_F(DefinitionEditors, ApplyAndOKWaitForABegunParametersName)
{
    window->activateWindow();
    FlexGrid &g = pars();
    const int rows = g.Rows();
    g.setTopRow(rows - 1);
    click(rows - 1, parcol::Name);
    QLineEdit *name = line(EditorKind::Name);
    ASSERT_TRUE(name->isVisible());
    QTest::keyClick(name, 'z');
    QTest::keyClick(name, Qt::Key_Backspace);
    for (QPushButton *button : {window->cmdApply, window->cmdOK}) {
        SCOPED_TRACE(button->text().toStdString());
        ASSERT_TRUE(button->isEnabled());
        dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Tag name is empty."));
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        dialogs.verifyAllShown();
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(g.Rows(), rows + 1) << "the begun row stays";
        EXPECT_EQ(g.Row(), rows - 1);
        EXPECT_TRUE(name->isVisible());
        EXPECT_TRUE(g.hasFocus());
        EXPECT_EQ(sim.Types.AOIPars.dataEnd(), tablesBefore.AOIPars.dataEnd()) << "nothing stored";
    }
}


// The Local Tags grid's cell clipboard as the student reaches it: a
// right-click on a cell (its menu dismissed) names the cell, and the Edit
// menu's Copy and Paste act on it. A description pasted opens the
// description editor with the copied text, in a window that takes the keys
// again (the Edit menu left the main window active): Escape there closes
// the editor and keeps the window, with nothing written. A type copied
// that way pastes into the new row; a paste of a text that is no type, or
// of nothing at all, is refused saying which text it was, or that nothing
// was copied.
class LocalTagsCellClipboard : public DefinitionEditors {
protected:
    LocalTagsCellClipboard()
    {
        EXPECT_TRUE(platform::ControlStatus(window->TabStrip2->select(3)));
        QApplication::processEvents();
    }
    FlexGrid &tags() { return *window->MSFlexGrid2; }
    void rightClick(int row, int col)
    {
        menus.dismiss();
        QTest::mousePress(tags().viewport(), Qt::RightButton, {}, atIn(tags(), row, col));
        QTest::mouseRelease(tags().viewport(), Qt::RightButton, {}, atIn(tags(), row, col));
        QApplication::processEvents();
    }
    void edit(frmAOID::EditCommand command)
    {
        window->editCommand(command, true);
        QApplication::processEvents();
    }
};

TEST_F(LocalTagsCellClipboard, ADescriptionPastedOpensItsEditorWithTheCopiedText)
{
    FlexGrid &g = tags();
    const int count = rowIn(g, QStringLiteral("Count"));
    const int hold = rowIn(g, QStringLiteral("Hold"));
    ASSERT_EQ(g.TextMatrix(count, ltcol::Description), "parts");
    rightClick(count, ltcol::Description);
    edit(frmAOID::EditCommand::Copy);
    EXPECT_EQ(window->commands().cellClip(GridKind::LocalTags), "parts");

    // The Edit menu is the main window's: it is the active one when the
    // command runs.
    QWidget mainWindow;
    mainWindow.show();
    rightClick(hold, ltcol::Description);
    mainWindow.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    edit(frmAOID::EditCommand::Paste);
    QPlainTextEdit *description = window->editorWidgets().description(GridKind::LocalTags);
    ASSERT_TRUE(description->isVisible());
    EXPECT_EQ(description->toPlainText(), "parts");
    EXPECT_EQ(g.TextMatrix(hold, ltcol::Description), QString()) << "the editor writes the cell when it finishes";
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << "the keys go to the editor the paste opened";
    EXPECT_EQ(QApplication::focusWidget(), description);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible()) << "Escape closes the editor, not the window";
    EXPECT_FALSE(description->isVisible());
    EXPECT_EQ(g.TextMatrix(hold, ltcol::Description), QString());
    EXPECT_FALSE(window->windowTitle().endsWith(u'*'));
}

TEST_F(LocalTagsCellClipboard, ATypePastedIntoTheNewRowAndTheRefusals)
{
    struct Case {
        const char *what;
        const char *copiedFrom; // the local tag whose cell is copied; null: none
        int copiedCol;
        const char *box;        // a fragment of the refusal; null: none
        const char *typeAfter;  // the new row's Data Type afterwards
    };
    // In this order: the clipboard keeps what the case before copied.
    const Case cases[] = {
        {"nothing copied", nullptr, 0,
         "Nothing to paste into the cell: the cell clipboard of the Local Tags grid is empty. Right-click a cell "
         "and choose Edit > Copy to copy its text; Copy in the cell's own menu copies its whole row.",
         ""},
        {"a description is no type", "Count", ltcol::Description,
         "Data type could not be found.\r\n\r\nThe text pasted is \"parts\", the text last copied from a cell.",
         ""},
        {"a type copied from a Data Type cell", "Hold", ltcol::DataType, nullptr, "TIMER"},
    };
    FlexGrid &g = tags();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int rows = g.Rows();
        if (c.copiedFrom) {
            rightClick(rowIn(g, QString::fromLatin1(c.copiedFrom)), c.copiedCol);
            edit(frmAOID::EditCommand::Copy);
        }
        rightClick(rows - 1, ltcol::DataType);
        if (c.box)
            dialogs.expectBoxContaining(platform::kAppTitle, QString::fromLatin1(c.box));
        edit(frmAOID::EditCommand::Paste);
        dialogs.verifyAllShown();
        EXPECT_EQ(g.TextMatrix(rows - 1, ltcol::DataType), QString::fromLatin1(c.typeAfter));
        EXPECT_EQ(g.Rows(), c.box ? rows : rows + 1) << "a pasted type takes the new row into use";
        window->cellEditors().reset();
    }
}

// The picker button of a Data Type cell lives while its cell is the current
// cell: Copy from the cell's own menu marks the row (the current cell goes
// to the row header), and a paste that takes the new row into use moves on
// again; neither leaves the button drawn in the cell it left.
TEST_F(LocalTagsCellClipboard, APickerButtonStaysOnlyWithTheCurrentCell)
{
    FlexGrid &g = tags();
    const int hold = rowIn(g, QStringLiteral("Hold"));
    rightClick(hold, ltcol::DataType);
    EXPECT_TRUE(pictureAt(g, hold, ltcol::DataType)) << "the current cell shows its button";
    menus.choose(4); // Copy: the row
    QTest::mousePress(g.viewport(), Qt::RightButton, {}, atIn(g, hold, ltcol::DataType));
    QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, atIn(g, hold, ltcol::DataType));
    QApplication::processEvents();
    EXPECT_NE(g.Col(), ltcol::DataType);
    EXPECT_FALSE(pictureAt(g, hold, ltcol::DataType)) << "the row menu moved the current cell off it";
    edit(frmAOID::EditCommand::Copy); // the Data Type of Hold, the menu's cell
    EXPECT_EQ(window->commands().cellClip(GridKind::LocalTags), "TIMER");

    const int newRow = g.Rows() - 1;
    rightClick(newRow, ltcol::DataType);
    edit(frmAOID::EditCommand::Paste);
    EXPECT_EQ(g.TextMatrix(newRow, ltcol::DataType), "TIMER");
    EXPECT_FALSE(pictureAt(g, hold, ltcol::DataType));
    for (int r = 1; r < g.Rows(); ++r)
        for (int col : {ltcol::DataType, ltcol::Style, ltcol::Description})
            if (r != g.Row() || col != g.Col()) {
                EXPECT_FALSE(pictureAt(g, r, col)) << r << "," << col;
            }
    window->cellEditors().reset();
}

} // namespace

namespace {

// A local tag's type refused by Tab, then Escape: the refusal is not said
// again, and the tag keeps the type it had.
TEST_F(LocalTagsCellClipboard, EscapeDropsARefusedTypeWithoutASecondBox)
{
    FlexGrid &g = tags();
    const int count = rowIn(g, QStringLiteral("Count"));
    clickIn(g, count, ltcol::DataType);
    QLineEdit *type = window->editorWidgets().lineEdit(GridKind::LocalTags, EditorKind::DataType);
    ASSERT_TRUE(type->isVisible());
    type->selectAll();
    QTest::keyClicks(type, QStringLiteral("DINT3]"));
    dialogs.expectBox(platform::kAppTitle,
                      QStringLiteral("Failed to set tag Count data type. Name, size, or format of dimensions specified "
                                     "for this tag or type is invalid. Need opening bracket."));
    QTest::keyClick(type, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_TRUE(type->isVisible()) << "the refused type stays to be mended";
    QTest::keyClick(type, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.boxes().size(), 1) << "Escape says nothing more";
    EXPECT_FALSE(type->isVisible());
    EXPECT_EQ(g.TextMatrix(count, ltcol::DataType), "DINT");
}

} // namespace

namespace {

// A sideways scroll of the Local Tags grid takes an open Default editor
// along with its cell, so it never stands over another column.
TEST_F(LocalTagsCellClipboard, ASidewaysScrollTakesTheEditorAlongWithItsCell)
{
    FlexGrid &g = tags();
    const int count = rowIn(g, QStringLiteral("Count"));
    clickIn(g, count, ltcol::Default);
    QLineEdit *value = window->editorWidgets().lineEdit(GridKind::LocalTags, EditorKind::Default);
    ASSERT_TRUE(value->isVisible());
    g.setLeftCol(ltcol::DataType);
    QApplication::processEvents();
    ASSERT_TRUE(value->isVisible());
    EXPECT_EQ(value->x(), g.ColPos(ltcol::Default) / 15);
}

// Leaving a description that was only looked at marks nothing changed.
TEST_F(DefinitionEditors, ADescriptionLeftUnchangedMarksNothing)
{
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, parcol::Description);
    QPlainTextEdit *text = window->editorWidgets().description(GridKind::Parameters);
    ASSERT_TRUE(text->isVisible());
    click(rowOf(QStringLiteral("Done")), parcol::Name);
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(window->windowTitle().endsWith(u'*'));
    EXPECT_FALSE(window->cmdApply->isEnabled());
}

} // namespace
