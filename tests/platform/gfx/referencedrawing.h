#pragma once
// A small ladder-like drawing that uses every kind of drawing call, shared
// by the golden call list, the pixel comparisons and the saved demo picture.

#include "platform/gfx/surface.h"

namespace gfxtest {

// The 6 x 12 force wedge: row k (k <= 10) has 6 - |5 - k| red pixels from
// the left, the rest white; row 11 is white.
QImage forceWedge();

// Draws the reference picture with its top-left corner at offset.
void drawReference(platform::Surface &s, const QPoint &offset = QPoint(0, 0));

} // namespace gfxtest
