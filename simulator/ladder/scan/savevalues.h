#pragma once
// The write-back at the end of every run: the values the run left in memory
// (the value lists, the TIMER, COUNTER and CONTROL records, the I/O image,
// the aliases) go into the tag database, which the tag views, the project
// writer and every lookup outside a scan read.

#include "platform/db/database.h"

#include <QString>

#include <functional>

namespace varnholt {

class Simulator;

// Writes everything in one transaction: a failure leaves the database as it
// was before the write-back (never a part of the run) and is returned.
// Skipped once (and the flag cleared) when SkipValueSave is set; only the
// I/O image is written for a project imported from ".RSL"; output words and
// aliases of outputs are left alone while forces are enabled. Then the tag
// view that shows is refreshed, and the ladder redrawn unless in Step Mode.
// Each value goes in through one RunValueWriter, which stores it as EnterValue
// would, tens of thousands in well under a second.
platform::db::Status SaveValuesToDB(Simulator &sim, bool stepMode = false);

// How one value of the write-back is stored: its text, the tag's path, its
// type and its scope.
using RunValueStore = std::function<platform::db::Status(const QString &value, const QString &name,
                                                         const QString &type, const QString &scope)>;

// The same write-back with every value stored through store. With EnterValue,
// one value at a time as a tag grid stores it: the rows the write-back leaves
// are compared against those.
platform::db::Status SaveValuesToDB(Simulator &sim, bool stepMode, const RunValueStore &store);

// A REAL value as text that reads back to the same value (values::realText).
QString realText(float value);

} // namespace varnholt
