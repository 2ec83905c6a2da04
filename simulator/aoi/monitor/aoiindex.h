#pragma once
// The record of an Add-On Instruction definition in AOIDefns by its name.

#include <QString>

namespace varnholt {

struct TypeTables;

// The first record from 1 whose Name equals name exactly (case counts, no
// trimming); 0 for an empty name or none. Record 0 is never an entry.
[[nodiscard]] int AOIIndexOf(const TypeTables &tables, const QString &name);

} // namespace varnholt
