#include "simulator/ladder/model/aoicalls.h"

#include "ladderfixture.h"
#include "simulator/tags/values/ladderhooks.h"

#include <gtest/gtest.h>

using namespace varnholt;
using laddertest::ProgBuilder;
using laddertest::rungElements;

namespace {

void addAOI(Simulator &sim, const QString &name, const QString &description)
{
    AOIDefnRow row;
    row[defnfield::Name] = name;
    row[defnfield::Description] = description;
    sim.Types.AOIDefns.push_back(row);
}

struct Entry {
    QString text;
    QString key;
    int image;
};

class AOICalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        addAOI(sim, "MixTank", "Mixes a tank");
        addAOI(sim, "TO", "An instruction named like the start of TON");
        addAOI(sim, "Unused", "");
        ProgBuilder(sim)
            .program("MainProgram")
            .routine("MainRoutine")
            .rung("XIC(a);")
            .rung("MixTank(Tank_1,?);")
            .rung("TON(T1,1000,0)MixTank(?,x);")
            .rung("MixTank(Tank_2,y);")
            .rung("TO(Inst,1);")
            .rung("MixTank(Tank_1,z);")
            .rung("MixTank(Tank_10,w);")
            .load();
    }

    std::vector<Entry> entries() const
    {
        std::vector<Entry> out;
        for (std::size_t i = 1; i < sim.Routines.DataContext.entries.size(); ++i) {
            const DataContextEntry &e = sim.Routines.DataContext.entries[i];
            out.push_back({e.text, e.key, e.image});
        }
        return out;
    }

    Simulator sim;
};

TEST_F(AOICalls, MakeAOIListGroupsCallsByTag)
{
    MakeAOIList(sim, 1);
    const std::vector<Entry> expected{
        {"MixTank <definition>", "", 18},
        {"Tank_1 (MainProgram)[1]", "a001", 19},
        {"Tank_1 (MainProgram)[2]", "a002", 19},
        {"Tank_10 (MainProgram)", "a003", 19},
        {"Tank_2 (MainProgram)", "a004", 19},
    };
    const std::vector<Entry> got = entries();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, expected[i].text);
        EXPECT_EQ(got[i].key, expected[i].key);
        EXPECT_EQ(got[i].image, expected[i].image);
    }
    EXPECT_EQ(sim.Routines.DataContext.selected, 1);
    const auto &records = sim.Routines.AOIInstances;
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0], AOICallRecord{});
    const struct {
        const char *tag;
        const char *callNo;
        int rung;
    } rows[] = {{"Tank_1", "[1]", 1}, {"Tank_1", "[2]", 5}, {"Tank_10", "", 6}, {"Tank_2", "", 3}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const AOICallRecord &r = records[std::size_t(i) + 1];
        EXPECT_EQ(r.AOIName, QStringLiteral("MixTank"));
        EXPECT_EQ(r.TagName, QString::fromUtf8(rows[i].tag));
        EXPECT_EQ(r.CallNo, QString::fromUtf8(rows[i].callNo));
        EXPECT_EQ(r.Prog, 1);
        EXPECT_EQ(r.Rout, 1);
        EXPECT_EQ(r.Rung, rows[i].rung);
        EXPECT_EQ(r.Elem, 1);
        EXPECT_EQ(r.Description, QStringLiteral("Mixes a tank"));
    }
    // The list without the selector has the same records.
    const auto withSelector = records;
    sim.Routines.DataContext = {};
    MakeAOIList2(sim, 1);
    EXPECT_EQ(sim.Routines.AOIInstances, withSelector);
    EXPECT_TRUE(sim.Routines.DataContext.entries.empty());
}

TEST_F(AOICalls, NoCallsAndBadIndex)
{
    MakeAOIList(sim, 3);
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries()[0].text, QStringLiteral("Unused <definition>"));
    EXPECT_EQ(sim.Routines.AOIInstances.size(), 1u);
    MakeAOIList(sim, 0);
    EXPECT_EQ(entries().size(), 1u); // selector left alone
    EXPECT_EQ(sim.Routines.AOIInstances.size(), 1u);
}

// A call is the whole mnemonic: TO is not called by TON.
TEST_F(AOICalls, MakeAllAOIListWalksBackwardsAndMatchesWholeMnemonics)
{
    MakeAllAOIList(sim);
    QStringList got;
    for (std::size_t i = 1; i < sim.Routines.AllAOIInstances.size(); ++i) {
        const AOICallRecord &r = sim.Routines.AllAOIInstances[i];
        got << QStringLiteral("%1 %2 %3.%4").arg(r.AOIName, r.TagName).arg(r.Rung).arg(r.Elem);
    }
    EXPECT_EQ(got, (QStringList{"MixTank Tank_10 6.1", "MixTank Tank_1 5.1", "TO Inst 4.1", "MixTank Tank_2 3.1",
                                "MixTank ? 2.2", "MixTank Tank_1 1.1"}));
    EXPECT_EQ(sim.Routines.AllAOIInstances[3].Description, QStringLiteral("An instruction named like the start of TON"));
    EXPECT_TRUE(isAOICall("TO,Inst,1", "TO"));
    EXPECT_FALSE(isAOICall("TON,T1,1000,0", "TO"));
    EXPECT_FALSE(isAOICall("XIC,a", ""));

    Simulator bare;
    AOICallRecord old;
    old.AOIName = "X";
    bare.Routines.AllAOIInstances.push_back(old);
    MakeAllAOIList(bare); // no definitions: left as it was
    EXPECT_EQ(bare.Routines.AllAOIInstances.size(), 2u);
}

TEST_F(AOICalls, MakeParRefsOneRecordPerOperand)
{
    MakeParRefs(sim, "T1");
    MakeParRefs(sim, "");
    const auto &refs = sim.Routines.ParRefs;
    ASSERT_EQ(refs.size(), 4u);
    QStringList operands;
    for (std::size_t i = 1; i < refs.size(); ++i) {
        EXPECT_EQ(refs[i].TagName, QStringLiteral("T1"));
        EXPECT_EQ(refs[i].Mnemonic, QStringLiteral("TON"));
        EXPECT_EQ(refs[i].Rung, 2);
        EXPECT_TRUE(refs[i].AOIName.isEmpty());
        operands << refs[i].Operand;
    }
    EXPECT_EQ(operands, (QStringList{"T1", "1000", "0"}));
}

TEST_F(AOICalls, IsItUsedLooksAtTheOpenRoutine)
{
    sim.Routines.ProgNo = 1;
    sim.Routines.RoutNo = 1;
    EXPECT_TRUE(IsItUsed(sim, "Tank_2"));
    EXPECT_FALSE(IsItUsed(sim, "Tank_3"));
    sim.Routines.RoutNo = 2;
    EXPECT_FALSE(IsItUsed(sim, "Tank_2"));
}

TEST_F(AOICalls, NewAOINameRenamesOnlyThatInstruction)
{
    AOIParRow par;
    par[parfield::Owner] = "TO";
    sim.Types.AOIPars.push_back(par);
    AOITagRow other;
    other[aoitagfield::Owner] = "TOX";
    sim.Types.AOITags.push_back(other);
    // Each renamed call is split again into the current instruction.
    struct Splits : LadderGridStandIn {
        std::vector<LadderElementRef> at;
        void SplitInstr(const LadderElementRef &ref) override { at.push_back(ref); }
    } hooks;
    sim.Ladder = &hooks;
    NewAOIName(sim, "TO", "Tx");
    sim.Ladder = nullptr;
    EXPECT_EQ(hooks.at, (std::vector<LadderElementRef>{{1, 1, 4, 1}})) << "the one call of TO, not TON's";
    EXPECT_EQ(sim.Types.AOIDefns[2][defnfield::Name], QStringLiteral("Tx"));
    EXPECT_EQ(sim.Types.AOIDefns[1][defnfield::Name], QStringLiteral("MixTank"));
    EXPECT_EQ(sim.Types.AOIPars.back()[parfield::Owner], QStringLiteral("Tx"));
    EXPECT_EQ(sim.Types.AOITags.back()[aoitagfield::Owner], QStringLiteral("TOX"));
    EXPECT_EQ(sim.ProgData[6][progfield::RungText], QStringLiteral("Tx(Inst,1);"));
    EXPECT_EQ(sim.ProgData[4][progfield::RungText], QStringLiteral("TON(T1,1000,0)MixTank(?,x);"));
    EXPECT_EQ(rungElements(sim, 1, 1, 4), QStringLiteral("Tx,Inst,1"));
    EXPECT_EQ(rungElements(sim, 1, 1, 2), QStringLiteral("TON,T1,1000,0 | MixTank,?,x"));
}

TEST_F(AOICalls, GoToTheSelectedCall)
{
    MakeAOIList(sim, 1);
    EXPECT_FALSE(GoToContextCall(sim)); // the definition entry
    sim.Routines.DataContext.selected = 3;
    ASSERT_TRUE(selectedContextCall(sim));
    EXPECT_TRUE(GoToContextCall(sim));
    EXPECT_EQ(sim.Routines.RungSel, 5);
    EXPECT_EQ(sim.Routines.InstrSel, 1);
    EXPECT_EQ(sim.Routines.Organizer.CurrentRout, 1);
    EXPECT_EQ(sim.Routines.Organizer.LatestRout, QStringLiteral("MainRoutine"));
}

TEST(AOIListKeys, HundredthEntry)
{
    Simulator sim;
    addAOI(sim, "Mix", "");
    ProgBuilder b(sim);
    b.program("P").routine("R");
    for (int i = 1; i <= 100; ++i)
        b.rung(QStringLiteral("Mix(T%1);").arg(i, 3, 10, QLatin1Char('0')));
    b.load();
    MakeAOIList(sim, 1);
    const auto &e = sim.Routines.DataContext.entries;
    ASSERT_EQ(e.size(), 102u);
    EXPECT_EQ(e[10].key, QStringLiteral("a009"));
    EXPECT_EQ(e[101].key, QStringLiteral("a100"));
    EXPECT_EQ(e[101].text, QStringLiteral("T100 (MainProgram)"));
}

TEST(BubbleSort, TextOrderByCharacterCode)
{
    QStringList list{"10", "9", "100"};
    BubbleSort(list);
    EXPECT_EQ(list, (QStringList{"10", "100", "9"}));
    QStringList mixed{"b", "B", "a", "A"};
    BubbleSort(mixed);
    EXPECT_EQ(mixed, (QStringList{"A", "B", "a", "b"}));
}

} // namespace
