#include "viewer/core/screenclass.h"

#include <array>

namespace morvend {

namespace {

// One width band: its least width and, per class 7 down to 2, the least
// height that gives that class (0: never in this band).
struct Band {
    int minWidth;
    std::array<int, 6> minHeight; // classes 7, 6, 5, 4, 3, 2
};

// First band whose least width W reaches applies; within it the first class
// whose height test holds, else class 1.
constexpr std::array<Band, 5> kBands{{
    {1930, {1200, 1080, 1050, 1024, 800, 768}},
    {1700, {0, 1000, 0, 0, 800, 768}},
    {1400, {0, 0, 900, 0, 800, 768}},
    {1366, {0, 0, 0, 0, 0, 768}},
    {920, {0, 0, 0, 850, 800, 768}},
}};

} // namespace

int GetScreenSize(int width, int height)
{
    for (const Band &band : kBands) {
        if (width < band.minWidth)
            continue;
        for (int i = 0; i < int(band.minHeight.size()); ++i) {
            if (band.minHeight[i] != 0 && height >= band.minHeight[i])
                return 7 - i;
        }
        return 1;
    }
    return 1;
}

QString variantLetter(int screenClass)
{
    if (screenClass < 1 || screenClass > 7)
        return {};
    return QString(QChar(u'a' + (screenClass - 1)));
}

QString contentsPage(int screenClass)
{
    const QString letter = screenClass >= 2 && screenClass <= 7 ? variantLetter(screenClass) : QStringLiteral("a");
    return QStringLiteral("plc%1.mv2").arg(letter);
}

} // namespace morvend
