// Deleting a tag: the refusals, the scope and letter-case rules, the rows of
// every level, the in-memory lists and the refresh of the grid shown.

#include "simulator/state/simulator.h"
#include "simulator/tags/tagdelete/deltag.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/definition/reservednames.h"
#include "simulator/tags/definition/tagrows.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/support/fillfixture.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

const QString kProg = QStringLiteral("MainProgram");
const QString kCut = kCutMarkerName.toString();
const QString kRefusal = QStringLiteral("Cannot delete elements of a tag!");

// Counts the refresh calls. With both flags left true, the tests expect a deletion to refresh the
// Edit Tags grid alone.
struct FakeViews : TagGridViews {
    bool editVisible = true;
    bool monitorVisible = true;
    int editRefreshes = 0;
    int monitorRefreshes = 0;
    bool editTagsVisible() const override { return editVisible; }
    void refreshEditTags() override { ++editRefreshes; }
    bool monitorTagsVisible() const override { return monitorVisible; }
    void refreshMonitorTags() override { ++monitorRefreshes; }
};

// sim has to be declared before writer, because members are built in the order of declaration and
// writer is initialised from sim.conn.
struct DeleteFixture {
    Simulator sim;
    TagRowWriter writer{sim.conn};
    FakeViews views;
    testsupport::ScriptedDialogs dialogs;

    // EXPECT rather than ASSERT: a fatal assertion returns from the function it stands in, which
    // GoogleTest does not allow in a constructor.
    DeleteFixture()
    {
        EXPECT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
        EXPECT_TRUE(createTagSchema(sim.conn).ok);
    }

    // A TIMER tag: base row and the rows below it, and its in-memory entries.
    void timer(const QString &name, const QString &scope = kControllerScope, const QString &dims = {})
    {
        // The base row and the list of data types carry the full text, so dims "4" gives
        // "TIMER[4]", while SetRecordTag gets the base name and the dims apart.
        const QString type = dims.isEmpty() ? QStringLiteral("TIMER") : QStringLiteral("TIMER[%1]").arg(dims);
        ASSERT_TRUE(sim.conn
                        .exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0) VALUES (?1, ?1, ?2, ?3)"),
                              {name, scope, type})
                        .ok);
        TagRowsContext c{writer, scope, TypeChangeContext::none()};
        ASSERT_TRUE(SetRecordTag(c, RecordKind::Timer, name, QStringLiteral("TIMER"), dims, {}, {}, {}, {}).ok);
        // The list helpers take no scope of their own, so it is passed through Tags.Scope. It is
        // cleared again below so that a test does not start with a scope left over from its
        // set-up.
        sim.Tags.Scope = scope;
        AddToListOfDTs(sim.Tags, name, type);
        AddToListOfStyles(sim.Tags, name, QStringLiteral("Decimal"));
        AddToListOfStyles(sim.Tags, name + QStringLiteral(".PRE"), QStringLiteral("Decimal"));
        AddToTimerT4(sim.Tags, name);
        sim.Tags.Scope.clear();
    }

    // The tables of levels 0 to 5 as one list of lines. Comparing it before and after a call shows
    // a row lost, added or changed on any of these levels.
    QStringList dumpAll()
    {
        QStringList all;
        for (int level = 0; level <= 5; ++level)
            all << testing::dumpTagTable(sim.conn, level);
        return all;
    }

    // where0 is pasted into the statement as SQL, so quotes belong to the caller. A query that
    // brings no row gives -1, so it cannot pass for a count of 0.
    std::int64_t rows(const QString &where0, int level = 0)
    {
        const auto r = sim.conn.query(
            QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(tagTable(level).table, where0));
        return r.rows.empty() ? -1 : r.rows.front()[u"n"].toLongLong();
    }

    bool listed(const QString &scope, const QString &name) { return sim.Tags.ListOfDTs.find(scope, name) >= 0; }

    // name is taken by value because DelTag writes the trimmed name, cut at the point, back into
    // its argument. Tests that check this rewritten name call DelTag directly.
    platform::db::Status del(QString name) { return DelTag(sim, name, &views); }
};

// A refusal is not a failure: the status is still ok, one box is shown and the grid is refreshed
// once. "Tank" is refused although Tank1 exists, so the beginning of a name does not count as a
// match.
TEST(DelTag, RefusesElementsAndNamesWithoutABaseRowAndDeletesNothing)
{
    struct Case {
        const char *arg;
        const char *clicked; // fv.ClickedOnTag afterwards
    } cases[] = {
        {"Arr[3]", ""},
        {"Arr[3].PRE", "Arr[3]"},
        {"  Arr[3].PRE", "  Arr[3]"},
        {"OldTagDataZ23XW2QA5", ""},
        {"Tank", ""},
    };
    DeleteFixture f;
    f.timer(u"Tank1"_qs);
    // With four elements Arr[3] is a real element, so its refusal comes from the index in the name
    // and not from a missing element.
    f.timer(u"Arr"_qs, kControllerScope, u"4"_qs);
    const QStringList before = f.dumpAll();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arg);
        // Emptied for each case, so that an expected "" shows that this call left it alone and not
        // that an earlier one did.
        f.sim.ClickedOnTag.clear();
        f.dialogs.expectBox(platform::kAppTitle, kRefusal, platform::MsgButtons::OK, platform::MsgIcon::Critical,
                            platform::MsgAnswer::OK);
        // The fixture is shared by all cases and its counter keeps rising, so each case is
        // measured against the count just before it.
        const int refreshes = f.views.editRefreshes;
        ASSERT_TRUE(f.del(QString::fromLatin1(c.arg)).ok);
        // Nothing pending means that the expected box was really shown.
        EXPECT_EQ(f.dialogs.pending(), 0);
        EXPECT_EQ(f.sim.ClickedOnTag, QString::fromLatin1(c.clicked));
        EXPECT_EQ(f.views.editRefreshes, refreshes + 1);
        EXPECT_EQ(f.dumpAll(), before);
        EXPECT_TRUE(f.listed(kControllerScope, u"Tank1"_qs));
        EXPECT_GE(f.sim.Tags.TimerT4.find(kControllerScope, u"Arr"_qs), 0);
    }
}

// A member path stands for its tag: the whole tag goes, its member rows with
// it, and the tag clicked on is the text before the point as given.
TEST(DelTag, MemberPathDeletesTheWholeTag)
{
    // The last name has two points and is cut at the first one, so "Tank1.PRE.5" also stands for
    // Tank1.
    for (const char *arg : {"Tank1.PRE", "  Tank1.DN", "Tank1.PRE.5"}) {
        SCOPED_TRACE(arg);
        // A new fixture for each name, since the call deletes Tank1.
        DeleteFixture f;
        f.timer(u"Tank1"_qs);
        f.timer(u"Tank2"_qs);
        // Counted beforehand, so that the check below notices a deletion that also reaches the
        // member rows of Tank2.
        const std::int64_t otherRows = f.rows(u"PrevCol0 = 'Tank2'"_qs, 1);
        QString name = QString::fromLatin1(arg);
        ASSERT_TRUE(DelTag(f.sim, name, &f.views).ok);
        EXPECT_EQ(name, u"Tank1"_qs);
        // section cuts at the first point and does not trim: "  Tank1.DN" leaves "  Tank1" here,
        // while name itself came back as "Tank1".
        EXPECT_EQ(f.sim.ClickedOnTag, QString::fromLatin1(arg).section(u'.', 0, 0));
        EXPECT_EQ(f.dialogs.boxes().size(), 0);
        EXPECT_EQ(f.rows(u"Tagname = 'Tank1'"_qs), 0);
        EXPECT_EQ(f.rows(u"PrevCol0 = 'Tank1'"_qs, 1), 0);
        EXPECT_EQ(f.rows(u"PrevC0 = 'Tank1'"_qs, 2), 0);
        EXPECT_FALSE(f.listed(kControllerScope, u"Tank1"_qs));
        EXPECT_LT(f.sim.Tags.TimerT4.find(kControllerScope, u"Tank1"_qs), 0);
        EXPECT_EQ(f.rows(u"PrevCol0 = 'Tank2'"_qs, 1), otherRows);
        EXPECT_TRUE(f.listed(kControllerScope, u"Tank2"_qs));
        EXPECT_EQ(f.views.editRefreshes, 1);
    }
}

// A blank name is trimmed to an empty one and ends without a box, but the grid shown is refreshed
// all the same.
TEST(DelTag, BlankNameDeletesNothingAndRefreshesTheViewShown)
{
    DeleteFixture f;
    f.timer(u"T"_qs);
    const QStringList before = f.dumpAll();
    QString blank = u"   "_qs;
    ASSERT_TRUE(DelTag(f.sim, blank, &f.views).ok);
    EXPECT_EQ(blank, QString());
    EXPECT_EQ(f.dumpAll(), before);
    EXPECT_EQ(f.views.editRefreshes, 1);
    EXPECT_EQ(f.views.monitorRefreshes, 0);

    // With the Edit Tags grid hidden, the refresh goes to the monitor grid instead.
    f.views.editVisible = false;
    ASSERT_TRUE(f.del(QString()).ok);
    EXPECT_EQ(f.views.monitorRefreshes, 1);
    // With neither grid visible, or with no views passed at all, nothing is refreshed. The total
    // of 2 below is the one edit refresh and the one monitor refresh from before.
    f.views.monitorVisible = false;
    ASSERT_TRUE(f.del(QString()).ok);
    ASSERT_TRUE(DelTag(f.sim, blank, nullptr).ok);
    EXPECT_EQ(f.views.editRefreshes + f.views.monitorRefreshes, 2);
}

// ProgTagsVisible picks the scope whose tag is deleted. The rows go by scope, but the in-memory
// entries are left as long as a tag of the same name is stored in another scope.
TEST(DelTag, WholeTagInTheScopeShownStoredNameInMemory)
{
    DeleteFixture f;
    f.timer(u"Tank"_qs);
    f.timer(u"Tank"_qs, kProg);
    f.timer(u"Other"_qs);
    // Also serves as the expected number of level 1 rows for the program's Tank: both are plain
    // TIMER tags and so have equally many.
    const std::int64_t otherRows = f.rows(u"PrevCol0 = 'Other'"_qs, 1);

    // Another letter case finds the stored tag; the controller's Tank stays
    // in memory while the program's remains.
    f.sim.ProgTagsVisible = kControllerScope;
    ASSERT_TRUE(f.del(u" tank "_qs).ok);
    EXPECT_EQ(f.rows(QStringLiteral("Tagname = 'Tank' AND ProgName0 = '%1'").arg(kControllerScope)), 0);
    EXPECT_EQ(f.rows(QStringLiteral("PrevCol0 = 'Tank' AND ProgName1 = '%1'").arg(kControllerScope), 1), 0);
    EXPECT_EQ(f.rows(QStringLiteral("PrevC0 = 'Tank' AND ProgName2 = '%1'").arg(kControllerScope), 2), 0);
    EXPECT_EQ(f.rows(QStringLiteral("Tagname = 'Tank' AND ProgName0 = '%1'").arg(kProg)), 1);
    EXPECT_EQ(f.rows(QStringLiteral("PrevCol0 = 'Tank' AND ProgName1 = '%1'").arg(kProg), 1), otherRows);
    EXPECT_TRUE(f.listed(kProg, u"Tank"_qs));
    EXPECT_GE(f.sim.Tags.TimerT4.find(kProg, u"Tank"_qs), 0);

    // The last Tank goes from memory too, found by the stored name.
    f.sim.ProgTagsVisible = kProg;
    ASSERT_TRUE(f.del(u"TANK"_qs).ok);
    EXPECT_EQ(f.rows(u"Tagname = 'Tank'"_qs), 0);
    EXPECT_FALSE(f.listed(kProg, u"Tank"_qs));
    // Entries are kept by name alone where the program's Tank was still
    // stored; the controller's were skipped then and are not guessed at now.
    EXPECT_TRUE(f.listed(kControllerScope, u"Tank"_qs));
    EXPECT_LT(f.sim.Tags.TimerT4.find(kProg, u"Tank"_qs), 0);
    // The style list has an entry for the member besides the one for the tag, and it must go with
    // the tag.
    EXPECT_EQ(f.sim.Tags.ListOfStyles.find(kProg, u"Tank.PRE"_qs), -1);
    EXPECT_EQ(f.rows(u"PrevCol0 = 'Other'"_qs, 1), otherRows);
    EXPECT_TRUE(f.listed(kControllerScope, u"Other"_qs));
}

// A reserved name is deleted in every scope at once, whichever scope is shown, and a missing base
// row brings no refusal.
TEST(DelTag, ReservedNamesInEveryScopeAndWithoutBaseRow)
{
    DeleteFixture f;
    f.timer(kCut);
    f.timer(kCut, kProg);
    f.sim.ProgTagsVisible = kControllerScope;
    ASSERT_TRUE(f.del(kCut).ok);
    // Level 0 is searched by Tagname, the levels below by their first ancestor column, which holds
    // the name of the tag.
    for (int level = 0; level <= 2; ++level)
        EXPECT_EQ(f.rows(QStringLiteral("%1 = '%2'").arg(level ? tagTable(level).ancestorColumns.first() : u"Tagname"_qs, kCut), level), 0);
    EXPECT_FALSE(f.listed(kControllerScope, kCut));
    EXPECT_FALSE(f.listed(kProg, kCut));

    // No base row: silent for these, the clean-up still runs.
    for (const QString &name : {kCut, kAliasTemporaryName.toString(), u"?"_qs, u"??"_qs}) {
        SCOPED_TRACE(name.toStdString());
        // Puts the entry in the controller scope. There is no base row to go with it: the one of
        // kCut was deleted above, and the other names never had one.
        f.sim.Tags.Scope = kControllerScope;
        AddToListOfDTs(f.sim.Tags, name, u"DINT"_qs);
        ASSERT_TRUE(f.del(name).ok);
        EXPECT_FALSE(f.listed(kControllerScope, name));
    }
    EXPECT_EQ(f.dialogs.boxes().size(), 0);
}

TEST(DelTag, TimerArraysLevelFiveAndInstanceRecords)
{
    DeleteFixture f;
    f.timer(u"Tm"_qs, kControllerScope, u"10"_qs);
    // Tm is deleted first so that Inst is the only tag left, which lets the later check ask for
    // completely empty tables.
    ASSERT_TRUE(f.del(u"Tm"_qs).ok);
    EXPECT_LT(f.sim.Tags.TimerT4.find(kControllerScope, u"Tm"_qs), 0);
    EXPECT_EQ(f.rows(u"PrevC0 = 'Tm'"_qs, 2), 0);

    // Rows of level 5 go with their tag.
    ASSERT_TRUE(f.sim.conn.exec(u"INSERT INTO Table00 (Tagname, ProgName0, DataType0) VALUES ('Inst', ?1, 'Mix[2]')"_qs,
                                {kControllerScope})
                    .ok);
    TagRowsContext c{f.writer, kControllerScope, TypeChangeContext::none()};
    ASSERT_TRUE(SetNestedRecordMember(c, RecordKind::Timer, u"Inst[1]"_qs, u"T"_qs, u"2"_qs, {}, {}, {}, {}).ok);
    // Makes sure that there are level 5 rows to delete. Without it, the count of 0 after the
    // deletion would prove nothing.
    ASSERT_GT(f.rows(u"PCol0 = 'Inst'"_qs, 5), 0);

    // Instance records: Inst's two local tags (adjacent) with their members,
    // and the parameter records of Inst and its elements; Next's stay.
    auto local = [](const char *aoi, const char *inst, const char *path) {
        TextRow<15> r;
        r[instfield::Aoi] = QString::fromLatin1(aoi);
        r[instfield::Instance] = QString::fromLatin1(inst);
        r[instfield::Path] = QString::fromLatin1(path);
        return r;
    };
    // The two groups of Inst follow each other directly: once the first is taken out, the second
    // moves into its place and must still be found. Of the seven records the blank first one,
    // Next.Count, n and the blank last one remain.
    f.sim.AOIInstanceTags = {local("", "", ""),          local("Ramp", "Inst", "Inst.Count"), local("", "", "m"),
                             local("Ramp", "Inst", "Inst.Step"), local("Ramp", "Next", "Next.Count"),
                             local("", "", "n"),         local("", "", "")};
    auto param = [](const char *inst) {
        TextRow<23> r;
        r[propfield::Aoi] = u"Ramp"_qs;
        r[propfield::Instance] = QString::fromLatin1(inst);
        return r;
    };
    // Inst[2] goes as an element of Inst, but Instx only begins with the same letters and stays.
    // The blank first record, Next and Instx make the three that remain.
    f.sim.AOIProps = {param(""), param("Inst"), param("Inst"), param("Next"), param("Inst[2]"), param("Instx")};
    StagingRecords &s = f.sim.TagStaging;
    // The nameless records after a name belong to it, so Inst takes two of them along and Next
    // moves up to index 1.
    for (const char *name : {"Inst", "", "", "Next", "", ""}) {
        s.TagData[s.grow()].Name = QString::fromLatin1(name);
    }
    const QString spareBefore = s.TagData.back().Name;

    ASSERT_TRUE(f.del(u"Inst"_qs).ok);
    // The condition "1" holds for every row, so this asks for empty tables on all six levels.
    for (int level = 0; level <= 5; ++level)
        EXPECT_EQ(f.rows(u"1"_qs, level), 0) << level;

    ASSERT_EQ(f.sim.AOIInstanceTags.size(), 4u);
    EXPECT_EQ(f.sim.AOIInstanceTags[1][instfield::Path], u"Next.Count");
    EXPECT_EQ(f.sim.AOIInstanceTags[2][instfield::Path], u"n");
    EXPECT_EQ(f.sim.AOIInstanceTags[3][instfield::Path], u"");
    ASSERT_EQ(f.sim.AOIProps.size(), 3u);
    EXPECT_EQ(f.sim.AOIProps[1][propfield::Instance], u"Next");
    EXPECT_EQ(f.sim.AOIProps[2][propfield::Instance], u"Instx");
    ASSERT_EQ(s.size(), 4u); // 0, Next and its record, the spare
    EXPECT_EQ(s.TagData[1].Name, u"Next");
    EXPECT_EQ(s.TagData.back().Name, spareBefore);
    // TagData and TagData2 are parallel lists: a record taken out of one must leave the other too,
    // or their indexes drift apart.
    EXPECT_EQ(s.TagData2.size(), s.TagData.size());
}

// RAISE(ABORT) undoes only the statement that failed. Rows already deleted from other tables come
// back only if the whole deletion is rolled back, and the in-memory lists must not be touched
// before the database has succeeded.
TEST(DelTag, AFailureHalfWayLeavesEverything)
{
    DeleteFixture f;
    f.timer(u"T"_qs, kControllerScope, u"3"_qs);
    // A TEMP trigger belongs to this connection, so it disappears with the fixture. It fires only
    // when a row of Table03 is really being deleted.
    ASSERT_TRUE(f.sim.conn.exec(u"CREATE TEMP TRIGGER fail BEFORE DELETE ON Table03 "
                                u"BEGIN SELECT RAISE(ABORT, 'disk full'); END"_qs)
                    .ok);
    const QStringList before = f.dumpAll();
    const platform::db::Status s = f.del(u"T"_qs);
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.error.contains(u"disk full"));
    EXPECT_EQ(f.dumpAll(), before);
    EXPECT_TRUE(f.listed(kControllerScope, u"T"_qs));
    EXPECT_GE(f.sim.Tags.TimerT4.find(kControllerScope, u"T"_qs), 0);
}

// One blank record is searched for a name it does not hold, then three are searched for the empty
// name. Neither call may remove anything.
TEST(DelMarkedEntries, EmptyNameAndEmptyLists)
{
    TextTable<15> local(1);
    DelMarkedEntries(local, u"X"_qs);
    EXPECT_EQ(local.size(), 1u);
    TextTable<23> props(3);
    DelMarkedEntries(props, QString()); // blank records never match the empty name
    EXPECT_EQ(props.size(), 3u);
}

} // namespace
} // namespace varnholt
