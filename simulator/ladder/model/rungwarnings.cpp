/*
 * Turns a rung's exceeded limit into its fixed message, any value but TooDeepOfBranching giving
 * the instructions text, and shows it in the platform's message box.
 */
#include "simulator/ladder/model/rungwarnings.h"

#include "platform/dialogs/dialogs.h"

namespace varnholt {

void warnRung(RungWarning warning)
{
    const QString text = warning == RungWarning::TooDeepOfBranching ? QStringLiteral("Too deep of branching!")
                                                                    : QStringLiteral("Too many instructions per rung!");
    platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

} // namespace varnholt
