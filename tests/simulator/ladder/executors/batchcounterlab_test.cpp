// Lab 4-1's solution, scanned as the simulator scans it: its rungs read
// from the teacher's project, its tags as the project declares them. The
// lab runs on the I/O rack panel inside the simulator, whose switches no
// probe outside can press, so the scan is driven here: the thumbwheel sets
// the batch size in BCD, Start runs the conveyor, each box the photocell
// sees counts and shows in BCD on the display, a full batch stops the
// conveyor with Batch Done lit, and Reset starts a new batch.

#include "tests/simulator/ladder/scan/scanfixture.h"
#include "tests/support/sourcefile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace varnholt::testing {
namespace {

// The rung texts of the lab's project on one side, "student" or "teacher".
QStringList rungsOfLab(const char *side)
{
    QFile file(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../../labs/")
                                                                        + QLatin1String(side)
                                                                        + QStringLiteral("/Lab04_1.V5X")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString xml = QString::fromUtf8(file.readAll());
    static const QRegularExpression text(QStringLiteral("<Text><!\\[CDATA\\[(.*?)\\]\\]></Text>"));
    QStringList rungs;
    for (auto m = text.globalMatch(xml); m.hasNext();)
        rungs << m.next().captured(1).remove(u' ');
    return rungs;
}

class BatchCounterLab : public ScanFixture {
protected:
    BatchCounterLab()
    {
        alias("StartPB", "Local:1:I.Data.0");
        alias("StopPB", "Local:1:I.Data.1");
        alias("BoxEye", "Local:1:I.Data.2");
        alias("ResetPB", "Local:1:I.Data.3");
        alias("Conveyor", "Local:2:O.Data.0");
        alias("BatchDone", "Local:2:O.Data.1");
        alias("BatchSetting", "Local:5:I.Data");
        alias("CountDisplay", "Local:6:O.Data");
        tag("BatchSize", "DINT", "10");
        counter("BoxCount", 10);
    }

    // A push-button held for a few passes, then let go for a few.
    void press(const char *input)
    {
        set(QLatin1String(input), "1");
        passes(3);
        set(QLatin1String(input), "0");
        passes(3);
    }
    int display() { return read("Local:6:O.Data").toInt(); }
    bool on(const char *output) { return read(QLatin1String(output)) == u"1"; }
};

TEST_F(BatchCounterLab, TheSolutionCountsABatchSetOnTheThumbwheelAndShowsItInBcd)
{
    const QStringList rungs = rungsOfLab("teacher");
    ASSERT_EQ(rungs.size(), 7);
    mainRungs(rungs);
    ASSERT_EQ(start(), QString());

    set("Local:1:I.Data.1", "1"); // Stop, normally closed, at rest
    set("Local:5:I.Data", QString::number(0x0012)); // the thumbwheel at 0012: twelve
    passes(2);
    EXPECT_EQ(read("BatchSize"), u"12");
    press("Local:1:I.Data.0");
    ASSERT_TRUE(on("Local:2:O.Data.0")) << "Start did not run the conveyor";

    // Ten boxes show as the BCD digits 0010, not as the binary ten.
    for (int n = 1; n <= 11; ++n) {
        press("Local:1:I.Data.2");
        const int shown = n < 10 ? n : 0x10 + (n - 10);
        ASSERT_EQ(display(), shown) << "box " << n;
        ASSERT_TRUE(on("Local:2:O.Data.0")) << "the conveyor stopped at box " << n << " of twelve";
        EXPECT_FALSE(on("Local:2:O.Data.1")) << "box " << n;
    }
    // The twelfth box fills the batch: the conveyor stops, Batch Done lights.
    press("Local:1:I.Data.2");
    EXPECT_EQ(display(), 0x12);
    EXPECT_FALSE(on("Local:2:O.Data.0"));
    EXPECT_TRUE(on("Local:2:O.Data.1"));
    // A box more while the conveyor stands is not counted.
    press("Local:1:I.Data.2");
    EXPECT_EQ(display(), 0x12);

    // Reset clears the count for a new batch, and Start runs again.
    press("Local:1:I.Data.3");
    EXPECT_EQ(display(), 0);
    EXPECT_FALSE(on("Local:2:O.Data.1"));
    press("Local:1:I.Data.0");
    EXPECT_TRUE(on("Local:2:O.Data.0"));
    // Stop, opened for a moment, stops the conveyor.
    set("Local:1:I.Data.1", "0");
    passes(3);
    set("Local:1:I.Data.1", "1");
    passes(3);
    EXPECT_FALSE(on("Local:2:O.Data.0"));
}

TEST_F(BatchCounterLab, TheStarterLeavesTheStudentsThreeRungsEmpty)
{
    const QStringList starter = rungsOfLab("student");
    const QStringList solution = rungsOfLab("teacher");
    ASSERT_EQ(starter.size(), solution.size());
    for (int r = 0; r < starter.size(); ++r) {
        const bool written = r == 1 || r == 4 || r == 6;
        EXPECT_EQ(starter[r], written ? QStringLiteral(";") : solution[r]) << "rung " << r;
    }
}

} // namespace
} // namespace varnholt::testing
