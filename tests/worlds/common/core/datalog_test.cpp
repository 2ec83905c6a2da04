/*
 * Checks a world's data log from number to file: values are cut to 32-bit integers, joined into
 * one line, and appended to a file whose path is derived from the project's path. The file tests
 * work on real files, each in a temporary folder of its own, so they need no order among
 * themselves. Links and folders are left alone by both writing and removing, but appendLogLine
 * reports them as false and removeLogFile as true.
 */
#include "worlds/common/core/datalog.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <limits>

#include <sys/stat.h>

namespace worlds {
namespace {

TEST(TruncToInt32, TruncatesTowardZeroAndMarksWhatDoesNotFit)
{
    // The mark for a value out of range is itself a valid result: -2147483648.0 fits and gives the
    // same number, so a caller cannot tell the two apart.
    constexpr std::int32_t kOut = std::numeric_limits<std::int32_t>::min();
    struct Case {
        double value;
        std::int32_t expected;
    };
    // The range applies after the cut: 2147483647.9 still fits and becomes 2147483647, while
    // 2147483648.0 gives the mark.
    const Case cases[] = {
        {0.0, 0},          {0.999, 0},          {-0.999, 0},          {1002.5, 1002},
        {-300.7, -300},    {2147483647.9, 2147483647}, {2147483648.0, kOut}, {-2147483648.0, kOut},
        {-2147483648.9, kOut}, {-2147483649.0, kOut}, {1e300, kOut},
        {std::numeric_limits<double>::quiet_NaN(), kOut}, {std::numeric_limits<double>::infinity(), kOut},
    };
    for (const Case &c : cases)
        EXPECT_EQ(truncToInt32(c.value), c.expected) << c.value;
}

TEST(LogLine, WritesTruncatedFieldsSeparatedByOneBlank)
{
    EXPECT_EQ(logLine({{"Time=", 0}, {"P=", 1.0025}, {"RPM=", -300}, {"CFMin=", 2000}, {"CFMout=", 997.48}}),
              QStringLiteral("Time=0 P=1 RPM=-300 CFMin=2000 CFMout=997"));
    // A dot inside a name cuts the output there: "B.c=" with 2 leaves just "B", without equals
    // sign or value.
    EXPECT_EQ(logLine({{"A=", 1}, {"B.c=", 2}}), QStringLiteral("A=1 B"));
}

TEST(LogFile, EachLineIsAppendedWithCrLf)
{
    testsupport::TempFolder dir;
    const QString path = dir.path() + QStringLiteral("/Lab.013");
    ASSERT_TRUE(appendLogLine(path, QStringLiteral("Time=0 P=1")));
    ASSERT_TRUE(appendLogLine(path, QStringLiteral("Time=1 P=2")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file was opened without text mode, so the bytes come back as stored and the CR of each
    // line end is really checked.
    EXPECT_EQ(f.readAll(), QByteArray("Time=0 P=1\r\nTime=1 P=2\r\n"));
    EXPECT_FALSE(appendLogLine(QString(), QStringLiteral("x")));
    EXPECT_FALSE(appendLogLine(dir.path() + QStringLiteral("/no/such/folder/x.013"), QStringLiteral("x")));
}

TEST(LogPath, IsTheProjectWithItsExtensionReplacedByTheDigits)
{
    // Only the last extension is replaced, so Lab.3.V5X keeps its ".3", and a dot in a folder's
    // name does not count as one. A name without the V5X extension gives no path, but an empty
    // name falls back to SaveVars in the given folder.
    struct Case {
        const char *name;
        const char *expected;
    };
    const Case cases[] = {
        {"/home/ann/Labs/Lab.3.V5X", "/home/ann/Labs/Lab.3.013"},
        {"/home/ann/my.labs/Pump_2.V5X", "/home/ann/my.labs/Pump_2.013"},
        {"/home/ann/Labs/Tank (new) 2.V5X", "/home/ann/Labs/Tank (new) 2.013"},
        // Only a full path, plain and beside its project, places the log:
        // anything else from the word is no place to write.
        {"C:\\Labs\\Pump_2.V5X", ""},
        {"Labs/Pump_2.V5X", ""},
        {"/home/ann/Labs/../../../etc/cron.d/x.V5X", ""},
        {"/home/ann/./Labs/Lab.V5X", ""},
        {"/home/ann//Labs/Lab.V5X", ""},
        {"/home/ann/Labs/Lab\x01.V5X", ""},
        {"/home/ann/Labs/Lab\\x.V5X", ""},
        {"", "/data/SaveVars.013"},
        {"/home/ann/Labs/Lab", ""},
        {"/home/ann/my.labs/Lab", ""},
        {"/home/ann/Labs/Lab.V5", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(logPathFor(QString::fromUtf8(c.name), QStringLiteral("013"), QStringLiteral("/data")),
                  QString::fromUtf8(c.expected))
            << c.name;
    // With no project and no fallback folder the path is empty, which appendLogLine refuses.
    EXPECT_EQ(logPathFor(QString(), QStringLiteral("013"), QString()), QString());
}

// The log's place may be prepared by another program: a link there is
// never followed (its target stays as it was) and a pipe or a folder is
// not written; the world goes on without its log.
TEST(LogFile, ALinkOrAnythingButARegularFileIsNeverWritten)
{
    testsupport::TempFolder dir;
    const QString target = dir.path() + QStringLiteral("/profile");
    ASSERT_TRUE(appendLogLine(target, QStringLiteral("mine")));
    const QString link = dir.path() + QStringLiteral("/Lab.013");
    ASSERT_TRUE(QFile::link(target, link));
    const QString dangling = dir.path() + QStringLiteral("/Gone.013");
    // Opening this link for writing in the ordinary way would create new-file, so the last check
    // of the test looks for it.
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/new-file"), dangling));
    const QString pipe = dir.path() + QStringLiteral("/Pipe.013");
    // Nobody reads this pipe, and a plain blocking open for writing would wait for a reader: a
    // mistake here can show as a hanging test, not a failed one.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.path() + QStringLiteral("/Folder.013");
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString &path : {link, dangling, pipe, folder})
        EXPECT_FALSE(appendLogLine(path, QStringLiteral("Time=0"))) << path.toStdString();
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("mine\r\n"));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/new-file")));
}

TEST(LogFile, StartRemovesOnlyARegularFile)
{
    testsupport::TempFolder dir;
    const QString file = dir.path() + QStringLiteral("/Lab.013");
    ASSERT_TRUE(appendLogLine(file, QStringLiteral("old")));
    EXPECT_TRUE(removeLogFile(file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(removeLogFile(file)); // missing is no error

    const QString folder = dir.path() + QStringLiteral("/Folder.013");
    ASSERT_TRUE(QDir().mkdir(folder));
    // True does not mean that something was removed, so the folder itself is looked at next.
    EXPECT_TRUE(removeLogFile(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    const QString target = dir.path() + QStringLiteral("/keep.txt");
    ASSERT_TRUE(appendLogLine(target, QStringLiteral("keep")));
    const QString link = dir.path() + QStringLiteral("/Link.013");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(removeLogFile(link));
    // isSymLink looks at the link itself, and the next line at its target: neither may be gone.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFile::exists(target));
}

} // namespace
} // namespace worlds
