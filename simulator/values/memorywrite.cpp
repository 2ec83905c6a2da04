#include "simulator/values/memorywrite.h"

#include "simulator/state/simulator.h"
#include "simulator/values/bits.h"
#include "simulator/values/pathparts.h"
#include "simulator/values/tagtables.h"
#include "simulator/tags/valuetext/bitpatterns.h"

#include <algorithm>

namespace varnholt::values {

QString writeTypeOf(const TagTables &tables, const QString &name, bool controllerOnly)
{
    const QString mark = controllerOnly ? QStringLiteral("(C)") : QString();
    const QString root = beforeFirst(name, u'.');
    QString t = baseTypeOf(LookupType(tables, root + mark));
    if (!isStructureType(t))
        t = LookupType(tables, name + mark);
    if (name.count(u'.') >= 2) {
        const QString container = baseTypeOf(LookupType(tables, beforeLast(name, u'.') + mark));
        if (isStructureType(container))
            t = container;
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

// Sets or clears bit b of a word; "1" sets, anything else clears.
std::optional<std::int32_t> withBit(std::int32_t word, int bit, const QString &value)
{
    return value == QLatin1String("1") ? SetBitInLong(word, bit) : ClearBitInLong(word, bit);
}

// The forced bits of the force entries that stand for this word, imposed.
std::optional<std::int32_t> imposeForces(std::int32_t word, const std::vector<ForceEntry> &forces, const QString &name)
{
    for (const ForceEntry &f : forces) {
        if (withoutNumericLastPart(f.Tag) != name || !hasNumericLastPart(f.Tag))
            continue;
        const auto bit = bitNumberOf(f.Tag);
        if (!bit)
            return std::nullopt;
        const auto w = withBit(word, *bit, f.Value);
        if (!w)
            return std::nullopt;
        word = *w;
    }
    return word;
}

WriteResult writeWord(Simulator &sim, std::int32_t &word, const QString &name, const QString &value,
                      QString &working, bool input, WriteMode mode)
{
    WriteResult r;
    if (hasNumericLastPart(name)) {
        const auto bit = bitNumberOf(name);
        if (!bit)
            return {true, false};
        QString bitValue = value;
        if (!input && mode == WriteMode::Store) {
            // A forced output bit keeps its force value in the image.
            for (const ForceEntry &f : sim.Forces.OutputForces)
                if (f.Tag == name) {
                    working = f.Value;
                    break;
                }
            bitValue = working;
        }
        const auto w = withBit(word, *bit, bitValue);
        if (!w)
            return {true, false};
        word = *w;
        r.stored = true;
        return r;
    }
    const auto v = plainDint(mode == WriteMode::Store ? working : value);
    if (!v)
        return {true, false};
    std::int32_t next = *v;
    const bool imposes = sim.ForcesEnabled && (input || mode == WriteMode::Store);
    if (imposes) {
        const auto forced = imposeForces(next, input ? sim.Forces.InputForces : sim.Forces.OutputForces, name);
        if (!forced)
            return {true, false};
        next = *forced;
        if (mode == WriteMode::Store)
            working = QString::number(next);
    }
    word = next;
    r.stored = true;
    return r;
}

// ---- structure records ----

struct MemberRef {
    std::int32_t *number = nullptr;
    QString *text = nullptr;
};

MemberRef memberOf(TimerRecord &r, const QString &m)
{
    if (m == QLatin1String("PRE"))
        return {&r.PRE, nullptr};
    if (m == QLatin1String("ACC"))
        return {&r.ACC, nullptr};
    if (m == QLatin1String("EN"))
        return {nullptr, &r.EN};
    if (m == QLatin1String("TT"))
        return {nullptr, &r.TT};
    if (m == QLatin1String("DN"))
        return {nullptr, &r.DN};
    return {};
}

MemberRef memberOf(CounterRecord &r, const QString &m)
{
    if (m == QLatin1String("PRE"))
        return {&r.PRE, nullptr};
    if (m == QLatin1String("ACC"))
        return {&r.ACC, nullptr};
    for (auto [name, field] : {std::pair{"CU", &r.CU}, {"CD", &r.CD}, {"DN", &r.DN}, {"OV", &r.OV}, {"UN", &r.UN}})
        if (m == QLatin1String(name))
            return {nullptr, field};
    return {};
}

MemberRef memberOf(ControlRecord &r, const QString &m)
{
    if (m == QLatin1String("LEN"))
        return {&r.LEN, nullptr};
    if (m == QLatin1String("POS"))
        return {&r.POS, nullptr};
    for (auto [name, field] : {std::pair{"EN", &r.EN}, {"EU", &r.EU}, {"DN", &r.DN}, {"EM", &r.EM}, {"ER", &r.ER},
                               {"UL", &r.UL}, {"IN", &r.IN}, {"FD", &r.FD}})
        if (m == QLatin1String(name))
            return {nullptr, field};
    return {};
}

template <typename Record>
WriteResult writeRecord(const TagTables &tables, RecordTable<Record> &t, const QString &name, const QString &value,
                        bool controllerOnly)
{
    if (!name.contains(u'.'))
        return {};
    // Candidates: the record named by the text before its first "." and the
    // one named by the text before its last ".", in record order.
    std::vector<int> candidates;
    for (const QString &head : {beforeFirst(name, u'.'), beforeLast(name, u'.')}) {
        const int at = resolveEntry(tables, t, head, controllerOnly);
        if (at >= 0 && std::find(candidates.begin(), candidates.end(), at) == candidates.end())
            candidates.push_back(at);
    }
    std::sort(candidates.begin(), candidates.end());
    for (int at : candidates) {
        Record &r = t.records[std::size_t(at)];
        if (name.startsWith(r.Name + u'.')) {
            const QString member = name.mid(r.Name.size() + 1);
            const MemberRef ref = memberOf(r, member);
            if (ref.text) {
                *ref.text = value;
                return {false, true};
            }
            if (ref.number) {
                const auto v = plainDint(value);
                if (!v)
                    return {true, false};
                *ref.number = *v;
                return {false, true};
            }
        }
        if (hasNumericLastPart(name)) {
            const QString word = beforeLast(name, u'.');
            if (word.startsWith(r.Name + u'.')) {
                const MemberRef ref = memberOf(r, word.mid(r.Name.size() + 1));
                if (ref.number) {
                    const auto bit = bitNumberOf(name);
                    const auto w = bit ? withBit(*ref.number, *bit, value) : std::nullopt;
                    if (!w)
                        return {true, false};
                    *ref.number = *w;
                    return {false, true};
                }
            }
        }
    }
    return {};
}

// ---- typed value lists ----

template <typename List, typename Whole, typename Bit>
WriteResult writeTyped(const TagTables &tables, List &list, const QString &name, const QString &value,
                       bool controllerOnly, Whole whole, Bit bit)
{
    if (hasNumericLastPart(name)) {
        const int at = resolveEntry(tables, list, beforeLast(name, u'.'), controllerOnly);
        if (at >= 0) {
            const auto b = bitNumberOf(name);
            if (!b)
                return {true, false};
            const auto v = bit(list[at].Value, *b, value == QLatin1String("1"));
            if (!v)
                return {true, false};
            list.at(at).Value = *v;
            return {false, true};
        }
    }
    const int at = resolveEntry(tables, list, name, controllerOnly);
    if (at < 0)
        return {};
    const auto v = whole(value);
    if (!v)
        return {true, false};
    list.at(at).Value = *v;
    return {false, true};
}

template <typename Int>
auto intBit(std::optional<Int> (*set)(Int, int), std::optional<Int> (*clear)(Int, int))
{
    return [set, clear](Int v, int b, bool on) { return on ? set(v, b) : clear(v, b); };
}

} // namespace

WriteResult writeMemory(Simulator &sim, const QString &name, const QString &value, QString &working,
                        const QString &writeType, WriteMode mode, bool controllerOnly)
{
    TagTables &t = sim.Tags;
    IOImage &io = sim.IO;
    if (isWordText(name, u'I') || isWordText(name, u'O')) {
        const bool input = isWordText(name, u'I');
        const auto slot = slotOf(name, input ? QStringLiteral(":I.Data") : QStringLiteral(":O.Data"));
        if (!slot)
            return {true, false};
        std::int32_t &word = input ? io.InputWords[std::size_t(*slot)] : io.OutputWords[std::size_t(*slot)];
        return writeWord(sim, word, name, value, working, input, mode);
    }
    for (QChar dir : {u'I', u'O'}) {
        if (const auto ch = channelOf(name, dir)) {
            const auto v = realOfText(value);
            if (!v)
                return {true, false};
            (dir == u'I' ? io.InputChannels : io.OutputChannels)[std::size_t(*ch)] = *v;
            return {false, true};
        }
    }
    if (writeType == QLatin1String("TIMER"))
        return writeRecord(t, t.TimerT4, name, value, controllerOnly);
    if (writeType == QLatin1String("COUNTER"))
        return writeRecord(t, t.CounterC5, name, value, controllerOnly);
    if (writeType == QLatin1String("CONTROL"))
        return writeRecord(t, t.ControlR6, name, value, controllerOnly);
    const bool scan = mode == WriteMode::Scan;
    if (writeType == QLatin1String("DINT"))
        return writeTyped(t, t.DintValues, name, value, controllerOnly, scan ? scanDint : storeDint,
                          intBit<std::int32_t>(SetBitInLong, ClearBitInLong));
    if (writeType == QLatin1String("BOOL")) {
        const int at = resolveEntry(t, t.BoolValues, name, controllerOnly);
        if (at < 0)
            return {};
        const auto v = boolOfText(value);
        if (!v)
            return {true, false};
        t.BoolValues.at(at).Value = *v;
        return {false, true};
    }
    if (writeType == QLatin1String("REAL"))
        return writeTyped(t, t.RealValues, name, value, controllerOnly, realOfText,
                          [](float v, int b, bool on) -> std::optional<float> {
                              const auto bits = on ? SetBitInLong(RealBitsAsDint(v), b) : ClearBitInLong(RealBitsAsDint(v), b);
                              if (!bits)
                                  return std::nullopt;
                              return RealFromBits(*bits);
                          });
    if (writeType == QLatin1String("SINT"))
        return writeTyped(t, t.SintValues, name, value, controllerOnly, scan ? scanSint : storeSint,
                          intBit<std::int8_t>(SetBitInByte, ClearBitInByte));
    if (writeType == QLatin1String("INT"))
        return writeTyped(t, t.IntValues, name, value, controllerOnly, scan ? scanInt : storeInt,
                          intBit<std::int16_t>(SetBitInInteger, ClearBitInInteger));
    return {};
}

} // namespace varnholt::values
