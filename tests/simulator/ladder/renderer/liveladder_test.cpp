// The running ladder between frames: a frame paints the reports whose
// drawing the picture does not show yet, in the order of their last
// report, and nothing else; the live values of a box are read from memory
// by tag text, never asked of the tag database.

#include "platform/gfx/recordingbackend.h"
#include "platform/gfx/surface.h"
#include "simulator/ladder/renderer/elementsplit.h"
#include "simulator/ladder/renderer/liveladder.h"
#include "simulator/ladder/renderer/sources.h"
#include "tests/support/recordedtexts.h"

#include <gtest/gtest.h>

#include <functional>

using namespace varnholt;
using namespace varnholt::ladder;

namespace {

BoxPaint valueAt(int x, const QString &text)
{
    BoxPaint p;
    p.calls.push_back(BoxPaint::Fill{x, {}, 50, x + 40, 62, QColor(255, 255, 255)});
    p.calls.push_back(BoxPaint::Text{x + 30, 50, text});
    return p;
}

struct Frames {
    LadderViewState state;
    TypeTables types;
    LiveLadder live;
    std::unique_ptr<platform::Surface> surface = platform::Surface::createRecording({800, 600});

    Frames()
    {
        state.Posns.reset(3, 4);
        for (int e = 1; e <= 3; ++e) {
            ElemPosn &p = state.Posns.ref(1, e);
            p.ElemX = 100 * e;
            p.ElemY = 60;
            p.SlotWidth = 70;
        }
    }
    // The calls one frame made; drawn: the rungs the picture has drawn.
    QStringList frame(const std::function<bool(int)> &drawn = {})
    {
        auto &rec = static_cast<platform::RecordingBackend &>(surface->backend());
        rec.clearCalls();
        live.paint(*surface, state, types, drawn);
        return rec.calls();
    }
    static int texts(const QStringList &calls)
    {
        return int(std::count_if(calls.begin(), calls.end(), [](const QString &c) { return c.startsWith(u"text "); }));
    }
};

} // namespace

TEST(LiveLadder, AFramePaintsOnlyWhatChanged)
{
    struct Step {
        const char *name;
        std::function<void(LiveLadder &)> report;
        int texts;      // value texts the frame prints
        int fills;      // solid boxes it paints (marks: 4 each)
    };
    const Step steps[] = {
        {"first reports after a drawing",
         [](LiveLadder &l) {
             l.box(1, 1, valueAt(100, "5"));
             l.mark(1, 2, QStringLiteral("XIC"), true);
         },
         1, 1 + 4},
        {"the same values again", [](LiveLadder &l) {
             l.box(1, 1, valueAt(100, "5"));
             l.mark(1, 2, QStringLiteral("XIC"), true);
         }, 0, 0},
        {"a value changed and changed back within the frame",
         [](LiveLadder &l) {
             l.box(1, 1, valueAt(100, "6"));
             l.box(1, 1, valueAt(100, "5"));
         },
         0, 0},
        {"a new value and a mark going off",
         [](LiveLadder &l) {
             l.box(1, 1, valueAt(100, "7"));
             l.mark(1, 2, QStringLiteral("XIC"), false);
         },
         1, 1 + 4},
        {"the picture drawn again", [](LiveLadder &l) {
             l.box(1, 3, valueAt(300, "1"));
             l.forget();
             l.box(1, 1, valueAt(100, "7"));
         }, 1, 1},
        {"nothing reported", [](LiveLadder &) {}, 0, 0},
    };
    Frames f;
    for (const Step &s : steps) {
        s.report(f.live);
        const QStringList calls = f.frame();
        EXPECT_EQ(Frames::texts(calls), s.texts) << s.name << "\n" << calls.join(u'\n').toStdString();
        EXPECT_EQ(calls.size() - Frames::texts(calls), s.fills) << s.name << "\n" << calls.join(u'\n').toStdString();
        EXPECT_FALSE(f.live.pending()) << s.name;
    }
}

TEST(LiveLadder, AFramePaintsInTheOrderOfTheLastReports)
{
    Frames f;
    f.live.box(1, 1, valueAt(100, "1"));
    f.live.box(1, 3, valueAt(300, "3"));
    f.live.box(1, 1, valueAt(100, "2")); // reported again: painted after the other
    EXPECT_EQ(testsupport::recordedTexts(f.frame()), (QStringList{"3", "2"}));
}

namespace {

// Values that count what is asked of them.
struct CountingValues : MapValues {
    mutable int existsAsked = 0;
    mutable int valuesAsked = 0;
    bool TagExists(const QString &tag) const override
    {
        ++existsAsked;
        return MapValues::TagExists(tag);
    }
    QString LookUpVal(const QString &tag) const override
    {
        ++valuesAsked;
        return MapValues::LookUpVal(tag);
    }
};

} // namespace

// A rung the picture draws only when it is scrolled to shows what the scan
// last reported of it then, though the scan may not come back to it for a
// whole pass.
TEST(LiveLadder, AReportOfARungNotDrawnYetWaitsForItsDrawing)
{
    Frames f;
    bool drawn = false;
    const auto isDrawn = [&](int rung) { return rung != 1 || drawn; };
    f.live.box(1, 1, valueAt(100, QStringLiteral("5")));
    f.live.mark(1, 2, QStringLiteral("XIC"), true);
    f.live.box(1, 1, valueAt(100, QStringLiteral("6")));
    EXPECT_TRUE(f.frame(isDrawn).isEmpty());
    EXPECT_TRUE(f.live.waiting());
    EXPECT_FALSE(f.live.pending());
    // A later report of a waiting element takes its place.
    f.live.box(1, 1, valueAt(100, QStringLiteral("7")));
    EXPECT_TRUE(f.frame(isDrawn).isEmpty());
    drawn = true;
    f.live.rungsDrawn(isDrawn);
    EXPECT_FALSE(f.live.waiting());
    EXPECT_TRUE(f.live.pending());
    const QStringList calls = f.frame(isDrawn);
    EXPECT_EQ(Frames::texts(calls), 1);
    EXPECT_EQ(calls.filter(QStringLiteral("text ")).filter(QStringLiteral("\"7\"")).size(), 1) << calls.join(u'\n').toStdString();
    EXPECT_GT(calls.size(), 2); // the value and the marks
    EXPECT_FALSE(f.live.pending());
    // Painted now, the same report is not painted again.
    f.live.box(1, 1, valueAt(100, QStringLiteral("7")));
    EXPECT_TRUE(f.frame(isDrawn).isEmpty());
}

TEST(LiveLadder, ARunningBoxReadsItsValuesByTagTextOnly)
{
    VectorRoutine routine;
    routine.rungs = {{QString(), QStringLiteral("ADD,A,10,D")}};
    CountingValues values;
    values.values = {{"A", "5"}, {"D", "15"}};
    values.types = {{"A", "DINT"}, {"D", "DINT"}};
    TypeTables types;
    CurrentInstruction ci;
    SplitInstr(ci, routine, 0, 1, values, types, SplitKind::Operands);
    EXPECT_EQ(ci.Param, (std::vector<QString>{"ADD", "A", "10", "D"}));
    EXPECT_EQ(values.existsAsked + values.valuesAsked, 0) << "the split reads no value";

    ElemPosns posns;
    posns.reset(1, 2);
    posns.ref(0, 1) = ElemPosn{100, 60, 119, 43, 160, 60};
    BoxRefreshPlace place;
    place.scanRout = place.openRout = 1;
    place.scanProg = place.openProg = 1;
    place.scanElem = 1;
    const auto paint = planBoxRefresh(ci, posns, values, place);
    ASSERT_TRUE(paint.has_value());
    EXPECT_EQ(values.existsAsked, 0) << "no tag is looked for in the database";
    EXPECT_EQ(values.valuesAsked, 2) << "one read by tag text for each tag operand";
    EXPECT_EQ(ci.HoldPVal[1], "5");
    EXPECT_EQ(ci.HoldPVal[3], "15");
}
