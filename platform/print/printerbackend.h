#pragma once
// The system printer as a page backend: drawing calls are painted onto the
// pages of a print job in the printer's device pixels, origin at the
// top-left corner of the printable area. The first output after the start
// or after the end of a job opens a job. Printers have no XOR pen: XOR
// calls are painted like copy calls. A job that fails is discarded (its
// page count starts again at 1), so the next job begins on a fresh page.

#include "platform/gfx/surfacebackend.h"
#include "platform/print/printersurface.h"

#include <QPainter>

#include <memory>

class QPrinter;

namespace platform {

class PrinterBackend : public PageBackend {
public:
    explicit PrinterBackend(std::unique_ptr<QPrinter> printer);
    ~PrinterBackend() override;

    // The printer, for settings between jobs (output file of a PDF printer...).
    QPrinter &printer() { return *m_printer; }
    bool jobOpen() const { return m_painter.isActive(); }

    QSize size() const override;
    void resize(const QSize &) override {}
    double dotsPerInch() const override;
    void clear(const QColor &) override {}
    void draw(const DrawCall &call) override;
    QImage grab(const QRect &rect) const override;
    void render(QPainter &, const QRect &) override {}

    int pageNumber() const override { return m_page; }
    void newPage() override;
    void endJob() override;
    double paperHeight() const override;
    QString error() const override { return m_error; }
    void clearError() override { m_error.clear(); }

private:
    bool openJob();
    // Records error and discards the open job, if any.
    void failJob(const QString &error);

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    int m_page = 1;
    QString m_error;
};

// The desktop's default printer at its full resolution, as a page surface.
[[nodiscard]] std::unique_ptr<PrinterSurface> defaultPrinterSurface();
// A given printer (a PDF printer in tests) as a page surface, which owns it.
[[nodiscard]] std::unique_ptr<PrinterSurface> printerSurfaceFor(std::unique_ptr<QPrinter> printer);

} // namespace platform
