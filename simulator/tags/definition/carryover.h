#pragma once
// Old values of a tag whose type is being changed, read from its marker rows
// (or read out of its old rows before they were deleted) and converted to the
// type of the row that keeps them.
//
// The marker rows of one level are read once per build into a table keyed by
// path, so a build of many rows makes one query per level instead of one per
// row.

#include "platform/db/database.h"
#include "simulator/tags/db/schema.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace varnholt {

// A tag's old rows of levels 1 to 5 taken out of the level tables before
// its type changes: their paths and values wait in a temporary table of the
// connection, where a builder reads a level only when it keeps values from
// it, and go when the last holder lets go. Copying two columns out and
// deleting the rows costs less than moving every row under the marker name.
class OldTagValues {
public:
    OldTagValues(platform::db::Database &db, QString storedName, QString baseValue);
    ~OldTagValues();
    OldTagValues(const OldTagValues &) = delete;
    OldTagValues &operator=(const OldTagValues &) = delete;

    const QString &storedName() const { return m_storedName; }
    const QString &base() const { return m_base; }

private:
    platform::db::Database &m_db;
    QString m_storedName;
    QString m_base;
};

struct TakenOldRows {
    platform::db::Status status = platform::db::Status::success();
    std::shared_ptr<const OldTagValues> values;
};

// Takes out the rows of levels 1 to 5 whose root is storedName in scope:
// their paths and values are kept (but those of bit rows, whose new rows
// follow their words), the rows deleted. baseValue is the base row's value;
// the base row stays. An old array (oldArray) keeps the value of its first
// element as the base value instead, the value a single tag takes from it.
// Run inside the caller's transaction.
TakenOldRows takeOldTagRows(platform::db::Database &db, const QString &storedName, const QString &scope,
                            const QString &baseValue, bool oldArray = false);

struct [[nodiscard]] BulkLevels {
    platform::db::Status status = platform::db::Status::success();
    TagLevels levels;
};

// The levels 1 to 5 on which the tag storedName of scope has at least
// kBulkTagRows rows: deleting that many is cheaper with the level's indexes
// set aside and built once; the other levels keep theirs, however many rows
// the project holds there. Counting stops where the answer is known.
BulkLevels bulkLevelsOfTag(platform::db::Database &db, const QString &storedName, const QString &scope);

class CarriedValues {
public:
    // oldValues: the values taken out already; null reads the marker rows.
    CarriedValues(platform::db::Database &db, QString root, QString scope, const OldTagValues *oldValues = nullptr);

    // The value of the marker row that stands where path (a path of the new
    // rows, beginning with the root) stood; nullopt when there is none. A
    // Null value reads as empty.
    std::optional<QString> valueAt(int level, const QString &path);
    // The old base row's value (an old array's first element's, see
    // takeOldTagRows).
    std::optional<QString> baseValue();
    // The value of the index-th element of the old array, in stored order:
    // what element [index] of a one-dimensional array takes from an array of
    // another shape; nullopt beyond the old elements.
    std::optional<QString> elementInOrder(int index);

    // The failure of the last read, if any; a build returns it.
    const platform::db::Status &status() const { return m_status; }

private:
    bool load(int level);

    platform::db::Database &m_db;
    QString m_root;
    QString m_scope;
    const OldTagValues *m_old = nullptr;
    std::array<std::optional<QHash<QString, QString>>, 6> m_levels;
    QStringList m_elementsInOrder; // of level 1, loaded with it
    platform::db::Status m_status = platform::db::Status::success();
};

// An old value text as a value of the new type: numbers of any atomic type
// (radix literals included) rounded half to even into SINT, INT or DINT,
// BOOL 1 for any non-zero value, REAL to single precision. A text that is no
// number, or a number the new type cannot hold, gives "0".
QString convertedValueText(const QString &oldValue, QStringView newType);

// The two's-complement word of a value text of SINT, INT or DINT, decimal
// or a radix literal ("16#0003"); 0 for a text that is neither.
std::int32_t wordOfValueText(const QString &value);

} // namespace varnholt
