#pragma once
// What the Monitor Tags editors accept and how an accepted entry is stored,
// without a window: every commit path (Enter, Up, Down, leaving the cell, the
// grid getting the focus) calls these, so an entry is checked the same way
// however it was ended.

#include "platform/db/database.h"

#include <QString>

namespace varnholt {

class Simulator;

// A message the view shows (exclamation or information icon, OK button).
struct [[nodiscard]] EditMessage {
    QString text;
    QString title;
    bool information = false;
    bool isEmpty() const { return text.isEmpty(); }
};

// The value editor's check of an entry for the row's style and type. The
// flags are the view's edit state; only this check sets them.
struct [[nodiscard]] ValueCheck {
    bool accepted = false;
    QString shown;       // the entry in the row's style, for the cell
    bool BadValue = false;
    bool OutOfRange = false;
    EditMessage message; // the refusal, when not accepted
};
ValueCheck CheckValueEntry(const QString &tag, const QString &entry, const QString &style, const QString &dataType);

enum class CommitOutcome { KeepOpen, Refused, Stored, Declined };

struct [[nodiscard]] ValueCommit {
    CommitOutcome outcome = CommitOutcome::KeepOpen;
    ValueCheck check;
    EditMessage message;
};
// Stores an entry that passed the check on the tag of that name in scope
// (the scope the view shows); the message saying why when nothing was
// stored, empty when stored.
EditMessage StoreValueEntry(Simulator &sim, const QString &scope, const QString &tag, const QString &entry);
// Checks the entry and stores it. An empty entry keeps the editor open; a
// refusal or a write that stores nothing comes back with its message.
ValueCommit CommitValue(Simulator &sim, const QString &scope, const QString &tag, const QString &entry,
                        const QString &style, const QString &dataType);

// The force-mask editor's check: a binary mask is refused for a REAL row.
EditMessage CheckForceMask(const QString &dataType, const QString &mask);
// The mask handed to EnterForce: an empty or one-blank mask removes the force.
QString ForceMaskToCommit(const QString &mask);

// The styles a tag's list offers: Float and Exponential for a REAL (its
// type text begins "REAL"), the four integer styles for any other number.
[[nodiscard]] bool UsesRealStyles(const QString &dataType);
[[nodiscard]] bool IsStyleOfType(const QString &style, const QString &dataType);
bool isAcceptedStyle(const QString &style);

struct StyleCommit {
    CommitOutcome outcome = CommitOutcome::KeepOpen;
    QString style;             // as stored
    bool arrayRestyled = false; // the base tag is an array: its elements follow, its row is toggled twice
    EditMessage message;
    platform::db::Status status = platform::db::Status::success();
};
// Stores the style typed or picked for tag in scope: an empty text takes
// prevCellText back (still empty: the list stays open); a name outside the
// six, or a style the tag's type has not ("Hex" for a REAL, "Float" for a
// DINT), is refused with the reason, never stored as another. The level tables change in one transaction; the style
// list follows only when it is stored.
StyleCommit CommitStyle(Simulator &sim, const QString &scope, const QString &tag, const QString &pickerText,
                        const QString &prevCellText);

// Why the description typed for tag in scope is not stored: a member of a
// tag of an Add-On Instruction shows its parameter's description and keeps
// none of its own. Empty when the row keeps what is typed.
EditMessage DescriptionRefusal(Simulator &sim, const QString &scope, const QString &tag);
// Stores the description of tag in scope on every level that holds it, in
// one transaction, as typed: apostrophes and double quotes too (the text is
// a bound value), each line break as a line feed.
platform::db::Status SetDescriptionInDB(platform::db::Database &db, const QString &scope, const QString &tag,
                                        const QString &text);

// The texts of the per-tag statements of the style and description commits,
// for the check that each finds its rows by path, never by reading a scope.
QStringList MonitorEditStatementTexts();

// Enter, Enter ends a description edit; any other character in between
// starts the count again. Each edit starts afresh.
class DescriptionKeys {
public:
    void open() { DescrEnterOnce = false; }
    // A character typed into the editor; true when it ends the edit.
    bool keyPress(int keyAscii);
    bool DescrEnterOnce = false;
};

// The description editor opens above the row on the last five rows.
bool descriptionEditorAbove(int row, int rows);

// The message of a failed statement in a commit.
EditMessage databaseFailure(const platform::db::Status &status);

} // namespace varnholt
