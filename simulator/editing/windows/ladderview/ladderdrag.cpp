/*
 * Turns a held press on the ladder into a drag, marks where it may be dropped and hands the drop
 * to the editor. A press starts a one-shot timer; when that runs out, startDrag takes a snapshot
 * of the selection, scrolls it into view, makes the floating picture and paints the drop marks.
 * Moves then update m_choice, and a release passes snapshot and choice to dropLadderDrag. A
 * palette drag has no timer or picture and comes in through beginDrag, overGlobal and dropGlobal.
 * Both drop and end clear the drag state before the ladder is drawn again.
 */
#include "simulator/editing/windows/ladderview/ladderdrag.h"

#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/ladderviewstate.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace varnholt {

namespace {
constexpr int kHoldMs = 500;
}

// The view is the parent of this object and of the picture, so neither outlives it. The picture is
// a child of the view and not of the scrolled surface, which is why its positions are mapped to
// the view's coordinates below.
LadderDragDrop::LadderDragDrop(Simulator &sim, LadderView &view)
    : QObject(&view)
    , m_sim(sim)
    , m_view(view)
    , m_picture(new QLabel(&view))
{
    m_picture->setObjectName(QStringLiteral("picDragnDrop"));
    m_picture->setFrameShape(QFrame::Box);
    // The picture moves along with the pointer; without this it could take the mouse events meant
    // for the ladder beneath it.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->hide();
    m_hold.setSingleShot(true);
    m_hold.setInterval(kHoldMs);
    connect(&m_hold, &platform::TickTimer::timeout, this, &LadderDragDrop::startDrag);
}

LadderDragDrop::~LadderDragDrop() = default;

void LadderDragDrop::pressed(const QPoint &point, bool armDrag)
{
    // A new press cancels a hold still counting and ends a drag still open, even when it arms no
    // drag itself, so two never overlap.
    m_hold.stop();
    if (m_dragging)
        end();
    if (!armDrag)
        return;
    m_down = point;
    m_hold.start();
}

// The point is in ladder pixels, as visibleRect is, so the answer changes with scrolling even for
// the same point.
bool LadderDragDrop::insideView(const QPoint &point) const
{
    return m_view.picLadder().visibleRect().contains(point);
}

void LadderDragDrop::moved(const QPoint &point)
{
    if (!m_dragging)
        return;
    if (insideView(point)) {
        over(point);
        return;
    }
    // Outside the view only a rung drag is updated; an instruction or label drag keeps the choice
    // it had when the pointer left.
    if (m_drag.DragKind == editor::kDragRung || m_drag.DragKind == editor::kNewRung) {
        const QRect vr = m_view.picLadder().visibleRect();
        editor::rungDragLeft(m_choice, point.x(), point.y(), vr.left(), vr.top(), vr.right(), &m_view.picture());
        m_view.picLadder().viewport()->update();
    }
}

void LadderDragDrop::released(const QPoint &point, bool ctrl)
{
    // Stopped before the test, so that a press released within the hold time never turns into a
    // drag afterwards.
    m_hold.stop();
    if (!m_dragging)
        return;
    if (insideView(point))
        (void)drop(ctrl); // a refused value is told by the drop itself
    else
        end();
}

void LadderDragDrop::startDrag()
{
    // While the program runs the press has made its selection and nothing
    // is dragged; a hold on what could be dragged says why.
    const bool running = m_sim.ScanningIsOn;
    // Runs before anything below is read, so the press record describes the selection as this call
    // leaves it.
    if (!running)
        m_view.selectUpper(m_down.x(), m_down.y(), false);
    const LadderState &lad = m_sim.Routines;
    const LadderMarks &marks = m_sim.LadderView.Marks;
    const ElemPosn &e = m_sim.LadderView.Posns.at(lad.RungSel, lad.InstrSel);
    editor::DragPress press;
    press.RungSel = lad.RungSel;
    press.InstrSel = lad.InstrSel;
    press.RungCount = lad.LADS.rungCount(lad.ProgNo, lad.RoutNo);
    press.mnemonic = elementMnemonic(lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel));
    press.HiComment = marks.HiComment;
    press.HiUpper = marks.HiUpper;
    press.HiLower = marks.HiLower;
    press.BoxClicked = marks.BoxClicked;
    press.HitWidth = e.HitWidth;
    press.HitLeft = e.HitLeft;
    press.DownX = m_down.x();
    press.ParamSelSlot = m_sim.LadderLine.ParamSelSlot;
    // No value and an empty kind differ: the first abandons the hold, the second goes on to a drag
    // without picture or marks.
    const std::optional<QString> kind = editor::dragKindFor(press);
    if (!kind)
        return;
    if (running) {
        m_view.tellGoOffline();
        return;
    }
    m_drag = editor::takeDragSnapshot(m_sim, *kind, lad.RungSel, lad.InstrSel);
    m_choice = {};
    // Into view: each test reads the bars as the one before left them, so
    // an element wider than the view shows its right end. A step the bar
    // cannot take is not taken.
    platform::SurfaceView &v = m_view.picLadder();
    QScrollBar &across = *v.horizontalScrollBar();
    QScrollBar &down = *v.verticalScrollBar();
    // An ElemX of 0 asks for -1, which the scroll bar limits to its minimum.
    if (across.value() > e.ElemX)
        across.setValue(e.ElemX - 1);
    const int visibleRight = across.value() + v.viewport()->width();
    if (e.ElemX + e.HitWidth > visibleRight) {
        // With the bar at 200, a viewport 600 wide and an element from 750 to 850, visibleRight is
        // 800 and the target is 251. The view's right edge then lies at 851, just past the
        // element.
        const int to = e.ElemX + across.value() + e.HitWidth - visibleRight + 1;
        if (to <= across.maximum())
            across.setValue(to);
    }
    const int visibleHeight = v.viewport()->height();
    // Only an element reaching below the bottom edge moves this bar; one above the top edge is not
    // scrolled to.
    if (e.HitTop + e.HitHeight - down.value() > visibleHeight) {
        const int to = e.HitTop + e.HitHeight - visibleHeight - 1;
        if (to >= 0)
            down.setValue(to);
    }
    if (*kind == editor::kDragRung)
        across.setValue(0); // the rung picture starts at the ladder's left edge
    m_view.ClearParam();
    // A press with no drag kind still drags, showing no picture.
    if (!kind->isEmpty())
        buildPicture();
    // The marks are painted into the same surface the picture was copied from, so they must come
    // after it or they would show in the picture.
    if (*kind == editor::kDragRung)
        ShowRungDropSpots();
    else if (*kind == editor::kDragInstr)
        ShowInstrDropSpots();
    else if (*kind == editor::kDragLabel)
        LabelDropSpotsShown();
    // Set last, so the returns above leave no drag open and a release after them does nothing.
    m_dragging = true;
}

// Each case picks the rectangle the picture covers, the corner of the ladder to copy from and the
// size copied. Whatever the copy does not cover stays white and forms the margin.
void LadderDragDrop::buildPicture()
{
    const LadderState &lad = m_sim.Routines;
    const LadderViewState &lv = m_sim.LadderView;
    const ElemPosn &e = lv.Posns.at(lad.RungSel, lad.InstrSel);
    const int L = e.ElemX, T = e.HitTop, W = e.HitWidth, H = e.HitHeight;
    QRect where;     // the picture, in ladder pixels
    QPoint at, from; // the copy's corners in the picture and in the ladder
    QSize copied;
    const QString &kind = m_drag.DragKind;
    const LadderMarks &marks = lv.Marks;
    if (kind == editor::kDragRung) {
        // The height is the distance to the next rung's top: tops at 120 and 200 give a picture 80
        // high.
        const int top = lv.Posns.at(lad.RungSel, 0).HitTop;
        // As wide as the main window less the organizer beside the ladder.
        const QWidget *main = m_view.window();
        const int w = (main ? main->width() : m_view.width()) - 325;
        where = QRect(0, top, w, lv.Posns.at(lad.RungSel + 1, 0).HitTop - top);
        at = {1, 1}, from = {0, top}, copied = where.size() - QSize(4, 4);
    } else if (kind == editor::kDragLabel && marks.HiUpper) {
        where = QRect(L + 35, T + 12, W + 7, 16);
        at = {1, 1}, from = {L + 25, T}, copied = where.size() - QSize(4, 4);
    } else if (kind == editor::kDragLabel) {
        QFont font;
        font.setPointSize(8);
        font.setWeight(QFont::Normal);
        const int tw = QFontMetrics(font).horizontalAdvance(m_drag.DragText);
        // The picture is placed from the box's right edge, less the balls where the instruction
        // has them. With L 100, W 120, no balls and a text 38 wide, R is 220, w is 50 and the
        // picture starts at 181.
        const int R = L + W - (ladder::HasBalls(m_drag.DragCmd) ? LadderViewState::BallsWidth : 0);
        const int w = tw + 12;
        const int y = m_sim.LadderLine.ParamSelY;
        where = QRect(R - w + 11, y + 20, w, 15);
        // The copy is 25 high but the picture only 15; the painter cuts off the rest at the
        // image's edge.
        at = {1, 1}, from = {R - w + 11, y + 1}, copied = QSize(w - 2, 25);
    } else if (marks.BoxClicked) {
        where = QRect(L + 19, T - 2, W + 15, H + 14);
        at = {6, 4}, from = {L + 19, T + 1}, copied = where.size() - QSize(12, 16);
    } else {
        where = QRect(L + 19, T - 2, W + 16, H + 14);
        at = {6, 4}, from = {L + 25, T - 1}, copied = where.size() - QSize(14, 12);
    }
    // A main window 325 pixels wide or less leaves a rung no width; the drag then goes on without
    // a picture.
    if (where.width() < 1 || where.height() < 1)
        return;
    QImage image(where.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is turned into a pixmap.
        QPainter p(&image);
        p.drawImage(at, m_view.picture().grab(), QRect(from, copied));
    }
    m_picture->setPixmap(QPixmap::fromImage(image));
    platform::SurfaceView &v = m_view.picLadder();
    // Taking off the scroll position turns ladder pixels into viewport pixels, and mapTo turns
    // those into the view's. The scrolling in startDrag must therefore be over by now.
    m_picture->setGeometry(QRect(v.viewport()->mapTo(&m_view, where.topLeft() - v.scrollPosition()), where.size()));
    m_picture->show();
    m_picture->raise();
}

void LadderDragDrop::ShowInstrDropSpots()
{
    const LadderState &lad = m_sim.Routines;
    m_instrSpots = editor::InstrDropSpots(
        m_sim.LadderView, [&](int r, int e) { return lad.LADS.cell(lad.ProgNo, lad.RoutNo, r, e); });
    // Entry 0 stays in the list but gets no mark; starting at 1 also copes with an empty list.
    for (std::size_t k = 1; k < m_instrSpots.size(); ++k)
        editor::RedSquare(m_view.picture(), m_instrSpots[k].X, m_instrSpots[k].Y);
    m_view.picLadder().viewport()->update();
}

void LadderDragDrop::ShowRungDropSpots()
{
    const LadderState &lad = m_sim.Routines;
    m_rungSpots = editor::RungDropSpots(
        m_sim.LadderView, [&](int r, int e) { return lad.LADS.cell(lad.ProgNo, lad.RoutNo, r, e); }, lad.RungSel);
    // The last entry gets no mark. The test adds to k because size() - 1 would wrap round to a
    // huge number on an empty list.
    for (std::size_t k = 0; k + 1 < m_rungSpots.size(); ++k)
        editor::RungRect(m_view.picture(), m_rungSpots[k].Y);
    m_view.picLadder().viewport()->update();
}

void LadderDragDrop::LabelDropSpotsShown()
{
    const LadderState &lad = m_sim.Routines;
    m_labelSpots = editor::LabelDropSpots(
        m_sim.LadderView, [&](int r, int e) { return lad.LADS.cell(lad.ProgNo, lad.RoutNo, r, e); },
        [&](int r, int e) {
            // The split of every box leaves the current instruction to the
            // last box; the drag's snapshot was taken before.
            m_view.SplitInstr(lad.ProgNo, lad.RoutNo, r, e);
            // SplitInstr leaves its result in the shared Instr, so the slots are read straight
            // after the split of the same cell, before the next one replaces them.
            return m_sim.LadderView.Instr.ParamSlots;
        });
    for (std::size_t k = 1; k < m_labelSpots.size(); ++k)
        editor::LabelSquare(m_view.picture(), m_labelSpots[k].X, m_labelSpots[k].Y);
    m_view.picLadder().viewport()->update();
}

// The marks are part of the ladder's own picture, not widgets that can be hidden, so removing them
// means displaying the ladder again. The spot lists and the drag itself are left as they are.
void LadderDragDrop::hideDropSpots()
{
    m_view.DoDispLadder();
}

void LadderDragDrop::beginDrag(const editor::PaletteDrag &drag)
{
    // The palette begins again on every move: the choice made meanwhile stays.
    if (m_dragging && m_drag.DragKind == drag.DragKind && m_drag.DragCmd == drag.DragElement)
        return;
    // Only the drag and the choice are set here. The spot lists are not filled, so over() tracks a
    // new instruction or rung against the lists the last ShowInstrDropSpots or ShowRungDropSpots
    // made.
    m_drag = {};
    m_drag.DragKind = drag.DragKind;
    m_drag.DragCmd = drag.DragElement;
    m_choice = {};
    m_dragging = true;
}

void LadderDragDrop::overGlobal(const QPoint &globalPos)
{
    platform::SurfaceView &v = m_view.picLadder();
    const QPoint inView = v.viewport()->mapFromGlobal(globalPos);
    moved(v.toSurface(inView));
}

// True only when the drop was carried out. A release outside the view, or with no drag open, goes
// through end() and gives false, as does a drop the editor turns down.
bool LadderDragDrop::dropGlobal(const QPoint &globalPos, bool ctrl)
{
    platform::SurfaceView &v = m_view.picLadder();
    const QPoint point = v.toSurface(v.viewport()->mapFromGlobal(globalPos));
    if (!m_dragging || !insideView(point)) {
        end();
        return false;
    }
    return drop(ctrl) == editor::DropOutcome::Done;
}

void LadderDragDrop::over(const QPoint &point)
{
    // While the program runs a move neither scrolls the ladder nor changes the choice.
    if (m_sim.ScanningIsOn)
        return;
    platform::SurfaceView &v = m_view.picLadder();
    const QRect vr = v.visibleRect();
    QPoint scroll = v.scrollPosition();
    const int x = point.x(), y = point.y();
    // One pixel per move near an edge; the picture follows otherwise.
    if (x > vr.left() + 20) {
        // In a view spanning 0 to 599, an x of 590 or more scrolls right by one pixel, and an x of
        // 20 or less scrolls left until the ladder's edge is reached.
        if (x > vr.right() - 10)
            scroll.rx() += 1;
    } else if (scroll.x() > 0) {
        scroll.rx() -= 1;
    }
    bool scrolledVertically = false;
    if (y <= vr.top() + 32 && scroll.y() > 0) {
        scroll.ry() -= 1;
        scrolledVertically = true;
    } else if (y > vr.bottom() - 10) {
        scroll.ry() += 1;
        scrolledVertically = true;
    }
    if (scroll != v.scrollPosition())
        v.setScrollPosition(scroll);
    if (!scrolledVertically && m_picture->isVisible()) {
        // The scroll position is read again here because the step above may have changed it. The
        // picture's corner goes 8 pixels right of the pointer and 30 above it.
        const QPoint topLeft = v.viewport()->mapTo(&m_view, QPoint(x + 8, y - 30) - v.scrollPosition());
        m_picture->move(topLeft);
        // The pointer never rests on the picture itself.
        const QPoint pointer = v.viewport()->mapTo(&m_view, point - v.scrollPosition());
        if (m_picture->geometry().contains(pointer))
            m_picture->move(m_picture->x() + 10, m_picture->y());
    }
    platform::Surface &s = m_view.picture();
    const QString &kind = m_drag.DragKind;
    // Drags from the palette share the spots and the tracking of the ladder's own drags, so a new
    // instruction lands by the same rules as a moved one.
    if (kind == editor::kDragInstr || kind == editor::kNewInstr)
        editor::trackSpot(m_choice, m_instrSpots, x, y, false, &s);
    else if (kind == editor::kDragLabel)
        editor::trackSpot(m_choice, m_labelSpots, x, y, true, &s);
    else if (kind == editor::kDragRung || kind == editor::kNewRung)
        editor::trackRungSpot(m_choice, m_rungSpots, x, y, m_sim.Routines.RungSel, m_drag.HiRungNo, &s);
    // Tracking is handed the ladder's surface to draw on, so the viewport is repainted to show it.
    v.viewport()->update();
}

editor::DropOutcome LadderDragDrop::drop(bool ctrl)
{
    // Copies, because the members are cleared before dropLadderDrag gets to use them.
    const editor::LadderDrag drag = m_drag;
    const editor::SpotChoice choice = m_choice;
    // The end step runs first so that no refusal or message leaves the
    // picture shown or the drag half-open.
    m_picture->hide();
    m_dragging = false;
    m_drag = {};
    m_choice = {};
    const editor::DropOutcome outcome = editor::dropLadderDrag(m_sim, drag, choice, ctrl);
    // Every outcome but Done is redrawn here, which also wipes the marks off the ladder. After
    // Done that happens only when Routines.Views is not set.
    if (outcome != editor::DropOutcome::Done || !m_sim.Routines.Views)
        m_view.DrawLadder();
    // A release over the ladder but on none of its marks places nothing;
    // the student is told instead of seeing the element simply vanish.
    if (outcome == editor::DropOutcome::NoSpot)
        m_view.tellInStatusLine(editor::kDropOnAMark);
    else if (outcome == editor::DropOutcome::NoLevel)
        m_view.tellInStatusLine(editor::kLevelNeedsBranch);
    return outcome;
}

// Abandons the drag and changes nothing in the routine. The flag is read before it is cleared, so
// a call with no drag open, as dropGlobal may make, costs no redraw.
void LadderDragDrop::end()
{
    const bool wasDragging = m_dragging;
    m_picture->hide();
    m_dragging = false;
    m_drag = {};
    m_choice = {};
    if (wasDragging)
        m_view.DrawLadder();
}

} // namespace varnholt
