// Changing a tag's data type: the rows it ends with, the values it keeps,
// the in-memory lists, the view's steps and what a failure leaves.

#include "editsfixture.h"
#include "simulator/tags/values/valueaccess.h"

#include <gtest/gtest.h>

#include <tuple>

namespace varnholt {
namespace {

using testing::EditsFixture;
using testing::kProg;

// Builds the two project types the tests retype to: the data type Motor (Speed, Run) and the
// instruction Mix with its parameters and locals. Motor's rows are tied together by position,
// Mix's by an owner name in each row.
TypeTables motorAndMix()
{
    TypeTables t;
    // Value-initialised, so the fields not set below stay empty. An empty MemberName is what sets
    // this header row apart from the member rows after it.
    UDTRow h{};
    h[udtfield::Name] = u"Motor"_s;
    h[udtfield::Description] = u"A motor and its run timer"_s;
    t.UDTData.push_back(h);
    // A member row doesn't name its data type. It belongs to the header pushed before it, so
    // Motor's header has to go into UDTData first and nothing may come between them.
    const auto member = [&](const QString &name, const QString &type, const QString &radix) {
        UDTRow m{};
        m[udtfield::MemberName] = name;
        m[udtfield::DataType] = type;
        m[udtfield::Dimensions] = u"0"_s;
        m[udtfield::Radix] = radix;
        t.UDTData.push_back(m);
    };
    member(u"Speed"_s, u"DINT"_s, u"Decimal"_s);
    // A TIMER member gives rows two levels below the tag, such as T.Run.PRE, and needs an entry of
    // its own in the timer list. That is why Motor has one beside the plain DINT.
    member(u"Run"_s, u"TIMER"_s, u""_s);
    AOIDefnRow d{};
    d[defnfield::Name] = u"Mix"_s;
    d[defnfield::Description] = u"Mixes two inputs"_s;
    t.AOIDefns.push_back(d);
    // Parameters carry their owner in each row, so unlike the members above they don't depend on
    // following a header.
    const auto par = [&](const QString &name, const QString &type, const QString &usage) {
        AOIParRow p{};
        p[parfield::Owner] = u"Mix"_s;
        p[parfield::Name] = name;
        p[parfield::DataType] = type;
        p[parfield::Radix] = u"Decimal"_s;
        p[parfield::Usage] = usage;
        t.AOIPars.push_back(p);
    };
    par(u"EnableIn"_s, u"BOOL"_s, u"Input"_s);
    par(u"EnableOut"_s, u"BOOL"_s, u"Output"_s);
    par(u"In1"_s, u"DINT"_s, u"Input"_s);
    // The default is kept as text in Value and may be a number, empty or the name of another
    // local. The three calls below cover one of each.
    const auto local = [&](const QString &name, const QString &type, const QString &def) {
        AOITagRow l{};
        l[aoitagfield::Owner] = u"Mix"_s;
        l[aoitagfield::Name] = name;
        l[aoitagfield::DataType] = type;
        l[aoitagfield::Radix] = u"Decimal"_s;
        l[aoitagfield::Value] = def;
        t.AOITags.push_back(l);
    };
    local(u"Gain"_s, u"DINT"_s, u"12"_s);
    // An empty default must end up as 0 in memory, not as a missing entry; the in-memory list test
    // reads M.Spare for this.
    local(u"Spare"_s, u"DINT"_s, u""_s);
    local(u"Copy"_s, u"DINT"_s, u"Gain"_s); // a default naming another local
    return t;
}

// One retype: a tag T of type from is made, prepare changes its rows, it is retyped to the type in
// to, and check looks at what differs from case to case. What holds for all the cases is checked
// in the loop.
struct RetypeCase {
    const char *name;
    const char *from;
    const char *value;                            // Value0 of the old tag
    // May be left as {}, since the loop tests it before calling it.
    std::function<void(EditsFixture &)> prepare;  // old member values
    const char *to;
    // Called without a test, so each case has to supply one.
    std::function<void(EditsFixture &)> check;
};

// Each case runs in its own fixture, beside a tag Other that must come through unchanged. Finally
// the rows below T are compared with those of a tag that got the type from a fresh start.
TEST(SetDataType, RetypesAndKeepsWhatTheNewTypeCanHold)
{
    const RetypeCase cases[] = {
        {"DINT to REAL keeps 25", "DINT", "25", {}, "REAL",
         [](EditsFixture &f) {
             EXPECT_EQ(f.col(0, u"T"_s, u"Value"_s), u"25"_s);
             // The style follows the new type: the Decimal of a DINT gives way to Float.
             EXPECT_EQ(f.col(0, u"T"_s, u"Style"_s), u"Float"_s);
             EXPECT_EQ(f.col(0, u"T"_s, u"HasTags"_s), u""_s);
             // A REAL has no bit rows, so the 32 rows of the old DINT have to be gone.
             EXPECT_EQ(f.count(1), 0);
         }},
        {"REAL 1.5 into DINT is converted", "REAL", "1.5", {}, "DINT",
         [](EditsFixture &f) {
             // The value is rounded, not cut off: 1.5 gives 2, where cutting off would give 1.
             EXPECT_EQ(f.col(0, u"T"_s, u"Value"_s), u"2"_s);
             EXPECT_EQ(f.col(0, u"T"_s, u"Style"_s), u"Decimal"_s);
             // The bit rows must agree with the converted value: 2 is binary 10, so bit 1 is set
             // and bit 0 is clear.
             EXPECT_EQ(f.col(1, u"T.1"_s, u"Value"_s), u"1"_s);
             EXPECT_EQ(f.col(1, u"T.0"_s, u"Value"_s), u"0"_s);
         }},
        {"REAL[2,2] 1.5 into DINT[2,2] is converted too", "REAL[2,2]", "",
         [](EditsFixture &f) { f.setValue(1, u"T[0, 1]"_s, u"1.5"_s); }, "DINT[2,2]",
         [](EditsFixture &f) {
             // Conversion works on each element too. The value sits on level 1 here and its bits
             // on level 2, and the element that held nothing reads 0.
             EXPECT_EQ(f.col(1, u"T[0, 1]"_s, u"Value"_s), u"2"_s);
             EXPECT_EQ(f.col(2, u"T[0, 1].1"_s, u"Value"_s), u"1"_s);
             EXPECT_EQ(f.col(1, u"T[1, 1]"_s, u"Value"_s), u"0"_s);
         }},
        {"TIMER to BOOL", "TIMER", "", {}, "BOOL",
         [](EditsFixture &f) {
             EXPECT_EQ(f.col(0, u"T"_s, u"Value"_s), u"0"_s);
             // Neither the members of the TIMER nor the bits of its members may stay behind; a
             // BOOL has no rows below it.
             EXPECT_EQ(f.count(1) + f.count(2), 0);
         }},
        {"TIMER to DINT starts at 0", "TIMER", "", [](EditsFixture &f) { f.setValue(1, u"T.PRE"_s, u"9"_s); }, "DINT",
         [](EditsFixture &f) {
             // A structure has no single value to hand over, so the preset of 9 is dropped, not
             // taken as the value of the DINT.
             EXPECT_EQ(f.col(0, u"T"_s, u"Value"_s), u"0"_s);
             EXPECT_EQ(f.count(1), 32);
             // Had the 9 come through, bits 0 and 3 would read 1 and this count would be 30.
             EXPECT_EQ(f.count(1, u"Value1 = '0'"_s), 32);
             EXPECT_EQ(f.count(2), 0);
         }},
        {"DINT 7 to DINT[3] keeps 7 in element 0, the array's own row no value", "DINT", "7", {}, "DINT[3]",
         [](EditsFixture &f) {
             EXPECT_EQ(f.col(1, u"T[0]"_s, u"Value"_s), u"7"_s);
             // 7 is binary 111, so bit 1 of element 0 is set along with the element's value.
             EXPECT_EQ(f.col(2, u"T[0].1"_s, u"Value"_s), u"1"_s);
             EXPECT_EQ(f.col(1, u"T[1]"_s, u"Value"_s), u"0"_s);
             // An array's own row holds no value at all, which reads back as <null> and is not the
             // same as an empty text.
             EXPECT_EQ(f.col(0, u"T"_s, u"Value"_s), u"<null>"_s);
         }},
        {"DINT[3] to DINT takes the first element", "DINT[3]", "", [](EditsFixture &f) { f.setValue(1, u"T[0]"_s, u"9"_s); },
         "DINT",
         [](EditsFixture &f) {
             EXPECT_EQ(f.col(0, u"T"_s, u"Value"_s), u"9"_s);
             // 9 is binary 1001, so bit 3 is set; the bits are those of the value taken from
             // element 0.
             EXPECT_EQ(f.col(1, u"T.3"_s, u"Value"_s), u"1"_s);
         }},
        {"DINT[5] to DINT[10]", "DINT[5]", "", [](EditsFixture &f) { f.setValue(1, u"T[2]"_s, u"7"_s); }, "DINT[10]",
         [](EditsFixture &f) {
             EXPECT_EQ(f.col(1, u"T[2]"_s, u"Value"_s), u"7"_s);
             // The bits move with the element: 7 has bit 0 set. Element 7 lies beyond the old
             // array and starts at 0.
             EXPECT_EQ(f.col(2, u"T[2].0"_s, u"Value"_s), u"1"_s);
             EXPECT_EQ(f.col(1, u"T[7]"_s, u"Value"_s), u"0"_s);
             EXPECT_EQ(f.count(1), 10);
         }},
        {"TIMER to COUNTER keeps the preset", "TIMER", "", [](EditsFixture &f) { f.setValue(1, u"T.PRE"_s, u"500"_s); },
         "COUNTER",
         [](EditsFixture &f) {
             // Members are matched by name: PRE exists in both types and keeps 500, while CU is
             // new with the COUNTER and starts at 0.
             EXPECT_EQ(f.col(1, u"T.PRE"_s, u"Value"_s), u"500"_s);
             EXPECT_EQ(f.col(1, u"T.CU"_s, u"Value"_s), u"0"_s);
             EXPECT_EQ(f.col(0, u"T"_s, u"Value"_s), u"<null>"_s);
         }},
        {"CONTROL to TIMER keeps nothing", "CONTROL", "", [](EditsFixture &f) { f.setValue(1, u"T.LEN"_s, u"8"_s); },
         "TIMER", [](EditsFixture &f) { EXPECT_EQ(f.col(1, u"T.PRE"_s, u"Value"_s), u"0"_s); }},
        {"the same type again", "DINT", "25", [](EditsFixture &f) { f.setValue(1, u"T.0"_s, u"1"_s); }, "DINT",
         [](EditsFixture &f) {
             // Retyping to the same type still rebuilds the tag but loses nothing. 25 is binary
             // 11001, so bits 0 and 3 read 1 afterwards as before.
             EXPECT_EQ(f.col(0, u"T"_s, u"Value"_s), u"25"_s);
             EXPECT_EQ(f.col(1, u"T.0"_s, u"Value"_s), u"1"_s);
             EXPECT_EQ(f.col(1, u"T.3"_s, u"Value"_s), u"1"_s);
         }},
        {"to a data type takes its description", "DINT", "3", {}, "Motor",
         [](EditsFixture &f) {
             EXPECT_EQ(f.col(0, u"T"_s, u"Description"_s), u"A motor and its run timer"_s);
             EXPECT_EQ(f.col(1, u"T.Speed"_s, u"DataType"_s), u"DINT"_s);
             // The TIMER inside Motor is expanded as well, so its members stand on level 2.
             EXPECT_EQ(f.col(2, u"T.Run.PRE"_s, u"DataType"_s), u"DINT"_s);
             EXPECT_EQ(f.col(0, u"T"_s, u"Value"_s), u"<null>"_s);
         }},
        {"to an instruction takes its description", "DINT", "3", {}, "Mix",
         [](EditsFixture &f) {
             EXPECT_EQ(f.col(0, u"T"_s, u"Description"_s), u"Mixes two inputs"_s);
             EXPECT_EQ(f.col(1, u"T.In1"_s, u"DataType"_s), u"DINT"_s);
             // An instruction type must reach props exactly once. The size is asserted first
             // because the next line reads element 0.
             ASSERT_EQ(f.props.calls.size(), 1u);
             EXPECT_EQ(f.props.calls[0].typeName, u"Mix"_s);
         }},
    };
    for (const RetypeCase &c : cases) {
        SCOPED_TRACE(c.name);
        EditsFixture f;
        // The types have to be in place before the retype, which takes the members and the
        // description of Motor or Mix from them.
        f.sim.Types = motorAndMix();
        f.tag(u"Other"_s, u"DINT"_s, u"4"_s);
        f.tag(u"T"_s, QString::fromLatin1(c.from), QString::fromLatin1(c.value));
        if (c.prepare)
            c.prepare(f);
        // Read after both tags are made, so that the retype is the one step that can raise it.
        const std::int64_t highest = f.sim.HighestTagNo;
        // Taken before the retype: the rows that mention Other must come out identical, values
        // included.
        const QStringList otherRows = f.dumpAll().filter(u"Other"_s);

        ASSERT_TRUE(f.retype(u"T"_s, QString::fromLatin1(c.to)).ok);

        EXPECT_EQ(f.col(0, u"T"_s, u"DataType"_s), QString::fromLatin1(c.to));
        // The retyped tag doesn't keep its number; it gets the next free one, and the counter
        // moves on by exactly one.
        EXPECT_EQ(f.col(0, u"T"_s, u"TagNo"_s), QString::number(highest + 1));
        EXPECT_EQ(f.sim.HighestTagNo, highest + 1);
        // The rows of Other and T. A third would mean the old row of T was left beside the new
        // one.
        EXPECT_EQ(f.count(0), 2);
        // Marker rows exist during a change only; one left behind would be in the way of the next
        // change.
        EXPECT_EQ(f.markerRows(), 0);
        // The state of the change must be cleared on success as well, or later steps would still
        // take a data type change to be running.
        EXPECT_FALSE(f.edits.change().ChangingDataType);
        EXPECT_TRUE(f.edits.change().OldDataType.isEmpty());
        EXPECT_FALSE(platform::busyCursorShown());
        EXPECT_EQ(f.dumpAll().filter(u"Other"_s), otherRows);
        c.check(f);

        // The rows below are those of a tag made new with that type.
        EditsFixture fresh;
        fresh.sim.Types = motorAndMix();
        // A bare row without a type or member rows. The branch for Motor and Mix builds on it; the
        // other branch deletes it and lets the fixture make the tag.
        ASSERT_TRUE(fresh.sim.conn.exec(u"INSERT INTO Table00 (Tagname, ProgName0) VALUES ('T', 'CONTRFLAGX45BZ')"_s));
        const QString to = QString::fromLatin1(c.to);
        if (to != u"Motor" && to != u"Mix") {
            ASSERT_TRUE(fresh.sim.conn.exec(u"DELETE FROM Table00"_s));
            fresh.tag(u"T"_s, to);
        } else {
            // SetDataType takes the name by reference and may change it, so it needs a variable
            // and not a literal.
            QString n = u"T"_s;
            fresh.view.show({n}, n);
            // Gives the bare row an old type to change from, yet no bit rows. The comparison then
            // shows that the result doesn't depend on the rows the old type had.
            ASSERT_TRUE(fresh.sim.conn.exec(u"UPDATE Table00 SET DataType0 = 'DINT'"_s));
            ASSERT_TRUE(fresh.edits.SetDataType(n, to).ok);
        }
        // Values are left out because the retyped tag may have kept some, whereas the fresh one
        // starts with its defaults.
        EXPECT_EQ(f.rowsBelowWithoutValues(), fresh.rowsBelowWithoutValues());
    }
}

// A retype replaces the tag's rows, so the alias has to be carried across and also worked out for
// each new bit: A stands for B, hence A.3 stands for B.3.
TEST(SetDataType, KeepsTheAliasColumnsAndHandsThemToTheBuilder)
{
    EditsFixture f;
    f.tag(u"B"_s, u"DINT"_s, u"5"_s);
    f.tag(u"A"_s, u"DINT"_s, u"5"_s, kControllerScope, u"B"_s, u""_s);
    ASSERT_TRUE(f.retype(u"A"_s, u"DINT"_s).ok);
    EXPECT_EQ(f.col(0, u"A"_s, u"AliasFor"_s), u"B"_s);
    EXPECT_EQ(f.col(1, u"A.3"_s, u"AliasFor"_s), u"B.3"_s);
}

// An alias stands for its target: when the target gets a new data type,
// its aliases (and the aliases of those) take it with the rows it needs,
// as they would when the project is opened again; an alias of a member the
// new type has no more keeps what it had.
TEST(SetDataType, TheAliasesOfTheTagFollowItsNewType)
{
    EditsFixture f;
    f.tag(u"Mode"_s, u"INT"_s, u"15"_s);
    f.tag(u"ModeA"_s, u"DINT"_s);
    f.tag(u"ModeAA"_s, u"DINT"_s);
    f.tag(u"ModeBit"_s, u"DINT"_s);
    f.tag(u"Other"_s, u"INT"_s, u"3"_s);
    f.tag(u"OtherA"_s, u"DINT"_s);
    // SetAlias is given the target alone. The tag that becomes the alias is the one the view
    // shows, so it has to be selected first.
    const auto alias = [&](const QString &tag, QString target) {
        f.view.show({tag}, tag);
        f.view.column = 5;
        return f.edits.SetAlias(target);
    };
    ASSERT_TRUE(alias(u"ModeA"_s, u"Mode"_s).ok);
    // Aliases an alias, which makes the chain ModeAA to ModeA to Mode. The retype of Mode has to
    // reach both ends of it.
    ASSERT_TRUE(alias(u"ModeAA"_s, u"ModeA"_s).ok);
    ASSERT_TRUE(alias(u"ModeBit"_s, u"Mode.3"_s).ok);
    ASSERT_TRUE(alias(u"OtherA"_s, u"Other"_s).ok);
    // Checks the starting point: the alias was made as a DINT but has taken INT and its 16 bits
    // from Mode, so the 32 bits found later can't be left over.
    ASSERT_EQ(f.col(0, u"ModeA"_s, u"DataType"_s), u"INT"_s);
    ASSERT_EQ(f.count(1, u"1"_s, u"ModeA"_s), 16);

    ASSERT_TRUE(f.retype(u"Mode"_s, u"DINT"_s).ok);
    for (const QString &a : {u"ModeA"_s, u"ModeAA"_s}) {
        SCOPED_TRACE(a.toStdString());
        EXPECT_EQ(f.col(0, a, u"DataType"_s), u"DINT"_s);
        EXPECT_EQ(f.col(0, a, u"Value"_s), u"15"_s);
        EXPECT_EQ(f.count(1, u"1"_s, a), 32);
        // Bit 31 exists in a DINT but not in an INT, so this row must have come with the new type.
        EXPECT_EQ(f.col(1, a + u".31"_s, u"DataType"_s), u"BOOL"_s);
    }
    EXPECT_EQ(f.col(0, u"ModeA"_s, u"AliasFor"_s), u"Mode"_s);
    // Bits that are new with the type are linked as well: 20 lies beyond the 16 bits the alias had
    // before.
    EXPECT_EQ(f.col(1, u"ModeA.20"_s, u"AliasFor"_s), u"Mode.20"_s);
    // BaseTag names the end of the chain, so for ModeAA it is Mode and not ModeA, the tag it was
    // aliased to.
    EXPECT_EQ(f.col(0, u"ModeAA"_s, u"BaseTag"_s), u"Mode"_s);
    EXPECT_EQ(f.col(0, u"ModeBit"_s, u"DataType"_s), u"BOOL"_s);
    // OtherA stands for a tag that wasn't retyped, so it must keep INT and its 16 bits.
    EXPECT_EQ(f.col(0, u"OtherA"_s, u"DataType"_s), u"INT"_s);
    EXPECT_EQ(f.count(1, u"1"_s, u"OtherA"_s), 16);

    // A type without the member the alias names: the alias is left as it was.
    ASSERT_TRUE(f.retype(u"Mode"_s, u"REAL"_s).ok);
    // ModeA stands for the whole tag and can follow to REAL, losing its bits. ModeBit stands for
    // bit 3, which a REAL doesn't have.
    EXPECT_EQ(f.col(0, u"ModeA"_s, u"DataType"_s), u"REAL"_s);
    EXPECT_EQ(f.count(1, u"1"_s, u"ModeA"_s), 0);
    EXPECT_EQ(f.col(0, u"ModeBit"_s, u"DataType"_s), u"BOOL"_s);
    EXPECT_EQ(f.col(0, u"ModeBit"_s, u"AliasFor"_s), u"Mode.3"_s);
}

// Walks one tag through several types and checks after each step that the old type's entries are
// gone from the lists and the new ones are there. A find result below 0 means no entry.
TEST(SetDataType, KeepsTheInMemoryListsInStepWithTheNewType)
{
    EditsFixture f;
    f.sim.Types = motorAndMix();
    f.tag(u"T"_s, u"TIMER[4]"_s);
    f.tag(u"D"_s, u"DINT"_s, u"0"_s, kProg);
    f.sim.ProgTagsVisible = kProg;
    // An array of timers is registered under the bare tag name; without this entry the check after
    // the retype would prove nothing.
    ASSERT_GE(f.sim.Tags.TimerT4.find(kControllerScope, u"T"_s), 0);

    // A retype looks for its tag in the scope shown, and T is a controller tag, so the view has to
    // leave the program first.
    f.sim.ProgTagsVisible = kControllerScope;
    ASSERT_TRUE(f.retype(u"T"_s, u"DINT"_s).ok);
    EXPECT_LT(f.sim.Tags.TimerT4.find(kControllerScope, u"T"_s), 0) << "an array of timers is unregistered too";
    EXPECT_GE(f.sim.Tags.ListOfDTs.find(kControllerScope, u"T"_s), 0);

    ASSERT_TRUE(f.retype(u"T"_s, u"TIMER"_s).ok);
    EXPECT_GE(f.sim.Tags.TimerT4.find(kControllerScope, u"T"_s), 0);

    ASSERT_TRUE(f.retype(u"T"_s, u"Motor"_s).ok);
    EXPECT_LT(f.sim.Tags.TimerT4.find(kControllerScope, u"T"_s), 0);
    // The entry for T itself is gone, but the timer inside Motor gets one under its full path.
    EXPECT_GE(f.sim.Tags.TimerT4.find(kControllerScope, u"T.Run"_s), 0);
    const int speed = f.sim.Tags.ListOfDTs.find(kControllerScope, u"T.Speed"_s);
    ASSERT_GE(speed, 0);

    // Instruction locals: a number, an empty default, a default naming
    // another local (read from memory, as while the logic runs).
    f.tag(u"M"_s, u"DINT"_s, u"1"_s);
    // Switched on before the retype, so that the defaults of the locals are resolved against the
    // values in memory.
    f.sim.ScanningIsOn = true;
    ASSERT_TRUE(f.retype(u"M"_s, u"Mix"_s).ok);
    const auto dint = [&](const QString &name) {
        const int at = f.sim.Tags.DintValues.find(kControllerScope, name);
        return at < 0 ? QStringLiteral("<none>") : QString::number(f.sim.Tags.DintValues[at].Value);
    };
    EXPECT_EQ(dint(u"M.Gain"_s), u"12"_s);
    EXPECT_EQ(dint(u"M.Spare"_s), u"0"_s);
    // The default of Copy is the name Gain. It resolves to M.Gain, the local of this very tag,
    // whose default is 12.
    EXPECT_EQ(dint(u"M.Copy"_s), u"12"_s);
    f.sim.ScanningIsOn = false;

    // A program tag's entries stay in its program.
    f.sim.ProgTagsVisible = kProg;
    ASSERT_TRUE(f.retype(u"D"_s, u"COUNTER"_s).ok);
    EXPECT_GE(f.sim.Tags.CounterC5.find(kProg, u"D"_s), 0);
    EXPECT_LT(f.sim.Tags.CounterC5.find(kControllerScope, u"D"_s), 0);
}

// A TIMER, COUNTER or CONTROL retyped takes into its record (what Monitor
// Tags shows and the scan uses while Online) the member values the retype
// keeps in its rows, so what is shown, stored and saved is one value.
TEST(SetDataType, TheRecordOfTheNewTypeHoldsWhatItsRowsHold)
{
    const struct {
        const char *from, *member, *value, *to;
        // Expected in two places: the member's row in the database and the record in memory. Both
        // must hold the same number.
        std::vector<std::pair<const char *, std::int64_t>> record; // member, value
    } cases[] = {
        {"TIMER", "T.PRE", "5000", "COUNTER", {{"PRE", 5000}, {"ACC", 0}}},
        {"COUNTER", "T.PRE", "300", "TIMER", {{"PRE", 300}, {"ACC", 0}}},
        {"CONTROL", "T.LEN", "8", "COUNTER", {{"PRE", 0}, {"ACC", 0}}},
        {"DINT", "T.0", "1", "CONTROL", {{"LEN", 0}, {"POS", 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        EditsFixture f;
        f.tag(u"T"_s, QString::fromLatin1(c.from));
        f.setValue(1, QString::fromLatin1(c.member), QString::fromLatin1(c.value));
        ASSERT_TRUE(f.retype(u"T"_s, QString::fromLatin1(c.to)).ok);
        TagTables &t = f.sim.Tags;
        for (const auto &[member, value] : c.record) {
            SCOPED_TRACE(member);
            const QString path = u"T."_s + QLatin1String(member);
            EXPECT_EQ(f.col(1, path, u"Value"_s), QString::number(value));
            // No case expects -1, so a tag found in none of the three lists fails the check below.
            std::int64_t held = -1;
            const QString m = QLatin1String(member);
            // The lists are searched in a fixed order, so a TIMER entry left behind by a retype to
            // COUNTER would be the one read here.
            if (const int at = t.TimerT4.find(kControllerScope, u"T"_s); at >= 0)
                held = m == u"PRE" ? t.TimerT4.records[std::size_t(at)].PRE : t.TimerT4.records[std::size_t(at)].ACC;
            else if (const int at = t.CounterC5.find(kControllerScope, u"T"_s); at >= 0)
                held = m == u"PRE" ? t.CounterC5.records[std::size_t(at)].PRE : t.CounterC5.records[std::size_t(at)].ACC;
            else if (const int at = t.ControlR6.find(kControllerScope, u"T"_s); at >= 0)
                held = m == u"LEN" ? t.ControlR6.records[std::size_t(at)].LEN : t.ControlR6.records[std::size_t(at)].POS;
            EXPECT_EQ(held, value);
        }
    }
}

// While the logic runs, the values entered live in memory and reach the
// tag database only when the run ends: a retype during the run carries what
// the tag holds now, not what was last stored Offline.
TEST(SetDataType, OnlineARetypeCarriesTheRunningValues)
{
    // The stored and the entered value differ in each case, so the result tells which of the two
    // the retype carried. Level 0 means the tag's own value, level 1 that of a member.
    const struct {
        const char *from, *stored, *to, *path, *entered;
        int level;
    } cases[] = {
        {"TIMER", "9", "COUNTER", "T.PRE", "5", 1},
        {"COUNTER", "9", "TIMER", "T.PRE", "7", 1},
        {"DINT", "3", "REAL", "T", "7", 0},
        {"DINT", "3", "INT", "T", "-12", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        EditsFixture f;
        // A structure has no value of its own, so for level 1 the tag is made without one and the
        // member is set in the next step.
        f.tag(u"T"_s, QString::fromLatin1(c.from), c.level == 0 ? QString::fromLatin1(c.stored) : QString());
        if (c.level > 0)
            f.setValue(c.level, QString::fromLatin1(c.path), QString::fromLatin1(c.stored));
        // Must come before the write: the entered value then goes to memory while the database
        // still holds the old one.
        f.sim.ScanningIsOn = true;
        const WriteOutcome set = WriteTagValue(f.sim, QString::fromLatin1(c.path), QString::fromLatin1(c.entered));
        ASSERT_TRUE(set.stored()) << writeRefusalText(set).toStdString();
        ASSERT_TRUE(f.retype(u"T"_s, QString::fromLatin1(c.to)).ok);
        // The row has to show the entered value. For the last case, -12 fits the range of an INT,
        // -32768 to 32767, and comes through unchanged.
        EXPECT_EQ(f.col(c.level, QString::fromLatin1(c.path), u"Value"_s), QString::fromLatin1(c.entered));
        EXPECT_EQ(LookUpVal(f.sim, QString::fromLatin1(c.path)), QString::fromLatin1(c.entered)) << "and the run goes on with it";
        f.sim.ScanningIsOn = false;
    }
}

// A type holding a structure of the project's own: the running values
// learn the members of the inner one too, as a tag read from the file has
// them, so a member set while Online is found and kept.
TEST(SetDataType, OnlineTheValuesLearnTheMembersOfANestedStructure)
{
    EditsFixture f;
    f.sim.Types = motorAndMix();
    // Pushed after Motor's rows, so this header ends Motor and the two member rows that follow
    // belong to Outer.
    UDTRow outer{};
    outer[udtfield::Name] = u"Outer"_s;
    f.sim.Types.UDTData.push_back(outer);
    for (const auto &[name, type] : {std::pair{u"Level"_s, u"DINT"_s}, std::pair{u"In"_s, u"Motor"_s}}) {
        UDTRow m{};
        m[udtfield::MemberName] = name;
        m[udtfield::DataType] = type;
        m[udtfield::Dimensions] = u"0"_s;
        m[udtfield::Radix] = u"Decimal"_s;
        f.sim.Types.UDTData.push_back(m);
    }
    f.tag(u"Ou2"_s, u"DINT"_s, u"0"_s);
    // On before the retype, since the point is what the values in memory learn while the logic is
    // running.
    f.sim.ScanningIsOn = true;
    ASSERT_TRUE(f.retype(u"Ou2"_s, u"Outer"_s).ok);
    for (const char *path : {"Ou2.Level", "Ou2.In.Speed"}) {
        const WriteOutcome set = WriteTagValue(f.sim, QString::fromLatin1(path), u"7"_s);
        EXPECT_TRUE(set.stored()) << path << ": " << writeRefusalText(set).toStdString();
        // Looks straight into the list under the full path, so a write that reported success but
        // landed elsewhere is noticed.
        const int at = f.sim.Tags.DintValues.find(kControllerScope, QString::fromLatin1(path));
        ASSERT_GE(at, 0) << path;
        EXPECT_EQ(f.sim.Tags.DintValues[at].Value, 7) << path;
    }
    // The timer two levels down is registered as well, under its full path.
    EXPECT_GE(f.sim.Tags.TimerT4.find(kControllerScope, u"Ou2.In.Run"_s), 0);
    f.sim.ScanningIsOn = false;
}

// Checks the order of the view's steps in the two situations: a tag that already has its row in
// the grid, and one being entered on the new-tag row.
TEST(SetDataType, ViewStepsHideTheEditorsGreyTheStyleAndRefresh)
{
    EditsFixture f;
    f.tag(u"T"_s, u"DINT"_s, u"1"_s);
    f.view.show({u"T"_s}, u"T"_s);
    // Filled beforehand so that clearing it can be seen: a TIMER has no style.
    f.view.grid[1][8] = u"Decimal"_s;
    QString n = u"  T "_s;
    ASSERT_TRUE(f.edits.SetDataType(n, u"TIMER"_s).ok);
    // The blanks around the name are trimmed in the caller's variable too.
    EXPECT_EQ(n, u"T"_s);
    EXPECT_EQ(f.view.calls, (QStringList{u"hideDataTypeEditors"_s, u"styleColour c3c3c3"_s, u"rebuild"_s}));
    EXPECT_EQ(f.view.grid[1][8], u""_s);
    EXPECT_TRUE(f.view.cursorShownDuringChange);

    // A tag just made on the new-tag row: the row's edit goes on instead.
    f.view.calls.clear();
    // The last row of the grid is the new-tag row. Here the style isn't greyed and the grid isn't
    // rebuilt, as that would cut off the edit still going on.
    f.view.row = f.view.rowCount() - 1;
    n = u"T"_s;
    ASSERT_TRUE(f.edits.SetDataType(n, u"DINT[3]"_s).ok);
    EXPECT_EQ(f.view.calls, (QStringList{u"hideDataTypeEditors"_s, u"editingNewRow"_s}));
    EXPECT_TRUE(f.view.editingNewRow);
}

TEST(SetDataType, AFailureLeavesTheTagAsItWasAndSaysWhy)
{
    EditsFixture f;
    f.tag(u"T"_s, u"DINT[4]"_s);
    // Gives the old rows a value, so the comparison covers values brought back and not just the
    // rows.
    f.setValue(1, u"T[1]"_s, u"6"_s);
    const QStringList before = f.dumpAll();
    const std::int64_t highest = f.sim.HighestTagNo;
    // The database refuses the third element row of the new rows.
    ASSERT_TRUE(f.sim.conn
                    .exec(u"CREATE TRIGGER fail BEFORE INSERT ON Table01 WHEN NEW.Col1 = 'T[2]' "
                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s)
                    .ok);
    // Announced before the retype because the box comes up during the call. Its second line is the
    // database's own message, passed on as it stands.
    f.dialogs.expectBox(platform::kAppTitle, u"The data type of tag T was not changed.\ndisk full"_s);
    EXPECT_FALSE(f.retype(u"T"_s, u"DINT[8]"_s).ok);
    EXPECT_EQ(f.dumpAll(), before);
    // The number taken for the new rows has to be given back along with them.
    EXPECT_EQ(f.sim.HighestTagNo, highest);
    EXPECT_EQ(f.sim.Tags.ListOfDTs.find(kControllerScope, u"T"_s) >= 0, true);
    const int entry = f.sim.Tags.ListOfDTs.find(kControllerScope, u"T"_s);
    // The entry's Value is the data type as text, so this shows that memory went back to the old
    // array size as well.
    EXPECT_EQ(f.sim.Tags.ListOfDTs[entry].Value, u"DINT[4]"_s);
    EXPECT_FALSE(f.edits.change().ChangingDataType);
    EXPECT_FALSE(f.edits.changing());
    EXPECT_FALSE(platform::busyCursorShown());
    // The steps in the view belong to a successful change; after a failure none of them may have
    // run.
    EXPECT_TRUE(f.view.calls.isEmpty());

    // The next change finds no marker rows left over.
    ASSERT_TRUE(f.sim.conn.exec(u"DROP TRIGGER fail"_s).ok);
    // Possible only with the trigger dropped, since DINT[8] has an element T[2] as well and would
    // be refused again.
    ASSERT_TRUE(f.retype(u"T"_s, u"DINT[8]"_s).ok);
    EXPECT_EQ(f.col(1, u"T[1]"_s, u"Value"_s), u"6"_s);
    EXPECT_EQ(f.markerRows(), 0);
}

// Each refusal must leave the database, the cursor and the view as they were. The message is
// matched as a part of the box's text, so a case can give just the telling piece.
TEST(SetDataType, RefusesWhatItCannotDoAndChangesNothing)
{
    struct Case {
        const char *name;
        const char *scope;
        const char *type;
        const char *message;
    } cases[] = {
        {"T", "CONTRFLAGX45BZ", "DINT[0]", "The data type of tag T was not changed.\nTag T: "},
        {"T", "CONTRFLAGX45BZ", "BOOL[2,32]", "The data type of tag T was not changed.\nTag T: "},
        {"T", "CONTRFLAGX45BZ", "TIMER[100,100,100]", "more than the"},
        // 1,179,612 bytes of tag data: a file the open refuses.
        {"T", "CONTRFLAGX45BZ", "REAL[32767,9]",
         "The tag 'T' of REAL[32767,9] (1179612 bytes) would bring the project's tag data to 1179624 bytes"},
        // Only another program holds a tag of that name.
        {"P", "CONTRFLAGX45BZ", "DINT", "There is no tag of that name in the scope shown."},
        {"T", "MainProgram", "DINT", "There is no tag of that name in the scope shown."},
        // Values five levels below the tag's name, which the tag database
        // does not keep: refused as the open refuses such a file.
        {"T", "CONTRFLAGX45BZ", "C",
         "The tag 'T' of the controller holds T.M[0].Arr[0].X, 5 levels below its name; a tag holds its members and "
         "elements at most 4 levels deep"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EditsFixture f;
        // A {DINT X}, B {A Arr[2]}, C {B M[2]}.
        for (const auto &[type, member, memberType, dims] :
             {std::tuple{"A", "X", "DINT", "0"}, std::tuple{"B", "Arr", "A", "2"}, std::tuple{"C", "M", "B", "2"}}) {
            // Pushed in pairs, header then member, because a member belongs to the header before
            // it. With C the levels below T are M, M[0], Arr, Arr[0] and X: five, one more than a
            // tag may have.
            UDTRow head{}, row{};
            head[udtfield::Name] = QString::fromLatin1(type);
            row[udtfield::MemberName] = QString::fromLatin1(member);
            row[udtfield::DataType] = QString::fromLatin1(memberType);
            row[udtfield::Dimensions] = QString::fromLatin1(dims);
            f.sim.Types.UDTData.appendRows({head, row});
        }
        f.tag(u"T"_s, u"TIMER"_s);
        // A tag of another program, used for the lookup by scope. It also counts towards the size:
        // its 12 bytes take the 1179612 of REAL[32767,9] to the 1179624 in the message, while the
        // old TIMER rows of T no longer count.
        f.tag(u"P"_s, u"TIMER"_s, {}, u"Other"_s);
        const QStringList before = f.dumpAll();
        // The scope shown decides which tag is meant. With a program shown, the controller's T
        // isn't found, as there is no falling back to another scope.
        f.sim.ProgTagsVisible = QString::fromLatin1(c.scope);
        f.dialogs.expectBoxContaining(platform::kAppTitle, QString::fromLatin1(c.message));
        EXPECT_FALSE(f.retype(QString::fromLatin1(c.name), QString::fromLatin1(c.type)).ok);
        EXPECT_EQ(f.dumpAll(), before);
        EXPECT_FALSE(platform::busyCursorShown());
        EXPECT_TRUE(f.view.calls.isEmpty());
    }
}

// Starts a second change from inside the first, through a step of the view that runs while the
// first is still under way.
TEST(SetDataType, AChangeAskedForDuringAChangeIsRefused)
{
    EditsFixture f;
    f.tag(u"T"_s, u"DINT"_s, u"1"_s);
    f.tag(u"U"_s, u"DINT"_s, u"2"_s);
    // Starts as a success, so the check for failure below also proves that the inner call was
    // made.
    platform::db::Status inner = platform::db::Status::success();
    f.view.onHideDataTypeEditors = [&] {
        f.view.onHideDataTypeEditors = nullptr;
        QString other = u"U"_s;
        inner = f.edits.SetDataType(other, u"REAL"_s);
    };
    f.dialogs.expectBox(platform::kAppTitle,
                        u"The data type of tag U was not changed.\nAnother change of a tag is under way."_s);
    // The refused inner change must not disturb the outer one, which goes through to the end.
    ASSERT_TRUE(f.retype(u"T"_s, u"REAL"_s).ok);
    EXPECT_FALSE(inner.ok);
    EXPECT_EQ(f.col(0, u"U"_s, u"DataType"_s), u"DINT"_s);
    EXPECT_EQ(f.col(0, u"T"_s, u"DataType"_s), u"REAL"_s);
    EXPECT_FALSE(f.edits.changing());
}

} // namespace
} // namespace varnholt

namespace varnholt::testing {
namespace {

// Lists the name and the SQL of each index. Sorted by name, so two lists can be compared even if
// the indexes were built again in another order.
QStringList indexDefinitions(platform::db::Database &db)
{
    QStringList all;
    for (const auto &row : db.query(u"SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name"_s).rows)
        all << row[u"name"] + u": "_s + row[u"sql"];
    return all;
}

// 1,600 elements and their bits are more rows than a change keeps indexed
// row by row: the level indexes are set aside and built again once.
TEST(SetDataType, ALargeTagKeepsItsValuesAndTheIndexesAreBuiltAgain)
{
    EditsFixture f;
    f.tag(u"Other"_s, u"DINT[3]"_s);
    f.tag(u"T"_s, u"DINT[1600]"_s);
    // The last element of the old array: its value survives only if the copy reaches the very end.
    f.setValue(1, u"T[1599]"_s, u"7"_s);
    const QStringList indexes = indexDefinitions(f.sim.conn);

    ASSERT_TRUE(f.retype(u"T"_s, u"DINT[1700]"_s).ok);
    // Same names and same SQL: none was lost, added or changed when they were built again.
    EXPECT_EQ(indexDefinitions(f.sim.conn), indexes);
    EXPECT_EQ(f.col(1, u"T[1599]"_s, u"Value"_s), u"7"_s);
    EXPECT_EQ(f.col(2, u"T[1599].1"_s, u"Value"_s), u"1"_s);
    EXPECT_EQ(f.count(1), 1700);
    // Each of the 1700 elements has 32 bits, 54,400 rows in all.
    EXPECT_EQ(f.count(2), 1700 * 32);
    EXPECT_EQ(f.count(1, u"1"_s, u"Other"_s), 3);
    EXPECT_EQ(f.markerRows(), 0);
    // Lookups by path go through the rebuilt index again.
    const auto plan = f.sim.conn.query(u"EXPLAIN QUERY PLAN SELECT Value2 FROM Table02 WHERE Col2 = 'T[5].3'"_s);
    ASSERT_FALSE(plan.empty());
    // SQLite names the index in the detail text when a lookup uses one; a scan of the whole table
    // would not mention it.
    EXPECT_TRUE(plan.rows.back()[u"detail"].contains(u"INDEX"_s)) << plan.rows.back()[u"detail"].toStdString();

    // A failure half-way brings back the rows and the indexes as they were.
    const QStringList before = f.dumpAll();
    ASSERT_TRUE(f.sim.conn
                    .exec(u"CREATE TRIGGER fail BEFORE INSERT ON Table02 WHEN NEW.Col2 = 'T[1000].4' "
                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s)
                    .ok);
    f.dialogs.expectBox(platform::kAppTitle, u"The data type of tag T was not changed.\ndisk full"_s);
    EXPECT_FALSE(f.retype(u"T"_s, u"DINT[1800]"_s).ok);
    // The dump covers the rows of both tags, so neither the 1700 elements nor the values kept in
    // them may differ.
    EXPECT_EQ(f.dumpAll(), before);
    EXPECT_EQ(indexDefinitions(f.sim.conn), indexes);
}

// Among many rows of other tags on the levels a retype hardly touches, the
// retype keeps those levels' indexes and sets aside the ones its bits fill:
// afterwards every index is there and answers on every level.
TEST(SetDataType, AmongManyOtherRowsEveryIndexIsThereAndUsedAfterALargeRetype)
{
    EditsFixture f;
    // 150 times 200 makes 30,000 REAL elements on level 1 and no bits on level 2. The retype of T
    // thus touches a small share of level 1 but fills level 2 by itself.
    f.tag(u"Wide"_s, u"REAL[150,200]"_s); // 120,000 bytes: the project stays within its tag data
    f.tag(u"T"_s, u"DINT[1600]"_s);
    f.setValue(1, u"T[1599]"_s, u"7"_s);
    const QStringList indexes = indexDefinitions(f.sim.conn);

    ASSERT_TRUE(f.retype(u"T"_s, u"DINT[1700]"_s).ok);
    EXPECT_EQ(indexDefinitions(f.sim.conn), indexes);
    EXPECT_EQ(f.col(1, u"T[1599]"_s, u"Value"_s), u"7"_s);
    EXPECT_EQ(f.count(1, u"1"_s, u"Wide"_s), 30000);
    EXPECT_EQ(f.count(2), 1700 * 32);
    // One lookup for a tag that wasn't retyped, one for an element that is new with DINT[1700],
    // and one for a bit, so both levels are asked.
    for (const char *sql : {"SELECT Value1 FROM Table01 WHERE Col1 = 'Wide[149,199]'",
                            "SELECT Value1 FROM Table01 WHERE Col1 = 'T[1699]'",
                            "SELECT Value2 FROM Table02 WHERE Col2 = 'T[5].3'"}) {
        SCOPED_TRACE(sql);
        const auto plan = f.sim.conn.query(u"EXPLAIN QUERY PLAN "_s + QString::fromLatin1(sql));
        ASSERT_FALSE(plan.empty());
        EXPECT_TRUE(plan.rows.back()[u"detail"].contains(u"INDEX"_s)) << plan.rows.back()[u"detail"].toStdString();
    }
    const auto check = f.sim.conn.query(u"PRAGMA integrity_check"_s);
    // SQLite answers with a single row, ok, when tables and indexes agree; otherwise the rows list
    // what is wrong.
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check.rows.front().at(0), u"ok"_s);
}

} // namespace
} // namespace varnholt::testing
