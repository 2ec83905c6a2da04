#pragma once
// The edits of the Edit Tags grid without its window: which row is being
// edited and whether it is the new-tag row, the cell's text when its editor
// opened, the type change under way, and the commits of the name, data type,
// style and description editors. The window opens and closes its editors and
// hands the editor's text here; everything it stores goes through the tag
// engine in one transaction per change, and every refusal is told through
// the dialog provider.

#include "platform/db/database.h"
#include "simulator/tags/tagedits/edittagsview.h"
#include "simulator/tags/tagedits/monitoredit.h"
#include "simulator/tags/tagedits/tagrename.h"
#include "simulator/tags/definition/structuredrows.h"

#include <QString>

namespace varnholt {

class Simulator;
class TagEdits;

// The name the alias rows of "New Tag which aliases this tag" carry until
// the student names the tag.
inline const QString kAliasTemporary = QStringLiteral("AliasTemporaryX3A5B1R32WK7PL48");

struct EditState {
    int CurRow = 0;            // grid row of the cell being edited
    bool EditingNewRow = false; // that row is the new-tag row and holds something
    QString PrevName;          // the tag being renamed or retyped
    QString PrevCellText;      // the cell's text, trimmed, when its editor opened
    QString OldDataType;       // the row's type before a type change
    QString OldBaseType;       // OldDataType without its dimensions
    bool OldTypeAtomic = false;
    bool TypeChanging = false;
    bool KeepRowAfterFill = false; // a tag was created: the next fill selects the newest
    // A retype took the tag out of the grid (the tag filter hides its new
    // type): what the status line tells, once the edit has ended.
    QString HiddenByFilter;
};

enum class EtCommit {
    Nothing,    // nothing to store; the editor closes
    KeepOpen,   // nothing stored; the editor stays open
    Incomplete, // the name ends in "_": the row stays being filled
    Refused,    // told why; nothing stored
    Waiting,    // the new-tag row keeps the text until it gets a name
    Created,
    Renamed,
    Retyped,
    Stored,
    Failed, // the database failed; told why, nothing stored
};

class EditTagsSession {
public:
    EditTagsSession(Simulator &sim, EditTagsView &view, TagEdits &edits, AOIPropsRebuild &props);

    EditState &state() { return m_state; }
    const EditState &state() const { return m_state; }

    // An editor opens on row: the row and its cell's text are remembered and
    // a type change left over from an earlier edit is dropped.
    void beginEdit(int row, const QString &cellText);

    // The name editor's text committed on the current row: a new tag on the
    // new-tag row, else the row's tag renamed. The shared name rule holds.
    EtCommit commitName(const QString &text);
    // The data type editor's text: an existing, non-alias tag whose type
    // differs is retyped; on the new-tag row the text waits in its cell.
    EtCommit commitDataType(const QString &text);
    // A style picked or typed: stored at once on an existing row (an array's
    // elements too); on the new-tag row it waits for the name.
    EtCommit commitStyle(const QString &text);
    // A description: stored as typed on every level holding the path;
    // it cannot be emptied on an existing row.
    EtCommit commitDescription(const QString &text);

    // Leaving the new-tag row while it holds something but no name.
    bool halfFilledNewRow() const;

private:
    bool onNewTagRow() const;
    EtCommit createTag(const QString &name);
    EtCommit refuse(const QString &text, const QString &title = QStringLiteral("New Tag"));

    Simulator &m_sim;
    EditTagsView &m_view;
    TagEdits &m_edits;
    AOIPropsRebuild &m_props;
    EditState m_state;
};

// Whether a picker's text may be picked: a style of its list (the REAL list
// holds Float and Exponential, the other list any of the six names), or
// empty (a pick that clears the cell). Any other text is left to the
// commit, which refuses it with "Style could not be found.".
[[nodiscard]] bool IsStyleName(const QString &pickerText, bool realList);

// Which cells show a button at their right edge while current: the Alias For
// and Data Type cells (a dialog), the Style and Description cells (a list or
// a box); none on the header row, column 0, other columns or a grey cell.
enum class EtCellButton { None, Dialog, DropDown };
EtCellButton CellButtonFor(int row, int column, int backColour);


} // namespace varnholt
