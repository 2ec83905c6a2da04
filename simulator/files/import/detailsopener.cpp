/*
 * Holds one callable per details kind, indexed by the enum value, and calls it when a window asks.
 * importRowOf finds the row such a request starts from.
 */
#include "simulator/files/import/detailsopener.h"

#include "simulator/state/projecttables.h"

namespace varnholt {

void DetailsOpener::plugIn(DetailsKind kind, DetailsWindow window)
{
    m_windows[std::size_t(kind)] = std::move(window);
}

bool DetailsOpener::enabled(DetailsKind kind) const
{
    return bool(m_windows[std::size_t(kind)]);
}

DetailsChoice DetailsOpener::open(const DetailsRequest &request) const
{
    // The enumerators run from 0 without gaps, so the cast is the index; another kind also needs
    // kDetailsKindCount raised.
    const DetailsWindow &window = m_windows[std::size_t(request.kind)];
    if (!window)
        return std::nullopt;
    return window(request);
}

int importRowOf(const TypeTables &tables, DetailsKind kind, const QString &importName)
{
    auto find = [&](const auto &table) {
        // An empty name would find the first member row of a data type.
        if (importName.isEmpty())
            return 0;
        // Row 0 is passed over, which leaves 0 free to mean not found. Names must match letter for
        // letter here.
        for (std::size_t i = 1; i < table.size(); ++i)
            if (table[i][table.kKeyField] == importName)
                return int(i);
        return 0;
    };
    switch (kind) {
    case DetailsKind::DataTypeCollision:
    case DetailsKind::DataTypeProperties:
        return find(tables.UDTImpData);
    case DetailsKind::AOICollision:
    case DetailsKind::AOIProperties:
        return find(tables.AOIImpDefns);
    default:
        return 0;
    }
}

} // namespace varnholt
