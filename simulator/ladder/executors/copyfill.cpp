#include "simulator/ladder/executors/copyfill.h"

#include "platform/text/numbertext.h"
#include "simulator/ladder/executors/elementtext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/tagtables.h"

#include <cstdint>
#include <functional>

namespace varnholt {

namespace {

constexpr std::int64_t kShortMin = -32768;
constexpr std::int64_t kShortMax = 32767;

bool isShort(std::int64_t v)
{
    return v >= kShortMin && v <= kShortMax;
}

const char *const kTimerMembers[] = {"EN", "DN", "TT", "PRE", "ACC"};
const char *const kCounterMembers[] = {"CU", "CD", "DN", "OV", "UN", "PRE", "ACC"};
const char *const kControlMembers[] = {"EN", "EU", "DN", "EM", "ER", "UL", "IN", "FD", "LEN", "POS"};

// The destination run: calls step(d, element text) for each element written.
bool forEachDest(Simulator &sim, const QString &dest, const QString &lengthText,
                 const std::function<void(std::int64_t step, const QString &element)> &step)
{
    const auto length = platform::text::CLng(readTag(sim, lengthText));
    const auto at = splitElement(dest);
    if (!length || !at || !isShort(at->index))
        return false;
    const std::int64_t end = std::int64_t(at->index) + *length;
    if (!isShort(end))
        return false;
    const std::int64_t count = arraySize(sim, at->name);
    // A destination that is no array is one element.
    const std::int64_t bound = count > 0 ? std::min(end, count) : std::min(end, std::int64_t(at->index) + 1);
    for (std::int64_t d = at->index; d < bound; ++d)
        step(d - at->index, at->subscripted ? elementText(at->name, d) : dest);
    return true;
}

void copyMembers(Simulator &sim, const QString &from, const QString &to, const char *const *members, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const QString m = QLatin1Char('.') + QLatin1String(members[i]);
        writeTag(sim, to + m, readTag(sim, from + m));
    }
}

std::optional<std::int32_t> intOf(const QString &text)
{
    return platform::text::CLng(text);
}

QString signedText(std::uint32_t bits, int width)
{
    if (width == 16)
        return QString::number(std::int16_t(std::uint16_t(bits)));
    if (width == 8)
        return QString::number(std::int8_t(std::uint8_t(bits)));
    return QString::number(std::int32_t(bits));
}

} // namespace

bool ExecCOP(Simulator &sim, const QString &source, const QString &dest, const QString &length)
{
    const auto from = splitElement(source);
    if (!from || !isShort(from->index))
        return false;
    const auto destAt = splitElement(dest);
    if (!destAt)
        return false;
    const QString type = elementType(sim, destAt->name);
    const auto sourceOf = [&](std::int64_t step) {
        return from->subscripted ? elementText(from->name, from->index + step) : source;
    };
    if (isAtomicType(type))
        return forEachDest(sim, dest, length,
                           [&](std::int64_t step, const QString &e) { writeTag(sim, e, readTag(sim, sourceOf(step))); });
    const char *const *members = nullptr;
    std::size_t n = 0;
    if (type.contains(QLatin1String("TIMER"))) {
        members = kTimerMembers;
        n = std::size(kTimerMembers);
    } else if (type.contains(QLatin1String("COUNTER"))) {
        members = kCounterMembers;
        n = std::size(kCounterMembers);
    } else if (type.contains(QLatin1String("CONTROL"))) {
        members = kControlMembers;
        n = std::size(kControlMembers);
    } else {
        return true; // user-defined and other types hold no value of their own
    }
    return forEachDest(sim, dest, length,
                       [&](std::int64_t step, const QString &e) { copyMembers(sim, sourceOf(step), e, members, n); });
}

QString copTypesNotice(const Simulator &sim, const QString &source, const QString &dest)
{
    const auto from = splitElement(source);
    const auto to = splitElement(dest);
    if (!from || !to || !tagExists(sim, from->name))
        return QString();
    const QString sourceType = elementType(sim, from->name);
    const QString destType = elementType(sim, to->name);
    if (sourceType.isEmpty() || destType.isEmpty() || sourceType == destType)
        return QString();
    return QStringLiteral("the COP from the %1 %2 to the %3 %4 copies values, one into each %3 element, not "
                          "the bytes of the %1; give Source and Dest the same data type")
        .arg(sourceType, source, destType, dest);
}

bool ExecFLL(Simulator &sim, const QString &source, const QString &dest, const QString &length)
{
    const QString value = readTag(sim, source);
    return forEachDest(sim, dest, length, [&](std::int64_t, const QString &e) { writeTag(sim, e, value); });
}

void ExecSIZE(Simulator &sim, const QString &source, const QString &dimToVary, const QString &size)
{
    const qsizetype open = source.indexOf(u'[');
    const QString name = open < 0 ? source : source.left(open);
    const int at = resolveEntry(sim.Tags, sim.Tags.ListOfDTs, name);
    if (at < 0)
        return;
    const QString &type = sim.Tags.ListOfDTs[at].Value;
    const qsizetype o = type.indexOf(u'['), c = type.indexOf(u']');
    if (o < 0 || c < o)
        return;
    const QString dims = type.mid(o + 1, c - o - 1).trimmed();
    const QStringList parts = dims.contains(u',') ? dims.split(u',') : dims.simplified().split(u' ');
    static const QStringList keys{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    const qsizetype k = keys.indexOf(dimToVary);
    if (k < 0 || k >= parts.size() || parts[k].trimmed().isEmpty())
        return;
    writeTag(sim, size, parts[k].trimmed());
}

void ExecSWPB(Simulator &sim, const QString &source, const QString &orderMode, const QString &dest)
{
    const QString destType = LookupType(sim.Tags, dest);
    int width = 0;
    if (destType == QLatin1String("DINT") || destType == QLatin1String("REAL"))
        width = 32;
    else if (destType == QLatin1String("INT"))
        width = 16;
    if (!width)
        return;
    QString value;
    if (platform::text::IsNumeric(source)) {
        value = source;
    } else {
        const QString sourceType = LookupType(sim.Tags, source);
        if (sourceType != QLatin1String("DINT") && sourceType != QLatin1String("REAL")
            && sourceType != QLatin1String("INT"))
            return;
        value = readTag(sim, source);
    }
    const auto v = intOf(value);
    // A value the width cannot show gives 0.
    std::uint32_t bits = 0;
    if (v && (width == 32 || (*v >= -32768 && *v <= 65535)))
        bits = std::uint32_t(*v);
    const auto byte = [&](int i) { return (bits >> (8 * i)) & 0xFFu; };
    std::uint32_t out = 0;
    if (width == 16) {
        out = (byte(0) << 8) | byte(1);
    } else if (orderMode == QLatin1String("REVERSE") || orderMode == QLatin1String("0")) {
        out = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
    } else if (orderMode == QLatin1String("WORD") || orderMode == QLatin1String("1")) {
        out = (byte(1) << 24) | (byte(0) << 16) | (byte(3) << 8) | byte(2);
    } else if (orderMode == QLatin1String("HIGH/LOW") || orderMode == QLatin1String("2")) {
        out = (byte(2) << 24) | (byte(3) << 16) | (byte(0) << 8) | byte(1);
    } else {
        return;
    }
    writeTag(sim, dest, signedText(out, width));
}

bool ExecBTD(Simulator &sim, const QString &source, const QString &sourceBit, const QString &dest,
             const QString &destBit, const QString &length)
{
    for (const QString *t : {&source, &sourceBit, &dest, &destBit, &length})
        if (t->isEmpty() || *t == QLatin1String("?"))
            return true;
    if (platform::text::IsNumeric(dest) || dest.startsWith(QLatin1String("2#")) || dest.startsWith(QLatin1String("8#"))
        || dest.startsWith(QLatin1String("16#")))
        return true;
    // Source bits and how many there are (a "2#" literal has its own count).
    std::uint64_t sourceBits = 0;
    int digits = 32;
    if (source.startsWith(QLatin1String("2#"))) {
        const QString d = source.mid(2).remove(u'_');
        if (d.size() > 32)
            return true;
        digits = int(d.size());
        for (QChar c : d) {
            if (c != u'0' && c != u'1')
                return true;
            sourceBits = (sourceBits << 1) | (c == u'1' ? 1u : 0u);
        }
    } else {
        const auto v = intOf(readTag(sim, source));
        if (!v)
            return true;
        sourceBits = std::uint32_t(*v);
    }
    const auto s = intOf(sourceBit), n = intOf(length), d = intOf(destBit);
    if (!s || !n || !d)
        return false;
    const auto destValue = intOf(readTag(sim, dest));
    std::uint32_t out = destValue ? std::uint32_t(*destValue) : 0u;
    // A field beyond either value's bits, or a negative bit number, changes no bit.
    const bool fits = *s >= 0 && *n >= 0 && *d >= 0 && std::int64_t(*s) + *n <= digits && std::int64_t(*d) + *n <= 32;
    if (fits && *n > 0) {
        const std::uint64_t mask = (std::uint64_t(1) << *n) - 1;
        const std::uint64_t field = (sourceBits >> *s) & mask;
        out = std::uint32_t((std::uint64_t(out) & ~(mask << *d)) | (field << *d));
    }
    const QString type = LookupType(sim.Tags, dest);
    if (type.contains(QLatin1String("DINT")))
        writeTag(sim, dest, signedText(out, 32));
    else if (type.contains(QLatin1String("SINT")))
        writeTag(sim, dest, signedText(out, 8));
    else if (type.contains(QLatin1String("INT")))
        writeTag(sim, dest, signedText(out, 16));
    return true;
}

} // namespace varnholt
