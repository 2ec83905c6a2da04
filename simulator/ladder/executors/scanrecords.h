#pragma once
// The TIMER, COUNTER and CONTROL record a tag text names (LookUpTimerT4,
// LookUpCounterC5, LookUpControlR6): the scope rule of every tag read, then
// the aliases, walked as every read walks them.

#include "simulator/state/tagvalues.h"

#include <QString>

namespace varnholt {

// Position of the record, -1 when the text names none.
template <typename Record>
int findRecord(const TagTables &tables, const RecordTable<Record> &table, const QString &text);

int LookUpTimerT4(const TagTables &tables, const QString &text);
int LookUpCounterC5(const TagTables &tables, const QString &text);
int LookUpControlR6(const TagTables &tables, const QString &text);

} // namespace varnholt
