#include "simulator/aoi/monitor/valuesource.h"

#include "simulator/state/simulator.h"
#include "simulator/values/valueaccess.h"

namespace varnholt {

MonitorPath splitMonitorPath(const QString &pathIn)
{
    const QString path = pathIn.trimmed();
    MonitorPath p;
    const qsizetype bracket = path.indexOf(u'[');
    if (bracket >= 0) {
        p.base = path.left(bracket);
        const qsizetype dot = path.indexOf(u'.', bracket);
        p.element = dot < 0 ? path.mid(bracket) : path.mid(bracket, dot - bracket);
        p.rest = dot < 0 ? QString() : path.mid(dot + 1);
        return p;
    }
    const qsizetype dot = path.indexOf(u'.');
    p.base = dot < 0 ? path : path.left(dot);
    p.rest = dot < 0 ? QString() : path.mid(dot + 1);
    return p;
}

namespace {

// Fields of the local tag rows (AOITags and AOIInstanceTags share the layout).
constexpr std::size_t kOwner = 0, kInstance = 1, kOccurrence = 2, kName = 3, kType = 4, kRadix = 6, kValue = 10,
                      kElement = 12;

// A local tag's rows end at the next row that opens an item, or the spare.
template <typename Table>
std::size_t blockEnd(const Table &rows, std::size_t own)
{
    std::size_t end = own + 1;
    while (end < rows.size() && rows[end][kOwner].isEmpty()
           && !(rows[end][kName].isEmpty() && rows[end][kElement].isEmpty() && rows[end][kType].isEmpty()))
        ++end;
    return end;
}

struct LocalRows {
    std::size_t own = 0;
    std::size_t end = 0;
    QString prefix; // what stands before a member's name in field 3
};

template <typename Table>
MonitorItem itemOf(const Table &rows, std::size_t row, std::size_t typeRow)
{
    MonitorItem item;
    item.kind = MonitorItem::Kind::LocalTag;
    item.usage = QStringLiteral("Local");
    item.value = rows[row][kValue];
    item.radix = rows[typeRow][kRadix];
    item.dataType = rows[typeRow][kType];
    return item;
}

template <typename Table>
std::optional<MonitorItem> findInBlock(const Table &rows, const LocalRows &block, const MonitorPath &p)
{
    const auto nameAt = [&](std::size_t r) {
        const QString &n = rows[r][kName];
        return n.startsWith(block.prefix) ? n.mid(block.prefix.size()) : n;
    };
    if (!p.element.isEmpty()) {
        for (std::size_t r = block.own + 1; r < block.end; ++r) {
            if (rows[r][kElement] != p.element)
                continue;
            if (p.rest.isEmpty())
                return itemOf(rows, r, block.own);
            for (std::size_t m = r + 1; m < block.end && rows[m][kElement].isEmpty(); ++m)
                if (nameAt(m) == p.rest)
                    return itemOf(rows, m, block.own);
            return std::nullopt;
        }
        return std::nullopt;
    }
    if (p.rest.isEmpty())
        return itemOf(rows, block.own, block.own);
    const qsizetype dot = p.rest.indexOf(u'.');
    const QString member = dot < 0 ? p.rest : p.rest.left(dot);
    const QString sub = dot < 0 ? QString() : p.rest.mid(dot + 1);
    for (std::size_t r = block.own + 1; r < block.end; ++r) {
        if (nameAt(r) != member && nameAt(r) != p.rest)
            continue;
        if (sub.isEmpty() || nameAt(r) == p.rest)
            return itemOf(rows, r, r);
        for (std::size_t s = r; s < block.end; ++s)
            if (nameAt(s) == sub || nameAt(s) == p.rest)
                return itemOf(rows, s, s);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<MonitorItem> TableValueSource::find(const DataContext &context, const QString &aoi,
                                                  const QString &path)
{
    if (aoi.isEmpty())
        return std::nullopt;
    const MonitorPath p = splitMonitorPath(path);
    const auto &pars = m_sim.Types.AOIPars;
    for (std::size_t i = 1; i < pars.size(); ++i) {
        if (pars[i][0] != aoi || pars[i][1] != p.base)
            continue;
        MonitorItem item;
        item.kind = MonitorItem::Kind::Parameter;
        item.usage = pars[i][7];
        item.value = pars[i][12];
        item.radix = pars[i][5];
        item.dataType = pars[i][2];
        return item;
    }
    if (context.definition) {
        const auto &tags = m_sim.Types.AOITags;
        for (std::size_t i = 1; i < tags.size(); ++i) {
            if (tags[i][kOwner] != aoi || tags[i][kName] != p.base)
                continue;
            const LocalRows block{i, blockEnd(tags, i), QString()};
            return findInBlock(tags, block, p);
        }
        return std::nullopt;
    }
    const auto &tags = m_sim.AOIInstanceTags;
    const QString ownName = context.instanceTag + u'.' + p.base;
    for (std::size_t i = 1; i < tags.size(); ++i) {
        const auto &row = tags[i];
        if (row[kOwner] != aoi || row[kInstance] != context.instanceTag || row[kOccurrence] != context.occurrence
            || row[kName] != ownName)
            continue;
        const LocalRows block{i, blockEnd(tags, i), ownName + u'.'};
        return findInBlock(tags, block, p);
    }
    return std::nullopt;
}

QString TableValueSource::liveValue(const QString &tagPath)
{
    return LookUpVal(m_sim, tagPath);
}

} // namespace varnholt
