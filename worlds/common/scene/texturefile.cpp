/*
 * Reads TGA pictures into ARGB32 images. readTextureFile loads the bytes and hands them to
 * decodeTga, which checks the header, unpacks the pixels in file order and then copies them row by
 * row into the image. Failures travel as a null image with a reason; decodeTga knows no file name,
 * so readTextureFile puts the path in front.
 */
#include "worlds/common/scene/texturefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace worlds {

namespace {

constexpr int kHeaderSize = 18;

TextureFile refused(const QString &why) { return {QImage(), why}; }

} // namespace

QString worldTextureFolder() { return QCoreApplication::applicationDirPath(); }

TextureFile decodeTga(const QByteArray &bytes)
{
    // Comes before any header field is read, as the fields reach up to byte 17.
    if (bytes.size() < kHeaderSize)
        return refused(QStringLiteral("it is too short for a TGA picture (%1 bytes)").arg(bytes.size()));
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const int idLength = b[0];
    const int mapType = b[1];
    const int type = b[2];
    // Sizes are stored low byte first: the bytes 0 and 1 make 256.
    const int width = b[12] | (b[13] << 8);
    const int height = b[14] | (b[15] << 8);
    const int bits = b[16];
    const int descriptor = b[17];
    // Type 2 holds plain pixels, type 10 run-length packets.
    if (mapType != 0 || (type != 2 && type != 10))
        return refused(QStringLiteral("it is not a true-colour TGA picture (image type %1, colour map %2)")
                           .arg(type)
                           .arg(mapType));
    if (bits != 24 && bits != 32)
        return refused(QStringLiteral("its pixels have %1 bits; 24 or 32 are read").arg(bits));
    if (descriptor & 0x10)
        return refused(QStringLiteral("its rows run from right to left"));
    if (width == 0 || height == 0)
        return refused(QStringLiteral("it has no pixels (%1 x %2)").arg(width).arg(height));

    const int bytesPerPixel = bits / 8;
    // Widened before multiplying, since two 16-bit sizes can give a product too large for an int.
    const qsizetype pixels = qsizetype(width) * height;
    // The pixels start after the id text. A long id can put this beyond the end; end - at is then
    // negative and the length checks below refuse the file.
    qsizetype at = kHeaderSize + idLength;
    const qsizetype end = bytes.size();
    // The pixels in file order, four bytes each (blue, green, red, alpha).
    std::vector<std::uint32_t> argb;
    argb.reserve(std::size_t(pixels));
    // Reads one pixel and moves at past it. It checks no bounds, so callers make sure beforehand
    // that enough bytes are left. 24-bit pixels become fully opaque.
    auto readPixel = [&]() -> std::uint32_t {
        const unsigned char *p = b + at;
        at += bytesPerPixel;
        const std::uint32_t alpha = bytesPerPixel == 4 ? p[3] : 255;
        return (alpha << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    };
    const QString cut = QStringLiteral("it ends inside its pixels");
    if (type == 2) {
        if (end - at < pixels * bytesPerPixel)
            return refused(cut);
        for (qsizetype i = 0; i < pixels; ++i)
            argb.push_back(readPixel());
    } else {
        // Packets of one count byte: bit 7 set, the next pixel repeated
        // (count & 127) + 1 times; clear, that many pixels follow as they are.
        while (qsizetype(argb.size()) < pixels) {
            if (at >= end)
                return refused(cut);
            // A count byte of 0x83 means one stored pixel used 4 times; 0x03 means 4 stored
            // pixels.
            const int packet = b[at++];
            const int count = (packet & 0x7f) + 1;
            // A run may cross from one row into the next, but not pass the picture's end.
            if (qsizetype(argb.size()) + count > pixels)
                return refused(QStringLiteral("a run of its pixels goes past its last row"));
            const qsizetype needed = (packet & 0x80) ? bytesPerPixel : qsizetype(count) * bytesPerPixel;
            if (end - at < needed)
                return refused(cut);
            // readPixel runs once here, as an argument, so at moves on by a single pixel however
            // long the run is.
            if (packet & 0x80)
                argb.insert(argb.end(), std::size_t(count), readPixel());
            else
                for (int i = 0; i < count; ++i)
                    argb.push_back(readPixel());
        }
    }

    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return refused(QStringLiteral("no memory for its %1 x %2 pixels").arg(width).arg(height));
    const bool topDown = descriptor & 0x20;
    for (int row = 0; row < height; ++row) {
        auto *line = reinterpret_cast<std::uint32_t *>(image.scanLine(topDown ? row : height - 1 - row));
        std::copy_n(argb.begin() + qsizetype(row) * width, width, line);
    }
    return {image, {}};
}

TextureFile readTextureFile(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("%1 cannot be opened: %2").arg(path, file.errorString()));
    TextureFile read = decodeTga(file.readAll());
    if (!read.ok())
        read.error = QStringLiteral("%1 cannot be read: %2").arg(path, read.error);
    return read;
}

} // namespace worlds
