#include "simulator/state/simulator.h"
#include "simulator/tags/loaders/stagingsteps.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(IOTags, FillsTheSpareRecordAndLeavesANewOne)
{
    StagingRecords s; // after a reset: one empty record
    s.grow();         // a project without tags leaves record 0 empty and record 1 spare
    IOTags(s);
    ASSERT_EQ(s.size(), 16u);
    ASSERT_EQ(s.TagData2.size(), 16u);
    EXPECT_TRUE(s.TagData[0].Name.isEmpty());
    EXPECT_EQ(s.TagData[1].Name, u"Local:1:I");
    EXPECT_EQ(s.TagData[1].DataType, u"KM:5120_DI:I:0");
    EXPECT_EQ(s.TagData2[1].MemberName, u"Data");
    EXPECT_EQ(s.TagData2[1].MemberRadix, u"Binary");
    EXPECT_EQ(s.TagData[7].Name, u"Local:7:I");
    EXPECT_EQ(s.TagData2[7].Value, u"0.0");
    EXPECT_TRUE(s.TagData[8].Name.isEmpty());
    EXPECT_EQ(s.TagData2[10].MemberName, u"Ch3Data");
    EXPECT_EQ(s.TagData[11].Name, u"Local:8:O");
    EXPECT_EQ(s.TagData[11].DataType, u"KM:5120_OF4_Float:O:0");
    for (std::size_t i = 1; i <= 14; ++i)
        EXPECT_EQ(s.TagData2[i].Scope, kControllerScope) << i;
    EXPECT_TRUE(s.TagData[15].Name.isEmpty());
    EXPECT_TRUE(s.TagData2[15].Scope.isEmpty());
}

// The reader keeps every Tags child and every data text; the tag database
// takes a named tag only, and a text value only of a single atomic tag.
TEST(PassOverUnreadRecords, EmptiesNamelessTagsAndDropsTextOfArraysAndStructures)
{
    StagingRecords s;
    const auto add = [&](const QString &name, const QString &type, const QString &dims, const QString &value) {
        const std::size_t r = s.grow();
        s.TagData[r].Name = name;
        s.TagData[r].DataType = type;
        s.TagData[r].Dimensions = dims;
        s.TagData2[r].Value = value;
        s.TagData2[r].Scope = kControllerScope;
        return r;
    };
    const std::size_t nameless = add(QString(), QStringLiteral("DINT"), QString(), QStringLiteral("9"));
    const std::size_t atomic = add(QStringLiteral("A"), QStringLiteral("DINT"), QString(), QStringLiteral("12"));
    const std::size_t timer = add(QStringLiteral("T"), QStringLiteral("TIMER"), QString(), QStringLiteral("[0,1000,0]"));
    const std::size_t member = s.grow();
    s.TagData[member].Depth = QStringLiteral("UDTMember2");
    s.TagData2[member].MemberName = QStringLiteral("PRE");
    s.TagData2[member].Value = QStringLiteral("1000");
    const std::size_t array = add(QStringLiteral("Arr"), QStringLiteral("DINT"), QStringLiteral("3"), QStringLiteral("[1,2,3]"));
    const std::size_t text = add(QStringLiteral("S"), QStringLiteral("STRING"), QString(), QStringLiteral("'Hello'"));
    const std::size_t mark = add(QStringLiteral("P"), QStringLiteral("Pos"), QString(), kStructValue);
    s.grow();
    IOTags(s);
    const std::size_t io = s.upperBound() - 14; // the module tags, Local:1:I first

    PassOverUnreadRecords(s);
    EXPECT_TRUE(s.TagData[nameless].DataType.isEmpty() && s.TagData2[nameless].Scope.isEmpty()
                && s.TagData2[nameless].Value.isEmpty());
    EXPECT_EQ(s.TagData2[atomic].Value, u"12");
    EXPECT_TRUE(s.TagData2[timer].Value.isEmpty());
    EXPECT_EQ(s.TagData[timer].DataType, u"TIMER");
    EXPECT_EQ(s.TagData2[member].Value, u"1000");
    EXPECT_TRUE(s.TagData2[array].Value.isEmpty());
    EXPECT_TRUE(s.TagData2[text].Value.isEmpty());
    EXPECT_EQ(s.TagData2[mark].Value, kStructValue);
    for (std::size_t r = io; r < io + 14; ++r)
        EXPECT_EQ(s.TagData2[r].Scope, kControllerScope) << r;
    EXPECT_EQ(s.TagData2[io + 7].MemberName, u"Ch1Data");
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

std::size_t addTag(StagingRecords &s, const QString &name, const QString &type, const QString &description,
                   const QString &aliasFor = {})
{
    const std::size_t i = s.upperBound();
    s.TagData[i].Name = name;
    s.TagData[i].DataType = type;
    s.TagData[i].Description = description;
    s.TagData[i].AliasFor = aliasFor;
    if (!aliasFor.isEmpty())
        s.TagData[i].TagType = QStringLiteral("Alias");
    s.grow();
    return i;
}

TEST(DescrsToProgAttrs, TypeDescriptionOnlyWhereTheTagHasNone)
{
    StagingRecords s;
    s.grow();
    const auto own = addTag(s, u"Mixer"_qs, u"Recipe"_qs, u"Main mixer"_qs);
    const auto none = addTag(s, u"Mixer2"_qs, u"Recipe"_qs, {});
    const auto emptyType = addTag(s, u"Valve"_qs, u"Blank"_qs, u"Inlet valve"_qs);
    const auto both = addTag(s, u"Ctl"_qs, u"Shared"_qs, {});
    const auto caseDiffers = addTag(s, u"Low"_qs, u"recipe"_qs, {});

    DescrsToProgAttrs(s, {{u"Shared"_qs, u"from the instruction"_qs}},
                      {{u"Recipe"_qs, u"A batch recipe"_qs}, {u"Blank"_qs, {}}, {u"Shared"_qs, u"from the type"_qs}});

    EXPECT_EQ(s.TagData[own].Description, u"Main mixer");
    EXPECT_EQ(s.TagData[none].Description, u"A batch recipe");
    EXPECT_EQ(s.TagData[emptyType].Description, u"Inlet valve");
    EXPECT_EQ(s.TagData[both].Description, u"from the type");
    EXPECT_TRUE(s.TagData[caseDiffers].Description.isEmpty());
}

TEST(DescrsToProgAttrs, AliasOfAWholeTagTakesItsTypeAndDescription)
{
    StagingRecords s;
    s.grow();
    addTag(s, u"Tank1"_qs, u"REAL"_qs, u"controller copy"_qs);
    addTag(s, u"Tank1"_qs, u"DINT"_qs, u"program copy"_qs); // same name, later scope
    const auto whole = addTag(s, u"Level"_qs, {}, {}, u"Tank1"_qs);
    const auto member = addTag(s, u"Pre"_qs, {}, u"own"_qs, u"Tank1.PRE"_qs);
    const auto chain = addTag(s, u"Level2"_qs, {}, {}, u"Level"_qs);
    const auto described = addTag(s, u"Level3"_qs, {}, u"tank level"_qs, u"Tank1"_qs);
    addTag(s, u"Tank2"_qs, u"INT"_qs, {});
    const auto describedToBlank = addTag(s, u"Level4"_qs, {}, u"its own"_qs, u"Tank2"_qs);

    DescrsToProgAttrs(s, {}, {});

    EXPECT_EQ(s.TagData[whole].DataType, u"DINT");
    EXPECT_EQ(s.TagData[whole].Description, u"program copy");
    EXPECT_TRUE(s.TagData[member].DataType.isEmpty());
    EXPECT_EQ(s.TagData[member].Description, u"own");
    EXPECT_EQ(s.TagData[chain].DataType, u"DINT"); // Level was resolved before it
    EXPECT_EQ(s.TagData[chain].Description, u"program copy");
    // An alias with a description of its own keeps it and still takes the
    // target's type, also when the target has no description.
    EXPECT_EQ(s.TagData[described].DataType, u"DINT");
    EXPECT_EQ(s.TagData[described].Description, u"tank level");
    EXPECT_EQ(s.TagData[describedToBlank].DataType, u"INT");
    EXPECT_EQ(s.TagData[describedToBlank].Description, u"its own");
}

TEST(BitComment, FindsTheCommentOfOneBitOnly)
{
    // Texts holding what once marked the comments are texts like any other.
    const std::vector<std::pair<QString, QString>> comments{
        {u".0"_qs, u"first bit"_qs}, {u".12"_qs, u"bit `%`#.1%$ twelve"_qs}, {u".0"_qs, u"again"_qs}};
    EXPECT_EQ(bitComment(comments, 0), u"first bit");
    EXPECT_EQ(bitComment(comments, 12), u"bit `%`#.1%$ twelve");
    EXPECT_TRUE(bitComment(comments, 1).isEmpty());
    EXPECT_TRUE(bitComment(comments, 2).isEmpty());
    EXPECT_TRUE(bitComment({}, 0).isEmpty());
}

} // namespace
} // namespace varnholt
