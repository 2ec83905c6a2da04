#include "simulator/aoi/memberrows.h"

#include "simulator/tags/loaders/sortkey.h"

#include <algorithm>
#include <utility>

namespace varnholt::aoi {

int RowLevel(QStringView state)
{
    if (state.isEmpty() || state[0] < u'0' || state[0] > u'9')
        return 0;
    return state[0].unicode() - u'0';
}

QString stateCode(int level, QChar letter) { return QString::number(level) + letter; }

QString indentation(int level) { return QString(4 * std::max(level, 0), u' '); }

QString closedPicture(int level)
{
    switch (level) {
    case 1: return QStringLiteral("PLUSW");
    case 2: return QStringLiteral("PLUS8D");
    case 3: return QStringLiteral("PLUS12D");
    case 4: return QStringLiteral("PLUS16D");
    default: return {};
    }
}

QString openPicture(int level)
{
    switch (level) {
    case 1: return QStringLiteral("MINUSW");
    case 2: return QStringLiteral("MINUS8D");
    case 3: return QStringLiteral("MINUS12D");
    case 4: return QStringLiteral("MINUS16D");
    default: return {};
    }
}

QString closedPickerPicture(int level)
{
    switch (level) {
    case 1: return QStringLiteral("PLUSW");
    case 2: return QStringLiteral("PLUS8W");
    case 3: return QStringLiteral("PLUS12W");
    default: return {};
    }
}

QString openPickerPicture(int level)
{
    switch (level) {
    case 1: return QStringLiteral("MINUSW");
    case 2: return QStringLiteral("MINUS8W");
    case 3: return QStringLiteral("MINUS12W");
    default: return {};
    }
}

bool isBitRowName(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || dot + 1 >= name.size())
        return false;
    for (QChar c : name.mid(dot + 1))
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString MakeMemberSortKey(QStringView chain)
{
    // The grids order the rows they build from whole-number subscripts; a
    // chain that gives no key still orders, by its own text.
    SortKey key = MakeSortKeyDims(chain, u",");
    return key ? std::move(key.key) : chain.toString();
}

bool isBaseType(QStringView type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

int bitCountOf(QStringView type)
{
    if (type == u"SINT")
        return 8;
    if (type == u"INT")
        return 16;
    if (type == u"DINT")
        return 32;
    return 0;
}

MemberRow makeMemberRow(const GridTraits &grid, int level, const QString &path, bool hasMembers)
{
    MemberRow row;
    row.level = level;
    const auto n = static_cast<std::size_t>(grid.columns);
    row.cells.assign(n, QString());
    row.alignment.fill(-1);
    row.back[0] = kRowHeaderGrey;
    for (int i = 0; i < grid.greyCount; ++i)
        row.back[static_cast<std::size_t>(grid.greyColumns[i])] = kReadOnlyCellGrey;
    row.cells[static_cast<std::size_t>(grid.name)] = indentation(level) + path;
    const bool opens = hasMembers && level < grid.deepestLevel;
    row.cells[static_cast<std::size_t>(grid.state)] = stateCode(level, opens ? u'C' : u'O');
    if (opens)
        row.picture = grid.kind == GridKind::Browser ? closedPickerPicture(level) : closedPicture(level);
    return row;
}

} // namespace varnholt::aoi
