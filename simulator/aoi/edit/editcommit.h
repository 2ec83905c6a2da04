#pragma once
// The commits of the Edit Tags grid's cells: what an accepted edit of one
// cell stores, without the window. The name, usage and data type commits
// rewrite the member through AoiMemberStore (which checks the whole entry
// again and rebuilds the rows of every instance); the style and the
// description are one field stored in place.
//
// Only the edited field changes. Everything else (Required, Visible, the
// default value, the member's own description) comes from the stored
// entry, never from the grid's cells. The row is passed by the
// caller: a commit that a press on another row sets off stores the row the
// editor stood on.

#include "simulator/aoi/edit/editsession.h"
#include "simulator/aoi/members/aoimemberstore.h"

#include <QString>

#include <array>

namespace varnholt {
class Simulator;
}

namespace varnholt::aoiedit {

// The open windows that show what a commit stored.
class EditCommitViews {
public:
    virtual ~EditCommitViews() = default;
    // The definition window's caption gets its "*" unless it ends in one.
    virtual void markDefinitionChanged() = 0;
    // An open Parameter/Local Tag Properties dialog of the instruction that
    // shows oldName shows the stored entry newName (the same name unless a
    // rename), or closes when the entry is gone.
    virtual void RefreshPropertiesDialog(const QString &oldName, const QString &newName) = 0;
    // An open definition window of the instruction is loaded again.
    virtual void RefreshDefinitionEditor() = 0;
};

using RowCells = std::array<QString, col::Count>;

struct [[nodiscard]] CellCommit {
    bool stored = false;  // the tables hold the edit
    bool changed = false; // false: the edit repeated what was stored, nothing was written
    QString title;        // of a refusal box
    QString message;      // a refusal the caller shows; empty when stored or nothing to store
    QString storedText;   // stored: the field as stored (the type in the catalogue's spelling)
};

// The stored name of the shown instruction (AOIDefns field 0), empty when
// the session names none.
[[nodiscard]] QString definitionName(const TypeTables &types, const EditSession &session);

// A rename, or the creation of the member typed on the new-row line
// (oldName empty: the usage, data type and style come from cells, the
// row's own cells). The rungs that name the member follow a rename.
CellCommit CommitNameCell(Simulator &sim, const EditSession &session, const RowCells &cells, const QString &oldName,
                          const QString &newName, EditCommitViews *views = nullptr);
// The usage of member name ("Local", "Input", "Output", "InOut"); a change
// between "Local" and a parameter usage moves the entry between AOITags
// and AOIPars. A usage that does not suit the member's type is refused.
CellCommit CommitUsageCell(Simulator &sim, const EditSession &session, const QString &name, const QString &usage,
                           EditCommitViews *views = nullptr);
// The data type of member name. Another base type takes that type's
// default value and display style; the same base type keeps both.
CellCommit CommitDataTypeCell(Simulator &sim, const EditSession &session, const QString &name,
                              const QString &dataType, EditCommitViews *views = nullptr);
// The display style (Radix) of member name, a parameter before a local
// tag of the same name. Nothing is stored for a name neither holds.
CellCommit CommitStyleCell(Simulator &sim, const EditSession &session, const QString &name, const QString &style,
                           EditCommitViews *views = nullptr);
// The member's own description, line breaks kept (stored with LF).
CellCommit CommitDescriptionCell(Simulator &sim, const EditSession &session, const QString &name,
                                 const QString &description, EditCommitViews *views = nullptr);


} // namespace varnholt::aoiedit
