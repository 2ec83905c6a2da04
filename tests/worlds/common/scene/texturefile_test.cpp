// A world's texture files: TGA pictures of true colour, uncompressed or
// run-length coded, in either row order, and the reasons a file is refused.

#include "worlds/common/scene/texturefile.h"

#include "tests/support/tempfolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <initializer_list>

namespace worlds {
namespace {

// A TGA header: image type, 2 x 2 pixels of bits, the descriptor byte.
QByteArray header(int type, int bits, int descriptor, int width = 2, int height = 2, int mapType = 0)
{
    // Starting from zeros leaves the id length in byte 0 and the high bytes of width and height at
    // 0. Each size is set through its low byte alone, so it can't go above 255.
    QByteArray h(18, '\0');
    h[1] = char(mapType);
    h[2] = char(type);
    h[12] = char(width);
    h[14] = char(height);
    h[16] = char(bits);
    h[17] = char(descriptor);
    return h;
}

// Takes ints because a braced list of char refuses constants such as 255 where char is signed; the
// cast keeps the low eight bits.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

// Four pixels of 32 bits (blue, green, red, alpha) in file order.
const QByteArray kFourPixels = bytes({255, 0, 0, 255, /**/ 0, 255, 0, 128, /**/ 0, 0, 255, 0, /**/ 1, 2, 3, 4});

TEST(TextureFile, TrueColourPicturesAreReadInEitherRowOrder)
{
    struct Case {
        const char *what;
        QByteArray file;
        QRgb topLeft, topRight, bottomLeft, bottomRight; // as ARGB
    };
    // In the descriptor, bit 0x20 puts the first row at the top and the low four bits count the
    // alpha bits. The first of the four pixels is opaque blue, so it lands bottom left with 8 and
    // top left with 0x28. In the run-length case 0x82 has the high bit set for a run, and its low
    // bits give 2 + 1 = 3 pixels; 0x00 announces a single pixel stored as it is.
    const Case cases[] = {
        // By default the file's first row is the picture's bottom one.
        {"rows from the bottom up", header(2, 32, 8) + kFourPixels, qRgba(255, 0, 0, 0), qRgba(3, 2, 1, 4),
         qRgba(0, 0, 255, 255), qRgba(0, 255, 0, 128)},
        {"rows from the top down", header(2, 32, 0x28) + kFourPixels, qRgba(0, 0, 255, 255), qRgba(0, 255, 0, 128),
         qRgba(255, 0, 0, 0), qRgba(3, 2, 1, 4)},
        {"24 bits: opaque", header(2, 24, 0x20) + bytes({10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3}),
         qRgba(30, 20, 10, 255), qRgba(60, 50, 40, 255), qRgba(90, 80, 70, 255), qRgba(3, 2, 1, 255)},
        // Run-length coded: a run of three of one pixel, then one as it is.
        {"run-length coded", header(10, 32, 0x28) + bytes({0x82, 9, 8, 7, 6, 0x00, 1, 2, 3, 4}), qRgba(7, 8, 9, 6),
         qRgba(7, 8, 9, 6), qRgba(7, 8, 9, 6), qRgba(3, 2, 1, 4)},
        {"an image id skipped", [] {
             QByteArray h = header(2, 32, 0x28);
             // Byte 0 is the length of the id between header and pixels. If those three bytes were
             // not skipped, they would be read as colour and shift each pixel after them.
             h[0] = 3;
             return h + "abc" + kFourPixels;
         }(),
         qRgba(0, 0, 255, 255), qRgba(0, 255, 0, 128), qRgba(255, 0, 0, 0), qRgba(3, 2, 1, 4)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TextureFile read = decodeTga(c.file);
        ASSERT_TRUE(read.ok()) << qPrintable(read.error);
        ASSERT_EQ(read.image.size(), QSize(2, 2));
        // The third pixel in the file is red with alpha 0 and must keep its red, which an image
        // held in a premultiplied format would lose.
        EXPECT_EQ(read.image.pixel(0, 0), c.topLeft);
        EXPECT_EQ(read.image.pixel(1, 0), c.topRight);
        EXPECT_EQ(read.image.pixel(0, 1), c.bottomLeft);
        EXPECT_EQ(read.image.pixel(1, 1), c.bottomRight);
    }
}

TEST(TextureFile, APictureItCannotReadIsRefusedWithTheReason)
{
    struct Case {
        const char *what;
        QByteArray file;
        const char *reason;
    };
    // The last three cases have an acceptable header and fail in the data. Twelve bytes are three
    // of the four pixels; 0x83 announces a run of four, but just two of the repeated pixel's four
    // bytes follow; 0x84 asks for five pixels in a picture of four.
    const Case cases[] = {
        {"shorter than a header", QByteArray(10, '\0'), "too short for a TGA picture (10 bytes)"},
        {"colour-mapped", header(1, 8, 0, 2, 2, 1) + QByteArray(800, '\0'), "not a true-colour TGA picture"},
        {"grey", header(3, 8, 0) + QByteArray(4, '\0'), "not a true-colour TGA picture (image type 3"},
        {"16 bits a pixel", header(2, 16, 0) + QByteArray(8, '\0'), "its pixels have 16 bits"},
        {"right to left", header(2, 32, 0x18) + kFourPixels, "its rows run from right to left"},
        {"no pixels", header(2, 32, 8, 0, 2), "it has no pixels (0 x 2)"},
        {"a pixel short", header(2, 32, 8) + kFourPixels.left(12), "it ends inside its pixels"},
        {"a run cut short", header(10, 32, 8) + bytes({0x83, 1, 2}), "it ends inside its pixels"},
        {"a run past the last row", header(10, 32, 8) + bytes({0x84, 1, 2, 3, 4}), "goes past its last row"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TextureFile read = decodeTga(c.file);
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.error.contains(QLatin1String(c.reason))) << qPrintable(read.error);
    }
}

TEST(TextureFile, AFileIsReadByNameFromItsFolderAndAFaultNamesIt)
{
    testsupport::TempFolder dir;
    QFile good(dir.path() + QStringLiteral("/spot.tga"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(header(2, 32, 0x28) + kFourPixels);
    // Closing flushes QFile's buffer; before that the bytes may not be there for the reader, which
    // opens the file by name.
    good.close();
    QFile bad(dir.path() + QStringLiteral("/bad.tga"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // These six bytes are fewer than the 18 of a header, so the refusal rests on the length and
    // not on the signature.
    bad.write("GIF89a");
    bad.close();

    const TextureFile read = readTextureFile(dir.path(), QStringLiteral("spot.tga"));
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    EXPECT_EQ(read.image.pixel(0, 0), qRgba(0, 0, 255, 255));

    const TextureFile missing = readTextureFile(dir.path(), QStringLiteral("gone.tga"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error.startsWith(dir.path() + QStringLiteral("/gone.tga cannot be opened")))
        << qPrintable(missing.error);
    const TextureFile notTga = readTextureFile(dir.path(), QStringLiteral("bad.tga"));
    EXPECT_FALSE(notTga.ok());
    EXPECT_TRUE(notTga.error.startsWith(dir.path() + QStringLiteral("/bad.tga cannot be read: it is too short")))
        << qPrintable(notTga.error);
}

} // namespace
} // namespace worlds
