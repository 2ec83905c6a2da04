#pragma once
// What the row menus of both instruction tag views (the monitor view and
// the Edit Tags tab) hand their rows to besides the main window's own
// parts. The main window sets them when it makes the two wirings.

#include "simulator/aoi/windows/aoimemberdialogs/memberdialogs.h"

#include <QString>

#include <functional>

namespace varnholt {

struct AOIRowWindows {
    // What the member dialogs the row menus open ask of the main window.
    aoi::MemberDialogHooks memberHooks;
    // The quick trend of a tag in its scope (unset: Trend is not offered).
    std::function<void(const QString &tag, const QString &scope)> quickTrend;
};

} // namespace varnholt
