#pragma once
// Registration, removal and lookups on the in-memory tag tables
// (Simulator::Tags). Names are full tag paths compared exactly; the scope of
// a registration is the tables' Scope (controller scope when empty), and a
// bare name finds the entry of that scope first, then the controller's.

#include "simulator/state/simulator.h"
#include "simulator/state/tagvalues.h"

#include <QString>

#include <optional>

namespace varnholt {

// The scope a name is registered under and read from first.
QString effectiveScope(const TagTables &tables);
// Whether a stored row of rowScope is the tag a bare name names in scope:
// the scope's own tag or the controller's, never another program's.
bool visibleInScope(const QString &rowScope, const QString &scope);

// Brings every table to its initial state and registers the fourteen words
// of the local chassis (types and styles, entries 1 to 14).
void ResetTagTables(TagTables &tables);

// Position of name in a list by the scope rule: the tables' scope, then the
// controller's; only the controller's when controllerOnly. -1 when absent.
template <typename List>
int resolveEntry(const TagTables &tables, const List &list, const QString &name, bool controllerOnly = false)
{
    if (!controllerOnly) {
        const int own = list.find(effectiveScope(tables), name);
        if (own >= 0)
            return own;
    }
    return list.find(kControllerScope, name);
}

// TIMER, COUNTER and CONTROL records: a name already registered changes
// nothing, else the first free record takes it (a spare is kept last).
void AddToTimerT4(TagTables &tables, const QString &name);
void AddToCounterC5(TagTables &tables, const QString &name);
void AddToControlR6(TagTables &tables, const QString &name);
// Registration while a project is read: a structure registers its record; a
// member with a value is stored in the record named by its parent path, so
// records may arrive in any order. False when the value does not convert
// (nothing stored).
bool AddToT4C5R6(TagTables &tables, const QString &name, const QString &dataType, const QString &value);

void AddToListOfDTs(TagTables &tables, const QString &name, const QString &dataType);
void AddToListOfStyles(TagTables &tables, const QString &name, const QString &style);
// Sets (or adds) the value entry of name in the list of its type; "" and
// "?" count as 0. False when the value does not convert to the type.
bool AddArrayTag(TagTables &tables, const QString &name, const QString &value);

void DelFromTimerT4(TagTables &tables, const QString &tagToDel);
void DelFromCounterC5(TagTables &tables, const QString &tagToDel);
void DelFromControlR6(TagTables &tables, const QString &tagToDel);
// The entries of the tag and of its members at every depth; elements
// ("T[0]") and other tags beginning alike stay.
void DelFromListOfDTs(TagTables &tables, const QString &tagToDel);
void DelFromListOfStyles(TagTables &tables, const QString &tagToDel);
void DelArrayTag(TagTables &tables, const QString &tagToDel);
// Alias entries named symb or symb.x, and those standing for symb or symb.x.
void DelSymb(TagTables &tables, const QString &symb);

// Data type text of any tag text ("DINT" when found nowhere, an empty type
// list included; "" for "").
QString LookupType(const TagTables &tables, const QString &tagToCheck);
// Display style; "Decimal" when none is listed.
QString LookUpStyle(const TagTables &tables, const QString &tag);
// Element count of a one-dimensional array tag (the first dimension of a
// wider one); 0 for a scalar or an unlisted name; nullopt for a dimension
// that is not a number.
std::optional<std::int32_t> LookUpArraySize(const TagTables &tables, const QString &tag);

// The type text without array dimensions ("DINT[10]" -> "DINT").
QString baseTypeOf(const QString &dataType);
// "BOOL", "SINT", "INT", "DINT" or "REAL" exactly, after the dimensions are cut.
bool isAtomicType(const QString &baseType);

} // namespace varnholt
