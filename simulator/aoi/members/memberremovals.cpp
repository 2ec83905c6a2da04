#include "simulator/aoi/members/memberremovals.h"

#include <algorithm>

namespace varnholt::aoi::members {

namespace {

// Removes the rows [first, last) of a table that keeps row 0.
template <typename Table>
void eraseRows(Table &table, std::size_t first, std::size_t last)
{
    table.erase(table.begin() + static_cast<std::ptrdiff_t>(first), table.begin() + static_cast<std::ptrdiff_t>(last));
}

template <typename Table>
std::size_t continuationEnd(const Table &table, std::size_t own)
{
    std::size_t end = own + 1;
    while (end < table.size() && table[end][0].isEmpty() && !Table::isEmptyRow(table[end]))
        ++end;
    return end;
}

} // namespace

void removeLocalTagEntry(AOITagTable &tags, const QString &aoi, const QString &name)
{
    if (aoi.isEmpty() || name.isEmpty())
        return;
    for (std::size_t i = 1; i < tags.size(); ++i)
        if (tags[i][0] == aoi && tags[i][3] == name) {
            eraseRows(tags, i, continuationEnd(tags, i));
            return;
        }
}

void removeParameterRows(AOIParTable &pars, const QString &aoi, const QString &name)
{
    if (aoi.isEmpty() || name.isEmpty())
        return;
    pars.erase(std::remove_if(pars.begin() + 1, pars.end(),
                              [&](const AOIParRow &r) { return r[0] == aoi && r[1] == name; }),
               pars.end());
}

} // namespace varnholt::aoi::members
