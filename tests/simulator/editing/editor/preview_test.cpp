// The drag preview of palette elements: its size, the draw calls of each
// kind of element on a recording surface, and the drop of a dragged
// element into the ladder.

#include "tests/simulator/ladder/model/ladderfixture.h"

#include "platform/gfx/recordingbackend.h"
#include "platform/gfx/surface.h"
#include "simulator/editing/editor/dragpreview.h"
#include "simulator/editing/editor/ladderdrop.h"
#include "simulator/editing/editor/palettedrag.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/routinecommands.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/state/simulator.h"

#include <QDir>

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::editor;

namespace {

constexpr int S = LadderViewState::WidthSepn;

struct Drawn {
    CurrentInstruction ci;
    std::unique_ptr<platform::Surface> surface;
    QStringList calls;
    QStringList texts() const { return calls.filter(QRegularExpression("^text ")); }
    QStringList lines() const { return calls.filter(QRegularExpression("^line ")); }
    bool has(const QString &prefix) const
    {
        return std::any_of(calls.begin(), calls.end(), [&](const QString &c) { return c.startsWith(prefix); });
    }
};

Drawn draw(const QString &key, const TypeTables &types = {}, QSize size = {}, CurrentInstruction ci = {})
{
    Drawn d;
    d.ci = std::move(ci);
    preparePreview(d.ci, key, types);
    if (size.isEmpty())
        size = previewShape(d.ci, key, 1000).size;
    d.surface = platform::Surface::createRecording(size.isEmpty() ? QSize(10, 10) : size);
    d.surface->setFontSize(8);
    TBDraw(*d.surface, d.ci, key, types, 4, size.height() / 2);
    d.calls = static_cast<platform::RecordingBackend &>(d.surface->backend()).calls();
    return d;
}

QString line(int x1, int y1, int x2, int y2)
{
    return QString("line %1,%2 %3,%4").arg(x1).arg(y1).arg(x2).arg(y2);
}

QString text(int x, int y, const QString &t)
{
    return QString("text %1,%2 \"%3\"").arg(x).arg(y).arg(t);
}

TEST(DragPreview, PictureSizes)
{
    TypeTables types;
    struct Case {
        const char *key;
        QString kind;
        bool box;
    };
    for (const Case &c : {Case{"TON", "NewInstr", true}, Case{"XIC", "NewInstr", false}, Case{"Branch", "NewInstr", false},
                         Case{"JSR", "NewInstr", true}, Case{"Rung", "NewRung", false}}) {
        CurrentInstruction ci;
        preparePreview(ci, c.key, types);
        const PreviewShape shape = previewShape(ci, c.key, 1000);
        const int W = ladder::WidthInstr(c.key, S, types);
        EXPECT_EQ(shape.DragKind, c.kind) << c.key;
        if (QString(c.key) == "Rung")
            EXPECT_EQ(shape, (PreviewShape{QSize(600, 70), 28, "NewRung"}));
        else if (c.box)
            EXPECT_EQ(shape.size, QSize(W + 23, ci.InstrHeight + 27)) << c.key;
        else
            EXPECT_EQ(shape.size, QSize(W + 10, 3 * ci.InstrHeight)) << c.key;
    }
    // Operands not entered yet: "?" with values "??" and their fixed widths.
    CurrentInstruction ton;
    preparePreview(ton, "TON", types);
    ASSERT_EQ(ton.ParCount, 3);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(ton.Param[n], "?");
        EXPECT_EQ(ton.HoldPVal[n], "??");
        EXPECT_EQ(ton.ParWidths[n], 13);
        EXPECT_EQ(ton.ValWidths[n], 19);
    }
    // A call shows its routine line only, a subroutine's ends none; the
    // height follows, whatever element was split before.
    CurrentInstruction stale;
    stale.ParCount = 6;
    preparePreview(stale, "JSR", types);
    EXPECT_EQ(stale.ParCount, 1);
    EXPECT_EQ(stale.InstrHeight, 24);
    for (const char *key : {"SBR", "RET"}) {
        CurrentInstruction ci;
        ci.ParCount = 4;
        preparePreview(ci, key, types);
        EXPECT_EQ(ci.ParCount, 0) << key;
    }
}

TEST(DragPreview, ContactsCoilsRungsAndBranches)
{
    const int Y = 36;
    // XIC: wires of S each side, the brackets 1 px left of the wire's end.
    Drawn xic = draw("XIC", {}, QSize(100, 72));
    const int W = 2 * S + 20;
    EXPECT_TRUE(xic.has(line(4, Y, 4 + S, Y)));
    EXPECT_TRUE(xic.has(text(4 + S - 1, Y - 8, "]     [")));
    EXPECT_TRUE(xic.has(line(4 + W - S - 3, Y, 4 + W, Y)));

    // XIO: the slash printed larger, between the brackets, on one line.
    Drawn xio = draw("XIO", {}, QSize(100, 72));
    const QStringList t = xio.texts();
    ASSERT_EQ(t.size(), 3);
    EXPECT_TRUE(t[0].contains("\"] \"") && t[0].contains(" 8 "));
    EXPECT_TRUE(t[1].contains("\"/\"") && t[1].contains(" 12 "));
    EXPECT_TRUE(t[2].contains("\"  [\"") && t[2].contains(" 8 "));

    Drawn ote = draw("OTE", {}, QSize(100, 72));
    EXPECT_TRUE(ote.has(text(4 + S, Y - 8, "(   )")));

    // END: no left wire, its text at x 8 in the line colour.
    Drawn end = draw("END", {}, QSize(100, 72));
    EXPECT_EQ(end.lines().size(), 1);
    EXPECT_TRUE(end.has(text(8, Y - 8, "(End)")));
    EXPECT_TRUE(end.texts()[0].contains("#0000ff"));

    // Rung: the right rail 90 px short of the picture's width from the left one.
    Drawn rung = draw("Rung", {}, QSize(600, 70));
    EXPECT_EQ(rung.lines(), (QStringList{line(44, 55, 44, 15) + " #0000ff", line(44, 35, 554, 35) + " #0000ff",
                                         line(554, 55, 554, 15) + " #0000ff"}));

    Drawn branch = draw("Branch", {}, QSize(80, 90));
    EXPECT_EQ(branch.lines().size(), 4);
    EXPECT_TRUE(branch.has(line(4, 15, 74, 15)));
    EXPECT_TRUE(branch.has(line(65, 15, 65, 65)));
    Drawn level = draw("Branch Level", {}, QSize(80, 90));
    EXPECT_EQ(level.lines().size(), 5);
    EXPECT_TRUE(level.has(line(12, 40, 66, 40)));

    EXPECT_TRUE(draw("ZQH", {}, QSize(50, 60)).calls.isEmpty()) << "an empty rung's placeholder draws nothing";
}

TEST(DragPreview, Boxes)
{
    // ADD: value lines under its three operands.
    Drawn add = draw("ADD");
    EXPECT_EQ(add.ci.ShowParVal, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(add.texts().filter("\"??\"").size(), 3);
    EXPECT_EQ(add.texts().filter("\"?\"").size(), 3);

    // The plain box outline: x 10..10 + W, y 10..17 + H, the right edge 1 px in.
    const int W = add.ci.InstrWidth, H = add.ci.InstrHeight;
    EXPECT_TRUE(add.has(line(10, 10, 10, 17 + H)));
    EXPECT_TRUE(add.has(line(10, 17 + H, 10 + W, 17 + H)));
    EXPECT_TRUE(add.has(line(9 + W, 10, 9 + W, 17 + H)));

    // TON right after FSC: two status captions only.
    CurrentInstruction shared;
    shared = draw("FSC", {}, {}, shared).ci;
    Drawn ton = draw("TON", {}, {}, shared);
    EXPECT_EQ(ton.texts().filter(QRegularExpression("\"\\((EN|DN|ER)\\)\"")).size(), 2);
    EXPECT_TRUE(ton.ci.Ball3.isEmpty());
    // The narrowed box: right edge at x + N, bottom edge to x + N + 1.
    const int N = ton.ci.InstrWidth - LadderViewState::BallsWidth, TH = ton.ci.InstrHeight;
    EXPECT_TRUE(ton.has(line(10 + N, 10, 10 + N, 17 + TH)));
    EXPECT_TRUE(ton.has(line(10, 17 + TH, 11 + N, 17 + TH)));

    // The palette's spellings are the drawing tables' spellings.
    struct Case {
        const char *key;
        std::vector<bool> values;
    };
    for (const Case &c : {Case{"SWPB", {false, true, false, true}}, Case{"SIZE", {false, true, false, true}},
                          Case{"DTOS", {false, true, true}}}) {
        Drawn d = draw(c.key);
        EXPECT_NE(d.ci.InstrCaptions[0], "Unknown Instruction") << c.key;
        EXPECT_EQ(std::vector<bool>(d.ci.ShowParVal.begin(), d.ci.ShowParVal.begin() + long(c.values.size())),
                  c.values)
            << c.key;
    }

    // Lower case is no mnemonic and no Add-On Instruction here.
    Drawn unknown = draw("xic");
    EXPECT_EQ(unknown.ci.InstrCaptions[0], "Unknown Instruction");
    EXPECT_TRUE(unknown.has("text") && unknown.texts().filter("Unknown Instruction").size() == 1);
}

TEST(DragPreview, AddOnValueSlotsAndStatusCaptions)
{
    TypeTables types;
    types.AOIDefns.resize(2);
    types.AOIDefns[1][defnfield::Name] = "Mixer";
    CurrentInstruction ci;
    ci.CurCmd = "Mixer";
    ci.ParCount = 4;
    ci.InstrWidth = 140;
    ci.InstrHeight = 63;
    ci.InstrCaptions = {"Mix", "Mixer", "Speed", "Run", "Level"};
    ci.ParamSlots = {"", "Param(1)", "Param(2)", "HoldPVal(2)", "Param(3)", "Param(4)", "HoldPVal(4)"};
    ci.Param.assign(5, "?");
    ci.HoldPVal.assign(5, "??");
    ci.ParWidths.assign(5, 13);
    ci.ValWidths.assign(5, 19);
    ci.ShowParVal.assign(5, false);
    auto surface = platform::Surface::createRecording({200, 100});
    TBDraw(*surface, ci, "Mixer", types, 4, 50);
    EXPECT_EQ(ci.ShowParVal, (std::vector<bool>{false, false, true, false, true}));

    // Ball2 without Ball1: 25 px below where the operand lines left the print position.
    CurrentInstruction b;
    b.CurCmd = "TON";
    b.ParCount = 0;
    b.InstrWidth = 120;
    b.InstrHeight = 30;
    b.Ball2 = "(DN)";
    auto s = platform::Surface::createRecording({200, 100});
    DnD_TopPart2(*s, b);
    const QStringList calls = static_cast<platform::RecordingBackend &>(s->backend()).calls();
    // Title at y 3, long name at 13: the stub at 38, the caption 5 lower.
    const int R = 120 + 10 - LadderViewState::BallsWidth;
    EXPECT_TRUE(calls.filter(QString("text %1,38 \"_\"").arg(R + 1)).size() == 1) << calls.join('\n').toStdString();
    EXPECT_EQ(calls.filter(QString("text %1,43 \"(DN)\"").arg(R + 8)).size(), 1);
    // An operand line without a caption prints no operand, yet takes its 13 px.
    CurrentInstruction c = b;
    c.ParCount = 1;
    c.InstrCaptions = {"Timer On Delay", ""};
    c.Param = {"TON", "?"};
    c.HoldPVal = {"", "??"};
    c.ParWidths = {0, 13};
    c.ValWidths = {0, 19};
    c.ShowParVal = {false, false};
    auto t = platform::Surface::createRecording({200, 100});
    DnD_TopPart2(*t, c);
    const QStringList lined = static_cast<platform::RecordingBackend &>(t->backend()).calls();
    EXPECT_TRUE(lined.filter("\"?\"").isEmpty());
    EXPECT_EQ(lined.filter(QString("text %1,56 \"(DN)\"").arg(R + 8)).size(), 1) << lined.join('\n').toStdString();
}

struct DropFixture : ::testing::Test {
    Simulator sim;
    void SetUp() override
    {
        laddertest::ProgBuilder b(sim);
        b.program("Main").routine("MainRoutine").rung("XIC(a)OTE(b);", "");
        b.load();
        sim.Routines.Organizer.LatestProg = "Main";
        sim.Routines.Organizer.LatestRout = "MainRoutine";
        NumberRouts(sim);
        SaveUndo(sim);
    }
    QString cell(int rung, int elem) const
    {
        const LadderState &lad = sim.Routines;
        return lad.LADS.cell(lad.ProgNo, lad.RoutNo, rung, elem);
    }
    static LadderDrag paletteDrop(const PaletteDrag &drag)
    {
        LadderDrag d;
        d.DragKind = drag.DragKind;
        d.DragCmd = drag.DragElement;
        return d;
    }
    static SpotChoice at(int rung, int elem)
    {
        SpotChoice c;
        c.CurSpot = {elem ? 100 : 0, 30, rung, elem, {}};
        c.CurSpotNo = 1;
        return c;
    }
};

TEST_F(DropFixture, DroppedElementsAreOneUndoStepEach)
{
    PaletteDrag ton = preparePaletteDrag(sim, "TON", {720, 150}, 1000);
    EXPECT_EQ(ton.DragKind, "NewInstr");
    EXPECT_EQ(ton.topLeft, QPoint(48, 5));
    ASSERT_TRUE(ton.picDragnDrop);
    EXPECT_EQ(ton.picDragnDrop->size(), ton.shape.size);
    ASSERT_EQ(dropLadderDrag(sim, paletteDrop(ton), at(0, 1), false), DropOutcome::Done);
    EXPECT_EQ(cell(0, 2), "TON,?,?,?");
    ASSERT_TRUE(UndoLastEdit(sim));
    EXPECT_EQ(cell(0, 2), "OTE,b");

    const QString before = cell(1, 1);
    PaletteDrag rung = preparePaletteDrag(sim, "Rung", {0, 150}, 1000);
    EXPECT_EQ(rung.topLeft, QPoint(28, 5));
    ASSERT_EQ(dropLadderDrag(sim, paletteDrop(rung), at(1, 0), false), DropOutcome::Done);
    EXPECT_NE(cell(1, 1), before);
    ASSERT_TRUE(UndoLastEdit(sim));
    EXPECT_EQ(cell(1, 1), before);

    // A screenshot of the TON picture as the drag carries it.
    const QImage picture = ton.picDragnDrop->grab();
    ASSERT_TRUE(picture.scaled(picture.size() * 2).save(QDir::current().filePath("palette-drag-ton.png")));
}

} // namespace
