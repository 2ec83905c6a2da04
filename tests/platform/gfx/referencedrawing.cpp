/*
 * Builds a small test picture and draws a fixed scene on a Surface through its public calls. The
 * calls share the surface's state, such as pen width, fill style, draw mode, font and current
 * position, so a changed setting holds until it is set again. The order of calls therefore matters
 * both for the picture and for the call list expected from it.
 */
#include "referencedrawing.h"

namespace gfxtest {

using platform::DrawMode;
using platform::FillStyle;
using platform::LineEnd;

QImage forceWedge()
{
    QImage image(6, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int k = 0; k <= 10; ++k) {
        // Row 0 gets 6 - 5 = 1 red pixel, row 5 all 6 and row 10 again 1, so x never leaves the 6
        // columns.
        for (int x = 0; x < 6 - std::abs(5 - k); ++x)
            image.setPixel(x, k, qRgb(255, 0, 0));
    }
    return image;
}

void drawReference(platform::Surface &s, const QPoint &o)
{
    const QColor blue(0, 0, 255);
    const QColor grey(192, 192, 192);
    auto at = [&o](int x, int y) { return QPointF(x + o.x(), y + o.y()); };
    s.setBackColor(Qt::white);
    s.Cls();
    s.setFont({QStringLiteral("Arial"), 8, 400, false});
    s.setForeColor(blue);
    s.line(at(50, 0), at(50, 140));
    s.line(at(300, 0), at(300, 140));
    s.line(at(50, 35), at(53, 35));
    s.setCurrentX(10 + o.x());
    s.setCurrentY(28 + o.y());
    s.print(QStringLiteral("0"), LineEnd::No);
    s.setForeColor(Qt::black);
    s.setCurrentX(60 + o.x());
    s.setCurrentY(13 + o.y());
    s.print(QStringLiteral("Start"), LineEnd::No);
    // No position is set: this text continues where "Start" ended, and then ends the line.
    s.print(QStringLiteral(" Stop"));
    s.line(at(53, 35), at(300, 35), blue);
    s.setFontSize(9);
    s.setCurrentX(100 + o.x());
    s.setCurrentY(2 + o.y());
    s.print(QStringLiteral("Fill the tank"));
    s.setPenWidth(15);
    // The 15 pixel pen around y = 80 covers 73 to 87, which is just the height of the black
    // outline drawn next.
    s.box(at(39, 80), at(55, 80), grey);
    s.setPenWidth(1);
    s.box(at(39, 73), at(55, 87), Qt::black);
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(QColor(0, 255, 0));
    s.circle(at(47, 110), 8, Qt::black, 0.9);
    s.setFillStyle(FillStyle::Transparent);
    s.filledBox(at(47, 0), at(49, 60), QColor(0, 255, 0));
    s.setDrawMode(DrawMode::XorPen);
    s.box(at(0, 20), at(47, 50), QColor(255, 255, 0));
    // Without this reset the picture and text that follow would be drawn in XOR mode as well.
    s.setDrawMode(DrawMode::CopyPen);
    s.paintPicture(forceWedge(), at(150, 48));
    s.setFontSize(8);
    s.setFontBold(true);
    s.setForeColor(QColor(255, 0, 0));
    s.setCurrentX(158 + o.x());
    s.setCurrentY(47 + o.y());
    s.print(QStringLiteral("ON"), LineEnd::No);
    s.setFontBold(false);
}

} // namespace gfxtest
