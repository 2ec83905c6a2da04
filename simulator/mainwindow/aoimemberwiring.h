#pragma once
// The main window's side of an instruction's two member dialogs: the
// organizer's New Local Tag and New Parameter open New Parameter or Local
// Tag. The dialogs are kept in the main window's
// forms registry, so closing the project closes them.

#include "simulator/aoimemberdialogs/memberdialogs.h"

#include <QString>

class QWidget;

namespace platform {
class FormRegistry;
}

namespace varnholt {

class Simulator;

// The usage the organizer's commands preselect.
inline constexpr int kNewLocalTagUsage = 0;
inline constexpr int kNewParameterUsage = 1;

// New Parameter or Local Tag for instruction aoi, shown without blocking
// and owned by owner; any dialog of that kind already open is replaced.
aoi::frmNewPL &openNewMember(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, const QString &aoi,
                             int usage, aoi::MemberDialogHooks hooks);

} // namespace varnholt
