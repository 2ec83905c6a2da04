#include "platform/clock/virtualclock.h"
#include "viewer/core/commandline.h"
#include "viewer/core/mediacontroller.h"

#include <gtest/gtest.h>

namespace morvend {
namespace {

// A player that plays until the test says it has stopped.
struct FakePlayer : MediaPlayer {
    QStringList calls;
    bool playing = false;
    bool starts = true; // false: the media never reaches the playing state
    void play(const QString &source) override
    {
        calls << "play " + source;
        playing = starts;
    }
    void stop() override
    {
        calls << "stop";
        playing = false;
    }
    bool isPlaying() const override { return playing; }
};

struct Stage {
    FakePlayer player;
    bool shown = false;
    QRect backdrop;
    QRect picture;
    MediaController media{player,
                          VideoStage{[this](const QRect &b, const QRect &p) {
                                         shown = true;
                                         backdrop = b;
                                         picture = p;
                                     },
                                     [this] { shown = false; }},
                          [] { return QSize(1366, 768); }};
};

TEST(MediaGeometry, PlayerOverTheBackdrop)
{
    Stage s;
    s.media.playVideo("v.avi");
    EXPECT_EQ(s.backdrop, QRect(0, 0, 1366, 768));
    EXPECT_EQ(s.picture, QRect(273, 50, 820, 538));
    EXPECT_EQ(videoPlayerRect(QSize(1920, 1080)), QRect(384, 50, 1152, 756));
}

TEST(MediaTiming, VideoEndsAreWatchedFromSixAndAHalfSeconds)
{
    platform::VirtualClock clock;
    struct Case {
        const char *what;
        bool starts;
        int stopsAfterMs; // -1: plays on
        int hiddenAtMs;   // -1: still shown at 10 s
    };
    const Case cases[] = {
        {"a three-second video keeps the backdrop to the first watch", true, 3000, 6500},
        {"one that never plays goes at the first watch", false, -1, 6500},
        {"a long one stays while it plays", true, -1, -1},
        {"one that ends at 8 s goes at the next watch", true, 8000, 8500},
    };
    for (const Case &c : cases) {
        Stage s;
        s.player.starts = c.starts;
        s.media.playVideo("course://local/morvend2/plc/title.avi");
        int hiddenAt = -1;
        for (int t = 100; t <= 10000; t += 100) {
            clock.advance(100);
            if (t == c.stopsAfterMs)
                s.player.playing = false;
            if (!s.shown && hiddenAt < 0)
                hiddenAt = t;
        }
        EXPECT_EQ(hiddenAt, c.hiddenAtMs) << c.what;
        if (c.hiddenAtMs >= 0) {
            EXPECT_EQ(s.player.calls.last(), "stop") << c.what;
        }
        s.media.stopAll();
    }
}

TEST(MediaTiming, StopsAndReplacements)
{
    platform::VirtualClock clock;
    {
        Stage s; // a backdrop click, Esc or "v0000" all stop at once
        s.media.playVideo("a.avi");
        clock.advance(2000);
        s.media.stopAll();
        EXPECT_FALSE(s.shown);
        EXPECT_FALSE(s.player.playing);
        s.player.calls.clear();
        clock.advance(10000);
        EXPECT_TRUE(s.player.calls.isEmpty()) << "no timer left running";
    }
    {
        Stage s; // a narration plays unseen and stops on Esc
        s.media.playNarration("c05/v0503.wav");
        EXPECT_FALSE(s.shown);
        clock.advance(10000);
        EXPECT_TRUE(s.player.playing) << "no timer watches a narration";
        s.media.stopAll();
        EXPECT_FALSE(s.player.playing);
    }
    {
        Stage s; // a second video replaces the first and its timers
        s.media.playVideo("a.avi");
        clock.advance(4000);
        s.media.playVideo("b.avi");
        s.player.playing = true;
        clock.advance(3000); // 7 s after the first, 3 s after the second
        s.player.playing = false;
        clock.advance(3000);
        EXPECT_TRUE(s.shown) << "the first video's watch went with it";
        clock.advance(500);
        EXPECT_FALSE(s.shown);
        EXPECT_EQ(s.player.calls.mid(0, 2), (QStringList{"play a.avi", "play b.avi"}));
    }
}

TEST(PopupGeometry, AtTheCursorAndInsideTheEdges)
{
    const QList<QRect> screens{QRect(0, 0, 1366, 768), QRect(1366, 0, 1920, 1080)};
    const QSize page(400, 300);
    struct Case {
        const char *what;
        QPoint cursor;
        QRect expected;
    };
    // 700 twips are 47 pixels, 300 are 20, 200 are 13.
    const Case cases[] = {
        {"at the cursor", QPoint(100, 100), QRect(100, 100, 447, 320)},
        {"near the right edge", QPoint(1200, 100), QRect(1366 - 447 - 13, 100, 447, 320)},
        {"near the bottom edge", QPoint(100, 700), QRect(100, 768 - 320 - 13, 447, 320)},
        {"on the second screen", QPoint(3100, 900), QRect(3286 - 447 - 13, 1080 - 320 - 13, 447, 320)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(popupGeometry(page, c.cursor, screens), c.expected) << c.what;
    EXPECT_EQ(clampedPopupSize(PopupRequest{"p.mv2", 10, 5000}, QSize(1366, 768)), QSize(50, 768));
}

} // namespace
} // namespace morvend
