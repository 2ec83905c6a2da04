#pragma once
// The tag filter in force: the base tags both tag views list. The Define Tag
// Filter dialog sets it at OK; it lasts for the run of the program, through
// new and opened projects, and reaches SQLite only as bound values.

#include <QStringList>

namespace varnholt {

struct TagFilter {
    bool CanBeForced = false; // base tags whose path or alias target begins with "Local:"
    QStringList TypeNames;    // base tags of one of these types or arrays of them
    bool isEmpty() const { return !CanBeForced && TypeNames.isEmpty(); }
    bool operator==(const TagFilter &) const = default;
};

} // namespace varnholt
