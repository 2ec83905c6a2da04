#pragma once
// Draws question and option lines on a surface: bold 13-point text in the
// pinned serif face, raised and lowered characters as a smaller glyph of
// that face shifted up or down, Greek-role characters as their Greek
// letters in the text face. Text that passes the right edge is cut off.

#include "quiz/core/examview.h"

namespace platform {
class Surface;
}

namespace quiz {

void paintLines(platform::Surface &surface, const QList<Line> &lines);

} // namespace quiz
