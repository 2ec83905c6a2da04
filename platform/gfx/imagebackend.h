#pragma once
// The pixel backend of windows' drawing surfaces, at 96 dots per inch.
//
// A surface may be tens of thousands of pixels tall (a long routine), so the
// picture is never held whole. It is kept as:
//   - a journal of every drawing call since the last clear, each with the
//     rectangle it can touch and the surface size it was clipped to, and
//   - square tiles of pixels, allocated only for the retained band (the part
//     a window shows plus a margin; the top-left 1280 x 1024 pixels until a
//     window says otherwise).
// A call is drawn into the tiles that exist and appended to the journal. A
// tile that enters the band is rebuilt from the clear colour by replaying
// the journal calls that touch it; a tile that leaves the band is dropped.
// Every call draws the same pixels whether it lands in one tile or several,
// so a replayed tile equals the one drawn live, XOR marks included. Block
// copies keep the pixels they copied, so replay does not depend on the
// source surface's later state.
// A clear empties the journal. A caller that keeps drawing without clearing
// (marks, overlays) would let it grow, so past a limit the journal is folded:
// every tile it touched is rendered once and kept zlib-compressed as the
// base that later replays start from (a mostly white tile packs to a few
// kilobytes), and the journal starts again empty. Memory is the band's
// tiles, the journal, and the packed base tiles.

#include "platform/gfx/surfacebackend.h"

#include <QHash>

#include <vector>

namespace platform {

class ImageBackend : public SurfaceBackend {
public:
    static constexpr int kTileSize = 256;

    explicit ImageBackend(const QSize &size);

    QSize size() const override { return m_size; }
    void resize(const QSize &size) override;
    double dotsPerInch() const override { return 96.0; }
    void clear(const QColor &color) override;
    void draw(const DrawCall &call) override;
    QImage grab(const QRect &rect) const override;
    void render(QPainter &painter, const QRect &region) override;
    void setRetainedBand(const QRect &band) override;

    QRect retainedBand() const { return m_band; }
    // Journal length at which it is folded into packed base tiles.
    void setJournalLimit(qsizetype limit) { m_journalLimit = std::max<qsizetype>(1, limit); }
    int packedTiles() const { return int(m_base.size()); }
    // Tiles held in memory now, and the drawing calls kept for replay.
    int residentTiles() const { return int(m_tiles.size()); }
    qsizetype journalLength() const { return qsizetype(m_journal.size()); }

private:
    struct Entry {
        QRect bounds; // already clipped to the surface of its time
        DrawCall call;
    };

    static quint64 key(int tx, int ty) { return (quint64(quint32(ty)) << 32) | quint32(tx); }
    QRect tileRect(int tx, int ty) const;
    QRect tileSpan(const QRect &pixels) const; // tile columns and rows touched
    QImage buildTile(int tx, int ty) const;
    QImage baseTile(quint64 key) const;
    void foldJournal();
    void blankOutside(const QRect &kept);
    void retainBand();
    void paint(QPainter &painter, const QRect &region) const;

    QSize m_size;
    QColor m_clearColor = Qt::white;
    QRect m_band;
    std::vector<Entry> m_journal;
    QHash<quint64, QImage> m_tiles;
    QHash<quint64, QByteArray> m_base; // packed tiles the folded journal drew on
    qsizetype m_journalLimit = 100000;
};

} // namespace platform
