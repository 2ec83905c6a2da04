#pragma once
// Placing the controls of a window from its layout in twips.

#include "platform/units.h"

#include <QFont>
#include <QFrame>
#include <QPushButton>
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
QFont formFont();
void useFormFont(QWidget &window);

// A push button at a place, never the default button: Enter belongs to the
// windows' own key handling.
QPushButton *placedButton(QWidget *parent, const QString &caption, const QRect &rect);

// A one-pixel line between two twip points (upright or level).
QFrame *line(QWidget *parent, int x1, int y1, int x2, int y2, const QString &name);

} // namespace platform::formlayout
