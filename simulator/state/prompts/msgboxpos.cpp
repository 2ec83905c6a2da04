/*
 * Turns a prompt and its placement into a message box request and hands it to the platform's
 * dialogs; the request is built separately, so it can be had without opening a box.
 */
#include "simulator/state/prompts/msgboxpos.h"

namespace varnholt {

platform::MessageBoxRequest msgBoxPosRequest(const QString &prompt, platform::MsgButtons buttons,
                                             platform::MsgIcon icon, const QString &title, QWidget *owner,
                                             BoxAxis x, BoxAxis y, bool foreground)
{
    platform::MessageBoxRequest request;
    request.text = prompt;
    request.title = title.isEmpty() ? platform::kAppTitle : title;
    request.buttons = buttons;
    request.icon = icon;
    request.owner = owner;
    request.foreground = foreground;
    // Offsets count from the owner's corner, so without an owner both are dropped, even the
    // default 100 and 80.
    if (owner) {
        request.offsetX = x.offset;
        request.offsetY = y.offset;
    }
    return request;
}

platform::MsgAnswer MsgBoxPos(const QString &prompt, platform::MsgButtons buttons, platform::MsgIcon icon,
                              const QString &title, QWidget *owner, BoxAxis x, BoxAxis y, bool foreground)
{
    return platform::dialogs().messageBox(msgBoxPosRequest(prompt, buttons, icon, title, owner, x, y, foreground));
}

} // namespace varnholt
