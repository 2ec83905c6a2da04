#include "platform/paths/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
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
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_EQ(::chmod(QFile::encodeName(m_tmp.path()).constData(), 0555), 0);
    const WriteStatus st = writeFileAtomically(m_path, "new");
    ::chmod(QFile::encodeName(m_tmp.path()).constData(), 0755);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(contentOf(m_path), "old content");
}

} // namespace
} // namespace platform::paths
