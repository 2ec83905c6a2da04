#include "simulator/tags/db/rotation.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/childprocess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace varnholt;
using platform::db::Database;
using platform::ipc::InstanceGuard;

namespace {

class TagDbRotationTest : public ::testing::Test {
protected:
    QString file(const QString &name) const { return QDir(dir.path()).filePath(name); }
    bool exists(const QString &name) const { return QFile::exists(file(name)); }

    void writeBytes(const QString &name, const QByteArray &bytes)
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readBytes(const QString &name)
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A database from an earlier run holding one base tag.
    void makeDatabase(const QString &name, const QString &tag)
    {
        Database db;
        ASSERT_TRUE(db.open(file(name)));
        ASSERT_TRUE(createTagSchema(db));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Table00 (Tagname) VALUES (?)"), {tag}));
    }
    QStringList tagsIn(Database &db)
    {
        QStringList out;
        for (const auto &row : db.query(QStringLiteral("SELECT Tagname FROM Table00 ORDER BY Tagname")).rows)
            out << row[u"Tagname"];
        return out;
    }
    QStringList tagsInFile(const QString &name)
    {
        Database db;
        return db.open(file(name)) ? tagsIn(db) : QStringList{QStringLiteral("<cannot open>")};
    }

    static int pageSize(Database &db)
    {
        const auto rows = db.query(QStringLiteral("PRAGMA page_size"));
        return rows.empty() ? -1 : rows.rows[0].at(0).toInt();
    }

    QTemporaryDir dir;
    Database conn;
    // The lock of this simulator, in a runtime folder of the test's own.
    QTemporaryDir runtime;
    InstanceGuard guard = InstanceGuard::acquire(QStringLiteral("varnholt"), runtime.path());
    InstanceGuard notHeld;
};

TEST_F(TagDbRotationTest, NoDatabaseCreatesOneWithTheSchema)
{
    const TagDbStart start = openTagDatabase(conn, dir.path(), guard);
    ASSERT_TRUE(start.status) << start.status.error.toStdString();
    EXPECT_EQ(start.store, TagDbStore::File);
    EXPECT_FALSE(start.rotation.compacted);
    EXPECT_TRUE(start.problems.isEmpty()) << start.problems.join(u"; ").toStdString();
    EXPECT_TRUE(exists(kTagDatabaseFile));
    EXPECT_FALSE(exists(kTagBackupFile));
    EXPECT_FALSE(exists(kTagCompactFile));
    EXPECT_TRUE(conn.query(QStringLiteral("SELECT * FROM Table05")));
    EXPECT_EQ(pageSize(conn), kTagPageSize);
}

TEST_F(TagDbRotationTest, CompactsAndRotatesThroughTheBackups)
{
    makeDatabase(kTagDatabaseFile, QStringLiteral("Current"));
    makeDatabase(kTagBackupFile, QStringLiteral("Older"));
    const QByteArray before = readBytes(kTagDatabaseFile);

    const TagDbStart start = openTagDatabase(conn, dir.path(), guard);
    ASSERT_TRUE(start.status);
    EXPECT_TRUE(start.rotation.compacted);
    EXPECT_TRUE(start.rotation.rotated);
    EXPECT_FALSE(start.rotation.leftoverRemoved);
    EXPECT_EQ(tagsIn(conn), QStringList{"Current"});
    EXPECT_EQ(pageSize(conn), kTagPageSize); // a file of an older build takes the size on compaction
    EXPECT_EQ(readBytes(kTagBackupFile), before); // the uncompacted previous file
    EXPECT_FALSE(exists(kTagCompactFile));
}

TEST_F(TagDbRotationTest, LeftoverCompactCopyIsDeletedFirst)
{
    makeDatabase(kTagDatabaseFile, QStringLiteral("Current"));
    makeDatabase(kTagCompactFile, QStringLiteral("Stale"));

    const TagDbStart start = openTagDatabase(conn, dir.path(), guard);
    ASSERT_TRUE(start.status);
    EXPECT_TRUE(start.rotation.leftoverRemoved);
    EXPECT_TRUE(start.rotation.rotated);
    EXPECT_EQ(tagsIn(conn), QStringList{"Current"});
    EXPECT_EQ(tagsInFile(kTagBackupFile), QStringList{"Current"});
}

TEST_F(TagDbRotationTest, FailedCompactionKeepsTheDatabaseInPlace)
{
    makeDatabase(kTagDatabaseFile, QStringLiteral("Current"));
    // A leftover that cannot be deleted: the copy cannot be made either.
    ASSERT_TRUE(QDir(dir.path()).mkpath(kTagCompactFile + QStringLiteral("/inside")));

    const TagDbStart start = openTagDatabase(conn, dir.path(), guard);
    ASSERT_TRUE(start.status);
    EXPECT_FALSE(start.rotation.compacted);
    EXPECT_FALSE(start.rotation.rotated);
    EXPECT_FALSE(start.problems.isEmpty());
    EXPECT_EQ(start.store, TagDbStore::File);
    EXPECT_EQ(tagsIn(conn), QStringList{"Current"});
    EXPECT_FALSE(exists(kTagBackupFile)); // not rotated away, and the stale copy not promoted
}

TEST_F(TagDbRotationTest, FailedCompactionKeepsTheBackup)
{
    makeDatabase(kTagDatabaseFile, QStringLiteral("Current"));
    makeDatabase(kTagBackupFile, QStringLiteral("Older"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(kTagCompactFile + QStringLiteral("/inside")));

    const TagDbStart start = openTagDatabase(conn, dir.path(), guard);
    ASSERT_TRUE(start.status);
    EXPECT_FALSE(start.rotation.compacted);
    EXPECT_EQ(tagsIn(conn), QStringList{"Current"});
    conn.close();
    EXPECT_EQ(tagsInFile(kTagBackupFile), QStringList{"Older"});
}

// Every way start-up falls back is told in one line for the status bar;
// the usual start says nothing.
TEST_F(TagDbRotationTest, EveryFallbackIsToldInANotice)
{
    struct Case {
        const char *name;
        std::function<void()> arrange;
        bool held;
        const char *fragment; // nullptr: no notice
    };
    Database holder;
    const Case cases[] = {
        {"usual start", [] {}, true, nullptr},
        {"second simulator", [] {}, false, "Tags are held in memory this session"},
        {"damaged file set aside",
         [&] { writeBytes(kTagDatabaseFile, QByteArray("no database at all\n").repeated(100)); }, true,
         "set aside as Tags.mdb.damaged"},
        {"file locked by another process",
         [&] {
             makeDatabase(kTagDatabaseFile, QStringLiteral("Held"));
             ASSERT_TRUE(holder.open(file(kTagDatabaseFile)));
             ASSERT_TRUE(holder.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE")));
         },
         true, "Tags are held in memory this session"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(file(name));
        c.arrange();
        const TagDbStart start = openTagDatabase(conn, dir.path(), c.held ? guard : notHeld);
        ASSERT_TRUE(start.status);
        if (c.fragment)
            EXPECT_TRUE(start.notice.contains(QLatin1String(c.fragment))) << start.notice.toStdString();
        else
            EXPECT_TRUE(start.notice.isEmpty()) << start.notice.toStdString();
        conn.close();
        holder.close();
    }
}

TEST_F(TagDbRotationTest, UnreadableDatabaseIsSetAsideAndReplaced)
{
    const QByteArray garbage("this is no database, only text that happens to be in the file\n");
    writeBytes(kTagDatabaseFile, garbage.repeated(100));
    writeBytes(kTagDatabaseFile + QStringLiteral("-journal"), garbage); // must not reach the new file

    const TagDbStart start = openTagDatabase(conn, dir.path(), guard);
    ASSERT_TRUE(start.status) << start.status.error.toStdString();
    EXPECT_EQ(start.store, TagDbStore::File);
    EXPECT_FALSE(start.rotation.compacted);
    EXPECT_TRUE(start.setAside);
    EXPECT_EQ(readBytes(kTagDamagedFile), garbage.repeated(100));
    EXPECT_FALSE(exists(kTagBackupFile));
    EXPECT_FALSE(exists(kTagCompactFile));
    EXPECT_TRUE(tagsIn(conn).isEmpty());
    EXPECT_TRUE(conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname) VALUES ('x')")));
    EXPECT_NE(readBytes(kTagDatabaseFile + QStringLiteral("-journal")), garbage);
}

TEST_F(TagDbRotationTest, DatabaseHeldByAnotherProcessIsNeitherRotatedNorSetAside)
{
    makeDatabase(kTagDatabaseFile, QStringLiteral("HeldTag"));
    Database holder;
    ASSERT_TRUE(holder.open(file(kTagDatabaseFile)));
    ASSERT_TRUE(holder.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE")));

    const TagDbStart start = openTagDatabase(conn, dir.path(), guard);
    ASSERT_TRUE(start.status);
    EXPECT_EQ(start.store, TagDbStore::Private);
    EXPECT_FALSE(start.rotation.compacted);
    EXPECT_FALSE(start.setAside);
    EXPECT_FALSE(exists(kTagDamagedFile));
    EXPECT_FALSE(exists(kTagCompactFile));

    ASSERT_TRUE(holder.exec(QStringLiteral("COMMIT")));
    holder.close();
    EXPECT_EQ(tagsInFile(kTagDatabaseFile), QStringList{"HeldTag"});
}

TEST_F(TagDbRotationTest, SecondInstanceLeavesTheFilesAlone)
{
    makeDatabase(kTagDatabaseFile, QStringLiteral("FirstOnesTag"));
    const QByteArray before = readBytes(kTagDatabaseFile);

    const TagDbStart start = openTagDatabase(conn, dir.path(), notHeld);
    ASSERT_TRUE(start.status);
    EXPECT_EQ(start.store, TagDbStore::Private);
    EXPECT_FALSE(start.rotation.compacted);
    ASSERT_TRUE(conn.exec(QStringLiteral("DELETE FROM Table00")));
    EXPECT_EQ(readBytes(kTagDatabaseFile), before);
    EXPECT_FALSE(exists(kTagBackupFile));
    EXPECT_EQ(tagsInFile(kTagDatabaseFile), QStringList{"FirstOnesTag"});
}

ino_t inodeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The first simulator holds its instance lock and reads the file; a second
// one started meanwhile, in another process, must not compact and rename the
// file under the reader.
TEST_F(TagDbRotationTest, SecondProcessDoesNotRotateUnderTheFirstOnesReader)
{
    ASSERT_TRUE(guard.isHeld()) << guard.error().toStdString();
    makeDatabase(kTagDatabaseFile, QStringLiteral("FirstOnesTag"));
    const ino_t inode = inodeOf(file(kTagDatabaseFile));
    Database reader;
    ASSERT_TRUE(reader.open(file(kTagDatabaseFile)));
    ASSERT_TRUE(reader.exec(QStringLiteral("BEGIN")));
    ASSERT_EQ(tagsIn(reader), QStringList{"FirstOnesTag"}); // holds a read lock from here

    const QString runtimeFolder = runtime.path();
    const QString folder = dir.path();
    const auto answer = testsupport::runInChild([&] {
        const InstanceGuard second = InstanceGuard::acquire(QStringLiteral("varnholt"), runtimeFolder);
        Database own;
        const TagDbStart start = openTagDatabase(own, folder, second);
        std::string text = second.otherInstanceRuns() ? "other runs" : "alone";
        text += start.store == TagDbStore::Private ? ", private" : ", not private";
        text += start.rotation.compacted ? ", compacted" : "";
        return text;
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, "other runs, private");

    EXPECT_EQ(inodeOf(file(kTagDatabaseFile)), inode);
    EXPECT_FALSE(exists(kTagBackupFile));
    EXPECT_FALSE(exists(kTagCompactFile));
    EXPECT_EQ(tagsIn(reader), QStringList{"FirstOnesTag"});
    EXPECT_TRUE(reader.exec(QStringLiteral("COMMIT")));
}

// The same caller with the lock rotates: the lock alone decides.
TEST_F(TagDbRotationTest, OnlyTheHolderOfTheInstanceLockRotates)
{
    makeDatabase(kTagDatabaseFile, QStringLiteral("Current"));
    const TagDbStart without = openTagDatabase(conn, dir.path(), notHeld);
    ASSERT_TRUE(without.status);
    EXPECT_EQ(without.store, TagDbStore::Private);
    EXPECT_FALSE(exists(kTagBackupFile));

    const TagDbStart with = openTagDatabase(conn, dir.path(), guard);
    ASSERT_TRUE(with.status);
    EXPECT_EQ(with.store, TagDbStore::File);
    EXPECT_TRUE(with.rotation.rotated);
    EXPECT_TRUE(exists(kTagBackupFile));
}

TEST_F(TagDbRotationTest, MissingFolderIsCreated)
{
    const TagDbStart start = openTagDatabase(conn, file(QStringLiteral("Brenmark/Varnholt")), guard);
    ASSERT_TRUE(start.status);
    EXPECT_EQ(start.store, TagDbStore::File);
    EXPECT_TRUE(exists(QStringLiteral("Brenmark/Varnholt/") + kTagDatabaseFile));
}

TEST_F(TagDbRotationTest, FolderWhereNoFileCanBeMadeGivesAPrivateDatabase)
{
    writeBytes(QStringLiteral("plainfile"), "a file, not a folder");
    const TagDbStart start = openTagDatabase(conn, file(QStringLiteral("plainfile/folder")), guard);
    ASSERT_TRUE(start.status);
    EXPECT_EQ(start.store, TagDbStore::Private);
    EXPECT_FALSE(start.problems.isEmpty());
    EXPECT_TRUE(conn.query(QStringLiteral("SELECT * FROM Table00")));
}

} // namespace
