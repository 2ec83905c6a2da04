/*
 * Copies, deletes, pastes and sorts trends in two tables that must agree: TrendData holds one
 * record per trend, and ListofTrends one row per pen, with the trend's name in column 1 and the
 * pen in column 2. CopyTrend fills the clipboard that PasteTrend later reads, and pasting picks a
 * free name before it adds to either table. Deleting and pasting mark the project as changed;
 * copying does not.
 */
#include "simulator/process/trends/trendclip.h"

#include "simulator/state/simulator.h"

#include <QStringList>

namespace varnholt {

bool TrendExists(const Simulator &sim, const QString &name)
{
    for (const TrendRow &row : sim.COTree.TrendData)
        if (row[trendfield::Name] == name)
            return true;
    return false;
}

// The loop ends only when taken returns false, so the callback must accept some candidate. Each
// try cuts the original name anew: a 40-character name keeps 39 characters before "1" and 38
// before "10".
QString FreeName(const QString &name, const std::function<bool(const QString &)> &taken)
{
    QString candidate = name.left(kMaxPastedName);
    for (int k = 1; taken(candidate); ++k) {
        const QString suffix = QString::number(k);
        candidate = name.left(kMaxPastedName - int(suffix.size())) + suffix;
    }
    return candidate;
}

void SortTrendList(std::vector<TrendPenRow> &list)
{
    // Bubble passes with a shrinking end, stopping after a pass without a
    // swap: equal keys never swap, so a trend's pens keep their order.
    auto key = [&](std::size_t row) { return list[row][1].toUpper(); };
    for (std::size_t last = list.size(); last > 1; --last) {
        bool swapped = false;
        for (std::size_t j = 0; j + 1 < last; ++j) {
            // Only a strictly greater key swaps, so "b", "A", "a" becomes "A", "a", "b". An empty
            // name sorts before all others.
            if (key(j).compare(key(j + 1), Qt::CaseSensitive) > 0) {
                std::swap(list[j][1], list[j + 1][1]);
                std::swap(list[j][2], list[j + 1][2]);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}

bool CopyTrend(Simulator &sim, const QString &name)
{
    for (const TrendRow &row : sim.COTree.TrendData)
        if (row[trendfield::Name] == name) {
            sim.COTree.TrendClip = row;
            return true;
        }
    return false;
}

void DelTrend(Simulator &sim, const QString &name)
{
    TrendTable &data = sim.COTree.TrendData;
    std::erase_if(data, [&](const TrendRow &row) { return !name.isEmpty() && row[trendfield::Name] == name; });
    // The table keeps at least one record: deleting the last trend leaves a single blank one.
    if (data.empty())
        data.resize(1);
    // Rows are erased from the end so that the indices still to be visited stay valid.
    auto &list = sim.COTree.ListofTrends;
    // Row 0 is no trend's row and stays.
    for (std::size_t i = list.size(); i-- > 1;)
        if (list[i][1] == name)
            list.erase(list.begin() + std::ptrdiff_t(i));
    sim.FileChgd = true;
}

QString PasteTrend(Simulator &sim)
{
    OrganizerState &org = sim.COTree;
    const TrendRow &clip = org.TrendClip;
    if (clip[trendfield::Name].isEmpty())
        return QString();
    // The clipboard keeps its own name, so repeated pastes count on: with "Flow" present, the
    // first gives "Flow1" and the next "Flow2".
    const QString name = FreeName(clip[trendfield::Name], [&](const QString &n) { return TrendExists(sim, n); });

    // A trend without pens still gets one row with an empty pen, as trendNodeNames reads names
    // from this list alone. Otherwise pens are taken up to the first empty slot.
    if (clip[trendfield::penTag(0)].isEmpty()) {
        org.ListofTrends.push_back({QString(), name, QString()});
    } else {
        for (int slot = 0; slot < trendfield::Pens && !clip[trendfield::penTag(slot)].isEmpty(); ++slot)
            org.ListofTrends.push_back({QString(), name, clip[trendfield::penTag(slot)]});
    }
    SortTrendList(org.ListofTrends);

    TrendRow copy = clip;
    copy[trendfield::Name] = name;
    // Pen slot 8 is never a pen.
    for (std::size_t f = trendfield::penTag(8); f < trendfield::penTag(9); ++f)
        copy[f].clear();
    org.TrendData.push_back(copy);
    sim.FileChgd = true;
    return name;
}

QStringList trendNodeNames(const Simulator &sim)
{
    QStringList names;
    const auto &list = sim.COTree.ListofTrends;
    for (std::size_t i = 1; i < list.size(); ++i)
        names << list[i][1];
    return names;
}

} // namespace varnholt
