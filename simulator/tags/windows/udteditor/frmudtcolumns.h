#pragma once
// What the data type editor window's source files share: the grid's
// columns and the twip-to-pixel step.

#include "platform/units.h"

namespace varnholt::udteditor {

constexpr int px(int twips) { return twips / platform::kTwipsPerPixel; }

// Columns of the member grid (0 is the row header).
constexpr int kNameCol = 1, kTypeCol = 2, kStyleCol = 3, kDescrCol = 4;

} // namespace varnholt::udteditor
