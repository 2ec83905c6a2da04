// The rule of a final name, its order and messages, and the name questions
// every lookup of the import shares.

#include "simulator/files/import/namerule.h"
#include "simulator/files/import/removal.h"

#include "importfixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace varnholt;
using namespace importtest;

// The wording does not follow the component kind: all names here are checked as an instruction's,
// yet the underscore messages speak of a data type and the character message of a member.
TEST(ImportNameRule, ChecksInTheWindowsOrder)
{
    const QString invalid = u"Failed to create the instruction.\r\nName is invalid."_qs;
    const QString characters = u"Error in member. Name is invalid. Only letters, numbers, and underscores."_qs;
    const QString trailing = u"Unable to modify data type. Name is invalid. Can't end with an underscore."_qs;
    const QString twice = u"Unable to modify data type. Name is invalid. Can't have 2 consecutive underscores."_qs;
    const QString tooLong = u"Failed to create the instruction.\r\nName is invalid. 40 characters max."_qs;
    // Names that break two rules fix the order of the checks. "a-b_" is told about its characters
    // before its last underscore, and 41 letters with an underscore after them are told about the
    // underscore before the length. Blanks around a name do not count, and a letter outside ASCII,
    // as in "Mötor", is no letter here.
    const struct {
        QString name;
        QString message;
    } cases[] = {
        {QString(), invalid},
        {u"   "_qs, invalid},
        {u"1a"_qs, invalid},
        {u"1a_"_qs, invalid},      // the first character is told before the underscore
        {u"a-b"_qs, characters},
        {u"a-b_"_qs, characters},
        {u"Mötor"_qs, characters},
        {u"a_"_qs, trailing},
        {u"a__b"_qs, twice},
        {u"  ok  "_qs, QString()},
        {u"_Mix2"_qs, QString()},
        {QString(40, u'A'), QString()},
        {QString(41, u'A'), tooLong},
        {QString(41, u'A') + u'_', trailing},
    };
    for (const auto &c : cases)
        EXPECT_EQ(importNameProblem(c.name, ComponentKind::AddOnInstruction), c.message) << c.name.toStdString();
}

// The length a final name may have is what the open takes of the component
// in a file: an instruction's name 40 characters, a data type's any.
TEST(ImportNameRule, LengthAsTheOpenTakesTheComponent)
{
    const QString tooLong = u"Failed to create the instruction.\r\nName is invalid. 40 characters max."_qs;
    const QString trailing = u"Unable to modify data type. Name is invalid. Can't end with an underscore."_qs;
    const QString characters = u"Error in member. Name is invalid. Only letters, numbers, and underscores."_qs;
    constexpr ComponentKind aoi = ComponentKind::AddOnInstruction;
    constexpr ComponentKind udt = ComponentKind::DataType;
    // A data type's name is free only of the length rule: 1000 letters pass, while 60 letters
    // followed by an underscore or a hyphen still fail.
    const struct {
        ComponentKind kind;
        QString name;
        QString message;
    } cases[] = {
        {aoi, QString(40, u'A'), QString()},
        {aoi, QString(41, u'A'), tooLong},
        {udt, QString(40, u'A'), QString()},
        {udt, QString(41, u'A'), QString()},
        {udt, u"Conveyor_Section_Drive_Parameters_For_Line_Two"_qs, QString()},
        {udt, QString(1000, u'T'), QString()},
        {udt, u"  "_qs + QString(60, u'T') + u"  "_qs, QString()},
        {udt, QString(60, u'T') + u'_', trailing},
        {udt, QString(60, u'T') + u'-', characters},
    };
    for (const auto &c : cases) {
        // The length is printed instead of the name, since most of these names are one repeated
        // letter.
        EXPECT_EQ(importNameProblem(c.name, c.kind), c.message) << c.name.size();
        EXPECT_EQ(importNameLengthLimit(c.kind), c.kind == aoi ? 40 : std::numeric_limits<int>::max());
    }
}

TEST(NameKeys, CaseAndBlanksIgnoredAndEmptyNamesNothing)
{
    EXPECT_EQ(NameKey(u" Motor "_qs), NameKey(u"MOTOR"_qs));
    EXPECT_NE(NameKey(u"Motor"_qs), NameKey(u"Motor1"_qs));
    // An empty key names nothing, not even another empty name. Without this, a blank lookup would
    // match the rows whose name field is blank.
    EXPECT_FALSE(NameKey(QString()).names(QString()));
    EXPECT_FALSE(NameKey(u"  "_qs).names(u""_qs));
    EXPECT_TRUE(NameKey(u"motor"_qs).names(u"MOTOR"_qs));

    TypeTables t;
    addUDT(t, Side::Project, u"MOTOR"_qs, {{u"Speed"_qs}});
    addAOI(t, Side::Project, AOI{u"Mixer"_qs});
    EXPECT_TRUE(UDTNameTaken(t, u" motor "_qs));
    EXPECT_FALSE(UDTNameTaken(t, u"Speed"_qs)); // a member's name
    // The member row of Speed has a blank Name, so a plain text comparison would find the empty
    // name there.
    EXPECT_FALSE(UDTNameTaken(t, QString()));
    EXPECT_TRUE(AOIExists(t, u"MIXER"_qs));
    EXPECT_FALSE(AOIExists(t, QString())); // the spare row names nothing
    // Motor is a data type, and the lookup of instructions does not see it.
    EXPECT_FALSE(AOIExists(t, u"Motor"_qs));
}
