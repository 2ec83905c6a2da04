// The log reader of the analysis graphs: one table of lines per log, the
// refresh and label rules, and reading only what a world appended.

#include "simulator/process/analysis/datalog.h"
#include "simulator/process/analysis/graphmodel.h"

#include "tests/support/tempfolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

namespace {

using namespace varnholt::analysis;

// One log line and what the parser should make of it. The outer list of charts is either empty,
// for a line that must be refused, or holds exactly three inner lists, because the loop below
// indexes it by chart number less one. A null label means the label is not checked for this line.
struct LineCase {
    const char *name;
    const char *window;
    const char *line;
    // Per chart 1 to 3 the expected cells (NaN: empty); empty list: skipped.
    std::vector<std::vector<double>> charts;
    const char *label = nullptr;
};

constexpr double E = NAN; // an empty cell

// Compares one chart's cells with the expected ones. NaN never equals itself, so an expected empty
// cell is tested with isnan instead of a comparison. The column in a failure message is the vector
// index plus 2, so index 0 is reported as column 2. A size mismatch leaves only this helper, and
// the calling test goes on.
void expectCells(const std::vector<double> &want, const std::vector<double> &got, const char *name, int chart)
{
    ASSERT_EQ(want.size(), got.size()) << name << " chart " << chart;
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (std::isnan(want[i]))
            EXPECT_TRUE(std::isnan(got[i])) << name << " chart " << chart << " column " << i + 2 << " = " << got[i];
        else
            EXPECT_DOUBLE_EQ(want[i], got[i]) << name << " chart " << chart << " column " << i + 2;
    }
}

class ReaderFixture : public ::testing::Test {
protected:
    // Writes bytes to a file in the temporary folder and returns its path. Without append the file
    // is emptied and written in place, so an existing file stays the same file and only its length
    // and content change; the tests of shrunk logs depend on that. The QFile closes on return, so
    // the bytes are on hand for the reader's next look.
    QString write(const QString &name, const QByteArray &bytes, bool append = false)
    {
        const QString path = folder.path() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(f.write(bytes), bytes.size());
        return path;
    }
    testsupport::TempFolder folder;
};

TEST(AnalysisLogLines, EachLogCutsItsFieldsIntoItsCharts)
{
    // In the first line, P=42 fills chart 1, the two RPM values become 1750.01 and 0.01 in chart 2
    // with the third cell empty, and the three flows fill chart 3. The 0.01 is added after
    // rounding: 43.5 rounds to the even 44 and is drawn as 44.01, while 42.5 becomes 42. For the
    // wind window, -32768 is still in range and is drawn as -32767.99, but 32767.5 rounds to 32768
    // and the line is refused.
    const std::vector<LineCase> cases = {
        {"dual", "frmDual", "Time=15 P=42 RPM1=1750 RPM2=0 CFMin1=35 CFMin2=0 CFMout=20",
         {{42}, {1750.01, 0.01, E}, {35, 0, 20}}, " 1.5"},
        {"dual rounds half to even", "frmDual", "Time=15 P=42.5 RPM1=43.5 RPM2=0 CFMin1=35 CFMin2=0 CFMout=20",
         {{42}, {44.01, 0.01, E}, {35, 0, 20}}},
        {"silo", "frmSilo", "Time=3 BoxWeight=12 AccWeight=240 Flow=1", {{12.01}, {240.01}, {E, E, 1.01}}, " 0.3"},
        {"silo out of order", "frmSilo", "BoxWeight=12 Time=3 AccWeight=240 Flow=1", {}},
        {"air", "frmAir", "Time=125 P=92 RPM=240 CFMin=200 CFMout=150", {{92}, {240.01}, {200, E, 150}}, " 12.5"},
        {"air zeros", "frmAir", "Time=0 P=0 RPM=0 CFMin=0 CFMout=0", {{0}, {0.01}, {0, E, 0}}, " 0"},
        {"airPD takes 40000 in 32 bits", "frmAirPD", "Time=1 P=1 RPM=1 CFMin=40000 CFMout=1",
         {{1}, {1.01}, {40000, E, 1}}},
        {"air outflow before inflow", "frmAir", "Time=1 P=1 RPM=1 CFMout=1 CFMin=1", {}},
        {"air past 32 bits", "frmAir", "Time=1 P=2147483648 RPM=1 CFMin=1 CFMout=1", {}},
        {"batch", "frmBatch", "Time=125 Temp=45 Heat=1234567 Depth=600 Yellow=250 Blue=350",
         {{45.01}, {1234567}, {600, 250, 350}}, " 12.5"},
        {"batch2 two blanks before a key", "frmBatch2", "Time=120 Temp=45 Heat=1 Depth=600  Yellow=250 Blue=350",
         {{45.01}, {1}, {600, 250, 350}}, " 12"},
        {"batch trailing blanks", "frmBatch", "Time=1 Temp=1 Heat=1 Depth=1 Yellow=1 Blue=350   ",
         {{1.01}, {1}, {1, 1, 350}}},
        {"batch missing last value", "frmBatch", "Time=1 Temp=1 Heat=1 Depth=1 Yellow=1 Blue=", {}},
        {"batch letters", "frmBatch", "Time=1 Temp=hot Heat=1 Depth=1 Yellow=1 Blue=1", {}},
        {"batch infinite", "frmBatch", "Time=1 Temp=1E999 Heat=1 Depth=1 Yellow=1 Blue=1", {}},
        {"batch quoted", "frmBatch", "\"Time=1 Temp=1 Heat=1 Depth=1 Yellow=1 Blue=1\"", {}},
        {"valve", "frmValvG", "\"Time=12 Flow=0.5 Vol=0 Posn=3\"", {{0.5}, {0.01}, {E, E, 3}}, " 1.2"},
        {"valve letters read as 0", "frmValvG", "\"Time=12 Flow=abc Vol=1.5E-05 Posn=3\"",
         {{0}, {0.01 + 1.5e-05}, {E, E, 3}}},
        {"valve without closing quote", "frmValvG", "\"Time=12 Flow=0.5 Vol=0 Posn=3", {}},
        {"valve key missing", "frmValvG", "\"Time=12 Vol=0 Posn=3\"", {}},
        {"valve without its first key", "frmValvG", "\"Tme=12 Flow=0.5 Vol=0 Posn=3\"", {}},
        {"valve too large to draw", "frmValvG", "\"Time=12 Flow=1E999 Vol=0 Posn=3\"", {}},
        {"valve quote before the position", "frmValvG", "\"Time=12 Flow=0.5 Vol=0\" Posn=3", {}},
        {"wind", "frmWind", "Time=12 Pout=45 RPM=300 Pitch=7", {{45.01}, {300}, {7}}, " 1.2"},
        {"wind rounds half to even", "frmWind", "Time=12 Pout=12.5 RPM=13.5 Pitch=7", {{12.01}, {14}, {7}}},
        {"wind time past 32767", "frmWind", "Time=32768 Pout=1 RPM=1 Pitch=1", {}},
        {"wind RPM 40000", "frmWind", "Time=12 Pout=45 RPM=40000 Pitch=7", {}},
        {"wind half past 32767 rounds out of range", "frmWind", "Time=12 Pout=32767.5 RPM=1 Pitch=7", {}},
        {"wind 16-bit ends", "frmWind", "Time=32767 Pout=-32768 RPM=32766.5 Pitch=-32767.5",
         {{-32767.99}, {32766}, {-32768}}, " 3276.7"},
        {"wind letters", "frmWind", "Time=12 Pout=45 RPM=fast Pitch=7", {}},
        {"wind text after pitch", "frmWind", "Time=12 Pout=45 RPM=300 Pitch=7 x", {}},
        {"empty line", "frmAir", "", {}},
    };
    for (const LineCase &c : cases) {
        // The pointer is dereferenced below, so an unknown window name has to end the test here.
        const GraphFamily *family = graphFamily(QString::fromLatin1(c.window));
        ASSERT_NE(family, nullptr) << c.name;
        const std::optional<LogRow> row = parseLogLine(*family, QString::fromLatin1(c.line));
        // A refused line has no row to draw, so the chart checks must not be reached.
        if (c.charts.empty()) {
            EXPECT_FALSE(row.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(row.has_value()) << c.name;
        for (int chart = 1; chart <= 3; ++chart) {
            std::vector<double> got;
            // A cell without a value is turned into NaN, the marker for an empty cell in the
            // expected lists.
            for (const platform::ChartCell &cell : chartCells(*family, *row, chart))
                got.push_back(cell ? *cell : E);
            expectCells(c.charts[std::size_t(chart - 1)], got, c.name, chart);
        }
        if (c.label) {
            // The first value is the time in tenths of a second. The label shows it in seconds
            // behind a blank, so 15 gives " 1.5" and 120 gives " 12" without a decimal.
            EXPECT_EQ(rowLabel(row->values[0]), QString::fromLatin1(c.label)) << c.name;
        }
    }
}

TEST(AnalysisRefresh, IntervalGrowsASecondPer100000BytesAndIsCappedWhereTheWindowSaysSo)
{
    struct Case {
        qint64 bytes;
        int uncapped; // frmAir, frmBatch, frmDual, frmSilo
        int capped;   // frmAirPD, frmBatch2, frmValvG, frmWind
    };
    // The interval is 1 second plus 1 per 100,000 bytes, rounded half to even to whole seconds. So
    // 50,000 bytes give 1.5 and round up to 2, 150,000 give 2.5 and round down to 2, and one byte
    // more gives 3. At 3,150,000 bytes 32.5 still rounds to 32; the next byte makes 33, which a
    // capped window holds at 32.
    const Case cases[] = {
        {0, 1000, 1000},           {49999, 1000, 1000},       {50000, 2000, 2000},
        {150000, 2000, 2000},      {150001, 3000, 3000},      {3150000, 32000, 32000},
        {3150001, 33000, 32000},   {10000000, 101000, 32000},
    };
    for (const Case &c : cases) {
        for (const GraphFamily &f : graphFamilies()) {
            // A maximum of 0 or less stands for no cap, so the family itself decides which of the
            // two columns applies.
            const int want = f.maxIntervalSeconds > 0 ? c.capped : c.uncapped;
            EXPECT_EQ(refreshIntervalMs(f, c.bytes), want) << f.window.toStdString() << " " << c.bytes << " bytes";
        }
    }
}

TEST(AnalysisRefresh, LabelsStandFurtherApartEvery5000Lines)
{
    // The spacing starts at 100 and doubles for each full 5,000 lines: 30,000 lines are six
    // doublings, 100 * 64 = 6400. The last case would ask for about 220 million doublings, far
    // more than 64 bits can hold; the result shows that doubling has stopped at 40.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {0, 100}, {4999, 100}, {5000, 200}, {9999, 200}, {10000, 400}, {30000, 6400}, {40000, 25600},
        // Far past the old 32,767-line limit the spacing still grows, never overflows.
        {std::int64_t(1) << 40, std::int64_t(100) << 40},
    };
    for (const auto &[lines, spacing] : cases)
        EXPECT_EQ(labelSpacing(lines), spacing) << lines << " lines";
}

TEST(AnalysisRefresh, TimerReadsOnlyWhileScanningWithTheRecordBitOn)
{
    struct Case {
        const char *bit;
        bool scanning;
        bool reads;
    };
    // Both conditions must hold. An empty bit text, as well as "0", counts as the bit being off.
    const Case cases[] = {{"1", true, true}, {"1", false, false}, {"0", true, false}, {"", true, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(GraphModel::refreshWanted(QString::fromLatin1(c.bit), c.scanning), c.reads)
            << c.bit << " " << c.scanning;
    }
}

// Pins the order and content of the family table, which the other tests look up by window name.
TEST(AnalysisFamilies, EveryWindowHasItsLogBitAndTitles)
{
    const char *order[] = {"frmAir", "frmAirPD", "frmBatch", "frmBatch2", "frmDual", "frmSilo", "frmValvG", "frmWind"};
    ASSERT_EQ(graphFamilies().size(), std::size(order));
    for (std::size_t i = 0; i < std::size(order); ++i) {
        const GraphFamily &f = graphFamilies()[i];
        EXPECT_EQ(f.window, QString::fromLatin1(order[i]));
        // Compares addresses, not content: the lookup returns the table's own entry and not a
        // copy. That is why the tests below can keep a reference to the family for as long as they
        // run.
        EXPECT_EQ(graphFamily(f.window), &f);
        EXPECT_TRUE(f.recordBit.startsWith(u"Local:2:O.Data.")) << order[i];
        EXPECT_FALSE(f.yTitles[2].isEmpty()) << order[i];
    }
    EXPECT_EQ(graphFamily(QStringLiteral("frmBatch"))->yTitles[0], QStringLiteral("Temperature (°C)"));
    EXPECT_EQ(graphFamily(QStringLiteral("frmDual"))->caption, QStringLiteral("compressorpair World Analysis"));
    EXPECT_EQ(graphFamily(QStringLiteral("frmValvG"))->recordBit, QStringLiteral("Local:2:O.Data.0"));
    EXPECT_EQ(graphFamily(QStringLiteral("frmWind"))->recordBit, QStringLiteral("Local:2:O.Data.1"));
    // A name that is not in the table gives a null pointer, so a caller with an unchecked name
    // must test it before use.
    EXPECT_EQ(graphFamily(QStringLiteral("frmNone")), nullptr);
}

// Makes one complete line for the air window, ended by CR LF. P is twice the time, so airLine(2)
// carries P=4 and a row can be recognised by either field.
QByteArray airLine(int time)
{
    return QStringLiteral("Time=%1 P=%2 RPM=240 CFMin=200 CFMout=150\r\n").arg(time).arg(time * 2).toLatin1();
}

// Takes the time field of each row in reading order. The tests give their lines distinct times, so
// this list shows which lines were read, and whether one was lost, doubled or moved.
std::vector<double> times(const DataLogReader &reader)
{
    std::vector<double> out;
    for (const LogRow &row : reader.rows())
        out.push_back(row.values[0]);
    return out;
}

TEST_F(ReaderFixture, ReadsOnlyTheBytesAppendedSinceTheLastLook)
{
    const GraphFamily &air = *graphFamily(QStringLiteral("frmAir"));
    DataLogReader reader(air);
    // The third line stops in the middle of a field. It is neither parsed nor counted as skipped,
    // because the rest may still be on its way.
    const QString path = write(QStringLiteral("Lab.002"), airLine(0) + airLine(1) + "Time=2 P=");
    LogRead first = reader.read(path);
    EXPECT_EQ(first.kind, LogRead::Kind::Replaced);
    EXPECT_EQ(times(reader), (std::vector<double>{0, 1})) << "the torn last line waits";

    // The waiting partial line is not news by itself: with no new bytes in the file the look
    // reports no change.
    EXPECT_EQ(reader.read(path).kind, LogRead::Kind::Unchanged);

    // Completes the torn line and ends it with a CR alone. The CR is enough to finish the line, so
    // the row is available before its LF arrives.
    static_cast<void>(write(QStringLiteral("Lab.002"), "4 RPM=240 CFMin=200 CFMout=150\r", true));
    LogRead second = reader.read(path);
    EXPECT_EQ(second.kind, LogRead::Kind::Appended);
    // The index counts from 0 over all rows held, so the first two rows keep 0 and 1 and a caller
    // can draw from here on.
    EXPECT_EQ(second.firstNewRow, 2u);
    // The LF of the last line arrives with the next write.
    static_cast<void>(write(QStringLiteral("Lab.002"), "\n" + airLine(3), true));
    LogRead third = reader.read(path);
    EXPECT_EQ(third.kind, LogRead::Kind::Appended);
    EXPECT_EQ(third.firstNewRow, 3u);
    EXPECT_EQ(times(reader), (std::vector<double>{0, 1, 2, 3}));
    // The key came with the first write and its digit with the second. The value 4 shows that the
    // two pieces were joined before parsing.
    EXPECT_EQ(reader.rows()[2].values[1], 4);
    // The LF that came late belongs to the line before it. Taken as a line of its own it would be
    // empty and would be counted here.
    EXPECT_EQ(reader.skippedLines(), 0);
}

TEST_F(ReaderFixture, AShrunkReplacedOrDeletedLogIsReadAgainWhole)
{
    const GraphFamily &air = *graphFamily(QStringLiteral("frmAir"));
    DataLogReader reader(air);
    const QString path = write(QStringLiteral("Lab.002"), airLine(0) + airLine(1) + airLine(2));
    static_cast<void>(reader.read(path));
    ASSERT_EQ(reader.rows().size(), 3u);

    // Shrunk in place.
    static_cast<void>(write(QStringLiteral("Lab.002"), airLine(7)));
    // The file is now shorter than what was already read, so the earlier position means nothing
    // and the rows are replaced, not extended.
    EXPECT_EQ(reader.read(path).kind, LogRead::Kind::Replaced);
    EXPECT_EQ(times(reader), (std::vector<double>{7}));

    // Replaced by a longer file under the same name.
    const QString other = write(QStringLiteral("Other.002"), airLine(10) + airLine(11) + airLine(12) + airLine(13));
    // QFile::rename does not overwrite an existing file, so the old log has to be removed first.
    // The new one is longer than the old, so the length alone would look like an append.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_EQ(reader.read(path).kind, LogRead::Kind::Replaced);
    EXPECT_EQ(times(reader), (std::vector<double>{10, 11, 12, 13}));

    // Deleted: what was read stays; written afresh, it is read whole even
    // if the new file is longer and got the old one's inode.
    ASSERT_TRUE(QFile::remove(path));
    // A missing file is reported by its own kind, and the four rows stay for the charts. The next
    // file under this name must still count as new, whatever its length.
    EXPECT_EQ(reader.read(path).kind, LogRead::Kind::Missing);
    EXPECT_EQ(reader.rows().size(), 4u);
    static_cast<void>(write(QStringLiteral("Lab.002"), airLine(20) + airLine(21) + airLine(22) + airLine(23) + airLine(24)));
    EXPECT_EQ(reader.read(path).kind, LogRead::Kind::Replaced);
    EXPECT_EQ(times(reader), (std::vector<double>{20, 21, 22, 23, 24}));
}

TEST_F(ReaderFixture, BadLinesAreSkippedAndCountedAndTheRestIsDrawn)
{
    const GraphFamily &air = *graphFamily(QStringLiteral("frmAir"));
    GraphModel model(air);
    const QString project = folder.filePath(QStringLiteral("Lab.V5X"));
    // Long enough that the reader gives up on it without having seen its end. A short unfinished
    // tail waits for more bytes, whereas this one is counted as skipped at once.
    const QByteArray longLine(5000, 'x');
    static_cast<void>(write(QStringLiteral("Lab.002"),
                            airLine(0) + "\r\n" + "garbage\r\n" + longLine + "\r\n" + airLine(1) + longLine));
    // The model is given the project file and finds the log beside it: the same base name with the
    // family's digits as the extension, here Lab.002 for Lab.V5X.
    LogRead read = model.ReadDataLog(project);
    EXPECT_EQ(read.kind, LogRead::Kind::Replaced);
    EXPECT_EQ(times(model.reader()), (std::vector<double>{0, 1}));
    // The empty line, the garbage, the long line and the unended long tail.
    EXPECT_EQ(model.reader().skippedLines(), 4);
    EXPECT_EQ(model.caption(), QStringLiteral("AirComp World Analysis - 4 lines of the log could not be read"));
    // Printed without being shown, the window tells the same in a sentence.
    EXPECT_EQ(model.printNote(), QStringLiteral("4 lines of the log could not be read and are not in the graphs."));
    // The rest of the long tail is no new line; the next line is.
    static_cast<void>(write(QStringLiteral("Lab.002"), "yyy\r\n" + airLine(2), true));
    static_cast<void>(model.ReadDataLog(project));
    EXPECT_EQ(times(model.reader()), (std::vector<double>{0, 1, 2}));
    // The long tail was counted on the first look. Its remainder up to the line end is dropped
    // without being counted again, so the total stays at 4 while the row after it is read.
    EXPECT_EQ(model.reader().skippedLines(), 4);
}

TEST_F(ReaderFixture, AFailedReadShowsInTheCaptionAndNoProjectReadsNothing)
{
    const GraphFamily &wind = *graphFamily(QStringLiteral("frmWind"));
    GraphModel model(wind);
    // Without a project there is nowhere to look for a log. That is its own kind and not a
    // failure, so neither the caption nor the print note mentions it.
    EXPECT_EQ(model.ReadDataLog(QString()).kind, LogRead::Kind::NoLog);
    EXPECT_EQ(model.caption(), QStringLiteral("Wind World Analysis"));
    EXPECT_EQ(model.printNote(), QString());
    // A folder in the log's place cannot be read.
    folder.makeFolder(QStringLiteral("Lab.015"));
    const LogRead read = model.ReadDataLog(folder.filePath(QStringLiteral("Lab.V5X")));
    EXPECT_EQ(read.kind, LogRead::Kind::Failed);
    EXPECT_TRUE(model.caption().startsWith(QStringLiteral("Wind World Analysis - not read: "))) << model.caption().toStdString();
    EXPECT_TRUE(model.printNote().startsWith(QStringLiteral("The log was not read: "))) << model.printNote().toStdString();
    // The reading flag has to be cleared on the failure path too; left set, it would make each
    // later read return at once as a nested one.
    EXPECT_FALSE(model.ReadingLog());
    // The failed read leaves the interval at one second, the same as for a log of 0 bytes.
    EXPECT_EQ(model.intervalMs(), 1000);
}

TEST_F(ReaderFixture, AReadInProgressMakesANestedReadReturnAtOnce)
{
    const GraphFamily &air = *graphFamily(QStringLiteral("frmAir"));
    GraphModel model(air);
    const QString project = folder.filePath(QStringLiteral("Lab.V5X"));
    static_cast<void>(write(QStringLiteral("Lab.002"), airLine(0)));
    int nested = 0;
    // The callback runs while the outer read still counts as in progress. The nested call returns
    // before reaching readDone, otherwise the callback would call itself without end; the count of
    // 1 below checks this.
    model.readDone = [&](const LogRead &) {
        EXPECT_TRUE(model.ReadingLog());
        static_cast<void>(write(QStringLiteral("Lab.002"), airLine(1), true));
        EXPECT_EQ(model.ReadDataLog(project).kind, LogRead::Kind::Unchanged);
        ++nested;
    };
    static_cast<void>(model.ReadDataLog(project));
    EXPECT_EQ(nested, 1);
    // The line appended inside the callback was not picked up by either call. It stays in the file
    // for the next ordinary read.
    EXPECT_EQ(model.reader().rows().size(), 1u);
    EXPECT_FALSE(model.ReadingLog());
}

} // namespace

namespace {

// Opening a pipe for reading normally blocks until something opens it for writing. Nothing does
// here, so a reader that opened it in the ordinary way would hang this test instead of failing it.
TEST_F(ReaderFixture, APipeInTheLogsPlaceIsRefusedWithoutWaiting)
{
    const QString path = folder.filePath(QStringLiteral("Lab.005"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    DataLogReader reader(*graphFamily(QStringLiteral("frmSilo")));
    const LogRead read = reader.read(path);
    EXPECT_EQ(read.kind, LogRead::Kind::Failed);
    EXPECT_TRUE(read.error.contains(QStringLiteral("not an ordinary file"))) << read.error.toStdString();
}

} // namespace

namespace {

TEST_F(ReaderFixture, ALogPastTheCapIsRefusedAndSaysSo)
{
    const GraphFamily &batch = *graphFamily(QStringLiteral("frmBatch"));
    GraphModel model(batch);
    const QString path = write(QStringLiteral("Lab.011"), "Time=1 Temp=1 Heat=1 Depth=1 Yellow=1 Blue=1\r\n");
    const QString project = folder.filePath(QStringLiteral("Lab.V5X"));
    // Reads a good log first, so that there is a row whose survival can be checked after the
    // refusal.
    ASSERT_EQ(model.ReadDataLog(project).kind, LogRead::Kind::Replaced);
    // Grown past the cap (sparse, so the test writes nothing much).
    QFile file(path);
    // One byte past the limit is enough. The file still begins with the line already read, so only
    // its length can be the reason for the refusal.
    ASSERT_TRUE(file.resize(kMaxLogBytes + 1));
    EXPECT_EQ(model.ReadDataLog(project).kind, LogRead::Kind::Failed);
    EXPECT_TRUE(model.caption().startsWith(QStringLiteral("Batch World Analysis - not read: "))) << model.caption().toStdString();
    EXPECT_EQ(model.reader().rows().size(), 1u) << "what was drawn stays";
}

} // namespace

namespace {

// Pout is twice the time and has to fit the window's 16-bit range, so the time must stay at 16383
// or below.
QByteArray windLine(int time)
{
    return QStringLiteral("Time=%1 Pout=%2 RPM=300 Pitch=7\r\n").arg(time).arg(time * 2).toLatin1();
}

// The valve window expects the whole line in double quotes, with the closing quote after the last
// value and before the CR LF.
QByteArray valveLine(int time)
{
    return QStringLiteral("\"Time=%1 Flow=0.5 Vol=%2 Posn=3\"\r\n").arg(time).arg(time * 0.05).toLatin1();
}

// A log the valve or the wind window cannot read whole is not read at all:
// the charts keep the last log read whole, the caption says which line
// stopped the read, and the read stays abandoned while that line is in
// the log, whatever is appended after it.
TEST_F(ReaderFixture, AValveOrWindLogWithABadLineIsNotReadAndTheLastGoodReadStays)
{
    struct Case {
        const char *name;
        const char *window;
        QByteArray appended; // after three good lines
        const char *reason;  // the caption's note
    };
    const Case cases[] = {
        {"empty line", "frmWind", "\r\n", "line 4 is empty."},
        {"key missing", "frmWind", "Time=3 Pout=1 Pitch=7\r\n", "line 4 has no \"RPM=\"."},
        {"first key missing", "frmValvG", "\"Flow=0.5 Vol=0 Posn=3\"\r\n", "line 4 has no \"Time=\"."},
        {"keys out of order", "frmValvG", "\"Time=3 Vol=0 Flow=0.5 Posn=3\"\r\n",
         "line 4 has \"Vol=\" before the value of \"Flow=\"."},
        {"no closing quote", "frmValvG", "\"Time=3 Flow=0.5 Vol=0 Posn=3\r\n", "line 4 has no closing double quote after \"Posn=\"."},
        {"wind value no number", "frmWind", "Time=3 Pout=1 RPM=fast Pitch=7\r\n",
         "line 4 has \"RPM=fast\", no whole number from -32768 to 32767."},
        {"wind value past 16 bits", "frmWind", "Time=3 Pout=1 RPM=40000 Pitch=7\r\n",
         "line 4 has \"RPM=40000\", no whole number from -32768 to 32767."},
        {"bare CR eats the first key's T", "frmWind", "Time=3 Pout=1 RPM=1 Pitch=7\rTime=4 Pout=1 RPM=1 Pitch=7\r\n",
         "line 5 has no \"Time=\"."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const GraphFamily &family = *graphFamily(QString::fromLatin1(c.window));
        GraphModel model(family);
        // The extension comes from the family, so the same loop writes Lab.014 for the valve and
        // Lab.015 for the wind window.
        const QString name = QStringLiteral("Lab.") + family.digits;
        const QString project = folder.filePath(QStringLiteral("Lab.V5X"));
        const auto good = [&](int t) { return family.window == u"frmWind" ? windLine(t) : valveLine(t); };
        const QString path = write(name, good(0) + good(1) + good(2));
        ASSERT_EQ(model.ReadDataLog(project).kind, LogRead::Kind::Replaced);
        ASSERT_EQ(times(model.reader()), (std::vector<double>{0, 1, 2}));

        // A good line follows the bad one, so the checks below also show that no row from behind
        // the bad line is taken.
        static_cast<void>(write(name, c.appended + good(9), true));
        // The second look comes after another good line was appended at the end of the first. The
        // read must not pick up from behind the bad line then either.
        for (int look = 0; look < 2; ++look) {
            const LogRead read = model.ReadDataLog(project);
            EXPECT_EQ(read.kind, LogRead::Kind::Failed) << "look " << look;
            EXPECT_EQ(model.caption().toStdString(),
                      (family.caption + QStringLiteral(" - not read: ") + QString::fromLatin1(c.reason)).toStdString());
            EXPECT_EQ(times(model.reader()), (std::vector<double>{0, 1, 2})) << "what was read whole stays";
            // A fresh reader reading the whole log fails the same way.
            DataLogReader fresh(family);
            const LogRead whole = fresh.read(path);
            EXPECT_EQ(whole.kind, LogRead::Kind::Failed);
            // The same text includes the same line number, so lines are counted from the start of
            // the log and not from where the last good read ended.
            EXPECT_EQ(whole.error, read.error);
            static_cast<void>(write(name, good(10 + look), true));
        }
        // The log written afresh without the bad line is read.
        static_cast<void>(write(name, good(0) + good(1) + good(2) + good(3)));
        // The new log repeats the three lines already held and adds a fourth. Only the success is
        // pinned here, not whether it counts as replaced or appended; the rows below must be right
        // either way.
        EXPECT_NE(model.ReadDataLog(project).kind, LogRead::Kind::Failed);
        EXPECT_EQ(times(model.reader()), (std::vector<double>{0, 1, 2, 3}));
        // A successful read takes the earlier reason out of the caption.
        EXPECT_EQ(model.caption(), family.caption);
        ASSERT_TRUE(QFile::remove(path));
    }
}

// An empty log, or one without a complete line, is not drawn; its last line
// without a CR yet is left for the next look, and the LF of a CR that ended
// one look is not taken into the next line.
TEST_F(ReaderFixture, AValveLogIsReadLineByLineAsAWholeReadWouldReadIt)
{
    const GraphFamily &valve = *graphFamily(QStringLiteral("frmValvG"));
    GraphModel model(valve);
    const QString project = folder.filePath(QStringLiteral("Lab.V5X"));
    const QString path = write(QStringLiteral("Lab.014"), QByteArray());
    EXPECT_EQ(model.ReadDataLog(project).kind, LogRead::Kind::Failed);
    EXPECT_EQ(model.caption(), QStringLiteral("Valve World Analysis - not read: the log has no complete line yet (each "
                                              "line ends with CR LF)."));
    const QByteArray line0 = valveLine(0);
    // Ten bytes without a CR are still no complete line, so the next look fails like the one on
    // the empty file.
    static_cast<void>(write(QStringLiteral("Lab.014"), line0.left(10), true));
    EXPECT_EQ(model.ReadDataLog(project).kind, LogRead::Kind::Failed);
    // Starting at byte 10 and taking size - 11 bytes stops just before the last byte, so
    // everything but the LF has now been written.
    static_cast<void>(write(QStringLiteral("Lab.014"), line0.mid(10, line0.size() - 11), true)); // up to its CR
    EXPECT_EQ(model.ReadDataLog(project).kind, LogRead::Kind::Replaced);
    EXPECT_EQ(model.caption(), QStringLiteral("Valve World Analysis"));
    const QByteArray rest = "\n" + valveLine(1) + valveLine(2).left(5);
    static_cast<void>(write(QStringLiteral("Lab.014"), rest, true));
    const LogRead appended = model.ReadDataLog(project);
    EXPECT_EQ(appended.kind, LogRead::Kind::Appended);
    EXPECT_EQ(appended.firstNewRow, 1u);
    // For this window too, an unfinished tail after good lines is no error; the look only finds
    // nothing new.
    EXPECT_EQ(model.ReadDataLog(project).kind, LogRead::Kind::Unchanged);
    EXPECT_EQ(times(model.reader()), (std::vector<double>{0, 1}));
    DataLogReader fresh(valve);
    ASSERT_EQ(fresh.read(path).kind, LogRead::Kind::Replaced);
    // Reading in pieces must give the same rows as one read of the whole file, or the graph would
    // depend on when the timer happened to look.
    EXPECT_EQ(times(fresh), times(model.reader()));
    EXPECT_EQ(model.reader().chartTable(2).rows, fresh.chartTable(2).rows);
}

TEST_F(ReaderFixture, AWindLogPast32767LinesIsNotRead)
{
    const GraphFamily &wind = *graphFamily(QStringLiteral("frmWind"));
    GraphModel model(wind);
    const QString project = folder.filePath(QStringLiteral("Lab.V5X"));
    QByteArray bytes;
    // Each line is 29 bytes, about 950,000 in all. That is well below the byte limit of a capped
    // window, so the failure further down can only come from the number of lines.
    for (int t = 0; t < 32767; ++t)
        bytes += "Time=1 Pout=1 RPM=1 Pitch=1\r\n";
    const QString path = write(QStringLiteral("Lab.015"), bytes);
    ASSERT_EQ(model.ReadDataLog(project).kind, LogRead::Kind::Replaced);
    EXPECT_EQ(model.reader().rows().size(), 32767u);
    // 32,767 lines contain six full steps of 5,000, so the spacing is 100 doubled six times.
    EXPECT_EQ(model.labelSpacing(), 6400);
    static_cast<void>(write(QStringLiteral("Lab.015"), "Time=2 Pout=1 RPM=1 Pitch=1\r\n", true));
    EXPECT_EQ(model.ReadDataLog(project).kind, LogRead::Kind::Failed);
    EXPECT_EQ(model.caption(), QStringLiteral("Wind World Analysis - not read: the log has more than 32,767 lines."));
    EXPECT_EQ(model.reader().rows().size(), 32767u);
    DataLogReader fresh(wind);
    EXPECT_EQ(fresh.read(path).kind, LogRead::Kind::Failed);
    // A reader that never read a log whole has no earlier rows to fall back on, and it does not
    // keep the first 32,767 either.
    EXPECT_TRUE(fresh.rows().empty());
}

// A log whose refresh would pass 32 seconds is not read; the interval stays
// what it was. One that fails further on waits as its length asks.
TEST_F(ReaderFixture, AValveLogPast3150000BytesIsNotReadAndTheIntervalStays)
{
    const GraphFamily &valve = *graphFamily(QStringLiteral("frmValvG"));
    // The longest log whose interval still rounds to the cap: 1 + 31.5 = 32.5 seconds goes to the
    // even 32, and one byte more would go to 33.
    EXPECT_EQ(longestWholeLogBytes(valve), 3150000);
    GraphModel model(valve);
    const QString project = folder.filePath(QStringLiteral("Lab.V5X"));
    // 31,500 lines of 100 bytes: the Posn value's padding is blanks.
    QByteArray line = "\"Time=1 Flow=1 Vol=1 Posn=1";
    // The text so far has 27 characters and the closing quote with CR LF takes 3, so 70 blanks
    // bring the line to 100 bytes.
    line += QByteArray(100 - line.size() - 3, ' ') + "\"\r\n";
    ASSERT_EQ(line.size(), 100);
    QByteArray bytes;
    bytes.reserve(3150001);
    for (int i = 0; i < 31500; ++i)
        bytes += line;
    const QString path = write(QStringLiteral("Lab.014"), bytes);
    ASSERT_EQ(model.ReadDataLog(project).kind, LogRead::Kind::Replaced);
    EXPECT_EQ(model.reader().rows().size(), 31500u);
    EXPECT_EQ(model.intervalMs(), 32000);
    // A single byte is not even a complete line, so the length is checked before the content
    // matters.
    static_cast<void>(write(QStringLiteral("Lab.014"), "x", true));
    EXPECT_EQ(model.ReadDataLog(project).kind, LogRead::Kind::Failed);
    EXPECT_EQ(model.caption(), QStringLiteral("Valve World Analysis - not read: the log is longer than 3,150,000 bytes, "
                                              "too long to be read again every 32 seconds."));
    EXPECT_EQ(model.reader().rows().size(), 31500u);
    EXPECT_EQ(model.intervalMs(), 32000);

    // A short log with a bad line: the interval is the short log's.
    GraphModel other(valve);
    static_cast<void>(write(QStringLiteral("Lab.014"), QByteArray(60000, 'x') + "\r\n"));
    EXPECT_EQ(other.ReadDataLog(project).kind, LogRead::Kind::Failed);
    // The length is 60,002 bytes, so 1.60002 seconds round to 2. The interval follows the length
    // although the line itself could not be read.
    EXPECT_EQ(other.intervalMs(), 2000);
    ASSERT_TRUE(QFile(path).resize(3150001));
    EXPECT_EQ(other.ReadDataLog(project).kind, LogRead::Kind::Failed);
    EXPECT_EQ(other.intervalMs(), 2000) << "too long to be measured: the interval it had";
}

} // namespace
