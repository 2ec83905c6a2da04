// The instruction catalogue and the element predicates: the tables must
// agree with each other, since the measuring, the box drawers, the hit test
// and the operand entry each read a different one.

#include "simulator/ladder/renderer/instrcatalog.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::ladder;

namespace {

// Fills just the five fields set here and leaves the others of the row at their defaults. The
// flags are passed as text, since the table keeps them that way and some tests need a spelling
// that is no boolean.
AOIParRow par(const QString &owner, const QString &name, const QString &required, const QString &usage,
              const QString &visible)
{
    AOIParRow row;
    row[parfield::Owner] = owner;
    row[parfield::Name] = name;
    row[parfield::Required] = required;
    row[parfield::Usage] = usage;
    row[parfield::Visible] = visible;
    return row;
}

// One definition, Valve, with a parameter row for each case the box must tell apart: hidden,
// required input, optional input, in-out and output. Only the Required text of In1 varies, so a
// changed box in a test comes from that field alone.
TypeTables aoiTypes(const QString &required2 = QStringLiteral("true"))
{
    TypeTables t;
    AOIDefnRow d;
    d[defnfield::Name] = QStringLiteral("Valve");
    d[defnfield::Description] = QStringLiteral("Two-way valve");
    t.AOIDefns.push_back(d);
    t.AOIPars.push_back(par("Valve", "EnableIn", "false", "Input", "false"));
    t.AOIPars.push_back(par("Valve", "In1", required2, "Input", "true"));
    t.AOIPars.push_back(par("Valve", "In2", "false", "Input", "true"));
    t.AOIPars.push_back(par("Valve", "IO1", "true", "InOut", "true"));
    t.AOIPars.push_back(par("Valve", "Out1", "true", "Output", "true"));
    return t;
}

// Captions go first because they fill the line slots, and the height is expected to follow the
// number of those lines. Param then holds placeholders, so a test that needs operands sets them
// after this call.
CurrentInstruction captioned(const QString &cmd, const TypeTables &types = {})
{
    CurrentInstruction ci;
    ci.CurCmd = cmd;
    OperandCaptions(ci, types);
    InstrBoxHeight(ci);
    return ci;
}

// Slot 0 is an empty entry that keeps the line numbers starting at 1, so it is taken off. The size
// becomes an int before the subtraction, so an empty list would give -1 and not wrap round to a
// huge unsigned number.
int boxLines(const CurrentInstruction &ci)
{
    return int(ci.ParamSlots.size()) - 1;
}

} // namespace

TEST(Catalogue, ValueLinesAgreeWithTheValueRowsTheMeasuringReads)
{
    for (const QString &m : catalogueMnemonics())
        for (int n = 1; n <= 7; ++n)
            EXPECT_EQ(ValueVisible(m, n), (catalogueValueLines(m) & (1u << (n - 1))) != 0) << m.toStdString() << " " << n;
}

TEST(Catalogue, StatusOutputsAgreeWithTheBoxesThatHaveBalls)
{
    for (const QString &m : catalogueMnemonics()) {
        EXPECT_EQ(HasBalls(m), catalogueHasStatusOutputs(m)) << m.toStdString();
        CurrentInstruction ci;
        ci.CurCmd = m;
        // A round starting width makes the share of the status outputs visible: 100 must become
        // 140 with them and stay 100 without.
        ci.InstrWidth = 100;
        AddBallsWidth(ci);
        EXPECT_EQ(ci.InstrWidth, HasBalls(m) ? 140 : 100) << m.toStdString();
        EXPECT_EQ(drawerFor(m, {}).kind == DrawerKind::StatusBox, HasBalls(m)) << m.toStdString();
    }
}

TEST(Catalogue, BoxHeightsFollowTheLineCountExceptTheListedBoxes)
{
    // These boxes are taller than 11 + 13 per line. SWPB has 5 lines, which would give 76, but
    // stands at 93; MSG has 1 line, which would give 24, but stands at 63. The table below pins
    // their heights one by one.
    const QStringList exceptions{"CMP", "SWPB", "PID", "FAL", "MSG", "MSO"};
    for (const QString &m : catalogueMnemonics()) {
        if (!IsItBox(m) || exceptions.contains(m))
            continue;
        const auto ci = captioned(m);
        EXPECT_EQ(ci.InstrHeight, 11 + 13 * boxLines(ci)) << m.toStdString();
    }
    struct Case {
        const char *m;
        int height;
        int lines;
    };
    // END, MCR and XIC are no ordinary boxes and keep small fixed heights. PCM is the control case
    // that does follow the rule: 3 lines give 11 + 39 = 50.
    for (const Case c : {Case{"CMP", 37, 1}, {"SWPB", 93, 5}, {"PID", 80, 5}, {"FAL", 102, 6}, {"MSG", 63, 1},
                         {"MSO", 63, 2}, {"END", 10, 1}, {"MCR", 15, 0}, {"XIC", 10, 1}, {"PCM", 50, 3}}) {
        const auto ci = captioned(c.m);
        EXPECT_EQ(ci.InstrHeight, c.height) << c.m;
        EXPECT_EQ(boxLines(ci), c.lines) << c.m;
    }
}

// The stored spellings and the short ones a project file may hold are one
// instruction each; a name outside the catalogue takes the fallback entry.
TEST(Catalogue, StoredAndShortSpellingsAreTheSameInstructions)
{
    struct Case {
        const char *stored;
        const char *shortened;
    };
    for (const Case c : {Case{"SWPB", "SWP"}, Case{"SIZE", "SIZ"}, Case{"DTOS", "DTO"}}) {
        SCOPED_TRACE(c.shortened);
        const auto stored = captioned(c.stored);
        const auto shortened = captioned(c.shortened);
        EXPECT_EQ(shortened.ParCount, stored.ParCount);
        EXPECT_EQ(shortened.InstrCaptions, stored.InstrCaptions);
        EXPECT_EQ(shortened.ParamSlots, stored.ParamSlots);
        EXPECT_EQ(shortened.InstrHeight, stored.InstrHeight);
        EXPECT_EQ(WidthInstr(c.shortened, 25, {}), WidthInstr(c.stored, 25, {}));
        EXPECT_EQ(drawerFor(c.shortened, {}).valueLines, drawerFor(c.stored, {}).valueLines);
        // Comparing the two spellings would also pass if both fell through to the unknown drawer,
        // so the kind is pinned as well.
        EXPECT_EQ(drawerFor(c.shortened, {}).kind, DrawerKind::PlainBox);
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(ValueVisible(c.shortened, n), ValueVisible(c.stored, n)) << n;
    }
    const auto swpb = captioned("SWPB");
    EXPECT_EQ(swpb.InstrCaptions[0], "Swap Byte");
    // The second operand has its own key, SWPParam(2), and no value line after it, which leaves
    // five lines for three operands.
    EXPECT_EQ(swpb.ParamSlots, (std::vector<QString>{"", "Param(1)", "HoldPVal(1)", "SWPParam(2)", "Param(3)",
                                                     "HoldPVal(3)"}));
    EXPECT_EQ(captioned("SIZ").InstrCaptions,
              (std::vector<QString>{"Size in Elements", "Source", "Dim. To Vary", "Size"}));
    EXPECT_EQ(captioned("DTOS").InstrCaptions[0], "DINT To String");
    EXPECT_EQ(WidthInstr("SWPB", 25, {}), 131);
    EXPECT_TRUE(ValueVisible("SIZ", 3));
    EXPECT_FALSE(ValueVisible("SIZ", 2));
    // The lower-case name shows that matching heeds case, and the longer one that a known mnemonic
    // at the start of a name is not enough. The fallback has one uncaptioned line, hence 11 + 13 =
    // 24.
    for (const char *m : {"ton", "SIZEX"}) {
        const auto ci = captioned(m);
        EXPECT_EQ(ci.ParCount, 1) << m;
        EXPECT_EQ(ci.InstrCaptions, (std::vector<QString>{"", ""})) << m;
        EXPECT_EQ(ci.InstrHeight, 24) << m;
        EXPECT_EQ(WidthInstr(m, 25, {}), 111) << m;
    }
}

TEST(Catalogue, AddOnInstructionBoxFromItsVisibleParameters)
{
    const auto types = aoiTypes();
    const auto ci = captioned("Valve", types);
    // The instance tag counts as the first operand and the four visible parameters follow.
    // EnableIn is hidden and takes no number, so In1 is operand 2.
    EXPECT_EQ(ci.ParCount, 5);
    EXPECT_EQ(ci.InstrCaptions, (std::vector<QString>{"Two-way valve", "Valve", "In1", "In2", "IO1", "Out1"}));
    // A value line needs a required parameter that is not InOut. In1 and Out1 get one, In2 is
    // optional, and IO1 is required but InOut. That makes seven lines and a height of 11 + 91 =
    // 102.
    EXPECT_EQ(ci.ParamSlots, (std::vector<QString>{"", "Param(1)", "Param(2)", "HoldPVal(2)", "Param(3)", "Param(4)",
                                                   "Param(5)", "HoldPVal(5)"}));
    EXPECT_EQ(ci.ShowParVal, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(ci.InstrHeight, 102);
    EXPECT_EQ(WidthInstr("Valve", 25, types), 180);
    // An instruction named like a built-in takes the built-in's width, the
    // last built-in rows included.
    for (const auto &[name, width] : {std::pair{"MRP", 181}, {"FSC", 181}, {"MCL", 181}, {"MOV", 121}, {"XIC", 70}}) {
        TypeTables named = aoiTypes();
        // Index 1 is the Valve definition added by aoiTypes. Only its name changes; the parameter
        // rows still name Valve as their owner.
        named.AOIDefns[1][defnfield::Name] = QString::fromLatin1(name);
        EXPECT_EQ(WidthInstr(name, 25, named), width) << name;
    }
    EXPECT_EQ(drawerFor("Valve", types).kind, DrawerKind::AOIBox);
    EXPECT_EQ(drawerFor("XYZ", types).kind, DrawerKind::Unknown);
}

TEST(Catalogue, RequiredFieldThatIsNoBooleanCountsAsNotRequiredAndTheBoxGoesOn)
{
    // In1 loses its value line and nothing else: the parameters after it keep their lines and Out1
    // its value, so six lines remain instead of seven.
    const auto ci = captioned("Valve", aoiTypes(QStringLiteral("maybe")));
    EXPECT_EQ(ci.ParCount, 5);
    EXPECT_EQ(ci.ParamSlots, (std::vector<QString>{"", "Param(1)", "Param(2)", "Param(3)", "Param(4)", "Param(5)",
                                                   "HoldPVal(5)"}));
    EXPECT_EQ(ci.InstrHeight, 11 + 13 * 6);
    // Entry 2 is In1. The flag is read without regard to case, and "1" counts as true.
    EXPECT_TRUE(captioned("Valve", aoiTypes(QStringLiteral("TRUE"))).ShowParVal[2]);
    EXPECT_TRUE(captioned("Valve", aoiTypes(QStringLiteral("1"))).ShowParVal[2]);
}

TEST(Catalogue, CallInstructionsTakeTheirCountsFromTheCaller)
{
    CurrentInstruction jsr;
    jsr.CurCmd = "JSR";
    jsr.ParCount = 5;
    // Five operands make only four lines. The closing "1" matches the single Input Par caption,
    // and itself gets an empty caption and no line, so the height is 11 + 52 = 63.
    jsr.Param = {"", "Sub1", "a", "r1", "r2", "1"};
    OperandCaptions(jsr, {});
    InstrBoxHeight(jsr);
    EXPECT_EQ(jsr.InstrCaptions, (std::vector<QString>{"Jump To Subroutine", "Routine Name", "Input Par", "Return Par",
                                                       "Return Par", ""}));
    EXPECT_EQ(boxLines(jsr), 4);
    EXPECT_EQ(jsr.InstrHeight, 63);
    EXPECT_EQ(jsr.Param[1], "Sub1") << "the operands of a call are kept";

    CurrentInstruction sbr;
    sbr.CurCmd = "SBR";
    OperandCaptions(sbr, {});
    InstrBoxHeight(sbr);
    EXPECT_EQ(sbr.InstrHeight, 24);
    EXPECT_EQ(boxLines(sbr), 0);
    sbr.CurCmd = "RET";
    OperandCaptions(sbr, {});
    InstrBoxHeight(sbr);
    EXPECT_EQ(sbr.InstrHeight, 28);
}

TEST(Catalogue, CaptionsResetTheOperandsOfTheInstructionBefore)
{
    CurrentInstruction ci;
    // Four old operands against the three of TON: the lists must shrink as well as be overwritten,
    // or a stale operand would stay behind. JSR above is the contrast, as its operands survive.
    ci.Param = {"", "x", "y", "z", "w"};
    ci.CurCmd = "TON";
    OperandCaptions(ci, {});
    EXPECT_EQ(ci.Param, (std::vector<QString>{"", "?", "?", "?"}));
    EXPECT_EQ(ci.HoldPVal, (std::vector<QString>{"", "??", "??", "??"}));
}

TEST(Predicates, WidthsBoxesAndOperandClasses)
{
    struct Case {
        const char *m;
        int width;
        bool box;
    };
    for (const Case c : {Case{"XIC", 70, false}, {"OTE", 66, false}, {"END", 0, false}, {"ZQH", 0, false},
                         {"Branch", 45, false}, {"Branch Level", 40, false}, {"LES", 121, true}, {"GRT", 141, true},
                         {"LEQ", 161, true}, {"xic", 111, true}, {"", 111, true}, {"MRP", 181, true}}) {
        EXPECT_EQ(WidthInstr(c.m, 25, {}), c.width) << c.m;
        EXPECT_EQ(IsItBox(c.m), c.box) << c.m;
    }
    EXPECT_TRUE(IsItOneOperand("OTE"));
    EXPECT_FALSE(IsItNoOperand("OTE"));
    EXPECT_TRUE(IsItNoOperand("NOP"));
    EXPECT_FALSE(IsItOneOperand("NOP"));
    EXPECT_FALSE(IsItOneOperand("MOV"));
    // The comma guards against a lookup that searches for the text inside a comma-separated list,
    // where "XIC," would be found.
    EXPECT_FALSE(IsItOneOperand("XIC,"));
    EXPECT_TRUE(ValueVisible("ADD", 3));
    EXPECT_FALSE(ValueVisible("ADD", 4));
    EXPECT_FALSE(ValueVisible("SWPB", 2));
    EXPECT_TRUE(ValueVisible("AND", 1));
    // The two questions are not interchangeable: the catalogue gives AND a value for operand 1,
    // yet this lookup answers no when there is no routine name.
    EXPECT_FALSE(LookUpHasLine("AND", 1, {}, {}));
}

TEST(Predicates, ValueLinesOfAddOnCallsOnlyInsideAddOnRoutines)
{
    // Operand 1 is the instance tag and hidden parameters are skipped, so Speed is 2, Level 3 and
    // Link 4. Only Speed is required. The routine decides by being an Add-On one at all; it
    // belongs to Tank, not to the called Pump.
    TypeTables t;
    t.AOIPars.push_back(par("Pump", "Hidden", "false", "Input", "false"));
    t.AOIPars.push_back(par("Pump", "Speed", "true", "Input", "true"));
    t.AOIPars.push_back(par("Pump", "Level", "false", "Output", "true"));
    t.AOIPars.push_back(par("Pump", "Link", "false", "InOut", "true"));
    EXPECT_FALSE(LookUpHasLine("Pump", 2, t, "MainRoutine"));
    EXPECT_FALSE(LookUpHasLine("Pump", 1, t, "AOI_Tank_Logic"));
    EXPECT_TRUE(LookUpHasLine("Pump", 2, t, "AOI_Tank_Logic"));
    EXPECT_FALSE(LookUpHasLine("Pump", 3, t, "AOI_Tank_Logic"));
    EXPECT_FALSE(LookUpHasLine("Pump", 4, t, "AOI_Tank_Logic"));
    // A student's routine with "AOI_" inside its name is an ordinary one.
    for (const char *ordinary : {"Old_AOI_Test", "PumpAOI_2", "AOI_", "AOI_Tank"})
        EXPECT_FALSE(LookUpHasLine("Pump", 2, t, ordinary)) << ordinary;
}

// The instruction whose routine is open: only a name that begins with
// "AOI_" belongs to one, up to its last "_".
TEST(Predicates, TheInstructionOfARoutineNeedsTheLeadingPrefix)
{
    // An empty result means that the routine belongs to no instruction. In "AOI_Tank" the last
    // underscore is the one of the prefix, so no name lies between the two.
    const struct {
        const char *routine;
        const char *aoi;
    } cases[] = {
        {"AOI_Valve_Logic", "Valve"}, {"AOI_Valve_Ctl_Prescan", "Valve_Ctl"}, {"Old_AOI_Test", ""},
        {"PumpAOI_2", ""},           {"Old_AOI_Valve_Logic", ""},            {"AOI_", ""},
        {"AOI_Tank", ""},            {"MainRoutine", ""},                    {"aoi_Valve_Logic", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AOIOfRoutine(QString::fromLatin1(c.routine)), QString::fromLatin1(c.aoi)) << c.routine;
}

TEST(SlotLookup, KeysNameOperandsValuesAndTheOrderMode)
{
    CurrentInstruction ci;
    ci.Param = {"SWPB", "Src", "REVERSE", "Dest"};
    ci.HoldPVal = {"", "12", "??", "34"};
    ci.ParamSlots = {"", "Param(1)", "HoldPVal(1)", "SWPParam(2)"};
    struct Case {
        const char *key;
        const char *text;
    };
    // Keys must match exactly: another case, a leading zero, operand 0 or a number past the end
    // all give an empty text. Param(3) and HoldPVal(3) resolve although the slots don't list them.
    for (const Case c : {Case{"Param(1)", "Src"}, {"HoldPVal(1)", "12"}, {"SWPParam(2)", "REVERSE"},
                         {"Param(3)", "Dest"}, {"Param(4)", ""}, {"param(1)", ""}, {"Param(01)", ""},
                         {"Param(0)", ""}, {"HoldPVal(3)", "34"}})
        EXPECT_EQ(ReturnParam(ci, c.key), c.text) << c.key;
    // Without its slot the SWPParam key gives nothing, although Param still holds "REVERSE" at
    // index 2.
    ci.ParamSlots = {""};
    EXPECT_EQ(ReturnParam(ci, "SWPParam(2)"), "");
}

// The Dest line of a Clear box is keyed by its operand like every other box
// line, so the student selects it, types a tag into it and drops one on it;
// "P1" names no operand and resolves to nothing.
TEST(SlotLookup, AClearsDestLineNamesItsOperand)
{
    CurrentInstruction ci = captioned("CLR");
    EXPECT_EQ(ci.ParamSlots, (std::vector<QString>{"", "Param(1)", "HoldPVal(1)"}));
    // Set after captioned, which would otherwise replace the operand with its placeholder.
    ci.Param = {"CLR", "Level"};
    ci.HoldPVal = {"", "40"};
    EXPECT_EQ(ReturnParam(ci, ci.ParamSlots[1]), "Level");
    EXPECT_EQ(ReturnParam(ci, ci.ParamSlots[2]), "40");
    EXPECT_EQ(ReturnParam(ci, "P1"), "");
}
