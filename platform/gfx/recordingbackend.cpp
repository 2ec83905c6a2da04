/*
 * Turns drawing calls into lines of text and plays a simple print job around them. Draws and page
 * changes first pass through output(), which opens the job, or refuses once an error is set; only
 * accepted ones reach the log. Clearing and resizing skip that gate and are logged in any state.
 * No pixels are kept, so reading back or rendering yields just the last clear colour.
 */
#include "platform/gfx/recordingbackend.h"

#include <QPainter>

namespace platform {

namespace {

QString pt(const QPoint &p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

// Six significant digits without trailing zeros: 8.0 is logged as 8 and 7.2 as 7.2, which hides
// tiny rounding differences.
QString num(double v)
{
    return QString::number(v, 'g', 6);
}

QString colour(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

// Lists only what differs from a one-pixel copy pen, so the usual case adds nothing. Calls without
// a pen width pass 1.
QString pen(int width, DrawMode mode)
{
    QString s;
    if (width != 1)
        s += QStringLiteral(" w%1").arg(width);
    if (mode == DrawMode::XorPen)
        s += QStringLiteral(" xor");
    return s;
}

QString sum(const QImage &image)
{
    // One common format makes the checksum depend on the colours and not on how the picture was
    // stored. At four bytes a pixel the rows have no padding that could disturb it.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    quint16 s = qChecksum(QByteArrayView(reinterpret_cast<const char *>(rgb.constBits()), rgb.sizeInBytes()));
    return QString::number(s, 16);
}

// std::visit needs an overload for every call type, so a new type in DrawCall does not compile
// until it has a line format here.
struct Describe {
    QString operator()(const LineCall &c) const
    {
        return QStringLiteral("line %1 %2 %3").arg(pt(c.from), pt(c.to), colour(c.color)) + pen(c.penWidth, c.mode);
    }
    QString operator()(const BoxCall &c) const
    {
        return QStringLiteral("box %1 %2 %3").arg(pt(c.corner1), pt(c.corner2), colour(c.color))
               + pen(c.penWidth, c.mode);
    }
    QString operator()(const FilledBoxCall &c) const
    {
        return QStringLiteral("fill %1 %2 %3").arg(pt(c.corner1), pt(c.corner2), colour(c.color)) + pen(1, c.mode);
    }
    QString operator()(const EllipseCall &c) const
    {
        QString s = QStringLiteral("ellipse %1,%2 r%3x%4 %5")
                        .arg(num(c.centre.x()), num(c.centre.y()), num(c.radiusX), num(c.radiusY), colour(c.color));
        if (c.fill)
            s += QStringLiteral(" fill ") + colour(*c.fill);
        return s + pen(c.penWidth, c.mode);
    }
    QString operator()(const TextCall &c) const
    {
        QString s = QStringLiteral("text %1 \"%2\" %3 %4 %5 %6")
                        .arg(pt(c.topLeft), c.text, c.spec.name, num(c.spec.size))
                        .arg(c.spec.weight)
                        .arg(colour(c.color));
        if (c.spec.italic)
            s += QStringLiteral(" italic");
        if (c.background)
            s += QStringLiteral(" back ") + colour(*c.background);
        return s + pen(1, c.mode);
    }
    QString operator()(const ImageCall &c) const
    {
        return QStringLiteral("picture %1 %2x%3 from %4 %5x%6 sum %7")
                   .arg(pt(c.target.topLeft()))
                   .arg(c.target.width())
                   .arg(c.target.height())
                   .arg(pt(c.source.topLeft()))
                   .arg(c.source.width())
                   .arg(c.source.height())
                   .arg(sum(c.image))
               + pen(1, c.mode);
    }
    QString operator()(const BlitCall &c) const
    {
        // The copied pixels themselves are not logged. A source without a name shows as ? so that
        // the line keeps its number of fields.
        return QStringLiteral("copy %1 %2 %3x%4 to %5")
            .arg(c.sourceName.isEmpty() ? QStringLiteral("?") : c.sourceName, pt(c.sourceRect.topLeft()))
            .arg(c.sourceRect.width())
            .arg(c.sourceRect.height())
            .arg(pt(c.dest));
    }
};

} // namespace

RecordingBackend::RecordingBackend(const QSize &size, double dotsPerInch, double paperHeight)
    : m_size(size)
    , m_dpi(dotsPerInch)
    , m_paperHeight(paperHeight > 0 ? paperHeight : size.height())
{
}

QString RecordingBackend::describe(const DrawCall &call)
{
    return std::visit(Describe{}, call);
}

bool RecordingBackend::output()
{
    // A planned failure strikes once: it becomes the current error, and the call that met it is
    // not logged. After one draw, a failing draw adds just abortjob, and later draws add nothing
    // until clearError().
    if (!m_pendingFailure.isEmpty()) {
        m_error = m_pendingFailure;
        m_pendingFailure.clear();
        // As a printer does: the failed job is thrown away.
        if (m_jobOpen)
            m_calls << QStringLiteral("abortjob");
        m_jobOpen = false;
        m_page = 1;
    }
    if (!m_error.isEmpty())
        return false;
    m_jobOpen = true;
    return true;
}

void RecordingBackend::resize(const QSize &size)
{
    m_size = size;
    m_calls << QStringLiteral("size %1x%2").arg(size.width()).arg(size.height());
}

void RecordingBackend::clear(const QColor &color)
{
    m_clearColor = color;
    m_calls << QStringLiteral("cls ") + colour(color);
}

void RecordingBackend::draw(const DrawCall &call)
{
    if (output())
        m_calls << describe(call);
}

QImage RecordingBackend::grab(const QRect &rect) const
{
    // Earlier draws do not show here, so a block copied from such a surface is one flat colour.
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(m_clearColor);
    return image;
}

void RecordingBackend::render(QPainter &painter, const QRect &region)
{
    painter.fillRect(QRect(QPoint(0, 0), region.size()), m_clearColor);
}

void RecordingBackend::newPage()
{
    // Must run before the page is counted, since a failure sets the page back to 1. The first page
    // change of a job logs newpage 2.
    if (!output())
        return;
    ++m_page;
    m_calls << QStringLiteral("newpage %1").arg(m_page);
}

void RecordingBackend::endJob()
{
    // After an error the job has already been closed by output(). A failure still pending is left
    // for the next draw or page.
    if (!m_error.isEmpty())
        return;
    // A job in which nothing was output leaves no endjob line.
    if (m_jobOpen)
        m_calls << QStringLiteral("endjob");
    m_jobOpen = false;
    m_page = 1;
}

} // namespace platform
