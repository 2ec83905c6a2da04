#pragma once
// What the student's edits in the Add-On Instruction monitor grid store:
// a value, a display style or a description typed on one row, for the data
// context selected at the moment of the edit. Each writer checks the whole
// edit first and then stores all of it or nothing, marks the project
// changed when it stored, and answers what the edited cell shows now: the
// stored text, or the text it held before when the edit was refused (with
// the reason, in the student's terms, for the window to show).
//
// Where an edit lands:
// - a parameter's value or style: the definition's AOIPars row, or the
//   selected instance's AOIProps rows (its instance tag and occurrence);
//   a bit row folds into the word of its own context;
// - a bound InOut parameter in an instance: the argument tag plus the
//   path below the parameter, through the tag values and the tag
//   database (the argument's own scope); an unbound one is read-only;
// - a local tag: the definition's AOITags block in the definition, the
//   instance's own AOIInstanceTags block in an instance (its style also
//   changes the definition's, as the instance's rows copy it);
// - a description: the definition's tables only (CR LF stored as LF).

#include "simulator/aoi/monitor/datacontext.h"
#include "simulator/aoi/monitor/monitorgrid.h"

#include "platform/db/database.h"

#include <QString>

#include <optional>

namespace varnholt {

class Simulator;

namespace aoimonitor {

struct MonitorSession;

struct [[nodiscard]] MonitorWrite {
    bool stored = false;
    QString reason;     // why nothing was stored
    QString cellText;   // what the edited cell shows now
    QString parentName; // a bit written: the row of the word that holds it
    QString parentText; // ... and the word's stored value (plain decimal)
    explicit operator bool() const { return stored; }
};

// The open windows that show what a writer stored. The grid's own cells
// are the caller's (it puts cellText and parentText in).
class MonitorWriteViews {
public:
    virtual ~MonitorWriteViews() = default;
    // The Parameter/Local Tag Properties dialog, when open, refreshes its
    // fields in place, keeping what the student has not applied.
    virtual void RefreshPropertiesDialog(const QString & /*TagText*/) {}
    // The definition editor, when open, shows the stored defaults, styles
    // and descriptions again without losing what it holds unapplied.
    virtual void RefreshDefinitionEditor(const QString & /*TagText*/) {}
};

// The scope that holds the instance's tag (a tag of that name and the
// instruction's type): the one shown when it holds it, else the program that
// does, else the controller's.
[[nodiscard]] QString instanceScope(platform::db::Database &conn, const QString &aoiName, const QString &instanceTag,
                                    const QString &shown);

// A value typed on a row. row.value is the cell's text before the edit.
// The text is read whole in the row's type (decimal or radix) and stored
// as canonical decimal; a bit row takes "1" (set) or "0" (clear).
MonitorWrite WriteValue(Simulator &sim, const MonitorSession &session, const RowFacts &row, const QString &ValueText,
                        MonitorWriteViews *views = nullptr);
// A value of a local tag (its element, member or bit) of the instance
// selected; the text has been checked and made canonical.
MonitorWrite WriteInstanceLocalValue(Simulator &sim, const MonitorSession &session, const QString &TagText,
                                     const QString &ValueText);
// The same for an operand of instruction aoiName, as a value typed in the
// instruction's own logic while the selector shows an instance.
MonitorWrite WriteInstanceLocalValue(Simulator &sim, const QString &aoiName, const QString &TagText,
                                     const QString &ValueText);

// A display style chosen for a row. row.value is unused; cellText is the
// style now shown.
MonitorWrite WriteStyle(Simulator &sim, const MonitorSession &session, const RowFacts &row, const QString &Style,
                        const QString &styleBefore, MonitorWriteViews *views = nullptr);
// A description typed for a row (definition only).
MonitorWrite WriteDescription(Simulator &sim, const MonitorSession &session, const RowFacts &row, const QString &Text,
                              const QString &descriptionBefore, MonitorWriteViews *views = nullptr);

// The scope of the tag an instance passes to an InOut parameter: the
// instance tag's own program when the argument is one of its tags there,
// else the controller's.
[[nodiscard]] QString argumentScope(platform::db::Database &conn, const QString &instanceTag,
                                    const QString &argument);

// The check of a value about to be committed on an Input or Output
// parameter's row of type SINT, INT, DINT or BOOL: nullopt when it fits the
// type, else the message for the student. Every other row passes (the
// writer judges its value).
[[nodiscard]] std::optional<QString> defaultValueFault(const RowFacts &row, const QString &text);
// The same, showing the message (OK and Help) when it fails; false then.
[[nodiscard]] bool CheckDefaultPar(const RowFacts &row, const QString &text);

} // namespace aoimonitor
} // namespace varnholt
