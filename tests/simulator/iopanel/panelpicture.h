#pragma once
// Whether a panel surface shows one of the panel's pictures whole at (x, y).

#include "platform/gfx/surface.h"
#include "platform/images/images.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace varnholt::paneltest {

inline bool shows(platform::Surface &surface, const QString &name, int x, int y)
{
    const QImage pic = platform::images::picture(name).convertToFormat(QImage::Format_RGB32);
    return surface.grab(QRect(QPoint(x, y), pic.size())).convertToFormat(QImage::Format_RGB32) == pic;
}

} // namespace varnholt::paneltest
