// Toggle Bit of the monitor view's row menu on an instance's member whose
// instance tag lives in the calling program: the member is read and written
// in that program's scope, whatever scope the tag views read.
#include "monitorfixture.h"

#include "simulator/aoi/monitor/monitormenus.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/tags/db/schema.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoimonitor;
using monitorfixture::Context;

namespace {

class ToggleBitInstance : public ::testing::Test {
protected:
    ToggleBitInstance()
    {
        monitorfixture::fillMixer(sim);
        sim.Routines.ProgNames = {QString(), QStringLiteral("MainProgram")};
        for (AOICallRecord &call : sim.Routines.AOIInstances)
            call.Prog = 1;
        session.NameComingIn = QStringLiteral("Mixer");
    }
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        // Mix1 of the instruction's type in the calling program; a controller
        // tag Mix1 of another type with a Start member of its own.
        for (const auto &[scope, type] : {std::pair{QStringLiteral("MainProgram"), QStringLiteral("Mixer")},
                                          std::pair{kControllerScope, QStringLiteral("Other")}}) {
            ASSERT_TRUE(sim.conn.exec(
                QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0) VALUES ('Mix1', ?1, ?2)"),
                {scope, type}));
            ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table01 (Col1, ProgName1, DataType1, Value1, PrevCol0) "
                                                     "VALUES ('Mix1.Start', ?1, 'BOOL', '0', 'Mix1')"),
                                      {scope}));
        }
    }
    QString stored(const QString &scope)
    {
        const auto rows = sim.conn.query(
            QStringLiteral("SELECT Value1 AS v FROM Table01 WHERE Col1 = 'Mix1.Start' AND ProgName1 = ?1"), {scope});
        return rows.size() == 1 ? rows.rows[0][u"v"] : QStringLiteral("<none>");
    }
    Simulator sim;
    MonitorSession session;
};

TEST_F(ToggleBitInstance, TheMemberIsToggledInTheScopeThatHoldsTheInstance)
{
    monitorfixture::select(sim, Context::Mix1);
    sim.Tags.Scope = kControllerScope;
    MenuRow row;
    row.name = QStringLiteral("Start");
    row.dataType = QStringLiteral("BOOL");
    row.facts.name = row.name;
    row.facts.dataType = row.dataType;
    row.facts.level = 1;
    const MonitorWrite on = ToggleBit(sim, session, row, true);
    EXPECT_TRUE(on.stored) << on.reason.toStdString();
    EXPECT_EQ(stored(QStringLiteral("MainProgram")), "1");
    EXPECT_EQ(stored(kControllerScope), "0");
    EXPECT_EQ(sim.Tags.Scope, kControllerScope); // the scope shown is left as it was
    const MonitorWrite off = ToggleBit(sim, session, row, true);
    EXPECT_TRUE(off.stored) << off.reason.toStdString();
    EXPECT_EQ(stored(QStringLiteral("MainProgram")), "0");
}

} // namespace
