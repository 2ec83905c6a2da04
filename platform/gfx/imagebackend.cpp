#include "platform/gfx/imagebackend.h"

#include "platform/gfx/raster.h"

#include <QPainter>
#include <QRegion>

#include <cstring>

namespace platform {

namespace {

const QRect kDefaultBand(0, 0, 1280, 1024);

} // namespace

ImageBackend::ImageBackend(const QSize &size)
    : m_size(size.expandedTo(QSize(0, 0)))
    , m_band(kDefaultBand)
{
    retainBand();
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
    const QByteArray bits = it != m_base.constEnd() ? qUncompress(*it) : QByteArray();
    if (bits.size() == tile.sizeInBytes())
        memcpy(tile.bits(), bits.constData(), size_t(bits.size()));
    else
        tile.fill(m_clearColor);
    return tile;
}

QImage ImageBackend::buildTile(int tx, int ty) const
{
    QImage tile = baseTile(key(tx, ty));
    const QRect rect = tileRect(tx, ty);
    for (const Entry &e : m_journal) {
        if (e.bounds.intersects(rect))
            raster::draw(e.call, tile, rect.topLeft(), e.bounds);
    }
    return tile;
}

void ImageBackend::foldJournal()
{
    // Which journal entries each tile needs, in one pass over the journal.
    QHash<quint64, std::vector<size_t>> touched;
    for (size_t i = 0; i < m_journal.size(); ++i) {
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
        m_base.insert(it.key(), qCompress(tile.constBits(), int(tile.sizeInBytes()), 1));
    }
    m_journal.clear();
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
        *it = qCompress(tile.constBits(), int(tile.sizeInBytes()), 1);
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
        for (Entry &e : m_journal)
            e.bounds &= kept;
        std::erase_if(m_journal, [](const Entry &e) { return e.bounds.isEmpty(); });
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
    m_journal.shrink_to_fit();
    m_base.clear();
    for (QImage &tile : m_tiles)
        tile.fill(color);
}

void ImageBackend::draw(const DrawCall &call)
{
    const QRect b = raster::bounds(call) & QRect(QPoint(0, 0), m_size);
    if (b.isEmpty())
        return;
    if (qsizetype(m_journal.size()) >= m_journalLimit)
        foldJournal();
    m_journal.push_back({b, call});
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
