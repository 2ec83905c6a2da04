// The drawing calls as the recording backend logs them, the text position
// rules and the pinned text measurements.

#include "referencedrawing.h"

#include "platform/gfx/fonts.h"
#include "platform/gfx/recordingbackend.h"
#include "platform/gfx/surface.h"

#include <QFontInfo>
#include <gtest/gtest.h>

#include <functional>

using platform::FontSpec;
using platform::LineEnd;
using platform::RecordingBackend;
using platform::Surface;

namespace {

// The cast is unchecked, so the surface must come from createRecording().
QStringList callsOf(Surface &s)
{
    return static_cast<RecordingBackend &>(s.backend()).calls();
}

} // namespace

TEST(SurfaceCalls, ReferenceDrawingGivesTheGoldenCallList)
{
    auto s = Surface::createRecording({400, 200});
    gfxtest::drawReference(*s);
    // Only drawing calls are listed; colours, fonts and positions show up in the entries they
    // affect. Settings at their plain value are left out: the box drawn with pen width 15 ends in
    // w15, the one with width 1 has no width, and xor appears only for the box drawn in that mode.
    // " Stop" starts at 84 because "Start" at 60 is 24 pixels wide, and the ellipse's 7.2 is 8 *
    // 0.9.
    const QStringList expected = {
        QStringLiteral("cls #ffffff"),
        QStringLiteral("line 50,0 50,140 #0000ff"),
        QStringLiteral("line 300,0 300,140 #0000ff"),
        QStringLiteral("line 50,35 53,35 #0000ff"),
        QStringLiteral("text 10,28 \"0\" Arial 8 400 #0000ff"),
        QStringLiteral("text 60,13 \"Start\" Arial 8 400 #000000"),
        QStringLiteral("text 84,13 \" Stop\" Arial 8 400 #000000"),
        QStringLiteral("line 53,35 300,35 #0000ff"),
        QStringLiteral("text 100,2 \"Fill the tank\" Arial 9 400 #000000"),
        QStringLiteral("box 39,80 55,80 #c0c0c0 w15"),
        QStringLiteral("box 39,73 55,87 #000000"),
        QStringLiteral("ellipse 47,110 r8x7.2 #000000 fill #00ff00"),
        QStringLiteral("fill 47,0 49,60 #00ff00"),
        QStringLiteral("box 0,20 47,50 #ffff00 xor"),
        QStringLiteral("picture 150,48 6x12 from 0,0 6x12 sum 3305"),
        QStringLiteral("text 158,47 \"ON\" Arial 8 700 #ff0000"),
    };
    // Joining the entries into one text lets a failure show the differing lines and not two whole
    // lists.
    EXPECT_EQ(callsOf(*s).join('\n').toStdString(), expected.join('\n').toStdString());
}

TEST(SurfaceCalls, OpaqueItalicTextAndBlockCopiesAreLogged)
{
    auto source = Surface::createRecording({100, 100});
    // The copy entry names its source surface, so the source needs a name.
    source->setName(QStringLiteral("picLadder"));
    auto s = Surface::createRecording({100, 100});
    s->setFontTransparent(false);
    s->setBackColor(QColor(220, 220, 220));
    s->setFontItalic(true);
    s->print(QStringLiteral("Tmr"));
    // The block starts at 90 on a surface 100 wide, so 100 - 90 = 10 pixels remain of the 20 asked
    // for, and the same goes for the height.
    s->copyBlock(*source, QRect(90, 90, 20, 20), QPoint(0, 0)); // only 10 x 10 lie on the source
    // A single point is logged as a fill whose two corners are the same pixel.
    s->pset({3, 4}, QColor(1, 2, 3));
    EXPECT_EQ(callsOf(*s),
              QStringList({QStringLiteral("text 0,0 \"Tmr\" Arial 8 400 #000000 italic back #dcdcdc"),
                           QStringLiteral("copy picLadder 90,90 10x10 to 0,0"),
                           QStringLiteral("fill 3,4 3,4 #010203")}));
}

// Where the current position goes after each kind of call.
struct PositionCase {
    // Also serves as the gtest parameter name, so it has to be unique and made of letters, digits
    // and underscores only.
    const char *name;
    std::function<void(Surface &)> act;
    QPointF expected;
};

class SurfacePosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(SurfacePosition, MovesAsThePictureBoxDid)
{
    auto s = Surface::createRecording({500, 500});
    s->setFont({QStringLiteral("Arial"), 8, 400, false});
    // A start at (10, 20), away from the origin, tells a position that was kept from one that was
    // reset to zero.
    s->setCurrentX(10);
    s->setCurrentY(20);
    GetParam().act(*s);
    EXPECT_DOUBLE_EQ(s->CurrentX(), GetParam().expected.x());
    EXPECT_DOUBLE_EQ(s->CurrentY(), GetParam().expected.y());
}

// Arial 8 at 96 dpi: one line is 13 pixels, "Rung" 27 wide, one print
// column kColumn8.
const double kColumn8 = 4.85075;
// From the start at (10, 20), text that keeps the line ends at 10 + 27 = 37, and ending the line
// gives x 0 and y 20 + 13 = 33. Columns count from 1, so tab(5) goes to 4 * 4.85075 = 19.403,
// which is beyond 10 and stays on the line. Column 1 lies at 0, already passed, so tab(1) moves
// down a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SurfacePosition,
    ::testing::Values(
        PositionCase{"TextKeepingTheLineStopsRightAfterIt", [](Surface &s) { s.print("Rung", LineEnd::No); },
                     {37, 20}},
        PositionCase{"TextEndingTheLineGoesToXZeroOneLineDown", [](Surface &s) { s.print("Rung"); }, {0, 33}},
        PositionCase{"EmptyLineMovesDownOneLine", [](Surface &s) { s.print(QString()); }, {0, 33}},
        PositionCase{"LineFeedsInsideTextStartLinesAtXZero",
                     [](Surface &s) { s.print("Rung\nRung", LineEnd::No); }, {27, 33}},
        PositionCase{"TwoTextsKeepingTheLineFollowEachOther",
                     [](Surface &s) {
                         // Ends at 10 + 27 = 37, from where the second text runs on to 64.
                         s.print("Rung", LineEnd::No);
                         s.print("Rung", LineEnd::No);
                     },
                     {64, 20}},
        PositionCase{"TabToALaterColumnStaysOnTheLine", [](Surface &s) { s.tab(5); }, {4 * kColumn8, 20}},
        PositionCase{"TabToAPassedColumnGoesToTheNextLine", [](Surface &s) { s.tab(1); }, {0, 33}},
        PositionCase{"TabToTheColumnItStandsOnStays",
                     [](Surface &s) {
                         // Exactly the start of column 3, about 9.70. Standing on a column does
                         // not count as having passed it, so no new line may begin.
                         s.setCurrentX(2 * kColumn8);
                         s.tab(3);
                     },
                     {2 * kColumn8, 20}},
        PositionCase{"LineEndsAtItsEndPoint", [](Surface &s) { s.line({0, 0}, {7, 9}); }, {7, 9}},
        PositionCase{"BoxEndsAtItsSecondCorner", [](Surface &s) { s.box({0, 0}, {7, 9}); }, {7, 9}},
        PositionCase{"FilledBoxEndsAtItsSecondCorner", [](Surface &s) { s.filledBox({0, 0}, {7, 9}); }, {7, 9}},
        PositionCase{"CircleEndsAtItsCentre", [](Surface &s) { s.circle({40, 50}, 5); }, {40, 50}},
        PositionCase{"PictureLeavesThePosition",
                     [](Surface &s) { s.paintPicture(gfxtest::forceWedge(), QPointF(100, 100)); }, {10, 20}},
        PositionCase{"ClsGoesToTheOrigin", [](Surface &s) { s.Cls(); }, {0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SurfaceCalls, FractionalPositionsPrintAtTheNearestPixel)
{
    auto s = Surface::createRecording({100, 100});
    s->setCurrentX(10.5);
    s->setCurrentY(3.4);
    s->print("x", LineEnd::No);
    // The half at 10.5 rounds up to 11, while 3.4 rounds down to 3.
    EXPECT_TRUE(callsOf(*s).last().startsWith(QStringLiteral("text 11,3 ")));
}

TEST(SurfaceCalls, EllipseRadiusFollowsTheAspectRatio)
{
    auto s = Surface::createRecording({100, 100});
    s->circle({47, 20}, 8, Qt::black, 0.9);  // flat: the radius is horizontal
    // Above an aspect of 1 the given radius is the vertical one and the horizontal one shrinks: 7
    // / 2.5 = 2.8. Below 1 it is the other way round, 8 * 0.9 = 7.2.
    s->circle({10, 20}, 7, Qt::black, 2.5);  // upright: the radius is vertical
    EXPECT_EQ(callsOf(*s), QStringList({QStringLiteral("ellipse 47,20 r8x7.2 #000000"),
                                        QStringLiteral("ellipse 10,20 r2.8x7 #000000")}));
}

// Text widths of the pinned face. These numbers are what every layout that
// is computed from text widths depends on: they must not change from one
// machine to the next.
struct WidthCase {
    const char *text;
    double size;
    int weight;
    double width;
};

TEST(PinnedFonts, MeasuredWidthsAreStable)
{
    const WidthCase cases[] = {
        {"Rung", 8, 400, 27},
        {"XIC", 8, 400, 19},
        {"Local:1:I.Data", 8, 400, 68},
        {"Local:1:I.Data", 8, 700, 73},
        {"Varnholt 5000", 8, 400, 69},
        {"i", 8, 400, 3},
        {"W", 8, 400, 11},
        {"Total number of rungs in routine: 12", 10, 400, 206},
        {"Total number of rungs in routine: 12", 10, 700, 223},
        {"Varnholt 5000", 10, 400, 81},
        {"Rung", 10, 700, 34},
    };
    // Nothing is drawn, so a surface far smaller than the measured texts is enough.
    auto s = Surface::createRecording({10, 10});
    for (const WidthCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2 pt, weight %3").arg(c.text).arg(c.size).arg(c.weight).toStdString());
        s->setFont({QStringLiteral("Arial"), c.size, c.weight, false});
        EXPECT_EQ(s->TextWidth(QString::fromLatin1(c.text)), c.width);
    }
}

TEST(PinnedFonts, LineHeightsAndAverageWidthsAreStable)
{
    auto s = Surface::createRecording({10, 10});
    s->setFont({QStringLiteral("Arial"), 8, 400, false});
    EXPECT_EQ(s->TextHeight("Rung"), 13);
    EXPECT_EQ(s->TextHeight("two\nlines"), 26);
    // The width of a text with several lines is that of its widest line, not the sum.
    EXPECT_EQ(s->TextWidth("Rung\nRung Rung"), s->TextWidth("Rung Rung"));
    EXPECT_DOUBLE_EQ(s->averageCharWidth(), kColumn8);
    // 10 points at 96 dpi are 13.3 pixels, taken as 13, which is the factor in the last
    // expectation of this test.
    s->setFontSize(10);
    EXPECT_EQ(s->TextHeight("Rung"), 15);
    // The print column is the face's average by letter frequency: 904 of
    // 2048 units of the em for Arial, not the stand-in's own wider average,
    // so a listing's column 96 stays on the paper.
    EXPECT_NEAR(s->averageCharWidth(), 13 * 904.0 / 2048, 0.01);
}

TEST(PinnedFonts, ArialIsLiberationSansAtWholePixelSizes)
{
    EXPECT_TRUE(platform::pinFonts());
    const QFont font = platform::pinnedFont({QStringLiteral("Arial"), 8, 700, false}, 96);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    // 8 points at 96 dpi are 8 * 96 / 72 = 10.67 pixels, rounded to 11.
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_FALSE(font.kerning());
    // At a printer-like 600 dpi the same rule gives 10 * 600 / 72 = 83.3, so 83.
    EXPECT_EQ(platform::fontPixelSize(10, 600), 83);
    EXPECT_EQ(platform::pinnedFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    // A family without a pinned replacement comes back under its own name.
    EXPECT_EQ(platform::pinnedFamily(QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));
}

TEST(PinnedFonts, TwipsAreFifteenToThePixel)
{
    // 722 * 15 = 10830, and the other way 490 * 15 = 7350; both divide evenly, so no rounding is
    // tested here.
    EXPECT_EQ(platform::twipsToPixels(10830), 722);
    EXPECT_EQ(platform::pixelsToTwips(490), 7350);
}
