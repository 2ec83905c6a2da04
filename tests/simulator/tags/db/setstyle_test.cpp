#include "simulator/tags/db/setstyle.h"
#include "simulator/state/simulator.h"
#include "tests/support/tagdbfixture.h"

using namespace varnholt;
using varnholt::testing::TagDbFixture;

namespace {

const QString kCtrl = kControllerScope;
const QString kPumps = QStringLiteral("Pumps");

class SetStyle : public TagDbFixture {
protected:
    void SetUp() override
    {
        TagDbFixture::SetUp();
        addRow(0, "T", {{"ProgName", kCtrl}, {"Style", "Decimal"}});
        addRow(0, "T", {{"ProgName", kPumps}, {"Style", "Decimal"}});
        addRow(1, "T.PRE", {{"ProgName", kCtrl}, {"Style", "Decimal"}});
        addRow(1, "A[1,2]", {{"ProgName", kCtrl}, {"Style", "Decimal"}});
        addRow(0, "O'Brien", {{"ProgName", kCtrl}, {"Style", "Decimal"}});
        addRow(2, "T.PRE.5", {{"ProgName", kCtrl}, {"Style", "Decimal"}});
    }
};

TEST_F(SetStyle, BaseNameChangesOnlyBaseRowsOfItsScope)
{
    ASSERT_TRUE(SetStyleInMDB(db, QStringLiteral("t"), QStringLiteral("Hex"), kCtrl));
    EXPECT_EQ(columnOf(0, "T", "Style", kCtrl), "Hex");
    EXPECT_EQ(columnOf(0, "T", "Style", kPumps), "Decimal"); // the program's own T is another tag
    EXPECT_EQ(columnOf(1, "T.PRE", "Style", kCtrl), "Decimal");
}

TEST_F(SetStyle, MemberPathChangesOnlyItsLevel1Row)
{
    ASSERT_TRUE(SetStyleInMDB(db, QStringLiteral("T.PRE"), QStringLiteral("Binary"), kCtrl));
    EXPECT_EQ(columnOf(1, "T.PRE", "Style", kCtrl), "Binary");
    EXPECT_EQ(columnOf(0, "T", "Style", kCtrl), "Decimal");
    EXPECT_EQ(columnOf(2, "T.PRE.5", "Style", kCtrl), "Decimal"); // deeper tables untouched
}

TEST_F(SetStyle, ElementInTheOtherSubscriptFormAndQuotedNames)
{
    ASSERT_TRUE(SetStyleInMDB(db, QStringLiteral("A[1, 2]"), QStringLiteral("Octal"), kCtrl));
    EXPECT_EQ(columnOf(1, "A[1,2]", "Style", kCtrl), "Octal");
    ASSERT_TRUE(SetStyleInMDB(db, QStringLiteral("O'Brien"), QStringLiteral("ASCII"), kCtrl));
    EXPECT_EQ(columnOf(0, "O'Brien", "Style", kCtrl), "ASCII");
    ASSERT_TRUE(SetStyleInMDB(db, QStringLiteral("x' OR '1'='1"), QStringLiteral("'; DROP TABLE Table00; --"), kCtrl));
    EXPECT_EQ(columnOf(0, "T", "Style", kCtrl), "Decimal");
}

TEST_F(SetStyle, ScopeLimitsTheChangeAndUnknownNamesChangeNothing)
{
    ASSERT_TRUE(SetStyleInMDB(db, QStringLiteral("T"), QStringLiteral("Hex"), kPumps));
    EXPECT_EQ(columnOf(0, "T", "Style", kPumps), "Hex");
    EXPECT_EQ(columnOf(0, "T", "Style", kCtrl), "Decimal");

    ASSERT_TRUE(SetStyleInMDB(db, QStringLiteral("Nowhere"), QStringLiteral("Hex"), kCtrl));
    EXPECT_EQ(db.changes(), 0);
}

TEST_F(SetStyle, AListOfNamesChangesEachAsOneNameWouldOrNone)
{
    ASSERT_TRUE(SetStyleInMDB(db, QStringList{QStringLiteral("T.PRE"), QStringLiteral("A[1, 2]"), QStringLiteral("Nowhere")},
                              QStringLiteral("Hex"), kCtrl));
    EXPECT_EQ(columnOf(1, "T.PRE", "Style", kCtrl), "Hex");
    EXPECT_EQ(columnOf(1, "A[1,2]", "Style", kCtrl), "Hex");
    EXPECT_EQ(columnOf(0, "T", "Style", kCtrl), "Decimal");
    EXPECT_EQ(columnOf(0, "T", "Style", kPumps), "Decimal");
    EXPECT_EQ(columnOf(2, "T.PRE.5", "Style", kCtrl), "Decimal");

    ASSERT_TRUE(SetStyleInMDB(db, QStringList{QStringLiteral("T")}, QStringLiteral("Octal"), kPumps));
    EXPECT_EQ(columnOf(0, "T", "Style", kPumps), "Octal");
    EXPECT_EQ(columnOf(0, "T", "Style", kCtrl), "Decimal");

    // A refusal half-way leaves the names before it as they were.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON Table01 WHEN OLD.Col1 = 'A[1,2]' "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"))
                    .ok);
    EXPECT_FALSE(SetStyleInMDB(db, QStringList{QStringLiteral("T.PRE"), QStringLiteral("A[1,2]")}, QStringLiteral("Binary"), kCtrl));
    EXPECT_EQ(columnOf(1, "T.PRE", "Style", kCtrl), "Hex");
}

TEST_F(SetStyle, DatabaseFailureGoesBackToTheCaller)
{
    db.close();
    EXPECT_FALSE(SetStyleInMDB(db, QStringLiteral("T"), QStringLiteral("Hex"), kCtrl));
    EXPECT_FALSE(SetStyleInMDB(db, QStringList{QStringLiteral("T")}, QStringLiteral("Hex"), kCtrl));
}

} // namespace
