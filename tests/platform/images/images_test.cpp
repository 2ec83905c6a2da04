#include "platform/images/images.h"

#include <QSet>

#include <gtest/gtest.h>

namespace platform::images {
namespace {

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kLightGrey(192, 192, 192);

// Colours of every pixel, for "is anything drawn" and "are two pictures
// alike" questions.
int countNot(const QImage &image, QRgb background)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != background;
    }
    return n;
}

QByteArray pixelsOf(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char *>(argb.constBits()), int(argb.sizeInBytes()));
}

TEST(ForceMark, IsTheRedWedgeExactly)
{
    const QImage mark = forceMark();
    ASSERT_EQ(mark.size(), QSize(6, 12));
    // Row k (k <= 10) holds 6 - |5 - k| red pixels from the left; row 11 is white.
    const char *rows[12] = {"R.....", "RR....", "RRR...", "RRRR..", "RRRRR.", "RRRRRR",
                            "RRRRR.", "RRRR..", "RRR...", "RR....", "R.....", "......"};
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 6; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            EXPECT_EQ(mark.pixelColor(x, y), rows[y][x] == 'R' ? kRed : kWhite);
        }
    }
    EXPECT_EQ(pixelsOf(picture("FORCE")), pixelsOf(mark));
}

TEST(NamedPictures, HaveTheSizesTheWindowsLayOutWith)
{
    const struct {
        const char *name;
        QSize size;
    } cases[] = {
        {"FORCE", {6, 12}},    {"PICAOI", {18, 17}},  {"PLUS", {12, 9}},     {"MINUS", {12, 9}},
        {"PLUS8", {23, 9}},    {"MINUS8", {23, 9}},   {"PLUS12", {35, 9}},   {"MINUS12", {35, 9}},
        {"PLUS16", {47, 9}},   {"MINUS16", {47, 9}},  {"PLUS20", {59, 9}},   {"MINUS20", {59, 9}},
        {"PLUSW", {12, 9}},    {"MINUSW", {12, 9}},   {"X004", {17, 15}},    {"TAG003", {17, 15}},
        {"ONLINE2", {60, 15}},  {"LCD0", {18, 26}},    {"LCD9", {18, 26}},    {"LCDM", {18, 26}},
        {"LED0", {16, 22}},    {"LED7", {16, 22}},    {"LEDM", {16, 22}},    {"LEDBK01", {14, 15}},
        {"LEDRD01", {14, 15}}, {"LEDGN01", {14, 15}}, {"LEDYL01", {14, 15}}, {"RD00", {21, 13}},
        {"RD15", {21, 13}},    {"BK00", {21, 13}},    {"BK15", {21, 13}},    {"COMP001", {12, 16}},
        {"PLUS8W", {23, 9}},   {"MINUS20W", {59, 9}},   {"PLUSD", {12, 9}},    {"MINUSD", {12, 9}},
        {"DATACONTEXT", {88, 16}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = picture(c.name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.size);
        EXPECT_GT(countNot(image, image.pixel(image.width() - 1, image.height() - 1)) +
                      countNot(image, image.pixel(0, 0)),
                  0);
    }
    EXPECT_TRUE(picture("LCD10").isNull());
    EXPECT_TRUE(picture("RD16").isNull());
    EXPECT_TRUE(picture("force").isNull()) << "names are exact";
}

TEST(NamedPictures, ExpandBoxesSitAtTheEndOfTheirStrip)
{
    const struct {
        const char *name;
        int strip;
        QColor stripColor;
        bool plus;
    } cases[] = {
        {"PLUS", 3, kLightGrey, true},     {"MINUS", 3, kLightGrey, false},  {"PLUS8", 14, kLightGrey, true},
        {"MINUS12", 26, kLightGrey, false}, {"PLUS16", 38, kLightGrey, true}, {"MINUS20", 50, kLightGrey, false},
        {"PLUSW", 3, kWhite, true},        {"MINUSW", 3, kWhite, false},     {"PLUS8W", 14, kWhite, true},
        {"MINUS12W", 26, kWhite, false},   {"PLUS16W", 38, kWhite, true},    {"MINUS20W", 50, kWhite, false},
        {"PLUSD", 3, QColor(160, 160, 164), true}, {"MINUSD", 3, QColor(160, 160, 164), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = picture(c.name);
        ASSERT_EQ(image.width(), c.strip + 9);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < c.strip; ++x)
                ASSERT_EQ(image.pixelColor(x, y), c.stripColor) << x << "," << y;
            EXPECT_EQ(image.pixelColor(c.strip, y), kBlack);
            EXPECT_EQ(image.pixelColor(c.strip + 8, y), kBlack);
        }
        const int s = c.strip;
        EXPECT_EQ(image.pixelColor(s + 4, 0), kBlack);
        EXPECT_EQ(image.pixelColor(s + 1, 1), kWhite);
        EXPECT_EQ(image.pixelColor(s + 7, 7), kWhite);
        // The sign: a five-pixel bar across the middle, and for plus one down.
        for (int k = 2; k <= 6; ++k) {
            EXPECT_EQ(image.pixelColor(s + k, 4), kBlack);
            EXPECT_EQ(image.pixelColor(s + 4, k), c.plus ? kBlack : (k == 4 ? kBlack : kWhite));
        }
        EXPECT_EQ(image.pixelColor(s + 1, 4), kWhite);
        EXPECT_EQ(image.pixelColor(s + 4, 1), kWhite);
    }
}

TEST(NamedPictures, DigitFiguresAreDistinctAndRedOnBlack)
{
    for (const char *family : {"LCD", "LED"}) {
        QSet<QByteArray> seen;
        for (const QString &figure : QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "M"}) {
            SCOPED_TRACE((family + figure).toStdString());
            const QImage image = picture(family + figure);
            EXPECT_FALSE(seen.contains(pixelsOf(image)));
            seen.insert(pixelsOf(image));
            EXPECT_EQ(image.pixelColor(0, 0), kBlack);
            EXPECT_GT(countNot(image, image.pixel(0, 0)), 10);
        }
        // "8" lights every segment that any other figure lights.
        const QImage eight = picture(QString(family) + "8");
        const QImage one = picture(QString(family) + "1");
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                if (one.pixelColor(x, y) == kRed) {
                    ASSERT_EQ(eight.pixelColor(x, y), kRed) << x << "," << y;
                }
            }
        }
    }
    EXPECT_NE(pixelsOf(picture("RD07")), pixelsOf(picture("BK07")));
    EXPECT_NE(pixelsOf(picture("RD07")), pixelsOf(picture("RD08")));
    EXPECT_EQ(picture("RD07").pixelColor(0, 0), kRed);
    EXPECT_EQ(picture("BK07").pixelColor(0, 0), kBlack);
}

TEST(TreeImages, OrganizerHasNineteenDistinctPicturesBesidesTheUnusedOne)
{
    QSet<QByteArray> seen;
    for (int i = 1; i <= 19; ++i) {
        SCOPED_TRACE(i);
        const QImage image = organizerImage(i);
        ASSERT_EQ(image.size(), QSize(16, 16));
        if (i == 12)
            continue; // the tree never shows it
        EXPECT_GT(countNot(image, 0), 20);
        EXPECT_FALSE(seen.contains(pixelsOf(image)));
        seen.insert(pixelsOf(image));
    }
    EXPECT_TRUE(organizerImage(0).isNull());
    EXPECT_TRUE(organizerImage(20).isNull());
    const ImageList list = organizerImages();
    EXPECT_EQ(list.count(), 19);
    EXPECT_EQ(list.imageSize(), QSize(16, 16));
    EXPECT_EQ(pixelsOf(list.image(7)), pixelsOf(organizerImage(7)));
}

TEST(TreeImages, ElementBrowserHasFoldersAndAGreyedElement)
{
    const ImageList list = elementBrowserImages();
    ASSERT_EQ(list.count(), 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(list.image(i).size(), QSize(16, 16)) << i;
    EXPECT_NE(pixelsOf(list.image(1)), pixelsOf(list.image(2)));
    // The greyed element has no colour in it.
    const QImage grey = elementBrowserImage(4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor c = grey.pixelColor(x, y);
            EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue()) << x << "," << y;
        }
    }
    EXPECT_NE(pixelsOf(elementBrowserImage(3)), pixelsOf(grey));
}

TEST(PaletteGlyphs, EveryKeyGetsItsOwnDrawnGlyph)
{
    const QStringList keys{"Rung", "Branch", "Branch Level", "XIC", "XIO", "OTE", "OTU", "OTL", "ONS",
                           "TON",  "CTU",    "MOV",          "ADD", "SWPB", "CONCAT", "BPT", "TPT"};
    QSet<QByteArray> seen;
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        const QImage glyph = paletteGlyph(key);
        ASSERT_EQ(glyph.size(), QSize(24, 20));
        EXPECT_GT(countNot(glyph, kPaletteBackground), 15);
        EXPECT_FALSE(seen.contains(pixelsOf(glyph)));
        seen.insert(pixelsOf(glyph));
        // The greyed twin keeps the shape but only greys and white.
        const QImage off = paletteGlyphDisabled(key);
        ASSERT_EQ(off.size(), QSize(24, 20));
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 24; ++x) {
                const QColor c = off.pixelColor(x, y);
                ASSERT_TRUE(c.red() == c.green() && c.green() == c.blue()) << x << "," << y;
                if (glyph.pixel(x, y) != kPaletteBackground) {
                    ASSERT_EQ(c, QColor(128, 128, 128)) << x << "," << y;
                }
            }
        }
    }
}

TEST(PaletteGlyphs, ImageListsMakeThePaletteGreyTransparent)
{
    const ImageList list = paletteImages({"Rung", "XIC", "XIC"});
    EXPECT_EQ(list.count(), 2) << "a repeated key is refused";
    EXPECT_EQ(list.imageSize(), QSize(24, 20));
    EXPECT_EQ(list.image("XIC").pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(list.image("XIC").pixelColor(0, 10), QColor(0, 0, 255)) << "the wire is kept";
    EXPECT_EQ(paletteDisabledImages({"Rung"}).image("Rung").size(), QSize(24, 20));
}

TEST(PaletteGlyphs, AddOnGlyphsShowTheName)
{
    const QImage a = addOnGlyph("Valve");
    const QImage b = addOnGlyph("ValveControl");
    ASSERT_EQ(a.size(), QSize(24, 20));
    EXPECT_GT(countNot(a, kPaletteBackground), 10);
    EXPECT_NE(pixelsOf(a), pixelsOf(b));
    // Only the second line differs between the two names.
    const QImage aTop = a.copy(0, 0, 24, 10);
    const QImage bTop = b.copy(0, 0, 24, 10);
    EXPECT_EQ(pixelsOf(aTop), pixelsOf(bTop));
}

TEST(Pictures, AreDrawnOnceAndThenShared)
{
    EXPECT_EQ(paletteGlyph("XIC").cacheKey(), paletteGlyph("XIC").cacheKey());
    EXPECT_EQ(picture("PLUS16").cacheKey(), picture("PLUS16").cacheKey());
    EXPECT_EQ(organizerImage(3).cacheKey(), organizerImage(3).cacheKey());
}

TEST(ToolbarIcons, EveryMainToolbarKeyHasADistinctIcon)
{
    QSet<QByteArray> seen;
    for (const QString &key : toolbarIconKeys()) {
        SCOPED_TRACE(key.toStdString());
        const QImage icon = toolbarIcon(key);
        ASSERT_EQ(icon.size(), QSize(16, 16));
        EXPECT_GT(countNot(icon, 0), 10);
        EXPECT_FALSE(seen.contains(pixelsOf(icon)));
        seen.insert(pixelsOf(icon));
    }
    EXPECT_EQ(seen.size(), 17);
    EXPECT_TRUE(toolbarIcon("Combo5").isNull());
}

TEST(NewRowPencils, SizesAndGroundsOfTheThreeLooks)
{
    struct Case {
        PencilLook look;
        QSize size;
        QColor ground;
        QColor body;
    };
    for (const Case &c : {Case{PencilLook::Plain, {17, 17}, QColor(192, 192, 192), QColor(255, 255, 0)},
                          Case{PencilLook::Current, {17, 17}, QColor(227, 227, 227), QColor(255, 255, 0)},
                          Case{PencilLook::Selected, {18, 16}, QColor(8, 8, 8), QColor(0, 0, 255)}}) {
        const QImage image = newRowPencil(c.look).toImage();
        EXPECT_EQ(image.size(), c.size) << int(c.look);
        EXPECT_EQ(image.pixelColor(16, 0).rgb(), c.ground.rgb()) << int(c.look); // the upper right corner
        EXPECT_EQ(image.pixelColor(8, 8).rgb(), c.body.rgb()) << int(c.look);    // inside the shaft
    }
}

} // namespace
} // namespace platform::images

namespace platform::images {
namespace {

// The row drag's arrow points right with its tip on the hot spot; the
// carrier's pointer holds the arrow's tip at the hot spot and the dotted
// frame where the carrier stood, on either side of the tip.
TEST(RowDragPictures, ArrowTipAndCarrierFrame)
{
    const QImage arrow = rowDragArrow().toImage();
    ASSERT_EQ(arrow.size(), QSize(32, 32));
    EXPECT_NE(qAlpha(arrow.pixel(kRowDragArrowHotX - 1, kRowDragArrowHotY)), 0) << "the tip";
    EXPECT_EQ(qAlpha(arrow.pixel(kRowDragArrowHotX + 2, kRowDragArrowHotY)), 0) << "nothing beyond the tip";
    EXPECT_EQ(qAlpha(arrow.pixel(2, kRowDragArrowHotY)), 0) << "nothing behind the shaft";

    struct Case {
        QPoint offset;
        QSize size;
        QPoint hot;
    };
    const Case cases[] = {
        {{-8, -4}, {20, 23}, {8, 4}},  // the frame around the tip, the arrow reaching below it
        {{5, 30}, {25, 38}, {0, 0}},   // the frame below and right of the arrow
        {{-30, 0}, {42, 19}, {30, 0}}, // left of it
    };
    for (const Case &c : cases) {
        QPoint hot;
        const QImage picture = carrierOutlinePointer(QSize(20, 8), c.offset, hot).toImage();
        SCOPED_TRACE(c.offset.x());
        EXPECT_EQ(picture.size(), c.size);
        EXPECT_EQ(hot, c.hot);
        EXPECT_NE(qAlpha(picture.pixel(hot)), 0) << "the arrow's tip";
        const QPoint frame = hot + c.offset;
        EXPECT_EQ(QColor(picture.pixel(frame)), QColor(0, 0, 0)) << "the frame's corner";
        EXPECT_EQ(QColor(picture.pixel(frame + QPoint(1, 0))), QColor(255, 255, 255)) << "between two dots";
    }
}

} // namespace
} // namespace platform::images
