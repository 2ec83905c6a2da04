#pragma once
// What the Go To dialog reads from the student's text: the rung to place
// the caret on, and the row a typed name selects in a grid of names.

#include <QString>
#include <QStringList>

#include <optional>

namespace varnholt::crossref {

struct RungEntry {
    std::optional<int> rung; // the rung to go to
    QString message;         // why the text names no rung
};

// A number, rounded half to even, from 0 to lastRung; -1 or "End" (any
// case, blanks around) for the last rung; rung 0 for a text that is no
// number. A number of no rung of the routine is refused with a message.
[[nodiscard]] RungEntry goToRung(const QString &text, int lastRung);

// The row a name selects: the row that is the name (case ignored, blanks
// around the row text ignored), else the first that begins with it; row 0
// for an empty name; -1 for none.
int prefixMatch(const QStringList &rows, const QString &name);
// Why name selects no row of rows, for the student (empty: it selects one):
// no tag list is on view, or none of its rows begins with the name.
QString noRowMessage(const QStringList &rows, const QString &name);

} // namespace varnholt::crossref

namespace varnholt {
class Simulator;
}

namespace varnholt::crossref {

// Where the Go To button leads, by the chosen entry's position and text.
enum class GoToDestination {
    None, // no entry, or an entry that leads nowhere: the dialog stays open
    TagCrossRef,
    ContextCrossRef,
    EditTag,
    MonitorTag,
    EditTagOrRoutine,
    TagProperties,
    RoutineProperties,
    SelectRow,
    Rung,
};
GoToDestination goToDestination(const QStringList &items, int selected);
// Why Go To goes nowhere for the chosen entry, for the student (empty: the
// entry has a destination): none chosen, the routine lists the ladder's
// menus offer and "New", which Go To does not create.
QString noDestinationMessage(const QStringList &items, int selected);

// What the dialog shows for the chosen entry: the label's caption (empty:
// unchanged), the text box's text (nullopt: unchanged), whether the box can
// be typed in, and the "Auto Navigate" box and the rung hint.
struct GoToItemSetup {
    QString caption;
    std::optional<QString> text;
    bool editable = false;
    bool showAuto = false;
    bool showEnter = false;
};
struct GoToContext {
    QString PasstxtSet;
    QString latestRout;
    int rungSel = -1;
    bool tagViewVisible = false;
    bool ladderVisible = false;
    bool aoiViewOpen = false;
};
GoToItemSetup goToItemSetup(const QStringList &items, int selected, const GoToContext &context);

// "AOI_Pump_Ctl_Prescan" gives Prescan and Pump_Ctl; other names stay whole
// and name no instruction.
QString routineNameRule(const QString &name);
QString instructionNameRule(const QString &name);

// What a name picked in one of an Add-On Instruction's own routines stands
// for: a parameter or local tag of that instruction (the name up to its
// first "." or "["), or, when it is none, why there is nothing to show.
// Nothing when the routine is not an instruction's.
struct RoutineMember {
    QString aoi;
    QString member;
    QString message; // empty: member is one of aoi's
};
[[nodiscard]] std::optional<RoutineMember> routineMember(const Simulator &sim, const QString &latestRout,
                                                         const QString &name);

// Whether the parameter of that instruction is flagged required or visible.
bool IsParRequired(const Simulator &sim, const QString &aoi, const QString &parameter);
bool IsParVisible(const Simulator &sim, const QString &aoi, const QString &parameter);

} // namespace varnholt::crossref
