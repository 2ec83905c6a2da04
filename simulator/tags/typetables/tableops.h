#pragma once
// Removal, copy and paste of whole items of the data type and Add-On
// Instruction tables and of whole routines, for the organizer's Cut, Copy,
// Paste and Delete. Items are the rows of one carried key (itemtable.h),
// never rows whose text merely looks like the name. Every operation leaves
// the table in item order (sortkey.h) with its spare, where it keeps one,
// last. Clipboards keep their contents across pastes.

#include "simulator/state/projecttables.h"
#include "simulator/tags/typetables/sortkey.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <optional>

namespace varnholt {

// Rows 1 to the last data row in item order; record 0 first, the spare last.
template <class Table>
void sortItems(Table &table)
{
    const std::vector<QString> keys = table.carriedKeys();
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (order.size() < 3)
        return;
    std::stable_sort(order.begin() + 1, order.end(), [&keys](std::size_t a, std::size_t b) {
        return compareItemNames(keys[a], keys[b]) < 0;
    });
    typename Table::Base sorted;
    sorted.reserve(table.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(table[i]));
    for (std::size_t i = order.size(); i < table.size(); ++i)
        sorted.push_back(std::move(table[i]));
    static_cast<typename Table::Base &>(table) = std::move(sorted);
}

// Takes out the rows of name and puts the rest in item order.
template <class Table>
void removeItem(Table &table, const QString &name)
{
    const std::vector<QString> keys = table.carriedKeys();
    typename Table::Base kept;
    kept.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        if (i == 0 || i >= keys.size() || keys[i] != name)
            kept.push_back(std::move(table[i]));
    static_cast<typename Table::Base &>(table) = std::move(kept);
    sortItems(table);
}

// The clipboard becomes record 0 and the rows of name; record 0 alone when
// the table holds no such item.
template <class Table, class Clip>
void copyItem(const Table &table, const QString &name, Clip &clip)
{
    clip.clear();
    for (std::size_t i : table.rowsOf(name))
        clip.push_back(table[i]);
}

// The name a pasted copy of an item named base takes among the names in
// use: base itself when no name is base or base followed by a number, else
// base followed by one more than the highest such number ("Motor1E3" counts
// as 1000). Nothing when that number would reach 32,767, the highest a
// stored project's suffix may carry.
[[nodiscard]] std::optional<QString> derivedName(const QString &base, const QStringList &names);

// The head row names of a table (its key fields that are filled).
template <class Table>
[[nodiscard]] QStringList itemNames(const Table &table)
{
    QStringList names;
    for (std::size_t i = 1; i < table.dataEnd(); ++i)
        if (!table[i][Table::kKeyField].isEmpty())
            names.append(table[i][Table::kKeyField]);
    return names;
}

// --- data types -----------------------------------------------------------
void CopyUDT(TypeTables &tables, const QString &name);
void DelFromUDTData(TypeTables &tables, const QString &name);
void DelFromUDTImportData(TypeTables &tables, const QString &name);
// Pastes UDTClip under its derived name; returns the name, empty when the
// clipboard is empty or no name could be derived (the table unchanged).
[[nodiscard]] QString PasteUDT(TypeTables &tables);

// --- Add-On Instructions --------------------------------------------------
void CopyAOIDefn(TypeTables &tables, const QString &name);
void CopyAOIParams(TypeTables &tables, const QString &name);
void CopyAOITags(TypeTables &tables, const QString &name);
void CopyAOIRouts(TypeTables &tables, const QString &name);
void DelFromAOIDefns(TypeTables &tables, const QString &name);
void DelFromAOIParams(TypeTables &tables, const QString &name);
void DelFromAOITags(TypeTables &tables, const QString &name);
void DelFromAOIRouts(TypeTables &tables, const QString &name);
void PasteAOIDefn(TypeTables &tables, const QString &newName);
void PasteAOIParams(TypeTables &tables, const QString &newName);
void PasteAOITags(TypeTables &tables, const QString &newName);
void PasteAOIRouts(TypeTables &tables, const QString &newName);

// --- routines -------------------------------------------------------------
// ProgData holds every program: a program record (field 0), then its
// routines, each a routine record (field 10) and its rung records, up to the
// next program record or the final empty record. The routine operations
// work inside one program's block; the other programs stay as they are.

// ProgDataClip becomes the rows of routine in program (record 0 alone when
// the program holds no such routine).
void CopyProgAttrs(const ProgTable &progData, TypeTables &tables, const QString &program, const QString &routine);
// Pastes ProgDataClip into program under its derived name, the program's
// routines then in name order; returns the name, empty when nothing was
// pasted (empty clipboard, no such program, no name to derive).
[[nodiscard]] QString PasteProgAttrs(ProgTable &progData, const TypeTables &tables, const QString &program);

} // namespace varnholt
