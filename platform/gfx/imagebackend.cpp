#include "platform/gfx/imagebackend.h"

#include "platform/gfx/raster.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

namespace {

const QRect kDefaultBand(0, 0, 1280, 1024);

// The journal is compacted once this many of its entries are hidden and
// they are at least half of it.
constexpr qsizetype kCompactAfter = 1024;

// A packed tile starts with its form: the pixels as they are, or the
// tile's colours once, the most frequent first, and then a byte a pixel:
// the place of its colour among the first 255, or 255 and the colour's
// place as two bytes in a list of its own after the pixels. A ladder's tile
// is a few colours of lines and paper and a few hundred shades the smoothed
// edges of its text leave, so nearly every pixel takes one byte that packs
// to a fraction of the size. A tile whose colours and escapes would take
// more room than its pixels (a photograph) keeps its pixels.
constexpr char kPackedPixels = 'P';
constexpr char kPackedColours = 'E';
constexpr int kTilePixels = ImageBackend::kTileSize * ImageBackend::kTileSize;
constexpr int kByteColours = 255; // colours a pixel byte names; the last value escapes
constexpr uchar kEscape = 255;

// Form, colour count less one (two bytes), colours, pixel bytes, escapes.
qsizetype colourPackingSize(qsizetype colours, qsizetype escapes)
{
    return 3 + colours * qsizetype(sizeof(QRgb)) + kTilePixels + 2 * escapes;
}

QByteArray plainTile(const QImage &tile)
{
    const auto *pixels = reinterpret_cast<const QRgb *>(tile.constBits());
    // The colours by how many pixels have them; equal counts by colour, so a
    // tile always packs the same way.
    QHash<QRgb, int> counts;
    QRgb last = pixels[0];
    int run = 0;
    for (int i = 0; i < kTilePixels; ++i) {
        if (pixels[i] != last) {
            counts[last] += run;
            last = pixels[i];
            run = 0;
        }
        ++run;
    }
    counts[last] += run;
    std::vector<std::pair<QRgb, int>> colours;
    colours.reserve(std::size_t(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        colours.emplace_back(it.key(), it.value());
    std::sort(colours.begin(), colours.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    qsizetype escapes = 0;
    for (std::size_t i = kByteColours; i < colours.size(); ++i)
        escapes += colours[i].second;
    QByteArray plain;
    if (colourPackingSize(qsizetype(colours.size()), escapes) >= 1 + tile.sizeInBytes()) {
        plain.reserve(1 + tile.sizeInBytes());
        plain.append(kPackedPixels);
        plain.append(reinterpret_cast<const char *>(pixels), tile.sizeInBytes());
        return plain;
    }
    // counts now gives each colour its place.
    for (std::size_t i = 0; i < colours.size(); ++i)
        counts[colours[i].first] = int(i);
    plain.resize(colourPackingSize(qsizetype(colours.size()), escapes));
    char *out = plain.data();
    *out++ = kPackedColours;
    *out++ = char((colours.size() - 1) & 0xff);
    *out++ = char((colours.size() - 1) >> 8);
    for (const auto &[colour, count] : colours) {
        memcpy(out, &colour, sizeof(QRgb));
        out += sizeof(QRgb);
    }
    char *escaped = out + kTilePixels;
    int place = counts.value(pixels[0]);
    last = pixels[0];
    for (int i = 0; i < kTilePixels; ++i) {
        if (pixels[i] != last) {
            last = pixels[i];
            place = counts.value(last);
        }
        if (place < kByteColours) {
            *out++ = char(place);
        } else {
            *out++ = char(kEscape);
            *escaped++ = char(place & 0xff);
            *escaped++ = char(place >> 8);
        }
    }
    return plain;
}

// A tile packed to its own size: the compressor works in a buffer as large
// as the tile and hands it back with all that room still held.
QByteArray packTile(const QImage &drawn)
{
    const QImage tile = drawn.format() == QImage::Format_RGB32 ? drawn : drawn.convertToFormat(QImage::Format_RGB32);
    QByteArray packed = qCompress(plainTile(tile), 1);
    packed.squeeze();
    return packed;
}

// The pixels of a packed tile into tile; false when the packing is not one
// of a tile of this size.
bool unpackTile(const QByteArray &packed, QImage &tile)
{
    const QByteArray plain = qUncompress(packed);
    if (plain.isEmpty())
        return false;
    auto *pixels = reinterpret_cast<QRgb *>(tile.bits());
    if (plain[0] == kPackedPixels) {
        if (plain.size() != 1 + tile.sizeInBytes())
            return false;
        memcpy(pixels, plain.constData() + 1, size_t(tile.sizeInBytes()));
        return true;
    }
    if (plain[0] != kPackedColours || plain.size() < 3)
        return false;
    const auto *in = reinterpret_cast<const uchar *>(plain.constData());
    const qsizetype count = qsizetype(in[1] | (in[2] << 8)) + 1;
    const qsizetype colourBytes = count * qsizetype(sizeof(QRgb));
    if (plain.size() < colourPackingSize(count, 0))
        return false;
    std::vector<QRgb> colours(static_cast<std::size_t>(count));
    memcpy(colours.data(), in + 3, size_t(colourBytes));
    const uchar *bytes = in + 3 + colourBytes;
    const uchar *escaped = bytes + kTilePixels;
    const uchar *end = in + plain.size();
    for (int i = 0; i < kTilePixels; ++i) {
        qsizetype place = bytes[i];
        if (bytes[i] == kEscape) {
            if (end - escaped < 2)
                return false;
            place = qsizetype(escaped[0] | (escaped[1] << 8));
            escaped += 2;
        }
        if (place >= count)
            return false;
        pixels[i] = colours[std::size_t(place)];
    }
    return escaped == end;
}

quint64 columnsKey(const QRect &r)
{
    return (quint64(quint32(r.left())) << 32) | quint32(r.right());
}

} // namespace

ImageBackend::ImageBackend(const QSize &size)
    : m_size(size.expandedTo(QSize(0, 0)))
    , m_band(kDefaultBand)
{
    retainBand();
}

qsizetype ImageBackend::packedBytes() const
{
    qsizetype bytes = 0;
    for (const QByteArray &packed : m_base)
        bytes += packed.capacity();
    return bytes;
}

QRect ImageBackend::tileRect(int tx, int ty) const
{
    return QRect(tx * kTileSize, ty * kTileSize, kTileSize, kTileSize);
}

QRect ImageBackend::tileSpan(const QRect &pixels) const
{
    const QRect r = pixels & QRect(QPoint(0, 0), m_size);
    if (r.isEmpty())
        return QRect();
    return QRect(QPoint(r.left() / kTileSize, r.top() / kTileSize),
                 QPoint(r.right() / kTileSize, r.bottom() / kTileSize));
}

QImage ImageBackend::baseTile(quint64 key) const
{
    QImage tile(kTileSize, kTileSize, QImage::Format_RGB32);
    auto it = m_base.constFind(key);
    if (it == m_base.constEnd() || !unpackTile(*it, tile))
        tile.fill(m_clearColor);
    return tile;
}

QImage ImageBackend::buildTile(int tx, int ty) const
{
    QImage tile = baseTile(key(tx, ty));
    const QRect rect = tileRect(tx, ty);
    for (std::size_t i = 0; i < m_journal.size(); ++i) {
        const Entry &e = m_journal[i];
        if (!e.hidden && e.bounds.intersects(rect))
            raster::draw(e.call, tile, rect.topLeft(), e.bounds);
    }
    return tile;
}

QRect ImageBackend::inkOf(const Entry &e) const
{
    const auto *text = std::get_if<TextCall>(&e.call);
    if (!text)
        return e.bounds;
    if (!e.ink) {
        // The bounds leave room for glyphs that may overhang their cell; the
        // font knows which pixels this text covers.
        QRect ink =
            QFontMetrics(text->font).boundingRect(text->text).translated(text->topLeft + QPoint(0, text->ascent));
        if (text->background)
            ink |= QRect(text->topLeft, text->size);
        e.ink = ink & e.bounds;
    }
    return *e.ink;
}

void ImageBackend::hideCovered(const QRect &area)
{
    const auto hideIfCovered = [&](std::uint32_t i) {
        Entry &e = m_journal[i];
        if (!e.hidden && area.intersects(e.bounds) && area.contains(inkOf(e))) {
            e.hidden = true;
            ++m_hidden;
        }
        return e.hidden;
    };
    const QRect span = tileSpan(area);
    if (span.isEmpty())
        return;
    if (span.width() * span.height() > kSmallTiles) {
        auto it = m_large.find(columnsKey(area));
        if (it != m_large.end())
            std::erase_if(*it, hideIfCovered);
        return;
    }
    // A call inside a small area is a small call too.
    for (int ty = span.top(); ty <= span.bottom(); ++ty) {
        for (int tx = span.left(); tx <= span.right(); ++tx) {
            auto it = m_small.find(key(tx, ty));
            if (it != m_small.end())
                std::erase_if(*it, hideIfCovered);
        }
    }
}

void ImageBackend::indexEntry(std::uint32_t i)
{
    const QRect &bounds = m_journal[i].bounds;
    const QRect span = tileSpan(bounds);
    if (span.isEmpty())
        return;
    if (span.width() * span.height() > kSmallTiles) {
        m_large[columnsKey(bounds)].push_back(i);
        return;
    }
    for (int ty = span.top(); ty <= span.bottom(); ++ty)
        for (int tx = span.left(); tx <= span.right(); ++tx)
            m_small[key(tx, ty)].push_back(i);
}

void ImageBackend::compactJournal()
{
    m_journal.eraseIf([](const Entry &e) { return e.hidden; });
    m_hidden = 0;
    m_small.clear();
    m_large.clear();
    for (std::size_t i = 0; i < m_journal.size(); ++i)
        indexEntry(std::uint32_t(i));
}

void ImageBackend::foldJournal()
{
    // Which journal entries each tile needs, in one pass over the journal.
    QHash<quint64, std::vector<size_t>> touched;
    for (size_t i = 0; i < m_journal.size(); ++i) {
        if (m_journal[i].hidden)
            continue;
        const QRect span = tileSpan(m_journal[i].bounds);
        for (int ty = span.top(); ty <= span.bottom() && !span.isEmpty(); ++ty)
            for (int tx = span.left(); tx <= span.right(); ++tx)
                touched[key(tx, ty)].push_back(i);
    }
    for (auto it = touched.cbegin(); it != touched.cend(); ++it) {
        QImage tile;
        auto resident = m_tiles.constFind(it.key());
        if (resident != m_tiles.constEnd()) {
            tile = *resident;
        } else {
            const int tx = int(quint32(it.key()));
            const int ty = int(it.key() >> 32);
            const QRect rect = tileRect(tx, ty);
            tile = baseTile(it.key());
            for (size_t i : it.value())
                raster::draw(m_journal[i].call, tile, rect.topLeft(), m_journal[i].bounds);
        }
        m_base.insert(it.key(), packTile(tile));
    }
    // The room of a full journal goes too: a ladder drawn once and then
    // only repainted in place would otherwise hold it for as long as it runs.
    m_journal.clear();
    m_hidden = 0;
    m_small.clear();
    m_large.clear();
}

void ImageBackend::blankOutside(const QRect &kept)
{
    for (auto it = m_base.begin(); it != m_base.end(); ++it) {
        const QRect rect = tileRect(int(quint32(it.key())), int(it.key() >> 32));
        if (kept.contains(rect))
            continue;
        QImage tile = baseTile(it.key());
        const QRegion outside = QRegion(rect) - QRegion(kept);
        QPainter p(&tile);
        for (const QRect &r : outside)
            p.fillRect(r.translated(-rect.topLeft()), m_clearColor);
        p.end();
        *it = packTile(tile);
    }
}

void ImageBackend::retainBand()
{
    const QRect span = tileSpan(m_band);
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        const int tx = int(quint32(it.key()));
        const int ty = int(it.key() >> 32);
        if (span.isEmpty() || !span.contains(tx, ty))
            it = m_tiles.erase(it);
        else
            ++it;
    }
    if (span.isEmpty())
        return;
    for (int ty = span.top(); ty <= span.bottom(); ++ty) {
        for (int tx = span.left(); tx <= span.right(); ++tx) {
            if (!m_tiles.contains(key(tx, ty)))
                m_tiles.insert(key(tx, ty), buildTile(tx, ty));
        }
    }
}

void ImageBackend::setRetainedBand(const QRect &band)
{
    if (band == m_band)
        return;
    m_band = band;
    retainBand();
}

void ImageBackend::resize(const QSize &size)
{
    const QSize old = m_size;
    m_size = size.expandedTo(QSize(0, 0));
    if (m_size.width() < old.width() || m_size.height() < old.height()) {
        // What lay outside the smaller size is gone, as on the window surface.
        const QRect kept(QPoint(0, 0), m_size);
        for (std::size_t i = 0; i < m_journal.size(); ++i)
            m_journal[i].bounds &= kept;
        m_journal.eraseIf([](const Entry &e) { return e.bounds.isEmpty(); });
        compactJournal();
        blankOutside(kept);
    }
    // Tiles on the new edge may hold pixels drawn outside the new size;
    // rebuilding them from the journal clips those away.
    m_tiles.clear();
    retainBand();
}

void ImageBackend::clear(const QColor &color)
{
    m_clearColor = color;
    m_journal.clear();
    m_hidden = 0;
    m_small.clear();
    m_large.clear();
    m_base.clear();
    for (QImage &tile : m_tiles)
        tile.fill(color);
}

void ImageBackend::draw(const DrawCall &call)
{
    QRect b = raster::bounds(call) & QRect(QPoint(0, 0), m_size);
    if (!m_clip.isNull())
        b &= m_clip;
    if (b.isEmpty())
        return;
    if (journalLength() >= m_journalLimit)
        foldJournal();
    if (const std::optional<QRect> solid = raster::solidArea(call)) {
        // A small area hides what a value's box covers; only solid boxes
        // look, or every wire of a drawing would search its tiles.
        const QRect area = *solid & b;
        const QRect span = tileSpan(area);
        if (span.width() * span.height() > kSmallTiles || std::holds_alternative<FilledBoxCall>(call))
            hideCovered(area);
    }
    m_journal.push_back({b, call});
    indexEntry(std::uint32_t(m_journal.size() - 1));
    if (m_hidden >= kCompactAfter && 2 * m_hidden >= qsizetype(m_journal.size()))
        compactJournal();
    const QRect span = tileSpan(b);
    for (int ty = span.top(); ty <= span.bottom(); ++ty) {
        for (int tx = span.left(); tx <= span.right(); ++tx) {
            auto it = m_tiles.find(key(tx, ty));
            if (it != m_tiles.end())
                raster::draw(call, *it, tileRect(tx, ty).topLeft(), b);
        }
    }
}

void ImageBackend::render(QPainter &painter, const QRect &region)
{
    paint(painter, region);
}

void ImageBackend::paint(QPainter &painter, const QRect &region) const
{
    const QRect r = region & QRect(QPoint(0, 0), m_size);
    const QRect span = tileSpan(r);
    if (span.isEmpty())
        return;
    for (int ty = span.top(); ty <= span.bottom(); ++ty) {
        for (int tx = span.left(); tx <= span.right(); ++tx) {
            const QRect tr = tileRect(tx, ty);
            const QRect part = tr & r;
            auto it = m_tiles.constFind(key(tx, ty));
            // Outside the band a tile is built for this one use only.
            const QImage tile = it != m_tiles.constEnd() ? *it : buildTile(tx, ty);
            painter.drawImage(part.topLeft() - region.topLeft(), tile, part.translated(-tr.topLeft()));
        }
    }
}

QImage ImageBackend::grab(const QRect &rect) const
{
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(m_clearColor);
    QPainter painter(&image);
    paint(painter, rect);
    return image;
}

} // namespace platform
