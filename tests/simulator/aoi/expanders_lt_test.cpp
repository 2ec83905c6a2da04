// The rows the Local Tags grid opens into, read from the stored rows of the
// local tag, and the navigation of those rows.
#include "memberrowsfixture.h"

#include "simulator/aoi/expanders.h"

#include <gtest/gtest.h>

namespace varnholt::aoi {
namespace {

using testing::TagRows;

const GridTraits &L = kLocalTagsGrid;

// The stored local tags of the instruction Mix, with a tag of the same name
// under another instruction before them.
class StoredTags : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::addUdt(types, "Recipe", {{"Amount", "DINT", "0"}, {"Hold", "TIMER", "0"}, {"Temp", "REAL", "0"},
                                          {"Steps", "DINT", "4"}});
        testing::addUdt(types, "Plant", {{"Line", "Recipe", "0"}, {"Count", "INT", "0"}});
        TagRows t(types);
        t.tag("Other", "Tank", "DINT", "3").element("[0]", "90").element("[1]", "91").element("[2]", "92");
        t.tag("Mix", "Tank", "DINT", "3", "", "Decimal", "Levels")
            .element("[0]", "10")
            .element("[1]", "11")
            .element("[2]", "12");
        t.tag("Mix", "Grid", "DINT", "2 3")
            .element("[0,0]", "1")
            .element("[0,1]", "2")
            .element("[0,2]", "3")
            .element("[1,0]", "4")
            .element("[1,2]", "6");
        t.tag("Mix", "Delay", "TIMER", "", "", "", "Oven delay");
        t.member("PRE", "DINT", "16#01F4", "Hex").member("ACC", "DINT", "8#24", "Octal");
        t.member("EN", "BOOL", "1").member("TT", "BOOL", "0").member("DN", "BOOL", "");
        t.tag("Mix", "RecA", "Recipe", "", "", "", "Mixer");
        t.member("Amount", "DINT", "7", "", "speed").member("Hold", "TIMER").timer("100", "5");
        t.member("Temp", "REAL", "1.5").member("Steps", "DINT", "", "Decimal", "", "4");
        t.element("[0]", "1").element("[1]", "2").element("[2]", "3").element("[3]", "4");
        t.tag("Mix", "RecB", "Recipe");
        t.member("Amount", "DINT", "8").member("Hold", "TIMER").timer("200", "6");
        t.member("Temp", "REAL", "2.5").member("Steps", "DINT", "", "", "", "4");
        t.element("[0]", "5").element("[1]", "6").element("[2]", "7").element("[3]", "8");
        t.tag("Mix", "Timers", "TIMER", "2", "", "", "Ovens");
        t.element("[0]").timer("1000", "1").element("[1]").timer("2000", "2");
        t.tag("Mix", "Cnts", "COUNTER", "1").element("[0]", "", "first count");
        t.member("PRE", "DINT", "3").member("ACC", "DINT", "1");
        for (const char *m : {"CU", "CD", "DN", "OV", "UN"})
            t.member(m, "BOOL", "0");
        t.tag("Mix", "Site", "Plant", "2");
        for (const char *index : {"[0]", "[1]"}) {
            t.element(index).member("Line", "Recipe").member("Amount", "DINT", QString(index).mid(1, 1) + "9");
            t.member("Hold", "TIMER").timer("300", "30").member("Temp", "REAL", "3.5");
            t.member("Steps", "DINT", "", "", "", "4").element("[0]", "1").element("[1]").element("[2]").element("[3]");
            t.member("Count", "INT", "-1");
        }
        // An array member last in the elements of an array: its element rows
        // run straight into the next element of the tag.
        testing::addUdt(types, "Batch", {{"Qty", "DINT", "0"}, {"Steps", "DINT", "3"}});
        t.tag("Mix", "Runs", "Batch", "3");
        t.element("[0]").member("Qty", "DINT", "40").member("Steps", "DINT", "", "", "", "3");
        t.element("[0]", "41").element("[2]", "43");
        t.element("[1]").member("Qty", "DINT", "50").member("Steps", "DINT", "", "", "", "3");
        t.element("[0]", "51").element("[1]", "52").element("[2]", "53");
        t.element("[2]").member("Qty", "DINT", "60").member("Steps", "DINT", "", "", "", "3");
        t.element("[0]", "61").element("[1]", "62").element("[2]", "63");
        testing::addUdt(types, "Rack", {{"Tmrs", "TIMER", "2"}, {"After", "DINT", "0"}});
        t.tag("Mix", "Oven", "Rack").member("Tmrs", "TIMER", "", "", "", "2");
        t.element("[0]").timer("11", "1").element("[1]").timer("22", "2").member("After", "DINT", "77");
        t.tag("Mix", "Zeros", "DINT", "4"); // every element zero: no element rows stored
        t.tag("Mix", "Last", "TIMER").member("PRE", "DINT", "9").member("ACC", "DINT", "3");
        t.finish();
    }

    Expansion open(int level, const QString &path, const QString &type, const QString &root,
                   const QString &defaultText = "", const QString &description = "")
    {
        RowCells c{QString(4 * level, u' ') + path, "", type, defaultText, "Decimal", description};
        const LocalTagSource source(types, "Mix");
        return expandRow(L, level, c, root, &source);
    }

    static QStringList column(const Expansion &e, int col)
    {
        QStringList out;
        for (const MemberRow &r : e.rows)
            out << r.cell(col).trimmed();
        return out;
    }

    TypeTables types;
};

TEST_F(StoredTags, ArrayElementsShowTheirStoredValues)
{
    const Expansion tank = open(1, "Tank", "DINT[3]", "Tank", "", "Levels");
    EXPECT_EQ(column(tank, L.name), QStringList({"Tank[0]", "Tank[1]", "Tank[2]"}));
    EXPECT_EQ(column(tank, L.defaultValue), QStringList({"10", "11", "12"})); // not the other instruction's
    EXPECT_EQ(column(tank, L.state), QStringList({"2C", "2C", "2C"}));
    EXPECT_EQ(tank.rows[0].picture, "PLUS8D");
    EXPECT_EQ(tank.rows[0].back[static_cast<std::size_t>(L.defaultValue)], kEditableWhite);
    EXPECT_EQ(column(tank, L.sortKey).front(), "Tank Tank[00000]");
    EXPECT_EQ(column(tank, L.description).count("Levels"), 3);

    // Two dimensions open too; the missing [1,1] shows empty and the listing goes on.
    const Expansion grid = open(1, "Grid", "DINT[2 3]", "Grid");
    EXPECT_EQ(column(grid, L.name),
              QStringList({"Grid[0,0]", "Grid[0,1]", "Grid[0,2]", "Grid[1,0]", "Grid[1,1]", "Grid[1,2]"}));
    EXPECT_EQ(column(grid, L.defaultValue), QStringList({"1", "2", "3", "4", "", "6"}));

    // A structured element shows "{...}" on grey.
    const Expansion timers = open(1, "Timers", "TIMER[2]", "Timers");
    EXPECT_EQ(column(timers, L.defaultValue), QStringList({"{...}", "{...}"}));
    EXPECT_EQ(timers.rows[0].back[static_cast<std::size_t>(L.defaultValue)], kReadOnlyCellGrey);

    // A tag only the other instruction has, or none has, opens into nothing.
    EXPECT_TRUE(open(1, "Nowhere", "DINT[3]", "Nowhere").rows.empty());
    EXPECT_TRUE(open(1, "Tank", "DINT[0]", "Tank").rows.empty());
}

TEST_F(StoredTags, StructureMembersStepOverTheRowsOfEachMember)
{
    const Expansion rec = open(1, "RecA", "Recipe", "RecA", "", "Mixer");
    EXPECT_EQ(column(rec, L.name), QStringList({"RecA.Amount", "RecA.Hold", "RecA.Temp", "RecA.Steps"}));
    EXPECT_EQ(column(rec, L.dataType), QStringList({"DINT", "TIMER", "REAL", "DINT[4]"}));
    EXPECT_EQ(column(rec, L.defaultValue), QStringList({"7", "{...}", "1.5", "{...}"}));
    EXPECT_EQ(column(rec, L.style), QStringList({"Decimal", "", "Float", "Decimal"}));
    EXPECT_EQ(column(rec, L.state), QStringList({"2C", "2C", "2O", "2C"}));
    EXPECT_EQ(rec.rows[2].picture, "");
    EXPECT_EQ(rec.rows[0].cell(L.description), "Mixer speed");
    EXPECT_EQ(rec.rows[1].cell(L.description), "Mixer ");
    EXPECT_EQ(column(rec, L.sortKey)[1], "RecA RecA.Hold");

    // The array member opens into its own elements.
    const Expansion steps = open(2, "RecB.Steps", "DINT[4]", "RecB");
    EXPECT_EQ(column(steps, L.name), QStringList({"RecB.Steps[0]", "RecB.Steps[1]", "RecB.Steps[2]", "RecB.Steps[3]"}));
    EXPECT_EQ(column(steps, L.defaultValue), QStringList({"5", "6", "7", "8"}));
    EXPECT_EQ(column(steps, L.state).count("3C"), 4);
}

TEST_F(StoredTags, TimerCounterControlMembersComeFromTheirOwnRows)
{
    const Expansion delay = open(1, "Delay", "TIMER", "Delay");
    EXPECT_EQ(column(delay, L.name), QStringList({"Delay.PRE", "Delay.ACC", "Delay.EN", "Delay.TT", "Delay.DN"}));
    EXPECT_EQ(column(delay, L.defaultValue), QStringList({"16#01F4", "8#24", "1", "0", ""}));
    // .PRE shows its stored radix; the later members "Decimal", whatever they store.
    EXPECT_EQ(column(delay, L.style), QStringList({"Hex", "Decimal", "Decimal", "Decimal", "Decimal"}));
    EXPECT_EQ(column(delay, L.description).count("Oven delay"), 5);
    EXPECT_EQ(column(delay, L.state), QStringList({"2C", "2C", "2O", "2O", "2O"}));
    EXPECT_EQ(column(delay, L.sortKey).front(), "Delay Delay.PRE");

    // Member of a structure: that tag's own rows, not the first Hold of the instruction.
    const Expansion hold = open(2, "RecB.Hold", "TIMER", "RecB");
    EXPECT_EQ(column(hold, L.defaultValue).mid(0, 2), QStringList({"200", "6"}));
    EXPECT_EQ(column(hold, L.name).front(), "RecB.Hold.PRE");
    EXPECT_EQ(column(hold, L.sortKey).front(), "RecB RecB.Hold RecB.Hold.PRE");
    EXPECT_EQ(column(hold, L.state).front(), "3C");
    // A preset stored without a radix keeps its Style empty (Apply stores it
    // back as it was); the later members still fall back to "Decimal".
    EXPECT_EQ(column(hold, L.style), QStringList({"", "Decimal", "Decimal", "Decimal", "Decimal"}));

    // Element of a TIMER array: the rows after that element's own row.
    const Expansion t1 = open(2, "Timers[1]", "TIMER", "Timers");
    EXPECT_EQ(column(t1, L.defaultValue).mid(0, 2), QStringList({"2000", "2"}));
    EXPECT_EQ(column(t1, L.description).count("Ovens"), 5);
    EXPECT_EQ(t1.rows.front().picture, "PLUS12D");
    // A COUNTER element carries its element row's own description.
    EXPECT_EQ(column(open(2, "Cnts[0]", "COUNTER", "Cnts"), L.description).count("first count"), 7);

    // A truncated TIMER at the table's end: the missing members show empty.
    EXPECT_EQ(column(open(1, "Last", "TIMER", "Last"), L.defaultValue), QStringList({"9", "3", "", "", ""}));
    // An element that is not stored opens into nothing.
    EXPECT_TRUE(open(2, "Timers[5]", "TIMER", "Timers").rows.empty());
}

TEST_F(StoredTags, ATimerArrayMemberOpensIntoElementsNotMembers)
{
    const Expansion oven = open(1, "Oven", "Rack", "Oven");
    EXPECT_EQ(column(oven, L.name), QStringList({"Oven.Tmrs", "Oven.After"})); // the scan goes on past it
    EXPECT_EQ(column(oven, L.dataType), QStringList({"TIMER[2]", "DINT"}));
    EXPECT_EQ(column(oven, L.defaultValue), QStringList({"{...}", "77"}));
    const Expansion tmrs = open(2, "Oven.Tmrs", "TIMER[2]", "Oven");
    EXPECT_EQ(column(tmrs, L.name), QStringList({"Oven.Tmrs[0]", "Oven.Tmrs[1]"}));
    const Expansion second = open(3, "Oven.Tmrs[1]", "TIMER", "Oven");
    EXPECT_EQ(column(second, L.defaultValue).mid(0, 2), QStringList({"22", "2"}));
    // Opened as a TIMER itself, the array shows no element row as a member value.
    EXPECT_EQ(column(open(2, "Oven.Tmrs", "TIMER", "Oven"), L.defaultValue).join(""), "");
}

TEST_F(StoredTags, ElementRowsOfAnInnerArrayEndWhereTheOuterArrayGoesOn)
{
    EXPECT_EQ(column(open(1, "Runs", "Batch[3]", "Runs"), L.name), QStringList({"Runs[0]", "Runs[1]", "Runs[2]"}));
    EXPECT_EQ(column(open(2, "Runs[1]", "Batch", "Runs"), L.defaultValue), QStringList({"50", "{...}"}));
    EXPECT_EQ(column(open(3, "Runs[0].Steps", "DINT[3]", "Runs"), L.defaultValue), QStringList({"41", "", "43"}));
    EXPECT_EQ(column(open(3, "Runs[2].Steps", "DINT[3]", "Runs"), L.defaultValue), QStringList({"61", "62", "63"}));
}

TEST_F(StoredTags, DeepRowsOpenDownToTheFifthLevel)
{
    const Expansion site = open(1, "Site", "Plant[2]", "Site");
    EXPECT_EQ(column(site, L.name), QStringList({"Site[0]", "Site[1]"}));
    const Expansion element = open(2, "Site[1]", "Plant", "Site");
    EXPECT_EQ(column(element, L.name), QStringList({"Site[1].Line", "Site[1].Count"}));
    EXPECT_EQ(column(element, L.defaultValue), QStringList({"{...}", "-1"}));
    const Expansion line = open(3, "Site[1].Line", "Recipe", "Site");
    EXPECT_EQ(column(line, L.name),
              QStringList({"Site[1].Line.Amount", "Site[1].Line.Hold", "Site[1].Line.Temp", "Site[1].Line.Steps"}));
    EXPECT_EQ(column(line, L.defaultValue).front(), "19");
    EXPECT_EQ(column(line, L.state), QStringList({"4C", "4C", "4O", "4C"}));
    EXPECT_EQ(line.rows.front().picture, "PLUS16D");
    // Level-4 TIMER and array rows open into level-5 leaves.
    const Expansion hold = open(4, "Site[1].Line.Hold", "TIMER", "Site");
    EXPECT_EQ(column(hold, L.defaultValue).mid(0, 2), QStringList({"300", "30"}));
    EXPECT_EQ(column(hold, L.state).count("5O"), 5);
    for (const MemberRow &r : hold.rows)
        EXPECT_TRUE(r.picture.isEmpty());
    EXPECT_EQ(column(open(4, "Site[0].Line.Steps", "DINT[4]", "Site"), L.defaultValue),
              QStringList({"1", "", "", ""}));
}

TEST_F(StoredTags, BitRowsTakeTheOpenedRowsDefaultAtEveryLevel)
{
    struct Case {
        int level;
        const char *path, *type, *root, *defaultText;
        const char *firstName, *firstKey, *state;
        const char *bits;
    } cases[] = {
        {1, "S", "SINT", "S", "5", "S.0", "S S.00", "2O", "10100000"},
        {1, "S", "SINT", "S", "16#FF", "S.0", "S S.00", "2O", "11111111"},
        {1, "S", "SINT", "S", "2#1111_1111", "S.0", "S S.00", "2O", "11111111"},
        {1, "I", "INT", "I", "-32768", "I.0", "I I.00", "2O", "0000000000000001"},
        // Below an element or member the bits are those of its stored row
        // (11, 7, 16#01F4), whatever its Default cell shows.
        {2, "Tank[1]", "DINT", "Tank", "255", "Tank[1].0", "Tank Tank[00001].00", "3O",
         "11010000000000000000000000000000"},
        {2, "RecA.Amount", "DINT", "RecA", "-1", "RecA.Amount.0", "RecA RecA.Amount.00", "3O",
         "11100000000000000000000000000000"},
        {2, "Delay.PRE", "DINT", "Delay", "0", "Delay.PRE.0", "Delay Delay.PRE.00", "3O",
         "00101111100000000000000000000000"},
        {2, "Zeros[2]", "DINT", "Zeros", "9", "Zeros[2].0", "Zeros Zeros[00002].00", "3O",
         "00000000000000000000000000000000"},
        {3, "Tank.Mix.Pump", "INT", "Tank", "", "Tank.Mix.Pump.0", " Tank.Mix.Pump.00", "4O", "0000000000000000"},
        {3, "Site[0].Count", "INT", "Site", "-1", "Site[0].Count.0", "Site Site[00000].Count.00", "4O",
         "1111111111111111"},
        {4, "Site[0].Line.Amount", "DINT", "Site", "-2147483648", "Site[0].Line.Amount.0",
         "Site Site[00000].Line.Amount.00", "5O", "00000000000000000000000000000001"},
    };
    for (const Case &c : cases) {
        const Expansion e = open(c.level, c.path, c.type, c.root, c.defaultText, "d");
        EXPECT_EQ(column(e, L.defaultValue).join(""), QString::fromLatin1(c.bits)) << c.path;
        ASSERT_FALSE(e.rows.empty()) << c.path;
        EXPECT_EQ(e.rows.front().trimmedName(L), c.firstName);
        EXPECT_EQ(e.rows.front().cell(L.name), QString(4 * (c.level + 1), u' ') + c.firstName);
        EXPECT_EQ(e.rows.front().cell(L.sortKey), c.firstKey);
        EXPECT_EQ(column(e, L.state).count(c.state), e.rows.size());
        EXPECT_EQ(column(e, L.style).count("Decimal"), e.rows.size());
        EXPECT_EQ(column(e, L.description).count("d"), e.rows.size());
        EXPECT_EQ(e.rows.front().back[static_cast<std::size_t>(L.defaultValue)], 0);
    }
}

// An element or member whose stored row is missing, or of a local tag that
// is stored under another instruction only, opens into no bit rows.
TEST_F(StoredTags, BitRowsOfAnElementOrMemberNotStoredAreNone)
{
    const struct {
        const char *path, *type, *root;
    } cases[] = {
        {"Grid[1,1]", "DINT", "Grid"},   // the one element without a row
        {"Tank[7]", "DINT", "Tank"},     // past the stored elements
        {"RecB.Count", "DINT", "RecB"},  // no such member stored
        {"Ghost[0]", "DINT", "Ghost"},   // no such local tag
        {"Other[1]", "DINT", "Other"},   // the tag of another instruction
    };
    for (const auto &c : cases)
        EXPECT_TRUE(open(2, c.path, c.type, c.root, "5").rows.empty()) << c.path;
}

TEST_F(StoredTags, WriteBackRowsRebuildTheStoredBlock)
{
    // Every stored row of the tag comes back, in table order, as a member
    // row carrying the stored name, value and radix; no bit row is among them.
    for (const char *name : {"RecA", "Site", "Timers", "Grid", "Delay", "Runs", "Oven"}) {
        const std::optional<LocalTagBlock> block = LocalTagBlock::find(types, "Mix", name);
        ASSERT_TRUE(block) << name;
        const AOITagRow &own = block->row(block->ownRow());
        QString type = own[tagfield::DataType];
        if (!own[tagfield::Dimensions].isEmpty())
            type += "[" + own[tagfield::Dimensions] + "]";
        const RowCells tagRow{"    " + QString(name), "", type, "", own[tagfield::Radix], own[tagfield::Description]};
        const std::vector<MemberRow> rows = localTagWriteBackRows(tagRow, LocalTagSource(types, "Mix"));
        QStringList stored, built;
        for (std::size_t r = block->ownRow() + 1; r < block->endRow(); ++r) {
            const AOITagRow &s = block->row(r);
            stored << (s[tagfield::Index].isEmpty() ? s[tagfield::Name] : s[tagfield::Index]) + "=" + s[tagfield::Value];
        }
        for (const MemberRow &m : rows) {
            EXPECT_FALSE(isBitRowName(m.trimmedName(L)));
            const QString path = m.trimmedName(L);
            const qsizetype dot = path.lastIndexOf(u'.'), bracket = path.lastIndexOf(u'[');
            const QString last = bracket > dot ? path.mid(bracket) : path.mid(dot + 1);
            const QString value = m.cell(L.defaultValue) == "{...}" ? QString() : m.cell(L.defaultValue);
            built << last + "=" + value;
        }
        if (QString(name) == "Grid") // the missing element comes back, empty
            stored.insert(4, "[1,1]=");
        if (QString(name) == "Runs")
            stored.insert(4, "[1]=");
        EXPECT_EQ(built, stored) << name;
    }
}

TEST_F(StoredTags, PathsResolveInsideTheirOwnBlockOnly)
{
    const std::optional<LocalTagBlock> recB = LocalTagBlock::find(types, "Mix", "RecB");
    ASSERT_TRUE(recB);
    struct Case {
        const char *path;
        const char *value; // nullptr: not stored
    } cases[] = {
        {".Amount", "8"}, {".Hold.PRE", "200"}, {".Steps[3]", "8"}, {".Steps[4]", nullptr},
        {".Nope", nullptr}, {".Hold.XYZ", nullptr}, {"[0]", nullptr}, {".Steps", ""},
    };
    for (const Case &c : cases) {
        const StoredNode *node = recB->resolve(QString::fromLatin1(c.path));
        if (!c.value) {
            EXPECT_EQ(node, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(recB->field(*node, tagfield::Value), c.value) << c.path;
    }
    EXPECT_FALSE(LocalTagBlock::find(types, "Mix", "tank")); // exact names
    const std::optional<LocalTagBlock> other = LocalTagBlock::find(types, "Other", "Tank");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->endRow() - other->ownRow(), 4u); // ends at Mix's own Tank row
    const std::optional<LocalTagBlock> last = LocalTagBlock::find(types, "Mix", "Last");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->endRow(), types.AOITags.size() - 1); // never the spare row
    EXPECT_EQ(last->root().children.size(), 2u);
}

TEST_F(StoredTags, StoredRowCountsFollowTheTypeDefinitions)
{
    EXPECT_EQ(storedRowCount(types, "DINT", ""), 1u);
    EXPECT_EQ(storedRowCount(types, "TIMER", ""), 6u);
    EXPECT_EQ(storedRowCount(types, "COUNTER", "0"), 8u);
    EXPECT_EQ(storedRowCount(types, "CONTROL", ""), 11u);
    EXPECT_EQ(storedRowCount(types, "DINT", "3"), 4u);
    // Recipe: its row, Amount, Hold and its 5, Temp, Steps and 4 elements.
    EXPECT_EQ(storedRowCount(types, "Recipe", ""), 1u + 1 + 6 + 1 + 5);
    EXPECT_EQ(storedRowCount(types, "Plant", "2"), 1u + 2 * (1 + 14 + 1));
    EXPECT_EQ(storedRowCount(types, "Unknown", ""), 1u);
    // The stored blocks hold just that many rows.
    for (const char *tag : {"RecA", "Site", "Delay"}) { // stored complete
        const auto block = LocalTagBlock::find(types, "Mix", tag);
        ASSERT_TRUE(block);
        const AOITagRow &own = block->row(block->ownRow());
        EXPECT_EQ(block->endRow() - block->ownRow(), storedRowCount(types, own[tagfield::DataType], own[tagfield::Dimensions]))
            << tag;
    }
    // A type that holds itself is counted to a stop, not for ever.
    testing::addUdt(types, "Loop", {{"Self", "Loop", "0"}});
    EXPECT_GT(storedRowCount(types, "Loop", ""), 1u);
}

} // namespace
} // namespace varnholt::aoi
