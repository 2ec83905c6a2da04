// The load chain after the sections: the order of its steps and what each
// finds done before it.

#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Records each step with what it saw.
class RecordingSteps : public LoadStepsStandIn {
public:
    explicit RecordingSteps(const TagValueStoreStandIn &values) : m_values(values) {}

    QStringList SetAOIPars(Simulator &sim) override
    {
        log << QStringLiteral("SetAOIPars rows=%1").arg(sim.ProgData.size());
        return {};
    }
    void AddParDescrs(Simulator &sim) override
    {
        log << QStringLiteral("AddParDescrs staged=%1").arg(sim.TagStaging.size());
    }
    void FillTreeView(Simulator &sim) override
    {
        const auto rows = sim.conn.query(QStringLiteral("SELECT COUNT(*) AS n FROM Table00"));
        log << QStringLiteral("FillTreeView tags=%1").arg(rows.rows[0][u"n"]);
    }
    void SaveUndo(Simulator &) override { log << QStringLiteral("SaveUndo"); }
    void AddAOIRouts(Simulator &) override { log << QStringLiteral("AddAOIRouts"); }
    TextTable<15> AddAOIProps(Simulator &) override
    {
        log << QStringLiteral("AddAOIProps values=%1").arg(m_values.Values.size());
        TextTable<15> rows(2);
        rows[1][instfield::Instance] = QStringLiteral("Inst");
        rows[1][instfield::Path] = QStringLiteral("Inst.Local");
        rows[1][instfield::DataType] = QStringLiteral("DINT");
        rows[1][instfield::Value] = QStringLiteral("6");
        return rows;
    }
    void DeselectNode(Simulator &) override { log << QStringLiteral("DeselectNode"); }
    void CalcSizes(Simulator &) override
    {
        log << QStringLiteral("CalcSizes instance=%1").arg(m_values.value(QStringLiteral("DINT"), {}, QStringLiteral("Inst.Local")));
    }

    QStringList log;

private:
    const TagValueStoreStandIn &m_values;
};

TEST(LoadChain, StepsRunInOrderEachAfterWhatItNeeds)
{
    testsupport::ScriptedDialogs dialogs;
    testing::ProjectReadFixture f;
    RecordingSteps steps(f.values);
    ProjectReadContext ctx{f.sim, f.aliases, f.values, f.components, steps};
    ASSERT_TRUE(ReadProjectSections(ctx, testing::projectFixture(QStringLiteral("minimal.V5X"))));
    EXPECT_EQ(steps.log, (QStringList{
                             QStringLiteral("SetAOIPars rows=5"),
                             QStringLiteral("AddParDescrs staged=18"), // the module tags are staged
                             QStringLiteral("FillTreeView tags=10"),   // the database is filled
                             QStringLiteral("SaveUndo"),
                             QStringLiteral("AddAOIRouts"),
                             QStringLiteral("AddAOIProps values=0"), // values come after the instances
                             QStringLiteral("DeselectNode"),
                             QStringLiteral("CalcSizes instance=6"), // instance values are in
                         }));
}

} // namespace
} // namespace varnholt
