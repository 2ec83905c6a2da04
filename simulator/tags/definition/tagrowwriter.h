#pragma once
// Appends rows below a tag to the level tables Table01 to Table05: one
// prepared statement per level, values bound, the sort key made from the
// row's ancestor and own paths unless the row brings it. A column left Null
// keeps the table's default for a new row, as a writer that does not set it.
// Table05 has no child flag, force mask, description or display column; a
// row of level 5 that sets one is refused. The writer never begins or ends a
// transaction: its caller's transaction holds the rows.

#include "platform/db/database.h"
#include "simulator/tags/loaders/sortkey.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace varnholt {

struct TagRow {
    int level = 1;         // 1 to 5
    QString path;          // stored as given (the builders give canonicalTagPath's form)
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
    static constexpr int kBatchRows = 16;

    explicit TagRowWriter(platform::db::Database &db) : m_db(db) {}

    // A row that does not fit its level is refused at once. While rows are
    // held (holdRows), a row may wait and be written with the batch it
    // completes; a failure of that batch comes back here.
    platform::db::Status write(const TagRow &row);
    // From here until flush(), rows are written sixteen of a level at a time
    // through one statement: a builder of many rows that reads none of them
    // back meanwhile spends far less per row. flush() writes the rows still
    // held and writes row by row again; nothing is held after it, failed or not.
    void holdRows() { m_holding = true; }
    bool holding() const { return m_holding; }
    platform::db::Status flush();
    // Rows written to the tables (not those still held).
    std::int64_t rows() const { return m_rows; }
    platform::db::Database &db() { return m_db; }

private:
    platform::db::Status writeHeld(int level);

    platform::db::Database &m_db;
    std::array<platform::db::Statement, 6> m_insert; // by level, prepared on first use
    std::array<platform::db::Statement, 6> m_batch;  // kBatchRows rows, by level, prepared on first use
    std::array<std::vector<TagRow>, 6> m_held;        // by level, in writing order
    bool m_holding = false;
    std::int64_t m_rows = 0;
};

// The key source text of a row (ancestors and own path joined by blanks)
// made into its sort key, or why it gives none.
SortKey sortKeyOf(const QStringList &ancestors, const QString &path);

// "A" and {1, 2} give "A[1,2]", the canonical element path.
QString elementPathOf(const QString &parent, const int *subscripts, int count);

} // namespace varnholt
