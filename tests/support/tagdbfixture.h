#pragma once
// An in-memory tag database with the six tables and a short way to add rows.

#include "platform/db/database.h"
#include "simulator/tags/db/schema.h"

#include <gtest/gtest.h>

#include <map>

namespace varnholt::testing {

// Column stem (without level digit) -> text; a missing stem stays Null.
using RowSpec = std::map<QString, QString>;

class TagDbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(db));
    }

    void addRow(int level, const QString &path, const RowSpec &columns = {})
    {
        const TagTable &t = tagTable(level);
        QStringList names{t.pathColumn};
        QStringList marks{QStringLiteral("?")};
        std::vector<QString> values{path};
        for (const auto &[stem, value] : columns) {
            names << t.column(stem);
            marks << QStringLiteral("?");
            values.push_back(value);
        }
        platform::db::Statement insert = db.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.table, names.join(u','), marks.join(u',')));
        ASSERT_TRUE(insert.isValid()) << db.lastError().toStdString();
        for (std::size_t i = 0; i < values.size(); ++i)
            insert.bind(int(i) + 1, values[i]);
        ASSERT_TRUE(insert.execute());
    }

    QString columnOf(int level, const QString &path, const QString &stem, const QString &scope)
    {
        const TagTable &t = tagTable(level);
        const auto rows = db.query(QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3 = ? AND %4 = ?")
                                       .arg(t.column(stem), t.table, t.pathColumn, t.column(u"ProgName")),
                                   {path, scope});
        return rows.empty() ? QStringLiteral("<no row>") : (rows.rows[0].isNull(u"v") ? QStringLiteral("<null>")
                                                                                        : rows.rows[0][u"v"]);
    }

    platform::db::Database db;
};

} // namespace varnholt::testing
