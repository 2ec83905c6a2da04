#pragma once
// The frame a window asks for. A window that names the parts of its title
// bar it wants (a title, a close box) and no minimise or maximise box gets
// just those: without Qt's customise hint the desktop draws its full frame,
// minimise and maximise boxes included, on a fixed dialog or a message box
// that has no use for them.

#include <Qt>

class QCoreApplication;

namespace platform {

// flags with what a fixed window needs for the desktop to draw only the
// parts it names; other windows' flags as they are.
[[nodiscard]] Qt::WindowFlags askedFrame(Qt::WindowFlags flags);

// From now on every window of app is framed as askedFrame says before it is
// first shown. Once per program (useQtDialogs does it).
void keepFramesAsAsked(QCoreApplication &app);

} // namespace platform
