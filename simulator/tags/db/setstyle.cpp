#include "simulator/tags/db/setstyle.h"
#include "simulator/tags/db/schema.h"

namespace varnholt {

platform::db::Status SetStyleInMDB(platform::db::Database &conn, const QString &NameOfTag, const QString &Style,
                                   const QString &scope)
{
    platform::db::Transaction tx(conn);
    if (!tx.beginStatus())
        return tx.beginStatus();
    for (int level = 0; level <= 1; ++level) {
        const TagTable &t = tagTable(level);
        const QString sql = QStringLiteral("UPDATE %1 SET %2 = ?2 WHERE %3 = ?1 AND (?3 = '' OR %4 = ?3)")
                                .arg(t.table, t.column(u"Style"), t.pathColumn, t.column(u"ProgName"));
        const platform::db::Status status = conn.exec(sql, {NameOfTag, Style, scope});
        if (!status)
            return status;
    }
    return tx.commit();
}

} // namespace varnholt
