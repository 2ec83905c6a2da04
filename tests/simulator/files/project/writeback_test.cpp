// The write-back when a run ends leaves every row of the tag database and
// every instance record as storing each value on its own through EnterValue
// (what a tag grid does) leaves them. Two copies of one project, opened as
// the open command opens it (alias rows, values in the state's tag tables),
// take the same run's values, one through each path, twice in a row.

#include "simulator/aoi/instancerecordsync.h"
#include "simulator/files/project/tagtablesstore.h"
#include "simulator/ladder/scan/savevalues.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/dbvalues.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace varnholt {
namespace {

struct OpenedProject {
    Simulator sim;
    std::unique_ptr<ProjectReadServices> services;
    std::unique_ptr<aoi::InstanceRecordSync> records;

    explicit OpenedProject(const QString &fixture = QStringLiteral("writeback_project.V5X"))
    {
        EXPECT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        EXPECT_TRUE(createTagSchema(sim.conn));
        services = std::make_unique<ProjectReadServices>(sim);
        const ReadStatus read =
            ReadProjectSections(services->context(), testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
                                                         QStringLiteral("../../../fixtures/aoi/") + fixture));
        EXPECT_TRUE(read.ok) << read.error.toStdString();
        records = std::make_unique<aoi::InstanceRecordSync>(sim);
    }

    // What a run leaves in memory: every value of every list moved (signs,
    // high bits and the bit rows of each word with it), every record ran.
    void run(int round)
    {
        TagTables &t = sim.Tags;
        for (int i = 0; i < t.DintValues.size(); ++i)
            if (!t.DintValues[i].Name.isEmpty())
                t.DintValues.at(i).Value = (i * 7919 + round * 104729) * (i % 2 ? -1 : 1);
        for (int i = 0; i < t.IntValues.size(); ++i)
            if (!t.IntValues[i].Name.isEmpty())
                t.IntValues.at(i).Value = std::int16_t(i * 3001 - round * 77);
        for (int i = 0; i < t.SintValues.size(); ++i)
            if (!t.SintValues[i].Name.isEmpty())
                t.SintValues.at(i).Value = std::int8_t(i * 41 - round * 13);
        for (int i = 0; i < t.BoolValues.size(); ++i)
            if (!t.BoolValues[i].Name.isEmpty())
                t.BoolValues.at(i).Value = (i + round) % 2 == 0;
        for (int i = 0; i < t.RealValues.size(); ++i)
            if (!t.RealValues[i].Name.isEmpty())
                t.RealValues.at(i).Value = float(i) * 1.25f - float(round) / 3.0f;
        for (TimerRecord &r : t.TimerT4.records) {
            r.EN = round % 2 ? QStringLiteral("1") : QStringLiteral("0");
            r.DN = QStringLiteral("1");
            r.ACC = 17 * round;
        }
        for (CounterRecord &r : t.CounterC5.records) {
            r.CU = QStringLiteral("1");
            r.OV = round % 2 ? QStringLiteral("1") : QString();
            r.ACC = -4 * round;
        }
        for (ControlRecord &r : t.ControlR6.records) {
            r.EN = QStringLiteral("1");
            r.POS = round;
        }
        for (std::size_t slot = 1; slot < 9; ++slot) {
            sim.IO.InputWords[slot] = std::int32_t(slot * 1000 + std::size_t(round));
            sim.IO.OutputWords[slot] = -std::int32_t(slot + std::size_t(round));
        }
        for (std::size_t c = 0; c < 4; ++c) {
            sim.IO.InputChannels[c] = float(c) + 0.5f * float(round);
            sim.IO.OutputChannels[c] = float(round) - float(c);
        }
    }

    QStringList rows()
    {
        QStringList lines;
        for (int level = 0; level < kTagLevelCount; ++level) {
            const TagTable &t = tagTable(level);
            const auto all = sim.conn.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t.table));
            EXPECT_TRUE(all) << all.status.error.toStdString();
            for (const auto &r : all.rows) {
                QStringList cells;
                for (int c = 0; c < r.columnCount(); ++c)
                    cells << (r.isNullAt(c) ? QStringLiteral("<null>") : r.at(c));
                lines << t.table + u':' + cells.join(u'|');
            }
        }
        return lines;
    }

    QStringList instanceRecords() const
    {
        QStringList lines;
        for (const auto &row : sim.AOIProps)
            lines << QStringLiteral("AOIProps:") + QStringList(row.begin(), row.end()).join(u'|');
        for (const auto &row : sim.AOIInstanceTags)
            lines << QStringLiteral("AOIInstanceTags:") + QStringList(row.begin(), row.end()).join(u'|');
        return lines;
    }
};

void expectSameLines(const QStringList &got, const QStringList &want)
{
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i;
}

TEST(WriteBack, LeavesEveryRowAndRecordAsStoringEachValueAloneDoes)
{
    testsupport::ScriptedDialogs dialogs;
    OpenedProject one;
    OpenedProject batch;
    const QStringList opened = batch.rows();
    expectSameLines(one.rows(), opened);
    expectSameLines(one.instanceRecords(), batch.instanceRecords());
    // The run writes into controller and program tags, instance members
    // and structure members of both scopes.
    ASSERT_GE(batch.sim.Tags.DintValues.find(QStringLiteral("MainProgram"), QStringLiteral("Loop.M.I.L.V")), 0);
    ASSERT_GE(batch.sim.Tags.DintValues.find(kControllerScope, QStringLiteral("V1.Code")), 0);

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        one.run(round);
        batch.run(round);
        for (OpenedProject *p : {&one, &batch})
            p->sim.Tags.Scope = QStringLiteral("MainProgram"); // the program the run ended in
        const auto alone = SaveValuesToDB(one.sim, false,
                                          [&](const QString &value, const QString &name, const QString &type,
                                              const QString &scope) { return EnterValue(one.sim, value, name, type, scope); });
        ASSERT_TRUE(alone) << alone.error.toStdString();
        const auto saved = SaveValuesToDB(batch.sim);
        ASSERT_TRUE(saved) << saved.error.toStdString();
        expectSameLines(batch.rows(), one.rows());
        expectSameLines(batch.instanceRecords(), one.instanceRecords());
    }
    EXPECT_NE(batch.rows(), opened);
}

// A structure or array row shows its members ("{...}") in every mode, and
// so does an alias of one: the write-back stores the members the run
// changed, never a value of the structure's or the array's own row.
TEST(WriteBack, StructureAndArrayRowsAndTheirAliasesKeepShowingTheirMembers)
{
    testsupport::ScriptedDialogs dialogs;
    OpenedProject p(QStringLiteral("structure_aliases.V5X"));
    const auto stored = [&](QString path) { return LookUpValInDB(tagLookupContext(p.sim), path).toStdString(); };
    const auto shown = [&](const char *name) {
        const auto rows = p.sim.conn.query(QStringLiteral("SELECT ifnull(Value0, '<null>') AS v FROM Table00 WHERE Tagname = ?"),
                                           {QString::fromLatin1(name)});
        EXPECT_TRUE(rows && rows.rows.size() == 1) << name;
        return rows && !rows.rows.empty() ? rows.rows[0][u"v"].toStdString() : std::string();
    };
    const char *const rowsOfMembers[] = {"RA", "CAA", "R1", "CR"};
    std::vector<std::string> opened;
    for (const char *name : rowsOfMembers)
        opened.push_back(shown(name));
    p.run(3);
    const auto saved = SaveValuesToDB(p.sim);
    ASSERT_TRUE(saved) << saved.error.toStdString();
    for (std::size_t i = 0; i < std::size(rowsOfMembers); ++i)
        EXPECT_EQ(shown(rowsOfMembers[i]), opened[i]) << rowsOfMembers[i];
    EXPECT_EQ(stored(QStringLiteral("RA[1].POS")), "3");
    EXPECT_EQ(stored(QStringLiteral("R1.POS")), "3");
    EXPECT_EQ(stored(QStringLiteral("R1.EN")), "1");
}

} // namespace
} // namespace varnholt
