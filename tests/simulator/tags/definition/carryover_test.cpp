// Values a type change carries from the tag's old rows (kept under the
// marker name) into the rows of its new type.

#include "rowsfixture.h"

#include "simulator/tags/definition/carryover.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace varnholt {
namespace {

using testing::RowsFixture;
using platform::db::Status;

const QString M = kMarkerName.toString();

#define ASSERT_OK(expr)                                                                                               \
    do {                                                                                                              \
        const Status s_ = (expr);                                                                                     \
        ASSERT_TRUE(s_.ok) << s_.error.toStdString();                                                                 \
    } while (0)

auto dintArray(const QString &type, const QString &x, const QString &y = {})
{
    return [=](TagRowsContext &c, const QString &name) {
        const QString style = u"Decimal"_s;
        if (type == u"SINT")
            return SetSINTArray(c, name, type, x, y, {}, {}, {}, style);
        if (type == u"INT")
            return SetINTArray(c, name, type, x, y, {}, {}, {}, style);
        if (type == u"REAL")
            return SetREALArray(c, name, type, x, y, {}, {}, {}, u"Float"_s);
        return SetDINTArray(c, name, type, x, y, {}, {}, {}, style);
    };
}

TEST(CarryOver, AtomicElementsKeepTheirValuesConvertedAndBitsFollowTheirWord)
{
    {
        SCOPED_TRACE("DINT[5] to DINT[10]");
        RowsFixture f;
        f.oldRows(u"DINT[5]"_s, {}, dintArray(u"DINT"_s, u"5"_s));
        f.setOld(1, M + u"[2]"_s, u"7"_s);
        f.setOld(1, M + u"[4]"_s, u"-1"_s);
        ASSERT_OK(SetDINTArray(f.ctx, u"T"_s, u"DINT"_s, u"10"_s, {}, {}, {}, {}, u"Decimal"_s));
        EXPECT_EQ(f.value(1, u"T[2]"_s), u"7");
        EXPECT_EQ(f.value(2, u"T[2].0"_s), u"1");
        EXPECT_EQ(f.value(2, u"T[2].2"_s), u"1");
        EXPECT_EQ(f.value(2, u"T[2].3"_s), u"0");
        EXPECT_EQ(f.value(1, u"T[4]"_s), u"-1");
        EXPECT_EQ(f.value(2, u"T[4].31"_s), u"1");
        EXPECT_EQ(f.value(1, u"T[5]"_s), u"0");
        EXPECT_EQ(f.value(2, u"T[9].0"_s), u"0");
    }
    {
        SCOPED_TRACE("DINT[5] to DINT[2,3]: no path matches");
        RowsFixture f;
        f.oldRows(u"DINT[5]"_s, {}, dintArray(u"DINT"_s, u"5"_s));
        f.setOld(1, M + u"[1]"_s, u"7"_s);
        ASSERT_OK(SetDINTArray(f.ctx, u"T"_s, u"DINT"_s, u"2"_s, u"3"_s, {}, {}, {}, u"Decimal"_s));
        EXPECT_EQ(f.count(1, u"PrevCol0 = 'T' AND Value1 <> '0'"_s), 0);
        EXPECT_EQ(f.count(2, u"PrevC0 = 'T' AND Value2 <> '0'"_s), 0);
    }
    {
        SCOPED_TRACE("INT[2] to INT[4]");
        RowsFixture f;
        f.oldRows(u"INT[2]"_s, {}, dintArray(u"INT"_s, u"2"_s));
        f.setOld(1, M + u"[1]"_s, u"300"_s);
        ASSERT_OK(SetINTArray(f.ctx, u"T"_s, u"INT"_s, u"4"_s, {}, {}, {}, {}, u"Decimal"_s));
        EXPECT_EQ(f.value(1, u"T[1]"_s), u"300");
        EXPECT_EQ(f.value(2, u"T[1].8"_s), u"1");
        EXPECT_EQ(f.value(2, u"T[1].0"_s), u"0");
        EXPECT_EQ(f.value(1, u"T[3]"_s), u"0");
    }
    {
        SCOPED_TRACE("SINT[3] to DINT[3] holding -1: the sign reaches bits 8 to 31");
        RowsFixture f;
        f.oldRows(u"SINT[3]"_s, {}, dintArray(u"SINT"_s, u"3"_s));
        f.setOld(1, M + u"[0]"_s, u"-1"_s);
        ASSERT_OK(SetDINTArray(f.ctx, u"T"_s, u"DINT"_s, u"3"_s, {}, {}, {}, {}, u"Decimal"_s));
        EXPECT_EQ(f.value(1, u"T[0]"_s), u"-1");
        EXPECT_EQ(f.count(2, u"PrevCol1 = 'T[0]' AND Value2 = '1'"_s), 32);
        EXPECT_EQ(f.count(2, u"PrevCol1 = 'T[1]' AND Value2 = '0'"_s), 32);
    }
    {
        SCOPED_TRACE("single SINT to INT: bits from the old value");
        RowsFixture f;
        f.oldRows(u"SINT"_s, u"-3"_s, dintArray(u"SINT"_s, {}));
        ASSERT_OK(SetINTArray(f.ctx, u"T"_s, u"INT"_s, {}, {}, {}, {}, {}, u"Decimal"_s));
        EXPECT_EQ(f.value(1, u"T.0"_s), u"1");
        EXPECT_EQ(f.value(1, u"T.1"_s), u"0");
        EXPECT_EQ(f.value(1, u"T.15"_s), u"1");
    }
    {
        SCOPED_TRACE("REAL[2] to DINT[2]: rounded, halves to even");
        RowsFixture f;
        f.oldRows(u"REAL[2]"_s, {}, dintArray(u"REAL"_s, u"2"_s));
        f.setOld(1, M + u"[0]"_s, u"1.5"_s);
        f.setOld(1, M + u"[1]"_s, u"2.5"_s);
        ASSERT_OK(SetDINTArray(f.ctx, u"T"_s, u"DINT"_s, u"2"_s, {}, {}, {}, {}, u"Decimal"_s));
        EXPECT_EQ(f.value(1, u"T[0]"_s), u"2");
        EXPECT_EQ(f.value(1, u"T[1]"_s), u"2");
        EXPECT_EQ(f.value(2, u"T[0].1"_s), u"1");
    }
    {
        SCOPED_TRACE("DINT[2] to SINT[2]: out of range gives 0");
        RowsFixture f;
        f.oldRows(u"DINT[2]"_s, {}, dintArray(u"DINT"_s, u"2"_s));
        f.setOld(1, M + u"[0]"_s, u"1000"_s);
        f.setOld(1, M + u"[1]"_s, u"-100"_s);
        ASSERT_OK(SetSINTArray(f.ctx, u"T"_s, u"SINT"_s, u"2"_s, {}, {}, {}, {}, u"Decimal"_s));
        EXPECT_EQ(f.value(1, u"T[0]"_s), u"0");
        EXPECT_EQ(f.value(1, u"T[1]"_s), u"-100");
    }
}

TEST(CarryOver, TheKeptMemberAndItsBits)
{
    {
        SCOPED_TRACE("TIMER to COUNTER keeps the preset");
        RowsFixture f;
        f.oldRows(u"TIMER"_s, {}, [](auto &c, const QString &n) { return SetRecordTag(c, RecordKind::Timer, n, u"TIMER"_s, {}, {}, {}, {}, {}); });
        f.setOld(1, M + u".PRE"_s, u"1000"_s);
        f.setOld(1, M + u".ACC"_s, u"5"_s);
        ASSERT_OK(SetRecordTag(f.ctx, RecordKind::Counter, u"C"_s, u"COUNTER"_s, {}, {}, {}, {}, {}));
        EXPECT_EQ(f.value(1, u"C.PRE"_s), u"1000");
        EXPECT_EQ(f.value(2, u"C.PRE.3"_s), u"1");
        EXPECT_EQ(f.value(2, u"C.PRE.0"_s), u"0");
        EXPECT_EQ(f.value(1, u"C.ACC"_s), u"0");
    }
    {
        SCOPED_TRACE("CONTROL to TIMER keeps nothing");
        RowsFixture f;
        f.oldRows(u"CONTROL"_s, {}, [](auto &c, const QString &n) { return SetRecordTag(c, RecordKind::Control, n, u"CONTROL"_s, {}, {}, {}, {}, {}); });
        f.setOld(1, M + u".LEN"_s, u"9"_s);
        ASSERT_OK(SetRecordTag(f.ctx, RecordKind::Timer, u"T"_s, u"TIMER"_s, {}, {}, {}, {}, {}));
        EXPECT_EQ(f.count(1, u"PrevCol0 = 'T' AND Value1 <> '0'"_s), 0);
    }
    {
        SCOPED_TRACE("CONTROL[4] to CONTROL[6] keeps the lengths of elements 0 to 3");
        RowsFixture f;
        f.oldRows(u"CONTROL[4]"_s, {}, [](auto &c, const QString &n) { return SetRecordTag(c, RecordKind::Control, n, u"CONTROL"_s, u"4"_s, {}, {}, {}, {}); });
        f.setOld(2, M + u"[1].LEN"_s, u"9"_s);
        f.setOld(2, M + u"[1].POS"_s, u"3"_s);
        f.setOld(2, M + u"[3].LEN"_s, u"2"_s);
        ASSERT_OK(SetRecordTag(f.ctx, RecordKind::Control, u"R"_s, u"CONTROL"_s, u"6"_s, {}, {}, {}, {}));
        EXPECT_EQ(f.value(2, u"R[1].LEN"_s), u"9");
        EXPECT_EQ(f.value(3, u"R[1].LEN.0"_s), u"1");
        EXPECT_EQ(f.value(3, u"R[1].LEN.3"_s), u"1");
        EXPECT_EQ(f.value(3, u"R[1].LEN.1"_s), u"0");
        EXPECT_EQ(f.value(2, u"R[1].POS"_s), u"0");
        EXPECT_EQ(f.value(2, u"R[3].LEN"_s), u"2");
        EXPECT_EQ(f.value(2, u"R[5].LEN"_s), u"0");
    }
    {
        SCOPED_TRACE("TIMER[3] to TIMER[3,1] keeps nothing");
        RowsFixture f;
        f.oldRows(u"TIMER[3]"_s, {}, [](auto &c, const QString &n) { return SetRecordTag(c, RecordKind::Timer, n, u"TIMER"_s, u"3"_s, {}, {}, {}, {}); });
        f.setOld(2, M + u"[1].PRE"_s, u"5"_s);
        ASSERT_OK(SetRecordTag(f.ctx, RecordKind::Timer, u"T"_s, u"TIMER"_s, u"3"_s, u"1"_s, {}, {}, {}));
        EXPECT_EQ(f.count(2, u"PrevC0 = 'T' AND Value2 <> '0'"_s), 0);
        EXPECT_EQ(f.count(3, u"PrevCl0 = 'T' AND Value3 <> '0'"_s), 0);
    }
    {
        SCOPED_TRACE("a member of a structure keeps nothing");
        RowsFixture f;
        f.oldRows(u"TIMER"_s, {}, [](auto &c, const QString &n) { return SetRecordTag(c, RecordKind::Timer, n, u"TIMER"_s, {}, {}, {}, {}, {}); });
        f.setOld(1, M + u".PRE"_s, u"1000"_s);
        ASSERT_OK(SetRecordMember(f.ctx, RecordKind::Timer, u"Mix"_s, u"PRE"_s, {}, {}, {}, {}, {}));
        EXPECT_EQ(f.count(2, u"PrevC0 = 'Mix' AND Value2 <> '0'"_s), 0);
    }
}

// The change state is built whole for every change: a change from a
// structure is never taken for one from an atomic type because an earlier
// edit was.
TEST(CarryOver, TheStateIsBuiltWholeForEveryChange)
{
    RowsFixture f;
    f.ctx.change = TypeChangeContext::changingFrom(u"DINT"_s); // an earlier edit of an atomic type
    f.oldRows(u"TIMER[3]"_s, {}, [](auto &c, const QString &n) { return SetRecordTag(c, RecordKind::Timer, n, u"TIMER"_s, u"3"_s, {}, {}, {}, {}); });
    f.setOld(1, M + u"[0]"_s, u"5"_s);
    EXPECT_FALSE(f.ctx.change.OldTypeIsAtomic);
    EXPECT_EQ(f.ctx.change.OldBaseType, u"TIMER");
    ASSERT_OK(SetDINTArray(f.ctx, u"T"_s, u"DINT"_s, u"3"_s, {}, {}, {}, {}, u"Decimal"_s));
    EXPECT_EQ(f.value(1, u"T[0]"_s), u"0");

    const TypeChangeContext c = TypeChangeContext::changingFrom(u" DINT[10] "_s);
    EXPECT_EQ(c.OldDataType, u"DINT[10]");
    EXPECT_EQ(c.OldBaseType, u"DINT");
    EXPECT_TRUE(c.OldTypeIsAtomic);
    EXPECT_TRUE(c.ChangingType());
    EXPECT_FALSE(TypeChangeContext::none().ChangingDataType);
}

// Old rows of another scope, or of another tag, give nothing.
TEST(CarryOver, OnlyTheMarkerRowsOfTheShownScope)
{
    RowsFixture f;
    f.oldRows(u"DINT[2]"_s, {}, dintArray(u"DINT"_s, u"2"_s));
    f.setOld(1, M + u"[0]"_s, u"7"_s);
    ASSERT_TRUE(f.db.exec(u"UPDATE Table01 SET ProgName1 = 'Other' WHERE Col1 = ?1"_s, {M + u"[0]"_s}).ok);
    ASSERT_OK(SetDINTArray(f.ctx, u"T"_s, u"DINT"_s, u"2"_s, {}, {}, {}, {}, u"Decimal"_s));
    EXPECT_EQ(f.value(1, u"T[0]"_s), u"0");
}

// A retype takes the old rows out (their values kept aside, the rows
// deleted) instead of moving them under the marker: the new rows get the
// same values either way, rows of the tag in another scope and of a longer
// name stay, and the values kept aside go when the change lets them go.
TEST(CarryOver, RowsTakenOutGiveWhatTheMarkerRowsGive)
{
    using Build = std::function<Status(TagRowsContext &, const QString &)>;
    struct Case {
        const char *name;
        const char *oldType;
        Build oldRows;
        std::vector<std::pair<int, QString>> values; // (level, path after the name), set to 7, -2, 300 ...
        Build newRows;
    };
    const auto timers = [](const QString &dims) {
        return Build([=](TagRowsContext &c, const QString &n) {
            return SetRecordTag(c, RecordKind::Timer, n, u"TIMER"_s, dims, {}, {}, {}, {});
        });
    };
    const auto controls = [](const QString &dims) {
        return Build([=](TagRowsContext &c, const QString &n) {
            return SetRecordTag(c, RecordKind::Control, n, u"CONTROL"_s, dims, {}, {}, {}, {});
        });
    };
    const Case cases[] = {
        {"DINT[5] to DINT[10]", "DINT[5]", dintArray(u"DINT"_s, u"5"_s), {{1, u"[2]"_s}, {1, u"[4]"_s}},
         dintArray(u"DINT"_s, u"10"_s)},
        {"INT[3] to SINT[2,3]", "INT[3]", dintArray(u"INT"_s, u"3"_s), {{1, u"[0]"_s}, {1, u"[2]"_s}},
         dintArray(u"SINT"_s, u"2"_s, u"3"_s)},
        {"DINT[4] to REAL[4]", "DINT[4]", dintArray(u"DINT"_s, u"4"_s), {{1, u"[1]"_s}, {1, u"[3]"_s}},
         dintArray(u"REAL"_s, u"4"_s)},
        {"TIMER[3] to TIMER[5]", "TIMER[3]", timers(u"3"_s), {{2, u"[0].PRE"_s}, {2, u"[2].PRE"_s}, {2, u"[1].ACC"_s}},
         timers(u"5"_s)},
        {"CONTROL[2] to CONTROL[4]", "CONTROL[2]", controls(u"2"_s), {{2, u"[1].LEN"_s}, {2, u"[1].POS"_s}},
         controls(u"4"_s)},
    };
    const QString kValues[] = {u"7"_s, u"-2"_s, u"300"_s};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto setValues = [&](RowsFixture &f, const QString &root) {
            for (std::size_t i = 0; i < c.values.size(); ++i)
                f.setOld(c.values[i].first, root + c.values[i].second, kValues[i % 3]);
        };
        RowsFixture moved;
        moved.oldRows(QString::fromLatin1(c.oldType), u"0"_s, c.oldRows);
        setValues(moved, M);
        ASSERT_OK(c.newRows(moved.ctx, u"T"_s));
        for (int level = 1; level <= 5; ++level)
            ASSERT_TRUE(moved.db.exec(u"DELETE FROM %1 WHERE %2 = ?1"_s.arg(tagTable(level).table,
                                                                             tagTable(level).ancestorColumns.first()),
                                      {M}).ok);

        RowsFixture taken;
        TagRowsContext other{taken.writer, u"Other"_s, TypeChangeContext::none()};
        ASSERT_OK(c.oldRows(taken.ctx, u"T"_s));
        setValues(taken, u"T"_s);
        ASSERT_OK(c.oldRows(other, u"T"_s));
        ASSERT_OK(c.oldRows(taken.ctx, u"Tank"_s));
        const QStringList otherRows = taken.dumpBelow().filter(u"Tank"_s) + taken.dumpBelow().filter(u"Other"_s);
        {
            TakenOldRows out = takeOldTagRows(taken.db, u"T"_s, kControllerScope, u"0"_s);
            ASSERT_OK(out.status);
            EXPECT_EQ(taken.count(1, u"PrevCol0 = 'T' AND ProgName1 = '%1'"_s.arg(kControllerScope)), 0);
            taken.ctx.change = TypeChangeContext::changingFrom(QString::fromLatin1(c.oldType), std::move(out.values));
            ASSERT_OK(c.newRows(taken.ctx, u"T"_s));
            taken.ctx.change = TypeChangeContext::none();
        }
        const auto left = taken.db.query(u"SELECT COUNT(*) AS n FROM temp.OldTagRowsTaken"_s);
        ASSERT_TRUE(left.status.ok) << left.status.error.toStdString();
        EXPECT_EQ(left.rows.front()[u"n"], u"0"_s) << "the values kept aside are gone with the change";
        EXPECT_EQ((taken.dumpBelow().filter(u"Tank"_s) + taken.dumpBelow().filter(u"Other"_s)).join(u'\n').toStdString(),
                  otherRows.join(u'\n').toStdString());
        QStringList ours = taken.dumpBelow();
        ours.removeIf([](const QString &line) { return line.contains(u"Tank"_s) || line.contains(u"Other"_s); });
        EXPECT_EQ(ours.join(u'\n').toStdString(), moved.dumpBelow().join(u'\n').toStdString());
    }
}

// Only the levels that hold many rows of the tag itself are worth setting
// their indexes aside for; many rows of other tags do not count.
TEST(CarryOver, BulkLevelsAreThoseHoldingManyRowsOfTheTag)
{
    RowsFixture f;
    ASSERT_TRUE(SetDINTArray(f.ctx, u"Big"_s, u"DINT"_s, u"1600"_s, {}, {}, {}, {}, u"Decimal"_s).ok); // 51,200 bits
    ASSERT_TRUE(SetREALArray(f.ctx, u"Wide"_s, u"REAL"_s, u"300"_s, u"200"_s, {}, {}, {}, u"Float"_s).ok);
    ASSERT_TRUE(SetDINTArray(f.ctx, u"Small"_s, u"DINT"_s, u"3"_s, {}, {}, {}, {}, u"Decimal"_s).ok);
    const struct {
        const char *tag;
        const char *scope;
        unsigned long levels;
    } cases[] = {
        {"Big", "", 0b000100},
        {"Wide", "", 0b000010},
        {"Small", "", 0},
        {"Big", "Other", 0}, // another scope's tag of that name has no rows here
        {"Missing", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        const QString scope = *c.scope ? QString::fromLatin1(c.scope) : kControllerScope;
        const BulkLevels found = bulkLevelsOfTag(f.db, QString::fromLatin1(c.tag), scope);
        ASSERT_TRUE(found.status.ok) << found.status.error.toStdString();
        EXPECT_EQ(found.levels, TagLevels(c.levels));
    }
}

TEST(ConvertedValueText, EveryNewType)
{
    const struct {
        const char *old, *type, *out;
    } cases[] = {
        {"1.5", "DINT", "2"},        {"2.5", "DINT", "2"},     {"-1", "DINT", "-1"},    {"-1", "SINT", "-1"},
        {"128", "SINT", "0"},        {"-129", "SINT", "0"},    {"32767", "INT", "32767"}, {"32768", "INT", "0"},
        {"2147483648", "DINT", "0"}, {"16#FF", "DINT", "255"}, {"", "DINT", "0"},       {"abc", "INT", "0"},
        {"7", "REAL", "7"},          {"0.1", "REAL", "0.1"},   {"3", "BOOL", "1"},      {"0", "BOOL", "0"},
        {"1e40", "REAL", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.old) + " as " + c.type);
        EXPECT_EQ(convertedValueText(QString::fromLatin1(c.old), QString::fromLatin1(c.type)), QLatin1String(c.out));
    }
}

} // namespace
} // namespace varnholt
