#include "viewer/core/history.h"
#include "viewer/core/index.h"
#include "viewer/core/lists.h"
#include "viewer/core/search.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace morvend {
namespace {

const QString kFixtureFolder = QStringLiteral(VIEWER_FIXTURE_FOLDER);

PageTable samplePages()
{
    const ListFileRead read = readListFile(kFixtureFolder + "/files.mv2");
    EXPECT_FALSE(read.missing);
    return readPageTable(read.lines.lines);
}

WordTable sampleWords()
{
    const ListFileRead read = readListFile(kFixtureFolder + "/words.mv2");
    EXPECT_FALSE(read.missing);
    return readWordTable(read.lines.lines);
}

TEST(ListReader, LineEndsAndEncodings)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},               // no final line end: the rest is the last line
        {"a\nb\n", {"a", "b"}},               // LF only
        {"a\rb\r\nc", {"a", "b", "c"}},       // a stray CR ends a line too
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},   // a blank line takes a number
        {"", {}},
        {"caf\xc3\xa9\r\ncaf\xe9\r\n", {QString::fromUtf8("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9")}},
    };
    for (const Case &c : cases) {
        const ListLines read = splitListLines(c.bytes);
        EXPECT_EQ(read.lines, c.lines) << c.bytes.toStdString();
        EXPECT_FALSE(read.overLimit);
    }
}

TEST(ListReader, TheLimitKeepsTwelveThousandLinesAndSaysSo)
{
    QByteArray bytes;
    for (int i = 1; i <= kListLimit + 1; ++i)
        bytes += QByteArray::number(i) + "\tp" + QByteArray::number(i) + ".mv2\tT\r\n";
    const ListLines read = splitListLines(bytes);
    EXPECT_TRUE(read.overLimit);
    ASSERT_EQ(read.lines.size(), kListLimit);
    EXPECT_EQ(read.lines.last(), "12000\tp12000.mv2\tT");
    // Exactly the limit is no overflow.
    EXPECT_FALSE(splitListLines(bytes.left(bytes.lastIndexOf("\r\n12001") + 2)).overLimit);
    EXPECT_EQ(limitMessage(ListFile::Pages), "Too many files!");
    EXPECT_EQ(limitMessage(ListFile::Words), "Too many words!");
    EXPECT_EQ(limitMessage(ListFile::History), "Too many History entries!");
}

TEST(ListReader, PageListKeepsLineNumbersAndEndsAtABadNumber)
{
    const PageTable pages = readPageTable({"1\ta.mv2\tA", "", "7\tc.mv2\tC\twith\ttabs", "4\tonly-one-tab",
                                           "x\te.mv2\tE", "6\tf.mv2\tF"});
    EXPECT_FALSE(pages.complete);
    ASSERT_EQ(pages.lastPage(), 4) << "the letter ends the list at line 5";
    EXPECT_EQ(pages.name(1), "a.mv2");
    EXPECT_EQ(pages.name(2), "") << "a blank line still takes its number";
    EXPECT_EQ(pages.name(3), "c.mv2") << "line 3 holding 7 is page 3";
    EXPECT_EQ(pages.title(3), "C\twith\ttabs");
    EXPECT_EQ(pages.name(4), "");
    EXPECT_EQ(pages.name(0), "");
    EXPECT_EQ(pages.name(5), "");
    EXPECT_TRUE(readPageTable({"1\ta.mv2\tA"}).complete);
    EXPECT_FALSE(readPageTable({"40000\ta.mv2\tA"}).complete) << "past the 16-bit range";
}

TEST(ListReader, WordListAndPageNumbers)
{
    const WordTable words = readWordTable({"motor\t2\t5\t", "seal", " coil\t3\t"});
    EXPECT_EQ(words.words, (QVector<QString>{"", "motor", "", " coil"}));
    EXPECT_EQ(words.pageTexts.at(1), "2\t5\t");
    EXPECT_EQ(pageNumbers("2\t5\t"), (QVector<int>{2, 5}));
    EXPECT_EQ(pageNumbers("2\t5"), (QVector<int>{2, 5})) << "the last number without its TAB still counts";
    EXPECT_EQ(pageNumbers("2\tx\t\t5\t"), (QVector<int>{2, 5}));
    EXPECT_TRUE(pageNumbers("").isEmpty());
}

TEST(ListReader, MissingAndEmptyFiles)
{
    testsupport::TempFolder folder;
    EXPECT_TRUE(readListFile(folder.path() + "/history.mv2").missing);
    folder.writeFile("history.mv2", "");
    const ListFileRead empty = readListFile(folder.path() + "/history.mv2");
    EXPECT_FALSE(empty.missing);
    EXPECT_TRUE(empty.lines.lines.isEmpty());
}

TEST(FullTextSearch, OnTheSampleLists)
{
    const PageTable pages = samplePages();
    const WordTable words = sampleWords();
    auto titles = [&](const QString &text) {
        const auto result = fullTextSearch(text, pages, words);
        return result ? result->lines : QStringList{"<nothing>"};
    };
    // " motor" (page 2), motion (8), motor (2 again, then 5).
    EXPECT_EQ(titles("mot"), (QStringList{" Normally open contacts", " Module 6: Timers on the rung",
                                          " Review of module 5"}));
    EXPECT_EQ(titles("MOTOR"), titles("motor"));
    EXPECT_EQ(titles("motor"), (QStringList{" Normally open contacts", " Review of module 5"}));
    EXPECT_EQ(titles("motor starter"), titles("motor  starter"));
    EXPECT_EQ(titles("motor starter"), titles("motor starter coil"));
    EXPECT_EQ(titles("ladder motion"), QStringList{" Module 6: Timers on the rung"});
    EXPECT_EQ(titles("zebra"), QStringList{});
    EXPECT_EQ(titles("   "), QStringList{"<nothing>"}) << "spaces only change nothing";
    EXPECT_EQ(titles(""), QStringList{"<nothing>"});
    // The timer line names pages 0, 99 and 12001 too: unknown, skipped, not counted.
    EXPECT_EQ(titles("timer"), QStringList{" Module 6: Timers on the rung"});
    EXPECT_EQ(fullTextSearch("timer", pages, words)->found, "Found:  1 pages");
    EXPECT_EQ(fullTextSearch("zebra", pages, words)->found, "Found:  0 pages");
    EXPECT_EQ(fullTextSearch("motor", pages, words)->files, (QStringList{"pl050203.mv2", "rev05.mv2"}));
}

TEST(FullTextSearch, TwelveThousandWordsListEachPageOnce)
{
    PageTable pages;
    WordTable words;
    for (int i = 1; i <= kListLimit; ++i) {
        pages.names << QStringLiteral("p%1.mv2").arg(i);
        pages.titles << QStringLiteral("Page %1").arg(i);
        words.words << QStringLiteral("word%1").arg(i);
        words.pageTexts << QStringLiteral("%1\t%2\t").arg(i).arg(kListLimit + 1 - i);
    }
    const auto result = fullTextSearch("word", pages, words);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->files.size(), kListLimit) << "every page once, though each is reached twice";
    EXPECT_EQ(result->files.first(), "p1.mv2");
}

TEST(IndexFilter, OnTheSampleWordList)
{
    const QVector<QString> words = sampleWords().words;
    auto listed = [&](const QString &text) { return filterWords(text, words).lines; };
    const QStringList all = listed("");
    EXPECT_EQ(all.first(), "  motor") << "the leading-space word is listed for an empty filter";
    EXPECT_FALSE(all.contains(" ")) << "a line without TAB stores no word";
    EXPECT_EQ(listed("m"), (QStringList{" motion", " motor"}));
    EXPECT_EQ(listed("mo"), (QStringList{" motion", " motor"}));
    EXPECT_EQ(listed("mot"), listed("MOT"));
    EXPECT_EQ(listed("co  "), listed("co")) << "trailing spaces change nothing";
    EXPECT_EQ(listed("   "), all);
    EXPECT_EQ(filterWords("coil", words).found, "Found:  1 words");
    EXPECT_EQ(filterWords("zz", words).found, "Found:  0 words");
}

TEST(HistoryRebuild, VisitsInOrderByWholeName)
{
    const PageTable pages = readPageTable({"1\tpl050203.mv2\tContacts", "2\t50203.mv2\tShort", "3\t0203.mv2\tShorter",
                                           "", "5\trev05.mv2\tReview"});
    struct Case {
        const char *what;
        QStringList records;
        QStringList lines;
        QStringList files;
    };
    const Case cases[] = {
        {"three visits, visit order",
         {"\"pl050203.mv2\"", "\"rev05.mv2\"", "\"pl050203.mv2\"", "\"pl050203.mv2\""},
         {"Contacts", "Review", "Contacts", "Contacts"},
         {"pl050203.mv2", "rev05.mv2", "pl050203.mv2", "pl050203.mv2"}},
        {"a page not in the list is left out", {"\"gone.mv2\"", "\"rev05.mv2\""}, {"Review"}, {"rev05.mv2"}},
        {"letter case ignored", {"\"PL050203.MV2\""}, {"Contacts"}, {"pl050203.mv2"}},
        {"no contained shorter names", {"\"pl050203.mv2\""}, {"Contacts"}, {"pl050203.mv2"}},
        {"blank records skipped", {"  ", "\"50203.mv2\""}, {"Short"}, {"50203.mv2"}},
        {"pages after a blank line of the list still match", {"\"rev05.mv2\""}, {"Review"}, {"rev05.mv2"}},
    };
    for (const Case &c : cases) {
        HistoryList list;
        EXPECT_FALSE(list.load(c.records, &pages)) << c.what;
        EXPECT_EQ(list.lines(), c.lines) << c.what;
        QStringList files;
        for (int i = 0; i < list.lines().size(); ++i)
            files << list.pageOf(i);
        EXPECT_EQ(files, c.files) << c.what;
    }
}

TEST(HistoryRebuild, WithoutAPageListTheOldLinesStayAndTheRecordsFollow)
{
    const PageTable pages = readPageTable({"1\ta.mv2\tA"});
    HistoryList list;
    EXPECT_FALSE(list.load({"\"a.mv2\""}, &pages));
    EXPECT_FALSE(list.load({"\"a.mv2\"", "\"b.mv2\""}, nullptr));
    EXPECT_EQ(list.lines(), (QStringList{"A", "\"a.mv2\"", "\"b.mv2\""}));
    EXPECT_EQ(list.pageOf(0), "a.mv2");
    EXPECT_EQ(list.pageOf(1), "") << "a raw record opens nothing";
    EXPECT_FALSE(list.load({"\"a.mv2\"", "\"a.mv2\""}, &pages));

    // Old lines and raw records together stop at the limit, which is told.
    QStringList many;
    for (int i = 0; i < kListLimit - 1; ++i)
        many << "\"x.mv2\"";
    HistoryList full;
    EXPECT_FALSE(full.load(many, nullptr)) << "one line short of the limit";
    EXPECT_TRUE(full.load({"\"y.mv2\"", "\"z.mv2\""}, nullptr));
    EXPECT_EQ(full.lines().size(), kListLimit);
    EXPECT_EQ(full.lines().last(), "\"y.mv2\"");
    EXPECT_EQ(list.lines(), (QStringList{"A", "A"})) << "a rebuild keeps nothing of before";
}

TEST(HistoryRebuild, TwelveThousandRecordsAgainstTwelveThousandPages)
{
    QStringList lines;
    QStringList records;
    for (int i = 1; i <= kListLimit; ++i) {
        lines << QStringLiteral("%1\tp%1.mv2\tPage %1").arg(i);
        records << QStringLiteral("\"p%1.mv2\"").arg(kListLimit + 1 - i);
    }
    const PageTable pages = readPageTable(lines);
    HistoryList list;
    EXPECT_FALSE(list.load(records, &pages));
    EXPECT_EQ(list.lines().size(), kListLimit);
    EXPECT_EQ(list.lines().first(), "Page 12000");
    EXPECT_EQ(list.pageOf(kListLimit - 1), "p1.mv2");
}

} // namespace
} // namespace morvend
