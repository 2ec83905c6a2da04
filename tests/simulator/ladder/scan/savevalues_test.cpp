// The write-back at the end of a run: what is written, what is left out, and
// that a failure keeps what was written before it.

#include "scanfixture.h"

#include "simulator/ladder/scan/savevalues.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/dbvalues.h"
#include "simulator/tags/values/ladderhooks.h"
#include "tests/support/tagdbfixture.h"
#include "tests/support/tempfolder.h"

#include <cstdlib>
#include <optional>
#include <cstring>
#include <string>

namespace varnholt::testing {
namespace {

const QString kCtrl = kControllerScope;

class SaveValues : public ScanFixture {
protected:
    void SetUp() override
    {
        const QString path = m_folder.filePath("Tags.mdb");
        ASSERT_TRUE(sim.conn.open(path));
        ASSERT_TRUE(createTagSchema(sim.conn));
        sim.Ladder = &grid;
        row(0, "d", "1", "DINT");
        row(0, "r", "0", "REAL");
        row(0, "T", "", "TIMER");
        row(1, "T.ACC", "7", "DINT", "T");
        row(1, "T.EN", "0", "BOOL", "T");
        row(0, "Local:2:O.Data", "0", "DINT");
        row(0, "Local:1:I.Data", "0", "DINT");
        tag("d", "DINT", "5");
        tag("r", "REAL", "0.1");
        timer("T", 1000, 100);
        sim.IO.OutputWords[2] = 12;
        sim.IO.InputWords[1] = 3;
    }
    void row(int level, const QString &path, const QString &value, const QString &type, const QString &parent = {},
             const QString &scope = kCtrl)
    {
        const TagTable &t = tagTable(level);
        QStringList cols{t.pathColumn, t.column(u"ProgName"), t.column(u"Value"), t.column(u"DataType")};
        std::vector<QString> values{path, scope, value, type};
        if (level > 0) {
            cols << t.parentColumn();
            values.push_back(parent);
        }
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << "?";
        platform::db::Statement insert = sim.conn.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.table, cols.join(u','), marks.join(u',')));
        ASSERT_TRUE(insert.isValid());
        for (std::size_t i = 0; i < values.size(); ++i)
            insert.bind(int(i) + 1, values[i]);
        ASSERT_TRUE(insert.execute());
    }
    QString stored(QString path)
    {
        return LookUpValInDB(tagLookupContext(sim), path);
    }

    testsupport::TempFolder m_folder;
    LadderGridStandIn grid;
};

TEST_F(SaveValues, EachScopesTagKeepsItsOwnRunValue)
{
    // Count and a timer T in the controller and in two programs, each with
    // its own value at the end of the run.
    const struct {
        QString scope;
        const char *count;
        int acc;
    } scopes[] = {{QStringLiteral("Pump"), "11", 200}, {QStringLiteral("Mixer"), "22", 300}, {kCtrl, "33", 100}};
    for (const auto &s : scopes) {
        row(0, "Count", "0", "DINT", {}, s.scope);
        if (s.scope != kCtrl) {
            row(0, "T", "", "TIMER", {}, s.scope);
            row(1, "T.ACC", "7", "DINT", "T", s.scope);
        }
        const ScopeSwap registering(sim.Tags, s.scope);
        tag("Count", "DINT", s.count);
        if (s.scope != kCtrl)
            timer("T", 1000, s.acc);
        sim.Tags.TimerT4.records[std::size_t(sim.Tags.TimerT4.find(s.scope, "T"))].EN = "1";
    }
    sim.Tags.Scope = QStringLiteral("Pump"); // the program the run ended in
    ASSERT_TRUE(SaveValuesToDB(sim));
    for (const auto &s : scopes) {
        SCOPED_TRACE(s.scope.toStdString());
        const auto column = [&](int level, const char *path) {
            const TagTable &t = tagTable(level);
            const auto rows = sim.conn.query(QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3 = ? AND %4 = ?")
                                                 .arg(t.column(u"Value"), t.table, t.pathColumn, t.column(u"ProgName")),
                                             {QString::fromLatin1(path), s.scope});
            return rows.empty() ? QStringLiteral("<no row>") : rows.rows[0][u"v"];
        };
        EXPECT_EQ(column(0, "Count"), QString::fromLatin1(s.count));
        EXPECT_EQ(column(1, "T.ACC"), QString::number(s.acc));
    }
}

TEST_F(SaveValues, RunValuesReachTheDatabaseAndReadBackExactly)
{
    sim.Tags.TimerT4.records[std::size_t(sim.Tags.TimerT4.find(kCtrl, "T"))].EN = "1";
    ASSERT_TRUE(SaveValuesToDB(sim));
    EXPECT_EQ(stored("d"), "5");
    bool ok = false;
    const float back = stored("r").toFloat(&ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::memcmp(&back, &sim.Tags.RealValues[sim.Tags.RealValues.find(kCtrl, "r")].Value, sizeof back), 0);
    EXPECT_EQ(stored("T.ACC"), "100");
    EXPECT_EQ(stored("Local:2:O.Data"), "12");
    EXPECT_EQ(stored("Local:1:I.Data"), "3");
    EXPECT_EQ(grid.viewRefreshes, 1);
    EXPECT_EQ(grid.draws, 1);
}

// An array's row shows its elements ("{...}"); the value entry the open
// gives the array's own name is no value of it, and the run's write-back
// leaves the row as it was while its elements take their run values.
TEST_F(SaveValues, AnArraysOwnRowKeepsItsTextAndItsElementsTheirValues)
{
    row(0, "Buf", "{...}", "DINT[3]");
    row(1, "Buf[1]", "0", "DINT", "Buf");
    row(0, "Grid", "{...}", "INT[2,2]");
    tag("Buf", "DINT[3]", "0");
    tag("Buf[1]", "DINT", "42");
    tag("Grid", "INT[2,2]", "0");
    ASSERT_TRUE(SaveValuesToDB(sim));
    EXPECT_EQ(stored("Buf"), "{...}");
    EXPECT_EQ(stored("Grid"), "{...}");
    EXPECT_EQ(stored("Buf[1]"), "42");
    EXPECT_EQ(stored("d"), "5"); // a scalar still takes its run value
}

TEST_F(SaveValues, TimerThatNeverRanKeepsItsStoredValues)
{
    ASSERT_TRUE(SaveValuesToDB(sim));
    EXPECT_EQ(stored("T.ACC"), "7");
}

TEST_F(SaveValues, ImportedTextProjectWritesOnlyTheImage)
{
    sim.Lifecycle.RSLOpen = true;
    ASSERT_TRUE(SaveValuesToDB(sim, true));
    EXPECT_EQ(stored("d"), "1");
    EXPECT_EQ(stored("Local:2:O.Data"), "12");
    EXPECT_EQ(grid.draws, 0); // Step Mode: the ladder is not redrawn
}

TEST_F(SaveValues, ForcesEnabledLeaveTheOutputsAlone)
{
    sim.ForcesEnabled = true;
    ASSERT_TRUE(SaveValuesToDB(sim));
    EXPECT_EQ(stored("Local:2:O.Data"), "0");
    EXPECT_EQ(stored("Local:1:I.Data"), "3");
}

TEST_F(SaveValues, SkippedOnceWhenTheProjectIsBeingReplaced)
{
    sim.Lifecycle.SkipValueSave = true;
    ASSERT_TRUE(SaveValuesToDB(sim));
    EXPECT_EQ(stored("d"), "1");
    EXPECT_FALSE(sim.Lifecycle.SkipValueSave);
    ASSERT_TRUE(SaveValuesToDB(sim));
    EXPECT_EQ(stored("d"), "5");
}

// A failure ends the write-back (the timer's ACC here, a disk that filled
// up): what it wrote before stays written, what comes after is not written.
TEST_F(SaveValues, FailureKeepsWhatWasWrittenBeforeIt)
{
    sim.Tags.TimerT4.records[std::size_t(sim.Tags.TimerT4.find(kCtrl, "T"))].EN = "1";
    std::optional<RunValueWriter> writer;
    const platform::db::Status saved = SaveValuesToDB(
        sim, false, [&](const QString &value, const QString &name, const QString &type, const QString &scope) {
            if (name == u"T.ACC")
                return platform::db::Status::failure(QStringLiteral("disk full"));
            if (!writer)
                writer.emplace(sim);
            return writer->put(value, name, type, scope);
        });
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.error, "disk full (the values before it were saved)");
    EXPECT_EQ(stored("d"), "5") << "written before the failure";
    EXPECT_EQ(stored("T.EN"), "0") << "after the failure: not written";
    EXPECT_EQ(stored("Local:2:O.Data"), "0");
    EXPECT_EQ(grid.viewRefreshes, 0);
}

// The write-back enters the preset of every timer and counter that ran;
// each fills the preset its instructions leave unset ("?"). The ladder is
// walked once for all of them: a walk per preset made the save of a large
// plant take minutes.
TEST_F(SaveValues, UnsetPresetsAreFilledFromOneWalkOfTheLadder)
{
    struct CountingGrid : LadderGridStandIn {
        int walks = 0;
        void forEachElement(const std::function<void(const LadderElementRef &, QString &)> &visit) override
        {
            ++walks;
            LadderGridStandIn::forEachElement(visit);
        }
    } ladder;
    sim.Ladder = &ladder;
    constexpr int kTimers = 30;
    for (int i = 0; i < kTimers; ++i) {
        const QString name = QStringLiteral("Tm%1").arg(i);
        timer(name, 100 + i);
        sim.Tags.TimerT4.records[std::size_t(sim.Tags.TimerT4.find(kCtrl, name))].EN = "1";
        ladder.grid[{1, 1, i, 1}] = QStringLiteral("TON,%1,?,?").arg(name);
    }
    ladder.grid[{1, 1, 0, 2}] = "TON,Tm0,9,?"; // set already: stays
    counter("Parts", 12);
    sim.Tags.CounterC5.records[std::size_t(sim.Tags.CounterC5.find(kCtrl, "Parts"))].CU = "1";
    ladder.grid[{1, 2, 0, 1}] = "CTU,Parts,?,?";
    ladder.grid[{1, 2, 0, 2}] = "CTU,Other,?,?"; // no such counter ran: stays

    ASSERT_TRUE(SaveValuesToDB(sim));
    for (int i = 0; i < kTimers; ++i)
        EXPECT_EQ(ladder.grid[(LadderElementRef{1, 1, i, 1})], QStringLiteral("TON,Tm%1,%2,?").arg(i).arg(100 + i));
    EXPECT_EQ(ladder.grid[(LadderElementRef{1, 1, 0, 2})], "TON,Tm0,9,?");
    EXPECT_EQ(ladder.grid[(LadderElementRef{1, 2, 0, 1})], "CTU,Parts,12,?");
    EXPECT_EQ(ladder.grid[(LadderElementRef{1, 2, 0, 2})], "CTU,Other,?,?");
    EXPECT_EQ(ladder.walks, 1);
    sim.Ladder = &grid;
}

// The start of the running clears the coils as the run writes, in the
// run's memory, and the write-back stores them with the rest: through the
// store of a stopped controller each cleared coil was a transaction of its
// own in the tag database, a tenth of a second at 10,000 rungs.
TEST_F(SaveValues, TheCoilsTheStartClearsReachTheDatabaseWithTheWriteBack)
{
    row(0, "Motor", "1", "BOOL");
    tag("Motor", "BOOL", "1");
    mainRungs({"XIC(Motor)OTE(Motor)"});
    sim.ScanningIsOn = false; // as the driver starts the engine
    ASSERT_EQ(engine.start(prog, 1, true), "");
    EXPECT_FALSE(sim.ScanningIsOn) << "the start leaves the mode to the driver";
    EXPECT_EQ(read("Motor"), "0");
    EXPECT_EQ(stored("Motor"), "1") << "the start wrote the tag database";
    ASSERT_TRUE(SaveValuesToDB(sim));
    EXPECT_EQ(stored("Motor"), "0");
}

// Step Mode leaves the ladder as drawn, unless the write-back filled a
// preset there: it would still read "?" on the screen.
TEST_F(SaveValues, StepModeRedrawsTheLadderOnlyForAFilledPreset)
{
    const struct {
        const char *name;
        const char *element;
        const char *after;
        int draws;
    } cases[] = {
        {"an unset preset", "TON,T,?,?", "TON,T,1000,?", 1},
        {"a preset set already", "TON,T,9,?", "TON,T,9,?", 0},
    };
    sim.Tags.TimerT4.records[std::size_t(sim.Tags.TimerT4.find(kCtrl, "T"))].EN = "1";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LadderGridStandIn ladder;
        ladder.grid[{1, 1, 0, 1}] = QString::fromLatin1(c.element);
        sim.Ladder = &ladder;
        ASSERT_TRUE(SaveValuesToDB(sim, true));
        EXPECT_EQ(ladder.grid[(LadderElementRef{1, 1, 0, 1})], c.after);
        EXPECT_EQ(ladder.draws, c.draws);
        sim.Ladder = &grid;
    }
}

TEST(RealText, ReadsBackToTheSameValue)
{
    for (float f : {0.1f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1e-45f, -2.5f, 0.0f}) {
        const std::string text = realText(f).toStdString();
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
    }
}

} // namespace
} // namespace varnholt::testing
