#include "simulator/values/valueaccess.h"

#include "platform/text/numbertext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/valuetext/bitpatterns.h"
#include "simulator/tags/valuetext/showvalue2.h"
#include "simulator/values/bits.h"
#include "simulator/values/memorywrite.h"
#include "simulator/values/pathparts.h"
#include "simulator/values/symbols.h"
#include "simulator/values/tagtables.h"

#include <algorithm>

namespace varnholt {

using namespace values;

namespace {

bool isRadixText(const QString &t)
{
    return t.startsWith(QLatin1String("16#")) || t.startsWith(QLatin1String("2#")) || t.startsWith(QLatin1String("8#"));
}

QString decimalOfRadix(const QString &t)
{
    return valueTextInStyle(t, QStringLiteral("Decimal"), QStringLiteral("DINT"));
}

TagLookupContext readContext(Simulator &sim)
{
    TagLookupContext ctx = tagLookupContext(sim, sim.STATUSSCOLONFS);
    ctx.readingScope = effectiveScope(sim.Tags);
    return ctx;
}

// A read's answer: a value, a failure ("") or nothing found yet.
using Answer = std::optional<QString>;
const QString kFailed;

Answer bitAnswer(const std::optional<QString> &bit)
{
    return bit ? *bit : kFailed;
}

QString statusValue(const QString &status)
{
    return QString::number(qint64(platform::text::Val(status)));
}

struct MemberView {
    const std::int32_t *number = nullptr;
    const QString *text = nullptr;
};

MemberView viewOf(const TimerRecord &r, const QString &m)
{
    if (m == QLatin1String("PRE"))
        return {&r.PRE};
    if (m == QLatin1String("ACC"))
        return {&r.ACC};
    if (m == QLatin1String("EN"))
        return {nullptr, &r.EN};
    if (m == QLatin1String("TT"))
        return {nullptr, &r.TT};
    if (m == QLatin1String("DN"))
        return {nullptr, &r.DN};
    return {};
}

MemberView viewOf(const CounterRecord &r, const QString &m)
{
    if (m == QLatin1String("PRE"))
        return {&r.PRE};
    if (m == QLatin1String("ACC"))
        return {&r.ACC};
    for (auto [name, field] : {std::pair{"CU", &r.CU}, {"CD", &r.CD}, {"DN", &r.DN}, {"OV", &r.OV}, {"UN", &r.UN}})
        if (m == QLatin1String(name))
            return {nullptr, field};
    return {};
}

MemberView viewOf(const ControlRecord &r, const QString &m)
{
    if (m == QLatin1String("LEN"))
        return {&r.LEN};
    if (m == QLatin1String("POS"))
        return {&r.POS};
    for (auto [name, field] : {std::pair{"EN", &r.EN}, {"EU", &r.EU}, {"DN", &r.DN}, {"EM", &r.EM}, {"ER", &r.ER},
                               {"UL", &r.UL}, {"IN", &r.IN}, {"FD", &r.FD}})
        if (m == QLatin1String(name))
            return {nullptr, field};
    return {};
}

template <typename Record>
Answer readRecord(const TagTables &tables, const RecordTable<Record> &t, const QString &w, bool controllerOnly)
{
    if (!w.contains(u'.'))
        return std::nullopt;
    std::vector<int> candidates;
    for (const QString &head : {beforeLast(w, u'.'), beforeFirst(w, u'.')}) {
        const int at = resolveEntry(tables, t, head, controllerOnly);
        if (at >= 0)
            candidates.push_back(at);
    }
    std::sort(candidates.begin(), candidates.end());
    for (int at : candidates) {
        const Record &r = t.records[std::size_t(at)];
        if (w.startsWith(r.Name + u'.')) {
            const MemberView v = viewOf(r, w.mid(r.Name.size() + 1));
            if (v.text)
                return statusValue(*v.text);
            if (v.number)
                return QString::number(*v.number);
        }
        if (hasNumericLastPart(w)) {
            const QString word = beforeLast(w, u'.');
            if (word.startsWith(r.Name + u'.')) {
                const MemberView v = viewOf(r, word.mid(r.Name.size() + 1));
                if (v.number) {
                    const auto n = bitNumberOf(w);
                    return n ? bitAnswer(BitOfDintText(*v.number, *n)) : kFailed;
                }
            }
        }
    }
    return std::nullopt;
}

// Whole value first, then a bit of the entry named by the text less its
// last part.
template <typename List, typename Whole, typename Bit>
Answer readTyped(const TagTables &tables, const List &list, const QString &w, bool controllerOnly, Whole whole,
                 Bit bit)
{
    const int at = resolveEntry(tables, list, w, controllerOnly);
    if (at >= 0)
        return whole(list[at].Value);
    if (!hasNumericLastPart(w))
        return std::nullopt;
    const int word = resolveEntry(tables, list, beforeLast(w, u'.'), controllerOnly);
    if (word < 0)
        return std::nullopt;
    const auto n = bitNumberOf(w);
    return n ? bitAnswer(bit(list[word].Value, *n)) : kFailed;
}

Answer readIO(const Simulator &sim, const QString &w)
{
    for (QChar dir : {u'I', u'O'}) {
        const bool input = dir == u'I';
        if (isWordText(w, dir)) {
            const auto slot = slotOf(w, input ? QStringLiteral(":I.Data") : QStringLiteral(":O.Data"));
            if (!slot)
                return kFailed;
            const std::int32_t word = (input ? sim.IO.InputWords : sim.IO.OutputWords)[std::size_t(*slot)];
            if (!hasNumericLastPart(w))
                return QString::number(word);
            const auto n = bitNumberOf(w);
            return n ? bitAnswer(BitOfDintText(word, *n)) : kFailed;
        }
        if (const auto ch = channelOf(w, dir))
            return realText((input ? sim.IO.InputChannels : sim.IO.OutputChannels)[std::size_t(*ch)]);
    }
    return std::nullopt;
}

Answer readMemory(const Simulator &sim, const QString &w, const QString &callerText, bool controllerOnly)
{
    if (Answer io = readIO(sim, w))
        return io;
    const TagTables &t = sim.Tags;
    const QString type = writeTypeOf(t, w, controllerOnly);
    if (type == QLatin1String("TIMER"))
        return readRecord(t, t.TimerT4, w, controllerOnly);
    if (type == QLatin1String("COUNTER"))
        return readRecord(t, t.CounterC5, w, controllerOnly);
    if (type == QLatin1String("CONTROL"))
        return readRecord(t, t.ControlR6, w, controllerOnly);
    if (callerText == QLatin1String("S:FS"))
        return sim.STATUSSCOLONFS;
    const auto number = [](auto v) { return QString::number(v); };
    if (type == QLatin1String("DINT"))
        return readTyped(t, t.DintValues, w, controllerOnly, number, BitOfDintText);
    if (type == QLatin1String("BOOL")) {
        const int at = resolveEntry(t, t.BoolValues, w, controllerOnly);
        if (at >= 0)
            return t.BoolValues[at].Value ? QStringLiteral("1") : QStringLiteral("0");
        return std::nullopt;
    }
    if (type == QLatin1String("REAL"))
        return readTyped(t, t.RealValues, w, controllerOnly, realText,
                         [](float v, int n) { return BitOfDintText(RealBitsAsDint(v), n); });
    if (type == QLatin1String("SINT"))
        return readTyped(t, t.SintValues, w, controllerOnly, [](std::int8_t v) { return QString::number(v); },
                         BitOfSintText);
    if (type == QLatin1String("INT"))
        return readTyped(t, t.IntValues, w, controllerOnly, number, BitOfIntText);
    return std::nullopt;
}

} // namespace

QString LookUpVal(Simulator &sim, QString &tagToCheck)
{
    if (tagToCheck.isEmpty() || tagToCheck == QLatin1String("?"))
        return QStringLiteral("0");
    if (platform::text::IsNumeric(tagToCheck))
        return tagToCheck;
    if (isRadixText(tagToCheck))
        return decimalOfRadix(tagToCheck);
    if (!sim.ScanningIsOn) {
        const TagLookupContext ctx = readContext(sim);
        return LookUpValInDB(ctx, tagToCheck);
    }
    const bool controllerOnly = cutScopeMark(tagToCheck);
    if (sim.ForcesEnabled) {
        // A word with a forced bit, and a forced channel, read the stored value.
        const QString reduced = withoutNumericLastPart(tagToCheck);
        for (const ForceEntry &f : sim.Forces.OutputForces)
            if (withoutNumericLastPart(f.Tag) == reduced) {
                QString text = tagToCheck;
                return LookUpValInDB(readContext(sim), text);
            }
    }
    QString w = tagToCheck;
    AliasWalk walk(sim.Tags.Symbols, AliasWalkKind::Read);
    for (;;) {
        cutScopeMark(w);
        if (Answer a = readMemory(sim, w, tagToCheck, controllerOnly))
            return *a;
        const auto next = walk.next(w);
        if (!next)
            return QStringLiteral("0");
        w = *next;
    }
}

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

std::optional<QString> LookUpIBits(Simulator &sim, const QString &tagToCheck)
{
    const auto slot = slotOf(tagToCheck, QStringLiteral(":I.Data"));
    const auto n = bitNumberOf(tagToCheck);
    if (!slot || !n)
        return std::nullopt;
    return BitOfDintText(sim.IO.InputWords[std::size_t(*slot)], *n);
}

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
        if (writtenText.contains(QLatin1String(text)))
            return word;
    return std::nullopt;
}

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

bool SetTheVal(Simulator &sim, QString &tagToSet, QString &valueToSet)
{
    const bool controllerOnly = cutScopeMark(tagToSet);
    if (isRadixText(valueToSet))
        valueToSet = decimalOfRadix(valueToSet);
    if (sim.ForcesEnabled) {
        for (const ForceEntry &f : sim.Forces.InputForces)
            if (f.Tag == tagToSet)
                return false;
        const QString reduced = withoutNumericLastPart(tagToSet);
        for (const ForceEntry &f : sim.Forces.OutputForces)
            if (withoutNumericLastPart(f.Tag) == reduced)
                return StoreTagValue(sim, tagToSet, valueToSet);
    }
    if (!sim.ScanningIsOn)
        return StoreTagValue(sim, tagToSet, valueToSet);

    QString writeType = writeTypeOf(sim.Tags, tagToSet, controllerOnly);
    QString s = tagToSet;
    QString lastWritten;
    bool result = false;
    AliasWalk walk(sim.Tags.Symbols, AliasWalkKind::Write);
    for (;;) {
        QString working = valueToSet;
        const WriteResult r = writeMemory(sim, s, valueToSet, working, writeType, WriteMode::Scan, controllerOnly);
        if (r.failed)
            return false;
        if (r.stored) {
            result = true;
            lastWritten = s;
        }
        const auto next = walk.next(s);
        if (!next)
            break;
        s = *next;
        if (!s.contains(QLatin1String("Local:")) && s.contains(u'.')) {
            const QString rootType = baseTypeOf(LookupType(sim.Tags, beforeFirst(s, u'.')));
            if (isStructureType(rootType))
                writeType = rootType;
        }
    }
    if (result)
        if (const auto word = outputWordOf(lastWritten))
            PublishOutput(sim, *word);
    return result;
}

} // namespace varnholt
