// A staging record's rare texts read back exactly as they were set (a null
// text stays null, an empty one empty), copies are their own, and an element
// record, which sets none of them, takes at most two thirds of what a record
// of plain texts took.

#include "simulator/state/stagingrecords.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(RareText, ReadsBackWhatWasSet)
{
    struct Case {
        const char *name;
        QString set;
        bool null;
        bool empty;
    };
    for (const Case &c : {Case{"never set", QString(), true, true}, Case{"empty", QStringLiteral(""), false, true},
                          Case{"a text", QStringLiteral("Alias"), false, false}}) {
        SCOPED_TRACE(c.name);
        RareText text;
        text = c.set;
        EXPECT_EQ(text.isNull(), c.null);
        EXPECT_EQ(text.isEmpty(), c.empty);
        EXPECT_EQ(text.get().isNull(), c.set.isNull());
        EXPECT_EQ(text.get(), c.set);
        EXPECT_TRUE(text == c.set);
        EXPECT_FALSE(text != c.set);
        const RareText copy = text;
        EXPECT_EQ(copy.isNull(), c.null);
        EXPECT_EQ(copy.get(), c.set);
    }
}

TEST(RareText, CopiesAndAppendsAreItsOwn)
{
    RareText a = QStringLiteral("`%`#");
    RareText b = a;
    b += QStringLiteral("x");
    EXPECT_EQ(a.get(), u"`%`#");
    EXPECT_EQ(b.get(), u"`%`#x");
    a = QString();
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(b.get(), u"`%`#x");
    RareText c;
    c += QStringLiteral("y");
    EXPECT_EQ(c.get(), u"y");
}

TEST(StagingRecords, AnElementRecordStaysSmall)
{
    // A record of plain texts: 13 and 14 of them and the comment pairs.
    constexpr std::size_t kPlainTexts = (13 + 14) * sizeof(QString) + sizeof(std::vector<std::pair<QString, QString>>);
    // At most two thirds of them: the tag attributes kept for the save
    // (KeptAttributes) take one pointer more and reach that bound.
    EXPECT_LE(sizeof(TagDataRecord) + sizeof(TagData2Record), kPlainTexts * 2 / 3);
}

// Each record as "name|depth|index|member", in the order given.
QStringList recordTexts(const StagingRecords &s)
{
    QStringList out;
    s.visit([&](const TagDataRecord &t, const TagData2Record &u) {
        out << QStringList{t.Name, t.Depth, u.Index, u.MemberName}.join(u'|');
        return true;
    });
    return out;
}

// An element run stands for its records after the last record of its tag's
// block: before the next tag, before the spare at the end. visit() hands
// them out in that place, expand() makes them records there, and a copy of
// the records copies the runs.
TEST(StagingRecords, AnElementRunStandsForItsRecordsInItsTagsPlace)
{
    StagingRecords s;
    s.grow(); // record 0 is never a tag
    const auto tag = [&](const char *name) {
        const std::size_t r = s.upperBound();
        s.TagData[r].Name = QString::fromLatin1(name);
        s.grow();
        return r;
    };
    const std::size_t a = tag("A");
    const std::size_t given = s.upperBound();
    s.TagData[given].Depth = QStringLiteral("UDTMember2");
    s.TagData2[given].Index = QStringLiteral("[0,1]");
    s.grow();
    ElementRun grid; // the elements of a TIMER[2,2] but the one given, with a member each
    grid.sizes = {2, 2};
    grid.numbers = {0, 3};
    grid.elementDepth = QStringLiteral("UDTMember2");
    grid.memberDepth = QStringLiteral("UDTMember3");
    grid.members.resize(1);
    grid.members[0].MemberName = QStringLiteral("PRE");
    s.TagData[a].Run = grid;
    tag("B");
    const std::size_t c = tag("C");
    ElementRun list; // the last tag's, before the spare
    list.sizes = {3};
    list.numbers = {1, 2};
    list.elementDepth = QStringLiteral("UDTMember2");
    s.TagData[c].Run = list;

    const QStringList expected = {"|||",
                                  "A|||",
                                  "|UDTMember2|[0,1]|",
                                  "|UDTMember2|[0,0]|",
                                  "|UDTMember3||PRE",
                                  "|UDTMember2|[1,1]|",
                                  "|UDTMember3||PRE",
                                  "B|||",
                                  "C|||",
                                  "|UDTMember2|[1]|",
                                  "|UDTMember2|[2]|",
                                  "|||"};
    EXPECT_EQ(recordTexts(s), expected);
    EXPECT_TRUE(s.hasRuns());

    StagingRecords copy = s;
    copy.expand();
    EXPECT_FALSE(copy.hasRuns());
    ASSERT_EQ(copy.size(), std::size_t(expected.size()));
    EXPECT_EQ(recordTexts(copy), expected);
    EXPECT_EQ(copy.TagData2[4].MemberName, u"PRE");
    EXPECT_EQ(copy.TagData[11].Name, QString()) << "the spare stays last";
    // The runs of the records copied from are their own.
    EXPECT_TRUE(s.hasRuns());
    EXPECT_EQ(recordTexts(s), expected);

    // A visit that answers false ends the walk there, inside a run too.
    int seen = 0;
    EXPECT_FALSE(s.visit([&](const TagDataRecord &, const TagData2Record &) { return ++seen < 5; }));
    EXPECT_EQ(seen, 5);
}

// A run of elements the file gave values for makes each record with its
// own value, the element's and then its members', a member's in place of
// the one its template holds.
TEST(StagingRecords, AValuedRunGivesEachRecordItsOwnValue)
{
    StagingRecords s;
    s.grow();
    const std::size_t r = s.upperBound();
    s.TagData[r].Name = QStringLiteral("T");
    s.grow();
    ElementRun run;
    run.sizes = {3};
    run.numbers = {2, 0};
    run.elementDepth = QStringLiteral("UDTMember2");
    run.memberDepth = QStringLiteral("UDTMember3");
    run.members.resize(2);
    run.members[0].MemberName = QStringLiteral("PRE");
    run.members[0].Value = QStringLiteral("template");
    run.members[1].MemberName = QStringLiteral("DN");
    run.values = {QString(), QStringLiteral("500"), QStringLiteral("1"), QString(), QStringLiteral("0"), QStringLiteral("0")};
    s.TagData[r].Run = run;
    QStringList seen;
    s.visit([&](const TagDataRecord &, const TagData2Record &u) {
        if (!u.Index.isEmpty() || !u.MemberName.isEmpty())
            seen << u.Index + u.MemberName + u'=' + u.Value + (u.Value.isNull() ? "(null)" : "");
        return true;
    });
    EXPECT_EQ(seen, (QStringList{"[2]=(null)", "PRE=500", "DN=1", "[0]=(null)", "PRE=0", "DN=0"}));
    StagingRecords copy = s;
    copy.expand();
    EXPECT_EQ(copy.TagData2[r + 2].Value, u"500");
    EXPECT_EQ(copy.TagData2[r + 5].Value, u"0");
}

} // namespace
} // namespace varnholt
