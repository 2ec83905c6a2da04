/*
 * Installs a key preview that closes a window on Escape; the key code is zeroed before close() so
 * the key is used up.
 */
#include "simulator/organizer/escapekey.h"

#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"

#include <QWidget>

namespace varnholt {

void closeOnEscape(QWidget &window)
{
    platform::setKeyPreview(window, [&window](platform::KeyMessage &key) {
        if (key.kind == platform::KeyMessage::Kind::Down && key.keyCode == platform::keys::Escape) {
            key.keyCode = 0;
            window.close();
        }
    });
}

} // namespace varnholt
