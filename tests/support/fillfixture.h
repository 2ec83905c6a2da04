#pragma once
// An in-memory tag database with the schema, the state and the staging
// records a fill works on, and a text dump of the level tables.

#include "platform/db/database.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/loaders/aliassetup.h"
#include "simulator/tags/loaders/tagloaders.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace varnholt::testing {

// Every row of one level table in insertion order, one line each: the
// columns that are not Null, "column=value" joined by " | ".
inline QStringList dumpTagTable(platform::db::Database &db, int level)
{
    const TagTable &t = tagTable(level);
    QStringList lines;
    const auto rows = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t.table));
    EXPECT_TRUE(rows.status.ok) << rows.status.error.toStdString();
    for (const auto &row : rows.rows) {
        QStringList cells;
        for (const QString &c : t.columns)
            if (row.has(c) && !row.isNull(c))
                cells << c + u'=' + row[c];
        lines << t.table + QStringLiteral(": ") + cells.join(QStringLiteral(" | "));
    }
    return lines;
}

struct FillFixture {
    platform::db::Database db;
    Simulator sim;
    StagingRecords staging;
    AliasSetupStandIn aliases{&sim.HoldPTV};
    FillContext ctx{db, sim, staging, aliases};

    FillFixture()
    {
        const auto opened = db.open(QStringLiteral(":memory:"));
        EXPECT_TRUE(opened.ok) << opened.error.toStdString();
        const auto created = createTagSchema(db);
        EXPECT_TRUE(created.ok) << created.error.toStdString();
        staging.grow(); // record 0 stays empty, as after reading a project
    }

    QStringList dump(int level) { return dumpTagTable(db, level); }

    QStringList dumpAll()
    {
        QStringList all;
        for (int level = 0; level <= 4; ++level)
            all << dump(level);
        return all;
    }

    // Column values of the rows whose path is given.
    QStringList column(int level, const QString &path, const QString &col)
    {
        const TagTable &t = tagTable(level);
        QStringList out;
        const auto rows = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1 ORDER BY rowid")
                                       .arg(col, t.table, t.pathColumn),
                                   {path});
        for (const auto &row : rows.rows)
            out << (row.isNull(col) ? QStringLiteral("<null>") : row[col]);
        return out;
    }

    std::int64_t count(int level, const QString &where = QStringLiteral("1"))
    {
        const auto rows = db.query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(tagTable(level).table, where));
        return rows.rows.empty() ? -1 : rows.rows.front()[u"n"].toLongLong();
    }
};

} // namespace varnholt::testing
