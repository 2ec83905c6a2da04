// The writer's rows of one level in one statement: the same rows, in the
// same order, as one statement each, whichever columns the rows share; a
// row that does not fit refuses the whole group before anything is written.

#include "rowsfixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace varnholt::testing {
namespace {

TagRow rowAt(int level, const QString &path, const QString &value)
{
    TagRow row;
    row.level = level;
    row.path = path;
    for (int i = 0; i < level; ++i)
        row.ancestors << (i == 0 ? QStringLiteral("W") : QStringLiteral("W[%1]").arg(i));
    row.scope = kControllerScope;
    row.dataType = QStringLiteral("BOOL");
    row.value = value;
    if (level < 5)
        row.hasTags = QStringLiteral("99");
    if (level == 2)
        row.sortKey = QStringLiteral("given key");
    return row;
}

TEST(TagRowWriterGroups, StoreWhatOneStatementARowStores)
{
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        std::vector<TagRow> rows;
        for (int b = 0; b < 32; ++b)
            rows.push_back(rowAt(level, QStringLiteral("W[1].%1").arg(b), b % 3 ? QStringLiteral("1") : QString()));
        rows[5].value = nullptr;
        // A column all rows share but the last, and one all rows share.
        for (TagRow &row : rows)
            row.aliasFor = QStringLiteral("Src[1]");
        if (level < 5)
            rows.back().description = QStringLiteral("last");
        else
            rows.back().style = QStringLiteral("Hex");

        RowsFixture one;
        for (const TagRow &row : rows)
            ASSERT_TRUE(one.writer.write(row).ok);
        RowsFixture grouped;
        ASSERT_TRUE(grouped.writer.writeAll(rows).ok);
        ASSERT_TRUE(grouped.writer.writeAll(std::span<const TagRow>(rows.data(), 1)).ok);
        ASSERT_TRUE(one.writer.write(rows.front()).ok);

        EXPECT_EQ(grouped.dumpBelow(), one.dumpBelow());
        EXPECT_EQ(grouped.writer.rows(), 33);
    }
}

TEST(TagRowWriterGroups, ARowThatDoesNotFitRefusesTheGroup)
{
    struct Case {
        const char *why;
        int level;      // of the odd row
        bool deepColumn; // a level 5 row sets a column level 5 has not
    } cases[] = {
        {"another level", 3, false},
        {"level 5 with a child flag", 5, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        RowsFixture f;
        std::vector<TagRow> rows(3, rowAt(c.deepColumn ? 5 : 2, QStringLiteral("W[1].0"), QStringLiteral("1")));
        rows[2] = rowAt(c.level, QStringLiteral("W[1].2"), QStringLiteral("1"));
        if (c.deepColumn)
            rows[2].hasTags = QStringLiteral("99");
        EXPECT_FALSE(f.writer.writeAll(rows).ok);
        EXPECT_EQ(f.writer.rows(), 0);
        EXPECT_EQ(f.dumpBelow(), RowsFixture().dumpBelow());
    }
    RowsFixture empty;
    EXPECT_TRUE(empty.writer.writeAll({}).ok);
    EXPECT_EQ(empty.writer.rows(), 0);
}

} // namespace
} // namespace varnholt::testing
