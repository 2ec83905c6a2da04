// A tag of an instruction or data type built here has the rows the same tag
// gets when it is read from a project: staged as the project reader stages
// it, filled, and compared row by row in sort-key order.

#include "rowsfixture.h"

#include "simulator/tags/definition/structuredrows.h"
#include "tests/support/stagingbuilder.h"

#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace varnholt {
namespace {

using testing::RowsFixture;
using testing::StagingBuilder;

QStringList rowsOf(platform::db::Database &db, const QString &root)
{
    QStringList lines;
    for (int level = 1; level <= 5; ++level) {
        const TagTable &t = tagTable(level);
        QStringList cols{t.pathColumn};
        for (const char16_t *stem : {u"DataType", u"Style", u"Value"})
            cols << t.column(QStringView(stem));
        if (level < 5)
            cols << t.column(u"HasTags");
        const auto rows = db.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?1 ORDER BY %3")
                                       .arg(t.table, t.ancestorColumns.first(), t.column(u"Name")),
                                   {root});
        EXPECT_TRUE(rows.status.ok) << rows.status.error.toStdString();
        for (const auto &row : rows.rows) {
            QStringList cells;
            for (const QString &c : cols)
                cells << c.left(c.size() - 1) + u'=' + (row.isNull(c) ? u"<null>"_s : row[c]);
            lines << cells.join(u" | ");
        }
    }
    return lines;
}

QMap<QString, QString> byPath(const QStringList &lines)
{
    QMap<QString, QString> m;
    for (const QString &l : lines)
        m.insert(l.section(u" | "_s, 0, 0), l);
    return m;
}

QString withCell(QString line, QStringView stem, const QString &value)
{
    const QRegularExpression cell(QStringLiteral("%1=[^|]*?( \\||$)").arg(stem));
    line.replace(cell, QStringLiteral("%1=%2\\1").arg(stem, value));
    return line;
}

bool isMemberArray(const QString &line)
{
    return line.section(u" | "_s, 1, 1).contains(u'[');
}

// The filled rows with the columns the tag views write differently, each
// by its rule:
// - Instruction tags: none; a new instance holds its definition's
//   defaults, as a project holding them gives it.
// - Elements of member arrays: see asTheTagViewsWriteThem's branch.
// - Data type tags: the member rows have style and value only for
//   SINT, INT, DINT and BOOL members; below an element every member row
//   of a value type has "Decimal" and "0" (a structure member is as read).
// - The element rows of an array of either kind: none; they show no style,
//   made or read.
QMap<QString, QString> asTheTagViewsWriteThem(const QString &tag, QMap<QString, QString> rows)
{
    static const QRegularExpression pumpMember(u"^Col=Pump\\.[A-Za-z]+$"_s);
    static const QRegularExpression lineMember(u"^Col=Line\\[\\d\\]\\.[A-Za-z]+$"_s);
    static const QRegularExpression memberElement(u"^Col=.*\\.[A-Za-z]+\\[\\d\\]$"_s);
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        QString &l = it.value();
        const QString type = l.section(u" | "_s, 1, 1).mid(9);
        if (tag == u"Mx"_s || tag == u"Mixes"_s) {
            continue;
        } else if (pumpMember.match(it.key()).hasMatch() && !isMemberArray(l)
                   && !QStringList{u"BOOL"_s, u"SINT"_s, u"INT"_s, u"DINT"_s}.contains(type)) {
            l = withCell(withCell(l, u"Style", u"<null>"_s), u"Value", u"<null>"_s);
        } else if (lineMember.match(it.key()).hasMatch() && !isMemberArray(l)
                   && QStringList{u"BOOL"_s, u"SINT"_s, u"INT"_s, u"DINT"_s, u"REAL"_s}.contains(type)) {
            l = withCell(withCell(l, u"Style", u"Decimal"_s), u"Value", u"0"_s);
        } else if (memberElement.match(it.key()).hasMatch()) {
            // Elements of a member array: a structure element shows no value
            // (the fill gives "{...}" below level 2), an integer one its bits.
            l = withCell(l, type == u"INT"_s ? u"HasTags" : u"Value", type == u"INT"_s ? u"99"_s : QString());
        }
    }
    return rows;
}

TypeTables mixAndMotor()
{
    TypeTables t;
    AOIDefnRow d{};
    d[defnfield::Name] = u"Mix3"_s;
    t.AOIDefns.push_back(d);
    for (auto [name, type, usage, def] : {std::tuple{u"EnableIn", u"BOOL", u"Input", u"1"},
                                          std::tuple{u"EnableOut", u"BOOL", u"Output", u"0"},
                                          std::tuple{u"Speed", u"DINT", u"Input", u"7"},
                                          std::tuple{u"Ratio", u"REAL", u"Output", u"0.0"},
                                          std::tuple{u"Ref", u"TIMER", u"InOut", u""}}) {
        AOIParRow p{};
        p[parfield::Owner] = u"Mix3"_s;
        p[parfield::Name] = QString::fromUtf16(name);
        p[parfield::DataType] = QString::fromUtf16(type);
        p[parfield::Radix] = p[parfield::DataType] == u"REAL"_s ? u"Float"_s : u"Decimal"_s;
        p[parfield::Usage] = QString::fromUtf16(usage);
        p[parfield::Value] = QString::fromUtf16(def);
        t.AOIPars.push_back(p);
    }
    auto udt = [&](const QString &name) {
        UDTRow h{};
        h[udtfield::Name] = name;
        t.UDTData.push_back(h);
    };
    auto member = [&](const QString &name, const QString &type, const QString &dim) {
        UDTRow m{};
        m[udtfield::MemberName] = name;
        m[udtfield::DataType] = type;
        m[udtfield::Dimensions] = dim;
        m[udtfield::Radix] = u"Decimal"_s;
        t.UDTData.push_back(m);
    };
    udt(u"SubT"_s);
    member(u"X"_s, u"DINT"_s, u"0"_s);
    udt(u"Motor"_s);
    member(u"Run"_s, u"BIT"_s, u"0"_s);
    member(u"Speed"_s, u"DINT"_s, u"0"_s);
    member(u"Temp"_s, u"REAL"_s, u"0"_s);
    member(u"Delay"_s, u"TIMER"_s, u"0"_s);
    member(u"Feed"_s, u"Mix3"_s, u"0"_s);
    member(u"Cnt"_s, u"COUNTER"_s, u"2"_s);
    member(u"Vals"_s, u"INT"_s, u"3"_s);
    member(u"Sub"_s, u"SubT"_s, u"0"_s);
    return t;
}

// The data a project file holds for one instance of Mix3 at depth.
void mixData(StagingBuilder &b, int depth)
{
    b.member(depth, u"EnableIn"_s, u"BOOL"_s, u"Decimal"_s, u"1"_s);
    b.member(depth, u"EnableOut"_s, u"BOOL"_s, u"Decimal"_s, u"0"_s);
    b.member(depth, u"Speed"_s, u"DINT"_s, u"Decimal"_s, u"7"_s);
    b.member(depth, u"Ratio"_s, u"REAL"_s, u"Float"_s, u"0.0"_s);
}

void counterData(StagingBuilder &b, int depth)
{
    b.member(depth, u"PRE"_s, u"DINT"_s, u"Decimal"_s, u"0"_s);
    b.member(depth, u"ACC"_s, u"DINT"_s, u"Decimal"_s, u"0"_s);
    for (const char16_t *m : {u"CU", u"CD", u"DN", u"OV", u"UN"})
        b.member(depth, QString::fromUtf16(m), u"BOOL"_s, {}, u"0"_s);
}

// One Motor at depth (2 for a tag, 3 for an element).
void motorData(StagingBuilder &b, int depth)
{
    b.member(depth, u"Run"_s, u"BOOL"_s, u"Decimal"_s, u"0"_s);
    b.member(depth, u"Speed"_s, u"DINT"_s, u"Decimal"_s, u"0"_s);
    b.member(depth, u"Temp"_s, u"REAL"_s, u"Float"_s, u"0.0"_s);
    b.member(depth, u"Delay"_s, u"TIMER"_s, {}, kStructValue);
    b.timerMembers(depth + 1, u"0"_s, u"0"_s, u"0"_s);
    b.member(depth, u"Feed"_s, u"Mix3"_s, {}, kStructValue);
    mixData(b, depth + 1);
    b.memberArray(depth, u"Cnt"_s, u"COUNTER"_s, u"2"_s, {}, kStructValue);
    for (int e = 0; e < 2; ++e) {
        b.element(depth + 1, QStringLiteral("[%1]").arg(e), kStructValue);
        counterData(b, depth + 2);
    }
    b.memberArray(depth, u"Vals"_s, u"INT"_s, u"3"_s, u"Decimal"_s, kStructValue);
    for (int e = 0; e < 3; ++e)
        b.element(depth + 1, QStringLiteral("[%1]").arg(e), u"0"_s);
    b.member(depth, u"Sub"_s, u"SubT"_s, {}, kStructValue);
    b.member(depth + 1, u"X"_s, u"DINT"_s, u"Decimal"_s, u"0"_s);
}

TEST(StructuredEquivalence, FilledAndBuiltRowsAreTheSame)
{
    RowsFixture filled;
    filled.sim.Types = mixAndMotor();
    StagingBuilder b(filled.staging);
    b.structure(u"Mx"_s, u"Mix3"_s, kControllerScope);
    mixData(b, 2);
    b.structure(u"Pump"_s, u"Motor"_s, kControllerScope);
    motorData(b, 2);
    b.array(u"Line"_s, u"Motor"_s, u"2"_s, {}, kControllerScope);
    for (int e = 0; e < 2; ++e) {
        b.element(2, QStringLiteral("[%1]").arg(e), kStructValue);
        motorData(b, 3);
    }
    b.array(u"Mixes"_s, u"Mix3"_s, u"2"_s, {}, kControllerScope);
    for (int e = 0; e < 2; ++e) {
        b.element(2, QStringLiteral("[%1]").arg(e), kStructValue);
        mixData(b, 3);
    }
    const FillReport report = FillTables(filled.FillFixture::ctx);
    ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();

    RowsFixture built;
    const TypeTables types = mixAndMotor();
    RecordedAOIProps props;
    StructuredRowsContext c{built.ctx, types, props};
    ASSERT_TRUE(SetAOI(c, u"Mx"_s, u"Mix3"_s, {}, {}, {}, {}, {}).ok);
    ASSERT_TRUE(SetUDT(c, u"Pump"_s, u"Motor"_s, {}, {}, {}, {}, {}).ok);
    ASSERT_TRUE(SetUDT(c, u"Line"_s, u"Motor"_s, u"2"_s, {}, {}, {}, {}).ok);
    ASSERT_TRUE(SetAOI(c, u"Mixes"_s, u"Mix3"_s, u"2"_s, {}, {}, {}, {}).ok);

    for (const QString &tag : {u"Mx"_s, u"Pump"_s, u"Line"_s, u"Mixes"_s}) {
        SCOPED_TRACE(tag.toStdString());
        const QMap<QString, QString> a = asTheTagViewsWriteThem(tag, byPath(rowsOf(filled.db, tag)));
        QMap<QString, QString> e = byPath(rowsOf(built.db, tag));
        // The Ref parameter is InOut: a project's data holds no value for it,
        // while the rows of an instruction-typed member list every parameter.
        for (const QString &path : {u"Col=Pump.Feed.Ref"_s, u"Col=Line[0].Feed.Ref"_s, u"Col=Line[1].Feed.Ref"_s})
            e.remove(path);
        // The fill writes no bit rows below the INT elements of a member
        // array (at level 2 not even the child flag); the tag views expand
        // them like any INT.
        static const QRegularExpression elementBit(u"^Col=.*Vals\\[\\d\\]\\.\\d+$"_s);
        for (auto it = e.begin(); it != e.end();)
            it = elementBit.match(it.key()).hasMatch() ? e.erase(it) : std::next(it);
        QStringList diffs;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!e.contains(it.key()))
                diffs << u"only filled: "_s + it.value();
            else if (e[it.key()] != it.value())
                diffs << u"filled: "_s + it.value() + u"\n   built: "_s + e[it.key()];
        for (auto it = e.begin(); it != e.end(); ++it)
            if (!a.contains(it.key()))
                diffs << u"only built: "_s + it.value();
        EXPECT_TRUE(diffs.isEmpty()) << diffs.mid(0, 60).join(u'\n').toStdString();
    }
}

} // namespace
} // namespace varnholt
