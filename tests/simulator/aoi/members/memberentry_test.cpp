// The entry rules of the two parameter dialogs and the rename of an entry
// in the rungs.

#include "simulator/aoi/members/memberentry.h"

#include "simulator/aoi/aoiprops.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/state/simulator.h"

#include <gtest/gtest.h>

namespace varnholt::aoi {
namespace {

// An empty result means the key is swallowed, as Enter (13) is, while Backspace (8) and Escape
// (27) pass. A blank or a dash becomes an underscore in both dialogs, and a dot only in
// Properties. Characters such as '#' pass unchanged, so the filter does not replace the check of
// the finished name.
TEST(MemberEntryRules, NameKeyFilter)
{
    struct Case {
        char16_t key;
        std::optional<char16_t> properties, fresh;
    };
    const std::vector<Case> cases{
        {u'A', u'A', u'A'}, {u'z', u'z', u'z'}, {u'7', u'7', u'7'}, {u'_', u'_', u'_'},
        {8, 8, 8},          {27, 27, 27},       {u'#', u'#', u'#'}, {u'(', u'(', u'('},
        {u'.', u'_', u'.'}, {u'-', u'_', u'_'}, {u' ', u'_', u'_'}, {13, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto p = filterNameKey(EntryDialog::Properties, QChar(c.key));
        const auto n = filterNameKey(EntryDialog::New, QChar(c.key));
        EXPECT_EQ(p ? std::optional<char16_t>(p->unicode()) : std::nullopt, c.properties) << int(c.key);
        EXPECT_EQ(n ? std::optional<char16_t>(n->unicode()) : std::nullopt, c.fresh) << int(c.key);
    }
}

TEST(MemberEntryRules, UsageAndRequiredTieTheCheckBoxes)
{
    // One set of boxes goes through all the steps, so each result depends on the state the step
    // before it left.
    FlagBoxes b;
    applyUsage(3, b); // InOut
    EXPECT_TRUE(b.required && b.visible && !b.requiredEnabled && !b.visibleEnabled);
    // The ticks set by InOut stay when the usage changes to Input; only the locks are worked out
    // anew. Visible remains locked because Required is still ticked.
    applyUsage(1, b); // Input afterwards: Required enabled, both kept, Visible locked while Required
    EXPECT_TRUE(b.required && b.visible && b.requiredEnabled && !b.visibleEnabled);
    // The tick is changed first and the rule applied after it, as applyRequired() reads the box.
    // Clearing Required frees Visible but does not clear it.
    b.required = false;
    applyRequired(1, b);
    EXPECT_TRUE(b.visible && b.visibleEnabled);
    b.required = true;
    applyRequired(2, b);
    EXPECT_TRUE(b.visible && !b.visibleEnabled);
    applyUsage(0, b); // Local Tag
    EXPECT_TRUE(!b.required && !b.visible && !b.requiredEnabled && !b.visibleEnabled);
    // Required is ticked by hand although a local tag has it locked. Visible must stay clear,
    // which it would not if the rule ran for usage 0 as well.
    b.required = true;
    applyRequired(0, b);
    EXPECT_FALSE(b.visible) << "the Required rule holds only for Input and Output";
}

TEST(MemberEntryRules, EveryUsageGreysOpenConfigurationAndALocalTagClearsIt)
{
    struct Case {
        int usage;
        OpenConfigurationBox before, after;
    };
    // Each pair is the tick, then whether the box can be used. Input and InOut lock the box but
    // keep its tick, a local tag loses the tick too, and -1 leaves both as they were.
    const std::vector<Case> cases{
        {0, {true, true}, {false, false}},   // Local Tag
        {1, {true, true}, {true, false}},    // Input
        {2, {false, true}, {false, false}},  // Output
        {3, {true, true}, {true, false}},    // InOut
        {-1, {true, true}, {true, true}},    // nothing picked
    };
    for (const Case &c : cases) {
        OpenConfigurationBox box = c.before;
        applyUsage(c.usage, box);
        EXPECT_EQ(box.checked, c.after.checked) << c.usage;
        EXPECT_EQ(box.enabled, c.after.enabled) << c.usage;
    }
}

TEST(MemberEntryRules, DataTypeGivesTheStyleList)
{
    struct Case {
        const char *label;
        EntryDialog dialog;
        // The texts reach one and the same box in turn, as the type field changes while someone
        // types. What an earlier type left in the list can thus affect the result.
        QStringList typed; // one after the other
        QStringList entries;
        // An index into the entries, with -1 for no choice. Decimal is 2 in the list of the
        // Properties dialog, which begins with Binary and Octal, and 0 in the shorter list of the
        // New dialog.
        int current;
        bool enabled;
    };
    const QStringList ints{"Binary", "Octal", "Decimal", "Hex", "ASCII"};
    const std::vector<Case> cases{
        {"typing DINT", EntryDialog::Properties, {"D", "DI", "DIN", "DINT"}, ints, 2, true},
        {"half typed", EntryDialog::Properties, {"D", "DI"}, ints, -1, false},
        {"REAL to DINT[4]", EntryDialog::Properties, {"REAL", "DINT[4]"}, ints, 2, true},
        {"real in lower case", EntryDialog::Properties, {"real"}, ints, -1, false},
        {"TIMER", EntryDialog::New, {"TIMER"}, {"Decimal", "Hex", "ASCII"}, -1, false},
        {"new REAL", EntryDialog::New, {"REAL"}, {"Float", "Exponential"}, 0, true},
        {"new DINT", EntryDialog::New, {"REAL", "DINT"}, {"Decimal", "Hex", "ASCII"}, 0, true},
        // A REAL array gets the REAL styles, never an integer style the
        // list still held from the type before.
        {"DINT to REAL[3]", EntryDialog::Properties, {"DINT", "REAL[3]"}, {"Float", "Exponential"}, 0, true},
        {"new DINT to REAL[3]", EntryDialog::New, {"DINT", "REAL[3]"}, {"Float", "Exponential"}, 0, true},
    };
    for (const Case &c : cases) {
        StyleBox box = initialStyles(c.dialog);
        for (const QString &t : c.typed)
            applyDataType(c.dialog, t, box);
        EXPECT_EQ(box.entries, c.entries) << c.label;
        EXPECT_EQ(box.current, c.current) << c.label;
        EXPECT_EQ(box.enabled, c.enabled) << c.label;
    }
}

// Both tables get an entry named Level one after the other, so the first fill can find only the
// local tag and the second has to choose between the two.
TEST(MemberEntryRules, FillPrefersTheParameter)
{
    TypeTables t;
    AOITagRow tag{};
    tag[aoitagfield::Owner] = QStringLiteral("Valve"), tag[aoitagfield::Name] = QStringLiteral("Level"), tag[aoitagfield::DataType] = QStringLiteral("DINT"),
    tag[aoitagfield::Dimensions] = QStringLiteral("4");
    t.AOITags.push_back(tag);
    MemberFill f = FillFromTables(t, QStringLiteral("Valve"), QStringLiteral("Level"));
    EXPECT_TRUE(f.local);
    // The table keeps base type and size apart; the fill joins "DINT" and "4" into the text the
    // dialog shows.
    EXPECT_EQ(f.dataType, u"DINT[4]");
    AOIParRow par{};
    par[parfield::Owner] = QStringLiteral("Valve"), par[parfield::Name] = QStringLiteral("Level"), par[parfield::DataType] = QStringLiteral("REAL"),
    par[parfield::Radix] = QStringLiteral("Exponential"), par[parfield::Required] = QStringLiteral("true"), par[parfield::Usage] = QStringLiteral("Input");
    t.AOIPars.push_back(par);
    f = FillFromTables(t, QStringLiteral("Valve"), QStringLiteral("Level"));
    EXPECT_FALSE(f.local);
    EXPECT_EQ(f.usage, u"Input");
    EXPECT_EQ(f.style, u"Exponential");
    EXPECT_TRUE(f.required);
    // The lookup is exact in case, so "level" finds neither of the two entries.
    EXPECT_FALSE(FillFromTables(t, QStringLiteral("Valve"), QStringLiteral("level")).found);
}

TEST(MemberEntryRules, RenameReachesOnlyThisInstructionAndItsInstances)
{
    Simulator sim;
    AOIRoutRow own{}, ownRung{}, other{}, otherRung{};
    own[routfield::Owner] = QStringLiteral("Valve"), own[routfield::Name] = QStringLiteral("Valve_Logic");
    // Count stands beside CountDone, so a plain text replacement would also damage the longer
    // name. The ADD uses Count twice, and both places must change.
    ownRung[routfield::RungText] = QStringLiteral("XIC(Count)XIC(CountDone)ADD(Count,1,Count);");
    other[routfield::Owner] = QStringLiteral("Pump"), other[routfield::Name] = QStringLiteral("Pump_Logic");
    otherRung[routfield::RungText] = QStringLiteral("XIC(Count);");
    for (const AOIRoutRow &r : {own, ownRung, other, otherRung})
        sim.Types.AOIRouts.push_back(r);
    ProgRow prog{}, logic{}, logicRung{}, main{}, mainRung{}, longer{}, longerRung{}, spare{};
    prog[progfield::ProgName] = QStringLiteral("MainProgram");
    logic[progfield::RoutName] = QStringLiteral("AOI_Valve_Logic");
    // Inside the instruction's logic a bare Count is the member, also within the expression of the
    // CPT. Tank.Count is a member of another tag and stays.
    logicRung[progfield::RungText] = QStringLiteral("XIC(Count)XIC(Tank.Count)CPT(x,Count+1);");
    main[progfield::RoutName] = QStringLiteral("MainRoutine");
    // Outside the instruction a bare Count is some other tag. Only the reference through Inst
    // follows, as Inst is an instance of Valve, while P1 belongs to Pump.
    mainRung[progfield::RungText] = QStringLiteral("XIC(Count)MOV(Inst.Count,x)MOV(Inst.CountDone,y)MOV(P1.Count,z);");
    // The logic of an instruction whose name begins like this one's.
    longer[progfield::RoutName] = QStringLiteral("AOI_Valve_Tank_Logic");
    longerRung[progfield::RungText] = QStringLiteral("XIC(Count);");
    for (const ProgRow &r : {prog, logic, logicRung, main, mainRung, longer, longerRung, spare})
        sim.ProgData.push_back(r);
    // Loaded before the rename, so that the grid holds the old names and the rename itself has to
    // bring it up to date.
    LoadLADS(sim); // the grid of the open project
    PropRow inst{}, pump{};
    inst[propfield::Aoi] = QStringLiteral("Valve"), inst[propfield::Instance] = QStringLiteral("Inst");
    pump[propfield::Aoi] = QStringLiteral("Pump"), pump[propfield::Instance] = QStringLiteral("P1");
    // These records tell which instruction an instance belongs to, and so which dotted references
    // the rename may touch.
    sim.AOIProps.push_back(inst);
    sim.AOIProps.push_back(pump);

    renameInRungs(sim, QStringLiteral("Valve"), QStringLiteral("Count"), QStringLiteral("Cnt"));
    // Row 0 is there before the first append, so the four rows added above are 1 to 4 and the rung
    // of Valve is row 2. The program rows are counted in the same way.
    EXPECT_EQ(sim.Types.AOIRouts[2][routfield::RungText], u"XIC(Cnt)XIC(CountDone)ADD(Cnt,1,Cnt);");
    EXPECT_EQ(sim.Types.AOIRouts[4][routfield::RungText], u"XIC(Count);");
    EXPECT_EQ(sim.ProgData[3][progfield::RungText], u"XIC(Cnt)XIC(Tank.Count)CPT(x,Cnt+1);");
    EXPECT_EQ(sim.ProgData[5][progfield::RungText], u"XIC(Count)MOV(Inst.Cnt,x)MOV(Inst.CountDone,y)MOV(P1.Count,z);");
    EXPECT_EQ(sim.ProgData[7][progfield::RungText], u"XIC(Count);") << "Valve_Tank's logic";
    // The element grid the ladder draws says what the rewritten rungs say:
    // the same as a grid split from them afresh.
    const auto cells = [&sim] {
        QStringList out;
        const LadderGrid &grid = sim.Routines.LADS;
        // Programs and routines are counted from 1, rungs from 0.
        for (int p = 1; p <= grid.programCount(); ++p)
            for (int r = 1; r <= grid.routineCount(p); ++r)
                for (int g = 0; g < grid.rungCount(p, r); ++g)
                    if (const LadderRung *rung = grid.rung(p, r, g))
                        out << QStringList(rung->cells.begin(), rung->cells.end()).join(u'|');
        return out;
    };
    // Taken before the grid is loaded again, since the reload below overwrites it. The two checks
    // that follow make sure the list has content, because two empty lists would compare equal too.
    const QStringList renamed = cells();
    EXPECT_TRUE(renamed.join(u' ').contains(u"Inst.Cnt"));
    EXPECT_TRUE(renamed.join(u' ').contains(u"Tank.Count"));
    LoadLADS(sim);
    EXPECT_EQ(renamed, cells());
}

// Names renamed together: Speed and Done swap, and each reference keeps
// naming the member it named; the aliases a call binds for Inst's members
// follow, another instance's and another tag's stay.
TEST(MemberEntryRules, RenamesTogetherKeepTheirMembersAndTheCallsAliases)
{
    Simulator sim;
    ProgRow prog{}, logic{}, logicRung{}, main{}, mainRung{}, spare{};
    prog[progfield::ProgName] = QStringLiteral("MainProgram");
    logic[progfield::RoutName] = QStringLiteral("AOI_Valve_Logic");
    // Done one after the other, Speed to Done and then Done to Speed, the renames would turn this
    // into MOV(Speed,Speed). Each name has to be looked up in the map once, from the original
    // text.
    logicRung[progfield::RungText] = QStringLiteral("MOV(Speed,Done);");
    main[progfield::RoutName] = QStringLiteral("MainRoutine");
    mainRung[progfield::RungText] = QStringLiteral("Valve(Inst,Raw,Eng)MOV(Inst.Speed,x)MOV(Inst.Done,y)MOV(P1.Speed,z);");
    for (const ProgRow &r : {prog, logic, logicRung, main, mainRung, spare})
        sim.ProgData.push_back(r);
    LoadLADS(sim);
    PropRow inst{}, pump{};
    inst[propfield::Aoi] = QStringLiteral("Valve"), inst[propfield::Instance] = QStringLiteral("Inst");
    pump[propfield::Aoi] = QStringLiteral("Pump"), pump[propfield::Instance] = QStringLiteral("P1");
    sim.AOIProps.push_back(inst);
    sim.AOIProps.push_back(pump);
    sim.Tags.Symbols.append(QStringLiteral("Inst.Speed"), QStringLiteral("Raw"));
    sim.Tags.Symbols.append(QStringLiteral("Inst.Done"), QStringLiteral("Eng"));
    // Here the renamed member is the base of another tag's alias, with a bit number behind it. The
    // name in the middle changes and the ".3" stays.
    sim.Tags.Symbols.append(QStringLiteral("Other.In"), QStringLiteral("Inst.Speed.3"));
    sim.Tags.Symbols.append(QStringLiteral("P1.Speed"), QStringLiteral("Raw"));

    renameInRungs(sim, QStringLiteral("Valve"),
                  std::map<QString, QString>{{QStringLiteral("Speed"), QStringLiteral("Done")},
                                             {QStringLiteral("Done"), QStringLiteral("Speed")}});
    EXPECT_EQ(sim.ProgData[3][progfield::RungText].toStdString(), "MOV(Done,Speed);");
    EXPECT_EQ(sim.ProgData[5][progfield::RungText].toStdString(),
              "Valve(Inst,Raw,Eng)MOV(Inst.Done,x)MOV(Inst.Speed,y)MOV(P1.Speed,z);");
    QStringList aliases;
    // Entry 0 is left out, and spare() is the first index past the filled ones.
    for (int i = 1; i < sim.Tags.Symbols.spare(); ++i)
        aliases << sim.Tags.Symbols[i].AliasName + u'>' + sim.Tags.Symbols[i].BaseTag;
    EXPECT_EQ(aliases.join(u' ').toStdString(), "Inst.Done>Raw Inst.Speed>Eng Other.In>Inst.Done.3 P1.Speed>Raw");
    EXPECT_EQ(sim.Tags.Symbols.byAlias(QStringLiteral("Inst.Done")).size(), 1u) << "the index follows";
    // Program 1, its second routine and first rung: MainRoutine comes after AOI_Valve_Logic.
    const LadderRung *rung = sim.Routines.LADS.rung(1, 2, 0);
    ASSERT_NE(rung, nullptr);
    // The first cell is skipped. Each of the others holds one instruction with its operands,
    // joined by commas.
    EXPECT_EQ(QStringList(rung->cells.begin() + 1, rung->cells.end()).join(u'|').toStdString(),
              "Valve,Inst,Raw,Eng|MOV,Inst.Done,x|MOV,Inst.Speed,y|MOV,P1.Speed,z");
}

} // namespace
} // namespace varnholt::aoi
