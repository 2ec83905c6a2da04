// The size of an import does not follow the numbers a file writes: the data
// files have fixed sizes, so a rung that names T4:9999 makes the same rows
// as one that names T4:0, and the import says which addresses lie beyond.

#include "simulator/files/project/rslreader.h"
#include "simulator/files/project/tagtablesstore.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/tags/loaders/rsltags.h"
#include "tests/support/fillfixture.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

struct Imported {
    std::int64_t rows = 0;
    QStringList problems;
};

// A small project whose timer, counter and control instructions name
// element n of their files, from the text to the tag database and the value
// tables.
Imported importNaming(int n)
{
    const QString text = QStringLiteral("FILE,LAD 2\r\n"
                                        "SOR,0 XIC,B3:0/0 TON,T4:%1,0.01,100,0 EOR,0\r\n"
                                        "SOR,1 XIC,T4:%1/DN CTU,C5:%1,10,0 EOR,1\r\n"
                                        "SOR,2 XIC,C5:%1/DN BSL,#B3:1,R6:%1,I:1/0,16 EOR,2\r\n"
                                        "SOR,3 END,3\r\nBTBL\r\n1\r\nNTBL\r\n2\r\nFTBL\r\n3.5\r\nSYMBOLS\r\n"
                                        "T4:%1 Delay\r\nDESCRS\r\n")
                             .arg(n);
    testing::FillFixture f;
    const RslProject project = ReadRSLText(text, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    RslDataFiles files = project.dataFiles();
    RSLTags(f.staging, files);
    IOTags(f.staging);
    const FillReport report = FillTables(f.ctx);
    TagTablesStore values(f.sim.Tags);
    FillValueArrays(f.sim, f.staging, values);
    EXPECT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();
    return {report.rows(), project.problems};
}

TEST(RslImportSize, AnElementBeyondItsFileSizesNothingAndIsReported)
{
    const Imported within = importNaming(0);
    EXPECT_TRUE(within.problems.isEmpty()) << within.problems.join(u'\n').toStdString();
    ASSERT_GT(within.rows, 0);

    const struct {
        int element;
        QStringList problems;
    } cases[] = {
        // The last element the smallest file holds ...
        {13, {}},
        // ... and the last of the timer file, which the others do not hold.
        {29,
         {"C5:29 lies beyond the data file C5, which holds C5:0 to C5:22.",
          "R6:29 lies beyond the data file R6, which holds R6:0 to R6:13."}},
        {9999,
         {"T4:9999 lies beyond the data file T4, which holds T4:0 to T4:29.",
          "C5:9999 lies beyond the data file C5, which holds C5:0 to C5:22.",
          "R6:9999 lies beyond the data file R6, which holds R6:0 to R6:13."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.element);
        const Imported beyond = importNaming(c.element);
        EXPECT_EQ(beyond.rows, within.rows);
        EXPECT_EQ(beyond.problems, c.problems) << beyond.problems.join(u'\n').toStdString();
    }
}

TEST(RslImportSize, ManyAddressesBeyondAreListedOnceAndCounted)
{
    QString rungs;
    for (int i = 0; i < 40; ++i)
        rungs += QStringLiteral("SOR,%1 XIC,B3:%2/0 OTE,B3:%2/1 EOR,%1\r\n").arg(i).arg(200 + i);
    const RslProject project =
        ReadRSLText(QStringLiteral("FILE,LAD 2\r\n") + rungs + QStringLiteral("SOR,40 END,40\r\nBTBL\r\nNTBL\r\nFTBL\r\nSYMBOLS\r\n"),
                    QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    ASSERT_EQ(project.problems.size(), 13) << project.problems.join(u'\n').toStdString();
    EXPECT_EQ(project.problems.first(), u"B3:200 lies beyond the data file B3, which holds B3:0 to B3:127.");
    EXPECT_EQ(project.problems.last(), u"28 more addresses lie beyond their data files.");
}

} // namespace
} // namespace varnholt
