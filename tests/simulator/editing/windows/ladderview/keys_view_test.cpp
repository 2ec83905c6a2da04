// The ladder view's keys on a drawn routine: arrows move the selection on
// the picture, the page keys scroll it, and the rung comment panel opens
// over the visible ladder, stores on OK and closes on Escape. Saves the
// picture of the open panel.

#include "tests/simulator/ladder/model/ladderfixture.h"

#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderkeysview.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace varnholt;
namespace k = platform::keys;

namespace {

struct KeysFixture : ::testing::Test {
    Simulator sim;
    std::unique_ptr<LadderView> view;
    std::unique_ptr<LadderKeysView> keys;
    void SetUp() override
    {
        laddertest::ProgBuilder b(sim);
        b.program("Main").routine("MainRoutine");
        b.rung("XIC(Start)[XIC(Run),XIC(Jog)]OTE(Motor);", "Start the motor");
        b.rung("XIC(Motor)TON(Timer1,1000,0);", "");
        for (int i = 0; i < 12; ++i)
            b.rung("XIC(a)OTE(b);", "");
        b.load();
        sim.Routines.Organizer.LatestProg = "Main";
        sim.Routines.Organizer.LatestRout = "MainRoutine";
        NumberRouts(sim);
        SaveUndo(sim);
        view = std::make_unique<LadderView>(sim);
        view->resize(700, 360);
        view->show();
        view->DrawLadder();
        keys = std::make_unique<LadderKeysView>(sim, *view);
    }
    int press(int key, int shift = 0)
    {
        platform::KeyMessage m;
        m.keyCode = key;
        m.shift = shift;
        keys->KeyDown(m);
        return m.keyCode;
    }
};

} // namespace

TEST_F(KeysFixture, ArrowsMoveTheSelectionOnThePicture)
{
    const ElemPosn &xic = sim.LadderView.Posns.at(0, 1);
    view->selectUpper(xic.ElemX + xic.HitWidth / 2.0, xic.ElemY - 13, false);
    ASSERT_EQ(sim.Routines.InstrSel, 1);
    EXPECT_EQ(press(k::Right), k::Right) << "a move reaches the focused control";
    EXPECT_EQ(sim.Routines.InstrSel, 2) << "the BST";
    press(k::Down);
    EXPECT_EQ(sim.Routines.InstrSel, 4) << "the NXB";
    press(k::Up);
    EXPECT_EQ(sim.Routines.InstrSel, 2);
    EXPECT_EQ(press(k::Next), 0) << "Page Down is swallowed";
    EXPECT_EQ(view->picLadder().verticalScrollBar()->value(),
              std::min(100, view->picLadder().verticalScrollBar()->maximum()));
}

TEST_F(KeysFixture, CommentPanelOverTheLadder)
{
    sim.Routines.RungSel = 0;
    sim.Routines.InstrSel = 0;
    keys->EditRungComment();
    ASSERT_TRUE(keys->commentShown());
    EXPECT_EQ(keys->commentPanel().txtRung().toPlainText(), "Start the motor");
    const QString shot = QDir::current().filePath("ladder-rung-comment.png");
    ASSERT_TRUE(view->grab().save(shot));

    EXPECT_EQ(press(k::Left), k::Left) << "the arrows reach the text box";
    keys->commentPanel().txtRung().setPlainText("Start\nthe pump");
    keys->cmdRTOK();
    EXPECT_FALSE(keys->commentShown());
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 0, 0), "Start\nthe pump");
    EXPECT_TRUE(sim.FileChgd);

    sim.FileChgd = false;
    sim.Routines.RungSel = 1;
    keys->EditRungComment();
    keys->commentPanel().txtRung().setPlainText("dropped");
    EXPECT_EQ(press(k::Escape), k::Escape) << "Escape cancels the panel only";
    EXPECT_FALSE(keys->commentShown());
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 1, 0), "");
    EXPECT_TRUE(sim.FileChgd) << "opening the editor marked the project changed";
}

// Pasted text: control characters never reach the stored comment; half of
// a broken surrogate pair is refused with the panel left open.
TEST_F(KeysFixture, CommentPanelKeepsUnsavableTextOut)
{
    testsupport::ScriptedDialogs dialogs;
    sim.Routines.RungSel = 1;
    sim.Routines.InstrSel = 0;
    keys->EditRungComment();
    ASSERT_TRUE(keys->commentShown());
    sim.FileChgd = false; // the opening's mark
    auto *ok = keys->commentPanel().findChild<QToolButton *>(QStringLiteral("cmdRTOK"));
    ASSERT_TRUE(ok);
    keys->commentPanel().txtRung().setPlainText(QStringLiteral("Pump ") + QChar(char16_t(0xDC00)));
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("cannot be saved"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(keys->commentShown());
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 1, 0), "");
    EXPECT_FALSE(sim.FileChgd);

    keys->commentPanel().txtRung().setPlainText(QStringLiteral("Pump") + QChar(0) + QStringLiteral(" on\x1b"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(keys->commentShown());
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 1, 0), "Pump on");
    EXPECT_EQ(sim.ProgData[3][progfield::RungComment], "Pump on");
    dialogs.verifyAllShown();
}

TEST_F(KeysFixture, EnterOpensTheEntryBoxAndEscapeDropsIt)
{
    const ElemPosn &xic = sim.LadderView.Posns.at(0, 1);
    view->selectUpper(xic.ElemX + xic.HitWidth / 2.0, xic.ElemY - 13, false);
    ASSERT_EQ(sim.Routines.InstrSel, 1);
    EXPECT_EQ(press(k::Return), k::Return) << "the box's own Enter accepts later";
    ASSERT_TRUE(view->operandEditing().entryVisible());
    EXPECT_EQ(press(k::Right), k::Right) << "the caret of the box moves";
    EXPECT_EQ(sim.Routines.InstrSel, 1);
    EXPECT_EQ(press(k::Escape), 0);
    EXPECT_FALSE(view->operandEditing().entryVisible());
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 0, 1), "XIC,Start");
}
