// Golden draw-call lists of single elements, recorded by the recording
// surface: the exact wires, texts and frames the row drawer and the glyph
// and box drawers put down.

#include "fixtureroutines.h"

#include "platform/gfx/recordingbackend.h"
#include "platform/gfx/surface.h"
#include "simulator/ladder/renderer/ladderrenderer.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::ladder;
using renderertest::rung;

namespace {

// Draws one element at a chosen point, without the layout of a whole ladder, and compares the
// exact calls and the advance in X. Both helpers put the element in cell 1 of a lone rung and
// split it before use, since the draw and place steps take no element as an argument. Drawing
// leaves its calls and end position behind, while placing returns just its end position, so the
// two advances can be compared.
struct Bench {
    LadderViewState state;
    VectorRoutine routine;
    MapValues values;
    TypeTables types;
    std::unique_ptr<platform::Surface> surface = platform::Surface::createRecording({1000, 800});

    QStringList drawAt(const QString &element, int x, int y)
    {
        routine.rungs = {rung(QString(), {element})};
        LadderRenderer r(state, routine, values, types);
        r.SplitInstr(0, 1);
        r.X = x;
        r.Y = y;
        auto &rec = static_cast<platform::RecordingBackend &>(surface->backend());
        // Cleared after the split and right before the drawing, so the list holds this one
        // element's calls even when a bench is used again.
        rec.clearCalls();
        r.DrawInstr(*surface);
        endX = r.X;
        return rec.calls();
    }
    int placeAt(const QString &element, int x, int y)
    {
        routine.rungs = {rung(QString(), {element})};
        // Placing needs a position table with room for rung 0, element 1, the indices set further
        // down.
        state.Posns.reset(1, 1);
        LadderRenderer r(state, routine, values, types);
        r.SplitInstr(0, 1);
        r.X = x;
        r.Y = y;
        r.DrawRung = 0;
        r.DrawElem = 1;
        r.PlaceInstr(*surface);
        return r.X;
    }
    int endX = 0;
};

} // namespace

TEST(GoldenDraw, ContactAtHundredTwoHundred)
{
    Bench b;
    b.values.values["Go"] = "1";
    // The wire in front ends where the glyph starts: X = 100.
    const QStringList calls = b.drawAt("XIC,Go", 75, 200);
    EXPECT_EQ(calls.join('\n').toStdString(), QStringList({
        "line 75,200 100,200 #0000ff",
        "text 128,178 \"Go\" Arial 8 400 #000000",
        "line 100,200 125,200 #0000ff",
        "text 124,192 \"]     [\" Arial 8 400 #000000",
        "line 142,200 170,200 #0000ff",
        "line 170,200 196,200 #0000ff",
    }).join('\n').toStdString());
    // The advance is 195 - 75 = 120, while the last wire is drawn to 196, one past where the next
    // element starts.
    EXPECT_EQ(b.endX, 195);
}

TEST(GoldenDraw, TimerBoxWithStatusOutputs)
{
    Bench b;
    // The box is 183 wide with its status column (143 widened by nothing,
    // plus 40): operand area 200..343, status outputs from 344 on.
    const QStringList calls = b.drawAt("TON,T1,1000,0", 175, 100);
    // The left edge is 175 + 25 of lead-in wire = 200, and 200 + 143 = 343. The outgoing wire
    // starts at 200 + 183 = 383, behind the status column.
    EXPECT_EQ(b.state.Instr.BoxRight, 343);
    // Operands are right-aligned: "1000" starts at 310 and "0" at 328, 18 further right for three
    // digits fewer. The top edge breaks from 258 to 285 to let the title through.
    EXPECT_EQ(calls.join('\n').toStdString(), QStringList({
        "line 175,100 200,100 #0000ff",
        "text 260,81 \"TON\" Arial 8 400 #0000ff",
        "text 208,91 \"Timer On Delay\" Arial 8 400 #0000ff",
        "text 208,104 \"Timer\" Arial 8 400 #0000ff",
        "text 322,104 \"T1\" Arial 8 400 #000000",
        "text 208,117 \"Preset\" Arial 8 400 #0000ff",
        "text 310,117 \"1000\" Arial 8 400 #000000",
        "text 208,130 \"Accum\" Arial 8 400 #0000ff",
        "text 328,130 \"0\" Arial 8 400 #000000",
        "text 344,88 \"_\" Arial 8 400 #0000ff",
        "text 346,88 \"_\" Arial 8 400 #0000ff",
        "text 351,93 \"(EN)\" Arial 8 400 #0000ff",
        "text 373,88 \"__\" Arial 8 400 #0000ff",
        "text 344,113 \"_\" Arial 8 400 #0000ff",
        "text 346,113 \"_\" Arial 8 400 #0000ff",
        "text 351,118 \"(DN)\" Arial 8 400 #0000ff",
        "text 374,113 \"__\" Arial 8 400 #0000ff",
        "line 200,88 200,145 #0000ff",
        "line 200,88 258,88 #0000ff",
        "line 285,88 343,88 #0000ff",
        "line 200,145 344,145 #0000ff",
        "line 343,88 343,145 #0000ff",
        "line 383,100 409,100 #0000ff",
    }).join('\n').toStdString());
}

TEST(GoldenDraw, EmptyRungPlaceholderDrawsFiftyEightAndPlacesFiftyFour)
{
    Bench b;
    const QStringList calls = b.drawAt("ZQH", 53, 35);
    // The steps are 25 + 4 + 4 + 25 = 58, from 53 to 111; each wire overlaps the next by one.
    EXPECT_EQ(b.endX - 53, 58);
    // Placing leaves endX and the copied call list alone, so it can run before the calls are
    // compared.
    EXPECT_EQ(b.placeAt("ZQH", 53, 35) - 53, 54);
    EXPECT_EQ(calls.join('\n').toStdString(), QStringList({
        "line 53,35 78,35 #0000ff",
        "line 78,35 83,35 #0000ff",
        "line 82,35 87,35 #0000ff",
        "line 86,35 112,35 #0000ff",
    }).join('\n').toStdString());
}
