#pragma once
// Values entered offline reach the tag database: the path's row with its bit
// rows, the aliases of the path and of its parent, and the parent's base tag.
// Paths and values travel only as bound parameters.

#include "platform/db/database.h"

#include <QString>

namespace varnholt {

class Simulator;

// A tag path in one scope (a program's name or the controller's): a program
// tag and a controller tag of one name are two tags, and a value written to
// one never reaches the other.
struct TagInScope {
    QString path;
    QString scope;
};

// Normalises a numeric value text, fills an unset preset or length operand
// in the ladder, stores the value on the tag of that scope and mirrors it
// onto its aliases and its base.
platform::db::Status EnterValue(Simulator &sim, const QString &valueGotIn, const QString &nameOfTag,
                                const QString &dtCol, const QString &scope);

// Stores value in the row of path in scope (levels 0 to 4) and keeps the integer's bit
// rows (dataType "DINT", "INT", "SINT") or the word holding a bit ("BOOL") in
// step, bits matched by their number, levels 1 to 5.
platform::db::Status SetValueInDB(platform::db::Database &conn, const QString &value, const QString &path,
                                  const QString &dataType, const QString &scope);

// Bit bitNo (0 .. 31) of a value text read as a DINT; 0 for "?", "" and
// values outside the DINT range.
int DintToBits(const QString &valueText, int bitNo);

// Copies the value of sourceTag's row and of its direct member rows onto
// targetTag's, and re-derives the word holding targetTag when it is a bit.
platform::db::Status CopyAliasValues(Simulator &sim, const TagInScope &sourceTag, const TagInScope &targetTag);

} // namespace varnholt
