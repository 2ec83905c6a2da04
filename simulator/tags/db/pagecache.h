#pragma once
// A page cache large enough for the rows of a bulk change (a project's fill,
// the rows of one large tag) while they are written, so the change does not
// spill pages to the file before its commit and read them back for the
// index builds; the connection's own setting comes back afterwards. Only
// speed is at stake: a setting that cannot be read or changed is left alone.

#include "platform/db/database.h"

#include <QString>

#include <cstdint>

namespace varnholt {

class BulkPageCache {
public:
    // The cache grows to at least kibibytes; one already larger stays.
    BulkPageCache(platform::db::Database &db, std::int64_t kibibytes);
    ~BulkPageCache();
    BulkPageCache(const BulkPageCache &) = delete;
    BulkPageCache &operator=(const BulkPageCache &) = delete;

    // A project's fill. The loaders append rows in order and the indexes
    // are built once, so few pages are wanted again while the fill runs,
    // and the cache is held beside every read tag, at the peak of the open.
    static constexpr std::int64_t kFillKiB = 32 * 1024;
    // The rows of one tag: about 0.4 KiB a row once indexed, from the fill's
    // size up to 512 MiB.
    static std::int64_t forRows(std::int64_t rows);

private:
    platform::db::Database &m_db;
    QString m_previous; // the setting to give back; empty: nothing changed
};

} // namespace varnholt
