// The import's cost against the size of a counter file: the rows grow in
// step with the highest counter element a rung names, and so must the time.

#include "simulator/project/rslreader.h"
#include "simulator/project/tagtablesstore.h"
#include "simulator/project/projectreader.h"
#include "simulator/tags/loaders/rsltags.h"
#include "tests/support/fillfixture.h"
#include "tests/support/projectfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ctime>

namespace varnholt {
namespace {

struct ImportCost {
    double seconds = 0;
    std::int64_t rows = 0;
};

// The import of the mixer fixture with its counter moved to C5:<element>,
// from the text to the tag database and the value tables, in CPU time.
ImportCost importWithCounter(int element)
{
    QFile file(testing::projectFixture(QStringLiteral("../rsl/mixer.RSL")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromLatin1(file.readAll());
    text.replace(QStringLiteral("CTU,C5:30,"), QStringLiteral("CTU,C5:%1,").arg(element));

    testing::FillFixture f;
    const std::clock_t start = std::clock();
    const RslProject project = ReadRSLText(text, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    RslDataFiles files = project.dataFiles();
    RSLTags(f.staging, files);
    IOTags(f.staging);
    const FillReport report = FillTables(f.ctx);
    TagTablesStore values(f.sim.Tags);
    FillValueArrays(f.sim, f.staging, values);
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();
    const QString last = QStringLiteral("C5[%1]").arg(element);
    EXPECT_TRUE(f.sim.Tags.CounterC5.find(kRslProgram, last) >= 0 || f.sim.Tags.CounterC5.find(kControllerScope, last) >= 0)
        << "the last counter element has its record";
    return {seconds, report.rows()};
}

TEST(RslImportSize, TimeGrowsWithTheRowsNotTheirSquare)
{
    // Eight times the counters: about eight times the rows and the time; a
    // cost in the square of the rows takes sixty times as long. The bound
    // leaves room for a loaded machine.
    const ImportCost small = importWithCounter(100);
    const ImportCost large = importWithCounter(800);
    ASSERT_GT(small.rows, 0);
    const double rowRatio = double(large.rows) / double(small.rows);
    const double timeRatio = large.seconds / std::max(small.seconds, 1e-3);
    EXPECT_LT(timeRatio, 3 * rowRatio) << "rows " << small.rows << " -> " << large.rows << ", seconds "
                                       << small.seconds << " -> " << large.seconds;
}

} // namespace
} // namespace varnholt
