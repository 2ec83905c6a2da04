#pragma once
// The Property Compare grids of the name-collision windows as data: the
// imported component beside the project's, one row per property, a row
// highlighted where the two differ. Every function here reads the tables
// and writes nothing: opening a collision window never changes what the
// merge will take (descriptions keep their line ends, the import's local
// tags their texts), so opening it twice shows the same.
//
// The project's component is the one the kit's NameKey finds for the name
// the window is given, so a collision that the import window reports is the
// one the collision window shows, letter case and all.

#include "simulator/files/import/comparisons.h"
#include "simulator/state/projecttables.h"

#include <QString>

#include <vector>

namespace varnholt {

// One row of a compare grid: the label (column 0), the imported and the
// existing value. A blank row has no label and is never highlighted.
struct CompareRow {
    QString label;
    QString imported;
    QString existing;
    bool highlighted = false;
    // What the import cell's "??" stands for, shown over that cell; empty
    // for a value that needs no word.
    QString importTip;

    [[nodiscard]] bool isBlank() const { return label.isEmpty(); }
    bool operator==(const CompareRow &) const = default;
};

// A whole Property Compare grid: the two column headers, the rows from row 1
// on, and the number of rows the grid keeps (blank ones fill up to it).
struct CompareSheet {
    QString importHeader;
    QString existingHeader;
    std::vector<CompareRow> rows;
    int gridRows = 0; // header included

    // The row labelled label; null when there is none.
    [[nodiscard]] const CompareRow *row(const QString &label) const;
    [[nodiscard]] bool anyHighlighted() const;
};

// "Yes" / "No" for a comparison that found a difference / none.
[[nodiscard]] QString yesNo(bool different);

// --- Data types (the data type window)

// The three member comparisons of the imported data type with the project's
// data type of that name. Both types are walked to their end, hidden host
// members ("ZZZZZZZZZZ...") passed over on both sides; a member only one side
// has meets an empty member. True when no difference is found, and when the
// project has no data type of that name.
[[nodiscard]] bool MemberStructSame(const TypeTables &tables, const UDTPair &pair);
[[nodiscard]] bool MemberDescrsSame(const TypeTables &tables, const UDTPair &pair);
[[nodiscard]] bool MemberStylesSame(const TypeTables &tables, const UDTPair &pair);

// Name, description and size, then whether structure, member descriptions
// and member styles differ.
[[nodiscard]] CompareSheet compareDataType(const TypeTables &tables, const UDTPair &pair);

// --- Routines of an Add-On Instruction (the routine window)

// routine: the imported routine's full name ("<instruction>_<routine>").
// Rung rows paired by position up to the end of the longer routine; a rung
// that one side lacks counts as empty. 0 when the imported routine is
// missing.
[[nodiscard]] int CountModifiedRungs(const TypeTables &tables, const AOIPair &pair, const QString &routine);
[[nodiscard]] CompareSheet compareRoutine(const TypeTables &tables, const AOIPair &pair, const QString &routine);

// --- Parameters and local tags (the tag window)

// The two summary labels, derived from the sheet: lblDifferences above the
// property grid, lblIdentical above the data grid.
struct TagSummary {
    QString differences;
    QString identical;
};

struct TagCompare {
    CompareSheet sheet;
    TagSummary summary;
    // The default values of the two tags, for the data compare tab.
    QString importValue;
    QString existingValue;
    bool importFound = false;
    bool existingFound = false;
};

// member: the parameter or local tag name as the import names it.
[[nodiscard]] TagCompare compareTag(const TypeTables &tables, const AOIPair &pair, const QString &member);

// --- Add-On Instructions (the instruction window)

// The six counters. Parameters and local tags are named by NameKey within
// each instruction: a name only the import has is new, one only the
// project has is deleted, and a tag both have is modified when any of its
// compared fields differs (its exact name included, so a case-only rename
// is modified). Local tags compare their member and element rows as well.
[[nodiscard]] int CountNewParameters(const TypeTables &tables, const AOIPair &pair);
[[nodiscard]] int CountModifiedParameters(const TypeTables &tables, const AOIPair &pair);
[[nodiscard]] int CountDeletedParameters(const TypeTables &tables, const AOIPair &pair);
[[nodiscard]] int CountNewLocalTags(const TypeTables &tables, const AOIPair &pair);
[[nodiscard]] int CountModifiedLocalTags(const TypeTables &tables, const AOIPair &pair);
[[nodiscard]] int CountDeletedLocalTags(const TypeTables &tables, const AOIPair &pair);

[[nodiscard]] CompareSheet compareAOI(const TypeTables &tables, const AOIPair &pair);

// The row of the table whose key field NameKey-matches name; 0 when none.
[[nodiscard]] std::size_t definitionRow(const AOIDefnTable &table, const QString &name);
[[nodiscard]] std::size_t dataTypeRow(const UDTTable &table, const QString &name);

} // namespace varnholt
