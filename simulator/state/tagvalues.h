#pragma once
// The in-memory image of the open project's tags: the value lists, the data
// type and style lists, the TIMER, COUNTER and CONTROL records, the alias
// table, the I/O image and the installed forces.
//
// The scan, the instruction executors and the ladder renderer reach a tag many
// times per pass, so every list keeps an index by (scope, name) beside its
// entries; the entries keep their order (entry 0 never holds a tag, the last
// entry is an empty spare) because stored project order decides which entry a
// duplicated name finds. A program tag and a controller tag of one name are
// two entries: the scope is part of the key.
//
// The operations that register, find and change entries live in
// simulator/tags/values; these types only keep the entries and their indexes
// consistent.

#include <QHash>
#include <QHashFunctions>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace varnholt {

class LadderHooks;

// Index key of one entry: its scope and its name, the very texts the entry
// holds (shared, not copied): a project of hundreds of thousands of array
// elements kept a joined copy of both for every entry.
struct TagKey {
    QString scope;
    QString name;
    bool operator==(const TagKey &other) const { return name == other.name && scope == other.scope; }
};

inline size_t qHash(const TagKey &key, size_t seed = 0) { return qHashMulti(seed, key.scope, key.name); }

inline TagKey tagKey(const QString &scope, const QString &name) { return TagKey{scope, name}; }

// An ordered list of named entries with entry 0 unused and an empty spare
// last; find() answers the first entry of a key, as a walk from entry 1 would.
template <typename Entry>
class IndexedList {
public:
    IndexedList() { clear(); }

    // Entry 0 and the spare only.
    void clear()
    {
        m_entries.assign(2, Entry{});
        m_first.clear();
        ++m_version;
    }

    // Grows with every change of names, order or (for the type list) types;
    // never with a value change.
    std::uint64_t version() const { return m_version; }
    void touch() { ++m_version; }
    // A list put in place of older goes on from its count, so that no cache
    // keyed by the count takes the new list for the old one.
    void continueFrom(const IndexedList &older) { m_version = std::max(m_version, older.m_version) + 1; }
    int size() const { return int(m_entries.size()); }
    // The spare's position; the real entries are 1 .. spare() - 1.
    int spare() const { return size() - 1; }
    const Entry &operator[](int i) const { return m_entries[std::size_t(i)]; }
    // Fields other than Name and Scope may be changed in place.
    Entry &at(int i) { return m_entries[std::size_t(i)]; }

    // First entry from 1 with this scope and name; -1 when none.
    int find(const QString &scope, const QString &name) const
    {
        const auto it = m_first.constFind(tagKey(scope, name));
        return it == m_first.cend() ? -1 : it.value();
    }

    // Fills the spare with e and appends a new spare; returns e's position.
    int append(Entry e)
    {
        const int at = spare();
        m_entries[std::size_t(at)] = std::move(e);
        const TagKey key = tagKey(m_entries[std::size_t(at)].Scope, m_entries[std::size_t(at)].Name);
        m_entries.push_back(Entry{});
        if (!m_first.contains(key))
            m_first.insert(key, at);
        ++m_version;
        return at;
    }

    // Removes entry i (1 .. spare() - 1); later entries move up one place.
    void removeAt(int i)
    {
        if (i < 1 || i >= spare())
            return;
        m_entries.erase(m_entries.begin() + i);
        reindex();
    }

    // Removes every entry for which pred holds, keeping the others' order.
    template <typename Pred>
    int removeIf(Pred pred)
    {
        const auto before = m_entries.size();
        std::vector<Entry> kept;
        kept.reserve(before);
        kept.push_back(m_entries.front());
        for (std::size_t i = 1; i + 1 < m_entries.size(); ++i)
            if (!pred(m_entries[i]))
                kept.push_back(std::move(m_entries[i]));
        kept.push_back(Entry{});
        m_entries = std::move(kept);
        reindex();
        return int(before - m_entries.size());
    }

private:
    void reindex()
    {
        ++m_version;
        m_first.clear();
        for (int i = 1; i < spare(); ++i) {
            const TagKey key = tagKey(m_entries[std::size_t(i)].Scope, m_entries[std::size_t(i)].Name);
            if (!m_first.contains(key))
                m_first.insert(key, i);
        }
    }

    std::vector<Entry> m_entries;
    QHash<TagKey, int> m_first;
    std::uint64_t m_version = 0;
};

template <typename T>
struct ValueEntry {
    QString Name;
    QString Scope;
    T Value{};
};

struct TextEntry {
    QString Name;
    QString Scope;
    QString Value; // a data type text or a display style
};

using BoolList = IndexedList<ValueEntry<bool>>;
using SintList = IndexedList<ValueEntry<std::int8_t>>;
using IntList = IndexedList<ValueEntry<std::int16_t>>;
using DintList = IndexedList<ValueEntry<std::int32_t>>;
using RealList = IndexedList<ValueEntry<float>>;
using TextList = IndexedList<TextEntry>;

// Status members hold "1", "0" or, before the first write, the empty text.
struct TimerRecord {
    QString Name;
    QString Scope;
    std::int32_t LastTick = 0;
    QString EN, DN, TT;
    std::int32_t PRE = 0;
    std::int32_t ACC = 0;
};

struct CounterRecord {
    QString Name;
    QString Scope;
    QString CU, CD, DN, OV, UN;
    std::int32_t PRE = 0;
    std::int32_t ACC = 0;
};

struct ControlRecord {
    QString Name;
    QString Scope;
    QString EN, EU, DN, EM, ER, UL, IN, FD;
    std::int32_t LEN = 0;
    std::int32_t POS = 0;
};

// TIMER, COUNTER and CONTROL records: record 0 is a real record, the last one
// an empty spare, and a free record (empty name) may stand between used ones
// in the fixed tables of an imported text project.
template <typename Record>
struct RecordTable {
    std::vector<Record> records{Record{}};
    QHash<TagKey, int> first; // tagKey -> first record of that key
    std::uint64_t version = 0;

    void continueFrom(const RecordTable &older) { version = std::max(version, older.version) + 1; }

    int find(const QString &scope, const QString &name) const
    {
        const auto it = first.constFind(tagKey(scope, name));
        return it == first.cend() ? -1 : it.value();
    }
    // Call after any change of names or order of the records.
    void reindex()
    {
        ++version;
        first.clear();
        for (int i = 0; i < int(records.size()); ++i) {
            const Record &r = records[std::size_t(i)];
            if (!r.Name.isEmpty() && !first.contains(tagKey(r.Scope, r.Name)))
                first.insert(tagKey(r.Scope, r.Name), i);
        }
    }
};

// One alias: the alias tag's own name and the tag it finally stands for
// (without "(C)"). Also the InOut bindings of Add-On Instruction instances
// ("Inst.Param" -> bound tag).
struct SymbolEntry {
    QString AliasName;
    QString BaseTag;
};

// The alias table: entry 0 unused, an empty spare last; indexed by alias name
// and by base tag so the alias walks cost alike for a few or many aliases.
class SymbolTable {
public:
    SymbolTable() { clear(); }

    void clear()
    {
        m_entries.assign(2, SymbolEntry{});
        reindex();
    }
    int size() const { return int(m_entries.size()); }
    int spare() const { return size() - 1; }
    const SymbolEntry &operator[](int i) const { return m_entries[std::size_t(i)]; }
    std::uint64_t version() const { return m_version; }
    void continueFrom(const SymbolTable &older) { m_version = std::max(m_version, older.m_version) + 1; }

    // Entries (ascending) whose alias name / base tag is exactly text.
    const std::vector<int> &byAlias(const QString &text) const { return lookup(m_byAlias, text); }
    const std::vector<int> &byBase(const QString &text) const { return lookup(m_byBase, text); }
    // First entry whose alias name equals its base tag; size() when none.
    int firstSelfEntry() const { return m_firstSelf; }

    // Fills the spare and appends a new one; returns the entry's position.
    int append(const QString &alias, const QString &base)
    {
        const int at = spare();
        m_entries[std::size_t(at)] = {alias, base};
        m_entries.push_back({});
        reindex();
        return at;
    }
    // Gives every entry's alias name and base tag to rename (a callable
    // taking a QString & it may change), then indexes once; returns the
    // entries changed.
    template <typename Rename>
    int renameEach(Rename rename)
    {
        int changed = 0;
        for (std::size_t i = 1; i + 1 < m_entries.size(); ++i) {
            SymbolEntry &e = m_entries[i];
            const SymbolEntry was = e;
            rename(e.AliasName);
            rename(e.BaseTag);
            if (e.AliasName != was.AliasName || e.BaseTag != was.BaseTag)
                ++changed;
        }
        if (changed)
            reindex();
        return changed;
    }
    void setBase(int i, const QString &base)
    {
        m_entries[std::size_t(i)].BaseTag = base;
        reindex();
    }
    void setAlias(int i, const QString &alias)
    {
        m_entries[std::size_t(i)].AliasName = alias;
        reindex();
    }
    template <typename Pred>
    int removeIf(Pred pred)
    {
        const auto before = m_entries.size();
        std::vector<SymbolEntry> kept{m_entries.front()};
        for (std::size_t i = 1; i + 1 < m_entries.size(); ++i)
            if (!pred(m_entries[i]))
                kept.push_back(m_entries[i]);
        kept.push_back({});
        m_entries = std::move(kept);
        reindex();
        return int(before - m_entries.size());
    }

private:
    static const std::vector<int> &lookup(const QHash<QString, std::vector<int>> &h, const QString &text)
    {
        static const std::vector<int> none;
        const auto it = h.constFind(text);
        return it == h.cend() ? none : it.value();
    }
    void reindex()
    {
        ++m_version;
        m_byAlias.clear();
        m_byBase.clear();
        m_firstSelf = size();
        for (int i = 1; i < spare(); ++i) {
            const SymbolEntry &e = m_entries[std::size_t(i)];
            if (e.AliasName.isEmpty())
                continue;
            m_byAlias[e.AliasName].push_back(i);
            m_byBase[e.BaseTag].push_back(i);
            if (e.AliasName == e.BaseTag && m_firstSelf == size())
                m_firstSelf = i;
        }
    }

    std::vector<SymbolEntry> m_entries;
    QHash<QString, std::vector<int>> m_byAlias;
    QHash<QString, std::vector<int>> m_byBase;
    int m_firstSelf = 0;
    std::uint64_t m_version = 0;
};

// Where a tag text's value lives, as the scan's reads and writes resolve it
// through the lists, records and aliases.
struct AccessTarget {
    enum class Kind : std::uint8_t {
        None,   // found nowhere
        Failed, // a bit or slot number that fails the access
        Bool, Sint, Int, Dint, Real,
        Timer, Counter, Control,
        InputWord, OutputWord, InputChannel, OutputChannel,
        FirstScan,
    };
    Kind kind = Kind::None;
    int index = -1;  // entry, record, slot or channel
    int bit = -1;    // -1: the whole value
    QString member;  // record member ("PRE", "DN" ...)
    QString name;    // the text that resolved (force matching, publication)
    int publishes = -1; // the output word a write here publishes; -1 none
};

// Resolutions of the tag texts the scan reached, kept while no list, record
// table or alias changes its names or order; values are read at each access.
struct AccessCache {
    AccessCache() = default;
    // A copy starts empty: the resolutions point into the tables they came from.
    AccessCache(const AccessCache &) {}
    AccessCache &operator=(const AccessCache &)
    {
        *this = AccessCache{};
        return *this;
    }
    AccessCache(AccessCache &&) = default;
    AccessCache &operator=(AccessCache &&) = default;

    std::uint64_t version = ~std::uint64_t(0);
    // One scope's resolutions, by tag text ("(C)" kept).
    struct Scoped {
        QHash<QString, AccessTarget> reads;
        QHash<QString, std::vector<AccessTarget>> writes;
    };
    QHash<QString, Scoped> scopes;
    // The scope met last (the scan stays in one program for many accesses).
    QString lastScope;
    Scoped *last = nullptr;
};

// All in-memory tag tables of the open project.
struct TagTables {
    BoolList BoolValues;
    SintList SintValues;
    IntList IntValues;
    DintList DintValues;
    RealList RealValues;
    TextList ListOfDTs;
    TextList ListOfStyles;
    RecordTable<TimerRecord> TimerT4;
    RecordTable<CounterRecord> CounterC5;
    RecordTable<ControlRecord> ControlR6;
    SymbolTable Symbols;

    // The program whose tags a bare name finds first (the routine being
    // scanned or shown, or the scope being registered); controller scope
    // otherwise. A name ending in "(C)" always means the controller's tag.
    QString Scope;

    mutable AccessCache Cache;

    // Tables put in place of older ones (a project reset, an Apply taken
    // back) go on from their counts: every cache keyed by a count (the bound
    // operands, the ladder's alias table) then reads them afresh, where
    // counts begun again at 0 could reach the old ones with other contents.
    void continueVersionsFrom(const TagTables &older)
    {
        BoolValues.continueFrom(older.BoolValues);
        SintValues.continueFrom(older.SintValues);
        IntValues.continueFrom(older.IntValues);
        DintValues.continueFrom(older.DintValues);
        RealValues.continueFrom(older.RealValues);
        ListOfDTs.continueFrom(older.ListOfDTs);
        ListOfStyles.continueFrom(older.ListOfStyles);
        TimerT4.continueFrom(older.TimerT4);
        CounterC5.continueFrom(older.CounterC5);
        ControlR6.continueFrom(older.ControlR6);
        Symbols.continueFrom(older.Symbols);
    }

    std::uint64_t structureVersion() const
    {
        return BoolValues.version() + SintValues.version() + IntValues.version() + DintValues.version()
               + RealValues.version() + ListOfDTs.version() + ListOfStyles.version() + TimerT4.version
               + CounterC5.version + ControlR6.version + Symbols.version();
    }
};

// The scope a bare name finds first, swapped for as long as a change or a
// window's write works in one scope (the scope shown, the scope being
// registered), then given back to the scan or the ladder that had it.
class ScopeSwap {
public:
    ScopeSwap(TagTables &tables, const QString &scope) : m_tables(tables), m_saved(tables.Scope)
    {
        m_tables.Scope = scope;
    }
    ~ScopeSwap() { m_tables.Scope = m_saved; }
    ScopeSwap(const ScopeSwap &) = delete;
    ScopeSwap &operator=(const ScopeSwap &) = delete;

private:
    TagTables &m_tables;
    QString m_saved;
};

// The image of the local chassis: words by module slot 0 .. 128, and the
// four analog channels each way (input channels in engineering units).
struct IOImage {
    static constexpr int kSlots = 129;
    std::array<std::int32_t, kSlots> InputWords{};
    std::array<std::int32_t, kSlots> OutputWords{};
    std::array<float, 4> InputChannels{};
    std::array<float, 4> OutputChannels{};
};

// One installed force: a bit ("Local:1:I.Data.3"), a channel, or an alias of
// one, with its force value ("1"/"0" for a bit, a number for a channel).
struct ForceEntry {
    QString Tag;
    QString Value;
};

struct ForceTables {
    std::vector<ForceEntry> InputForces;
    std::vector<ForceEntry> OutputForces;
};

} // namespace varnholt
