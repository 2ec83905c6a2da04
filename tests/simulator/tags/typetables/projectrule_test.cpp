// What a project may hold, judged by the one rule the open, the editors and
// the save ask: each shape a project must not hold is refused with its
// reason, and a project that holds none of them passes.

#include "simulator/state/simulator.h"
#include "platform/xml/xmldocument.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/typetables/projectrule.h"
#include "simulator/tags/typetables/savedsize.h"
#include "tests/simulator/tags/typetables/typefixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace typetest;
using namespace varnholt;

// The types of the Edit Tags case: C {B M[2]}, B {A Arr[2]}, A {DINT X}.
TypeTables nestedTypes()
{
    TypeTables t;
    addUDT(t.UDTData, u"A"_qs, u"DINT"_qs);
    addUDT(t.UDTData, u"B"_qs, u"A[2]"_qs);
    addUDT(t.UDTData, u"C"_qs, u"B[2]"_qs);
    return t;
}

// An instruction with EnableIn and EnableOut and the local tags given.
void addInstruction(TypeTables &t, const QString &name, const std::vector<AOITagRow> &locals)
{
    t.AOIDefns.push_back(defnRow(name));
    t.AOIPars.push_back(parRow(name, u"EnableIn"_qs, u"BOOL"_qs, {}, u"Input"_qs));
    t.AOIPars.push_back(parRow(name, u"EnableOut"_qs, u"BOOL"_qs, {}, u"Output"_qs));
    for (const AOITagRow &r : locals)
        t.AOITags.push_back(r);
}

RuleTag tag(const QString &name, const QString &type, const QString &dims = {})
{
    return RuleTag{name, kControllerScope, type, dims};
}

// Each shape the rule refuses, with the reason it names; every one refused
// wherever it is asked (the open, an editor, the save) by these words.
TEST(ProjectRule, EveryShapeAProjectMayNotHoldIsRefusedWithItsReason)
{
    struct Case {
        const char *what;
        std::function<TypeTables()> types;
        std::vector<RuleTag> tags;
        QString reason; // empty: the project may hold it
    } cases[] = {
        {"a tag whose values lie five levels deep", nestedTypes, {tag(u"P"_qs, u"C"_qs)},
         "The tag 'P' of the controller holds P.M0[0].M0[0].M0, 5 levels below its name; a tag holds its members and "
         "elements at most 4 levels deep, so its values could not be kept."},
        {"the same type one level less deep", nestedTypes, {tag(u"P"_qs, u"B"_qs, u"3"_qs)}, ""},
        {"an array of the deep type, one more level", nestedTypes, {tag(u"Q"_qs, u"B"_qs, u"2,2"_qs), tag(u"P"_qs, u"C"_qs, u"4"_qs)},
         "The tag 'P' of the controller holds P[0].M0[0].M0[0].M0, 6 levels below its name"},
        {"a member without a data type under a tag",
         [] {
             TypeTables t;
             addUDT(t.UDTData, u"Outer"_qs, u"DINT"_qs);
             t.UDTData[2][udtfield::DataType].clear();
             return t;
         },
         {tag(u"O"_qs, u"Outer"_qs)},
         "The tag 'O' of the data type 'Outer' cannot be saved: its member M0 has no data type."},
        {"an instruction's local tag of a type whose member has none",
         [] {
             TypeTables t;
             addUDT(t.UDTData, u"Outer"_qs, u"DINT"_qs);
             t.UDTData[2][udtfield::DataType].clear();
             addInstruction(t, u"Holder"_qs, {tagRow(u"Holder"_qs, u"Deep"_qs, u"Outer"_qs, {})});
             return t;
         },
         {},
         "The Add-On Instruction 'Holder' cannot be saved: its local tag Deep: its member M0 has no data type."},
        {"a member without a name",
         [] {
             TypeTables t;
             addUDT(t.UDTData, u"Anon"_qs, u"DINT"_qs);
             t.UDTData[2][udtfield::MemberName].clear();
             return t;
         },
         {},
         "The data type 'Anon' has a member without a name; every member needs a name of its own."},
        {"a nameless local tag",
         [] {
             TypeTables t;
             addInstruction(t, u"Blk"_qs, {tagRow(u"Blk"_qs, {}, u"DINT"_qs, {})});
             return t;
         },
         {},
         "The Add-On Instruction 'Blk' has a local tag without a name; every local tag needs a name of its own."},
        {"a local tag named as a parameter",
         [] {
             TypeTables t;
             addInstruction(t, u"Blk"_qs, {tagRow(u"Blk"_qs, u"enablein"_qs, u"DINT"_qs, {})});
             return t;
         },
         {},
         "The Add-On Instruction 'Blk' has two parameters or local tags named 'enablein'"},
        {"a local tag of a type no table knows",
         [] {
             TypeTables t;
             addInstruction(t, u"Acc"_qs, {tagRow(u"Acc"_qs, u"L"_qs, u"Nowhere"_qs, {})});
             return t;
         },
         {},
         "The Add-On Instruction 'Acc' cannot be saved: its local tag L: 'Nowhere' is no data type or instruction of "
         "the project."},
        {"an InOut array of more elements than an array parameter is given",
         [] {
             TypeTables t;
             addInstruction(t, u"Pump"_qs, {});
             t.AOIPars.push_back(parRow(u"Pump"_qs, u"Levels"_qs, u"DINT"_qs, u"200 200"_qs, u"InOut"_qs));
             return t;
         },
         {},
         "The Add-On Instruction 'Pump' cannot be saved: its parameter Levels has 40000 elements, more than the "
         "32767 an array parameter or local tag is given."},
        {"a local tag of three dimensions one element past that bound",
         [] {
             TypeTables t;
             addInstruction(t, u"Blk"_qs, {tagRow(u"Blk"_qs, u"Cube"_qs, u"SINT"_qs, u"32,32,32"_qs)});
             return t;
         },
         {},
         "its local tag Cube has 32768 elements, more than the 32767"},
        {"an InOut array at the bound", [] {
             TypeTables t;
             addInstruction(t, u"Pump"_qs, {});
             t.AOIPars.push_back(parRow(u"Pump"_qs, u"Levels"_qs, u"DINT"_qs, u"32767"_qs, u"InOut"_qs));
             return t;
         },
         {}, ""},
        {"a data type that holds itself",
         [] {
             TypeTables t;
             addUDT(t.UDTData, u"Link"_qs, u"Node"_qs);
             addUDT(t.UDTData, u"Node"_qs, u"Link"_qs);
             return t;
         },
         {},
         "The data type 'Link' holds itself (Link holds Node holds Link); no tag of it could be made."},
        {"two tag names of one scope in two letter cases", [] { return TypeTables{}; },
         {tag(u"V"_qs, u"DINT"_qs), tag(u"v"_qs, u"BOOL"_qs)},
         "The tags 'V' and 'v' of the controller have the same name"},
        {"more tag data than a project holds", [] { return TypeTables{}; },
         {tag(u"Big"_qs, u"DINT"_qs, u"262144"_qs), tag(u"One"_qs, u"SINT"_qs)},
         "The tag 'One' of SINT (1 bytes) would bring the project's tag data to 1048577 bytes"},
        {"arrays of structures whose save passes the file size the open takes",
         [] {
             TypeTables t;
             addUDT(t.UDTData, u"I0"_qs, u"SINT[512]"_qs);
             addUDT(t.UDTData, u"O0"_qs, u"I0[2000]"_qs);
             return t;
         },
         {tag(u"T"_qs, u"O0"_qs)},
         "Saved, this project would take at least "},
        {"an instance of an instruction whose local array holds more elements than one is given",
         [] {
             TypeTables t;
             addInstruction(t, u"Big"_qs, {tagRow(u"Big"_qs, u"Buf"_qs, u"SINT"_qs, u"32767 17"_qs)});
             return t;
         },
         {tag(u"B1"_qs, u"Big"_qs)},
         "The Add-On Instruction 'Big' cannot be saved: its local tag Buf has 557039 elements"},
        {"the same instruction with a 17th of the array", [] {
             TypeTables t;
             addInstruction(t, u"Big"_qs, {tagRow(u"Big"_qs, u"Buf"_qs, u"SINT"_qs, u"32767"_qs)});
             return t;
         },
         {tag(u"B1"_qs, u"Big"_qs)}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TypeTables types = c.types();
        ProjectRule rule(types);
        const QString refused = rule.projectRefusal(c.tags, 0);
        if (c.reason.isEmpty())
            EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
        else
            EXPECT_TRUE(refused.contains(c.reason)) << refused.toStdString();
    }
}

// An editor asks the rule of the project as the change would leave it: the
// tags of the tag database (the module tags, which a save writes with the
// modules, left out) with the tag changed in place of the one it replaces,
// and the tables as the change would leave them.
TEST(ProjectRule, AnEditorsChangeIsJudgedWithTheTagsOfTheDatabase)
{
    Simulator sim;
    ASSERT_TRUE(sim.conn.open(u":memory:"_qs).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    sim.Types = nestedTypes();
    // A module tag that, counted, would make every save too large.
    ASSERT_TRUE(sim.conn
                    .exec(u"INSERT INTO Table00 (TagNo, Tagname, ProgName0, DataType0) VALUES "
                          "(1, 'P', ?1, 'B[3]'), (2, 'Local:1:I', ?1, 'DINT[262000]')"_qs,
                          {kControllerScope})
                    .ok);
    // A new tag of the deep type, and a retype of P to it.
    EXPECT_TRUE(checkProjectChange(sim, sim.Types, tag(u"N"_qs, u"C"_qs)).contains(u"5 levels below its name"_qs));
    EXPECT_TRUE(checkProjectChange(sim, sim.Types, tag(u"P"_qs, u"C"_qs), u"P"_qs)
                    .contains(u"The tag 'P' of the controller holds"_qs));
    // P retyped to what a tag holds: the project may hold it.
    EXPECT_EQ(checkProjectChange(sim, sim.Types, tag(u"P"_qs, u"DINT"_qs, u"100"_qs), u"P"_qs), QString());
    // A type edit that nests P's values too deep: B {C M0[2]}, C {D M0[2]},
    // D {A M0[2]}.
    TypeTables deeper = sim.Types;
    deeper.UDTData[4][udtfield::DataType] = u"C"_qs;
    addUDT(deeper.UDTData, u"D"_qs, u"A[2]"_qs);
    deeper.UDTData[6][udtfield::DataType] = u"D"_qs;
    EXPECT_TRUE(checkProjectChange(sim, deeper).contains(u"The tag 'P' of the controller holds P[0]"_qs))
        << checkProjectChange(sim, deeper).toStdString();
}

// An instruction tag's records (its parameters' and local tags' values)
// are kept under its name alone: two instruction tags of one name in two
// scopes would share them, so the rule refuses the second, naming both
// scopes; a tag of any other type may share a name across scopes.
TEST(ProjectRule, InstructionTagsOfOneNameInTwoScopesAreRefused)
{
    const auto types = [] {
        TypeTables t;
        addInstruction(t, u"DelayOn"_qs, {});
        addInstruction(t, u"Relay"_qs, {});
        addUDT(t.UDTData, u"Station"_qs, u"DINT"_qs);
        return t;
    };
    const auto in = [](const QString &name, const QString &scope, const QString &type, const QString &dims = {}) {
        return RuleTag{name, scope, type, dims};
    };
    const QString prog = u"MainProgram"_qs, other = u"Second"_qs;
    struct Case {
        const char *what;
        std::vector<RuleTag> tags;
        QString reason; // empty: the project may hold it
    };
    const std::vector<Case> cases = {
        {"a program instance named like a controller instance",
         {in(u"DelayOn_1"_qs, kControllerScope, u"DelayOn"_qs), in(u"DelayOn_1"_qs, prog, u"DelayOn"_qs)},
         "The tag 'DelayOn_1' of the program 'MainProgram' is of the Add-On Instruction 'DelayOn', and the tag "
         "'DelayOn_1' of the controller is of an Add-On Instruction with that name; an instruction tag's values are "
         "kept under its name for the whole project, so two scopes cannot both hold an instruction tag of one name."},
        {"instances of two programs, names in two letter cases",
         {in(u"Stage"_qs, prog, u"DelayOn"_qs), in(u"STAGE"_qs, other, u"delayon"_qs)},
         "The tag 'STAGE' of the program 'Second' is of the Add-On Instruction 'delayon', and the tag 'Stage' of "
         "the program 'MainProgram'"},
        {"instances of two instructions share the name's records too",
         {in(u"X"_qs, prog, u"Relay"_qs), in(u"X"_qs, kControllerScope, u"DelayOn"_qs)},
         "The tag 'X' of the controller is of the Add-On Instruction 'DelayOn', and the tag 'X' of the program "
         "'MainProgram'"},
        {"an array of instances is an instruction tag",
         {in(u"D"_qs, kControllerScope, u"DelayOn"_qs, u"3"_qs), in(u"D"_qs, prog, u"DelayOn"_qs)},
         "The tag 'D' of the program 'MainProgram'"},
        {"a DINT named like a controller instance", {in(u"DelayOn_1"_qs, kControllerScope, u"DelayOn"_qs),
                                                      in(u"DelayOn_1"_qs, prog, u"DINT"_qs)}, ""},
        {"a tag of a data type named like an instance", {in(u"S"_qs, prog, u"Station"_qs),
                                                          in(u"S"_qs, kControllerScope, u"DelayOn"_qs)}, ""},
        {"an alias named like an instance",
         {in(u"A"_qs, kControllerScope, u"DelayOn"_qs), RuleTag{u"A"_qs, prog, u"DelayOn"_qs, {}, true}}, ""},
        {"data type tags of one name in two scopes", {in(u"S"_qs, prog, u"Station"_qs),
                                                       in(u"S"_qs, kControllerScope, u"Station"_qs)}, ""},
        {"instances of their own names", {in(u"DelayOn_1"_qs, kControllerScope, u"DelayOn"_qs),
                                          in(u"DelayOn_2"_qs, prog, u"DelayOn"_qs)}, ""},
    };
    const TypeTables t = types();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProjectRule rule(t);
        const QString refused = rule.projectRefusal(c.tags, 0);
        if (c.reason.isEmpty())
            EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
        else
            EXPECT_TRUE(refused.contains(c.reason)) << refused.toStdString();
        // The name Paste counts as taken is the one the rule refuses.
        ProjectRule again(t);
        EXPECT_EQ(again.instanceNameOwner({c.tags.front()}, c.tags.back()).has_value(), !c.reason.isEmpty());
    }

    // An editor's new program tag, its retype and its rename, judged with the
    // tags of the database: the controller's DelayOn_1 and a program DINT N.
    Simulator sim;
    ASSERT_TRUE(sim.conn.open(u":memory:"_qs).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    sim.Types = types();
    ASSERT_TRUE(sim.conn
                    .exec(u"INSERT INTO Table00 (TagNo, Tagname, ProgName0, DataType0) VALUES "
                          "(1, 'DelayOn_1', ?1, 'DelayOn'), (2, 'N', ?2, 'DINT')"_qs,
                          {kControllerScope, prog})
                    .ok);
    const QString clash = u"and the tag 'DelayOn_1' of the controller is of an Add-On Instruction"_qs;
    EXPECT_TRUE(checkProjectChange(sim, sim.Types, in(u"delayon_1"_qs, prog, u"DelayOn"_qs)).contains(clash));
    EXPECT_EQ(checkProjectChange(sim, sim.Types, in(u"DelayOn_1"_qs, prog, u"DINT"_qs)), QString());
    EXPECT_TRUE(checkProjectChange(sim, sim.Types, in(u"N"_qs, prog, u"DelayOn"_qs), u"N"_qs).isEmpty());
    EXPECT_TRUE(checkProjectChange(sim, sim.Types, in(u"DelayOn_1"_qs, prog, u"Relay"_qs), u"N"_qs).contains(clash));
    // The controller instance retyped in its own scope replaces itself.
    EXPECT_EQ(checkProjectChange(sim, sim.Types, in(u"DelayOn_1"_qs, kControllerScope, u"Relay"_qs), u"DelayOn_1"_qs),
              QString());
}

// What the rule counts of a save is the least a save writes, element by
// element: never more than the save itself (checked against real saves in
// the project file tests), and close enough that the shapes of the issue
// are judged as the save would judge them.
TEST(ProjectRule, TheSavedBytesCountEveryElementOfStructuresAndInstances)
{
    TypeTables t;
    addUDT(t.UDTData, u"I0"_qs, u"DINT[512]"_qs);
    addUDT(t.UDTData, u"O0"_qs, u"I0[350]"_qs);
    addInstruction(t, u"Big"_qs, {tagRow(u"Big"_qs, u"Buf"_qs, u"DINT"_qs, u"32767 4"_qs)});
    SavedTagBytes saved(t);
    // 716,800 bytes of data, every one of 179,200 DINTs an Element: the save
    // writes 8,706,732 bytes of it.
    const std::int64_t structures = saved.atLeast(u"T"_qs, u"O0"_qs, {}, false);
    EXPECT_GT(structures, 8'400'000);
    EXPECT_LE(structures, 8'706'732);
    // The definition's default (each of 131,068 elements an Element, and its
    // image) and the instance's image: the save writes 8,450,801 bytes.
    const std::int64_t instruction = saved.definitionsAtLeast() + saved.atLeast(u"B1"_qs, u"Big"_qs, {}, false);
    EXPECT_GT(instruction, 8'000'000);
    EXPECT_LE(instruction, 8'450'801);
}

} // namespace
