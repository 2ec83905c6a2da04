// What the image surface puts into pixels: the raster rules of the calls,
// XOR marks, block copies, and the tiles that keep a tall surface small.

#include "tests/support/pictures.h"
#include "tests/support/sourcefile.h"
#include "referencedrawing.h"

#include "platform/gfx/imagebackend.h"
#include "platform/gfx/surface.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

using platform::DrawMode;
using platform::FillStyle;
using platform::ImageBackend;
using platform::LineEnd;
using platform::Surface;

namespace {

// New surfaces are expected to show this white where nothing was drawn. qRgb sets the alpha to
// 255, so comparing it with QImage::pixel works for opaque pixels.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);

// The cast is not checked at run time, so pass only surfaces whose backend is an ImageBackend;
// here they all come from Surface::createImage.
ImageBackend &tiles(Surface &s)
{
    return static_cast<ImageBackend &>(s.backend());
}

std::string where(const QPoint &p)
{
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

} // namespace

struct PixelCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char *name;
    // Runs on a fresh 200 by 120 surface with red as fore and fill colour, so a pen width or fill
    // style set here cannot leak into another case.
    std::function<void(Surface &)> draw;
    // Must come out exactly red, so a case that passes its own colour to a call would fail here.
    // The points have to lie inside the image, as QImage::pixel has no valid answer outside it.
    std::vector<QPoint> painted;
    // Must still be white. They are mostly the neighbours just past an edge, which catch a shape
    // one pixel too large.
    std::vector<QPoint> untouched;
};

class SurfacePixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(SurfacePixels, PaintsExactlyTheRulePixels)
{
    auto s = Surface::createImage({200, 120});
    s->setForeColor(QColor(kRed));
    s->setFillColor(QColor(kRed));
    GetParam().draw(*s);
    const QImage image = s->grab();
    for (const QPoint &p : GetParam().painted)
        EXPECT_EQ(image.pixel(p), kRed) << "should be painted: " << where(p);
    for (const QPoint &p : GetParam().untouched)
        EXPECT_EQ(image.pixel(p), kWhite) << "should be left: " << where(p);
}

// Lines are half open: from 39 to 56 paints 39 to 55, and drawn the other way 56 to 40. Boxes
// paint both corners. A circle's radius goes to its longer axis: radius 8 with aspect 0.9 reaches
// 8 sideways and 7 (from 7.2) up and down, while radius 7 with aspect 2.4 reaches 7 up and down
// and 3 (from 2.9) sideways.
INSTANTIATE_TEST_SUITE_P(
    Rules, SurfacePixels,
    ::testing::Values(
        PixelCase{"LineLeavesItsEndPointOut", [](Surface &s) { s.line({39, 10}, {56, 10}); },
                  {{39, 10}, {55, 10}}, {{38, 10}, {56, 10}}},
        PixelCase{"LineDrawnLeftwardsLeavesItsEndPointOut", [](Surface &s) { s.line({56, 10}, {39, 10}); },
                  {{56, 10}, {40, 10}}, {{39, 10}, {57, 10}}},
        PixelCase{"VerticalLine", [](Surface &s) { s.line({5, 2}, {5, 8}); }, {{5, 2}, {5, 7}}, {{5, 8}, {5, 1}}},
        PixelCase{"DiagonalLine", [](Surface &s) { s.line({0, 0}, {4, 4}); }, {{0, 0}, {1, 1}, {3, 3}},
                  {{4, 4}, {1, 0}}},
        PixelCase{"OnePixelLine", [](Surface &s) { s.line({50, 7}, {51, 7}); }, {{50, 7}}, {{51, 7}, {49, 7}}},
        PixelCase{"LineToItsOwnStartPaintsNothing", [](Surface &s) { s.line({50, 7}, {50, 7}); }, {},
                  {{50, 7}}},
        PixelCase{"BoxPaintsBothCorners", [](Surface &s) { s.box({10, 10}, {20, 20}); },
                  {{10, 10}, {20, 20}, {20, 10}, {10, 20}, {15, 10}, {10, 15}}, {{15, 15}, {21, 20}, {9, 10}}},
        PixelCase{"BoxWithCornersOnePixelApartIsABarTwoWide", [](Surface &s) { s.box({10, 10}, {11, 20}); },
                  {{10, 10}, {11, 20}, {10, 15}, {11, 15}}, {{12, 15}, {9, 15}, {10, 21}}},
        PixelCase{"WidePenBoxWithoutHeightIsABarAlongIt",
                  [](Surface &s) {
                      // A pen of 15 reaches 7 to each side of y = 30, so rows 23 to 37 are
                      // painted. The columns stay 39 to 55: the pen does not lengthen the bar.
                      s.setPenWidth(15);
                      s.box({39, 30}, {55, 30});
                  },
                  {{39, 23}, {55, 37}, {47, 30}}, {{38, 30}, {56, 30}, {47, 22}, {47, 38}}},
        PixelCase{"WidePenBoxOutlineIsCentredOnTheEdges",
                  [](Surface &s) {
                      // Each edge grows by one pixel to both sides: the one at 10 covers 9 to 11,
                      // the one at 30 covers 29 to 31. Column 12 is already the empty inside.
                      s.setPenWidth(3);
                      s.box({10, 10}, {30, 30});
                  },
                  {{9, 9}, {31, 31}, {11, 20}, {20, 11}}, {{12, 20}, {20, 12}, {8, 20}, {32, 20}}},
        PixelCase{"WidePenLineIsAFlatBarCentredOnIt",
                  [](Surface &s) {
                      // Rows 50 - 3 to 50 + 3 are painted, and columns 17 to 23. The end at 24
                      // stays out as with a thin line, and the flat cap leaves 16 white.
                      s.setPenWidth(7);
                      s.line({17, 50}, {24, 50});
                  },
                  {{17, 47}, {23, 53}}, {{24, 50}, {16, 50}, {20, 46}, {20, 54}}},
        PixelCase{"FilledBoxPaintsBothCorners", [](Surface &s) { s.filledBox({5, 5}, {8, 9}); },
                  {{5, 5}, {8, 9}, {6, 7}}, {{9, 9}, {8, 10}, {4, 5}}},
        PixelCase{"FlatEllipseOfAspectPointNine", [](Surface &s) { s.circle({47, 60}, 8, {}, 0.9); },
                  {{39, 60}, {55, 60}, {47, 53}, {47, 67}}, {{38, 60}, {56, 60}, {47, 52}, {47, 68}, {47, 60}}},
        PixelCase{"UprightEllipseOfAspectTwoPointFour", [](Surface &s) { s.circle({103, 57}, 7, {}, 2.4); },
                  {{103, 50}, {103, 64}, {100, 57}, {106, 57}}, {{99, 57}, {107, 57}, {103, 49}, {103, 65}}},
        PixelCase{"SolidFillStyleFillsTheCircle",
                  [](Surface &s) {
                      // The centre pixel tells filled from unfilled: it is red here, while the
                      // flat ellipse drawn without a fill style leaves its centre white.
                      s.setFillStyle(FillStyle::Solid);
                      s.circle({150, 60}, 4);
                  },
                  {{150, 60}, {146, 60}, {154, 60}, {150, 56}}, {{145, 60}, {150, 65}}},
        PixelCase{"OnePixel", [](Surface &s) { s.pset({3, 3}); }, {{3, 3}}, {{4, 3}, {3, 4}}},
        PixelCase{"DrawingOutsideTheSurfaceIsClipped", [](Surface &s) { s.line({-10, 119}, {250, 119}); },
                  {{0, 119}, {199, 119}}, {{0, 118}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SurfacePixelsText, TextLandsWithItsTopLeftAtThePosition)
{
    auto s = Surface::createImage({100, 40});
    s->setFont({QStringLiteral("Arial"), 10, 700, false});
    s->setCurrentX(20);
    s->setCurrentY(10);
    s->print(QStringLiteral("HH"), LineEnd::No);
    const QImage image = s->grab();
    // The measured size is cut to whole pixels, which makes the cell the stricter bound for the
    // ink.
    const QRect cell(20, 10, int(s->TextWidth("HH")), int(s->TextHeight("HH")));
    // Starts null, and uniting a null QRect with another gives the other. It thus grows into the
    // bounding box of all the ink and stays empty if nothing was printed.
    QRect inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite)
                inked |= QRect(x, y, 1, 1);
    EXPECT_FALSE(inked.isEmpty());
    EXPECT_TRUE(cell.contains(inked)) << "ink outside the text cell";
    // Being inside the cell is not enough, as text pushed to the right could still fit. The ink
    // must begin within two pixels of the position, 20.
    EXPECT_LE(inked.left(), 22);
}

TEST(SurfacePixelsText, OpaqueTextPaintsItsCellInTheBackColour)
{
    auto s = Surface::createImage({100, 40});
    s->setBackColor(QColor(220, 220, 220));
    s->setFontTransparent(false);
    s->print(QStringLiteral("i"), LineEnd::No);
    const QImage image = s->grab();
    EXPECT_EQ(image.pixel(0, 12), qRgb(220, 220, 220));
    // The first column past the cell is still white: setting the back colour does not repaint the
    // paper that is already there.
    EXPECT_EQ(image.pixel(int(s->TextWidth("i")), 12), kWhite);
}

TEST(SurfaceXor, MarkOnWhiteShowsTheInverseAndDrawingItTwiceRestoresThePicture)
{
    auto s = Surface::createImage({400, 200});
    gfxtest::drawReference(*s);
    const QImage before = s->grab();

    // XOR undoes itself only if the second round hits the same pixels with the same colours. The
    // lambda therefore sets the position and fill colour itself and puts the fill style and draw
    // mode back before it ends.
    auto marks = [](Surface &m) {
        m.setDrawMode(DrawMode::XorPen);
        m.box({0, 20}, {47, 52}, QColor(255, 255, 0));
        m.line({10, 5}, {200, 150}, QColor(0, 128, 255));
        m.filledBox({55, 30}, {120, 40}, QColor(255, 255, 0));
        m.setFillStyle(FillStyle::Solid);
        m.setFillColor(QColor(0, 255, 0));
        m.circle({47, 110}, 8, Qt::black, 0.9);
        m.setFillStyle(FillStyle::Transparent);
        m.setCurrentX(60);
        m.setCurrentY(13);
        m.print(QStringLiteral("Start"), LineEnd::No);
        m.paintPicture(gfxtest::forceWedge(), QPointF(145, 45));
        m.setDrawMode(DrawMode::CopyPen);
    };
    marks(*s);
    const QImage marked = s->grab();
    // Without this, marks that painted nothing would pass the restore check below.
    EXPECT_NE(marked, before);
    // The pixel lies in the filled box and under no other mark, on white paper: 255^255, 255^255,
    // 255^0 gives 0, 0, 255.
    EXPECT_EQ(marked.pixel(100, 32), qRgb(0, 0, 255)) << "yellow XOR white is blue";
    marks(*s);
    EXPECT_EQ(s->grab(), before);
}

TEST(SurfaceTiles, ATileBuiltFromTheJournalEqualsOneDrawnLive)
{
    // The reference drawing placed across tile corners.
    const QPoint offset(ImageBackend::kTileSize - 150, ImageBackend::kTileSize - 60);
    auto live = Surface::createImage({700, 600});
    gfxtest::drawReference(*live, offset);

    auto replayed = Surface::createImage({700, 600});
    // The band must shrink before anything is drawn. Only the tile at the origin then stays
    // resident, and the others have to come from the journal.
    tiles(*replayed).setRetainedBand(QRect(0, 0, 1, 1));
    gfxtest::drawReference(*replayed, offset);
    EXPECT_EQ(tiles(*replayed).residentTiles(), 1);
    EXPECT_EQ(replayed->grab(), live->grab()) << "tiles built on demand";
    tiles(*replayed).setRetainedBand(QRect(0, 0, 700, 600));
    // Three columns by three rows cover 700 by 600; the number depends on kTileSize.
    EXPECT_EQ(tiles(*replayed).residentTiles(), 9);
    EXPECT_EQ(replayed->grab(), live->grab()) << "tiles that entered the band";
}

TEST(SurfaceTiles, TallSurfaceDrawsNearItsBottomWithoutHoldingThePicture)
{
    auto s = Surface::createImage({1200, 40000});
    s->setForeColor(QColor(kRed));
    s->line({50, 39990}, {900, 39990});
    s->setCurrentX(60);
    s->setCurrentY(39970);
    s->print(QStringLiteral("Rung 1999"), LineEnd::No);

    const qint64 tileBytes = qint64(ImageBackend::kTileSize) * ImageBackend::kTileSize * 4;
    const qint64 wholeBytes = qint64(1200) * 40000 * 4;
    // The picture at four bytes a pixel is 192,000,000 bytes, so the limit is 9,600,000, which is
    // 36 tiles of 256 by 256.
    EXPECT_LT(tiles(*s).residentTiles() * tileBytes, wholeBytes / 20);

    const QImage bottom = s->grab(QRect(0, 39960, 1200, 40));
    // The grabbed image counts from the corner of its rectangle, so row 30 is y = 39990. Column
    // 900 is the line's end point and stays white.
    EXPECT_EQ(bottom.pixel(50, 30), kRed);
    EXPECT_EQ(bottom.pixel(899, 30), kRed);
    EXPECT_EQ(bottom.pixel(900, 30), kWhite);

    tiles(*s).setRetainedBand(QRect(0, 39000, 1200, 1000));
    // With tiles of 256, width 1200 touches five columns, and y from 39000 to 39999 touches rows
    // 152 to 156, five again.
    EXPECT_LE(tiles(*s).residentTiles(), 5 * 5);
    EXPECT_EQ(s->grab(QRect(0, 39960, 1200, 40)), bottom);
}

TEST(SurfaceTiles, FoldingALongJournalKeepsThePicture)
{
    auto draw = [](Surface &s) {
        gfxtest::drawReference(s, QPoint(100, 2600));
        // XOR boxes make double drawing visible: a call both folded into the base and replayed
        // from the journal would cancel itself out.
        s.setDrawMode(DrawMode::XorPen);
        for (int i = 0; i < 5; ++i)
            s.box(90 + i, 2590 + i, 400 - i, 2800 - i, QColor(255, 255, 0));
        s.setDrawMode(DrawMode::CopyPen);
        s.line({0, 0}, {599, 2999}, QColor(0, 0, 255));
    };
    auto live = Surface::createImage({600, 3000});
    draw(*live);

    auto folded = Surface::createImage({600, 3000});
    tiles(*folded).setRetainedBand(QRect(0, 0, 1, 1));
    // Set before drawing and below the number of calls in the picture, so the older calls have to
    // be folded into packed tiles along the way.
    tiles(*folded).setJournalLimit(7);
    draw(*folded);
    EXPECT_LE(tiles(*folded).journalLength(), 7);
    EXPECT_GT(tiles(*folded).packedTiles(), 0);
    EXPECT_EQ(folded->grab(), live->grab());
    tiles(*folded).setRetainedBand(QRect(0, 2500, 600, 500));
    EXPECT_EQ(folded->grab(), live->grab());

    folded->filledBox({590, 2990}, {599, 2999}, QColor(kRed));
    // Eight different pixels, one more than the limit of 7.
    for (int i = 0; i < 8; ++i)
        folded->pset(double(i), 0.0, QColor(kRed)); // folds the red box into the base
    // The box at 590 to 599 lies outside 500 by 2900. By now it is part of the base, so shrinking
    // has to cut the packed tiles as well as the journal, or the red would return when the surface
    // grows again.
    folded->resize({500, 2900});
    folded->resize({600, 3000});
    EXPECT_EQ(folded->grab().pixel(595, 2995), kWhite) << "cut off by the smaller size";

    folded->Cls();
    EXPECT_EQ(tiles(*folded).packedTiles(), 0);
    // Row 150 of this part is y = 2750, in the middle of where the boxes and the reference drawing
    // were.
    EXPECT_EQ(folded->grab(QRect(0, 2600, 600, 400)).pixel(150, 150), kWhite);
}

// A folded tile is kept in one of two packings: its colours once and a byte
// a pixel (the 255 most frequent by their place, every other one by an
// escape and its place beside), or the pixels as they are when those would
// take more room. Either way a tile built again from its base shows what was
// drawn live, at every journal limit, at the edges of the colour counts
// too.
struct FoldCase {
    const char *name;
    std::function<void(Surface &)> draw;
};

class SurfaceFolding : public ::testing::TestWithParam<FoldCase> {};

// Gives a 64 by 64 picture with exactly the given number of colours, from 1 to 4096; above that
// there are too few pixels to show them all. Red and blue together hold c, so no two values share
// a colour: 300 becomes (44, 52, 1). Blue never passes 15, so no colour equals the white paper,
// which counts as one more.
QImage colourRamp(int colours)
{
    QImage ramp(64, 64, QImage::Format_RGB32);
    for (int i = 0; i < 64 * 64; ++i) {
        const int c = i % colours;
        ramp.setPixel(i % 64, i / 64, qRgb(c % 256, (c * 7) % 256, c / 256));
    }
    return ramp;
}

TEST_P(SurfaceFolding, AFoldedTileShowsWhatWasDrawnLive)
{
    auto live = Surface::createImage({600, 900});
    GetParam().draw(*live);
    const QImage expected = live->grab();
    // Each case makes at least three calls, so even at limit 2 something must be folded.
    for (qsizetype limit : {qsizetype(1), qsizetype(2)}) {
        auto folded = Surface::createImage({600, 900});
        tiles(*folded).setRetainedBand(QRect(0, 0, 1, 1));
        tiles(*folded).setJournalLimit(limit);
        GetParam().draw(*folded);
        // Guards the comparisons: with nothing packed they would only test the journal.
        ASSERT_GT(tiles(*folded).packedTiles(), 0) << "limit " << limit;
        EXPECT_EQ(folded->grab(), expected) << "built on demand, limit " << limit;
        tiles(*folded).setRetainedBand(QRect(0, 0, 600, 900));
        EXPECT_EQ(folded->grab(), expected) << "entered the band, limit " << limit;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, SurfaceFolding,
    ::testing::Values(
        FoldCase{"LadderLikeLinesAndText",
                 [](Surface &s) {
                     gfxtest::drawReference(s, QPoint(ImageBackend::kTileSize - 150, ImageBackend::kTileSize - 60));
                     s.setDrawMode(DrawMode::XorPen);
                     s.box(240, 240, 300, 300, QColor(255, 255, 0));
                 }},
        FoldCase{"ExactlyTheColoursOfOnePacking",
                 [](Surface &s) {
                     // The white paper and 255 more colours fill one tile's palette.
                     s.paintPicture(colourRamp(255), QPointF(10, 10));
                     // This line and the pixel after it push the ramp out of the journal but stay
                     // off its tile. That tile keeps 256 colours: 255 named by a byte and one left
                     // for the escape.
                     s.line({300, 600}, {599, 899}, QColor(0, 0, 255));
                     s.pset(599, 0, QColor(kRed));
                 }},
        FoldCase{"MoreColoursThanOnePacking",
                 [](Surface &s) {
                     // The ramp lies across a tile corner at 256, so its 4096 single-pixel colours
                     // split into 3136, 448, 448 and 64 over four tiles.
                     s.paintPicture(colourRamp(4096), QPointF(200, 200));
                     // Lies wholly in one tile: 300 colours and the white make 301, of which 46
                     // need an escape.
                     s.paintPicture(colourRamp(300), QPointF(520, 700));
                     s.filledBox({0, 880}, {599, 899}, QColor(kRed));
                 }},
        FoldCase{"EveryColourByItsByte",
                 [](Surface &s) {
                     // The white paper and 254 more: no colour needs an escape.
                     s.paintPicture(colourRamp(254), QPointF(300, 10));
                     s.line({0, 600}, {599, 899}, QColor(kRed));
                     s.pset(599, 0, QColor(kRed));
                 }},
        FoldCase{"EscapedColoursInEveryTileCorner",
                 [](Surface &s) {
                     // Rare colours at a tile's first and last pixels, past the
                     // 255 that a byte names.
                     s.paintPicture(colourRamp(1000), QPointF(100, 100));
                     // In the first tile the ramp's colours occur four or five times each, so a
                     // colour used for one pixel ranks behind them and is escaped. The pixels at
                     // (0, 0) and (255, 255) are that tile's first and last; (256, 0) opens the
                     // next tile.
                     s.pset(0, 0, QColor(1, 2, 3));
                     s.pset(255, 255, QColor(4, 5, 6));
                     s.pset(256, 0, QColor(7, 8, 9));
                 }},
        FoldCase{"EveryPixelOfATileItsOwnColour",
                 [](Surface &s) {
                     // Colours and escapes would take more room than the pixels.
                     QImage all(ImageBackend::kTileSize, ImageBackend::kTileSize, QImage::Format_RGB32);
                     // Red and green hold x and y, so each pixel differs as long as kTileSize is
                     // at most 256; with larger tiles the values would wrap and repeat.
                     for (int y = 0; y < all.height(); ++y)
                         for (int x = 0; x < all.width(); ++x)
                             all.setPixel(x, y, qRgb(x, y, (x * 3 + y) % 256));
                     s.paintPicture(all, QPointF(0, 0));
                     s.paintPicture(colourRamp(300), QPointF(300, 300));
                     s.pset(599, 899, QColor(kRed));
                 }}),
    [](const auto &info) { return std::string(info.param.name); });

// A tall picture drawn in more calls than the journal keeps: its packed
// tiles hold their packed size, a few kilobytes each, not a tile's room.
TEST(SurfaceTiles, PackedTilesHoldOnlyTheirPackedSize)
{
    auto s = Surface::createImage({1100, 60000});
    tiles(*s).setJournalLimit(1000);
    // 600 rungs with a line and a text each make 1200 calls, above the limit of 1000.
    for (int y = 35; y < 60000; y += 100) {
        // The cast is needed inside the braces, where turning an int variable into a double counts
        // as narrowing and does not compile.
        s->line({50, double(y)}, {1000, double(y)});
        s->setCurrentX(60);
        s->setCurrentY(y - 22);
        s->print(QStringLiteral("Rung %1").arg(y / 100), LineEnd::No);
    }
    ASSERT_GT(tiles(*s).packedTiles(), 200);
    const qint64 tileBytes = qint64(ImageBackend::kTileSize) * ImageBackend::kTileSize * 4;
    // A sixteenth of the pixels' size is a quarter of a byte per pixel. One plain byte a pixel
    // would miss this by four times, so the packed form has to be compressed too.
    EXPECT_LT(tiles(*s).packedBytes(), tiles(*s).packedTiles() * (tileBytes / 16))
        << tiles(*s).packedBytes() / tiles(*s).packedTiles() << " bytes a tile";
}

// A ladder's tiles hold a few hundred colours, the shades that smoothed
// text of several colours leaves on the paper: packed, they take far less
// room than their pixels would.
TEST(SurfaceTiles, TilesOfManyShadedTextsPackSmallerThanTheirPixels)
{
    const int tile = ImageBackend::kTileSize;
    // Whole tiles in both directions, so each part grabbed further down is exactly one tile.
    auto s = Surface::createImage({3 * tile, 8 * tile});
    tiles(*s).setRetainedBand(QRect(0, 0, 1, 1));
    tiles(*s).setJournalLimit(500);
    const QColor colours[] = {QColor(0, 0, 0), QColor(0, 0, 255), QColor(0, 128, 0), QColor(255, 0, 0)};
    int n = 0;
    for (int y = 4; y < 8 * tile - 20; y += 16) {
        for (int x = 4; x < 3 * tile - 120; x += 120) {
            // Six texts fit in a row and there are four colours, so each row starts two colours
            // further on and the shades mix within a tile.
            s->setForeColor(colours[n++ % 4]);
            s->setCurrentX(x);
            s->setCurrentY(y);
            s->print(QStringLiteral("Timer%1.DN").arg(n), LineEnd::No);
        }
        s->line({0, double(y + 14)}, {double(3 * tile - 1), double(y + 14)}, QColor(0, 255, 0));
    }
    // Every tile folded: the base then holds them all.
    tiles(*s).setJournalLimit(1);
    // Two more calls against a limit of 1 force the folding. White on pixels that are still paper
    // leaves the picture unchanged.
    s->pset(0, 0, QColor(kWhite));
    s->pset(1, 0, QColor(kWhite));
    ASSERT_EQ(tiles(*s).packedTiles(), 3 * 8);
    qsizetype pixelsPacked = 0;
    int shadedTiles = 0;
    for (int ty = 0; ty < 8; ++ty) {
        for (int tx = 0; tx < 3; ++tx) {
            const QImage part = s->grab(QRect(tx * tile, ty * tile, tile, tile));
            // Reads the tile as one run of pixels, which holds for a 32-bit image: its rows have
            // no padding between them.
            std::vector<QRgb> seen(reinterpret_cast<const QRgb *>(part.constBits()),
                                   reinterpret_cast<const QRgb *>(part.constBits()) + tile * tile);
            // std::unique only drops equal neighbours, so the pixels must be sorted for the count
            // of colours to be right.
            std::sort(seen.begin(), seen.end());
            if (std::unique(seen.begin(), seen.end()) - seen.begin() > 256)
                ++shadedTiles;
            // The yardstick: the same tile's raw pixels put through zlib at its fastest level.
            pixelsPacked += qCompress(QByteArray(reinterpret_cast<const char *>(part.constBits()),
                                                 qsizetype(part.sizeInBytes())),
                                      1)
                                .size();
        }
    }
    // More than half of the 24 tiles must exceed 256 colours, or the comparison below would mostly
    // measure the easy case.
    ASSERT_GT(shadedTiles, 12) << "the texts should leave more shades than a byte names";
    EXPECT_LT(tiles(*s).packedBytes(), pixelsPacked * 3 / 4)
        << tiles(*s).packedBytes() << " bytes packed, the pixels packed " << pixelsPacked;
}

TEST(SurfaceTiles, ClsEmptiesTheJournal)
{
    auto s = Surface::createImage({300, 300});
    gfxtest::drawReference(*s);
    EXPECT_GT(tiles(*s).journalLength(), 10);
    s->setBackColor(QColor(192, 192, 192));
    s->Cls();
    // With the journal empty, the grey below cannot come from a recorded call.
    EXPECT_EQ(tiles(*s).journalLength(), 0);
    EXPECT_EQ(s->grab().pixel(150, 150), qRgb(192, 192, 192));
}

TEST(SurfaceCopy, BlockCopiesTakeThePixelsAsTheyAreNow)
{
    auto source = Surface::createImage({100, 100});
    source->filledBox({10, 10}, {19, 19}, QColor(kRed));
    auto dest = Surface::createImage({100, 100});
    // The copy moves everything by 45, so the red box from 10 to 19 lands on 55 to 64.
    dest->copyBlock(*source, QRect(5, 5, 20, 20), QPoint(50, 50));
    source->Cls(); // later changes of the source do not reach the copy
    tiles(*dest).setRetainedBand(QRect(0, 0, 1, 1));
    tiles(*dest).setRetainedBand(QRect(0, 0, 100, 100)); // rebuilt from the journal
    const QImage image = dest->grab();
    EXPECT_EQ(image.pixel(55, 55), kRed);
    EXPECT_EQ(image.pixel(64, 64), kRed);
    EXPECT_EQ(image.pixel(54, 54), kWhite);
    EXPECT_EQ(image.pixel(65, 65), kWhite);
}

TEST(SurfaceCopy, CopyFromBeyondTheSourceEdgeKeepsThePlacement)
{
    auto source = Surface::createImage({20, 20});
    source->pset({0, 0}, QColor(kRed));
    auto dest = Surface::createImage({100, 100});
    // The block starts five pixels before the source's corner, so source pixel (0, 0) belongs at
    // 20 + 5 = 25. Clipping the rectangle without moving the target too would put it at 20.
    dest->copyBlock(*source, QRect(-5, -5, 10, 10), QPoint(20, 20));
    const QImage image = dest->grab();
    EXPECT_EQ(image.pixel(25, 25), kRed);
    EXPECT_EQ(image.pixel(20, 20), kWhite);
}

TEST(SurfaceCopy, CopyWithinOneSurface)
{
    auto s = Surface::createImage({100, 100});
    s->filledBox({0, 0}, {9, 9}, QColor(kRed));
    // Source and target overlap from 5 to 9. The last source pixel (9, 9) lands on (14, 14), so 15
    // stays white.
    s->copyBlock(*s, QRect(0, 0, 10, 10), QPoint(5, 5));
    const QImage image = s->grab();
    EXPECT_EQ(image.pixel(14, 14), kRed);
    EXPECT_EQ(image.pixel(15, 15), kWhite);
}

TEST(SurfaceResize, KeepsThePictureAndShowsTheBackColourInNewArea)
{
    auto s = Surface::createImage({100, 100});
    s->filledBox({90, 90}, {99, 99}, QColor(kRed));
    s->resize({50, 50});
    s->resize({200, 200});
    const QImage image = s->grab();
    EXPECT_EQ(image.size(), QSize(200, 200));
    EXPECT_EQ(image.pixel(95, 95), kWhite) << "cut off by the smaller size";
    // This area exists only since the surface grew, so it shows that new room can be drawn on.
    s->filledBox({150, 150}, {160, 160}, QColor(kRed));
    EXPECT_EQ(s->grab().pixel(155, 155), kRed);
}

TEST(SurfaceDemo, ReferencePictureMatchesTheStoredOne)
{
    auto surface = Surface::createImage({400, 200});
    gfxtest::drawReference(*surface);
    // Fonts are drawn without smoothing, so a change of font or drawing moves
    // whole pixels; the small allowance only absorbs rounding of blends.
    const QString stored =
        testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../fixtures/gfx/surface-demo.png"));
    // The stored picture is found from this source file's own directory, two levels up and then
    // into fixtures/gfx.
    testsupport::expectReferencePicture(surface->grab(), stored, QStringLiteral("surface-demo.png"));
}

// The drop-spot marks of the ladder editor are drawn over each other
// without keeping what lay beneath: the plain mark must cover every pixel
// of the chosen one, or stale green would stay on the rail.
namespace {

void plainRungMark(Surface &s, int y)
{
    // The grey bar covers columns 39 to 55 and rows y - 7 to y + 7, the frame's own pixels
    // included, so it must be drawn before the frame. The pen goes back to 1 for the thin lines.
    s.setPenWidth(15);
    s.box(39, y, 55, y, QColor(192, 192, 192));
    s.setPenWidth(1);
    s.line(39, y - 7, 55, y - 7, Qt::black);
    s.line(39, y + 7, 55, y + 7, Qt::black);
    s.line(39, y - 7, 39, y + 7, Qt::black);
    // Runs to y + 8 because a line leaves out its end point. It supplies both right-hand corners,
    // which the two horizontal lines ending at 55 do not paint.
    s.line(55, y - 7, 55, y + 8, Qt::black);
}

void chosenRungMark(Surface &s, int y)
{
    // Fifteen white lines clear the same 17 by 15 pixels that the plain mark covers; the ellipse
    // then fits inside them exactly.
    for (int d = -7; d <= 7; ++d)
        s.line(39, y + d, 56, y + d, Qt::white);
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(QColor(0, 255, 0));
    s.circle(47, y, 8, Qt::black, 0.9);
    // One pixel at x = 50, and another below, put the blue rail back where the mark's top and
    // bottom rows cross it.
    s.line(50, y - 7, 51, y - 7, QColor(0, 0, 255));
    s.line(50, y + 7, 51, y + 7, QColor(0, 0, 255));
    s.setFillStyle(FillStyle::Transparent);
}

void plainSquareMark(Surface &s, int x, int y)
{
    s.setPenWidth(7);
    // Covers columns x - 3 to x + 4 and rows y - 3 to y + 3. The last column also belongs to the
    // frame, so the black lines have to come afterwards.
    s.box(x - 3, y, x + 4, y, QColor(192, 192, 192));
    s.setPenWidth(1);
    s.line(x - 4, y - 4, x + 5, y - 4, Qt::black);
    s.line(x - 4, y + 4, x + 5, y + 4, Qt::black);
    s.line(x - 4, y - 4, x - 4, y + 5, Qt::black);
    s.line(x + 4, y - 4, x + 4, y + 5, Qt::black);
}

void chosenSquareMark(Surface &s, int x, int y)
{
    // Rows y - 1 to y + 1 are left to the circle, which is widest there, four pixels to each side
    // of the centre.
    for (int d : {-4, 4, -3, 3, -2, 2})
        s.line(x - 4, y + d, x + 5, y + d, Qt::white);
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(QColor(0, 255, 0));
    s.circle(x, y, 4, Qt::black);
    s.setFillStyle(FillStyle::Transparent);
}

// Puts a rail under the rung mark at x = 50 and a rung under the square mark at y = 40, so the
// marks are tested over lines and not just on bare paper.
void ladderBackground(Surface &s)
{
    s.line(50, 0, 50, 100, QColor(0, 0, 255));
    s.line(50, 40, 300, 40, QColor(0, 0, 255));
}

} // namespace

TEST(SurfaceMarks, ThePlainMarkCoversTheChosenOne)
{
    auto plain = Surface::createImage({320, 100});
    ladderBackground(*plain);
    plainRungMark(*plain, 20);
    plainSquareMark(*plain, 150, 40);

    auto chosen = Surface::createImage({320, 100});
    ladderBackground(*chosen);
    chosenRungMark(*chosen, 20);
    chosenSquareMark(*chosen, 150, 40);
    // Makes sure the chosen mark was really there before the plain one is drawn over it.
    EXPECT_EQ(chosen->grab().pixel(47, 20), qRgb(0, 255, 0));
    plainRungMark(*chosen, 20);
    plainSquareMark(*chosen, 150, 40);

    // Compares whole pictures, so a single pixel of the chosen mark outside the plain one fails
    // the test.
    EXPECT_EQ(chosen->grab(), plain->grab());
    EXPECT_EQ(plain->grab().pixel(47, 20), qRgb(192, 192, 192));
    // The frame spans 39 to 55 and 13 to 27 for y = 20. These two opposite corners would stay grey
    // if the lines stopped one pixel short.
    EXPECT_EQ(plain->grab().pixel(39, 13), qRgb(0, 0, 0)) << "frame corner";
    EXPECT_EQ(plain->grab().pixel(55, 27), qRgb(0, 0, 0)) << "frame corner";
}
