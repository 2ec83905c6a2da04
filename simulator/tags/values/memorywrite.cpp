#include "simulator/tags/values/memorywrite.h"

#include "platform/text/numbertext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/valuetext/bitpatterns.h"
#include "simulator/tags/values/bits.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/recordmembers.h"
#include "simulator/tags/values/tagtables.h"

#include <algorithm>

namespace varnholt::values {

using Kind = AccessTarget::Kind;

QString writeTypeOf(const TagTables &tables, const QString &name, bool controllerOnly)
{
    const QString mark = controllerOnly ? kControllerMark : QString();
    const QString root = beforeFirst(name, u'.');
    QString t = baseTypeOf(LookupType(tables, root + mark));
    if (!isStructureType(t))
        t = LookupType(tables, name + mark);
    if (name.count(u'.') >= 2) {
        const QString container = baseTypeOf(LookupType(tables, beforeLast(name, u'.') + mark));
        if (isStructureType(container)) {
            t = container;
        } else if (hasNumericLastPart(name)) {
            // A bit of a member: the record that holds the member holds the
            // bit too (U[1].Ctl[1].LEN.3 is read from the CONTROL U[1].Ctl[1]).
            const QString holder = baseTypeOf(LookupType(tables, beforeLast(beforeLast(name, u'.'), u'.') + mark));
            if (isStructureType(holder))
                t = holder;
        }
    }
    return baseTypeOf(t);
}

bool isWordText(const QString &name, QChar direction)
{
    return name.mid(7, 7) == QString(u':') + direction + QLatin1String(".Data");
}

std::optional<int> slotOf(const QString &name, const QString &marker)
{
    const qsizetype start = name.indexOf(QLatin1String("Local:"));
    const qsizetype end = name.indexOf(marker);
    if (start < 0 || end < 0 || end < start + 6)
        return std::nullopt;
    bool ok = false;
    const int slot = name.mid(start + 6, end - start - 6).trimmed().toInt(&ok);
    if (!ok || slot < 0 || slot >= IOImage::kSlots)
        return std::nullopt;
    return slot;
}

std::optional<int> channelOf(const QString &name, QChar direction)
{
    const QString part = name.mid(7, 6);
    if (!part.startsWith(QString(u':') + direction + QLatin1String(".Ch")))
        return std::nullopt;
    const QChar n = part.at(5);
    if (n < u'0' || n > u'3')
        return std::nullopt;
    return n.unicode() - u'0';
}

namespace {

AccessTarget failed(const QString &name)
{
    return {Kind::Failed, -1, -1, {}, name};
}

// A module text is read without regard to case ("local:2:o.data.4" is
// Local:2:O.Data.4, as an alias target typed in small letters names the
// same point): its "Local:" and the part after the slot number are written
// the one way the I/O image knows them; the rest stays as written.
QString moduleTextInItsCase(const QString &name)
{
    static const QLatin1StringView kParts[] = {
        QLatin1StringView(":I.Data"),    QLatin1StringView(":O.Data"),    QLatin1StringView(":I.Ch0Data"),
        QLatin1StringView(":I.Ch1Data"), QLatin1StringView(":I.Ch2Data"), QLatin1StringView(":I.Ch3Data"),
        QLatin1StringView(":O.Ch0Data"), QLatin1StringView(":O.Ch1Data"), QLatin1StringView(":O.Ch2Data"),
        QLatin1StringView(":O.Ch3Data")};
    const QLatin1StringView local("Local:");
    if (!name.startsWith(local, Qt::CaseInsensitive))
        return name;
    QString out = name;
    out.replace(0, local.size(), local);
    for (QLatin1StringView part : kParts) {
        const qsizetype at = out.indexOf(part, local.size(), Qt::CaseInsensitive);
        if (at >= 0) {
            out.replace(at, part.size(), part);
            break;
        }
    }
    return out;
}

// An I/O word, its bit, or a channel; nullopt when the text is none of them.
std::optional<AccessTarget> resolveIO(const QString &given)
{
    const QString name = moduleTextInItsCase(given);
    for (QChar dir : {u'I', u'O'}) {
        const bool input = dir == u'I';
        if (isWordText(name, dir)) {
            const auto slot = slotOf(name, input ? QStringLiteral(":I.Data") : QStringLiteral(":O.Data"));
            if (!slot)
                return failed(name);
            AccessTarget t{input ? Kind::InputWord : Kind::OutputWord, *slot, -1, {}, name};
            if (hasNumericLastPart(name)) {
                const auto bit = bitNumberOf(name);
                if (!bit)
                    return failed(name);
                t.bit = *bit;
            }
            return t;
        }
        if (const auto ch = channelOf(name, dir))
            return AccessTarget{input ? Kind::InputChannel : Kind::OutputChannel, *ch, -1, {}, name};
    }
    return std::nullopt;
}

// Whether the record has that member (a number member when numberOnly).
template <typename Record>
bool isRecordMember(const Record &r, const QString &m, bool numberOnly)
{
    Record probe = r;
    const RecordMember member = memberOf(probe, m);
    return member && (!numberOnly || member.number);
}

// The record member a text names: the record is the one named by the text
// before its first or its last ".", the first in record order that has it.
template <typename Record>
AccessTarget resolveRecord(const TagTables &tables, const RecordTable<Record> &t, Kind kind, const QString &name,
                           bool controllerOnly, InnerRecordBits innerBits)
{
    if (!name.contains(u'.'))
        return {};
    std::vector<int> candidates;
    // The record's name is the text before the member, or before the member
    // and its bit; a record inside a structure has dots of its own, and only
    // where innerBits reaches them is its name the text before member and bit
    // (U.Tmr.ACC.3).
    QStringList heads{beforeFirst(name, u'.'), beforeLast(name, u'.')};
    if (hasNumericLastPart(name) && innerBits == InnerRecordBits::Reached)
        heads << beforeLast(beforeLast(name, u'.'), u'.');
    for (const QString &head : heads) {
        const int at = resolveEntry(tables, t, head, controllerOnly);
        if (at >= 0 && std::find(candidates.begin(), candidates.end(), at) == candidates.end())
            candidates.push_back(at);
    }
    std::sort(candidates.begin(), candidates.end());
    for (int at : candidates) {
        const QString &recName = t.records[std::size_t(at)].Name;
        if (name.startsWith(recName + u'.')) {
            const QString member = name.mid(recName.size() + 1);
            if (isRecordMember(t.records[std::size_t(at)], member, false))
                return {kind, at, -1, member, name};
        }
        if (hasNumericLastPart(name)) {
            const QString word = beforeLast(name, u'.');
            if (word.startsWith(recName + u'.')) {
                const QString member = word.mid(recName.size() + 1);
                if (isRecordMember(t.records[std::size_t(at)], member, true)) {
                    const auto bit = bitNumberOf(name);
                    if (!bit)
                        return failed(name);
                    return {kind, at, *bit, member, name};
                }
            }
        }
    }
    return {};
}

// The entry named by the text, else the entry named by the text less its
// numeric last part (a bit of it).
template <typename List>
AccessTarget resolveTyped(const TagTables &tables, const List &list, Kind kind, const QString &name,
                          bool controllerOnly, bool wholeFirst)
{
    const auto whole = [&]() -> AccessTarget {
        const int at = resolveEntry(tables, list, name, controllerOnly);
        return at >= 0 ? AccessTarget{kind, at, -1, {}, name} : AccessTarget{};
    };
    if (wholeFirst) {
        if (AccessTarget t = whole(); t.kind != Kind::None)
            return t;
    }
    if (kind != Kind::Bool && hasNumericLastPart(name)) {
        const int at = resolveEntry(tables, list, beforeLast(name, u'.'), controllerOnly);
        if (at >= 0) {
            const auto bit = bitNumberOf(name);
            return bit ? AccessTarget{kind, at, *bit, {}, name} : failed(name);
        }
    }
    return wholeFirst ? AccessTarget{} : whole();
}

AccessTarget resolveByType(const TagTables &t, const QString &type, const QString &name, bool controllerOnly,
                           bool wholeFirst, InnerRecordBits innerBits = InnerRecordBits::Reached)
{
    if (type == QLatin1String("TIMER"))
        return resolveRecord(t, t.TimerT4, Kind::Timer, name, controllerOnly, innerBits);
    if (type == QLatin1String("COUNTER"))
        return resolveRecord(t, t.CounterC5, Kind::Counter, name, controllerOnly, innerBits);
    if (type == QLatin1String("CONTROL"))
        return resolveRecord(t, t.ControlR6, Kind::Control, name, controllerOnly, innerBits);
    if (type == QLatin1String("DINT"))
        return resolveTyped(t, t.DintValues, Kind::Dint, name, controllerOnly, wholeFirst);
    if (type == QLatin1String("BOOL"))
        return resolveTyped(t, t.BoolValues, Kind::Bool, name, controllerOnly, true);
    if (type == QLatin1String("REAL"))
        return resolveTyped(t, t.RealValues, Kind::Real, name, controllerOnly, wholeFirst);
    if (type == QLatin1String("SINT"))
        return resolveTyped(t, t.SintValues, Kind::Sint, name, controllerOnly, wholeFirst);
    if (type == QLatin1String("INT"))
        return resolveTyped(t, t.IntValues, Kind::Int, name, controllerOnly, wholeFirst);
    return {};
}

// ---- applying a write ----

std::optional<std::int32_t> withBit(std::int32_t word, int bit, const QString &value)
{
    return value == QLatin1String("1") ? SetBitInLong(word, bit) : ClearBitInLong(word, bit);
}

std::optional<std::int32_t> imposeForces(std::int32_t word, const std::vector<ForceEntry> &forces, const QString &name)
{
    for (const ForceEntry &f : forces) {
        if (!hasNumericLastPart(f.Tag) || withoutNumericLastPart(f.Tag) != name)
            continue;
        const auto bit = bitNumberOf(f.Tag);
        const auto w = bit ? withBit(word, *bit, f.Value) : std::nullopt;
        if (!w)
            return std::nullopt;
        word = *w;
    }
    return word;
}

constexpr WriteResult kFailed{true, false};
constexpr WriteResult kStored{false, true};

WriteResult writeWord(Simulator &sim, const AccessTarget &t, const QString &value, QString &working, WriteMode mode)
{
    const bool input = t.kind == Kind::InputWord;
    std::int32_t &word = (input ? sim.IO.InputWords : sim.IO.OutputWords)[std::size_t(t.index)];
    if (t.bit >= 0) {
        QString bitValue = value;
        if (!input && mode == WriteMode::Store) {
            // A forced output bit keeps its force value in the image.
            for (const ForceEntry &f : sim.Forces.OutputForces)
                if (f.Tag == t.name) {
                    working = f.Value;
                    break;
                }
            bitValue = working;
        }
        const auto w = withBit(word, t.bit, bitValue);
        if (!w)
            return kFailed;
        word = *w;
        return kStored;
    }
    const auto v = plainDint(mode == WriteMode::Store ? working : value);
    if (!v)
        return kFailed;
    std::int32_t next = *v;
    if (sim.ForcesEnabled && (input || mode == WriteMode::Store)) {
        const auto forced = imposeForces(next, input ? sim.Forces.InputForces : sim.Forces.OutputForces, t.name);
        if (!forced)
            return kFailed;
        next = *forced;
        if (mode == WriteMode::Store)
            working = QString::number(next);
    }
    word = next;
    return kStored;
}

template <typename Record>
WriteResult writeRecord(Record &r, const AccessTarget &t, const QString &value)
{
    const auto m = memberOf(r, t.member);
    if (!m)
        return {};
    if (m.text) {
        *m.text = value;
        return kStored;
    }
    const auto v = t.bit >= 0 ? withBit(*m.number, t.bit, value) : plainDint(value);
    if (!v)
        return kFailed;
    *m.number = *v;
    return kStored;
}

template <typename List, typename Whole, typename Bit>
WriteResult writeTyped(List &list, const AccessTarget &t, const QString &value, Whole whole, Bit bit)
{
    auto &entry = list.at(t.index);
    const auto v = t.bit >= 0 ? bit(entry.Value, t.bit, value == QLatin1String("1")) : whole(value);
    if (!v)
        return kFailed;
    entry.Value = *v;
    return kStored;
}

template <typename Int>
auto intBit(std::optional<Int> (*set)(Int, int), std::optional<Int> (*clear)(Int, int))
{
    return [set, clear](Int v, int b, bool on) { return on ? set(v, b) : clear(v, b); };
}

// ---- reading ----

template <typename Record>
QString readRecord(const Record &r, const AccessTarget &t)
{
    // memberOf hands out writable fields; this read writes none.
    const auto m = memberOf(const_cast<Record &>(r), t.member);
    if (!m)
        return QStringLiteral("0");
    if (m.text)
        return QString::number(qint64(platform::text::Val(*m.text)));
    if (t.bit >= 0)
        return BitOfDintText(*m.number, t.bit).value_or(QString());
    return QString::number(*m.number);
}

template <typename V, typename Whole, typename Bit>
QString readTyped(V value, const AccessTarget &t, Whole whole, Bit bit)
{
    if (t.bit >= 0)
        return bit(value, t.bit).value_or(QString());
    return whole(value);
}

} // namespace

AccessTarget resolveWrite(const Simulator &sim, const QString &name, const QString &writeType, bool controllerOnly,
                          InnerRecordBits innerBits)
{
    if (auto io = resolveIO(name))
        return *io;
    return resolveByType(sim.Tags, writeType, name, controllerOnly, false, innerBits);
}

AccessTarget resolveRead(const Simulator &sim, const QString &w, const QString &callerText, bool controllerOnly)
{
    if (auto io = resolveIO(w))
        return *io;
    const QString type = writeTypeOf(sim.Tags, w, controllerOnly);
    if (!isStructureType(type) && callerText == QLatin1String("S:FS"))
        return {Kind::FirstScan, -1, -1, {}, w};
    return resolveByType(sim.Tags, type, w, controllerOnly, true);
}

WriteResult applyWrite(Simulator &sim, const AccessTarget &t, const QString &value, QString &working, WriteMode mode)
{
    TagTables &tables = sim.Tags;
    const bool scan = mode == WriteMode::Scan;
    switch (t.kind) {
    case Kind::None:
    case Kind::FirstScan:
        return {};
    case Kind::Failed:
        return kFailed;
    case Kind::InputWord:
    case Kind::OutputWord:
        return writeWord(sim, t, value, working, mode);
    case Kind::InputChannel:
    case Kind::OutputChannel: {
        const auto v = realOfText(value);
        if (!v)
            return kFailed;
        (t.kind == Kind::InputChannel ? sim.IO.InputChannels : sim.IO.OutputChannels)[std::size_t(t.index)] = *v;
        return kStored;
    }
    case Kind::Timer:
        return writeRecord(tables.TimerT4.records[std::size_t(t.index)], t, value);
    case Kind::Counter:
        return writeRecord(tables.CounterC5.records[std::size_t(t.index)], t, value);
    case Kind::Control:
        return writeRecord(tables.ControlR6.records[std::size_t(t.index)], t, value);
    case Kind::Dint:
        return writeTyped(tables.DintValues, t, value, scan ? scanDint : storeDint,
                          intBit<std::int32_t>(SetBitInLong, ClearBitInLong));
    case Kind::Int:
        return writeTyped(tables.IntValues, t, value, scan ? scanInt : storeInt,
                          intBit<std::int16_t>(SetBitInInteger, ClearBitInInteger));
    case Kind::Sint:
        return writeTyped(tables.SintValues, t, value, scan ? scanSint : storeSint,
                          intBit<std::int8_t>(SetBitInByte, ClearBitInByte));
    case Kind::Real:
        return writeTyped(tables.RealValues, t, value, realOfText, [](float v, int b, bool on) -> std::optional<float> {
            const auto bits = on ? SetBitInLong(RealBitsAsDint(v), b) : ClearBitInLong(RealBitsAsDint(v), b);
            if (!bits)
                return std::nullopt;
            return RealFromBits(*bits);
        });
    case Kind::Bool: {
        const auto v = boolOfText(value);
        if (!v)
            return kFailed;
        tables.BoolValues.at(t.index).Value = *v;
        return kStored;
    }
    }
    return {};
}

WriteRefusal failureOf(const AccessTarget &target)
{
    return target.kind == Kind::Failed || target.bit >= 0 ? WriteRefusal::NoSuchBit : WriteRefusal::ValueDoesNotFit;
}

QString readValueText(const Simulator &sim, const AccessTarget &target)
{
    // A failed read is told from a value: it gives the empty text, never a 0
    // the tag might really hold.
    QString value = readTarget(sim, target);
    return value.isNull() ? QStringLiteral("") : value;
}

QString readTarget(const Simulator &sim, const AccessTarget &t)
{
    const TagTables &tables = sim.Tags;
    const auto number = [](auto v) { return QString::number(v); };
    switch (t.kind) {
    case Kind::None:
        return QStringLiteral("0");
    case Kind::Failed:
        return QString();
    case Kind::FirstScan:
        return sim.STATUSSCOLONFS;
    case Kind::InputWord:
    case Kind::OutputWord: {
        const std::int32_t word = (t.kind == Kind::InputWord ? sim.IO.InputWords : sim.IO.OutputWords)[std::size_t(t.index)];
        return t.bit >= 0 ? BitOfDintText(word, t.bit).value_or(QString()) : QString::number(word);
    }
    case Kind::InputChannel:
        return realText(sim.IO.InputChannels[std::size_t(t.index)]);
    case Kind::OutputChannel:
        return realText(sim.IO.OutputChannels[std::size_t(t.index)]);
    case Kind::Timer:
        return readRecord(tables.TimerT4.records[std::size_t(t.index)], t);
    case Kind::Counter:
        return readRecord(tables.CounterC5.records[std::size_t(t.index)], t);
    case Kind::Control:
        return readRecord(tables.ControlR6.records[std::size_t(t.index)], t);
    case Kind::Dint:
        return readTyped(tables.DintValues[t.index].Value, t, number, BitOfDintText);
    case Kind::Int:
        return readTyped(tables.IntValues[t.index].Value, t, number, BitOfIntText);
    case Kind::Sint:
        return readTyped(tables.SintValues[t.index].Value, t, number, BitOfSintText);
    case Kind::Real:
        return readTyped(tables.RealValues[t.index].Value, t, realText,
                         [](float v, int n) { return BitOfDintText(RealBitsAsDint(v), n); });
    case Kind::Bool:
        return tables.BoolValues[t.index].Value ? QStringLiteral("1") : QStringLiteral("0");
    }
    return QStringLiteral("0");
}

} // namespace varnholt::values
