// The .RSL import under mutated input: the fixtures with tokens inserted,
// spans deleted, lines duplicated and bytes changed read to a defined end,
// and their data files become staging records, never crashing, hanging or
// growing past the bounds a real controller's project has.

#include "simulator/files/project/rslreader.h"
#include "simulator/tags/loaders/rsltags.h"
#include "simulator/tags/loaders/stagingsteps.h"
#include "tests/support/projectfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace varnholt {
namespace {

QString rslFixtureFolder()
{
    // The rsl folder is reached by stepping up from the project fixtures; cleanPath folds the ".."
    // away.
    return QDir::cleanPath(testing::projectFixture(QStringLiteral("../rsl")));
}

// A file that cannot be opened marks the test failed but still returns empty bytes; the loop below
// then stops after its first input, since it checks for failure.
QByteArray fixtureBytes(const QString &name)
{
    QFile file(rslFixtureFolder() + u'/' + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Tokens that reach the reader's edges: the largest elements and numbers,
// the section markers and the branch and end marks.
const char *const kTokens[] = {
    "C5:9999", "T4:9999", "R6:9999", "C5:10000", "SOR,2147483647 ", "SOR,-1 ", "1e19", "-1e300", "nan",
    "65535",   "PIDTBL\r\n", "BTBL\r\n", "NTBL\r\n", "FTBL\r\n", "SYMBOLS\r\n", "DESCRS\r\n", "FILE,SBR 99999\r\n",
    "FILE,LAD 2\r\n", "U:2147483647", "BST ", "NXB ", "BND ", "EOR,0", "END,0", "RCM,", "\r", "\r\n", " ", ",",
    "CTU,C5:9999,99999999999,0 ", "TON,T4:3,0.001,1e30,0 ", "BSL,B3:0,R6:9999,B3:1/0,2147483647 ", "S:1/15",
};

// Makes damaged copies of a text with a small xorshift generator. One seed gives the same inputs
// on every run, but the state carries on from call to call, so a failing input comes back only
// after the ones before it. The seed must not be 0, because shifts and xors keep a zero state at
// zero.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : m_x(seed) {}

    // Works on its own copy, so the caller's seed text stays whole. One to four edits are made,
    // each on the result of the last.
    QByteArray mutate(QByteArray text)
    {
        const int steps = 1 + int(next() % 4);
        for (int s = 0; s < steps; ++s) {
            // The modulus is size + 1, so at can equal the size and an insertion can land behind
            // the last byte.
            const qsizetype at = text.isEmpty() ? 0 : qsizetype(next() % std::uint32_t(text.size() + 1));
            switch (next() % 5) {
            case 0:
                text.insert(at, kTokens[next() % std::size(kTokens)]);
                break;
            case 1:
                text.remove(at, qsizetype(next() % 64));
                break;
            case 2: { // a line repeated
                // With "a\nb\n" and at 2, start is 2 and end is 3, so "b\n" is copied and goes in
                // before itself. A last line without a newline is copied to the end of the text.
                const qsizetype start = text.lastIndexOf('\n', at - 1) + 1;
                const qsizetype end = text.indexOf('\n', at);
                const QByteArray line = text.mid(start, end < 0 ? -1 : end - start + 1);
                text.insert(start, line);
                break;
            }
            case 3:
                // at may be one past the last byte, where there is nothing to change.
                if (at < text.size())
                    text[at] = char(next() & 0xff);
                break;
            default:
                text.truncate(at);
                break;
            }
        }
        return text;
    }

private:
    std::uint32_t next()
    {
        m_x ^= m_x << 13;
        m_x ^= m_x >> 17;
        m_x ^= m_x << 5;
        return m_x;
    }
    std::uint32_t m_x;
};

void expectBoundedProject(const RslProject &project)
{
    // A failed ASSERT leaves only this function, not the test; the caller's HasFailure check ends
    // the loop.
    ASSERT_GE(project.ProgData.size(), 2u);
    EXPECT_EQ(project.TaskData.size(), 3u);
    EXPECT_EQ(project.presets.TimerT4.size(), std::size_t(kRslTimerRecords));
    EXPECT_EQ(project.presets.CounterC5.size(), std::size_t(kRslCounterRecords));
    EXPECT_EQ(project.presets.ControlR6.size(), std::size_t(kRslControlRecords));
    for (const QStringList *table : {&project.BitB3, &project.IntegerN7, &project.FloatF8})
        EXPECT_LE(table->size(), kRslTableSlots);
}

TEST(RslImportFuzz, MutatedFixturesReadToADefinedEnd)
{
    // Bounded both ways: a slow machine runs fewer inputs, never longer.
    constexpr int kInputs = 1500;
    constexpr auto kBudget = std::chrono::seconds(40);
    const QStringList fixtures = QDir(rslFixtureFolder()).entryList({QStringLiteral("*.RSL")}, QDir::Files, QDir::Name);
    // Without this stop, the modulus by seeds.size() below would divide by zero.
    ASSERT_FALSE(fixtures.isEmpty());
    std::vector<QByteArray> seeds;
    for (const QString &name : fixtures)
        seeds.push_back(fixtureBytes(name));

    Mutator mutator(0x9E3779B9u);
    const auto stop = std::chrono::steady_clock::now() + kBudget;
    int done = 0;
    for (; done < kInputs && std::chrono::steady_clock::now() < stop; ++done) {
        const QByteArray bytes = mutator.mutate(seeds[std::size_t(done) % seeds.size()]);
        SCOPED_TRACE("input " + std::to_string(done) + ": " + bytes.toStdString());
        const RslProject project = ReadRSLText(QString::fromLatin1(bytes), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        expectBoundedProject(project);
        RslDataFiles files = project.dataFiles();
        StagingRecords staging;
        RSLTags(staging, files);
        IOTags(staging);
        EXPECT_TRUE(staging.TagData[0].Name.isEmpty());
        if (::testing::Test::HasFailure())
            break;
    }
    // Fails if the time budget ran out before a single input was read.
    EXPECT_GT(done, 0);
}

} // namespace
} // namespace varnholt
