#pragma once
// The organizer's trend commands on the trend tables: the trend clipboard
// (cut, copy, paste of a whole trend under a free name), the trend list sort
// and the deletion of a trend; and the free name of a pasted Add-On
// Instruction (taken when AOIExists, simulator/tags/typetables/namekey.h).
// Window-free: the caller rebuilds the tree afterwards.

#include "simulator/state/organizerstate.h"

#include <QString>

#include <functional>

namespace varnholt {

class Simulator;

// Longest trend or Add-On Instruction name a pasted copy may take.
inline constexpr int kMaxPastedName = 40;

bool TrendExists(const Simulator &sim, const QString &name);

// The first of name, name1, name2 ... for which taken is false. The base is
// shortened so that the name with its number stays within kMaxPastedName.
QString FreeName(const QString &name, const std::function<bool(const QString &)> &taken);

// Stable sort of the rows by their trend name (column 1) taken in upper
// case; column 0 stays in place.
void SortTrendList(std::vector<TrendPenRow> &list);

// Copies the first trend of that name into the clipboard; false when none.
bool CopyTrend(Simulator &sim, const QString &name);
// Removes every trend record of that name and its pen rows.
void DelTrend(Simulator &sim, const QString &name);
// Adds the clipboard's trend under a free name with its pen rows; returns
// the name, empty when the clipboard is empty. Sets FileChgd.
QString PasteTrend(Simulator &sim);

// One name per pen row of the trend list, in list order (row 0 left out):
// what the tree lists under "Trends".
QStringList trendNodeNames(const Simulator &sim);

} // namespace varnholt
