// The Add-On Instruction definition window on the main window's Edit menu:
// the items of each focus context, the commands reaching the control with
// the focus (a text box's text, the grid in front, a cell after a cell
// menu), and the work area's set back when the window hides.

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/tabstrip.h"
#include "platform/forms/formregistry.h"
#include "simulator/aoi/windows/aoiwindow/aoieditmenu.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/app/mainwindow/editmenusets.h"
#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <string>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Checks the Edit menu on two levels: the menu model and the command routing are called directly
// with no window, then a fixture opens the definition window beside a real main window and
// triggers the menu's items. In the fixture tests a click or a focus change sets the menu's state
// through a hook, the item is triggered, and the effect is read from the grid, the text box, the
// clipboards or the work area. The definition window must be active and pending events handled
// before the menu is read, since its state follows the focus.
TEST(AOIEditSet, ContextsTable)
{
    struct Case {
        const char *context;
        bool cut, copy, del, ins, expandEtc;
    };
    const Case cases[] = {
        {"StartUp", true, true, false, false, false}, {"ParsAndLT", false, true, false, false, true},
        {"MSFG1", false, true, false, true, true},    {"cmd", false, false, false, false, true},
        {"SelRow", true, true, true, true, true},     {"SelCol", false, false, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.context);
        EditMenuModel menu;
        menu.apply(EditSet::Tags);
        // Paste starts disabled on the Tags set, so a context that enabled it, or that kept items
        // of the earlier set, fails the Paste check or the count of 17 below.
        menu.setEnabled(kEditPaste, false);
        applyAOIEditState(menu, QString::fromLatin1(c.context));
        EXPECT_EQ(menu.current(), EditSet::AOIEditor);
        EXPECT_EQ(menu.fixedEnabled(kEditCut), c.cut);
        EXPECT_EQ(menu.fixedEnabled(kEditCopy), c.copy);
        EXPECT_EQ(menu.item(7)->enabled, c.del);
        EXPECT_EQ(menu.item(8)->enabled, c.ins);
        for (int i : {14, 15, 16})
            EXPECT_EQ(menu.item(i)->enabled, c.expandEtc) << i;
        EXPECT_FALSE(menu.fixedEnabled(kEditUndo));
        EXPECT_FALSE(menu.fixedEnabled(kEditRedo));
        EXPECT_FALSE(menu.fixedEnabled(kEditPaste)) << "Paste is set by none of them";
        EXPECT_FALSE(menu.item(9)->visible);
        EXPECT_FALSE(menu.item(11)->enabled);
        EXPECT_EQ(menu.count(), 17) << "items 0 to 16, whatever came before";
    }
    // Two contexts follow each other on one model. "MSFG2" is not in the table: it leaves Cut and
    // Copy as SelRow set them but turns off Delete and Insert, which SelRow had enabled.
    EditMenuModel menu;
    applyAOIEditState(menu, QStringLiteral("SelRow"));
    applyAOIEditState(menu, QStringLiteral("MSFG2"));
    EXPECT_TRUE(menu.fixedEnabled(kEditCut) && menu.fixedEnabled(kEditCopy)) << "another context keeps them";
    EXPECT_FALSE(menu.item(7)->enabled || menu.item(8)->enabled);
    EXPECT_EQ(menu.item(7)->caption, QStringLiteral("&Delete") + QString(35, u' ') + QStringLiteral("Del"));
    EXPECT_EQ(menu.item(8)->caption, QStringLiteral("&Insert") + QString(37, u' ') + QStringLiteral("Ins"));
    EXPECT_EQ(menu.item(16)->caption, QStringLiteral("&Select All") + QString(30, u' ') + QStringLiteral("Ctrl+A"));
    // The command is worked out from the caption alone, so the lookup has to cope with the
    // ampersand, the run of spaces and the shortcut text checked above.
    EXPECT_EQ(editCommandOf(menu.item(7)->caption), EditCommand::Delete);
    EXPECT_EQ(editCommandOf(menu.item(8)->caption), EditCommand::Insert);
}

TEST(AOIEditSet, FocusedTextBoxTakesTheClipboardCommands)
{
    EditorState text;
    text.aoiPageInFront = 1;
    text.aoiTextFocus = true;
    EXPECT_EQ(routeEdit(EditCommand::Cut, EditOwner::AOIEditor, text), EditOperation::CutText);
    EXPECT_EQ(routeEdit(EditCommand::Paste, EditOwner::AOIEditor, text), EditOperation::PasteText);
    EXPECT_EQ(routeEdit(EditCommand::Delete, EditOwner::AOIEditor, text), EditOperation::None)
        << "never the members behind the box";
    // The owner decides as well as the state: with the same default state, Collapse All does
    // nothing for the definition window but collapses for the Tags owner.
    EXPECT_EQ(routeEdit(EditCommand::CollapseAll, EditOwner::AOIEditor, {}), EditOperation::None);
    EXPECT_EQ(routeEdit(EditCommand::CollapseAll, EditOwner::Tags, {}), EditOperation::CollapseAll);
}

// Matches the start of the caption, ampersand included, because padding and shortcut text follow
// the name. The first match wins, and the result is null when no caption begins that way.
QAction *itemNamed(QMenu &menu, const QString &prefix)
{
    for (QAction *action : menu.actions())
        if (action->text().startsWith(prefix))
            return action;
    return nullptr;
}

AOIParRow par(const QString &name, const QString &type, const QString &usage)
{
    AOIParRow r;
    // The owner is the name of the definition the fixture adds, and rowsOf("Tank") later counts
    // the parameters by it.
    r[parfield::Owner] = "Tank";
    r[parfield::Name] = name;
    r[parfield::DataType] = type;
    r[parfield::Radix] = "Decimal";
    r[parfield::Required] = "false";
    r[parfield::Usage] = usage;
    r[parfield::Visible] = "false";
    r[parfield::Value] = "0";
    return r;
}

class DefinitionEditMenu : public ::testing::Test {
protected:
    DefinitionEditMenu()
    {
        AOIDefnRow d;
        d[defnfield::Name] = "Tank";
        sim.Types.AOIDefns.appendRows({d});
        // The order here fixes the grid rows the tests click: EnableIn is row 1, EnableOut row 2,
        // Speed row 3 and Flag row 4, below the header in row 0.
        sim.Types.AOIPars.appendRows({par("EnableIn", "BOOL", "Input"), par("EnableOut", "BOOL", "Output"),
                                      par("Speed", "DINT", "Input"), par("Flag", "BOOL", "Output")});
        aoi::DefinitionWindowHooks hooks;
        // The hook has to be in place before the window is shown, because the hooks are handed
        // over in that call.
        hooks.editMenuState = aoiEditMenuHook(forms, window);
        editor = &aoi::showAOIDefinition(forms, sim, nullptr, 1, hooks);
        editor->activateWindow();
        // Keyboard focus needs an active window, so the tests wait for it here. This is an EXPECT
        // because googletest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
    }
    // A failed ASSERT here ends only this helper, not the test that called it. Handling the events
    // lets the focus change of the new tab reach the menu before a test reads it.
    void showTab(int tab)
    {
        ASSERT_TRUE(platform::ControlStatus(editor->TabStrip2->select(tab)));
        QApplication::processEvents();
    }
    // Scales the grid's position down by 15 and steps 6 further in, so the click lands inside the
    // cell and not on its border. A ColPos of 1500 gives x = 100 + 6 = 106.
    QPoint cell(platform::FlexGrid &g, int row, int col)
    {
        return {g.ColPos(col) / 15 + 6, g.RowPos(row) / 15 + 6};
    }
    // Leaves out the header and the last row, which is the one waiting for a new entry. With the
    // four parameters the grid has 6 rows and the loop reads rows 1 to 4.
    QStringList names()
    {
        QStringList out;
        platform::FlexGrid &g = *editor->MSFlexGrid1;
        for (int r = 1; r < g.Rows() - 1; ++r)
            out << g.TextMatrix(r, 1).trimmed();
        return out;
    }

    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    frmVarnholt window{sim};
    // This is the fixture's own registry, not window.forms(). Declared after the main window, it
    // is destroyed first, while the window that the hook refers to still exists.
    platform::FormRegistry forms;
    aoi::frmAOID *editor = nullptr;
};

TEST_F(DefinitionEditMenu, CommandsReachTheFocusedControlOnly)
{
    QMenu &edit = window.editMenu();
    showTab(1); // General: the name box has the focus
    ASSERT_NE(itemNamed(edit, "&Delete"), nullptr);
    EXPECT_TRUE(itemNamed(edit, "Cu&t")->isEnabled()) << "StartUp";
    EXPECT_FALSE(itemNamed(edit, "&Expand All")->isEnabled());
    editor->txtName->selectAll();
    itemNamed(edit, "Cu&t")->trigger();
    EXPECT_EQ(editor->txtName->text(), QString()) << "the box's text was cut";
    itemNamed(edit, "&Paste")->trigger();
    EXPECT_EQ(editor->txtName->text(), "Tank") << "and pasted back";
    // The row clipboard has one row even when nothing was copied, so a size of 1 means untouched.
    // The Copy further down makes it 2, with the member at index 1.
    EXPECT_EQ(sim.Types.AOIParsClip.size(), 1u) << "no member reached the row clipboard";

    // The Parameters grid: a row header pressed selects Speed.
    showTab(2);
    platform::FlexGrid &g = *editor->MSFlexGrid1;
    // Column 0 is the row header. Pressing it selects the whole row, and SelRow is the one context
    // in the table above that enables Delete.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell(g, 3, 0));
    QApplication::processEvents();
    ASSERT_TRUE(itemNamed(edit, "&Delete")->isEnabled()) << "SelRow";
    const QDir dir = QDir::current();
    edit.popup(QPoint(0, 0));
    EXPECT_TRUE(edit.grab().save(dir.filePath(QStringLiteral("editmenu-aoieditor.png"))));
    edit.hide();
    // The menu's own focus went back to the grid: press the header again.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell(g, 3, 0));
    QApplication::processEvents();
    ASSERT_TRUE(itemNamed(edit, "&Delete")->isEnabled());
    itemNamed(edit, "&Copy")->trigger();
    ASSERT_EQ(sim.Types.AOIParsClip.size(), 2u);
    EXPECT_EQ(sim.Types.AOIParsClip[1][parfield::Name].trimmed(), "Speed");
    itemNamed(edit, "&Delete")->trigger();
    EXPECT_EQ(names(), (QStringList{"EnableIn", "EnableOut", "Flag"}));
    EXPECT_EQ(sim.Types.AOIPars.rowsOf("Tank").size(), 4u) << "the tables wait for Apply";
    EXPECT_TRUE(editor->session().ChangedPar);
    EXPECT_TRUE(editor->cmdApply->isEnabled());

    // Paste on the new row brings Speed back.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell(g, g.Rows() - 1, 1));
    itemNamed(edit, "&Paste")->trigger();
    // Speed comes from the row copied before the Delete. It lands where it was pasted, after Flag,
    // not in its old place before it.
    EXPECT_EQ(names(), (QStringList{"EnableIn", "EnableOut", "Flag", "Speed"}));

    // Hidden, the window gives the work area its set back.
    editor->hide();
    EXPECT_NE(window.workArea().editMenu().current(), EditSet::AOIEditor);
}

TEST_F(DefinitionEditMenu, InsertAddsAnEmptyParameterRowAtTheEndAndMarksTheParameters)
{
    showTab(2);
    platform::FlexGrid &g = *editor->MSFlexGrid1;
    const int rowsBefore = g.Rows();
    // The current row is EnableOut: the row still comes at the end, never
    // among the built-in parameters.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell(g, 2, 1));
    QApplication::processEvents();
    QAction *insert = itemNamed(window.editMenu(), "&Insert");
    ASSERT_NE(insert, nullptr);
    ASSERT_TRUE(insert->isEnabled());
    // Apply has to be off beforehand, or finding it enabled later would not show that Insert
    // marked the change.
    ASSERT_FALSE(editor->cmdApply->isEnabled());
    insert->trigger();
    ASSERT_EQ(g.Rows(), rowsBefore + 1);
    EXPECT_EQ(names(), (QStringList{"EnableIn", "EnableOut", "Speed", "Flag", ""}));
    // The last row still waits for a new entry, so the added one is just above it: 6 rows become
    // 7, and the added row is 7 - 2 = 5.
    const int added = g.Rows() - 2;
    for (int col : {1, 2, 3, 4, 5})
        EXPECT_EQ(g.TextMatrix(added, col).trimmed(), QString()) << "column " << col << " is empty";
    EXPECT_EQ(g.Row(), added);
    EXPECT_TRUE(editor->session().ChangedPar);
    EXPECT_TRUE(editor->cmdApply->isEnabled());
    // A second Insert names the row waiting for its name, adding none.
    insert->trigger();
    EXPECT_EQ(g.Rows(), rowsBefore + 1);
    EXPECT_EQ(g.Row(), added);
    // Named, it is a parameter with the usage a new one starts with.
    // The first key opens the name editor, which takes the rest.
    for (const char c : std::string("Flow")) {
        // The focus widget is asked for again for each letter, because the first key moves the
        // focus from the grid to the name editor it opens.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), c);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(added, 1).trimmed(), "Flow");
    // Column 2 was empty when the row was inserted, so the usage was filled in by naming the row.
    EXPECT_EQ(g.TextMatrix(added, 2), "Input");
}

TEST_F(DefinitionEditMenu, AWindowGoneLeavesTheEditMenu)
{
    showTab(1); // the name box's focus hands the menu the window's set and commands
    ASSERT_EQ(window.workArea().editMenu().current(), EditSet::AOIEditor);
    ASSERT_TRUE(forms.unload(QStringLiteral("frmAOID")));
    // Unloading is followed by the actual deletion, so from here the window's memory is gone and
    // the fixture's pointer is cleared with it.
    forms.deleteUnloaded();
    editor = nullptr;
    EXPECT_NE(window.workArea().editMenu().current(), EditSet::AOIEditor);
    // Every click reads the definition window's state first: a menu still
    // holding the gone window's commands would reach freed memory here.
    QAction *copy = itemNamed(window.editMenu(), "&Copy");
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    EXPECT_EQ(sim.Types.AOIParsClip.size(), 1u) << "no member reached the row clipboard";
}

TEST_F(DefinitionEditMenu, CellMenuMakesCopyAndPasteCellCommands)
{
    showTab(2);
    platform::FlexGrid &g = *editor->MSFlexGrid1;
    platform::ScriptedPopupPresenter popups;
    // The answer is queued before the right click that brings the menu up, and closes it with
    // nothing chosen. The menu type is still expected to be set afterwards.
    popups.dismiss();
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, cell(g, 3, 3)); // Speed's Data Type
    ASSERT_EQ(editor->MenuType(), "Cell3");
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell(g, 3, 3));
    itemNamed(window.editMenu(), "&Copy")->trigger();
    // Copy now takes the text of the one cell, DINT, into the cell clipboard of the Parameters
    // grid.
    EXPECT_EQ(editor->commands().cellClip(aoi::GridKind::Parameters), "DINT");
    EXPECT_EQ(sim.Types.AOIParsClip.size(), 1u) << "the row clipboard stays";
}

} // namespace
} // namespace varnholt
