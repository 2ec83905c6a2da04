/*
 * Folds the held buttons into one bit mask: left with middle gives 1 | 4 = 5.
 */
#include "platform/controls/keycodes.h"

namespace platform {

int mouseButtonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? kMouseLeft : 0) | (buttons & Qt::RightButton ? kMouseRight : 0)
         | (buttons & Qt::MiddleButton ? kMouseMiddle : 0);
}

} // namespace platform
