#pragma once
// Find Next and Replace over the tag grids: the grid on view is searched row
// by row from its current row in the chosen direction and columns; without a
// further hit the search walks the edit grids of the project's Add-On
// Instructions in definition order (backwards going up) and ends the walk in
// the Edit Tags view of the current scope, from whose top it goes on when it
// has not searched every grid yet. A search always ends: at the latest after
// every grid has been searched in full the status bar says the text was not
// found. The grids and the main window are reached through the two
// interfaces below, so the walk runs without windows.

#include "simulator/ladder/search/findall/searchablegrid.h"
#include "simulator/state/searchstate.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace varnholt {

// What the search asks of the main window.
class TagSearchHost {
public:
    virtual ~TagSearchHost() = default;
    // The Edit Tags grid when shown, else Monitor Tags, else a loaded Add-On
    // Instruction view's grid; null when none is open.
    virtual SearchableTagGrid *gridOnView() = 0;
    // The project's Add-On Instructions in definition order.
    virtual QStringList aoiNames() const = 0;
    // The Add-On Instruction whose grid is on view (empty for a tag grid).
    virtual QString aoiOnView() const = 0;
    // Prepares the main window and shows the edit grid of the instruction
    // (fromMonitor: the walk left the Monitor Tags grid).
    virtual void openAOI(const QString &name, bool fromMonitor) = 0;
    // Closes the tag views (and hides their overlays).
    virtual void closeTagViews() = 0;
    // The walk's end: the Edit Tags view of the current scope (the scope the
    // tag views show, whatever view the search began in), the scope box
    // naming it, first row current, overlay hidden.
    virtual void showEditTags() = 0;
    virtual void showStatusText(const QString &text) = 0;
    virtual void clearStatusText() = 0;
    // The scope a Replace All line names for a hit in the grid on view.
    virtual QString scopeOfView() const = 0;
    // A tag renamed in the Edit Tags grid: its aliases follow the new name.
    virtual void ReplaceAlias(const QString &oldName, const QString &newName) = 0;
};

// The columns searched in kind's grid, in the order they are tried, as far
// as settings tick them.
std::vector<int> searchedColumns(TagGridKind kind, const TagSearchSettings &settings);

// Where text first occurs in cell, letter case ignored; with wholeWord only
// where no name character (letter, digit, "_") touches it. -1: nowhere.
int tagTextPosition(const QString &cell, const QString &text, bool wholeWord);

QString tagNotFoundText(const QString &findText);

struct TagHit {
    int row = 0;
    int col = 0;
    bool operator==(const TagHit &) const = default;
};

// One Find Next: the history takes the text first. nullopt when nothing was
// found (the not-found text is in the status bar) or the text is empty.
std::optional<TagHit> FindNextTag(TagSearchHost &host, SearchInputs &search, const QString &findText);

// Replace on the hit on display, then the next Find Next. Lines for the
// Results window are added to lines when given (Replace All).
struct TagReplaceResult {
    bool replaced = false;
    bool refused = false; // a hit not changed (grey cell or a refused commit)
};
TagReplaceResult ReplaceTagHit(TagSearchHost &host, const TagSearchSettings &settings, const QString &findText,
                               const QString &replaceText, QStringList *lines);

// Replace All: every changeable hit replaced once over one cycle of the
// grids, with a "Replaced:" or "Replace Error:" line for each hit and the
// count in the closing line; it ends in the Edit Tags view of the current
// scope, no hit on display.
QStringList ReplaceAllTags(TagSearchHost &host, SearchInputs &search, const QString &findText,
                           const QString &replaceText);

} // namespace varnholt
