#pragma once
// One table of the data type and Add-On Instruction family: fixed-width text
// records, record 0 empty and never an item, items made of a head row (key
// field filled) and the continuation rows after it (key field empty). The
// definition tables end with one empty spare record into which a writer puts
// its first new row; the other tables end with their last data row.
//
// The table stays a vector of rows, so the windows, readers and writers
// that index rows keep doing so; what the table adds is the item walk, the
// append into the spare and a check of the shape every operation keeps.

#include "simulator/state/textrows.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace varnholt {

// HeadFirst: record 1, when there is one, opens an item (the parameter
// clipboard may hold rows the definition window copied without a name).
template <std::size_t Width, std::size_t KeyField, bool Spare, bool HeadFirst = true>
class ItemTable : public TextTable<Width> {
public:
    using Row = TextRow<Width>;
    using Base = TextTable<Width>;
    static constexpr std::size_t kKeyField = KeyField;
    static constexpr bool kHasSpare = Spare;

    ItemTable() : Base(1) {}
    using Base::Base;
    using Base::operator=;

    [[nodiscard]] static bool isEmptyRow(const Row &row)
    {
        for (const QString &f : row)
            if (!f.isEmpty())
                return false;
        return true;
    }

    // Record 0 alone, all fields empty.
    void clear() { Base::assign(1, Row{}); }

    // One past the last data row: the spare (or, in a table that has none, the
    // end) is never part of an item.
    [[nodiscard]] std::size_t dataEnd() const
    {
        const std::size_t n = this->size();
        if (n <= 1)
            return n;
        return (Spare && isEmptyRow(this->back())) ? n - 1 : n;
    }

    [[nodiscard]] bool hasItems() const { return dataEnd() > 1; }

    // The key of the item row i belongs to: its own key field, else the key
    // of the nearest head row above it (empty for record 0).
    [[nodiscard]] std::vector<QString> carriedKeys() const
    {
        std::vector<QString> keys(dataEnd());
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const QString &own = (*this)[i][KeyField];
            keys[i] = own.isEmpty() ? keys[i - 1] : own;
        }
        return keys;
    }

    // The rows whose carried key is name exactly, in table order.
    [[nodiscard]] std::vector<std::size_t> rowsOf(const QString &name) const
    {
        std::vector<std::size_t> rows;
        if (name.isEmpty())
            return rows;
        const std::vector<QString> keys = carriedKeys();
        for (std::size_t i = 1; i < keys.size(); ++i)
            if (keys[i] == name)
                rows.push_back(i);
        return rows;
    }

    // Appends rows after the last data row: the first into the spare, then
    // a new spare after them where the table keeps one.
    void appendRows(const std::vector<Row> &rows)
    {
        Base::resize(dataEnd());
        if (this->empty())
            Base::push_back(Row{});
        Base::insert(this->end(), rows.begin(), rows.end());
        if (Spare && this->size() > 1)
            Base::push_back(Row{});
    }

    // What is wrong with the table's shape; empty when nothing is. A table
    // keeps: record 0 present and empty; in a table with a spare, either
    // record 0 alone or exactly one empty record, the last; in a table
    // without one, no empty record after record 0; the first data row a head
    // row.
    [[nodiscard]] QString shapeFault() const
    {
        if (this->empty())
            return QStringLiteral("no record 0");
        if (!isEmptyRow((*this)[0]))
            return QStringLiteral("record 0 holds data");
        const std::size_t end = dataEnd();
        if (Spare && this->size() > 1 && end == this->size())
            return QStringLiteral("no spare record at the end");
        for (std::size_t i = 1; i < end; ++i)
            if (isEmptyRow((*this)[i]))
                return QStringLiteral("empty record %1 among the data").arg(i);
        if (HeadFirst && end > 1 && (*this)[1][KeyField].isEmpty())
            return QStringLiteral("record 1 continues no item");
        return QString();
    }
};

} // namespace varnholt
