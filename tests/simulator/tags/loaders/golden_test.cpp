// The whole fill of a small project, every row of every level compared with
// an expected dump.

#include "tests/support/sourcefile.h"
#include "tests/support/fillfixture.h"
#include "tests/support/goldenfile.h"
#include "tests/support/stagingbuilder.h"

#include <QDir>
#include <QFileInfo>

namespace varnholt {
namespace {

using testing::FillFixture;
using testing::StagingBuilder;

const QString kProgram = QStringLiteral("MainProgram");

// About fifteen tags of every shape the loaders meet.
void stageGoldenProject(StagingRecords &staging)
{
    StagingBuilder b(staging);
    auto flags = b.scalar(u"Flags"_qs, u"DINT"_qs, u"Decimal"_qs, u"5"_qs, kControllerScope);
    flags.t.Description = u"Status flags"_qs;
    flags.u.CommentPairs = {{u".2"_qs, u"Pump running"_qs}};
    b.scalar(u"Count"_qs, u"INT"_qs, u"Decimal"_qs, u"-2"_qs, kProgram);
    b.scalar(u"Small"_qs, u"SINT"_qs, u"Hex"_qs, u"10"_qs, kControllerScope);
    b.scalar(u"Speed"_qs, u"REAL"_qs, u"Float"_qs, u"1.5"_qs, kControllerScope);
    b.scalar(u"Run"_qs, u"BOOL"_qs, u"Decimal"_qs, u"1"_qs, kControllerScope);

    b.array(u"A"_qs, u"DINT"_qs, u"3"_qs, u"Decimal"_qs, kControllerScope);
    b.element(2, u"[0]"_qs, u"5"_qs);
    b.element(2, u"[1]"_qs, u"0"_qs);
    b.element(2, u"[2]"_qs, u"-1"_qs);

    b.array(u"M"_qs, u"INT"_qs, u"2 3"_qs, u"Decimal"_qs, kControllerScope);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            b.element(2, QStringLiteral("[%1,%2]").arg(i).arg(j), QString::number(i * 3 + j));

    b.array(u"S"_qs, u"SINT"_qs, u"2 2 2"_qs, u"Decimal"_qs, kProgram);
    for (int n = 0; n < 8; ++n)
        b.element(2, QStringLiteral("[%1,%2,%3]").arg(n / 4).arg(n / 2 % 2).arg(n % 2), QString::number(n - 4));

    b.structure(u"Tmr"_qs, u"TIMER"_qs, kControllerScope);
    b.timerMembers(2, u"1000"_qs, u"0"_qs, u"1"_qs);

    // A user-defined type: DINT member, TIMER member, two-dimensional REAL
    // member array. Structure form, program scope: its record is marked.
    auto rcp = b.structure(u"Rcp"_qs, u"Recipe"_qs, kProgram);
    rcp.t.Depth = u"UDTMember"_qs;
    b.member(2, u"Count"_qs, u"DINT"_qs, u"Decimal"_qs, u"9"_qs);
    b.member(2, u"Hold"_qs, u"TIMER"_qs, {}, kStructValue);
    b.timerMembers(3, u"500"_qs, u"20"_qs, u"0"_qs);
    b.memberArray(2, u"Samples"_qs, u"REAL"_qs, u"2 2"_qs, u"Float"_qs, kStructValue);
    for (int n = 0; n < 4; ++n)
        b.element(3, QStringLiteral("[%1,%2]").arg(n / 2).arg(n % 2), QString::number(n) + QStringLiteral(".5"));

    // An array of that type: Array form, the members one marker deeper.
    auto rcps = b.array(u"Rcps"_qs, u"Recipe"_qs, u"2"_qs, {}, kProgram);
    rcps.t.Depth = u"UDTMember"_qs;
    for (int e = 0; e < 2; ++e) {
        b.element(2, QStringLiteral("[%1]").arg(e), {});
        b.member(3, u"Count"_qs, u"DINT"_qs, u"Decimal"_qs, QString::number(e + 1));
        b.member(3, u"Hold"_qs, u"TIMER"_qs, {}, {});
        b.timerMembers(4, QString::number(100 * (e + 1)), u"0"_qs, u"0"_qs);
        b.memberArray(3, u"Samples"_qs, u"REAL"_qs, u"2 2"_qs, u"Float"_qs, {});
        for (int n = 0; n < 4; ++n)
            b.element(4, QStringLiteral("[%1,%2]").arg(n / 2).arg(n % 2), QString::number(e * 10 + n));
    }

    auto alias = b.add();
    alias.t.Name = u"Cnt"_qs;
    alias.t.TagType = u"Alias"_qs;
    alias.t.AliasFor = u"Count"_qs;
    alias.u.Scope = kProgram;

    // A structure inside a structure holding a DINT, a timer and a member
    // array: the timer's members and the array's elements are level-3 rows.
    b.structure(u"Outer"_qs, u"Box"_qs, kControllerScope);
    b.member(2, u"Inner"_qs, u"Core"_qs, {}, kStructValue);
    b.levelTimerArray(3, u"6"_qs, u"300"_qs, u"12"_qs);

    // The same one level deeper: level-4 rows, the array in Hex.
    b.structure(u"Q"_qs, u"Deep"_qs, kProgram);
    b.member(2, u"A"_qs, u"Box"_qs, {}, kStructValue);
    b.member(3, u"B"_qs, u"Core"_qs, {}, kStructValue);
    b.member(4, u"Tm4"_qs, u"TIMER"_qs, {}, kStructValue);
    b.timerMembers(5, u"40"_qs, u"0"_qs, u"1"_qs);
    b.memberArray(4, u"Arr4"_qs, u"INT"_qs, u"2"_qs, u"Hex"_qs, kStructValue);
    b.element(5, u"[0]"_qs, u"5"_qs);
    b.element(5, u"[1]"_qs, u"-1"_qs);

    IOTags(staging);
    DescrsToProgAttrs(staging, {}, {{u"Recipe"_qs, u"A batch recipe"_qs}});
}

QString fixturePath(const char *name)
{
    return testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/tags/%1").arg(QLatin1String(name)));
}

TEST(GoldenFill, EveryRowOfEveryLevelAsExpected)
{
    FillFixture f;
    stageGoldenProject(f.staging);
    const FillReport report = FillTables(f.ctx);
    ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();

    testing::expectGoldenLines(f.dumpAll(), fixturePath("golden_fill.txt"), u"golden_fill.actual.txt"_qs);

    EXPECT_EQ(f.sim.HighestTagNo, 22); // fourteen tags and eight module tags
    ASSERT_EQ(f.aliases.aliasCalls.size(), 1u);
    EXPECT_EQ(f.aliases.aliasCalls[0].target, u"Count");
    EXPECT_EQ(f.aliases.aliasCalls[0].alias, u"Cnt");
    EXPECT_EQ(f.aliases.aliasCalls[0].scope, kProgram);
}

} // namespace
} // namespace varnholt
