#pragma once
// One value entry put into the list of its atomic type, shared by the
// registration of tags and the operand entry's additions.

#include <QString>

namespace varnholt {
struct TagTables;
}

namespace varnholt::values {

enum class PutMode {
    SetOrAppend, // the entry of that name takes the value, else a new entry
    Append,      // always a new entry (a name may then stand twice; the first is found)
};

// type is "BOOL", "SINT", "INT", "DINT" or "REAL"; any other type puts
// nothing (true). "" counts as 0. False when the value does not convert.
bool putValue(TagTables &tables, const QString &type, const QString &name, const QString &value, PutMode mode);

} // namespace varnholt::values
