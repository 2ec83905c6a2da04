// The Edit menu and Logic > I/O Forcing on the main window: the items of a
// set route their clicks by caption, a tag view's Delete never reaches the
// ladder behind it, the Edit Ladder Element submenu hangs under item 9, and
// the force commands follow the student's answer with both menus in step.

#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QMenu>
#include <QTest>

#include "platform/controls/statusbar.h"

#include "simulator/app/mainwindow/workarea.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

QAction *itemNamed(QMenu &menu, const QString &prefix)
{
    for (QAction *action : menu.actions())
        if (action->text().startsWith(prefix))
            return action;
    return nullptr;
}

void savePopup(QMenu &menu, const QString &name)
{
    menu.popup(QPoint(0, 0));
    const QString path = QDir::current().filePath(name);
    EXPECT_TRUE(menu.grab().save(path)) << path.toStdString();
    menu.hide();
}

TEST(EditMenuWindow, ATagViewsDeleteNeverReachesTheLadderBehindIt)
{
    Simulator sim;
    frmVarnholt window(sim);
    LadderState &lad = sim.Routines;
    lad.ProgNo = 1;
    lad.RoutNo = 1;
    lad.LADS.cellRef(1, 1, 0, 1) = QStringLiteral("XIC,Start");
    lad.RungSel = 0;
    lad.InstrSel = 1;

    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    window.workArea().MonitorClick();
    QMenu &edit = window.editMenu();
    ASSERT_NE(itemNamed(edit, "&Delete"), nullptr);
    EXPECT_TRUE(itemNamed(edit, "&Delete")->isEnabled());
    itemNamed(edit, "&Delete")->trigger();
    EXPECT_EQ(lad.LADS.cell(1, 1, 0, 1), QStringLiteral("XIC,Start"));
    savePopup(edit, QStringLiteral("editmenu-monitortags.png"));
    window.workArea().ladderShown();
    QAction *parent = itemNamed(window.editMenu(), "&Edit Ladder Element");
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(parent->menu(), nullptr);
    EXPECT_EQ(parent->menu()->objectName(), "mnuEditLadLE");
    EXPECT_EQ(parent->menu()->actions().size(), 15);
    savePopup(window.editMenu(), QStringLiteral("editmenu-ladder.png"));
}

// An item that runs no command says so where the student looks, the status
// line, at the click: none passes without a word.
TEST(EditMenuWindow, AnItemThatRunsNoCommandSaysWhyAtTheClick)
{
    Simulator sim;
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    frmVarnholt window(sim);
    window.resize(1024, 768);
    window.show();
    const struct {
        const char *item;
        bool ladder; // the ladder's set, else the tag views'
        const char *told;
    } cases[] = {
        {"I&mport Rungs", true, "Import Rungs... is not part of this simulator: select a rung"},
        {"E&xport Rungs", true, "Export Rungs... is not part of this simulator: select a rung"},
        {"Save Instruction Defaults", true, "Save Instruction Defaults is not part of this simulator"},
        {"Clear All Instruction Defaults", true, "Clear All Instruction Defaults is not part of this simulator"},
        {"&Select All", true, "Select All is not part of this simulator"},
        {"&Expand All", false, "Expand All is not part of this simulator: open or close a row"},
        {"&Delete", false, "Delete does not act on the tags from this menu: right-click a tag's row in Edit Tags"},
        {"&Paste", false, "Paste does not act on the tags from this menu: right-click a tag's row in Edit Tags"},
    };
    for (const auto &c : cases) {
        if (c.ladder)
            window.workArea().ladderShown();
        else
            window.workArea().MonitorClick();
        window.mainStatusBar().setSimpleText(QString());
        QMenu &edit = window.editMenu();
        QAction *item = itemNamed(edit, QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        ASSERT_TRUE(item->isEnabled()) << c.item;
        edit.popup(QPoint(0, 0));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit)) << c.item;
        QTest::mouseClick(&edit, Qt::LeftButton, {}, edit.actionGeometry(item).center());
        QTest::qWait(20);
        EXPECT_FALSE(edit.isVisible()) << c.item;
        EXPECT_EQ(window.mainStatusBar().style(), platform::StatusBarStyle::Simple) << c.item;
        EXPECT_TRUE(window.mainStatusBar().simpleText().startsWith(QLatin1String(c.told)))
            << c.item << ": " << window.mainStatusBar().simpleText().toStdString();
    }
}

// Started without a project the menu holds the layout's Delete and Insert
// and the two property items after a separator; clicked, each says what it
// needs or opens its dialog.
TEST(EditMenuWindow, TheStartUpMenuHoldsDeleteInsertAndTheProperties)
{
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    frmVarnholt window(sim);
    window.resize(1024, 768);
    window.show();
    QMenu &edit = window.editMenu();
    QStringList shown;
    for (QAction *action : edit.actions())
        if (action->isVisible())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text().section(u'\t', 0, 0).section(u' ', 0, 0));
    EXPECT_EQ(shown, (QStringList{"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "-", "&Delete", "&Insert", "-",
                                  "Pr&operties", "Co&ntroller"}));
    const struct {
        const char *item;
        const char *told;
    } cases[] = {
        {"&Delete", "Delete has nothing to act on yet: open a routine or a tag view"},
        {"&Insert", "Insert has nothing to act on yet"},
        {"Cu&t", "Cut has nothing to act on yet"},
        {"Pr&operties", "Properties shows the item selected in the organizer"},
    };
    for (const auto &c : cases) {
        window.mainStatusBar().setSimpleText(QString());
        QAction *item = itemNamed(edit, QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        edit.popup(QPoint(0, 0));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit)) << c.item;
        QTest::mouseClick(&edit, Qt::LeftButton, {}, edit.actionGeometry(item).center());
        QTest::qWait(20);
        EXPECT_TRUE(window.mainStatusBar().simpleText().startsWith(QLatin1String(c.told)))
            << c.item << ": " << window.mainStatusBar().simpleText().toStdString();
    }
    QAction *controller = itemNamed(edit, QStringLiteral("Co&ntroller Properties"));
    ASSERT_NE(controller, nullptr);
    edit.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QTest::mouseClick(&edit, Qt::LeftButton, {}, edit.actionGeometry(controller).center());
    QTest::qWait(20);
    QWidget *dialog = window.forms().find(QStringLiteral("frmContrProps"));
    ASSERT_NE(dialog, nullptr) << "Controller Properties did not open";
    EXPECT_TRUE(dialog->isVisible());
}

TEST(EditMenuWindow, LogicForcingFollowsTheAnswerWithBothMenusInStep)
{
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    frmVarnholt window(sim);
    QMenu *forcing = window.mainMenus().menu(QStringLiteral("mnu_LogicIOF"));
    ASSERT_NE(forcing, nullptr);
    ASSERT_EQ(forcing->actions().size(), 3);
    EXPECT_EQ(forcing->actions().at(1)->text(), "&Disable All I/O Forces");
    // Forces installed and disabled: Enable and Remove offered.
    sim.ForceView.setItem(EnableItem, true);
    sim.ForceView.setItem(DisableItem, false);
    sim.ForceView.setItem(RemoveItem, true);
    const auto states = [&] {
        Q_EMIT forcing->aboutToShow();
        QString out;
        for (int i = 0; i < 3; ++i)
            out += QLatin1String(forcing->actions().at(i)->isEnabled() ? "E" : "-")
                   + QLatin1String(sim.ForceView.mnuForceIO[std::size_t(i)] ? "E" : "-");
        return out;
    };
    EXPECT_EQ(states(), "EE--EE");

    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Enable I/O forces in the controller?"),
                      platform::MsgAnswer::No);
    forcing->actions().at(0)->trigger();
    EXPECT_FALSE(sim.ForcesEnabled);
    EXPECT_EQ(states(), "EE--EE");

    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Enable I/O forces in the controller?"),
                      platform::MsgAnswer::Yes);
    forcing->actions().at(0)->trigger();
    EXPECT_TRUE(sim.ForcesEnabled);
    EXPECT_EQ(states(), "--EEEE");
    dialogs.verifyAllShown();
}

// Edit > Edit Ladder Element > Toggle Bit in an Add-On Instruction's routine
// toggles the member of the instance the data-context selector shows, as the
// instruction's own menu does; with the definition shown, the operand itself.
TEST(EditMenuWindow, ToggleBitOfTheLadderElementTakesTheInstanceOnView)
{
    Simulator sim;
    frmVarnholt window(sim);
    ResetTagTables(sim.Tags);
    for (const char *name : {"Done", "Fill1.Done"}) {
        AddToListOfDTs(sim.Tags, QString::fromLatin1(name), QStringLiteral("BOOL"));
        ASSERT_TRUE(AddArrayTag(sim.Tags, QString::fromLatin1(name), QStringLiteral("0")));
    }
    AddToListOfDTs(sim.Tags, QStringLiteral("Fill1"), QStringLiteral("Filler"));
    LadderState &lad = sim.Routines;
    lad.Organizer.LatestRout = QStringLiteral("AOI_Filler_Logic");
    lad.ProgNo = 1;
    lad.RoutNo = 1;
    lad.LADS.cellRef(1, 1, 0, 1) = QStringLiteral("XIC,Done");
    lad.RungSel = 0;
    lad.InstrSel = 1;
    lad.DataContext.entries.resize(3);
    lad.DataContext.entries[1].text = QStringLiteral("Filler <definition>");
    lad.DataContext.entries[2].text = QStringLiteral("Fill1 (MainProgram)");
    // Toggled during the scan: the values stay in memory.
    sim.ScanningIsOn = true;

    window.workArea().ladderShown();
    QAction *parent = itemNamed(window.editMenu(), "&Edit Ladder Element");
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(parent->menu(), nullptr);
    QAction *toggle = itemNamed(*parent->menu(), "To&ggle Bit");
    ASSERT_NE(toggle, nullptr);

    lad.DataContext.selected = 2;
    toggle->trigger();
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("Fill1.Done")), "1");
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("Done")), "0");

    lad.DataContext.selected = 1;
    toggle->trigger();
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("Done")), "1");
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("Fill1.Done")), "1");
}

} // namespace
} // namespace varnholt
