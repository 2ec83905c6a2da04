#pragma once
// The identity of a data type or Add-On Instruction name: what the tag
// database takes a name for. Its collation ignores letter case, so Motor and
// MOTOR are one type to every tag of the project; blanks around a typed name
// are never part of it. Every test of existence, removal and look-up of an
// item by name in the import goes through NameKey, so two spellings of one
// name never stand side by side in the tables.

#include "simulator/state/projecttables.h"

#include <QString>

#include <compare>

namespace varnholt {

class NameKey {
public:
    NameKey() = default;
    // name trimmed and case folded as the tag collation folds it.
    explicit NameKey(const QString &name) : m_key(name.trimmed().toCaseFolded()) {}

    // An empty name names nothing: it matches no item, not even an empty
    // key field (the spare record, a continuation row).
    [[nodiscard]] bool isEmpty() const { return m_key.isEmpty(); }
    [[nodiscard]] const QString &folded() const { return m_key; }
    // True when name (as stored, any case, any blanks around it) is this
    // name; never for an empty key.
    [[nodiscard]] bool names(const QString &name) const { return !isEmpty() && NameKey(name).m_key == m_key; }

    [[nodiscard]] bool operator==(const NameKey &other) const = default;
    [[nodiscard]] std::strong_ordering operator<=>(const NameKey &other) const
    {
        return m_key.compare(other.m_key) <=> 0;
    }

private:
    QString m_key;
};

// True when an Add-On Instruction of the open project bears name (NameKey;
// an empty name never does). The organizer's paste and the import windows
// ask the same question.
[[nodiscard]] bool AOIExists(const TypeTables &tables, const QString &name);

} // namespace varnholt
