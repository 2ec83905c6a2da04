/*
 * Checks a PopupMenu as plain item data, through showPopup() with scripted answers, and as the
 * QMenu that buildMenu() makes from it. Item positions count from 0 and include separators, hidden
 * items and submenus. A PopupChoice pairs a menu's name with such a position, so the scripted and
 * the Qt route must report the same pair for the same item. A ScriptedPopupPresenter takes the
 * place of popupPresenter() for as long as it lives, so a test creates it before calling
 * showPopup().
 */
#include "platform/controls/popupmenu.h"
#include "platform/controls/qtpopupmenu.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace platform {
namespace {

// A rung menu in miniature: items with hints padded by blanks, a separator,
// a disabled item and the module submenu as its last item.
PopupMenu rungMenu()
{
    // The first argument is the name that a PopupChoice reports, and the second is the menu's
    // caption. For the submenu below, that caption becomes the text of its item in the parent.
    PopupMenu menu("mnuLHSRung", "LHSMenu");
    // Caption and hint arrive as one string and add() splits them at the run of blanks, giving
    // "Cu&t Rung" and "Ctrl+X". Item 3 passes its hint as a separate argument instead.
    menu.add("Cu&t Rung" + QString(20, ' ') + "Ctrl+X");        // 0
    menu.add("&Copy Rung" + QString(19, ' ') + "Ctrl+C", false); // 1
    menu.addSeparator();                                         // 2
    menu.add("Add Ladder &Element...", "Alt+Ins");               // 3
    const int hidden = menu.add("Hidden");                       // 4
    menu.item(hidden)->visible = false;
    auto module = std::make_shared<PopupMenu>("menuModule", "Module");
    module->add("&Properties");
    module->add("Print", false);
    // The submenu takes one position in this menu, while its own items count from 0 again under
    // the name "menuModule".
    menu.addSubmenu(module); // 5
    return menu;
}

TEST(PopupMenuItems, SplitPaddedHintsFromCaptions)
{
    // Two blanks or more followed by text mark a hint, while a single blank belongs to the
    // caption: "Go To  Ctrl+G" splits at the double blank, not after "Go". Trailing blanks with
    // nothing after them are no hint, and the caption keeps them.
    const struct {
        const char *caption;
        const char *text;
        const char *hint;
    } cases[] = {
        {"Cut                                           Ctrl+X", "Cut", "Ctrl+X"},
        {"Go To  Ctrl+G", "Go To", "Ctrl+G"},
        {"Toggle Bit", "Toggle Bit", ""},
        {"Edit \"Tag_1\" Properties", "Edit \"Tag_1\" Properties", ""},
        {"Verify Routine   ", "Verify Routine   ", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        const auto [text, hint] = PopupMenu::splitHint(c.caption);
        EXPECT_EQ(text, QString(c.text));
        EXPECT_EQ(hint, QString(c.hint));
    }
}

TEST(PopupMenuItems, KeepFixedPositionsForSeparatorsAndSubmenus)
{
    const PopupMenu menu = rungMenu();
    ASSERT_EQ(menu.count(), 6);
    EXPECT_EQ(menu.item(0)->caption, "Cu&t Rung");
    EXPECT_EQ(menu.item(0)->shortcut, "Ctrl+X");
    EXPECT_TRUE(menu.item(2)->isSeparator());
    EXPECT_EQ(menu.item(5)->caption, "Module");
    // Only items 0 and 3 can be chosen. Item 1 is disabled, 2 is the separator, 4 is hidden and 5
    // opens the submenu.
    const bool choosable[] = {true, false, false, true, false, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(menu.isChoosable(i), choosable[i]) << i;
    EXPECT_FALSE(menu.isChoosable(6));
    EXPECT_EQ(menu.item(-1), nullptr);
}

TEST(PopupMenuItems, ABranchMenuBuiltFromItsCaptionList)
{
    // A caption of "-" becomes a separator and takes a position of its own, so "Add Branch &Level"
    // is item 4. The other captions are split in the same way as in add().
    const PopupMenu menu = PopupMenu::fromCaptions(
        "mnuRHSBranch", {"Cu&t Branch       Ctrl+X", "&Copy Branch       Ctrl+C", "&Delete Branch       Del", "-",
                         "Add Branch &Level"});
    ASSERT_EQ(menu.count(), 5);
    EXPECT_EQ(menu.item(2)->caption, "&Delete Branch");
    EXPECT_EQ(menu.item(2)->shortcut, "Del");
    EXPECT_TRUE(menu.item(3)->isSeparator());
    EXPECT_EQ(menu.item(4)->shortcut, QString());
    ScriptedPopupPresenter script;
    script.choose(4);
    EXPECT_EQ(showPopup(menu, {}), (PopupChoice{"mnuRHSBranch", 4}));
}

TEST(PopupMenuShow, ReturnsTheChosenItemOrNothing)
{
    const PopupMenu menu = rungMenu();
    const struct {
        const char *name;
        int index;
        const char *menu;
        std::optional<PopupChoice> expected;
    } cases[] = {
        {"PlainItem", 0, "", PopupChoice{"mnuLHSRung", 0}},
        {"ItemAfterSeparator", 3, "", PopupChoice{"mnuLHSRung", 3}},
        {"SubmenuItem", 0, "menuModule", PopupChoice{"menuModule", 0}},
        {"DisabledItem", 1, "", std::nullopt},
        {"Separator", 2, "", std::nullopt},
        {"HiddenItem", 4, "", std::nullopt},
        {"SubmenuItself", 5, "", std::nullopt},
        {"DisabledSubmenuItem", 1, "menuModule", std::nullopt},
        {"OutOfRange", 9, "", std::nullopt},
        {"UnknownMenu", 0, "mnuOther", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new presenter for each case keeps answers and recorded popups from carrying over, so
        // exactly one popup is expected below. It is recorded even when the scripted choice is
        // refused.
        ScriptedPopupPresenter script;
        // An empty menu name in the table means the menu being shown. "menuModule" reaches into
        // the submenu, and a name found in neither yields no choice.
        script.choose(c.index, c.menu);
        EXPECT_EQ(showPopup(menu, QPoint(40, 50)), c.expected);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].globalPos, QPoint(40, 50));
    }
}

TEST(PopupMenuShow, DismissingAndAnEmptyScriptChooseNothing)
{
    const PopupMenu menu = rungMenu();
    ScriptedPopupPresenter script;
    // One answer is queued for two popups. The first takes the dismissal, and the second finds the
    // script empty and must also choose nothing rather than fail or wait.
    script.dismiss();
    EXPECT_EQ(showPopup(menu, {}), std::nullopt);
    EXPECT_EQ(showPopup(menu, {}), std::nullopt);
    EXPECT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].captions[0], "Cu&t Rung\tCtrl+X");
    EXPECT_FALSE(script.shown()[0].enabled[1]);
}

TEST(PopupMenuShow, ScriptedPresenterRestoresThePreviousOne)
{
    PopupPresenter *before = &popupPresenter();
    {
        // The presenters are nested by scope: inner is destroyed first and must hand back to
        // outer, and outer to whatever was there before. Destroying them in another order is not
        // covered here.
        ScriptedPopupPresenter outer;
        {
            ScriptedPopupPresenter inner;
            EXPECT_EQ(&popupPresenter(), &inner);
        }
        EXPECT_EQ(&popupPresenter(), &outer);
    }
    EXPECT_EQ(&popupPresenter(), before);
}

TEST(PopupMenuQt, ActionsShowHintsAfterATabAndMapBackToPositions)
{
    const PopupMenu menu = rungMenu();
    std::unique_ptr<QMenu> qmenu = buildMenu(menu);
    // Six items give five actions because hidden item 4 is left out. Action 4 is therefore the
    // submenu from position 5, so an action's place in the QMenu must not be taken for the item's
    // position.
    const QList<QAction *> actions = qmenu->actions();
    // The hidden item is left out; the separator and the submenu stay.
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), "Cu&t Rung\tCtrl+X");
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(choiceOf(actions[3]), (PopupChoice{"mnuLHSRung", 3}));
    ASSERT_NE(actions[4]->menu(), nullptr);
    const QList<QAction *> sub = actions[4]->menu()->actions();
    ASSERT_EQ(sub.size(), 2);
    EXPECT_EQ(choiceOf(sub[0]), (PopupChoice{"menuModule", 0}));
    EXPECT_FALSE(sub[1]->isEnabled());
    // A null action maps to no choice, which is what QMenu::exec() returns when the user dismisses
    // the menu.
    EXPECT_EQ(choiceOf(nullptr), std::nullopt);
    EXPECT_EQ(qmenu->defaultAction(), nullptr);
}

TEST(PopupMenuQt, TheDefaultItemIsTheMenusDefaultAction)
{
    PopupMenu menu = rungMenu();
    menu.item(3)->isDefault = true;
    std::unique_ptr<QMenu> qmenu = buildMenu(menu);
    ASSERT_NE(qmenu->defaultAction(), nullptr);
    EXPECT_EQ(choiceOf(qmenu->defaultAction()), (PopupChoice{"mnuLHSRung", 3}));
    EXPECT_TRUE(qmenu->defaultAction()->font().bold()) << "measured in the font it is drawn in";
    EXPECT_FALSE(qmenu->actions()[0]->font().bold());

    ScriptedPopupPresenter presenter;
    presenter.dismiss();
    EXPECT_EQ(showPopup(menu, QPoint()), std::nullopt);
    ASSERT_EQ(presenter.shown().size(), 1u);
    // The presenter records one flag per item position, including the separator and the hidden
    // item, so there are six flags and not five as in the QMenu.
    EXPECT_EQ(presenter.shown()[0].isDefault, (std::vector<bool>{false, false, false, true, false, false}));
}

} // namespace
} // namespace platform
