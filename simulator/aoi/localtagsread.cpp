#include "simulator/aoi/localtagsread.h"

#include "simulator/aoi/aoiimagebytes.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/aoipropsplan.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/udtreader.h"
#include "simulator/tags/values/valuetexts.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace varnholt::aoi {

using namespace Qt::StringLiterals;

namespace {

bool isValueType(QStringView type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

int widthOf(QStringView type) { return type == u"SINT" ? 1 : type == u"INT" ? 2 : 4; }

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

const LocalTagsReader::Places &LocalTagsReader::placesOf(const QString &aoi, const QString &instance,
                                                         const InstanceRecords::Rows &rows,
                                                         const std::vector<std::uint8_t> &own)
{
    if (const auto it = m_places.find(aoi); it != m_places.end())
        return it->second;
    Places &places = m_places[aoi];
    const std::vector<std::size_t> value = valueRows(m_tags, rows.localTags);
    if (value.empty())
        return places;
    const auto typeOf = [&](std::size_t i) -> const QString & { return m_tags[value[i]][instfield::DataType]; };
    const auto zeroOf = [&](std::size_t i) { return typeOf(i) == u"REAL" ? u"0.0"_s : u"0"_s; };
    std::vector<QString> kept(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        kept[i] = m_tags[value[i]][instfield::Value];
    // The image with the rows given texts (the rest at 0); none when the
    // builder cannot image it.
    const auto imageWith = [&](const std::function<QString(std::size_t)> &text) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            const QString t = text(i);
            m_tags[value[i]][instfield::Value] = t.isEmpty() ? zeroOf(i) : t;
        }
        std::optional<ImageResult> image = m_builder.instance(m_records, aoi, instance);
        return image && image->ok() ? std::optional(std::move(image->bytes)) : std::nullopt;
    };
    const auto restore = [&] {
        for (std::size_t i = 0; i < value.size(); ++i)
            m_tags[value[i]][instfield::Value] = kept[i];
    };
    // The all-0 image is the instance's own when every value row holds its
    // 0 already (an instance at the defaults of a definition that keeps
    // none): the same records image to the same bytes.
    bool atZero = true;
    for (std::size_t i = 0; atZero && i < value.size(); ++i)
        atZero = kept[i] == zeroOf(i);
    const std::optional<std::vector<std::uint8_t>> zero
        = atZero ? std::optional(own) : imageWith([](std::size_t) { return QString(); });
    if (!zero) {
        restore();
        return places;
    }
    std::vector<std::optional<Place>> placed(value.size());

    // DINTs and REALs, each kind in one image: row i's value is a word that
    // names it (a DINT 0x40000000 + i + 1, a REAL of the bits 0x3F800000 +
    // i + 1), found where the image holds that word and the all-0 image 0.
    // A value placed so is the builder's own word of that row.
    const std::size_t named = std::min<std::size_t>(value.size(), 0x7FFFFF);
    const auto wordPass = [&](QStringView type, std::uint32_t base) {
        if (std::none_of(value.begin(), value.end(), [&](std::size_t row) { return m_tags[row][instfield::DataType] == type; }))
            return;
        bool any = false;
        const std::optional<std::vector<std::uint8_t>> image = imageWith([&](std::size_t i) {
            if (i >= named || typeOf(i) != type)
                return QString();
            const std::uint32_t word = base + std::uint32_t(i + 1);
            if (type == u"DINT") {
                any = true;
                return QString::number(std::int32_t(word));
            }
            // Only a text that reads back as that very REAL names its row;
            // another is left to the steps below.
            const QString text = values::realText(std::bit_cast<float>(word));
            const std::optional<float> read = realValue(text);
            if (!read || std::bit_cast<std::uint32_t>(*read) != word)
                return QString();
            any = true;
            return text;
        });
        if (!any || !image || image->size() != zero->size())
            return;
        for (std::size_t at = 0; at + 4 <= image->size(); at += 4) {
            const std::uint32_t word = wordAt(*image, at, 4);
            const std::size_t i = std::size_t(word - base) - 1;
            if (wordAt(*zero, at, 4) != 0 || word <= base || i >= named || typeOf(i) != type || placed[i])
                continue;
            placed[i] = Place{at, -1, 4, type == u"REAL"};
        }
    };
    wordPass(u"DINT", 0x40000000u);
    wordPass(u"REAL", 0x3F800000u);

    // The rest (BOOLs, SINTs, INTs, and any word the passes did not find):
    // the k-th of them takes its value of all bits set in the images of the
    // steps where bit s of k is set, 0 otherwise, so a bit of the image that
    // differs from the all-0 image in exactly the steps of k's number is
    // k's. A few images place them all, however many there are.
    std::vector<std::size_t> rest;
    for (std::size_t i = 0; i < value.size(); ++i)
        if (!placed[i])
            rest.push_back(i);
    std::vector<std::size_t> numberOf(value.size(), 0);
    for (std::size_t k = 0; k < rest.size(); ++k)
        numberOf[rest[k]] = k + 1;
    int steps = 0;
    while ((rest.size() >> steps) != 0)
        ++steps;
    // By bit of the image: the number it differs for (none to find when the
    // words placed every value).
    std::vector<std::uint32_t> owner(rest.empty() ? 0 : zero->size() * 8, 0);
    bool stepped = true;
    for (int step = 0; stepped && step < steps; ++step) {
        const std::optional<std::vector<std::uint8_t>> probe = imageWith([&](std::size_t i) {
            if (numberOf[i] == 0 || ((numberOf[i] >> step) & 1) == 0)
                return QString();
            return typeOf(i) == u"BOOL" ? u"1"_s : typeOf(i) == u"REAL" ? u"-1.0"_s : u"-1"_s;
        });
        stepped = probe && probe->size() == zero->size();
        for (std::size_t k = 0; stepped && k < probe->size(); ++k)
            for (unsigned changed = unsigned((*probe)[k] ^ (*zero)[k]); changed != 0; changed &= changed - 1)
                owner[k * 8 + std::size_t(std::countr_zero(changed))] |= std::uint32_t(1) << step;
    }
    restore();
    std::vector<std::vector<std::size_t>> bitsOf(rest.size());
    if (stepped)
        for (std::size_t bit = 0; bit < owner.size(); ++bit)
            if (owner[bit] != 0 && owner[bit] <= rest.size())
                bitsOf[owner[bit] - 1].push_back(bit);
    for (std::size_t k = 0; k < rest.size(); ++k) {
        const std::vector<std::size_t> &bits = bitsOf[k];
        const QString &type = typeOf(rest[k]);
        if (bits.empty())
            continue;
        Place p;
        if (type == u"BOOL") {
            if (bits.size() != 1)
                continue;
            p.offset = bits.front() / 8;
            p.bit = int(bits.front() % 8);
        } else {
            p.width = widthOf(type);
            p.real = type == u"REAL";
            // A REAL begins on a word; its lowest bytes may not differ.
            p.offset = p.real ? bits.front() / 32 * 4 : bits.front() / 8;
            // -1 differs from 0 in every bit of an integer's width, -1.0
            // from 0.0 in a REAL's sign and exponent's lower seven bits: a
            // value is placed only where its bits are all its own.
            const std::size_t expected = p.real ? 8 : std::size_t(p.width) * 8;
            if (bits.size() != expected || bits.back() >= (p.offset + std::size_t(p.width)) * 8)
                continue;
        }
        placed[rest[k]] = p;
    }
    places.byPath.reserve(value.size());
    places.inOrder.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const QString &path = m_tags[value[i]][instfield::Path];
        PathKey key{path, belowFrom(path, instance)};
        std::optional<Place> found;
        if (placed[i] && !key.below().isEmpty())
            found = places.byPath.emplace(key, *placed[i]).first->second;
        places.inOrder.emplace_back(std::move(key), found);
    }
    // A row without a place of its own takes one of its path's that
    // another row found.
    for (std::size_t i = 0; i < value.size(); ++i)
        if (!places.inOrder[i].second && !places.inOrder[i].first.below().isEmpty())
            if (const auto it = places.byPath.find(places.inOrder[i].first); it != places.byPath.end())
                places.inOrder[i].second = it->second;
    return places;
}

std::size_t LocalTagsReader::read(const QString &aoi, const QString &instance, const std::vector<std::uint8_t> &image)
{
    const InstanceRecords::Rows *rows = m_records.of(aoi, instance);
    if (!rows)
        return 0;
    const std::optional<ImageResult> own = m_builder.instance(m_records, aoi, instance);
    if (!own || !own->ok() || own->bytes.size() != image.size())
        return 0;
    // An instance whose records image to the file's bytes holds every value
    // the file gives already: nothing to place (a saved instance at its
    // defaults, whatever the length of its arrays).
    if (own->bytes == image)
        return 0;
    const Places &places = placesOf(aoi, instance, *rows, own->bytes);
    std::size_t changed = 0;
    const std::vector<std::size_t> value = valueRows(m_tags, rows->localTags);
    for (std::size_t k = 0; k < value.size(); ++k) {
        const std::size_t row = value[k];
        const QString &path = m_tags[row][instfield::Path];
        const PathKey key{path, belowFrom(path, instance)};
        const Place *found = nullptr;
        if (k < places.inOrder.size() && key.below() == places.inOrder[k].first.below()) {
            if (places.inOrder[k].second)
                found = &*places.inOrder[k].second;
        } else if (const auto it = places.byPath.find(key); it != places.byPath.end()) {
            found = &it->second;
        }
        if (!found)
            continue;
        const Place &p = *found;
        QString &value = m_tags[row][instfield::Value];
        QString read;
        if (p.bit >= 0) {
            const bool bit = (image[p.offset] >> p.bit) & 1;
            if (boolBit(value) == bit)
                continue;
            read = bit ? QStringLiteral("1") : QStringLiteral("0");
        } else if (p.real) {
            const float f = std::bit_cast<float>(wordAt(image, p.offset, 4));
            const std::optional<float> now = realValue(value);
            if (now && std::bit_cast<std::uint32_t>(*now) == std::bit_cast<std::uint32_t>(f))
                continue;
            read = values::realText(f);
        } else {
            const std::uint32_t pattern = wordAt(image, p.offset, p.width);
            if (integerPattern(value, p.width) == pattern)
                continue;
            const std::int64_t n = p.width == 1   ? std::int64_t(std::int8_t(pattern))
                                   : p.width == 2 ? std::int64_t(std::int16_t(pattern))
                                                  : std::int64_t(std::int32_t(pattern));
            read = QString::number(n);
        }
        value = read;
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
