/*
 * Runs the sort, copy, delete and paste operations on the type tables and the program table and
 * compares the rows they leave. In the type tables record 0 holds no item, and an item is a head
 * row with the nameless rows below it, except that each parameter row carries its instruction's
 * name. Copy fills a clipboard inside TypeTables, delete takes the rows out, and paste puts the
 * clipboard's rows back under a free or a given name, in sorted order. Many tests end with
 * shapeFaults, where an empty string means that the tables kept their form.
 */
#include "simulator/tags/typetables/tableops.h"

#include "simulator/state/progfields.h"
#include "tests/simulator/tags/typetables/typefixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace typetest;

namespace {

// The head row names of a table in order, each with its row count:
// "Motor:3".
template <class Table>
QStringList items(const Table &table)
{
    QStringList out;
    const std::vector<QString> keys = table.carriedKeys();
    // Record 0 is skipped. A row with an empty key field belongs to the head above it and is
    // counted by rowsOf, not listed. Parameter rows all have the key filled, so an instruction
    // with two parameters is listed twice, as "Pump:2", "Pump:2".
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (table[i][Table::kKeyField].isEmpty())
            continue;
        out.append(keys[i] + u':' + QString::number(table.rowsOf(keys[i]).size()));
    }
    return out;
}

TypeTables withTypes(const QStringList &names)
{
    TypeTables t;
    for (const QString &n : names)
        addUDT(t.UDTData, n, QStringLiteral("DINT, BOOL"));
    return t;
}

} // namespace

TEST(ItemOrder, NamesCompareByFoldedLettersWithAShorterNameFirst)
{
    // The underscore cases fix the direction of the folding: in lower case "_" sorts before "b",
    // so "A_B" comes before "AB"; folded to upper case it would come after. Digits sort before
    // "_", and "!" before digits.
    const struct {
        const char *a;
        const char *b;
        int sign;
    } cases[] = {
        {"Motor", "motor", 0},   {"A", "AB", -1},  {"A_B", "AB", -1}, {"A1", "A_", -1},
        {"A!x", "A0", -1},       {"Z", "a", 1},     {"b", "A", 1},     {"", "A", -1},
        {"ZZZZZZZZZZZA", "B", 1}, {"Valve", "valve1", -1},
    };
    for (const auto &c : cases) {
        const int got = compareItemNames(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        // Only the sign of the result is compared, so the function may return any positive or
        // negative number.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(ItemOrder, SortKeepsEachItemsRowsAndCaseTwinsInTheirOrder)
{
    // "motor" and "Motor" compare as equal, so only a stable sort keeps "motor" first, as it was
    // added. Their different row counts, 3 and 4, show which is which.
    TypeTables t;
    addUDT(t.UDTData, "motor", "SINT, INT");
    addUDT(t.UDTData, "Beta", "DINT");
    addUDT(t.UDTData, "Motor", "REAL, BOOL, TIMER");
    addUDT(t.UDTData, "alpha", "");
    sortItems(t.UDTData);
    EXPECT_EQ(items(t.UDTData), (QStringList{"alpha:1", "Beta:2", "motor:3", "Motor:4"}));
    // rowsOf gives the header first, so motor[1] to motor[3] are the three members. Member rows
    // carry no type name; a sort that moved rows one by one would lose their owner.
    const std::vector<std::size_t> motor = t.UDTData.rowsOf("Motor");
    ASSERT_EQ(motor.size(), 4u);
    EXPECT_EQ(t.UDTData[motor[1]][udtfield::DataType], QStringLiteral("REAL"));
    EXPECT_EQ(t.UDTData[motor[3]][udtfield::DataType], QStringLiteral("TIMER"));
    EXPECT_EQ(shapeFaults(t), QString());
}

// Rows are selected by the item they belong to, never by how their name
// reads: a name read from a file may hold "!" or begin with eleven "Z".
TEST(ItemRemoval, RemovesExactlyTheRowsOfTheName)
{
    // The expected lists are sorted even where the names went in unsorted: removing the absent
    // "Pump" still puts Motor before Valve.
    const struct {
        const char *what;
        QStringList names;
        const char *removed;
        QStringList expected;
    } cases[] = {
        {"plain", {"Motor", "Valve"}, "Motor", {"Valve:3"}},
        {"name with !", {"A", "A!x"}, "A", {"A!x:3"}},
        {"eleven Z", {"ZZZZZZZZZZZA", "B", "C"}, "B", {"C:3", "ZZZZZZZZZZZA:3"}},
        {"eleven Z removed", {"ZZZZZZZZZZZA", "B"}, "ZZZZZZZZZZZA", {"B:3"}},
        {"absent name sorts", {"Valve", "Motor"}, "Pump", {"Motor:3", "Valve:3"}},
        {"letter case counts", {"Motor", "motor"}, "motor", {"Motor:3"}},
        {"the only type", {"Motor"}, "Motor", {}},
    };
    for (const auto &c : cases) {
        TypeTables t = withTypes(c.names);
        DelFromUDTData(t, QString::fromLatin1(c.removed));
        EXPECT_EQ(items(t.UDTData), c.expected) << c.what;
        EXPECT_EQ(shapeFaults(t), QString()) << c.what;
    }
}

TEST(ItemPaste, DataTypeTakesOneMoreThanTheHighestNumberInUse)
{
    // The new number is the highest in use plus one, so a gap is not filled: Motor3 alone gives
    // Motor4. The bare name counts as 0, and suffixes that are no number, as in MotorX and
    // Motor_2, are passed over. An exponent written with E or D is read as part of the number: 1E3
    // is 1000, which gives Motor1001, and 1D2 is 100, which gives Motor101. The prefix is matched
    // by letter case, so motor2 leaves "Motor" free.
    const struct {
        QStringList present;
        const char *expected;
    } cases[] = {
        {{}, "Motor"},
        {{"Motor"}, "Motor1"},
        {{"Motor", "Motor1"}, "Motor2"},
        {{"Motor3"}, "Motor4"},
        {{"Motor", "MotorX", "Motor_2"}, "Motor1"},
        {{"motor2"}, "Motor"},
        {{"Motor1E3"}, "Motor1001"},
        {{"Motor", "Motor1D2"}, "Motor101"},
    };
    for (const auto &c : cases) {
        TypeTables t = withTypes(c.present);
        t.UDTClip.clear();
        for (const UDTRow &r : udtRows("Motor", "DINT, BOOL[10]", "12"))
            t.UDTClip.push_back(r);
        const std::size_t before = t.UDTData.size();
        EXPECT_EQ(PasteUDT(t), QString::fromLatin1(c.expected)) << c.present.join(',').toStdString();
        // A header and two members make three rows; BOOL[10] is one member row, whatever its
        // element count.
        EXPECT_EQ(t.UDTData.size(), before + 3);
        EXPECT_EQ(t.UDTData.rowsOf(QString::fromLatin1(c.expected)).size(), 3u);
        EXPECT_EQ(shapeFaults(t), QString());
        // The clipboard stays for the next paste.
        EXPECT_EQ(t.UDTClip.size(), 4u);
    }
}

TEST(ItemPaste, NothingToPasteOrNoNameLeft)
{
    TypeTables t = withTypes({"Motor", "Motor32767"});
    const QStringList before = dump(t);
    EXPECT_EQ(PasteUDT(t), QString()); // empty clipboard
    CopyUDT(t, "Motor");
    // One more than the highest number would be 32768. The paste then returns an empty name and
    // adds no rows.
    EXPECT_EQ(PasteUDT(t), QString()); // the suffix would pass what a name may carry
    EXPECT_EQ(items(t.UDTData), (QStringList{"Motor:3", "Motor32767:3"}));
}

TEST(ItemPaste, CutThenPasteBringsTheTypeBack)
{
    TypeTables t;
    addUDT(t.UDTData, "Alpha", "DINT");
    addUDT(t.UDTData, "Motor", "REAL, BOOL*3, Alpha[2]", "20");
    addUDT(t.UDTData, "Zeta", "SINT");
    // The types go in already sorted, so the sort done by the paste can bring Motor back to its
    // old place between Alpha and Zeta. With Motor deleted its name is free again, and no number
    // is added.
    const UDTTable original = t.UDTData;
    CopyUDT(t, "Motor");
    DelFromUDTData(t, "Motor");
    EXPECT_EQ(items(t.UDTData), (QStringList{"Alpha:2", "Zeta:2"}));
    EXPECT_EQ(PasteUDT(t), QStringLiteral("Motor"));
    EXPECT_EQ(static_cast<const UDTTable::Base &>(t.UDTData), static_cast<const UDTTable::Base &>(original));
}

TEST(ItemCopy, AnAbsentNameEmptiesTheClipboardButKeepsTheDefinition)
{
    TypeTables t = withTypes({"Motor"});
    t.AOIDefns.appendRows({defnRow("Valve", "16")});
    t.AOIPars.appendRows({parRow("Valve", "EnableIn", "BOOL", "0", "Input")});
    CopyUDT(t, "Motor");
    CopyAOIDefn(t, "Valve");
    CopyAOIParams(t, "Valve");
    CopyUDT(t, "Pump");
    CopyAOIDefn(t, "Pump");
    CopyAOIParams(t, "Pump");
    // A size of 1 is record 0 alone, so the failed copy has dropped Motor's rows. The definition
    // clipboard is a single row, not a table, and keeps Valve.
    EXPECT_EQ(t.UDTClip.size(), 1u);
    EXPECT_EQ(t.AOIParsClip.size(), 1u);
    EXPECT_EQ(t.AOIDefnClip[defnfield::Name], QStringLiteral("Valve"));
    EXPECT_EQ(shapeFaults(t), QString());
}

namespace {

// Two definitions, Valve's rows first: parameters, local tags (an array
// with element rows) and routines with rungs.
TypeTables twoInstructions()
{
    TypeTables t;
    for (const char *name : {"Valve", "Pump"}) {
        const QString n = QString::fromLatin1(name);
        t.AOIDefns.appendRows({defnRow(n, "16")});
        t.AOIPars.appendRows({parRow(n, "EnableIn", "BOOL", "0", "Input"), parRow(n, "Cmd", "DINT", "0", "Input")});
        // An element row sets only its index. Its empty owner ties it to the tag row above, just
        // as a rung row belongs to the routine above it.
        AOITagRow element;
        element[aoitagfield::Index] = QStringLiteral("[0]");
        t.AOITags.appendRows({tagRow(n, "Steps", "DINT", "2"), element, element});
        AOIRoutRow routine;
        routine[routfield::Owner] = n;
        routine[routfield::Name] = n + QStringLiteral("_Logic");
        AOIRoutRow rung;
        rung[routfield::RungText] = QStringLiteral("XIC(Cmd)OTE(Out);");
        t.AOIRouts.appendRows({routine, rung, rung});
    }
    return t;
}

// An instruction is spread over four tables with a clipboard each, so a whole copy takes all four
// calls.
void copyAll(TypeTables &t, const QString &n)
{
    CopyAOIDefn(t, n);
    CopyAOIParams(t, n);
    CopyAOITags(t, n);
    CopyAOIRouts(t, n);
}

void deleteAll(TypeTables &t, const QString &n)
{
    DelFromAOIDefns(t, n);
    DelFromAOIParams(t, n);
    DelFromAOITags(t, n);
    DelFromAOIRouts(t, n);
}

// Here n is the name the pasted rows take, which need not be the name they were copied under.
void pasteAll(TypeTables &t, const QString &n)
{
    PasteAOIDefn(t, n);
    PasteAOIParams(t, n);
    PasteAOITags(t, n);
    PasteAOIRouts(t, n);
}

} // namespace

TEST(InstructionItems, CopyAndPasteUnderANewName)
{
    TypeTables t = twoInstructions();
    copyAll(t, "Pump"); // Pump's rows stand last, just before the spare
    // Each clipboard holds record 0 and the copied rows: two parameters, then a tag with two
    // element rows, then a routine with two rungs.
    EXPECT_EQ(t.AOIParsClip.size(), 3u);
    EXPECT_EQ(t.AOITagsClip.size(), 4u);
    EXPECT_EQ(t.AOIRoutsClip.size(), 4u);
    pasteAll(t, "Pump1");
    EXPECT_EQ(shapeFaults(t), QString());
    EXPECT_EQ(items(t.AOIDefns), (QStringList{"Pump:1", "Pump1:1", "Valve:1"}));
    // Row 1 is Pump and row 2 is Pump1, whose byte size came along with the copy.
    EXPECT_EQ(t.AOIDefns[2][defnfield::ByteSize], QStringLiteral("16"));
    EXPECT_EQ(items(t.AOIPars), (QStringList{"Pump:2", "Pump:2", "Pump1:2", "Pump1:2", "Valve:2", "Valve:2"}));
    EXPECT_EQ(items(t.AOITags), (QStringList{"Pump:3", "Pump1:3", "Valve:3"}));
    EXPECT_EQ(items(t.AOIRouts), (QStringList{"Pump:3", "Pump1:3", "Valve:3"}));
    const std::size_t routine = t.AOIRouts.rowsOf("Pump1").front();
    // The instruction's name inside the routine name is replaced too. The rung and element rows
    // keep an empty owner; with the new name filled in, each would read as a head row of its own.
    EXPECT_EQ(t.AOIRouts[routine][routfield::Name], QStringLiteral("Pump1_Logic"));
    EXPECT_TRUE(t.AOIRouts[routine + 1][routfield::Owner].isEmpty());
    EXPECT_TRUE(t.AOITags[t.AOITags.rowsOf("Pump1")[1]][aoitagfield::Owner].isEmpty());
}

TEST(InstructionItems, RemovingTheOnlyOneLeavesTheSpareAndPastingItBackWorks)
{
    TypeTables t = twoInstructions();
    deleteAll(t, "Valve");
    // The copy has to come before the delete, since the paste below has only the clipboards to
    // read from.
    copyAll(t, "Pump");
    deleteAll(t, "Pump");
    EXPECT_EQ(shapeFaults(t), QString());
    // Record 0 and the spare row are left.
    EXPECT_EQ(t.AOIDefns.size(), 2u);
    EXPECT_EQ(t.AOIPars.size(), 2u);
    EXPECT_EQ(t.AOITags.size(), 2u);
    EXPECT_EQ(t.AOIRouts.size(), 2u);
    pasteAll(t, "Pump");
    EXPECT_EQ(shapeFaults(t), QString());
    EXPECT_EQ(items(t.AOIRouts), (QStringList{"Pump:3"}));

    // Tables that hold record 0 alone, as after a project without definitions.
    TypeTables empty;
    empty.AOIDefnClip = t.AOIDefnClip;
    empty.AOIParsClip = t.AOIParsClip;
    empty.AOITagsClip = t.AOITagsClip;
    empty.AOIRoutsClip = t.AOIRoutsClip;
    pasteAll(empty, "Pump");
    EXPECT_EQ(shapeFaults(empty), QString());
    // Record 0, the one definition and a spare, which the paste had to add because the table had
    // none; the tags likewise are record 0, three rows and the spare.
    EXPECT_EQ(empty.AOIDefns.size(), 3u);
    EXPECT_EQ(empty.AOITags.size(), 5u);
}

TEST(InstructionItems, ParameterRowsCopiedWithoutAnInstructionNameAllTakeTheNewName)
{
    TypeTables t;
    // An empty owner on a parameter row does not mark a continuation, as it does for tags and
    // routines, so the paste writes the new name into both rows.
    t.AOIParsClip.push_back(parRow("", "Speed", "REAL", "0", "Input"));
    t.AOIParsClip.push_back(parRow("", "Count", "DINT", "0", "Local"));
    PasteAOIParams(t, "Drive");
    EXPECT_EQ(items(t.AOIPars), (QStringList{"Drive:2", "Drive:2"}));
    EXPECT_EQ(shapeFaults(t), QString());
}

TEST(TypeTablesReset, EmptiesProjectTablesAndTheParameterClipboardOnly)
{
    TypeTables t = twoInstructions();
    addUDT(t.UDTImpData, "Motor", "DINT");
    copyAll(t, "Valve");
    addUDT(t.UDTData, "Motor", "DINT");
    CopyUDT(t, "Motor");
    t.ProgDataClip.push_back(ProgRow{});
    t.resetProject();
    EXPECT_EQ(t.UDTData.size(), 1u);
    EXPECT_EQ(t.UDTImpData.size(), 1u);
    EXPECT_EQ(t.AOIDefns.size(), 1u);
    EXPECT_EQ(t.AOIRouts.size(), 1u);
    // The parameter clipboard is back to record 0. The others keep their rows: UDTClip, for one,
    // has record 0, Motor's header and its one member.
    EXPECT_EQ(t.AOIParsClip.size(), 1u);
    EXPECT_EQ(t.UDTClip.size(), 3u);
    EXPECT_EQ(t.AOITagsClip.size(), 4u);
    EXPECT_EQ(t.AOIRoutsClip.size(), 4u);
    EXPECT_EQ(t.ProgDataClip.size(), 2u);
    EXPECT_EQ(t.AOIDefnClip[defnfield::Name], QStringLiteral("Valve"));
}

namespace {

ProgRow progRow(const char *name)
{
    ProgRow r;
    r[progfield::ProgName] = QString::fromLatin1(name);
    return r;
}

ProgRow routRow(const char *name)
{
    ProgRow r;
    r[progfield::RoutName] = QString::fromLatin1(name);
    r[progfield::RoutType] = QStringLiteral("RLL");
    return r;
}

// The number, not the text, is what layout() knows a rung by.
ProgRow rungRow(const char *text, int number)
{
    ProgRow r;
    r[progfield::RungText] = QString::fromLatin1(text);
    r[progfield::RungNumber] = QString::number(number);
    return r;
}

// "P:Main" for a program or routine row, "  text" for a rung.
QStringList layout(const ProgTable &t)
{
    QStringList out;
    // Starts at record 0, which may hold the first program. The first filled field in the order
    // program, routine, rung number names the kind of row, and a row with none of them is the
    // spare.
    for (std::size_t i = 0; i < t.size(); ++i) {
        const ProgRow &r = t[i];
        if (!r[progfield::ProgName].isEmpty())
            out.append(QStringLiteral("P:") + r[progfield::ProgName]);
        else if (!r[progfield::RoutName].isEmpty())
            out.append(QStringLiteral("R:") + r[progfield::RoutName]);
        else if (!r[progfield::RungNumber].isEmpty())
            out.append(QStringLiteral("  ") + r[progfield::RungText]);
        else
            out.append(QStringLiteral("(empty)"));
    }
    return out;
}

} // namespace

// Routines live in a program: a copy reads the right-clicked routine's own
// program and a paste fills the target program alone.
TEST(RoutineItems, CopyAndPasteStayInsideTheirPrograms)
{
    // The first program stands in record 0, as the reader leaves it.
    ProgTable prog{progRow("Conveyor"), routRow("Main"),     rungRow("XIC(a)OTE(b);", 0),
                   routRow("Sub"),  rungRow("NOP();", 0), progRow("Mixer"),  routRow("Main"),
                   rungRow("XIC(m)OTE(n);", 0), rungRow("OTU(n);", 1), routRow("Fill"), rungRow(";", 0),
                   ProgRow{}};
    const QStringList conveyor = layout(prog).mid(0, 5);
    TypeTables t;

    CopyProgAttrs(prog, t, "Mixer", "Main");
    // Record 0, the routine row and two rungs. The rung text tells Mixer's Main from Conveyor's
    // routine of the same name.
    ASSERT_EQ(t.ProgDataClip.size(), 4u);
    EXPECT_EQ(t.ProgDataClip[2][progfield::RungText], QStringLiteral("XIC(m)OTE(n);"));
    EXPECT_EQ(PasteProgAttrs(prog, t, "Mixer"), QStringLiteral("Main1"));
    CopyProgAttrs(prog, t, "Conveyor", "Sub");
    // Names are counted as taken within the target program only: Conveyor's Sub does not stop the
    // pasted one from keeping its name, while Mixer's own Main made the earlier paste Main1.
    EXPECT_EQ(PasteProgAttrs(prog, t, "Mixer"), QStringLiteral("Sub"));
    // The paste also sorts the target program's routines, so Fill now stands before Main with its
    // rung below it.
    EXPECT_EQ(layout(prog), (QStringList{"P:Conveyor", "R:Main", "  XIC(a)OTE(b);", "R:Sub", "  NOP();",
                                         "P:Mixer", "R:Fill", "  ;", "R:Main", "  XIC(m)OTE(n);", "  OTU(n);",
                                         "R:Main1", "  XIC(m)OTE(n);", "  OTU(n);", "R:Sub", "  NOP();", "(empty)"}));
    EXPECT_EQ(layout(prog).mid(0, 5), conveyor);

    // A routine no program holds, or a program that is not there: nothing.
    CopyProgAttrs(prog, t, "Conveyor", "Fill");
    // Fill is a routine of Mixer, not of Conveyor, so the copy leaves only record 0 and the paste
    // has nothing to add.
    EXPECT_EQ(t.ProgDataClip.size(), 1u);
    EXPECT_EQ(PasteProgAttrs(prog, t, "Mixer"), QString());
    // Fills the clipboard again, so that the next paste can fail only for its missing program.
    CopyProgAttrs(prog, t, "Conveyor", "Main");
    EXPECT_EQ(PasteProgAttrs(prog, t, "Press"), QString());
    // The 12 rows at the start, 3 for Main1 and 2 for Sub; the refused pastes added none.
    EXPECT_EQ(prog.size(), 17u);
}

TEST(TypeLookups, ExistsAndMemberCount)
{
    TypeTables t;
    addUDT(t.UDTData, "Bare", "");
    addUDT(t.UDTData, "Motor", "DINT, REAL");
    addUDT(t.UDTData, "Last", "SINT, SINT, SINT");
    addUDT(t.UDTImpData, "Incoming", "DINT");
    // The count is one more than the number of members, so a type without members and an unknown
    // name both give 1, and only UDTExists tells them apart. UDTExists also looks in UDTImpData,
    // but the count does not: Incoming exists there with one member and still gives 1.
    const struct {
        const char *name;
        bool exists;
        std::size_t count;
    } cases[] = {
        {"Bare", true, 1},     {"Motor", true, 3},    {"Last", true, 4},   {"motor", false, 1},
        {"Incoming", true, 1}, {"", false, 1},        {"M0", false, 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(UDTExists(t, QString::fromLatin1(c.name)), c.exists) << c.name;
        EXPECT_EQ(UDTMemberCount(t, QString::fromLatin1(c.name)), c.count) << c.name;
    }
}
