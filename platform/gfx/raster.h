#pragma once
// Pixel rules of the drawing calls, shared by every backend that keeps
// pixels. A call is drawn into an image that holds part of a surface
// (origin is where the image's (0, 0) lies on the surface) and only inside
// clip (surface coordinates). Drawing a call piecewise into tiles gives
// the same pixels as drawing it into one image.

#include "platform/gfx/surfacebackend.h"

#include <optional>

namespace platform::raster {

// The pixels from one corner to the other, both corners included.
QRect cornerRect(const QPoint &a, const QPoint &b);

// Every pixel a call may touch, in surface coordinates.
QRect bounds(const DrawCall &call);

// The rectangle a call paints whole in one colour, hiding what was under it:
// a solid box or a straight line along a row or a column, in copy mode.
// nullopt for every other call.
std::optional<QRect> solidArea(const DrawCall &call);

// target must be Format_RGB32.
void draw(const DrawCall &call, QImage &target, const QPoint &origin, const QRect &clip);

} // namespace platform::raster
