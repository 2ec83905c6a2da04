/*
 * Builds fonts from a face name, a size in points and a style. pinnedFont() is the full path: it
 * triggers the one-time loading of the font files, swaps the face name, then converts the size.
 * One table drives both loading and name lookup.
 */
#include "platform/gfx/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <cmath>

namespace platform {

namespace {

const char *const kFontFolder = "/usr/share/fonts/truetype/liberation/";

struct Substitute {
    const char *face;
    const char *family;
    const char *filePrefix;
};

// The faces named by the drawing code and stored files (captions, project
// fonts), and the metric-compatible Liberation family that draws each.
const Substitute kSubstitutes[] = {
    {"Arial", "Liberation Sans", "LiberationSans"},
    {"MS Sans Serif", "Liberation Sans", "LiberationSans"},
    {"Times New Roman", "Liberation Serif", "LiberationSerif"},
    {"Courier New", "Liberation Mono", "LiberationMono"},
    {"Consolas", "Liberation Mono", "LiberationMono"},
};

const char *const kStyles[] = {"Regular", "Bold", "Italic", "BoldItalic"};

bool loadAll()
{
    bool ok = true;
    QStringList loaded;
    for (const Substitute &s : kSubstitutes) {
        const QString prefix = QString::fromLatin1(s.filePrefix);
        // Several faces share a prefix: the five rows name three families, so twelve files are
        // loaded.
        if (loaded.contains(prefix))
            continue;
        loaded << prefix;
        for (const char *style : kStyles) {
            const QString file = QString::fromLatin1(kFontFolder) + prefix + QLatin1Char('-')
                                 + QString::fromLatin1(style) + QStringLiteral(".ttf");
            // A negative id means the file failed; the loop goes on so the other styles still
            // load.
            if (QFontDatabase::addApplicationFont(file) < 0)
                ok = false;
        }
    }
    return ok;
}

} // namespace

bool pinFonts()
{
    // Application fonts need the application object; before it exists the
    // attempt is left for a later call.
    static bool tried = false;
    static bool pinned = false;
    if (!tried && QGuiApplication::instance()) {
        // Set whatever the outcome, so a failed load is not repeated and later calls return the
        // same false.
        tried = true;
        pinned = loadAll();
    }
    return pinned;
}

QString pinnedFamily(const QString &faceName)
{
    for (const Substitute &s : kSubstitutes) {
        if (faceName.compare(QLatin1String(s.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.family);
    }
    // A face outside the table keeps its name.
    return faceName;
}

int fontPixelSize(double points, double dotsPerInch)
{
    // 8 points at 96 dots per inch are 10.67, so 11 pixels; the floor of 1 matters because
    // setPixelSize() rejects zero.
    return std::max(1, int(std::lround(points * dotsPerInch / 72.0)));
}

QFont pinnedFont(const FontSpec &spec, double dotsPerInch)
{
    pinFonts();
    QFont font(pinnedFamily(spec.name));
    font.setPixelSize(fontPixelSize(spec.size, dotsPerInch));
    font.setWeight(spec.bold() ? QFont::Bold : QFont::Normal);
    font.setItalic(spec.italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without merging, a character the face lacks is not borrowed from another font.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoSubpixelAntialias));
    return font;
}

} // namespace platform
