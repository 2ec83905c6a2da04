// The New Tag dialog without its window: load, the type switch, the data
// type rule, the name key filter, the scope list, help topics, an alias
// picked for it and its fields handed to the commit.

#include "editsfixture.h"

#include "simulator/tags/tagedits/tagcommit.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using testing::EditsFixture;
using testing::kProg;

const QStringList kIntegerStyles{u"Binary"_s, u"Octal"_s, u"Decimal"_s, u"Hex"_s};
const QStringList kRealStyles{u"Float"_s, u"Exponential"_s};

// The first scope entry is the plant's name and stands for the controller scope; the programs
// follow it, and the blank program name is dropped. Index 2 is therefore Pumps, the third of the
// names handed in.
TEST(NewTagDialogModel, LoadsANewTagReadyForADint)
{
    TagDialogModel d;
    d.TagPTV = kControllerScope;
    d.load(u"Plant"_s, {u"MainProgram"_s, u""_s, u"Pumps"_s});
    EXPECT_EQ(d.cmbTypeItems, (QStringList{u"Base"_s, u"Alias"_s, u"Produced"_s, u"Consumed"_s}));
    EXPECT_EQ(d.chosenType(), u"Base"_s);
    EXPECT_TRUE(d.txtAliasLocked);
    EXPECT_FALSE(d.txtDataTypeLocked);
    EXPECT_EQ(d.txtDataType, u"DINT"_s);
    EXPECT_EQ(d.cmbStyleItems, kIntegerStyles);
    EXPECT_EQ(d.chosenStyle(), u"Decimal"_s);
    EXPECT_EQ(d.cmbScopeItems, (QStringList{u"Plant"_s, u"MainProgram"_s, u"Pumps"_s}));

    d.chooseScope(0, u"Plant"_s);
    EXPECT_EQ(d.TagPTV, kControllerScope);
    d.chooseScope(2, u"Plant"_s);
    EXPECT_EQ(d.TagPTV, u"Pumps"_s);
    d.chooseScope(7, u"Plant"_s); // no such entry: typed text is no scope
    EXPECT_EQ(d.TagPTV, u"Pumps"_s);
}

// A type that is neither an integer nor a real one keeps the list that was there, but loses its
// chosen style and locks the box. "DIN" falls under this too, as the beginning of DINT is not
// enough.
TEST(NewTagDialogModel, TheStyleListFollowsTheBaseTypeByItsWholeName)
{
    struct Case {
        const char *type;
        QStringList styles;
        const char *chosen;
        bool locked;
    } cases[] = {
        {"real", kRealStyles, "Float", false},
        {"REAL[10]", kRealStyles, "Float", false},
        {"DINT[5]", kIntegerStyles, "Decimal", false},
        {"bool", kIntegerStyles, "Decimal", false},
        {"TIMER", kRealStyles, "", true},
        {"POINT", kRealStyles, "", true},
        {"DIN", kRealStyles, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        TagDialogModel d;
        d.load(u"Plant"_s, {});
        // Every case starts from the real styles. The integer types then show that the list is
        // switched, and TIMER, POINT and DIN that it is left as it was.
        d.txtDataType = u"REAL"_s;
        d.applyDataTypeRule();
        d.txtDataType = QString::fromLatin1(c.type);
        d.applyDataTypeRule();
        EXPECT_EQ(d.cmbStyleItems, c.styles);
        EXPECT_EQ(d.chosenStyle(), QString::fromLatin1(c.chosen));
        EXPECT_EQ(d.cmbStyleLocked, c.locked);
    }
    // While an alias target is typed, the rule leaves the style alone.
    TagDialogModel d;
    // load leaves the integer styles of a DINT. They are still there after REAL is typed, because
    // txtAlias is not empty.
    d.load(u"Plant"_s, {});
    d.txtAlias = u"T"_s;
    d.txtDataType = u"REAL"_s;
    d.applyDataTypeRule();
    EXPECT_EQ(d.cmbStyleItems, kIntegerStyles);
}

// The state depends on the type chosen before: Produced keeps the locks that Alias has set, and
// only Base puts them back.
TEST(NewTagDialogModel, TypeSwitchKeyFilterAndHelp)
{
    TagDialogModel d;
    d.load(u"Plant"_s, {});
    d.cmbTypeIndex = 1;
    d.applyTypeChoice();
    EXPECT_FALSE(d.txtAliasLocked);
    EXPECT_TRUE(d.txtDataTypeLocked);
    EXPECT_TRUE(d.cmbStyleLocked);
    d.cmbTypeIndex = 2; // Produced after Alias: only the connection button changes
    d.applyTypeChoice();
    EXPECT_TRUE(d.cmdConnectionEnabled);
    EXPECT_FALSE(d.txtAliasLocked);
    EXPECT_TRUE(d.txtDataTypeLocked);
    d.cmbTypeIndex = 0;
    d.applyTypeChoice();
    EXPECT_FALSE(d.cmdConnectionEnabled);
    EXPECT_TRUE(d.txtAliasLocked);

    const QString typed = u"a-b.c#x y\u00e9_9"_s;
    QString shown;
    // The hyphen, the space and the accented letter each become an underscore, while the point,
    // the # and the underscore pass unchanged.
    for (const QChar ch : typed)
        shown += TagDialogModel::filterNameKey(ch);
    EXPECT_EQ(shown, u"a_b.c#x_y__9"_s);

    // The topic follows the caption, which for an existing tag also carries the name of the tag.
    d.caption = u"New Tag"_s;
    EXPECT_EQ(d.helpTopic(), u"/ru5000/Create_a_Tag.htm"_s);
    d.caption = u"Tag Properties - T"_s;
    EXPECT_EQ(d.helpTopic(), u"/ru5000/Tag_Properties_Dialog_Box_-_General_Tab_Overview.htm"_s);
}

// A plain name is looked up in the dialog's scope first and then in the controller's; the ending
// (C) asks for the controller's tag even if the program has one of that name.
TEST(NewTagDialogModel, APickedAliasBringsItsTypeAndStyleFromTheScopeFirst)
{
    EditsFixture f;
    f.tag(u"Speed"_s, u"REAL"_s, u"1.5"_s);
    // Exponential differs from the Float that tag() stores, so the style seen later must come from
    // the row. The statement names no scope, so it has to run before the program's Speed is made.
    ASSERT_TRUE(f.sim.conn.exec(u"UPDATE Table00 SET Style0 = 'Exponential' WHERE Tagname = 'Speed'"_s));
    f.tag(u"Speed"_s, u"DINT"_s, u"2"_s, kProg);
    // Stored under Pumps, so a dialog for MainProgram does not find it and keeps the DINT and
    // Decimal that load has set.
    f.tag(u"Other"_s, u"TIMER"_s, {}, u"Pumps"_s);
    struct Case {
        const char *picked;
        const char *scope;
        const char *type;
        const char *style;
    } cases[] = {
        {"Speed", "MainProgram", "DINT", "Decimal"},
        {"Speed(C)", "MainProgram", "REAL", "Exponential"},
        {"Speed", "CONTRFLAGX45BZ", "REAL", "Exponential"},
        {"Other", "MainProgram", "DINT", "Decimal"}, // another program's tag: nothing found
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picked);
        TagDialogModel d;
        d.load(u"Plant"_s, {});
        d.TagPTV = QString::fromLatin1(c.scope);
        d.cmbTypeIndex = 1;
        d.applyTypeChoice();
        SetAliasB(d, f.sim.conn, QString::fromLatin1(c.picked));
        EXPECT_EQ(d.txtAlias, QString::fromLatin1(c.picked));
        EXPECT_EQ(d.txtDataType, QString::fromLatin1(c.type));
        EXPECT_EQ(d.chosenStyle(), QString::fromLatin1(c.style));
        EXPECT_TRUE(d.cmbStyleLocked) << "the alias's style is shown, not chosen";
    }
}

// The name keeps its blanks, so trimming is not done on the way to the request. The style is empty
// because TIMER has none to choose, and scope entry 1 is the first program.
TEST(NewTagDialogModel, TheFieldsReachTheCommitAsTheyStand)
{
    TagDialogModel d;
    d.load(u"Plant"_s, {u"MainProgram"_s});
    d.txtName = u" Pump "_s;
    d.txtDesc = u"note"_s;
    d.txtDataType = u"TIMER"_s;
    d.applyDataTypeRule();
    d.chooseScope(1, u"Plant"_s);
    const TagCommitRequest r = requestFrom(d, TagCommitMode::NewTag);
    EXPECT_EQ(r.name, u" Pump "_s);
    EXPECT_EQ(r.dataType, u"TIMER"_s);
    EXPECT_EQ(r.style, u""_s);
    EXPECT_EQ(r.scope, u"MainProgram"_s);
    EXPECT_EQ(r.kind, TagKind::Base);
    EXPECT_EQ(r.description, u"note"_s);
}

} // namespace
} // namespace varnholt
