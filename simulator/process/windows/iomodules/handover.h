#pragma once
// What Select Module hands to New Module when the student picks a module:
// the type text for its Type line and, from the favourites, the revision.

#include "simulator/process/windows/iomodules/favorites.h"

#include <QString>

#include <optional>

namespace varnholt::iomodules {

struct ModuleHandOver {
    QString typeText;
    std::optional<QString> revision; // only for a favourite
};

// The node selected in a catalog tree; none when nothing is selected.
struct TreeSelection {
    QString text;
    bool isModule = false; // a module node, not a category or the vendor node
};

// From the by-category tree: the node text before the vendor (81 characters,
// trailing blanks kept). From the by-vendor tree: the whole node text.
// Nothing for no selection or a node that is not a module.
std::optional<ModuleHandOver> handOverFromTree(int tab, const std::optional<TreeSelection> &selection);
// From the favourites: the description alone (New Module's Type line names
// no catalog number then) with the favourite's revision. Nothing for the
// header row or an empty list (no favourite).
std::optional<ModuleHandOver> handOverFromFavorite(const Favorite *favorite);

} // namespace varnholt::iomodules
