#include "simulator/state/simulator.h"
#include "simulator/ladder/executors/scanrecords.h"

#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"

namespace varnholt {

namespace {

template <typename Record>
int findOne(const TagTables &tables, const RecordTable<Record> &table, QString name)
{
    const qsizetype c = name.indexOf(kControllerMark);
    if (c >= 0) {
        name.truncate(c);
        return table.find(kControllerScope, name);
    }
    const int own = table.find(effectiveScope(tables), name);
    return own >= 0 ? own : table.find(kControllerScope, name);
}

} // namespace

template <typename Record>
int findRecord(const TagTables &tables, const RecordTable<Record> &table, const QString &text)
{
    QString w = text;
    AliasWalk walk(tables.Symbols, AliasWalkKind::Read);
    for (;;) {
        const int at = findOne(tables, table, w);
        if (at >= 0)
            return at;
        const auto next = walk.next(w);
        if (!next)
            return -1;
        w = *next;
    }
}

template int findRecord(const TagTables &, const RecordTable<TimerRecord> &, const QString &);
template int findRecord(const TagTables &, const RecordTable<CounterRecord> &, const QString &);
template int findRecord(const TagTables &, const RecordTable<ControlRecord> &, const QString &);

int LookUpTimerT4(const TagTables &tables, const QString &text)
{
    return findRecord(tables, tables.TimerT4, text);
}

int LookUpCounterC5(const TagTables &tables, const QString &text)
{
    return findRecord(tables, tables.CounterC5, text);
}

int LookUpControlR6(const TagTables &tables, const QString &text)
{
    return findRecord(tables, tables.ControlR6, text);
}

} // namespace varnholt
