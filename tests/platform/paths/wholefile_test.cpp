#include "platform/paths/wholefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace platform::paths {
namespace {

TEST(ReadWholeFile, AFileUpToItsCapIsReadWholeAndALargerOneIsRefusedUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr qint64 kCap = 4096;
    const struct {
        const char *name;
        qint64 size; // -1: no file
        bool ok;
        const char *error; // fragment after the quoted path
    } cases[] = {
        {"empty", 0, true, ""},
        {"at the cap", kCap, true, ""},
        {"one byte over", kCap + 1, false, "' is larger than any file of its kind (more than 4096 bytes)"},
        {"far over", 200 * 1024 * 1024, false, "' is larger than any file of its kind"},
        {"missing", -1, false, "': "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(c.name));
        if (c.size >= 0) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Sparse beyond the first bytes: a large file costs no disk.
            file.write("abc", std::min<qint64>(3, c.size));
            ASSERT_TRUE(file.resize(c.size));
        }
        const ReadStatus read = readWholeFile(path, kCap);
        EXPECT_EQ(read.ok, c.ok) << read.error.toStdString();
        if (c.ok) {
            EXPECT_EQ(read.bytes.size(), c.size);
            EXPECT_TRUE(read.bytes.startsWith(QByteArray("abc").left(int(c.size))));
        } else {
            EXPECT_TRUE(read.bytes.isEmpty());
            EXPECT_TRUE(read.error.contains(u'\'' + path + QString::fromLatin1(c.error))) << read.error.toStdString();
        }
    }
}

} // namespace
} // namespace platform::paths
