// The ladder view routes presses and releases to the editor: the marks
// land on its picture, the fitting menu pops up through the presenter and
// the chosen command acts. Saves the pictures a reviewer looks at.

#include "tests/simulator/ladder/model/ladderfixture.h"

#include "platform/controls/popupmenu.h"
#include "platform/controls/qtpopupmenu.h"
#include "platform/gfx/surface.h"
#include "simulator/editing/editor/ladderoverlays.h"
#include "simulator/editing/editor/ladderpress.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/ladderviewstate.h"

#include <QDir>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

// Puts up a ladder view over two short rungs, without tag tables or a database, as these tests
// look at where a press goes and not at stored values. They call MousePress() and MouseRelease()
// directly and read the outcome from the returned result, from the marks and selection in sim, and
// from what was shown or called.
struct ViewFixture : ::testing::Test {
    Simulator sim;
    std::unique_ptr<LadderView> view;
    void SetUp() override
    {
        laddertest::ProgBuilder b(sim);
        b.program("Main").routine("MainRoutine").rung("XIC(Start)TON(Timer1,1000,0);", "").rung("XIC(a)OTE(b);", "");
        b.load();
        sim.Routines.Organizer.LatestProg = "Main";
        sim.Routines.Organizer.LatestRout = "MainRoutine";
        NumberRouts(sim);
        SaveUndo(sim);
        view = std::make_unique<LadderView>(sim);
        view->resize(900, 400);
        view->show();
        // The draw lays out the positions that at() returns, so it has to come before the first
        // press.
        view->DrawLadder();
    }
    const ElemPosn &at(int r, int e) const { return sim.LadderView.Posns.at(r, e); }
};

TEST_F(ViewFixture, RightPressPopsTheMenuAndTheCommandActs)
{
    // The presenter is not passed to the view: while it exists it takes the place of the real
    // pop-up, so the test does not stop at an open menu.
    platform::ScriptedPopupPresenter popups;
    popups.choose(7); // Copy Instruction of the operand menu or the new-operand menu's Paste
    const ElemPosn &ton = at(0, 2);
    // The middle of the box's first line: 4 down to the line, then 6 into it.
    const QPointF line1(ton.ElemX + 40, ton.ElemY + 4 + 6);
    const editor::PressResult r = view->MousePress(Qt::RightButton, line1, {100, 100});
    ASSERT_TRUE(r.menu);
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(popups.shown()[0].menu, editor::menuName(r.menu->id));
    EXPECT_EQ(sim.Routines.RungSel, 0);
    EXPECT_EQ(sim.Routines.InstrSel, 2);
    EXPECT_TRUE(sim.LadderView.Marks.HiFrameOn);
    // A right press selects and marks the element as a left one does, but must not start a drag.
    EXPECT_FALSE(view->dragArmed());
    // These checks hold for one of the menus only, so they run just when that menu was the one
    // shown.
    if (r.menu->id == editor::LadderMenu::InstrnT) {
        EXPECT_EQ(r.newTag, (editor::NewTagProposal{"Timer1", "DINT"}));
        EXPECT_FALSE(popups.shown()[0].enabled[0]) << "New Tag waits for its dialog";
    }
}

TEST_F(ViewFixture, LeftPressArmsTheDragReleaseDisarms)
{
    const ElemPosn &xic = at(1, 1);
    view->MousePress(Qt::LeftButton, QPointF(xic.HitLeft + 4, xic.ElemY), {0, 0});
    EXPECT_TRUE(view->dragArmed());
    // The drag is armed and the mark drawn by the press itself, before the mouse has moved.
    EXPECT_TRUE(sim.LadderView.Marks.HiLower);
    view->MouseRelease();
    EXPECT_FALSE(view->dragArmed());
}

// What is open over the ladder is closed before the press selects.
TEST_F(ViewFixture, PressClosesWhatIsOpenFirst)
{
    // Stands in for the windows over the ladder. The flags say what is open, and calls keeps the
    // order in which the view closes things.
    struct Open : editor::ClosedOverlays {
        bool alias = false, entry = true;
        QStringList calls;
        // Returns the old flag and clears it, so the picker reports being closed once and the next
        // press finds nothing there.
        bool closeAliasPicker() override { return std::exchange(alias, false); }
        bool entryVisible() const override { return entry; }
        void focusEntryAtEnd() override { calls << "focusEnd"; }
        void acceptEntry(const std::optional<QString> &) override { calls << "accept"; }
        void hideEntry() override
        {
            entry = false;
            calls << "hide";
        }
    } open;
    view->setOverlays(&open);
    const ElemPosn &xic = at(1, 1);
    const QPointF symbol(xic.HitLeft + 4, xic.ElemY);

    open.alias = true;
    // Set to no rung, so that any selection made by the press would show.
    sim.Routines.RungSel = -1;
    view->MousePress(Qt::LeftButton, symbol, {0, 0});
    // The press that closes the picker stops there: the entry gets the focus back but is neither
    // accepted nor hidden, and so is still open for the second press.
    EXPECT_EQ(open.calls, QStringList{"focusEnd"});
    EXPECT_EQ(sim.Routines.RungSel, -1) << "closing the picker selects nothing";
    EXPECT_FALSE(view->dragArmed());

    open.calls.clear();
    view->MousePress(Qt::LeftButton, symbol, {0, 0});
    // Accepting has to come before hiding, and both before the selection moves to rung 1.
    EXPECT_EQ(open.calls, (QStringList{"accept", "hide"})) << "the typed entry is kept";
    EXPECT_EQ(sim.Routines.RungSel, 1);

    // A right press on a named box line drops the entry unaccepted.
    platform::ScriptedPopupPresenter popups;
    // The press before has hidden the entry, so it is opened again for the right button.
    open.entry = true;
    open.calls.clear();
    const ElemPosn &ton = at(0, 2);
    view->MousePress(Qt::RightButton, QPointF(ton.ElemX + 40, ton.ElemY + 4 + 6), {0, 0});
    EXPECT_EQ(open.calls, QStringList{"hide"});
    view->setOverlays(nullptr);
}

TEST_F(ViewFixture, Screenshots)
{
    const ElemPosn &ton = at(0, 2);
    view->MousePress(Qt::LeftButton, QPointF(ton.ElemX + 40, ton.ElemY + 4 + 13 + 6), {0, 0});
    EXPECT_EQ(sim.LadderLine.ParamSel, 2);
    const QImage picture = view->picture().grab({0, 0, 600, 200});
    const QString marked = QDir::current().filePath("ladder-marked-boxline.png");
    ASSERT_TRUE(picture.save(marked));

    platform::PopupMenu menu = editor::ladderMenu(editor::LadderMenu::InstrL1);
    // The captions are filled in by hand, because no press has named a tag for this menu.
    menu.item(0)->caption = "Edit \"Tank\" Properties";
    menu.item(1)->caption = "Find All \"Tank.Level.3\"";
    auto qmenu = platform::buildMenu(menu);
    qmenu->adjustSize();
    const QString shown = QDir::current().filePath("ladder-context-menu.png");
    ASSERT_TRUE(qmenu->grab().save(shown));

    // The rung menu with its module submenu open.
    const platform::PopupMenu rung = editor::ladderMenu(editor::LadderMenu::LHSRung);
    auto rungMenu = platform::buildMenu(rung);
    rungMenu->adjustSize();
    // The module submenu hangs on the last entry of the rung menu.
    QMenu *module = rungMenu->actions().last()->menu();
    ASSERT_TRUE(module);
    // Neither menu is ever shown, so each is sized by hand before its picture is taken.
    module->adjustSize();
    // Wide enough for the two menus side by side and as high as the taller one.
    QImage both(rungMenu->width() + module->width(), std::max(rungMenu->height(), module->height()), QImage::Format_RGB32);
    both.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&both);
        p.drawPixmap(0, 0, rungMenu->grab());
        // The submenu stands to the right with its lower edge level with the rung menu's: for
        // heights of 300 and 120 it starts at 180.
        p.drawPixmap(rungMenu->width(), rungMenu->height() - module->height(), module->grab());
    }
    ASSERT_TRUE(both.save(QDir::current().filePath("ladder-rung-menu-module.png")));
}

} // namespace
