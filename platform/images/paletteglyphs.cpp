// The instruction palette's glyphs and the main toolbar's icons.

#include "platform/images/drawing.h"
#include "platform/images/images.h"

#include <QHash>

namespace platform::images {

using namespace detail;

namespace {

// Small helpers paint each glyph or icon, and the result goes through cached under a key that
// starts with its kind, so a repeated request skips the painting. drawGlyph turns a palette key
// into a ladder symbol or a lettered box; the greyed version is derived from that finished glyph,
// and the two image lists are filled from the same calls. Toolbar icons take a separate path:
// toolbarIcon first checks the key against toolbarIconKeys, then paints on a transparent ground.
// The toolbar helpers page and magnifier take an image by value and return the changed copy.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kWire(0, 0, 255); // the ladder's colour
const QColor kGrey(128, 128, 128);
const QColor kTransparent(0, 0, 0, 0);

constexpr int kW = 24;
constexpr int kH = 20;
constexpr int kMid = 10; // the wire's row

QImage blank()
{
    // The ground has to be exactly kPaletteBackground: the image lists are given this colour as
    // their transparent one, and greyedGlyph counts every pixel of another value as part of the
    // glyph.
    return canvas(kW, kH, QColor::fromRgba(kPaletteBackground));
}

QImage rung()
{
    QImage g = blank();
    vline(g, 1, 2, 17, kWire);
    vline(g, 22, 2, 17, kWire);
    hline(g, 2, 21, kMid, kWire);
    return g;
}

QImage branch(bool levelOnly)
{
    QImage g = blank();
    if (!levelOnly)
        hline(g, 0, 23, 6, kWire);
    vline(g, 5, levelOnly ? 3 : 6, 14, kWire);
    vline(g, 18, levelOnly ? 3 : 6, 14, kWire);
    hline(g, 5, 18, 14, kWire);
    if (levelOnly) {
        // the dotted upper leg: a level joins a branch that is already there
        for (int x = 5; x <= 18; x += 2)
            g.setPixelColor(x, 3, kWire);
    }
    return g;
}

QImage contact(bool slash)
{
    QImage g = blank();
    hline(g, 0, 8, kMid, kWire);
    hline(g, 15, 23, kMid, kWire);
    for (int x : {8, 15})
        vline(g, x, 5, 15, kBlack);
    hline(g, 7, 8, 5, kBlack);
    hline(g, 7, 8, 15, kBlack);
    hline(g, 15, 16, 5, kBlack);
    hline(g, 15, 16, 15, kBlack);
    if (slash) {
        // One pixel per row from (14, 6) to (9, 14): the whole-number division spreads 5 columns
        // over 8 steps, so k = 4 gives (12, 10). The slash stays between the bars at 8 and 15.
        for (int k = 0; k <= 8; ++k)
            g.setPixelColor(14 - (k * 5) / 8, 6 + k, kBlack);
    }
    return g;
}

QImage coil(const QString &letter)
{
    QImage g = blank();
    hline(g, 0, 6, kMid, kWire);
    hline(g, 17, 23, kMid, kWire);
    {
        QPainter p(&g);
        plain(p);
        p.setPen(kBlack);
        // Angles are in sixteenths of a degree: this arc covers 100 to 260 degrees, the left side,
        // and the next -80 to 80, the right side, 3 pixels further over. The ends do not meet,
        // which leaves the coil open at top and bottom.
        p.drawArc(QRect(6, 4, 8, 13), 100 * 16, 160 * 16);
        p.drawArc(QRect(9, 4, 8, 13), -80 * 16, 160 * 16);
        if (!letter.isEmpty()) {
            p.setPen(kBlack);
            fittedText(p, QRect(8, 5, 8, 11), letter, pictureFont(9, true));
        }
    }
    return g;
}

// An instruction box: a white box with a black frame carrying the mnemonic.
QImage box(const QString &mnemonic)
{
    QImage g = blank();
    hline(g, 0, 1, kMid, kWire);
    hline(g, 22, 23, kMid, kWire);
    fill(g, 2, 3, 20, 14, kWhite);
    frame(g, 2, 3, 20, 14, kBlack);
    QPainter p(&g);
    plain(p);
    p.setPen(kBlack);
    if (mnemonic.size() <= 4) {
        fittedText(p, QRect(3, 4, 18, 12), mnemonic, pictureFont(mnemonic.size() <= 3 ? 9 : 8));
    } else {
        // Long mnemonics ("CONCAT", "INSERT") take two lines.
        const qsizetype half = (mnemonic.size() + 1) / 2;
        // Rounding up puts an odd letter on the first line: six letters split 3 and 3, five split
        // 3 and 2. Each line gets half of the 12 rows inside the frame.
        fittedText(p, QRect(3, 4, 18, 6), mnemonic.left(half), pictureFont(7));
        fittedText(p, QRect(3, 10, 18, 6), mnemonic.mid(half), pictureFont(7));
    }
    return g;
}

// Output boxes of one-operand outputs that are drawn as coils on the rung.
QImage drawGlyph(const QString &key)
{
    static const QHash<QString, QString> coilLetters = {
        {QStringLiteral("OTE"), QString()},       {QStringLiteral("OTL"), QStringLiteral("L")},
        {QStringLiteral("OTU"), QStringLiteral("U")}, {QStringLiteral("RES"), QStringLiteral("R")},
        {QStringLiteral("JMP"), QStringLiteral("J")}, {QStringLiteral("MCR"), QStringLiteral("M")},
        {QStringLiteral("TND"), QStringLiteral("T")},
    };
    if (key == QLatin1String("Rung"))
        return rung();
    if (key == QLatin1String("Branch"))
        return branch(false);
    if (key == QLatin1String("Branch Level"))
        return branch(true);
    if (key == QLatin1String("XIC"))
        return contact(false);
    if (key == QLatin1String("XIO"))
        return contact(true);
    // Looked up with constFind so that OTE, a coil without a letter, differs from a key that is
    // not in the table. Keys compare exactly, and whatever matches nothing becomes a box with the
    // key as its text, so a mistyped key still yields a glyph.
    const auto it = coilLetters.constFind(key);
    if (it != coilLetters.cend())
        return coil(it.value());
    return box(key);
}

QImage greyedGlyph(const QImage &glyph)
{
    // Everything that is not background turns mid grey, with a white shadow
    // one pixel down and right, as disabled buttons look.
    QImage out = blank();
    const QRgb bg = kPaletteBackground;
    // The shadow pass comes before the grey one, so where a shadow falls on another glyph pixel,
    // grey wins. Pixels in column 23 or row 19 cast none, as it would land outside the picture.
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            if (glyph.pixel(x, y) != bg && x + 1 < kW && y + 1 < kH)
                out.setPixelColor(x + 1, y + 1, kWhite);
        }
    }
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            if (glyph.pixel(x, y) != bg)
                out.setPixelColor(x, y, kGrey);
        }
    }
    return out;
}

} // namespace

QImage paletteGlyph(const QString &key)
{
    return cached(QStringLiteral("glyph:") + key, [key] { return drawGlyph(key); });
}

QImage paletteGlyphDisabled(const QString &key)
{
    // Built from the normal glyph, so the first request for a greyed one stores both; cached is
    // entered again here from inside a drawing function.
    return cached(QStringLiteral("glyph-off:") + key, [key] { return greyedGlyph(paletteGlyph(key)); });
}

QImage addOnGlyph(const QString &name)
{
    // PumpStart gives PumpS and tart; a name of five characters or fewer leaves the second line
    // empty.
    return addOnGlyph(name.left(5), name.mid(5));
}

QImage addOnGlyph(const QString &first, const QString &second)
{
    // The line break between the parts keeps different splits of one name apart: AB with C and A
    // with BC would otherwise share an entry.
    return cached(QStringLiteral("addon:") + first + u'\n' + second, [first, second] {
        QImage g = blank();
        QPainter p(&g);
        plain(p);
        p.setPen(kBlack);
        const QFont font = pictureFont(8);
        fittedText(p, QRect(1, 1, kW - 2, 9), first, font);
        fittedText(p, QRect(1, 10, kW - 2, 9), second, font);
        return g;
    });
}

ImageList paletteImages(const QStringList &keys)
{
    ImageList list(QSize(kW, kH), QColor::fromRgba(kPaletteBackground));
    for (const QString &key : keys)
        platform::checkFixedKey(list.add(key, paletteGlyph(key)));
    return list;
}

ImageList paletteDisabledImages(const QStringList &keys)
{
    ImageList list(QSize(kW, kH), QColor::fromRgba(kPaletteBackground));
    for (const QString &key : keys)
        platform::checkFixedKey(list.add(key, paletteGlyphDisabled(key)));
    return list;
}

namespace {

QImage page(QImage image, int x, int y, int w, int h)
{
    fill(image, x, y, w, h, kWhite);
    frame(image, x, y, w, h, kBlack);
    return image;
}

QImage magnifier(QImage image, int sign)
{
    QPainter p(&image);
    plain(p);
    p.setPen(QPen(kBlack, 1));
    p.setBrush(QColor(220, 240, 255));
    p.drawEllipse(1, 1, 9, 9);
    p.setPen(QPen(kBlack, 2));
    p.drawLine(10, 10, 14, 14);
    p.setPen(kBlack);
    if (sign != 0) {
        p.drawLine(3, 6, 8, 6);
        if (sign > 0)
            p.drawLine(5, 3, 5, 8);
    }
    return image;
}

QImage arrow(bool left)
{
    QImage image = canvas(16, 16, kTransparent);
    QPainter p(&image);
    plain(p);
    p.setPen(QPen(kWire, 2));
    // Both arcs cover the same upper half and end on row 9, at columns 3 and 13. Only the triangle
    // tells undo from redo: it points down from the left end for undo, from the right end for
    // redo.
    p.drawArc(QRect(3, 4, 10, 10), left ? 0 : 180 * 16, left ? 180 * 16 : -180 * 16);
    p.setBrush(kWire);
    p.setPen(Qt::NoPen);
    const int tip = left ? 3 : 13;
    p.drawPolygon(QPolygon({QPoint(tip - 3, 9), QPoint(tip + 3, 9), QPoint(tip, 13)}));
    return image;
}

QImage drawToolbarIcon(const QString &key)
{
    const QImage empty = canvas(16, 16, kTransparent);
    QImage image = empty;
    QPainter p;
    if (key == QLatin1String("New")) {
        image = page(empty, 3, 1, 10, 14);
        hline(image, 10, 12, 1, kTransparent);
        vline(image, 12, 1, 3, kTransparent);
        hline(image, 9, 12, 4, kBlack);
        vline(image, 9, 1, 4, kBlack);
    } else if (key == QLatin1String("Open")) {
        image = elementBrowserImage(2);
    } else if (key == QLatin1String("Save")) {
        fill(image, 1, 1, 14, 14, kWire);
        fill(image, 4, 1, 8, 5, kWhite);
        fill(image, 4, 9, 8, 6, QColor(192, 192, 192));
        frame(image, 1, 1, 14, 14, kBlack);
    } else if (key == QLatin1String("Print")) {
        image = page(empty, 4, 1, 8, 6);
        fill(image, 1, 6, 14, 6, QColor(192, 192, 192));
        frame(image, 1, 6, 14, 6, kBlack);
        image = page(image, 4, 10, 8, 5);
    } else if (key == QLatin1String("Cut")) {
        p.begin(&image);
        plain(p);
        p.setPen(kBlack);
        p.drawLine(5, 1, 10, 10);
        p.drawLine(10, 1, 5, 10);
        p.drawEllipse(2, 10, 4, 4);
        p.drawEllipse(9, 10, 4, 4);
        p.end();
    } else if (key == QLatin1String("Copy")) {
        image = page(page(empty, 1, 1, 9, 11), 6, 4, 9, 11);
    } else if (key == QLatin1String("Paste")) {
        fill(image, 2, 2, 11, 13, QColor(168, 128, 64));
        frame(image, 2, 2, 11, 13, kBlack);
        fill(image, 5, 1, 5, 3, QColor(192, 192, 192));
        image = page(image, 7, 6, 8, 9);
    } else if (key == QLatin1String("Undo") || key == QLatin1String("Redo")) {
        image = arrow(key == QLatin1String("Undo"));
    } else if (key == QLatin1String("FindPrev") || key == QLatin1String("FindNext")
               || key == QLatin1String("FindAll")) {
        image = magnifier(empty, 0);
        const bool up = key == QLatin1String("FindPrev");
        if (key == QLatin1String("FindAll")) {
            for (int y : {11, 13, 15})
                hline(image, 11, 15, y, kWire);
        } else {
            // The arrow stands on column 13. Pointing up, it widens from its tip at row 9 through
            // rows 10 and 11; pointing down, rows 13 and 14 narrow to the tip at row 15.
            vline(image, 13, 9, 15, kWire);
            hline(image, 11, 15, up ? 11 : 13, kWire);
            hline(image, 12, 14, up ? 10 : 14, kWire);
        }
    } else if (key == QLatin1String("TogCO")) {
        vline(image, 3, 3, 13, kBlack);
        for (int y : {3, 8, 13}) {
            hline(image, 3, 6, y, kBlack);
            fill(image, 7, y - 2, 7, 4, QColor(255, 215, 64));
            frame(image, 7, y - 2, 7, 4, kBlack);
        }
    } else if (key == QLatin1String("VeriRout") || key == QLatin1String("VeriCont")) {
        image = key == QLatin1String("VeriRout") ? organizerImage(9) : organizerImage(6);
        // The tick goes onto a copy: starting the painter detaches the shared pixels, so the
        // organizer tree's own picture stays without it.
        p.begin(&image);
        plain(p);
        p.setPen(QPen(QColor(0, 160, 0), 2));
        p.drawPolyline(QPolygon({QPoint(4, 9), QPoint(7, 13), QPoint(14, 3)}));
        p.end();
    } else if (key == QLatin1String("ZoomIn") || key == QLatin1String("ZoomOut")) {
        image = magnifier(empty, key == QLatin1String("ZoomIn") ? 1 : -1);
    } else {
        return {};
    }
    return image;
}

} // namespace

QStringList toolbarIconKeys()
{
    return {QStringLiteral("New"),      QStringLiteral("Open"),     QStringLiteral("Save"),
            QStringLiteral("Print"),    QStringLiteral("Cut"),      QStringLiteral("Copy"),
            QStringLiteral("Paste"),    QStringLiteral("Undo"),     QStringLiteral("Redo"),
            QStringLiteral("FindPrev"), QStringLiteral("FindNext"), QStringLiteral("FindAll"),
            QStringLiteral("TogCO"),    QStringLiteral("VeriRout"), QStringLiteral("VeriCont"),
            QStringLiteral("ZoomIn"),   QStringLiteral("ZoomOut")};
}

QImage toolbarIcon(const QString &key)
{
    // The check keeps unknown keys out of the cache. toolbarIconKeys and the branches of
    // drawToolbarIcon have to name the same keys: one missing from the list is refused here even
    // if it has a drawing, and one without a branch yields a null image.
    if (!toolbarIconKeys().contains(key))
        return {};
    return cached(QStringLiteral("toolbar:") + key, [key] { return drawToolbarIcon(key); });
}

} // namespace platform::images
