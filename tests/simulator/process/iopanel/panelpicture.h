#pragma once
// Whether a panel surface shows one of the panel's pictures whole at (x, y),
// the recording of such a paint, and the marks of a pop-up menu.

#include "platform/controls/popupmenu.h"
#include "platform/gfx/recordingbackend.h"
#include "platform/gfx/surface.h"
#include "platform/images/images.h"

#include <QStringList>

#include <QImage>
#include <QRect>
#include <QString>

namespace varnholt::paneltest {

inline bool shows(platform::Surface &surface, const QString &name, int x, int y)
{
    const QImage pic = platform::images::picture(name).convertToFormat(QImage::Format_RGB32);
    return surface.grab(QRect(QPoint(x, y), pic.size())).convertToFormat(QImage::Format_RGB32) == pic;
}

// The log line of one picture painted whole at (x, y).
inline QString painted(const QString &name, int x, int y)
{
    const QImage pic = platform::images::picture(name);
    return platform::RecordingBackend::describe(
        platform::ImageCall{QRect(QPoint(x, y), pic.size()), pic, pic.rect(), platform::DrawMode::CopyPen});
}

// The captions of a menu's checked items.
inline QStringList marks(const platform::PopupMenu &menu)
{
    QStringList out;
    for (int i = 0; i < menu.count(); ++i) {
        if (menu.item(i)->checked)
            out << menu.item(i)->caption;
    }
    return out;
}

} // namespace varnholt::paneltest
