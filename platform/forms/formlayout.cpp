/*
 * Places form controls at pixel positions in one shared font, and makes lines out of filled
 * frames.
 */
#include "platform/forms/formlayout.h"

#include "platform/gfx/fonts.h"

#include <QPalette>

#include <algorithm>
#include <cstdlib>

namespace platform::formlayout {

QFont formFont()
{
    return pinnedFont(FontSpec{QStringLiteral("MS Sans Serif"), 8.0}, 96.0);
}

void useFormFont(QWidget &window)
{
    window.setFont(formFont());
}

QPushButton *placedButton(QWidget *parent, const QString &caption, const QRect &rect)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(rect);
    button->setAutoDefault(false);
    return button;
}

QFrame *line(QWidget *parent, int x1, int y1, int x2, int y2, const QString &name)
{
    // The end points may come in either order. A level line has y1 equal to y2, so its height is 0
    // until the next step raises it to 1 pixel.
    const QRect box = twips(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    auto *frame = place(new QFrame(parent), QRect(box.topLeft(), box.size().expandedTo(QSize(1, 1))), name);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    // The background fill uses the Window role, so that role takes the text colour.
    palette.setColor(QPalette::Window, palette.color(QPalette::WindowText));
    frame->setPalette(palette);
    return frame;
}

} // namespace platform::formlayout
