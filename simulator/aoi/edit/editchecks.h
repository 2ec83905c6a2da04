#pragma once
// The two checks the Edit Tags grid runs before a typed name or data type
// is committed. Each returns whether the text passes, else the first broken
// rule's message and help topic, which the window shows through the dialog
// provider. Nothing here writes a cell or a table.
//
// Member names meet the tag paths of the whole program, which split on
// "[", "]", "," and "." and ignore letter case: a member name is a plain
// name of at most 40 characters, and two names that differ only in case
// are the same name. A data type is looked up in the live catalogue
// ignoring case and comes back in the catalogue's spelling.

#include "simulator/aoi/defchecks.h"
#include "simulator/aoi/edit/editsession.h"

#include <QString>
#include <QStringList>

namespace varnholt::aoiedit {

// The trimmed names of the grid's level-1 rows other than editRow (grid
// rows from 1); the new-row line is not among the session's rows.
[[nodiscard]] QStringList otherItemNames(const EditSession &session, int editRow);

// A name typed into the Name cell. name is trimmed in place whatever the
// answer. typingNewTag: the row is the new member being named (the empty
// name and the first character are then reported as a creation).
[[nodiscard]] aoi::CheckResult CheckTagName(QString &name, bool typingNewTag, const QStringList &otherNames);

// A data type typed into the Data Type cell of a row whose Usage cell is
// usage, for the instruction definition. On success result.text is the
// type in the catalogue's spelling with its subscript ("dint[4]" gives
// "DINT[4]"). Every dimension is a whole number from 1 to 128, at most
// three of them; Input and Output take BOOL, SINT, INT, DINT or REAL; no
// type may hold the instruction itself.
[[nodiscard]] aoi::CheckResult CheckDataType(const TypeTables &types, const QString &typeText, const QString &usage,
                                             const QString &definition);

} // namespace varnholt::aoiedit
