#include "platform/print/printerbackend.h"

#include "platform/gfx/raster.h"

#include <QFile>
#include <QPrinter>

namespace platform {

namespace {

struct Paint {
    QPainter &p;

    void operator()(const LineCall &c) const
    {
        p.setPen(QPen(c.color, c.penWidth, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c.from, c.to);
    }
    void operator()(const BoxCall &c) const
    {
        p.setPen(QPen(c.color, c.penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(raster::cornerRect(c.corner1, c.corner2));
    }
    void operator()(const FilledBoxCall &c) const { p.fillRect(raster::cornerRect(c.corner1, c.corner2), c.color); }
    void operator()(const EllipseCall &c) const
    {
        p.setPen(QPen(c.color, c.penWidth));
        p.setBrush(c.fill ? QBrush(*c.fill) : QBrush(Qt::NoBrush));
        p.drawEllipse(c.centre, c.radiusX, c.radiusY);
    }
    void operator()(const TextCall &c) const
    {
        if (c.background)
            p.fillRect(QRect(c.topLeft, c.size), *c.background);
        p.setFont(c.font);
        p.setPen(c.color);
        p.drawText(QPointF(c.topLeft.x(), c.topLeft.y() + c.ascent), c.text);
    }
    void operator()(const ImageCall &c) const { p.drawImage(c.target, c.image, c.source); }
    void operator()(const BlitCall &c) const { p.drawImage(c.dest, c.pixels); }
};

} // namespace

PrinterBackend::PrinterBackend(std::unique_ptr<QPrinter> printer)
    : m_printer(std::move(printer))
{
}

PrinterBackend::~PrinterBackend()
{
    // A job still open when the program ends goes to the spooler.
    if (m_painter.isActive())
        m_painter.end();
}

QSize PrinterBackend::size() const
{
    return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).size();
}

double PrinterBackend::dotsPerInch() const
{
    return m_printer->resolution();
}

double PrinterBackend::paperHeight() const
{
    return m_printer->pageLayout().fullRectPixels(m_printer->resolution()).height();
}

bool PrinterBackend::openJob()
{
    if (!m_error.isEmpty())
        return false;
    if (m_painter.isActive())
        return true;
    if (!m_painter.begin(m_printer.get())) {
        const QString where = m_printer->outputFormat() == QPrinter::PdfFormat ? m_printer->outputFileName()
                                                                                : m_printer->printerName();
        m_error = where.isEmpty() ? QStringLiteral("Unable to start the print job: no printer.")
                                  : QStringLiteral("Unable to start the print job on %1.").arg(where);
        return false;
    }
    m_page = 1;
    return true;
}

void PrinterBackend::failJob(const QString &error)
{
    m_error = error;
    // What the printer holds of this job is incomplete: it is thrown away, so
    // that the next listing starts on a fresh page of a job of its own
    // instead of being painted over the failed page.
    if (m_painter.isActive()) {
        const bool discarded = m_printer->abort();
        m_painter.end();
        if (!discarded && m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty())
            QFile::remove(m_printer->outputFileName());
    }
    m_page = 1;
}

void PrinterBackend::draw(const DrawCall &call)
{
    if (!openJob())
        return;
    m_painter.save();
    std::visit(Paint{m_painter}, call);
    m_painter.restore();
}

QImage PrinterBackend::grab(const QRect &rect) const
{
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void PrinterBackend::newPage()
{
    if (!openJob())
        return;
    if (!m_printer->newPage()) {
        failJob(QStringLiteral("The printer could not start a new page."));
        return;
    }
    ++m_page;
}

void PrinterBackend::endJob()
{
    if (!m_error.isEmpty()) {
        failJob(m_error);
        return;
    }
    if (m_painter.isActive() && !m_painter.end())
        m_error = QStringLiteral("The print job could not be finished.");
    m_page = 1;
}

std::unique_ptr<PrinterSurface> defaultPrinterSurface()
{
    return printerSurfaceFor(std::make_unique<QPrinter>(QPrinter::HighResolution));
}

std::unique_ptr<PrinterSurface> printerSurfaceFor(std::unique_ptr<QPrinter> printer)
{
    return std::make_unique<PrinterSurface>(std::make_unique<PrinterBackend>(std::move(printer)));
}

} // namespace platform
