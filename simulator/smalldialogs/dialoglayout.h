#pragma once
// What the small fixed dialogs share for their layouts, which are given in
// twips: the conversion to pixels, the pinned face they are drawn in (so the
// layouts fit on every machine) and a placed push button.

#include "platform/gfx/fonts.h"
#include "platform/units.h"

#include <QFont>
#include <QPushButton>
#include <QRect>

namespace varnholt {

inline QRect twipsRect(int left, int top, int width, int height)
{
    const int k = platform::kTwipsPerPixel;
    return QRect(left / k, top / k, width / k, height / k);
}

inline QFont dialogFont()
{
    return platform::pinnedFont(platform::FontSpec{QStringLiteral("MS Sans Serif"), 8.0}, 96.0);
}

// A button at a place, never the default button: Enter belongs to the
// dialogs' own key handling.
inline QPushButton *placedButton(QWidget *parent, const QString &caption, const QRect &place)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

} // namespace varnholt
