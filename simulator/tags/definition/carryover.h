#pragma once
// Old values of a tag whose type is being changed, read from its marker rows
// and converted to the type of the row that keeps them.
//
// The marker rows of one level are read once per build into a table keyed by
// path, so a build of many rows makes one query per level instead of one per
// row.

#include "platform/db/database.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace varnholt {

class CarriedValues {
public:
    CarriedValues(platform::db::Database &db, QString root, QString scope);

    // The value of the marker row that stands where path (a path of the new
    // rows, beginning with the root) stood; nullopt when there is none. A
    // Null value reads as empty.
    std::optional<QString> valueAt(int level, const QString &path);
    // The old base row's value.
    std::optional<QString> baseValue();

    // The failure of the last read, if any; a build returns it.
    const platform::db::Status &status() const { return m_status; }

private:
    bool load(int level);

    platform::db::Database &m_db;
    QString m_root;
    QString m_scope;
    std::array<std::optional<QHash<QString, QString>>, 6> m_levels;
    platform::db::Status m_status = platform::db::Status::success();
};

// An old value text as a value of the new type: numbers of any atomic type
// (radix literals included) rounded half to even into SINT, INT or DINT,
// BOOL 1 for any non-zero value, REAL to single precision. A text that is no
// number, or a number the new type cannot hold, gives "0".
QString convertedValueText(const QString &oldValue, QStringView newType);

// The two's-complement word of a value text of SINT, INT or DINT.
std::int32_t wordOfValueText(const QString &value);

} // namespace varnholt
