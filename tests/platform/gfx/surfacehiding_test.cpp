// A picture painted again and again in the same places (the values of a
// running ladder, the rails every rung draws again from the top) keeps a
// journal of one drawing per place: a solid box or straight line drawn in
// copy mode drops the calls that could only draw under it, and a tile built
// again from the journal is still the tile drawn live.

#include "referencedrawing.h"

#include "platform/gfx/fonts.h"
#include "platform/gfx/imagebackend.h"
#include "platform/gfx/surface.h"

#include <QFontMetrics>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using platform::DrawMode;
using platform::ImageBackend;
using platform::LineEnd;
using platform::Surface;

namespace {

ImageBackend &tiles(Surface &s)
{
    return static_cast<ImageBackend &>(s.backend());
}

// A value line of a box: cleared to white, the value right-aligned on it.
void paintValue(Surface &s, int x, int y, const QString &value)
{
    s.filledBox(x, y, x + 60, y + 12, QColor(255, 255, 255));
    s.setForeColor(QColor(0, 0, 255));
    s.setCurrentX(x + 60 - s.TextWidth(value));
    s.setCurrentY(y);
    s.print(value);
}

// The same calls on a surface whose tiles are all drawn live and on one
// whose tiles are all built from the journal afterwards.
void expectReplayEqualsLive(const std::function<void(Surface &)> &draw, const char *what)
{
    auto live = Surface::createImage({700, 1600});
    draw(*live);
    auto replayed = Surface::createImage({700, 1600});
    tiles(*replayed).setRetainedBand(QRect(0, 0, 1, 1));
    draw(*replayed);
    EXPECT_EQ(replayed->grab(), live->grab()) << what;
}

} // namespace

TEST(SurfaceHiding, AValueRepaintedInItsPlaceReplacesTheOldOne)
{
    auto s = Surface::createImage({800, 3000});
    s->setFontName(QStringLiteral("Arial"));
    s->setFontSize(8);
    gfxtest::drawReference(*s, QPoint(20, 2000));
    for (int v = 0; v < 10; ++v)
        paintValue(*s, 300 + 70 * (v % 5), 100 + 300 * (v / 5), QString::number(v));
    const qsizetype drawn = tiles(*s).journalLength();
    for (int pass = 0; pass < 2000; ++pass)
        for (int v = 0; v < 10; ++v)
            paintValue(*s, 300 + 70 * (v % 5), 100 + 300 * (v / 5), QString::number(pass * 10 + v - 5000));
    EXPECT_EQ(tiles(*s).journalLength(), drawn) << "one box and one value a place";
    EXPECT_EQ(tiles(*s).packedTiles(), 0) << "nothing folded";
}

// The journal without its hidden calls draws every tile as it was drawn live.
TEST(SurfaceHiding, HiddenCallsLeaveThePictureAsDrawn)
{
    struct Case {
        const char *name;
        std::function<void(Surface &)> draw;
    };
    const Case cases[] = {
        {"values repainted across tile corners",
         [](Surface &s) {
             gfxtest::drawReference(s, QPoint(ImageBackend::kTileSize - 150, ImageBackend::kTileSize - 60));
             for (int pass = 0; pass < 30; ++pass)
                 paintValue(s, ImageBackend::kTileSize - 30, ImageBackend::kTileSize - 6,
                            QString::number(pass * 977 - 9000));
         }},
        {"boxes exactly over texts' glyphs, italic and bold among them",
         [](Surface &s) {
             int y = 20;
             for (const bool italic : {false, true})
                 for (const int weight : {400, 700})
                     for (const char *t : {"16#00FF_00FF", "2#0000_0101", "-3.4e+038", "Enabled", "??", "fj_y(Q)"}) {
                         s.setFontSize(8);
                         s.setFontWeight(weight);
                         s.setFontItalic(italic);
                         const QString text = QString::fromLatin1(t);
                         const QPoint at(40 + (y / 560) * 300, y % 560);
                         s.setCurrentX(at.x());
                         s.setCurrentY(at.y());
                         s.print(text);
                         // The font's own box of the glyphs: the text goes
                         // from the journal, and no pixel of it may be missed.
                         const QFont font = platform::pinnedFont(s.font(), s.dotsPerInch());
                         const int ascent = int(std::ceil(QFontMetricsF(font).ascent() - 1e-6));
                         const QRect glyphs = QFontMetrics(font).boundingRect(text).translated(at + QPoint(0, ascent));
                         s.filledBox(glyphs.topLeft(), glyphs.bottomRight(), QColor(255, 255, 0));
                         y += 20;
                     }
         }},
        {"rails and power bars drawn again longer from the top",
         [](Surface &s) {
             for (int y = 35; y < 1600; y += 90) {
                 s.line(60, y, 600, y, QColor(0, 0, 255));
                 s.line(50, 0, 50, y + 24, QColor(0, 0, 255));
                 s.filledBox(47, 0, 49, y - 20, QColor(0, 255, 0));
                 s.filledBox(51, 0, 53, y - 20, QColor(0, 255, 0));
             }
         }},
        {"random boxes, texts, lines and marks",
         [](Surface &s) {
             QRandomGenerator random(163);
             s.setFontSize(8);
             for (int i = 0; i < 600; ++i) {
                 const int x = random.bounded(660), y = random.bounded(580);
                 switch (random.bounded(5)) {
                 case 0:
                     s.filledBox(x, y, x + random.bounded(40), y + random.bounded(20), QColor::fromRgb(random.generate()));
                     break;
                 case 1:
                     s.setCurrentX(x);
                     s.setCurrentY(y);
                     s.print(QString::number(random.bounded(100000) - 50000), LineEnd::No);
                     break;
                 case 2:
                     s.line(x, y, x + random.bounded(80), y + random.bounded(3), QColor::fromRgb(random.generate()));
                     break;
                 case 3:
                     s.setDrawMode(DrawMode::XorPen);
                     s.box(x, y, x + 30, y + 14, QColor(255, 255, 0));
                     s.setDrawMode(DrawMode::CopyPen);
                     break;
                 default:
                     paintValue(s, x, y, QString::number(i));
                 }
             }
         }},
    };
    for (const Case &c : cases)
        expectReplayEqualsLive(c.draw, c.name);
}

TEST(SurfaceHiding, ARailDrawnAgainLongerReplacesTheShorterOne)
{
    auto s = Surface::createImage({1100, 300000});
    for (int y = 35; y < 300000; y += 100) {
        s->line(50, 0, 50, y + 24, QColor(0, 0, 255));
        s->filledBox(47, 0, 49, y - 20, QColor(0, 255, 0));
    }
    // The last rail and bar, and the rails of the first rungs, too short to
    // be looked for by their columns: the same few whatever the height.
    EXPECT_LE(tiles(*s).journalLength(), 16);
    EXPECT_EQ(tiles(*s).packedTiles(), 0) << "nothing folded";
}

// What a solid area drawn over a value hides: only what lies wholly under
// it, and a large area only large calls over its own columns.
TEST(SurfaceHiding, WhatASolidAreaHides)
{
    struct Case {
        const char *name;
        std::function<void(Surface &)> cover;
        bool hides; // the value's box and text
    };
    const Case cases[] = {
        {"a solid box in copy mode", [](Surface &s) { s.filledBox(90, 90, 200, 130, QColor(0, 255, 0)); }, true},
        {"a box in XOR mode",
         [](Surface &s) {
             s.setDrawMode(DrawMode::XorPen);
             s.filledBox(90, 90, 200, 130, QColor(0, 255, 0));
             s.setDrawMode(DrawMode::CopyPen);
         },
         false},
        {"an outline", [](Surface &s) { s.box(90, 90, 200, 130, QColor(0, 255, 0)); }, false},
        {"a wide line along the value's row",
         [](Surface &s) {
             s.setPenWidth(3);
             s.line(90, 106, 200, 106, QColor(0, 255, 0));
             s.setPenWidth(1);
         },
         false},
        {"a solid bar down the whole picture", [](Surface &s) { s.filledBox(90, 0, 200, 2999, QColor(0, 255, 0)); },
         false},
    };
    for (const Case &c : cases) {
        auto s = Surface::createImage({400, 3000});
        paintValue(*s, 100, 100, QStringLiteral("1234"));
        ASSERT_EQ(tiles(*s).journalLength(), 2);
        c.cover(*s);
        EXPECT_EQ(tiles(*s).journalLength(), c.hides ? 1 : 3) << c.name;
    }
}
