#pragma once
// The alias table Symbols: recording aliases, resolving a path through it,
// listing the aliases of a tag, and the one bounded walk that every reader,
// writer and force operation uses to follow aliases.

#include "simulator/state/tagvalues.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace varnholt {

// Gives the base tag of an alias target from the tag database (empty when it
// knows none); the target itself stands in when no finder is given.
using BaseTagFinder = std::function<QString(const QString &target)>;

// Records aliasTagname as an alias of theAlias's base tag, or re-points an
// existing entry of that name. "(C)" is cut from theAlias (in the caller's
// text as well) and from the base; empty texts record nothing.
void SetSymbol(SymbolTable &symbols, QString &theAlias, const QString &aliasTagname,
               const BaseTagFinder &findBaseTagC = {});

// The path with its longest "."-bounded head that is an alias replaced by
// that alias's base tag; "(C)" handled as the tag database stores it. A
// base naming a point of the local chassis comes back in the chassis's own
// spelling (see localIOSpelling).
QString FindBaseTag(const SymbolTable &symbols, const QString &tag);

// Tag names are case-blind, so an alias may name a module point as
// "local:1:i.data.3". The forces, the module words and the alias mirroring
// know the chassis's points by one spelling ("Local:1:I.Data.3"): a path of
// the local chassis comes back in it, any other text unchanged.
[[nodiscard]] QString localIOSpelling(const QString &path);

// The alias name of entry index when it stands for baseOfTag exactly; empty
// for entry 0, the spare, or an index past the table.
QString ListSymbols(const SymbolTable &symbols, const QString &baseOfTag, int index);

// Which rewrite rules a walk applies. Every walk tries, at the first entry
// (in table order) where any applies, its rules in order:
//   alias      text == alias name                    -> base (marks the entry)
//   base       text == base tag                      -> alias name (marks)
//   element    text before its first "[" == alias    -> base + "[..."
//   lastHead   text before its last "." == alias     -> base + ".last"
//   middle     text between first and last "." == alias -> base (+ ".n" for a bit)
//   firstHead  text before its first "." == alias    -> base + ".rest"
//   tail       text after its last "." == alias      -> base
enum class AliasWalkKind {
    Read,   // tag value read
    Write,  // tag value write during the scan
    Store,  // value store outside the scan
    Type,   // data type lookup (no marks; an entry naming itself ends it)
    Base,   // the alias rule only: an alias to its base (I/O tag tests, forces)
    Aliases, // the base rule only: a tag to its aliases, each entry once
};

// One walk over Symbols: remembers the marks and the texts already visited,
// and gives up after a bound, so a cycle in the table (an alias standing for
// itself through other entries) ends the walk instead of looping.
class AliasWalk {
public:
    AliasWalk(const SymbolTable &symbols, AliasWalkKind kind);

    // The next text for w, or nullopt when no rule applies, the text was
    // already visited in this walk, the bound is reached, or (Type walks) an
    // entry naming itself stands before the first that applies.
    std::optional<QString> next(const QString &w);

    // Set after the rewrite that the "middle" rule tried on w (the data
    // type lookup reads it as its member name).
    const QString &middlePart() const { return m_middle; }
    bool stoppedOnCycle() const { return m_cycle; }
    // A Type walk met an entry naming itself before any entry that applied.
    bool endedOnSelfEntry() const { return m_selfEnd; }

private:
    const SymbolTable &m_symbols;
    AliasWalkKind m_kind;
    std::vector<int> m_marked;
    std::vector<QString> m_seen;
    int m_steps = 0;
    QString m_middle;
    bool m_cycle = false;
    bool m_selfEnd = false;
};

} // namespace varnholt
