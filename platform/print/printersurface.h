#pragma once
// A page surface for printed listings: the drawing calls of
// platform::Surface on the pages of a print job, plus what paper adds.
//
// Coordinates are the page backend's device pixels, origin at the top-left
// corner of the printable area. Text and position work as on any surface
// (print, tab, CurrentX/CurrentY); in addition:
//   - a text that does not fit below the current position starts a new page
//     by itself and continues at its top (same x); such a page gets nothing
//     else from the printer;
//   - page() is the page of the job: 1 on its first page, one more on every
//     new page, whether started by newPage() or by a page break;
//   - newPage() finishes the page, endJob() hands the job to the spooler;
//     both put the position at (0, 0). The next output after endJob() opens
//     a new job starting at page 1;
//   - font, colours and position stay as the last listing left them.
// A failing printer (none installed, spooler stopped, file not writable)
// sets errorText(); from then on output does nothing until clearError().
// The caller reports it with showSpoolerError().
//
// The surface itself needs no printer: a page backend does the drawing, the
// system printer's (platform::defaultPrinterSurface(), printerbackend.h, in
// platform_widgets) or any other, so listings are drawn and tested without
// Qt's printer.
//
//   auto printer = platform::defaultPrinterSurface();
//   printer->setFontName("Arial"); printer->setFontSize(10); printer->setFontBold(true);
//   printer->print("Tags - Project Tag Listing", LineEnd::No);
//   printer->tab(32); printer->print("Value");
//   printer->endJob();
//   if (!printer->ok()) { platform::showSpoolerError(window); printer->clearError(); }

#include "platform/gfx/surface.h"
#include "platform/dialogs/helptopics.h"

class QWidget;

namespace platform {

inline const QString kSpoolerErrorText = QStringLiteral("Print spooler error. Unable to start the print job.");
inline const QString kSpoolerErrorHelpFile = QString(platform::help::kRU5000);
inline const QString kSpoolerErrorHelpTopic =
    platform::help::kSpoolerError.page;

class PrinterSurface : public Surface {
    Q_OBJECT
public:
    explicit PrinterSurface(std::unique_ptr<PageBackend> backend, QObject *parent = nullptr);

    PageBackend &pages() { return *m_pages; }

    int page() const { return m_pages->pageNumber(); }
    void newPage();
    void endJob();

    double printableWidth() const { return width(); }
    double printableHeight() const { return height(); }
    // Full paper height in device pixels, and the twips of one device pixel.
    double paperHeight() const { return m_pages->paperHeight(); }
    double twipsPerPixelY() const { return 1440.0 / dotsPerInch(); }

    bool ok() const { return m_pages->error().isEmpty(); }
    QString errorText() const { return m_pages->error(); }
    void clearError() { m_pages->clearError(); }

protected:
    void beforeText(double lineHeight) override;

private:
    PageBackend *m_pages;
};

// The one message of every print failure, through the dialog provider:
// "Print spooler error. Unable to start the print job.", titled with the
// program's name, a warning icon, OK and Help.
void showSpoolerError(QWidget *owner = nullptr);

} // namespace platform
