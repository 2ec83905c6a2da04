/*
 * Raises the connection's SQLite page cache on construction and puts the former setting back on
 * destruction, so the object must not outlive the database it refers to.
 */
#include "simulator/tags/db/pagecache.h"

#include "simulator/tags/db/schema.h"

#include <algorithm>

namespace varnholt {

BulkPageCache::BulkPageCache(platform::db::Database &db, std::int64_t kibibytes) : m_db(db)
{
    const platform::db::Rows rows = db.query(QStringLiteral("PRAGMA cache_size"));
    if (!rows || rows.empty())
        return;
    bool ok = false;
    const qlonglong setting = rows.rows.front().at(0).toLongLong(&ok);
    if (!ok)
        return;
    // A negative setting counts KiB, a positive one pages.
    const std::int64_t current = setting < 0 ? -setting : setting * (kTagPageSize / 1024);
    if (current >= kibibytes)
        return;
    // The old setting is remembered only once the change succeeded, with its sign, and so its
    // unit, intact.
    if (db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(-kibibytes)))
        m_previous = QString::number(setting);
}

BulkPageCache::~BulkPageCache()
{
    if (!m_previous.isEmpty())
        (void)m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(m_previous)); // only speed is at stake
}

std::int64_t BulkPageCache::forRows(std::int64_t rows)
{
    constexpr std::int64_t kMostKiB = 512 * 1024;
    // 1,000,000 rows give 400,000 KiB; below 81,920 rows the lower limit applies.
    return std::clamp(rows / 5 * 2, kFillKiB, kMostKiB);
}

} // namespace varnholt
