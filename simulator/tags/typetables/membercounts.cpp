/*
 * Counts members by scanning the type tables afresh on each call, with MemberCount choosing which
 * scan fits a type name. The scans start at index 1, so row 0 is not counted and an empty table
 * gives 0.
 */
#include "simulator/tags/typetables/membercounts.h"

namespace varnholt {

std::size_t MemberCount(const TypeTables &tables, const QString &typeName)
{
    // The built-in names are tested first, so a project type with one of these exact names does
    // not change their counts.
    if (typeName == u"TIMER")
        return 5;
    if (typeName == u"COUNTER")
        return 7;
    if (typeName == u"CONTROL")
        return 10;
    if (IsAOI(tables, typeName))
        return CountNonInOutPars(tables, typeName);
    if (IsUDTName(tables, typeName))
        return CountUDTMemberRows(tables, typeName);
    return 0;
}

std::size_t CountNonInOutPars(const TypeTables &tables, const QString &aoi)
{
    std::size_t n = 0;
    for (std::size_t i = 1; i < tables.AOIPars.size(); ++i)
        if (tables.AOIPars[i][parfield::Owner] == aoi && tables.AOIPars[i][parfield::Usage] != u"InOut")
            ++n;
    return n;
}

std::size_t CountUDTMemberRows(const TypeTables &tables, const QString &name)
{
    const UDTTable &t = tables.UDTData;
    // Member rows have an empty name field, so an empty name would otherwise match one of them as
    // a header.
    if (name.isEmpty())
        return 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (t[i][udtfield::Name] != name)
            continue;
        // With the header at row 4, members at 5 to 7 and the next header at 8, end stops at 8 and
        // the count is 8 - 4 - 1 = 3.
        std::size_t end = i + 1;
        while (end < t.size() && t[end][udtfield::Name].isEmpty())
            ++end;
        return end - i - 1;
    }
    return 0;
}

std::size_t CountVisiblePars(const TypeTables &tables, const QString &aoi)
{
    std::size_t n = 0;
    for (std::size_t i = 1; i < tables.AOIPars.size(); ++i)
        if (tables.AOIPars[i][parfield::Owner] == aoi && tables.AOIPars[i][parfield::Visible] == u"true")
            ++n;
    return n;
}

} // namespace varnholt
