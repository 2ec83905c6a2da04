// Drag and drop on the ladder view: a held press becomes a drag on the
// virtual clock, the spots and the picture show over the ladder, and the
// release drops or abandons. Saves the picture of a rung drag in progress.

#include "tests/simulator/ladder/model/ladderfixture.h"

#include "platform/clock/virtualclock.h"
#include "platform/controls/statusbar.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/editing/editor/ladderpress.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderdrag.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QRect>

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

struct DragViewFixture : ::testing::Test {
    platform::VirtualClock clock;
    Simulator sim;
    std::unique_ptr<LadderView> view;
    void SetUp() override
    {
        laddertest::ProgBuilder b(sim);
        b.program("Main").routine("MainRoutine");
        build(b);
        b.load();
        sim.Routines.Organizer.LatestProg = "Main";
        sim.Routines.Organizer.LatestRout = "MainRoutine";
        NumberRouts(sim);
        SaveUndo(sim);
        view = std::make_unique<LadderView>(sim);
        view->resize(900, 500);
        view->show();
        view->DrawLadder();
    }
    virtual void build(laddertest::ProgBuilder &b)
    {
        for (int i = 0; i < 5; ++i)
            b.rung(QString("XIC(r%1)OTE(o%1);").arg(i), "");
        b.rung("XIC(Start)TON(Timer1,1000,0);", "");
    }
    const ElemPosn &at(int r, int e) const { return sim.LadderView.Posns.at(r, e); }
    QString first(int rung) const
    {
        return sim.Routines.LADS.cell(sim.Routines.ProgNo, sim.Routines.RoutNo, rung, 1);
    }
    QPoint rungNumber(int rung) const { return {40, sim.LadderView.Posns.RungTop(rung)}; }
    void press(const QPoint &p) { view->MousePress(Qt::LeftButton, p, {}); }
    // A mouse event as the window system delivers it to the picture.
    void send(QEvent::Type type, const QPoint &p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *port = view->picLadder().viewport();
        QMouseEvent e(type, QPointF(p), port->mapToGlobal(QPointF(p)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, mods);
        QApplication::sendEvent(port, &e);
    }
};

TEST_F(DragViewFixture, HeldPressDragsARungToTheChosenBoundary)
{
    LadderDragDrop &dd = view->dragDrop();
    press(rungNumber(3));
    clock.advance(499);
    EXPECT_FALSE(dd.dragging());
    clock.advance(1);
    ASSERT_TRUE(dd.dragging());
    EXPECT_TRUE(dd.picDragnDrop().isVisible());
    // The spot marks are on the picture: the grey bar above rung 1.
    const int y1 = at(1, 0).HitTop + 5;
    EXPECT_EQ(view->picture().grab().pixelColor(47, y1), QColor(192, 192, 192));

    dd.moved({120, y1});
    EXPECT_TRUE(dd.choice().chosen());
    EXPECT_EQ(dd.choice().CurSpot.Rung, 1);
    EXPECT_EQ(view->picture().grab().pixelColor(47, y1), QColor(0, 255, 0)) << "the chosen boundary is marked";

    const QImage shot = view->grab().toImage();
    ASSERT_TRUE(shot.save(QDir::current().filePath("ladder-rung-drag.png")));

    const QString moved = first(3);
    dd.released({120, y1}, false);
    EXPECT_FALSE(dd.dragging());
    EXPECT_FALSE(dd.picDragnDrop().isVisible());
    EXPECT_EQ(first(1), moved);
    ASSERT_TRUE(UndoLastEdit(sim));
    EXPECT_EQ(first(3), moved) << "one Undo puts the rung back";
}

// The rung picture spans the main window less the organizer beside the
// ladder, whatever part of the ladder is shown.
TEST_F(DragViewFixture, TheRungPictureIsAsWideAsTheWindowLessTheOrganizer)
{
    LadderDragDrop &dd = view->dragDrop();
    send(QEvent::MouseButtonPress, rungNumber(2));
    clock.advance(500);
    ASSERT_TRUE(dd.dragging());
    EXPECT_EQ(dd.picDragnDrop().width(), view->window()->width() - 325);
    EXPECT_EQ(dd.picDragnDrop().height(), at(3, 0).HitTop - at(2, 0).HitTop);
    dd.released({-50, -50}, false);
}

// A rung dragged with the mouse and let go on a boundary, moved or (Ctrl
// held at the release) copied, is left on the rung clipboard, so Paste puts
// it in once more.
TEST_F(DragViewFixture, ADraggedRungIsLeftOnTheClipboard)
{
    struct Case {
        int from, boundary;
        Qt::KeyboardModifiers mods;
        int landed; // where the dragged rung is afterwards
    };
    for (const Case &c : {Case{3, 1, Qt::NoModifier, 1}, Case{1, 4, Qt::ControlModifier, 4}}) {
        SetUp(); // the routine of five rungs and the timer's rung, afresh
        LadderDragDrop &dd = view->dragDrop();
        sim.Routines.RungSel = 0;
        sim.Routines.InstrSel = 2;
        ASSERT_TRUE(CopyInstr(sim)) << "the student's clip: an instruction";
        const QString dragged = first(c.from);
        send(QEvent::MouseButtonPress, rungNumber(c.from));
        clock.advance(500);
        ASSERT_TRUE(dd.dragging());
        const QPoint over(120, at(c.boundary, 0).HitTop + 5);
        send(QEvent::MouseMove, over);
        ASSERT_TRUE(dd.choice().chosen());
        ASSERT_EQ(dd.choice().CurSpot.Rung, c.boundary);
        send(QEvent::MouseButtonRelease, over, c.mods);
        EXPECT_FALSE(dd.dragging());
        EXPECT_EQ(first(c.landed), dragged) << c.from << " -> " << c.boundary;
        EXPECT_EQ(InstrToCopy(sim), QString("Rung%1").arg(c.from));
        const int rungs = sim.Routines.LADS.rungCount(sim.Routines.ProgNo, sim.Routines.RoutNo);
        sim.Routines.RungSel = 0;
        sim.Routines.InstrSel = 0;
        ASSERT_TRUE(PasteInstr(sim));
        EXPECT_EQ(sim.Routines.LADS.rungCount(sim.Routines.ProgNo, sim.Routines.RoutNo), rungs + 1);
        EXPECT_EQ(first(1), dragged) << "Paste puts the dragged rung in after rung 0";
    }
}

TEST_F(DragViewFixture, ReleasedEarlyOrOutsideNothingChanges)
{
    LadderDragDrop &dd = view->dragDrop();
    const QString before = first(2);
    press(rungNumber(2));
    clock.advance(300);
    view->MouseRelease();
    dd.released(rungNumber(2), false);
    clock.advance(500);
    EXPECT_FALSE(dd.dragging());

    press(rungNumber(2));
    dd.doubleClicked();
    clock.advance(600);
    EXPECT_FALSE(dd.dragging()) << "a double click disarms";

    const ElemPosn &xic = at(0, 1);
    press({xic.HitLeft + 4, xic.ElemY});
    clock.advance(500);
    ASSERT_TRUE(dd.dragging());
    dd.moved({xic.HitLeft + 4, at(2, 1).ElemY});
    dd.released({-500, -500}, false);
    EXPECT_FALSE(dd.dragging());
    EXPECT_FALSE(dd.picDragnDrop().isVisible());
    EXPECT_EQ(first(2), before);
    EXPECT_EQ(first(0), "XIC,r0");
}

// Let go over the ladder but on no mark, a drag places nothing and the
// status line says where to let go; let go outside the ladder, it is simply
// given up.
TEST_F(DragViewFixture, ReleasedOnNoMarkTellsWhereToLetGo)
{
    platform::StatusBar bar;
    ASSERT_TRUE(bar.add(QStringLiteral("LHSPanel"), QStringLiteral("Ready"), 400, platform::PanelBevel::None, 1).ok());
    view->setStatusBar(&bar);
    LadderDragDrop &dd = view->dragDrop();
    const ElemPosn &xic = at(0, 1);
    const QString before = first(0);
    press({xic.HitLeft + 4, xic.ElemY});
    clock.advance(500);
    ASSERT_TRUE(dd.dragging());
    // Left of the power rail, beside a rung: inside the picture, on no mark.
    const QRect shown = view->picLadder().visibleRect();
    const QPoint nowhere(shown.left() + 2, xic.ElemY);
    ASSERT_TRUE(shown.contains(nowhere));
    dd.moved(nowhere);
    ASSERT_FALSE(dd.choice().chosen());
    dd.released(nowhere, false);
    EXPECT_FALSE(dd.dragging());
    EXPECT_EQ(first(0), before);
    EXPECT_EQ(bar.text(QStringLiteral("LHSPanel")), editor::kDropOnAMark);

    ASSERT_TRUE(bar.setText(QStringLiteral("LHSPanel"), QStringLiteral("Ready")).ok());
    press({xic.HitLeft + 4, xic.ElemY});
    clock.advance(500);
    ASSERT_TRUE(dd.dragging());
    dd.released({-500, -500}, false);
    EXPECT_EQ(bar.text(QStringLiteral("LHSPanel")), QStringLiteral("Ready"));
    view->setStatusBar(nullptr);
}

TEST_F(DragViewFixture, AContactsNameDroppedOnATimerLineReplacesThatOperand)
{
    LadderDragDrop &dd = view->dragDrop();
    const ElemPosn &contact = at(5, 1);
    press({contact.HitLeft + 5, contact.HitTop + 1});
    ASSERT_TRUE(sim.LadderView.Marks.HiUpper);
    clock.advance(500);
    ASSERT_TRUE(dd.dragging());
    const ElemPosn &ton = at(5, 2);
    const QPoint line1(ton.HitLeft + ton.HitWidth - LadderViewState::BallsWidth - 7, ton.HitTop + 13 + 9);
    dd.moved(line1 + QPoint(0, 5));
    ASSERT_TRUE(dd.choice().chosen());
    EXPECT_EQ(dd.choice().CurSpot.Slot, "Param(1)");
    dd.released(line1 + QPoint(0, 5), false);
    EXPECT_EQ(sim.Routines.LADS.cell(sim.Routines.ProgNo, sim.Routines.RoutNo, 5, 2), "TON,Start,1000,0");
}

// A held press on a box taller than the view scrolls the ladder down until
// the box's bottom lies one pixel past the view's bottom edge (the press's
// own selection shows only its top), then drags it with its picture.
struct TallBoxDrag : DragViewFixture {
    void build(laddertest::ProgBuilder &b) override
    {
        b.rung("XIC(r0)OTE(o0);", "");
        b.rung("XIC(Start)BTD(Src,0,Dst,4,8);", "");
    }
};

TEST_F(TallBoxDrag, AHeldPressShowsTheBoxsBottom)
{
    const ElemPosn &box = at(1, 2);
    platform::SurfaceView &pic = view->picLadder();
    pic.setFixedHeight(box.HitHeight / 2 + pic.height() - pic.viewport()->height());
    QApplication::processEvents();
    const int shownHeight = pic.viewport()->height();
    ASSERT_LT(shownHeight + 10, box.HitHeight);
    pic.setScrollPosition({0, box.HitTop - 5});
    ASSERT_EQ(pic.scrollPosition(), QPoint(0, box.HitTop - 5));

    LadderDragDrop &dd = view->dragDrop();
    send(QEvent::MouseButtonPress, QPoint(box.HitLeft + 5, box.HitTop + 5) - pic.scrollPosition()); // the left strip
    ASSERT_EQ(sim.Routines.InstrSel, 2);
    ASSERT_LT(pic.scrollPosition().y(), box.HitTop) << "the selection shows the box's top";
    clock.advance(500);
    ASSERT_TRUE(dd.dragging());
    EXPECT_EQ(pic.scrollPosition(), QPoint(0, box.HitTop + box.HitHeight - shownHeight - 1));
    EXPECT_TRUE(dd.picDragnDrop().isVisible());
    dd.released({-500, -500}, false);
}

} // namespace
