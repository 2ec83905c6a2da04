/*
 * Remembers what an operand's text means, so that repeated reads and writes need not parse it or
 * resolve its name again. Binding sorts the text into unset, literal or tag; a literal keeps its
 * text and number, while a tag keeps resolved read and write targets. Those targets hold only
 * while the scope and the structure version they were resolved under still match, and tag values
 * themselves are fetched from the simulator's tables on access. When plain memory access is not
 * allowed, the target getters return null and the callers hand the operand's text to LookUpVal or
 * SetTheVal.
 */
#include "simulator/values/boundoperand.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/state/simulator.h"
#include "simulator/values/memorywrite.h"
#include "simulator/values/pathparts.h"

#include <cmath>
#include <cstring>

namespace varnholt {

using namespace values;
using Kind = AccessTarget::Kind;

namespace {

// The scan's plain memory access: outside it, and with forces enabled, the
// entry points decide where a value comes from on every access.
bool memoryAccess(const Simulator &sim)
{
    return sim.ScanningIsOn && !sim.ForcesEnabled;
}

bool sameText(const QString &a, const QString &b)
{
    // The operand lists and the scope share their texts, so the same text is
    // most often the same characters.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

// With prepared set, the caller vouches that text is the one last given to prepare(), so it is not
// even compared. Otherwise a changed text drops everything derived from the old one.
void BoundOperand::bindText(const QString &text, bool prepared)
{
    if (prepared && m_prepared)
        return;
    // The Unbound test matters for a fresh operand: a text equal to the initial m_text would
    // otherwise return here and never be classified.
    if (m_form != Form::Unbound && sameText(text, m_text))
        return;
    m_prepared = false;
    m_text = text;
    // The all-ones value marks both target sets as stale, so the next access resolves them.
    m_readVersion = m_writeVersion = ~std::uint64_t(0);
    m_realKnown = false;
    m_literal.clear();
    m_tag.clear();
    m_controllerOnly = false;
    // An unset operand reads as 0 but keeps its own form, so isLiteral() does not count it.
    if (text.isEmpty() || text == QLatin1String("?")) {
        m_form = Form::Unset;
        m_literal = QStringLiteral("0");
    } else if (platform::text::IsNumeric(text)) {
        m_form = Form::Number;
        m_literal = text;
    } else if (isRadixText(text)) {
        m_form = Form::Radix;
        m_literal = decimalOfRadix(text);
    } else {
        m_form = Form::Tag;
        m_tag = text;
        // The mark is cut from m_tag only; m_text stays as passed in, because later calls compare
        // against it.
        m_controllerOnly = cutScopeMark(m_tag);
        // A tag leaves m_literalValue untouched, possibly from an earlier literal, so readers must
        // test m_form first.
        return;
    }
    m_literalValue = platform::text::Val(m_literal);
}

// The same name can resolve differently in another scope, so a scope change makes both target sets
// stale.
void BoundOperand::followScope(const Simulator &sim)
{
    if (sameText(m_scope, sim.Tags.Scope))
        return;
    m_scope = sim.Tags.Scope;
    m_readVersion = m_writeVersion = ~std::uint64_t(0);
}

void BoundOperand::resolveRead(const Simulator &sim, std::uint64_t version)
{
    m_read = resolveReadThroughAliases(sim, m_tag, m_controllerOnly);
    m_readVersion = version;
    m_realKnown = false;
}

void BoundOperand::resolveWrites(const Simulator &sim, std::uint64_t version)
{
    m_writes = resolveWriteThroughAliases(sim, m_tag, m_controllerOnly);
    m_writeVersion = version;
}

// Does the binding and resolving ahead of time, so later calls can pass prepared as true.
void BoundOperand::prepare(Simulator &sim, const QString &text)
{
    bindText(text, false);
    // Set after bindText(), which clears the flag whenever it takes on a new text.
    m_prepared = true;
    if (m_form != Form::Tag)
        return;
    // Must come before the resolving: a scope change resets both versions and would discard fresh
    // targets.
    followScope(sim);
    const std::uint64_t version = sim.Tags.structureVersion();
    resolveRead(sim, version);
    resolveWrites(sim, version);
}

namespace {

template <typename List>
void prefetchEntry(const List &list, int index)
{
    // The index can be out of date, since prefetch() checks neither scope nor version, so it is
    // tested against the current size.
    if (index >= 0 && index < list.size())
        __builtin_prefetch(&list[index]);
}

template <typename Table>
void prefetchRecord(const Table &table, int index)
{
    if (index >= 0 && std::size_t(index) < table.records.size())
        __builtin_prefetch(&table.records[std::size_t(index)]);
}

} // namespace

void BoundOperand::prefetch(const Simulator &sim) const
{
    if (m_form != Form::Tag)
        return;
    const TagTables &tables = sim.Tags;
    switch (m_read.kind) {
    case Kind::Bool:
        prefetchEntry(tables.BoolValues, m_read.index);
        break;
    case Kind::Sint:
        prefetchEntry(tables.SintValues, m_read.index);
        break;
    case Kind::Int:
        prefetchEntry(tables.IntValues, m_read.index);
        break;
    case Kind::Dint:
        prefetchEntry(tables.DintValues, m_read.index);
        break;
    case Kind::Real:
        prefetchEntry(tables.RealValues, m_read.index);
        break;
    case Kind::Timer:
        prefetchRecord(tables.TimerT4, m_read.index);
        break;
    case Kind::Counter:
        prefetchRecord(tables.CounterC5, m_read.index);
        break;
    case Kind::Control:
        prefetchRecord(tables.ControlR6, m_read.index);
        break;
    default:
        break;
    }
    // Fetches the list of write targets, not the values they point to.
    if (!m_writes.empty())
        __builtin_prefetch(m_writes.data());
}

// Returns null when the entry points must decide. Otherwise the pointer is to this operand's own
// member, whose content the next resolve replaces.
const AccessTarget *BoundOperand::readTarget(Simulator &sim)
{
    if (!memoryAccess(sim))
        return nullptr;
    followScope(sim);
    const std::uint64_t version = sim.Tags.structureVersion();
    // Targets resolved at version 7 serve every read at 7; the first read at 8 resolves once more.
    if (m_readVersion != version)
        resolveRead(sim, version);
    return &m_read;
}

// Writes keep a version of their own, so reading through readTarget() never resolves write
// targets.
const std::vector<AccessTarget> *BoundOperand::writeTargets(Simulator &sim)
{
    if (!memoryAccess(sim))
        return nullptr;
    followScope(sim);
    const std::uint64_t version = sim.Tags.structureVersion();
    if (m_writeVersion != version)
        resolveWrites(sim, version);
    return &m_writes;
}

QString BoundOperand::value(Simulator &sim, const QString &text, bool prepared)
{
    bindText(text, prepared);
    if (m_form != Form::Tag)
        return m_literal;
    const AccessTarget *target = readTarget(sim);
    return target ? values::readTarget(sim, *target) : LookUpVal(sim, text);
}

// Gives the number that value()'s text would read as, skipping the text for whole BOOL and integer
// tags. Bits of a word and the remaining kinds take the text route at the end.
double BoundOperand::number(Simulator &sim, const QString &text, bool prepared)
{
    bindText(text, prepared);
    if (m_form != Form::Tag)
        return m_literalValue;
    const AccessTarget *target = readTarget(sim);
    if (!target)
        return platform::text::Val(LookUpVal(sim, text));
    const TagTables &tables = sim.Tags;
    if (target->bit < 0) {
        switch (target->kind) {
        case Kind::Bool:
            return tables.BoolValues[target->index].Value ? 1.0 : 0.0;
        case Kind::Sint:
            return tables.SintValues[target->index].Value;
        case Kind::Int:
            return tables.IntValues[target->index].Value;
        case Kind::Dint:
            return tables.DintValues[target->index].Value;
        case Kind::Real:
            // The number its shown text reads as, which is what a comparison
            // of the texts compares.
            return realNumber(tables.RealValues[target->index].Value);
        default:
            break;
        }
    }
    return platform::text::Val(values::readTarget(sim, *target));
}

// Formats and parses a REAL only when it has changed.
double BoundOperand::realNumber(float v)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // Bits are compared rather than floats: a NaN never equals itself and would miss the cache
    // each time, while 0.0 and -0.0 compare equal and would share one entry.
    if (!m_realKnown || bits != m_realBits) {
        m_realNumber = platform::text::Val(realText(v));
        m_realBits = bits;
        m_realKnown = true;
    }
    return m_realNumber;
}

// Like number(), but empty instead of falling back to text: for null targets, bits, non-finite
// REALs and other kinds. Literals and unset operands still give their number.
std::optional<double> BoundOperand::plainNumber(Simulator &sim, const QString &text, bool prepared)
{
    bindText(text, prepared);
    if (m_form != Form::Tag)
        return m_literalValue;
    const AccessTarget *target = readTarget(sim);
    if (!target || target->bit >= 0)
        return std::nullopt;
    const TagTables &tables = sim.Tags;
    switch (target->kind) {
    case Kind::Bool:
        return tables.BoolValues[target->index].Value ? 1.0 : 0.0;
    case Kind::Sint:
        return tables.SintValues[target->index].Value;
    case Kind::Int:
        return tables.IntValues[target->index].Value;
    case Kind::Dint:
        return tables.DintValues[target->index].Value;
    case Kind::Real: {
        // An infinite REAL is written "1.#INF", which no write reads as a number.
        const float v = tables.RealValues[target->index].Value;
        return std::isfinite(v) ? std::optional<double>(realNumber(v)) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Stricter than plainNumber(): literals, unset operands and REALs also give an empty result.
std::optional<double> BoundOperand::wholeNumber(Simulator &sim, const QString &text, bool prepared)
{
    bindText(text, prepared);
    if (m_form != Form::Tag)
        return std::nullopt;
    const AccessTarget *target = readTarget(sim);
    if (!target || target->bit >= 0)
        return std::nullopt;
    const TagTables &tables = sim.Tags;
    switch (target->kind) {
    case Kind::Bool:
        return tables.BoolValues[target->index].Value ? 1.0 : 0.0;
    case Kind::Sint:
        return tables.SintValues[target->index].Value;
    case Kind::Int:
        return tables.IntValues[target->index].Value;
    case Kind::Dint:
        return tables.DintValues[target->index].Value;
    default:
        return std::nullopt;
    }
}

bool BoundOperand::isOne(Simulator &sim, const QString &text, bool prepared)
{
    bindText(text, prepared);
    // Compared as text, so a literal "1.0" is not one although its number is 1.
    if (m_form != Form::Tag)
        return m_literal == QLatin1String("1");
    const AccessTarget *target = readTarget(sim);
    if (!target)
        return LookUpVal(sim, text) == QLatin1String("1");
    const TagTables &tables = sim.Tags;
    // The unsigned cast keeps bit 31 an ordinary bit. With value 5, bit 2 gives 5 >> 2 = 1, so
    // true; bit 1 gives 2, whose lowest bit is 0, so false.
    if (target->kind == Kind::Dint && target->bit >= 0 && target->bit <= 31)
        return ((std::uint32_t(tables.DintValues[target->index].Value) >> target->bit) & 1u) != 0;
    if (target->bit < 0) {
        switch (target->kind) {
        case Kind::Bool:
            return tables.BoolValues[target->index].Value;
        case Kind::Sint:
            // Exactly 1 is required; 2 is not one.
            return tables.SintValues[target->index].Value == 1;
        case Kind::Int:
            return tables.IntValues[target->index].Value == 1;
        case Kind::Dint:
            return tables.DintValues[target->index].Value == 1;
        default:
            break;
        }
    }
    return values::readTarget(sim, *target) == QLatin1String("1");
}

bool BoundOperand::isLiteral(const QString &text, bool prepared)
{
    bindText(text, prepared);
    return m_form == Form::Number || m_form == Form::Radix;
}

bool BoundOperand::write(Simulator &sim, const QString &text, const QString &value, bool prepared)
{
    bindText(text, prepared);
    if (m_form != Form::Tag)
        return SetTheVal(sim, text, value);
    const std::vector<AccessTarget> *targets = writeTargets(sim);
    if (!targets)
        return SetTheVal(sim, text, value);
    // A radix value is turned into decimal text before it reaches the targets.
    return values::writeTargets(sim, *targets, isRadixText(value) ? decimalOfRadix(value) : value).stored();
}

// Tries the numeric write first; with no targets or an empty outcome, the number goes through
// write() as text.
bool BoundOperand::writeNumber(Simulator &sim, const QString &text, double value, bool prepared)
{
    bindText(text, prepared);
    if (m_form == Form::Tag) {
        if (const std::vector<AccessTarget> *targets = writeTargets(sim))
            if (const auto outcome = values::writeTargetsNumber(sim, *targets, value))
                return outcome->stored();
    }
    return write(sim, text, platform::text::doubleText(value), prepared);
}

// Has no text fallback: an empty result leaves that choice to the caller, and differs from false,
// which is the outcome's own stored() answer.
std::optional<bool> BoundOperand::writeValue(Simulator &sim, const QString &text, double readBack, bool prepared)
{
    bindText(text, prepared);
    if (m_form != Form::Tag)
        return std::nullopt;
    const std::vector<AccessTarget> *targets = writeTargets(sim);
    if (!targets)
        return std::nullopt;
    const auto outcome = values::writeTargetsValue(sim, *targets, readBack);
    if (!outcome)
        return std::nullopt;
    return outcome->stored();
}

} // namespace varnholt
