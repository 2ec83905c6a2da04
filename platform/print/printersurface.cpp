#include "platform/print/printersurface.h"

#include "platform/dialogs/dialogs.h"

namespace platform {

PrinterSurface::PrinterSurface(std::unique_ptr<PageBackend> backend, QObject *parent)
    : Surface(std::move(backend), parent)
    , m_pages(static_cast<PageBackend *>(&this->backend()))
{
}

void PrinterSurface::newPage()
{
    m_pages->newPage();
    setCurrentX(0);
    setCurrentY(0);
}

void PrinterSurface::endJob()
{
    m_pages->endJob();
    setCurrentX(0);
    setCurrentY(0);
}

void PrinterSurface::beforeText(double lineHeight)
{
    // A line taller than the page is printed where it is rather than
    // breaking pages for ever.
    if (CurrentY() <= 0 || CurrentY() + lineHeight <= printableHeight())
        return;
    const double x = CurrentX();
    newPage();
    setCurrentX(x);
}

void showSpoolerError(QWidget *owner)
{
    MessageBoxRequest request;
    request.text = kSpoolerErrorText;
    request.title = kAppTitle;
    request.buttons = MsgButtons::OK;
    request.icon = MsgIcon::Exclamation;
    request.helpFile = kSpoolerErrorHelpFile;
    request.helpTopic = kSpoolerErrorHelpTopic;
    request.owner = owner;
    dialogs().messageBox(request);
}

} // namespace platform
