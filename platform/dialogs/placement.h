#pragma once
// Where a box goes relative to its owner: at an offset from the owner's
// top-left corner, or centred on the owner, each axis on its own.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace platform {

// Top-left corner of a box of size box placed against reference. An axis
// without an offset is centred (the half is truncated toward zero).
QPoint placeBox(const QRect &reference, const QSize &box, std::optional<int> offsetX, std::optional<int> offsetY);

} // namespace platform
