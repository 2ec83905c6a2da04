#include "viewer/ui/printing.h"

#include "platform/dialogs/dialogs.h"
#include "platform/print/printform.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace morvend {

namespace {

void tell(QWidget *owner, const QString &text)
{
    platform::MessageBoxRequest box;
    box.text = text;
    box.title = QStringLiteral("Morvend");
    box.owner = owner;
    platform::dialogs().messageBox(box);
}

void failed(QWidget *owner, const QString &why, const std::function<void()> &done)
{
    tell(owner, QStringLiteral("Print command Error: ") + why);
    if (done)
        done();
}

} // namespace

void printFromViewer(QWidget *helpPicture, QWebEngineView *view, QWidget *owner, std::function<void()> done)
{
    if (helpPicture && helpPicture->isVisible()) {
        // printFormOrSavePdf tells its own failures.
        const platform::PrintOutcome printed =
            platform::printFormOrSavePdf(*helpPicture, QStringLiteral("Morvend help.pdf"));
        (void)printed;
        if (view)
            view->setFocus();
        if (done)
            done();
        return;
    }
    if (!view || !view->page() || view->url().isEmpty()) {
        tell(owner, kPrintDisabled);
        failed(owner, QStringLiteral("no course page is shown."), done);
        return;
    }
    // The page prints through the print dialog: the student picks the
    // printer (or a PDF file, which the dialog offers with no printer
    // installed), the copies and the pages, or cancels.
    auto printer = std::make_shared<QPrinter>(QPrinterInfo::defaultPrinter());
    QPrintDialog dialog(printer.get(), owner);
    dialog.setObjectName(QStringLiteral("printDialog"));
    const int answer = platform::dialogs().runModal(dialog);
    // The keys go back to the page (Alt+Q, the page keys), not to wherever
    // the window system left them when the dialog closed.
    view->window()->activateWindow();
    view->setFocus();
    if (answer != QDialog::Accepted) {
        if (done)
            done();
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        // A PDF file picked in the dialog is written by the engine itself,
        // its text kept as text, with the dialog's page layout and pages.
        *connection = QObject::connect(view->page(), &QWebEnginePage::pdfPrintingFinished, view,
                                       [connection, owner, done](const QString &path, bool ok) {
                                           QObject::disconnect(*connection);
                                           if (!ok)
                                               failed(owner, QStringLiteral("%1 could not be written.").arg(path), done);
                                           else if (done)
                                               done();
                                       });
        view->page()->printToPdf(printer->outputFileName(), printer->pageLayout(), printer->pageRanges());
        return;
    }
    *connection = QObject::connect(view, &QWebEngineView::printFinished, view,
                                   [printer, connection, owner, done](bool ok) {
                                       QObject::disconnect(*connection);
                                       if (!ok)
                                           failed(owner, QStringLiteral("the printer did not take the page."), done);
                                       else if (done)
                                           done();
                                   });
    view->print(printer.get());
}

} // namespace morvend
