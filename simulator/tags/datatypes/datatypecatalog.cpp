/*
 * Merges the built-in type names with the names in the project's two type tables into one sorted
 * list, and looks up a typed name in such a list. The list may hold names that differ only in
 * case, which the ordering and the lookup each settle by a fixed preference.
 */
#include "simulator/tags/datatypes/datatypecatalog.h"

#include <algorithm>

namespace varnholt {

const QStringList &builtInDataTypes()
{
    static const QStringList names = {
        QStringLiteral("BOOL"), QStringLiteral("CONTROL"), QStringLiteral("COUNTER"), QStringLiteral("DINT"),
        QStringLiteral("INT"),  QStringLiteral("REAL"),    QStringLiteral("SINT"),    QStringLiteral("TIMER"),
    };
    return names;
}

bool catalogLess(const QString &a, const QString &b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    // The exact comparison breaks the tie: "PUMP" sorts before "Pump" because "U" has the lower
    // code.
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

QStringList DataTypeCatalog(const TypeTables &tables)
{
    // This is a copy, so the appends and the sort leave the shared static list unchanged.
    QStringList names = builtInDataTypes();
    // Row 0 of both tables never holds an entry.
    for (std::size_t i = 1; i < tables.AOIDefns.size(); ++i)
        if (!tables.AOIDefns[i][defnfield::Name].isEmpty())
            names.append(tables.AOIDefns[i][defnfield::Name]);
    for (std::size_t i = 1; i < tables.UDTData.size(); ++i)
        if (!tables.UDTData[i][udtfield::Name].isEmpty())
            names.append(tables.UDTData[i][udtfield::Name]);
    std::stable_sort(names.begin(), names.end(), catalogLess);
    return names;
}

std::optional<QString> catalogSpelling(const QStringList &catalog, QStringView name)
{
    // A name held in exactly this spelling wins over one that differs in case.
    for (const QString &entry : catalog)
        if (entry == name)
            return entry;
    // With "Pump" and "pump" listed, "pump" has already returned above, while "PUMP" gets here and
    // yields "Pump", the first match.
    for (const QString &entry : catalog)
        if (QStringView(entry).compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return std::nullopt;
}

} // namespace varnholt
