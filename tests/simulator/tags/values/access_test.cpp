// Reads and writes of any tag text while the scan runs, and the output words
// they publish.

#include "valuesfixture.h"

#include "platform/ipc/sharedword.h"
#include "shared/words.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/bits.h"
#include "simulator/tags/values/forces.h"
#include "simulator/tags/values/valueaccess.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testwords.h"

#include <bit>

namespace varnholt::testing {
namespace {

class ScanAccessTest : public ValuesFixture {
protected:
    void SetUp() override
    {
        sim.ScanningIsOn = true;
        tag("D", "DINT", "5");
        tag("I", "INT", "-1");
        tag("S", "SINT", "-1");
        tag("R", "REAL", "-2.0");
        tag("B", "BOOL", "0");
        AddToListOfDTs(sim.Tags, "Arr", "DINT[4]");
        for (int i = 0; i < 4; ++i)
            tag(QStringLiteral("Arr[%1]").arg(i), "DINT", QString::number(i * 16));
        timer("T1", 5000, 1500);
        AddToListOfDTs(sim.Tags, "U", "PUMPS");
        tag("U.Speed", "INT", "12");
        // A timer inside an element of a structure array, its member's bits
        // four levels below the tag.
        AddToListOfDTs(sim.Tags, "V", "VALVES[2]");
        timer("V[1].Tm[1]", 100, 8);
        alias("AD", "D");
        alias("AT", "T1");
        alias("AA", "Arr");
        alias("AU", "U");
        alias("Lamp", "Local:2:O.Data.4");
        sim.IO.InputWords[1] = std::int32_t(0x80000001u);
        sim.IO.InputChannels[2] = 12.5f;
    }

    bool write(QString tag, QString value) { return SetTheVal(sim, tag, value); }
};

TEST_F(ScanAccessTest, ReadsOfEveryForm)
{
    sim.STATUSSCOLONFS = "1";
    const struct {
        const char *text;
        const char *value;
    } cases[] = {
        {"?", "0"},
        {"", "0"},
        {"2.50", "2.50"},
        {"16#FFFF_FFFF", "-1"},
        {"16#00FF", "255"},
        {"2#0101", "5"},
        {"8#17", "15"},
        {"Local:1:I.Data", "-2147483647"},
        {"Local:1:I.Data.31", "1"},
        {"Local:1:I.Data.32", ""},
        {"Local:x:I.Data", ""},
        {"Local:3:I.Data.2", "0"},
        {"Local:7:I.Ch2Data", "12.5"},
        {"D", "5"},
        {"D.0", "1"},
        {"D.1", "0"},
        {"D(C)", "5"},
        {"I.15", "1"},
        {"I.20", "1"},
        {"I.31", ""},
        {"S.7", "1"},
        {"S.0", "1"},
        {"R", "-2"},
        {"R.31", "1"},
        {"R.30", "1"},
        {"R.0", "0"},
        {"R.32", ""},
        {"B", "0"},
        {"Arr[2]", "32"},
        {"Arr[2].5", "1"},
        {"Arr[2].4", "0"},
        {"Arr[ 2]", "0"},
        {"T1.ACC", "1500"},
        {"T1.ACC.2", "1"},
        {"T1.ACC.0", "0"},
        {"T1.DN", "0"},
        {"T1", "0"},
        {"U.Speed", "12"},
        {"V[1].Tm[1].ACC", "8"},
        {"V[1].Tm[1].ACC.3", "1"},
        {"V[1].Tm[1].ACC.2", "0"},
        {"V[1].Tm[1].PRE.2", "1"},
        {"S:FS", "1"},
        {"AD", "5"},
        {"AD.2", "1"},
        {"AT.ACC", "1500"},
        {"AT.ACC.2", "1"},
        {"AA[2]", "32"},
        {"AU.Speed", "12"},
        {"Nowhere", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(read(c.text), c.value) << c.text;
    sim.IO.OutputWords[2] = 16;
    EXPECT_EQ(read("Lamp"), "1");
}

// A text whose index is a tag reads and writes the element the tag names
// at that moment; an index outside the list names nothing: it reads "0" and
// writes nothing.
TEST_F(ScanAccessTest, AnIndexTagPicksTheElementOfATextRead)
{
    tag("Ix", "DINT", "2");
    tag("Big", "DINT", "4");
    EXPECT_EQ(read("Arr[Ix]"), "32");
    EXPECT_EQ(read("Arr[Ix].5"), "1");
    EXPECT_TRUE(write("Arr[Ix]", "7"));
    EXPECT_EQ(read("Arr[2]"), "7");
    EXPECT_EQ(read("Arr[Big]"), "0");
    EXPECT_EQ(read("Arr[Big].1"), "0");
    const WriteOutcome refused = WriteTagValue(sim, "Arr[Big]", "9");
    EXPECT_EQ(refused.refusal, WriteRefusal::NoSuchElement);
    EXPECT_EQ(writeRefusalText(refused),
              "The index names no element of the list: the index Big in Arr[Big] is 4, but Arr has elements 0 to 3 only.");
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(read(QStringLiteral("Arr[%1]").arg(i)), "9");
}

TEST_F(ScanAccessTest, ReadWithTheScopeMarkFindsTheControllersTag)
{
    EXPECT_EQ(LookUpVal(sim, "D(C)"), "5");
}

TEST_F(ScanAccessTest, WritesConvertWithinEachType)
{
    const struct {
        const char *tag;
        const char *value;
        bool ok;
        const char *readBack; // of the tag, or of the word a bit belongs to
    } cases[] = {
        {"D", "16#00FF", true, "255"},
        {"D", "2#1111_1111_1111_1111_1111_1111_1111_1111", true, "-1"},
        {"D", "2147483648", true, "-2147483648"},
        {"D", "4294967296", true, "0"},
        {"D", "5000000000", true, "0"},
        {"D", "2.5", true, "2"},
        {"D", "3.5", true, "4"},
        {"D", "-2.5", true, "-2"},
        {"D", "abc", false, "-2"},
        {"I", "32768", true, "-32768"},
        {"I", "65535", true, "-1"},
        {"I", "65536", true, "0"},
        {"I", "65537", true, "0"},
        {"I", "-32769", true, "0"},
        {"S", "128", true, "-128"},
        {"S", "200", true, "-56"},
        {"S", "256", true, "0"},
        {"S", "-129", true, "0"},
        {"R", "16#3F80_0000", true, "1.0653532E+09"}, // the REAL shows its float exactly
        {"R", "0.1", true, "0.1"},
        {"R", "1e39", false, "0.1"},
        // 16777217 lies halfway between two floats: ties to even.
        {"R", "16777217", true, "16777216"},
        {"B", "True", true, "1"},
        {"B", "0", true, "0"},
        {"B", "7", true, "1"},
        {"B", "maybe", false, "1"},
        {"D", "5", true, "5"},
        {"D.31", "1", true, "-2147483643"},
        {"D.0", "True", true, "-2147483644"},
        {"S.7", "1", true, "-128"},
        {"T1.PRE", "3000", true, "3000"},
        {"T1.DN", "1", true, "1"},
        {"T1.ACC.2", "0", true, "1496"},
        {"V[1].Tm[1].ACC.0", "1", false, "8"}, // a bit of a timer inside a structure: no record has it
        {"V[1].Tm[1].ACC", "9", true, "9"},
        {"T1.XYZ", "1", false, "0"},
        {"T1", "1", false, "0"},
        {"Nowhere", "1", false, "0"},
        {"Arr[1]", "7", true, "7"},
        {"AA[3]", "9", true, "9"},
        {"AT.PRE", "42", true, "42"},
        {"AD.1", "1", true, "-2147483642"},
        {"AU.Speed", "-3", true, "-3"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(write(c.tag, c.value), c.ok) << c.tag << " = " << c.value;
        QString readTag = c.tag;
        if (hasNumericLastPart(readTag))
            readTag = withoutNumericLastPart(readTag);
        EXPECT_EQ(read(readTag), c.readBack) << c.tag << " = " << c.value;
    }
    EXPECT_EQ(read("T1.ACC"), "1496");
    EXPECT_EQ(read("Arr[3]"), "9");
    EXPECT_EQ(read("T1.PRE"), "42");
    EXPECT_EQ(read("D"), "-2147483642");
    const int r = sim.Tags.RealValues.find(kControllerScope, "R");
    EXPECT_EQ(sim.Tags.RealValues[r].Value, 16777216.0f);
}

// While the scan runs, a bit of a number member of a timer inside a
// structure names no record (its name is neither the text before the first
// nor before the last "."): the write stores nothing and says why, while the
// same bit of a timer of its own, and the whole inner member, are written.
TEST_F(ScanAccessTest, ABitOfATimerInsideAStructureIsNotWrittenByTheScan)
{
    const WriteOutcome refused = WriteTagValue(sim, "V[1].Tm[1].PRE.0", "1");
    EXPECT_EQ(refused.refusal, WriteRefusal::NoSuchBit);
    EXPECT_EQ(writeRefusalText(refused),
              "V[1].Tm[1].PRE.0 is a bit of V[1].Tm[1].PRE, a member of a timer, counter or control inside a "
              "structure, and such a bit can't be written by itself while the controller runs. Write the whole "
              "V[1].Tm[1].PRE instead.");
    EXPECT_EQ(read("V[1].Tm[1].PRE"), "100");
    EXPECT_EQ(WriteTagValue(sim, "V[1].Tm[1].PRE.0", "1", AliasReach::OwnOnly).refusal, WriteRefusal::NoSuchBit);
    EXPECT_EQ(read("V[1].Tm[1].PRE"), "100");
    EXPECT_TRUE(WriteTagValue(sim, "T1.PRE.0", "1").stored());
    EXPECT_TRUE(WriteTagValue(sim, "V[1].Tm[1].PRE", "101").stored());
    EXPECT_EQ(read("V[1].Tm[1].PRE.0"), "1");
    EXPECT_EQ(writeRefusalText(WriteTagValue(sim, "Nowhere.3", "1")), "No tag of that name was found in this scope.");
}

// The caller's value text ends as the decimal text the write used; its tag
// text keeps its "(C)", which still names the controller's tag.
TEST_F(ScanAccessTest, TheCallersTextsAfterAWrite)
{
    const struct {
        const char *tag;
        const char *value;
        bool ok;
        const char *valueAfter;
        const char *readBack; // of the tag text as the caller holds it afterwards
    } cases[] = {
        {"D", "16#00FF", true, "255", "255"},
        {"D", "2#1111_1111_1111_1111_1111_1111_1111_1111", true, "-1", "-1"},
        {"D(C)", "16#10", true, "16", "16"},
        {"D(C)", "12", true, "12", "12"},
        {"R", "16#3F80_0000", true, "1065353216", "1.0653532E+09"},
        {"D", "16#2_0000_0000", false, "?", "12"},
        {"T1.DN", "8#1", true, "1", "1"},
    };
    for (const auto &c : cases) {
        QString tag = QString::fromLatin1(c.tag);
        QString value = QString::fromLatin1(c.value);
        EXPECT_EQ(SetTheVal(sim, tag, value), c.ok) << c.tag << " = " << c.value;
        EXPECT_EQ(tag, QString::fromLatin1(c.tag)) << c.tag << " = " << c.value;
        EXPECT_EQ(value, QString::fromLatin1(c.valueAfter)) << c.tag << " = " << c.value;
        EXPECT_EQ(read(tag), c.readBack) << c.tag << " = " << c.value;
    }
    // A caller holding constant texts is served alike.
    EXPECT_TRUE(SetTheVal(sim, QStringLiteral("D"), QStringLiteral("16#0F")));
    EXPECT_EQ(read("D"), "15");
}

TEST_F(ScanAccessTest, WriteWithTheScopeMarkStoresARadixValueAsItsNumber)
{
    EXPECT_TRUE(SetTheVal(sim, "D(C)", "16#10"));
    EXPECT_EQ(read("D"), "16");
}

TEST_F(ScanAccessTest, ForcedInputsAndForcedBitsInInputWords)
{
    sim.ForcesEnabled = true;
    sim.Forces.InputForces.push_back({"Local:1:I.Data.3", "1"});
    EXPECT_FALSE(write("Local:1:I.Data.3", "0"));
    EXPECT_TRUE(write("Local:1:I.Data", "0"));
    EXPECT_EQ(sim.IO.InputWords[1], 8);
    sim.ForcesEnabled = false;
    EXPECT_TRUE(write("Local:1:I.Data.3", "0"));
    EXPECT_EQ(sim.IO.InputWords[1], 0);
}

TEST_F(ScanAccessTest, ForcedOutputsAreReadFromTheDatabase)
{
    ASSERT_TRUE(sim.conn.open(":memory:"));
    ASSERT_TRUE(createTagSchema(sim.conn));
    sim.ForcesEnabled = true;
    sim.Forces.OutputForces.push_back({"Local:2:O.Data.3", "1"});
    sim.IO.OutputWords[2] = 32;
    sim.IO.OutputWords[4] = 8;
    // No database open: the stored value reads "0" for the forced word's bits.
    EXPECT_EQ(read("Local:2:O.Data.5"), "0");
    EXPECT_EQ(read("Local:4:O.Data.3"), "1");
    EXPECT_EQ(LookUpBits(sim, "Local:2:O.Data.3"), "1");
    EXPECT_EQ(LookUpBits(sim, "Local:2:O.Data.5"), "1");
    EXPECT_EQ(LookUpIBits(sim, "Local:1:I.Data.0"), "1");
}

TEST_F(ScanAccessTest, AliasCycleEndsEveryWalk)
{
    // N7 stands for N7[0] and a second entry leads back.
    sim.Tags.Symbols.append("N7", "N7[0]");
    sim.Tags.Symbols.append("N7[0]", "N7");
    sim.Tags.Symbols.append("Loop.A", "Loop.B");
    sim.Tags.Symbols.append("Loop.B", "Loop.A");
    EXPECT_EQ(read("N7"), "0");
    EXPECT_EQ(read("N7[0].3"), "0");
    EXPECT_EQ(read("Loop.A.2"), "0");
    EXPECT_FALSE(write("N7", "1"));
    EXPECT_FALSE(write("Loop.A.PRE", "1"));
    EXPECT_EQ(LookupType(sim.Tags, "N7.5"), "DINT");
    QString forced = "N7";
    UpdateForceTables(sim.Forces, sim.Tags.Symbols, forced, "1");
    EXPECT_FALSE(AnyForcesInstalled(sim.Forces));
}

TEST_F(ScanAccessTest, ResolutionsFollowChangesOfTheTables)
{
    EXPECT_EQ(read("Late"), "0");
    EXPECT_FALSE(write("Late", "4"));
    tag("Late", "DINT", "3");
    EXPECT_EQ(read("Late"), "3");
    EXPECT_TRUE(write("Late", "4"));
    alias("NewAlias", "Late");
    EXPECT_EQ(read("NewAlias"), "4");
    AddToListOfDTs(sim.Tags, "Late", "INT"); // retyped: no INT entry of that name
    EXPECT_EQ(read("Late"), "0");
    AddToListOfDTs(sim.Tags, "Late", "DINT");
    DelArrayTag(sim.Tags, "Late");
    EXPECT_EQ(read("NewAlias"), "0");
    sim.Tags.Scope = "Prog";
    tag("Late", "DINT", "8");
    EXPECT_EQ(read("Late"), "8");
    sim.Tags.Scope.clear();
    EXPECT_EQ(read("Late"), "0");
}

TEST(BitHelpers, EdgesOfEachWidth)
{
    EXPECT_EQ(SetBitInLong(-5, 31), -5);
    EXPECT_EQ(SetBitInLong(5, 31), -2147483643);
    EXPECT_EQ(SetBitInLong(4, 0), 5);
    EXPECT_EQ(SetBitInLong(1, 32), std::nullopt);
    EXPECT_EQ(ClearBitInLong(-2147483643, 31), 5);
    EXPECT_EQ(SetBitInInteger(-1, 20), -1);
    EXPECT_EQ(SetBitInInteger(1, 20), std::nullopt);
    EXPECT_EQ(SetBitInInteger(3, 15), -32765);
    EXPECT_EQ(ClearBitInInteger(-1, 20), std::nullopt);
    EXPECT_EQ(SetBitInByte(5, 7), -123);
    EXPECT_EQ(ClearBitInByte(-123, 7), 5);
    EXPECT_EQ(SetBitInByte(-2, 0), -1);
    EXPECT_EQ(ClearBitInByte(-1, 0), -2);
    EXPECT_EQ(SetBitInByte(1, 8), std::nullopt);
    EXPECT_EQ(ClearBitInByte(1, 9), 1);
    EXPECT_EQ(ClearBitInByte(-1, 9), std::nullopt);
    // A SINT's bit changed gives the SINT's value, signed: not the 8-bit
    // pattern read unsigned (247, 128), which no SINT holds.
    EXPECT_EQ(ClearBitInByte(-1, 3), -9);
    EXPECT_EQ(SetBitInByte(0, 7), -128);
    EXPECT_EQ(ClearBitInByte(-9, 7), 119);
    EXPECT_EQ(BitOfSintText(5, 20), "0");
    EXPECT_EQ(BitOfIntText(-1, 31), std::nullopt);
}

class PublicationTest : public ScanAccessTest {
protected:
    void SetUp() override
    {
        ScanAccessTest::SetUp();
        sim.Words.setPrefix(m_words.prefix());
        sim.Words.OpenIOMaps();
    }
    std::uint32_t world(shared::WordId id)
    {
        const auto &info = shared::wordInfo(id);
        return platform::ipc::SharedWord::open(m_words.prefix(), info.name, info.size).load32();
    }

    testsupport::TestWordPrefix m_words;
    testsupport::ScriptedDialogs m_dialogs;
};

TEST_F(PublicationTest, OneWholeWordPerOutputWrite)
{
    EXPECT_TRUE(write("Local:2:O.Data.3", "1"));
    EXPECT_EQ(world(shared::WordId::O2), 8u);
    EXPECT_TRUE(write("Lamp", "1")); // through the alias
    EXPECT_EQ(world(shared::WordId::O2), 24u);
    EXPECT_TRUE(write("Local:8:O.Ch1Data", "4.5"));
    EXPECT_EQ(std::bit_cast<float>(world(shared::WordId::O8Ch1)), 4.5f);
    EXPECT_TRUE(write("Local:6:O.Data", "-1"));
    EXPECT_EQ(world(shared::WordId::O6), 0xFFFFFFFFu);

    // No shared word for slot 3, none for inputs, none after a failed write.
    EXPECT_TRUE(write("Local:3:O.Data", "77"));
    EXPECT_EQ(sim.IO.OutputWords[3], 77);
    EXPECT_TRUE(write("Local:7:I.Ch2Data", "12.25"));
    EXPECT_EQ(world(shared::WordId::I7Ch2), 0u);
    EXPECT_FALSE(write("Local:4:O.Data", "lots"));
    EXPECT_FALSE(write("Local:4:O.Data.40", "1"));
    EXPECT_EQ(world(shared::WordId::O4), 0u);

    // Cleared outputs come back whole on the next write.
    sim.Words.ClearOutputs();
    EXPECT_TRUE(write("Local:2:O.Data.0", "1"));
    EXPECT_EQ(world(shared::WordId::O2), 25u);
}

// A module text is read without regard to case: an alias whose target was
// typed in small letters writes, reads and publishes the same point.
TEST_F(PublicationTest, AModuleTextInAnyCaseNamesTheSamePoint)
{
    alias("SmallLamp", "local:2:o.data.4");
    const struct {
        const char *text, *value;
        shared::WordId word;
        std::uint32_t published;
    } cases[] = {
        {"SmallLamp", "1", shared::WordId::O2, 16u},
        {"local:2:o.data.5", "1", shared::WordId::O2, 48u},
        {"LOCAL:4:O.DATA", "7", shared::WordId::O4, 7u},
        {"local:8:o.ch2data", "2.5", shared::WordId::O8Ch2, std::bit_cast<std::uint32_t>(2.5f)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(write(c.text, c.value));
        EXPECT_EQ(world(c.word), c.published);
        EXPECT_EQ(read(c.text), QString::fromLatin1(c.value));
    }
    EXPECT_EQ(sim.IO.OutputWords[2], 48);
    EXPECT_EQ(read("Local:2:O.Data.4"), QStringLiteral("1"));
}

} // namespace
} // namespace varnholt::testing
