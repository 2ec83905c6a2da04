#include "simulator/ladder/scan/scanmessage.h"

#include "platform/dialogs/dialogs.h"

namespace varnholt {

void showScanMessage(const QString &text)
{
    platform::MessageBoxRequest box;
    box.text = text;
    box.icon = platform::MsgIcon::Exclamation;
    platform::dialogs().messageBox(box);
}

} // namespace varnholt
