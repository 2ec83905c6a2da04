#pragma once
// A world's texture read from its file. The texture files stand beside the
// world's program, the folder the simulator starts it from, and are read
// by name: TGA pictures of true colour (uncompressed or run-length coded,
// 24 or 32 bits a pixel, rows from the bottom up or the top down).

#include <QImage>
#include <QString>

namespace worlds {

struct [[nodiscard]] TextureFile {
    QImage image; // ARGB32, top row first; null when it could not be read
    QString error; // why not, naming the file
    bool ok() const { return !image.isNull(); }
};

// The folder a world's texture files are read from: its program's own.
[[nodiscard]] QString worldTextureFolder();

// folder + "/" + name, read as a TGA picture.
[[nodiscard]] TextureFile readTextureFile(const QString &folder, const QString &name);

// The picture in the bytes of a TGA file; error says what is wrong (not
// naming a file).
[[nodiscard]] TextureFile decodeTga(const QByteArray &bytes);

} // namespace worlds
