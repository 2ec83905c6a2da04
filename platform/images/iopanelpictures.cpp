// The pictures of the I/O rack panel: the chassis face, the input devices,
// the analog signal-type symbols and units, the blank display digit and the
// window icon. Places on the chassis match where the panel paints its
// lamps, point LEDs, devices, digits and meters, so a freshly made panel
// shows every output off.

#include "platform/images/drawing.h"
#include "platform/images/images.h"

#include <QPainterPath>

namespace platform::images {

using namespace detail;

namespace {

// Each picture is painted by its own function onto a fresh canvas, and addIOPanelDrawers puts
// these functions into a table under their picture names, so nothing is painted until a table
// entry is called. The device and signal drawers take their variant as an argument, while the
// chassis and the blank digit are built from other named pictures fetched through picture(), among
// them the signal pictures registered here. Nothing is kept between drawings apart from these
// constant colours. Within one drawing the painter's pen, brush and font carry over from helper to
// helper, so the order of calls matters.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(220, 0, 0);
const QColor kFace(192, 192, 192);
const QColor kDarkFace(160, 160, 160);
const QColor kMeterGreen(0, 64, 32);

// ---- input devices, 25 x 27 -------------------------------------------------

enum class Kind { PushOpen, PushClosed, Toggle, LimitOpen, LimitClosed };

// The contact: two circles on the wire, a bar over them (normally open) or
// under them (normally closed); pressed or closed brings them into touch.
QImage drawDevice(Kind kind, bool operated)
{
    QImage image = canvas(25, 27, kFace);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kBlack, 1.2));
    const double wireY = 17.5;
    p.drawLine(QPointF(0, wireY), QPointF(6, wireY));
    p.drawLine(QPointF(19, wireY), QPointF(25, wireY));
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(7.5, wireY), 1.8, 1.8);
    p.drawEllipse(QPointF(17.5, wireY), 1.8, 1.8);
    p.setBrush(Qt::NoBrush);
    // True while the contact conducts: a normally closed kind starts closed and operating flips
    // it, so LimitClosed gives true at rest and false when operated. Only the two limit switch
    // cases read it; the push buttons and the toggle work from operated directly.
    const bool closed = (kind == Kind::PushClosed || kind == Kind::LimitClosed) != operated;
    switch (kind) {
    case Kind::PushOpen:
    case Kind::PushClosed: {
        // bar above (normally open) or beneath (normally closed) the circles
        const bool above = kind == Kind::PushOpen;
        // Heights count downwards, with the wire at 17.5. A normally open bar rests at 10.5 and
        // drops to 15, where its pen width just meets the top of the circles at 15.7; a normally
        // closed bar rests at 20, against their underside at 19.3, and is pushed away to 24.5.
        double barY = above ? (operated ? wireY - 2.5 : wireY - 7) : (operated ? wireY + 7 : wireY + 2.5);
        p.setPen(QPen(kBlack, 1.6));
        p.drawLine(QPointF(5, barY), QPointF(20, barY));
        p.drawLine(QPointF(12.5, barY), QPointF(12.5, above ? barY - 6 : 2));
        p.drawLine(QPointF(9, above ? barY - 6 : 2), QPointF(16, above ? barY - 6 : 2));
        if (!above)
            p.drawLine(QPointF(12.5, 2), QPointF(12.5, barY));
        break;
    }
    case Kind::Toggle: {
        p.setPen(QPen(kBlack, 1.6));
        const QPointF pivot(8.5, wireY - 1);
        const QPointF tip = operated ? QPointF(18, wireY - 2) : QPointF(17, wireY - 8);
        p.drawLine(pivot, tip);
        p.setBrush(kBlack);
        p.drawEllipse(QPointF(12, operated ? wireY - 4 : wireY - 9), 1.6, 1.6); // the lever knob
        p.drawLine(QPointF(12, operated ? wireY - 4 : wireY - 9), QPointF(12, 2));
        break;
    }
    case Kind::LimitOpen:
    case Kind::LimitClosed: {
        p.setPen(QPen(kBlack, 1.6));
        // The blade starts on the upper side of the wire for the normally open switch and on the
        // lower side for the normally closed one, so the two swing to opposite sides: an open
        // contact ends 8 above or 8 below the wire, a closed one only 2.
        const QPointF pivot(8.5, wireY + (kind == Kind::LimitClosed ? 1 : -1));
        QPointF tip;
        if (kind == Kind::LimitOpen)
            tip = closed ? QPointF(18, wireY - 2) : QPointF(17, wireY - 8);
        else
            tip = closed ? QPointF(18, wireY + 2) : QPointF(17, wireY + 8);
        p.drawLine(pivot, tip);
        // lever and roller
        const QPointF arm = (pivot + tip) / 2;
        // The roller's arm stands on the middle of the blade, so it follows the contact. A
        // LimitOpen at rest has that middle at (12.75, 13) and the roller at (16.75, 3); operated,
        // they move to (13.25, 16) and (14.25, 5), so the roller sits lower and the arm more
        // upright.
        const QPointF roller(arm.x() + (operated ? 1 : 4), operated ? 5 : 3);
        p.drawLine(arm, roller);
        p.setBrush(kWhite);
        p.drawEllipse(roller, 2.5, 2.5);
        break;
    }
    }
    (void)closed;
    return image;
}

// ---- signal types -----------------------------------------------------------

enum class Signal { Volt, Amp, Ohm, Temp };

// A symbol of the signal source, 90 x 44: grey on the slot-7 face, white
// above the slot-8 meters.
QImage drawSymbol(Signal signal, bool output)
{
    QImage image = canvas(90, 44, output ? kWhite : kFace);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kBlack, 1.5));
    const double y = 22;
    switch (signal) {
    case Signal::Volt: {
        p.drawLine(QPointF(4, y), QPointF(38, y));
        p.drawLine(QPointF(50, y), QPointF(86, y));
        p.drawLine(QPointF(38, y - 12), QPointF(38, y + 12));
        p.setPen(QPen(kBlack, 3));
        p.drawLine(QPointF(48, y - 6), QPointF(48, y + 6));
        p.setPen(QPen(kBlack, 1.5));
        p.drawLine(QPointF(58, 38), QPointF(28, 6));
        p.drawLine(QPointF(28, 6), QPointF(35, 7));
        p.drawLine(QPointF(28, 6), QPointF(29, 13));
        break;
    }
    case Signal::Amp: {
        p.drawLine(QPointF(4, y), QPointF(30, y));
        p.drawLine(QPointF(60, y), QPointF(86, y));
        p.drawEllipse(QPointF(45, y), 15, 15);
        p.drawLine(QPointF(36, y), QPointF(54, y));
        p.drawLine(QPointF(54, y), QPointF(49, y - 4));
        p.drawLine(QPointF(54, y), QPointF(49, y + 4));
        break;
    }
    case Signal::Ohm: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 160, 40));
        p.drawEllipse(QPointF(45, y), 20, 20);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kBlack, 1.5));
        QPainterPath zig(QPointF(4, y));
        zig.lineTo(27, y);
        // Six peaks, 6 apart from x 30 to 60, alternate between heights 16 and 28: even k goes up,
        // odd k down. The points at 27 and 63 bring the line back to the wire.
        for (int k = 0; k < 6; ++k)
            zig.lineTo(30 + 6 * k, k % 2 ? y + 6 : y - 6);
        zig.lineTo(63, y);
        zig.lineTo(86, y);
        p.drawPath(zig);
        p.drawLine(QPointF(60, 38), QPointF(30, 6));
        p.drawLine(QPointF(30, 6), QPointF(37, 7));
        p.drawLine(QPointF(30, 6), QPointF(31, 13));
        break;
    }
    case Signal::Temp: {
        // two wires joined at the junction, into the amplifier's inputs
        p.drawLine(QPointF(6, y), QPointF(30, y - 8));
        p.drawLine(QPointF(6, y), QPointF(30, y + 8));
        p.drawLine(QPointF(30, y - 8), QPointF(48, y - 8));
        p.drawLine(QPointF(30, y + 8), QPointF(48, y + 8));
        p.setBrush(kBlack);
        p.drawEllipse(QPointF(6, y), 2, 2);
        p.setBrush(QColor(255, 230, 0));
        QPolygonF amp;
        amp << QPointF(48, 4) << QPointF(48, 40) << QPointF(80, y);
        p.drawPolygon(amp);
        p.drawLine(QPointF(80, y), QPointF(88, y));
        p.setFont(pictureFont(10, true));
        p.drawText(QPointF(51, y - 4), QStringLiteral("-"));
        p.drawText(QPointF(51, y + 12), QStringLiteral("+"));
        break;
    }
    }
    return image;
}

// A unit beside the slot-7 digits (26 x 30, with the corner arc of the digit
// frame) or beside a slot-8 meter (24 x 24, on the meter face).
QImage drawUnit(const QString &unit, bool meter)
{
    QImage image = meter ? canvas(24, 24, kMeterGreen) : canvas(26, 30, QColor(212, 212, 212));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (!meter) {
        p.setPen(QPen(kBlack, 1.5));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // quarter runs from nine to six o'clock on a circle of radius 14 about (24, 0), that is
        // from (10, 0) on the top edge to (24, 14).
        p.drawArc(QRectF(10, -14, 28, 28), 180 * 16, 90 * 16);
    }
    p.setPen(QColor(230, 0, 0));
    fittedText(p, meter ? QRect(0, 3, 24, 18) : QRect(0, 8, 24, 18), unit, pictureFont(unit.size() > 1 ? 11 : 14, true));
    return image;
}

// The display place with no figure: every segment dark.
QImage drawBlankDigit()
{
    // The figure 8 lights every segment, so darkening it keeps the segments where the other digits
    // have them. The image is a copy that detaches on the first write, so the picture LCD8 itself
    // keeps its colours.
    QImage image = picture(QStringLiteral("LCD8"));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).red() > 100)
                image.setPixelColor(x, y, QColor(48, 0, 0));
        }
    }
    return image;
}

QImage drawIcon()
{
    QImage image = canvas(32, 32, QColor(0, 0, 0, 0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kFace);
    p.drawRoundedRect(QRectF(2.5, 3.5, 27, 25), 2, 2);
    const QColor lamps[] = {QColor(230, 0, 0), QColor(0, 200, 0), QColor(255, 220, 0)};
    for (int k = 0; k < 3; ++k) {
        p.setBrush(lamps[k]);
        p.drawEllipse(QPointF(9 + 7 * k, 11), 2.8, 2.8);
        p.setBrush(k == 1 ? kRed : kBlack);
        p.drawRect(QRectF(6 + 7 * k, 19, 6, 5));
    }
    return image;
}

// ---- the chassis, 823 x 516 -------------------------------------------------

void raisedFrame(QPainter &p, const QRect &r)
{
    p.setPen(kWhite);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(64, 64, 64));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void sunkenFrame(QPainter &p, const QRect &r, const QColor &inside)
{
    // The fill has to come first, since the edge lies on the rectangle's own outermost pixels and
    // would be painted over. The pen is left white, so callers set theirs again before they draw
    // lines or text.
    p.fillRect(r, inside);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(kWhite);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void caption(QPainter &p, const QRect &box, const QString &text)
{
    p.setPen(kBlack);
    p.setFont(pictureFont(11, true));
    p.drawText(box, Qt::AlignCenter, text);
}

void put(QPainter &p, const QString &name, int x, int y)
{
    p.drawImage(QPoint(x, y), picture(name));
}

QString ledName(int point, bool on)
{
    return (on ? QStringLiteral("RD") : QStringLiteral("BK")) + QStringLiteral("%1").arg(point, 2, 10, QLatin1Char('0'));
}

// The four wires of one BCD digit, from its window to the labels of its
// points (highest first) at labelX. A wire leaves the window on the side that
// faces its label's row.
void wireDigit(QPainter &p, const QRect &window, int firstX, int pitch, int highestPoint, int labelX, const QColor &color)
{
    p.setPen(color);
    for (int k = 0; k < 4; ++k) {
        // Point n has its row at 54 + 29 * n, as in the point loop of drawChassis, and the wire
        // meets it 6 pixels down. For the right-hand thumbwheel (highestPoint 3, window rows 95 to
        // 128) the four heights are 147, 118, 89 and 60: the first wire leaves below, the second
        // lies level with the window and runs straight from its right edge, and the last two leave
        // above.
        const int y = 54 + 29 * (highestPoint - k) + 6;
        const int x = firstX + pitch * k;
        if (y < window.top()) {
            p.drawLine(x, window.top() - 1, x, y);
            p.drawLine(x, y, labelX, y);
        } else if (y > window.bottom()) {
            p.drawLine(x, window.bottom() + 1, x, y);
            p.drawLine(x, y, labelX, y);
        } else {
            p.drawLine(window.right() + 1, y, labelX, y);
        }
    }
}

QImage drawChassis()
{
    QImage image = canvas(823, 516, QColor(128, 128, 128));
    QPainter p(&image);
    plain(p);

    // The three framed panels: discrete (slots 1-4), BCD (5-6), analog (7-8).
    const QRect discrete(1, 1, 239, 513), bcd(242, 1, 290, 513), analog(534, 1, 287, 513);
    for (const QRect &r : {discrete, bcd, analog}) {
        p.fillRect(r, kFace);
        raisedFrame(p, r);
    }

    // Slot captions over their columns.
    const struct {
        int slot;
        int left;
        int width;
    } columns[] = {{1, 3, 56}, {2, 64, 52}, {3, 124, 56}, {4, 186, 52}, {5, 246, 142},
                   {6, 392, 138}, {7, 538, 136}, {8, 678, 141}};
    for (const auto &c : columns)
        caption(p, QRect(c.left, 4, c.width, 14), QStringLiteral("Slot %1").arg(c.slot));
    // caption has left its bold font and black pen in the painter, so the module line sets its
    // own.
    p.setFont(pictureFont(9));
    p.setPen(QColor(40, 40, 40));
    const char *modules[] = {"IB16", "OB16D", "IB16", "OB16D", "IG16A", "OG16A", "IF8", "OF4"};
    for (std::size_t k = 0; k < 8; ++k)
        p.drawText(QRect(columns[k].left, 18, columns[k].width, 12), Qt::AlignCenter, QString::fromLatin1(modules[k]));

    // Point rows: a label per point, 29 pixels apart. Inputs show their
    // terminal symbol, outputs a dark lamp.
    for (int n = 0; n < 16; ++n) {
        const int y = 54 + 29 * n;
        for (int x : {34, 156, 92, 214, 365, 507})
            put(p, ledName(n, false), x, y);
        put(p, QStringLiteral("LEDBK01"), 71, y);
        put(p, QStringLiteral("LEDBK01"), 193, y);
        // the terminal screw of a device point
        for (int x : {59, 181}) {
            p.setPen(QColor(64, 64, 64));
            p.setBrush(kDarkFace);
            p.drawEllipse(QRect(x - 2, y + 3, 6, 6));
        }
        // row separators of the digital slots
        p.setPen(kDarkFace);
        p.drawLine(3, y + 22, 238, y + 22);
    }

    // Slot 5: the four thumbwheel windows; slot 6: the four-digit display.
    // Digit 0 at the left carries the highest points.
    const int digitX[4] = {407, 430, 452, 475};
    for (int d = 0; d < 4; ++d) {
        const QRect wheel(258 + 25 * d, 95, 24, 34);
        sunkenFrame(p, wheel, kWhite);
        // Wheel d holds points 15 - 4 * d down to 12 - 4 * d: the leftmost has 15 to 12, the last
        // 3 to 0. With the highest points on the left, the wires that leave downwards nest inside
        // each other and do not cross.
        wireDigit(p, wheel, wheel.left() + 4, 5, 15 - 4 * d, 364, QColor(0, 0, 160));
    }
    caption(p, QRect(258, 76, 100, 16), QStringLiteral("BCD In"));
    sunkenFrame(p, QRect(403, 92, 94, 34), kBlack);
    for (int place = 0; place < 4; ++place) {
        put(p, QStringLiteral("LCD0"), digitX[place], 96);
        wireDigit(p, QRect(digitX[place], 92, 18, 34), digitX[place] + 3, 4, 15 - 4 * place, 506, QColor(160, 0, 0));
    }
    caption(p, QRect(403, 76, 94, 16), QStringLiteral("BCD Out"));

    // Slot 7: four channel panels, each with a digit window and its unit, a
    // slider track and a signal-source symbol; slot 8: four meters.
    const int inTop[4] = {53, 169, 285, 401};
    const int symIn[4] = {118, 233, 349, 462};
    const int symOut[4] = {35, 143, 263, 372};
    const int meterTop[4] = {93, 200, 320, 430};
    const int unitOut[4] = {97, 204, 324, 434};
    const Signal defaults[4] = {Signal::Volt, Signal::Amp, Signal::Ohm, Signal::Temp};
    const char *inUnits[4] = {"VOLTPIC", "AMPPIC", "OHMPIC", "TEMPPIC"};
    for (int ch = 0; ch < 4; ++ch) {
        p.setPen(QColor(96, 96, 96));
        // The brush still holds the grey of the terminal screws at this point. Cleared, it leaves
        // this outline and the slot 8 outline further down hollow; otherwise both would be filled.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(538, inTop[ch] - 8, 136, 114));
        sunkenFrame(p, QRect(566, inTop[ch] - 4, 84, 34), QColor(212, 212, 212));
        // four places, the wider last gap holding the decimal point
        const int inPlaces[4] = {570, 590, 609, 631};
        p.fillRect(QRect(568, inTop[ch] - 1, 81, 26), kBlack);
        for (int x : inPlaces)
            put(p, QStringLiteral("LED0"), x, inTop[ch]);
        p.fillRect(QRect(626, inTop[ch] + 19, 3, 3), QColor(230, 0, 0));
        // The number after the stem picks the picture: 1 and 2 are the symbol and unit of slot 7,
        // 4 and 3 those of slot 8. Channel 1 asks for AMPPIC2 here, the mA beside the digits.
        put(p, QString::fromLatin1(inUnits[ch]) + QStringLiteral("2"), 650, inTop[ch] - 4);
        // the slider track
        sunkenFrame(p, QRect(548, inTop[ch] + 44, 110, 6), kWhite);
        p.setPen(kBlack);
        for (int t = 0; t <= 10; ++t)
            p.drawLine(550 + 10 * t, inTop[ch] + 53, 550 + 10 * t, inTop[ch] + 56);
        put(p, QString::fromLatin1(inUnits[ch]) + QStringLiteral("1"), 555, symIn[ch]);
        p.setPen(kBlack);
        p.setFont(pictureFont(9, true));
        p.drawText(QRect(540, symIn[ch] + 30, 14, 12), Qt::AlignCenter, QStringLiteral("%1").arg(ch, 2, 10, QLatin1Char('0')));
        (void)defaults;

        p.setPen(QColor(96, 96, 96));
        // The height is worked out so that the frame ends 34 below meterTop whatever the spacing:
        // channel 0 runs from row 31 to row 127, around both the symbol and its meter.
        p.drawRect(QRect(680, symOut[ch] - 4, 138, meterTop[ch] + 38 - symOut[ch]));
        put(p, QString::fromLatin1(inUnits[ch]) + QStringLiteral("4"), 687, symOut[ch]);
        sunkenFrame(p, QRect(694, meterTop[ch] - 3, 96, 32), kMeterGreen);
        const int meterPlaces[4] = {698, 721, 744, 770};
        for (int x : meterPlaces)
            put(p, QStringLiteral("LCD0"), x, meterTop[ch]);
        p.fillRect(QRect(764, meterTop[ch] + 22, 3, 3), QColor(230, 0, 0));
        put(p, QString::fromLatin1(inUnits[ch]) + QStringLiteral("3"), 790, unitOut[ch]);
        p.setPen(kBlack);
        p.drawText(QRect(682, symOut[ch] + 30, 14, 12), Qt::AlignCenter, QStringLiteral("%1").arg(ch, 2, 10, QLatin1Char('0')));
    }
    return image;
}

} // namespace

void detail::addIOPanelDrawers(QHash<QString, std::function<QImage()>> &t)
{
    const struct {
        const char *rest;
        const char *operated;
        Kind kind;
    } devices[] = {{"IONOPB", "IONOPBDN", Kind::PushOpen},
                   {"IONCPB", "IONCPBDN", Kind::PushClosed},
                   {"IONOTS", "IONOTSDN", Kind::Toggle},
                   {"IONOLS", "IONOLSUP", Kind::LimitOpen},
                   {"IONCLS", "IONCLSUP", Kind::LimitClosed}};
    for (const auto &d : devices) {
        const Kind kind = d.kind;
        // The kind is captured by value, because the drawers are called after this function has
        // returned and its local tables are gone.
        t.insert(QString::fromLatin1(d.rest), [kind] { return drawDevice(kind, false); });
        t.insert(QString::fromLatin1(d.operated), [kind] { return drawDevice(kind, true); });
    }
    const struct {
        const char *stem;
        Signal signal;
        const char *unit;
    } signals_[] = {{"VOLTPIC", Signal::Volt, "V"},
                    {"AMPPIC", Signal::Amp, "mA"},
                    {"OHMPIC", Signal::Ohm, "\u03A9"},
                    {"TEMPPIC", Signal::Temp, "\u00B0F"}};
    for (const auto &s : signals_) {
        const Signal signal = s.signal;
        const QString stem = QString::fromLatin1(s.stem);
        // Omega and the degree sign take two bytes each in UTF-8; read as Latin-1, each would turn
        // into two wrong characters.
        const QString unit = QString::fromUtf8(s.unit);
        t.insert(stem + QStringLiteral("1"), [signal] { return drawSymbol(signal, false); });
        t.insert(stem + QStringLiteral("4"), [signal] { return drawSymbol(signal, true); });
        t.insert(stem + QStringLiteral("2"), [unit] { return drawUnit(unit, false); });
        t.insert(stem + QStringLiteral("3"), [unit] { return drawUnit(unit, true); });
    }
    // The kilo-ohm range has only its two unit pictures, without a symbol of its own. They differ
    // in more than the ground: a capital K beside the digits, a small k on the meter.
    t.insert(QStringLiteral("OHMKPIC2"), [] { return drawUnit(QStringLiteral("K\u03A9"), false); });
    t.insert(QStringLiteral("OHMKPIC3"), [] { return drawUnit(QStringLiteral("k\u03A9"), true); });
    t.insert(QStringLiteral("LCDBLANK"), drawBlankDigit);
    t.insert(QStringLiteral("IOICON"), drawIcon);
    // Drawing the chassis looks up other pictures by name, VOLTPIC1 to TEMPPIC4 from this table
    // among them, so the stems here and those in drawChassis have to change together.
    t.insert(QStringLiteral("IOCHASSIS"), drawChassis);
}

} // namespace platform::images
