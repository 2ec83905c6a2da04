#include "simulator/aoi/checkrefusal.h"

#include "platform/dialogs/dialogs.h"

namespace varnholt::aoi {

void showCheckRefusal(const QString &message, const QString &helpTopic, QWidget *owner)
{
    platform::MessageBoxRequest box;
    box.text = message;
    box.icon = platform::MsgIcon::Exclamation;
    box.helpFile = kCheckHelpFile;
    box.helpTopic = helpTopic;
    box.owner = owner;
    // An OK-only box: its answer says nothing the caller acts on.
    (void)platform::dialogs().messageBox(box);
}

} // namespace varnholt::aoi
