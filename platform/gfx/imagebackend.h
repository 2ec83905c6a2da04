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
// (the values of a running ladder painted again and again in place, marks,
// overlays) would let it grow. A solid box or a straight line drawn in copy
// mode hides every pixel under it, so the calls that can only draw inside it
// are dropped from the journal: a value cleared to the paper and printed
// again replaces the value printed there before, a picture whose places are
// repainted keeps one drawing per place, and a rail or a bar drawn again
// longer over the same columns (every rung of a ladder draws its rails from
// the top) replaces the shorter one. Past a limit the journal is folded all the
// same: every tile it touched is rendered once and kept zlib-compressed as
// the base that later replays start from (a mostly white tile of a few
// colours packs to a kilobyte or two), and the journal starts again empty.
// Memory is the band's tiles, the journal, and the packed base tiles.

#include "platform/gfx/surfacebackend.h"

#include <QHash>

#include <cstdint>
#include <optional>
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
    void setClip(const QRect &clip) override { m_clip = clip; }

    QRect retainedBand() const { return m_band; }
    // Journal length at which it is folded into packed base tiles.
    void setJournalLimit(qsizetype limit) { m_journalLimit = std::max<qsizetype>(1, limit); }
    int packedTiles() const { return int(m_base.size()); }
    // The memory the packed tiles hold.
    qsizetype packedBytes() const;
    // Tiles held in memory now, and the drawing calls kept for replay.
    int residentTiles() const { return int(m_tiles.size()); }
    // The drawing calls replayed into a tile that is built again.
    qsizetype journalLength() const { return qsizetype(m_journal.size()) - m_hidden; }

private:
    struct Entry {
        QRect bounds; // already clipped to the surface of its time
        DrawCall call;
        bool hidden = false; // under a later solid box: never replayed
        mutable std::optional<QRect> ink{}; // inkOf(), once asked
    };
    // The journal's entries in blocks of a fixed count. It grows without
    // moving what it holds: one array doubling would hold a long journal
    // twice for a moment, and keep up to half of its room unused after.
    class Journal {
    public:
        static constexpr std::size_t kBlock = 4096;

        std::size_t size() const { return m_size; }
        Entry &operator[](std::size_t i) { return m_blocks[i / kBlock][i % kBlock]; }
        const Entry &operator[](std::size_t i) const { return m_blocks[i / kBlock][i % kBlock]; }
        void push_back(Entry e)
        {
            if (m_blocks.empty() || m_blocks.back().size() == kBlock)
                m_blocks.emplace_back();
            m_blocks.back().push_back(std::move(e));
            ++m_size;
        }
        // Empties the journal and gives back all its room.
        void clear()
        {
            m_blocks.clear();
            m_blocks.shrink_to_fit();
            m_size = 0;
        }
        // Removes the entries drop says, keeping the others in order.
        template <class Drop>
        void eraseIf(Drop drop)
        {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < m_size; ++i) {
                if (drop((*this)[i]))
                    continue;
                if (kept != i)
                    (*this)[kept] = std::move((*this)[i]);
                ++kept;
            }
            m_size = kept;
            m_blocks.resize((kept + kBlock - 1) / kBlock);
            if (!m_blocks.empty())
                m_blocks.back().resize(kept - (m_blocks.size() - 1) * kBlock);
        }

    private:
        std::vector<std::vector<Entry>> m_blocks;
        std::size_t m_size = 0;
    };
    // Calls of at most this many tiles are found by the tiles they touch; a
    // larger solid area hides only the large calls over exactly its columns
    // (looking for small ones would cost a whole column of tiles).
    static constexpr int kSmallTiles = 4;

    static quint64 key(int tx, int ty) { return (quint64(quint32(ty)) << 32) | quint32(tx); }
    QRect tileRect(int tx, int ty) const;
    QRect tileSpan(const QRect &pixels) const; // tile columns and rows touched
    QImage buildTile(int tx, int ty) const;
    QImage baseTile(quint64 key) const;
    void foldJournal();
    // The pixels an entry can change (a text: its glyphs, not its slack).
    QRect inkOf(const Entry &e) const;
    void hideCovered(const QRect &area);
    void indexEntry(std::uint32_t i);
    // Drops the hidden entries and indexes the rest again.
    void compactJournal();
    void blankOutside(const QRect &kept);
    void retainBand();
    void paint(QPainter &painter, const QRect &region) const;

    QSize m_size;
    QColor m_clearColor = Qt::white;
    QRect m_band;
    QRect m_clip; // null: none
    Journal m_journal;
    qsizetype m_hidden = 0;
    // Where a solid area looks for the calls it hides: the entries of at
    // most kSmallTiles tiles by the tiles they touch, the larger ones by
    // their first and last column.
    QHash<quint64, std::vector<std::uint32_t>> m_small;
    QHash<quint64, std::vector<std::uint32_t>> m_large;
    QHash<quint64, QImage> m_tiles;
    QHash<quint64, QByteArray> m_base; // packed tiles the folded journal drew on
    // A fold packs again every tile a kept call touches, and the rails of
    // the last rung drawn reach from the top of the routine: a long ladder
    // drawn once folds once or twice, not dozens of times.
    qsizetype m_journalLimit = 100000;
};

} // namespace platform
