/*
 * Keeps the one provider slot that dialogs() reads, and holds the provider a program without
 * windows falls back on. The two setters hand the slot a default or an installed provider and
 * return what it gives back; MsgBox packs its arguments into a request and sends it to whichever
 * provider is current at that moment.
 */
#include "platform/dialogs/dialogs.h"

#include "platform/dialogs/serviceslot.h"

#include <cstdio>

namespace platform {

namespace {

// A program without windows (a command-line tool) has nobody to click: the
// message goes to standard error, so nothing is lost, and every question is
// answered as its cancel would be.
class StandardErrorDialogs final : public DialogProvider {
public:
    MsgAnswer messageBox(const MessageBoxRequest &request) override
    {
        // The texts are passed as arguments to a fixed format, so a percent sign in a message is
        // printed as it stands.
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.text));
        switch (request.buttons) {
        // YesNo and AbortRetryIgnore have no Cancel among their answers, so No and Abort stand in
        // for it; a plain OK box has only OK to give.
        case MsgButtons::OK: return MsgAnswer::OK;
        case MsgButtons::YesNo: return MsgAnswer::No;
        case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
        case MsgButtons::OKCancel:
        case MsgButtons::YesNoCancel:
        case MsgButtons::RetryCancel: return MsgAnswer::Cancel;
        }
        // Reached only by a value outside the enumeration, since each named one returns above.
        return MsgAnswer::Cancel;
    }
    std::optional<FileDialogResult> openFile(const FileDialogRequest &) override { return std::nullopt; }
    std::optional<FileDialogResult> saveFile(const FileDialogRequest &) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString &, const QString &, QWidget *) override { return std::nullopt; }
    std::optional<QColor> chooseColor(const QColor &, QWidget *) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont &, QWidget *) override { return std::nullopt; }
    void showHelp(const QString &helpFile, const QString &topic, int) override
    {
        std::fprintf(stderr, "Help %s, %s: no window to show it in\n", qPrintable(helpFile), qPrintable(topic));
    }
    void openDocument(const QString &fileName, QWidget *) override
    {
        std::fprintf(stderr, "%s: no window to show it in\n", qPrintable(fileName));
    }
    int runModal(QDialog &) override { return 0; } // rejected, as a closed window
};

ServiceSlot<DialogProvider> &providers()
{
    // Must stay ahead of the slot, which takes it on construction: statics are destroyed in
    // reverse order, so the fallback outlives the slot.
    static StandardErrorDialogs withoutWindows;
    static ServiceSlot<DialogProvider> slot(withoutWindows);
    return slot;
}

} // namespace

DialogProvider &dialogs()
{
    return providers().current();
}

DialogProvider *setDefaultDialogProvider(DialogProvider *provider)
{
    return providers().setDefault(provider);
}

DialogProvider *setDialogProvider(DialogProvider *provider)
{
    return providers().install(provider);
}

MsgAnswer MsgBox(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title)
{
    MessageBoxRequest request;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    // The default argument already gives the program's name; this catches a caller that passes an
    // empty title.
    request.title = title.isEmpty() ? kAppTitle : title;
    return dialogs().messageBox(request);
}

} // namespace platform
