#pragma once
// The positioned message box every window uses for its questions and
// warnings: placed at an offset from its owner's top-left corner (the
// windows all ask for 100, 80) or centred on it, per axis; without an owner
// the box opens where the system puts it.

#include "platform/dialogs/dialogs.h"

#include <optional>

class QWidget;

namespace varnholt {

// Where the box goes on one axis: pixels from the owner's corner, or centred.
struct BoxAxis {
    std::optional<int> offset;
    static BoxAxis center() { return {}; }
};

platform::MessageBoxRequest msgBoxPosRequest(const QString &prompt, platform::MsgButtons buttons,
                                             platform::MsgIcon icon, const QString &title, QWidget *owner,
                                             BoxAxis x = {100}, BoxAxis y = {80}, bool foreground = true);

platform::MsgAnswer MsgBoxPos(const QString &prompt, platform::MsgButtons buttons, platform::MsgIcon icon,
                              const QString &title, QWidget *owner, BoxAxis x = {100}, BoxAxis y = {80},
                              bool foreground = true);

} // namespace varnholt
