#pragma once
// Control places given in twips, as the dialogs' layouts are written, turned
// into pixels.

#include "platform/units.h"

#include <QRect>

namespace varnholt {

inline QRect twipsRect(int left, int top, int width, int height)
{
    const int k = platform::kTwipsPerPixel;
    return QRect(left / k, top / k, width / k, height / k);
}

} // namespace varnholt
