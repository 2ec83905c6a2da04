/*
 * Fills the value of InOut parameters in AOIProps from the arguments their calls pass in the
 * rungs. It first lists the operand slots of each definition, then walks the rung texts to note
 * which argument goes with which definition, instance and parameter, and last writes these into
 * the rows that have no value yet.
 */
#include "simulator/ladder/callarguments.h"

#include "platform/text/numbertext.h"
#include "simulator/ladder/operandrewrite.h"
#include "simulator/ladder/rungtext.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

#include <QHash>

#include <utility>
#include <vector>

namespace varnholt {

namespace {

// Fields of AOIPars and AOIProps rows.
constexpr std::size_t kAOI = 0, kName = 1, kRequired = 6, kUsage = 7, kCalling = 8, kVisible = 9, kValue = 12,
                      kInstance = 16, kBlock = 17;

struct Slot {
    QString name;
    bool inOut = false;
};

bool isPlaceholder(const QString &text)
{
    return text.isEmpty() || text == u"?" || text == u"??" || text == u"{...}";
}

// The null characters keep the parts apart; without them "AB" with "C" and "A" with "BC" would
// give one key.
QString bindingKey(const QString &aoi, const QString &instance, const QString &parameter)
{
    return aoi + QChar(0) + instance + QChar(0) + parameter;
}

} // namespace

void BindInOutArguments(Simulator &sim)
{
    // The operand callSlots of each definition's calls after the instance tag.
    QHash<QString, std::vector<Slot>> callSlots;
    // The lookup alone creates an empty slot list, and only parameters of definitions listed here
    // are taken up below.
    for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
        if (!sim.Types.AOIDefns[i][0].isEmpty())
            callSlots[sim.Types.AOIDefns[i][0]];
    if (callSlots.isEmpty())
        return;
    for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i) {
        const AOIParRow &p = sim.Types.AOIPars[i];
        const auto d = callSlots.find(p[kAOI]);
        // Slots that are not InOut are kept too, since they hold a place in the operand order.
        if (d != callSlots.end() && (p[kRequired] == u"true" || p[kVisible] == u"true"))
            d->push_back({p[kName], p[kUsage] == u"InOut"});
    }

    QHash<QString, std::pair<QString, QString>> bound; // key -> argument, calling instruction
    QString routine;
    for (const ProgRow &row : sim.ProgData) {
        // Rung rows have no routine name, so the last one seen is carried on to them.
        if (!row[progfield::RoutName].isEmpty())
            routine = row[progfield::RoutName];
        const QString &text = row[progfield::RungText];
        if (text.isEmpty() || !text.contains(u'('))
            continue;
        for (const TextInstruction &ins : walkInstructions(text)) {
            const QString aoi = text.mid(ins.mnemonicStart, ins.mnemonicLength);
            const auto d = callSlots.constFind(aoi);
            if (d == callSlots.constEnd() || ins.operands.empty())
                continue;
            const auto operand = [&](std::size_t k) {
                return text.mid(ins.operands[k].first, ins.operands[k].second).trimmed();
            };
            const QString instance = operand(0);
            if (isPlaceholder(instance))
                continue;
            // Operand 0 is the instance, so slot s reads operand s + 1. With the slots Rate and
            // Data, of which Data is InOut, the call Mix(M1, 5, Tank) binds Tank to Data.
            for (std::size_t s = 0; s < d->size() && s + 1 < ins.operands.size(); ++s) {
                const QString argument = operand(s + 1);
                if (!(*d)[s].inOut || isPlaceholder(argument) || platform::text::IsNumeric(argument))
                    continue;
                const QString key = bindingKey(aoi, instance, (*d)[s].name);
                // The first call in table order wins.
                if (!bound.contains(key))
                    bound.insert(key, {argument, aoiOfRoutine(routine)});
            }
        }
    }
    if (bound.isEmpty())
        return;
    for (std::size_t i = 1; i < sim.AOIProps.size(); ++i) {
        TextRow<23> &r = sim.AOIProps[i];
        // A value already set stays, so a second run does not replace what the first filled in.
        if (r[kUsage] != u"InOut" || !r[kBlock].isEmpty() || !(r[kValue].isEmpty() || r[kValue] == u"?"))
            continue;
        const auto it = bound.constFind(bindingKey(r[kAOI], r[kInstance], r[kName]));
        if (it == bound.constEnd())
            continue;
        r[kValue] = it->first;
        r[kCalling] = it->second;
    }
}

} // namespace varnholt
