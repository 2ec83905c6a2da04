#include "simulator/tags/db/setstyle.h"
#include "simulator/tags/db/schema.h"

#include <array>

namespace varnholt {

namespace {

QString setStyleSql(int level)
{
    const TagTable &t = tagTable(level);
    // Table and column names come from the schema; names, style and scope are bound.
    return QStringLiteral("UPDATE %1 SET %2 = ?2 WHERE %3 = ?1 AND +%4 = ?3")
        .arg(t.table, t.column(u"Style"), t.pathColumn, t.column(u"ProgName"));
}

} // namespace

platform::db::Status SetStyleInMDB(platform::db::Database &conn, const QString &NameOfTag, const QString &Style,
                                   const QString &scope)
{
    platform::db::Transaction tx(conn);
    if (!tx.beginStatus())
        return tx.beginStatus();
    for (int level = 0; level <= 1; ++level) {
        const platform::db::Status status = conn.exec(setStyleSql(level), {NameOfTag, Style, scope});
        if (!status)
            return status;
    }
    return tx.commit();
}

platform::db::Status SetStyleInMDB(platform::db::Database &conn, const QStringList &NamesOfTags, const QString &Style,
                                   const QString &scope)
{
    platform::db::Transaction tx(conn);
    if (!tx.beginStatus())
        return tx.beginStatus();
    std::array<platform::db::Statement, 2> update;
    for (int level = 0; level <= 1; ++level) {
        update[std::size_t(level)] = conn.prepare(setStyleSql(level));
        if (!update[std::size_t(level)].isValid())
            return platform::db::Status::failure(conn.lastError());
    }
    for (const QString &name : NamesOfTags) {
        for (platform::db::Statement &statement : update) {
            const platform::db::Status status = statement.bindAll({name, Style, scope}).execute();
            if (!status)
                return status;
        }
    }
    return tx.commit();
}

} // namespace varnholt
