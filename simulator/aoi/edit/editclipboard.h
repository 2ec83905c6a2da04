#pragma once
// The Edit Tags tab's row clipboard without the window: copy the selected
// parameters and local tags into the shared parameter clipboard
// (AOIParsClip, the same rows the definition window and the monitor view
// copy), delete them from the instruction and its instances, cut, and
// paste the clipboard as new entries at the end of the grid. The session's
// rows are the grid's (grid row i is rows[i - 1]); the window draws them
// again after each operation.

#include "simulator/aoi/edit/editsession.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace varnholt {

class Simulator;

namespace aoiedit {

// The clipboard's fields, as every copy of a parameter or local tag
// writes them: the layout of an AOIPars row.
namespace clipfield = varnholt::parfield;

// Copies the selected level-1 rows but EnableIn and EnableOut (selected:
// one flag per session row) with what the instruction stores for them: the
// data type with its dimensions, the entry's own description (not the
// instruction's before it), style, usage, Required and Visible, the
// default, so a cut and paste gives the entry back as it was. Member rows
// and the new-row line are no entries and are not copied. The clipboard
// loses what it held also when nothing is copied. Returns the rows copied.
int CopyParams(const TypeTables &types, const EditSession &session, const std::vector<bool> &selected,
               AOIParClipTable &clip);

// Removes the selected level-1 entries but EnableIn and EnableOut from the
// instruction, its instances and the tag lists, and their rows with every
// row opened below them from the session. Marks the project changed when
// an entry went. Returns the entries removed.
int DeleteParams(Simulator &sim, EditSession &session, const std::vector<bool> &selected);

// The name a pasted entry takes: the clipboard's name, or, when an entry
// of the grid is named so or so followed by digits (spelled with the same case),
// that name followed by one more than the highest number found; the base
// is shortened so the name stays within the name rule's length.
[[nodiscard]] QString pastedName(const EditSession &session, const QString &wanted);

struct PasteOutcome {
    int added = 0;       // entries created, each with its row
    QStringList refused; // the names refused (their boxes shown)
};
// Creates every clipboard entry (member rows and nameless rows are no
// entries) through the one rewrite of a parameter or local tag, under
// pastedName, and appends a row for each one accepted, before the new-row
// line. A refusal is shown as the rewrite words it and the next row goes
// on. The clipboard keeps its rows (a default found for a row with none is
// kept in it). Marks the project changed when an entry was created.
PasteOutcome PasteParams(Simulator &sim, EditSession &session, QWidget *owner = nullptr);

} // namespace aoiedit
} // namespace varnholt
