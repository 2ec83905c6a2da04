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
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace varnholt;
namespace k = platform::keys;

namespace {

// Drives the ladder view's key handling against a real, drawn routine: SetUp builds a routine of
// 14 rungs, draws it, then puts the key handler on top of the view. A test sets the selection in
// sim.Routines or clicks for it, sends keys through press or opens the rung comment panel, and
// checks both what shows and what is stored in the simulator's tables.
struct KeysFixture : ::testing::Test {
    // Members are destroyed in reverse order, so keys goes before the view it was built on, and
    // the view before the simulator both refer to. Keep this order.
    Simulator sim;
    std::unique_ptr<LadderView> view;
    std::unique_ptr<LadderKeysView> keys;
    void SetUp() override
    {
        laddertest::ProgBuilder b(sim);
        b.program("Main").routine("MainRoutine");
        b.rung("XIC(Start)[XIC(Run),XIC(Jog)]OTE(Motor);", "Start the motor");
        b.rung("XIC(Motor)TON(Timer1,1000,0);", "");
        // Filler to make the ladder taller than the view. If everything fitted, the scroll bar's
        // maximum would be 0 and the Page Down check would pass without any scrolling.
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
        // The tests take their click points from the element positions in Posns, so the routine is
        // drawn before any of them runs.
        view->DrawLadder();
        keys = std::make_unique<LadderKeysView>(sim, *view);
    }
    // Sends one key down and returns the code the handler leaves in the message: the same key if
    // it goes on to the focused control, 0 if the handler swallowed it.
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
    // Rung 0 counts its elements as 1 XIC Start, 2 BST, 3 XIC Run, 4 NXB, 5 XIC Jog, so Down from
    // the BST goes straight to 4, past the contact on the first branch.
    EXPECT_EQ(sim.Routines.InstrSel, 2) << "the BST";
    press(k::Down);
    EXPECT_EQ(sim.Routines.InstrSel, 4) << "the NXB";
    press(k::Up);
    EXPECT_EQ(sim.Routines.InstrSel, 2);
    EXPECT_EQ(press(k::Next), 0) << "Page Down is swallowed";
    // One page is 100 pixels, cut to the scroll bar's maximum when less than that is left.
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
    // The indices are program, routine, rung and element; element 0 of a rung holds its comment
    // and the instructions start at 1.
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 0, 0), "Start\nthe pump");
    EXPECT_TRUE(sim.FileChgd);

    // Cleared because the OK above set it; otherwise the last check could not tell that opening
    // the panel sets it too.
    sim.FileChgd = false;
    sim.Routines.RungSel = 1;
    keys->EditRungComment();
    keys->commentPanel().txtRung().setPlainText("dropped");
    EXPECT_EQ(press(k::Escape), k::Escape) << "Escape cancels the panel only";
    EXPECT_FALSE(keys->commentShown());
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 1, 0), "");
    EXPECT_TRUE(sim.FileChgd) << "opening the editor marked the project changed";
}

// Pasted text no project file can hold (half of a broken surrogate pair, a
// control character) is refused with its reason and the panel left open;
// nothing of it is dropped behind the student's back.
TEST_F(KeysFixture, CommentPanelKeepsUnsavableTextOut)
{
    testsupport::ScriptedDialogs dialogs;
    sim.Routines.RungSel = 1;
    sim.Routines.InstrSel = 0;
    keys->EditRungComment();
    ASSERT_TRUE(keys->commentShown());
    sim.FileChgd = false; // the opening's mark
    // The button is found by its object name so that the test clicks it as a user would, instead
    // of calling cmdRTOK directly.
    auto *ok = keys->commentPanel().findChild<QToolButton *>(QStringLiteral("cmdRTOK"));
    ASSERT_TRUE(ok);
    // 0xDC00 is a low surrogate with no high one before it. In the last row the space also ends
    // the \x7f escape, which would otherwise take in hex digits that follow it.
    const struct {
        QString text;
        const char *reason;
    } refused[] = {
        {QStringLiteral("Pump ") + QChar(char16_t(0xDC00)), "cannot be saved"},
        {QStringLiteral("Pump") + QChar(0) + QStringLiteral(" on"), "control character U+0000"},
        {QStringLiteral("Pump on\x1b"), "control character U+001B"},
        {QStringLiteral("Pump\x7f on"), "control character U+007F"},
    };
    // The panel is opened once for all four rows: each refusal leaves it open, and the next row
    // replaces its text.
    for (const auto &c : refused) {
        SCOPED_TRACE(c.reason);
        keys->commentPanel().txtRung().setPlainText(c.text);
        // Announced before the click, because the message box comes up while the click is being
        // handled.
        dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QString::fromLatin1(c.reason));
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(keys->commentShown());
        EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 1, 0), "");
        EXPECT_FALSE(sim.FileChgd);
    }
    // A tab is a control character as well, but an accepted one: it is stored as typed and the
    // panel closes.
    keys->commentPanel().txtRung().setPlainText(QStringLiteral("Pump\ton"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(keys->commentShown());
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 1, 0), "Pump\ton");
    // Row 3 of ProgData carries the same comment as rung 1 in LADS; OK has to update both.
    EXPECT_EQ(sim.ProgData[3][progfield::RungComment], "Pump\ton");
    dialogs.verifyAllShown();
}

// A click on a rung's number outlines the rung; a double click there opens
// its comment editor, also for a rung without a comment yet.
TEST_F(KeysFixture, DoubleClickOnTheRungNumberOpensTheCommentEditor)
{
    QWidget *port = view->picLadder().viewport();
    // Posns are picture coordinates while the mouse events go to the viewport, hence the scroll
    // position is taken off.
    const QPoint number = QPoint(10, sim.LadderView.Posns.at(1, 1).ElemY) - view->picLadder().scrollPosition();
    // The single click comes first, as it does in a real double click, so the editor opens on a
    // rung that is already selected.
    QTest::mouseClick(port, Qt::LeftButton, {}, number);
    ASSERT_EQ(sim.Routines.RungSel, 1);
    ASSERT_EQ(sim.Routines.InstrSel, 0);
    ASSERT_TRUE(sim.LadderView.Marks.HiRungNo);
    QTest::mouseDClick(port, Qt::LeftButton, {}, number);
    QTest::mouseRelease(port, Qt::LeftButton, {}, number);
    ASSERT_TRUE(keys->commentShown());
    EXPECT_EQ(keys->commentPanel().findChild<QLabel *>(QStringLiteral("lblRungNo"))->text(), "1");
    EXPECT_EQ(keys->commentPanel().txtRung().toPlainText(), "");
}

// A comment read from a file that spelt its break CR LF keeps it: OK without
// typing stores it unchanged, and an edit of another line keeps the CR too.
TEST_F(KeysFixture, CommentWithCrLfIsStoredBackAsHeld)
{
    const QString held = QStringLiteral("xx\r\nyy");
    // The comment is put into both tables by hand, since the fixture builds rung 1 without one.
    sim.Routines.LADS.cellRef(1, 1, 1, 0) = held;
    sim.ProgData[3][progfield::RungComment] = held;
    sim.Routines.RungSel = 1;
    sim.Routines.InstrSel = 0;
    auto *ok = keys->commentPanel().findChild<QToolButton *>(QStringLiteral("cmdRTOK"));
    ASSERT_TRUE(ok);

    keys->EditRungComment();
    ASSERT_TRUE(keys->commentShown());
    EXPECT_EQ(keys->commentPanel().txtRung().toPlainText(), "xx\nyy") << "CR CR LF shows as one break";
    // The text box holds only "xx\nyy" by now, so storing its text as it stands would lose the CR.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 1, 0), held);
    EXPECT_EQ(sim.ProgData[3][progfield::RungComment], held);

    sim.Routines.RungSel = 1;
    sim.Routines.InstrSel = 0;
    keys->EditRungComment();
    QPlainTextEdit &box = keys->commentPanel().txtRung();
    // Ctrl+End puts the caret after "yy", so the keys give "yyz", a new break and "w". The old
    // break keeps its CR LF and the typed one is a plain LF: "xx\r\nyyz\nw".
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&box, QStringLiteral("z"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("w"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 1, 0), "xx\r\nyyz\nw");
    EXPECT_EQ(sim.ProgData[3][progfield::RungComment], "xx\r\nyyz\nw");
}

TEST_F(KeysFixture, EnterOpensTheEntryBoxAndEscapeDropsIt)
{
    const ElemPosn &xic = sim.LadderView.Posns.at(0, 1);
    // The point is halfway across the contact and 13 pixels above its ElemY, which selects the
    // instruction by its upper part.
    view->selectUpper(xic.ElemX + xic.HitWidth / 2.0, xic.ElemY - 13, false);
    ASSERT_EQ(sim.Routines.InstrSel, 1);
    EXPECT_EQ(press(k::Return), k::Return) << "the box's own Enter accepts later";
    ASSERT_TRUE(view->operandEditing().entryVisible());
    // While the entry box is open the arrows belong to it, so the selection stays on element 1.
    EXPECT_EQ(press(k::Right), k::Right) << "the caret of the box moves";
    EXPECT_EQ(sim.Routines.InstrSel, 1);
    // Escape is swallowed here, unlike in the comment panel, where it is passed on after closing.
    EXPECT_EQ(press(k::Escape), 0);
    EXPECT_FALSE(view->operandEditing().entryVisible());
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 0, 1), "XIC,Start");
}
