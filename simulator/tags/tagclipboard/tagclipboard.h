#pragma once
// Cut, Copy and Paste of whole tags between the scopes of the tag views.
//
// Copy only notes the tag; Paste finds it again by name, so what it pastes
// is the tag as it is then. Cut renames the tag to the cut marker, which
// hides it from both grids and the pickers while its rows wait in the
// database; the rungs and aliases that used it follow the rename. The first
// Paste after a Cut gives them the pasted name. A cut tag discarded unpasted
// (by the next Cut or Copy, or a save) gives them their held name back, as a
// Delete would leave them, so nothing named by the marker reaches a project
// file. Member paths (T.PRE, T[1]) are never cut or copied.

#include "platform/db/database.h"

#include <QString>

namespace varnholt {

class Simulator;
class TagGridViews;
class AOIPropsRebuild;

// The rename a Cut goes through: the tag prevName of scope, with its member
// rows, the aliases of it and its operands in the rungs, takes newName. The
// Edit Tags view's rename answers it (EditTagsRenamer, edittags/etmenu.h).
class TagRenamer {
public:
    virtual ~TagRenamer() = default;
    virtual platform::db::Status rename(const QString &scope, const QString &prevName, const QString &newName) = 0;
};

// The name the menus and Paste work with: empty, the copied name, or the cut
// marker.
QString TagNameToCopy(const Simulator &sim);

// A name a Cut takes (and the Edit Tags menus offer Cut and Copy on): a
// whole tag of the project, not a member path, an element or an I/O word.
bool isWholeTagName(const QString &name);

// Deletes a held cut tag for good (nothing held: nothing happens), its rungs
// and aliases given the held name back unless a paste already gave them
// another. The clipboard entry stays. Save and Save As call it before writing.
platform::db::Status DiscardCutTag(Simulator &sim, TagGridViews *views);

// Copy of the tag name (trimmed) in the scope shown. A member or element
// path is held as it is (its Paste says "Couldn't find tag."); an empty name
// or an I/O point is refused (false) and changes nothing.
bool CopyTag(Simulator &sim, const QString &name, TagGridViews *views);

// Cut of the tag name (trimmed) in the scope shown. A member path is refused
// and changes nothing; a failed rename is shown and leaves the clipboard empty.
platform::db::Status CutTag(Simulator &sim, const QString &name, TagRenamer &renamer, TagGridViews *views);

struct [[nodiscard]] PasteResult {
    platform::db::Status status = platform::db::Status::success();
    QString pasted;    // the name the new tag took; empty when nothing was pasted
    QString dataType;  // its data type (the grid's expand box follows it)
    QString aliasFor;  // its Alias For, Base Tag, Style and Description
    QString baseTag;
    QString style;
    QString description;
};

// Pastes the clipboard into the scope shown under the held name or the
// first free one of name1, name2 ... (a name is taken by a tag of that
// scope, and for a tag of an instruction type by an instruction tag of any
// scope, whose instance records have the name project-wide). All rows are written in one
// transaction; then the tag enters the in-memory lists and the views are
// rebuilt with the pasted tag as their current row. A source no longer there shows "Couldn't find tag."; a name the
// name rule refuses shows why; a database failure shows it and writes
// nothing. The clipboard is left as it was. A tag of an instruction or data
// type gets its instance records from props, as New Tag's do, holding the
// copied tag's values.
PasteResult PasteTag(Simulator &sim, AOIPropsRebuild &props, TagGridViews *views);

// Copies the rows below the tag fromRoot of fromScope as rows of the tag
// toRoot of toScope, levels 1 to 5: paths re-rooted, collapsed, keyed for
// sorting. Runs inside the caller's transaction; the first failure ends it.
platform::db::Status CopyMemberRows(platform::db::Database &db, const QString &fromRoot, const QString &fromScope,
                                    const QString &toRoot, const QString &toScope);

// The texts of CopyMemberRows' lookups of the rows it copies, for the check
// that each finds them through an index, never by reading a scope.
QStringList CopyMemberRowsStatementTexts();

} // namespace varnholt
