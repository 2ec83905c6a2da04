#pragma once
// A tag database for the row builders: a context on the controller scope,
// the marker rows a type change leaves, and dumps of what was written.

#include "simulator/state/simulator.h"
#include "simulator/tags/definition/tagrows.h"
#include "simulator/tags/loaders/sortkey.h"
#include "tests/support/fillfixture.h"

#include <QStringList>

namespace varnholt::testing {

struct RowsFixture : FillFixture {
    TagRowWriter writer{db};
    TagRowsContext ctx{writer, kControllerScope, TypeChangeContext::none()};

    // The old rows of a tag under the marker, as the re-homing leaves them:
    // a base row holding baseValue and, below it, the rows the builder of the
    // old type writes (values set afterwards with setOld). The context then
    // describes the change away from oldType.
    template <class Build>
    void oldRows(const QString &oldType, const QString &baseValue, Build &&build)
    {
        const platform::db::Status s = db.exec(
            QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, Value0) VALUES (?1, ?1, ?2, ?3, ?4)"),
            {kMarkerName.toString(), kControllerScope, oldType, baseValue});
        ASSERT_TRUE(s.ok) << s.error.toStdString();
        TagRowsContext plain{writer, kControllerScope, TypeChangeContext::none()};
        const platform::db::Status built = build(plain, kMarkerName.toString());
        ASSERT_TRUE(built.ok) << built.error.toStdString();
        ctx.change = TypeChangeContext::changingFrom(oldType);
    }

    // Sets the value of one row (level, path) of the marker rows.
    void setOld(int level, const QString &path, const QString &value)
    {
        const TagTable &t = tagTable(level);
        const platform::db::Status s = db.exec(
            QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2").arg(t.table, t.column(u"Value"), t.pathColumn),
            {value, path});
        ASSERT_TRUE(s.ok) << s.error.toStdString();
        ASSERT_EQ(db.changes(), 1) << path.toStdString();
    }

    // The value of a row of the new tag.
    QString value(int level, const QString &path)
    {
        const QStringList v = column(level, path, tagTable(level).column(u"Value"));
        return v.size() == 1 ? v.front() : QStringLiteral("<%1 rows>").arg(v.size());
    }

    // Rows on each level 1 to 5 whose root is root.
    std::array<std::int64_t, 6> levelCounts(const QString &root)
    {
        std::array<std::int64_t, 6> n{};
        for (int level = 1; level <= 5; ++level)
            n[std::size_t(level)] = count(level, QStringLiteral("%1 = '%2'").arg(tagTable(level).ancestorColumns.first(), root));
        return n;
    }

    // Every row's key is the key of its ancestors and own path joined.
    void expectKeysOfTheirChains()
    {
        for (int level = 1; level <= 5; ++level) {
            const TagTable &t = tagTable(level);
            const auto rows = db.query(QStringLiteral("SELECT * FROM %1").arg(t.table));
            for (const auto &row : rows.rows) {
                QStringList chain;
                for (const QString &a : t.ancestorColumns)
                    chain << row[a];
                chain << row[t.pathColumn];
                ASSERT_EQ(row[t.column(u"Name")], MakeSortKeyDims(chain.join(u' ')).key) << row[t.pathColumn].toStdString();
            }
        }
    }

    // Dump of levels 1 to 5, in the order written.
    QStringList dumpBelow()
    {
        QStringList all;
        for (int level = 1; level <= 5; ++level)
            all << dump(level);
        return all;
    }

    void clear()
    {
        for (int level = 0; level <= 5; ++level)
            ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM %1").arg(tagTable(level).table)).ok);
    }
};

} // namespace varnholt::testing
