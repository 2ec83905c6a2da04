// The name and data type checks of the Edit Tags grid: message and help
// topic for each input, the trimmed name, the catalogue's spelling.

#include "editfixture.h"

#include "simulator/aoi/edit/editchecks.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoiedit;

namespace {

// typingNewTag tells a name for a new row from a rename. The same broken rule can give another
// message and topic for each, as the empty name does.
struct NameCase {
    const char *label;
    const char *name;
    bool typingNewTag;
    const char *message; // empty: accepted
    const char *topic;
};

// The names already taken by other rows, against which the check looks for duplicates.
const QStringList kOthers{QStringLiteral("Speed"), QStringLiteral("Ratio")};

// Parameterised tests run under the name Rules/EditNameCheck, so the plain TEST of the same suite
// name further down stands apart from them.
class EditNameCheck : public testing::TestWithParam<NameCase> {};

TEST_P(EditNameCheck, GivesTheFirstBrokenRule)
{
    const NameCase &c = GetParam();
    // A variable and not a temporary, because CheckTagName trims the caller's text in place. The
    // last check expects that for refused names too: three blanks come back as an empty text.
    QString name = QString::fromLatin1(c.name);
    const aoi::CheckResult r = CheckTagName(name, c.typingNewTag, kOthers);
    EXPECT_EQ(r.accepted, *c.message == 0) << c.label;
    EXPECT_EQ(r.message, QString::fromLatin1(c.message)) << c.label;
    EXPECT_EQ(r.helpTopic, QString::fromLatin1(c.topic)) << c.label;
    EXPECT_EQ(name, QString::fromLatin1(c.name).trimmed()) << "trimmed in place: " << c.label;
}

// The topic is checked apart from the message because neither follows from the other: a trailing
// underscore says "Failed to create" but opens the rename topic.
const char *const kCreateTopic = "ru5000/Failed_to_create_a_new_tag.htm";
const char *const kRenameTopic = "ru5000/Couldn_t_set_tag__tagname__name.htm";

// Rules that differ between a new tag and a rename appear once for each. The limit is tested on
// both sides: 40 characters pass and 41 are refused.
INSTANTIATE_TEST_SUITE_P(
    Rules, EditNameCheck,
    testing::Values(
        NameCase{"blanks around", "  Level  ", true, "", ""},
        NameCase{"new empty", "   ", true, "Failed to create a new tag. Tag name is empty.", kCreateTopic},
        NameCase{"rename empty", "", false, "Failed to set tag name. Name is invalid.", kRenameTopic},
        NameCase{"new digit first", "1abc", true, "Failed to create a new tag. Name is invalid. First character.",
                 kCreateTopic},
        NameCase{"rename digit first", "1abc", false, "Failed to set tag name. Name is invalid.", kRenameTopic},
        NameCase{"hyphen", "Tank-Level", false,
                 "Failed to create a new tag. Name is invalid. Only letters, numbers, and underscores.",
                 kCreateTopic},
        // A dot or brackets would split the member's tag path.
        NameCase{"dot", "Tank.Level", false,
                 "Failed to create a new tag. Name is invalid. Only letters, numbers, and underscores.",
                 kCreateTopic},
        NameCase{"brackets", "Valve[2]", true,
                 "Failed to create a new tag. Name is invalid. Only letters, numbers, and underscores.",
                 kCreateTopic},
        NameCase{"trailing underscore", "Speed_", false, "Failed to create a new tag. Name is invalid.",
                 kRenameTopic},
        NameCase{"double underscore", "A__B", false, "Failed to create a new tag. Name is invalid.", kCreateTopic},
        NameCase{"same name", "Ratio", false, "Error in member. The member name was used on more than one member.",
                 kCreateTopic},
        // Tag paths ignore case: speed and Speed are one member.
        NameCase{"other case", "speed", true, "Error in member. The member name was used on more than one member.",
                 kCreateTopic},
        NameCase{"forty characters", "A234567890123456789012345678901234567890", false, "", ""},
        NameCase{"forty-one characters", "A2345678901234567890123456789012345678901", false,
                 "Failed to set tag name. Name is invalid. 40 characters max.",
                 kRenameTopic}),
    [](const testing::TestParamInfo<NameCase> &i) {
        // The label becomes part of the test's name, where only letters, digits and underscores
        // are allowed: "forty-one characters" turns into "forty_one_characters". Labels must still
        // differ after that, since the names have to be unique. The cast is needed because isalnum
        // is undefined for negative char values.
        std::string s = i.param.label;
        for (char &ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    });

TEST(EditNameCheck, LeavesOutTheEditedRowAndLowerLevels)
{
    TypeTables t;
    editfixture::fillMotor(t);
    EditSession s;
    // PrepareAOI finds the definition through this name, so it must be set before the call.
    s.NameComingIn = QStringLiteral("Motor");
    (void)PrepareAOI(t, s);
    const int speed = editfixture::gridRowOf(s, QStringLiteral("Speed"));
    // The edited row's own name is left out. If it were in the list, confirming a name without
    // changing it would be refused as a duplicate.
    const QStringList others = otherItemNames(s, speed);
    EXPECT_FALSE(others.contains(QStringLiteral("Speed")));
    EXPECT_TRUE(others.contains(QStringLiteral("Ratio")));
    QString same = QStringLiteral("Speed");
    EXPECT_TRUE(CheckTagName(same, false, others).accepted) << "renaming a row to its own name passes";
}

// stored is compared only when the type is accepted, so the refused cases leave it empty.
struct TypeCase {
    const char *label;
    const char *text;
    const char *usage;
    const char *message; // empty: accepted
    const char *topic;
    const char *stored;  // accepted: the text as stored
};

class EditTypeCheck : public testing::TestWithParam<TypeCase> {};

// The tables are filled anew for each case, because known types, their spelling and the check for
// recursion all come from them.
TEST_P(EditTypeCheck, GivesTheFirstBrokenRule)
{
    TypeTables t;
    editfixture::fillMotor(t);
    const TypeCase &c = GetParam();
    // The last argument is the definition being edited. The case "itself" uses the same name as
    // the data type and is refused as recursion.
    const aoi::CheckResult r =
        CheckDataType(t, QString::fromLatin1(c.text), QString::fromLatin1(c.usage), QStringLiteral("Motor"));
    EXPECT_EQ(r.accepted, *c.message == 0) << c.label;
    EXPECT_EQ(r.message, QString::fromLatin1(c.message)) << c.label;
    EXPECT_EQ(r.helpTopic, QString::fromLatin1(c.topic)) << c.label;
    if (r.accepted) {
        EXPECT_EQ(r.text, QString::fromLatin1(c.stored)) << c.label;
    }
}

// Shared by most refusals of a type. Wrong characters in a dimension and a first dimension above
// 128 lead to kCreateTopic instead.
const char *const kTypeTopic = "ru5000/Failed_to_set_tag_data_type.htm";

// Usage changes the outcome: "dint" becomes "DINT" on a local tag but is refused on an input, and
// TIMER is refused on an input yet accepted as InOut. Only the type's name is respelled, so
// "motorcfg[3]" is stored as "MotorCfg[3]". For dimensions, "-3" reads as a number and is refused
// for its sign, while "-" alone is no number and gets the message about dimensions. 128 passes,
// 129 does not, and [1,200] passes since 200 comes second.
INSTANTIATE_TEST_SUITE_P(
    Rules, EditTypeCheck,
    testing::Values(
        TypeCase{"known", "TIMER", "Local", "", "", "TIMER"},
        TypeCase{"lower case takes the catalogue spelling", "dint", "Local", "", "", "DINT"},
        TypeCase{"lower case on an input", "dint", "Input", "Failed to set tag dint data type. Name is invalid.",
                 kTypeTopic, ""},
        TypeCase{"lower case on an output", "real", "Output", "Failed to set tag real data type. Name is invalid.",
                 kTypeTopic, ""},
        TypeCase{"capitals on an input", "DINT", "Input", "", "", "DINT"},
        TypeCase{"user type", "motorcfg[3]", "Local", "", "", "MotorCfg[3]"},
        TypeCase{"unknown", "FOO", "Local", "Failed to set tag FOO data type. Data type could not be found.",
                 kTypeTopic, ""},
        TypeCase{"timer input", "TIMER", "Input",
                 "Failed to set tag TIMER data type. Name is invalid.",
                 kTypeTopic, ""},
        TypeCase{"counter output", "COUNTER", "Output",
                 "Failed to set tag COUNTER data type. Name is invalid.",
                 kTypeTopic, ""},
        TypeCase{"timer inout", "TIMER", "InOut", "", "", "TIMER"},
        TypeCase{"not a number", "DINT[x]",
                 "Local", "Failed to set tag DINT[x] data type. Name, size, or format of dimensions specified for this "
                          "tag or type is invalid.",
                 kTypeTopic, ""},
        TypeCase{"reversed brackets", "DINT]3[", "Local",
                 "Failed to set tag DINT]3[ data type. Name, size, or format of dimensions specified for this tag or "
                 "type is invalid.",
                 kTypeTopic, ""},
        TypeCase{"open bracket", "DINT[3", "Local",
                 "Failed to set tag DINT[3 data type. Name, size, or format of dimensions specified for this tag or "
                 "type is invalid.",
                 kTypeTopic, ""},
        // A dimension that reads as a number, written with a blank, a sign
        // or a decimal point, is refused for those characters.
        TypeCase{"blank before the number", "DINT[ 3]", "Local",
                 "Failed to create a new tag. Name is invalid. Only letters, numbers, and underscores.", kCreateTopic,
                 ""},
        TypeCase{"negative", "DINT[-3]", "Local",
                 "Failed to create a new tag. Name is invalid. Only letters, numbers, and underscores.", kCreateTopic,
                 ""},
        TypeCase{"decimal point", "DINT[3.5]", "Local",
                 "Failed to create a new tag. Name is invalid. Only letters, numbers, and underscores.", kCreateTopic,
                 ""},
        TypeCase{"a sign alone", "DINT[-]", "Local",
                 "Failed to set tag DINT[-] data type. Name, size, or format of dimensions specified for this tag or "
                 "type is invalid.",
                 kTypeTopic, ""},
        TypeCase{"128", "DINT[128]", "Local", "", "", "DINT[128]"},
        TypeCase{"two dimensions", "DINT[2,3]", "Local", "", "", "DINT[2,3]"},
        TypeCase{"129", "DINT[129]", "Local", "Error in member. Syntax error in Data Type. 128 max.", kCreateTopic,
                 ""},
        // Only the first dimension is held to the limit.
        TypeCase{"second dimension 200", "DINT[1,200]", "Local", "", "", "DINT[1,200]"},
        TypeCase{"first of two 129", "DINT[129,2]", "Local", "Error in member. Syntax error in Data Type. 128 max.",
                 kCreateTopic, ""},
        TypeCase{"itself", "Motor", "Local",
                 "Failed to create a new tag.\r\nTag cannot be created with data type that directly or indirectly "
                 "references itself. Recursion is not allowed.",
                 kTypeTopic, ""}),
    [](const testing::TestParamInfo<TypeCase> &i) {
        // Same conversion as for the name cases; a label that is just a number, such as "128",
        // stays as it is.
        std::string s = i.param.label;
        for (char &ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    });

} // namespace
