// Accepting a tag from New Tag, Tag Properties and the ladder's auto-add:
// the checks and their messages, the clash in a scope, the rows of each type,
// the values a retyped tag keeps, the lists and what a failure leaves.

#include "editsfixture.h"

#include "simulator/tags/tagedits/tagcommit.h"
#include "platform/clock/virtualclock.h"
#include "platform/forms/busycursor.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/definition/tagexists.h"
#include "simulator/tags/tagdelete/deltag.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/typetables/projectdata.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <string_view>
#include <tuple>

namespace varnholt {
namespace {

using testing::EditsFixture;
using testing::kProg;

// Drives CommitTag against a simulator whose tag rows sit in a SQLite database and whose names and
// values are mirrored in lists in memory, then compares both with what the request should have
// produced. A test seeds tags, queues the message boxes it expects, sends one request after
// another and reads back rows, list entries and the result. Boxes are queued before the commit
// because they are raised while it runs. For refusals the whole database is dumped before and
// after, so a half-written tag shows up. The later tests bring the commit to failure part-way with
// SQL triggers, or fill the project close to its size bound.
struct CommitFixture : EditsFixture {
    CommitFixture()
    {
        // The project name doubles as the name of the controller scope in a request: a tag
        // committed with scope Plant is later found under kControllerScope.
        sim.ProjectName = u"Plant"_s;
        ProgRow p{};
        p[progfield::ProgName] = kProg;
        // The program has to be in ProgData before a request can use it as a scope. A scope found
        // nowhere is refused, as the Typed Scope case further down shows.
        sim.ProgData.insert(sim.ProgData.begin(), p);
    }

    // The nullptr stands for the grid views. A caller that names none leaves the choice to
    // sim.TagViews, which a later test relies on.
    TagCommitResult commit(const TagCommitRequest &r) { return CommitTag(sim, r, props, nullptr); }

    // Mode, kind and the pause flag keep their defaults: a New Tag command for a base tag, without
    // the pause before the member rows. Tests override single fields on the returned request.
    static TagCommitRequest newTag(const QString &name, const QString &type, const QString &scope = u"Plant"_s)
    {
        TagCommitRequest r;
        r.name = name;
        r.dataType = type;
        r.scope = scope;
        return r;
    }

    // Builds on newTag, so the scope is always the controller unless the test changes it. Passing
    // the same name twice makes a pure retype, the same type twice a pure rename.
    static TagCommitRequest properties(const QString &oldName, const QString &oldType, const QString &name,
                                       const QString &type)
    {
        TagCommitRequest r = newTag(name, type);
        r.mode = TagCommitMode::Properties;
        r.OldTagName = oldName;
        r.DataTypeBefore = oldType;
        return r;
    }
};

// One character over the limit. It is shared because the refused name has to appear unchanged
// inside the expected message as well.
const QString kName41 = QString(41, u'a');

TEST(CommitTag, RefusesByTheFirstRuleBrokenAndWritesNothing)
{
    // Some rows break two rules at once to pin the order of the checks. The name a_ with an empty
    // type reports the type, a_ with a blank alias target reports the target, and a.b_ reports the
    // trailing underscore rather than the dot. Reordering the checks changes which message the
    // user sees, and these rows then fail.
    struct Case {
        const char *why;
        QString name, type, alias;
        TagKind kind;
        QString title, message; // empty title: accepted
    } cases[] = {
        {"40 characters", QString(40, u'a'), u"DINT"_s, {}, TagKind::Base, {}, {}},
        {"41 characters", kName41, u"DINT"_s, {}, TagKind::Base, u"New Tag"_s,
         u"Failed to set tag \""_s + kName41 + u"\" name.\r\nName is invalid. 40 characters max."_s},
        {"blanks around", u"  Pump  "_s, u"DINT"_s, {}, TagKind::Base, {}, {}},
        {"blanks only", u"   "_s, u"DINT"_s, {}, TagKind::Base, u"New Tag"_s,
         u"Failed to create a new tag.\r\nTag name is empty."_s},
        {"Local: in any case", u"lOcAl:x"_s, u"DINT"_s, {}, TagKind::Base, u"Varnholt"_s,
         u"Failed to set tag \"lOcAl:x\".\r\nVarnholt currently has fixed IO, and does not save Local IO "
         "Descriptions,\r\nwhich would usually be the only parameter that could be set."_s},
        {"underscore first", u"_a"_s, u"DINT"_s, {}, TagKind::Base, {}, {}},
        {"underscore last", u"a_"_s, u"DINT"_s, {}, TagKind::Base, u"New Tag"_s,
         u"Failed to set tag \"a_\" name.\r\nName is invalid. Can't end with an underscore."_s},
        {"empty type before the underscore rule", u"a_"_s, u""_s, {}, TagKind::Base, u"New Tag"_s,
         u"Failed to create a new tag.\r\nData type is empty."_s},
        {"two underscores", u"a__b"_s, u"DINT"_s, {}, TagKind::Base, u"New Tag"_s,
         u"Failed to set tag \"a__b\" name.\r\nName is invalid. Can't have 2 consecutive underscores."_s},
        {"digit first", u"1a"_s, u"DINT"_s, {}, TagKind::Base, u"New Tag"_s,
         u"Failed to set tag \"1a\" name.\r\nName is invalid. Only letters and underscores for first character."_s},
        {"hyphen", u"a-b"_s, u"DINT"_s, {}, TagKind::Base, u"New Tag"_s,
         u"Failed to set tag \"a-b\" name.\r\nName is invalid. Only letters, numbers, and underscores."_s},
        {"a character no name holds, after the underscore rules", u"a.b_"_s, u"DINT"_s, {}, TagKind::Base, u"New Tag"_s,
         u"Failed to set tag \"a.b_\" name.\r\nName is invalid. Can't end with an underscore."_s},
        {"a blank", u"a b"_s, u"DINT"_s, {}, TagKind::Base, u"New Tag"_s,
         u"Failed to set tag \"a b\" name.\r\nName is invalid. Only letters, numbers, and underscores."_s},
        {"alias without target, before the name", u"a_"_s, u"DINT"_s, u"  "_s, TagKind::Alias, u"New Tag"_s,
         u"Failed to set tag \"a_\" name.\r\nThe target for the alias tag is not specified/empty."_s},
        {"type beginning with its brackets", u"X"_s, u"[3]DINT"_s, {}, TagKind::Base, u"New Tag"_s,
         u"Failed to create a new tag.\r\nData type could not be found."_s},
        {"unknown type", u"X"_s, u"Pump"_s, {}, TagKind::Base, u"New Tag"_s,
         u"Failed to create a new tag.\r\nData type could not be found."_s},
        {"lower-case timer array", u"X"_s, u"timer[2]"_s, {}, TagKind::Base, {}, {}},
        {"reserved name", u"OldTagDataZ23XW2QA5"_s, u"DINT"_s, {}, TagKind::Base, u"New Tag"_s,
         u"Failed to set tag \"OldTagDataZ23XW2QA5\" name.\r\nName is reserved."_s},
        {"alias of a tag not there", u"A"_s, u"DINT"_s, u"Nowhere"_s, TagKind::Alias, u"New Tag"_s,
         u"Failed to set tag \"A\" name.\r\nThe target for the alias tag could not be found."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // A new project for each row, so that a tag accepted in one case cannot clash with a name
        // in the next.
        CommitFixture f;
        const QStringList before = f.dumpAll();
        TagCommitRequest r = CommitFixture::newTag(c.name, c.type);
        r.kind = c.kind;
        r.aliasFor = c.alias;
        // Accepted rows queue no box; the empty title is what separates the two outcomes here and
        // in the checks after the commit.
        if (!c.title.isEmpty())
            f.dialogs.expectBox(c.title, c.message);
        const TagCommitResult res = f.commit(r);
        // The result carries the trimmed name even when the request is refused: three blanks come
        // back as an empty name, and Pump comes back without its surrounding blanks.
        EXPECT_EQ(res.name, c.name.trimmed());
        if (c.title.isEmpty()) {
            EXPECT_TRUE(res.status.ok) << res.status.error.toStdString();
            EXPECT_FALSE(res.FailedToSet);
            // The stored type is compared with the type in the result, not with the text typed.
            // For timer[2] this checks that the row and the result agree without fixing how the
            // type is spelled.
            EXPECT_EQ(f.col(0, c.name.trimmed(), u"DataType"_s), res.dataType);
        } else {
            EXPECT_TRUE(res.FailedToSet);
            // The dump must match row for row, so a refusal may not leave even a base row behind.
            EXPECT_EQ(f.dumpAll(), before);
        }
    }
}

TEST(CommitTag, RefusesBadDimensionsScopesAndSelfAliases)
{
    // The dimension cases cover a zero size, a size that is no number, two dimensions on a BOOL,
    // four dimensions, and a single size that is too large. TIMER[100,100,100] has modest sizes,
    // but they multiply to 1,000,000 elements, and that total is what gets refused.
    struct Case {
        const char *type;
        const char *alias;
        const char *scope;
        const char *fragment;
    } cases[] = {
        {"DINT[0]", "", "Plant", "Failed to create a new tag.\r\nTag X: "},
        {"DINT[x]", "", "Plant", "Tag X: "},
        {"BOOL[2,32]", "", "Plant", "Tag X: "},
        {"DINT[1,2,3,4]", "", "Plant", "Tag X: "},
        {"DINT[32768]", "", "Plant", "Tag X: "},
        {"TIMER[100,100,100]", "", "Plant", "more than the"},
        {"DINT", "", "Typed Scope", "Scope could not be found."},
        {"TIMER", "X.PRE", "Plant", "A tag cannot be an alias of itself or of its members."},
        {"TIMER", "x", "Plant", "A tag cannot be an alias of itself or of its members."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        CommitFixture f;
        // This X lives in the program while the requests go to the controller, so it does not take
        // the name. The refusals therefore come from the dimension, scope and alias rules and not
        // from the clash check.
        f.tag(u"X"_s, u"TIMER"_s, {}, kProg);
        const QStringList before = f.dumpAll();
        TagCommitRequest r = CommitFixture::newTag(u"X"_s, QString::fromLatin1(c.type), QString::fromLatin1(c.scope));
        // An empty alias string leaves the request a base tag. The two alias rows name X.PRE and
        // lower-case x, so the self-reference check has to cover members and ignore letter case.
        if (*c.alias) {
            r.kind = TagKind::Alias;
            r.aliasFor = QString::fromLatin1(c.alias);
        }
        f.dialogs.expectBoxContaining(u"New Tag"_s, QString::fromLatin1(c.fragment));
        EXPECT_TRUE(f.commit(r).FailedToSet);
        EXPECT_EQ(f.dumpAll(), before);
    }
}

TEST(CommitTag, ANameIsTakenOnlyInItsOwnScopeWhateverTheLetterCase)
{
    CommitFixture f;
    // Pump is a controller tag and Valve belongs to the program Other. The checks below differ in
    // which of these two scopes they ask about.
    f.tag(u"Pump"_s, u"DINT"_s, u"1"_s);
    f.tag(u"Valve"_s, u"TIMER"_s, {}, u"Other"_s);
    EXPECT_TRUE(TagExistsInScope(f.sim.conn, u"pump"_s, kControllerScope).exists);
    // A path counts as taken when it leads to something inside an existing tag: bit 3 of the DINT
    // Pump exists although no tag has the name Pump.3.
    EXPECT_TRUE(TagExistsInScope(f.sim.conn, u"Pump.3"_s, kControllerScope).exists) << "a member path";
    EXPECT_FALSE(TagExistsInScope(f.sim.conn, u"Valve"_s, kControllerScope).exists);

    f.dialogs.expectBox(u"New Tag"_s, u"Failed to create a new tag.\r\nIt already exists."_s);
    // The different type does not matter; PUMP clashes with Pump by name alone.
    EXPECT_TRUE(f.commit(CommitFixture::newTag(u"PUMP"_s, u"REAL"_s)).FailedToSet);
    // Another program's tag and a controller tag do not count in a program.
    EXPECT_FALSE(f.commit(CommitFixture::newTag(u"Valve"_s, u"DINT"_s)).FailedToSet);
    EXPECT_FALSE(f.commit(CommitFixture::newTag(u"Pump"_s, u"DINT"_s, kProg)).FailedToSet);
    // Reading the program's own row shows that the second Pump was stored beside the controller's
    // and did not replace it.
    EXPECT_EQ(f.col(0, u"Pump"_s, u"ProgName"_s, kProg), kProg);

    // The ladder's auto-add: a clash only sets FailedToSet, with no box.
    TagCommitRequest auto_ = CommitFixture::newTag(u"pump"_s, u"TIMER"_s);
    // No box is queued for this request, because the clash is reported through the result alone.
    // The caller has to look at FailedToSet.
    auto_.mode = TagCommitMode::AutoAdd;
    const QStringList before = f.dumpAll();
    EXPECT_TRUE(f.commit(auto_).FailedToSet);
    EXPECT_EQ(f.dumpAll(), before);

    // Tag Properties renaming only the letter case tests nothing.
    const TagCommitResult renamed = f.commit(CommitFixture::properties(u"Pump"_s, u"DINT"_s, u"PUMP"_s, u"DINT"_s));
    EXPECT_FALSE(renamed.FailedToSet) << renamed.status.error.toStdString();
    // The row is looked up as Pump and found although it now reads PUMP, so the lookup ignores
    // letter case while the stored text keeps the new spelling exactly.
    EXPECT_EQ(f.col(0, u"Pump"_s, u"Tagname"_s), u"PUMP"_s);

    // A rename onto another tag of the scope in other letter case is told
    // that the name is taken, and changes nothing.
    f.tag(u"Motor"_s, u"DINT"_s, u"1"_s);
    // The dump is taken after Motor is added, so the comparison below covers both the tag being
    // renamed and the tag it runs into.
    const QStringList beforeRename = f.dumpAll();
    f.dialogs.expectBox(u"New Tag"_s, u"Failed to create a new tag.\r\nIt already exists."_s);
    EXPECT_TRUE(f.commit(CommitFixture::properties(u"PUMP"_s, u"DINT"_s, u"motor"_s, u"DINT"_s)).FailedToSet);
    // Nothing may remain queued: the clash was told to the user and not just flagged, unlike the
    // auto-add above.
    EXPECT_EQ(f.dialogs.pending(), 0);
    EXPECT_EQ(f.dumpAll(), beforeRename);
}

TEST(CommitTag, NewTagsGetTheRowsOfTheirType)
{
    struct Case {
        const char *type;
        // The counts follow from the type. A DINT has 32 bit rows; DINT[2,3] has 6 elements with
        // 32 bits each, 6 + 192 = 198. A TIMER has 5 members, two of them with 32 bits, 5 + 64 =
        // 69; so TIMER[2,3] is 6 * (1 + 69) = 420. In the same way COUNTER[2,2,2] is 8 * 72 = 576
        // and CONTROL[2,3,4] is 24 * 75 = 1800.
        std::int64_t rows; // below the base row
        // Filled in for the types that have rows below the base row, and empty for the REAL, which
        // has none.
        const char *hasTags;
        // Only a single REAL or DINT keeps a value in its base row. An array or structure holds
        // its values in the rows below, and its base row reads back as <null>.
        const char *value;
        const char *style;
    } cases[] = {
        {"REAL", 0, "", "0.0", "Float"},
        {"DINT", 32, "99", "0", "Decimal"},
        {"DINT[2,3]", 198, "99", "<null>", "Decimal"},
        {"BOOL[64]", 64, "99", "<null>", "Decimal"},
        {"TIMER", 69, "99", "<null>", ""},
        {"COUNTER", 71, "99", "<null>", ""},
        {"CONTROL", 74, "99", "<null>", ""},
        {"TIMER[2,3]", 420, "99", "<null>", ""},
        {"COUNTER[2,2,2]", 576, "99", "<null>", ""},
        {"CONTROL[2,3,4]", 1800, "99", "<null>", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        CommitFixture f;
        // Kept to show that the base row takes the next free number, one above the highest in use
        // before the commit.
        const std::int64_t highest = f.sim.HighestTagNo;
        const TagCommitResult r = f.commit(CommitFixture::newTag(u"T"_s, QString::fromLatin1(c.type)));
        ASSERT_TRUE(r.status.ok) << r.status.error.toStdString();
        EXPECT_EQ(r.NewTagName, u"T"_s);
        std::int64_t rows = 0;
        // Level 0 is the base row, which the expected counts leave out, so the sum starts at level
        // 1.
        for (int level = 1; level < kTagLevelCount; ++level)
            rows += f.count(level);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(f.col(0, u"T"_s, u"TagNo"_s), QString::number(highest + 1));
        EXPECT_EQ(f.col(0, u"T"_s, u"HasTags"_s), QString::fromLatin1(c.hasTags));
        EXPECT_EQ(f.col(0, u"T"_s, u"Value"_s), QString::fromLatin1(c.value));
        EXPECT_EQ(f.col(0, u"T"_s, u"Style"_s), QString::fromLatin1(c.style));
        EXPECT_EQ(f.count(1, u"Clicked1 IS NOT NULL"_s), 0) << "new rows start hidden";
        EXPECT_TRUE(f.sim.FileChgd);
        // The lists' find gives a negative number when there is no entry, so zero or more means
        // registered. The same reading applies to the other lists in these tests.
        EXPECT_GE(f.sim.Tags.ListOfDTs.find(kControllerScope, u"T"_s), 0);
    }
    CommitFixture f;
    ASSERT_TRUE(f.commit(CommitFixture::newTag(u"Tmr"_s, u"TIMER[2,3]"_s)).status.ok);
    ASSERT_TRUE(f.commit(CommitFixture::newTag(u"Ctl"_s, u"CONTROL[2,3,4]"_s)).status.ok);
    // The Name column spells out the path from the base tag down to the row, with indexes padded
    // to five digits and bits to two. With the padding, text order equals numeric order: .05 sorts
    // before .10, which .5 would not.
    EXPECT_EQ(f.col(3, u"Tmr[1,2].PRE.5"_s, u"Name"_s), u"Tmr Tmr[00001, 00002] Tmr[00001, 00002].PRE Tmr[00001, 00002].PRE.05"_s);
    EXPECT_EQ(f.col(3, u"Ctl[1,2,3].LEN.7"_s, u"Name"_s),
              u"Ctl Ctl[00001, 00002, 00003] Ctl[00001, 00002, 00003].LEN Ctl[00001, 00002, 00003].LEN.07"_s);
    // Arrays are registered under the plain tag name, without indexes, in the list of their
    // element type.
    EXPECT_GE(f.sim.Tags.TimerT4.find(kControllerScope, u"Tmr"_s), 0);
    EXPECT_GE(f.sim.Tags.ControlR6.find(kControllerScope, u"Ctl"_s), 0);
}

TEST(CommitTag, ARetypeKeepsTheValuesItsNewTypeCanHold)
{
    // prepare runs on the tag while it still has the old type, and check runs after the retype.
    // Values survive where old and new type have a matching place: PRE moves from COUNTER to
    // TIMER, but the 9 in a TIMER's PRE has no place in a DINT element, which starts at 0.
    struct Case {
        const char *from;
        std::function<void(EditsFixture &)> prepare;
        const char *to;
        std::function<void(EditsFixture &)> check;
    } cases[] = {
        {"DINT[4]", [](EditsFixture &f) { f.setValue(1, u"T[1]"_s, u"300"_s); }, "INT[6]",
         [](EditsFixture &f) {
             EXPECT_EQ(f.col(1, u"T[1]"_s, u"Value"_s), u"300"_s);
             // 300 is 256 + 32 + 8 + 4, so bit 2 is set. The bit rows have to be written from the
             // kept value and not from the zero of a new element.
             EXPECT_EQ(f.col(2, u"T[1].2"_s, u"Value"_s), u"1"_s);
             // The old array ended at T[3], so this element has nothing to take over and starts at
             // zero.
             EXPECT_EQ(f.col(1, u"T[5]"_s, u"Value"_s), u"0"_s);
         }},
        {"TIMER[4]", [](EditsFixture &f) { f.setValue(2, u"T[1].PRE"_s, u"9"_s); }, "DINT[4]",
         [](EditsFixture &f) { EXPECT_EQ(f.col(1, u"T[1]"_s, u"Value"_s), u"0"_s); }},
        {"COUNTER[2,3]", [](EditsFixture &f) { f.setValue(2, u"T[1,2].PRE"_s, u"12"_s); }, "TIMER[2,3]",
         [](EditsFixture &f) {
             EXPECT_EQ(f.col(2, u"T[1,2].PRE"_s, u"Value"_s), u"12"_s);
             // 12 is 8 + 4, so bit 2 of the carried PRE is set as well, one level further down
             // than in a plain integer array.
             EXPECT_EQ(f.col(3, u"T[1,2].PRE.2"_s, u"Value"_s), u"1"_s);
         }},
        {"CONTROL[5]", [](EditsFixture &f) { f.setValue(2, u"T[4].LEN"_s, u"7"_s); }, "CONTROL[8]",
         [](EditsFixture &f) {
             // Index 4 is the last element of the old CONTROL[5], the place where a copy that
             // stops one short would lose the value; T[7] exists only in the new size.
             EXPECT_EQ(f.col(2, u"T[4].LEN"_s, u"Value"_s), u"7"_s);
             EXPECT_EQ(f.col(2, u"T[7].LEN"_s, u"Value"_s), u"0"_s);
         }},
        {"CONTROL[8]", [](EditsFixture &f) { f.setValue(2, u"T[2].LEN"_s, u"5"_s); }, "CONTROL[3]",
         [](EditsFixture &f) {
             EXPECT_EQ(f.col(2, u"T[2].LEN"_s, u"Value"_s), u"5"_s);
             // Shrinking from 8 to 3 has to remove the surplus elements, while T[2], the last one
             // that still fits, keeps its 5.
             EXPECT_EQ(f.count(1), 3);
         }},
        {"REAL", [](EditsFixture &f) { f.setValue(0, u"T"_s, u"1.5"_s); }, "DINT",
         [](EditsFixture &f) {
             // 1.5 becomes 2, so the conversion rounds; cutting off the fraction would give 1. The
             // bits follow the rounded number: 2 is binary 10, hence bit 1 is set.
             EXPECT_EQ(f.col(0, u"T"_s, u"Value"_s), u"2"_s);
             EXPECT_EQ(f.col(1, u"T.1"_s, u"Value"_s), u"1"_s);
             const int at = f.sim.Tags.DintValues.find(kControllerScope, u"T"_s);
             ASSERT_GE(at, 0);
             // The value list must hold the same number as the row, or the two copies of the tag
             // would disagree after the retype.
             EXPECT_EQ(f.sim.Tags.DintValues[at].Value, 2);
         }},
        // A single value goes into element [0] of a one-dimensional array,
        // whose own row then holds no value.
        {"DINT", [](EditsFixture &f) { f.setValue(0, u"T"_s, u"22"_s); }, "DINT[2]",
         [](EditsFixture &f) {
             EXPECT_EQ(f.col(1, u"T[0]"_s, u"Value"_s), u"22"_s);
             // 22 is 16 + 4 + 2, which sets bit 4.
             EXPECT_EQ(f.col(2, u"T[0].4"_s, u"Value"_s), u"1"_s);
             EXPECT_EQ(f.col(1, u"T[1]"_s, u"Value"_s), u"0"_s);
             EXPECT_EQ(f.col(0, u"T"_s, u"Value"_s), u"<null>"_s);
             const int at = f.sim.Tags.DintValues.find(kControllerScope, u"T[0]"_s);
             ASSERT_GE(at, 0);
             EXPECT_EQ(f.sim.Tags.DintValues[at].Value, 22);
             // The list entry moves from T to T[0] with the value. An entry left under T would
             // give the array itself a value that its row no longer has.
             EXPECT_LT(f.sim.Tags.DintValues.find(kControllerScope, u"T"_s), 0);
         }},
        {"DINT", [](EditsFixture &f) { f.setValue(0, u"T"_s, u"255"_s); }, "REAL[2]",
         [](EditsFixture &f) {
             // The integer text 255 is rewritten in the form of a REAL, with its decimal part.
             EXPECT_EQ(f.col(1, u"T[0]"_s, u"Value"_s), u"255.0"_s);
             const int at = f.sim.Tags.RealValues.find(kControllerScope, u"T[0]"_s);
             ASSERT_GE(at, 0);
             EXPECT_EQ(f.sim.Tags.RealValues[at].Value, 255.0f);
         }},
        // An array gives a single value its first element's.
        {"DINT[3]",
         [](EditsFixture &f) {
             f.setValue(1, u"T[0]"_s, u"9"_s);
             f.setValue(1, u"T[1]"_s, u"8"_s);
             // AddArrayTag is given no scope argument; it works under the one set in Tags.Scope.
             // The scope is cleared again afterwards so that the commit does not start with a
             // leftover one.
             f.sim.Tags.Scope = kControllerScope;
             AddArrayTag(f.sim.Tags, u"T[0]"_s, u"9"_s);
             AddArrayTag(f.sim.Tags, u"T[1]"_s, u"8"_s);
             f.sim.Tags.Scope.clear();
         },
         "DINT",
         [](EditsFixture &f) {
             EXPECT_EQ(f.col(0, u"T"_s, u"Value"_s), u"9"_s);
             // 9 is 8 + 1, so bit 3 is set. It is also the value of T[0]; the 8 from T[1] would
             // set bit 3 too, which is why the full value is checked first.
             EXPECT_EQ(f.col(1, u"T.3"_s, u"Value"_s), u"1"_s);
             const int at = f.sim.Tags.DintValues.find(kControllerScope, u"T"_s);
             ASSERT_GE(at, 0);
             EXPECT_EQ(f.sim.Tags.DintValues[at].Value, 9);
             EXPECT_LT(f.sim.Tags.DintValues.find(kControllerScope, u"T[1]"_s), 0) << "the old elements leave the list";
         }},
        // The elements of a two-dimensional array fill a one-dimensional one
        // in their order.
        {"DINT[2,3]",
         [](EditsFixture &f) {
             // The last index runs fastest. For i = 4 the element is T[1,1] and gets 5, and after
             // the retype T[4] has to hold that 5.
             for (int i = 0; i < 6; ++i)
                 f.setValue(1, QStringLiteral("T[%1,%2]").arg(i / 3).arg(i % 3), QString::number(i + 1));
         },
         "DINT[6]",
         [](EditsFixture &f) {
             for (int i = 0; i < 6; ++i)
                 EXPECT_EQ(f.col(1, QStringLiteral("T[%1]").arg(i), u"Value"_s), QString::number(i + 1)) << i;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
        CommitFixture f;
        f.tag(u"T"_s, QString::fromLatin1(c.from));
        c.prepare(f);
        const std::int64_t highest = f.sim.HighestTagNo;
        const TagCommitResult r = f.commit(
            CommitFixture::properties(u"T"_s, QString::fromLatin1(c.from), u"T"_s, QString::fromLatin1(c.to)));
        ASSERT_TRUE(r.status.ok) << r.status.error.toStdString();
        EXPECT_EQ(f.col(0, u"T"_s, u"DataType"_s), QString::fromLatin1(c.to));
        // A retype uses up exactly one new tag number, however many rows are written below the
        // base row.
        EXPECT_EQ(f.sim.HighestTagNo, highest + 1);
        EXPECT_EQ(f.markerRows(), 0);
        c.check(f);
    }
}

TEST(CommitTag, PropertiesKeepTheListsInStepWithTheNameAndType)
{
    CommitFixture f;
    f.tag(u"T"_s, u"TIMER"_s);
    f.tag(u"D"_s, u"DINT"_s, u"25"_s);
    f.tag(u"A"_s, u"DINT"_s, u"25"_s, kControllerScope, u"D"_s);
    f.tag(u"B"_s, u"DINT"_s, u"25"_s, kControllerScope, u"A"_s);
    QString d = u"D"_s, a = u"A"_s;
    // The second argument is the target and the third the alias, so these two calls make the chain
    // B to A to D. A is then an alias and a target at once, which the last part of the test needs.
    SetSymbol(f.sim.Tags.Symbols, d, u"A"_s);
    SetSymbol(f.sim.Tags.Symbols, a, u"B"_s);

    // TIMER to TIMER[4] stays registered.
    ASSERT_TRUE(f.commit(CommitFixture::properties(u"T"_s, u"TIMER"_s, u"T"_s, u"TIMER[4]"_s)).status.ok);
    EXPECT_GE(f.sim.Tags.TimerT4.find(kControllerScope, u"T"_s), 0);

    // A rename keeping the type moves the rows and the list entries, values included.
    ASSERT_TRUE(f.commit(CommitFixture::properties(u"D"_s, u"DINT"_s, u"Level"_s, u"DINT"_s)).status.ok);
    EXPECT_EQ(f.col(0, u"Level"_s, u"Value"_s), u"25"_s);
    // The condition 1 is true for any row, so this counts all first-level rows of the tag: the 32
    // bits of the DINT. They must have moved to Level, with none left under D.
    EXPECT_EQ(f.count(1, u"1"_s, u"Level"_s), 32);
    EXPECT_EQ(f.count(1, u"1"_s, u"D"_s), 0);
    EXPECT_LT(f.sim.Tags.ListOfDTs.find(kControllerScope, u"D"_s), 0);
    const int at = f.sim.Tags.DintValues.find(kControllerScope, u"Level"_s);
    ASSERT_GE(at, 0);
    EXPECT_EQ(f.sim.Tags.DintValues[at].Value, 25);

    // Making an alias a base tag removes its own symbol entry only.
    TagCommitRequest base = CommitFixture::properties(u"A"_s, u"DINT"_s, u"A"_s, u"DINT"_s);
    // D was renamed to Level above, so this text no longer names a tag. The request is for a base
    // tag, and the text has to be ignored and not looked up.
    base.aliasFor = u"D"_s; // leftover text of the Alias For box
    ASSERT_TRUE(f.commit(base).status.ok);
    // A's entry as an alias goes, but the entry in which A is the target of B stays. Removing by
    // either role would cut B loose.
    EXPECT_TRUE(f.sim.Tags.Symbols.byAlias(u"A"_s).empty());
    EXPECT_FALSE(f.sim.Tags.Symbols.byAlias(u"B"_s).empty());
    EXPECT_EQ(f.col(0, u"A"_s, u"AliasFor"_s), u""_s);
}

TEST(CommitTag, TheRungsFollowANameChangedTogetherWithTheType)
{
    CommitFixture f;
    f.tag(u"Old"_s, u"DINT"_s, u"4"_s);
    ProgRow rung{};
    // The rung uses the name with a bit and on its own, beside another operand. Both uses of Old
    // must change, and Dest must stay as it is.
    rung[progfield::RungText] = u"XIC(Old.3)MOV(Old,Dest);"_s;
    f.sim.ProgData.push_back(rung);
    ASSERT_TRUE(f.commit(CommitFixture::properties(u"Old"_s, u"DINT"_s, u"Level"_s, u"REAL"_s)).status.ok);
    EXPECT_EQ(f.sim.ProgData.back()[progfield::RungText], u"XIC(Level.3)MOV(Level,Dest);"_s);
    EXPECT_EQ(f.col(0, u"Level"_s, u"Value"_s), u"4"_s);
    // The old name must leave no base row behind; otherwise a change of name and type together
    // would end up as two tags.
    EXPECT_EQ(f.col(0, u"Old"_s, u"Value"_s), u"<no row>"_s);
}

TEST(CommitTag, AnAliasOfAControllerTagCarriesOneTrailingMark)
{
    CommitFixture f;
    f.tag(u"Src"_s, u"DINT"_s, u"6"_s);
    // The type is left empty on purpose: an alias takes it from its target, which the DINT read
    // back below confirms.
    TagCommitRequest r = CommitFixture::newTag(u"Al"_s, QString(), kProg);
    r.kind = TagKind::Alias;
    r.aliasFor = u" Src "_s;
    const TagCommitResult res = f.commit(r);
    ASSERT_TRUE(res.status.ok) << res.status.error.toStdString();
    // The blanks around the target are trimmed before the mark is added. The mark tells that a
    // program's alias points to a controller tag.
    EXPECT_EQ(res.aliasFor, u"Src(C)"_s);
    EXPECT_EQ(f.col(0, u"Al"_s, u"AliasFor"_s, kProg), u"Src(C)"_s);
    EXPECT_EQ(f.col(0, u"Al"_s, u"DataType"_s, kProg), u"DINT"_s);
    // In a bit row the mark stays at the very end, after the bit: Src.0(C), not Src(C).0.
    EXPECT_EQ(f.col(1, u"Al.0"_s, u"AliasFor"_s, kProg), u"Src.0(C)"_s);
    EXPECT_FALSE(f.sim.Tags.Symbols.byAlias(u"Al"_s).empty());

    // Produced keeps no alias text; a description keeps no control characters.
    TagCommitRequest p = CommitFixture::newTag(u"Out"_s, u"DINT"_s);
    p.kind = TagKind::Produced;
    p.aliasFor = u"Src"_s;
    // Line breaks and the tab stay, although they are control characters too; the codes 01 and 1b
    // are dropped.
    p.description = u"line one\r\nline\ttwo\x01\x1b"_s;
    ASSERT_TRUE(f.commit(p).status.ok);
    EXPECT_EQ(f.col(0, u"Out"_s, u"AliasFor"_s), u""_s);
    EXPECT_EQ(f.col(0, u"Out"_s, u"Description"_s), u"line one\r\nline\ttwo"_s);
}

// Only the integer builders and the structure writers name the alias's own
// element, member or bit of its target in the rows below it; the rows of a
// REAL, BOOL, TIMER, COUNTER or CONTROL alias keep none, as the open of a
// project writes them.
TEST(CommitTag, OnlyIntegerAndStructureAliasRowsNameTheirTarget)
{
    CommitFixture f;
    f.tag(u"Di"_s, u"DINT"_s, u"6"_s);
    f.tag(u"Tm"_s, u"TIMER"_s);
    f.tag(u"Ra"_s, u"REAL[2]"_s);
    f.tag(u"Bo"_s, u"BOOL[32]"_s);
    // Each entry names an alias, its target, one row directly below the alias, and what that row's
    // AliasFor and BaseTag should read. Where no target is kept, both columns read back as <null>,
    // not as empty text.
    const struct {
        const char *alias, *target, *row, *aliasFor, *baseTag;
    } cases[] = {
        {"ADi", "Di", "ADi.3", "Di.3", "Di.3"},
        {"ATm", "Tm", "ATm.PRE", "<null>", "<null>"},
        {"ARa", "Ra", "ARa[1]", "<null>", "<null>"},
        {"ABo", "Bo", "ABo[5]", "<null>", "<null>"},
    };
    for (const auto &c : cases) {
        TagCommitRequest r = CommitFixture::newTag(QString::fromLatin1(c.alias), QString());
        r.kind = TagKind::Alias;
        r.aliasFor = QString::fromLatin1(c.target);
        const TagCommitResult res = f.commit(r);
        ASSERT_TRUE(res.status.ok) << c.alias << ": " << res.status.error.toStdString();
        // The base row names its target whatever the type is. Alias and target are both in the
        // controller here, so the text carries no (C) mark.
        EXPECT_EQ(f.col(0, QString::fromLatin1(c.alias), u"AliasFor"_s), QString::fromLatin1(c.target)) << c.alias;
        EXPECT_EQ(f.col(1, QString::fromLatin1(c.row), u"AliasFor"_s), QString::fromLatin1(c.aliasFor)) << c.row;
        EXPECT_EQ(f.col(1, QString::fromLatin1(c.row), u"BaseTag"_s), QString::fromLatin1(c.baseTag)) << c.row;
    }
}

// The dialog's writer pauses one second between a new or retyped tag's base
// row and its member rows, the window thread's other handlers running
// meanwhile; the clock may wrap inside the pause. A rename writes no rows
// and does not pause, nor does a request without the pause.
TEST(CommitTag, TheDialogsWriterPausesOneSecondBeforeTheMemberRows)
{
    CommitFixture f;
    // The clock starts 512 ticks below the 32-bit wrap, so a pause of 1000 ends at tick 488. A
    // wait that compared the clock with a plain end time would go wrong here; one that measures
    // elapsed time does not.
    platform::VirtualClock clock(0xFFFFFE00u);
    // The starting value of -1 cannot be mistaken for a row count, so a handler that never ran
    // fails the checks.
    struct Seen {
        std::int64_t base = -1, members = -1;
    } seen;
    // Queues a look at the tables that runs once events are processed. Nothing in the test itself
    // processes them before the checks, so the look happens inside the commit, during its pause.
    // It has to be queued before each commit that is to be observed.
    const auto look = [&] {
        QTimer::singleShot(0, [&] {
            seen.base = f.count(0, u"Tagname = 'T'"_s);
            seen.members = f.count(1);
        });
    };
    TagCommitRequest create = CommitFixture::newTag(u"T"_s, u"TIMER"_s);
    create.pauseBeforeMembers = true;
    look();
    ASSERT_TRUE(f.commit(create).status.ok);
    EXPECT_EQ(clock.ticks(), 0xFFFFFE00u + 1000u) << "one second, across the wrap";
    EXPECT_EQ(seen.base, 1) << "the base row stands during the pause";
    EXPECT_EQ(seen.members, 0) << "the member rows come after it";
    // Once the commit has returned, the five members of the TIMER are there; the handler saw none
    // of them.
    EXPECT_EQ(f.count(1), 5);

    TagCommitRequest retype = CommitFixture::properties(u"T"_s, u"TIMER"_s, u"T"_s, u"COUNTER"_s);
    retype.pauseBeforeMembers = true;
    look();
    ASSERT_TRUE(f.commit(retype).status.ok);
    // The retype adds a second full pause to the first, 2000 ticks in all since the start.
    EXPECT_EQ(clock.ticks(), 0xFFFFFE00u + 2000u);
    EXPECT_EQ(seen.members, 0);

    TagCommitRequest rename = CommitFixture::properties(u"T"_s, u"COUNTER"_s, u"U"_s, u"COUNTER"_s);
    // The pause is asked for, but the type stays the same. What counts is whether member rows are
    // to be written, not the flag alone.
    rename.pauseBeforeMembers = true;
    ASSERT_TRUE(f.commit(rename).status.ok);
    ASSERT_TRUE(f.commit(CommitFixture::newTag(u"V"_s, u"DINT"_s)).status.ok);
    EXPECT_EQ(clock.ticks(), 0xFFFFFE00u + 2000u) << "no rows to write, or no pause asked";
    // Even a dialog model left at its defaults gives a request with the pause set, so the New Tag
    // dialog gets it without asking.
    TagDialogModel dialog;
    EXPECT_TRUE(requestFrom(dialog, TagCommitMode::NewTag).pauseBeforeMembers);
}

TEST(CommitTag, TheWaitingOperandTakesTheNameOfATagCreatedForIt)
{
    // Records each name it is offered, so that one call too many is noticed as well as a missing
    // one.
    struct Operand : OperandAcceptance {
        QStringList names;
        void AccepttxtLabel(const QString &name) override { names << name; }
    } operand;
    CommitFixture f;
    // The operand must receive the trimmed name Tmr, the one stored in the row, or it would refer
    // to a tag that does not exist.
    ASSERT_TRUE(CommitTag(f.sim, CommitFixture::newTag(u" Tmr "_s, u"TIMER"_s), f.props, nullptr, &operand).status.ok);
    TagCommitRequest autoAdd = CommitFixture::newTag(u"Cnt"_s, u"COUNTER"_s);
    // The operand is handed over for the auto-add too, and again for the Tag Properties request
    // below. The commit has to decide by the mode, not by whether an operand is present.
    autoAdd.mode = TagCommitMode::AutoAdd;
    ASSERT_TRUE(CommitTag(f.sim, autoAdd, f.props, nullptr, &operand).status.ok);
    EXPECT_GE(f.sim.Tags.CounterC5.find(kControllerScope, u"Cnt"_s), 0);
    ASSERT_TRUE(CommitTag(f.sim, CommitFixture::properties(u"Tmr"_s, u"TIMER"_s, u"Tmr"_s, u"TIMER"_s), f.props,
                          nullptr, &operand)
                    .status.ok);
    EXPECT_EQ(operand.names, QStringList{u"Tmr"_s}) << "only a tag created for a New Tag command";
}

TEST(CommitTag, TheGridOnViewShowsTheNewTagWhenTheCallerNamesNoViews)
{
    // The two grids exclude each other: exactly one reports itself visible, depending on
    // monitorShown. Separate counters show which one was refreshed.
    struct Views : TagGridViews {
        bool monitorShown = false;
        int monitorRefreshes = 0;
        int editRefreshes = 0;
        bool editTagsVisible() const override { return !monitorShown; }
        void refreshEditTags() override { ++editRefreshes; }
        bool monitorTagsVisible() const override { return monitorShown; }
        void refreshMonitorTags() override { ++monitorRefreshes; }
    } views;
    CommitFixture f;
    // Tag A is made before any views are set, so the commit has to work without them too. It does
    // not count towards the refreshes checked at the end.
    ASSERT_TRUE(f.commit(CommitFixture::newTag(u"A"_s, u"DINT"_s)).status.ok);
    // The simulator is given a pointer to the local object. views is declared before f and so
    // outlives the simulator that points to it.
    f.sim.TagViews = &views;
    views.monitorShown = true;
    ASSERT_TRUE(f.commit(CommitFixture::newTag(u"B"_s, u"DINT"_s)).status.ok);
    views.monitorShown = false;
    ASSERT_TRUE(f.commit(CommitFixture::newTag(u"C"_s, u"DINT"_s)).status.ok);
    // One refresh on each side: tag B while the monitor was shown, tag C while the edit grid was.
    // Refreshing both grids every time would give 2 and 2.
    EXPECT_EQ(views.monitorRefreshes, 1);
    EXPECT_EQ(views.editRefreshes, 1);
    f.sim.TagViews = nullptr;
}

TEST(CommitTag, AFailureWhileWritingChangesNothing)
{
    for (const bool retype : {false, true}) {
        SCOPED_TRACE(retype ? "retype" : "new tag");
        CommitFixture f;
        f.tag(u"T"_s, u"DINT[4]"_s);
        const QStringList before = f.dumpAll();
        const std::int64_t highest = f.sim.HighestTagNo;
        // The trigger fires on a third-level row, bit 9 of PRE in element 2, when the base row and
        // other rows are already written. ABORT undoes only the statement that failed, so the
        // commit itself has to take back the earlier ones. The leading % lets the same trigger
        // match both N and T.
        ASSERT_TRUE(f.sim.conn
                        .exec(u"CREATE TRIGGER fail BEFORE INSERT ON Table03 WHEN NEW.Col3 LIKE '%[2].PRE.9' "
                              "BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s)
                        .ok);
        f.dialogs.expectBoxContaining(u"New Tag"_s, u"disk full"_s);
        const TagCommitResult r = retype
                                      ? f.commit(CommitFixture::properties(u"T"_s, u"DINT[4]"_s, u"T"_s, u"TIMER[4]"_s))
                                      : f.commit(CommitFixture::newTag(u"N"_s, u"TIMER[4]"_s));
        EXPECT_TRUE(r.FailedToSet);
        EXPECT_EQ(f.dumpAll(), before);
        // The counter lives in memory, where undoing the database does not reach it. It has to be
        // put back separately, like the changed flag and the timer list below.
        EXPECT_EQ(f.sim.HighestTagNo, highest);
        EXPECT_FALSE(f.sim.FileChgd);
        EXPECT_LT(f.sim.Tags.TimerT4.find(kControllerScope, retype ? u"T"_s : u"N"_s), 0);
    }
}

// Gives name and definition of each index in the database. Sorting by name makes the result
// independent of the order in which the indexes were built, so a dropped and rebuilt set compares
// equal.
QStringList indexDefinitions(platform::db::Database &db)
{
    QStringList all;
    for (const auto &row : db.query(u"SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name"_s).rows)
        all << row[u"name"] + u": "_s + row[u"sql"];
    return all;
}

// 1,600 elements and their bits are more rows than a change keeps indexed row
// by row: Tag Properties sets the level indexes aside and builds them again
// once, as the Edit Tags view's retype does, with the hourglass up until the
// rungs are drawn again.
TEST(CommitTag, ALargeRetypeKeepsItsValuesUnderTheHourglassAndBuildsTheIndexesAgain)
{
    CommitFixture f;
    // The cursor is sampled at the moment the ladder is drawn, since after the commit it is
    // already back to normal and could no longer be checked.
    struct Ladder : LadderGridStandIn {
        bool busyWhileDrawn = false;
        void DrawLadder() override { busyWhileDrawn = platform::busyCursorShown(); }
    } ladder;
    f.sim.Ladder = &ladder;
    // A second tag in the same tables, to show that handling so many rows of T leaves the rows of
    // other tags alone.
    f.tag(u"Other"_s, u"DINT[3]"_s);
    f.tag(u"T"_s, u"DINT[1600]"_s);
    // The last old element is the one a copy that stops early would miss. It also lies inside the
    // new size of 1700, so its value has to survive.
    f.setValue(1, u"T[1599]"_s, u"7"_s);
    const QStringList indexes = indexDefinitions(f.sim.conn);

    ASSERT_TRUE(f.commit(CommitFixture::properties(u"T"_s, u"DINT[1600]"_s, u"T"_s, u"DINT[1700]"_s)).status.ok);
    EXPECT_TRUE(ladder.busyWhileDrawn);
    EXPECT_FALSE(platform::busyCursorShown());
    EXPECT_EQ(indexDefinitions(f.sim.conn), indexes);
    EXPECT_EQ(f.col(1, u"T[1599]"_s, u"Value"_s), u"7"_s);
    // 7 is 4 + 2 + 1, so bit 1 is set.
    EXPECT_EQ(f.col(2, u"T[1599].1"_s, u"Value"_s), u"1"_s);
    // Without a tag name the count covers T alone; the 3 elements of Other are not part of the
    // 1700.
    EXPECT_EQ(f.count(1), 1700);
    EXPECT_EQ(f.count(2), 1700 * 32);
    EXPECT_EQ(f.count(1, u"1"_s, u"Other"_s), 3);
    EXPECT_EQ(f.markerRows(), 0);

    // A failure half-way brings back the rows and the indexes as they were,
    // and the message comes without the hourglass.
    const QStringList before = f.dumpAll();
    // This trigger hits a bit row in the middle of the array, at a time when the old rows are
    // being replaced and the indexes may be set aside. Both have to come back.
    ASSERT_TRUE(f.sim.conn
                    .exec(u"CREATE TRIGGER fail BEFORE INSERT ON Table02 WHEN NEW.Col2 = 'T[1000].4' "
                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s)
                    .ok);
    f.dialogs.expectBoxContaining(u"New Tag"_s, u"disk full"_s);
    const TagCommitResult failed = f.commit(CommitFixture::properties(u"T"_s, u"DINT[1700]"_s, u"T"_s, u"DINT[1800]"_s));
    EXPECT_TRUE(failed.FailedToSet);
    // The hourglass must come down on the failing path too, not only after a successful redraw.
    EXPECT_FALSE(platform::busyCursorShown());
    EXPECT_EQ(f.dumpAll(), before);
    EXPECT_EQ(indexDefinitions(f.sim.conn), indexes);
    // ladder is declared after f and is therefore destroyed first; the pointer is cleared so that
    // the simulator is not left with one to a dead object.
    f.sim.Ladder = nullptr;
}

// The project's tag data stays within what the open takes: a tag that
// would pass the bound is refused with the reason, and a tag being changed
// counts only as it would be.
TEST(CommitTag, AProjectTakesNoMoreTagDataThanTheOpenTakes)
{
    // Without Y the project holds 1,048,560 bytes, with Y's 4 bytes 1,048,564. A new DINT[3] adds
    // 12 and lands exactly on 1,048,576, which is allowed; DINT[4] gives 1,048,580. Retyping Y to
    // DINT[4] replaces its 4 bytes by 16 and also lands on the bound, whereas counting the old 4
    // too would refuse it. DINT[5] again gives 1,048,580, so both refusals share one message.
    struct Case {
        const char *name;
        bool properties; // Y retyped, else a new tag X
        const char *type;
        bool taken;
    } cases[] = {
        {"new, up to the bound", false, "DINT[3]", true},
        {"new, past it", false, "DINT[4]", false},
        {"Y retyped, its own bytes not counted twice", true, "DINT[4]", true},
        {"Y retyped past the bound", true, "DINT[5]", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CommitFixture f;
        // 1,048,560 bytes of tag data beside Y, a DINT: 12 bytes below the
        // bound. Most of it in 37 loggers, instances of an instruction whose
        // local DINT[6941] its save writes once, in their data images (a
        // REAL array that large would make a file too large to open again,
        // which the rule refuses too), the rest a REAL array.
        AOIDefnRow keep{};
        keep[defnfield::Name] = u"Keep"_s;
        f.sim.Types.AOIDefns.push_back(keep);
        for (const char *enable : {"EnableIn", "EnableOut"}) {
            AOIParRow p{};
            p[parfield::Owner] = u"Keep"_s;
            p[parfield::Name] = QString::fromLatin1(enable);
            p[parfield::DataType] = u"BOOL"_s;
            // The comparison goes through string_view because == on two plain character pointers
            // would compare addresses, not text.
            p[parfield::Usage] = enable == std::string_view("EnableIn") ? u"Input"_s : u"Output"_s;
            f.sim.Types.AOIPars.push_back(p);
        }
        AOITagRow local{};
        local[aoitagfield::Owner] = u"Keep"_s;
        local[aoitagfield::Name] = u"Buf"_s;
        local[aoitagfield::DataType] = u"DINT"_s;
        local[aoitagfield::Dimensions] = u"6941"_s;
        f.sim.Types.AOITags.push_back(local);
        // A size that cannot be worked out becomes 0 and is caught by the next check, before it
        // can spoil the arithmetic that follows.
        const std::int64_t logger = elementBytes(f.sim.Types, u"Keep"_s).value_or(0);
        // The 6941 elements of Buf alone take 27,764 bytes, so a smaller size would mean that the
        // local tag is not counted.
        ASSERT_GT(logger, 27000);
        for (int n = 0; n < 37; ++n)
            ASSERT_TRUE(f.sim.conn
                            .exec(u"INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, DataType0) "
                                  "VALUES (?1, ?2, ?2, ?3, 'Keep')"_s,
                                  {++f.sim.HighestTagNo, QStringLiteral("Log%1").arg(n), kControllerScope})
                            .ok);
        // The remainder is filled with REAL elements of 4 bytes. If it did not divide evenly, the
        // array would come out short and the cases would no longer sit exactly at the bound.
        ASSERT_EQ((1'048'560 - 37 * logger) % 4, 0);
        // Written directly to the base table, like the loggers, so the filling does not pass
        // through the commit under test. Raising HighestTagNo with each insert keeps the tag
        // numbers unique for the commit that follows.
        ASSERT_TRUE(f.sim.conn
                        .exec(u"INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, DataType0) "
                              "VALUES (?1, 'Store', 'Store', ?2, ?3)"_s,
                              {++f.sim.HighestTagNo, kControllerScope,
                               QStringLiteral("REAL[%1]").arg((1'048'560 - 37 * logger) / 4)})
                        .ok);
        f.tag(u"Y"_s, u"DINT"_s, u"0"_s);
        const QString type = QString::fromLatin1(c.type);
        const TagCommitRequest r = c.properties ? CommitFixture::properties(u"Y"_s, u"DINT"_s, u"Y"_s, type)
                                                : CommitFixture::newTag(u"X"_s, type);
        if (!c.taken)
            f.dialogs.expectBoxContaining(
                u"New Tag"_s, u"would bring the project's tag data to 1048580 bytes; a project holds at most 1048576"_s);
        EXPECT_EQ(f.commit(r).FailedToSet, !c.taken);
        // Fails if a box that was queued never appeared, so a refusal without its message does not
        // pass.
        f.dialogs.verifyAllShown();
    }
}

// Edit Tags' new row, New Tag and Tag Properties make no tag the open
// would refuse: with A {DINT X}, B {A Arr[2]} and C {B M[2]}, a tag of C
// holds P.M[0].Arr[0].X five levels below its name, where the tag database
// keeps four; a tag of B is made.
TEST(CommitTag, ATagWhoseValuesLieDeeperThanATagHoldsIsRefusedAsTheOpenRefusesIt)
{
    CommitFixture f;
    // Builds the nested types from the inside out, each one using the type before it. The
    // dimension 0 marks a plain member and 2 an array of two.
    for (const auto &[type, member, memberType, dims] :
         {std::tuple{"A", "X", "DINT", "0"}, std::tuple{"B", "Arr", "A", "2"}, std::tuple{"C", "M", "B", "2"}}) {
        // A type is stored as a head row with its name, followed by the rows of its members, so
        // the two have to be appended in this order.
        UDTRow head{}, row{};
        head[udtfield::Name] = QString::fromLatin1(type);
        row[udtfield::MemberName] = QString::fromLatin1(member);
        row[udtfield::DataType] = QString::fromLatin1(memberType);
        row[udtfield::Dimensions] = QString::fromLatin1(dims);
        f.sim.Types.UDTData.appendRows({head, row});
    }
    f.dialogs.expectBoxContaining(u"New Tag"_s, u"The tag 'P' of the controller holds P.M[0].Arr[0].X, 5 levels below "
                                                "its name; a tag holds its members and elements at most 4 levels deep"_s);
    // Arrays cost a level of their own: M is level 1, M[0] level 2, Arr level 3, Arr[0] level 4
    // and X level 5, one more than a tag may have.
    EXPECT_TRUE(f.commit(CommitFixture::newTag(u"P"_s, u"C"_s)).FailedToSet);
    // The refusal comes without leaving a base row for P.
    EXPECT_FALSE(f.sim.conn.query(u"SELECT Tagname FROM Table00 WHERE Tagname = 'P'"_s).size());
    f.dialogs.verifyAllShown();
    // Without the outer array of C, X lies just three levels below the name, as Q.Arr[0].X, and
    // the tag is accepted.
    EXPECT_FALSE(f.commit(CommitFixture::newTag(u"Q"_s, u"B"_s)).FailedToSet);
}

} // namespace
} // namespace varnholt
