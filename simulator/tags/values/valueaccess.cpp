/*
 * Reads and writes tag values by the tag's text: from the in-memory tables while the scan is on,
 * through the database while it is off. A read tries literals first, then turns tag subscripts
 * into a plain element text, then gives forced words their own route, and only then uses a
 * resolved target. Writes follow a similar order, but may resolve to several targets along an
 * alias chain, each of which takes the value. Resolved targets are kept in a cache on the tag
 * tables, by scope and text, until the structure version changes. The writers that take a number
 * or a bit return nullopt before storing anything when the text write has to do the work.
 */
#include "simulator/tags/values/valueaccess.h"

#include "platform/text/numbertext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/valuetext/bitpatterns.h"
#include "simulator/tags/valuetext/heldvalue.h"
#include "simulator/tags/valuetext/showvalue2.h"
#include "simulator/tags/values/bits.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/subscripts.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace varnholt {

using namespace values;

namespace values {

// Looks only at the start of the text, so digits after the prefix are not checked here, and a text
// with a leading blank or sign does not count as radix.
bool isRadixText(const QString &t)
{
    return t.startsWith(QLatin1String("16#")) || t.startsWith(QLatin1String("2#")) || t.startsWith(QLatin1String("8#"));
}

// The type handed on is DINT, whatever tag the text is meant for. Where the tag's own type
// matters, numberInType asks for that first.
QString decimalOfRadix(const QString &t)
{
    return valueTextInStyle(t, QStringLiteral("Decimal"), QStringLiteral("DINT"));
}

// A text without a radix prefix comes back untouched, whether or not it is a number. A radix text
// is read in the given type, and as a DINT when valueInType returns an empty text.
QString numberInType(const QString &t, const QString &dataType)
{
    if (!isRadixText(t))
        return t;
    const QString held = valueInType(t, dataType);
    return held.isEmpty() ? decimalOfRadix(t) : held;
}

} // namespace values

namespace {

TagLookupContext readContext(Simulator &sim)
{
    TagLookupContext ctx = tagLookupContext(sim);
    ctx.readingScope = effectiveScope(sim.Tags);
    return ctx;
}

// The scan resolves each tag text once while the tables keep their shape.
AccessCache::Scoped &cacheOf(const Simulator &sim)
{
    AccessCache &cache = sim.Tags.Cache;
    const std::uint64_t version = sim.Tags.structureVersion();
    // A changed structure version drops the targets of every scope, because they hold indexes into
    // the tables. The last pointer refers into scopes, so it has to be reset along with it.
    if (cache.version != version) {
        cache.scopes.clear();
        cache.last = nullptr;
        cache.version = version;
    }
    // Successive lookups in one scope use the remembered pointer and skip the search in scopes.
    // The first lookup in a new scope creates its empty entry.
    if (!cache.last || cache.lastScope != sim.Tags.Scope) {
        cache.lastScope = sim.Tags.Scope;
        cache.last = &cache.scopes[sim.Tags.Scope];
    }
    return *cache.last;
}

// Callers have already cut the mark off the text. Putting it back in the key keeps the
// controller's tag apart from a tag of the same name looked up without the mark, since both share
// one map.
QString cacheKey(const QString &text, bool controllerOnly)
{
    return controllerOnly ? text + kControllerMark : text;
}

// The element a text with tag subscripts names now, its index tags read as
// any other text is (in memory during the scan, from the database outside
// it); nullopt when its brackets do not pair, which leaves the text as it is.
std::optional<ElementText> elementNamed(Simulator &sim, const QString &text)
{
    const std::optional<SubscriptedText> parsed = parseSubscripted(text);
    if (!parsed)
        return std::nullopt;
    return elementNow(sim, *parsed);
}

} // namespace

namespace values {

// Tries the text itself, then each text the alias walk gives, and stops at the first that
// resolves. When the walk ends without a hit the result is a default target, which the cache keeps
// like any other.
AccessTarget resolveReadThroughAliases(const Simulator &sim, const QString &text, bool controllerOnly)
{
    QString w = text;
    AliasWalk walk(sim.Tags.Symbols, AliasWalkKind::Read);
    for (;;) {
        cutScopeMark(w);
        AccessTarget t = resolveRead(sim, w, text, controllerOnly);
        if (t.kind != AccessTarget::Kind::None)
            return t;
        const auto next = walk.next(w);
        if (!next)
            return {};
        w = *next;
    }
}

// Unlike a read, which stops at the first hit, this collects a target for every text on the alias
// chain that resolves, in walking order. An empty list means that nothing along the chain can be
// written.
std::vector<AccessTarget> resolveWriteThroughAliases(const Simulator &sim, const QString &text, bool controllerOnly)
{
    std::vector<AccessTarget> targets;
    QString writeType = writeTypeOf(sim.Tags, text, controllerOnly);
    QString s = text;
    AliasWalk walk(sim.Tags.Symbols, AliasWalkKind::Write);
    for (;;) {
        AccessTarget t = resolveWrite(sim, s, writeType, controllerOnly, InnerRecordBits::NotReached);
        // The output word is recognised from the text of this step, not from the resolved target,
        // so it must be set before the target is moved into the list.
        if (const auto word = outputWordOf(s))
            t.publishes = int(*word);
        if (t.kind != AccessTarget::Kind::None)
            targets.push_back(std::move(t));
        // A Failed target ends the walk but stays in the list as its last entry, so the write
        // still meets it and no text further along is tried.
        if (targets.size() && targets.back().kind == AccessTarget::Kind::Failed)
            return targets;
        const auto next = walk.next(s);
        if (!next)
            return targets;
        s = *next;
        // When the alias leads to a member, as in "Motor.Speed", the type of "Motor" becomes the
        // write type if it is a structure; otherwise the earlier write type stays. I/O texts with
        // "Local:" also contain dots but have no such root tag, so they are passed over.
        if (!s.contains(QLatin1String("Local:")) && s.contains(u'.')) {
            const QString rootType = baseTypeOf(LookupType(sim.Tags, beforeFirst(s, u'.')));
            if (isStructureType(rootType))
                writeType = rootType;
        }
    }
}

// A scan write at its resolved targets: each takes the value, the last one
// stored publishes its output word.
WriteOutcome writeTargets(Simulator &sim, std::span<const AccessTarget> targets, const QString &value)
{
    const AccessTarget *lastWritten = nullptr;
    for (const AccessTarget &target : targets) {
        // Each target starts from a fresh copy, so whatever applyWrite does to the working text
        // for one target does not reach the next.
        QString working = value;
        const WriteResult r = applyWrite(sim, target, value, working, WriteMode::Scan);
        // A failure ends the write at once: targets before it keep the value they were given, and
        // no output word is published.
        if (r.failed)
            return {failureOf(target), {}};
        if (r.stored)
            lastWritten = &target;
    }
    // Reached with an empty list, and also when no target failed but none stored the value.
    // WriteTagValue relies on this refusal to look for a more exact one.
    if (!lastWritten)
        return {WriteRefusal::UnknownTag, {}};
    if (lastWritten->publishes >= 0)
        PublishOutput(sim, OutputWord(lastWritten->publishes));
    return {};
}

std::optional<WriteOutcome> writeTargetsNumber(Simulator &sim, std::span<const AccessTarget> targets, double value)
{
    // doubleText writes such a number as its digits, which read back exactly.
    if (!(std::fabs(value) < 1e15) || value != std::trunc(value))
        return std::nullopt;
    return writeTargetsValue(sim, targets, value + 0.0); // a negative zero is written "0", which reads as +0
}

// All targets are checked before the first is stored, so nullopt means that nothing has changed
// and the caller can still write the value as text. Once storing has begun, the result is always
// an outcome.
std::optional<WriteOutcome> writeTargetsValue(Simulator &sim, std::span<const AccessTarget> targets, double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    for (const AccessTarget &target : targets) {
        // Only whole entries of the four number lists qualify. BOOLs, I/O words, records and
        // single bits go back to the caller as nullopt.
        const bool whole = target.kind == AccessTarget::Kind::Dint || target.kind == AccessTarget::Kind::Int
                           || target.kind == AccessTarget::Kind::Sint || target.kind == AccessTarget::Kind::Real;
        if (!whole || target.bit >= 0)
            return std::nullopt;
    }
    TagTables &tables = sim.Tags;
    const AccessTarget *lastWritten = nullptr;
    for (const AccessTarget &target : targets) {
        bool stored = false;
        switch (target.kind) {
        case AccessTarget::Kind::Dint:
            // The condition also sets stored. When the conversion gives no value the entry keeps
            // its old one, and the test after the switch turns that into the target's failure.
            if (const auto v = scanDintOf(value); (stored = v.has_value()))
                tables.DintValues.at(target.index).Value = *v;
            break;
        case AccessTarget::Kind::Int:
            if (const auto v = scanIntOf(value); (stored = v.has_value()))
                tables.IntValues.at(target.index).Value = *v;
            break;
        case AccessTarget::Kind::Sint:
            if (const auto v = scanSintOf(value); (stored = v.has_value()))
                tables.SintValues.at(target.index).Value = *v;
            break;
        default: // Real: a text beyond the single range stores nothing
            if (const auto v = realOfNumber(value); (stored = v.has_value()))
                tables.RealValues.at(target.index).Value = *v;
            break;
        }
        if (!stored)
            return WriteOutcome{failureOf(target), {}};
        lastWritten = &target;
    }
    if (!lastWritten)
        return WriteOutcome{WriteRefusal::UnknownTag, {}};
    if (lastWritten->publishes >= 0)
        PublishOutput(sim, OutputWord(lastWritten->publishes));
    return WriteOutcome{};
}

namespace {

// What a write of "1" or "0" does to an entry of the typed lists, the way
// applyWrite does it with the text; nullopt for a kind it leaves to the text.
std::optional<bool> storeBit(Simulator &sim, const AccessTarget &target, bool on)
{
    using Kind = AccessTarget::Kind;
    TagTables &tables = sim.Tags;
    // One body serves the three integer lists. With a bit number it sets or clears that bit of the
    // present value; without one it converts 1 or 0 to the list's type. An empty result leaves the
    // entry as it was and is reported as false.
    const auto put = [&](auto &list, auto set, auto clear, auto whole) -> bool {
        auto &entry = list.at(target.index);
        const auto v = target.bit >= 0 ? (on ? set(entry.Value, target.bit) : clear(entry.Value, target.bit))
                                       : whole(on ? 1.0 : 0.0);
        if (v)
            entry.Value = *v;
        return v.has_value();
    };
    switch (target.kind) {
    case Kind::Bool:
        tables.BoolValues.at(target.index).Value = on;
        return true;
    case Kind::Dint:
        return put(tables.DintValues, SetBitInLong, ClearBitInLong, scanDintOf);
    case Kind::Int:
        return put(tables.IntValues, SetBitInInteger, ClearBitInInteger, scanIntOf);
    case Kind::Sint:
        return put(tables.SintValues, SetBitInByte, ClearBitInByte, scanSintOf);
    case Kind::Real:
        if (target.bit >= 0)
            return std::nullopt;
        tables.RealValues.at(target.index).Value = on ? 1.0f : 0.0f;
        return true;
    case Kind::InputWord:
    case Kind::OutputWord: {
        std::int32_t &word = (target.kind == Kind::InputWord ? sim.IO.InputWords : sim.IO.OutputWords)[std::size_t(target.index)];
        // Without a bit number the whole word becomes the number 1 or 0, so bits that were set
        // before are lost. Only the branch below keeps the other bits.
        if (target.bit < 0) {
            word = on ? 1 : 0;
            return true;
        }
        const auto v = on ? SetBitInLong(word, target.bit) : ClearBitInLong(word, target.bit);
        if (v)
            word = *v;
        return v.has_value();
    }
    default:
        return std::nullopt;
    }
}

// Forces reach whole words through the text write only.
bool storesBitWithoutText(const Simulator &sim, const AccessTarget &target)
{
    using Kind = AccessTarget::Kind;
    // Has to agree with storeBit: a kind accepted here must be one that storeBit handles without
    // nullopt, because writeTargetsBit treats nullopt at that point as a failed write. A new kind
    // needs a case in both.
    switch (target.kind) {
    case Kind::InputWord:
    case Kind::OutputWord:
        return !sim.ForcesEnabled;
    case Kind::Bool:
    case Kind::Dint:
    case Kind::Int:
    case Kind::Sint:
        return true;
    case Kind::Real:
        return target.bit < 0;
    default:
        return false;
    }
}

} // namespace

// Asks about all targets first, so nullopt leaves every one of them untouched and the caller can
// write "1" or "0" as text instead.
std::optional<WriteOutcome> writeTargetsBit(Simulator &sim, std::span<const AccessTarget> targets, bool on)
{
    for (const AccessTarget &target : targets)
        if (!storesBitWithoutText(sim, target))
            return std::nullopt;
    const AccessTarget *lastWritten = nullptr;
    for (const AccessTarget &target : targets) {
        // After the check above, a false here means that the bit could not be set or cleared in
        // its word. Targets already written keep their new value, as in the other writers.
        if (!storeBit(sim, target, on).value_or(false))
            return WriteOutcome{failureOf(target), {}};
        lastWritten = &target;
    }
    if (!lastWritten)
        return WriteOutcome{WriteRefusal::UnknownTag, {}};
    if (lastWritten->publishes >= 0)
        PublishOutput(sim, OutputWord(lastWritten->publishes));
    return WriteOutcome{};
}

} // namespace values

// Each index is read through LookUpVal, which comes back here if the index itself has a tag
// subscript. The index therefore follows the same rules for forces, scan and aliases as any other
// read.
ElementText elementNow(Simulator &sim, const SubscriptedText &text)
{
    return elementTextOf(sim.Tags, text, [&sim](const QString &index) { return numberOfText(LookUpVal(sim, index)); });
}

// The order of the tests matters: literals need no tag, subscripts must be replaced by the element
// they name now, and forces must be looked at before the cache, whose targets know nothing of
// them.
QString LookUpVal(Simulator &sim, const QString &text)
{
    QString tagToCheck = text;
    if (tagToCheck.isEmpty() || tagToCheck == QLatin1String("?"))
        return QStringLiteral("0");
    if (platform::text::IsNumeric(tagToCheck))
        return tagToCheck;
    if (isRadixText(tagToCheck))
        return decimalOfRadix(tagToCheck);
    // A faulty index reads as "0", whereas WriteTagValue refuses it with a reason. When the
    // brackets do not pair, the text goes on below as it stands. The scope mark is not cut yet, so
    // the lookup of the element's text handles it.
    if (hasTagSubscript(tagToCheck))
        if (const std::optional<ElementText> element = elementNamed(sim, tagToCheck))
            return element->fault ? QStringLiteral("0") : LookUpVal(sim, element->text);
    if (!sim.ScanningIsOn) {
        const TagLookupContext ctx = readContext(sim);
        return LookUpValInDB(ctx, tagToCheck);
    }
    const bool controllerOnly = cutScopeMark(tagToCheck);
    // Both names are compared without a numeric last part, so a force on one bit concerns the
    // whole word: with Local:2:O.Data.3 forced, a read of Local:2:O.Data.5 also goes to the
    // database.
    if (sim.ForcesEnabled) {
        // A word with a forced bit, and a forced channel, read the stored value.
        const QString reduced = withoutNumericLastPart(tagToCheck);
        for (const ForceEntry &f : sim.Forces.OutputForces)
            if (withoutNumericLastPart(f.Tag) == reduced) {
                QString text = tagToCheck;
                return LookUpValInDB(readContext(sim), text);
            }
    }
    // The cache holds where a value lives, not the value, so readValueText fetches the present one
    // on each call. A name that resolved to nothing is kept as well and is not walked again until
    // the structure version changes.
    auto &reads = cacheOf(sim).reads;
    const QString key = cacheKey(tagToCheck, controllerOnly);
    auto it = reads.constFind(key);
    if (it == reads.cend())
        it = reads.insert(key, resolveReadThroughAliases(sim, tagToCheck, controllerOnly));
    return readValueText(sim, it.value());
}

// A force on exactly this text wins over the stored word, and its value is returned as the force
// holds it. nullopt means that the text names no bit of an output data word.
std::optional<QString> LookUpBits(Simulator &sim, const QString &tagToCheck)
{
    if (sim.ForcesEnabled)
        for (const ForceEntry &f : sim.Forces.OutputForces)
            if (f.Tag == tagToCheck)
                return f.Value;
    const auto slot = slotOf(tagToCheck, QStringLiteral(":O.Data"));
    const auto n = bitNumberOf(tagToCheck);
    if (!slot || !n)
        return std::nullopt;
    return BitOfDintText(sim.IO.OutputWords[std::size_t(*slot)], *n);
}

// Takes the bit straight from the input word and, unlike LookUpBits, consults no list of forces.
std::optional<QString> LookUpIBits(Simulator &sim, const QString &tagToCheck)
{
    const auto slot = slotOf(tagToCheck, QStringLiteral(":I.Data"));
    const auto n = bitNumberOf(tagToCheck);
    if (!slot || !n)
        return std::nullopt;
    return BitOfDintText(sim.IO.InputWords[std::size_t(*slot)], *n);
}

// The name may stand anywhere in the text and in any letter case, so a bit such as
// local:2:o.data.5 also gives O2. Writing one bit therefore publishes the whole word.
std::optional<OutputWord> outputWordOf(const QString &writtenText)
{
    static const std::array<std::pair<const char *, OutputWord>, 7> kWords = {{
        {"Local:2:O.Data", OutputWord::O2},
        {"Local:4:O.Data", OutputWord::O4},
        {"Local:6:O.Data", OutputWord::O6},
        {"Local:8:O.Ch0Data", OutputWord::O8Ch0},
        {"Local:8:O.Ch1Data", OutputWord::O8Ch1},
        {"Local:8:O.Ch2Data", OutputWord::O8Ch2},
        {"Local:8:O.Ch3Data", OutputWord::O8Ch3},
    }};
    for (const auto &[text, word] : kWords)
        if (writtenText.contains(QLatin1String(text), Qt::CaseInsensitive))
            return word;
    return std::nullopt;
}

// Takes the value from sim.IO rather than from the caller, so the store has to come first. The
// discrete slots go out as integers and the channels of slot 8 as floats. There is no default
// case: an OutputWord added without one would publish nothing.
void PublishOutput(Simulator &sim, OutputWord word)
{
    switch (word) {
    case OutputWord::O2:
        sim.Words.writeInt(shared::WordId::O2, sim.IO.OutputWords[2]);
        break;
    case OutputWord::O4:
        sim.Words.writeInt(shared::WordId::O4, sim.IO.OutputWords[4]);
        break;
    case OutputWord::O6:
        sim.Words.writeInt(shared::WordId::O6, sim.IO.OutputWords[6]);
        break;
    case OutputWord::O8Ch0:
        sim.Words.writeFloat(shared::WordId::O8, sim.IO.OutputChannels[0]);
        break;
    case OutputWord::O8Ch1:
        sim.Words.writeFloat(shared::WordId::O8Ch1, sim.IO.OutputChannels[1]);
        break;
    case OutputWord::O8Ch2:
        sim.Words.writeFloat(shared::WordId::O8Ch2, sim.IO.OutputChannels[2]);
        break;
    case OutputWord::O8Ch3:
        sim.Words.writeFloat(shared::WordId::O8Ch3, sim.IO.OutputChannels[3]);
        break;
    }
}

// ---- write during the scan -------------------------------------------------

QString writeRefusalText(const WriteOutcome &outcome)
{
    // An accepted write gives an empty text. The reason for NoSuchElement is closed with a full
    // stop here, so it should come without one; the database's reason is appended as it is.
    switch (outcome.refusal) {
    case WriteRefusal::ForcedInput:
        return QStringLiteral("The tag is a forced input: its force holds the value. Remove or disable the force "
                              "to change it.");
    case WriteRefusal::UnknownTag:
        return QStringLiteral("No tag of that name was found in this scope.");
    case WriteRefusal::NoSuchBit:
        return outcome.reason.isEmpty() ? QStringLiteral("The tag has no such bit.") : outcome.reason;
    case WriteRefusal::NoSuchElement:
        return QStringLiteral("The index names no element of the list: ") + outcome.reason + u'.';
    case WriteRefusal::ValueDoesNotFit:
        return QStringLiteral("The value does not fit the tag's data type.");
    case WriteRefusal::DatabaseFailed:
        return QStringLiteral("The tag database could not be changed: ") + outcome.reason;
    case WriteRefusal::None:
        break;
    }
    return {};
}

namespace {

// A write during the scan reaches no bit of a number member of a timer,
// counter or control inside a structure (U.Tmr.ACC.3); such a text names a
// bit a read shows, so the refusal says what it is rather than that no tag
// has its name.
std::optional<WriteOutcome> innerRecordBitRefusal(const Simulator &sim, const QString &tag, bool controllerOnly)
{
    // Resolves again without the NotReached that the write paths pass, so that a bit they left
    // unresolved can be recognised. The target serves only to choose the words of the refusal;
    // nothing is stored through it.
    const AccessTarget t = resolveWrite(sim, tag, writeTypeOf(sim.Tags, tag, controllerOnly), controllerOnly);
    const bool record = t.kind == AccessTarget::Kind::Timer || t.kind == AccessTarget::Kind::Counter
                        || t.kind == AccessTarget::Kind::Control;
    // A negative bit means a whole member, which is not the case described here, so the caller
    // keeps its own refusal.
    if (!record || t.bit < 0)
        return std::nullopt;
    const QString member = beforeLast(tag, u'.');
    return WriteOutcome{WriteRefusal::NoSuchBit,
                        QStringLiteral("%1 is a bit of %2, a member of a timer, counter or control inside a "
                                       "structure, and such a bit can't be written by itself while the "
                                       "controller runs. Write the whole %2 instead.")
                            .arg(tag, member)};
}

} // namespace

WriteOutcome WriteTagValue(Simulator &sim, const QString &tag, const QString &value)
{
    return WriteTagValue(sim, tag, value, AliasReach::Through);
}

// Subscripts come first, then forces, and only then the choice between database and memory. The
// force tests stand before the scan test so that a forced input is refused in both states.
WriteOutcome WriteTagValue(Simulator &sim, const QString &tag, const QString &value, AliasReach reach)
{
    if (hasTagSubscript(tag))
        if (const std::optional<ElementText> element = elementNamed(sim, tag)) {
            if (element->fault)
                return {WriteRefusal::NoSuchElement, subscriptFaultText(*element->fault, tag)};
            // The element's text still carries any scope mark, and the second call cuts it. The
            // reach is passed on, so an own-only write stays own-only.
            return WriteTagValue(sim, element->text, value, reach);
        }
    QString tagToSet = tag;
    QString valueToSet = value;
    const bool controllerOnly = cutScopeMark(tagToSet);
    if (isRadixText(valueToSet))
        valueToSet = decimalOfRadix(valueToSet);
    // The lookups below take the name without its mark; the store is handed
    // the mark again, so the controller's tag is still the one meant.
    const auto store = [&] {
        QString text = controllerOnly ? tagToSet + kControllerMark : tagToSet;
        return StoreTagValueOutcome(sim, text, valueToSet, reach);
    };
    if (sim.ForcesEnabled) {
        for (const ForceEntry &f : sim.Forces.InputForces)
            if (f.Tag == tagToSet)
                return {WriteRefusal::ForcedInput, {}};
        // An output word with any forced bit goes through the store even while the scan is on,
        // instead of straight to its cached targets.
        const QString reduced = withoutNumericLastPart(tagToSet);
        for (const ForceEntry &f : sim.Forces.OutputForces)
            if (withoutNumericLastPart(f.Tag) == reduced)
                return store();
    }
    if (!sim.ScanningIsOn)
        return store();
    // This target is not put in the cache: the lists there run through the aliases and have the
    // same keys, so a stored single target would cut short a later write that should reach them
    // all.
    if (reach == AliasReach::OwnOnly) {
        AccessTarget own = resolveWrite(sim, tagToSet, writeTypeOf(sim.Tags, tagToSet, controllerOnly), controllerOnly,
                                        InnerRecordBits::NotReached);
        // The alias walk normally notes the output word. It is skipped here, so the word has to be
        // set by hand or the write would not be published.
        if (const auto word = outputWordOf(tagToSet))
            own.publishes = int(*word);
        if (own.kind == AccessTarget::Kind::None)
            return innerRecordBitRefusal(sim, tagToSet, controllerOnly).value_or(WriteOutcome{WriteRefusal::UnknownTag, {}});
        return writeTargets(sim, std::span<const AccessTarget>(&own, 1), valueToSet);
    }

    auto &writes = cacheOf(sim).writes;
    const QString key = cacheKey(tagToSet, controllerOnly);
    auto it = writes.constFind(key);
    if (it == writes.cend())
        it = writes.insert(key, resolveWriteThroughAliases(sim, tagToSet, controllerOnly));
    const WriteOutcome outcome = writeTargets(sim, it.value(), valueToSet);
    // UnknownTag also covers a name that exists but that the scan cannot write. If it is such a
    // bit of a record member, the fuller refusal replaces this one; otherwise the first outcome
    // stands.
    if (outcome.refusal == WriteRefusal::UnknownTag)
        return innerRecordBitRefusal(sim, tagToSet, controllerOnly).value_or(outcome);
    return outcome;
}

// Reduces the outcome to whether the value was stored; a caller that needs the reason has to use
// WriteTagValue. The caller's text stays as it is.
bool SetTheVal(Simulator &sim, const QString &tag, const QString &value)
{
    return WriteTagValue(sim, tag, value).stored();
}

// Chosen when the caller passes a QString variable that is not const; temporaries and const texts
// take the overload above. A radix text in that variable is replaced by its decimal form, even if
// the write is then refused.
bool SetTheVal(Simulator &sim, const QString &tag, QString &value)
{
    if (isRadixText(value))
        value = decimalOfRadix(value);
    return WriteTagValue(sim, tag, value).stored();
}

} // namespace varnholt
