// The Edit Tags grid's context menus: the clipboard items by the clicked
// row, the captions a row header gives, the column menu's check marks and
// the grid area each request records.

#include "simulator/aoi/edit/editmenus.h"

#include <gtest/gtest.h>

using namespace varnholt::aoiedit;

namespace {

// The cut flag stands for Cut, Copy and Delete together, which the test expects to be enabled or
// disabled as one.
struct ClipCase {
    const char *label;
    MenuRow row;
    bool cut, paste;
};

// EnableIn and EnableOut are level-one rows with a filled clipboard, yet they get no item, so the
// name alone decides there. Paste needs both the new-row line and records on the clipboard; an
// ordinary parameter gets the other three items but no Paste.
TEST(EditMenus, ClipboardItemsFollowTheClickedRow)
{
    const auto row = [](const char *name, bool newRow, bool levelOne, bool clip) {
        MenuRow r;
        r.name = QString::fromLatin1(name);
        r.newRowLine = newRow;
        r.levelOne = levelOne;
        r.clipboardHolds = clip;
        return r;
    };
    const ClipCase cases[] = {
        {"EnableIn", row("EnableIn", false, true, true), false, false},
        {"EnableOut", row("EnableOut", false, true, true), false, false},
        {"new-row line with records", row("", true, false, true), false, true},
        {"new-row line, empty clipboard", row("", true, false, false), false, false},
        {"a parameter", row("Speed", false, true, true), true, false},
        {"a member row", row("Tmr.PRE", false, false, true), false, false},
    };
    for (const ClipCase &c : cases) {
        // A new menu for each case, so that no enabled state is carried over from the case before.
        platform::PopupMenu menu = rowMenu();
        setClipboardStates(menu, c.row);
        EXPECT_EQ(menu.item(rowitem::Cut)->enabled, c.cut) << c.label;
        EXPECT_EQ(menu.item(rowitem::Copy)->enabled, c.cut) << c.label;
        EXPECT_EQ(menu.item(rowitem::Delete)->enabled, c.cut) << c.label;
        EXPECT_EQ(menu.item(rowitem::Paste)->enabled, c.paste) << c.label;
        EXPECT_FALSE(menu.item(rowitem::PastePassThrough)->enabled) << c.label;
    }
}

TEST(EditMenus, RowHeaderCaptionsNameTheRowAndItsType)
{
    // The type kind picks the third item's caption, and an array's dimensions are left out of it:
    // "Valve[2]" gives "Valve". For the kind Other the caption stays a Trend, enabled for DINT and
    // DINT[10] but not for TIMER.
    struct Case {
        const char *type;
        MenuRow::TypeKind kind;
        const char *item2;
        bool enabled;
    } cases[] = {
        {"DINT", MenuRow::TypeKind::Other, "Trend \"Speed\"", true},
        {"DINT[10]", MenuRow::TypeKind::Other, "Trend \"Speed\"", true},
        {"TIMER", MenuRow::TypeKind::Other, "Trend \"Speed\"", false},
        {"MotorCfg", MenuRow::TypeKind::DataType, "Edit \"MotorCfg\" Data Type", true},
        {"Valve[2]", MenuRow::TypeKind::Instruction, "Edit \"Valve\" Definition", true},
    };
    for (const Case &c : cases) {
        platform::PopupMenu menu = rowMenu();
        EXPECT_EQ(menu.item(0)->caption, u"Monitor Tag");
        MenuRow row;
        row.name = QStringLiteral("Speed");
        row.dataType = QString::fromLatin1(c.type);
        row.typeKind = c.kind;
        setRowCaptions(menu, row);
        EXPECT_EQ(menu.item(0)->caption, u"Monitor \"Speed\"");
        EXPECT_EQ(menu.item(1)->caption, u"Edit \"Speed\" Properties");
        EXPECT_EQ(menu.item(1)->shortcut, u"Alt+Enter");
        EXPECT_EQ(menu.item(2)->caption, QString::fromLatin1(c.item2)) << c.type;
        EXPECT_EQ(menu.item(2)->enabled, c.enabled) << c.type;
        EXPECT_EQ(menu.item(3)->caption, u"Go To Cross Reference for \"Speed\"");
        EXPECT_EQ(menu.item(3)->shortcut, u"Ctrl+E");
        EXPECT_EQ(menu.item(5)->caption, u"Find All \"Speed\"");
    }
}

TEST(EditMenus, ColumnMenuChecksTheShownColumns)
{
    // One width per column, in menu order. A width of 0 means hidden, so only the fourth item,
    // Style, is expected without a check mark.
    const platform::PopupMenu menu = columnMenu({3300, 1080, 1800, 0, 4650});
    const platform::PopupMenu *toggle = menu.find(kToggleMenu);
    // Both assertions end the test at once, because the lines below dereference toggle and read
    // items 0 to 4.
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->count(), 5);
    const bool checked[] = {true, true, true, false, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(toggle->item(i)->checked, checked[i]) << i;
    EXPECT_EQ(toggle->item(3)->caption, u"Style");
}

TEST(EditMenus, MenuTypeNamesTheArea)
{
    // The arguments are the row, the column and the text recorded before. Row 0 with column 3
    // gives "Row0" and row 4 with column 0 gives "Col0", so the number is that of the header
    // clicked, not of the other coordinate. Column 7 gives no name of its own: the earlier text,
    // "Cell2", comes back unchanged.
    EXPECT_EQ(menuTypeFor(0, 0, QStringLiteral("x")), u"All");
    EXPECT_EQ(menuTypeFor(0, 3, QStringLiteral("x")), u"Row0");
    EXPECT_EQ(menuTypeFor(4, 0, QStringLiteral("x")), u"Col0");
    EXPECT_EQ(menuTypeFor(4, 5, QStringLiteral("x")), u"Cell5");
    EXPECT_EQ(menuTypeFor(4, 7, QStringLiteral("Cell2")), u"Cell2");
}

} // namespace
