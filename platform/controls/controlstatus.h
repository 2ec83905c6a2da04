#pragma once
// The outcome of a keyed-collection operation on a common control (tree
// nodes, toolbar buttons, status panels, tabs, image list entries). The
// windows were written against collections that fail on a repeated key or a
// missing index; here such a failure is a value the caller must look at, and
// the collection is left exactly as it was.

#include <QString>
#include <QtGlobal>

namespace platform {

enum class ControlError {
    None,
    DuplicateKey,    // the key is already in the collection
    NoSuchKey,       // no entry carries that key
    IndexOutOfRange, // no entry at that position
    InvalidArgument, // e.g. a relative node that does not exist
};

struct [[nodiscard]] ControlStatus {
    ControlError error = ControlError::None;
    QString message; // the cause, for a log or a message box

    bool ok() const { return error == ControlError::None; }
    explicit operator bool() const { return ok(); }

    static ControlStatus success() { return {}; }
    static ControlStatus duplicateKey(const QString &key)
    {
        return {ControlError::DuplicateKey,
                QStringLiteral("Key is not unique in collection: \"%1\".").arg(key)};
    }
    static ControlStatus noSuchKey(const QString &key)
    {
        return {ControlError::NoSuchKey, QStringLiteral("Element not found: \"%1\".").arg(key)};
    }
    static ControlStatus indexOutOfRange(int index)
    {
        return {ControlError::IndexOutOfRange, QStringLiteral("Index out of bounds: %1.").arg(index)};
    }
    static ControlStatus invalid(const QString &why) { return {ControlError::InvalidArgument, why}; }
};

// For operations whose keys and indexes are fixed in the code (menus,
// toolbars, status panels, picture lists): a failure there is a slip in this
// program, not something the student did, so it is logged for the test runs
// to show and passed over; the collection is left as it was.
inline void checkFixedKey(const ControlStatus &status)
{
    if (!status)
        qWarning("A control refused a key fixed in the code: %s", qPrintable(status.message));
}

} // namespace platform
