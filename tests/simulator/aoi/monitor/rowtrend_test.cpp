// The tag and scope a row's quick trend shows, by the data context of the
// instruction tag views: the instance's member in the scope that holds the
// instance tag, or the row's own name for the definition.
#include "monitorfixture.h"

#include "simulator/aoi/monitor/monitormenus.h"
#include "simulator/tags/db/schema.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoimonitor;
using monitorfixture::Context;

namespace varnholt::aoimonitor {
inline void PrintTo(const RowTrend &t, std::ostream *os) { *os << t.tag.toStdString() << " in " << t.scope.toStdString(); }
} // namespace varnholt::aoimonitor

namespace {

// Mixer's tables with the calls of Mix1 and Mixes[2] made in MainProgram.
class RowTrendTest : public ::testing::Test {
protected:
    RowTrendTest()
    {
        monitorfixture::fillMixer(sim);
        sim.Routines.ProgNames = {QString(), QStringLiteral("MainProgram"), QStringLiteral("Dosing")};
        for (AOICallRecord &call : sim.Routines.AOIInstances)
            call.Prog = 1;
    }
    void openTags()
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
    }
    void addBaseTag(const char *name, const QString &scope, const char *type)
    {
        ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0) VALUES (?1, ?2, ?3)"),
                                  {QString::fromLatin1(name), scope, QString::fromLatin1(type)}));
    }
    Simulator sim;
};

TEST_F(RowTrendTest, TheDefinitionTrendsTheRowsNameInControllerScope)
{
    const RowTrend expected{QStringLiteral("Speed"), kControllerScope};
    EXPECT_EQ(rowTrendOf(sim, QStringLiteral("Mixer"), QStringLiteral("  Speed "), true), expected);
    // An instance selected but not shown (the selector hidden or greyed,
    // as over the Edit Tags tab) is not the context.
    monitorfixture::select(sim, Context::Mix1);
    EXPECT_EQ(rowTrendOf(sim, QStringLiteral("Mixer"), QStringLiteral("Speed"), false), expected);
    EXPECT_EQ(rowTrendOf(sim, QStringLiteral("Mixer"), QStringLiteral("   "), true), std::nullopt);
}

TEST_F(RowTrendTest, AnInstanceTrendsItsMemberInTheScopeOfItsTag)
{
    openTags();
    // The calling program holds Mix1 of the instruction's type; a controller
    // tag of that name and another type is not the instance.
    addBaseTag("Mix1", QStringLiteral("MainProgram"), "Mixer");
    addBaseTag("Mix1", kControllerScope, "DINT");
    addBaseTag("Mixes", kControllerScope, "Mixer[4]");
    sim.Tags.Scope = QStringLiteral("Dosing");
    struct Case {
        Context context;
        const char *row;
        RowTrend expected;
    };
    const Case cases[] = {
        {Context::Mix1, "Speed", {QStringLiteral("Mix1.Speed"), QStringLiteral("MainProgram")}},
        {Context::Mix1, "Tmr[0].ACC", {QStringLiteral("Mix1.Tmr[0].ACC"), QStringLiteral("MainProgram")}},
        {Context::Mixes2, "Start", {QStringLiteral("Mixes[2].Start"), kControllerScope}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        monitorfixture::select(sim, c.context);
        EXPECT_EQ(rowTrendOf(sim, QStringLiteral("Mixer"), QString::fromLatin1(c.row), true), c.expected);
    }
    EXPECT_EQ(sim.Tags.Scope, QStringLiteral("Dosing")); // the scope shown is left as it was
}

TEST_F(RowTrendTest, WithoutATagDatabaseTheInstanceMemberIsAControllerTag)
{
    monitorfixture::select(sim, Context::Mix1);
    EXPECT_EQ(rowTrendOf(sim, QStringLiteral("Mixer"), QStringLiteral("Start"), true),
              (RowTrend{QStringLiteral("Mix1.Start"), kControllerScope}));
}

} // namespace
