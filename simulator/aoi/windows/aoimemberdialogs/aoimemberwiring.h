#pragma once
// The main window's side of an instruction's two member dialogs: the
// organizer's New Local Tag and New Parameter open New Parameter or Local
// Tag, and after the definition window's Apply an open Properties dialog
// shows the applied entry again. Both dialogs are kept in the main window's
// forms registry under their form names.

#include "simulator/aoi/windows/aoimemberdialogs/memberdialogs.h"

#include <QString>

#include <optional>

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

// The member of an instruction that the ladder's operand names, when the
// routine on view is one of that instruction's ("AOI_Valve_Logic": Valve):
// the instruction and the parameter or local tag, else nullopt. The operand
// names the member by its base, before any "." or "[".
struct InstructionMember {
    QString aoi;
    QString name;
};
[[nodiscard]] std::optional<InstructionMember> instructionMemberOf(const Simulator &sim, const QString &routine,
                                                                   const QString &operand);

// Parameter/Local Tag Properties for that member, shown without blocking and
// owned by owner; EnableIn and EnableOut open with only their description
// open to change.
aoi::frmEdtPL &openMemberProperties(platform::FormRegistry &forms, Simulator &sim, QWidget *owner,
                                    const InstructionMember &member, aoi::MemberDialogHooks hooks);

// After the definition of aoi was applied: an open Properties dialog shows
// the parameter its name box names from the stored definition (the two
// system parameters with only their description editable); a dialog that
// showed a local tag, or a name the definition no longer holds, closes.
// False when no dialog was open.
bool reshowMemberProperties(platform::FormRegistry &forms, const Simulator &sim, const QString &aoi);

// After the monitor view stored a value, style or description of aoi: an
// open Properties dialog of that instruction shows what is stored, keeping
// what the student typed there and has not applied. A dialog of another
// instruction is left alone. False when no such dialog was open.
bool refreshMemberProperties(platform::FormRegistry &forms, const QString &aoi);

} // namespace varnholt
