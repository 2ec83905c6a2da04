#include "viewer/ui/printing.h"

#include "platform/dialogs/dialogs.h"
#include "platform/print/printform.h"

#include <QFileInfo>
#include <QPointer>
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
        if (done)
            done();
        return;
    }
    if (!view || !view->page() || view->url().isEmpty()) {
        tell(owner, kPrintDisabled);
        failed(owner, QStringLiteral("no course page is shown."), done);
        return;
    }
    QPointer<QWebEngineView> target(view);
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        auto printer = std::make_shared<QPrinter>(QPrinterInfo::defaultPrinter());
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(view, &QWebEngineView::printFinished, view,
                                       [printer, connection, owner, done](bool ok) {
                                           QObject::disconnect(*connection);
                                           if (!ok)
                                               failed(owner, QStringLiteral("the printer did not take the page."), done);
                                           else if (done)
                                               done();
                                       });
        view->print(printer.get());
        return;
    }
    platform::MessageBoxRequest instead;
    instead.text = platform::kNoPrinterText + QStringLiteral(" Save as PDF… instead?");
    instead.title = QStringLiteral("Morvend");
    instead.buttons = platform::MsgButtons::YesNo;
    instead.icon = platform::MsgIcon::Question;
    instead.owner = owner;
    if (platform::dialogs().messageBox(instead) != platform::MsgAnswer::Yes) {
        if (done)
            done();
        return;
    }
    platform::FileDialogRequest where;
    where.title = QStringLiteral("Save as PDF…");
    where.filters = {QStringLiteral("PDF Files (*.pdf)|*.pdf")};
    where.defaultExtension = QStringLiteral("pdf");
    where.fileName = QFileInfo(view->url().path()).completeBaseName() + QStringLiteral(".pdf");
    where.owner = owner;
    const auto chosen = platform::dialogs().saveFile(where);
    if (!chosen) {
        if (done)
            done();
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(view->page(), &QWebEnginePage::pdfPrintingFinished, view,
                                   [connection, owner, done](const QString &path, bool ok) {
                                       QObject::disconnect(*connection);
                                       if (!ok)
                                           failed(owner, QStringLiteral("%1 could not be written.").arg(path), done);
                                       else if (done)
                                           done();
                                   });
    view->page()->printToPdf(chosen->path);
}

} // namespace morvend
