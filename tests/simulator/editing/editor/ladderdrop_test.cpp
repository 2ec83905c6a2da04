// Drag and drop in the ladder without windows: the held press that starts a
// drag and what it drags, the drop spots over the position tables, the spot
// under the pointer, the drop marks as pixels, and every drop as one edit.

#include "tests/simulator/ladder/model/ladderfixture.h"

#include "platform/gfx/surface.h"
#include "simulator/editing/editor/ladderdrop.h"
#include "simulator/ladder/model/editsupport.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"
#include "tests/support/scripteddialogs.h"

#include <QImage>

#include <gtest/gtest.h>

#include <map>

using namespace varnholt;
using namespace varnholt::editor;

namespace {

// ---------------------------------------------------------------- start

TEST(LadderDragStart, HeldHalfASecondStartsOnceAndARelaseOrDoubleClickDisarms)
{
    // due() both answers and disarms: it is true from 500 ms after arm on, and false from then
    // until the next arm, so polling it repeatedly starts one drag only.
    LadderDragTimer t;
    t.arm(1000);
    EXPECT_FALSE(t.due(1499));
    EXPECT_TRUE(t.due(1500));
    EXPECT_FALSE(t.due(2000)) << "fires once per press";

    // This press is 296 ms before the 32-bit counter returns to 0, so half a second is up at 500 -
    // 296 = 204. Elapsed time has to be an unsigned difference; comparing against arm time + 500
    // would fail here.
    t.arm(4'294'967'000u); // across the tick counter's wrap
    EXPECT_FALSE(t.due(4'294'967'295u));
    EXPECT_TRUE(t.due(204));

    t.arm(0);
    t.disarm(); // released, or the double click
    EXPECT_FALSE(t.due(500));
}

// Tells three results apart: no value means that the press starts no drag, an empty kind is the
// answer for empty space beside a contact, and any other string names what is dragged.
TEST(LadderDragStart, KindOfEveryPress)
{
    DragPress rung;
    // RungCount includes the END rung, so with 5 rungs number 4 is END and number 3 is the last
    // one that can be dragged.
    rung.RungSel = 2, rung.InstrSel = 0, rung.RungCount = 5;
    DragPress contact = rung;
    contact.RungSel = 1, contact.InstrSel = 2, contact.mnemonic = "XIC", contact.HitWidth = 30, contact.HitLeft = 100;
    DragPress box = contact;
    // The box starts at x = 200 and its left 20 pixels drag the whole instruction: 219 is still in
    // that strip, 220 is not. The default press at 230 on a named line drags the operand.
    box.InstrSel = 3, box.mnemonic = "TON", box.BoxClicked = true, box.HitWidth = 150, box.HitLeft = 200;
    box.DownX = 230, box.ParamSelSlot = "Param(1)";
    struct Case {
        const char *what;
        DragPress press;
        std::optional<QString> kind;
    };
    // Takes the press by value, so every row starts from the unchanged base and differs only in
    // what its lambda sets.
    auto with = [](DragPress p, auto change) {
        change(p);
        return p;
    };
    const Case cases[] = {
        {"rung number", rung, kDragRung},
        {"comment", with(rung, [](DragPress &p) { p.HiComment = true; }), std::nullopt},
        {"END rung number", with(rung, [](DragPress &p) { p.RungSel = 4; }), std::nullopt},
        {"last ordinary rung", with(rung, [](DragPress &p) { p.RungSel = 3; }), kDragRung},
        {"nothing selected", with(rung, [](DragPress &p) { p.RungSel = -1; }), std::nullopt},
        {"no element", with(contact, [](DragPress &p) { p.InstrSel = -1; }), std::nullopt},
        {"branch mark", with(contact, [](DragPress &p) { p.HitWidth = 14, p.mnemonic = "BST"; }), std::nullopt},
        {"END glyph", with(box, [](DragPress &p) { p.mnemonic = "END", p.RungSel = 4; }), std::nullopt},
        {"name above a contact", with(contact, [](DragPress &p) { p.HiUpper = true; }), kDragLabel},
        {"contact symbol", with(contact, [](DragPress &p) { p.HiLower = true; }), kDragInstr},
        {"box line", box, kDragLabel},
        {"box left strip", with(box, [](DragPress &p) { p.DownX = 219; }), kDragInstr},
        {"box left strip's edge", with(box, [](DragPress &p) { p.DownX = 220; }), kDragLabel},
        {"box title", with(box, [](DragPress &p) { p.ParamSelSlot.clear(); }), kDragInstr},
        {"empty space", contact, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dragKindFor(c.press), c.kind) << c.what;
}

// ---------------------------------------------------------------- spots

struct Layout {
    // A ladder made of positions and cell texts alone, so the spot functions can be tested without
    // a routine or a window.
    LadderViewState view;
    std::map<std::pair<int, int>, QString> cells;

    Layout(int rungCount, int maxElem, int ladWidth = 1000)
    {
        view.RungCount = rungCount;
        view.LadWidth = ladWidth;
        view.Posns.reset(rungCount, maxElem);
    }
    // An element at x on the row y of its rung, with its hit rectangle.
    void put(int rung, int elem, const QString &text, int x, int y, int hitW = 30, int hitH = 20)
    {
        // Text and position are set together because the spot functions use both. The hit
        // rectangle begins 5 left of and 10 above the given point, so x = 80, y = 30 yields a
        // rectangle at (75, 20).
        cells[{rung, elem}] = text;
        ElemPosn &e = view.Posns.ref(rung, elem);
        e.ElemX = x;
        e.ElemY = y;
        e.HitLeft = x - 5;
        e.HitTop = y - 10;
        e.HitWidth = hitW;
        e.HitHeight = hitH;
    }
    CellText cell() const
    {
        // Cells that were never put read as empty text. The lambda keeps this, so the Layout must
        // outlive the function it returns.
        return [this](int r, int e) {
            const auto it = cells.find({r, e});
            return it == cells.end() ? QString() : it->second;
        };
    }
};

TEST(LadderDropSpots, InstructionSpotsInWalkOrder)
{
    // Three rungs: two contacts far apart, an empty rung and the END rung. The END rung
    // contributes no spot.
    Layout l(3, 3);
    l.view.Posns.setRungTop(0, 30);
    l.put(0, 1, "XIC,a", 80, 30);
    l.put(0, 2, "OTE,b", 500, 30);
    l.view.Posns.setRungTop(1, 90);
    l.put(1, 1, "ZQH,", 60, 90);
    l.view.Posns.setRungTop(2, 150);
    l.put(2, 1, "END,2", 60, 150);

    const std::vector<DropSpot> spots = InstrDropSpots(l.view, l.cell());
    // Entry 0 is a blank, so that number 0 can mean no spot. Elem is the element the drop goes
    // behind, 0 being the start of the rung; hence the gap spot and the one left of OTE both carry
    // 1. The numbers follow from the positions: 80 - 15 = 65, 80 + 30 + 50 = 160 and 500 + 30 + 50
    // = 580.
    const std::vector<DropSpot> expected = {
        {},
        {65, 30, 0, 0, {}},   // left of XIC
        {160, 30, 0, 1, {}},  // the wide gap: a + b + 50
        {485, 30, 0, 1, {}},  // left of OTE
        {975, 30, 0, 2, {}},  // end of rung, LadWidth - 25
        {580, 30, 0, 2, {}},  // after the last element
        {67, 90, 1, 0, {}},   // the empty rung's wire, before its end spot
        {975, 90, 1, 1, {}},  // its end of rung
        {140, 90, 1, 1, {}},  // after its last element
    };
    EXPECT_EQ(spots, expected);
}

TEST(LadderDropSpots, GapsBranchMarksAndTheStartOfARung)
{
    struct Case {
        const char *first, *second;
        bool gap;
    };
    // Only the gap spot can have x = 160 here (80 + 30 + 50), so searching for that value tells
    // whether it was made. An NXB on the left or a BND on the right suppresses it, however wide
    // the gap is.
    for (const Case c : {Case{"XIC,a", "OTE,b", true}, Case{"NXB,1", "OTE,b", false}, Case{"XIC,a", "BND,1", false}}) {
        Layout l(2, 2);
        l.put(0, 1, c.first, 80, 30);
        l.put(0, 2, c.second, 500, 30);
        const std::vector<DropSpot> spots = InstrDropSpots(l.view, l.cell());
        const bool gap = std::any_of(spots.begin(), spots.end(), [](const DropSpot &s) { return s.X == 160; });
        EXPECT_EQ(gap, c.gap) << c.first << " " << c.second;
    }
    // BST of a lower row after one that closed no branch: no spot; a BND of
    // height 0 has none either; branch marks sit 12 px left of their x.
    Layout l(2, 4);
    l.put(0, 1, "BST,1", 80, 30);
    l.put(0, 2, "BST,2", 90, 60);
    l.put(0, 3, "NXB,1", 120, 60);
    l.put(0, 4, "BND,1", 150, 30, 14, 0);
    const std::vector<DropSpot> spots = InstrDropSpots(l.view, l.cell());
    ASSERT_GE(spots.size(), 3u);
    // The BST at 80 gives 80 - 12 = 68, and the NXB at 120 gives 108. That NXB is already the
    // second spot, since the BST at element 2 adds none, yet its Elem stays 2 because numbering
    // follows the cells.
    EXPECT_EQ(spots[1], (DropSpot{68, 30, 0, 0, {}}));
    EXPECT_EQ(spots[2], (DropSpot{108, 60, 0, 2, {}}));
    EXPECT_EQ(spots[3].X, 1000 - 25);

    // A rung starting far right gets its start spot after the others.
    Layout far(2, 1);
    // At x = 400 the first element is far from the rail, so a drop close to the rail needs its own
    // spot at x = 67, still with Elem 0.
    far.put(0, 1, "XIC,a", 400, 30);
    const std::vector<DropSpot> s = InstrDropSpots(far.view, far.cell());
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back(), (DropSpot{67, 0, 0, 0, {}}));
}

TEST(LadderDropSpots, RungBoundaries)
{
    Layout l(4, 1);
    l.view.Posns.ref(1, 0).HitTop = 100;
    l.view.Posns.ref(2, 0).HitTop = 200;
    l.view.Posns.ref(3, 0).HitTop = 300;
    l.cells[{0, 0}] = "a comment on rung 0";
    // Four rungs give four boundaries, the last one above END, so a rung can be dropped at the end
    // of the routine but never below END. Measured from hit tops 0, 100, 200 and 300 the offsets
    // are 7, 14, 7 and 5.
    const std::vector<DropSpot> spots = RungDropSpots(l.view, l.cell(), 2);
    // The blank entry comes last in this table, not first as in the instruction and operand
    // tables, so a spot's index here is one less than its spot number.
    const std::vector<DropSpot> expected = {
        {0, 7, 0, 0, {}}, {0, 114, 1, 0, {}}, {0, 207, 2, 0, {}}, {0, 305, 3, 0, {}}, {},
    };
    EXPECT_EQ(spots, expected);
}

TEST(LadderDropSpots, OperandLines)
{
    Layout l(2, 5);
    l.put(0, 1, "XIC,a", 50, 40);
    l.put(0, 2, "TON,T1,1000,0", 205, 50, 150, 80);
    l.put(0, 3, "MOV,a,b", 405, 50, 100, 60);
    // NOP has no operand and BST is a branch mark, so neither may add a spot even though the key
    // function below offers names for both.
    for (int e = 4; e <= 5; ++e)
        l.put(0, e, e == 4 ? "NOP," : "BST,1", 600 + 50 * e, 40);
    const SlotKeys keys = [](int, int e) {
        if (e == 2)
            return std::vector<QString>{"", "Param(1)", "Param(2)", "HoldPVal(2)", "", "HoldPVal(3)"};
        return std::vector<QString>{"", "Param(1)", "Param(2)"};
    };
    const std::vector<DropSpot> spots = LabelDropSpots(l.view, l.cell(), keys);
    // Right edge of the TON box, 350, less the room for BallsWidth and a margin of 7. The MOV
    // spots sit 8 inside their right edge without that allowance.
    const int tonX = 200 + 150 - LadderViewState::BallsWidth - 7;
    const std::vector<DropSpot> expected = {
        {},
        {45 + 30 + 6, 30 - 2, 0, 1, "Param(1)"},
        {tonX, 40 + 13 + 9, 0, 2, "Param(1)"},
        {tonX, 40 + 26 + 9, 0, 2, "Param(2)"},
        {tonX, 40 + 39 + 9, 0, 2, "HoldPVal(2)"},
        {tonX, 40 + 65 + 9, 0, 2, "HoldPVal(3)"},
        {400 + 100 - 8, 40 + 13 + 9, 0, 3, "Param(1)"},
        {400 + 100 - 8, 40 + 26 + 9, 0, 3, "Param(2)"},
    };
    EXPECT_EQ(spots, expected);
}

// ---------------------------------------------------------------- choice

TEST(LadderDropChoice, ZoneFirstSpotWinsAndTheChoiceStays)
{
    // The zone reaches 34 pixels to each side and further down than up: 43 below the spot is
    // inside, while 25 above it is already outside.
    const DropSpot s{100, 200, 0, 1, {}};
    EXPECT_TRUE(inSpotZone(s, 66, 200));
    EXPECT_TRUE(inSpotZone(s, 134, 177));
    EXPECT_TRUE(inSpotZone(s, 100, 243));
    EXPECT_FALSE(inSpotZone(s, 65, 200));
    EXPECT_FALSE(inSpotZone(s, 135, 200));
    EXPECT_FALSE(inSpotZone(s, 100, 175));
    EXPECT_FALSE(inSpotZone(s, 100, 245));

    // The zones cover x from 66 to 134 and from 86 to 154. So 110 and 130 lie in both, and the
    // answer there depends on whether a spot was already chosen; 140 lies in the second only.
    const std::vector<DropSpot> table = {{}, {100, 200, 0, 1, {}}, {120, 200, 0, 2, {}}};
    SpotChoice c;
    trackSpot(c, table, 110, 200, false, nullptr);
    EXPECT_EQ(c.CurSpotNo, 1) << "where zones overlap the earlier spot wins";
    trackSpot(c, table, 140, 200, false, nullptr);
    EXPECT_EQ(c.CurSpotNo, 2);
    trackSpot(c, table, 130, 200, false, nullptr);
    EXPECT_EQ(c.CurSpotNo, 2) << "a chosen spot stays while its zone holds the pointer";
    trackSpot(c, table, 500, 500, false, nullptr);
    EXPECT_EQ(c.CurSpotNo, 0);
    EXPECT_FALSE(c.chosen());
}

TEST(LadderDropChoice, RungBands)
{
    // Rung spots have no side limits, only bands of y: each spot holds from its own band's start
    // to the next one's.
    const std::vector<DropSpot> table = {{0, 7, 0, 0, {}}, {0, 105, 1, 0, {}}, {0, 205, 2, 0, {}}, {}};
    SpotChoice c;
    trackRungSpot(c, table, 100, 0, -1, false, nullptr);
    EXPECT_EQ(c.CurSpot.Rung, 0);
    EXPECT_EQ(c.CurSpotNo, 1);
    trackRungSpot(c, table, 100, 104, -1, false, nullptr);
    EXPECT_EQ(c.CurSpot.Rung, 0) << "a chosen spot keeps its band up to the next spot";
    // The way up differs from the way down. Moving down, the switch to rung 1 comes at its spot,
    // 105; moving back up it holds until 98, which is 105 - 7. Between the two the earlier choice
    // stays, so the mark does not flicker at the edge.
    trackRungSpot(c, table, 100, 105, -1, false, nullptr);
    EXPECT_EQ(c.CurSpot.Rung, 1);
    trackRungSpot(c, table, 100, 98, -1, false, nullptr);
    EXPECT_EQ(c.CurSpot.Rung, 1) << "a new choice's band begins 7 px above its spot";
    trackRungSpot(c, table, 100, 97, -1, false, nullptr);
    EXPECT_EQ(c.CurSpot.Rung, 0);
    trackRungSpot(c, table, 100, 260, -1, false, nullptr);
    EXPECT_EQ(c.CurSpot.Rung, 2) << "below the last boundary: the last spot";
    trackRungSpot(c, table, 100, 400, -1, false, nullptr);
    EXPECT_EQ(c.CurSpot.Rung, 2) << "far below the mark goes, the target stays";
    EXPECT_TRUE(c.chosen());

    // Leaving the visible ladder on the left, top or right loses the target.
    for (const QPoint out : {QPoint(5, 150), QPoint(100, 15), QPoint(801, 150)}) {
        SpotChoice k;
        trackRungSpot(k, table, 100, 150, -1, false, nullptr);
        // A first call with the pointer inside shows that the check by itself does not drop the
        // target; only the second call, with a point outside, may do so.
        rungDragLeft(k, 100, 150, 0, 0, 800, nullptr);
        EXPECT_TRUE(k.chosen());
        rungDragLeft(k, out.x(), out.y(), 0, 0, 800, nullptr);
        EXPECT_FALSE(k.chosen()) << out.x() << "," << out.y();
    }
}

// ---------------------------------------------------------------- marks

QImage painted(const std::function<void(platform::Surface &)> &draw)
{
    // A small white image is enough for one mark, and white ground lets the tests see where the
    // mark ends.
    auto s = platform::Surface::createImage({80, 40});
    s->setBackColor(Qt::white);
    s->Cls();
    draw(*s);
    return s->grab();
}

TEST(LadderDropMarks, PlainMarksCoverTheChosenOnes)
{
    // Each plain mark must paint over every pixel of its chosen form. A spot that loses the choice
    // is then reset by drawing the plain mark, with no erasing in between.
    EXPECT_EQ(painted([](auto &s) { GreenSquare(s, 20, 20), RedSquare(s, 20, 20); }),
              painted([](auto &s) { RedSquare(s, 20, 20); }));
    EXPECT_EQ(painted([](auto &s) { RungEllipse(s, 20), RungRect(s, 20); }),
              painted([](auto &s) { RungRect(s, 20); }));
    EXPECT_EQ(painted([](auto &s) { SELECTEDRungEllipse(s, 20), RungRect(s, 20); }),
              painted([](auto &s) { RungRect(s, 20); }));
    EXPECT_NE(painted([](auto &s) { LabelEllipse(s, 20, 10); }), painted([](auto &s) { LabelSquare(s, 20, 10); }));

    // 7 is the y of the topmost rung spot, so the mark just fits: it spans rows 0 to 14 and
    // columns 39 to 55, black at the edge and grey inside, and the next pixel on either side is
    // still white.
    const QImage top = painted([](auto &s) { RungRect(s, 7); });
    EXPECT_EQ(top.pixelColor(39, 0), QColor(Qt::black));
    EXPECT_EQ(top.pixelColor(55, 14), QColor(Qt::black));
    EXPECT_EQ(top.pixelColor(47, 7), QColor(192, 192, 192));
    EXPECT_EQ(top.pixelColor(47, 15), QColor(Qt::white));
    EXPECT_EQ(top.pixelColor(56, 7), QColor(Qt::white));

    // Centre 20 with 4 pixels to each side: corners at 16 and 24 are border, 25 is background.
    const QImage square = painted([](auto &s) { RedSquare(s, 20, 20); });
    EXPECT_EQ(square.pixelColor(16, 16), QColor(Qt::black));
    EXPECT_EQ(square.pixelColor(24, 24), QColor(Qt::black));
    EXPECT_EQ(square.pixelColor(20, 20), QColor(192, 192, 192));
    EXPECT_EQ(square.pixelColor(25, 20), QColor(Qt::white));
}

// ---------------------------------------------------------------- drops

struct LadderDropFixture : ::testing::Test {
    Simulator sim;
    // Replaces the program in sim, so one test can load several times. The second program gives
    // the routine lookups more than one routine to tell apart.
    void load(const QStringList &rungs)
    {
        laddertest::ProgBuilder b(sim);
        b.program("Main").routine("MainRoutine");
        for (const QString &r : rungs)
            b.rung(r, "");
        b.program("Other").routine("Sub").rung("NOP();", "");
        b.load();
        sim.Routines.Organizer.LatestProg = "Main";
        sim.Routines.Organizer.LatestRout = "MainRoutine";
        NumberRouts(sim);
        // Records the loaded state before any drop, so that a single undo in the tests has this
        // state to return to.
        SaveUndo(sim);
        ResetTagTables(sim.Tags);
    }
    void loadNumbered(int n)
    {
        QStringList rungs;
        // Each rung carries its number in its tag names, so its origin can still be read after it
        // has moved.
        for (int i = 0; i < n; ++i)
            rungs << QString("XIC(r%1)OTE(o%1);").arg(i);
        load(rungs);
    }
    QString cell(int rung, int elem) const
    {
        const LadderState &lad = sim.Routines;
        return lad.LADS.cell(lad.ProgNo, lad.RoutNo, rung, elem);
    }
    QString elements(int rung) const
    {
        return laddertest::rungElements(sim, sim.Routines.ProgNo, sim.Routines.RoutNo, rung);
    }
    // The numbers of the rungs in order, from their "XIC,rN" elements.
    QString order() const
    {
        // Reads the rungs as elements. The count less one leaves out END, and mid(5) cuts "XIC,r"
        // away, so "XIC,r3" gives "3".
        QStringList out;
        for (int r = 0; r < sim.Routines.LADS.rungCount(sim.Routines.ProgNo, sim.Routines.RoutNo) - 1; ++r)
            out << cell(r, 1).mid(5);
        return out.join(' ');
    }
    // The same from the stored rung texts.
    QString storedOrder() const
    {
        // The stored texts are a second copy of the ladder, with rung r kept r + 1 rows after the
        // routine's own row. Tests compare both orders, because an edit that changed only one of
        // them would go unnoticed on the other side.
        const int row = routineRow(sim, sim.Routines.ProgNo, sim.Routines.RoutNo);
        QStringList out;
        for (int r = 0; r < sim.Routines.LADS.rungCount(sim.Routines.ProgNo, sim.Routines.RoutNo) - 1; ++r) {
            const QString t = sim.ProgData[std::size_t(row + 1 + r)][progfield::RungText];
            // "XIC(r3)OTE(o3);" has its first bracket closed at index 6, so one character from
            // index 5 is taken: "3".
            out << t.mid(5, t.indexOf(')') - 5);
        }
        return out.join(' ');
    }
    LadderDrag drag(const QString &kind, int rung, int elem)
    {
        return takeDragSnapshot(sim, kind, rung, elem);
    }
    static SpotChoice spot(int rung, int elem = 0, const QString &slot = {})
    {
        // Makes a choice as if the pointer had been tracked. CurSpotNo must not be 0, or the drop
        // would count as having no spot; X is 0 for rung boundaries, as in the rung table.
        SpotChoice c;
        c.CurSpot = DropSpot{slot.isEmpty() && elem == 0 ? 0 : 100, 50, rung, elem, slot};
        c.CurSpotNo = 1;
        return c;
    }
};

// A rung moved or copied by a drag passes through the rung clipboard, as
// Cut Rung or Copy Rung does: afterwards the clipboard holds the dragged
// rung, and a drop that is refused leaves the clip the student made.
TEST_F(LadderDropFixture, RungMovesAndCopiesAreOneUndoStepAndLeaveTheDraggedRungOnTheClipboard)
{
    struct Case {
        int from, spot;
        bool ctrl;
        const char *order;
    };
    // Spot n is the boundary above rung n in the old numbering. For a move from 3 to 6 the rung is
    // first missing above its target, so it ends at index 5. Spot 8 lies above END. With Ctrl the
    // source stays, and the copy of rung 2 shows up a second time.
    const Case cases[] = {
        {3, 6, false, "0 1 2 4 5 3 6 7"}, // lands above old rung 6
        {6, 3, false, "0 1 2 6 3 4 5 7"}, // after rung 2
        {5, 0, false, "5 0 1 2 3 4 6 7"}, // spot 0: the very top
        {0, 1, false, "0 1 2 3 4 5 6 7"}, // its own boundary below
        {7, 8, false, "0 1 2 3 4 5 6 7"}, // above the END rung
        {2, 0, true, "2 0 1 2 3 4 5 6 7"},
        {2, 5, true, "0 1 2 3 4 2 5 6 7"},
    };
    for (const Case &c : cases) {
        loadNumbered(8);
        // Puts an instruction on the clipboard first; without it the check for a rung clip could
        // not show that the drop replaced something.
        sim.Routines.RungSel = 1;
        sim.Routines.InstrSel = 2;
        ASSERT_TRUE(CopyInstr(sim));
        const QString before = order();
        // Read before the drop, because afterwards this row may hold another rung.
        const QString dragged = sim.ProgData[std::size_t(routineRow(sim, sim.Routines.ProgNo, sim.Routines.RoutNo) + 1
                                                         + c.from)][progfield::RungText];
        EXPECT_EQ(dropLadderDrag(sim, drag(kDragRung, c.from, 0), spot(c.spot), c.ctrl), DropOutcome::Done);
        EXPECT_EQ(order(), QString(c.order)) << c.from << " -> " << c.spot;
        EXPECT_EQ(storedOrder(), QString(c.order));
        EXPECT_EQ(sim.Edits.Clip.kind, ClipKind::Rung) << c.from << " -> " << c.spot;
        EXPECT_EQ(sim.Edits.Clip.rungText, dragged);
        // The clip is named after the rung's number before the move, not the place it has now.
        EXPECT_EQ(InstrToCopy(sim), QString("Rung%1").arg(c.from));
        EXPECT_FALSE(sim.Edits.NewRungAbove);
        // One undo must bring back both forms of the ladder, elements and stored texts alike.
        ASSERT_TRUE(UndoLastEdit(sim));
        EXPECT_EQ(order(), before);
        EXPECT_EQ(storedOrder(), before);
    }

    // Refused while the program runs: nothing moves, and the clip stays.
    loadNumbered(4);
    sim.Routines.RungSel = 1;
    sim.Routines.InstrSel = 2;
    ASSERT_TRUE(CopyInstr(sim));
    // A full copy, so the comparison below covers every part of the clip that its equality looks
    // at. Both a move and a copy must be refused before they touch it.
    const LadderClip clip = sim.Edits.Clip;
    sim.ScanningIsOn = true;
    for (bool ctrl : {false, true}) {
        EXPECT_EQ(dropLadderDrag(sim, drag(kDragRung, 2, 0), spot(0), ctrl), DropOutcome::Refused);
        EXPECT_EQ(order(), "0 1 2 3");
        EXPECT_EQ(sim.Edits.Clip, clip) << "ctrl " << ctrl;
    }
}

TEST_F(LadderDropFixture, InstructionMovesKeepTheModelText)
{
    struct Case {
        int rung, elem;
        DropSpot to;
        bool ctrl;
        const char *rung0, *rung1;
    };
    const char *plain0 = "XIC,a | XIC,b | XIC,c | OTE,d";
    const char *plain1 = "JSR,Sub,2,x,y | TON,T1,?,?";
    // Elem is the element to drop behind, in the numbering before the move. Behind 1 and behind 2
    // therefore both leave element 2 in place, and XIC(a) dropped behind 3 ends third once its old
    // place has closed up. Moves between rungs must carry every operand, including the "?" ones.
    const Case cases[] = {
        {0, 2, {65, 30, 0, 1, {}}, false, plain0, plain1},  // just left of itself
        {0, 2, {65, 30, 0, 2, {}}, false, plain0, plain1},  // just right of itself
        {0, 1, {65, 30, 0, 3, {}}, false, "XIC,b | XIC,c | XIC,a | OTE,d", plain1},
        {0, 3, {65, 30, 0, 0, {}}, false, "XIC,c | XIC,a | XIC,b | OTE,d", plain1},
        {0, 1, {65, 30, 0, 3, {}}, true, "XIC,a | XIC,b | XIC,c | XIC,a | OTE,d", plain1},
        {1, 1, {65, 30, 0, 0, {}}, false, "JSR,Sub,2,x,y | XIC,a | XIC,b | XIC,c | OTE,d", "TON,T1,?,?"},
        {1, 2, {65, 30, 0, 4, {}}, false, "XIC,a | XIC,b | XIC,c | OTE,d | TON,T1,?,?", "JSR,Sub,2,x,y"},
    };
    for (const Case &c : cases) {
        load({"XIC(a)XIC(b)XIC(c)OTE(d);", "JSR(Sub,2,x,y)TON(T1,?,?);"});
        // Copies OTE(d) beforehand. Unlike a rung drag, an instruction drag must not pass through
        // the clipboard, so this clip has to be there afterwards.
        sim.Routines.RungSel = 0;
        sim.Routines.InstrSel = 4;
        ASSERT_TRUE(CopyInstr(sim));
        SpotChoice choice;
        choice.CurSpot = c.to;
        choice.CurSpotNo = 1;
        EXPECT_EQ(dropLadderDrag(sim, drag(kDragInstr, c.rung, c.elem), choice, c.ctrl), DropOutcome::Done);
        EXPECT_EQ(elements(0), QString(c.rung0)) << c.rung << "," << c.elem << " -> " << c.to.Elem;
        EXPECT_EQ(elements(1), QString(c.rung1));
        EXPECT_EQ(sim.Edits.Clip.elements, QStringList{"OTE,d"}) << "the student's clip stays";
        ASSERT_TRUE(UndoLastEdit(sim));
        EXPECT_EQ(elements(0), QString(plain0)) << "one Undo restores the move";
        EXPECT_EQ(elements(1), QString(plain1));
    }
}

TEST_F(LadderDropFixture, PaletteDropsAndRefusals)
{
    load({"XIC(a)OTE(b);"});
    // A drag from the palette has no source rung or element, only a kind and a mnemonic. The new
    // instruction gets "?" for each operand.
    LadderDrag fresh;
    fresh.DragKind = kNewInstr;
    fresh.DragCmd = "TON";
    SpotChoice at;
    at.CurSpot = {100, 30, 0, 1, {}};
    EXPECT_EQ(dropLadderDrag(sim, fresh, at, false), DropOutcome::Done);
    EXPECT_EQ(elements(0), "XIC,a | TON,?,?,? | OTE,b");

    LadderDrag rung;
    rung.DragKind = kNewRung;
    EXPECT_EQ(dropLadderDrag(sim, rung, spot(0), false), DropOutcome::Done);
    // The new rung is empty and stands at the top, so the edited rung is now number 1 and END
    // number 2. The refusals below use these new numbers.
    EXPECT_EQ(elements(0), "ZQH,");
    EXPECT_EQ(elements(1), "XIC,a | TON,?,?,? | OTE,b");

    // Nothing chosen, spots out of range, the END rung dragged: no change.
    const QString before = elements(1);
    // A choice that was never tracked has its own outcome, NoSpot, distinct from a spot that
    // exists but is refused.
    EXPECT_EQ(dropLadderDrag(sim, fresh, SpotChoice{}, false), DropOutcome::NoSpot);
    at.CurSpot.Rung = 99;
    EXPECT_EQ(dropLadderDrag(sim, fresh, at, false), DropOutcome::Refused);
    EXPECT_EQ(dropLadderDrag(sim, drag(kDragRung, 2, 0), spot(0), false), DropOutcome::Refused);
    // Element 3 is the OTE, which has no ninth operand. The next line names a slot without any
    // number; both must be turned down without changing the rung.
    EXPECT_EQ(dropLadderDrag(sim, drag(kDragLabel, 1, 1), spot(1, 3, "Param(9)"), false), DropOutcome::Refused);
    EXPECT_EQ(dropLadderDrag(sim, drag(kDragLabel, 1, 1), spot(1, 3, "Param"), false), DropOutcome::Refused);
    EXPECT_EQ(elements(1), before);
    sim.ScanningIsOn = true;
    EXPECT_EQ(dropLadderDrag(sim, drag(kDragInstr, 1, 1), spot(1, 3), false), DropOutcome::Refused);
    EXPECT_EQ(elements(1), before);
}

TEST_F(LadderDropFixture, OperandAndValueDrops)
{
    load({"XIC(a)TON(T1,?,?);", "MOV(D,E);"});
    // What is dropped comes from the line state: ClickedOnName for a Param slot, and ParamSelText
    // for the HoldPVal slots further down.
    sim.LadderLine.ClickedOnName = "a";
    EXPECT_EQ(dropLadderDrag(sim, drag(kDragLabel, 0, 1), spot(0, 2, "Param(1)"), false), DropOutcome::Done);
    EXPECT_EQ(elements(0), "XIC,a | TON,a,?,?") << "operand 1 alone is replaced";
    ASSERT_TRUE(UndoLastEdit(sim));
    EXPECT_EQ(elements(0), "XIC,a | TON,T1,?,?");

    AddToListOfDTs(sim.Tags, "D", "DINT");
    ASSERT_TRUE(AddArrayTag(sim.Tags, "D", "5"));
    sim.ScanningIsOn = true; // the values go to the running tables
    // Text is converted to the tag's type before it is stored: 16#FF is 15 * 16 + 15 = 255, and
    // the DINT takes -2 for -2.5.
    for (const auto &[text, stored] : {std::pair{"16#FF", "255"}, {"25", "25"}, {"-2.5", "-2"}}) {
        sim.LadderLine.ParamSelText = text;
        EXPECT_EQ(dropLadderDrag(sim, drag(kDragLabel, 1, 2), spot(1, 1, "HoldPVal(1)"), false), DropOutcome::Done);
        QString tag = "D";
        EXPECT_EQ(LookUpVal(sim, tag), stored) << text;
    }

    testsupport::ScriptedDialogs dialogs;
    // The expected box is registered before the drop that opens it. Text that is no number ends as
    // BadValue; a good number for a target without a tag ends as ValueRefused with a shorter
    // message.
    dialogs.expectBox("Varnholt", "Failed to modify the tag value.\r\nString Invalid.");
    sim.LadderLine.ParamSelText = "abc";
    EXPECT_EQ(dropLadderDrag(sim, drag(kDragLabel, 1, 2), spot(1, 1, "HoldPVal(1)"), false), DropOutcome::BadValue);
    dialogs.expectBox("Varnholt", "Failed to modify the tag value.");
    sim.LadderLine.ParamSelText = "7";
    EXPECT_EQ(dropLadderDrag(sim, drag(kDragLabel, 1, 2), spot(1, 1, "HoldPVal(2)"), false),
              DropOutcome::ValueRefused)
        << "E is no tag the store takes";
    QString tag = "D";
    // Still the value of the last successful drop, so neither failure wrote anything to D.
    EXPECT_EQ(LookUpVal(sim, tag), "-2");
}

// An operand dropped on a call's line of a parameter that is not required
// would be gone after a save: refused, and the box says why.
TEST_F(LadderDropFixture, ACallsValueLineRefusesADroppedTag)
{
    AOIDefnRow defn;
    defn[defnfield::Name] = "Delay";
    sim.Types.AOIDefns.push_back(defn);
    // Start is a required input and Done an output that is not required. That difference alone
    // decides the two drops below.
    for (const auto &[name, required] : {std::pair{"Start", "true"}, {"Done", "false"}}) {
        AOIParRow par;
        par[parfield::Owner] = "Delay";
        par[parfield::Name] = name;
        par[parfield::DataType] = "BOOL";
        par[parfield::Required] = required;
        par[parfield::Usage] = QString(name) == "Done" ? "Output" : "Input";
        par[parfield::Visible] = "true";
        sim.Types.AOIPars.push_back(par);
    }
    // Slot numbers count the call's operands: Param(1) is D1, Param(2) the line of Start and
    // Param(3) the line of Done.
    load({"XIC(a)Delay(D1,In,0);"});
    sim.LadderLine.ClickedOnName = "a";
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBoxContaining("Varnholt", "'a' cannot be the operand of Done");
    EXPECT_EQ(dropLadderDrag(sim, drag(kDragLabel, 0, 1), spot(0, 2, "Param(3)"), false), DropOutcome::Refused);
    EXPECT_EQ(elements(0), "XIC,a | Delay,D1,In,0");
    EXPECT_EQ(dropLadderDrag(sim, drag(kDragLabel, 0, 1), spot(0, 2, "Param(2)"), false), DropOutcome::Done);
    EXPECT_EQ(elements(0), "XIC,a | Delay,D1,a,0") << "a required input takes it";
}

TEST_F(LadderDropFixture, RoutineNamesMatchExactly)
{
    load({"NOP();"});
    // Sub belongs to the other program, so the search is not limited to the one on display. The
    // name must match in full and in case.
    EXPECT_TRUE(IsRoutineName(sim, "Sub"));
    EXPECT_TRUE(IsRoutineName(sim, "MainRoutine"));
    EXPECT_FALSE(IsRoutineName(sim, "sub"));
    EXPECT_FALSE(IsRoutineName(sim, "Su"));
    EXPECT_FALSE(IsRoutineName(sim, "")) << "program and rung rows hold no routine name";
}

} // namespace
