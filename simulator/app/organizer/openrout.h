#pragma once
// Opening a routine in the ladder editor: the one path by which the
// organizer, search hits, the cross reference and the start-up's automatic
// opening of the main routine put a routine on view. The caller names the
// routine in Simulator::Routines.Organizer (CurrentProg, CurrentRout,
// LatestProg, LatestRout) first.

#include <QString>
#include <QStringList>

namespace varnholt {

class Simulator;

// What opening a routine asks of the main window.
class RoutineWindow {
public:
    virtual ~RoutineWindow() = default;
    // Work area to the ladder: ladder tab strip shown with this caption, tag
    // views, tag tab strip and scope controls hidden, ladder scrolled home.
    virtual void showLadderMode(const QString &tabCaption) = 0;
    // The data-context selector: hidden for aoiRow 0, else shown at its
    // right-hand position and filled for that row of AOIDefns.
    virtual void showDataContext(int aoiRow) = 0;
    // The Edit menu's items for ladder work (ladderEditItems()).
    virtual void setEditMenu(const QStringList &items) = 0;
    // Lays the window out again, which in ladder mode draws the routine now current.
    virtual void drawRoutine() = 0;
    // The panes docked over the ladder (an Add-On Instruction's tag panes,
    // the cross reference) are closed.
    virtual void closeLadderPanes() {}
    // A shown I/O rack panel pushes its input states into the tags.
    virtual void pushIOPanelInputs() {}
    // Selects the ladder item at the picture's top-left corner as a release
    // of the mouse there would (nothing while the scan runs).
    virtual void selectTopLeft() {}
};

// Waits 100 ms by the clock in force, handling the window thread's events
// meanwhile (timers and input run inside it).
void WaitTicks();

// The Add-On Instruction whose logic a routine name carries ("AOI_My_Valve_Logic"
// gives "My_Valve"); empty for any other routine.
QString AOIName4Rout(const QString &routName);

// The ladder tab's caption for a routine: "MainRoutine - MainProgram"; an
// instruction's routine, which no program lists, names its own part and
// the instruction ("Logic - Pump1" for "AOI_Pump1_Logic").
[[nodiscard]] QString routineTabCaption(const QString &routine, const QString &program);

// Row of AOIDefns holding that instruction (from row 1), 0 when none.
int AOIRow4Name(const Simulator &sim, const QString &aoiName);

// The Edit menu's items from index 7 on while a routine is on view; "-" is a
// separator. The key hints are part of the captions.
const QStringList &ladderEditItems();

// Makes the named routine current and shows it.
void OpenRout(Simulator &sim, RoutineWindow &window);

} // namespace varnholt
