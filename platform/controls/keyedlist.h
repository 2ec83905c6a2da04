#pragma once
// The addressing rules every keyed collection of the common controls shares:
// entries are counted from 1 in their current order, an entry may carry a key
// (an empty key is "no key" and never collides), keys are unique and compared
// exactly, letter case included, and removing an entry renumbers the ones
// after it. A refused operation leaves the list unchanged.

#include "platform/controls/controlstatus.h"

#include <QString>

#include <vector>

namespace platform {

template <typename T> // T has a public QString member `key`
class KeyedList {
public:
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }

    // Inserts so that the new entry takes position `index`; 0 (or count + 1)
    // appends.
    ControlStatus insert(int index, T item)
    {
        if (index == 0)
            index = count() + 1;
        if (index < 1 || index > count() + 1)
            return ControlStatus::indexOutOfRange(index);
        if (!item.key.isEmpty() && indexOf(item.key) != 0)
            return ControlStatus::duplicateKey(item.key);
        m_items.insert(m_items.begin() + (index - 1), std::move(item));
        return ControlStatus::success();
    }

    // Position of the entry with this key, 0 when there is none.
    int indexOf(const QString &key) const
    {
        if (key.isEmpty())
            return 0;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].key == key)
                return int(i) + 1;
        }
        return 0;
    }

    bool contains(const QString &key) const { return indexOf(key) != 0; }

    T *at(int index) { return valid(index) ? &m_items[std::size_t(index - 1)] : nullptr; }
    const T *at(int index) const { return valid(index) ? &m_items[std::size_t(index - 1)] : nullptr; }
    T *find(const QString &key) { return at(indexOf(key)); }
    const T *find(const QString &key) const { return at(indexOf(key)); }

    ControlStatus remove(int index)
    {
        if (!valid(index))
            return ControlStatus::indexOutOfRange(index);
        m_items.erase(m_items.begin() + (index - 1));
        return ControlStatus::success();
    }

    ControlStatus remove(const QString &key)
    {
        const int index = indexOf(key);
        if (index == 0)
            return ControlStatus::noSuchKey(key);
        return remove(index);
    }

    void clear() { m_items.clear(); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    bool valid(int index) const { return index >= 1 && index <= count(); }

    std::vector<T> m_items;
};

} // namespace platform
