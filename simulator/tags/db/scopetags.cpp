#include "simulator/tags/db/scopetags.h"

namespace varnholt {

bool scopeHasTags(platform::db::Database &conn, const QString &scope)
{
    if (!conn.isOpen())
        return false;
    const platform::db::Rows found =
        conn.query(QStringLiteral("SELECT 1 AS one FROM Table00 WHERE ProgName0 = ?1 LIMIT 1"), {scope});
    return found && !found.empty();
}

} // namespace varnholt
