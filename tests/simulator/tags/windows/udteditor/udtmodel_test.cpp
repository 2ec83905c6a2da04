/*
 * Drives a data type editor without a window: a test fills the editor's model as a user would,
 * calls Apply, ok, cancel or requestClose, and checks the return value, the model and the rows of
 * the type table. Opening reads a header row and its member rows into the model. Apply checks the
 * rules, may ask about tags, writes the rows back and runs the refill callback. Message boxes have
 * to be queued with their answers before the call that shows them. Cases looped inside one test
 * share the table and the model, so they clear Changed or put the stored type back between rounds.
 * The later tests use the model and the key, style and completion helpers on their own.
 */
#include "platform/forms/busycursor.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/windows/udteditor/udteditor.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QFile>

#include <new>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::udteditor;
using platform::MsgAnswer;
using testsupport::ScriptedDialogs;

namespace {

// A row with a Name starts a type. Its members are the rows after it with an empty Name, up to the
// next header or the end of the table.
UDTRow header(const QString &name, const QString &descr = {})
{
    UDTRow r;
    r[udtfield::Name] = name;
    r[udtfield::Family] = "NoFamily";
    r[udtfield::Class] = "User";
    r[udtfield::Description] = descr;
    return r;
}

// Leaves Name unset, so the row belongs to the nearest header pushed before it. The order of the
// push_back calls in the fixture therefore decides which type owns which member.
UDTRow member(const QString &name, const QString &type, const QString &dim = {}, const QString &radix = {},
              const QString &descr = {})
{
    UDTRow r;
    r[udtfield::MemberName] = name;
    r[udtfield::DataType] = type;
    r[udtfield::Dimensions] = dim;
    r[udtfield::Radix] = radix;
    r[udtfield::MemberDescription] = descr;
    r[udtfield::Hidden] = "false";
    return r;
}

// Member rows of the stored type name, as (Name, DataType, Dimension, Radix, Description).
std::vector<std::array<QString, 5>> storedMembers(const TypeTables &t, const QString &name)
{
    std::vector<std::array<QString, 5>> out;
    // Starts at 1, so row 0 is not taken for a type. The other scans in these tests do the same.
    for (std::size_t h = 1; h < t.UDTData.size(); ++h) {
        // Compares with letter case. If a name had two headers, the members of both would be
        // collected, so a duplicate type shows up as extra rows.
        if (t.UDTData[h][udtfield::Name] != name)
            continue;
        // The size test comes first because the last type in the table has no header after it to
        // stop the run.
        for (std::size_t m = h + 1; m < t.UDTData.size() && t.UDTData[m][udtfield::Name].isEmpty(); ++m)
            out.push_back({t.UDTData[m][udtfield::MemberName], t.UDTData[m][udtfield::DataType], t.UDTData[m][udtfield::Dimensions], t.UDTData[m][udtfield::Radix], t.UDTData[m][udtfield::MemberDescription]});
    }
    return out;
}

// Counts rather than finds, so a test can tell a replaced type (1) from one stored twice (2).
// Without regard to case it also catches a rename that leaves both spellings behind.
int headersNamed(const TypeTables &t, const QString &name, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    int n = 0;
    for (std::size_t h = 1; h < t.UDTData.size(); ++h)
        n += t.UDTData[h][udtfield::Name].compare(name, cs) == 0 ? 1 : 0;
    return n;
}

// GoogleTest builds a new fixture for each TEST_F, so changes to the table do not reach other
// tests. They do carry over between the cases looped inside one test.
class DataTypeEditor : public ::testing::Test {
protected:
    DataTypeEditor()
    {
        auto &t = sim.Types.UDTData;
        t.push_back(header("Motor", "Line one\nLine two"));
        // A dimension of "0" means no array, the same as an empty one: the member opens as plain
        // DINT, and Apply writes the dimension back empty.
        t.push_back(member("Speed", "DINT", "0", "Decimal", "rpm"));
        // BIT is the stored spelling; the grid shows BOOL, and after an Apply the table holds BOOL
        // too.
        t.push_back(member("Run", "BIT", "", "Binary"));
        // A name that begins with ten Z's is kept out of the model, which shifts the indexes the
        // tests use: Speed is members[0], Run members[1], Log members[2] and Where members[3].
        t.push_back(member("ZZZZZZZZZZMotor1", "SINT", "", "Hex"));
        // The dimension 5 and the type open as one text, DINT[5]. The line break in the
        // description is \n in the table and \r\n in the model.
        t.push_back(member("Log", "DINT", "5", "Hex", "a\nb"));
        t.push_back(member("Where", "POINT"));
        t.push_back(header("POINT"));
        t.push_back(member("X", "REAL", "", "Float"));
        t.push_back(header("Valve"));
        // Makes Valve depend on Motor, so that adding a Valve to Motor closes a circle.
        t.push_back(member("Drive", "Motor"));
        // A header as the last row: a reader looking for its members meets the end of the table at
        // once.
        t.push_back(header("Empty"));
        // Instruction names share the name space of the types, so Ramp blocks a type called RAMP.
        sim.Types.AOIDefns.push_back(AOIDefnRow{});
        sim.Types.AOIDefns.back()[defnfield::Name] = "Ramp";
    }

    // ASSERT_TRUE returns from the function it stands in and needs that to be void, so this helper
    // gives back no result.
    void open(const QString &name) { ASSERT_TRUE(editor.GetUDTProps(name)); }

    Simulator sim;
    ScriptedDialogs dialogs;
    int refills = 0;
    // Declared last because its initializer uses sim and its callback counts in refills: members
    // are built in the order of declaration and destroyed in reverse.
    UDTEditor editor{sim, [this] { ++refills; }};
};

TEST_F(DataTypeEditor, OpensStoredTypeAsTheGridShowsIt)
{
    open("Motor");
    const UDTEditorModel &m = editor.model();
    EXPECT_EQ(m.name, "Motor");
    EXPECT_EQ(m.description, "Line one\r\nLine two");
    EXPECT_EQ(m.caption, "Data Type: Motor");
    EXPECT_TRUE(m.NameSame);
    // OpenedName ties the model to a stored type. It is empty for a name that is not in the table
    // and after the window has closed.
    EXPECT_EQ(m.OpenedName, "Motor");
    // The fields are name, data type, style and description. Unlike the rows from storedMembers
    // there is no dimension, since the array size is part of the data type text.
    const std::vector<UDTMember> expected{{"Speed", "DINT", "Decimal", "rpm"},
                                          {"Run", "BOOL", "Binary", ""},
                                          {"Log", "DINT[5]", "Hex", "a\r\nb"},
                                          {"Where", "POINT", "", ""}};
    EXPECT_EQ(m.members, expected);
}

TEST_F(DataTypeEditor, TypeWithoutMembersAndLastTypeOpenEmpty)
{
    open("Empty");
    EXPECT_TRUE(editor.model().members.empty());
    // The header of Empty comes straight after Valve's one member, so a read that did not stop at
    // the next header would find more than one.
    open("Valve");
    ASSERT_EQ(editor.model().members.size(), 1u);
}

TEST_F(DataTypeEditor, AtomicTestTakesTheBaseTypeOnly)
{
    // Letter case and an array size do not matter, but the part before the bracket has to be a
    // whole atomic name. DINTX and MyDINT merely contain one, and [DINT] has nothing before its
    // bracket.
    for (const char *t : {"BOOL", "bit", "SINT[4]", "Int", "DINT[10]", "REAL"})
        EXPECT_TRUE(isAtomicType(t)) << t;
    for (const char *t : {"POINT", "TIMER", "DINTX", "MyDINT", "", "[DINT]"})
        EXPECT_FALSE(isAtomicType(t)) << t;
}

// One edit to be refused: the name and members placed in a new type, and the exact text of the
// first box Apply must show.
struct RuleCase {
    const char *label;
    QString name;
    std::vector<UDTMember> members;
    QString message;
};

// Each case queues a single box, so Apply has to stop at the first broken rule and not report the
// rest.
TEST_F(DataTypeEditor, ApplyRefusesWithTheFirstBrokenRule)
{
    // Names clash without regard to letter case: motor meets the stored Motor, timer a built-in
    // type and RAMP the instruction Ramp. Two blanks count as an empty name. The own type rule
    // looks past the array size, so own[2] inside Own is refused. Array sizes run from 1 to
    // 65,504; 0, 65505, letters, empty brackets and brackets inside the name all give the size
    // message. The texts are compared exactly, spaces included.
    const std::vector<RuleCase> cases{
        {"empty", "  ", {}, "Data type name required."},
        {"first", "1a", {}, "Error in name. Name is invalid. First character."},
        {"chars", "a-b", {}, "Error in member. Name is invalid. Only letters, numbers, and underscores."},
        {"trailing _", "ab_", {}, "Unable to modify data type. Name is invalid. Can't end with an underscore."},
        {"double _", "a__b", {}, "Unable to modify data type. Name is invalid. Can't have 2 consecutive underscores."},
        {"exists", "motor", {}, "Unable to modify data type. It already exists."},
        {"built-in", "timer", {}, "Unable to modify data type. It already exists."},
        {"instruction", "RAMP", {}, "Unable to modify data type. It already exists."},
        {"ten z", "zzzzzzzzzz1", {}, "Unable to modify data type. Name is invalid. Can't start with 10 consecutive Z's."},
        {"member empty", "T", {{"", "DINT", "", ""}}, "Member name required."},
        {"member 41", "T", {{QString(41, 'm'), "DINT", "", ""}}, "Error in member. Name is invalid. 40 characters max."},
        {"member first", "T", {{"9a", "DINT", "", ""}},
         "Error in member. Name is invalid. First character must be letter or underscore."},
        {"member chars", "T", {{"a b", "DINT", "", ""}},
         "Error in member. Name is invalid. Only letters, numbers, and underscores."},
        {"member _", "T", {{"a_", "DINT", "", ""}}, "Error in member. Name is invalid. Can't end with an underscore."},
        {"member __", "T", {{"a__b", "DINT", "", ""}},
         "Error in member. Name is invalid.  Can't have 2 consecutive underscores."},
        {"member hidden host", "T", {{"ZZZZZZZZZZa", "DINT", "", ""}},
         "Error in member. Name is invalid. Can't start with 10 consecutive Z's."},
        {"member twice, case ignored", "T", {{"a", "DINT", "", ""}, {"A", "INT", "", ""}},
         "Error in member. The member name was used on more than one member."},
        {"type empty", "T", {{"a", "", "", ""}}, "Member data type required."},
        {"own type", "T", {{"a", "T", "", ""}}, "Member cannot be same type as data type containing it."},
        {"own array", "Own", {{"a", "own[2]", "", ""}}, "Member cannot be same type as data type containing it."},
        {"type first", "T", {{"a", "1DINT", "", ""}},
         "Error in member. Invalid data type. First character must be letter or underscore."},
        {"type comma", "T", {{"a", "DINT[2,3]", "", ""}},
         "Error in member. Invalid data type. Only letters, numbers, and underscores."},
        {"type _", "T", {{"a", "DINT_", "", ""}}, "Error in member. Invalid data type. Can't end with an underscore."},
        {"type __", "T", {{"a", "D__INT", "", ""}},
         "Error in member. Invalid data type.  Can't have 2 consecutive underscores."},
        {"65505", "T", {{"a", "DINT[65505]", "", ""}},
         "Error in member. The size of the array on the data type is invalid. 65,504 max."},
        {"letters", "T", {{"a", "DINT[abc]", "", ""}},
         "Error in member. The size of the array on the data type is invalid. 65,504 max."},
        {"empty brackets", "T", {{"a", "DINT[]", "", ""}},
         "Error in member. The size of the array on the data type is invalid. 65,504 max."},
        {"inside", "T", {{"a", "DI[3]NT", "", ""}},
         "Error in member. The size of the array on the data type is invalid. 65,504 max."},
        {"zero", "T", {{"a", "DINT[0]", "", ""}},
         "Error in member. The size of the array on the data type is invalid. 65,504 max."},
        {"no close", "T", {{"a", "DINT[", "", ""}}, "Syntax Error in Data Type. Need closing bracket."},
        {"no open", "T", {{"a", "DINT]", "", ""}}, "Syntax Error in Data Type. Need opening bracket."},
    };
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.label);
        // A new type has no stored type behind it, so the name motor is a clash here and not a
        // second save of the opened Motor.
        editor.newType("New UDT1");
        UDTEditorModel &m = editor.model();
        m.name = c.name;
        m.members = c.members;
        m.markChanged();
        // A copy of the whole table, so the comparison after Apply would show a change in any row,
        // not just in those of the edited type.
        const auto before = sim.Types.UDTData;
        dialogs.expectBox("Varnholt", c.message, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, MsgAnswer::OK);
        EXPECT_EQ(editor.Apply(), ApplyOutcome::Refused);
        dialogs.verifyAllShown();
        EXPECT_TRUE(sim.Types.UDTData == before);
        // A refusal must leave the edits waiting: if Changed or the "*" were dropped, closing the
        // window would lose them without a question.
        EXPECT_TRUE(editor.model().Changed);
        EXPECT_TRUE(editor.model().caption.endsWith('*'));
        EXPECT_FALSE(sim.FileChgd);
        EXPECT_EQ(refills, 0);
        editor.model().Changed = false;
    }
}

TEST_F(DataTypeEditor, MemberThatHoldsTheTypeAtAnyDepthIsRefused)
{
    // Valve holds a Motor, so a Motor may hold no Valve, not even in an array.
    for (const char *type : {"Valve", "valve[3]"}) {
        open("Motor");
        // The circle runs from Motor through v to Valve and through Drive back to Motor. For
        // valve[3] the check has to drop the array size and ignore letter case before it can
        // follow the member.
        editor.model().members.push_back({"v", type, "", ""});
        editor.model().markChanged();
        dialogs.expectBox("Varnholt", "Member cannot be same type as data type containing it.");
        EXPECT_EQ(editor.Apply(), ApplyOutcome::Refused) << type;
        dialogs.verifyAllShown();
        // Opening a type while Changed is set brings up the apply question, and the next round has
        // queued no box for it.
        editor.model().Changed = false;
    }
    // Valve reaches POINT twice now, directly and through Motor's member Where. Meeting a type
    // again on another branch is allowed; only a way back to the edited type is refused.
    open("Valve");
    editor.model().members.push_back({"p", "POINT", "", ""});
    EXPECT_EQ(editor.Apply(), ApplyOutcome::Applied) << "no cycle";
}

TEST_F(DataTypeEditor, WritesTheTypeBackAsItWasRead)
{
    open("Motor");
    UDTEditorModel &m = editor.model();
    // The blanks are trimmed in the model as well as in the table, so the name and caption shown
    // after Apply match what is stored.
    m.name = "  Motor ";
    // Both kinds of line break end up as \n in the table.
    m.description = "First\r\nSecond\nThird";
    // The spelling of a known type is put right on the way to the table: dint becomes DINT, point
    // the stored POINT, and timer[3] is split into the type TIMER and the dimension 3.
    m.members.push_back({"c1", "dint", "Decimal", "x\r\ny"});
    m.members.push_back({"c2", "timer[3]", "", ""});
    m.members.push_back({"c3", "point", "", ""});
    m.members.push_back({"c4", "point[2]", "", ""});
    m.markChanged();
    ASSERT_EQ(editor.Apply(), ApplyOutcome::Applied);
    EXPECT_EQ(m.name, "Motor");
    EXPECT_EQ(m.caption, "Data Type: Motor");
    EXPECT_FALSE(m.Changed);
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_TRUE(sim.COTree.Skip4FileNew);
    EXPECT_EQ(refills, 1);
    // Saving under the same name has to replace the old header; a count of 2 would mean the type
    // had been added beside it.
    ASSERT_EQ(headersNamed(sim.Types, "Motor"), 1);
    // Compared with the fixture's rows, Speed's dimension goes from "0" to empty and Run's type
    // from BIT to BOOL. The ZZZZZZZZZZMotor1 row is not written back, as the model never held it.
    const std::vector<std::array<QString, 5>> expected{
        {"Speed", "DINT", "", "Decimal", "rpm"}, {"Run", "BOOL", "", "Binary", ""}, {"Log", "DINT", "5", "Hex", "a\nb"},
        {"Where", "POINT", "", "", ""},          {"c1", "DINT", "", "Decimal", "x\ny"}, {"c2", "TIMER", "3", "", ""},
        {"c3", "POINT", "", "", ""},             {"c4", "POINT", "2", "", ""}};
    EXPECT_EQ(storedMembers(sim.Types, "Motor"), expected);
    for (std::size_t h = 1; h < sim.Types.UDTData.size(); ++h)
        if (sim.Types.UDTData[h][udtfield::Name] == "Motor") {
            EXPECT_EQ(sim.Types.UDTData[h][udtfield::Family], "NoFamily");
            EXPECT_EQ(sim.Types.UDTData[h][udtfield::Class], "User");
            EXPECT_EQ(sim.Types.UDTData[h][udtfield::Description], "First\nSecond\nThird");
            // Row h + 1 exists because Motor was stored with members, and it is the first of them.
            EXPECT_EQ(sim.Types.UDTData[h + 1][udtfield::Hidden], "false");
        }
    // Types stay in name order, each header followed by its members.
    QStringList order;
    for (std::size_t h = 1; h < sim.Types.UDTData.size(); ++h)
        if (!sim.Types.UDTData[h][udtfield::Name].isEmpty())
            order << sim.Types.UDTData[h][udtfield::Name];
    // The fixture pushed Motor, POINT, Valve, Empty. Saving Motor alone also brings Empty to the
    // front, so the order holds for the whole table and not just for the saved type.
    EXPECT_EQ(order, QStringList({"Empty", "Motor", "POINT", "Valve"}));
}

TEST_F(DataTypeEditor, TypeWithoutMembersAndNewType)
{
    open("Motor");
    editor.model().members.clear();
    editor.model().markChanged();
    ASSERT_EQ(editor.Apply(), ApplyOutcome::Applied);
    // A type without members is valid: the header stays in the table with no rows under it.
    EXPECT_EQ(headersNamed(sim.Types, "Motor"), 1);
    EXPECT_TRUE(storedMembers(sim.Types, "Motor").empty());

    editor.newType("New UDT1");
    EXPECT_EQ(editor.model().caption, "Data Type: New UDT1");
    // The suggested name has a blank in it, which the rule of letters, numbers and underscores
    // does not allow, so it is replaced before Apply.
    editor.model().name = "Tank";
    editor.model().members.push_back({"Level", "REAL", "Float", ""});
    editor.model().markChanged();
    ASSERT_EQ(editor.Apply(), ApplyOutcome::Applied);
    // After its first Apply the new type counts as an opened stored one.
    EXPECT_EQ(editor.model().OpenedName, "Tank");
    EXPECT_EQ(storedMembers(sim.Types, "Tank").size(), 1u);

    // A data type name of any length, as the open and the save take it.
    const QString longName = QStringLiteral("Tank_") + QString(55, u'x');
    // The name has 5 + 55 = 60 characters. The limit of 40 holds for member names alone.
    editor.newType("New UDT2");
    editor.model().name = longName;
    editor.model().members.push_back({"Level", "REAL", "Float", ""});
    editor.model().markChanged();
    ASSERT_EQ(editor.Apply(), ApplyOutcome::Applied);
    EXPECT_EQ(headersNamed(sim.Types, longName), 1);
}

TEST_F(DataTypeEditor, RenamesReplaceAddOrAreRefused)
{
    open("Motor");
    // The new name differs from the opened one in letter case only. That is no clash with itself,
    // and the old spelling is replaced: one header remains, now MOTOR.
    editor.model().name = "MOTOR";
    ASSERT_EQ(editor.Apply(), ApplyOutcome::Applied);
    EXPECT_EQ(headersNamed(sim.Types, "Motor", Qt::CaseInsensitive), 1);
    EXPECT_EQ(headersNamed(sim.Types, "MOTOR"), 1);

    // A really different name adds a type and leaves MOTOR in the table. Nothing calls markChanged
    // here, so Apply stores whether or not Changed is set.
    editor.model().name = "Pump";
    ASSERT_EQ(editor.Apply(), ApplyOutcome::Applied);
    EXPECT_EQ(headersNamed(sim.Types, "MOTOR"), 1);
    EXPECT_EQ(headersNamed(sim.Types, "Pump"), 1);

    // Valve is a different stored type, so taking its name would overwrite it; the copy below
    // shows that neither type is touched.
    editor.model().name = "Valve";
    editor.model().markChanged();
    const auto before = sim.Types.UDTData;
    dialogs.expectBox("Varnholt", "Unable to modify data type. It already exists.");
    EXPECT_EQ(editor.Apply(), ApplyOutcome::Refused);
    EXPECT_TRUE(sim.Types.UDTData == before);
}

TEST_F(DataTypeEditor, TagReferenceQuestionAskedOnceForExactType)
{
    auto addTag = [this](const QString &type) {
        // The row just added is at k - 1, since grow gives back a number that counts from 1. The
        // first tag is thus named t1 and sits at index 0.
        const std::size_t k = sim.TagStaging.grow();
        sim.TagStaging.TagData[k - 1].Name = "t" + QString::number(k);
        sim.TagStaging.TagData[k - 1].DataType = type;
    };
    addTag("MotorX");
    open("Motor");
    editor.model().markChanged();
    EXPECT_EQ(editor.Apply(), ApplyOutcome::Applied) << "MotorX is another type";

    // Two tags use the type, but only one box is queued below: the question is asked once for the
    // whole Apply, not for each tag.
    addTag("Motor");
    addTag("Motor");
    editor.model().markChanged();
    dialogs.expectBox("Varnholt", kReferencedQuestion, platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                      MsgAnswer::No);
    const auto before = sim.Types.UDTData;
    EXPECT_EQ(editor.Apply(), ApplyOutcome::Refused);
    EXPECT_TRUE(sim.Types.UDTData == before);
    EXPECT_TRUE(editor.model().Changed);

    // The answer No left Changed set, so the same edit asks again without another markChanged.
    dialogs.expectBox("Varnholt", kReferencedQuestion, platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                      MsgAnswer::Yes);
    EXPECT_EQ(editor.Apply(), ApplyOutcome::Applied);

    editor.model().members[0].description = "new";
    // Descriptions have a flag of their own, which lets Apply store them without the question
    // about tags even though two Motor tags still exist.
    editor.model().markDescrChanged();
    EXPECT_EQ(editor.Apply(), ApplyOutcome::Applied) << "a description alone asks nothing";
}

// Tags made since the project was opened are rows of the tag database
// only: a tag, an array of the type, or a member of it asks; another type
// whose name begins the same, or differs in letter case, does not.
TEST_F(DataTypeEditor, TagReferenceQuestionAskedForTagsMadeSinceTheProjectWasOpened)
{
    // The level picks the tag table that gets the row: 0 for a tag itself, 1 for a member of a
    // tag. When asks is false no box is queued, so Apply has to go through silently.
    struct Case {
        const char *name;
        int level;
        const char *dataType;
        bool asks;
    };
    const Case cases[] = {
        {"a tag of the type", 0, "Motor", true},      {"an array of it", 0, "Motor[4]", true},
        {"a member of it", 1, "Motor", true},         {"another type", 0, "MotorX", false},
        {"another letter case", 0, "MOTOR", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own simulator and its own in-memory database. A row left from an
        // earlier case would otherwise make the later, silent cases ask. The types are taken over
        // from the fixture.
        Simulator fresh;
        fresh.Types = sim.Types;
        ASSERT_TRUE(fresh.conn.open(":memory:").ok);
        // The tables must exist before the INSERT below can name them.
        ASSERT_TRUE(createTagSchema(fresh.conn).ok);
        const TagTable &t = tagTable(c.level);
        // SQL takes no bound parameters for table and column names, so these go into the text
        // through arg, while the data type is bound as ?1.
        ASSERT_TRUE(fresh.conn
                        .exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('Made', ?1)")
                                  .arg(t.table, t.pathColumn, t.column(u"DataType")),
                              {QString::fromLatin1(c.dataType)})
                        .ok);
        UDTEditor made{fresh, [] {}};
        ASSERT_TRUE(made.GetUDTProps("Motor"));
        made.model().markChanged();
        if (c.asks)
            dialogs.expectBox("Varnholt", kReferencedQuestion, platform::MsgButtons::YesNo,
                              platform::MsgIcon::Question, MsgAnswer::No);
        // The queued answer is No, so a case that asks ends as Refused and one that does not ends
        // as Applied. The outcome alone tells the two apart.
        EXPECT_EQ(made.Apply(), c.asks ? ApplyOutcome::Refused : ApplyOutcome::Applied);
    }
}

// A member made larger under a tag array of the type would give the
// project more tag data than the open takes: Apply refuses with the reason
// and the type stays as it was; as large a member under fewer elements is
// stored.
TEST_F(DataTypeEditor, ApplyRefusesATypeWhoseTagsWouldPassTheProjectsTagData)
{
    // taken tells whether Apply stores the type. Both cases make the same edit and differ only in
    // how many elements the tag has.
    struct Case {
        const char *name;
        const char *tagType;
        bool taken;
    } cases[] = {
        {"1,000 elements of 30,000 DINTs and more", "Motor[1000]", false},
        {"one element", "Motor", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Simulator fresh;
        fresh.Types = sim.Types;
        ASSERT_TRUE(fresh.conn.open(":memory:").ok);
        ASSERT_TRUE(createTagSchema(fresh.conn).ok);
        ASSERT_TRUE(fresh.conn
                        .exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0) "
                                             "VALUES ('Line', 'CONTRFLAGX45BZ', ?1)"),
                              {QString::fromLatin1(c.tagType)})
                        .ok);
        UDTEditor made{fresh, [] {}};
        ASSERT_TRUE(made.GetUDTProps("Motor"));
        // A size of 30000 is within the 65,504 allowed for one member, so the member rules pass in
        // both cases. What counts is the product: Motor[1000] needs 1,000 x 30,000 = 30,000,000
        // DINTs for this member, a single Motor 30,000.
        made.model().members[2].dataType = "DINT[30000]"; // Log
        made.model().markChanged();
        const auto before = fresh.Types.UDTData;
        // The tag refers to the type in both cases, but the size check comes before the tag
        // question: the refused case shows the size box alone, the other one the question alone.
        if (c.taken)
            dialogs.expectBox("Varnholt", kReferencedQuestion, platform::MsgButtons::YesNo,
                              platform::MsgIcon::Question, MsgAnswer::Yes);
        else
            dialogs.expectBoxContaining("Varnholt", "The data type 'Motor' as it stands"); // before any question
        EXPECT_EQ(made.Apply(), c.taken ? ApplyOutcome::Applied : ApplyOutcome::Refused);
        dialogs.verifyAllShown();
        if (!c.taken)
            EXPECT_TRUE(fresh.Types.UDTData == before);
    }
}

// Storing breaks off (here the organizer refill throws, as running out
// of memory would): the box says so, the table is as it was, the edits and
// the "*" stay, and neither OK nor Yes to the close question closes.
TEST_F(DataTypeEditor, ApplyThatBreaksOffPutsTheTableBack)
{
    // Captured by reference, so the same editor can fail first and succeed at the end without
    // being opened again.
    bool failRefill = true;
    // The exception starts inside the callback that Apply calls. Apply has to catch it and return
    // Failed; if it got out, the test would end here.
    UDTEditor failing{sim, [&failRefill] {
                          if (failRefill)
                              throw std::bad_alloc();
                      }};
    ASSERT_TRUE(failing.GetUDTProps("Motor"));
    failing.model().members[0].name = "Rate";
    failing.model().markChanged();
    const auto before = sim.Types.UDTData;
    const QString failed = QStringLiteral("cmdApply_Click There is not enough memory to store the data type. "
                                          "Nothing was changed; your edits are still in the editor.");

    dialogs.expectBox("Varnholt", failed, platform::MsgButtons::OK, platform::MsgIcon::None, MsgAnswer::OK);
    EXPECT_EQ(failing.Apply(), ApplyOutcome::Failed);
    dialogs.verifyAllShown();
    EXPECT_TRUE(sim.Types.UDTData == before) << "no half-written type stays";
    // The way out through the exception has to take the busy cursor down as well.
    EXPECT_FALSE(platform::busyCursorShown());
    // With the old table back in place there is nothing new to save, so the project must not count
    // as changed.
    EXPECT_FALSE(sim.FileChgd);
    EXPECT_TRUE(failing.model().Changed);
    EXPECT_EQ(failing.model().caption, "Data Type: Motor*");
    EXPECT_EQ(failing.model().members[0].name, "Rate");
    EXPECT_EQ(failing.model().OpenedName, "Motor");

    // ok() stores first and asks afterwards: the failure box comes before the close question, and
    // Cancel keeps the window open.
    dialogs.expectBox("Varnholt", failed, platform::MsgButtons::OK, platform::MsgIcon::None, MsgAnswer::OK)
        .expectBox("Varnholt", kApplyQuestion, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                   MsgAnswer::Cancel);
    EXPECT_FALSE(failing.ok()) << "Cancel to the close question keeps the window";
    // requestClose() goes the other way round: the question comes first, and only Yes starts the
    // storing that then fails. The boxes are queued in that order.
    dialogs.expectBox("Varnholt", kApplyQuestion, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                      MsgAnswer::Yes)
        .expectBox("Varnholt", failed, platform::MsgButtons::OK, platform::MsgIcon::None, MsgAnswer::OK);
    EXPECT_FALSE(failing.requestClose()) << "Yes keeps the window when storing breaks off";
    dialogs.verifyAllShown();
    EXPECT_TRUE(sim.Types.UDTData == before);

    failRefill = false;
    EXPECT_EQ(failing.Apply(), ApplyOutcome::Applied) << "the edits are still there to store";
    EXPECT_EQ(storedMembers(sim.Types, "Motor")[0][0], "Rate");
}

// closes is the expected result of requestClose, stored whether the edit reaches the table.
// validName false puts in the name 9x, so that a Yes runs into a refused Apply.
struct CloseCase {
    const char *label;
    bool changed;
    bool validName;
    MsgAnswer answer; // OK: no question expected
    bool closes;
    bool stored;
};

TEST_F(DataTypeEditor, CloseRequestAnswers)
{
    const std::vector<CloseCase> cases{
        {"nothing to apply", false, true, MsgAnswer::OK, true, false},
        {"Yes applies", true, true, MsgAnswer::Yes, true, true},
        {"No discards", true, true, MsgAnswer::No, true, false},
        {"Cancel stays", true, true, MsgAnswer::Cancel, false, false},
        {"refused Yes stays", true, false, MsgAnswer::Yes, false, false},
    };
    int ladderFocus = 0;
    editor.setFocusLadder([&ladderFocus] { ++ladderFocus; });
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Set back for each case, as the callback adds to one counter for the whole loop.
        ladderFocus = 0;
        open("Motor");
        if (c.changed) {
            editor.model().members[0].name = c.validName ? "Velocity" : "9x";
            editor.model().markChanged();
        }
        if (c.answer != MsgAnswer::OK) {
            dialogs.expectBox("Varnholt", kApplyQuestion, platform::MsgButtons::YesNoCancel,
                              platform::MsgIcon::Question, c.answer);
            // With a bad name the question is followed by the refusal box, since Yes runs Apply
            // before anything closes.
            if (!c.validName)
                dialogs.expectBox("Varnholt",
                                  "Error in member. Name is invalid. First character must be letter or underscore.");
        }
        EXPECT_EQ(editor.requestClose(), c.closes);
        dialogs.verifyAllShown();
        EXPECT_EQ(ladderFocus, c.stored ? 1 : 0) << "the ladder takes the focus after an applied Yes only";
        EXPECT_EQ(storedMembers(sim.Types, "Motor")[0][0], c.stored ? "Velocity" : "Speed");
        // Closing clears both Changed and OpenedName, also when the edits are dropped. A window
        // that stays keeps both, so the edits can still be applied to the right type.
        EXPECT_EQ(editor.model().Changed, !c.closes);
        EXPECT_EQ(editor.model().OpenedName.isEmpty(), c.closes);
        if (!c.closes) {
            EXPECT_TRUE(editor.model().caption.endsWith('*'));
        }
        // Back to the stored type for the next case.
        editor.model().Changed = false;
        // Only the Yes case wrote Velocity to the table. The later cases expect Speed there, so
        // the old name is put back with a second Apply.
        if (c.stored) {
            open("Motor");
            editor.model().members[0].name = "Speed";
            ASSERT_EQ(editor.Apply(), ApplyOutcome::Applied);
        }
    }
}

TEST_F(DataTypeEditor, OkAndCancel)
{
    int ladderFocus = 0;
    editor.setFocusLadder([&ladderFocus] { ++ladderFocus; });
    open("Motor");
    editor.model().members[0].name = "9x";
    editor.model().markChanged();
    // A refused OK is followed by the close question: Cancel keeps the
    // window with its edits, No closes it and drops them.
    const QString refusal = "Error in member. Name is invalid. First character must be letter or underscore.";
    dialogs.expectBox("Varnholt", refusal).expectBox("Varnholt", kApplyQuestion, MsgAnswer::Cancel);
    EXPECT_FALSE(editor.ok());
    dialogs.verifyAllShown();
    EXPECT_EQ(editor.model().members[0].name, "9x");
    EXPECT_TRUE(editor.model().Changed);
    dialogs.expectBox("Varnholt", refusal).expectBox("Varnholt", kApplyQuestion, MsgAnswer::No);
    EXPECT_TRUE(editor.ok());
    dialogs.verifyAllShown();
    EXPECT_FALSE(editor.model().Changed);
    EXPECT_EQ(storedMembers(sim.Types, "Motor")[0][0], "Speed") << "No drops the edits";

    open("Motor");
    editor.model().members[0].name = "Velocity";
    editor.model().markChanged();
    ladderFocus = 0;
    EXPECT_TRUE(editor.ok());
    EXPECT_EQ(storedMembers(sim.Types, "Motor")[0][0], "Velocity");
    EXPECT_EQ(ladderFocus, 1) << "OK hands the keys to the ladder";

    open("Motor");
    // Nothing is edited here; the flag alone is enough to bring up the close question.
    editor.model().markChanged();
    dialogs.expectBox("Varnholt", kApplyQuestion, MsgAnswer::No);
    EXPECT_TRUE(editor.cancel());
    EXPECT_FALSE(editor.model().NameSame);
    // The count is still the 1 from the OK above, so cancel() with No has added nothing.
    EXPECT_EQ(ladderFocus, 1) << "Cancel and No leave the focus alone";
}

TEST_F(DataTypeEditor, OpeningAnotherTypeWhileChanged)
{
    // shown is the type in the editor after the attempt to open Valve. An empty member name makes
    // the Yes fail, so Motor stays, just as it does after Cancel.
    const struct {
        MsgAnswer answer;
        bool valid;
        QString shown;
    } cases[]{{MsgAnswer::Cancel, true, "Motor"},
              {MsgAnswer::Yes, false, "Motor"},
              {MsgAnswer::Yes, true, "Valve"},
              {MsgAnswer::No, true, "Valve"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.answer));
        open("Motor");
        editor.model().members[1].name = c.valid ? "Go" : "";
        editor.model().markChanged();
        dialogs.expectBox("Varnholt", kApplyQuestion, c.answer);
        if (!c.valid)
            dialogs.expectBox("Varnholt", "Member name required.");
        // Returns false when the old type stays in the editor, so a caller can tell that Valve was
        // not opened.
        EXPECT_EQ(editor.GetUDTProps("Valve"), c.shown == "Valve");
        dialogs.verifyAllShown();
        EXPECT_EQ(editor.model().name, c.shown);
        if (c.shown == "Motor") {
            EXPECT_TRUE(editor.model().Changed);
            EXPECT_EQ(editor.model().caption, "Data Type: Motor*");
        }
        // The edit is in the table only after a Yes that passed the rules. After No, Valve opens
        // and Motor keeps Run.
        EXPECT_EQ(storedMembers(sim.Types, "Motor")[1][0], c.answer == MsgAnswer::Yes && c.valid ? "Go" : "Run");
        editor.model().Changed = false;
        // Puts Run back for the case after this one, which expects the stored name unchanged.
        if (c.answer == MsgAnswer::Yes && c.valid) {
            open("Motor");
            editor.model().members[1].name = "Run";
            ASSERT_EQ(editor.Apply(), ApplyOutcome::Applied);
        }
    }
}

TEST_F(DataTypeEditor, UnknownNameOpensAsNewType)
{
    // A name that is not in the table is no failure: the call returns true and starts a new type.
    EXPECT_TRUE(editor.GetUDTProps("Nothing"));
    EXPECT_TRUE(editor.model().OpenedName.isEmpty());
    EXPECT_TRUE(editor.model().members.empty());
    // As OpenedName is empty, this name counts as a clash with the stored Motor, not as saving the
    // opened type again.
    editor.model().name = "Motor";
    dialogs.expectBox("Varnholt", "Unable to modify data type. It already exists.");
    EXPECT_EQ(editor.Apply(), ApplyOutcome::Refused);
}

TEST(DataTypeEditorFiles, FileExistsTakesThePathAsItIs)
{
    testsupport::TempFolder folder;
    const QString file = folder.path() + "/Motor.L5X";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    EXPECT_TRUE(FileExists(file));
    // Motor.L5X is in the folder, so this pattern and the next would both match if wildcards were
    // expanded.
    EXPECT_FALSE(FileExists(folder.path() + "/*.L5X")) << "no pattern";
    EXPECT_FALSE(FileExists(folder.path() + "/Mot?r.L5X"));
    EXPECT_FALSE(FileExists(folder.path())) << "a folder is no file";
    EXPECT_FALSE(FileExists(QString()));
}

TEST_F(DataTypeEditor, StyleFollowsTheType)
{
    open("Motor");
    UDTEditorModel &m = editor.model();
    // The cases run in this order on one model and build on each other. Row 1 goes from Binary to
    // Float when it becomes REAL, then to Decimal as BIT, because Float does not fit a bit. Log
    // keeps Hex as INT[5], since Hex suits any integer. Structured types such as TIMER and POINT
    // have no style. Row 4 is one past the four opened members, so setting its type adds a member.
    const struct {
        const char *label;
        std::size_t row;
        const char *type;
        const char *style;
    } cases[]{
        {"user type to DINT", 3, "DINT", "Decimal"}, {"DINT to TIMER", 0, "TIMER", ""},
        {"Hex kept INT to DINT", 2, "INT[5]", "Hex"},  {"POINT stays grey", 3, "point", ""},
        {"REAL", 1, "real", "Float"},                  {"BIT", 1, "BIT", "Decimal"},
        {"new row", 4, "SINT", "Decimal"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(m.setMemberType(c.row, c.type));
        EXPECT_EQ(m.members[c.row].style, c.style);
    }
    EXPECT_EQ(m.members.size(), 5u);
    // Index 5 is again one past the last member, but a blank text must not create one: just
    // passing through the row would otherwise leave an empty member behind.
    EXPECT_FALSE(m.setMemberName(5, "")) << "an empty new-member row adds nothing";
    EXPECT_FALSE(m.setMemberType(5, ""));
    EXPECT_EQ(m.members.size(), 5u);
    m.Changed = false;
    EXPECT_TRUE(m.setMemberDescription(0, "d"));
    // A description sets DescrChanged alone, and this split is what lets Apply skip the tag
    // question.
    EXPECT_FALSE(m.Changed);
    EXPECT_TRUE(m.DescrChanged);
}

TEST(DataTypeEditorCells, CompletionAndTabWalk)
{
    // The first entry that starts with the typed text wins, without regard to letter case. So d
    // and di give Dial, which stands before DINT, and din is the first text that reaches DINT. An
    // empty text completes to nothing, although every entry would match it.
    const QStringList catalog{"BOOL", "CONTROL", "COUNTER", "Dial", "DINT", "INT", "REAL"};
    EXPECT_EQ(completeTypeName("d", catalog), "Dial");
    EXPECT_EQ(completeTypeName("di", catalog), "Dial");
    EXPECT_EQ(completeTypeName("din", catalog), "DINT");
    EXPECT_EQ(completeTypeName("co", catalog), "CONTROL");
    EXPECT_EQ(completeTypeName("x", catalog), std::nullopt);
    EXPECT_EQ(completeTypeName("", catalog), std::nullopt);
    for (QChar c : QString(",. -+"))
        EXPECT_FALSE(acceptedTypeCharacter(c)) << int(c.unicode());
    // The brackets have to be accepted because the array size is typed into the same cell, as in
    // DINT[5].
    for (QChar c : QString("aZ09_[]"))
        EXPECT_TRUE(acceptedTypeCharacter(c)) << int(c.unicode());

    using T = TabStep::Target;
    // Columns run from 1 to 4. Tab from column 4 goes to column 1 of the next row, and from the
    // last row to the OK button; Shift+Tab from the first cell goes to the type's description.
    const struct {
        int row, col;
        bool shift;
        T target;
        int toRow, toCol;
    } steps[]{
        {1, 1, false, T::Cell, 1, 2}, {2, 4, false, T::Cell, 3, 1},    {3, 4, false, T::OKButton, 3, 4},
        {2, 1, true, T::Cell, 1, 4},  {1, 1, true, T::TypeDescription, 1, 1}, {3, 2, true, T::Cell, 3, 1},
    };
    for (const auto &s : steps) {
        const TabStep step = tabFrom(s.row, s.col, s.shift, 4); // two members, the new-member row 3
        EXPECT_EQ(step.target, s.target) << s.row << "," << s.col;
        // When the step leaves the grid for a button or the description, toRow and toCol are mere
        // fillers and are not compared.
        if (s.target == T::Cell) {
            EXPECT_EQ(step.row, s.toRow);
            EXPECT_EQ(step.col, s.toCol);
        }
    }
}

// The name and data type editors' keys in a grid of two members and the
// new-member row (rows 1 to 3): where each key leaves the text box for.
TEST(DataTypeEditorCells, EditorKeyTable)
{
    using A = EditorKeyStep::Action;
    using K = EditorKey;
    const CellEditor N = CellEditor::Name, T = CellEditor::Type;
    // caret and length are positions in the text box, and selection tells whether text is
    // selected. style tells whether the Style cell is to be opened on arrival.
    struct Case {
        CellEditor editor;
        K key;
        int row, caret, length;
        bool selection;
        const char *type;
        A action;
        int toRow, toCol;
        bool style;
    };
    // Right leaves only with the caret at the end and nothing selected: caret 3 of 3 goes to the
    // next column, caret 1 of 3 just moves. In the type cell Left does the same at caret 0, but
    // the name cell has no column to its left. Up stops at row 1 and Down at row 3. With an empty
    // type, Right opens the Style cell and Enter does not.
    const Case cases[] = {
        {N, K::Enter, 2, 1, 3, false, "", A::Leave, 2, 2, false},
        {N, K::Up, 1, 0, 3, false, "", A::Nothing, 1, 1, false},
        {N, K::Up, 2, 0, 3, false, "", A::Leave, 1, 1, false},
        {N, K::Down, 3, 0, 3, false, "", A::Nothing, 3, 1, false},
        {N, K::Down, 2, 0, 3, false, "", A::Leave, 3, 1, false},
        {N, K::Right, 2, 3, 3, false, "", A::Leave, 2, 2, false},
        {N, K::Right, 2, 3, 3, true, "", A::Caret, 2, 1, false}, // the whole name selected
        {N, K::Right, 2, 1, 3, false, "", A::Caret, 2, 1, false},
        {N, K::Left, 2, 0, 3, false, "", A::Caret, 2, 1, false},
        {T, K::Enter, 1, 4, 4, false, "SINT", A::Leave, 1, 3, true},
        {T, K::Enter, 1, 5, 5, false, "TIMER", A::Leave, 1, 3, false},
        {T, K::Enter, 1, 0, 0, false, "", A::Leave, 1, 3, false},
        {T, K::Enter, 1, 5, 5, false, "POINT", A::Leave, 1, 3, false}, // holds "INT", takes no style
        {T, K::Up, 1, 0, 4, false, "DINT", A::Nothing, 1, 2, false},
        {T, K::Up, 3, 0, 4, false, "DINT", A::Leave, 2, 2, false},
        {T, K::Down, 3, 0, 4, false, "DINT", A::Nothing, 3, 2, false},
        {T, K::Left, 2, 0, 4, false, "DINT", A::Leave, 2, 1, false},
        {T, K::Left, 2, 0, 4, true, "DINT", A::Caret, 2, 2, false},
        {T, K::Left, 2, 2, 4, false, "DINT", A::Caret, 2, 2, false},
        {T, K::Right, 2, 4, 4, false, "DINT", A::Leave, 2, 3, true},
        {T, K::Right, 2, 5, 5, false, "TIMER", A::Leave, 2, 3, false},
        {T, K::Right, 2, 0, 0, false, "", A::Leave, 2, 3, true}, // a white Style cell
        {T, K::Right, 2, 2, 4, false, "DINT", A::Caret, 2, 2, false},
    };
    for (const Case &c : cases) {
        // The 4 counts the header row and rows 1 to 3, which makes row 3 the last one Down can
        // reach.
        const EditorKeyStep step = editorKeyStep(c.editor, c.key, c.row, 4, c.caret, c.length, c.selection, c.type);
        const auto where = testing::Message() << (c.editor == N ? "name" : "type") << " key " << int(c.key)
                                              << " row " << c.row << " caret " << c.caret << " " << c.type;
        EXPECT_EQ(step.action, c.action) << where;
        // The target and openStyle matter only when the key leaves the cell. For the other actions
        // the table just repeats the current cell.
        if (c.action == A::Leave) {
            EXPECT_EQ(step.row, c.toRow) << where;
            EXPECT_EQ(step.col, c.toCol) << where;
            EXPECT_EQ(step.openStyle, c.style) << where;
        }
    }
}

TEST(DataTypeEditorCells, StyleLetters)
{
    const QStringList integer{"Binary", "Octal", "Decimal", "Hex"};
    const QStringList real{"Float", "Exponential"};
    const auto pick = [](const QStringList &list, char key) -> QString {
        // The position does not depend on the list: F gives 0, which is Binary among the integer
        // styles and Float among the real ones.
        const auto at = styleLetterPosition(QChar(key));
        // Two ways to find nothing: a letter without a position, such as x, and a position past
        // the end, such as d, which is 2 in a list of two real styles.
        return at && *at < list.size() ? list[*at] : QStringLiteral("-");
    };
    const struct {
        char key;
        const char *integer, *real;
    } cases[] = {{'b', "Binary", "Float"}, {'F', "Binary", "Float"},     {'o', "Octal", "Exponential"},
                 {'E', "Octal", "Exponential"}, {'d', "Decimal", "-"}, {'H', "Hex", "-"},
                 {'x', "-", "-"},           {'1', "-", "-"}};
    for (const auto &c : cases) {
        EXPECT_EQ(pick(integer, c.key), c.integer) << c.key;
        EXPECT_EQ(pick(real, c.key), c.real) << c.key;
    }
}

TEST(DataTypeEditorRows, RowDragBlockAndDrop)
{
    // Nine members a to i (grid rows 1 to 9), the new-member row 10.
    const struct {
        const char *label;
        std::set<int> selected;
        int pressed, drop;
        const char *order; // "" when no drag starts
        std::set<int> selectedAfter;
    } cases[] = {
        {"rows 5-7 on row 2", {5, 6, 7}, 6, 2, "aefgbcdhi", {2, 3, 4}},
        {"rows 5-7 on row 9", {5, 6, 7}, 5, 9, "abcdhefgi", {6, 7, 8}},
        {"3, 4 and 7, pressed on 4: the run 3-4 only", {3, 4, 7}, 4, 9, "abefghcdi", {5, 7, 8}},
        {"the header row counts as row 1", {5, 6}, 5, 0, "efabcdghi", {1, 2}},
        {"inside the block", {5, 6, 7}, 5, 6, "abcdefghi", {5, 6, 7}},
        {"just below the block", {5, 6, 7}, 5, 8, "abcdefghi", {5, 6, 7}},
        {"the new-member row: to the end", {2, 3}, 2, 10, "adefghibc", {8, 9}},
        {"an unselected row starts nothing", {5, 6}, 3, 1, "", {5, 6}},
        {"the new-member row starts nothing and stays put", {9, 10}, 10, 1, "", {9, 10}},
        {"a run stops before the new-member row", {9, 10}, 9, 1, "iabcdefgh", {1, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        UDTEditorModel m;
        for (const char *n : {"a", "b", "c", "d", "e", "f", "g", "h", "i"})
            m.members.push_back({n, "DINT", "Decimal", ""});
        m.selectedRows = c.selected;
        // The block is the unbroken run of selected rows around the pressed one: with 3, 4 and 7
        // selected, a press on 4 takes 3 and 4. The new-member row never joins, as there is no
        // member behind it to move.
        const std::vector<int> block = m.dragBlock(c.pressed);
        if (QString(c.order).isEmpty()) {
            EXPECT_TRUE(block.empty());
            continue;
        }
        const bool moves = QString(c.order) != "abcdefghi";
        EXPECT_EQ(m.dropBlock(block, c.drop), moves);
        QString names;
        for (const UDTMember &x : m.members)
            names += x.name;
        EXPECT_EQ(names, c.order);
        // The selection follows the members, not the row numbers. When c and d are dragged from
        // rows 3 and 4 down to 7 and 8, the selected g moves up from row 7 to 5 and stays
        // selected.
        EXPECT_EQ(m.selectedRows, c.selectedAfter);
        // A drop inside the block or just below it leaves the order as it was and must not mark
        // the type changed.
        EXPECT_EQ(m.Changed, moves) << "a drop that moves is an unapplied edit";
    }
}

TEST(DataTypeEditorRows, SelectionAndMoves)
{
    UDTEditorModel m;
    for (const char *n : {"a", "b", "c", "d", "e", "f", "g", "h"})
        m.members.push_back({n, "DINT", "Decimal", ""});
    using P = UDTEditorModel::Press;
    (void)m.pressRowHeader(2, P::Plain, 1);
    (void)m.pressRowHeader(8, P::Ctrl, 2);
    (void)m.pressRowHeader(5, P::Shift, 8);
    // The Shift press adds the run from 8 back to 5 to what was selected before, so row 2 stays
    // in. AnchorRow ends on 5, the row pressed last.
    EXPECT_EQ(m.selectedRows, (std::set<int>{2, 5, 6, 7, 8}));
    EXPECT_EQ(m.AnchorRow, 5);

    // A column header drops the rows; the corner takes every row, the
    // new-member row (10 in a grid of 11 rows) included; a row header
    // drops the column.
    m.pressColumnHeader(3);
    EXPECT_TRUE(m.selectedRows.empty());
    EXPECT_EQ(m.SelectedCol, 3);
    m.pressCorner(11);
    EXPECT_EQ(m.SelectedCol, 0);
    EXPECT_EQ(m.selectedRows.size(), 10u);
    EXPECT_EQ(*m.selectedRows.rbegin(), 10);
    m.pressColumnHeader(2);
    (void)m.pressRowHeader(4, P::Plain, 1);
    EXPECT_EQ(m.SelectedCol, 0);
    m.clearSelection();
    (void)m.pressRowHeader(2, P::Plain, 1);
    (void)m.pressRowHeader(8, P::Ctrl, 2);
    (void)m.pressRowHeader(5, P::Shift, 8);

    const auto names = [&m] {
        QString s;
        for (const UDTMember &x : m.members)
            s += x.name;
        return s;
    };
    // Moving b and c up is the same as moving a below them. The selection goes along to rows 1 and
    // 2, so a second call has nowhere to go.
    m.selectedRows = {2, 3};
    EXPECT_TRUE(m.moveUp());
    EXPECT_EQ(names(), "bcadefgh");
    EXPECT_EQ(m.selectedRows, (std::set<int>{1, 2}));
    EXPECT_TRUE(m.Changed) << "a move marks the type changed";
    EXPECT_TRUE(m.caption.endsWith('*'));
    EXPECT_FALSE(m.moveUp()) << "row 1 selected: nothing moves";
    EXPECT_EQ(names(), "bcadefgh");
    // The order is now b, c, a, d, e, f, g, h, so rows 6 and 7 are f and g, and h moves above
    // them.
    m.selectedRows = {6, 7};
    EXPECT_TRUE(m.moveDown());
    EXPECT_EQ(names(), "bcadehfg");
    // Row 8 is the last member. Only the new-member row lies below, and a member cannot change
    // places with that.
    m.selectedRows = {8};
    EXPECT_FALSE(m.moveDown());

    // A range that touches row 1 cannot go up, one that touches row 8 cannot go down, so rows 1 to
    // 8 allow neither. The header row 0 and the new-member row 9 do not move at all.
    const struct {
        int r1, r2;
        bool up, down;
    } rules[]{{1, 1, false, true}, {3, 3, true, true}, {8, 8, true, false}, {9, 9, false, false},
              {1, 8, false, false}, {0, 0, false, false}};
    for (const auto &r : rules) {
        const MoveButtons b = moveButtonsFor(r.r1, r.r2, 10); // eight members, the new-member row 9
        EXPECT_EQ(b.up, r.up) << r.r1 << "-" << r.r2;
        EXPECT_EQ(b.down, r.down) << r.r1 << "-" << r.r2;
    }
}

TEST(DataTypeEditorRows, ColumnClipboard)
{
    UDTEditorModel m;
    EXPECT_FALSE(m.pasteColumn(1)) << "nothing copied yet";
    EXPECT_FALSE(m.Changed);
    m.members = {{"a", "DINT", "Hex", "first"}, {"b", "REAL", "Float", ""}};
    m.cutColumn(4);
    EXPECT_TRUE(m.Changed);
    EXPECT_EQ(m.members[0].description, "");
    // The clip has one text more than there are members: the third is the empty text of the
    // new-member row.
    EXPECT_EQ(*m.ColumnClip, (QStringList{"first", "", ""}));
    ASSERT_TRUE(m.pasteColumn(1));
    EXPECT_EQ(m.members[0].name, "first");
    EXPECT_EQ(m.members[1].name, "");
    EXPECT_EQ(m.members.size(), 2u) << "an empty text adds no member";

    // A longer column fills the new-member row as a member; a shorter one
    // leaves the rows below it alone.
    m.members.push_back({"c", "INT", "Decimal", ""});
    // The clip now holds DINT, REAL, INT and an empty text. Cut down to one member and pasted
    // back, the second and third texts add a member each, and the empty fourth adds none.
    m.copyColumn(2);
    m.members.resize(1);
    ASSERT_TRUE(m.pasteColumn(2));
    ASSERT_EQ(m.members.size(), 3u);
    EXPECT_EQ(m.members[2].dataType, "INT");
    EXPECT_EQ(m.members[2].name, "");
    m.members[0].style = "Octal";
    m.copyColumn(3);
    // The clip has four style texts, the last one empty, and there are five members now. So the
    // fourth member's Binary is overwritten with nothing, and the fifth is out of reach and keeps
    // its own.
    m.members.push_back({"d", "SINT", "Binary", ""});
    m.members.push_back({"e", "SINT", "Binary", ""});
    ASSERT_TRUE(m.pasteColumn(3));
    EXPECT_EQ(m.members[0].style, "Octal");
    EXPECT_EQ(m.members[3].style, "") << "the copied new-member row's text";
    EXPECT_EQ(m.members[4].style, "Binary");
}

TEST(DataTypeEditorRows, CellClipboard)
{
    UDTEditorModel m;
    m.members = {{"a", "DINT", "Hex", "first"}, {"b", "TIMER", "", ""}};
    EXPECT_FALSE(m.pasteCell(2, 1)) << "an empty clipboard adds no member";
    EXPECT_EQ(m.members.size(), 2u);

    // Cell rows count from 0 and columns from 1. The text is passed in by the caller and goes to
    // the clipboard as given.
    m.cutCell(0, 3, "Hex");
    EXPECT_EQ(m.CellClip, "Hex");
    EXPECT_EQ(m.members[0].style, "Hex") << "a Style cut only copies";
    EXPECT_FALSE(m.Changed);
    // The clipboard holds Hex, yet a Style cell takes no paste, just as it gives up nothing to a
    // cut.
    EXPECT_FALSE(m.pasteCell(1, 3));

    m.cutCell(0, 2, "DINT");
    EXPECT_TRUE(m.Changed);
    EXPECT_EQ(m.members[0].dataType, "");
    // The member was a TIMER without a style. Its new type needs one, which the paste has to fill
    // in.
    ASSERT_TRUE(m.pasteCell(1, 2));
    EXPECT_EQ(m.members[1].dataType, "DINT");
    EXPECT_EQ(m.members[1].style, "Decimal") << "the pasted type brings its style";
    ASSERT_TRUE(m.pasteCell(2, 2));
    ASSERT_EQ(m.members.size(), 3u) << "a text pasted into the new-member row is a member";
    EXPECT_EQ(m.members[2].dataType, "DINT");
}

TEST(DataTypeEditorRows, ClipboardDeleteAndInsert)
{
    // Each description is its member's name with a "!", so a test can see that whole members
    // travel and not only names.
    const auto typeOf = [](std::initializer_list<const char *> names) {
        UDTEditorModel m;
        for (const char *n : names)
            m.members.push_back({n, "DINT", "Decimal", QString(n) + "!"});
        return m;
    };
    const auto names = [](const UDTEditorModel &m) {
        QStringList s;
        for (const UDTMember &x : m.members)
            s << x.name;
        return s.join(',');
    };

    UDTEditorModel m = typeOf({"a", "b", "c", "d", "e"});
    m.copyMembers();
    EXPECT_TRUE(m.UDTMembersClip.empty()) << "nothing selected";
    EXPECT_FALSE(m.pasteMembers());
    EXPECT_FALSE(m.Changed) << "a paste of nothing changes nothing";

    m.selectedRows = {2, 3};
    m.copyMembers();
    m.AnchorRow = 0; // a press on a column header
    // Pasting overwrites and does not push rows down: b and c take the places of a and b, while
    // the old c stays in row 3.
    EXPECT_TRUE(m.pasteMembers());
    EXPECT_EQ(names(m), "b,c,c,d,e") << "the paste starts at row 1, never over the captions";
    EXPECT_TRUE(m.Changed);

    // Three members pasted at the new-member row of a two-member type.
    UDTEditorModel two = typeOf({"x", "y"});
    two.UDTMembersClip = typeOf({"p", "q", "r"}).members;
    // Row 3 is the new-member row of a type with two members, so the pasted ones are added at the
    // end and nothing is overwritten.
    two.AnchorRow = 3;
    EXPECT_TRUE(two.pasteMembers());
    EXPECT_EQ(names(two), "x,y,p,q,r");
    EXPECT_EQ(two.members[2].description, "p!");

    // The clipboard outlives opening another type.
    TypeTables tables;
    UDTRow h;
    h[udtfield::Name] = "Other";
    tables.UDTData.push_back(h);
    // Loading replaces the members of the model but has to leave UDTMembersClip alone, or members
    // could not be copied from one type to another.
    ASSERT_TRUE(two.load(tables, "Other"));
    EXPECT_EQ(two.UDTMembersClip.size(), 3u);

    UDTEditorModel cut = typeOf({"a", "b", "c", "d"});
    cut.selectedRows = {2, 3};
    cut.cutMembers();
    // Cutting empties the rows but keeps them in place, so two blank names stand between a and d.
    // Deleting, below, takes the rows out.
    EXPECT_EQ(names(cut), "a,,,d");
    EXPECT_EQ(cut.UDTMembersClip.size(), 2u);

    UDTEditorModel del = typeOf({"a", "b", "c", "d"});
    del.selectedRows = {2, 3};
    // The result is a grid row that still exists: 2, where d has moved up to, and in the second
    // call 1, the new-member row, as no member is left.
    EXPECT_EQ(del.deleteMembers(4), 2);
    EXPECT_EQ(names(del), "a,d");
    EXPECT_TRUE(del.caption.endsWith('*'));
    del.selectedRows = {1, 2};
    EXPECT_EQ(del.deleteMembers(2), 1) << "all gone: the new-member row";
    EXPECT_TRUE(del.members.empty());

    UDTEditorModel ins = typeOf({"a", "b"});
    ins.insertMember();
    // The comma at the end shows a third member with an empty name, added after the last one.
    // Apply refuses such a member until it is given a name.
    EXPECT_EQ(names(ins), "a,b,");
    EXPECT_TRUE(ins.Changed);
}

TEST_F(DataTypeEditor, HelpTopic)
{
    editor.showHelp();
    // Asserted and not just expected, because the next line reads the first entry.
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, "/ru5000/HIDR_HELP_UDT.htm");
}

} // namespace
