// The tag clipboard: copies and moves of whole tags between scopes with their
// rows, the rungs and aliases of a cut tag, the refusals, and the staging
// records a deleted tag leaves.

#include "simulator/aoi/aoiprops.h"
#include "simulator/editing/windows/edittags/etmenu.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/tagclipboard/tagclipboard.h"
#include "simulator/tags/tagdelete/deltag.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/tagedits/tagedits.h"
#include "simulator/tags/definition/reservednames.h"
#include "simulator/tags/definition/tagrows.h"
#include "simulator/tags/values/ladderops.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/support/fillfixture.h"
#include "tests/support/queryplan.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace varnholt {
namespace {

using platform::db::Status;

const QString kProg = QStringLiteral("MainProgram");
const QString kCut = kCutMarkerName.toString();
const QString kNotFound = QStringLiteral("Couldn't find tag.");

struct FakeViews : TagGridViews {
    int refreshes = 0;
    bool editTagsVisible() const override { return true; }
    void refreshEditTags() override { ++refreshes; }
    bool monitorTagsVisible() const override { return false; }
    void refreshMonitorTags() override {}
};

struct ClipboardFixture {
    Simulator sim;
    TagRowWriter writer{sim.conn};
    FakeViews views;
    EditTagsRenamer renamer{sim}; // the Edit Tags view's rename, as the menus use it
    aoi::AOIRecords props{sim};   // the instance records a pasted tag gets
    testsupport::ScriptedDialogs dialogs;

    ClipboardFixture()
    {
        EXPECT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
        EXPECT_TRUE(createTagSchema(sim.conn).ok);
        ProgRow program{};
        program[progfield::ProgName] = kProg;
        sim.ProgData.push_back(program);
        ProgRow rung{};
        rung[progfield::RungText] = QStringLiteral("XIC(Pump.DN)OTE(Out);");
        sim.ProgData.push_back(rung);
    }

    QString &rungText() { return sim.ProgData.back()[progfield::RungText]; }

    void timer(const QString &name, const QString &scope, const QString &dims = {})
    {
        const QString type = dims.isEmpty() ? QStringLiteral("TIMER") : QStringLiteral("TIMER[%1]").arg(dims);
        ASSERT_TRUE(sim.conn
                        .exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, Style0, "
                                             "Description0) VALUES (?1, ?1, ?2, ?3, 'Decimal', 'the pump')"),
                              {name, scope, type})
                        .ok);
        TagRowsContext c{writer, scope, TypeChangeContext::none()};
        ASSERT_TRUE(SetRecordTag(c, RecordKind::Timer, name, QStringLiteral("TIMER"), dims, {}, {}, {}, {}).ok);
    }

    void alias(const QString &name, const QString &target, const QString &scope)
    {
        ASSERT_TRUE(sim.conn
                        .exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, AliasFor0, "
                                             "Basetag0) VALUES (?1, ?1, ?2, 'BOOL', ?3, ?3)"),
                              {name, scope, target})
                        .ok);
    }

    // Every row of the tag root in scope, level by level: path and sort key.
    QStringList rowsOf(const QString &root, const QString &scope)
    {
        QStringList out;
        const auto base = sim.conn.query(
            QStringLiteral("SELECT Tagname, DataType0, Style0, Description0 FROM Table00 WHERE Tagname = ? "
                           "AND ProgName0 = ?"),
            {root, scope});
        for (const auto &r : base.rows)
            out << QStringLiteral("0 %1 %2 %3 %4").arg(r[u"Tagname"], r[u"DataType0"], r[u"Style0"], r[u"Description0"]);
        for (int level = 1; level < kTagLevelCount; ++level) {
            const TagTable &t = tagTable(level);
            const auto rows = sim.conn.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? ORDER BY %4")
                                                 .arg(t.table, t.ancestorColumns.first(), t.column(u"ProgName"),
                                                      t.column(u"Name")),
                                             {root, scope});
            EXPECT_TRUE(rows.status.ok) << rows.status.error.toStdString();
            for (const auto &r : rows.rows) {
                out << QStringLiteral("%1 %2 | %3").arg(level).arg(r[t.pathColumn], r[t.column(u"Name")]);
            }
        }
        return out;
    }

    // The rows of root in scope written as if the tag were called as.
    QStringList rowsRenamed(const QString &root, const QString &scope, const QString &as)
    {
        QStringList out;
        for (QString line : rowsOf(root, scope)) {
            line.replace(QRegularExpression(QStringLiteral("(^\\d |\\| |[ \\[]|\\])") + QRegularExpression::escape(root)
                                            + QStringLiteral("(?=[ .\\[]|$)")),
                         QStringLiteral("\\1") + as);
            out << line;
        }
        return out;
    }

    std::int64_t count(const QString &sql, std::initializer_list<platform::db::Value> params = {})
    {
        const auto r = sim.conn.query(sql, params);
        EXPECT_TRUE(r.status.ok) << r.status.error.toStdString();
        return r.rows.empty() ? -1 : r.rows.front().at(0).toLongLong();
    }

    std::int64_t markerRows()
    {
        std::int64_t n = count(QStringLiteral("SELECT COUNT(*) FROM Table00 WHERE Tagname = ?"), {kCut});
        for (int level = 1; level < kTagLevelCount; ++level) {
            const TagTable &t = tagTable(level);
            n += count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.table, t.ancestorColumns.first()),
                       {kCut});
        }
        return n;
    }

    QString aliasOf(const QString &name)
    {
        const auto r = sim.conn.query(QStringLiteral("SELECT AliasFor0 FROM Table00 WHERE Tagname = ?"), {name});
        return r.rows.empty() ? QStringLiteral("<none>") : r.rows.front()[u"AliasFor0"];
    }
};

TEST(TagClipboard, CopyPastesNumberedCopiesWithRerootedCollapsedKeyedRows)
{
    ClipboardFixture f;
    f.sim.ProgTagsVisible = kProg;
    f.timer(u"T"_qs, kProg, u"4"_qs);
    // Same name in controller scope with other rows: never copied along.
    f.timer(u"T"_qs, kControllerScope);
    f.sim.HighestTagNo = 41;
    // The source shown expanded.
    for (int level = 0; level <= 4; ++level)
        ASSERT_TRUE(f.sim.conn.exec(QStringLiteral("UPDATE %1 SET %2 = '1'").arg(tagTable(level).table,
                                                                               tagTable(level).column(u"Clicked")))
                        .ok);
    ASSERT_TRUE(CopyTag(f.sim, u"  T "_qs, &f.views));
    EXPECT_EQ(TagNameToCopy(f.sim), u"T"_qs);

    const PasteResult first = PasteTag(f.sim, f.props, &f.views);
    ASSERT_TRUE(first.status.ok) << first.status.error.toStdString();
    EXPECT_EQ(first.pasted, u"T1"_qs);
    EXPECT_EQ(first.dataType, u"TIMER[4]"_qs);
    const PasteResult second = PasteTag(f.sim, f.props, &f.views);
    EXPECT_EQ(second.pasted, u"T2"_qs);
    EXPECT_EQ(TagNameToCopy(f.sim), u"T"_qs); // the clipboard stays

    const QStringList source = f.rowsOf(u"T"_qs, kProg);
    ASSERT_GT(source.size(), 5);
    EXPECT_EQ(f.rowsOf(u"T1"_qs, kProg), f.rowsRenamed(u"T"_qs, kProg, u"T1"_qs));
    EXPECT_EQ(f.rowsOf(u"T2"_qs, kProg), f.rowsRenamed(u"T"_qs, kProg, u"T2"_qs));
    // Keyed as every tag row is, and collapsed.
    EXPECT_TRUE(f.rowsOf(u"T1"_qs, kProg).contains(u"3 T1[3].PRE.5 | T1 T1[00003] T1[00003].PRE T1[00003].PRE.05"_qs));
    EXPECT_EQ(f.count(u"SELECT COUNT(*) FROM Table00 WHERE Tagname = 'T1' AND ifnull(Clicked0, '') <> ''"_qs), 0);
    for (int level = 1; level <= 4; ++level) {
        const TagTable &t = tagTable(level);
        EXPECT_EQ(f.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'T1' AND ifnull(%3, '') <> ''")
                              .arg(t.table, t.ancestorColumns.first(), t.column(u"Clicked"))),
                  0)
            << level;
    }
    EXPECT_EQ(f.count(u"SELECT TagNo FROM Table00 WHERE Tagname = 'T2'"_qs), 43);
    EXPECT_EQ(f.sim.HighestTagNo, 43);
    // Registered like any new tag.
    EXPECT_GE(f.sim.Tags.ListOfDTs.find(kProg, u"T1"_qs), 0);
    EXPECT_GE(f.sim.Tags.TimerT4.find(kProg, u"T2"_qs), 0);
    EXPECT_TRUE(f.sim.FileChgd);
    EXPECT_EQ(f.views.refreshes, 2);
}

TEST(TagClipboard, MemberRowsOfOtherScopesAreNotCopied)
{
    ClipboardFixture f;
    f.timer(u"Pump"_qs, kProg);
    f.timer(u"Pump"_qs, u"Other"_qs, u"2"_qs);
    f.sim.ProgTagsVisible = kProg;
    ASSERT_TRUE(CopyTag(f.sim, u"Pump"_qs, nullptr));
    f.sim.ProgTagsVisible = kControllerScope;
    const PasteResult pasted = PasteTag(f.sim, f.props, nullptr);
    EXPECT_EQ(pasted.pasted, u"Pump"_qs);
    EXPECT_EQ(f.rowsOf(u"Pump"_qs, kControllerScope), f.rowsRenamed(u"Pump"_qs, kProg, u"Pump"_qs));
}

TEST(TagClipboard, CutAndPasteMovesTheTagAndItsUsers)
{
    ClipboardFixture f;
    f.timer(u"Pump"_qs, kProg);
    f.alias(u"PumpDone"_qs, u"Pump.DN"_qs, kProg);
    f.sim.ProgTagsVisible = kProg;
    const QStringList before = f.rowsOf(u"Pump"_qs, kProg);

    ASSERT_TRUE(CutTag(f.sim, u"Pump"_qs, f.renamer, &f.views).ok);
    EXPECT_EQ(TagNameToCopy(f.sim), kCut);
    EXPECT_TRUE(f.rowsOf(u"Pump"_qs, kProg).isEmpty());
    EXPECT_EQ(f.rungText(), QStringLiteral("XIC(") + kCut + QStringLiteral(".DN)OTE(Out);"));

    f.sim.ProgTagsVisible = kControllerScope;
    const PasteResult pasted = PasteTag(f.sim, f.props, &f.views);
    ASSERT_TRUE(pasted.status.ok) << pasted.status.error.toStdString();
    EXPECT_EQ(pasted.pasted, u"Pump"_qs);
    EXPECT_EQ(f.rowsOf(u"Pump"_qs, kControllerScope), before);
    EXPECT_EQ(f.rungText(), u"XIC(Pump.DN)OTE(Out);"_qs);
    EXPECT_EQ(f.aliasOf(u"PumpDone"_qs), u"Pump.DN"_qs);
    EXPECT_GT(f.markerRows(), 0); // held for another paste

    EXPECT_EQ(PasteTag(f.sim, f.props, &f.views).pasted, u"Pump1"_qs);
    EXPECT_EQ(f.rungText(), u"XIC(Pump.DN)OTE(Out);"_qs); // the first paste keeps them

    // The save drops the held rows; the rungs keep the pasted name.
    ASSERT_TRUE(DiscardCutTag(f.sim, nullptr).ok);
    EXPECT_EQ(f.markerRows(), 0);
    EXPECT_EQ(f.rungText(), u"XIC(Pump.DN)OTE(Out);"_qs);
    EXPECT_EQ(f.rowsOf(u"Pump"_qs, kControllerScope), before);
}

TEST(TagClipboard, CutThenPasteInTheSameScopeRestoresTheTag)
{
    ClipboardFixture f;
    f.timer(u"Pump"_qs, kProg);
    f.sim.ProgTagsVisible = kProg;
    const QStringList before = f.rowsOf(u"Pump"_qs, kProg);
    ASSERT_TRUE(CutTag(f.sim, u"Pump"_qs, f.renamer, nullptr).ok);
    EXPECT_EQ(PasteTag(f.sim, f.props, nullptr).pasted, u"Pump"_qs);
    EXPECT_EQ(f.rowsOf(u"Pump"_qs, kProg), before);
    EXPECT_EQ(f.rungText(), u"XIC(Pump.DN)OTE(Out);"_qs);
}

TEST(TagClipboard, ACutTagDiscardedUnpastedGivesItsUsersTheHeldNameBack)
{
    // Discarded by a save, by the next Cut, or by a Copy.
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        ClipboardFixture f;
        f.timer(u"Pump"_qs, kProg);
        f.timer(u"Other"_qs, kProg);
        f.alias(u"PumpDone"_qs, u"Pump.DN"_qs, kProg);
        f.sim.ProgTagsVisible = kProg;
        ASSERT_TRUE(CutTag(f.sim, u"Pump"_qs, f.renamer, nullptr).ok);
        if (how == 0)
            ASSERT_TRUE(DiscardCutTag(f.sim, nullptr).ok);
        else if (how == 1)
            ASSERT_TRUE(CutTag(f.sim, u"Other"_qs, f.renamer, nullptr).ok);
        else
            ASSERT_TRUE(CopyTag(f.sim, u"Other"_qs, nullptr));
        EXPECT_EQ(f.rungText(), u"XIC(Pump.DN)OTE(Out);"_qs);
        EXPECT_EQ(f.aliasOf(u"PumpDone"_qs), u"Pump.DN"_qs);
        EXPECT_TRUE(f.rowsOf(u"Pump"_qs, kProg).isEmpty());
        if (how == 1) {
            EXPECT_EQ(PasteTag(f.sim, f.props, nullptr).pasted, u"Other"_qs); // the later cut is the one held
        } else if (how == 0) {
            EXPECT_EQ(f.markerRows(), 0);
            f.dialogs.expectBox(platform::kAppTitle, kNotFound);
            EXPECT_TRUE(PasteTag(f.sim, f.props, nullptr).pasted.isEmpty());
        }
    }
}

TEST(TagClipboard, ACopiedTagGoneBeforeThePasteIsNotFoundAndNothingIsWritten)
{
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed);
        ClipboardFixture f;
        f.timer(u"Pump"_qs, kProg);
        f.sim.ProgTagsVisible = kProg;
        ASSERT_TRUE(CopyTag(f.sim, u"Pump"_qs, nullptr));
        if (renamed) {
            ASSERT_TRUE(f.renamer.rename(kProg, u"Pump"_qs, u"Motor"_qs).ok);
        } else {
            QString name = u"Pump"_qs;
            ASSERT_TRUE(DelTag(f.sim, name, nullptr).ok);
        }
        const QStringList all = testing::dumpTagTable(f.sim.conn, 0) + testing::dumpTagTable(f.sim.conn, 1);
        f.dialogs.expectBox(platform::kAppTitle, kNotFound);
        const PasteResult result = PasteTag(f.sim, f.props, nullptr);
        EXPECT_FALSE(result.status.ok);
        EXPECT_TRUE(result.pasted.isEmpty());
        EXPECT_EQ(testing::dumpTagTable(f.sim.conn, 0) + testing::dumpTagTable(f.sim.conn, 1), all);
        EXPECT_EQ(f.dialogs.pending(), 0);
    }
}

// A member path is never cut; a copy holds it as it is, and its Paste finds
// no tag of that name and says so, writing nothing. An empty name and a
// module point are no copy at all.
TEST(TagClipboard, MemberPathsAreNotCutAndACopiedOneIsNotFoundAtThePaste)
{
    ClipboardFixture f;
    f.timer(u"Pump"_qs, kProg);
    f.timer(u"T"_qs, kProg, u"2"_qs);
    f.sim.ProgTagsVisible = kProg;
    ASSERT_TRUE(CutTag(f.sim, u"Pump"_qs, f.renamer, nullptr).ok);
    const std::int64_t held = f.markerRows();
    for (const QString &path : {u"T.PRE"_qs, u"T[1]"_qs, u"T[1].DN"_qs, u"  "_qs, u"Local:1:I"_qs}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(CutTag(f.sim, path, f.renamer, nullptr).ok);
        EXPECT_EQ(f.markerRows(), held);
        EXPECT_EQ(TagNameToCopy(f.sim), kCut);
    }
    for (const QString &path : {u"  "_qs, u"Local:1:I"_qs, u"Local:1:I.Data.3"_qs}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(CopyTag(f.sim, path, nullptr));
        EXPECT_EQ(f.markerRows(), held);
        EXPECT_EQ(TagNameToCopy(f.sim), kCut);
    }
    EXPECT_EQ(PasteTag(f.sim, f.props, nullptr).pasted, u"Pump"_qs);

    for (const QString &path : {u"T.PRE"_qs, u"T[1]"_qs, u"Grid[0,1]"_qs}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(CopyTag(f.sim, u" "_qs + path, nullptr));
        EXPECT_EQ(f.markerRows(), 0) << "the cut tag is discarded by the copy";
        EXPECT_EQ(TagNameToCopy(f.sim), path);
        const QStringList all = testing::dumpTagTable(f.sim.conn, 0) + testing::dumpTagTable(f.sim.conn, 1);
        f.dialogs.expectBox(platform::kAppTitle, kNotFound);
        const PasteResult result = PasteTag(f.sim, f.props, nullptr);
        EXPECT_FALSE(result.status.ok);
        EXPECT_TRUE(result.pasted.isEmpty());
        EXPECT_EQ(testing::dumpTagTable(f.sim.conn, 0) + testing::dumpTagTable(f.sim.conn, 1), all);
        EXPECT_EQ(f.dialogs.pending(), 0);
    }
}

TEST(TagClipboard, APasteThatFailsHalfWayWritesNothing)
{
    ClipboardFixture f;
    f.timer(u"Pump"_qs, kProg, u"2"_qs);
    f.sim.ProgTagsVisible = kProg;
    ASSERT_TRUE(CopyTag(f.sim, u"Pump"_qs, nullptr));
    ASSERT_TRUE(f.sim.conn.exec(u"DROP TABLE Table03"_qs).ok);
    const std::int64_t highest = f.sim.HighestTagNo;
    f.dialogs.expectBoxContaining(platform::kAppTitle, u"Table03"_qs);
    const PasteResult result = PasteTag(f.sim, f.props, nullptr);
    EXPECT_FALSE(result.status.ok);
    EXPECT_EQ(f.count(u"SELECT COUNT(*) FROM Table00 WHERE Tagname = 'Pump1'"_qs), 0);
    EXPECT_EQ(f.count(u"SELECT COUNT(*) FROM Table01 WHERE PrevCol0 = 'Pump1'"_qs), 0);
    EXPECT_EQ(f.sim.HighestTagNo, highest);
    EXPECT_LT(f.sim.Tags.ListOfDTs.find(kProg, u"Pump1"_qs), 0);
}

TEST(TagClipboard, AHeldNameTheNameRuleRefusesIsNotPasted)
{
    ClipboardFixture f;
    f.sim.TagClip.held = TagClipboard::Held::Copied;
    f.sim.TagClip.scope = kProg;
    f.sim.TagClip.name = u"Bad_"_qs;
    f.sim.ProgTagsVisible = kProg;
    ASSERT_TRUE(f.sim.conn
                    .exec(u"INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0) VALUES ('Bad_', 'Bad_', ?, "
                          "'DINT')"_qs,
                          {kProg})
                    .ok);
    f.dialogs.expectBoxContaining(u"New Tag"_qs, u"Bad_"_qs);
    EXPECT_TRUE(PasteTag(f.sim, f.props, nullptr).pasted.isEmpty());
    EXPECT_EQ(f.count(u"SELECT COUNT(*) FROM Table00"_qs), 1);
}

// The staging records a deleted tag leaves: its block goes, the rest keep
// their order.
TEST(DelFromTagData, RemovesTheTagsBlockFromBothArrays)
{
    struct Case {
        const char *name;
        QStringList after; // names (members "-") left, without record 0 and the spare
    } cases[] = {
        {"Last", {u"First"_qs, u"-"_qs, u"Mid"_qs, u"-"_qs, u"-"_qs}},
        {"Mid", {u"First"_qs, u"-"_qs, u"Last"_qs, u"-"_qs}},
        {"First", {u"Mid"_qs, u"-"_qs, u"-"_qs, u"Last"_qs, u"-"_qs}},
        {"mid", {u"First"_qs, u"-"_qs, u"Mid"_qs, u"-"_qs, u"-"_qs, u"Last"_qs, u"-"_qs}},
        {"Nowhere", {u"First"_qs, u"-"_qs, u"Mid"_qs, u"-"_qs, u"-"_qs, u"Last"_qs, u"-"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StagingRecords records;
        int n = 0;
        for (const QString &name : {u"First"_qs, u""_qs, u"Mid"_qs, u""_qs, u""_qs, u"Last"_qs, u""_qs}) {
            const std::size_t i = records.grow();
            records.TagData[i].Name = name;
            records.TagData[i].Description = records.TagData2[i].Index = QString::number(++n);
        }
        records.grow(); // the spare
        DelFromTagData(records, QString::fromLatin1(c.name));
        ASSERT_EQ(records.TagData.size(), records.TagData2.size());
        QStringList left;
        for (std::size_t i = 1; i + 1 < records.TagData.size(); ++i) {
            left << (records.TagData[i].Name.isEmpty() ? u"-"_qs : records.TagData[i].Name);
            EXPECT_EQ(records.TagData[i].Description, records.TagData2[i].Index); // still paired
        }
        EXPECT_EQ(left, c.after);
        EXPECT_TRUE(records.TagData.back().Name.isEmpty());
    }
}

// A paste copies the held tag's rows level by level; each level's rows are
// found through an index, never by reading every row of the scope.
TEST(TagClipboardRows, TheHeldTagsRowsAreFoundThroughAnIndex)
{
    ClipboardFixture f;
    for (const QString &sql : CopyMemberRowsStatementTexts())
        testing::expectLookupByIndex(f.sim.conn, sql);
}

} // namespace
} // namespace varnholt
