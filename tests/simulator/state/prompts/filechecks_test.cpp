/*
 * Checks FileExists and FolderExists against a real temporary folder and against a search that
 * fails on demand. SetUp builds the same files and folders for each test, and tables of cases ask
 * about paths among them. FlakyFileSystem reports errors for a set number of searches and then
 * passes on to the local file system, which makes the retries behind the File Error box countable.
 * The scripted dialogs answer those boxes, so a test has to queue its answers before it calls the
 * check.
 */
#include "simulator/state/prompts/filechecks.h"

#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnholt {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

class FileChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        touch("Lab3.V5X");
        touch("recentfs.txt");
        touch(".hidden.V5X");
        ASSERT_TRUE(QDir(m_tmp.path()).mkpath("Ladders"));
        ASSERT_TRUE(QDir(m_tmp.path()).mkpath(".config"));
        // A folder named like a project file, for the wildcard cases: "Sub.*" must count as a
        // folder and not as a file.
        ASSERT_TRUE(QDir(m_tmp.path()).mkpath("Sub.V5X"));
    }
    void touch(const QString &name)
    {
        QFile f(m_tmp.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString at(const QString &name) const { return m_tmp.path() + "/" + name; }

    QTemporaryDir m_tmp;
    testsupport::ScriptedDialogs m_dialogs; // no box unless a case expects one
};

TEST_F(FileChecks, AnswersWithoutAnyBox)
{
    struct Case {
        const char *name;
        QString path;
        bool file;
        bool folder;
    };
    // The two answers are not opposites. FileExists leaves folders out, but FolderExists is true
    // for an ordinary file too: Lab3.V5X gives true and true, Ladders false and true. Hidden
    // entries give false for both.
    const Case cases[] = {
        {"empty path", "", false, false},
        {"ordinary file", at("Lab3.V5X"), true, true},
        {"folder", at("Ladders"), false, true},
        {"folder with trailing slash", at("Ladders/"), false, true},
        {"nothing there", at("Lab4.V5X"), false, false},
        {"missing parent", at("nowhere/Lab3.V5X"), false, false},
        {"file used as a folder", at("Lab3.V5X/x"), false, false},
        {"hidden file", at(".hidden.V5X"), false, false},
        {"hidden folder", at(".config"), false, false},
        {"wildcard matches a file", at("*.V5X"), true, true},
        {"wildcard matches only a folder", at("Sub.*"), false, true},
        {"question mark", at("Lab?.V5X"), true, true},
        {"wildcard matching nothing", at("*.L5X"), false, false},
        {"wildcard does not find hidden entries", at(".hid*"), false, false},
        {"wildcard in a missing folder", at("nowhere/*.V5X"), false, false},
        {"brackets are no wildcard", at("Lab[3].V5X"), false, false},
        {"root folder", "/", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileExists(c.path), c.file);
        EXPECT_EQ(FolderExists(c.path), c.folder);
    }
}

TEST_F(FileChecks, BracketsInANameMatchThemselves)
{
    touch("Lab[3].V5X");
    // In many pattern languages [3] would match a plain 3. Here the brackets stand for themselves,
    // even beside a real wildcard.
    EXPECT_TRUE(FileExists(at("Lab[3].V5X")));
    EXPECT_TRUE(FileExists(at("Lab[3]*")));
    EXPECT_FALSE(FileExists(at("Lab3]*")));
}

// A drive that is not ready for the first `failures` searches.
class FlakyFileSystem : public FileSystemSearch {
public:
    explicit FlakyFileSystem(int failures) : m_failures(failures) {}
    FileSearch search(const QString &path, bool includeFolders) const override
    {
        ++m_searches;
        // The count drops with each search: with 2 failures, searches one and two return the error
        // and the third looks at the disk. The counters are mutable because search() is const.
        if (m_failures-- > 0)
            return {true, false, "Input/output error"};
        return localFileSystem().search(path, includeFolders);
    }
    int searches() const { return m_searches; }

private:
    mutable int m_failures;
    mutable int m_searches = 0;
};

TEST_F(FileChecks, ErrorOffersRetryUntilCancel)
{
    // With 100 failures the drive never recovers. OK searches again, Cancel gives up, so two boxes
    // mean two searches. The file does exist; the false comes from the Cancel.
    FlakyFileSystem fs(100);
    m_dialogs.expectBox("File Error", "File Error", MsgButtons::OKCancel, MsgIcon::Exclamation, MsgAnswer::OK)
        .expectBox("File Error", "File Error", MsgButtons::OKCancel, MsgIcon::Exclamation, MsgAnswer::Cancel);
    EXPECT_FALSE(FileExists(at("Lab3.V5X"), fs));
    EXPECT_EQ(fs.searches(), 2);
}

TEST_F(FileChecks, OkAfterRecoveryGivesTheRealAnswer)
{
    struct Case {
        const char *name;
        QString path;
        bool folderCheck;
        bool expected;
    };
    const Case cases[] = {
        {"file found", at("Lab3.V5X"), false, true},
        {"file missing", at("Lab9.V5X"), false, false},
        {"folder found", at("Ladders"), true, true},
        {"folder is not a file", at("Ladders"), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Two errors answered with OK lead to a third search, whose result is the answer.
        FlakyFileSystem fs(2);
        m_dialogs.expectBox("File Error", "File Error", MsgAnswer::OK).expectBox("File Error", "File Error", MsgAnswer::OK);
        EXPECT_EQ(c.folderCheck ? FolderExists(c.path, fs) : FileExists(c.path, fs), c.expected);
        EXPECT_EQ(fs.searches(), 3);
        // The dialogs are shared by all the cases, so a box left over here would otherwise answer
        // for the next one.
        m_dialogs.verifyAllShown();
    }
}

TEST_F(FileChecks, EmptyPathIsNotSearched)
{
    // Any search would fail and raise a box that nobody expects, so an empty path has to be
    // answered before the file system is asked.
    FlakyFileSystem fs(100);
    EXPECT_FALSE(FileExists("", fs));
    EXPECT_FALSE(FolderExists("", fs));
    EXPECT_EQ(fs.searches(), 0);
}

TEST_F(FileChecks, PathTheFileSystemRejectsIsAnError)
{
    const QString tooLong = at(QString(5000, 'a'));
    // The NUL is added as a character of its own, because a string literal would end at it. Both
    // paths must raise the error box instead of counting as merely missing, and Cancel then gives
    // false.
    const QString withNul = at(QString("a") + QChar(0) + "b");
    m_dialogs.expectBox("File Error", "File Error", MsgAnswer::Cancel)
        .expectBox("File Error", "File Error", MsgAnswer::Cancel);
    EXPECT_FALSE(FileExists(tooLong));
    EXPECT_FALSE(FolderExists(withNul));
}

} // namespace
} // namespace varnholt
