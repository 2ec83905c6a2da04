#include "platform/paths/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/childprocess.h"

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::paths {
namespace {

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

ssize_t failingWrite(int, const void *, size_t)
{
    errno = ENOSPC;
    return -1;
}
// Writes half, then the disk is full: the new file is incomplete.
ssize_t halfWrite(int fd, const void *buf, size_t count)
{
    static thread_local bool wrote = false;
    if (!wrote) {
        wrote = true;
        return ::write(fd, buf, count / 2);
    }
    wrote = false;
    errno = ENOSPC;
    return -1;
}
int failingSync(int)
{
    errno = EIO;
    return -1;
}
int failingRename(const char *, const char *)
{
    errno = EXDEV;
    return -1;
}
// The folder is read-only: no file can be made in it.
int readOnlyFolderOpen(const char *, int, mode_t)
{
    errno = EACCES;
    return -1;
}
// Writes half of the file, then the writer is killed.
// A file system mounted read-only: statvfs says so, and every write to it
// would fail with EROFS.
int readOnlyFileSystem(const char *path, struct statvfs *buf)
{
    const int rc = ::statvfs(path, buf);
    buf->f_flag |= ST_RDONLY;
    return rc;
}

ssize_t killedWhileWriting(int fd, const void *buf, size_t count)
{
    ::write(fd, buf, count / 2);
    ::raise(SIGKILL);
    return -1;
}
// A process id that no process has: a child that has ended and been reaped.
pid_t endedProcessId()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_path = m_tmp.path() + "/Lab3.V5X";
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old content");
    }
    // Only the target is in the folder: no temporary file was left behind.
    QStringList folderEntries() const { return QDir(m_tmp.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_tmp;
    QString m_path;
};

TEST_F(AtomicFile, ReplacesTheFileAndKeepsItsMode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(m_path).constData(), 0640), 0);
    const WriteStatus st = writeFileAtomically(m_path, "new content");
    ASSERT_TRUE(st.ok) << st.error.toStdString();
    EXPECT_EQ(contentOf(m_path), "new content");
    EXPECT_EQ(folderEntries(), QStringList{"Lab3.V5X"});
    struct stat s {};
    ASSERT_EQ(::stat(QFile::encodeName(m_path).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0640u);
}

TEST_F(AtomicFile, CreatesANewFile)
{
    const QString fresh = m_tmp.path() + "/new.txt";
    ASSERT_TRUE(writeFileAtomically(fresh, QByteArray()).ok);
    EXPECT_EQ(contentOf(fresh), QByteArray());
}

TEST_F(AtomicFile, FailureLeavesTheOldFileIntact)
{
    struct Case {
        const char *name;
        FileOps ops;
        const char *errorStart;
    };
    const FileOps &sys = systemFileOps();
    const Case cases[] = {
        {"write fails", {failingWrite, sys.fsync, sys.rename}, "Cannot write"},
        {"disk full half-way", {halfWrite, sys.fsync, sys.rename}, "Cannot write"},
        {"flush fails", {sys.write, failingSync, sys.rename}, "Cannot flush"},
        {"rename fails", {sys.write, sys.fsync, failingRename}, "Cannot replace"},
        {"read-only folder", {sys.write, sys.fsync, sys.rename, readOnlyFolderOpen}, "Cannot create a file beside"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WriteStatus st = writeFileAtomically(m_path, QByteArray(10000, 'x'), c.ops);
        EXPECT_FALSE(st.ok);
        EXPECT_TRUE(st.error.startsWith(c.errorStart)) << st.error.toStdString();
        EXPECT_EQ(contentOf(m_path), "old content");
        EXPECT_EQ(folderEntries(), QStringList{"Lab3.V5X"});
    }
}

TEST_F(AtomicFile, MissingFolderIsAnError)
{
    const WriteStatus st = writeFileAtomically(m_tmp.path() + "/no/such/folder/x.V5X", "data");
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.error.contains("No such file or directory")) << st.error.toStdString();
}

TEST_F(AtomicFile, ReadOnlyFolderIsAnError)
{
    const FileOps &sys = systemFileOps();
    const WriteStatus st = writeFileAtomically(m_path, "new", {sys.write, sys.fsync, sys.rename, readOnlyFolderOpen});
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.error, "Cannot create a file beside " + m_path + ": Permission denied");
    EXPECT_EQ(contentOf(m_path), "old content");
}

// A read-only file is not the student's to replace, even where the folder
// would let a rename through (a super-user's folder, a group folder).
TEST_F(AtomicFile, ReadOnlyFileIsNotReplaced)
{
    for (const mode_t mode : {mode_t(0444), mode_t(0400)}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(m_path).constData(), mode), 0);
        const WriteStatus st = writeFileAtomically(m_path, "new");
        EXPECT_FALSE(st.ok);
        EXPECT_EQ(st.error, "Cannot replace " + m_path + ": the file is read-only");
        EXPECT_EQ(contentOf(m_path), "old content");
        EXPECT_EQ(folderEntries(), QStringList{"Lab3.V5X"});
    }
}

// On a file system mounted read-only the student is told the folder's file
// system, not that a file whose mode lets it be written is "read-only".
TEST_F(AtomicFile, AFolderOnAReadOnlyFileSystemIsNamedAsSuch)
{
    const FileOps &sys = systemFileOps();
    const FileOps readOnly{sys.write, sys.fsync, sys.rename, sys.open, readOnlyFileSystem};
    const QString folder = QFileInfo(m_path).absolutePath();
    for (const QString &path : {m_path, m_tmp.path() + "/new.V5X"}) {
        SCOPED_TRACE(path.toStdString());
        const WriteStatus st = writeFileAtomically(path, "new", readOnly);
        EXPECT_FALSE(st.ok);
        EXPECT_EQ(st.error, "Cannot save " + path + ": the folder " + folder + " is on a read-only file system");
    }
    EXPECT_EQ(contentOf(m_path), "old content");
    EXPECT_EQ(folderEntries(), QStringList{"Lab3.V5X"});
}

TEST_F(AtomicFile, TemporaryFilesOfKilledSavesGoWithTheNextSave)
{
    const FileOps &sys = systemFileOps();
    const FileOps killed{killedWhileWriting, sys.fsync, sys.rename, sys.open};
    for (int i = 0; i < 3; ++i) {
        testsupport::runInChild([&] {
            (void)writeFileAtomically(m_path, QByteArray(100000, 'k'), killed); // the child dies inside
            return std::string("not killed");
        });
    }
    // Each killed save already removed the one killed before it.
    ASSERT_EQ(folderEntries().size(), 2) << folderEntries().join(' ').toStdString();
    EXPECT_EQ(contentOf(m_path), "old content");

    ASSERT_TRUE(writeFileAtomically(m_path, "new content").ok);
    EXPECT_EQ(folderEntries(), QStringList{"Lab3.V5X"});
    EXPECT_EQ(contentOf(m_path), "new content");
}

TEST_F(AtomicFile, OnlyTemporaryFilesOfEndedWritersAreRemoved)
{
    const QString ended = QString::number(endedProcessId());
    const QString running = QString::number(::getppid());
    const QStringList stale = {"Lab3.V5X.tmp" + ended + "-0", "Lab3.V5X.tmp" + ended + "-17"};
    const QStringList kept = {
        "Lab3.V5X.tmp" + running + "-0", // its writer may be saving right now
        "Lab3.V5X.tmp" + QString::number(::getpid()) + "-999", // this process's own
        "Other.V5X.tmp" + ended + "-0", // another file's
        // not the pattern
        "Lab3.V5X.tmp" + ended + "-x",
        "Lab3.V5X.tmp" + ended,
        "Lab3.V5X.tmp" + ended + "-0.bak",
        "Lab3.V5X.tmp-" + ended + "-0",
    };
    for (const QString &name : stale + kept) {
        QFile f(m_tmp.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(writeFileAtomically(m_path, "new content").ok);
    QStringList expected = kept + QStringList{"Lab3.V5X"};
    expected.sort();
    QStringList entries = folderEntries();
    entries.sort();
    EXPECT_EQ(entries, expected);
}

// A save killed half-way may never be followed by a save of its file: the
// program's start clears the whole folder of what ended writers left.
TEST_F(AtomicFile, AStartClearsTheFolderOfEveryEndedWritersTemporaries)
{
    const QString ended = QString::number(endedProcessId());
    const QStringList stale = {"Lab3.V5X.tmp" + ended + "-0", "Other.V5X.tmp" + ended + "-4"};
    const QStringList kept = {
        "Lab3.V5X",
        "Lab3.V5X.tmp" + QString::number(::getppid()) + "-0", // its writer may be saving right now
        "Lab3.V5X.tmp" + QString::number(::getpid()) + "-1",  // this process's own
        "notes.tmp" + ended,                                  // not the pattern
        ".tmp" + ended + "-0",
    };
    for (const QString &name : stale + kept) {
        QFile f(m_tmp.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(removeStaleTemporariesIn(m_tmp.path()), 2);
    QStringList expected = kept;
    expected.sort();
    QStringList entries = folderEntries();
    entries.sort();
    EXPECT_EQ(entries, expected);
}

} // namespace
} // namespace platform::paths
