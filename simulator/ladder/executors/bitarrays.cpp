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

// The entries of the scan's value list that Length bits cover, from the
// start element up; none when the start text is no entry of the SINT, INT
// or DINT list. Stops at the array's end.
struct Covered {
    int width = 0;
    std::vector<int> entries; // positions in the list of that width
};

// The subscripts of a start element, "3" or "0,1"; nullopt when one is no
// whole number.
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

// The element texts Length bits cover from arrayTag, an entry of a list
// of this width; the start alone for a scalar tag.
std::vector<QString> coveredTexts(const Simulator &sim, const QString &arrayTag, std::int64_t wanted)
{
    const qsizetype open = arrayTag.indexOf(u'[');
    if (open < 0)
        return {arrayTag};
    const qsizetype close = arrayTag.indexOf(u']', open);
    const QString name = arrayTag.left(open);
    // Grid[1,0] of an INT[2,2] starts at the third of its four elements; the
    // register runs on through the following ones to the array's last.
    const auto subs = subscriptsOf(QStringView(arrayTag).mid(open + 1, close - open - 1));
    const std::vector<std::int32_t> dims = values::dimensionsOf(LookupType(sim.Tags, name));
    if (!subs || dims.empty() || subs->size() != dims.size())
        return {arrayTag};
    std::int64_t place = 0;
    std::int64_t size = 1;
    for (std::size_t k = 0; k < dims.size(); ++k) {
        if ((*subs)[k] < 0 || (*subs)[k] >= dims[k])
            return {arrayTag};
        place = place * dims[k] + (*subs)[k];
        size *= dims[k];
    }
    std::vector<QString> texts;
    for (std::int64_t i = place; i < size && i < place + wanted; ++i)
        texts.push_back(dims.size() == 1 ? elementText(name, i) : elementAt(name, i, dims));
    return texts;
}

template <typename List>
Covered coveredIn(const Simulator &sim, const List &list, int width, const QString &arrayTag, std::int32_t length)
{
    Covered c;
    // The start is the entry named exactly by the text: an alias, a text
    // with a scope mark or an I/O word is no entry of the list.
    if (resolveEntry(sim.Tags, list, arrayTag) < 0)
        return c;
    c.width = width;
    const std::int64_t wanted = (std::int64_t(length) + width - 1) / width;
    for (const QString &text : coveredTexts(sim, arrayTag, wanted)) {
        const int entry = resolveEntry(sim.Tags, list, text);
        if (entry < 0)
            break;
        c.entries.push_back(entry);
    }
    return c;
}

Covered covered(const Simulator &sim, const QString &arrayTag, std::int32_t length)
{
    if (length < 1)
        return {};
    const TagTables &t = sim.Tags;
    if (resolveEntry(t, t.DintValues, arrayTag) >= 0)
        return coveredIn(sim, t.DintValues, 32, arrayTag, length);
    if (resolveEntry(t, t.IntValues, arrayTag) >= 0)
        return coveredIn(sim, t.IntValues, 16, arrayTag, length);
    if (resolveEntry(t, t.SintValues, arrayTag) >= 0)
        return coveredIn(sim, t.SintValues, 8, arrayTag, length);
    return {};
}

std::int32_t entryValue(const Simulator &sim, int width, int entry)
{
    const TagTables &t = sim.Tags;
    if (width == 32)
        return t.DintValues[entry].Value;
    return width == 16 ? t.IntValues[entry].Value : t.SintValues[entry].Value;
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
    for (auto it = c.entries.rbegin(); it != c.entries.rend(); ++it)
        text += toBin(std::uint32_t(entryValue(sim, c.width, *it)), c.width);
    return text;
}

bool BitsToArray(Simulator &sim, const QString &arrayTag, std::int32_t length, const QString &bits)
{
    const Covered c = covered(sim, arrayTag, length);
    const qsizetype n = qsizetype(c.entries.size());
    TagTables &t = sim.Tags;
    for (qsizetype j = n - 1; j >= 0; --j) {
        const auto v = fromBin(bits.mid((n - 1 - j) * c.width, c.width), c.width);
        if (!v)
            return false;
        // The element's entry is its value for the rest of the scan; the
        // scan's end stores it with the other values.
        const int entry = c.entries[std::size_t(j)];
        if (c.width == 32)
            t.DintValues.at(entry).Value = std::int32_t(*v);
        else if (c.width == 16)
            t.IntValues.at(entry).Value = std::int16_t(std::uint16_t(*v));
        else
            t.SintValues.at(entry).Value = std::int8_t(std::uint8_t(*v));
    }
    return true;
}

} // namespace varnholt
