#pragma once
// The catalogue of data type names every editor checks a typed type against:
// the eight built-in types, the Add-On Instructions and the user-defined data
// types of the open project, sorted ignoring case.
//
// The catalogue is built from the project's tables each time it is asked
// for, so a type created or renamed a moment ago is already in it.

#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace varnholt {

// "BOOL", "CONTROL", "COUNTER", "DINT", "INT", "REAL", "SINT", "TIMER".
const QStringList &builtInDataTypes();

// Orders names ignoring case; names that differ only in case keep a fixed
// order (upper case first) so the list reads the same on every run.
bool catalogLess(const QString &a, const QString &b);

// The built-in names, every named Add-On Instruction and every user-defined
// data type (the header rows of UDTData), sorted by catalogLess. Names are
// not tested for duplicates.
QStringList DataTypeCatalog(const TypeTables &tables);

// The catalogue's spelling of name, compared ignoring case; std::nullopt when
// the catalogue does not hold it.
std::optional<QString> catalogSpelling(const QStringList &catalog, QStringView name);

} // namespace varnholt
