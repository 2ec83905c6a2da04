// The value store outside the scan: memory, tag database, output words,
// ladder operands and view, kept in step in one call.

#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/values/dbvalues.h"
#include "simulator/tags/values/instancevaluehooks.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/tags/values/operandlayout.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

#include <set>
#include <tuple>

namespace varnholt {

using namespace values;

namespace {

// Whether a value text may be stored in a row of this type: the same fold as
// the memory store, so the database never holds what the type cannot.
bool fitsRowType(const QString &dataType, const QString &value)
{
    const QString type = baseTypeOf(dataType);
    if (type == QLatin1String("SINT"))
        return storeSint(value).has_value();
    if (type == QLatin1String("INT"))
        return storeInt(value).has_value();
    if (type == QLatin1String("DINT"))
        return storeDint(value).has_value();
    if (type == QLatin1String("REAL"))
        return realOfText(value).has_value();
    if (type == QLatin1String("BOOL"))
        return boolOfText(value).has_value();
    return true;
}

// What the database side of one pass came to.
struct DatabaseStore {
    bool rowFound = false;
    WriteOutcome failure; // refusal None: no failure
};

DatabaseStore storeInDatabase(Simulator &sim, const QString &name, const QString &value, bool controllerOnly)
{
    DatabaseStore out;
    if (!sim.conn.isOpen())
        return out;
    const QString scope = controllerOnly ? QString(kControllerScope) : effectiveScope(sim.Tags);
    const TagRowHit hit = findTagRow(sim.conn, name, scope);
    if (!hit.status) {
        out.failure = {WriteRefusal::DatabaseFailed, hit.status.error};
        return out;
    }
    const QString rowScope = hit.row[u"Scope"];
    if (!hit.found || !visibleInScope(rowScope, scope))
        return out;
    out.rowFound = true;
    if (hit.row.isNull(u"Value") || hit.row[u"Value"] == value)
        return out;
    const QString type = hit.row[u"DataType"];
    if (!fitsRowType(type, value)) {
        out.failure = {WriteRefusal::ValueDoesNotFit, {}};
        return out;
    }
    if (const platform::db::Status s = EnterValue(sim, value, name, type, rowScope); !s)
        out.failure = {WriteRefusal::DatabaseFailed, s.error};
    return out;
}

// The operands that show a TIMER, COUNTER or CONTROL's numbers, read again;
// the rungs whose elements changed are returned.
std::set<std::tuple<int, int, int>> refreshOperands(Simulator &sim, const QString &storedName)
{
    std::set<std::tuple<int, int, int>> changed;
    if (!sim.Ladder)
        return changed;
    const QString storedTag = beforeFirst(storedName, u'.');
    sim.Ladder->forEachElement([&](const LadderElementRef &at, QString &element) {
        ElementParts parts = splitElement(element);
        const OperandLayout *layout = layoutOf(parts.mnemonic);
        const qsizetype n = parts.operands.size();
        if (!layout || !parts.hasOperands || n < layout->structureFromEnd)
            return;
        const QString structure = parts.operands[n - layout->structureFromEnd];
        if (!layout->refreshAlways && structure != storedTag)
            return;
        QString path = structure + u'.' + QLatin1String(layout->presetMember);
        parts.operands[n - layout->presetFromEnd] = LookUpVal(sim, path);
        if (layout->accumFromEnd > 0) {
            path = structure + u'.' + QLatin1String(layout->accumMember);
            parts.operands[n - layout->accumFromEnd] = LookUpVal(sim, path);
        }
        const QString text = joinElement(parts);
        if (text != element) {
            element = text;
            changed.insert({at.prog, at.rout, at.rung});
        }
    });
    return changed;
}

} // namespace

WriteOutcome StoreTagValueOutcome(Simulator &sim, QString &text, const QString &valueGotIn, AliasReach reach)
{
    const bool controllerOnly = cutScopeMark(text);
    QString name = text;
    QString working = valueGotIn;
    QString passType;
    bool stored = false;
    AliasWalk walk(sim.Tags.Symbols, AliasWalkKind::Store);
    // The names stored in the database, for the instance records once committed.
    QStringList storedNames;
    std::optional<platform::db::Transaction> tx;
    if (sim.conn.isOpen()) {
        tx.emplace(sim.conn);
        if (const platform::db::Status begun = tx->beginStatus(); !begun)
            return {WriteRefusal::DatabaseFailed, begun.error};
    }
    for (;;) {
        cutScopeMark(name);
        passType = writeTypeOf(sim.Tags, name, controllerOnly);
        const AccessTarget target = resolveWrite(sim, name, passType, controllerOnly);
        const WriteResult r = applyWrite(sim, target, valueGotIn, working, WriteMode::Store);
        if (r.failed)
            return {failureOf(target), {}};
        stored = stored || r.stored;
        // The database takes the value as given, never force bits merged in.
        const DatabaseStore db = storeInDatabase(sim, name, valueGotIn, controllerOnly);
        if (!db.failure.stored())
            return db.failure;
        stored = stored || db.rowFound;
        if (db.rowFound && sim.InstanceValues)
            storedNames << name;
        const auto next = reach == AliasReach::Through ? walk.next(name) : std::nullopt;
        if (!next)
            break;
        name = *next;
    }
    if (tx) {
        if (const platform::db::Status committed = tx->commit(); !committed)
            return {WriteRefusal::DatabaseFailed, committed.error};
    }
    if (sim.InstanceValues)
        for (const QString &n : storedNames)
            sim.InstanceValues->valueStored(sim, n, controllerOnly);

    if (const auto word = outputWordOf(name))
        PublishOutput(sim, *word);
    if (isStructureType(passType) && sim.Ladder) {
        // Only rungs whose operands changed are rebuilt into the program table.
        for (const auto &[prog, rout, rung] : refreshOperands(sim, name))
            sim.Ladder->RebuildRung(prog, rout, rung);
    }
    if (!sim.ScanningIsOn && !sim.GoingOnline && sim.Ladder)
        sim.Ladder->RefreshTagView();
    if (!stored)
        return {WriteRefusal::UnknownTag, {}};
    return {};
}

bool StoreTagValue(Simulator &sim, QString &text, const QString &valueGotIn)
{
    return StoreTagValueOutcome(sim, text, valueGotIn).stored();
}

} // namespace varnholt
