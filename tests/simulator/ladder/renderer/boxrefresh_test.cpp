// The box value refresh during the scan, through the recording surface:
// value lines, literal lines, the scope checks, force marks and status bands.

#include "platform/gfx/recordingbackend.h"
#include "platform/gfx/surface.h"
#include "simulator/ladder/renderer/boxrefresh.h"
#include "simulator/ladder/renderer/sources.h"
#include "tests/support/recordedtexts.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::ladder;

namespace {

struct Refresh {
    LadderViewState state;
    MapValues values;
    BoxRefreshPlace place;
    std::unique_ptr<platform::Surface> surface = platform::Surface::createRecording({800, 600});

    Refresh()
    {
        state.Posns.reset(2, 4);
        ElemPosn &p = state.Posns.ref(1, 2);
        p.ElemX = 100;
        p.ElemY = 60;
        p.HitWidth = 160;
        place.scanRung = 1;
        place.scanElem = 2;
        place.scanRout = place.openRout = 3;
        place.scanProg = place.openProg = 1;
        CurrentInstruction &ci = state.Instr;
        ci.CurCmd = QStringLiteral("ADD");
        ci.Param = {"ADD", "A", "10", "D"};
        ci.HoldPVal = {"", "??", "??", "??"};
        ci.InstrCaptions = {"", "Source A", "Source B", "Dest"};
        ci.ParamSlots = {"", "Param(1)", "HoldPVal(1)", "Param(2)", "HoldPVal(2)", "Param(3)", "HoldPVal(3)"};
        ci.ShowParVal = {false, false, false, false};
        values.values = {{"A", "5"}, {"D", "15"}};
    }
    QStringList run()
    {
        RefreshBoxValues(*surface, state, values, place);
        return static_cast<const platform::RecordingBackend &>(surface->backend()).calls();
    }
    static QStringList texts(const QStringList &calls) { return testsupport::recordedTexts(calls); }
};

} // namespace

TEST(BoxRefresh, ValueLinesAndLiteralLines)
{
    Refresh r;
    const QStringList calls = r.run();
    EXPECT_EQ(r.state.Instr.HoldPVal[1], "5");
    EXPECT_EQ(r.state.Instr.HoldPVal[2], "??") << "a literal operand has no value";
    EXPECT_EQ(r.state.Instr.HoldPVal[3], "15");
    EXPECT_EQ(Refresh::texts(calls), (QStringList{"5", "10", "15"}));
    // Value lines are erased from BoxLeft + 8 to ValueRight - 8 (ValueRight =
    // 100 + 160 + 11 for a box without status outputs).
    EXPECT_TRUE(calls.join('\n').contains(QStringLiteral("fill 133,77 263,89 #ffffff"))) << calls.join('\n').toStdString();
    EXPECT_FALSE(calls.join('\n').contains(QStringLiteral("#00ff00")));
}

TEST(BoxRefresh, NothingOutsideTheShownRoutineOrInstance)
{
    const struct {
        const char *name;
        int openProg;
        bool contextShown;
        const char *context;
        std::optional<QString> instance;
        bool painted;
    } cases[] = {
        {"same routine number in another program", 2, false, "", std::nullopt, false},
        {"definition on view", 1, true, "<definition>", QString("A1"), false},
        {"other instance on view", 1, true, "A1 (MainProgram)", QString("B1"), false},
        {"instance on view", 1, true, "A1 (MainProgram)", QString("A1"), true},
        {"indexed instance on view", 1, true, "Tank (MainProgram)[2]", QString("Tank"), true},
    };
    for (const auto &c : cases) {
        Refresh r;
        r.place.openProg = c.openProg;
        r.place.contextShown = c.contextShown;
        r.place.contextText = QString::fromLatin1(c.context);
        r.place.scanInstance = c.instance;
        const QStringList calls = r.run();
        EXPECT_EQ(!Refresh::texts(calls).isEmpty(), c.painted) << c.name;
        EXPECT_EQ(r.state.Instr.HoldPVal[1], c.painted ? "5" : "??") << c.name;
    }
    EXPECT_EQ(shownInstance("A1 (MainProgram)"), "A1");
    EXPECT_EQ(shownInstance("A1"), "");
}

TEST(BoxRefresh, StatusBandsAndForceMarks)
{
    Refresh r;
    r.state.Instr.CurCmd = QStringLiteral("TON");
    r.state.Instr.Param = {"TON", "T1", "1000", "250"};
    r.state.Instr.InstrCaptions = {"", "Timer", "Preset", "Accum"};
    r.state.Instr.ParamSlots = {"", "Param(1)", "Param(2)", "Param(3)"};
    r.place.balls = {true, false, std::nullopt};
    r.values.forcesEnabled = true;
    r.values.forces = {{"T1", "1"}};
    const QString all = r.run().join('\n');
    EXPECT_EQ(Refresh::texts(all.split('\n')), (QStringList{"1000", "250"}));
    // ValueRight = 100 + 160 - 40 + 12 = 232: EN green on row 60, DN white on row 85.
    EXPECT_TRUE(all.contains(QStringLiteral("fill 233,55 239,59 #00ff00"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("fill 233,80 239,84 #ffffff")));
    EXPECT_FALSE(all.contains(QStringLiteral("fill 233,105")));
    EXPECT_EQ(all.count(QStringLiteral("picture ")), 1) << "the mark beside the forced operand only";
}

// An instruction call's line that holds a number holds its instance's value
// of that parameter: while the scan runs, the line shows the value the
// call's logic has left in the instance, not the number the rung text had
// when the run began. A line passing a tag shows that tag as before.
TEST(BoxRefresh, ACallsValueLinesShowTheInstancesValuesAsTheyAreNow)
{
    Refresh r;
    r.place.aoiCall = true;
    CurrentInstruction &ci = r.state.Instr;
    ci.CurCmd = QStringLiteral("Scale");
    ci.Param = {"Scale", "Scale_1", "Level", "0.0", "16#0"};
    ci.HoldPVal = {"", "??", "??", "??", "??"};
    ci.InstrCaptions = {"Scales a level", "Scale", "Raw", "Scaled", "Flags"};
    ci.ParamSlots = {"", "Param(1)", "Param(2)", "HoldPVal(2)", "Param(3)", "Param(4)"};
    ci.ShowParVal = {false, false, true, false, false};
    r.values.values = {{"Scale_1", "?"}, {"Level", "42"}, {"Scale_1.Scaled", "21"}, {"Scale_1.Flags", "3"},
                       {"Scale_1.Raw", "42"}};
    const QStringList shown = Refresh::texts(r.run());
    EXPECT_TRUE(shown.contains(QStringLiteral("21"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("3"))) << "a radix operand too";
    EXPECT_FALSE(shown.contains(QStringLiteral("0.0"))) << "the number the rung had at the start of the run";
    EXPECT_EQ(ci.HoldPVal[2], QStringLiteral("42")) << "the tag passed to Raw";
}

// An operand whose element no index picks was not read: its value line
// shows "??", not the value the element before gave (Arr[Idx] would read as
// if Arr[7] held what Arr[2] holds).
TEST(BoxRefresh, AnOperandNoIndexPicksShowsUnread)
{
    Refresh r;
    CurrentInstruction &ci = r.state.Instr;
    ci.CurCmd = QStringLiteral("MOV");
    ci.Param = {"MOV", "Arr[Idx]", "D"};
    ci.HoldPVal = {"", "30", "15"};
    ci.InstrCaptions = {"", "Source", "Dest"};
    ci.ParamSlots = {"", "Param(1)", "HoldPVal(1)", "Param(2)", "HoldPVal(2)"};
    ci.ShowParVal = {false, false, false};
    r.values.values = {{"Arr[Idx]", "30"}, {"D", "15"}};
    r.place.unread = 1u << 1;
    const QStringList calls = r.run();
    EXPECT_EQ(ci.HoldPVal[1], "??");
    EXPECT_EQ(Refresh::texts(calls), (QStringList{"??", "15"}));
    // The old value's place is erased before "??" is written.
    EXPECT_TRUE(calls.join('\n').contains(QStringLiteral("fill 133,77 263,89 #ffffff"))) << calls.join('\n').toStdString();
}

// A call's parameter line shows the instance's value as decimal text while
// the scan runs, whatever the member's style (the drawing after the run
// shows the style again), and the value never starts left of its place.
TEST(BoxRefresh, ACallsValueShowsAsDecimalTextWhateverTheMembersStyle)
{
    struct Case {
        const char *style, *shown;
    };
    for (const Case &c : {Case{"Binary", "65"}, Case{"Hex", "65"}, Case{"ASCII", "65"}, Case{"Decimal", "65"}}) {
        SCOPED_TRACE(c.style);
        Refresh r;
        r.place.aoiCall = true;
        CurrentInstruction &ci = r.state.Instr;
        ci.CurCmd = QStringLiteral("Valve");
        ci.Param = {"Valve", "V1", "a", "0", "Lvl"};
        ci.HoldPVal = {"", "??", "??", "??", "??"};
        ci.InstrCaptions = {"Opens and closes a valve", "Valve", "Start", "Code", "Level"};
        ci.ParamSlots = {"", "Param(1)", "Param(2)", "HoldPVal(2)", "Param(3)", "Param(4)"};
        ci.ShowParVal = {false, false, true, false, false};
        r.values.values = {{"V1", "?"}, {"a", "0"}, {"V1.Code", "65"}, {"Lvl", "1.5"}};
        r.values.types = {{"V1.Code", "DINT"}};
        r.values.styles = {{"V1.Code", QString::fromLatin1(c.style)}};
        const QStringList calls = r.run();
        // The Code line is box line 4: its fill, then its text.
        const int y = 60 + 13 * 4 - 9;
        int fillLeft = -1;
        QString text;
        int textLeft = -1;
        for (const QString &call : calls) {
            const QString at = call.section(u' ', 1, 1);
            if (at.section(u',', 1, 1).toInt() != y)
                continue;
            if (call.startsWith(u"fill "))
                fillLeft = at.section(u',', 0, 0).toInt();
            else if (call.startsWith(u"text ")) {
                text = call.section(u'"', 1, 1);
                textLeft = at.section(u',', 0, 0).toInt();
            }
        }
        ASSERT_GE(fillLeft, 0) << calls.join(u'\n').toStdString();
        EXPECT_EQ(text, QString::fromLatin1(c.shown));
        EXPECT_GE(textLeft, fillLeft);
    }
}
