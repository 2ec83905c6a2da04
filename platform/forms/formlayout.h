#pragma once
// Placing the controls of a window from its layout in twips.

#include "platform/units.h"

#include <QFrame>
#include <QRect>
#include <QString>

namespace platform::formlayout {

inline QRect twips(int left, int top, int width, int height)
{
    const auto px = [](int t) { return int(twipsToPixels(t)); };
    return QRect(px(left), px(top), px(width), px(height));
}

template <typename W>
W *place(W *widget, const QRect &rect, const QString &name)
{
    widget->setGeometry(rect);
    widget->setObjectName(name);
    return widget;
}

// The windows were laid out for the small 8-point dialog face; a larger
// default face would clip their captions.
void useFormFont(QWidget &window);

// A one-pixel line between two twip points (upright or level).
QFrame *line(QWidget *parent, int x1, int y1, int x2, int y2, const QString &name);

} // namespace platform::formlayout
