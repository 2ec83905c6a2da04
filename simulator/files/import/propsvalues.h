#pragma once
// The values the property views of an import show for one parameter or
// local tag of an Add-On Instruction: where a tag and its elements and
// members are found, and their value texts.
//
// A side is one instruction's parameter and local tag tables: the import
// twins for what the file brings, the project tables for what the project
// holds. Every lookup keeps to the instruction of its side, so one imported
// instruction's local tag never answers for another's, and takes the first
// match in table order.

#include "simulator/state/projecttables.h"

#include <QString>

#include <optional>

namespace varnholt::importprops {

struct TagSide {
    const AOIParTable *pars = nullptr;
    const AOITagTable *tags = nullptr;
    QString aoi; // the instruction whose rows answer
};

// The file's tables, or the project's, for the instruction aoi.
[[nodiscard]] TagSide importSide(const TypeTables &types, const QString &aoi);
[[nodiscard]] TagSide projectSide(const TypeTables &types, const QString &aoi);

// A parameter or local tag as its own row stores it.
struct TagItem {
    bool parameter = false;
    std::size_t row = 0; // its row in the side's parameter or local tag table
    QString name;
    QString dataType;
    QString dims;
    QString radix;
    QString value;
    QString description;
    QString usage;    // parameters: "Input", "Output", "InOut"; "Local" for a local tag
    QString required; // parameters only, as stored
    QString visible;
};

// The parameter of that name, else the local tag; nullopt when the
// instruction has neither (or the side names no instruction).
[[nodiscard]] std::optional<TagItem> findTag(const TagSide &side, const QString &name);

// The data type text of a tag, the same for parameters and local tags:
// the type alone, or with its sizes in brackets joined by ", " whether they
// were stored blank- or comma-separated (DINT[2, 3]).
[[nodiscard]] QString tagTypeText(const TagItem &tag);

// What the Default cell of a tag's own row shows: "{...}" for a structure
// or an array, else its stored value text as stored.
[[nodiscard]] QString tagDefaultText(const TagItem &tag);

// The value text in a display style at the width of the data type: the
// Add-On Instruction monitor's rules, which the import view shares, except
// that a style other than Decimal, Float, Exponential, Binary, Octal and Hex
// ("ASCII" among them) shows an empty text.
[[nodiscard]] QString ShowValue(const QString &value, const QString &style, const QString &dataType);
// Bit n of a value text read as a DINT: "1" or "0"; "??" for a text that
// holds no DINT value (none, no number, outside the DINT range).
[[nodiscard]] QString BitOfDint(const QString &value, int bit);

// What a path below a tag (Arr[2], T.PRE, T[1,2].DN) names on a side.
struct PathValue {
    QString usage;
    QString value;
    QString radix;
    QString dataType;
};
// A parameter answers for every path below it with its own fields; a local
// tag's element or member is found among its own stored rows, and keeps
// the radix and type its row stores (an element, which stores none, those
// of the tag). nullopt when the side has no such item.
[[nodiscard]] std::optional<PathValue> lookupPath(const TypeTables &types, const TagSide &side, const QString &path);

// The display text of a path: empty when not found, "??" below an InOut
// parameter (it has no value of its own), else ShowValue in its own style.
[[nodiscard]] QString GetValue(const TypeTables &types, const TagSide &side, const QString &path);
// Its display style as stored; empty when not found.
[[nodiscard]] QString GetStyle(const TypeTables &types, const TagSide &side, const QString &path);

} // namespace varnholt::importprops
