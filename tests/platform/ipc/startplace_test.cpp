#include "platform/ipc/startplace.h"
#include "platform/ipc/process.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/waits.h"

namespace platform::ipc {
namespace {

// The ladder's scroll bars of a simulator at its start size (client area
// 1024 x 768) in the top-left corner of the screen: the vertical bar along
// the picture's right edge, the horizontal one along its bottom.
const QRect kVerticalBar(1003, 172, 17, 533);
const QRect kHorizontalBar(291, 688, 729, 17);

// A world or the I/O panel opens in the screen's bottom-right corner; where
// that frame would lie over a place the starter keeps free it moves the
// shortest way off every such place, and stays on the screen.
TEST(PlaceClearOf, TheFrameLeavesTheScrollBarsOfTheStartSizeSimulatorFree)
{
    struct Case {
        const char *name;
        QRect available;
        QSize framed;
        QPoint wanted;
        QList<QRect> keepClear;
        QPoint expected;
        bool clear = true; // a place off the bars exists
    };
    const QList<QRect> bars{kVerticalBar, kHorizontalBar};
    const Case cases[] = {
        {"nothing to keep free", QRect(0, 0, 1366, 768), QSize(667, 384), QPoint(679, 384), {}, QPoint(679, 384)},
        // The world's start size on a 1366 x 768 lab screen: left of the
        // vertical bar, then above the horizontal one.
        {"a 1366 x 768 screen", QRect(0, 0, 1366, 768), QSize(667, 384), QPoint(679, 384), bars, QPoint(336, 304)},
        {"a 1280 x 1024 screen", QRect(0, 0, 1280, 1024), QSize(638, 512), QPoint(622, 512), bars,
         QPoint(365, 176)},
        {"a 1920 x 1080 screen: right of the simulator", QRect(0, 0, 1920, 1080), QSize(852, 540), QPoint(1048, 540),
         bars, QPoint(1048, 540)},
        {"the I/O panel on a 1024 x 768 screen", QRect(0, 0, 1024, 768), QSize(563, 384), QPoint(441, 384), bars,
         QPoint(440, 304)},
        {"no place off the bars: where it was wanted", QRect(0, 0, 1024, 768), QSize(1000, 700), QPoint(4, 48), bars,
         QPoint(4, 48), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = placeClearOf(c.available, c.framed, c.wanted, c.keepClear);
        EXPECT_EQ(at, c.expected);
        if (!c.clear)
            continue;
        const QRect frame(at, c.framed);
        EXPECT_TRUE(c.available.contains(frame));
        for (const QRect &bar : c.keepClear)
            EXPECT_FALSE(frame.intersects(bar)) << "over a scroll bar";
    }
}

// The places travel to a started program as text in its environment, and
// only what reads as places is taken there.
TEST(PlaceClearOf, ThePlacesReachTheStartedProgramAndAreTakenThere)
{
    EXPECT_EQ(keepClearFromText(keepClearText({kVerticalBar, kHorizontalBar})), (QList<QRect>{kVerticalBar, kHorizontalBar}));
    for (const char *bad : {"1,2,3", "1,2,3,x", "1,2,0,4", "a;b"})
        EXPECT_TRUE(keepClearFromText(QString::fromLatin1(bad)).isEmpty()) << bad;

    QTemporaryDir tmp;
    const QString seen = tmp.path() + "/clear";
    const QString script = "printf '%s' \"$VARNHOLT_KEEP_CLEAR\" > \"$1.part\" && mv \"$1.part\" \"$1\"";
    qputenv("VARNHOLT_KEEP_CLEAR", "1,2,3,4"); // as inherited from this program's own starter
    for (const auto &[places, expected] : {std::pair{QList<QRect>{kVerticalBar}, QByteArray("1003,172,17,533")},
                                           std::pair{QList<QRect>{}, QByteArray()}}) {
        QFile::remove(seen);
        ASSERT_TRUE(startProgram("/bin/sh", {"-c", script, "sh", seen}, {}, StartShow::Normal, 0, places).ok);
        ASSERT_TRUE(testsupport::waitUntil([&] { return QFileInfo::exists(seen); }));
        QFile file(seen);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), expected) << "a start without places passes no inherited ones on";
    }
    EXPECT_EQ(takeKeepClear(), (QList<QRect>{QRect(1, 2, 3, 4)}));
    EXPECT_TRUE(takeKeepClear().isEmpty()) << "taken once";
}

} // namespace
} // namespace platform::ipc
