// A project with Add-On Instructions through open, save, open, save: the
// instruction tables read back equal, the second file is the first byte for
// byte; a project whose instructions cannot be read opens without them,
// says why, and keeps them in the file.

#include "simulator/aoi/aoireaderimport.h"
#include "simulator/project/componentexport.h"
#include "simulator/project/projectreader.h"
#include "simulator/project/projectwriter.h"
#include "simulator/project/typereaders.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "tests/simulator/aoi/aoitabledump.h"
#include "tests/simulator/project/roundtripfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"
#include "tests/support/tempfolder.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

QString aoiFixture(const QString &name)
{
    return testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../fixtures/aoi/") + name);
}

struct Project : testing::RoundTripProject {
    QStringList tables() const
    {
        const TypeTables &t = sim.Types;
        return dumpAOITables(t.AOIDefns, t.AOIPars, t.AOITags, t.AOIRouts);
    }
};

class AOIProjectRoundTrip : public testing::ProjectRoundTrip {
protected:
    AOIProjectRoundTrip() : ProjectRoundTrip(QStringLiteral("ValvePlant"), QDateTime(QDate(2026, 12, 18), QTime(8, 0, 0)))
    {
        expectNoWriterProblems();
    }
};

TEST_F(AOIProjectRoundTrip, ReadWriteReadGivesEqualTables)
{
    Project first;
    open(first, aoiFixture(u"valve_project.V5X"_qs));
    ASSERT_TRUE(first.sim.Types.AOIDefns.hasItems());
    EXPECT_TRUE(first.sim.SectionsKept.empty());
    // Sized after the read from its parameters and local tags.
    bool sized = false;
    EXPECT_GT(first.sim.Types.AOIDefns[1][16].toInt(&sized), 0);
    EXPECT_TRUE(sized) << first.sim.Types.AOIDefns[1][16].toStdString();

    const QByteArray saved = save(first, u"first.V5X"_qs);
    EXPECT_TRUE(saved.contains("<AddOnInstructionDefinition Name=\"Valve\""));
    Project second;
    open(second, folder.filePath(u"first.V5X"_qs));
    const QStringList a = first.tables(), b = second.tables();
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        EXPECT_EQ((i < b.size() ? b[i] : QString()).toStdString(), (i < a.size() ? a[i] : QString()).toStdString()) << "line " << i + 1;
    EXPECT_EQ(save(second, u"second.V5X"_qs), saved);
}

TEST_F(AOIProjectRoundTrip, InstructionsThatCannotBeReadAreKeptAndTold)
{
    QFile in(aoiFixture(u"valve_project.V5X"_qs));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    bytes.replace("<LocalTag Name=\"Counts\"", "<LocalTag Name=\"Counts-1\"");
    const QString path = folder.writeFile(u"broken.V5X"_qs, bytes);

    dialogs.expectBoxContaining(u"Varnholt"_qs,
                                u"The Add-On Instructions of this project could not be read; the file keeps them as "
                                "they are:\nAddOnInstructionDefinition 'Valve', LocalTag 'Counts-1': The local tag "
                                "name 'Counts-1' can't be used."_qs);
    Project p;
    open(p, path);
    EXPECT_FALSE(p.sim.Types.AOIDefns.hasItems());
    ASSERT_EQ(p.sim.SectionsKept.size(), 1u);
    EXPECT_EQ(p.sim.SectionsKept[0].name, u"AddOnInstructionDefinitions"_qs);
    const QByteArray saved = save(p, u"kept.V5X"_qs);
    EXPECT_TRUE(saved.contains("<LocalTag Name=\"Counts-1\"")) << "the section is written back as read";
    // Told once: the report goes with the telling.
    EXPECT_TRUE(p.components.lastAOIRead().ok);
}

// An instruction exported from one project imports into the import tables
// as the project holds it: the export marks it Use="Target", and the file
// carries the system parameters' defaults only as raw data, which the
// project reader fills in and the import leaves to the merge.
TEST_F(AOIProjectRoundTrip, AnExportedInstructionImportsAsItWasWritten)
{
    Project p;
    open(p, aoiFixture(u"valve_project.V5X"_qs));
    const ComponentBytes bytes =
        MakeAOIExport({p.sim.Types, u"ValvePlant"_qs, QDateTime(QDate(2026, 12, 18), QTime(8, 0, 0))}, 1);
    ASSERT_TRUE(bytes.error.isEmpty()) << bytes.error.toStdString();
    const QString path = folder.writeFile(u"Valve.L5X"_qs, bytes.bytes);
    TypeTables imported;
    AOIImportSizes sizes;
    const AOIImportLoad load = LoadXMLAOIImport(path, imported, sizes);
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(load.importedName, u"Valve"_qs);
    EXPECT_EQ(imported.AOIImpDefns[1][1], u"Target"_qs);
    imported.AOIImpDefns[1][1].clear();
    ASSERT_EQ(imported.AOIImpPars[1][1] + imported.AOIImpPars[2][1], u"EnableInEnableOut"_qs);
    EXPECT_EQ(imported.AOIImpPars[1][12] + imported.AOIImpPars[2][12], QString());
    imported.AOIImpPars[1][12] = QStringLiteral("1");
    imported.AOIImpPars[2][12] = QStringLiteral("0");
    const TypeTables &t = p.sim.Types;
    const QStringList want = dumpAOITables(t.AOIDefns, t.AOIPars, t.AOITags, t.AOIRouts);
    const QStringList got =
        dumpAOITables(imported.AOIImpDefns, imported.AOIImpPars, imported.AOIImpTags, imported.AOIImpRouts);
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i)
        EXPECT_EQ((i < got.size() ? got[i] : QString()).toStdString(), (i < want.size() ? want[i] : QString()).toStdString())
            << "line " << i + 1;
    EXPECT_EQ(imported.UDTImpData.rowsOf(u"Outer"_qs).size(), 3u); // the data types it uses came along
}

} // namespace
} // namespace varnholt
