#include "simulator/aoi/instancerecordsync.h"

#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/aoivaluescore.h"
#include "simulator/aoi/udttagdata.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/values/tagtables.h"
#include "simulator/values/valueaccess.h"

#include <algorithm>
#include <vector>

namespace varnholt::aoi {

namespace {

// Tag names ignore letter case and blanks inside brackets.
QString pathKey(QStringView path) { return canonicalTagPath(path.trimmed()).toCaseFolded(); }

// The first row of the instance named root (its element subscript included);
// 0 when no record has that instance name. Records keep the name in its
// canonical form, as every tag row does.
std::size_t firstRowOf(const PropTable &props, const QString &root)
{
    for (std::size_t r = 1; r < props.size(); ++r)
        if (props[r][propfield::Instance].compare(root, Qt::CaseInsensitive) == 0)
            return r;
    return 0;
}

// The tag written in that scope is an instance of aoi (a tag of another
// type of the same name in the scope written has no records of its own).
bool writtenTagIsInstanceOf(Simulator &sim, const QString &root, bool controllerOnly, const QString &aoi)
{
    if (!sim.conn.isOpen())
        return true;
    const QString base = root.section(u'[', 0, 0);
    const TagRowHit hit =
        findTagRow(sim.conn, controllerOnly ? base + kControllerMark : base, effectiveScope(sim.Tags));
    return hit.status && hit.found && hit.level == 0 &&
           hit.row[u"DataType"].section(u'[', 0, 0).trimmed().compare(aoi, Qt::CaseInsensitive) == 0;
}

} // namespace

InstanceRecordStore StoreInstanceRecord(Simulator &sim, const QString &path, bool controllerOnly)
{
    const QString written = canonicalTagPath(path.trimmed());
    const qsizetype dot = written.indexOf(u'.');
    if (dot <= 0)
        return {};
    const QString root = written.left(dot);
    PropTable &props = sim.AOIProps;
    const std::size_t first = firstRowOf(props, root);
    if (first == 0)
        return {};
    const InstanceKey key{props[first][propfield::Aoi], props[first][propfield::Instance]};
    if (!writtenTagIsInstanceOf(sim, root, controllerOnly, key.aoi))
        return {};

    // A bit of an integer parameter ("V1.Code.3"): its record takes the
    // whole value.
    const QString wantKey = written.toCaseFolded();
    const qsizetype lastDot = written.lastIndexOf(u'.');
    const QString bitOf = lastDot > dot && !written.mid(lastDot + 1).isEmpty() &&
                                  std::all_of(written.begin() + lastDot + 1, written.end(),
                                              [](QChar c) { return c.isDigit(); })
                              ? written.left(lastDot).toCaseFolded()
                              : QString();

    // The path of each record, as the saved project nests them: the depth
    // marker relative to the instance's own row, a member below the latest
    // row a level up, an element row by its subscript.
    std::vector<QString> at{key.instance};
    int base = 0;
    for (std::size_t r = first; r < props.size() && key.owns(props[r]); ++r) {
        PropRow &row = props[r];
        const QString &name = row[propfield::Member];
        const QString &index = row[propfield::Index];
        const std::optional<int> depth = markerDepth(row[propfield::Depth]);
        if (name.isEmpty() && (r == first || index.isEmpty() || row[propfield::DataType] == key.aoi)) {
            if (r == first)
                base = depth.value_or(0);
            continue;
        }
        const int level = depth ? std::max(*depth - base, 1) : 1;
        if (std::size_t(level) > at.size())
            continue;
        at.resize(std::size_t(level));
        const QString own = name.isEmpty() ? at.back() + index : at.back() + u'.' + name;
        at.push_back(own);

        const QString &type = row[propfield::DataType];
        if (row[propfield::Usage] == u"InOut" || !detail::holdsValue(type))
            continue;
        const QString ownKey = pathKey(own);
        if (ownKey != wantKey && !(ownKey == bitOf && detail::hasBits(type)))
            continue;
        const QString value = LookUpVal(sim, controllerOnly ? own + kControllerMark : own).trimmed();
        if (value.isEmpty())
            return {};
        row[propfield::Value] = value;
        return {r, value};
    }
    return {};
}

InstanceRecordSync::InstanceRecordSync(Simulator &sim) : m_sim(sim), m_previous(sim.InstanceValues)
{
    sim.InstanceValues = this;
}

InstanceRecordSync::~InstanceRecordSync() { m_sim.InstanceValues = m_previous; }

void InstanceRecordSync::valueStored(Simulator &sim, const QString &path, bool controllerOnly)
{
    (void)StoreInstanceRecord(sim, path, controllerOnly);
}

} // namespace varnholt::aoi
