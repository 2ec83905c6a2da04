// Values entered offline reach the tag database: bit rows, aliases, base
// tags, ladder presets; and the store outside the scan keeps every copy in step.

#include "valuesfixture.h"

#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/arrays.h"
#include "simulator/tags/values/dbvalues.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/valueaccess.h"
#include "tests/support/tagdbfixture.h"
#include "tests/support/tempfolder.h"

namespace varnholt::testing {
namespace {

const QString kCtrl = kControllerScope;

// The fixture's database and the simulator's connection are one file.
class EnterValueTest : public SimulatorDbFixture {
protected:
    void SetUp() override
    {
        SimulatorDbFixture::SetUp();
        sim.Ladder = &grid;
    }

    // A row with its parent column set (level 1 and deeper).
    void child(int level, const QString &path, const QString &parent, const QString &value,
               const QString &type = QString())
    {
        RowSpec columns{{"ProgName", kCtrl}, {"Value", value}, {"Name", path}};
        if (!type.isEmpty())
            columns["DataType"] = type;
        addRow(level, path, columns);
        const TagTable &t = tagTable(level);
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(t.table, t.parentColumn(), t.pathColumn),
                            {parent, path}));
    }

    // An integer row at level with its bit rows one level down, given in
    // reverse order and without sort keys, so only their numbers tell them apart.
    void integer(int level, const QString &path, const QString &type, int width, const QString &parent = QString(),
                 const QString &base = QString())
    {
        if (level == 0)
            addRow(0, path, {{"ProgName", kCtrl}, {"DataType", type}, {"Value", "0"}, {"BaseTag", base}});
        else
            child(level, path, parent, "0", type);
        for (int n = width - 1; n >= 0; --n) {
            const QString bit = path + "." + QString::number(n);
            child(level + 1, bit, path, "0", "BOOL");
            ASSERT_TRUE(db.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 = ?")
                                    .arg(tagTable(level + 1).table, tagTable(level + 1).column(u"Name"),
                                         tagTable(level + 1).pathColumn),
                                {bit}));
        }
    }

    QString value(int level, const QString &path) { return columnOf(level, path, "Value", kCtrl); }
    QString bits(int level, const QString &path, int width)
    {
        QString out;
        for (int n = width - 1; n >= 0; --n)
            out += value(level, path + "." + QString::number(n));
        return out;
    }

    LadderGridStandIn grid;
};

TEST_F(EnterValueTest, IntegerBitRowsFollowTheValueByBitNumber)
{
    integer(0, "D", "DINT", 32);
    const struct {
        const char *entered;
        const char *stored;
        const char *bits;
    } cases[] = {
        {"5", "5", "00000000000000000000000000000101"},
        {"-1", "-1", "11111111111111111111111111111111"},
        {"-2147483648", "-2147483648", "10000000000000000000000000000000"},
        {"007", "7", "00000000000000000000000000000111"},
        {"?", "?", "00000000000000000000000000000000"},
        {"2147483648", "2147483648", "00000000000000000000000000000000"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(EnterValue(sim, c.entered, "D", "DINT", kCtrl));
        EXPECT_EQ(value(0, "D"), c.stored) << c.entered;
        EXPECT_EQ(bits(1, "D", 32), c.bits) << c.entered;
    }
}

TEST_F(EnterValueTest, ABitRewritesItsWordAtEveryLevelIncludingTheDeepest)
{
    integer(0, "I", "INT", 16);
    ASSERT_TRUE(EnterValue(sim, "1", "I.15", "BOOL", kCtrl));
    EXPECT_EQ(value(0, "I"), "-32768");
    ASSERT_TRUE(EnterValue(sim, "1", "I.0", "BOOL", kCtrl));
    EXPECT_EQ(value(0, "I"), "-32767");

    // A DINT on level 4 keeps its bit rows on level 5.
    addRow(0, "U", {{"ProgName", kCtrl}, {"DataType", "OUTER"}});
    child(1, "U.A", "U", "", "MID");
    child(2, "U.A.B", "U.A", "", "INNER");
    child(3, "U.A.B.C", "U.A.B", "", "LEAF");
    integer(4, "U.A.B.C.D", "DINT", 32, "U.A.B.C");
    ASSERT_TRUE(EnterValue(sim, "6", "U.A.B.C.D", "DINT", kCtrl));
    EXPECT_EQ(value(4, "U.A.B.C.D"), "6");
    EXPECT_EQ(bits(5, "U.A.B.C.D", 4), "0110");
    ASSERT_TRUE(EnterValue(sim, "1", "U.A.B.C.D.31", "BOOL", kCtrl));
    EXPECT_EQ(value(4, "U.A.B.C.D"), "-2147483642");
}

TEST_F(EnterValueTest, AnAliasPairStaysInStep)
{
    integer(0, "D", "DINT", 32);
    integer(0, "E", "DINT", 32, QString(), "D");
    ASSERT_TRUE(EnterValue(sim, "5", "D", "DINT", kCtrl));
    EXPECT_EQ(value(0, "E"), "5");
    EXPECT_EQ(bits(1, "E", 4), "0101");

    // Entered through a member of an alias, the base tag follows.
    addRow(0, "T", {{"ProgName", kCtrl}, {"DataType", "TIMER"}});
    child(1, "T.PRE", "T", "0", "DINT");
    addRow(0, "A1", {{"ProgName", kCtrl}, {"DataType", "TIMER"}, {"BaseTag", "T"}});
    child(1, "A1.PRE", "A1", "0", "DINT");
    AddToListOfDTs(sim.Tags, "T", "TIMER");
    ASSERT_TRUE(EnterValue(sim, "250", "A1.PRE", "DINT", kCtrl));
    EXPECT_EQ(value(1, "A1.PRE"), "250");
    EXPECT_EQ(value(1, "T.PRE"), "250");
}

TEST_F(EnterValueTest, AnAliasOfABitCarriesIntoTheWord)
{
    const struct {
        const char *v;
        const char *before;
        int bit;
        const char *after;
        const char *type = "DINT";
    } cases[] = {
        {"1", "8", 5, "40"},
        {"0", "40", 5, "8"},
        {"1", "", 3, "8"},
        {"0", "", 3, ""},
        {"0", "?", 3, "?"},
        {"1", "5", 31, "-2147483643"},
        {"1", "-5", 31, "-5"},
        {"0", "-2147483643", 31, "5"},
        {"0", "5", 31, "5"},
        {"1", "", 31, "-2147483648"},
        // The word as the loader writes it in each radix, and in the
        // unsigned form a store may leave: read as its bit pattern.
        {"1", "2#0000_0000_0000_0000_0000_0000_0000_1000", 5, "40"},
        {"0", "2#1000_0000_0000_0000_0000_0000_0000_1000", 31, "8"},
        {"1", "2#0000_0000_0000_0000_0000_0000_0000_0000", 3, "8"},
        {"1", "16#0000_0008", 5, "40"},
        {"0", "16#FFFF_FFFF", 0, "-2"},
        {"1", "8#00_000_000_010", 5, "40"},
        {"0", "4294967295", 0, "-2"},
        {"1", " 8 ", 5, "40"},
        {"1", "16#7FFF", 15, "-1", "INT"},
        {"0", "2#1000_0000_0000_0001", 0, "-32768", "INT"},
        {"1", "16#80", 0, "-127", "SINT"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(db.exec("DELETE FROM Table00"));
        ASSERT_TRUE(db.exec("DELETE FROM Table01"));
        const QString bit = QStringLiteral("W.%1").arg(c.bit);
        addRow(0, "W", {{"ProgName", kCtrl}, {"DataType", c.type}, {"Value", c.before}});
        child(1, bit, "W", "0", "BOOL");
        addRow(0, "A", {{"ProgName", kCtrl}, {"DataType", "BOOL"}, {"BaseTag", bit}, {"Value", "0"}});
        ASSERT_TRUE(EnterValue(sim, c.v, "A", "BOOL", kCtrl));
        EXPECT_EQ(value(1, bit), c.v) << c.v << " " << c.before << " bit " << c.bit;
        EXPECT_EQ(value(0, "W"), c.after) << c.v << " " << c.before << " bit " << c.bit;
    }

    // A word that holds no number is refused, never taken as 0.
    for (const char *unreadable : {"abc", "2#0102"}) {
        ASSERT_TRUE(db.exec("DELETE FROM Table00"));
        ASSERT_TRUE(db.exec("DELETE FROM Table01"));
        addRow(0, "W", {{"ProgName", kCtrl}, {"DataType", "DINT"}, {"Value", unreadable}});
        child(1, "W.3", "W", "0", "BOOL");
        addRow(0, "A", {{"ProgName", kCtrl}, {"DataType", "BOOL"}, {"BaseTag", "W.3"}, {"Value", "0"}});
        EXPECT_FALSE(EnterValue(sim, "1", "A", "BOOL", kCtrl)) << unreadable;
        EXPECT_EQ(value(0, "W"), unreadable);
    }
}

// An alias of a bit follows its word when the word is entered, from any
// scope that sees the word; an alias of another word's bit stays.
TEST_F(EnterValueTest, TheAliasesOfAWordsBitsFollowTheWord)
{
    integer(0, "Flags", "DINT", 32);
    integer(0, "Flags2", "DINT", 32);
    addRow(0, "CB", {{"ProgName", kCtrl}, {"DataType", "BOOL"}, {"BaseTag", "Flags.3"}, {"Value", "0"}});
    addRow(0, "PB", {{"ProgName", "MainProgram"}, {"DataType", "BOOL"}, {"BaseTag", "Flags.4(C)"}, {"Value", "0"}});
    addRow(0, "OB", {{"ProgName", kCtrl}, {"DataType", "BOOL"}, {"BaseTag", "Flags2.3"}, {"Value", "0"}});
    const auto program = [&](const QString &path) { return columnOf(0, path, "Value", "MainProgram"); };

    ASSERT_TRUE(EnterValue(sim, "-1", "Flags", "DINT", kCtrl));
    EXPECT_EQ(value(0, "CB"), "1");
    EXPECT_EQ(program("PB"), "1");
    EXPECT_EQ(value(0, "OB"), "0");
    ASSERT_TRUE(EnterValue(sim, "0", "Flags", "DINT", kCtrl));
    EXPECT_EQ(value(0, "CB"), "0");
    EXPECT_EQ(program("PB"), "0");
    ASSERT_TRUE(EnterValue(sim, "16", "Flags", "DINT", kCtrl));
    EXPECT_EQ(value(0, "CB"), "0");
    EXPECT_EQ(program("PB"), "1");
    EXPECT_EQ(value(0, "Flags"), "16") << "the aliases give nothing back to the word";
}

TEST_F(EnterValueTest, APresetFillsItsUnsetOperandFirst)
{
    AddToListOfDTs(sim.Tags, "T", "TIMER");
    AddToListOfDTs(sim.Tags, "Box", "TIMERBOX"); // a user type whose name holds TIMER
    grid.grid[{1, 1, 0, 1}] = "TON,T,?,?";
    grid.grid[{1, 1, 0, 2}] = "TON,Box,?,?";
    addRow(0, "T", {{"ProgName", kCtrl}, {"DataType", "TIMER"}});
    child(1, "T.PRE", "T", "0", "DINT");
    ASSERT_TRUE(EnterValue(sim, "5000", "T.PRE", "DINT", kCtrl));
    EXPECT_EQ(grid.grid[(LadderElementRef{1, 1, 0, 1})], "TON,T,5000,?");
    EXPECT_EQ(value(1, "T.PRE"), "5000");
    EXPECT_EQ(grid.draws, 1); // the ladder shows the preset it took
    // Set already: the rungs stay as they are drawn.
    ASSERT_TRUE(EnterValue(sim, "6000", "T.PRE", "DINT", kCtrl));
    EXPECT_EQ(grid.grid[(LadderElementRef{1, 1, 0, 1})], "TON,T,5000,?");
    EXPECT_EQ(grid.draws, 1);
    // A type whose name holds TIMER fills its PRE as a timer does.
    ASSERT_TRUE(EnterValue(sim, "7", "Box.PRE", "DINT", kCtrl));
    EXPECT_EQ(grid.grid[(LadderElementRef{1, 1, 0, 2})], "TON,Box,7,?");
    EXPECT_EQ(grid.draws, 2);
    ASSERT_TRUE(EnterValue(sim, "1", ".PRE", "DINT", kCtrl));
    ASSERT_TRUE(EnterValue(sim, "1", "", "DINT", kCtrl));
}

class StoreTest : public EnterValueTest {
protected:
    void SetUp() override
    {
        EnterValueTest::SetUp();
        AddToListOfDTs(sim.Tags, "D", "DINT");
        ASSERT_TRUE(AddArrayTag(sim.Tags, "D", "0"));
        integer(0, "D", "DINT", 32);
        AddToListOfDTs(sim.Tags, "S", "SINT");
        ASSERT_TRUE(AddArrayTag(sim.Tags, "S", "3"));
        addRow(0, "S", {{"ProgName", kCtrl}, {"DataType", "SINT"}, {"Value", "3"}});
        addRow(0, "Local:2:O.Data", {{"ProgName", kCtrl}, {"DataType", "DINT"}, {"Value", "0"}});
        child(1, "Local:2:O.Data.5", "Local:2:O.Data", "0", "BOOL");
    }
    bool store(QString tag, const QString &v) { return StoreTagValue(sim, tag, v); }
};

TEST_F(StoreTest, EveryCopyOfTheValueFollows)
{
    EXPECT_TRUE(store("D(C)", "4294967295"));
    QString d = "D";
    sim.ScanningIsOn = true;
    EXPECT_EQ(LookUpVal(sim, d), "-1");
    sim.ScanningIsOn = false;
    EXPECT_EQ(value(0, "D"), "4294967295");
    EXPECT_EQ(grid.viewRefreshes, 1);

    EXPECT_TRUE(store("S", "300"));
    EXPECT_EQ(value(0, "S"), "300");
    // Outside the SINT range even after the fold: refused everywhere.
    EXPECT_FALSE(store("S", "1000"));
    EXPECT_EQ(value(0, "S"), "300");
    EXPECT_FALSE(store("Nowhere", "1"));
}

TEST_F(StoreTest, OfflineReadsAndWritesGoThroughTheDatabase)
{
    const struct {
        const char *text;
        const char *value;
    } reads[] = {{"S", "3"}, {"S(C)", "3"}, {"Unknown", "0"}, {"16#0010", "16"}, {"?", "0"}};
    for (const auto &r : reads) {
        QString text = r.text;
        EXPECT_EQ(LookUpVal(sim, text), r.value) << r.text;
    }
    EXPECT_TRUE(SetTheVal(sim, "S", "16#7F"));
    EXPECT_EQ(value(0, "S"), "127");
    sim.ScanningIsOn = true;
    QString s = "S";
    EXPECT_EQ(LookUpVal(sim, s), "127");
}

TEST_F(StoreTest, OutputBitsAndTheirForces)
{
    // The alias of an output bit while the word's row still holds the
    // loader's binary text: the bit goes out in the word.
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE Table00 SET %1 = '2#0000_0000_0000_0000_0000_0000_0000_0000' WHERE %2 = ?")
                            .arg(tagTable(0).column(u"Value"), tagTable(0).pathColumn),
                        {QStringLiteral("Local:2:O.Data")}));
    child(1, "Local:2:O.Data.3", "Local:2:O.Data", "0", "BOOL");
    addRow(0, "Lamp", {{"ProgName", kCtrl}, {"DataType", "BOOL"}, {"BaseTag", "Local:2:O.Data.3"}, {"Value", "0"}});
    QString lampBase = "Local:2:O.Data.3";
    SetSymbol(sim.Tags.Symbols, lampBase, "Lamp");
    EXPECT_TRUE(store("Lamp", "1"));
    EXPECT_EQ(sim.IO.OutputWords[2], 8);
    EXPECT_EQ(value(1, "Local:2:O.Data.3"), "1");
    EXPECT_EQ(value(0, "Local:2:O.Data"), "8");
    EXPECT_TRUE(store("Lamp", "0"));
    EXPECT_EQ(sim.IO.OutputWords[2], 0);

    EXPECT_TRUE(store("Local:2:O.Data.5", "1"));
    EXPECT_EQ(sim.IO.OutputWords[2], 32);
    EXPECT_EQ(value(1, "Local:2:O.Data.5"), "1");
    EXPECT_EQ(value(0, "Local:2:O.Data"), "32");

    sim.Forces.OutputForces.push_back({"Local:2:O.Data.5", "0"});
    EXPECT_TRUE(store("Local:2:O.Data.5", "1"));
    EXPECT_EQ(sim.IO.OutputWords[2], 0);
    EXPECT_EQ(value(1, "Local:2:O.Data.5"), "1");
}

TEST_F(StoreTest, APresetRefreshesItsOperandsAndRebuildsOnlyThoseRungs)
{
    AddToListOfDTs(sim.Tags, "T1", "TIMER");
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, "T1", "TIMER", ""));
    addRow(0, "T1", {{"ProgName", kCtrl}, {"DataType", "TIMER"}});
    child(1, "T1.PRE", "T1", "0", "DINT");
    child(1, "T1.ACC", "T1", "12", "DINT");
    grid.grid[{1, 1, 0, 1}] = "TON,T1,0,12";
    grid.grid[{1, 1, 0, 2}] = "END";
    grid.grid[{1, 1, 1, 1}] = "TON,T2,?,?";
    grid.grid[{1, 2, 0, 1}] = "XIC,D";
    EXPECT_TRUE(store("T1.PRE", "5000"));
    EXPECT_EQ(sim.Tags.TimerT4.records[0].PRE, 5000);
    EXPECT_EQ(grid.grid[(LadderElementRef{1, 1, 0, 1})], "TON,T1,5000,12");
    EXPECT_EQ(grid.grid[(LadderElementRef{1, 1, 1, 1})], "TON,T2,?,?");
    ASSERT_EQ(grid.rebuilt.size(), 1u);
    EXPECT_EQ(grid.rebuilt.begin()->first, std::make_tuple(1, 1, 0));
}

// A program tag and a controller tag of one path are two tags: retyping one
// restyles its own rows, and the other keeps the style its type has.
TEST_F(EnterValueTest, RetypingRestylesOnlyTheRetypedScopesTag)
{
    const QString prog = QStringLiteral("MainProgram");
    struct Case {
        const char *name;
        QString scope; // the scope the tag is retyped in
        const char *tag;
        const char *oldDT;
        const char *newDT;
        int level;          // of the row looked at
        const char *row;    // in both scopes
        const char *styled; // its Style afterwards in the retyping scope
    };
    const std::vector<Case> cases = {
        {"controller DINT to REAL", kCtrl, "Count", "DINT", "REAL", 0, "Count", "Float"},
        {"program DINT to REAL", prog, "Run", "DINT", "REAL", 0, "Run", "Float"},
        {"controller REAL to SINT", kCtrl, "Lvl", "REAL", "SINT", 0, "Lvl", "Decimal"},
        {"controller DINT to TIMER", kCtrl, "Tm", "DINT", "TIMER", 0, "Tm", ""},
        {"controller array's elements", kCtrl, "Tbl", "DINT[2]", "REAL[2]", 1, "Tbl[1]", "Float"},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.name);
        const QString other = tc.scope == kCtrl ? prog : kCtrl;
        const QString tag = QLatin1String(tc.tag);
        const bool array = QLatin1String(tc.oldDT).contains(u'[');
        const QString oldStyle = QLatin1String(tc.oldDT) == u"REAL" ? QStringLiteral("Float") : QStringLiteral("Decimal");
        for (const QString &scope : {kCtrl, prog}) {
            sim.Tags.Scope = scope;
            AddToListOfDTs(sim.Tags, tag, QLatin1String(tc.oldDT));
            addRow(0, tag, {{"ProgName", scope}, {"DataType", tc.oldDT}, {"Value", "7"}, {"Style", oldStyle}});
            const QStringList names = array ? QStringList{tag + "[0]", tag + "[1]"} : QStringList{tag};
            for (const QString &name : names) {
                ASSERT_TRUE(AddToArrays(sim.Tags, name, QString::fromLatin1(tc.oldDT).section(u'[', 0, 0), "7"));
                AddToListOfStyles(sim.Tags, name, oldStyle);
                if (array)
                    addRow(1, name, {{"ProgName", scope}, {"Value", "7"}, {"Style", oldStyle}});
            }
        }
        sim.Tags.Scope = tc.scope;
        ASSERT_TRUE(ChangeArray(sim, tag, QLatin1String(tc.newDT), QLatin1String(tc.oldDT)));
        EXPECT_EQ(columnOf(tc.level, QLatin1String(tc.row), "Style", tc.scope), QLatin1String(tc.styled));
        EXPECT_EQ(columnOf(tc.level, QLatin1String(tc.row), "Style", other), oldStyle);
        EXPECT_EQ(columnOf(0, tag, "Value", other), "7");
        sim.Tags.Scope = other;
        EXPECT_EQ(LookUpStyle(sim.Tags, QLatin1String(tc.row)), oldStyle);
    }
}

TEST_F(EnterValueTest, RetypingCarriesValuesAndStyles)
{
    AddToListOfDTs(sim.Tags, "Tbl", "DINT[3]");
    for (const char *v : {"5", "0", "-7"})
        ASSERT_TRUE(AddToArrays(sim.Tags, QStringLiteral("Tbl[%1]").arg(sim.Tags.DintValues.spare() - 1), "DINT", v));
    for (int i = 0; i < 3; ++i)
        addRow(0, QStringLiteral("Tbl[%1]").arg(i), {{"ProgName", kCtrl}, {"Value", "x"}});
    ASSERT_TRUE(ChangeArray(sim, "Tbl", "REAL[3]", "DINT[3]"));
    EXPECT_EQ(sim.Tags.DintValues.spare(), 1);
    ASSERT_EQ(sim.Tags.RealValues.spare(), 4);
    EXPECT_EQ(sim.Tags.RealValues[1].Name, "Tbl[0]");
    EXPECT_EQ(sim.Tags.RealValues[3].Value, -7.0f);
    EXPECT_EQ(value(0, "Tbl[0]"), "5");
    EXPECT_EQ(value(0, "Tbl[1]"), "x");
    EXPECT_EQ(value(0, "Tbl[2]"), "-7");
    EXPECT_EQ(LookUpStyle(sim.Tags, "Tbl[1]"), "Float");

    AddToListOfDTs(sim.Tags, "N", "DINT");
    ASSERT_TRUE(AddToArrays(sim.Tags, "N", "DINT", "200"));
    addRow(0, "N", {{"ProgName", kCtrl}, {"Value", "200"}});
    // Both retype paths refuse this change first (RetypeRefusal); called
    // on its own, the value that fails the test is stored as 0.
    ASSERT_TRUE(ChangeArray(sim, "N", "SINT", "DINT"));
    EXPECT_EQ(sim.Tags.SintValues[1].Value, 0);
    EXPECT_EQ(value(0, "N"), "0");

    AddToListOfDTs(sim.Tags, "P", "DINT");
    ASSERT_TRUE(AddToArrays(sim.Tags, "P", "DINT", "3"));
    ASSERT_TRUE(ChangeArray(sim, "P", "POINT", "DINT"));
    EXPECT_EQ(sim.Tags.ListOfStyles.find(kCtrl, "P"), -1); // a user type gets no "Decimal"
}

} // namespace
} // namespace varnholt::testing
