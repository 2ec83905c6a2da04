#pragma once
// Bringing another program's window forward on the X desktop, as a student
// would by clicking it: the program that owns it keeps running as it was.

#include <QString>

namespace platform::ipc {

// Which window is meant: the one the process pid shows (its _NET_WM_PID),
// else one whose title begins with titlePrefix (letter case aside). A
// program that names no process on its windows is found by its title
// alone; an empty titlePrefix matches no title.
struct WindowMatch {
    qint64 pid = 0;
    QString titlePrefix;
};

// Asks the desktop of display (empty: DISPLAY) to bring the first window
// that match names forward and give it the keyboard: through the window
// manager when one runs (a minimised window is restored), else by raising
// the window above the others and focusing it. False when there is no X
// display or no such window.
[[nodiscard]] bool activateWindow(const WindowMatch &match, const QString &display = {});

} // namespace platform::ipc
