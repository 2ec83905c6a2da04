/*
 * Binds one operand text to a form (unset, literal, tag or indexed tag) and answers reads and
 * writes of it without parsing the text again. An access first runs bindText(), then for a tag
 * resolved(), which refreshes the read and write targets when the tables' structure version or the
 * scope has changed. Targets that need only a kind, an index and a bit are held in the object
 * itself; the rest stay in Texts. Where resolved() says no, the access goes to LookUpVal or
 * SetTheVal with the full text. Where a numeric shortcut has no answer, the value travels as text
 * through readTarget or writeTargets.
 */
#include "simulator/tags/values/boundoperand.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/recordmembers.h"
#include "simulator/tags/values/subscripts.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace varnholt {

using namespace values;
using Kind = AccessTarget::Kind;

// Allocated by the first rebindText() and then reused for later texts. It is null only while the
// form is Unbound, so code behind bindText() may dereference it unchecked.
struct BoundOperand::Texts {
    QString text;
    QString literal; // Unset: "0"; Number: the text; Radix: its decimal value
    QString tag;     // Tag: the text without "(C)"
    QString scope;   // the scope of the resolutions; holds m_scopeChars
    bool controllerOnly = false;
    AccessTarget read;
    std::vector<AccessTarget> writes;
};

namespace {

// A REAL read as a number: its 32-bit value, which is what its text stands
// for; either zero is 0, as its text "0" reads.
double realNumber(float v)
{
    // The comparison is also true for -0.0, so a negative zero comes back as plain 0.0.
    return v == 0 ? 0.0 : double(v);
}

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

// wordOf() takes any kind but InputWord for an output word, so its callers ask this first.
bool isWord(Kind kind)
{
    return kind == Kind::InputWord || kind == Kind::OutputWord;
}

// A typed entry, or one bit of it, that an access reaches with its index
// alone; reads also an I/O word or one of its bits.
bool heldInline(const AccessTarget &t, bool read)
{
    // A negative index means there is no entry to reach. The upper limit on the bit is there
    // because it is stored in a std::int8_t: bit 200 would not fit, so such a target stays in
    // Texts.
    switch (t.kind) {
    case Kind::InputWord:
    case Kind::OutputWord:
        // A word is refused for writing, so a write to it goes through the complete target list in
        // Texts.
        if (!read)
            return false;
        [[fallthrough]];
    case Kind::Bool:
    case Kind::Sint:
    case Kind::Int:
    case Kind::Dint:
    case Kind::Real:
        return t.index >= 0 && t.bit >= -1 && t.bit <= std::numeric_limits<std::int8_t>::max();
    default:
        return false;
    }
}

// The index is not checked here; heldInline() has already refused negative ones.
std::int32_t wordOf(const Simulator &sim, Kind kind, int index)
{
    return (kind == Kind::InputWord ? sim.IO.InputWords : sim.IO.OutputWords)[std::size_t(index)];
}

const QString kOne = QStringLiteral("1");
const QString kZero = QStringLiteral("0");

// A record member as the number its read text reads as (a status text as
// the whole part of its number, "0" for a member the record lacks), without
// copying the record and making the text; nullopt for a bit of a number
// member and a number too large to come back exactly, which the text answers.
template <typename Record>
std::optional<double> recordNumber(const Record &record, const AccessTarget &t)
{
    // memberOf hands out writable fields; this read writes none.
    const RecordMember m = memberOf(const_cast<Record &>(record), t.member);
    // A member the record lacks is answered as 0, not as nullopt, so the caller does not go on to
    // the text.
    if (!m)
        return 0.0;
    if (m.text) {
        const QString &s = *m.text;
        // The single characters "1" and "0" are answered without parsing.
        if (s.size() == 1 && (s.front() == u'1' || s.front() == u'0'))
            return s.front() == u'1' ? 1.0 : 0.0;
        const double v = platform::text::Val(s);
        // Written as a negated comparison so that NaN is turned away too. Below 4.0e15 every whole
        // number is exact in a double, so the round trip through qint64 loses nothing but the
        // fraction.
        if (!(std::fabs(v) < 4.0e15))
            return std::nullopt;
        // The cast cuts toward zero: 12.7 gives 12 and -3.9 gives -3.
        return double(qint64(v));
    }
    if (t.bit >= 0)
        return std::nullopt;
    return double(*m.number);
}

// Picks the record list by kind. Any other kind, or a negative index, gives nullopt, and the
// caller then reads the target through its text.
std::optional<double> recordNumber(const TagTables &tables, const AccessTarget &t)
{
    if (t.index < 0)
        return std::nullopt;
    switch (t.kind) {
    case Kind::Timer:
        return recordNumber(tables.TimerT4.records[std::size_t(t.index)], t);
    case Kind::Counter:
        return recordNumber(tables.CounterC5.records[std::size_t(t.index)], t);
    case Kind::Control:
        return recordNumber(tables.ControlR6.records[std::size_t(t.index)], t);
    default:
        return std::nullopt;
    }
}

} // namespace

// Defined here because Texts is incomplete in the header and unique_ptr needs the whole type to
// delete it.
BoundOperand::BoundOperand() = default;
BoundOperand::~BoundOperand() = default;

// The default member initializers run first, so the assignment starts from a valid Unbound
// operand.
BoundOperand::BoundOperand(BoundOperand &&other) noexcept
{
    *this = std::move(other);
}

BoundOperand &BoundOperand::operator=(BoundOperand &&other) noexcept
{
    // Without this check a self-move would end in the reset below and lose the binding.
    if (this == &other)
        return *this;
    m_version = other.m_version;
    m_scopeChars = other.m_scopeChars; // the moved texts keep those characters
    m_number = other.m_number;
    m_texts = std::move(other.m_texts);
    m_readIndex = other.m_readIndex;
    m_writeIndex = other.m_writeIndex;
    m_scopeSize = other.m_scopeSize;
    m_form = other.m_form;
    m_readKind = other.m_readKind;
    m_writeKind = other.m_writeKind;
    m_readBit = other.m_readBit;
    m_writeBit = other.m_writeBit;
    m_readHere = other.m_readHere;
    m_writeHere = other.m_writeHere;
    m_prepared = other.m_prepared;
    m_questionMark = other.m_questionMark;
    // What is left binds again at its next access.
    other.m_form = Form::Unbound;
    // m_texts of the source is now null. Were m_prepared left set, a prepared access would skip
    // rebindText() and dereference it.
    other.m_prepared = other.m_readHere = other.m_writeHere = false;
    other.m_version = ~std::uint64_t(0);
    other.m_scopeChars = nullptr;
    other.m_scopeSize = -1;
    return *this;
}

BoundOperand::BoundOperand(const BoundOperand &other)
    : m_version(other.m_version)
    , m_scopeChars(other.m_scopeChars) // the copied scope shares those characters
    , m_number(other.m_number)
    , m_texts(other.m_texts ? std::make_unique<Texts>(*other.m_texts) : nullptr)
    , m_readIndex(other.m_readIndex)
    , m_writeIndex(other.m_writeIndex)
    , m_scopeSize(other.m_scopeSize)
    , m_form(other.m_form)
    , m_readKind(other.m_readKind)
    , m_writeKind(other.m_writeKind)
    , m_readBit(other.m_readBit)
    , m_writeBit(other.m_writeBit)
    , m_readHere(other.m_readHere)
    , m_writeHere(other.m_writeHere)
    , m_prepared(other.m_prepared)
    , m_questionMark(other.m_questionMark)
{
}

BoundOperand &BoundOperand::operator=(const BoundOperand &other)
{
    // The copy is complete before anything here changes, so an allocation that throws leaves this
    // operand as it was.
    if (this != &other)
        *this = BoundOperand(other);
    return *this;
}

// The comparison is skipped only when caller and operand both say prepared. After prepare("A") and
// an access with "B", m_prepared is false, so a prepared access with "A" still compares and binds
// "A" again.
inline void BoundOperand::bindText(const QString &text, bool prepared)
{
    if (!(prepared && m_prepared))
        rebindText(text);
}

void BoundOperand::rebindText(const QString &text)
{
    // Unbound is tested first because m_texts may be null then. The same text returns early and
    // keeps its resolutions.
    if (m_form != Form::Unbound && sameText(text, m_texts->text))
        return;
    if (!m_texts)
        m_texts = std::make_unique<Texts>();
    Texts &t = *m_texts;
    m_prepared = false;
    t.text = text;
    // Marks the resolutions as out of date, so the next resolved() makes them anew for this text.
    m_version = ~std::uint64_t(0);
    m_readHere = m_writeHere = m_questionMark = false;
    t.literal.clear();
    t.tag.clear();
    t.controllerOnly = false;
    // The order of the tests decides the form: what is neither unset, numeric nor radix is taken
    // as a tag text, whether or not such a tag exists.
    if (text.isEmpty() || text == QLatin1String("?")) {
        m_form = Form::Unset;
        m_questionMark = !text.isEmpty();
        t.literal = kZero;
    } else if (platform::text::IsNumeric(text)) {
        m_form = Form::Number;
        t.literal = text;
    } else if (isRadixText(text)) {
        m_form = Form::Radix;
        t.literal = decimalOfRadix(text);
    } else {
        m_form = hasTagSubscript(text) ? Form::Indexed : Form::Tag;
        t.tag = text;
        t.controllerOnly = cutScopeMark(t.tag);
        // m_number keeps its old value for a tag; readers test isTag() before they use it.
        return;
    }
    m_number = values::operandNumber(t.literal);
}

inline bool BoundOperand::sameScope(const Simulator &sim)
{
    // Comparing addresses is enough because Texts shares the string's buffer: the buffer cannot be
    // freed and reused meanwhile, and an edit of the scope moves it to a new one.
    const QString &scope = sim.Tags.Scope;
    // The texts hold the scope's characters, so while the scope keeps them
    // they are still the same characters.
    return (scope.constData() == m_scopeChars && scope.size() == m_scopeSize) || adoptScope(scope);
}

bool BoundOperand::adoptScope(const QString &scope)
{
    // A size of -1 means nothing has been resolved yet or the scope was too long to record; both
    // lead to a new resolve().
    if (m_scopeSize < 0 || scope != m_texts->scope)
        return false;
    // The same scope in other characters: those are compared from now on.
    m_texts->scope = scope;
    m_scopeChars = m_texts->scope.constData();
    return true;
}

void BoundOperand::resolve(const Simulator &sim, std::uint64_t version)
{
    Texts &t = *m_texts;
    t.scope = sim.Tags.Scope;
    m_scopeChars = t.scope.constData();
    // A length beyond 32 bits is stored as -1, which never matches, so such a scope is resolved
    // again on each access.
    m_scopeSize = t.scope.size() <= std::numeric_limits<std::int32_t>::max() ? std::int32_t(t.scope.size()) : -1;
    t.read = resolveReadThroughAliases(sim, t.tag, t.controllerOnly);
    t.writes = resolveWriteThroughAliases(sim, t.tag, t.controllerOnly);
    m_version = version;
    m_readKind = t.read.kind;
    m_readIndex = t.read.index;
    m_readHere = heldInline(t.read, true);
    m_readBit = m_readHere ? std::int8_t(t.read.bit) : std::int8_t(-1);
    const AccessTarget *single = t.writes.size() == 1 ? &t.writes.front() : nullptr;
    // A write is held inline only for exactly one target that publishes nothing. An alias with two
    // targets, for example, keeps its list in Texts.
    m_writeHere = single && single->publishes < 0 && heldInline(*single, false);
    m_writeKind = m_writeHere ? single->kind : Kind::None;
    m_writeIndex = m_writeHere ? single->index : -1;
    m_writeBit = m_writeHere ? std::int8_t(single->bit) : std::int8_t(-1);
}

// Called only for tag forms. After true, the targets in Texts and their inline copies fit the
// present tables, so their indexes may be used without a range check; after false they must not be
// used.
inline bool BoundOperand::resolved(Simulator &sim)
{
    if (!memoryAccess(sim) || m_form == Form::Indexed)
        return false;
    const std::uint64_t version = sim.Tags.structureVersion();
    if (m_version != version || !sameScope(sim))
        resolve(sim, version);
    return true;
}

// The span points into the caller's single or into m_texts->writes, so it is good only while
// single lives and until the next resolve() or rebinding.
std::span<const AccessTarget> BoundOperand::writeSpan(AccessTarget &single) const
{
    if (!m_writeHere)
        return m_texts->writes;
    // Only these three fields are carried over, which is why resolve() leaves a target that
    // publishes in the list.
    single.kind = m_writeKind;
    single.index = m_writeIndex;
    single.bit = m_writeBit;
    return {&single, 1};
}

void BoundOperand::prepare(Simulator &sim, const QString &text)
{
    // Passes false so that the text is really compared; only then may m_prepared vouch for it.
    bindText(text, false);
    m_prepared = true;
    // Resolves without asking whether the scan is on, so this may run before it starts. An Indexed
    // text is left out because its element can change between accesses.
    if (m_form == Form::Tag)
        resolve(sim, sim.Tags.structureVersion());
}

namespace {

template <typename List>
void prefetchEntry(const List &list, int index)
{
    // prefetch() does not check the structure version, so the index may be older than the list and
    // must be tested against its present size.
    if (index >= 0 && index < list.size())
        __builtin_prefetch(&list[index].Value);
}

template <typename Table>
void prefetchRecord(const Table &table, int index)
{
    if (index >= 0 && std::size_t(index) < table.records.size()) {
        // A record spans more than one cache line: its numbers and flags
        // are past its names.
        const auto &record = table.records[std::size_t(index)];
        __builtin_prefetch(&record);
        // Touches the record's last byte, and with it the cache line that holds its end.
        __builtin_prefetch(reinterpret_cast<const char *>(&record) + sizeof(record) - 1);
    }
}

void prefetchTarget(const TagTables &tables, Kind kind, int index)
{
    switch (kind) {
    case Kind::Bool:
        prefetchEntry(tables.BoolValues, index);
        break;
    case Kind::Sint:
        prefetchEntry(tables.SintValues, index);
        break;
    case Kind::Int:
        prefetchEntry(tables.IntValues, index);
        break;
    case Kind::Dint:
        prefetchEntry(tables.DintValues, index);
        break;
    case Kind::Real:
        prefetchEntry(tables.RealValues, index);
        break;
    case Kind::Timer:
        prefetchRecord(tables.TimerT4, index);
        break;
    case Kind::Counter:
        prefetchRecord(tables.CounterC5, index);
        break;
    case Kind::Control:
        prefetchRecord(tables.ControlR6, index);
        break;
    default:
        break;
    }
}

} // namespace

void BoundOperand::prefetch(const Simulator &sim) const
{
    if (m_form != Form::Tag)
        return;
    prefetchTarget(sim.Tags, m_readKind, m_readIndex);
    // Skipped when the write lands on the entry just asked for.
    if (m_writeHere && (m_writeKind != m_readKind || m_writeIndex != m_readIndex))
        prefetchTarget(sim.Tags, m_writeKind, m_writeIndex);
    // A read not held inline goes through the resolution in Texts, so that block is wanted too.
    if (!m_readHere && m_readKind != Kind::None)
        __builtin_prefetch(m_texts.get());
}

QString BoundOperand::value(Simulator &sim, const QString &text, bool prepared)
{
    bindText(text, prepared);
    // A number literal comes back as it was entered, a radix literal as its decimal text and an
    // unset operand as "0".
    if (!isTag())
        return m_texts->literal;
    // LookUpVal gets the whole text, with its "(C)" mark, not the shortened tag.
    return resolved(sim) ? values::readValueText(sim, m_texts->read) : LookUpVal(sim, text);
}

double BoundOperand::number(Simulator &sim, const QString &text, bool prepared)
{
    bindText(text, prepared);
    if (!isTag())
        return m_number;
    if (!resolved(sim))
        return values::operandNumber(LookUpVal(sim, text));
    // The limit of 31 keeps the shift within the 32-bit word; a higher bit is left to readTarget
    // at the end. For word 5, bit 2 gives 1 and bit 1 gives 0.
    if (m_readHere && isWord(m_readKind) && m_readBit <= 31) {
        const std::int32_t word = wordOf(sim, m_readKind, m_readIndex);
        return m_readBit < 0 ? double(word) : double((std::uint32_t(word) >> m_readBit) & 1u);
    }
    if (m_readHere && m_readBit < 0) {
        const TagTables &tables = sim.Tags;
        switch (m_readKind) {
        case Kind::Bool:
            return tables.BoolValues[m_readIndex].Value ? 1.0 : 0.0;
        case Kind::Sint:
            return tables.SintValues[m_readIndex].Value;
        case Kind::Int:
            return tables.IntValues[m_readIndex].Value;
        case Kind::Dint:
            return tables.DintValues[m_readIndex].Value;
        case Kind::Real:
            return realNumber(tables.RealValues[m_readIndex].Value);
        default:
            break;
        }
    }
    // Only targets not held inline can be record members. A nullopt here falls through to the text
    // read.
    if (!m_readHere)
        if (const std::optional<double> member = recordNumber(sim.Tags, m_texts->read))
            return *member;
    return values::operandNumber(values::readTarget(sim, m_texts->read));
}

std::optional<double> BoundOperand::plainNumber(Simulator &sim, const QString &text, bool prepared)
{
    bindText(text, prepared);
    if (!isTag())
        return m_number;
    return tagNumber(sim, true);
}

std::optional<double> BoundOperand::wholeNumber(Simulator &sim, const QString &text, bool prepared)
{
    bindText(text, prepared);
    // Literals are refused, unlike in plainNumber(), because their text need not be the one
    // doubleText would make: "1.50" reads as 1.5.
    if (!isTag())
        return std::nullopt;
    return tagNumber(sim, false);
}

std::optional<double> BoundOperand::tagNumber(Simulator &sim, bool withReal)
{
    // A single bit is refused as well, and I/O words end in the default case, so both are read
    // through their text.
    if (!resolved(sim) || !m_readHere || m_readBit >= 0)
        return std::nullopt;
    const TagTables &tables = sim.Tags;
    switch (m_readKind) {
    case Kind::Bool:
        return tables.BoolValues[m_readIndex].Value ? 1.0 : 0.0;
    case Kind::Sint:
        return tables.SintValues[m_readIndex].Value;
    case Kind::Int:
        return tables.IntValues[m_readIndex].Value;
    case Kind::Dint:
        return tables.DintValues[m_readIndex].Value;
    case Kind::Real: {
        if (!withReal)
            return std::nullopt;
        // An infinite REAL is written "1.#INF", which no write reads as a number.
        const float v = tables.RealValues[m_readIndex].Value;
        return std::isfinite(v) ? std::optional<double>(realNumber(v)) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

bool BoundOperand::isOne(Simulator &sim, const QString &text, bool prepared)
{
    bindText(text, prepared);
    // Compares text, not value: the literal "1.0" is not one, though number() gives 1 for it.
    if (!isTag())
        return m_texts->literal == kOne;
    if (!resolved(sim))
        return LookUpVal(sim, text) == kOne;
    if (m_readHere) {
        const TagTables &tables = sim.Tags;
        if (isWord(m_readKind) && m_readBit <= 31) {
            const std::int32_t word = wordOf(sim, m_readKind, m_readIndex);
            // A whole word must equal 1, so 3 is false, while bit 0 of that same word is true.
            return m_readBit < 0 ? word == 1 : ((std::uint32_t(word) >> m_readBit) & 1u) != 0;
        }
        // Only DINT bits are read in place; bits of the other types go to readTarget below.
        if (m_readKind == Kind::Dint && m_readBit >= 0 && m_readBit <= 31)
            return ((std::uint32_t(tables.DintValues[m_readIndex].Value) >> m_readBit) & 1u) != 0;
        if (m_readBit < 0) {
            switch (m_readKind) {
            case Kind::Bool:
                return tables.BoolValues[m_readIndex].Value;
            case Kind::Sint:
                return tables.SintValues[m_readIndex].Value == 1;
            case Kind::Int:
                return tables.IntValues[m_readIndex].Value == 1;
            case Kind::Dint:
                return tables.DintValues[m_readIndex].Value == 1;
            default:
                break;
            }
        }
    } else if (const std::optional<double> member = recordNumber(sim.Tags, m_texts->read)) {
        return *member == 1.0;
    }
    return values::readTarget(sim, m_texts->read) == kOne;
}

bool BoundOperand::isLiteral(const QString &text, bool prepared)
{
    bindText(text, prepared);
    // An unset operand does not count as a literal, although it reads as "0".
    return m_form == Form::Number || m_form == Form::Radix;
}

bool BoundOperand::isUnset(const QString &text, bool prepared)
{
    bindText(text, prepared);
    return m_form == Form::Unset;
}

bool BoundOperand::isQuestionMark(const QString &text, bool prepared)
{
    bindText(text, prepared);
    return m_form == Form::Unset && m_questionMark;
}

bool BoundOperand::write(Simulator &sim, const QString &text, const QString &value, bool prepared)
{
    bindText(text, prepared);
    // A literal or unset destination goes to SetTheVal as well, which decides what becomes of it.
    if (m_form != Form::Tag || !resolved(sim))
        return SetTheVal(sim, text, value);
    AccessTarget single;
    // A radix value is turned into decimal text before the targets see it.
    return values::writeTargets(sim, writeSpan(single), isRadixText(value) ? decimalOfRadix(value) : value).stored();
}

bool BoundOperand::writeNumber(Simulator &sim, const QString &text, double value, bool prepared)
{
    bindText(text, prepared);
    if (m_form == Form::Tag && resolved(sim)) {
        AccessTarget single;
        // An empty outcome means the number route does not apply, and the text route below takes
        // over. An outcome that was not stored returns false at once and is not tried again as
        // text.
        if (const auto outcome = values::writeTargetsNumber(sim, writeSpan(single), value))
            return outcome->stored();
    }
    return write(sim, text, platform::text::doubleText(value), prepared);
}

bool BoundOperand::writeBit(Simulator &sim, const QString &text, bool on, bool prepared)
{
    bindText(text, prepared);
    if (m_form == Form::Tag && resolved(sim)) {
        AccessTarget single;
        if (const auto outcome = values::writeTargetsBit(sim, writeSpan(single), on))
            return outcome->stored();
    }
    return write(sim, text, on ? kOne : kZero, prepared);
}

std::optional<bool> BoundOperand::writeValue(Simulator &sim, const QString &text, double readBack, bool prepared)
{
    bindText(text, prepared);
    if (m_form != Form::Tag || !resolved(sim))
        return std::nullopt;
    AccessTarget single;
    const auto outcome = values::writeTargetsValue(sim, writeSpan(single), readBack);
    // nullopt and false differ for the caller: nullopt asks it to write the text itself, false
    // says the write was handled here but not stored.
    if (!outcome)
        return std::nullopt;
    return outcome->stored();
}

} // namespace varnholt
