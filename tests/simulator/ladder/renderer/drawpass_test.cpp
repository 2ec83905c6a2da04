// The drawing pass: background and palette, the marks a clear wipes, the
// rails and power bars, scroll ranges, status panels, the energised marks,
// and a model that drawing leaves untouched.

#include "fixtureroutines.h"

#include "platform/gfx/recordingbackend.h"
#include "platform/gfx/surface.h"
#include "simulator/ladder/renderer/ladderrenderer.h"
#include "simulator/ladder/renderer/simulatorvalues.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::ladder;
using renderertest::routine;
using renderertest::rung;

namespace {

// Draws whole ladders onto a recording surface and compares the recorded calls, the returned
// outcome and the state left behind. The fixture owns what the renderer works on, and each draw
// builds a renderer over those same members, so marks, positions and selection carry over from one
// drawing to the next. A test sets the environment or state first, draws, then reads the calls,
// which pile up over drawings unless cleared. Later tests go round the fixture to call the
// renderer's own methods, use the simulator's tables as the source, or count the reads.
struct Drawn {
    LadderViewState state;
    VectorRoutine routine;
    MapValues values;
    TypeTables types;
    std::unique_ptr<platform::Surface> surface = platform::Surface::createRecording({800, 600});
    LadderEnv env;

    explicit Drawn(std::vector<std::vector<QString>> rungs)
        : routine(renderertest::routine(std::move(rungs)))
    {
        // The status panel test counts on this width: its first panel is expected at 1044 - 360 =
        // 684. The holder matches the surface's starting size, so scroll ranges come from what the
        // drawing adds.
        env.WinWidth = 1044;
        env.holder = {800, 600};
    }
    DrawOutcome draw()
    {
        LadderRenderer r(state, routine, values, types);
        return r.DrawLadder(*surface, env);
    }
    // The cast is unchecked and holds because the surface came from createRecording; a surface
    // with another backend would make it undefined behaviour.
    QStringList calls() const { return static_cast<const platform::RecordingBackend &>(surface->backend()).calls(); }
};

} // namespace

TEST(DrawPass, EndRungAlone)
{
    Drawn d({});
    d.draw();
    const QStringList calls = d.calls();
    // Cleared before and after the layout, then the END rung.
    EXPECT_EQ(calls.count(QStringLiteral("cls #ffffff")), 2);
    // Walks back to the last clear, so the comparison takes in that clear and the final picture
    // after it, and leaves out whatever was recorded around the layout.
    qsizetype last = calls.size() - 1;
    while (last > 0 && !calls[last].startsWith(QLatin1String("cls")))
        --last;
    EXPECT_EQ(calls.mid(last).join('\n').toStdString(),
              QStringList({
                  "cls #ffffff",
                  "line 50,35 53,35 #0000ff",
                  "line 53,35 617,35 #0000ff",
                  "line 617,35 642,35 #0000ff",
                  "line 642,35 647,35 #0000ff",
                  "text 8,27 \"(End)\" Arial 8 400 #0000ff",
                  "line 621,35 646,35 #0000ff",
                  "line 646,35 651,35 #0000ff",
                  "line 650,35 676,35 #0000ff",
                  "line 50,-15 50,119 #0000ff",
                  "line 700,-15 700,119 #0000ff",
                  "line 675,35 700,35 #0000ff",
                  "line 50,0 50,24 #0000ff",
                  "line 700,0 700,24 #0000ff",
              })
                  .join('\n')
                  .toStdString());
}

TEST(DrawPass, RungNumbersCommentsAndPowerBarsWhileScanning)
{
    // The spaces round the first comment line must be gone from the printed text, and the line
    // feed must split the comment into two separate texts.
    Drawn d({rung("  Centred  \nsecond", {"XIC,A", "OTE,B"})});
    d.env.ScanningIsOn = true;
    d.draw();
    const QString all = d.calls().join('\n');
    const int top = d.state.Posns.RungTop(0);
    EXPECT_TRUE(all.contains(QStringLiteral("text 10,%1 \"0\" Arial 8 400 #0000ff").arg(top - 7)));
    EXPECT_FALSE(all.contains(QStringLiteral("\"1\" Arial 8 400 #0000ff"))) << "the END rung has no number";
    EXPECT_TRUE(all.contains(QRegularExpression("text \\d+,5 \"Centred\" Arial 9 400 #000000")));
    EXPECT_TRUE(all.contains(QRegularExpression("text \\d+,\\d+ \"second\" Arial 9 400 #000000")));
    const int next = d.state.Posns.RungTop(1);
    // The bars run from the top of the picture to 20 above the next rung's top, close to the rails
    // that stand at x 50 and 700. The expected end is taken from the stored positions, so a change
    // of rung height does not break the check.
    EXPECT_TRUE(all.contains(QStringLiteral("fill 47,0 49,%1 #00ff00").arg(next - 20)));
    EXPECT_TRUE(all.contains(QStringLiteral("fill 701,0 703,%1 #00ff00").arg(next - 20)));
    // Counts the colour over the whole recording, so a bar beside the END rung, or any other green
    // fill, would raise it above 4.
    EXPECT_EQ(all.count(QStringLiteral("#00ff00")), 4) << "none beside the END rung";

    Drawn stopped({rung("", {"XIC,A"})});
    stopped.draw();
    EXPECT_FALSE(stopped.calls().join('\n').contains(QStringLiteral("#00ff00")));
}

// Each line up to the next line feed is printed whole, however wide: the
// ladder was widened for it, so it is centred on the wider picture.
TEST(DrawPass, ACommentLineWiderThanTheWindowIsPrintedWhole)
{
    const QString wide = QStringLiteral("Start sets the internal relay Run_Latch, which holds itself (a seal-in "
                                        "branch round Start); Stop, a normally closed button wired to input 0, drops it and the motor stops");
    Drawn d({rung(QStringLiteral("first\n") + wide, {"XIC,A", "OTE,B"})});
    d.draw();
    // Comment lines are told from operands and captions by their font: comments are Arial 9, the
    // others Arial 8.
    const QStringList texts = d.calls().filter(QRegularExpression("^text .* Arial 9 400 #000000$"));
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("\"first\"")));
    EXPECT_TRUE(texts[1].contains(u'"' + wide + u'"')) << texts[1].toStdString();
    EXPECT_GT(d.state.LadWidth, 700) << "the ladder widened for the line";
}

TEST(DrawPass, BackgroundAndPaletteFollowTheDataContext)
{
    struct Case {
        const char *name;
        bool shown;
        std::optional<QString> text;
        QColor back;
    };
    // Grey is expected just where the selector is shown and its text names an instance. The first
    // case carries an instance's text too, yet stays white because the selector is hidden.
    const Case cases[] = {
        {"selector hidden", false, QStringLiteral("inst1 (MainProgram)"), QColor(255, 255, 255)},
        {"definition", true, QStringLiteral("Valve <definition>"), QColor(255, 255, 255)},
        {"instance", true, QStringLiteral("inst1 (MainProgram)"), QColor(192, 192, 192)},
        {"no selected entry", true, std::nullopt, QColor(255, 255, 255)},
    };
    for (const auto &c : cases) {
        Drawn d({rung("", {"XIC,A"})});
        d.env.contextShown = c.shown;
        d.env.contextText = c.text;
        const DrawOutcome out = d.draw();
        EXPECT_TRUE(out.drawn) << c.name;
        EXPECT_EQ(out.background, c.back) << c.name;
        // The palette goes with the background: the instance case expects grey (192, 192, 192),
        // hence a disabled palette and a first call of "cls #c0c0c0".
        EXPECT_EQ(out.paletteEnabled, c.back == QColor(255, 255, 255)) << c.name;
        EXPECT_EQ(d.calls().first(), QStringLiteral("cls %1").arg(c.back.name())) << c.name;
    }
}

TEST(DrawPass, NothingToDrawLeavesThePicture)
{
    Drawn d({rung("", {"XIC,A"})});
    // With no routines the drawing must return before its first clear. The call list is empty, not
    // just short, so an earlier picture would stay on the surface.
    d.env.MostRouts = 0;
    const DrawOutcome out = d.draw();
    EXPECT_FALSE(out.drawn);
    EXPECT_TRUE(d.calls().isEmpty());
}

TEST(DrawPass, EveryClearForgetsTheMarksAndClearSelDropsTheSelection)
{
    Drawn d({rung("", {"XIC,A"})});
    // These marks describe boxes already on the picture. Once a clear has wiped the picture they
    // would be stale, so each is set here to a value the drawing has to reset.
    d.state.Marks.HiXorOn = true;
    d.state.Marks.HiComment = true;
    d.state.Marks.HiFrameOn = true;
    d.state.Marks.RungFrameBot = 90;
    d.env.RungSel = 0;
    d.env.InstrSel = 1;
    d.draw();
    EXPECT_FALSE(d.state.Marks.HiXorOn) << "a click after the redraw must not XOR a stray box";
    EXPECT_FALSE(d.state.Marks.HiComment);
    EXPECT_FALSE(d.state.Marks.HiFrameOn);
    EXPECT_EQ(d.state.Marks.RungFrameBot, 0);
    EXPECT_EQ(d.env.RungSel, 0) << "the selection survives without ClearSel";
    // ClearSel is a one-time request: the drawing sets both selection indices to -1, which stands
    // for no selection because 0 is a valid rung, and then lowers the flag itself.
    d.state.ClearSel = true;
    d.draw();
    EXPECT_EQ(d.env.RungSel, -1);
    EXPECT_EQ(d.env.InstrSel, -1);
    EXPECT_FALSE(d.state.ClearSel);
}

TEST(DrawPass, ScrollRangesAndStatusPanels)
{
    // Twenty rungs with a timer box each make the ladder taller than the 600 high holder, so the
    // surface has to grow and the vertical bar appears.
    std::vector<std::vector<QString>> rungs(20, rung("", {"XIC,A", "TON,T1,100,0"}));
    Drawn d(std::move(rungs));
    const DrawOutcome out = d.draw();
    EXPECT_TRUE(out.vScrollVisible);
    EXPECT_EQ(out.vScrollMax, d.surface->height() - 600);
    // The vertical bar's width counts against the holder's.
    EXPECT_TRUE(out.hScrollVisible);
    // The picture is as wide as the holder, 800 each, so the range is just the 17 taken by the
    // vertical bar. Without that bar there would be nothing to scroll sideways.
    EXPECT_EQ(out.hScrollMax, 800 - 800 + 17);
    ASSERT_EQ(out.panels.size(), 5u);
    EXPECT_EQ(out.panels[0].key, "LHSPanel");
    EXPECT_EQ(out.panels[0].width, 1044 - 360);
    EXPECT_EQ(out.panels[0].text, "Ready");
    EXPECT_FALSE(out.panels[3].enabled);
    // At exactly 360 the subtraction leaves nothing, which is the edge where the width is 0.
    EXPECT_EQ(ladderStatusPanels(360)[0].width, 0) << "a narrow window keeps the default width";
}

TEST(DrawPass, EnergisedMarksBesideAContact)
{
    Drawn d({rung("", {"XIC,A"})});
    // The full drawing comes first because it fills in the positions that ShowElemState looks up
    // by rung and element. The second renderer finds them through the shared state, and the calls
    // are cleared so that just the marks are compared.
    d.draw();
    LadderRenderer r(d.state, d.routine, d.values, d.types);
    auto &rec = static_cast<platform::RecordingBackend &>(d.surface->backend());
    rec.clearCalls();
    // Switching off paints the same four rectangles in white that switching on painted in green.
    // They lie in pairs above and below y 35, which keeps the wire's own row free, and the gap
    // from x 103 to 127 spares the contact's brackets.
    r.ShowElemState(*d.surface, "XIC", 0, 1, true);
    r.ShowElemState(*d.surface, "XIC", 0, 1, false);
    EXPECT_EQ(rec.calls().join('\n').toStdString(), QStringList({
        "fill 53,31 103,34 #00ff00",
        "fill 53,36 103,39 #00ff00",
        "fill 127,31 176,34 #00ff00",
        "fill 127,36 176,39 #00ff00",
        "fill 53,31 103,34 #ffffff",
        "fill 53,36 103,39 #ffffff",
        "fill 127,31 176,34 #ffffff",
        "fill 127,36 176,39 #ffffff",
    }).join('\n').toStdString());
}

TEST(DrawPass, EnergisedMarksOnlyForTheRoutineAndInstanceShown)
{
    LadderEnv view;
    view.contextShown = true;
    struct Case {
        const char *name;
        ScanPlace place;
        std::optional<QString> context;
        bool shown;
    };
    // Routine 2 is the one on view. An instance's scan shows when its name matches the selector
    // text in front of the bracketed program, so "inst2" fails against "inst1 (MainProgram)". A
    // definition on view hides the OTE scanned for an instance, but MCR passes whatever the
    // context.
    const Case cases[] = {
        {"routine shown", {"XIC", 2, ""}, std::nullopt, true},
        {"other routine", {"XIC", 3, ""}, std::nullopt, false},
        {"instance shown", {"XIC", 2, "inst1"}, QStringLiteral("inst1 (MainProgram)"), true},
        {"other instance", {"XIC", 2, "inst2"}, QStringLiteral("inst1 (MainProgram)"), false},
        {"definition shown", {"OTE", 2, "inst1"}, QStringLiteral("Valve <definition>"), false},
        {"master control in any context", {"MCR", 2, "inst1"}, QStringLiteral("Valve <definition>"), true},
    };
    for (const auto &c : cases) {
        view.contextText = c.context;
        EXPECT_EQ(ElemStateVisible(c.place, view, 2, true), c.shown) << c.name;
    }
}

TEST(DrawPass, DrawingLeavesTheGridAndTheProgramTableAsTheyWere)
{
    Simulator sim;
    ProgRow row;
    row[progfield::RoutName] = "MainRoutine";
    sim.ProgData.push_back(row);
    // A and B are aliases of each other, so a walk that followed bases without a stop would not
    // end. From A it has to stop at B rather than go back to A.
    sim.Tags.Symbols.append("A", "B");
    sim.Tags.Symbols.append("B", "A");
    const auto programBefore = sim.ProgData;
    VectorRoutine grid = routine({rung("c", {"XIC,a,b", "MOV,A,B", "BST,1", "XIC,A", "NXB,1", "BND,1", "OTE,x,y"})});
    const auto gridBefore = grid.rungs;
    SimulatorValues values(sim);
    auto surface = platform::Surface::createRecording({800, 600});
    LadderEnv env;
    LadderRenderer r(sim.LadderView, grid, values, sim.Types);
    EXPECT_TRUE(r.DrawLadder(*surface, env).drawn);
    EXPECT_EQ(grid.rungs, gridBefore);
    EXPECT_EQ(sim.ProgData, programBefore);
    EXPECT_EQ(values.AliasBase("A"), "B") << "the cyclic table ends";
}

namespace {

// Counts what the drawing asks of its values source.
struct CountingValues : MapValues {
    mutable std::map<QString, int> exists;
    mutable std::map<QString, int> reads;
    bool TagExists(const QString &tag) const override
    {
        ++exists[tag];
        return MapValues::TagExists(tag);
    }
    QString LookUpVal(const QString &tag) const override
    {
        ++reads[tag];
        return MapValues::LookUpVal(tag);
    }
};

} // namespace

// Offline every read is a database query: a drawing asks once per operand
// text however often the operand stands and the rung is split, and the next
// drawing asks afresh, so a value changed between drawings is shown.
TEST(DrawPass, OneDrawingAsksTheSourceOncePerOperandAndTheNextAsksAgain)
{
    LadderViewState state;
    VectorRoutine routine = renderertest::routine({rung("", {"XIC,Count", "XIO,Count"}), rung("", {"XIC,Count"})});
    CountingValues values;
    values.values[QStringLiteral("Count")] = QStringLiteral("1");
    TypeTables types;
    auto surface = platform::Surface::createRecording({800, 600});
    LadderEnv env;
    env.WinWidth = 1044;
    env.holder = {800, 600};
    // One renderer serves both drawings, so the second round of reads shows that remembered
    // answers end with the drawing and not with the renderer. Count stands in three elements over
    // two rungs, yet each drawing adds 1.
    LadderRenderer r(state, routine, values, types);

    (void)r.DrawLadder(*surface, env);
    EXPECT_EQ(values.exists[QStringLiteral("Count")], 1);
    EXPECT_EQ(values.reads[QStringLiteral("Count")], 1);

    (void)r.DrawLadder(*surface, env);
    EXPECT_EQ(values.exists[QStringLiteral("Count")], 2);
    EXPECT_EQ(values.reads[QStringLiteral("Count")], 2);

    // Outside a drawing nothing is remembered.
    r.SplitInstr(0, 1);
    // The two drawings made 2 reads and each of these splits adds its own, which gives 4.
    r.SplitInstr(0, 1);
    EXPECT_EQ(values.reads[QStringLiteral("Count")], 4);
}

// A project file may write SIZ, SWP and DTO where the palette writes SIZE,
// SWPB and DTOS: each spelling is drawn as its instruction's box, titled as
// written, with its long name and operand captions, never as an unknown one,
// and as wide as the other spelling's.
TEST(DrawPass, ShortAndStoredSpellingsDrawTheSameBox)
{
    struct Case {
        const char *shortened;
        const char *stored;
        const char *operands;
        QStringList texts; // long name, captions and operands, in the box
    };
    const Case cases[] = {
        {"SIZ", "SIZE", ",M,1,Sz", {"Size in Elements", "Source", "Dim. To Vary", "Size", "M", "Sz"}},
        {"SWP", "SWPB", ",A,HIGH/LOW,B", {"Swap Byte", "Source", "Order Mode", "Dest", "A", "HIGH/LOW", "B"}},
        {"DTO", "DTOS", ",A,B", {"DINT To String", "Source", "Dest", "A", "B"}},
    };
    for (const Case &c : cases) {
        int widths[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const QString title = QString::fromLatin1(k == 0 ? c.shortened : c.stored);
            SCOPED_TRACE(title.toStdString());
            Drawn d({rung("", {title + QString::fromLatin1(c.operands)})});
            d.draw();
            const QString all = d.calls().join('\n');
            EXPECT_FALSE(all.contains(QStringLiteral("Unknown Instruction")));
            EXPECT_TRUE(all.contains(QStringLiteral("\"%1\" Arial 8 400 #0000ff").arg(title))) << "the title as written";
            // The quotes make the match cover a whole text, so the caption "Size" is not satisfied
            // by "Size in Elements".
            for (const QString &text : c.texts)
                EXPECT_TRUE(all.contains(u'"' + text + u'"')) << text.toStdString();
            // Rung 0, element 1 is the box itself, as cell 0 holds the comment.
            widths[k] = d.state.Posns.at(0, 1).HitWidth;
        }
        EXPECT_EQ(widths[0], widths[1]) << c.shortened << " and " << c.stored << " make boxes of one width";
    }
}
