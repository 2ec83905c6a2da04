#pragma once
// Appends rows below a tag to the level tables Table01 to Table05: one
// prepared statement per level, values bound, the sort key made from the
// row's ancestor and own paths unless the row brings it. A column left Null
// keeps the table's default for a new row, as a writer that does not set it.
// Table05 has no child flag, force mask, description or display column; a
// row of level 5 that sets one is refused. The writer never begins or ends a
// transaction: its caller's transaction holds the rows.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <utility>

namespace varnholt {

struct TagRow {
    int level = 1;         // 1 to 5
    QString path;          // canonical form (canonicalTagPath)
    QStringList ancestors; // root first, parent last; one per level above the row
    QString scope;         // ProgNameN
    platform::db::Value dataType = nullptr;
    platform::db::Value style = nullptr;
    platform::db::Value value = nullptr;
    platform::db::Value hasTags = nullptr;
    platform::db::Value aliasFor = nullptr;
    platform::db::Value baseTag = nullptr;
    platform::db::Value forceMask = nullptr;
    platform::db::Value description = nullptr;
    platform::db::Value clicked = nullptr;
    QString sortKey; // empty: made from ancestors and path
};

class TagRowWriter {
public:
    explicit TagRowWriter(platform::db::Database &db) : m_db(db) {}

    platform::db::Status write(const TagRow &row);
    // Rows of one level in one statement, as write() stores each, in order;
    // all or none. The bit rows of a word go so: most rows of a large
    // integer array are bit rows, and one statement per row costs as much
    // again as the row itself.
    platform::db::Status writeAll(std::span<const TagRow> rows);
    std::int64_t rows() const { return m_rows; }
    platform::db::Database &db() { return m_db; }

private:
    platform::db::Database &m_db;
    std::array<platform::db::Statement, 6> m_insert; // by level, prepared on first use
    // by level, then row count and the columns all rows share, prepared on first use
    std::array<std::map<std::pair<std::size_t, std::uint32_t>, platform::db::Statement>, 6> m_insertMany;
    std::int64_t m_rows = 0;
};

// The key source text of a row (ancestors and own path joined by blanks)
// made into its sort key.
QString sortKeyOf(const QStringList &ancestors, const QString &path);

// "A" and {1, 2} give "A[1,2]", the canonical element path.
QString elementPathOf(const QString &parent, const int *subscripts, int count);

} // namespace varnholt
