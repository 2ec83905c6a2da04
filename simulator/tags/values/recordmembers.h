#pragma once
// The members of TIMER, COUNTER and CONTROL records by name: the numbers
// (PRE/ACC, LEN/POS) and the status texts.

#include "simulator/state/tagvalues.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace varnholt::values {

struct RecordMember {
    std::int32_t *number = nullptr;
    QString *text = nullptr;
    explicit operator bool() const { return number || text; }
};

// The member of that name; empty for a name the record does not have.
RecordMember memberOf(TimerRecord &r, const QString &m);
RecordMember memberOf(CounterRecord &r, const QString &m);
RecordMember memberOf(ControlRecord &r, const QString &m);

} // namespace varnholt::values
