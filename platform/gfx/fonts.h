#pragma once
// Pinned fonts for every drawing surface. Layouts are computed from measured
// text widths, so the faces must be the same on every machine: the Liberation
// files shipped with the system draw the faces the code names ("Arial" is
// Liberation Sans), sizes are turned into whole device pixels (points x dots
// per inch / 72, rounded) so every layout table counts whole pixels, kerning
// is off and hinting is off, so advances are the font's design metrics scaled.

#include <QFont>
#include <QString>

namespace platform {

// A font as the drawing code names it: face name, size in points, weight
// (400 normal, 700 bold) and slant.
struct FontSpec {
    QString name = QStringLiteral("Arial");
    double size = 8.0;
    int weight = 400;
    bool italic = false;

    bool bold() const { return weight >= 600; }
    bool operator==(const FontSpec &other) const = default;
};

// Loads the Liberation faces as application fonts (once per process; needs
// a QGuiApplication). Returns false when a file could not be loaded: text
// still draws, with whatever face the system supplies, but widths are then
// no longer pinned.
bool pinFonts();

// The family that stands in for a face name ("Arial" -> "Liberation Sans").
QString pinnedFamily(const QString &faceName);

// Pixel height of the em square for a size in points at a resolution.
int fontPixelSize(double points, double dotsPerInch);

// The QFont to draw and measure spec with on a device of that resolution.
QFont pinnedFont(const FontSpec &spec, double dotsPerInch);

} // namespace platform
