#include "simulator/aoi/monitor/valuesource.h"

#include "simulator/aoi/aoivalues.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/valueaccess.h"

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

std::optional<MonitorItem> AOIValuesSource::find(const DataContext & /*context*/, const QString &aoi,
                                                 const QString &pathIn)
{
    const QString path = pathIn.trimmed();
    if (aoi.isEmpty() || path.isEmpty())
        return std::nullopt;
    MonitorItem item;
    const MonitorPath parts = splitMonitorPath(path);
    const auto &pars = m_sim.Types.AOIPars;
    for (std::size_t i = 1; i < pars.size(); ++i)
        if (pars[i][parfield::Owner] == aoi && pars[i][parfield::Name] == parts.base) {
            item.kind = MonitorItem::Kind::Parameter;
            item.usage = pars[i][parfield::Usage];
            item.radix = pars[i][parfield::Radix];
            item.dataType = pars[i][parfield::DataType];
            break;
        }
    if (item.kind == MonitorItem::Kind::LocalTag)
        item.usage = QStringLiteral("Local");
    // A parameter's elements hold no default of their own; what an element
    // path names inside it has the type of the same path without the element
    // (Ref[3].ACC is a DINT when Ref.ACC is).
    const bool parameter = item.kind == MonitorItem::Kind::Parameter;
    const QString typed = parameter && !parts.element.isEmpty()
        ? (parts.rest.isEmpty() ? parts.base : parts.base + u'.' + parts.rest)
        : path;
    const aoi::AOIOperandType type = aoi::operandType(m_sim.Types, aoi, typed);
    if (!type && !parameter)
        return std::nullopt;
    if (type) {
        item.dataType = type.dataType;
        item.radix = type.style;
    }
    // An element of a local tag, or a member of one of its elements, is
    // shown in the local tag's own radix and type (Tmr[0].ACC as Tmr).
    if (!parameter && !parts.element.isEmpty())
        if (const aoi::AOIOperandType own = aoi::operandType(m_sim.Types, aoi, parts.base)) {
            item.dataType = own.dataType;
            item.radix = own.style;
        }
    // A structure, or a value that is none of its type, has no text. A
    // local tag shows the definition's value in every context; what a call
    // holds of its own stays in the instance's records for the scan, and the
    // live refresh shows it while the program runs.
    const aoi::AOIValue value = aoi::defaultValue(m_sim.Types, aoi, path);
    if (value)
        item.value = value.text;
    return item;
}

QString AOIValuesSource::liveValue(const QString &tagPath)
{
    return LookUpVal(m_sim, tagPath);
}

} // namespace varnholt
