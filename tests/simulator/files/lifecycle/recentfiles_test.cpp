/*
 * Checks that the list of recent projects agrees in three places: the list file,
 * LifecycleState::RecentFiles and the items of the File menu. readRecentList() fills the state
 * from the file at start-up; updateRecentList() puts a path at the front, writes the file and
 * rebuilds the menu. recentCaptions() and splitRecentText() are tested on plain values, without a
 * file. The other tests work in a temporary folder of their own.
 */
#include "simulator/files/lifecycle/recentfiles.h"
#include "tests/support/tempfolder.h"

#include <QFile>

#include <unistd.h>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// The keys of items are menu positions: entries begin at 17, and exitIndex is where Exit ends up
// behind them. An empty text is not the same as nullptr, since it makes a list file with nothing
// in it.
struct StartUpCase {
    const char *name;
    const char *text; // nullptr: no list file
    QStringList entries;
    QMap<int, QString> items;
    int exitIndex;
};

TEST(RecentFiles, StartUpReadsTheListIntoTheFileMenu)
{
    // Only a line closed by CR LF becomes an entry. Three entries take 17 to 19, the separator 20
    // and Exit 21. The unclosed Lab2 line is no entry but still uses up position 18, so the
    // separator is at 19. Without a list file there is no separator, and Exit takes 17 itself.
    const StartUpCase cases[] = {
        {"three entries", "/labs/Lab1.V5X\r\n/labs/Lab2.V5X\r\n/labs/x/Lab3.V5X\r\n\r\n",
         {"/labs/Lab1.V5X", "/labs/Lab2.V5X", "/labs/x/Lab3.V5X"},
         {{17, "&1 Lab1.V5X"}, {18, "&2 Lab2.V5X"}, {19, "&3 Lab3.V5X"}, {20, "-"}, {21, "E&xit"}},
         21},
        {"last line without line end", "/labs/Lab1.V5X\r\n/labs/Lab2.V5X",
         {"/labs/Lab1.V5X"},
         {{17, "&1 Lab1.V5X"}, {19, "-"}, {20, "E&xit"}},
         20},
        {"empty file", "", {}, {{18, "-"}, {19, "E&xit"}}, 19},
        {"only CR LF", "\r\n", {""}, {{17, "&1 "}, {18, "-"}, {19, "E&xit"}}, 19},
        {"blanks around the text", "  /labs/A.V5X\r\n  ", {"/labs/A.V5X"},
         {{17, "&1 A.V5X"}, {18, "-"}, {19, "E&xit"}}, 19},
        {"no list file", nullptr, {}, {{17, "E&xit"}}, 17},
    };
    for (const StartUpCase &c : cases) {
        // Each case gets a new folder, so the last one, without a list file, cannot find the file
        // of the case before.
        testsupport::TempFolder tmp;
        const QString list = tmp.filePath(kRecentListFile);
        if (c.text)
            tmp.writeFile(kRecentListFile, c.text);
        LifecycleState state;
        // A missing list file is not an error: ok is true in that case too.
        EXPECT_TRUE(readRecentList(state, list).ok) << c.name;
        EXPECT_EQ(state.RecentFiles, c.entries) << c.name;
        EXPECT_EQ(state.Menu.items, c.items) << c.name;
        EXPECT_EQ(state.Menu.ExitItemIndex, c.exitIndex) << c.name;
    }
}

// A caption is "&", the number, a blank and the file name: no folder, also
// where two entries share a name.
TEST(RecentFiles, CaptionsShowTheNumberAndTheFileNameOnly)
{
    // Captions are numbered by place in the list and keep the letter case of the path.
    const struct {
        const char *name;
        QStringList entries;
        QStringList captions;
    } cases[] = {
        {"different names", {"/l/A.V5X", "/l/B.V5X"}, {"&1 A.V5X", "&2 B.V5X"}},
        {"one name in two folders", {"/l/Week1/Mixer.V5X", "/l/Week2/Mixer.V5X", "/l/Tank.V5X"},
         {"&1 Mixer.V5X", "&2 Mixer.V5X", "&3 Tank.V5X"}},
        {"the name in another case", {"/l/x/mixer.v5x", "/l/y/Mixer.V5X"}, {"&1 mixer.v5x", "&2 Mixer.V5X"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(recentCaptions(c.entries), c.captions) << c.name;
}

TEST(RecentFiles, StartUpHoldsAtMostTenEntries)
{
    QString text;
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("/labs/P%1.V5X\r\n").arg(i);
    // Reading holds more than an update keeps: twelve lines are cut to kRecentHeld here, while
    // updateRecentList() stops at the smaller kRecentWritten.
    EXPECT_EQ(splitRecentText(text).entries.size(), kRecentHeld);
}

// The state lives through all the updates of one test, as it would in a running program.
class RecentUpdates : public ::testing::Test {
protected:
    QString list() const { return tmp.filePath(kRecentListFile); }
    QString text() const { return QString::fromUtf8(tmp.readFile(kRecentListFile)); }
    // Ignoring case and closing the file with an extra line end is what an open does; a test
    // passes Exact to compare as Save As does.
    void open(const QString &path, RecentCompare compare = RecentCompare::IgnoreCase)
    {
        EXPECT_TRUE(updateRecentList(state, list(), path, compare, RecentEnd::ClosingLineEnd).ok);
    }

    testsupport::TempFolder tmp;
    LifecycleState state;
};

// The list's first entry is captioned with its whole path; the menu rebuilt
// by the next update captions every entry with its file name. An open ends
// the file with one more line end, a Save As ends each entry with one.
TEST_F(RecentUpdates, TheFirstEntryMakesTheFileWithItsWholePath)
{
    const struct {
        const char *name;
        RecentEnd end;
        QString first;
        QString second;
    } cases[] = {
        {"open", RecentEnd::ClosingLineEnd, "/labs/Lab1.V5X\r\n\r\n", "/labs/Lab2.V5X\r\n/labs/Lab1.V5X\r\n\r\n"},
        {"save as", RecentEnd::EntriesOnly, "/labs/Lab1.V5X\r\n", "/labs/Lab2.V5X\r\n/labs/Lab1.V5X\r\n"},
    };
    for (const auto &c : cases) {
        // Only the file is removed; state still holds the two entries of the case before. That the
        // next update starts again with one entry shows that it builds on the file, not on
        // RecentFiles.
        QFile::remove(list());
        EXPECT_TRUE(updateRecentList(state, list(), "/labs/Lab1.V5X", RecentCompare::Exact, c.end).ok);
        EXPECT_EQ(text(), c.first) << c.name;
        // The whole map is compared, so an item left over from a longer menu, such as Exit at 20,
        // would fail here.
        EXPECT_EQ(state.Menu.items, (QMap<int, QString>{{17, "&1 /labs/Lab1.V5X"}, {18, "-"}, {19, "E&xit"}}))
            << c.name;
        EXPECT_EQ(state.Menu.ExitItemIndex, 19) << c.name;
        EXPECT_TRUE(updateRecentList(state, list(), "/labs/Lab2.V5X", RecentCompare::Exact, c.end).ok);
        EXPECT_EQ(text(), c.second) << c.name;
        EXPECT_EQ(state.Menu.items.value(17), "&1 Lab2.V5X") << c.name;
        EXPECT_EQ(state.Menu.items.value(18), "&2 Lab1.V5X") << c.name;
        EXPECT_EQ(state.Menu.ExitItemIndex, 20) << c.name;
        // Read back at start-up, both forms give the same menu.
        LifecycleState later;
        EXPECT_TRUE(readRecentList(later, list()).ok);
        EXPECT_EQ(later.Menu.items, state.Menu.items) << c.name;
    }
}

TEST_F(RecentUpdates, AnEntryOpenedAgainMovesToTheFront)
{
    for (const char *p : {"/l/A.V5X", "/l/B.V5X", "/l/C.V5X"})
        open(p);
    // The list was C, B, A. The path matches A but for its case, so that entry goes and the new
    // spelling takes the front.
    open("/l/a.v5x");
    EXPECT_EQ(state.RecentFiles, (QStringList{"/l/a.v5x", "/l/C.V5X", "/l/B.V5X"}));
    // Save As compares exactly: a path differing in case is a second entry.
    open("/l/c.v5x", RecentCompare::Exact);
    EXPECT_EQ(state.RecentFiles, (QStringList{"/l/c.v5x", "/l/a.v5x", "/l/C.V5X", "/l/B.V5X"}));
}

TEST_F(RecentUpdates, TheNinthProjectDropsTheOldest)
{
    for (int i = 1; i <= 9; ++i)
        open(QStringLiteral("/l/P%1.V5X").arg(i));
    EXPECT_EQ(state.RecentFiles.size(), kRecentWritten);
    EXPECT_EQ(state.RecentFiles.first(), "/l/P9.V5X");
    EXPECT_EQ(state.RecentFiles.last(), "/l/P2.V5X");
    // Each of the eight entries, P9 down to P2, ends in CR LF, and the closing line end makes
    // nine.
    EXPECT_EQ(text().count("\r\n"), kRecentWritten + 1);
    // Eight entries take 17 to 24 and the separator 25, which puts Exit at 26.
    EXPECT_EQ(state.Menu.ExitItemIndex, 18 + kRecentWritten);
}

TEST_F(RecentUpdates, AListThatCannotBeWrittenIsReportedAndTheMenuStillFollows)
{
    tmp.writeFile(kRecentListFile, "/l/A.V5X\r\n\r\n");
    // The folder loses its write permission, not the list file, so the failure expected below
    // depends on the update having to create a file in that folder.
    QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const RecentUpdate update = updateRecentList(state, list(), "/l/B.V5X", RecentCompare::Exact, RecentEnd::EntriesOnly);
    // Given back before the checks, so that the temporary folder can be removed even when one of
    // them fails.
    QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Root is not held back by folder permissions, so for root the write may succeed and only the
    // entries are checked.
    if (::geteuid() != 0) {
        EXPECT_FALSE(update.ok);
        EXPECT_FALSE(update.error.isEmpty());
    }
    EXPECT_EQ(state.RecentFiles, (QStringList{"/l/B.V5X", "/l/A.V5X"}));
}

TEST_F(RecentUpdates, AListTooLargeToBeAListIsReportedAndLeftAsItIs)
{
    // One byte over the limit, the smallest size that must be refused.
    const QByteArray huge(kMaxRecentListBytes + 1, 'x');
    tmp.writeFile(kRecentListFile, huge);
    const RecentUpdate update = updateRecentList(state, list(), "/l/B.V5X", RecentCompare::Exact, RecentEnd::EntriesOnly);
    EXPECT_FALSE(update.ok);
    EXPECT_TRUE(update.error.contains(u'\'' + list() + QStringLiteral("' is larger than"))) << update.error.toStdString();
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole oversized text.
    EXPECT_TRUE(tmp.readFile(kRecentListFile) == huge);
    // Nothing was taken from the refused file, so the new path is the only entry.
    EXPECT_EQ(state.RecentFiles, QStringList{"/l/B.V5X"});
}

} // namespace
} // namespace varnholt
