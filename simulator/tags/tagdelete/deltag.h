#pragma once
// Deleting a base tag: its base row and every row below it (levels 1 to 5)
// in one transaction, then its entries in the in-memory lists, then the tag
// grid shown is rebuilt. A member path deletes the tag it belongs to; an
// element (or a member of one) is refused with the stop box "Cannot delete
// elements of a tag!", since no base row holds it.

#include "platform/db/database.h"
#include "simulator/state/projecttables.h"

#include <QString>

namespace varnholt {

class Simulator;

// The two tag views as the deletion sees them; the views implement it. A
// refresh sets the grid's current row and column to 0 and runs its click
// handler, which rebuilds the grid for the scope shown.
class TagGridViews {
public:
    virtual ~TagGridViews() = default;
    virtual bool editTagsVisible() const = 0;
    virtual void refreshEditTags() = 0;
    virtual bool monitorTagsVisible() const = 0;
    virtual void refreshMonitorTags() = 0;
};

// TagToDel is normalised in place (cut before its first ".", blanks
// trimmed); sim.ClickedOnTag takes the cut text when there was a ".". An
// ordinary name is deleted in the scope shown, the three reserved names in
// every scope. The in-memory clean-up uses the name as stored and is skipped
// while a base row of that name remains in another scope (its entries are
// kept by name alone). A database failure is returned with nothing deleted
// anywhere; views may be null.
platform::db::Status DelTag(Simulator &sim, QString &TagToDel, TagGridViews *views);

// Removes the instance records of tag name: from AOIInstanceTags every
// local-tag record of the instance (or of one of its elements, name[...])
// with the member records after it, never the blank spare; from AOIProps the
// parameter records of the instance or its elements. Record 0 and the order
// of the others stay.
void DelMarkedEntries(TextTable<15> &AOIInstanceTags, const QString &name);
void DelMarkedEntries(TextTable<23> &AOIProps, const QString &name);

} // namespace varnholt
