// The project a student builds with an Add-On Instruction, opened as the
// open command opens it and scanned: two stations call DelayOn on their own
// instances, each delaying its push button into its lamp through the
// instance's local timer, counting into the tag its call passes, and a
// third one through an instruction that holds the delay as its own; a lamp
// follows an element of an array member of a user-defined type; and a
// value written into a call's InOut tag while the scan runs is still there
// after the run has ended, also in the project saved and opened again.

#include "aoifixturescan.h"

#include "simulator/ladder/model/ladderload.h"
#include "simulator/files/project/tagtablesstore.h"
#include "simulator/ladder/scan/ladderprogram.h"
#include "simulator/ladder/scan/savevalues.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/instancerecordsync.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/typereaders.h"
#include "simulator/tags/tagedits/tagcommit.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"
#include "tests/support/tempfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <memory>

namespace varnholt::testing {
namespace {

// The plant as the fixture gives it (the local DINT[3] Hist with a default
// of zeros, element by element), and as a file that gives Hist no default
// data: either way each instance holds a value of every element, which its
// logic writes and a save keeps.
class DelayOnPlant : public AOIFixtureScan, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        if (GetParam()) {
            openAOIFixture(QStringLiteral("delayon_plant.V5X"));
            return;
        }
        QFile in(aoiFixturePath(QStringLiteral("delayon_plant.V5X")));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        const qsizetype from = bytes.indexOf("<DefaultData><![CDATA[00 00 00 00 00 00 00 00 00 00 00 00]]>");
        const QByteArray end = "</Array></DefaultData>";
        const qsizetype to = bytes.indexOf(end, from);
        ASSERT_TRUE(from > 0 && to > from) << "the fixture gives Hist its default data";
        bytes.remove(from, to + end.size() - from);
        openProjectFile(bareFolder.writeFile(QStringLiteral("Bare.V5X"), bytes));
    }

    bool lamp(int n) const { return (sim.IO.OutputWords[2] >> n) & 1; }
    void buttons(std::int32_t word) { sim.IO.InputWords[1] = word; }
    void runFor(int passesCount)
    {
        for (int p = 0; p < passesCount; ++p) {
            clock.advance(100);
            passes(1);
        }
    }

    testsupport::TempFolder bareFolder;

};

TEST_P(DelayOnPlant, EachStationDelaysItsButtonIntoItsLampOnItsOwnInstance)
{
    ASSERT_EQ(start(), "");
    runFor(2);
    EXPECT_TRUE(lamp(2)) << "Station1.Counts[2] holds 33";
    EXPECT_FALSE(lamp(0));

    buttons(0b01);
    runFor(2);
    EXPECT_FALSE(lamp(0)) << "the delay of 300 ms has not run out";
    EXPECT_EQ(read("DelayOn_1.Tmr.ACC"), "100");
    runFor(2);
    EXPECT_TRUE(lamp(0));
    EXPECT_FALSE(lamp(1));
    EXPECT_EQ(read("DelayOn_1.Done"), "1");
    EXPECT_EQ(read("DelayOn_2.Done"), "0");
    EXPECT_EQ(read("DelayOn_2.Tmr.ACC"), "0");
    EXPECT_EQ(read("Parts1"), "1");
    EXPECT_EQ(read("DelayOn_1.Hist[2]"), "1");
    EXPECT_EQ(read("Level1"), "0.3");
    EXPECT_EQ(read("Parts2"), "40");
    EXPECT_EQ(read("Done"), "0");

    // The second station's button: its own timer starts from nothing, the
    // first station's lamp goes out with its button.
    buttons(0b10);
    runFor(2);
    EXPECT_FALSE(lamp(0));
    EXPECT_EQ(read("DelayOn_1.Tmr.ACC"), "0");
    EXPECT_EQ(read("DelayOn_2.Tmr.ACC"), "100");
    runFor(2);
    EXPECT_TRUE(lamp(1));
    EXPECT_EQ(read("Parts2"), "41");
    EXPECT_EQ(read("Parts1"), "1");
    stop();
}

// The third station's Relay calls DelayOn on a local tag of its own: the
// inner delay runs on the relay's member, and its InOut tags are the relay's
// local tags.
TEST_P(DelayOnPlant, TheRelayDelaysThroughTheInstanceItHolds)
{
    buttons(0b1000);
    ASSERT_EQ(start(), "");
    runFor(3);
    EXPECT_FALSE(lamp(3));
    EXPECT_EQ(read("Relay_1.Stage.Tmr.ACC"), "200");
    runFor(2);
    EXPECT_TRUE(lamp(3));
    EXPECT_EQ(read("Relay_1.Stage.Done"), "1");
    EXPECT_EQ(read("Relay_1.P"), "1");
    EXPECT_EQ(read("Relay_1.L"), "0.3");
    EXPECT_EQ(read("Stage.Tmr.ACC"), "0");
    EXPECT_EQ(read("DelayOn_1.Tmr.ACC"), "0");
    EXPECT_FALSE(lamp(0));
    stop();
}

// A third instance made as the ladder's New Tag makes it for a call typed
// on a rung: its members are in memory with the definition's defaults, so
// its call runs on it like on the instances the project was read with.
TEST_P(DelayOnPlant, AnInstanceMadeWithNewTagRunsOnItsOwnMembers)
{
    aoi::AOIRecords records(sim);
    TagCommitRequest request;
    request.name = QStringLiteral("DelayOn_3");
    request.dataType = QStringLiteral("DelayOn");
    request.scope = QStringLiteral("MainProgram");
    const TagCommitResult made = CommitTag(sim, request, records, nullptr);
    ASSERT_TRUE(made.status) << made.status.error.toStdString();
    ScanRoutine &main = prog.routines[std::size_t(prog.routNo4Name(QStringLiteral("MainRoutine")))];
    for (const char *rung : {"DelayOn(DelayOn_3,Local:1:I.Data.2,Level2,Parts2)", "XIC(DelayOn_3.Done)OTE(Local:2:O.Data.5)"})
        main.rungs.insert(main.rungs.begin() + main.rungCount++, elementsOf(QLatin1String(rung)));

    buttons(0b100);
    ASSERT_EQ(start(), "");
    runFor(2);
    EXPECT_EQ(read("DelayOn_3.Tmr.PRE"), "300");
    EXPECT_EQ(read("DelayOn_3.Tmr.ACC"), "100");
    EXPECT_FALSE(lamp(5));
    runFor(2);
    EXPECT_TRUE(lamp(5));
    EXPECT_EQ(read("DelayOn_3.Done"), "1");
    EXPECT_EQ(read("DelayOn_3.Hist[2]"), "41");
    EXPECT_EQ(read("Parts2"), "41");
    stop();
}

// What the run leaves (a value written into a call's InOut tag as the
// monitor view writes it, and what the logic wrote into the instance's local
// tags) is there after the run has ended: in the tag database, in the
// instance's records, and in the project saved and opened again.
TEST_P(DelayOnPlant, ValuesOfTheRunStayOfflineAndInTheSavedProject)
{
    aoi::InstanceRecordSync records(sim);
    buttons(0b01);
    ASSERT_EQ(start(), "");
    runFor(5);
    ASSERT_EQ(read("Parts1"), "1");
    // What the monitor view of DelayOn_1 stores for its InOut Parts.
    const WriteOutcome written = WriteTagValue(sim, QStringLiteral("Parts1"), QStringLiteral("999"));
    ASSERT_TRUE(written.stored()) << written.reason.toStdString();
    runFor(2);
    EXPECT_EQ(read("DelayOn_1.Hist[2]"), "999");
    stop();
    const platform::db::Status saved = SaveValuesToDB(sim);
    ASSERT_TRUE(saved) << saved.error.toStdString();
    ASSERT_FALSE(sim.ScanningIsOn);
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("Parts1")), "999");
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("Station1.Counts[2]")), "33");
    const auto record = [&](const char *path) {
        for (const auto &row : sim.AOIInstanceTags)
            if (row[instfield::Path] == QLatin1String(path))
                return row[instfield::Value];
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(record("DelayOn_1.Hist[2]"), "999");
    EXPECT_EQ(record("DelayOn_1.Tmr.ACC"), "300");
    EXPECT_EQ(record("DelayOn_1.Tmr.DN"), "1");
    EXPECT_EQ(record("DelayOn_2.Tmr.ACC"), "0");

    testsupport::TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("Plant.V5X"));
    ProjectComponentWriters components;
    sim.ProjectName = QStringLiteral("DelayOnPlant");
    ProjectWriteContext ctx{sim, components, QDateTime(QDate(2026, 12, 18), QTime(8, 0, 0))};
    const WriteStatus written2 = WriteProjectXML(ctx, path);
    ASSERT_TRUE(written2.ok) << written2.error.toStdString();

    Simulator reopened;
    ASSERT_TRUE(reopened.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(reopened.conn));
    ProjectReadServices reading(reopened);
    const ReadStatus read2 = ReadProjectSections(reading.context(), path);
    ASSERT_TRUE(read2.ok) << read2.error.toStdString();
    reopened.ScanningIsOn = true; // memory, as the scan reads it
    EXPECT_EQ(LookUpVal(reopened, QStringLiteral("Parts1")), "999");
    EXPECT_EQ(LookUpVal(reopened, QStringLiteral("DelayOn_1.Hist[2]")), "999");
    EXPECT_EQ(LookUpVal(reopened, QStringLiteral("DelayOn_1.Tmr.ACC")), "300");
    EXPECT_EQ(LookUpVal(reopened, QStringLiteral("DelayOn_2.Hist[2]")), "40");
    reopened.ScanningIsOn = false;
}

INSTANTIATE_TEST_SUITE_P(DefaultData, DelayOnPlant, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "HistGivenElementByElement" : "HistGivenNone";
                         });

} // namespace
} // namespace varnholt::testing
