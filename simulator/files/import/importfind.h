#pragma once
// Find in the grids of the Import Configuration windows: one engine for
// both windows, driven by a table of each window's searchable grids (their
// order, the column each Find Within box stands for, the row tests of the
// three fixed searches, where a search goes at the ends of a grid).
//
// The engine reads no control: the find dialog or the window's find bar
// builds a FindOptions value, the engine sees the grids through FindGrids
// and answers with a FindResult that the window shows. A text matches as a
// plain substring ignoring case, never as a pattern.

#include "simulator/files/import/importconfig.h"
#include "simulator/state/projecttables.h"

#include <QString>

#include <array>

namespace varnholt {

// The fixed searches of the find boxes, in their list order (items 1 to 3).
enum class FindCategory { None, Differences, Collisions, NewComponents };
// The Find Within boxes, in the order their captions are joined.
enum class FindColumn { ImportName, FinalName, Description, AliasFor, DataType };
inline constexpr int kFindColumnCount = 5;
using FindWithin = std::array<bool, kFindColumnCount>;

[[nodiscard]] QString findCategoryCaption(FindCategory category);
[[nodiscard]] QString findColumnCaption(FindColumn column);
// The "Find Within:" text: the ticked captions in the fixed order, joined
// by ", "; empty when none is ticked.
[[nodiscard]] QString findWithinText(const FindWithin &within);

struct FindOptions {
    QString text; // used as given: callers trim it
    FindCategory category = FindCategory::None;
    bool up = false;
    FindWithin within{};
    [[nodiscard]] bool searches(FindColumn column) const { return within[std::size_t(column)]; }
};

// What the engine reads of one grid: row 0 is the header, body rows follow.
class FindGrid {
public:
    virtual ~FindGrid() = default;
    [[nodiscard]] virtual int Rows() const = 0;
    [[nodiscard]] virtual int Cols() const = 0;
    [[nodiscard]] virtual int Row() const = 0;
    [[nodiscard]] virtual QString TextMatrix(int row, int col) const = 0;
};

// The grids of one window by their numbers; null for a number it lacks.
class FindGrids {
public:
    virtual ~FindGrids() = default;
    [[nodiscard]] virtual const FindGrid *grid(int number) const = 0;
};

// Where a search starts: the page shown, the window's CurrentGrid and the
// column of the last text hit per grid (LastFoundCol, by grid number).
struct FindStart {
    bool componentOrErrorsShown = true;
    int currentGrid = 0;
    std::array<int, 5> lastFoundCol{};
};

// The questions the row tests ask of the project: the imported component
// and the project's component of the same name (empty when it has none).
class FindRowTests {
public:
    FindRowTests(const TypeTables &tables, const QString &importedName);
    // Whether the row of a grid of that window, with its import and final
    // names, is a hit of the category.
    [[nodiscard]] bool hits(ComponentKind window, int grid, FindCategory category, const QString &importName,
                            const QString &finalName) const;

    // The project instruction has a parameter, local tag or routine of that
    // name (NameKey); false when the project has no instruction of the
    // imported name.
    [[nodiscard]] bool ParExistsInAOI(const QString &name) const;
    [[nodiscard]] bool LocalTagExistsInAOI(const QString &name) const;
    [[nodiscard]] bool RoutineExistsInAOI(const QString &name) const;

private:
    const TypeTables &m_tables;
    QString m_imported;
    QString m_project; // the AOIIndex record's name
};

struct FindResult {
    enum class Kind {
        RowHit,        // SelectGridRow(grid, row)
        CellHit,       // ShowFoundCell(grid, text, row, col)
        StartingPoint, // the component page and the starting-point message
        Stopped,       // the component page; the status line keeps its text
        NotFound,      // the component page and the not-found message
    };
    Kind kind = Kind::NotFound;
    int grid = 0;
    int row = 0;
    int col = 0;
    int matchStart = -1; // in the cell's text, for a cell hit
    int matchLength = 0;
    int currentGrid = 0; // CurrentGrid as the search leaves it
    QString status;      // the status line; empty for Stopped
    // By grid number: the search ended without a hit and sets that grid's
    // LastFoundCol back to 0.
    std::array<bool, 5> forgets{};
    [[nodiscard]] bool hit() const { return kind == Kind::RowHit || kind == Kind::CellHit; }
};

inline const QString kFindReady = QStringLiteral("Ready");
inline const QString kFindStartingPoint = QStringLiteral("The starting point of the search has been reached.");

// FindNext of the window of that kind over grids, from start; reads only.
[[nodiscard]] FindResult FindNext(ComponentKind window, const FindGrids &grids, const FindStart &start,
                                  const FindOptions &options, const FindRowTests &tests);

// The start of a match of text in a cell: from 0, -1 when the cell does not
// match (an empty cell never does; an empty text matches any other cell).
[[nodiscard]] int findMatchStart(const QString &cell, const QString &text);

// The find memory of one window, kept while it is open: LastFoundCol by
// grid number, 0 when the window loads.
struct FindMemory {
    std::array<int, 5> LastFoundCol{};
};

// FindNext over the model's grids, its result carried into the model (the
// page, the current cell, CurrentGrid) and into memory (LastFoundCol); the
// window then shows the result.
[[nodiscard]] FindResult FindNext(ImportConfigModel &model, const TypeTables &tables, FindMemory &memory,
                                  const FindOptions &options);

} // namespace varnholt
