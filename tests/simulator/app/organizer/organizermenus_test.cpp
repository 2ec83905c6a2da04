#include "simulator/app/organizer/organizermenus.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace varnholt;

namespace {

// Each menu's name, item count (submenu items included) and disabled items.
struct MenuCase {
    OrgMenu menu;
    const char *name;
    int rows;
    QStringList disabled; // "array(index)"
};

const MenuCase kMenus[] = {
    {OrgMenu::RCControl, "mnuRCControl", 10, {}},
    {OrgMenu::RCContTags, "mnuRCContTags", 9, {}},
    {OrgMenu::FaultHandler, "mnuFaultHandler", 8, {}},
    {OrgMenu::Tasks, "mnuTasks", 5, {}},
    {OrgMenu::Unsched, "mnuUnsched", 8, {"mnuUns(5)", "mnuUns(6)", "mnuUns(7)"}},
    {OrgMenu::MotionGr, "mnuMotionGr", 5, {}},
    {OrgMenu::Ungrouped, "mnuUngrouped", 12, {}},
    {OrgMenu::AddOnInstrs, "mnuAddOnInstrs", 6, {"mnuAddOnI(3)", "mnuAddOnI(4)"}},
    {OrgMenu::DataTypes, "mnuDataTypes", 6, {"mnuDataT(3)", "mnuDataT(4)", "mnuDataT(5)"}},
    {OrgMenu::UserDefnd, "mnuUserDefnd", 6, {"mnuUserD(3)", "mnuUserD(4)"}},
    {OrgMenu::UDStringType, "mnuUDStringType", 6, {"mnuUDST(3)", "mnuUDST(4)", "mnuUDST(5)"}},
    {OrgMenu::AddOnDefnd, "mnuAddOnDefnd", 6, {"mnuAddOnD(3)", "mnuAddOnD(4)", "mnuAddOnD(5)"}},
    {OrgMenu::Trends, "mnuTrends", 7, {"mnuTrs(4)", "mnuTrs(5)"}},
    {OrgMenu::TrOpen, "menu_TrOpen", 10, {"mnuTrOpen(4)"}},
    {OrgMenu::IOConfig, "mnuIOConfig", 5, {}},
    {OrgMenu::EachTask, "mnuEachTask", 13, {}},
    {OrgMenu::EachProg, "mnuEachProg", 27, {}},
    {OrgMenu::EachRoutine, "mnuEachRoutine", 19, {"mnuERout(4)"}},
    {OrgMenu::EUDT, "menu_EUDT", 17, {"mnuEUDT(4)"}},
    {OrgMenu::EAOI, "menu_EAOI", 10, {}},
    {OrgMenu::AOIRout, "menu_AOIRout", 19, {"mnuAOIRout(4)"}},
    {OrgMenu::AOINewLT, "menu_AOINewLT", 12, {}},
    {OrgMenu::AOISubRout, "menu_AOISubRout", 13, {}},
    {OrgMenu::Module, "menuModule", 10, {"mnuMod(2)", "mnuMod(3)", "mnuMod(4)", "mnuMod(5)"}},
};

TEST(OrganizerMenus, NamesSizesAndDisabledItems)
{
    ASSERT_EQ(allMenus().size(), std::size(kMenus));
    for (const MenuCase &c : kMenus) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(menuName(c.menu), QString::fromLatin1(c.name));
        const auto &rows = menuItems(c.menu);
        EXPECT_EQ(int(rows.size()), c.rows);
        QStringList disabled;
        for (const OrgMenuItem &row : rows)
            if (!row.enabled)
                disabled << QStringLiteral("%1(%2)").arg(row.array).arg(row.index);
        EXPECT_EQ(disabled, c.disabled);
    }
}

// Positions are what the handlers dispatch on: every top-level row sits at
// its own index of the built menu, submenus hold their rows in order, and a
// separator can never be chosen.
TEST(OrganizerMenus, BuiltMenusKeepEveryIndex)
{
    for (OrgMenu menu : allMenus()) {
        const platform::PopupMenu built = organizerMenu(menu);
        SCOPED_TRACE(built.name().toStdString());
        EXPECT_EQ(built.name(), menuName(menu));
        int top = 0;
        for (const OrgMenuItem &row : menuItems(menu)) {
            const platform::PopupMenu *owner = row.array == topArray(menu) ? &built : built.find(row.array);
            ASSERT_NE(owner, nullptr) << row.array.toStdString();
            const platform::PopupMenuItem *item = owner->item(row.index);
            ASSERT_NE(item, nullptr);
            if (owner == &built) {
                EXPECT_EQ(row.index, top++);
            }
            EXPECT_EQ(item->isSeparator(), row.caption == u"-");
            EXPECT_EQ(item->enabled, row.enabled);
            if (row.caption == u"-") {
                EXPECT_FALSE(owner->isChoosable(row.index));
            }
            if (!row.submenu.isEmpty()) {
                EXPECT_EQ(item->submenu->name(), row.submenu);
            }
        }
        EXPECT_EQ(built.count(), top);
    }
}

// Only the data type menu's five items and the controller's print of its
// properties carry a real key; every other key name is caption text.
TEST(OrganizerMenus, RealShortcutsOnlyWhereMarked)
{
    QStringList real;
    for (OrgMenu menu : allMenus())
        for (const OrgMenuItem &row : menuItems(menu))
            if (!row.shortcut.isEmpty())
                real << QStringLiteral("%1(%2) %3").arg(row.array).arg(row.index).arg(row.shortcut);
    EXPECT_EQ(real, (QStringList{"mnuRCContEP(3) Ctrl+P", "mnuEUDT(2) Ctrl+X", "mnuEUDT(3) Ctrl+C", "mnuEUDT(4) Ctrl+V",
                                 "mnuEUDT(5) Del", "mnuEUDT(9) Ctrl+E"}));
}

// Captions keep their blank runs exactly; the shown menu splits the key
// name off as a hint.
TEST(OrganizerMenus, CaptionsWithTheirBlankRuns)
{
    const struct {
        OrgMenu menu;
        const char *array;
        int index;
        int blanks;
        const char *label;
        const char *hint;
    } cases[] = {
        {OrgMenu::EachRoutine, "mnuERout", 2, 43, "Cut", "Ctrl+X"},
        {OrgMenu::EachRoutine, "mnuERout", 5, 39, "Delete", "Del"},
        {OrgMenu::EachRoutine, "mnuERout", 16, 30, "Properties", "Alt+Enter"},
        {OrgMenu::EachRoutine, "mnuERPR", 0, 10, "&Routine...", "Ctrl+P"},
        {OrgMenu::RCControl, "mnuRCCont", 5, 15, "Properties", "Alt+Enter"},
        {OrgMenu::RCContTags, "mnuRCContT", 0, 9, "&New Tag...", "Ctrl+W"},
        {OrgMenu::RCContTags, "mnuPTags", 0, 9, "&Tags", "Ctrl+P"},
        {OrgMenu::EachProg, "mnuEProg", 22, 7, "Finalize All Edits in Program", "Ctrl+Shift+F"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const OrgMenuItem *row = nullptr;
        for (const OrgMenuItem &r : menuItems(c.menu))
            if (r.array == QLatin1String(c.array) && r.index == c.index)
                row = &r;
        ASSERT_NE(row, nullptr);
        const QString label = QString::fromLatin1(c.label);
        const QString hint = QString::fromLatin1(c.hint);
        EXPECT_EQ(row->caption, label + QString(c.blanks, u' ') + hint);
        const platform::PopupMenu built = organizerMenu(c.menu);
        const platform::PopupMenu *owner = built.find(QString::fromLatin1(c.array));
        if (!owner)
            owner = &built;
        EXPECT_EQ(owner->item(c.index)->caption, label);
        EXPECT_EQ(owner->item(c.index)->shortcut, hint);
    }
}

} // namespace
