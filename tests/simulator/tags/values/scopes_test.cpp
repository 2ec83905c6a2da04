// A tag named in three scopes (the controller and two programs) is three
// tags: a write reaches the one tag its scope names, in memory and in the
// tag database, whichever way it is written.

#include "valuesfixture.h"

#include "simulator/tags/values/dbvalues.h"
#include "simulator/tags/values/valueaccess.h"

namespace varnholt::testing {
namespace {

const QString kCtrl = kControllerScope;
const QString kP1 = QStringLiteral("Pump");
const QString kP2 = QStringLiteral("Mixer");

// The value of Count in each scope: the controller's, then the two programs'.
struct Values {
    QString ctrl, p1, p2;
    bool operator==(const Values &) const = default;
};

void PrintTo(const Values &v, std::ostream *os)
{
    *os << "{ctrl " << v.ctrl.toStdString() << ", p1 " << v.p1.toStdString() << ", p2 " << v.p2.toStdString()
        << "}";
}

class ScopedValuesTest : public SimulatorDbFixture {
protected:
    void SetUp() override
    {
        SimulatorDbFixture::SetUp();
        // Rows stored program first, so a lookup that ignored the scope
        // would meet a program's row before the controller's.
        for (const QString &scope : {kP1, kP2, kCtrl}) {
            addRow(0, "Count", {{"ProgName", scope}, {"DataType", "DINT"}});
            for (int n = 0; n < 4; ++n)
                addRow(1, "Count." + QString::number(n), {{"ProgName", scope}, {"DataType", "BOOL"}});
            const ScopeSwap registering(sim.Tags, scope);
            AddToListOfDTs(sim.Tags, "Count", "DINT");
        }
        const TagTable &bits = tagTable(1);
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE %1 SET %2 = 'Count'").arg(bits.table, bits.parentColumn())));
        restore();
    }

    // Count is 5 in the controller, 10 and 20 in the programs, its bits 0.
    void restore()
    {
        for (const auto &[scope, value] : {std::pair{kCtrl, "5"}, {kP1, "10"}, {kP2, "20"}}) {
            ASSERT_TRUE(db.exec("UPDATE Table00 SET Value0 = ? WHERE Tagname = 'Count' AND ProgName0 = ?",
                                {QString::fromLatin1(value), scope}));
            const ScopeSwap registering(sim.Tags, scope);
            ASSERT_TRUE(AddArrayTag(sim.Tags, "Count", QString::fromLatin1(value)));
        }
        ASSERT_TRUE(db.exec("UPDATE Table01 SET Value1 = '0'"));
    }

    Values memory()
    {
        const auto in = [&](const QString &scope) {
            const ScopeSwap reading(sim.Tags, scope);
            return QString::number(sim.Tags.DintValues[sim.Tags.DintValues.find(scope, "Count")].Value);
        };
        return {in(kCtrl), in(kP1), in(kP2)};
    }
    Values stored()
    {
        return {columnOf(0, "Count", "Value", kCtrl), columnOf(0, "Count", "Value", kP1),
                columnOf(0, "Count", "Value", kP2)};
    }
    QString storedBit(const QString &scope, int n) { return columnOf(1, "Count." + QString::number(n), "Value", scope); }
};

TEST_F(ScopedValuesTest, AnOfflineWriteReachesTheTagOfItsScopeOnly)
{
    // The scan last ran in the first program; a window then writes in the
    // scope it shows, or names the controller's tag with the mark.
    struct Case {
        QString scope;
        const char *text;
        Values after;
    };
    const Case cases[] = {
        {kCtrl, "Count", {"7", "10", "20"}},
        {kP1, "Count", {"5", "7", "20"}},
        {kP2, "Count", {"5", "10", "7"}},
        {kP2, "Count(C)", {"7", "10", "20"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scope.toStdString() + " " + c.text);
        restore();
        sim.Tags.Scope = kP1;
        {
            const ScopeSwap shown(sim.Tags, c.scope);
            QString tag = QString::fromLatin1(c.text);
            QString value = QStringLiteral("7");
            EXPECT_TRUE(WriteTagValue(sim, tag, value).stored());
        }
        EXPECT_EQ(sim.Tags.Scope, kP1);
        EXPECT_EQ(memory(), c.after);
        EXPECT_EQ(stored(), c.after);
        const QString written = QString::fromLatin1(c.text) == u"Count(C)" ? kCtrl : c.scope;
        for (const QString &scope : {kCtrl, kP1, kP2}) {
            // 7 is 0111: the bit rows follow in the written scope alone.
            EXPECT_EQ(storedBit(scope, 2), scope == written ? "1" : "0") << scope.toStdString();
        }
    }
}

TEST_F(ScopedValuesTest, TheScansWritesReachTheScannedProgramsTagOrTheControllersByMark)
{
    sim.ScanningIsOn = true;
    sim.Tags.Scope = kP2;
    QString tag = QStringLiteral("Count");
    QString value = QStringLiteral("3");
    ASSERT_TRUE(SetTheVal(sim, tag, value));
    EXPECT_EQ(memory(), (Values{"5", "10", "3"}));
    tag = QStringLiteral("Count(C)");
    value = QStringLiteral("4");
    ASSERT_TRUE(SetTheVal(sim, tag, value));
    EXPECT_EQ(memory(), (Values{"4", "10", "3"}));
    // The caller's text still names the controller's tag: without its mark
    // it would name the program's.
    EXPECT_EQ(tag, QStringLiteral("Count(C)"));
    EXPECT_EQ(LookUpVal(sim, tag), QStringLiteral("4"));
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("Count")), QStringLiteral("3"));
    // Memory only while the scan runs.
    EXPECT_EQ(stored(), (Values{"5", "10", "20"}));
}

TEST_F(ScopedValuesTest, AProgramWithoutATagOfThatNameWritesTheControllers)
{
    // A third program has no Count of its own: the controller's is the one
    // it names, never another program's.
    const ScopeSwap shown(sim.Tags, QStringLiteral("Conveyor"));
    QString tag = QStringLiteral("Count");
    QString value = QStringLiteral("8");
    ASSERT_TRUE(WriteTagValue(sim, tag, value).stored());
    EXPECT_EQ(memory(), (Values{"8", "10", "20"}));
    EXPECT_EQ(stored(), (Values{"8", "10", "20"}));
}

TEST_F(ScopedValuesTest, AliasesFollowTheBaseOfTheirOwnScope)
{
    // Level in the first program stands for the controller's Count (marked);
    // Level in the second program for that program's own Count.
    addRow(0, "Level", {{"ProgName", kP1}, {"DataType", "DINT"}, {"Value", "5"}, {"BaseTag", "Count(C)"}});
    addRow(0, "Level", {{"ProgName", kP2}, {"DataType", "DINT"}, {"Value", "20"}, {"BaseTag", "Count"}});
    const struct {
        QString scope;
        const char *p1Level, *p2Level;
    } cases[] = {
        {kCtrl, "9", "20"},
        {kP2, "9", "9"},
        {kP1, "9", "9"}, // the first program's own Count has no alias
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scope.toStdString());
        ASSERT_TRUE(EnterValue(sim, "9", "Count", "DINT", c.scope));
        EXPECT_EQ(columnOf(0, "Level", "Value", kP1), c.p1Level);
        EXPECT_EQ(columnOf(0, "Level", "Value", kP2), c.p2Level);
    }
    // Written through an alias, its base in its own scope follows.
    ASSERT_TRUE(EnterValue(sim, "11", "Level", "DINT", kP2));
    EXPECT_EQ(stored(), (Values{"9", "9", "11"}));
}

} // namespace
} // namespace varnholt::testing
