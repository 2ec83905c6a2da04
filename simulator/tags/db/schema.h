#pragma once
// The six level tables of the tag database, Table00 (base tags) to Table05,
// and their creation. Every text column compares in the tag collation, so "="
// ignores case and both subscript forms of an element path, and ranges such as
// DataType0 >= 'T' AND DataType0 < 'T]' select exactly a type and its arrays.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>

namespace varnholt {

inline constexpr int kTagLevelCount = 6;
inline constexpr int kLookupLevelCount = 5; // lookups ask Table00 to Table04

// A choice of level tables, bit N for TableN.
using TagLevels = std::bitset<kTagLevelCount>;

// Names of one level table. Column names are matched without regard to case,
// so writers may spell them "TagName", "Basetag0", "HasTags0" as they like.
struct TagTable {
    int level = 0;
    QString table;               // "Table00" ... "Table05"
    QString pathColumn;          // "Tagname", "Col1" ... "Col5"
    QStringList ancestorColumns; // base tag first, parent last; empty on level 0
    QStringList columns;         // every column, in table order

    // The stem with the level digit: column(u"Value") on level 2 is "Value2".
    QString column(QStringView stem) const;
    QString parentColumn() const { return ancestorColumns.isEmpty() ? QString() : ancestorColumns.last(); }
};

// level 0 to 5; anything else is a programming error and aborts.
const TagTable &tagTable(int level);

// The condition "the row is no bit row" on the rows of t (level 1 to 5): a
// path ending in "." and one or two digits is a bit of an integer. A query
// that walks a scope in sort-key order writes it exactly so, which lets
// SQLite use the scope and sort-key index, which holds no bit rows.
QString notBitRowSql(const TagTable &t);

// The condition "the ancestor of depth `depth` (0 the base tag) is the text
// of parameter ?N" on the rows of t, written so that SQLite finds the rows
// through an index. Only the base tag column of level 1 has an index of its
// own; otherwise the rows are found as the range of the path index that
// holds every path beginning with the ancestor's path and one of the
// punctuation marks (a member's ".", an element's "[", a "(C)"), and the
// ancestor column then picks them exactly. Callers write their scope as
// "+ProgNameN": the scope index would read every row of the scope. The
// parameter is named more than once: bind it by number.
QString rowsUnderAncestorSql(const TagTable &t, int depth, int parameter);

// The same condition for the parent (level 1 to 5): the rows one level
// below the row whose path is ?N.
QString childRowsSql(const TagTable &t, int parameter);

// Page size of the tag database file in bytes.
inline constexpr int kTagPageSize = 16384;

// Connection settings for the tag database: this process holds the file
// alone (the lock is kept between statements, so reads skip the file-change
// checks) and keeps a page cache of the pages a large project's views and
// look-ups come back to.
platform::db::Status tuneTagConnection(platform::db::Database &db);

// Creates the tables, missing columns and indexes that are not there yet;
// leaves existing rows alone. Run on every open.
platform::db::Status createTagSchema(platform::db::Database &db);

// Rows written, moved or deleted in bulk cost less when the indexes of their
// level tables are built once afterwards than when they are kept up to date
// row by row. Drops the indexes of the levels firstLevel..lastLevel that
// exist; restore() (or the destructor) builds exactly those again. One inside
// another therefore does nothing: the outer one builds them at its end. Use
// inside the caller's transaction (a rollback brings the old indexes back),
// and restore before anything queries those levels by path, scope or parent
// at speed again (queries still answer meanwhile, by scanning). The alias
// and base-tag indexes, which hold the alias rows alone, always stay.
class TagIndexSuspension {
public:
    // Kept: the display-state index stays, for a change whose rows have no
    // display state (a fill, a tag's new rows): it takes none of them, and
    // building it again would read the whole level for nothing.
    enum class DisplayStates { SetAside, Kept };

    explicit TagIndexSuspension(platform::db::Database &db, int firstLevel = 0, int lastLevel = kTagLevelCount - 1,
                                DisplayStates displayStates = DisplayStates::SetAside);
    // Only the levels chosen: a change of one tag sets aside the levels that
    // gain or lose many of its rows and keeps the indexes of the others,
    // whose rebuild would read a large project's whole level for a few rows.
    TagIndexSuspension(platform::db::Database &db, TagLevels levels, DisplayStates displayStates);
    ~TagIndexSuspension();
    TagIndexSuspension(const TagIndexSuspension &) = delete;
    TagIndexSuspension &operator=(const TagIndexSuspension &) = delete;

    const platform::db::Status &dropStatus() const { return m_drop; }
    platform::db::Status restore();

private:
    void setAside(int level, DisplayStates displayStates);

    platform::db::Database &m_db;
    platform::db::Status m_drop = platform::db::Status::success();
    QStringList m_dropped; // CREATE INDEX statements of the indexes dropped
};

// Operations on at least this many rows of one tag set the indexes aside.
inline constexpr std::int64_t kBulkTagRows = 50'000;

} // namespace varnholt
