/*
 * Table-driven tests hold the definition editor's checks to exact results: each test lists inputs
 * beside the expected verdict, message, help topic and stored text, and a loop passes each result
 * to one comparing helper. Names come first, for definitions and then members, followed by data
 * types and default values. Messages are compared whole, so a changed space or period fails a
 * case. The tests share only two constant message strings; the type tables are built inside each
 * test that needs them, and the names Mixer, Pump, Recipe and Valve used in the cases depend on
 * what that fixture holds.
 */
#include "simulator/aoi/defchecks.h"

#include "deffixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoi;

namespace {

// Serves both as a complete message and as a stem: cases append endings such as " First
// character." with their own leading blank, so the stem has to end right after the period.
const QString kCreateInvalid = QStringLiteral("Failed to create a new tag. Name is invalid.");
// The line break inside the message is \r\n and takes part in the comparison; a plain \n on either
// side would fail the recursion cases.
const QString kRecursion = QStringLiteral(
    "Failed to create a new tag.\r\nTag cannot be created with data type that directly or indirectly references itself. "
    "Recursion is not allowed.");

// The constructor lets a table row be written in nested braces and leave out the stored text. An
// accepted row passes {} for message and topic, which compares equal to an empty QString.
struct Expect {
    Expect(const char *l, bool a, QString m, QString t, QString stored = {})
        : label(l), accepted(a), message(std::move(m)), topic(std::move(t)), text(std::move(stored))
    {
    }
    // Kept as a bare pointer, not copied, so a label must outlive the table; the string literals
    // used here do.
    const char *label;
    bool accepted;
    QString message; // empty: accepted
    QString topic;
    QString text; // what the caller stores; empty: not checked
};

// Uses EXPECT rather than ASSERT, so one run reports all mismatching fields of a case and the loop
// goes on to the next case.
void check(const CheckResult &r, const Expect &e)
{
    // The failing line is the same for all cases, so the label is what tells them apart in the
    // output. It stays attached until this function returns.
    SCOPED_TRACE(e.label);
    EXPECT_EQ(r.accepted, e.accepted);
    EXPECT_EQ(r.message, e.message);
    EXPECT_EQ(r.helpTopic, e.topic);
    // An empty expectation skips the comparison, so a table can't assert that a check returned an
    // empty text; that would need its own EXPECT.
    if (!e.text.isEmpty()) {
        EXPECT_EQ(r.text, e.text);
    }
}

// Blanks around the name are dropped before it is judged: three blanks count as empty and get the
// bare stem, while " pump " collides with Pump regardless of case. That collision is the one
// refusal here that also pins the returned text, trimmed to "pump", and it has a help topic of its
// own.
TEST(DefinitionChecks, DefinitionNameInTheNameBox)
{
    const TypeTables t = deffixture::tables();
    struct Case {
        QString name;
        Expect expect;
    };
    // Sixty characters is well past the 40 that member names are held to further down, so this
    // case fails if that limit is ever applied to definition names too.
    const QString sixty(60, u'A');
    const std::vector<Case> cases{
        {"  Motor  ", {"trimmed and new", true, {}, {}, "Motor"}},
        {sixty, {"no length limit", true, {}, {}, sixty}},
        {"   ", {"empty", false, kCreateInvalid, kTopicCreate}},
        {" pump ", {"another definition in another case",
                    false, "Failed to create instruction 'pump'. The name must be a unique instruction or data type name.",
                    kTopicInstruction, "pump"}},
        {"9Motor", {"first character", false, kCreateInvalid + " First character.", kTopicCreate}},
        {"Mo-tor", {"hyphen", false, kCreateInvalid + " Only letters, numbers, and underscores.", kTopicCreate}},
        {"Motor_", {"trailing underscore", false, kCreateInvalid + " Can't end with an underscore.", kTopicCreate}},
        {"Mo__tor", {"double underscore", false, kCreateInvalid + " Can't have 2 consecutive underscores.", kTopicCreate}},
        // A data type of the same name is Apply's business, not the box's.
        {"recipe", {"data type name passes the box", true, {}, {}, "recipe"}},
    };
    for (const Case &c : cases)
        check(CheckAOIName(t, c.name), c.expect);
}

// The third argument is the name the definition already has. With "Mixer" there, " MIXER " is no
// collision and keeps the typed capitals, while "PUMP" is refused as another definition. Unlike
// the name box, this check also refuses the name of a data type.
TEST(DefinitionChecks, GeneralTabAtApply)
{
    const TypeTables t = deffixture::tables();
    // Neither this message nor the next ends in a period, unlike most others here, and the
    // comparison notices.
    const QString dup = "Failed to modify the instruction. An Add-On Instruction by the same name already exists, which "
                        "would collide with the Instruction's Add-On-Defined Data Type";
    const QString udt = "Failed to modify the instruction. A User-Defined Data Type by the same name already exists, "
                        "which would collide with the Instruction's Add-On-Defined Data Type";
    struct Case {
        QString box;
        Expect expect;
    };
    const std::vector<Case> cases{
        {" MIXER ", {"own name in another case", true, {}, {}, "MIXER"}},
        {"PUMP", {"another definition", false, dup, kTopicCreate}},
        {"RECIPE", {"a data type", false, udt, kTopicCreate}},
        {"9Motor", {"first character", false, kCreateInvalid + " First character.", kTopicCreate}},
        {"Mo tor", {"blank inside", false, kCreateInvalid + " Only letters, numbers, and underscores.", kTopicCreate}},
        {"", {"empty", false, kCreateInvalid, kTopicCreate}},
    };
    for (const Case &c : cases)
        check(CheckGeneralTab(t, c.box, "Mixer"), c.expect);
}

TEST(DefinitionChecks, MemberNames)
{
    // The four leading blanks are deliberate input: both "Speed" and "speed" must still be found
    // as duplicates of this entry, so the comparison has to ignore indentation as well as case.
    const QStringList others{"    Speed", "Ref", "Flags"};
    struct Case {
        QString name;
        // Decides how an empty name is refused: when adding, the message speaks of creating a tag
        // and the topic is kTopicCreate; when renaming, it speaks of setting the name and the
        // topic is kTopicRename. The length refusal is the same in both modes.
        bool adding;
        Expect expect;
    };
    const QString used = "Error in member. The member name was used on more than one member.";
    // Begins with the exact text of the refusal for a name renamed to empty; only the ending about
    // 40 characters separates the two cases.
    const QString tooLong = "Failed to set tag name. Name is invalid. 40 characters max.";
    const QString badChars = kCreateInvalid + " Only letters, numbers, and underscores.";
    // Underscore faults get the bare stem here, without the explanation that definition names
    // receive, and their topics differ: kTopicRename for a trailing underscore, kTopicCreate for a
    // double one. The length limit is pinned from both sides, 40 passing and 41 failing; the last
    // case has a leading blank and still holds 41 letters without it.
    const std::vector<Case> cases{
        {" Level ", true, {"new and free", true, {}, {}, "Level"}},
        {"", true, {"new and empty", false, "Failed to create a new tag. Tag name is empty.", kTopicCreate}},
        {"", false, {"renamed to empty", false, "Failed to set tag name. Name is invalid.", kTopicRename}},
        {"1st", true, {"new, first character", false, kCreateInvalid + " First character.", kTopicCreate}},
        {"Speed-1", false, {"hyphen", false, badChars, kTopicCreate}},
        // Mended: tag paths split on these characters.
        {"Flags[2].x", false, {"brackets and dot", false, badChars, kTopicCreate}},
        {"Level_", false, {"trailing underscore", false, kCreateInvalid, kTopicRename}},
        {"Le__vel", false, {"double underscore", false, kCreateInvalid, kTopicCreate}},
        {"Speed", false, {"same as another member", false, used, kTopicCreate}},
        // Mended: tag paths ignore case.
        {"speed", false, {"another member in another case", false, used, kTopicCreate}},
        // Mended: no project file holds a name over 40 characters.
        {QString(40, u'a'), true, {"new, 40 characters", true, {}, {}, QString(40, u'a')}},
        {QString(41, u'a'), true, {"new, 41 characters", false, tooLong, kTopicRename}},
        {" " + QString(41, u'a'), false, {"renamed, 41 characters", false, tooLong, kTopicRename}},
    };
    for (const Case &c : cases)
        check(CheckParName(c.name, c.adding, others), c.expect);
}

TEST(DefinitionChecks, DataTypes)
{
    const TypeTables t = deffixture::tables();
    // The member name inside this prefix has to match the name given to TypeCheckRow in the loop
    // below.
    const QString failed = "Failed to set tag Speed data type. ";
    // Also a stem: a missing bracket adds a hint to it, while a malformed or zero size gets it
    // unchanged.
    const QString dims = failed + "Name, size, or format of dimensions specified for this tag or type is invalid.";
    const QString plain = failed + "Input or Output parameter must be BOOL, SINT, INT, DINT, or REAL data type.";
    // Chosen when the base type is allowed but carries a subscript, as in SINT[4] on an Input. A
    // TIMER on an Input gets the shorter message above, because there the type itself is refused.
    const QString plainNoDims =
        failed + "Input or Output parameter must be BOOL, SINT, INT, DINT, or REAL data type with no dimensions.";
    struct Case {
        // Picks the function under test: true runs the parameter check, false the local tag check,
        // whose rows leave the usage empty.
        bool parameter;
        QString usage;
        QString type;
        Expect expect;
    };
    // Several cases fix which fault wins when two apply. "DINT[3" on an Input reports the missing
    // bracket, not the ban on arrays, and Recipe on an Input reports recursion, not the list of
    // plain types. A first dimension over 128 has its own message and uses kTopicCreate, whereas
    // other malformed dimensions use kTopicType. In "DINT]3[" both brackets are present, so no
    // bracket hint applies and the type lookup fails instead.
    const std::vector<Case> cases{
        {false, {}, "DINT[128]", {"128 passes", true, {}, {}, "DINT[128]"}},
        {false, {}, "DINT[129]", {"129 fails", false, "Error in member. Syntax error in Data Type. 128 max.", kTopicCreate}},
        // Only the first dimension is held to 128; a later one is a size
        // of 1 up, its bound the elements an array is given in all.
        {false, {}, "DINT[2,500]", {"second dimension past 128", true, {}, {}, "DINT[2,500]"}},
        {false, {}, "DINT[1,2,200]", {"third dimension past 128", true, {}, {}, "DINT[1,2,200]"}},
        {false, {}, "DINT[129,2]", {"first of two past 128", false, "Error in member. Syntax error in Data Type. 128 max.",
                                    kTopicCreate}},
        {false, {}, "DINT[2,40000]", {"second dimension no size", false, dims, kTopicType}},
        {false, {}, "DINT[2,0]", {"second dimension empty", false, dims, kTopicType}},
        {false, {}, "DINT[2,3,4]", {"three dimensions", true, {}, {}, "DINT[2,3,4]"}},
        {false, {}, "DINT[2,3,4,5]", {"four dimensions", false, dims, kTopicType}},
        {false, {}, "DINT[1e2]", {"exponent form", false, dims, kTopicType}},
        {false, {}, "DINT[0]", {"no elements", false, dims, kTopicType}},
        {false, {}, "DINT[", {"no closing bracket", false, dims + " Need closing bracket.", kTopicType}},
        {false, {}, "DINT[3", {"no closing bracket after a size", false, dims + " Need closing bracket.", kTopicType}},
        {true, "Input", "DINT[3", {"no closing bracket on an Input", false, dims + " Need closing bracket.",
                                   kTopicType}},
        {false, {}, "DINT[]", {"empty brackets", false, dims, kTopicType}},
        {false, {}, "DINT[x]", {"letter in brackets", false, dims, kTopicType}},
        {false, {}, "DINT[2]x", {"text after the subscript", false, dims, kTopicType}},
        {false, {}, "DINT[2][3]", {"two subscripts", false, dims, kTopicType}},
        {false, {}, "DINT]", {"closing only", false, dims + " Need opening bracket.", kTopicType}},
        {false, {}, "DINT3]", {"opening left out", false, dims + " Need opening bracket.", kTopicType}},
        {false, {}, "DINT]3[", {"both, the wrong way round: no type before the \"[\"", false,
                               failed + "Data type could not be found.", kTopicType}},
        {false, {}, "Motor", {"unknown type", false, failed + "Data type could not be found.", kTopicType}},
        // Mended: case ignored, the catalogue's spelling stored.
        {true, "Input", "dint", {"dint on an Input", true, {}, {}, "DINT"}},
        {false, {}, "timer[3]", {"spelling with subscript", true, {}, {}, "TIMER[3]"}},
        {true, "Input", "TIMER", {"structure on an Input", false, plain, kTopicType}},
        {true, "InOut", "TIMER", {"structure on an InOut", true, {}, {}, "TIMER"}},
        // Mended: an Input or Output parameter holds no array, as the
        // Properties dialog and the Edit Tags view refuse it.
        {true, "Input", "SINT[4]", {"array on an Input", false, plainNoDims, kTopicType}},
        {true, "Output", "dint[2]", {"array on an Output", false, plainNoDims, kTopicType}},
        {true, "InOut", "SINT[4]", {"array on an InOut", true, {}, {}, "SINT[4]"}},
        // Mended: anything that holds the definition is recursion, for
        // parameters too, in any case and with a subscript.
        {false, {}, "Mixer", {"own name", false, kRecursion, kTopicType}},
        {false, {}, "mixer[2]", {"own name, other case, subscript", false, kRecursion, kTopicType}},
        {false, {}, "Recipe", {"a data type holding the definition", false, kRecursion, kTopicType}},
        {true, "Input", "Recipe", {"Input of a type holding it", false, kRecursion, kTopicType}},
        // An InOut refers to its call's tag and holds no data: the open
        // takes one of the instruction's type, and so does the cell.
        {true, "InOut", "Recipe[2]", {"InOut of a type holding it", true, {}, {}, "Recipe[2]"}},
        {true, "InOut", "mixer", {"InOut of its own type", true, {}, {}, "Mixer"}},
        {false, {}, "Pump", {"a definition holding it through a data type", false, kRecursion, kTopicType}},
        {false, {}, "valve", {"another definition", true, {}, {}, "Valve"}},
    };
    for (const Case &c : cases) {
        // Built anew for each case, so nothing carries over between cases. Mixer is the definition
        // being edited, the one the recursion cases must not lead back to.
        TypeCheckRow row{"Speed", c.usage, true, "Mixer"};
        check(c.parameter ? CheckDataTypePar(t, c.type, row) : CheckDataTypeLT(t, c.type, row), c.expect);
    }
}

// No case here gives a stored text, so only verdict, message and topic are compared.
TEST(DefinitionChecks, Defaults)
{
    // Covers BOOL as well as the integers: 2 and -5 are numbers outside 0 to 1, so they count as
    // overflow and not as a badly written BOOL.
    const QString overflow = "Failed to set parameter Count default value. Signed value overflow.";
    const QString noValue = "Failed to set parameter Count default value. The value is not a number.";
    // Meant for a value that is in range but written another way: "01" and "1.0" both equal 1 and
    // are still refused, while "2#1" passes because the rule covers decimal notation only.
    const QString notBool = "Failed to set parameter Count default value. A BOOL value is written 0 or 1.";
    const QString realOverflow = "Failed to set parameter Count default value. Floating point overflow occurred.";
    struct Case {
        QString usage;
        QString type;
        // The default as typed, handed to the check; not to be confused with the text inside
        // Expect, which stays empty in this table.
        QString text;
        Expect expect;
    };
    // Integer limits are tested at the edge: SINT takes 127 and refuses 128, and DINT refuses
    // 2147483648, one more than its top. Radix literals are measured by bits instead: 16#FF fills
    // the eight bits of a SINT and reads as -1, 16#100 needs a ninth, and the binary INT literal
    // is 65536, which needs seventeen. For REAL, -1e-45 passes because it rounds to the smallest
    // nonzero single-precision value, not to 0.
    const std::vector<Case> cases{
        {"Input", "SINT", "127", {"SINT top", true, {}, {}}},
        {"Input", "SINT", "128", {"SINT past the top", false, overflow, kTopicType}},
        {"Input", "INT", "-32768", {"INT bottom", true, {}, {}}},
        {"Input", "INT", "-32769", {"INT past the bottom", false, overflow, kTopicType}},
        {"Input", "DINT", "2147483648", {"DINT past the top", false, overflow, kTopicType}},
        {"Input", "DINT", "-5", {"negative DINT", true, {}, {}}},
        {"Input", "BOOL", "1", {"BOOL 1", true, {}, {}}},
        {"Input", "BOOL", "2", {"BOOL 2", false, overflow, kTopicType}},
        {"Input", "BOOL", "-5", {"negative BOOL", false, overflow, kTopicType}},
        {"Input", "BOOL", "0-#.x", {"BOOL that is no number", false, noValue, kTopicType}},
        {"Input", "BOOL", "true", {"BOOL written as a word", false, noValue, kTopicType}},
        // Mended: a BOOL in decimal is 0 or 1 as written, not "01" stored beside a 1.
        {"Input", "BOOL", "0", {"BOOL 0", true, {}, {}}},
        {"Input", "BOOL", "01", {"BOOL 01", false, notBool, kTopicType}},
        {"Output", "BOOL", "1.0", {"BOOL 1.0", false, notBool, kTopicType}},
        {"Input", "BOOL", "2#1", {"BOOL in binary", true, {}, {}}},
        {"Input", "REAL", "3.4028235e38", {"the largest REAL", true, {}, {}}},
        {"Input", "REAL", "-1e-45", {"the REAL nearest to 0 below it", true, {}, {}}},
        // Mended: a number no REAL holds, which the next open reads as 0.
        {"Input", "REAL", "1e40", {"past a REAL", false, realOverflow, kTopicType}},
        {"Input", "REAL", "-1e39", {"below a REAL", false, realOverflow, kTopicType}},
        // Mended: radix literals in the type's width, two's complement.
        {"Input", "SINT", "16#FF", {"SINT 16#FF is -1", true, {}, {}}},
        {"Input", "SINT", "16#100", {"SINT 16#100 is nine bits", false, overflow, kTopicType}},
        {"Input", "INT", "16#FFFF", {"INT 16#FFFF", true, {}, {}}},
        {"Input", "INT", "2#1_0000_0000_0000_0000", {"INT of seventeen bits", false, overflow, kTopicType}},
        // Mended: a text that is no value is refused.
        {"Input", "DINT", "abc", {"letters", false, noValue, kTopicType}},
        {"Input", "DINT", "16#FZ", {"a bad hex digit", false, noValue, kTopicType}},
        {"Input", "REAL", "abc", {"letters in a REAL", false, noValue, kTopicType}},
        {"InOut", "SINT", "abc", {"InOut is never checked", true, {}, {}}},
    };
    for (const Case &c : cases)
        check(CheckDefaultPar("Count", c.usage, c.type, c.text), c.expect);
    // A local tag's refusal reads as a parameter's.
    check(CheckDefaultLT("Count", "SINT", "200"), {"local tag", false, overflow, kTopicType});
}

} // namespace
