#include "simulator/aoi/localtagsread.h"

#include "simulator/aoi/aoiimagebytes.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/aoipropsplan.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/udtreader.h"
#include "simulator/tags/values/valuetexts.h"

#include <algorithm>
#include <bit>

namespace varnholt::aoi {

using namespace Qt::StringLiterals;

namespace {

bool isValueType(QStringView type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

// The rows of the instance's local-tag blocks that hold a value of their own.
std::vector<std::size_t> valueRows(const TextTable<15> &tags, const std::vector<std::size_t> &ownRows)
{
    std::vector<std::size_t> out;
    for (std::size_t own : ownRows)
        for (std::size_t i = own; i < tags.size(); ++i) {
            if (i != own && !tags[i][instfield::Aoi].isEmpty())
                break;
            const TextRow<15> &r = tags[i];
            const QString dims = r[instfield::Dimensions].trimmed();
            if (isValueType(r[instfield::DataType]) && (dims.isEmpty() || dims == u"0") && !r[instfield::Path].isEmpty())
                out.push_back(i);
        }
    return out;
}

// Where the row's path below the instance begins (".Tmr.PRE", "[2]" never:
// an element of the instance itself is an instance of its own); the
// path's end when it does not lie below the instance.
qsizetype belowFrom(const QString &path, const QString &instance)
{
    return path.startsWith(instance, Qt::CaseInsensitive) ? instance.size() : path.size();
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

char16_t asciiFolded(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

std::uint32_t wordAt(const std::vector<std::uint8_t> &image, std::size_t offset, int width)
{
    std::uint32_t v = 0;
    for (int k = 0; k < width; ++k)
        v |= std::uint32_t(image[offset + std::size_t(k)]) << (8 * k);
    return v;
}

} // namespace

// The case folding of ASCII is its lower case, read on the fly: a path of
// ASCII letters, as every name of a project is, is hashed and compared
// without a folded copy.
std::size_t LocalTagsReader::FoldedHash::operator()(const PathKey &key) const
{
    const QStringView below = key.below();
    const auto hashOf = [](QStringView folded, auto fold) {
        std::size_t h = 14695981039346656037ull;
        for (QChar c : folded)
            h = (h ^ fold(c.unicode())) * 1099511628211ull;
        return h;
    };
    if (isAscii(below))
        return hashOf(below, asciiFolded);
    return hashOf(below.toString().toCaseFolded(), [](char16_t c) { return c; });
}

bool LocalTagsReader::FoldedEqual::operator()(const PathKey &a, const PathKey &b) const
{
    const QStringView x = a.below(), y = b.below();
    if (isAscii(x) && isAscii(y))
        return x.size() == y.size()
               && std::equal(x.begin(), x.end(), y.begin(),
                             [](QChar p, QChar q) { return asciiFolded(p.unicode()) == asciiFolded(q.unicode()); });
    return x.toString().toCaseFolded() == y.toString().toCaseFolded();
}

std::optional<std::vector<std::uint8_t>> imageBytes(const QString &text)
{
    const auto digit = [](QChar c) -> int {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return u - u'0';
        if (u >= u'A' && u <= u'F')
            return u - u'A' + 10;
        if (u >= u'a' && u <= u'f')
            return u - u'a' + 10;
        return -1;
    };
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(text.size() / 3 + 1));
    for (qsizetype i = 0; i < text.size();) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        // Two digits, then a blank, a line end or the end.
        const int high = digit(text[i]);
        const int low = i + 1 < text.size() ? digit(text[i + 1]) : -1;
        if (high < 0 || low < 0 || (i + 2 < text.size() && !text[i + 2].isSpace()))
            return std::nullopt;
        out.push_back(std::uint8_t(high * 16 + low));
        i += 2;
    }
    return out;
}

std::size_t LocalTagsReader::read(const QString &aoi, const QString &instance, const std::vector<std::uint8_t> &image)
{
    const InstanceRecords::Rows *rows = m_records.of(aoi, instance);
    if (!rows)
        return 0;
    // The one walk that images the records as they are also names where
    // each value it took from them lies.
    ValuePlaces placed;
    const std::optional<ImageResult> own = m_builder.instance(m_records, aoi, instance, {}, &placed);
    if (!own || !own->ok() || own->bytes.size() != image.size())
        return 0;
    // An instance whose records image to the file's bytes holds every value
    // the file gives already: nothing to place (a saved instance at its
    // defaults, whatever the length of its arrays).
    if (own->bytes == image)
        return 0;
    const std::vector<std::size_t> value = valueRows(m_tags, rows->localTags);
    // The walk takes the rows mostly in row order, the value rows are in
    // it: one pass over both. A row the walk took twice keeps its first
    // place.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<const ValuePlace *> found(value.size(), nullptr);
    std::size_t unplaced = 0;
    for (std::size_t k = 0, j = 0; k < value.size(); ++k) {
        while (j < placed.size() && placed[j].first < value[k])
            ++j;
        const QString &path = m_tags[value[k]][instfield::Path];
        if (j < placed.size() && placed[j].first == value[k] && belowFrom(path, instance) < path.size())
            found[k] = &placed[j].second;
        else
            ++unplaced;
    }
    // A row the walk did not take (one of two rows of one path) takes the
    // place of its path's row that it took.
    if (unplaced != 0) {
        std::unordered_map<PathKey, const ValuePlace *, FoldedHash, FoldedEqual> byPath;
        byPath.reserve(value.size() - unplaced);
        for (std::size_t k = 0; k < value.size(); ++k)
            if (found[k]) {
                const QString &path = m_tags[value[k]][instfield::Path];
                byPath.emplace(PathKey{path, belowFrom(path, instance)}, found[k]);
            }
        for (std::size_t k = 0; k < value.size(); ++k) {
            if (found[k])
                continue;
            const QString &path = m_tags[value[k]][instfield::Path];
            const PathKey key{path, belowFrom(path, instance)};
            if (key.below().isEmpty())
                continue;
            if (const auto it = byPath.find(key); it != byPath.end())
                found[k] = it->second;
        }
    }
    std::size_t changed = 0;
    for (std::size_t k = 0; k < value.size(); ++k) {
        if (!found[k])
            continue;
        const ValuePlace &p = *found[k];
        QString &text = m_tags[value[k]][instfield::Value];
        QString read;
        if (p.bit >= 0) {
            const bool bit = (image[p.offset] >> p.bit) & 1;
            if (boolBit(text) == bit)
                continue;
            read = bit ? QStringLiteral("1") : QStringLiteral("0");
        } else if (p.real) {
            const float f = std::bit_cast<float>(wordAt(image, p.offset, 4));
            const std::optional<float> now = realValue(text);
            if (now && std::bit_cast<std::uint32_t>(*now) == std::bit_cast<std::uint32_t>(f))
                continue;
            read = values::realText(f);
        } else {
            const std::uint32_t pattern = wordAt(image, p.offset, p.width);
            if (integerPattern(text, p.width) == pattern)
                continue;
            const std::int64_t n = p.width == 1   ? std::int64_t(std::int8_t(pattern))
                                   : p.width == 2 ? std::int64_t(std::int16_t(pattern))
                                                  : std::int64_t(std::int32_t(pattern));
            read = QString::number(n);
        }
        text = read;
        ++changed;
    }
    return changed;
}

std::size_t ReadLocalTagsOfStagedTags(Simulator &sim)
{
    LocalTagsReader reader(sim.Types, sim.AOIProps, sim.AOIInstanceTags);
    const StagingRecords &st = sim.TagStaging;
    std::size_t changed = 0;
    for (std::size_t i = 1; i < st.readable(); ++i) {
        const TagDataRecord &t = st.TagData[i];
        const QString &plain = st.TagData2[i].PlainData;
        if (t.Name.isEmpty() || plain.isEmpty() || !t.AliasFor.isEmpty() || !IsAOI(sim.Types, t.DataType))
            continue;
        const std::optional<std::vector<std::uint8_t>> bytes = imageBytes(plain);
        const QStringList elements = elementNames(t.Name, t.Dimensions);
        if (!bytes || elements.isEmpty() || bytes->size() % std::size_t(elements.size()) != 0)
            continue;
        const std::size_t each = bytes->size() / std::size_t(elements.size());
        for (qsizetype e = 0; e < elements.size(); ++e) {
            const auto from = bytes->begin() + std::ptrdiff_t(std::size_t(e) * each);
            const std::vector<std::uint8_t> image(from, from + std::ptrdiff_t(each));
            changed += reader.read(t.DataType, elements[e], image);
        }
    }
    return changed;
}

} // namespace varnholt::aoi
