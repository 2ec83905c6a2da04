#include "platform/gfx/surface.h"

#include "platform/gfx/imagebackend.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/recordingbackend.h"

#include <QFontMetricsF>
#include <QStringList>

#include <cmath>
#include <utility>
#include <vector>

namespace platform {

namespace {

int toPixel(double v)
{
    return int(std::floor(v + 0.5));
}

QPoint toPixel(const QPointF &p)
{
    return {toPixel(p.x()), toPixel(p.y())};
}

QStringList textLines(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    return t.split(QLatin1Char('\n'));
}

} // namespace

namespace {

// Font and measurements of one font spec.
struct FontMeasure {
    QFont font;
    QFontMetricsF fm;
    int ascent = 0;
    int lineHeight = 0;
    double averageWidth = 0;

    FontMeasure(const FontSpec &spec, double dpi)
        : font(pinnedFont(spec, dpi))
        , fm(font)
    {
        // Whole pixels above and below the baseline: the layouts count lines
        // in whole pixels.
        ascent = int(std::ceil(fm.ascent() - 1e-6));
        lineHeight = ascent + int(std::ceil(fm.descent() - 1e-6));
        averageWidth = weightedAverageWidth();
    }

    // The average character width by the letter frequencies of English text
    // (lower-case letters and the blank, weights per thousand). The faces
    // the listings name give this as their average width; the stand-in
    // faces have the same advances but state a wider average over all their
    // glyphs, which would push print columns off the paper.
    double weightedAverageWidth() const
    {
        static const int kWeights[] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                       56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2};
        double sum = 166 * fm.horizontalAdvance(QLatin1Char(' '));
        for (int i = 0; i < 26; ++i)
            sum += kWeights[i] * fm.horizontalAdvance(QLatin1Char(char('a' + i)));
        return sum / 1000.0;
    }

    int width(const QString &line) const { return int(std::ceil(fm.horizontalAdvance(line) - 1e-6)); }
};

} // namespace

// The measurements of the current font, and of every font used before on
// this surface: listings switch weight and slant on every line, and making
// a font's measurements afresh each time would cost more than the drawing.
struct Surface::Metrics : FontMeasure {
    FontSpec spec;
    std::vector<std::pair<FontSpec, FontMeasure>> measured;

    Metrics(const FontSpec &font, double dpi)
        : FontMeasure(font, dpi)
        , spec(font)
    {
        measured.emplace_back(font, *this);
    }

    void select(const FontSpec &font, double dpi)
    {
        for (const auto &[known, measure] : measured)
            if (known == font) {
                static_cast<FontMeasure &>(*this) = measure;
                spec = font;
                return;
            }
        measured.emplace_back(font, FontMeasure(font, dpi));
        static_cast<FontMeasure &>(*this) = measured.back().second;
        spec = font;
    }
};

Surface::Surface(std::unique_ptr<SurfaceBackend> backend, QObject *parent)
    : QObject(parent)
    , m_backend(std::move(backend))
{
}

Surface::~Surface() = default;

std::unique_ptr<Surface> Surface::createImage(const QSize &size)
{
    return std::make_unique<Surface>(std::make_unique<ImageBackend>(size));
}

std::unique_ptr<Surface> Surface::createRecording(const QSize &size)
{
    return std::make_unique<Surface>(std::make_unique<RecordingBackend>(size));
}

void Surface::resize(const QSize &size)
{
    if (size == m_backend->size())
        return;
    m_backend->resize(size);
    emit resized(m_backend->size());
    emit changed(QRect());
}

void Surface::setFont(const FontSpec &font)
{
    if (font == m_font)
        return;
    m_font = font;
}

void Surface::setFontName(const QString &name)
{
    FontSpec f = m_font;
    f.name = name;
    setFont(f);
}

void Surface::setFontSize(double points)
{
    FontSpec f = m_font;
    f.size = points;
    setFont(f);
}

void Surface::setFontWeight(int weight)
{
    FontSpec f = m_font;
    f.weight = weight;
    setFont(f);
}

void Surface::setFontItalic(bool italic)
{
    FontSpec f = m_font;
    f.italic = italic;
    setFont(f);
}

const Surface::Metrics &Surface::metrics() const
{
    if (!m_metrics)
        m_metrics = std::make_unique<Metrics>(m_font, m_backend->dotsPerInch());
    else if (!(m_metrics->spec == m_font))
        m_metrics->select(m_font, m_backend->dotsPerInch());
    return *m_metrics;
}

double Surface::TextWidth(const QString &text) const
{
    int widest = 0;
    for (const QString &line : textLines(text))
        widest = std::max(widest, metrics().width(line));
    return widest;
}

double Surface::TextHeight(const QString &text) const
{
    return double(metrics().lineHeight) * textLines(text).size();
}

double Surface::averageCharWidth() const
{
    return metrics().averageWidth;
}

void Surface::print(const QString &text, LineEnd end)
{
    const QStringList lines = textLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            newLine();
        printRun(lines.at(i));
    }
    if (end == LineEnd::Yes)
        newLine();
}

void Surface::printRun(const QString &text)
{
    if (text.isEmpty())
        return;
    const Metrics &m = metrics();
    beforeText(m.lineHeight);
    TextCall call;
    call.topLeft = QPoint(toPixel(m_x), toPixel(m_y));
    call.text = text;
    call.spec = m_font;
    call.font = m.font;
    call.size = QSize(m.width(text), m.lineHeight);
    call.ascent = m.ascent;
    call.color = m_foreColor;
    if (!m_fontTransparent)
        call.background = m_backColor;
    call.mode = m_drawMode;
    emitDraw(call);
    m_x += call.size.width();
}

void Surface::newLine()
{
    m_x = 0;
    m_y += metrics().lineHeight;
}

void Surface::tab(int column)
{
    const double x = std::max(0, column - 1) * averageCharWidth();
    // A small tolerance: a text that ends exactly on the column boundary
    // has not passed it.
    if (m_x > x + 1e-6)
        newLine();
    m_x = x;
}

void Surface::Cls()
{
    m_deferred = nullptr;
    m_backend->clear(m_backColor);
    m_x = 0;
    m_y = 0;
    emit changed(QRect());
}

void Surface::line(const QPointF &from, const QPointF &to, std::optional<QColor> color)
{
    emitDraw(LineCall{toPixel(from), toPixel(to), color.value_or(m_foreColor), m_penWidth, m_drawMode});
    m_x = to.x();
    m_y = to.y();
}

void Surface::box(const QPointF &corner1, const QPointF &corner2, std::optional<QColor> color)
{
    emitDraw(BoxCall{toPixel(corner1), toPixel(corner2), color.value_or(m_foreColor), m_penWidth, m_drawMode});
    m_x = corner2.x();
    m_y = corner2.y();
}

void Surface::filledBox(const QPointF &corner1, const QPointF &corner2, std::optional<QColor> color)
{
    emitDraw(FilledBoxCall{toPixel(corner1), toPixel(corner2), color.value_or(m_foreColor), m_drawMode});
    m_x = corner2.x();
    m_y = corner2.y();
}

void Surface::pset(const QPointF &point, std::optional<QColor> color)
{
    const QPoint p = toPixel(point);
    emitDraw(FilledBoxCall{p, p, color.value_or(m_foreColor), m_drawMode});
    m_x = point.x();
    m_y = point.y();
}

void Surface::circle(const QPointF &centre, double radius, std::optional<QColor> color, double aspect)
{
    if (aspect <= 0)
        aspect = 1.0;
    EllipseCall call;
    call.centre = centre;
    call.radiusX = aspect < 1.0 ? radius : radius / aspect;
    call.radiusY = aspect < 1.0 ? radius * aspect : radius;
    call.color = color.value_or(m_foreColor);
    call.penWidth = m_penWidth;
    if (m_fillStyle == FillStyle::Solid)
        call.fill = m_fillColor;
    call.mode = m_drawMode;
    emitDraw(call);
    m_x = centre.x();
    m_y = centre.y();
}

void Surface::paintPicture(const QImage &picture, const QPointF &topLeft)
{
    paintPicture(picture, QRectF(topLeft, QSizeF(picture.size())), QRect());
}

void Surface::paintPicture(const QImage &picture, const QRectF &target, const QRect &source)
{
    if (picture.isNull())
        return;
    const QRect src = source.isEmpty() ? picture.rect() : source;
    const QPoint tl = toPixel(target.topLeft());
    const QRect dst(tl, QSize(toPixel(target.width()), toPixel(target.height())));
    if (dst.isEmpty())
        return;
    emitDraw(ImageCall{dst, picture, src, m_drawMode});
}

void Surface::copyBlock(const Surface &source, const QRect &sourceRect, const QPoint &dest)
{
    // Only the part that lies on the source is copied, to where it belongs.
    const QRect wanted = sourceRect.normalized();
    const QRect rect = wanted & QRect(QPoint(0, 0), source.size());
    if (rect.isEmpty())
        return;
    emitDraw(BlitCall{source.name(), rect, dest + (rect.topLeft() - wanted.topLeft()), source.grab(rect)});
}

QImage Surface::grab(const QRect &rect) const
{
    const QRect whole(QPoint(0, 0), m_backend->size());
    const QRect r = rect.isNull() ? whole : rect.normalized() & whole;
    if (r.isEmpty())
        return QImage();
    // The picture is the same whether its deferred parts are drawn now or
    // later: a grab draws them as the window would.
    const_cast<Surface *>(this)->drawDeferred(r);
    return m_backend->grab(r);
}

void Surface::drawDeferred(const QRect &area)
{
    if (!m_deferred || m_drawingDeferred)
        return;
    const QRect r = area.normalized() & QRect(QPoint(0, 0), m_backend->size());
    if (r.isEmpty())
        return;
    const DrawingState caller = drawingState();
    m_drawingDeferred = true;
    m_deferred->drawWithin(*this, r);
    m_drawingDeferred = false;
    m_backend->setClip(QRect());
    setDrawingState(caller);
}

void Surface::setRetainedBand(const QRect &band)
{
    drawDeferred(band);
    m_backend->setRetainedBand(band);
}

void Surface::render(QPainter &painter, const QRect &region)
{
    drawDeferred(region);
    m_backend->render(painter, region);
}

void Surface::setClip(const QRect &clip)
{
    m_backend->setClip(clip);
}

Surface::DrawingState Surface::drawingState() const
{
    return {m_x, m_y, m_foreColor, m_backColor, m_fillColor, m_fillStyle, m_drawMode, m_penWidth, m_fontTransparent, m_font};
}

void Surface::setDrawingState(const DrawingState &state)
{
    m_x = state.x;
    m_y = state.y;
    m_foreColor = state.foreColor;
    m_backColor = state.backColor;
    m_fillColor = state.fillColor;
    m_fillStyle = state.fillStyle;
    m_drawMode = state.drawMode;
    m_penWidth = state.penWidth;
    m_fontTransparent = state.fontTransparent;
    setFont(state.font);
}

void Surface::emitDraw(const DrawCall &call)
{
    // What a deferred part draws there lies under this call.
    if (m_deferred && !m_drawingDeferred)
        drawDeferred(raster::bounds(call));
    m_backend->draw(call);
    // Only where the call can have drawn: a value painted in place repaints
    // its own few pixels of the window, not the whole view.
    const QRect area = raster::bounds(call) & QRect(QPoint(0, 0), m_backend->size());
    if (!area.isEmpty())
        emit changed(area);
}

} // namespace platform
