// Every alias of a project with targets of every kind, after the fill with
// the real alias set-up: its own row and every row below it compared with an
// expected dump.

#include "tests/support/sourcefile.h"
#include "tests/simulator/tags/aliases/aliasfill.h"
#include "tests/support/goldenfile.h"

#include <QDir>
#include <QFileInfo>

namespace varnholt {
namespace {

using testing::AliasFill;

const QString kProgram = QStringLiteral("MainProgram");
const QString kCtl = kControllerScope;

struct AliasCase {
    const char *alias;
    const char *target;
    bool inProgram;
    std::int64_t rows; // rows below the alias
};

// Targets, then one alias of each. Row counts of the three CONTROL shapes are
// those every CONTROL alias gets: 74, 75 per element. The copies of the
// structured targets (aRcp, aRcps) are compared with their sources in
// aliascopy_test.cpp, not here: they follow whatever the loaders write.
const AliasCase kAliases[] = {
    {"aReal", "Speed", false, 0},
    {"aBool", "Run", false, 0},
    {"aBools", "Bits", false, 40},
    {"aSint", "Small", false, 8},
    {"aInt", "Count", true, 16},
    {"aDint", "Flags", false, 32},
    {"aDints", "D3", false, 99},
    {"aInts", "M", false, 102},
    {"aReals", "R3", false, 8},
    {"aSints", "S3", false, 18},
    {"aTmr", "Tmr", false, 69},
    {"aTmrs", "Tmrs", false, 210},
    {"aTmrs3", "Tmrs3", false, 140},
    {"aCnt", "Cnt", false, 71},
    {"aCnts", "Cnts", false, 144},
    {"aCtl", "Ctl", false, 74},
    {"aCtls", "Ctls", false, 225},
    {"aCtls3", "Ctls3", false, 1800},
    {"aRcp", "Rcp", true, 106},
    {"aRcps", "Rcps", true, 74},
    {"aElem", "D3[1]", false, 32},
    {"aMember", "Tmr.PRE", false, 32},
    {"aBit", "Flags.2", false, 0},
    {"pFlags", "Flags(C)", true, 32},
};

void stageProject(AliasFill &f)
{
    auto &b = f.b;
    b.scalar(u"Speed"_qs, u"REAL"_qs, u"Float"_qs, u"1.5"_qs, kCtl).t.Description = u"Belt speed"_qs;
    b.scalar(u"Run"_qs, u"BOOL"_qs, u"Decimal"_qs, u"1"_qs, kCtl);
    b.array(u"Bits"_qs, u"BOOL"_qs, u"40"_qs, u"Decimal"_qs, kCtl);
    b.element(2, u"[0]"_qs, u"1"_qs);
    b.element(2, u"[39]"_qs, u"1"_qs);
    b.scalar(u"Small"_qs, u"SINT"_qs, u"Hex"_qs, u"-128"_qs, kCtl);
    b.scalar(u"Count"_qs, u"INT"_qs, u"Decimal"_qs, u"-1"_qs, kProgram);
    b.scalar(u"Flags"_qs, u"DINT"_qs, u"Binary"_qs, u"5"_qs, kCtl);
    b.array(u"D3"_qs, u"DINT"_qs, u"3"_qs, u"Decimal"_qs, kCtl);
    for (int i = 0; i < 3; ++i)
        b.element(2, QStringLiteral("[%1]").arg(i), QString::number(i + 1));
    b.array(u"M"_qs, u"INT"_qs, u"2 3"_qs, u"Decimal"_qs, kCtl);
    for (int n = 0; n < 6; ++n)
        b.element(2, QStringLiteral("[%1,%2]").arg(n / 3).arg(n % 3), QString::number(n));
    b.array(u"R3"_qs, u"REAL"_qs, u"2 2 2"_qs, u"Float"_qs, kCtl);
    b.array(u"S3"_qs, u"SINT"_qs, u"1 1 2"_qs, u"Decimal"_qs, kCtl);
    b.structure(u"Tmr"_qs, u"TIMER"_qs, kCtl);
    b.timerMembers(2, u"1000"_qs, u"250"_qs, u"0"_qs);
    b.array(u"Tmrs"_qs, u"TIMER"_qs, u"3"_qs, {}, kCtl);
    b.array(u"Tmrs3"_qs, u"TIMER"_qs, u"1 2 1"_qs, {}, kCtl);
    b.structure(u"Cnt"_qs, u"COUNTER"_qs, kCtl);
    b.array(u"Cnts"_qs, u"COUNTER"_qs, u"1 2"_qs, {}, kCtl);
    b.structure(u"Ctl"_qs, u"CONTROL"_qs, kCtl);
    b.array(u"Ctls"_qs, u"CONTROL"_qs, u"3"_qs, {}, kCtl);
    b.array(u"Ctls3"_qs, u"CONTROL"_qs, u"2 3 4"_qs, {}, kCtl);

    // A user-defined type with a DINT member, a TIMER member and a member
    // array; and an array of it, whose element rows must be re-rooted too.
    auto rcp = b.structure(u"Rcp"_qs, u"Recipe"_qs, kProgram);
    rcp.t.Depth = u"UDTMember"_qs;
    b.member(2, u"Qty"_qs, u"DINT"_qs, u"Decimal"_qs, u"9"_qs);
    b.member(2, u"Hold"_qs, u"TIMER"_qs, {}, kStructValue);
    b.timerMembers(3, u"500"_qs, u"20"_qs, u"0"_qs);
    b.memberArray(2, u"Mix"_qs, u"REAL"_qs, u"2"_qs, u"Float"_qs, kStructValue);
    b.element(3, u"[0]"_qs, u"0.5"_qs);
    b.element(3, u"[1]"_qs, u"1.5"_qs);
    auto rcps = b.array(u"Rcps"_qs, u"Recipe"_qs, u"2"_qs, {}, kProgram);
    rcps.t.Depth = u"UDTMember"_qs;
    for (int e = 0; e < 2; ++e) {
        b.element(2, QStringLiteral("[%1]").arg(e), {});
        b.member(3, u"Qty"_qs, u"DINT"_qs, u"Decimal"_qs, QString::number(e + 1));
        b.memberArray(3, u"Mix"_qs, u"REAL"_qs, u"2"_qs, u"Float"_qs, {});
        for (int n = 0; n < 2; ++n)
            b.element(4, QStringLiteral("[%1]").arg(n), QString::number(e * 10 + n));
    }

    for (const AliasCase &c : kAliases)
        f.alias(QString::fromLatin1(c.alias), QString::fromLatin1(c.target), c.inProgram ? kProgram : kCtl);
    DescrsToProgAttrs(f.staging, {}, {});
}

QString fixturePath(const char *name)
{
    return testsupport::sourceFile(__FILE__)
        .dir()
        .absoluteFilePath(QStringLiteral("../../../fixtures/aliases/%1").arg(QLatin1String(name)));
}

// The alias rows: each alias's own row, then every row below the aliases,
// level by level in the order written.
QStringList aliasDump(AliasFill &f)
{
    QStringList names;
    for (const AliasCase &c : kAliases)
        names << QString::fromLatin1(c.alias);
    names.removeAll(u"aRcp"_qs);
    names.removeAll(u"aRcps"_qs);
    QStringList lines;
    for (const QString &line : f.dumpAll()) {
        for (const QString &n : std::as_const(names)) {
            const bool own = line.contains(QStringLiteral("| Tagname=%1 |").arg(n));
            const bool below = line.contains(QStringLiteral(": Col")) &&
                (line.contains(QStringLiteral("PrevCol0=%1 |").arg(n)) || line.contains(QStringLiteral("PrevC0=%1 |").arg(n))
                 || line.contains(QStringLiteral("PrevCl0=%1 |").arg(n)) || line.contains(QStringLiteral("PCol0=%1 |").arg(n)));
            if (own || below) {
                lines << line;
                break;
            }
        }
    }
    return lines;
}

TEST(AliasGolden, EveryAliasRowAsExpected)
{
    AliasFill f;
    stageProject(f);
    const FillReport report = f.fill();
    ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();
    EXPECT_EQ(report.aliases.rows, std::int64_t(std::size(kAliases)));

    for (const AliasCase &c : kAliases)
        EXPECT_EQ(f.rowsBelow(QString::fromLatin1(c.alias), c.inProgram ? kProgram : kCtl), c.rows) << c.alias;

    testing::expectGoldenLines(aliasDump(f), fixturePath("golden_aliases.txt"), u"golden_aliases.actual.txt"_qs);
}

} // namespace
} // namespace varnholt
