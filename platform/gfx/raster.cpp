/*
 * Paints a drawing call into a 32-bit image in two steps: it first works out which pixels the call
 * covers, then writes each of them once. The entry point cuts the clip, the image's own rectangle
 * and the call's bounds down to one area in surface coordinates, and the visitor for the call type
 * works only inside it. Lines, boxes, ellipses and XOR text mark a Coverage mask and paint from
 * it, while pictures and copied blocks go pixel by pixel. QPainter draws only copy-mode text and
 * pictures with an alpha channel. The writers index scan lines unchecked, so they rely on that
 * area lying within the image.
 */
#include "platform/gfx/raster.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform::raster {

namespace {

// Pen offsets: a pen w pixels wide covers a pixels before the line and b
// after it, the odd pixel going after.
int penBefore(int width) { return (std::max(1, width) - 1) / 2; }
// Width 4 gives 1 before and 2 after, which with the line's own pixel makes 4. Widths of 0 and
// below count as 1 and give 0 on both sides.
int penAfter(int width) { return std::max(1, width) - 1 - penBefore(width); }

QRect spanRect(const QPoint &a, const QPoint &b)
{
    return cornerRect(a, b);
}

// The pixels one call covers inside one target area, set once each, so that
// an XOR pen inverts every covered pixel exactly once.
class Coverage {
public:
    // The mask holds one byte per pixel of the area, row by row. Negative sizes are raised to 0
    // before the cast, which would otherwise turn them into huge counts.
    explicit Coverage(const QRect &area)
        : m_area(area)
        , m_bits(size_t(std::max(0, area.width())) * size_t(std::max(0, area.height())), 0)
    {
    }

    const QRect &area() const { return m_area; }

    void set(int x, int y)
    {
        if (m_area.contains(x, y))
            m_bits[index(x, y)] = 1;
    }

    void setRect(const QRect &rect)
    {
        // Clipping first keeps index() inside the mask. A rectangle that misses the area becomes a
        // null one, whose bottom lies above its top, so the loop does not run.
        const QRect r = rect & m_area;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(m_bits.begin() + qsizetype(index(r.left(), y)), r.width(), uchar(1));
    }

    bool test(int x, int y) const { return m_area.contains(x, y) && m_bits[index(x, y)]; }

    // Mask and loops use surface coordinates, and origin is subtracted only to reach the image's
    // own rows and columns. The whole area must lie inside the image.
    void paint(QImage &target, const QPoint &origin, const QColor &color, DrawMode mode) const
    {
        const QRgb rgb = color.rgb() & 0x00ffffff;
        for (int y = m_area.top(); y <= m_area.bottom(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(target.scanLine(y - origin.y()));
            const uchar *bits = m_bits.data() + index(m_area.left(), y);
            for (int x = m_area.left(); x <= m_area.right(); ++x, ++bits) {
                if (!*bits)
                    continue;
                QRgb &px = line[x - origin.x()];
                // XOR acts on the colour bits alone and the top byte is set again to 0xff, as
                // Format_RGB32 expects. White under an XOR pen of 0000ff becomes ffff00, and a
                // second pass brings white back.
                px = 0xff000000 | (mode == DrawMode::XorPen ? (px ^ rgb) : rgb);
            }
        }
    }

private:
    // Valid only for points inside the area: the differences are cast to unsigned, so a point left
    // of or above it would give a huge index.
    size_t index(int x, int y) const
    {
        return size_t(y - m_area.top()) * size_t(m_area.width()) + size_t(x - m_area.left());
    }

    QRect m_area;
    std::vector<uchar> m_bits;
};

// Marks the pixels from the start up to, but not including, the end point, so joined segments do
// not invert their shared point twice in XOR mode. A line with equal ends marks nothing.
void coverLine(Coverage &cov, const LineCall &c)
{
    const int a = penBefore(c.penWidth);
    const int b = penAfter(c.penWidth);
    const QPoint p = c.from;
    const QPoint q = c.to;
    if (p == q)
        return;
    if (p.y() == q.y()) {
        // Leaving out the end depends on the direction: from x 2 to 5 covers 2 to 4, from 5 to 2
        // covers 3 to 5. solidArea repeats this arithmetic and has to change along with it.
        const int x1 = p.x() < q.x() ? p.x() : q.x() + 1;
        const int x2 = p.x() < q.x() ? q.x() - 1 : p.x();
        cov.setRect(QRect(QPoint(x1, p.y() - a), QPoint(x2, p.y() + b)));
        return;
    }
    if (p.x() == q.x()) {
        const int y1 = p.y() < q.y() ? p.y() : q.y() + 1;
        const int y2 = p.y() < q.y() ? q.y() - 1 : p.y();
        cov.setRect(QRect(QPoint(p.x() - a, y1), QPoint(p.x() + b, y2)));
        return;
    }
    // Bresenham from p towards q, q itself left out; a wider pen stamps a
    // square at every point.
    const int dx = std::abs(q.x() - p.x());
    const int dy = -std::abs(q.y() - p.y());
    const int sx = p.x() < q.x() ? 1 : -1;
    const int sy = p.y() < q.y() ? 1 : -1;
    // From (0,0) to (3,1), dx is 3, dy is -1 and err starts at 2. The loop marks (0,0), (1,0) and
    // (2,1), then reaches the end point and stops.
    int err = dx + dy;
    int x = p.x();
    int y = p.y();
    while (x != q.x() || y != q.y()) {
        if (a == 0 && b == 0)
            cov.set(x, y);
        else
            cov.setRect(QRect(QPoint(x - a, y - a), QPoint(x + b, y + b)));
        // Both tests use the value from before either step, so one pass can move in x and y
        // together. Testing the updated err instead would change the path.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void coverBox(Coverage &cov, const BoxCall &c)
{
    const QRect r = spanRect(c.corner1, c.corner2);
    const int a = penBefore(c.penWidth);
    const int b = penAfter(c.penWidth);
    // A box without height (or width) is a bar as long as the box, as
    // thick as the pen.
    if (r.height() == 1) {
        cov.setRect(QRect(QPoint(r.left(), r.top() - a), QPoint(r.right(), r.top() + b)));
        return;
    }
    if (r.width() == 1) {
        cov.setRect(QRect(QPoint(r.left() - a, r.top()), QPoint(r.left() + b, r.bottom())));
        return;
    }
    // The pen straddles the box's edge: with width 3, a box from 10 to 20 reaches from 9 to 21,
    // and its top bar takes rows 9 to 11. The four bars overlap at the corners, which the mask
    // counts once.
    const QRect outer = r.adjusted(-a, -a, b, b);
    cov.setRect(QRect(outer.left(), outer.top(), outer.width(), a + b + 1));
    cov.setRect(QRect(QPoint(outer.left(), r.bottom() - a), outer.bottomRight()));
    cov.setRect(QRect(QPoint(outer.left(), outer.top()), QPoint(r.left() + b, outer.bottom())));
    cov.setRect(QRect(QPoint(r.right() - a, outer.top()), outer.bottomRight()));
}

bool insideEllipse(int x, int y, const QPointF &c, double rx, double ry)
{
    // A pen thicker than the radius makes the inner radii zero or negative. No pixel is then
    // inside, so the whole shape becomes outline, and the division below never sees a zero.
    if (rx <= 0 || ry <= 0)
        return false;
    const double u = (x - c.x()) / rx;
    const double v = (y - c.y()) / ry;
    return u * u + v * v <= 1.0;
}

void drawEllipse(const EllipseCall &c, QImage &target, const QPoint &origin, const QRect &area)
{
    // Pixel centres within half a pixel outside the radius form the shape;
    // the outline is the pen's width inside that edge.
    const double ox = c.radiusX + 0.5;
    const double oy = c.radiusY + 0.5;
    // With radius 8 and pen 1 the edges are 8.5 and 7.5: a pixel 8 from the centre along an axis
    // is outline, one 7 away is inside.
    const double ix = ox - c.penWidth;
    const double iy = oy - c.penWidth;
    Coverage outline(area);
    Coverage inside(area);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!insideEllipse(x, y, c.centre, ox, oy))
                continue;
            if (insideEllipse(x, y, c.centre, ix, iy))
                inside.set(x, y);
            else
                outline.set(x, y);
        }
    }
    // The two masks share no pixel, so in XOR mode the fill and the outline do not invert each
    // other's pixels.
    if (c.fill)
        inside.paint(target, origin, *c.fill, c.mode);
    outline.paint(target, origin, c.color, c.mode);
}

void drawText(const TextCall &c, QImage &target, const QPoint &origin, const QRect &area)
{
    if (c.background) {
        Coverage cell(area);
        cell.setRect(QRect(c.topLeft, c.size));
        cell.paint(target, origin, *c.background, c.mode);
    }
    const QPointF baseline(c.topLeft.x(), c.topLeft.y() + c.ascent);
    if (c.mode == DrawMode::CopyPen) {
        QPainter p(&target);
        // The shift comes before the clip because QPainter reads a clip rectangle in the
        // coordinates in force when it is set, and area is in surface coordinates.
        p.translate(-origin);
        p.setClipRect(area);
        p.setFont(c.font);
        p.setPen(c.color);
        p.drawText(baseline, c.text);
        return;
    }
    // XOR text: the glyph pixels (without smoothing) invert once each.
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The inner block ends this painter before the mask's pixels are read.
        QPainter p(&mask);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.translate(-area.topLeft());
        QFont f = c.font;
        f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::NoAntialias));
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(baseline, c.text);
    }
    Coverage glyphs(area);
    for (int y = 0; y < mask.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            // Turns the mask into a yes or no per pixel, since XOR has no partial coverage.
            if (qAlpha(line[x]) >= 128)
                glyphs.set(area.left() + x, area.top() + y);
        }
    }
    glyphs.paint(target, origin, c.color, c.mode);
}

void drawPixels(const QImage &pixels, const QRect &targetRect, DrawMode mode, QImage &target, const QPoint &origin,
                const QRect &area)
{
    const QImage src = pixels.convertToFormat(QImage::Format_RGB32);
    const QRect r = targetRect & area;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // Source positions count from the unclipped target: with a target starting at x 10 and an
        // area starting at 14, reading begins at source column 4. The picture must therefore be at
        // least as large as targetRect.
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y - targetRect.top()));
        auto *out = reinterpret_cast<QRgb *>(target.scanLine(y - origin.y()));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb s = in[x - targetRect.left()] & 0x00ffffff;
            QRgb &px = out[x - origin.x()];
            px = 0xff000000 | (mode == DrawMode::XorPen ? (px ^ s) : s);
        }
    }
}

void drawImage(const ImageCall &c, QImage &target, const QPoint &origin, const QRect &area)
{
    QImage part = c.image.copy(c.source);
    // drawPixels reads one source pixel per target pixel, so the sizes must match by then.
    if (part.size() != c.target.size())
        part = part.scaled(c.target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Translucent pixels need blending with what is already there, which drawPixels does not do.
    if (part.hasAlphaChannel() && c.mode == DrawMode::CopyPen) {
        QPainter p(&target);
        p.translate(-origin);
        p.setClipRect(area);
        p.drawImage(c.target.topLeft(), part);
        return;
    }
    drawPixels(part, c.target, c.mode, target, origin, area);
}

// These rectangles limit what draw() paints, and Surface also uses them to announce changed areas.
// One too small cuts pixels off; one too large only costs work.
struct Bounds {
    QRect operator()(const LineCall &c) const
    {
        return spanRect(c.from, c.to).adjusted(-penBefore(c.penWidth), -penBefore(c.penWidth), penAfter(c.penWidth),
                                               penAfter(c.penWidth));
    }
    QRect operator()(const BoxCall &c) const
    {
        return spanRect(c.corner1, c.corner2)
            .adjusted(-penBefore(c.penWidth), -penBefore(c.penWidth), penAfter(c.penWidth), penAfter(c.penWidth));
    }
    QRect operator()(const FilledBoxCall &c) const { return spanRect(c.corner1, c.corner2); }
    QRect operator()(const EllipseCall &c) const
    {
        // The pen lies inside the edge and adds nothing here. Centre 10.5 with radius 8 gives 1 to
        // 20, while the shape takes 2 to 19; the extra pixel on the far side makes up for the
        // fraction floor drops.
        const int rx = int(std::ceil(c.radiusX)) + 1;
        const int ry = int(std::ceil(c.radiusY)) + 1;
        const QPoint m(int(std::floor(c.centre.x())), int(std::floor(c.centre.y())));
        return QRect(QPoint(m.x() - rx, m.y() - ry), QPoint(m.x() + rx + 1, m.y() + ry + 1));
    }
    QRect operator()(const TextCall &c) const
    {
        // Room for overhanging glyphs (italics, a first glyph that reaches left).
        const int slack = c.size.height();
        return QRect(c.topLeft, c.size).adjusted(-slack, -2, slack, 2);
    }
    QRect operator()(const ImageCall &c) const { return c.target; }
    QRect operator()(const BlitCall &c) const { return QRect(c.dest, c.pixels.size()); }
};

// Carries the target and the clipped area to the painter for each call type. It holds the image by
// reference, so it must not outlive it.
struct Draw {
    QImage &target;
    QPoint origin;
    QRect area;

    void operator()(const LineCall &c) const
    {
        Coverage cov(area);
        coverLine(cov, c);
        cov.paint(target, origin, c.color, c.mode);
    }
    void operator()(const BoxCall &c) const
    {
        Coverage cov(area);
        coverBox(cov, c);
        cov.paint(target, origin, c.color, c.mode);
    }
    void operator()(const FilledBoxCall &c) const
    {
        Coverage cov(area);
        cov.setRect(spanRect(c.corner1, c.corner2));
        cov.paint(target, origin, c.color, c.mode);
    }
    void operator()(const EllipseCall &c) const { drawEllipse(c, target, origin, area); }
    void operator()(const TextCall &c) const { drawText(c, target, origin, area); }
    void operator()(const ImageCall &c) const { drawImage(c, target, origin, area); }
    void operator()(const BlitCall &c) const
    {
        drawPixels(c.pixels, QRect(c.dest, c.pixels.size()), DrawMode::CopyPen, target, origin, area);
    }
};

} // namespace

// QRect built from two points includes both, so equal corners give one pixel, and (47,15) with
// (49,0) gives 3 by 16.
QRect cornerRect(const QPoint &a, const QPoint &b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QRect bounds(const DrawCall &call)
{
    return std::visit(Bounds{}, call);
}

std::optional<QRect> solidArea(const DrawCall &call)
{
    // XOR is refused because what lies below still shows in the result.
    if (const auto *box = std::get_if<FilledBoxCall>(&call)) {
        if (box->mode != DrawMode::CopyPen)
            return std::nullopt;
        return spanRect(box->corner1, box->corner2);
    }
    const auto *line = std::get_if<LineCall>(&call);
    if (!line || line->mode != DrawMode::CopyPen || line->from == line->to)
        return std::nullopt;
    // As coverLine paints them: the end point left out, the pen across.
    const int a = penBefore(line->penWidth);
    const int b = penAfter(line->penWidth);
    const QPoint p = line->from;
    const QPoint q = line->to;
    if (p.y() == q.y()) {
        const int x1 = p.x() < q.x() ? p.x() : q.x() + 1;
        const int x2 = p.x() < q.x() ? q.x() - 1 : p.x();
        return QRect(QPoint(x1, p.y() - a), QPoint(x2, p.y() + b));
    }
    if (p.x() == q.x()) {
        const int y1 = p.y() < q.y() ? p.y() : q.y() + 1;
        const int y2 = p.y() < q.y() ? q.y() - 1 : p.y();
        return QRect(QPoint(p.x() - a, y1), QPoint(p.x() + b, y2));
    }
    return std::nullopt;
}

void draw(const DrawCall &call, QImage &target, const QPoint &origin, const QRect &clip)
{
    // An empty clip, or a call wholly outside the image, ends here before any mask is allocated.
    const QRect area = clip & QRect(origin, target.size()) & bounds(call);
    if (area.isEmpty())
        return;
    std::visit(Draw{target, origin, area}, call);
}

} // namespace platform::raster
