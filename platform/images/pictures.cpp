// The named pictures of the program.

#include "platform/images/drawing.h"
#include "platform/images/images.h"

#include <QHash>

#include <functional>

namespace platform::images {

using namespace detail;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kLightGrey(192, 192, 192);
const QColor kMemberGrey(160, 160, 164);

QImage drawForce()
{
    // Row k of the first eleven holds 6 - |5 - k| red pixels from the left
    // edge; the twelfth row is white.
    QImage image = canvas(6, 12, kWhite);
    for (int k = 0; k <= 10; ++k)
        hline(image, 0, 6 - qAbs(5 - k) - 1, k, kRed);
    return image;
}

// The expand box: a strip of `strip` pixels, then a 9 x 9 black frame with a
// white inside and a black plus (collapsed) or minus (expanded) sign.
QImage drawExpander(int strip, QColor stripColor, bool plus)
{
    QImage image = canvas(strip + 9, 9, stripColor);
    fill(image, strip, 0, 9, 9, kWhite);
    frame(image, strip, 0, 9, 9, kBlack);
    hline(image, strip + 2, strip + 6, 4, kBlack);
    if (plus)
        vline(image, strip + 4, 2, 6, kBlack);
    return image;
}

// The controller mark of controller-scope rows in the tag pickers: a grey
// rack with a dark frame, a status lamp and two module slots.
QImage drawController()
{
    QImage image = canvas(12, 16, QColor(192, 192, 192));
    frame(image, 0, 0, 12, 16, kBlack);
    fill(image, 2, 2, 8, 3, QColor(0, 0, 128));
    fill(image, 2, 7, 3, 7, QColor(128, 128, 128));
    fill(image, 7, 7, 3, 7, QColor(128, 128, 128));
    image.setPixelColor(3, 8, QColor(0, 255, 0));
    image.setPixelColor(8, 8, QColor(255, 255, 0));
    return image;
}

QImage drawAoiButton()
{
    // A small raised grey button.
    QImage image = canvas(18, 17, QColor(192, 192, 192));
    hline(image, 0, 17, 0, kWhite);
    vline(image, 0, 0, 16, kWhite);
    hline(image, 1, 16, 1, QColor(223, 223, 223));
    vline(image, 1, 1, 15, QColor(223, 223, 223));
    hline(image, 0, 17, 16, kBlack);
    vline(image, 17, 0, 16, kBlack);
    hline(image, 1, 16, 15, QColor(128, 128, 128));
    vline(image, 16, 1, 15, QColor(128, 128, 128));
    // three dots: the button opens the instruction's properties
    for (int x : {5, 8, 11}) {
        fill(image, x, 10, 2, 2, kBlack);
    }
    return image;
}

// The three languages of a printed Add-On Instruction definition, 32 x 32
// on white: a rung between two rails, a block with its pins, lines of text.
QImage drawRelayLadder()
{
    const QColor blue(0, 0, 255);
    QImage image = canvas(32, 32, kWhite);
    vline(image, 3, 2, 29, blue);
    vline(image, 28, 2, 29, blue);
    for (int y : {9, 22}) {
        hline(image, 3, 10, y, blue);
        vline(image, 11, y - 4, y + 4, blue);
        vline(image, 14, y - 4, y + 4, blue);
        hline(image, 14, 19, y, blue);
        for (int k = -3; k <= 3; ++k) {
            image.setPixelColor(20 + qAbs(k) / 2, y + k, blue);
            image.setPixelColor(24 - qAbs(k) / 2, y + k, blue);
        }
        hline(image, 25, 28, y, blue);
    }
    return image;
}

QImage drawFunctionBlock()
{
    const QColor blue(0, 0, 255);
    QImage image = canvas(32, 32, kWhite);
    fill(image, 9, 5, 14, 22, QColor(255, 255, 192));
    frame(image, 9, 5, 14, 22, blue);
    for (int y : {10, 16, 22})
        hline(image, 2, 8, y, blue);
    for (int y : {12, 20})
        hline(image, 23, 29, y, blue);
    return image;
}

QImage drawStructuredText()
{
    QImage image = canvas(32, 32, kWhite);
    frame(image, 3, 2, 26, 28, QColor(128, 128, 128));
    const int lengths[] = {18, 12, 20, 9, 15};
    for (int i = 0; i < 5; ++i)
        hline(image, 6 + (i % 2) * 3, 6 + (i % 2) * 3 + lengths[i], 6 + i * 5, i % 2 ? QColor(0, 0, 255) : kBlack);
    return image;
}

QImage drawErrorCross()
{
    QImage image = canvas(17, 15, QColor(247, 247, 247));
    for (int i = 0; i < 9; ++i) {
        for (int t = 0; t < 2; ++t) {
            image.setPixelColor(4 + i + t, 3 + i, kBlack);
            image.setPixelColor(12 - i + t, 3 + i, kBlack);
        }
    }
    return image;
}

QImage drawNewTagMarker()
{
    // A small pencil-like wedge pointing at the row: the row to type into.
    QImage image = canvas(17, 15, QColor(0xE3, 0xE3, 0xE3));
    for (int k = 0; k < 5; ++k)
        hline(image, 5, 5 + 2 * k, 3 + k, kBlack);
    for (int k = 0; k < 4; ++k)
        hline(image, 5, 5 + 6 - 2 * k, 8 + k, kBlack);
    return image;
}

QImage drawCellButton(bool dropDown)
{
    QImage face = canvas(16, 17, kLightGrey);
    hline(face, 0, 15, 0, kWhite);
    vline(face, 0, 0, 16, kWhite);
    hline(face, 0, 15, 16, QColor(128, 128, 128));
    vline(face, 15, 0, 16, QColor(128, 128, 128));
    if (dropDown) {
        for (int i = 0; i < 4; ++i)
            hline(face, 4 + i, 11 - i, 7 + i, kBlack);
    } else {
        for (int x : {4, 7, 10})
            fill(face, x, 10, 2, 2, kBlack);
    }
    return face;
}

QImage drawOnline()
{
    QImage image = canvas(60, 15, kLightGrey);
    QPainter p(&image);
    plain(p);
    p.setPen(kBlack);
    p.setFont(pictureFont(11));
    p.drawText(QRect(0, 0, 60, 15), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Online"));
    return image;
}

// The caption left of the ladder's data-context selector: the words on the
// window face, ending short of the selector so they read as its label.
QImage drawDataContext()
{
    QImage image = canvas(88, 16, kLightGrey);
    QPainter p(&image);
    plain(p);
    p.setPen(kBlack);
    p.setFont(pictureFont(11));
    p.drawText(QRect(0, 0, 86, 16), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Data Context:"));
    return image;
}

// A red seven-segment figure on black; '-' lights the middle bar only.
QImage drawSevenSegment(int width, int height, QChar figure)
{
    // Segments a to g, as bits 0 to 6, for the digits 0 to 9.
    static const int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const int lit = figure == QLatin1Char('-') ? 0x40 : kSegments[figure.digitValue()];
    QImage image = canvas(width, height, kBlack);
    const QColor on(255, 0, 0);
    const QColor off(48, 0, 0); // unlit segments glow faintly, as on the face
    const int t = height >= 26 ? 3 : 2; // bar thickness
    const int left = 3, right = width - 4, top = 2, bottom = height - 3, mid = height / 2 - t / 2 - 1;
    const int half = (bottom - top) / 2;
    auto bar = [&](int bit, int x, int y, int w, int h) { fill(image, x, y, w, h, lit & (1 << bit) ? on : off); };
    bar(0, left + t, top, right - left - 2 * t + 1, t);                 // a
    bar(1, right - t + 1, top + t, t, half - t);                         // b
    bar(2, right - t + 1, top + half + 1, t, half - t);                  // c
    bar(3, left + t, bottom - t + 1, right - left - 2 * t + 1, t);       // d
    bar(4, left, top + half + 1, t, half - t);                           // e
    bar(5, left, top + t, t, half - t);                                  // f
    bar(6, left + t, mid + 1, right - left - 2 * t + 1, t);              // g
    return image;
}

QImage drawLamp(QColor color)
{
    QImage image = canvas(14, 15, QColor(192, 192, 192));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(color);
    p.drawEllipse(QRectF(0.5, 1.0, 13.0, 13.0));
    p.setPen(Qt::NoPen);
    p.setBrush(color.lighter(170));
    p.drawEllipse(QRectF(3.5, 3.5, 3.5, 3.0)); // the glint
    return image;
}

QImage drawPointNumber(int point, bool on)
{
    QImage image = canvas(21, 13, on ? kRed : kBlack);
    QPainter p(&image);
    plain(p);
    p.setPen(kWhite);
    fittedText(p, QRect(0, 0, 21, 13), QStringLiteral("%1").arg(point, 2, 10, QLatin1Char('0')),
               pictureFont(10, true));
    return image;
}

using Drawer = std::function<QImage()>;

const QHash<QString, Drawer> &drawers()
{
    static const QHash<QString, Drawer> table = [] {
        QHash<QString, Drawer> t;
        t.insert(QStringLiteral("FORCE"), drawForce);
        t.insert(QStringLiteral("PICAOI"), drawAoiButton);
        t.insert(QStringLiteral("PICRELAY"), drawRelayLadder);
        t.insert(QStringLiteral("PICFB"), drawFunctionBlock);
        t.insert(QStringLiteral("PICST"), drawStructuredText);
        t.insert(QStringLiteral("X004"), drawErrorCross);
        t.insert(QStringLiteral("COMP001"), drawController);
        t.insert(QStringLiteral("TAG003"), drawNewTagMarker);
        t.insert(QStringLiteral("ONLINE2"), drawOnline);
        t.insert(QStringLiteral("DATACONTEXT"), drawDataContext);
        t.insert(QStringLiteral("PLUSW"), [] { return drawExpander(3, kWhite, true); });
        t.insert(QStringLiteral("MINUSW"), [] { return drawExpander(3, kWhite, false); });
        // The Add-On Instruction monitor grid's first level, on its grey strip.
        t.insert(QStringLiteral("PLUSD"), [] { return drawExpander(3, kMemberGrey, true); });
        t.insert(QStringLiteral("MINUSD"), [] { return drawExpander(3, kMemberGrey, false); });
        // The level pictures: the square moves right by 12 pixels per level.
        const struct {
            const char *suffix;
            int strip;
        } levels[] = {{"", 3}, {"8", 14}, {"12", 26}, {"16", 38}, {"20", 50}};
        for (const auto &level : levels) {
            const int strip = level.strip;
            t.insert(QStringLiteral("PLUS") + QLatin1String(level.suffix),
                     [strip] { return drawExpander(strip, kLightGrey, true); });
            t.insert(QStringLiteral("MINUS") + QLatin1String(level.suffix),
                     [strip] { return drawExpander(strip, kLightGrey, false); });
            // The definition window's level pictures, on the grey strip of its
            // read-only member cells; "PLUSD" and "MINUSD" are the first level
            // of the instruction properties grid.
            if (strip <= 38) {
                t.insert(QStringLiteral("PLUS%1D").arg(QLatin1String(level.suffix)),
                         [strip] { return drawExpander(strip, kMemberGrey, true); });
                t.insert(QStringLiteral("MINUS%1D").arg(QLatin1String(level.suffix)),
                         [strip] { return drawExpander(strip, kMemberGrey, false); });
            }
            if (strip == 3)
                continue; // PLUSW and MINUSW above
            // The tag pickers' level pictures, on the white of their grid.
            t.insert(QStringLiteral("PLUS%1W").arg(QLatin1String(level.suffix)),
                     [strip] { return drawExpander(strip, kWhite, true); });
            t.insert(QStringLiteral("MINUS%1W").arg(QLatin1String(level.suffix)),
                     [strip] { return drawExpander(strip, kWhite, false); });
        }
        for (int digit = 0; digit <= 9; ++digit) {
            const QChar figure = QChar(u'0' + digit);
            t.insert(QStringLiteral("LCD%1").arg(digit), [figure] { return drawSevenSegment(18, 26, figure); });
            t.insert(QStringLiteral("LED%1").arg(digit), [figure] { return drawSevenSegment(16, 22, figure); });
        }
        t.insert(QStringLiteral("LCDM"), [] { return drawSevenSegment(18, 26, QLatin1Char('-')); });
        t.insert(QStringLiteral("LEDM"), [] { return drawSevenSegment(16, 22, QLatin1Char('-')); });
        t.insert(QStringLiteral("LEDBK01"), [] { return drawLamp(QColor(40, 40, 40)); });
        t.insert(QStringLiteral("LEDRD01"), [] { return drawLamp(QColor(230, 0, 0)); });
        t.insert(QStringLiteral("LEDGN01"), [] { return drawLamp(QColor(0, 200, 0)); });
        t.insert(QStringLiteral("LEDYL01"), [] { return drawLamp(QColor(255, 220, 0)); });
        for (int point = 0; point < 16; ++point) {
            const QString number = QStringLiteral("%1").arg(point, 2, 10, QLatin1Char('0'));
            t.insert(QStringLiteral("RD") + number, [point] { return drawPointNumber(point, true); });
            t.insert(QStringLiteral("BK") + number, [point] { return drawPointNumber(point, false); });
        }
        addIOPanelDrawers(t);
        return t;
    }();
    return table;
}

} // namespace

QImage picture(const QString &name)
{
    const auto it = drawers().constFind(name);
    if (it == drawers().cend())
        return {};
    return cached(QStringLiteral("picture:") + name, it.value());
}

QPixmap picturePixmap(const QString &name)
{
    if (name.isEmpty())
        return {};
    static QHash<QString, QPixmap> converted;
    auto it = converted.find(name);
    if (it == converted.end())
        it = converted.insert(name, QPixmap::fromImage(picture(name)));
    return *it;
}

QPixmap cellButton(bool dropDown)
{
    static const QPixmap list = QPixmap::fromImage(drawCellButton(true));
    static const QPixmap dialog = QPixmap::fromImage(drawCellButton(false));
    return dropDown ? list : dialog;
}

QStringList pictureNames()
{
    QStringList names = drawers().keys();
    names.sort();
    return names;
}

QImage forceMark()
{
    return picture(QStringLiteral("FORCE"));
}

} // namespace platform::images
