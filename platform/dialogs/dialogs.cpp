#include "platform/dialogs/dialogs.h"

#include "platform/dialogs/qtdialogs.h"

namespace platform {

namespace {

// The provider in force. Installed providers belong to their installer; the
// Qt provider lives as long as the process.
DialogProvider *g_installed = nullptr;

DialogProvider &qtProvider()
{
    static QtDialogProvider provider;
    return provider;
}

} // namespace

DialogProvider &dialogs()
{
    return g_installed ? *g_installed : qtProvider();
}

DialogProvider *setDialogProvider(DialogProvider *provider)
{
    DialogProvider *previous = g_installed;
    g_installed = provider;
    return previous;
}

MsgAnswer MsgBox(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title)
{
    MessageBoxRequest request;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    request.title = title.isEmpty() ? kAppTitle : title;
    return dialogs().messageBox(request);
}

} // namespace platform
