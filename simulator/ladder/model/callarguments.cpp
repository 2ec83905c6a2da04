/*
 * Keeps three things in agreement: the operands of instruction calls, the instance records in
 * AOIProps, and the values shown in call texts. callSlotsOf turns the parameter table into an
 * ordered slot list per instruction, and slot s matches operand s + 1 of a call, operand 0 being
 * the instance tag. BindInOutArguments and RebindInOutArguments carry tags from calls into the
 * records, the first filling gaps across the project and the second following one changed element.
 * updateCalls goes the other way, writing looked-up values into the value slots of both the rung
 * texts and the element grid.
 */
#include "simulator/ladder/model/callarguments.h"

#include "platform/text/numbertext.h"
#include "simulator/ladder/model/gridwalk.h"
#include "simulator/ladder/model/operandrewrite.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/valuetext/flagtext.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/tags/values/symbols.h"

#include <QHash>

#include <utility>
#include <vector>

namespace varnholt {

namespace {

struct Slot {
    QString name;
    bool inOut = false;
    bool value = false; // visible but not required: the operand is the value itself
};

// The operand slots of each definition's calls after the instance tag.
QHash<QString, std::vector<Slot>> callSlotsOf(const TypeTables &types)
{
    QHash<QString, std::vector<Slot>> callSlots;
    // Every named definition gets an entry first, even an empty one, so a parameter row whose
    // owner has no definition finds none below and is dropped. Both loops start at 1, leaving row
    // 0 out.
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (!types.AOIDefns[i][defnfield::Name].isEmpty())
            callSlots[types.AOIDefns[i][defnfield::Name]];
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &p = types.AOIPars[i];
        const auto d = callSlots.find(p[parfield::Owner]);
        const bool required = parameterRequired(p), visible = parameterVisible(p);
        const bool inOut = p[parfield::Usage] == u"InOut";
        // Rows are appended in table order, and that order is what ties a slot to its operand
        // position. A hidden optional parameter gets no slot and so shifts nothing.
        if (d != callSlots.end() && (required || visible))
            d->push_back({p[parfield::Name], inOut, visible && !required});
    }
    return callSlots;
}

bool isPlaceholder(const QString &text)
{
    return text.isEmpty() || text == u"?" || text == u"??" || text == u"{...}";
}

QString bindingKey(const QString &aoi, const QString &instance, const QString &parameter)
{
    // The null character keeps the parts apart: without it, "AB" with "C" and "A" with "BC" would
    // give the same key.
    return aoi + QChar(0) + instance + QChar(0) + parameter;
}

} // namespace

bool parameterRequired(const TextRow<23> &row)
{
    return row[parfield::Usage] == u"InOut" || isFlagSet(row[parfield::Required]);
}

bool parameterVisible(const TextRow<23> &row) { return isFlagSet(row[parfield::Visible]); }

std::optional<CallParameter> callParameterAt(const TypeTables &types, const QString &aoi, int k)
{
    if (aoi.isEmpty() || k < 2)
        return std::nullopt;
    // Operand 1 is the instance, so the first counted parameter becomes 2. With parameters A
    // (hidden, optional), B (visible) and C (required), k = 2 gives B, k = 3 gives C and k = 4
    // gives nothing.
    int slot = 1;
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &p = types.AOIPars[i];
        if (p[parfield::Owner] != aoi)
            continue;
        const bool required = parameterRequired(p), visible = parameterVisible(p);
        if (!required && !visible)
            continue;
        if (++slot != k)
            continue;
        return CallParameter{p[parfield::Name], p[parfield::Usage], required, visible && !required};
    }
    return std::nullopt;
}

std::optional<QString> valueOnlyRefusal(const CallParameter &p, const QString &aoi, const QString &text)
{
    const QString entry = text.trimmed();
    if (!p.valueOnly || isPlaceholder(entry) || platform::text::IsNumeric(entry) || values::isRadixText(entry))
        return std::nullopt;
    // The three texts go into one arg call, which substitutes them in a single pass, so a percent
    // sign followed by a digit in the entry is not taken for a marker.
    return QStringLiteral("'%1' cannot be the operand of %2: %2 is not a required parameter of %3, so its line "
                          "holds the value of %2, and a saved project keeps no tag there. Enter a value, or make "
                          "%2 required in the definition of %3 to pass it a tag.")
        .arg(entry, p.name, aoi);
}

void BindInOutArguments(Simulator &sim)
{
    const QHash<QString, std::vector<Slot>> callSlots = callSlotsOf(sim.Types);
    if (callSlots.isEmpty())
        return;

    QHash<QString, std::pair<QString, QString>> bound; // key -> argument, calling instruction
    QString routine;
    for (const ProgRow &row : sim.ProgData) {
        // The routine name stands on the routine's own row, so the last one seen is remembered for
        // the rung rows below it.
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
            // Both bounds are needed: a call may list fewer operands than the definition has
            // slots, or more.
            for (std::size_t s = 0; s < d->size() && s + 1 < ins.operands.size(); ++s) {
                const QString argument = operand(s + 1);
                if (!(*d)[s].inOut || isPlaceholder(argument) || platform::text::IsNumeric(argument))
                    continue;
                const QString key = bindingKey(aoi, instance, (*d)[s].name);
                if (!bound.contains(key))
                    bound.insert(key, {argument, aoiOfRoutine(routine)});
            }
        }
    }
    if (bound.isEmpty())
        return;
    for (std::size_t i = 1; i < sim.AOIProps.size(); ++i) {
        TextRow<23> &r = sim.AOIProps[i];
        // An argument already recorded stays. Rows with an Index are passed over, since the
        // binding key carries no index.
        if (r[propfield::Usage] != u"InOut" || !r[propfield::Index].isEmpty()
            || !(r[propfield::Value].isEmpty() || r[propfield::Value] == u"?"))
            continue;
        const auto it = bound.constFind(bindingKey(r[propfield::Aoi], r[propfield::Instance], r[propfield::Member]));
        if (it == bound.constEnd())
            continue;
        r[propfield::Value] = it->first;
        r[propfield::CallingAOI] = it->second;
    }
}

int RebindInOutArguments(Simulator &sim, const QString &before, const QString &after)
{
    const QString aoi = elementMnemonic(after);
    // If the instruction itself changed, the old operands belong to other parameters and comparing
    // them by position would mean nothing.
    if (aoi.isEmpty() || aoi != elementMnemonic(before))
        return 0;
    const QHash<QString, std::vector<Slot>> callSlots = callSlotsOf(sim.Types);
    const auto d = callSlots.constFind(aoi);
    if (d == callSlots.constEnd())
        return 0;
    const QStringList now = splitOperands(elementOperandList(after));
    const QStringList was = splitOperands(elementOperandList(before));
    if (now.isEmpty())
        return 0;
    const QString instance = now.front().trimmed();
    if (isPlaceholder(instance))
        return 0;
    int rebound = 0;
    for (std::size_t s = 0; s < d->size() && qsizetype(s) + 1 < now.size(); ++s) {
        const QString argument = now[qsizetype(s) + 1].trimmed();
        // An operand that before did not have reads as empty, so a tag newly added at the end
        // counts as a change.
        const QString previous = qsizetype(s) + 1 < was.size() ? was[qsizetype(s) + 1].trimmed() : QString();
        if (!(*d)[s].inOut || argument == previous || isPlaceholder(argument)
            || platform::text::IsNumeric(argument))
            continue;
        const QString &parameter = (*d)[s].name;
        for (std::size_t i = 1; i < sim.AOIProps.size(); ++i) {
            TextRow<23> &r = sim.AOIProps[i];
            if (r[propfield::Aoi] == aoi && r[propfield::Instance] == instance && r[propfield::Member] == parameter
                && r[propfield::Index].isEmpty())
                r[propfield::Value] = argument;
        }
        QString target = argument; // SetSymbol may trim the text it is given
        SetSymbol(sim.Tags.Symbols, target, instance + u'.' + parameter);
        // Counted per parameter even when no record row matched, because the symbol has been set
        // all the same.
        ++rebound;
    }
    return rebound;
}

namespace {

// The calls of instance of aoi (every instruction's, every instance's when
// empty) in the routines of program (every program's when empty) take the
// values of lookUp as the operands of their value slots.
std::size_t updateCalls(Simulator &sim, const QString &aoi, const QString &instance, const QString &program,
                        const ValueLookup &lookUp)
{
    const QHash<QString, std::vector<Slot>> callSlots = callSlotsOf(sim.Types);
    std::size_t changed = 0;
    // The new operand texts of one call, as (operand index from 0, text).
    const auto valuesOf = [&](const std::vector<Slot> &parameters, const QStringList &operands) {
        std::vector<std::pair<int, QString>> values;
        if (operands.isEmpty())
            return values;
        const QString called = operands.front().trimmed();
        if (isPlaceholder(called) || (!instance.isEmpty() && called != instance))
            return values;
        for (std::size_t s = 0; s < parameters.size() && int(s) + 1 < operands.size(); ++s) {
            if (!parameters[s].value)
                continue;
            // A tag named there (the parameter an alias of it) stays named.
            const QString shown = operands[int(s) + 1].trimmed();
            if (!isPlaceholder(shown) && !platform::text::IsNumeric(shown) && !values::isRadixText(shown))
                continue;
            const QString value = lookUp(called + u'.' + parameters[s].name);
            // An empty lookup leaves the operand alone, and an unchanged value adds no edit, so
            // the returned count covers real changes. For Inst with value slot P showing 5,
            // lookUp("Inst.P") returning 7 yields the pair (1, "7") if P is the first slot.
            if (!value.isEmpty() && value != shown)
                values.push_back({int(s) + 1, value});
        }
        return values;
    };
    const auto parametersOf = [&](const QString &mnemonic) -> const std::vector<Slot> * {
        if (!aoi.isEmpty() && mnemonic != aoi)
            return nullptr;
        const auto d = callSlots.constFind(mnemonic);
        return d == callSlots.constEnd() || d->empty() ? nullptr : &*d;
    };
    const auto inScope = [&](const QString &prog) { return program.isEmpty() || prog == program; };

    QString prog;
    for (ProgRow &row : sim.ProgData) {
        if (!row[progfield::ProgName].isEmpty())
            prog = row[progfield::ProgName];
        QString &text = row[progfield::RungText];
        // The substring test is a cheap filter: it can let through a text that has the name inside
        // a longer word, and parametersOf then compares the whole mnemonic.
        if (text.isEmpty() || !text.contains(u'(') || (!aoi.isEmpty() && !text.contains(aoi)) || !inScope(prog))
            continue;
        // Edits are gathered first because the operand positions refer to the unmodified text;
        // replacing a 1 by 100 at once would shift the ones after it.
        std::vector<TextEdit> edits;
        for (const TextInstruction &ins : walkInstructions(text)) {
            const std::vector<Slot> *parameters = parametersOf(text.mid(ins.mnemonicStart, ins.mnemonicLength));
            if (!parameters)
                continue;
            QStringList operands;
            for (const auto &[start, length] : ins.operands)
                operands << text.mid(start, length);
            const auto values = valuesOf(*parameters, operands);
            for (const auto &[k, value] : values)
                edits.push_back({ins.operands[std::size_t(k)].first, ins.operands[std::size_t(k)].second, value});
            if (!values.empty())
                ++changed;
        }
        if (!edits.empty())
            text = applyEdits(text, edits);
    }
    // The grid holds its own copy of each call, so it gets the same treatment; a call changed in
    // both places adds 2 to the count.
    forEachElement(sim.Routines.LADS, [&](const GridPlace &at, QString &element) {
        const QString mnemonic = elementMnemonic(element);
        const std::vector<Slot> *parameters = parametersOf(mnemonic);
        if (!parameters || !inScope(ProgName4No(sim, at.prog)))
            return;
        QStringList operands = splitOperands(elementOperandList(element));
        const auto values = valuesOf(*parameters, operands);
        if (values.empty())
            return;
        for (const auto &[k, value] : values)
            operands[k] = value;
        element = joinElement(mnemonic, operands);
        ++changed;
    });
    return changed;
}

} // namespace

std::size_t UpdateCallValues(Simulator &sim, const QString &aoi, const QString &instance, const QString &program,
                             const ValueLookup &lookUp)
{
    // updateCalls reads an empty name as every instruction or every instance, so an empty argument
    // has to stop here or it would widen the update to calls not asked for.
    if (aoi.isEmpty() || instance.isEmpty())
        return 0;
    return updateCalls(sim, aoi, instance, program, lookUp);
}

std::size_t UpdateEveryCallValue(Simulator &sim, const ValueLookup &lookUp)
{
    return updateCalls(sim, QString(), QString(), QString(), lookUp);
}

} // namespace varnholt
