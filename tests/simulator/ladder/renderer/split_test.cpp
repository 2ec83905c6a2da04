// Splitting an element into the current instruction: operands cut at the
// commas outside subscripts, values looked up through aliases, and the grid
// left exactly as it was.

#include "fixtureroutines.h"

#include "simulator/ladder/renderer/elementsplit.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::ladder;
using renderertest::rung;

namespace {

// The instruction together with the grid it came from, so a test can check that splitting left the
// cell as it was.
struct Split {
    CurrentInstruction ci;
    VectorRoutine routine;
};

// Puts the element at rung 0, element 1, behind an empty comment in element 0, and splits it
// there.
Split split(const QString &element, const MapValues &values, const TypeTables &types = {},
            SplitKind kind = SplitKind::Display)
{
    Split s;
    s.routine.rungs = {rung(QString(), {element})};
    SplitInstr(s.ci, s.routine, 0, 1, values, types, kind);
    return s;
}

// Param[0] holds the mnemonic, so the operands start at 1 and ParCount does not count it. Param
// must have at least that first entry, even when ParCount is 0.
std::vector<QString> operands(const CurrentInstruction &ci)
{
    return std::vector<QString>(ci.Param.begin() + 1, ci.Param.begin() + 1 + ci.ParCount);
}

// HoldPVal runs parallel to Param: the value of operand i is at index i, and index 0 is skipped.
std::vector<QString> heldValues(const CurrentInstruction &ci)
{
    return std::vector<QString>(ci.HoldPVal.begin() + 1, ci.HoldPVal.begin() + 1 + ci.ParCount);
}

} // namespace

TEST(Split, OperandsAreCutOutsideSubscripts)
{
    MapValues none;
    struct Case {
        const char *element;
        const char *cmd;
        std::vector<QString> params;
        const char *curTag;
    };
    // Too few operands are filled with "?" before the last one, and too many lose the middle ones,
    // so the last written operand stays last: ADD,a,b gives a, ?, b and MOV,a,b,c gives a, c.
    // JSR's count moves behind its parameters. CurTag is set only in the rows with a single real
    // tag on a contact.
    const Case cases[] = {
        {"XIC,Start", "XIC", {"Start"}, "Start"},
        {"XIC,a,b", "XIC", {"a"}, "a"},
        {"XIC,Arr[1,2].0", "XIC", {"Arr[1,2].0"}, "Arr[1,2].0"},
        {"MOV,Arr[1,2],Dest", "MOV", {"Arr[1,2]", "Dest"}, ""},
        {"ADD,a,b", "ADD", {"a", "?", "b"}, ""},
        {"MOV,a,b,c", "MOV", {"a", "c"}, ""},
        {"JSR,Sub1,2,a,b,r", "JSR", {"Sub1", "a", "b", "r", "2"}, ""},
        {"JSR,Sub1", "JSR", {"Sub1"}, ""},
        {"SBR,x,y", "SBR", {"x", "y"}, ""},
        {"XIC,", "XIC", {"?"}, ""},
        {"ZQH", "ZQH", {"?"}, ""},
    };
    for (const auto &c : cases) {
        const auto s = split(c.element, none);
        EXPECT_EQ(s.ci.CurCmd, c.cmd) << c.element;
        EXPECT_EQ(operands(s.ci), c.params) << c.element;
        EXPECT_EQ(s.ci.CurTag, c.curTag) << c.element;
    }
    // These take no operands, so even the x written after MCR is dropped from the count.
    EXPECT_EQ(split("RET", none).ci.ParCount, 0);
    EXPECT_EQ(split("MCR,x", none).ci.ParCount, 0);
    EXPECT_EQ(split("NOP", none).ci.ParCount, 0);
}

TEST(Split, SurplusOperandsAreNotWrittenBackWhileDrawing)
{
    MapValues none;
    const auto s = split("XIC,a,b", none);
    EXPECT_EQ(s.routine.cell(0, 1), "XIC,a,b");
    // The model corrects such an element when it loads or edits the rung.
    EXPECT_EQ(NormalisedElement("XIC,a,b"), "XIC,a");
    // A comma inside a subscript is no surplus, a MOV with too many operands is left alone, and so
    // is a contact whose first operand is empty.
    EXPECT_EQ(NormalisedElement("XIC,Arr[1,2].0"), "XIC,Arr[1,2].0");
    EXPECT_EQ(NormalisedElement("MOV,a,b,c"), "MOV,a,b,c");
    EXPECT_EQ(NormalisedElement("XIC,,b"), "XIC,,b");
}

TEST(Split, GuardsLeaveTheInstructionAsItWas)
{
    MapValues none;
    auto s = split("MOV,a,b", none);
    // Element 0 is the rung's comment, and the other two pairs lie outside the grid.
    for (auto [rung, elem] : {std::pair{0, 0}, {0, -1}, {-1, 1}}) {
        // MOV leaves CurTag empty by itself, so it is filled before each call to show that the
        // guard clears it. Only the mnemonic survives from the earlier split.
        s.ci.CurTag = "x";
        SplitInstr(s.ci, s.routine, rung, elem, none, {});
        EXPECT_EQ(s.ci.ParCount, 0);
        EXPECT_TRUE(s.ci.CurTag.isEmpty());
        EXPECT_EQ(s.ci.CurCmd, "MOV");
    }
}

TEST(Split, ValuesInTheOperandsStylesAndLiteralsWithoutValue)
{
    MapValues v;
    v.values = {{"Dest", "255"}, {"Start", "1"}, {"Src", "7"}};
    v.types = {{"Dest", "DINT"}, {"Start", "BOOL"}, {"Src", "DINT"}};
    v.styles = {{"Dest", "Hex"}};
    v.firstScan = "1";
    struct Case {
        const char *element;
        std::vector<QString> values;
    };
    const Case cases[] = {
        {"XIC,Start", {"1"}},
        {"XIC,Nothing", {"??"}},
        {"MOV,5,Dest", {"", "16#0000_00FF"}},
        {"MOV,16#FF,Dest", {"", "16#0000_00FF"}},
        {"MOV,?,?", {"??", "??"}},
        {"MOV,S:FS,Dest", {"1", "16#0000_00FF"}},
        {"SWPB,Src,REVERSE,Dest", {"7", "??", "16#0000_00FF"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(heldValues(split(c.element, v).ci), c.values) << c.element;
    // The scan keeps the values as the lookup gives them.
    EXPECT_EQ(heldValues(split("MOV,5,Dest", v, {}, SplitKind::Scan).ci), (std::vector<QString>{"", "255"}));
}

TEST(Split, TimerPresetsShownInTheirMembersStyle)
{
    MapValues v;
    v.values = {{"T1", "0"}};
    v.types = {{"T1", "TIMER"}};
    v.styles = {{"T1.PRE", "Hex"}};
    const auto display = split("TON,T1,1000,0", v);
    // The preset is a literal in the rung but takes the style of T1.PRE: 1000 is 3E8 in hex. The
    // accumulator has no style set and stays decimal.
    EXPECT_EQ(display.ci.Param[2], "16#0000_03E8");
    EXPECT_EQ(display.ci.Param[3], "0");
    // A scan split must keep the plain number, without the display style.
    EXPECT_EQ(split("TON,T1,1000,0", v, {}, SplitKind::Scan).ci.Param[2], "1000");
}

TEST(Split, AliasesShowTheirNameWithTheBaseTagsValue)
{
    MapValues v;
    v.values = {{"B", "12"}};
    v.types = {{"B", "DINT"}};
    v.styles = {{"A", "Binary"}};
    v.symbols = {{"A", "B"}};
    const auto s = split("MOV,A,B", v);
    EXPECT_EQ(operands(s.ci), (std::vector<QString>{"A", "B"}));
    // The value comes from B, the style from the alias A itself: 12 is 1100 in binary, padded to
    // the 32 bits of a DINT. B has no style, so the same value shows as 12 in the second operand.
    EXPECT_EQ(s.ci.HoldPVal[1], "2#0000_0000_0000_0000_0000_0000_0000_1100");
    EXPECT_EQ(s.ci.HoldPVal[2], "12");
}

TEST(Split, CyclicAliasTableEnds)
{
    MapValues v;
    // Following A to B to C leads back to A, so the lookup has to stop by itself; otherwise this
    // test would never return. The names stay as written and no value is found.
    v.symbols = {{"A", "B"}, {"B", "C"}, {"C", "A"}};
    const auto s = split("MOV,A,C", v);
    EXPECT_EQ(operands(s.ci), (std::vector<QString>{"A", "C"}));
    EXPECT_EQ(heldValues(s.ci), (std::vector<QString>{"??", "??"}));
}

TEST(Split, AddOnInstructionOperandsReadTheInstanceMembers)
{
    TypeTables t;
    AOIDefnRow d;
    d[defnfield::Name] = "MyAOI";
    t.AOIDefns.push_back(d);
    AOIParRow p;
    // Owner ties the parameter row to its definition by name, so both have to be the same text.
    p[parfield::Owner] = "MyAOI";
    p[parfield::Name] = "Level";
    p[parfield::Required] = "true";
    p[parfield::Usage] = "Input";
    p[parfield::Visible] = "true";
    t.AOIPars.push_back(p);
    MapValues v;
    // There is no tag called Level, so the 33 can only come from the member inst1.Level.
    v.values = {{"inst1", "0"}, {"inst1.Level", "33"}};
    v.types = {{"inst1", "MyAOI"}};
    const auto s = split("MyAOI,inst1,Level", v, t);
    EXPECT_EQ(s.ci.HoldPVal[2], "33");
}

// A number the call holds for a parameter is drawn as the rung holds it,
// whatever the member's type, style or value, and has no value of its own.
TEST(Split, AddOnInstructionLiteralsStayAsTheRungHoldsThem)
{
    TypeTables t;
    AOIDefnRow d;
    d[defnfield::Name] = "Gauge";
    t.AOIDefns.push_back(d);
    for (const char *name : {"Mask", "Step"}) {
        AOIParRow p;
        p[parfield::Owner] = "Gauge";
        p[parfield::Name] = name;
        p[parfield::Required] = "false";
        p[parfield::Usage] = "Input";
        p[parfield::Visible] = "true";
        t.AOIPars.push_back(p);
    }
    MapValues v;
    // The members' values, types and styles all differ from what the calls hold, so a literal
    // replaced or restyled from its member would show up.
    v.values = {{"G1", "0"}, {"G1.Mask", "-1"}, {"G1.Step", "7"}};
    v.types = {{"G1", "Gauge"}, {"G1.Mask", "SINT"}, {"G1.Step", "SINT"}};
    v.styles = {{"G1.Mask", "Hex"}, {"G1.Step", "Decimal"}};
    const char *elements[] = {"Gauge,G1,5,3", "Gauge,G1,16#FF,-1", "Gauge,G1,-1,16#FF", "Gauge,G1,2#101,8#17"};
    for (const char *element : elements) {
        const QStringList written = QString(element).split(u',');
        // Both kinds are tried because a display split does restyle a timer's preset; here neither
        // may touch the text.
        for (SplitKind kind : {SplitKind::Display, SplitKind::Scan}) {
            const auto s = split(element, v, t, kind);
            EXPECT_EQ(operands(s.ci), (std::vector<QString>{"G1", written[2], written[3]})) << element;
            EXPECT_EQ(s.ci.HoldPVal[2], "") << element;
            EXPECT_EQ(s.ci.HoldPVal[3], "") << element;
        }
    }
}

TEST(ElementQueries, MnemonicsAroundTheCursors)
{
    VectorRoutine r;
    // Element 0 holds a comment with a comma in it, so the queries that read this cell cut it like
    // an element and return "note".
    r.rungs = {rung("note, with comma", {"TON,T1,100,0", "BST,1", "END"}), rung("", {"XIC,a"})};
    EXPECT_EQ(DrawElemCmd(r, 0, 1), "TON");
    EXPECT_EQ(DrawElemText(r, 0, 1), "TON,T1,100,0");
    EXPECT_EQ(DrawElemCmd(r, 0, 2), "BST");
    EXPECT_EQ(PrevElemCmd(r, 0, 1), "note");
    EXPECT_EQ(PrevElemCmd(r, 0, 0), "");
    // TON is an output instruction, and an element past the rung's end also answers false.
    EXPECT_FALSE(IsItInputInstr(r, 0, 1));
    EXPECT_FALSE(IsItInputInstr(r, 0, 9));
    EXPECT_TRUE(IsItInputInstr(r, 1, 1));
    // The two queries differ at element 0: ReturnCmd gives nothing there, while ReturnSelCmd gives
    // the first word of the comment.
    EXPECT_EQ(ReturnCmd(r, 0, 0), "");
    EXPECT_EQ(ReturnSelCmd(r, 0, 0), "note");
    EXPECT_EQ(PrevSelCmd(r, 0, 1), "note");
    EXPECT_EQ(ReturnCmd(r, -1, 1), "");
    // Elements 3 and 1 are the last of their rungs, so there is no next one. Positions outside the
    // grid, such as rung -1 or 7, give an empty string too.
    EXPECT_EQ(NextSelCmd(r, 0, 3), "");
    EXPECT_EQ(NextSelCmd(r, 1, 1), "");
    EXPECT_EQ(NextSelCmd(r, 0, 1), "BST");
    EXPECT_EQ(DrawElemCmd(r, 7, 1), "");
}
