// The pictures of the organizer tree and of the element browser tree.

#include "platform/images/drawing.h"
#include "platform/images/images.h"

namespace platform::images {

using namespace detail;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kTransparent(0, 0, 0, 0);
const QColor kFolder(255, 215, 64);
const QColor kFolderDark(168, 128, 0);
const QColor kBlue(0, 0, 192);
const QColor kGreen(0, 160, 0);
const QColor kGrey(128, 128, 128);

// The default colours give the yellow folder of both trees; drawOrganizer passes a blue pair for
// index 10. The edge lines come after the fills because they run over the same border pixels.
QImage closedFolder(QColor face = kFolder, QColor edge = kFolderDark)
{
    QImage image = canvas(16, 16, kTransparent);
    fill(image, 1, 3, 6, 2, face);   // tab
    fill(image, 1, 5, 14, 9, face);  // body
    frame(image, 1, 5, 14, 9, edge);
    hline(image, 1, 6, 3, edge);
    vline(image, 1, 3, 5, edge);
    vline(image, 6, 3, 4, edge);
    hline(image, 2, 13, 6, kWhite);
    return image;
}

QImage openFolder()
{
    QImage image = canvas(16, 16, kTransparent);
    fill(image, 1, 3, 6, 2, kFolder);
    fill(image, 1, 5, 12, 9, kFolderDark);
    frame(image, 1, 3, 12, 11, kFolderDark);
    // the front flap, tilted open
    for (int row = 0; row < 6; ++row)
        hline(image, 3 + row / 2, 14 - row / 2 + 1, 8 + row, kFolder);
    // These two lines go over the flap's first and last rows, so they must match the loop: row 0
    // spans x 3 to 15 at y = 8, row 5 spans x 5 to 13 at y = 13.
    hline(image, 3, 15, 8, kFolderDark);
    hline(image, 5, 13, 13, kFolderDark);
    return image;
}

// Two rails joined by a rung: the picture of a routine or a ladder element.
QImage ladderIcon(QColor rails, QColor rung, QColor background)
{
    // Each rail is two pixels wide, and the rungs fill the gap between them, x 4 to 11.
    // elementIcon repaints the rungs at y = 5 and y = 10, so moving them here means changing it
    // too.
    QImage image = canvas(16, 16, background);
    vline(image, 2, 1, 14, rails);
    vline(image, 3, 1, 14, rails);
    vline(image, 12, 1, 14, rails);
    vline(image, 13, 1, 14, rails);
    hline(image, 4, 11, 5, rung);
    hline(image, 4, 11, 10, rung);
    return image;
}

// The image comes by value, so painting the badge detaches this copy and leaves the caller's
// picture as it was. The badge covers the lower right quarter, x and y 8 to 15.
QImage withBadge(QImage image, QColor color, const QString &letter)
{
    fill(image, 8, 8, 8, 8, color);
    frame(image, 8, 8, 8, 8, kBlack);
    QPainter p(&image);
    plain(p);
    p.setPen(kWhite);
    fittedText(p, QRect(8, 8, 8, 8), letter, pictureFont(7, true));
    return image;
}

// The kind is the organizer index itself, 3 to 5, as passed by drawOrganizer; 5 takes the default
// branch.
QImage taskIcon(int kind)
{
    // A clock face; the hand tells the kind: event (lightning), continuous
    // (circling arrow), periodic (clock hands).
    QImage image = canvas(16, 16, kTransparent);
    QPainter p(&image);
    plain(p);
    p.setPen(kBlack);
    p.setBrush(kWhite);
    p.drawEllipse(1, 1, 13, 13);
    // The pen changes after the ellipse is drawn, so the rim stays thin and black while the hand
    // is two pixels wide.
    p.setPen(QPen(kind == 3 ? QColor(200, 0, 0) : kBlue, 2));
    switch (kind) {
    case 3: p.drawPolyline(QPolygon({QPoint(9, 3), QPoint(6, 8), QPoint(10, 8), QPoint(7, 13)})); break;
    case 4:
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The arc runs from 30 to 330 degrees and leaves a 60 degree gap at the right, where the
        // short line stands.
        p.drawArc(4, 4, 8, 8, 30 * 16, 300 * 16);
        p.drawLine(11, 4, 11, 7);
        break;
    default:
        p.drawLine(8, 8, 8, 4);
        p.drawLine(8, 8, 11, 8);
        break;
    }
    return image;
}

QImage programIcon()
{
    QImage image = canvas(16, 16, kTransparent);
    fill(image, 2, 2, 12, 12, QColor(220, 230, 255));
    frame(image, 2, 2, 12, 12, kBlue);
    fill(image, 2, 2, 12, 3, kBlue);
    for (int y : {7, 9, 11})
        hline(image, 4, 11, y, kBlack);
    return image;
}

QImage tagsIcon()
{
    // A luggage tag.
    QImage image = canvas(16, 16, kTransparent);
    QPainter p(&image);
    plain(p);
    p.setPen(kBlack);
    p.setBrush(QColor(255, 240, 160));
    p.drawPolygon(QPolygon({QPoint(1, 8), QPoint(6, 3), QPoint(14, 3), QPoint(14, 13), QPoint(6, 13)}));
    p.setBrush(kWhite);
    p.drawEllipse(4, 7, 2, 2);
    return image;
}

QImage dataTypeIcon()
{
    // Three stacked blocks: a structure of members.
    QImage image = canvas(16, 16, kTransparent);
    const QColor colors[] = {QColor(0, 128, 128), QColor(0, 160, 160), QColor(0, 192, 192)};
    // Each block sits 2 pixels right of and 4 below the one before: the corners are (2, 2), (4, 6)
    // and (6, 10), and the last block ends at row 13.
    for (int i = 0; i < 3; ++i) {
        fill(image, 2 + 2 * i, 2 + 4 * i, 8, 4, colors[i]);
        frame(image, 2 + 2 * i, 2 + 4 * i, 8, 4, kBlack);
    }
    return image;
}

QImage trendIcon()
{
    QImage image = canvas(16, 16, kWhite);
    frame(image, 0, 0, 16, 16, kBlack);
    QPainter p(&image);
    plain(p);
    p.setPen(QPen(QColor(200, 0, 0), 1));
    p.drawPolyline(QPolygon({QPoint(2, 12), QPoint(5, 8), QPoint(8, 10), QPoint(11, 4), QPoint(13, 6)}));
    return image;
}

// The index picks the picture, and indices 8, 9 and 13 to 18 share the routine drawn up front.
// Index 12 is a real 16 x 16 picture with nothing visible in it, unlike the null image of the
// default branch.
QImage drawOrganizer(int index)
{
    const QImage routine = ladderIcon(kBlue, kBlack, kTransparent);
    switch (index) {
    case 1: return closedFolder();
    case 2: return openFolder();
    case 3:
    case 4:
    case 5: return taskIcon(index);
    case 6: return programIcon();
    case 7: return tagsIcon();
    case 8: return withBadge(routine, kGreen, QStringLiteral("M"));
    case 9: return routine;
    case 10: return closedFolder(QColor(160, 200, 255), kBlue);
    case 11: return dataTypeIcon();
    case 12: return canvas(16, 16, kTransparent);
    case 13: return withBadge(routine, kGreen, QStringLiteral("P"));
    case 14: return withBadge(routine, kGreen, QStringLiteral("O"));
    case 15: return withBadge(routine, kGreen, QStringLiteral("E"));
    case 16: return withBadge(routine, kGrey, QStringLiteral("P"));
    case 17: return withBadge(routine, kGrey, QStringLiteral("O"));
    case 18: return withBadge(routine, kGrey, QStringLiteral("E"));
    case 19: return trendIcon();
    default: return {};
    }
}

QImage elementIcon(bool grey)
{
    const QColor rails = grey ? kGrey : QColor(128, 0, 0);
    // The background has to be the same white that later paints over the two rungs of ladderIcon;
    // on another colour they would show as white bars.
    QImage image = ladderIcon(rails, rails, kWhite);
    // one rung only, and a small spark in its middle
    hline(image, 4, 11, 5, kWhite);
    hline(image, 4, 11, 8, rails);
    hline(image, 4, 11, 10, kWhite);
    const QColor spark = grey ? QColor(192, 192, 192) : QColor(255, 220, 0);
    // The 2 x 3 block and one pixel on either side of its middle row, x = 6 and x = 9, form a
    // small cross on the rung at y = 8.
    fill(image, 7, 7, 2, 3, spark);
    image.setPixelColor(6, 8, spark);
    image.setPixelColor(9, 8, spark);
    return image;
}

// Pictures are added in index order starting from 1, with no text key of their own. The function
// passed in must return a picture for each index up to count.
ImageList listOf(int count, QImage (*image)(int))
{
    ImageList list(QSize(16, 16));
    for (int i = 1; i <= count; ++i)
        platform::checkFixedKey(list.add(QString(), image(i)));
    return list;
}

} // namespace

QImage organizerImage(int index)
{
    // The upper bound, the count in organizerImages and the cases of drawOrganizer must agree; a
    // new picture needs a change in each of them.
    if (index < 1 || index > 19)
        return {};
    return cached(QStringLiteral("organizer:%1").arg(index), [index] { return drawOrganizer(index); });
}

ImageList organizerImages()
{
    return listOf(19, organizerImage);
}

QImage elementBrowserImage(int index)
{
    if (index < 1 || index > 4)
        return {};
    // The prefix keeps these keys apart from the organizer's, since both sets number their
    // pictures from 1. The default branch stands for index 4, as the check above rejects other
    // values.
    return cached(QStringLiteral("browser:%1").arg(index), [index]() -> QImage {
        switch (index) {
        case 1: return closedFolder();
        case 2: return openFolder();
        case 3: return elementIcon(false);
        default: return elementIcon(true);
        }
    });
}

ImageList elementBrowserImages()
{
    return listOf(4, elementBrowserImage);
}

} // namespace platform::images
