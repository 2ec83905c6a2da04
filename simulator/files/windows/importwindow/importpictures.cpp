/*
 * Paints the pictures with QPainter onto small transparent images, afresh on each call and without
 * a cache. The small helpers draw one motif at a given place, and draw and treeImage combine them
 * by role. gridPicture and the last three entries of treeImages both go through draw, so a change
 * to a role there shows in the grids and in the tree. The helpers leave their pen and brush set in
 * the painter, so a caller sets its own before drawing on.
 */
#include "simulator/files/windows/importwindow/importpictures.h"

#include "platform/gfx/fonts.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace varnholt::importwindow {

namespace {

// A new QImage holds undefined pixels; the fill makes everything not painted later see-through.
QImage blank(int w = 16, int h = 16)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// With a one pixel pen the rectangle covers 10 by 12 pixels, so a page at (6, 4) ends at column 15
// and row 15, the last ones of a 16 pixel image.
void page(QPainter &p, int x, int y, const QColor &fill = Qt::white)
{
    p.setPen(QColor(64, 64, 64));
    p.setBrush(fill);
    p.drawRect(x, y, 9, 11);
    p.setPen(QColor(150, 150, 150));
    for (int line = 3; line <= 9; line += 2)
        p.drawLine(x + 2, y + line, x + 7, y + line);
}

// The pole is size pixels long; the cloth hangs on its upper half, with the tip at 0.8 of size
// across and a quarter down. At (3, 1) with size 14 the pole ends in row 15 and the tip lies at
// 14.2.
void redFlag(QPainter &p, int x, int y, int size)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawLine(x, y, x, y + size);
    QPainterPath flag;
    flag.moveTo(x + 1, y);
    flag.lineTo(x + size * 0.8, y + size * 0.25);
    flag.lineTo(x + 1, y + size * 0.5);
    flag.closeSubpath();
    p.fillPath(flag, QColor(220, 0, 0));
}

void caution(QPainter &p, int x, int y, int size)
{
    QPainterPath triangle;
    triangle.moveTo(x + size / 2.0, y);
    triangle.lineTo(x + size, y + size);
    triangle.lineTo(x, y + size);
    triangle.closeSubpath();
    p.setPen(QColor(90, 70, 0));
    p.setBrush(QColor(255, 210, 0));
    p.drawPath(triangle);
    // The exclamation mark scales with the triangle: a stem from 35 to 70 percent of the height
    // and a dot at 85. The pen stays at least one pixel wide, and 13 / 8 and 15 / 8 both give 1.
    p.setPen(QPen(Qt::black, std::max(1, size / 8)));
    p.drawLine(QPointF(x + size / 2.0, y + size * 0.35), QPointF(x + size / 2.0, y + size * 0.7));
    p.drawPoint(QPointF(x + size / 2.0, y + size * 0.85));
}

// Coordinates are fixed for a 16 pixel image. A null letter draws the bare ladder.
void ladder(QPainter &p, QChar letter)
{
    p.setPen(QColor(0, 0, 128));
    p.drawLine(1, 1, 1, 14);
    p.drawLine(14, 1, 14, 14);
    p.drawLine(1, 5, 14, 5);
    p.drawLine(1, 11, 14, 11);
    if (!letter.isNull()) {
        // Wipes the rungs behind the letter, which would otherwise run through it.
        p.fillRect(4, 3, 8, 10, Qt::white);
        p.setFont(platform::pinnedFont(platform::FontSpec{QStringLiteral("Arial"), 6.0, 700}, 96.0));
        p.setPen(QColor(0, 0, 160));
        p.drawText(QRect(3, 2, 10, 12), Qt::AlignCenter, QString(letter));
    }
}

// Covers the lower right corner, so it has to be drawn after the ladder.
void pauseBadge(QPainter &p)
{
    p.setPen(QColor(120, 90, 0));
    p.setBrush(QColor(255, 220, 0));
    p.drawEllipse(8, 8, 7, 7);
    p.setPen(Qt::black);
    p.drawLine(10, 10, 10, 13);
    p.drawLine(13, 10, 13, 13);
}

QImage draw(ImportPicture role)
{
    // The size is settled before the switch because the painter is bound to the image from here
    // on.
    QImage image = role == ImportPicture::Ellipsis ? blank(14, 14) : blank();
    QPainter p(&image);
    switch (role) {
    case ImportPicture::None:
        // The null image is what gridPicture turns into a null pixmap.
        return QImage();
    case ImportPicture::Differences:
        page(p, 1, 1, QColor(255, 255, 220));
        page(p, 6, 4);
        p.fillRect(9, 9, 4, 2, QColor(220, 0, 0));
        break;
    case ImportPicture::NewComponent:
        page(p, 3, 2);
        p.setPen(QColor(0, 140, 0));
        p.drawLine(12, 1, 12, 5);
        p.drawLine(10, 3, 14, 3);
        break;
    case ImportPicture::Collisions:
        page(p, 1, 1);
        page(p, 6, 4);
        redFlag(p, 9, 6, 8);
        break;
    case ImportPicture::Hand: {
        p.setPen(QColor(90, 60, 20));
        p.setBrush(QColor(250, 220, 180));
        p.drawRoundedRect(4, 6, 9, 8, 2, 2);
        p.drawRect(5, 1, 2, 7);
        break;
    }
    case ImportPicture::Ellipsis:
        p.setPen(QColor(128, 128, 128));
        p.setBrush(QColor(212, 208, 200));
        p.drawRect(0, 0, 13, 13);
        // White top and left edges over the grey frame give the button a raised look; the dots
        // start at columns 3, 6 and 9.
        p.setPen(Qt::white);
        p.drawLine(1, 1, 12, 1);
        p.drawLine(1, 1, 1, 12);
        p.fillRect(3, 8, 2, 2, Qt::black);
        p.fillRect(6, 8, 2, 2, Qt::black);
        p.fillRect(9, 8, 2, 2, Qt::black);
        break;
    case ImportPicture::Ladder: ladder(p, QChar()); break;
    case ImportPicture::Prescan: ladder(p, u'P'); break;
    case ImportPicture::Postscan: ladder(p, u'S'); break;
    case ImportPicture::EnableInFalse: ladder(p, u'E'); break;
    case ImportPicture::PrescanPaused: ladder(p, u'P'); pauseBadge(p); break;
    case ImportPicture::PostscanPaused: ladder(p, u'S'); pauseBadge(p); break;
    case ImportPicture::EnableInFalsePaused: ladder(p, u'E'); pauseBadge(p); break;
    }
    return image;
}

QImage folder(const QColor &colour)
{
    QImage image = blank();
    QPainter p(&image);
    p.setPen(QColor(120, 90, 0));
    p.setBrush(colour);
    p.drawRect(1, 4, 13, 9);
    p.drawRect(1, 2, 5, 2);
    return image;
}

// An index without a case below yields the blank image. The folder cases return an image of their
// own and drop the blank one.
QImage treeImage(int index)
{
    QImage image = blank();
    QPainter p(&image);
    switch (TreePicture(index)) {
    case TreePicture::Folder: return folder(QColor(255, 220, 100));
    case TreePicture::References: return folder(QColor(200, 220, 255));
    case TreePicture::RefFolder: return folder(QColor(255, 240, 170));
    case TreePicture::Params:
        p.setPen(QColor(0, 0, 128));
        p.setBrush(QColor(220, 230, 255));
        p.drawRect(1, 2, 13, 11);
        p.drawLine(1, 6, 14, 6);
        p.drawLine(1, 9, 14, 9);
        p.drawLine(6, 2, 6, 13);
        break;
    case TreePicture::Component:
        p.setPen(QColor(0, 70, 0));
        p.setBrush(QColor(190, 240, 190));
        p.drawRect(2, 2, 11, 11);
        p.drawLine(5, 6, 10, 6);
        p.drawLine(5, 9, 10, 9);
        break;
    case TreePicture::Routines: ladder(p, QChar()); break;
    case TreePicture::Errors:
        caution(p, 1, 1, 13);
        break;
    }
    return image;
}

} // namespace

QPixmap gridPicture(ImportPicture role)
{
    const QImage image = draw(role);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

platform::ImageList treeImages()
{
    platform::ImageList list(QSize(16, 16));
    // Pictures are found by their position, so every index is added, even one without a picture;
    // skipping one would shift all that follow.
    for (int i = 1; i <= 20; ++i) {
        QImage image = treeImage(i);
        // A fully transparent image counts as all grey and is replaced by an equal blank. A tree
        // picture drawn in greys alone would be lost here too.
        if (image.isNull() || image.allGray())
            image = blank();
        // These three indexes take the grid pictures, whatever treeImage gave for them.
        if (i == 18)
            image = draw(ImportPicture::Differences);
        else if (i == 19)
            image = draw(ImportPicture::Collisions);
        else if (i == 20)
            image = draw(ImportPicture::NewComponent);
        platform::checkFixedKey(list.add(QString(), image));
    }
    return list;
}

QPixmap redFlagPicture()
{
    QImage image = blank();
    QPainter p(&image);
    redFlag(p, 3, 1, 14);
    return QPixmap::fromImage(image);
}

QPixmap cautionPicture()
{
    QImage image = blank();
    QPainter p(&image);
    caution(p, 0, 1, 15);
    return QPixmap::fromImage(image);
}

QPixmap infoPicture()
{
    QImage image = blank();
    QPainter p(&image);
    p.setPen(QColor(0, 0, 140));
    p.setBrush(QColor(220, 230, 255));
    p.drawEllipse(1, 1, 13, 13);
    p.setFont(platform::pinnedFont(platform::FontSpec{QStringLiteral("Times New Roman"), 8.0, 700}, 96.0));
    p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("i"));
    return QPixmap::fromImage(image);
}

QPixmap componentPicture(bool changed)
{
    QImage image = blank(32, 32);
    QPainter p(&image);
    p.setPen(QColor(0, 70, 0));
    p.setBrush(QColor(190, 240, 190));
    p.drawRect(3, 3, 22, 22);
    p.drawLine(8, 11, 20, 11);
    p.drawLine(8, 17, 20, 17);
    // The mark is a borderless red disc over the lower right corner, with a short white stroke in
    // it; the pen is switched off for the disc and on again for the stroke.
    if (changed) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 0, 0));
        p.drawEllipse(20, 20, 10, 10);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(25, 22, 25, 26);
    }
    return QPixmap::fromImage(image);
}

} // namespace varnholt::importwindow
