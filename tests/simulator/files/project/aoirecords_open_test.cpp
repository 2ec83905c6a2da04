// A project with an instruction-typed tag and a call of it, opened through
// the real reader: the instruction's routines stand in the first program as
// records, the tag has its instance records, and a save writes the routines
// back with their rung comments.

#include "simulator/aoi/aoiprops.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "tests/simulator/files/project/roundtripfixture.h"
#include "tests/support/sourcefile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using namespace Qt::StringLiterals;

QString aoiFixture(const QString &name)
{
    return testsupport::sourceFile(__FILE__).dir().absoluteFilePath(u"../../../fixtures/aoi/"_s + name);
}

class AOIRecordsOnOpen : public testing::ProjectRoundTrip {
protected:
    AOIRecordsOnOpen() : ProjectRoundTrip(u"ValvePlant"_s, QDateTime(QDate(2026, 12, 18), QTime(8, 0, 0))) {}
};

TEST_F(AOIRecordsOnOpen, RoutinesAndInstancesAreThereAfterTheReadAndCommentsSurviveTheSave)
{
    testing::RoundTripProject p;
    open(p, aoiFixture(u"valve_tags_project.V5X"_s));
    const Simulator &sim = p.sim;

    QStringList routines;
    QString comment;
    for (const ProgRow &r : sim.ProgData) {
        if (!r[progfield::RoutName].isEmpty())
            routines << r[progfield::RoutName];
        if (r[progfield::RungText].startsWith(u"XIC(Start)"))
            comment = r[progfield::RungComment];
    }
    EXPECT_EQ(routines, (QStringList{u"MainRoutine"_s, u"AOI_Valve_Logic"_s, u"AOI_Valve_Prescan"_s}));
    EXPECT_EQ(comment, u"Start the delay"_s);

    QStringList members;
    for (const auto &row : sim.AOIProps)
        if (row[aoi::propfield::Instance] == u"V1")
            members << row[aoi::propfield::Member] + u'=' + row[aoi::propfield::Value];
    EXPECT_TRUE(members.contains(u"Start=1"_s)) << members.join(u' ').toStdString();
    EXPECT_TRUE(members.contains(u"Level=?"_s)) << members.join(u' ').toStdString();
    bool timer = false;
    for (const auto &row : sim.AOIInstanceTags)
        timer = timer || row[aoi::instfield::Path] == u"V1.Tmr.PRE";
    EXPECT_TRUE(timer);
    EXPECT_TRUE(std::all_of(sim.AOIInstanceTags.back().begin(), sim.AOIInstanceTags.back().end(),
                            [](const QString &f) { return f.isEmpty(); }));

    const QByteArray saved = save(p, u"saved.V5X"_s);
    EXPECT_TRUE(saved.contains("Start the delay"));
    EXPECT_FALSE(saved.contains("AOI_Valve_Logic")); // the records are not written as routines of the program
}

// The call passes a tag to the InOut parameter Level: the instance's record
// of Level names it once the project is read, and the save writes the call
// as it was read.
TEST_F(AOIRecordsOnOpen, TheCallsInOutArgumentReachesTheInstanceRecords)
{
    QFile source(aoiFixture(u"valve_tags_project.V5X"_s));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    ASSERT_TRUE(text.contains("Valve(V1,a,?);"));
    text.replace("Valve(V1,a,?);", "Valve(V1,a,Lvl);");
    const QString path = folder.filePath(u"bound.V5X"_s);
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    ASSERT_EQ(copy.write(text), text.size());
    copy.close();

    testing::RoundTripProject p;
    open(p, path);
    QStringList members;
    for (const auto &row : p.sim.AOIProps)
        if (row[aoi::propfield::Instance] == u"V1")
            members << row[aoi::propfield::Member] + u'=' + row[aoi::propfield::Value];
    EXPECT_TRUE(members.contains(u"Level=Lvl"_s)) << members.join(u' ').toStdString();
    EXPECT_TRUE(members.contains(u"Start=1"_s)) << "an Input keeps its stored value";
    EXPECT_TRUE(save(p, u"saved.V5X"_s).contains("Valve(V1,a,Lvl);"));
}

} // namespace
} // namespace varnholt
