// The alias set-up case by case: scopes, styles and descriptions, failures
// and the row limit, the symbol table, and the writers' edges.

#include "simulator/tags/aliases/aliaswriters.h"
#include "simulator/tags/aliases/basetag.h"
#include "simulator/tags/db/lookups.h"
#include "tests/simulator/tags/aliases/aliasfill.h"
#include "tests/support/tagdbfixture.h"

#include <string>
#include <vector>

namespace varnholt {
namespace {

using testing::AliasFill;

// Rows hold one of these two scopes in the ProgName column of their level. A tag is known by its
// name and its scope together, so the same name may stand once under each.
const QString kProgram = QStringLiteral("MainProgram");
const QString kCtl = kControllerScope;

// All tags and aliases are staged first, and one fill then resolves the lot. Targets that share a
// name differ in type, value or member, so the columns and the row count below each alias show
// which of them was taken.
TEST(AliasScopes, EachAliasFindsItsOwnTarget)
{
    AliasFill f;
    // The controller's Pump is a DINT of 7 and the program's an INT of 3. An alias bound to the
    // first gets 32 bit rows, one bound to the second 16, so a mix-up shows in the count as well
    // as in the value.
    f.b.scalar(u"Pump"_qs, u"DINT"_qs, u"Decimal"_qs, u"7"_qs, kCtl).t.Description = u"Line pump"_qs;
    f.b.scalar(u"Pump"_qs, u"INT"_qs, u"Decimal"_qs, u"3"_qs, kProgram);
    f.b.scalar(u"Solo"_qs, u"DINT"_qs, u"Decimal"_qs, u"1"_qs, kCtl);
    f.b.scalar(u"Local"_qs, u"SINT"_qs, u"Decimal"_qs, u"2"_qs, kProgram);
    // Same-named structures in two scopes: a copy takes its own target's rows.
    f.b.structure(u"Rcp"_qs, u"Recipe"_qs, kProgram);
    f.b.member(2, u"Qty"_qs, u"REAL"_qs, u"Float"_qs, u"9.0"_qs);
    f.b.structure(u"Rcp"_qs, u"Other"_qs, kCtl);
    f.b.member(2, u"Flag"_qs, u"BOOL"_qs, {}, u"1"_qs);
    f.b.scalar(u"Dup"_qs, u"DINT"_qs, u"Decimal"_qs, u"5"_qs, kCtl);
    f.alias(u"pOwn"_qs, u"Pump"_qs, kProgram);
    f.alias(u"cOwn"_qs, u"Pump"_qs, kCtl);
    // The "(C)" after a target's name asks for the controller's tag. MainProgram has a Pump of its
    // own, which would win without the mark, as pOwn shows.
    f.alias(u"pMarked"_qs, u"Pump(C)"_qs, kProgram);
    f.alias(u"pSolo"_qs, u"Solo"_qs, kProgram);
    // The mark is wrong here on purpose: Local exists in the program only. The alias still finds
    // it, and the expected AliasFor0 and BaseTag0 have lost the "(C)".
    f.alias(u"pLocal"_qs, u"Local(C)"_qs, kProgram);
    f.alias(u"pRcp"_qs, u"Rcp"_qs, kProgram);
    // The alias shares its name with a controller tag. Its rows and that tag's can be told apart
    // by the scope column alone, which is why own() and rowsBelow() take a scope.
    f.alias(u"Dup"_qs, u"Solo"_qs, kProgram);
    const FillReport report = f.fill();
    ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();

    struct Case {
        QString alias, scope, dataType, value, aliasFor, baseTag;
        std::int64_t rows;
    };
    // The last number is the count of rows on levels 1 to 4. An INT gives 16 and a DINT 32, one
    // row per bit; pRcp gives 1, its REAL member, which has no bit rows.
    const Case cases[] = {
        {u"pOwn"_qs, kProgram, u"INT"_qs, u"3"_qs, u"Pump"_qs, u"Pump"_qs, 16},
        {u"cOwn"_qs, kCtl, u"DINT"_qs, u"7"_qs, u"Pump"_qs, u"Pump"_qs, 32},
        {u"pMarked"_qs, kProgram, u"DINT"_qs, u"7"_qs, u"Pump(C)"_qs, u"Pump(C)"_qs, 32},
        // Only a controller tag of the name: the mark follows the row found.
        {u"pSolo"_qs, kProgram, u"DINT"_qs, u"1"_qs, u"Solo(C)"_qs, u"Solo(C)"_qs, 32},
        {u"pLocal"_qs, kProgram, u"SINT"_qs, u"2"_qs, u"Local"_qs, u"Local"_qs, 8},
        {u"pRcp"_qs, kProgram, u"Recipe"_qs, u""_qs, u"Rcp"_qs, u"Rcp"_qs, 1},
        {u"Dup"_qs, kProgram, u"DINT"_qs, u"1"_qs, u"Solo(C)"_qs, u"Solo(C)"_qs, 32},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.alias.toStdString());
        EXPECT_EQ(f.own(c.alias, c.scope, u"DataType0"_qs), c.dataType);
        EXPECT_EQ(f.own(c.alias, c.scope, u"Value0"_qs), c.value);
        EXPECT_EQ(f.own(c.alias, c.scope, u"AliasFor0"_qs), c.aliasFor);
        EXPECT_EQ(f.own(c.alias, c.scope, u"BaseTag0"_qs), c.baseTag);
        EXPECT_EQ(f.rowsBelow(c.alias, c.scope), c.rows);
    }
    // cOwn was staged without a description, so it shows that of the controller's Pump.
    EXPECT_EQ(f.own(u"cOwn"_qs, kCtl, u"Description0"_qs), u"Line pump");
    // The count of 1 can't tell the two Rcp structures apart, as each has one member without bit
    // rows. The member's path and value can: Qty with 9.0 belongs to the program's.
    EXPECT_EQ(f.column(1, u"pRcp.Qty"_qs, u"Value1"_qs), QStringList{u"9.0"_qs});
    // The controller's Dup is another tag: untouched, no rows of the alias.
    EXPECT_EQ(f.own(u"Dup"_qs, kCtl, u"Value0"_qs), u"5");
    EXPECT_EQ(f.own(u"Dup"_qs, kCtl, u"AliasFor0"_qs), u"");
    EXPECT_EQ(f.rowsBelow(u"Dup"_qs, kCtl), 32); // its own bit rows from the loader
}

TEST(AliasRow, StyleAndDescription)
{
    AliasFill f;
    // 6 is binary 110, so bit 1 is set; the check of hexD.1 rests on that.
    f.b.scalar(u"D"_qs, u"DINT"_qs, u"Decimal"_qs, u"6"_qs, kCtl);
    f.b.array(u"R"_qs, u"REAL"_qs, u"2"_qs, u"Float"_qs, kCtl);
    f.b.scalar(u"Described"_qs, u"DINT"_qs, u"Decimal"_qs, u"1"_qs, kCtl).t.Description = u"Target's"_qs;
    f.alias(u"hexD"_qs, u"D"_qs, kCtl, u"Hex"_qs).t.Description = u"Own words"_qs;
    // No element of R is staged, so the aliases' elements hold a zero, written in the style in
    // force: expR has its own Exponential, while floatR names no style and goes by the target's
    // Float.
    f.alias(u"expR"_qs, u"R"_qs, kCtl, u"Exponential"_qs);
    f.alias(u"floatR"_qs, u"R"_qs, kCtl);
    f.alias(u"takes"_qs, u"Described"_qs, kCtl).t.Description = u"Own words"_qs;
    f.alias(u"bare"_qs, u"Described"_qs, kCtl);
    ASSERT_TRUE(f.fill().ok());

    EXPECT_EQ(f.own(u"hexD"_qs, kCtl, u"Style0"_qs), u"Hex");
    EXPECT_EQ(f.own(u"hexD"_qs, kCtl, u"Description0"_qs), u"Own words"); // the target has none
    // The alias's Hex applies to its own row. A bit row is a single 0 or 1 and stays Decimal.
    EXPECT_EQ(f.column(1, u"hexD.1"_qs, u"Style1"_qs), QStringList{u"Decimal"_qs});
    EXPECT_EQ(f.column(1, u"hexD.1"_qs, u"Value1"_qs), QStringList{u"1"_qs});
    EXPECT_EQ(f.column(1, u"expR[1]"_qs, u"Value1"_qs), QStringList{u"0.00000000e+000"_qs});
    EXPECT_EQ(f.column(1, u"expR[1]"_qs, u"Style1"_qs), QStringList{u"Exponential"_qs});
    EXPECT_EQ(f.column(1, u"floatR[1]"_qs, u"Value1"_qs), QStringList{u"0.0"_qs});
    // An alias's own description is its own; one without shows its target's.
    EXPECT_EQ(f.own(u"takes"_qs, kCtl, u"Description0"_qs), u"Own words");
    EXPECT_EQ(f.own(u"bare"_qs, kCtl, u"Description0"_qs), u"Target's");
}

// The rows of an alias and the completion of its own row stand or fall together, and the failure
// of one alias must not touch the tags or the next alias.
TEST(AliasFailures, AFailingWriterLeavesNothingAndTheNextAliasIsComplete)
{
    AliasFill f;
    auto tmr = f.b.structure(u"Tmr"_qs, u"TIMER"_qs, kCtl);
    tmr.t.Description = u"Main timer"_qs;
    f.b.timerMembers(2, u"10"_qs, u"0"_qs, u"0"_qs);
    f.alias(u"aT"_qs, u"Tmr"_qs, kCtl);
    f.alias(u"bT"_qs, u"Tmr"_qs, kCtl);
    // The disk gives out half-way through the bit rows of aT.
    ASSERT_TRUE(f.db.exec(u"CREATE TRIGGER fail_half BEFORE INSERT ON Table02 WHEN NEW.Col2 = 'aT.ACC.5' "
                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END"_qs));
    // The trigger has to exist before this call. It matches a single bit path of aT, so by the
    // time it fires other rows of aT may be written and have to be taken back, while bT never
    // meets it.
    const FillReport report = f.fill();

    EXPECT_FALSE(report.ok());
    // ASSERT, not EXPECT: the next lines index entry 0, which must not happen on an empty list.
    ASSERT_EQ(report.aliasFailures.size(), 1u);
    EXPECT_EQ(report.aliasFailures[0].alias, u"aT");
    const QStringList errors = report.errors();
    ASSERT_EQ(errors.size(), 1);
    // The message leads with alias, scope and target, and the database's own text follows. The
    // text raised by the trigger must come through, or the report would not tell the cause.
    EXPECT_TRUE(errors[0].startsWith(u"alias aT in CONTRFLAGX45BZ (target Tmr): ")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(u"disk full")) << errors[0].toStdString();
    // This counts the aliases that were completed, not table rows: one of two here, although bT
    // alone has 69 rows below it.
    EXPECT_EQ(report.aliases.rows, 1);

    EXPECT_EQ(f.rowsBelow(u"aT"_qs, kCtl), 0);
    // Its own row as the loader wrote it: the completion went with the rows.
    EXPECT_EQ(f.own(u"aT"_qs, kCtl, u"Description0"_qs), u"");
    EXPECT_EQ(f.own(u"aT"_qs, kCtl, u"DataType0"_qs), u"");
    EXPECT_EQ(f.own(u"bT"_qs, kCtl, u"Description0"_qs), u"Main timer");
    // A TIMER gives 69 rows: five members, and 32 bit rows each for the DINT members PRE and ACC,
    // so 5 + 64.
    EXPECT_EQ(f.rowsBelow(u"bT"_qs, kCtl), 69);
    // PrevC0 holds the top-level name for a row of level 2. It must be the alias and not Tmr, as
    // rowsBelow() counts by this column. The list of one entry also says that the path was found
    // once.
    EXPECT_EQ(f.column(2, u"bT.ACC.31"_qs, u"PrevC0"_qs), QStringList{u"bT"_qs});
    // The fill itself is committed: the tags and the good alias stay.
    EXPECT_EQ(f.rowsBelow(u"Tmr"_qs, kCtl), 69);
}

// The limit is checked per alias. The refused alias is staged before the good one, so the second
// shows that the fill carries on.
TEST(AliasFailures, TooManyRowsAreRefusedAndTheLoadGoesOn)
{
    AliasFill f;
    f.b.array(u"Huge"_qs, u"CONTROL"_qs, u"100 100 100"_qs, {}, kCtl);
    f.b.array(u"Fine"_qs, u"CONTROL"_qs, u"3"_qs, {}, kCtl);
    f.alias(u"aHuge"_qs, u"Huge"_qs, kCtl);
    f.alias(u"aFine"_qs, u"Fine"_qs, kCtl);
    const FillReport report = f.fill();

    ASSERT_EQ(report.aliasFailures.size(), 1u);
    const QString why = report.aliasFailures[0].status.error;
    EXPECT_EQ(report.aliasFailures[0].alias, u"aHuge");
    // A CONTROL element takes 75 rows, its own and 74 below it. 100 x 100 x 100 elements make
    // 1000000, times 75 is 75000000, against a limit of 2500000. The message has to give the shape
    // and both numbers.
    EXPECT_TRUE(why.contains(u"CONTROL[100,100,100]") && why.contains(u"75000000") && why.contains(u"2500000"))
        << why.toStdString();
    EXPECT_EQ(f.rowsBelow(u"aHuge"_qs, kCtl), 0);
    // The alias's own row outlives the refusal with its target's name; only the rows below it are
    // absent.
    EXPECT_EQ(f.own(u"aHuge"_qs, kCtl, u"AliasFor0"_qs), u"Huge");
    // Three elements of 75 rows each.
    EXPECT_EQ(f.rowsBelow(u"aFine"_qs, kCtl), 225);
}

TEST(AliasSymbols, EveryAliasWithItsFinalBaseAndTheTargetsValue)
{
    AliasFill f;
    f.b.structure(u"T"_qs, u"TIMER"_qs, kCtl);
    f.b.timerMembers(2, u"1000"_qs, u"0"_qs, u"0"_qs);
    f.b.scalar(u"Flags"_qs, u"DINT"_qs, u"Decimal"_qs, u"5"_qs, kCtl);
    f.alias(u"Mid"_qs, u"T.PRE"_qs, kCtl);
    // An alias of an alias. The symbol table must hold the end of the chain, so Z1 leads through
    // Mid to T.PRE and a lookup needs no second step.
    f.alias(u"Z1"_qs, u"Mid"_qs, kProgram);
    f.alias(u"pFlags"_qs, u"Flags(C)"_qs, kProgram);
    // The target exists in no scope. That isn't counted as a failure: report.ok() below holds with
    // this alias in the project.
    f.alias(u"Lost"_qs, u"Nowhere"_qs, kCtl);
    const FillReport report = f.fill();
    ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();

    std::map<QString, QString> symbols;
    const SymbolTable &table = f.sim.Tags.Symbols;
    // Entry 0 is no alias, so the walk starts at 1. spare() is the first free index and so the end
    // of the used entries.
    for (int i = 1; i < table.spare(); ++i)
        symbols[table[i].AliasName] = table[i].BaseTag;
    const std::map<QString, QString> expected{
        {u"Mid"_qs, u"T.PRE"_qs}, {u"Z1"_qs, u"T.PRE"_qs}, {u"pFlags"_qs, u"Flags"_qs}, {u"Lost"_qs, u"Nowhere"_qs}};
    EXPECT_EQ(symbols, expected);
    // The map folds entries of the same alias name into one, so the comparison above would not
    // notice a duplicate. The count does.
    EXPECT_EQ(table.spare(), 5); // entry 0, four aliases, each recorded once

    // The lookups run as if from MainProgram, so Mid, which is the controller's, is reached from a
    // program too.
    f.sim.HoldPTV = kProgram;
    const TagLookupContext ctx{&f.db, kProgram, kProgram, {}};
    // The bits come from the target's number. 1000 is binary 1111101000, so bit 3 is 1 and bit 4
    // is 0; 5 is binary 101, so bit 2 is 1.
    for (const auto &[path, value] : std::map<QString, QString>{
             {u"Z1"_qs, u"1000"_qs}, {u"Z1.3"_qs, u"1"_qs}, {u"Z1.4"_qs, u"0"_qs}, {u"pFlags"_qs, u"5"_qs},
             {u"pFlags.2"_qs, u"1"_qs}, {u"Mid"_qs, u"1000"_qs}}) {
        // The map's keys are const, so the lookup is given a copy it can take as a variable.
        QString p = path;
        EXPECT_EQ(LookUpValInDB(ctx, p), value) << path.toStdString();
    }
    // A target found nowhere: the alias keeps what the loader wrote.
    EXPECT_EQ(f.own(u"Lost"_qs, kCtl, u"AliasFor0"_qs), u"Nowhere");
    EXPECT_EQ(f.rowsBelow(u"Lost"_qs, kCtl), 0);
}

// These tests skip staging and the loaders: they put rows into the tables by hand and run the
// set-up for one alias at a time. Each test must therefore add the target's row and the alias's
// own row before it calls setUp().
class AliasWriters : public testing::TagDbFixture {
protected:
    Simulator sim;
    // Built from sim, so it has to stay declared after it: members are initialised in the order of
    // their declaration.
    AliasRowsSetup setup{db, sim};

    // This is not googletest's SetUp, which is spelled with a capital, so nothing calls it by
    // itself. Note the order of the names: target first, then alias, the reverse of
    // AliasFill::alias().
    platform::db::Status setUp(const QString &target, const QString &alias, const QString &scope)
    {
        // SetAliasC gets two names and no scope. The scope reaches it through sim alone, so it
        // must be set before each call, or the alias would be handled under the scope of the call
        // before.
        sim.HoldPTV = scope;
        return setup.SetAliasC(target, alias);
    }

    // Unlike AliasFill::rowsBelow() this looks at one level and at no scope, so a root name must
    // be used in one scope only within a test. COUNT(*) gives a row even when nothing matches, so
    // front() needs no more than a query that succeeded.
    std::int64_t count(int level, const QString &root)
    {
        const TagTable &t = tagTable(level);
        const auto rows = db.query(
            QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = ?1").arg(t.table, t.ancestorColumns.first()),
            {root});
        return rows.rows.front()[u"n"].toLongLong();
    }
};

TEST_F(AliasWriters, BoolArrays)
{
    // A BOOL array can hold its values as one number in its own row, bit n for element n. 5 is
    // binary 101, so elements 0 and 2 are 1 and the others 0.
    addRow(0, u"B32"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"BOOL[32]"_qs}, {u"Value"_qs, u"5"_qs}});
    // -1 sets all 32 bits of the word, which covers elements 0 to 31. Elements 32 to 39 have no
    // bit behind them.
    addRow(0, u"B40"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"BOOL[40]"_qs}, {u"Value"_qs, u"-1"_qs}});
    addRow(0, u"B300"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"BOOL[300]"_qs}});
    addRow(0, u"B2D"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"BOOL[2,32]"_qs}});
    for (const char *a : {"a32", "a40", "a300", "a2D"})
        addRow(0, QString::fromLatin1(a), {{u"ProgName"_qs, kCtl}, {u"Style"_qs, u"Decimal"_qs}});
    ASSERT_TRUE(setUp(u"B32"_qs, u"a32"_qs, kCtl));
    ASSERT_TRUE(setUp(u"B40"_qs, u"a40"_qs, kCtl));
    ASSERT_TRUE(setUp(u"B300"_qs, u"a300"_qs, kCtl));
    ASSERT_TRUE(setUp(u"B2D"_qs, u"a2D"_qs, kCtl));

    EXPECT_EQ(columnOf(1, u"a32[0]"_qs, u"Value"_qs, kCtl), u"1");
    EXPECT_EQ(columnOf(1, u"a32[1]"_qs, u"Value"_qs, kCtl), u"0");
    EXPECT_EQ(columnOf(1, u"a32[2]"_qs, u"Value"_qs, kCtl), u"1");
    EXPECT_EQ(columnOf(1, u"a32[31]"_qs, u"Value"_qs, kCtl), u"0");
    // Past the value's one word: "0", never a character before the value.
    EXPECT_EQ(columnOf(1, u"a40[31]"_qs, u"Value"_qs, kCtl), u"1");
    EXPECT_EQ(columnOf(1, u"a40[32]"_qs, u"Value"_qs, kCtl), u"0");
    EXPECT_EQ(columnOf(1, u"a40[39]"_qs, u"Value"_qs, kCtl), u"0");
    // Eight bits end at 255, and 300 would wrap to 44.
    EXPECT_EQ(count(1, u"a300"_qs), 300); // no 8-bit counter cuts it short
    // A BOOL array of two dimensions gets no element rows, yet the set-up of it above succeeded.
    EXPECT_EQ(count(1, u"a2D"_qs), 0);
}

TEST_F(AliasWriters, IntegerEdges)
{
    // The lowest value of a type has the sign bit alone set: -128 is 10000000, so bit 7 is 1 and
    // bit 6 is 0. For the INT below, the same holds for bits 15 and 14.
    addRow(0, u"S"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"SINT"_qs}, {u"Value"_qs, u"-128"_qs}});
    addRow(0, u"I"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"INT"_qs}, {u"Value"_qs, u"-32768"_qs}});
    addRow(0, u"Gap"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"DINT[2,,4]"_qs}});
    addRow(0, u"Shapeless"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"DINT[2,0,3]"_qs}});
    for (const char *a : {"aS", "aI", "aGap", "aShapeless"})
        addRow(0, QString::fromLatin1(a), {{u"ProgName"_qs, kCtl}});
    ASSERT_TRUE(setUp(u"S"_qs, u"aS"_qs, kCtl));
    ASSERT_TRUE(setUp(u"I"_qs, u"aI"_qs, kCtl));
    EXPECT_EQ(columnOf(1, u"aS.7"_qs, u"Value"_qs, kCtl), u"1");
    EXPECT_EQ(columnOf(1, u"aS.6"_qs, u"Value"_qs, kCtl), u"0");
    EXPECT_EQ(columnOf(1, u"aI.15"_qs, u"Value"_qs, kCtl), u"1");
    EXPECT_EQ(columnOf(1, u"aI.14"_qs, u"Value"_qs, kCtl), u"0");
    // A bit row names its own counterpart in the target, not just the target.
    EXPECT_EQ(columnOf(1, u"aI.15"_qs, u"AliasFor"_qs, kCtl), u"I.15");

    // An empty second size before a third is no number: reported, nothing written.
    const platform::db::Status gap = setUp(u"Gap"_qs, u"aGap"_qs, kCtl);
    EXPECT_FALSE(gap.ok);
    // The message counts dimensions from 1, so the empty size in "2,,4" is number 2.
    EXPECT_TRUE(gap.error.contains(u"dimension 2")) << gap.error.toStdString();
    // Numbers that fit no shape: no rows, no failure, the child flag all the same.
    ASSERT_TRUE(setUp(u"Shapeless"_qs, u"aShapeless"_qs, kCtl));
    EXPECT_EQ(count(1, u"aShapeless"_qs), 0);
    EXPECT_EQ(columnOf(0, u"aShapeless"_qs, u"HasTags"_qs, kCtl), u"99");
}

// The element paths of a two- and three-dimensional alias as stored,
// character for character (the tag text's "=" would pass "A[1, 2]" as well):
// the one form without blanks, as every tag's, in the element rows, their bit
// rows and the bit rows' parent column; the sort keys as for any element.
TEST_F(AliasWriters, ElementPathsAreStoredWithoutBlanks)
{
    addRow(0, u"M"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"INT[2,3]"_qs}});
    addRow(0, u"D"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"DINT[2,2,2]"_qs}});
    addRow(0, u"R"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"REAL[2,3]"_qs}, {u"Style"_qs, u"Float"_qs}});
    for (const char *a : {"aM", "aD", "aR"})
        addRow(0, QString::fromLatin1(a), {{u"ProgName"_qs, kCtl}});
    ASSERT_TRUE(setUp(u"M"_qs, u"aM"_qs, kCtl));
    ASSERT_TRUE(setUp(u"D"_qs, u"aD"_qs, kCtl));
    ASSERT_TRUE(setUp(u"R"_qs, u"aR"_qs, kCtl));
    // Results are turned into std::string so that the comparison goes byte by byte and a stray
    // blank fails it. The queries sort by rowid, the order in which the rows were inserted, so the
    // expected lists also fix the writing order.
    const auto column = [&](const QString &sql, const QString &root) {
        std::vector<std::string> out;
        for (const auto &r : db.query(sql, {root}).rows)
            out.push_back(r[u"v"].toStdString());
        return out;
    };
    // Col1 is the path and Name1 the sort key. In the key each index is padded to five digits, so
    // that sorting as text keeps the order of the numbers: [00002] comes before [00010], while
    // [10] would come before [2].
    const QString elements = u"SELECT Col1 || ' / ' || Name1 AS v FROM Table01 WHERE PrevCol0 = ?1 ORDER BY rowid"_qs;
    EXPECT_EQ(column(elements, u"aM"_qs),
              (std::vector<std::string>{"aM[0,0] / aM aM[00000, 00000]", "aM[0,1] / aM aM[00000, 00001]",
                                        "aM[0,2] / aM aM[00000, 00002]", "aM[1,0] / aM aM[00001, 00000]",
                                        "aM[1,1] / aM aM[00001, 00001]", "aM[1,2] / aM aM[00001, 00002]"}));
    const std::vector<std::string> cube = column(elements, u"aD"_qs);
    ASSERT_EQ(cube.size(), 8u);
    // The last index runs fastest, so row 1 is [0,0,1] and row 7, the last of 2 x 2 x 2, is
    // [1,1,1].
    EXPECT_EQ(cube[1], "aD[0,0,1] / aD aD[00000, 00000, 00001]");
    EXPECT_EQ(cube[7], "aD[1,1,1] / aD aD[00001, 00001, 00001]");
    const std::vector<std::string> reals = column(elements, u"aR"_qs);
    ASSERT_EQ(reals.size(), 6u);
    EXPECT_EQ(reals[5], "aR[1,2] / aR aR[00001, 00002]");
    const std::vector<std::string> bits = column(
        u"SELECT Col2 || ' / ' || PrevCol1 || ' / ' || Name2 AS v FROM Table02 WHERE PrevC0 = ?1 ORDER BY rowid"_qs,
        u"aM"_qs);
    // Six elements of 16 bits each.
    ASSERT_EQ(bits.size(), 96u);
    // The bit rows follow element by element, so index 5 * 16 + 5 is bit 5 of the sixth element,
    // [1,2]. The path has the bit as 5, the sort key as 05.
    EXPECT_EQ(bits[5 * 16 + 5], "aM[1,2].5 / aM[1,2] / aM aM[00001, 00002] aM[00001, 00002].05");
    const std::vector<std::string> cubeBits =
        column(u"SELECT Col2 AS v FROM Table02 WHERE PrevC0 = ?1 ORDER BY rowid"_qs, u"aD"_qs);
    ASSERT_EQ(cubeBits.size(), 8u * 32u);
    EXPECT_EQ(cubeBits.back(), "aD[1,1,1].31");
}

// The elements of an alias of a REAL array hold their target's values, one
// to three dimensions, a base tag or a member array; an element the target
// has no row for starts at the style's zero.
TEST_F(AliasWriters, RealArrayElementsHoldTheirTargetsValues)
{
    addRow(0, u"R1"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"REAL[3]"_qs}, {u"Style"_qs, u"Exponential"_qs}});
    addRow(0, u"R2"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"REAL[2,3]"_qs}, {u"Style"_qs, u"Float"_qs}});
    addRow(0, u"U"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"Cfg"_qs}});
    addRow(1, u"U.Arr"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"REAL[2]"_qs}, {u"Style"_qs, u"Float"_qs}});
    // The column names differ from level to level, so they are taken from tagTable(). An ASSERT
    // inside a lambda leaves the lambda only: after a failed insert the test runs on.
    const auto element = [&](int level, const QString &path, const QString &parent, const QString &value) {
        const TagTable &t = tagTable(level);
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?1, ?2, ?3, ?4)")
                                .arg(t.table, t.pathColumn, t.parentColumn(), t.column(u"ProgName"),
                                     t.column(u"Value")),
                            {path, parent, kCtl, value}));
    };
    element(1, u"R1[0]"_qs, u"R1"_qs, u"1.0"_qs);
    element(1, u"R1[2]"_qs, u"R1"_qs, u"3.0"_qs); // R1[1] has no row
    const char *twoD[] = {"1.5", "2.5", "3.5", "4.5", "5.5", "6.5"};
    // i / 3 is the row and i % 3 the column, so i = 3 is [1,0] with 4.5. The six values differ, so
    // swapped or shifted indices would show.
    for (int i = 0; i < 6; ++i)
        element(1, u"R2[%1,%2]"_qs.arg(i / 3).arg(i % 3), u"R2"_qs, QString::fromLatin1(twoD[i]));
    // The member array sits on level 1 and its elements on level 2. The alias aU is a tag of level
    // 0, so its elements land on level 1: the values have to be fetched from a deeper table than
    // the one they are written to.
    element(2, u"U.Arr[0]"_qs, u"U.Arr"_qs, u"7.25"_qs);
    element(2, u"U.Arr[1]"_qs, u"U.Arr"_qs, u"-1.5"_qs);
    for (const char *a : {"a1", "a2", "aU"})
        addRow(0, QString::fromLatin1(a), {{u"ProgName"_qs, kCtl}});
    ASSERT_TRUE(setUp(u"R1"_qs, u"a1"_qs, kCtl));
    ASSERT_TRUE(setUp(u"R2"_qs, u"a2"_qs, kCtl));
    ASSERT_TRUE(setUp(u"U.Arr"_qs, u"aU"_qs, kCtl));

    // a1[0] stays "1.0" although the style is Exponential: a value found is taken over as text.
    // Only a1[1], which has no source row, is written as a zero in the target's style, as a1 has
    // none itself.
    const std::map<QString, QString> expected{
        {u"a1[0]"_qs, u"1.0"_qs},   {u"a1[1]"_qs, u"0.00000000e+000"_qs}, {u"a1[2]"_qs, u"3.0"_qs},
        {u"a2[0,0]"_qs, u"1.5"_qs}, {u"a2[0,2]"_qs, u"3.5"_qs},           {u"a2[1,0]"_qs, u"4.5"_qs},
        {u"a2[1,2]"_qs, u"6.5"_qs}, {u"aU[0]"_qs, u"7.25"_qs},            {u"aU[1]"_qs, u"-1.5"_qs}};
    for (const auto &[path, value] : expected)
        EXPECT_EQ(columnOf(1, path, u"Value"_qs, kCtl), value) << path.toStdString();
}

// The elements of an alias of a SINT, INT, DINT or BOOL array hold their
// target's values, and an integer element's bit rows that value's bits;
// an element the target has no row for starts at 0.
TEST_F(AliasWriters, IntegerAndBoolArrayElementsHoldTheirTargetsValues)
{
    addRow(0, u"Buf"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"DINT[3]"_qs}, {u"Style"_qs, u"Decimal"_qs}});
    addRow(0, u"Sm"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"SINT[2,2]"_qs}, {u"Style"_qs, u"Decimal"_qs}});
    addRow(0, u"Fl"_qs, {{u"ProgName"_qs, kCtl}, {u"DataType"_qs, u"BOOL[3]"_qs}, {u"Style"_qs, u"Decimal"_qs}});
    const auto element = [&](const QString &path, const QString &parent, const QString &value) {
        ASSERT_TRUE(db.exec(u"INSERT INTO Table01 (Col1, PrevCol0, ProgName1, Value1) VALUES (?1, ?2, ?3, ?4)"_qs,
                            {path, parent, kCtl, value}));
    };
    element(u"Buf[0]"_qs, u"Buf"_qs, u"7"_qs);
    element(u"Buf[1]"_qs, u"Buf"_qs, u"16"_qs);
    // In two's complement -3 ends in 11111101: bit 0 is 1, bit 1 is 0, and the sign bit 31 is 1.
    element(u"Buf[2]"_qs, u"Buf"_qs, u"-3"_qs);
    element(u"Sm[1,0]"_qs, u"Sm"_qs, u"-128"_qs); // the other elements have no row
    // The row of Fl itself has no value, so these elements can only come from their rows, not from
    // the bits of one number as in BoolArrays.
    element(u"Fl[0]"_qs, u"Fl"_qs, u"0"_qs);
    element(u"Fl[1]"_qs, u"Fl"_qs, u"1"_qs);
    element(u"Fl[2]"_qs, u"Fl"_qs, u"1"_qs);
    // The alias names begin with their targets' names, so BufA[1] and Buf[1] differ only after a
    // shared prefix.
    for (const char *a : {"BufA", "SmA", "FlA"})
        addRow(0, QString::fromLatin1(a), {{u"ProgName"_qs, kCtl}, {u"Style"_qs, u"Decimal"_qs}});
    ASSERT_TRUE(setUp(u"Buf"_qs, u"BufA"_qs, kCtl));
    ASSERT_TRUE(setUp(u"Sm"_qs, u"SmA"_qs, kCtl));
    ASSERT_TRUE(setUp(u"Fl"_qs, u"FlA"_qs, kCtl));

    // The level is part of a case because an element is looked up in the table of level 1 and its
    // bits in that of level 2.
    const struct {
        int level;
        const char *path, *value;
    } cases[] = {
        {1, "BufA[0]", "7"},   {1, "BufA[1]", "16"},  {1, "BufA[2]", "-3"},   {2, "BufA[1].4", "1"},
        {2, "BufA[1].3", "0"}, {2, "BufA[2].0", "1"}, {2, "BufA[2].1", "0"},  {2, "BufA[2].31", "1"},
        {1, "SmA[0,0]", "0"},  {1, "SmA[1,0]", "-128"}, {2, "SmA[1,0].7", "1"}, {2, "SmA[1,0].6", "0"},
        {1, "FlA[0]", "0"},    {1, "FlA[1]", "1"},    {1, "FlA[2]", "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(columnOf(c.level, QString::fromLatin1(c.path), u"Value"_qs, kCtl), QString::fromLatin1(c.value))
            << c.path;
}

// The function swaps the leading alias of a path for its base tag and keeps the members and bits
// after it. It reads the database only through the rows added here; the set-up isn't run.
TEST_F(AliasWriters, FindBaseTagC)
{
    // A row without a base tag is its own base: T.PRE.5 comes back as it went in. A name with no
    // row, as in Nothing.PRE, gives an empty result.
    addRow(0, u"T"_qs, {{u"ProgName"_qs, kCtl}});
    addRow(0, u"A"_qs, {{u"ProgName"_qs, kCtl}, {u"BaseTag"_qs, u"U"_qs}});
    // The base carries the controller mark. Once members are appended the mark moves behind them:
    // C.PRE.5 becomes U.PRE.5(C), not U(C).PRE.5.
    addRow(0, u"C"_qs, {{u"ProgName"_qs, kProgram}, {u"BaseTag"_qs, u"U(C)"_qs}});
    addRow(0, u"Two"_qs, {{u"ProgName"_qs, kCtl}, {u"BaseTag"_qs, u"Ctl"_qs}});
    addRow(0, u"Two"_qs, {{u"ProgName"_qs, kProgram}, {u"BaseTag"_qs, u"Prg"_qs}});
    // scope is a reference, and one case binds it to a temporary string. Brace initialisation of
    // an aggregate keeps that string alive as long as the array; a constructor added to this
    // struct would end that.
    struct Case {
        const char *tag;
        const QString &scope;
        const char *base;
    };
    const Case cases[] = {
        {"", kCtl, ""},
        {"Nothing.PRE", kCtl, ""},
        {"T.PRE.5", kCtl, "T.PRE.5"},
        {"T(C)", kProgram, "T"},
        {"A.PRE.5", kCtl, "U.PRE.5"},
        {"A.B.C.D", kCtl, "U.B.C.D"}, // three member levels
        {"C.PRE.5", kProgram, "U.PRE.5(C)"},
        {"Two.X", kProgram, "Prg.X"}, // the alias's own scope first
        {"Two.X", kCtl, "Ctl.X"},
        {"Two(C).X", kProgram, "Ctl.X"}, // the mark asks for the controller's
        {"Two.X", u"OtherProgram"_qs, "Ctl.X"}, // then controller scope
    };
    for (const Case &c : cases) {
        platform::db::Status status;
        EXPECT_EQ(FindBaseTagC(db, QString::fromLatin1(c.tag), c.scope, &status), QLatin1String(c.base)) << c.tag;
    }
}

// A root counts only at the start of the path and only if it ends there or is followed by "." or
// "[". So Pumps.X stays as it is under the root Pump, and T.AT.X becomes A.AT.X, where replacing
// each T would give A.AA.X.
TEST(RerootPath, OnlyTheLeadingRootOfAPathMoves)
{
    struct Case {
        const char *path, *root, *alias, *result;
    };
    const Case cases[] = {
        {"Pump.Cfg.Max", "Pump", "P1", "P1.Cfg.Max"},
        {"Pump[2].X", "Pump", "P1", "P1[2].X"},
        {"Pump", "Pump", "P1", "P1"},
        {"Pumps.X", "Pump", "P1", "Pumps.X"},
        {"T.AT.X", "T", "A", "A.AT.X"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rerootPath(QString::fromLatin1(c.path), QString::fromLatin1(c.root), QString::fromLatin1(c.alias)),
                  QLatin1String(c.result))
            << c.path;
}

} // namespace
} // namespace varnholt
