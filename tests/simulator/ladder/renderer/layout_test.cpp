// Layout tables of fixture rungs: every cell of the position tables that
// the hit test, the drop spots and the branch edits read.

#include "fixtureroutines.h"

#include "platform/gfx/surface.h"
#include "simulator/ladder/renderer/ladderrenderer.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::ladder;
using renderertest::routine;
using renderertest::rung;

namespace {

// Contact and coil slots with short tag names: XIC 120, XIO 118, OTE 116,
// END 58 (the widths of the glyphs plus two gaps).
struct Laid {
    // The renderer works on these members by reference, so after the constructor ends the laid-out
    // tables are still here for the tests to read.
    LadderViewState state;
    VectorRoutine routine;
    MapValues values;
    TypeTables types;
    std::unique_ptr<platform::Surface> surface = platform::Surface::createRecording({800, 600});
    // The renderer's Y after measuring, copied because the renderer itself is gone when the
    // constructor returns.
    int endY = 0;

    // Takes the rungs without an END rung; the measuring adds one, so n rungs give a RungCount of
    // n + 1. The helper is called by its qualified name because the member routine hides it here.
    explicit Laid(std::vector<std::vector<QString>> rungs, int winWidth = 1044)
        : routine(renderertest::routine(std::move(rungs)))
    {
        LadderRenderer r(state, routine, values, types);
        LadderEnv env;
        env.WinWidth = winWidth; // LadWidth 700
        env.holder = {800, 600};
        // Measuring alone fills state.Posns, sets LadWidth and resizes the surface, so no test
        // here needs a picture drawn.
        r.MeasureLadder(*surface, env);
        endY = r.Y;
    }
    // Element 0 is the rung's own cell, which covers its comment; the instructions count from 1.
    const ElemPosn &at(int r, int e) const { return state.Posns.at(r, e); }
};

// The six numbers in the order the tests write them: where the element's wire starts, then its hit
// rectangle as left, top, width and height, not right and bottom.
struct Geometry {
    int ElemX, ElemY, HitLeft, HitTop, HitWidth, HitHeight;
};

// Compares the whole cell at once, so a failure prints all six numbers along with the rung and
// element.
void expectGeometry(const Laid &l, int r, int e, Geometry g)
{
    const ElemPosn &c = l.at(r, e);
    EXPECT_EQ((Geometry{c.ElemX, c.ElemY, c.HitLeft, c.HitTop, c.HitWidth, c.HitHeight}),
              g)
        << "rung " << r << " element " << e;
}

bool operator==(const Geometry &a, const Geometry &b)
{
    return a.ElemX == b.ElemX && a.ElemY == b.ElemY && a.HitLeft == b.HitLeft && a.HitTop == b.HitTop &&
           a.HitWidth == b.HitWidth && a.HitHeight == b.HitHeight;
}

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the one
// that holds Geometry; without it a failure would print raw bytes.
void PrintTo(const Geometry &g, std::ostream *os)
{
    *os << "{" << g.ElemX << ", " << g.ElemY << ", " << g.HitLeft << ", " << g.HitTop << ", " << g.HitWidth << ", "
        << g.HitHeight << "}";
}

// Gathers the six link fields of a cell into one value. They are given by position: two for a BST,
// two for an NXB, two for a BND. Each is an element index within the rung, and 0 means no link,
// which is free for that use because element 0 is never an instruction.
BranchLinks linksAt(const Laid &l, int r, int e)
{
    const ElemPosn &c = l.at(r, e);
    return {c.LastNXBOfBST, c.BNDOfBST, c.BSTOfNXB, c.BNDOfNXB, c.BSTOfBND, c.NXBOfBND};
}

} // namespace

TEST(Layout, EndRungAlone)
{
    // An empty routine still gets its END rung, placed like an output: 700 - 25 - 58 = 617.
    Laid l({});
    EXPECT_EQ(l.state.RungCount, 1);
    EXPECT_EQ(l.state.LadWidth, 700);
    EXPECT_EQ(l.state.Posns.RungTop(0), 35);
    EXPECT_EQ(l.state.Posns.RungTop(1), 0) << "the spare row";
    // The rung's own cell runs from 75 to 100 less than LadWidth, and its height is 0 when there
    // is no comment.
    expectGeometry(l, 0, 0, {75, 5, 75, 0, 600, 0});
    expectGeometry(l, 0, 1, {617, 35, 636, 18, 13, 27});
    EXPECT_EQ(l.at(0, 1).SlotWidth, 54);
    EXPECT_EQ(l.surface->height(), 600 + 158) << "a short routine is still 158 taller than its holder";
    // The ladder would need 700 + 17 + 75 = 792, less than the holder's 800, so the width stays at
    // 800.
    EXPECT_EQ(l.surface->width(), 800);
}

TEST(Layout, ContactsOnlyAndContactWithCoil)
{
    Laid l({rung("", {"XIC,A", "XIO,B"}), rung("", {"XIC,A", "OTE,C"})});
    // The first contact starts at 53 and its slot of 120 puts the next at 173. Plain rungs lie 60
    // apart: 35, 95, 155.
    expectGeometry(l, 0, 1, {53, 35, 77, 15, 65, 27});
    expectGeometry(l, 0, 2, {173, 35, 197, 15, 63, 27});
    EXPECT_EQ(l.state.Posns.RungTop(1), 95);
    expectGeometry(l, 1, 0, {75, 65, 75, 60, 600, 0});
    expectGeometry(l, 1, 1, {53, 95, 77, 75, 65, 27});
    // the coil's slot ends 25 before LadWidth
    expectGeometry(l, 1, 2, {559, 95, 583, 75, 61, 27});
    EXPECT_EQ(l.state.Posns.RungTop(2), 155);
    expectGeometry(l, 2, 1, {617, 155, 636, 138, 13, 27});
}

TEST(Layout, InputBranchFirst)
{
    Laid l({rung("", {"BST,1", "XIC,A", "NXB,1", "XIC,B", "BND,1", "OTE,C"})});
    // A branch that opens the rung starts after a stub of 25, at 53 + 25 = 78. Its handle is 14
    // wide and centred on that line, so it begins at 71.
    expectGeometry(l, 0, 1, {78, 35, 71, 21, 14, 27});
    expectGeometry(l, 0, 2, {78, 35, 102, 15, 65, 27});
    // An NXB belongs to two rows. Its position is the end of the leg it closes (78 + 120 = 198,
    // row 35), but its handle sits at the left end of the leg it opens, 55 lower: 90 - 14 = 76.
    expectGeometry(l, 0, 3, {198, 35, 71, 76, 14, 26});
    expectGeometry(l, 0, 4, {78, 90, 102, 70, 65, 27});
    // The BND lies on the last leg's row, and its rectangle spans every leg: from 35 - 14 = 21
    // down to 90 + 14 = 104, a height of 83.
    expectGeometry(l, 0, 5, {198, 90, 191, 21, 14, 83});
    expectGeometry(l, 0, 6, {559, 35, 583, 15, 61, 27});
    EXPECT_EQ(linksAt(l, 0, 1), (BranchLinks{3, 5, 0, 0, 0, 0}));
    EXPECT_EQ(linksAt(l, 0, 3), (BranchLinks{0, 0, 1, 5, 0, 0}));
    EXPECT_EQ(linksAt(l, 0, 5), (BranchLinks{0, 0, 0, 0, 1, 3}));
    EXPECT_EQ(linksAt(l, 0, 2), BranchLinks{});
    EXPECT_EQ(l.state.Posns.RungTop(1), 145) << "below the branch's last leg";
}

TEST(Layout, OutputBranchFirstIsRightAligned)
{
    Laid l({rung("", {"BST,1", "OTE,A", "NXB,1", "OTE,B", "BND,1"})});
    // Output width 141 (25 + 116); the branch starts 50 before it, plus the
    // stub of a rung's first element.
    expectGeometry(l, 0, 1, {534, 35, 527, 21, 14, 27});
    expectGeometry(l, 0, 2, {534, 35, 558, 15, 61, 27});
    expectGeometry(l, 0, 5, {650, 90, 643, 21, 14, 83});
}

TEST(Layout, ThreeLegsWithTheFirstWidestAndAnEmptyLastLeg)
{
    Laid l({rung("", {"BST,1", "XIC,A", "XIC,B", "NXB,1", "XIC,C", "NXB,1", "BND,1"})});
    // The first leg (78..318) is the widest; the first NXB keeps no links,
    // the last one closes the second leg at 198 and moves to the right end.
    expectGeometry(l, 0, 4, {318, 35, 71, 76, 14, 26});
    EXPECT_EQ(linksAt(l, 0, 4), BranchLinks{});
    expectGeometry(l, 0, 6, {318, 90, 71, 131, 14, 26});
    EXPECT_EQ(linksAt(l, 0, 6), (BranchLinks{0, 0, 1, 7, 0, 0}));
    // An empty leg still takes a row of its own, so the BND is at 35 + 2 * 55 = 145 and its
    // rectangle is 2 * 55 + 28 = 138 high.
    expectGeometry(l, 0, 7, {318, 145, 311, 21, 14, 138});
    EXPECT_EQ(linksAt(l, 0, 1), (BranchLinks{6, 7, 0, 0, 0, 0}));
    EXPECT_EQ(l.state.Posns.RungTop(1), 200);
}

TEST(Layout, NestedBranchesClosingTogether)
{
    Laid l({rung("", {"BST,1", "BST,2", "XIC,A", "NXB,2", "XIC,B", "BND,2", "NXB,1", "XIC,C", "BND,1", "OTE,D"})});
    expectGeometry(l, 0, 1, {78, 35, 71, 21, 14, 27});
    // 25 more after a BST
    expectGeometry(l, 0, 2, {103, 35, 96, 21, 14, 27});
    // The inner legs take rows 35 and 90, so the outer branch's second leg has to go below both,
    // on row 145.
    expectGeometry(l, 0, 6, {223, 90, 216, 21, 14, 83});
    // the outer leg ends 25 right of the inner BND
    expectGeometry(l, 0, 7, {248, 35, 71, 131, 14, 26});
    expectGeometry(l, 0, 9, {248, 145, 241, 21, 14, 138});
    EXPECT_EQ(linksAt(l, 0, 2), (BranchLinks{4, 6, 0, 0, 0, 0}));
    EXPECT_EQ(linksAt(l, 0, 9), (BranchLinks{0, 0, 0, 0, 1, 7}));

    // The same nesting turned round: the inner branch now fills the outer one's last leg, so the
    // two BNDs, elements 8 and 9, stand side by side with nothing between them.
    Laid run({rung("", {"BST,1", "XIC,A", "NXB,1", "BST,2", "XIC,B", "NXB,2", "XIC,C", "BND,2", "BND,1", "OTE,D"})});
    // The inner BND keeps the rectangle from the outer's first row to its
    // own last leg; the outer one has none. Both share the right end.
    const ElemPosn &inner = run.at(0, 8), &outer = run.at(0, 9);
    EXPECT_EQ(inner.ElemX, outer.ElemX);
    EXPECT_EQ(inner.HitLeft, outer.HitLeft);
    EXPECT_EQ(inner.HitTop, 35 - 14);
    EXPECT_EQ(inner.HitTop + inner.HitHeight, inner.ElemY + 14);
    EXPECT_EQ(outer.HitHeight, 0);
    // a branch starting a leg has no rectangle of its own
    expectGeometry(run, 0, 4, {78, 90, 71, 76, 14, 0});
}

TEST(Layout, BranchEndFollowedByBranchStart)
{
    Laid l({rung("", {"BST,1", "XIC,A", "NXB,1", "XIC,B", "BND,1", "BST,1", "XIC,C", "NXB,1", "XIC,D", "BND,1",
                      "OTE,E"})});
    // a 25 px stub joins the two branches
    expectGeometry(l, 0, 6, {223, 35, 216, 21, 14, 27});
    expectGeometry(l, 0, 10, {343, 90, 336, 21, 14, 83});
}

TEST(Layout, CommentsOnRungZeroAndRungThree)
{
    Laid l({rung("First", {"XIC,A"}), rung("", {"XIC,A"}), rung("", {"XIC,A"}), rung("Two\nlines", {"XIC,A"})});
    // Text is measured on a separate surface at the comment's font size, so the expected numbers
    // follow the font instead of being fixed here.
    auto measure = platform::Surface::createRecording({10, 10});
    measure->setFontSize(9);
    const int line = int(measure->TextHeight("X")); // one line of size 9
    EXPECT_EQ(l.state.Posns.RungTop(0), 35 + line + 10 + 5);
    expectGeometry(l, 0, 0, {75, 5, 75, 0, 600, line + 6});
    // Where rung 3's wire would lie without a comment, one plain step of 60 below rung 2. The
    // comment box starts 35 above that, and the wire moves down by the two lines and 25 more.
    const int s3 = l.state.Posns.RungTop(2) + 60;
    EXPECT_EQ(l.at(3, 0).HitTop, s3 - 35);
    EXPECT_EQ(l.at(3, 0).HitHeight, 2 * line + 6);
    EXPECT_EQ(l.state.Posns.RungTop(3), s3 + 2 * line + 25);
    // Runs on to 4 to take in the END rung as well; each rung's cell must start lower than the one
    // before, with or without comments.
    for (int r = 1; r <= 4; ++r)
        EXPECT_GT(l.at(r, 0).HitTop, l.at(r - 1, 0).HitTop);
    // The measuring and the layout agree: the picture ends 158 below the
    // last rung laid out.
    EXPECT_EQ(l.surface->height(), std::max(l.endY + 158, 600 + 158));
}

TEST(Layout, WideCommentAndWideRungWidenTheDrawing)
{
    const QString wide = QString(120, QChar('W'));
    Laid comment({rung(wide, {"XIC,A"})});
    auto measure = platform::Surface::createRecording({10, 10});
    measure->setFontSize(9);
    EXPECT_EQ(comment.state.LadWidth, int(measure->TextWidth(wide)) + 150);
    EXPECT_EQ(comment.surface->width(), comment.state.LadWidth + 17 + 75);

    QStringList contacts;
    for (int i = 0; i < 10; ++i)
        contacts << QStringLiteral("XIC,A");
    contacts << QStringLiteral("OTE,B");
    // The first rung needs 10 * 120 + 116 + 100 = 1416, twice the window's 700. LadWidth is shared
    // by all rungs, so the short rung's coil moves from 559 to 1416 - 116 - 25 = 1275.
    Laid wideRung({rung("", contacts), rung("", {"XIC,A", "OTE,B"})});
    EXPECT_EQ(wideRung.state.LadWidth, 10 * 120 + 116 + 100);
    EXPECT_EQ(wideRung.at(1, 2).ElemX, wideRung.state.LadWidth - 116 - 25) << "other rungs' outputs move right too";
}

// A comment breaks only at its line feeds: a line of many words wider than
// the window stays one line and its width + 150 becomes the ladder's width.
TEST(Layout, ACommentBreaksOnlyAtLineFeedsAndItsWidestLineWidensTheLadder)
{
    const QString words = QStringLiteral("Run: write this rung. Start sets the internal relay Run_Latch, which holds "
                                         "itself (a seal-in branch round Start). Stop, a normally closed button");
    const QString shortLine = QStringLiteral("Short");
    auto measure = platform::Surface::createRecording({10, 10});
    measure->setFontSize(9);
    const int width = int(measure->TextWidth(words));
    const int line = int(measure->TextHeight("X"));
    // If the text were narrower, LadWidth would stay at 700 and the cases below would show nothing
    // about the widest line.
    ASSERT_GT(width + 150, 700) << "the fixture comment is wider than the window's ladder";

    struct Case {
        const char *name;
        QString comment;
        int lines;
    };
    // The long line comes first in one case and last in another, so neither the first line's width
    // nor the last one's alone can pass both.
    const Case cases[] = {
        {"one long line", words, 1},
        {"long line below a short one", shortLine + u'\n' + words, 2},
        {"long line above a short one", words + u'\n' + shortLine, 2},
    };
    for (const auto &c : cases) {
        Laid l({rung(c.comment, {"XIC,A"})});
        EXPECT_EQ(l.state.LadWidth, width + 150) << c.name;
        EXPECT_EQ(l.at(0, 0).HitHeight, c.lines * line + 6) << c.name << ": no line was broken at a blank";
        EXPECT_EQ(l.state.Posns.RungTop(0), 35 + c.lines * line + 10 + 5) << c.name;
    }
}

TEST(Layout, ShorterRoutineLeavesNoOldCells)
{
    // Both routines are laid out into this one state, as when another routine is opened in the
    // same view.
    LadderViewState state;
    MapValues values;
    TypeTables types;
    auto surface = platform::Surface::createRecording({800, 600});
    LadderEnv env;
    auto big = routine({rung("", {"XIC,A"}), rung("", {"XIC,A", "OTE,B"}), rung("", {"XIC,A"})});
    LadderRenderer(state, big, values, types).MeasureLadder(*surface, env);
    auto small = routine({});
    LadderRenderer(state, small, values, types).MeasureLadder(*surface, env);
    // The END rung and the spare row make 2. Cells left from the longer routine would still answer
    // at rung 2; a read past the table gives a default cell and a top of 0 instead.
    EXPECT_EQ(state.Posns.rungs(), 2);
    EXPECT_EQ(state.Posns.at(2, 1), ElemPosn{});
    EXPECT_EQ(state.Posns.RungTop(2), 0);
}

TEST(Layout, TallRoutinePassesSixteenBitCoordinates)
{
    std::vector<std::vector<QString>> rungs;
    for (int i = 0; i < 700; ++i)
        rungs.push_back(rung("", {"XIC,A", "TON,T1,100,0"}));
    Laid l(std::move(rungs));
    // Even at the plain spacing of 60, 700 rungs reach 35 + 42000 = 42035, past the largest signed
    // 16-bit number. Rung 700 is the END rung.
    EXPECT_GT(l.state.Posns.RungTop(700), 32767);
    // A coordinate that wrapped round would make a rung's top smaller than the one before it.
    // ASSERT stops at the first such rung instead of reporting hundreds.
    for (int r = 1; r <= 700; ++r)
        ASSERT_GT(l.state.Posns.RungTop(r), l.state.Posns.RungTop(r - 1)) << r;
    EXPECT_EQ(l.surface->height(), l.endY + 158);
}
