// The rows below a tag are the same whether the project reader's fill or the
// tag rows builders write them: staged as a read project stages them and
// filled, or built for the same type, each tag has the same level 1 to 5
// rows in sort-key order.

#include "rowsfixture.h"

#include "tests/support/stagingbuilder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace varnholt {
namespace {

using testing::RowsFixture;
using testing::StagingBuilder;

// One line per row: the columns both writers are held to.
QStringList rowsOf(platform::db::Database &db, const QString &root)
{
    QStringList lines;
    for (int level = 1; level <= 5; ++level) {
        const TagTable &t = tagTable(level);
        QStringList cols{t.pathColumn};
        cols << t.ancestorColumns;
        for (const char16_t *stem : {u"ProgName", u"DataType", u"Style", u"Value"})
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
                cells << c + u'=' + (row.isNull(c) ? u"<null>"_s : row[c]);
            lines << cells.join(u" | ");
        }
    }
    return lines;
}

void counterMembers(StagingBuilder &b, int depth)
{
    b.member(depth, u"PRE"_s, u"DINT"_s, u"Decimal"_s, u"0"_s);
    b.member(depth, u"ACC"_s, u"DINT"_s, u"Decimal"_s, u"0"_s);
    for (const char16_t *m : {u"CU", u"CD", u"DN", u"OV", u"UN"})
        b.member(depth, QString::fromUtf16(m), u"BOOL"_s, {}, u"0"_s);
}

TEST(Equivalence, FilledAndBuiltRowsAreTheSame)
{
    RowsFixture filled;
    StagingBuilder b(filled.staging);
    b.scalar(u"S"_s, u"SINT"_s, u"Decimal"_s, u"0"_s, kControllerScope);
    b.array(u"D"_s, u"DINT"_s, u"2 3"_s, u"Decimal"_s, kControllerScope);
    for (int n = 0; n < 6; ++n)
        b.element(2, QStringLiteral("[%1,%2]").arg(n / 3).arg(n % 3), u"0"_s);
    b.array(u"R"_s, u"REAL"_s, u"5"_s, u"Float"_s, kControllerScope);
    // The project file gives every element the array's radix.
    for (int n = 0; n < 5; ++n)
        b.element(2, QStringLiteral("[%1]").arg(n), u"0"_s).u.MemberRadix = u"Float"_s;
    b.array(u"B"_s, u"BOOL"_s, u"4"_s, u"Decimal"_s, kControllerScope);
    for (int n = 0; n < 4; ++n)
        b.element(2, QStringLiteral("[%1]").arg(n), u"0"_s);
    b.structure(u"Cnt"_s, u"COUNTER"_s, kControllerScope);
    counterMembers(b, 2);
    b.array(u"T"_s, u"TIMER"_s, u"2 3"_s, {}, kControllerScope);
    for (int n = 0; n < 6; ++n) {
        b.element(2, QStringLiteral("[%1,%2]").arg(n / 3).arg(n % 3), {});
        b.timerMembers(3, u"0"_s, u"0"_s, u"0"_s);
    }
    const FillReport report = FillTables(filled.FillFixture::ctx);
    ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();

    RowsFixture built;
    auto &c = built.ctx;
    ASSERT_TRUE(SetSINTArray(c, u"S"_s, u"SINT"_s, {}, {}, {}, {}, {}, u"Decimal"_s).ok);
    ASSERT_TRUE(SetDINTArray(c, u"D"_s, u"DINT"_s, u"2"_s, u"3"_s, {}, {}, {}, u"Decimal"_s).ok);
    ASSERT_TRUE(SetREALArray(c, u"R"_s, u"REAL"_s, u"5"_s, {}, {}, {}, {}, u"Float"_s).ok);
    ASSERT_TRUE(SetBOOLArray(c, u"B"_s, u"BOOL"_s, u"4"_s, {}, {}, {}, {}, u"Decimal"_s).ok);
    ASSERT_TRUE(SetRecordTag(c, RecordKind::Counter, u"Cnt"_s, u"COUNTER"_s, {}, {}, {}, {}, {}).ok);
    ASSERT_TRUE(SetRecordTag(c, RecordKind::Timer, u"T"_s, u"TIMER"_s, u"2"_s, u"3"_s, {}, {}, {}).ok);

    for (const QString &tag : {u"S"_s, u"D"_s, u"R"_s, u"B"_s, u"Cnt"_s, u"T"_s}) {
        SCOPED_TRACE(tag.toStdString());
        const QStringList a = rowsOf(filled.db, tag);
        const QStringList e = rowsOf(built.db, tag);
        EXPECT_EQ(a.size(), e.size());
        for (qsizetype i = 0; i < std::min(a.size(), e.size()); ++i)
            if (a[i] != e[i]) {
                ADD_FAILURE() << "row " << i << "\n  filled: " << a[i].toStdString() << "\n  built:  " << e[i].toStdString();
                break;
            }
    }
}

} // namespace
} // namespace varnholt
