#include "simulator/ladder/executors/elementtext.h"

#include "platform/text/numbertext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

namespace varnholt {

std::optional<ElementAddress> splitElement(const QString &operand)
{
    ElementAddress a;
    const qsizetype open = operand.indexOf(u'[');
    if (open < 0) {
        a.name = operand;
        return a;
    }
    const qsizetype close = operand.indexOf(u']', open);
    if (close < 0)
        return std::nullopt;
    a.name = operand.left(open);
    a.subscripted = true;
    const auto index = platform::text::CLng(QStringView(operand).mid(open + 1, close - open - 1));
    if (!index)
        return std::nullopt;
    a.index = *index;
    return a;
}

std::int32_t arraySize(const Simulator &sim, const QString &name)
{
    return LookUpArraySize(sim.Tags, name).value_or(0);
}

QString elementType(const Simulator &sim, const QString &tag)
{
    return baseTypeOf(LookupType(sim.Tags, tag));
}

bool tagExists(const Simulator &sim, const QString &name)
{
    QString bare = name;
    values::cutScopeMark(bare);
    return resolveEntry(sim.Tags, sim.Tags.ListOfDTs, bare) >= 0 || !sim.Tags.Symbols.byAlias(bare).empty();
}

QString readTag(Simulator &sim, const QString &text)
{
    return LookUpVal(sim, text);
}

bool writeTag(Simulator &sim, const QString &text, const QString &value)
{
    return SetTheVal(sim, text, value);
}

} // namespace varnholt
