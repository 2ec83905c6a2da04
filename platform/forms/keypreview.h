#pragma once
// Key preview: a window sees the keys of the controls inside it before
// they do, with the key code and shift state of platform::keys, and may
// swallow them.

#include <QString>

#include <functional>

class QWidget;

namespace platform {

struct KeyMessage {
    enum class Kind { Down, Up };
    Kind kind = Kind::Down;
    int keyCode = 0; // key code (platform/forms/keycodes.h); set to 0 to swallow the key
    int shift = 0;   // keys::ShiftMask, CtrlMask, AltMask bits
    QString text;    // the characters the key types, on Down
    QWidget *receiver = nullptr; // the control the key is for
};

using KeyHandler = std::function<void(KeyMessage &message)>;

// Installs the preview on window (replacing an earlier one). It covers the
// controls inside window, and those docked in later, but not other windows'
// controls: not those of a window with a preview of its own docked inside,
// nor those of owned windows.
void setKeyPreview(QWidget &window, KeyHandler handler);
void removeKeyPreview(QWidget &window);
bool hasKeyPreview(const QWidget &window);

} // namespace platform
