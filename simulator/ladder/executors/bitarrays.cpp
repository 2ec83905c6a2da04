#include "simulator/ladder/executors/bitarrays.h"

#include "platform/text/numbertext.h"
#include "simulator/ladder/executors/elementtext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/subscripts.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/tagtables.h"

#include <vector>

namespace varnholt {

namespace {

QString toBin(std::uint32_t bits, int width)
{
    QString text(width, u'0');
    for (int k = 0; k < width; ++k)
        if (bits & (std::uint32_t(1) << k))
            text[width - 1 - k] = u'1';
    return text;
}

std::optional<std::uint32_t> fromBin(const QString &text, int width)
{
    if (text.size() != width)
        return std::nullopt;
    std::uint32_t bits = 0;
    for (QChar c : text) {
        if (c != u'0' && c != u'1')
            return std::nullopt;
        bits = (bits << 1) | (c == u'1' ? 1u : 0u);
    }
    return bits;
}

int widthOf(const QString &type)
{
    if (type == QLatin1String("DINT"))
        return 32;
    if (type == QLatin1String("INT"))
        return 16;
    if (type == QLatin1String("SINT"))
        return 8;
    return 0;
}

// The element texts Length bits cover, last element first; none when the
// start is no SINT, INT or DINT element. Stops at the array's end.
struct Covered {
    int width = 0;
    std::vector<QString> elements; // from the start element up
};

// The subscripts of a start element, "3" or "0,1"; nullopt when one is no
// whole number. A fraction rounds half to even.
std::optional<std::vector<std::int32_t>> subscriptsOf(QStringView text)
{
    std::vector<std::int32_t> subs;
    for (QStringView item : text.split(u',')) {
        const auto n = platform::text::CLng(item.trimmed());
        if (!n)
            return std::nullopt;
        subs.push_back(*n);
    }
    return subs;
}

// The element text of the place'th element of an array of these dimensions,
// the last subscript counting fastest, as the value lists hold them.
QString elementAt(const QString &name, std::int64_t place, const std::vector<std::int32_t> &dims)
{
    std::vector<std::int64_t> subs(dims.size());
    for (std::size_t k = dims.size(); k-- > 0;) {
        subs[k] = place % dims[k];
        place /= dims[k];
    }
    QString text = name + u'[';
    for (std::size_t k = 0; k < subs.size(); ++k)
        text += (k ? QStringLiteral(",") : QString()) + QString::number(subs[k]);
    return text + u']';
}

Covered covered(const Simulator &sim, const QString &arrayTag, std::int32_t length)
{
    Covered c;
    if (length < 1)
        return c;
    const qsizetype open = arrayTag.indexOf(u'[');
    const qsizetype close = open < 0 ? -1 : arrayTag.indexOf(u']', open);
    if (open >= 0 && close < 0)
        return c;
    const QString name = open < 0 ? arrayTag : arrayTag.left(open);
    c.width = widthOf(elementType(sim, arrayTag));
    if (!c.width || !tagExists(sim, open < 0 ? arrayTag : name))
        return c;
    const std::int64_t wanted = (std::int64_t(length) + c.width - 1) / c.width;
    if (open < 0) {
        if (arraySize(sim, name) > 0) // a bare array name is no element
            return c;
        // An alias of an array element stands for that one element, not for
        // a place in its array the register could run on from.
        for (int i : sim.Tags.Symbols.byAlias(values::withoutScopeMark(arrayTag)))
            if (sim.Tags.Symbols[i].BaseTag.contains(u'['))
                return c;
        c.elements.push_back(arrayTag);
        return c;
    }
    // Grid[1,0] of an INT[2,2] starts at the third of its four elements; the
    // register runs on through the following ones to the array's last.
    const auto subs = subscriptsOf(QStringView(arrayTag).mid(open + 1, close - open - 1));
    const std::vector<std::int32_t> dims = values::dimensionsOf(LookupType(sim.Tags, name));
    if (!subs || dims.empty() || subs->size() != dims.size())
        return c;
    std::int64_t place = 0;
    std::int64_t size = 1;
    for (std::size_t k = 0; k < dims.size(); ++k) {
        if ((*subs)[k] < 0 || (*subs)[k] >= dims[k])
            return c;
        place = place * dims[k] + (*subs)[k];
        size *= dims[k];
    }
    for (std::int64_t i = place; i < size && i < place + wanted; ++i)
        c.elements.push_back(dims.size() == 1 ? elementText(name, i) : elementAt(name, i, dims));
    return c;
}

} // namespace

QString DintToBin(std::int32_t value) { return toBin(std::uint32_t(value), 32); }
QString IntToBin(std::int16_t value) { return toBin(std::uint16_t(value), 16); }
QString SintToBin(std::int8_t value) { return toBin(std::uint8_t(value), 8); }

std::optional<std::int32_t> BinToDint(const QString &bits)
{
    const auto v = fromBin(bits, 32);
    return v ? std::optional<std::int32_t>(std::int32_t(*v)) : std::nullopt;
}

std::optional<std::int16_t> BinToInt(const QString &bits)
{
    const auto v = fromBin(bits, 16);
    return v ? std::optional<std::int16_t>(std::int16_t(std::uint16_t(*v))) : std::nullopt;
}

std::optional<std::int8_t> BinToSint(const QString &bits)
{
    const auto v = fromBin(bits, 8);
    return v ? std::optional<std::int8_t>(std::int8_t(std::uint8_t(*v))) : std::nullopt;
}

QString ArrayToBits(Simulator &sim, const QString &arrayTag, std::int32_t length)
{
    const Covered c = covered(sim, arrayTag, length);
    QString text;
    for (auto it = c.elements.rbegin(); it != c.elements.rend(); ++it) {
        const std::int32_t v = platform::text::CLng(readTag(sim, *it)).value_or(0);
        text += toBin(std::uint32_t(v), c.width).right(c.width);
    }
    return text;
}

bool BitsToArray(Simulator &sim, const QString &arrayTag, std::int32_t length, const QString &bits)
{
    const Covered c = covered(sim, arrayTag, length);
    const qsizetype n = qsizetype(c.elements.size());
    for (qsizetype j = n - 1; j >= 0; --j) {
        const auto v = fromBin(bits.mid((n - 1 - j) * c.width, c.width), c.width);
        if (!v)
            return false;
        std::int32_t value = std::int32_t(*v);
        if (c.width == 16)
            value = std::int16_t(std::uint16_t(*v));
        else if (c.width == 8)
            value = std::int8_t(std::uint8_t(*v));
        writeTag(sim, c.elements[std::size_t(j)], QString::number(value));
    }
    return true;
}

} // namespace varnholt
