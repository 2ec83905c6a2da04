// The data type editor on the main window's Edit menu: its focus states
// give the menu the editor's items, the member commands reach it only
// while it owns the set, and its close gives the work area's set back.

#include "platform/controls/flexgrid.h"
#include "platform/forms/formregistry.h"
#include "platform/controls/popupmenu.h"
#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/tags/windows/udteditor/udteditmenu.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/windows/udteditor/frmudt.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Matches by prefix because a caption goes on with blanks and the shortcut's name after its label.
// The ampersand belongs to the text and must be given. The result is null when no action matches,
// but a hidden action is still found.
QAction *itemNamed(QMenu &menu, const QString &prefix)
{
    for (QAction *action : menu.actions())
        if (action->text().startsWith(prefix))
            return action;
    return nullptr;
}

// Opens the data type editor on a type with three members and wires it to the main window's Edit
// menu, so a focus change or a grid click in the editor can be followed in the window's menu.
class DataTypeEditMenu : public ::testing::Test {
protected:
    DataTypeEditMenu()
    {
        // The table is flat: a row with the type's name comes first and its members follow, one
        // row apiece. The order gives the grid rows used below: Speed 1, Running 2, Delay 3.
        auto &t = sim.Types.UDTData;
        UDTRow h;
        h[udtfield::Name] = "Motor";
        t.push_back(h);
        for (const char *name : {"Speed", "Running", "Delay"}) {
            UDTRow r;
            r[udtfield::MemberName] = name;
            r[udtfield::DataType] = "DINT";
            r[udtfield::Radix] = "Decimal";
            t.push_back(r);
        }
        editor = &udteditor::showDataTypeEditor(forms, sim, nullptr, [] {});
        wireDataTypeEditMenu(*editor, window);
        // Expectations rather than assertions, since a fatal assertion returns a value-less result
        // and cannot be used in a constructor.
        EXPECT_TRUE(editor->GetUDTProps("Motor"));
        editor->activateWindow();
        // Qt gives keyboard focus only within the active window, so without this wait the setFocus
        // calls in the tests might change nothing.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
    }

    void pressRowHeader(int row)
    {
        // Grid positions are in twips, 15 to the pixel. A row starting at 480 twips is clicked at
        // y = 480 / 15 + 5 = 37, just inside its top edge, and x = 5 falls in the header column.
        platform::FlexGrid &g = *editor->MSFlexGrid1;
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(5, g.RowPos(row) / 15 + 5));
    }

    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    frmVarnholt window{sim};
    platform::FormRegistry forms;
    udteditor::frmUDT *editor = nullptr;
};

TEST_F(DataTypeEditMenu, FocusStatesSetTheItemsAndTheCommandsReachTheMembers)
{
    QMenu &edit = window.editMenu();
    editor->txtName->setFocus();
    QApplication::processEvents();
    ASSERT_NE(itemNamed(edit, "&Delete Members"), nullptr);
    EXPECT_FALSE(itemNamed(edit, "&Delete Members")->isEnabled()) << "StartUp";
    EXPECT_FALSE(itemNamed(edit, "&Undo")->isEnabled());
    EXPECT_TRUE(itemNamed(edit, "Co&ntroller Properties")->isEnabled());
    // The ladder's item stays in the menu but hidden, so it is found and then checked for
    // visibility.
    ASSERT_NE(itemNamed(edit, "&Edit Ladder Element"), nullptr);
    EXPECT_FALSE(itemNamed(edit, "&Edit Ladder Element")->isVisible());

    // A disabled button cannot take the focus, so it is enabled by hand first.
    editor->cmdMoveUp->setEnabled(true);
    editor->cmdMoveUp->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(itemNamed(edit, "Cu&t")->isEnabled()) << "cmd";
    EXPECT_FALSE(itemNamed(edit, "&Insert Member")->isEnabled());

    pressRowHeader(2);
    // Asserted because trigger() on a disabled action does nothing, and the member checks below
    // would then fail for a misleading reason.
    ASSERT_TRUE(itemNamed(edit, "&Delete Members")->isEnabled()) << "SelRow";
    const QDir dir = QDir::current();
    edit.popup(QPoint(0, 0));
    EXPECT_TRUE(edit.grab().save(dir.filePath(QStringLiteral("editmenu-datatypeeditor.png"))));
    edit.hide();
    itemNamed(edit, "&Delete Members")->trigger();
    // A reference to the live list: it holds Speed and Delay after the deletion, and the size read
    // after the insertion below is the new one.
    const auto &members = editor->editor().model().members;
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1].name, "Delay");
    EXPECT_EQ(editor->windowTitle(), "Data Type: Motor*");
    itemNamed(edit, "&Insert Member")->trigger();
    EXPECT_EQ(members.size(), 3u);
}

TEST_F(DataTypeEditMenu, TheLadderSetNeverReachesTheEditorAndTheCloseRestoresIt)
{
    pressRowHeader(1);
    ASSERT_NE(itemNamed(window.editMenu(), "&Delete Members"), nullptr);
    // The work area takes the set back: Cut is the ladder's again although
    // the editor stays open with a row selected.
    window.workArea().ladderShown();
    itemNamed(window.editMenu(), "Cu&t")->trigger();
    EXPECT_TRUE(editor->editor().model().UDTMembersClip.empty()
                || editor->editor().model().UDTMembersClip.front().name.isEmpty());
    // All three members remain although a row is still selected in the editor, so the ladder's Cut
    // did not act on it.
    EXPECT_EQ(editor->editor().model().members.size(), 3u);

    pressRowHeader(1);
    EXPECT_EQ(window.workArea().editMenu().current(), EditSet::DataTypeEditor);
    // Hiding the window is enough to count as its close and hand the set back.
    editor->hide();
    EXPECT_EQ(window.workArea().editMenu().current(), EditSet::Ladder);
    ASSERT_NE(itemNamed(window.editMenu(), "&Edit Ladder Element"), nullptr);
    EXPECT_TRUE(itemNamed(window.editMenu(), "&Edit Ladder Element")->isVisible());
    EXPECT_EQ(itemNamed(window.editMenu(), "&Delete Members"), nullptr);
}

TEST_F(DataTypeEditMenu, TheCellPopUpSetsCutCopyAndPaste)
{
    QMenu &edit = window.editMenu();
    platform::FlexGrid &g = *editor->MSFlexGrid1;
    const auto rightClick = [&g](int row, int col) {
        QTest::mouseClick(g.viewport(), Qt::RightButton, {}, QPoint(g.ColPos(col) / 15 + 10, g.RowPos(row) / 15 + 5));
    };
    editor->txtName->setFocus();
    QApplication::processEvents();
    // Paste starts enabled, so finding it greyed below shows that the pop-up changed it.
    ASSERT_TRUE(itemNamed(edit, "&Paste")->isEnabled());

    // Nothing copied, nothing selected in the name editor.
    platform::ScriptedPopupPresenter popups;
    editor->txtGetName->deselect();
    // The items reflect the moment the pop-up opens, before the choice is carried out. Paste is
    // therefore still grey after this Copy, and turns on only with the next pop-up.
    popups.choose(1); // Copy "Speed"
    rightClick(1, 1);
    EXPECT_FALSE(itemNamed(edit, "Cu&t")->isEnabled());
    EXPECT_FALSE(itemNamed(edit, "&Copy")->isEnabled());
    EXPECT_FALSE(itemNamed(edit, "&Paste")->isEnabled());

    // A cell copied and the text selected in the open name editor: all three.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(g.ColPos(1) / 15 + 10, g.RowPos(2) / 15 + 5));
    ASSERT_TRUE(editor->txtGetName->isVisible());
    editor->txtGetName->selectAll();
    popups.dismiss();
    QTest::mouseClick(editor->txtGetName, Qt::RightButton);
    EXPECT_TRUE(itemNamed(edit, "Cu&t")->isEnabled());
    EXPECT_TRUE(itemNamed(edit, "&Paste")->isEnabled());

    // The work area's set owns the menu again: the pop-up leaves it alone.
    window.workArea().ladderShown();
    // With nothing selected the editor would grey Cut, as it did above; Cut staying enabled shows
    // that the ladder's set was not touched.
    editor->txtGetName->deselect();
    rightClick(2, 1);
    EXPECT_TRUE(itemNamed(edit, "Cu&t")->isEnabled());
    EXPECT_TRUE(itemNamed(edit, "&Paste")->isEnabled());
}

} // namespace
} // namespace varnholt
