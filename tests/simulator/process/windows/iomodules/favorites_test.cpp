// The favourites file: its line layout, the reader's tolerance of hand-edited
// files, the list order, Add and Remove, and failed writes.

#include "simulator/process/windows/iomodules/favorites.h"

#include "simulator/state/simulator.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

using namespace varnholt::iomodules;
using testsupport::TempFolder;

namespace {

// Runs FavoritesStore on a real Favorite.txt in a temporary folder and compares both the bytes on
// disk and the list in memory. A typical test writes the file, builds a store with storeIn(),
// calls load(), changes something and reads the file back. The tests of remove() load first, while
// several call add() on a store that was never loaded. The last tests leave the file aside and
// check two free functions, one choosing the folder and one choosing the grid row after a removal.
const QByteArray kTen(10, ' ');

// Builds one file line with the same ten-blank gaps and CR LF that add() writes, so it serves both
// as input and as expected output.
QByteArray line(const char *module, const char *revision, const char *description)
{
    return QByteArray(module) + kTen + revision + kTen + description + "\r\n";
}

// Reduces the list to "module/revision" texts in list order. One comparison then covers order and
// pairing; descriptions are left out and need their own check.
QStringList modules(const FavoritesStore &store)
{
    QStringList list;
    for (const Favorite &f : store.favorites())
        list << f.module + QLatin1Char('/') + f.revision;
    return list;
}

// The true allows the store to create its folder. The file operations can be swapped so that a
// test can make a write fail.
FavoritesStore storeIn(const TempFolder &tmp, const platform::paths::FileOps &ops = platform::paths::systemFileOps())
{
    return FavoritesStore(FavoritesPlace{tmp.path(), true}, ops);
}

// Fails the way rename() does, with -1 and errno set, so the store can build its error text as for
// a real refusal.
int failingRename(const char *, const char *)
{
    errno = EACCES;
    return -1;
}

// Writing and syncing stay real; the rename alone fails. That is the step at which new content
// would replace the old file, so the old bytes must survive.
const platform::paths::FileOps kFailingRename{::write, ::fsync, failingRename};

} // namespace

TEST(Favorites, AddWritesTheByteExactLine)
{
    TempFolder tmp;
    FavoritesStore store = storeIn(tmp);
    const auto added = store.add({"5120-IF8", "2", "8 Channel Non-Isolated Voltage/Current Analog Input"});
    EXPECT_EQ(added.outcome, FavoritesStore::AddOutcome::Added) << added.error.toStdString();
    // The bytes are spelled out here instead of taken from line(), so a mistake in that helper
    // cannot hide one in the store.
    EXPECT_EQ(tmp.readFile("Favorite.txt"),
              QByteArray("5120-IF8") + kTen + "2" + kTen + "8 Channel Non-Isolated Voltage/Current Analog Input\r\n");
    // add() has to update the list in memory too, without a load() afterwards.
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(store.favorites()[0].description, QStringLiteral("8 Channel Non-Isolated Voltage/Current Analog Input"));
}

TEST(Favorites, ReaderTakesHandEditedFiles)
{
    // B mostly stands before A in the input, so the expected lists show the sorting as well. A
    // line needs two runs of blanks and a whole-number revision from 1 to 99: 99 stays, while 0,
    // 100, "x" and "1.5" drop the line and leave its neighbours alone.
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList expected;
    } cases[] = {
        {"CR LF", line("B", "1", "Bee") + line("A", "2", "Ay"), {"A/2", "B/1"}},
        {"LF only", QByteArray("B") + kTen + "1" + kTen + "Bee\nA" + kTen + "2" + kTen + "Ay\n", {"A/2", "B/1"}},
        {"no last line end", line("B", "1", "Bee") + "A" + kTen + "2" + kTen + "Ay", {"A/2", "B/1"}},
        {"empty lines", "\r\n" + line("B", "1", "Bee") + "\r\n\n" + line("A", "2", "Ay") + "\r\n", {"A/2", "B/1"}},
        {"one run of blanks", line("A", "2", "Ay") + "C   no revision\r\n", {"A/2"}},
        {"no blanks", line("A", "2", "Ay") + "garbage\r\n", {"A/2"}},
        {"revision 0", line("A", "0", "Ay") + line("B", "1", "Bee"), {"B/1"}},
        {"revision 100", line("A", "100", "Ay") + line("B", "99", "Bee"), {"B/99"}},
        {"revision not a number", line("A", "x", "Ay") + line("B", "1.5", "Bee"), {}},
        {"empty file", QByteArray(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        tmp.writeFile("Favorite.txt", c.bytes);
        FavoritesStore store = storeIn(tmp);
        // Lines that are dropped, or a file with no bytes, do not make loading fail.
        EXPECT_TRUE(store.load());
        EXPECT_EQ(modules(store), c.expected);
    }
}

TEST(Favorites, FieldsAreCutAtTheFirstAndLastRunOfThreeBlanks)
{
    // The single blanks inside the description are no boundary. The first run of three or more
    // ends the module and the last one starts the description, which leaves "12" between them.
    const auto f = parseFavoriteLine(QStringLiteral("5120-CN2/A          12          5120 ControlNet Bridge"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->module, QStringLiteral("5120-CN2/A"));
    EXPECT_EQ(f->revision, QStringLiteral("12"));
    EXPECT_EQ(f->description, QStringLiteral("5120 ControlNet Bridge"));
    // Writing the parsed fields again must give the same text, or a rewrite of the file would
    // alter lines nobody touched.
    EXPECT_EQ(favoriteLine(*f), QStringLiteral("5120-CN2/A          12          5120 ControlNet Bridge"));
}

TEST(Favorites, ListOrderIgnoresCaseByCharacterCodeAndIsStable)
{
    TempFolder tmp;
    // Digits compare as characters, not as numbers: 5120-OA16I comes before 5120-OA8 because "1"
    // is less than "8". The lines for "a" and "A" are equal once case is ignored, so a sort that
    // is not stable could swap them.
    tmp.writeFile("Favorite.txt", line("b-mod", "1", "x") + line("B_mod", "1", "x") + line("a", "3", "x")
                                      + line("A", "3", "x") + line("5120-OA8", "1", "x") + line("5120-OA16I", "1", "x")
                                      + line("Emulator", "1", "x") + line("56AMXN", "1", "x"));
    FavoritesStore store = storeIn(tmp);
    ASSERT_TRUE(store.load());
    // "-" (45) < "_" (95) whatever the locale says; "A" and "a" keep the file's order.
    EXPECT_EQ(modules(store), (QStringList{"5120-OA16I/1", "5120-OA8/1", "56AMXN/1", "a/3", "A/3", "b-mod/1",
                                           "B_mod/1", "Emulator/1"}));
    EXPECT_TRUE(favoriteLineLess(QStringLiteral("abc"), QStringLiteral("ABD")));
    // Texts that differ in case alone are equal, so neither is less than the other. A sort needs
    // that strictness; answering true both ways would break its ordering rules.
    EXPECT_FALSE(favoriteLineLess(QStringLiteral("ABC"), QStringLiteral("abc")));
    // When one text is the beginning of the other, the shorter comes first.
    EXPECT_TRUE(favoriteLineLess(QStringLiteral("ab"), QStringLiteral("AB ")));
}

TEST(Favorites, AddAppendsOnlyWhatIsNotListed)
{
    const QByteArray first = line("5120-IF8", "2", "8 Channel Non-Isolated Voltage/Current Analog Input");
    // A favourite is identified by module and revision with case respected, although sorting
    // ignores case: 5120-if8 is added beside 5120-IF8. New lines go to the end of the file, not to
    // their sorted place.
    const struct {
        const char *name;
        Favorite favorite;
        FavoritesStore::AddOutcome outcome;
        QByteArray file;
    } cases[] = {
        {"same module and revision, from the other tree", {"5120-IF8", "2", "8 Channel Non-Isolated Voltage/Current Analog Input"},
         FavoritesStore::AddOutcome::AlreadyListed, first},
        {"another revision", {"5120-IF8", "3", "8 Channel Non-Isolated Voltage/Current Analog Input"},
         FavoritesStore::AddOutcome::Added, first + line("5120-IF8", "3", "8 Channel Non-Isolated Voltage/Current Analog Input")},
        {"case differs", {"5120-if8", "2", "x"}, FavoritesStore::AddOutcome::Added, first + line("5120-if8", "2", "x")},
        {"another module", {"56AMXN", "1", "DCSNet Interface"}, FavoritesStore::AddOutcome::Added,
         first + line("56AMXN", "1", "DCSNet Interface")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        tmp.writeFile("Favorite.txt", first);
        FavoritesStore store = storeIn(tmp);
        // No load() comes before this, so add() has to look at the file itself to find out that a
        // favourite is already listed.
        EXPECT_EQ(store.add(c.favorite).outcome, c.outcome);
        EXPECT_EQ(tmp.readFile("Favorite.txt"), c.file);
    }
}

TEST(Favorites, AddAfterALastLineWithoutItsEndStartsANewLine)
{
    TempFolder tmp;
    // The file ends right after "Ay". add() has to supply the missing CR LF first, otherwise the
    // new module would run on as "AyB" and both lines would be spoiled.
    tmp.writeFile("Favorite.txt", "A" + kTen + "1" + kTen + "Ay");
    FavoritesStore store = storeIn(tmp);
    ASSERT_EQ(store.add({"B", "2", "Bee"}).outcome, FavoritesStore::AddOutcome::Added);
    EXPECT_EQ(tmp.readFile("Favorite.txt"), line("A", "1", "Ay") + line("B", "2", "Bee"));
    EXPECT_EQ(modules(store), (QStringList{"A/1", "B/2"}));
}

TEST(Favorites, RemoveRewritesTheListInOrder)
{
    // The file order D, A, C, B differs from the list order A, B, C, D, so the two cannot be
    // confused. D is the first line in the file but the fourth in the list, and its removal
    // reports 4.
    const QByteArray file = line("D", "4", "d") + line("A", "1", "a") + line("C", "3", "c") + line("B", "2", "b");
    const struct {
        const char *name;
        const char *module;
        const char *revision;
        int removed;
        QByteArray after; // empty: the file stays as it was
    } cases[] = {
        {"first", "A", "1", 1, line("B", "2", "b") + line("C", "3", "c") + line("D", "4", "d")},
        {"middle", "B", "2", 2, line("A", "1", "a") + line("C", "3", "c") + line("D", "4", "d")},
        {"last but one", "C", "3", 3, line("A", "1", "a") + line("B", "2", "b") + line("D", "4", "d")},
        {"last", "D", "4", 4, line("A", "1", "a") + line("B", "2", "b") + line("C", "3", "c")},
        {"header row", "Module", "Revision", 0, {}},
        {"no match: same module, other revision", "A", "2", 0, {}},
        {"no match: case differs", "a", "1", 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        tmp.writeFile("Favorite.txt", file);
        // Taken before the store touches the file. In the cases without a match the time must stay
        // the same, a second sign besides the bytes that nothing was written.
        const QDateTime written = QFileInfo(tmp.filePath("Favorite.txt")).lastModified();
        FavoritesStore store = storeIn(tmp);
        ASSERT_TRUE(store.load());
        const FavoritesStore::RemoveResult result = store.remove(c.module, c.revision);
        // Finding no match counts as success: the status is good and removed is 0. Callers have to
        // look at removed to learn whether a favourite went.
        EXPECT_TRUE(result.status) << result.status.error.toStdString();
        EXPECT_EQ(result.removed, c.removed);
        // An empty text means "unchanged" in this table, so it cannot express a file that ends up
        // empty. Removing the only favourite therefore has its own test.
        if (c.after.isEmpty()) {
            EXPECT_EQ(tmp.readFile("Favorite.txt"), file) << "nothing is written without a match";
            EXPECT_EQ(QFileInfo(tmp.filePath("Favorite.txt")).lastModified(), written);
        } else {
            EXPECT_EQ(tmp.readFile("Favorite.txt"), c.after);
            EXPECT_EQ(store.count(), 3);
        }
    }
}

TEST(Favorites, RemoveOfTheOnlyFavouriteLeavesAnEmptyFileAndKeepsForeignLines)
{
    TempFolder tmp;
    tmp.writeFile("Favorite.txt", line("A", "1", "a"));
    FavoritesStore store = storeIn(tmp);
    ASSERT_TRUE(store.load());
    EXPECT_EQ(store.remove("A", "1").removed, 1);
    EXPECT_EQ(tmp.readFile("Favorite.txt"), QByteArray());
    EXPECT_EQ(store.count(), 0);

    // Three kinds of line that are no favourite: a note without blanks, an empty line and a
    // revision of 0. The note also ends in a bare LF, which the rewrite turns into CR LF.
    tmp.writeFile("Favorite.txt", "zz note\n" + line("B", "2", "b") + "\r\n" + line("A", "1", "a") + line("A", "0", "bad"));
    ASSERT_TRUE(store.load());
    // The position counts favourites only: A/1 is 1 and B/2 is 2. Had the line with revision 0
    // been counted, B would be third and the grid would go to the wrong row.
    EXPECT_EQ(store.remove("B", "2").removed, 2);
    // Foreign lines are sorted among the favourites by their whole text, so "A" with 0 comes
    // before "A" with 1, and "zz note" goes last.
    EXPECT_EQ(tmp.readFile("Favorite.txt"), line("A", "0", "bad") + line("A", "1", "a") + "zz note\r\n")
        << "lines that are no favourite stay, in list order; empty lines go";
}

TEST(Favorites, FailedWriteKeepsTheOldFile)
{
    TempFolder tmp;
    const QByteArray file = line("A", "1", "a") + line("B", "2", "b");
    tmp.writeFile("Favorite.txt", file);
    FavoritesStore store = storeIn(tmp, kFailingRename);
    ASSERT_TRUE(store.load());

    // The list may change only once the file has been replaced. Dropping A/1 earlier would leave
    // the window and the file disagreeing after the failure.
    const FavoritesStore::RemoveResult removed = store.remove("A", "1");
    EXPECT_FALSE(removed.status);
    EXPECT_FALSE(removed.status.error.isEmpty());
    EXPECT_EQ(tmp.readFile("Favorite.txt"), file);
    EXPECT_EQ(store.count(), 2) << "the list shows what the file still holds";

    const FavoritesStore::AddResult added = store.add({"C", "3", "c"});
    EXPECT_EQ(added.outcome, FavoritesStore::AddOutcome::Failed);
    EXPECT_EQ(tmp.readFile("Favorite.txt"), file);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"Favorite.txt"}) << "no temporary file is left";
}

TEST(Favorites, OnlyAWriteCreatesTheFolderAndOnlyAnAllowedOne)
{
    TempFolder tmp;
    const QString missing = tmp.filePath("Project");
    // The folder is allowed but does not exist yet. Loading from it counts as success with an
    // empty list, so a first start without favourites is no error.
    FavoritesStore reader(FavoritesPlace{missing, true});
    EXPECT_TRUE(reader.load());
    EXPECT_EQ(reader.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(missing)) << "reading creates nothing";

    EXPECT_EQ(reader.add({"A", "1", "a"}).outcome, FavoritesStore::AddOutcome::Added);
    EXPECT_EQ(tmp.readFile("Project/Favorite.txt"), line("A", "1", "a"));

    const QString elsewhere = tmp.filePath("Elsewhere");
    // With creation not allowed, add() has to fail before it makes the folder, not after.
    FavoritesStore refused(FavoritesPlace{elsewhere, false});
    EXPECT_EQ(refused.add({"A", "1", "a"}).outcome, FavoritesStore::AddOutcome::Failed);
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
}

TEST(Favorites, PlaceIsTheProjectFolderOrTheWorkingFolder)
{
    TempFolder tmp;
    platform::paths::Environment env;
    env.appData = tmp.filePath("AppData");
    const QString working = env.appData + QStringLiteral("/Brenmark/Varnholt/Ladders");
    varnholt::Simulator sim;

    sim.FilePathAlone.clear();
    FavoritesPlace place = favoritesPlace(sim, env);
    EXPECT_EQ(place.folder, working) << "no folder set: the per-user working folder";
    EXPECT_TRUE(place.mayCreateFolder);

    sim.FilePathAlone = tmp.filePath("Projects");
    // Creation is allowed here because the project file lies directly in the chosen folder.
    sim.ProjFilePath = tmp.filePath("Projects/Lab1.V5X");
    place = favoritesPlace(sim, env);
    EXPECT_EQ(place.folder, tmp.filePath("Projects"));
    EXPECT_TRUE(place.mayCreateFolder);

    sim.ProjFilePath = tmp.filePath("Other/Lab1.V5X");
    EXPECT_FALSE(favoritesPlace(sim, env).mayCreateFolder) << "a folder that is neither project nor working folder";

    // The project file still lies in Other, so the permission can come from the working folder
    // alone. The trailing slash must not spoil that comparison.
    sim.FilePathAlone = working + QLatin1Char('/');
    EXPECT_TRUE(favoritesPlace(sim, env).mayCreateFolder);
}

TEST(Favorites, GridPlaceAfterRemove)
{
    // removed is the one-based row that went; rows counts what is left, header included. The row
    // normally stays, so the next favourite moves into it: 2 of 4 gives 2. For the last two
    // favourites it goes one back, 4 to 3 and 3 to 2, but not onto the header while a favourite is
    // left: 1 of 2 gives 1.
    const struct {
        int removed;
        int rows;
        int row;
        std::optional<int> topRow;
    } cases[] = {
        {1, 1, 0, std::nullopt}, // the only favourite: the header row is current
        {2, 2, 1, std::nullopt}, // the last of two
        {1, 2, 1, std::nullopt}, // the first of two
        {4, 4, 3, std::nullopt}, // the last of four: the new last one
        {3, 4, 2, std::nullopt}, // the last but one: the favourite before it
        {2, 4, 2, std::nullopt}, // the middle: the one that followed
        {1, 21, 1, 1},           // 21 rows: back to the first page
        {21, 21, 20, 1},         // the last at 21 rows
        {20, 21, 19, 1},         // the last but one at 21 rows
        {25, 25, 24, 6},         // the last at 25 rows: TopRow is Rows - 19
        {24, 25, 23, 6},         // the last but one at 25 rows
        {1, 25, 1, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "removed " << c.removed << " of rows " << c.rows);
        const GridPlace place = gridPlaceAfterRemove(c.removed, c.rows);
        EXPECT_EQ(place.row, c.row);
        // The short lists here expect no top row at all, which is different from 0. In the longer
        // ones it follows the row count and not the removed row: with 25 rows, removing 1, 24 or
        // 25 gives 25 - 19 = 6.
        EXPECT_EQ(place.topRow, c.topRow);
    }
}
