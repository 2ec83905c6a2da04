#pragma once
// The plan SQLite gives a statement on a tag database, for the checks that
// every per-tag lookup goes by an index that finds its rows, not a scope.
// The program keeps no statistics (it never runs ANALYZE), so the plan does
// not depend on the rows: an empty database of the program's schema shows
// the plan a project of any size gets.

#include "platform/db/database.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

namespace varnholt::testing {

// One line per plan step; an empty text where the statement did not prepare.
inline QString queryPlan(platform::db::Database &db, const QString &sql)
{
    // Unbound parameters stand for Null: the plan does not depend on them.
    platform::db::Statement explain = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    if (!explain.isValid())
        return {};
    const auto rows = explain.fetchAll();
    QString plan;
    for (const auto &row : rows.rows)
        plan += row[u"detail"] + u'\n';
    return plan;
}

// A lookup of one tag's rows goes by the path or an ancestor index, or by
// row id, and never reads a table or a whole scope.
inline void expectLookupByIndex(platform::db::Database &db, const QString &sql)
{
    SCOPED_TRACE(sql.toStdString());
    const QString plan = queryPlan(db, sql);
    ASSERT_FALSE(plan.isEmpty()) << db.lastError().toStdString();
    static const QRegularExpression byPath(QStringLiteral(
        "USING (COVERING )?INDEX ix_Table0\\d_(Tagname|Col\\d|PrevCol\\d|PrevC\\d|PrevCl\\d|PCol\\d) "));
    const bool byRowId = plan.contains(u"USING INTEGER PRIMARY KEY");
    EXPECT_TRUE(plan.contains(byPath) || byRowId) << plan.toStdString();
    EXPECT_FALSE(plan.contains(u"SCAN")) << plan.toStdString();
    EXPECT_FALSE(plan.contains(u"ProgName")) << plan.toStdString();
}

} // namespace varnholt::testing
