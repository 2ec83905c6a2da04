/*
 * Runs Find over the grids of an import window, steered by static rule tables. The model overload
 * of FindNext wraps the model's grids, builds a start from the shown page and the find memory, and
 * changes the model and memory only after the search has returned. Search::run walks at most two
 * grids: one from the start point, then the one the table names as its continuation. The search
 * and the row tests read the same tables, so a grid without a rule is neither walked nor tested.
 */
#include "simulator/files/import/importfind.h"

#include "simulator/files/import/comparisons.h"
#include "simulator/files/import/removal.h"
#include "simulator/tags/typetables/namekey.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace varnholt {

namespace {

// What a grid lists decides its row tests.
enum class Content { Members, Routines, DataTypeRefs, AOIRefs };

// Where a search goes at an end of a grid.
struct Next {
    // The first three close the search through end(); only Pass makes run() walk another grid.
    enum class Go { Silent, StartingPoint, NotFound, Pass };
    Go go = Go::NotFound;
    int grid = 0; // for Pass: the grid passed over whole in the search's direction
};

constexpr Next silent{Next::Go::Silent, 0};
constexpr Next startingPoint{Next::Go::StartingPoint, 0};
constexpr Next notFound{Next::Go::NotFound, 0};
constexpr Next passOver(int grid) { return Next{Next::Go::Pass, grid}; }

// One line of a window's table: run() reads the four Next fields, end() the last flag. The tables
// fill the fields by position, so a new field or a changed order must be carried into both tables
// in windowRules().
struct GridRule {
    int number;
    Content content;
    // The column each Find Within box stands for (FindColumn order); 0: none.
    std::array<int, kFindColumnCount> column;
    // The start step, when the current row is the grid's first (up) or last (down).
    Next upFromTop;
    Next downFromBottom;
    // A pass begun by the start step that found nothing.
    Next exhaustedUp;
    Next exhaustedDown;
    // A search that finds nothing sets its LastFoundCol back to 0.
    bool forgetsWhenNotFound;
};

struct WindowRules {
    int componentDown; // the grid a search from the component or errors page starts in
    int componentUp;
    std::vector<GridRule> grids;
};

// Import Name, Final Name, Description, Alias For, Data Type.
constexpr std::array<int, kFindColumnCount> kMemberColumns{1, 4, 8, 0, 7};
// Column 7 is the description here, while among members it is the data type; the last two boxes
// have no column.
constexpr std::array<int, kFindColumnCount> kRoutineColumns{1, 4, 7, 0, 0};
constexpr std::array<int, kFindColumnCount> kDataTypeRefColumns{1, 4, 6, 0, 0};
constexpr std::array<int, kFindColumnCount> kAOIRefColumns{1, 4, 8, 0, 0};

// The tables are built once and live until the program ends, so Search may keep a reference and
// ruleOf() may hand out pointers into them. A kind other than the add-on instruction gets the data
// type table.
const WindowRules &windowRules(ComponentKind window)
{
    // The instruction window searches its parameters and local tags, then
    // its routines; its reference grids are not searched.
    static const WindowRules aoi{
        1,
        2,
        {
            {1, Content::Members, kMemberColumns, silent, passOver(2), startingPoint, passOver(2), true},
            {2, Content::Routines, kRoutineColumns, passOver(1), startingPoint, passOver(1), startingPoint, true},
        }};
    // The data type window: instruction references, then data type
    // references; its grid 3 never continues into grid 1.
    static const WindowRules udt{
        1,
        3,
        {
            {1, Content::AOIRefs, kAOIRefColumns, silent, passOver(3), startingPoint, passOver(3), true},
            {3, Content::DataTypeRefs, kDataTypeRefColumns, passOver(1), silent, notFound, notFound, false},
        }};
    return window == ComponentKind::AddOnInstruction ? aoi : udt;
}

// Null means that the window does not search this grid: run() then starts as from the component
// page, and hits() answers false.
const GridRule *ruleOf(const WindowRules &rules, int grid)
{
    for (const GridRule &r : rules.grids)
        if (r.number == grid)
            return &r;
    return nullptr;
}

// Returns the name as the table spells it, from the first row whose key field matches. Row 0 is
// skipped, as in anyRowOf(), and an empty result stands for a project without such a component.
template <typename Table>
QString projectRowName(const Table &table, const QString &name)
{
    const NameKey key(name);
    for (std::size_t i = 1; i < table.size(); ++i)
        if (key.names(table[i][Table::kKeyField]))
            return table[i][Table::kKeyField];
    return QString();
}

// The results are stored before they are joined, since && on the calls themselves would stop at
// the first false one.
bool aoiSame(const TypeTables &t, const AOIPair &pair)
{
    // All four are asked.
    const bool s = StructSame(t, pair);
    const bool d = DataSame(t, pair);
    const bool e = DescrsSame(t, pair);
    const bool r = RoutsSame(t, pair);
    return s && d && e && r;
}

// Runs its tests the way aoiSame() does. The project name in the pair is empty when hits() finds
// no data type under the final name.
bool udtSame(const TypeTables &t, const UDTPair &pair)
{
    const bool s = StructSame(t, pair);
    const bool d = DescrsSame(t, pair);
    const bool r = RadixSame(t, pair);
    return s && d && r;
}

// One walk over rows of one grid (step 3 of the search).
struct Pass {
    int grid;
    int first;
    int last;
    // Applies to the first row only; later rows start at column 0 going down and at the last
    // column going up.
    int firstCol;
};

// Serves one run. It keeps references to the grids, options and tests, so these must outlive it,
// and m_current follows the grid the search stands in so that end() can report it.
class Search {
public:
    Search(ComponentKind window, const FindGrids &grids, const FindOptions &options, const FindRowTests &tests)
        : m_window(window), m_rules(windowRules(window)), m_grids(grids), m_options(options), m_tests(tests),
          m_up(options.up), m_step(options.up ? -1 : 1)
    {
    }

    // Example for the instruction window going down: from the middle of grid 1 without a hit,
    // exhaustedDown leads to grid 2, and a second miss ends as not found. When resume() has
    // nothing left in grid 1, the start step itself goes to grid 2, and a miss there ends at the
    // starting point, as grid 2's exhaustedDown says.
    FindResult run(const FindStart &start)
    {
        m_current = start.currentGrid;
        std::optional<Pass> first;
        // A page whose grid the window does not search (the instruction
        // window's references) starts as the component page does.
        if (start.componentOrErrorsShown || !ruleOf(m_rules, m_current)) {
            m_current = m_up ? m_rules.componentUp : m_rules.componentDown;
            first = whole(m_current);
        } else {
            const GridRule *rule = ruleOf(m_rules, m_current);
            // The index is in range because a rule was found for m_current, and the tables number
            // their grids 1 to 3; a current grid of 0 took the branch above.
            first = resume(*rule, start.lastFoundCol[std::size_t(m_current)]);
            if (!first) {
                const Next at = m_up ? rule->upFromTop : rule->downFromBottom;
                if (at.go != Next::Go::Pass)
                    return end(at);
                // Moved before the pass, so that end() reports the grid reached even when nothing
                // is found there.
                m_current = at.grid;
                first = whole(m_current);
            }
        }
        if (std::optional<FindResult> hit = pass(*first))
            return *hit;
        // The rule is that of the grid just walked, not of the page shown. Going up from the first
        // row of grid 3 in the data type window, the start step has moved to grid 1, so grid 1's
        // exhaustedUp, the starting point, counts here.
        const GridRule *rule = ruleOf(m_rules, first->grid);
        const Next after = !rule ? notFound : m_up ? rule->exhaustedUp : rule->exhaustedDown;
        if (after.go != Next::Go::Pass)
            return end(after);
        m_current = after.grid;
        if (std::optional<FindResult> hit = pass(whole(m_current)))
            return *hit;
        // The second grid's exhausted fields are not read: a search that has used its continuation
        // ends as not found, even where the table says starting point.
        return end(notFound);
    }

private:
    // A missing grid counts as one that has only a header, so whole() gives a walk without rows:
    // going down, from 1 to 0.
    [[nodiscard]] int rows(int g) const { return m_grids.grid(g) ? m_grids.grid(g)->Rows() : 1; }
    [[nodiscard]] int cols(int g) const { return m_grids.grid(g) ? m_grids.grid(g)->Cols() : 1; }
    [[nodiscard]] bool category() const { return m_options.category != FindCategory::None; }

    // The whole grid in the search's direction.
    [[nodiscard]] Pass whole(int g) const
    {
        // With 6 rows and 9 columns this is rows 5 to 1, starting in column 8, going up, and rows
        // 1 to 5, starting in column 0, going down.
        return m_up ? Pass{g, rows(g) - 1, 1, cols(g) - 1} : Pass{g, 1, rows(g) - 1, 0};
    }

    // The start inside the grid shown: next to the last text hit, else the
    // next row; none at the grid's end in the search's direction.
    [[nodiscard]] std::optional<Pass> resume(const GridRule &rule, int last) const
    {
        const int g = rule.number;
        const FindGrid *grid = m_grids.grid(g);
        const int row = grid ? grid->Row() : 0;
        const int n = rows(g);
        const int c = cols(g);
        if (m_up) {
            // Column 0 is not tested going up, so a last hit in column 1 leaves nothing to its
            // left and the row above comes next. With row 5 and last 4 the walk takes row 5 from
            // column 3, then row 4 from the last column. A fixed search goes straight to the row
            // above.
            if (!category() && last > 1)
                return Pass{g, row, 1, last - 1};
            if (row > 1)
                return Pass{g, row - 1, 1, c - 1};
            return std::nullopt;
        }
        // last is 0 before the first text hit, so a first search down still takes the current row,
        // from column 1. With 9 columns, a last hit in column 8 moves on to the next row.
        if (!category() && last < c - 1)
            return Pass{g, row, n - 1, last + 1};
        if (row < n - 1)
            return Pass{g, row + 1, n - 1, 0};
        return std::nullopt;
    }

    // Looks up the box for a column, not the column for a box, so the hits of a row come in grid
    // order: among members Data Type (7) is met before Description (8) going down. With no box
    // ticked, no column is searched.
    [[nodiscard]] bool columnSearched(const GridRule &rule, int col) const
    {
        for (int f = 0; f < kFindColumnCount; ++f)
            if (rule.column[std::size_t(f)] == col && m_options.within[std::size_t(f)])
                return true;
        return false;
    }

    // Returns the first hit in walking order. A grid that is missing or has no rule gives the same
    // answer as one walked without a hit, so run() carries on from there.
    std::optional<FindResult> pass(const Pass &p)
    {
        const FindGrid *grid = m_grids.grid(p.grid);
        const GridRule *rule = ruleOf(m_rules, p.grid);
        if (!grid || !rule)
            return std::nullopt;
        // Body rows only: the header is never searched.
        const int first = m_up ? std::min(p.first, grid->Rows() - 1) : std::max(p.first, 1);
        const int c = grid->Cols();
        // first is already held inside the body: going down, a current row of 0 has become row 1.
        // The column loop compares with first and not p.first, so firstCol still applies to that
        // row.
        for (int r = first; m_up ? r >= p.last : r <= p.last; r += m_step) {
            // Ends the walk before TextMatrix() can be asked for the header or a row past the end.
            if (r < 1 || r >= grid->Rows())
                break;
            // Columns 1 and 4 are the import and final name in all four column arrays, so they are
            // read here without asking the rule.
            if (category()
                && m_tests.hits(m_window, p.grid, m_options.category, grid->TextMatrix(r, 1), grid->TextMatrix(r, 4)))
                return hit(FindResult::Kind::RowHit, p.grid, r, 0, -1);
            // Going up, column 0 is never tested.
            for (int col = r == first ? p.firstCol : (m_up ? c - 1 : 0); m_up ? col > 0 : col < c; col += m_step) {
                if (!columnSearched(*rule, col))
                    continue;
                // 0 is a valid match, at the start of the cell; an empty search text gives it for
                // any cell that holds text.
                if (const int at = findMatchStart(grid->TextMatrix(r, col), m_options.text); at >= 0)
                    return hit(FindResult::Kind::CellHit, p.grid, r, col, at);
            }
        }
        return std::nullopt;
    }

    // A row hit carries column 0, start -1 and length 0. For a cell hit the length is that of the
    // search text, since a match differs from it at most in case.
    FindResult hit(FindResult::Kind kind, int grid, int row, int col, int at) const
    {
        FindResult result;
        result.kind = kind;
        result.grid = grid;
        result.row = row;
        result.col = col;
        result.matchStart = at;
        result.matchLength = kind == FindResult::Kind::CellHit ? int(m_options.text.size()) : 0;
        result.currentGrid = grid;
        result.status = kFindReady;
        return result;
    }

    // run() handles Pass before it calls this, so default stands for NotFound alone. Only that
    // branch fills forgets; the other two endings leave each LastFoundCol as it is.
    FindResult end(const Next &how) const
    {
        FindResult result;
        result.currentGrid = m_current;
        switch (how.go) {
        case Next::Go::Silent: result.kind = FindResult::Kind::Stopped; break;
        case Next::Go::StartingPoint:
            result.kind = FindResult::Kind::StartingPoint;
            result.status = kFindStartingPoint;
            break;
        default:
            result.kind = FindResult::Kind::NotFound;
            // The dialog puts a caption into the text for a fixed search, hence the plural:
            // "Collisions were not found." but "Pump was not found."
            result.status = m_options.text
                            + (category() ? QStringLiteral(" were not found.") : QStringLiteral(" was not found."));
            // Goes over the window's whole table, not just the grids walked: in the data type
            // window grid 1 is forgotten and grid 3 keeps its column.
            for (const GridRule &r : m_rules.grids)
                if (r.forgetsWhenNotFound)
                    result.forgets[std::size_t(r.number)] = true;
            break;
        }
        return result;
    }

    ComponentKind m_window;
    const WindowRules &m_rules;
    const FindGrids &m_grids;
    const FindOptions &m_options;
    const FindRowTests &m_tests;
    bool m_up;
    int m_step;
    int m_current = 0;
};

// The model's grids as the engine sees them.
class ModelGrid : public FindGrid {
public:
    // Only a reference is kept, so the model's grid must stay in place while the wrapper is in
    // use.
    explicit ModelGrid(const ImportGrid &grid) : m_grid(grid) {}
    int Rows() const override { return m_grid.Rows(); }
    int Cols() const override { return m_grid.Cols(); }
    int Row() const override { return m_grid.Row; }
    QString TextMatrix(int row, int col) const override { return m_grid.TextMatrix(row, col); }

private:
    const ImportGrid &m_grid;
};

// Owns the wrappers, so the pointers from grid() last as long as this object. emplace() is needed
// because the reference member of ModelGrid rules out assignment.
class ModelGrids : public FindGrids {
public:
    explicit ModelGrids(const ImportConfigModel &model)
    {
        for (int n : model.gridNumbers())
            if (const ImportGrid *g = model.grid(n))
                m_grids[std::size_t(n)].emplace(*g);
    }
    const FindGrid *grid(int number) const override
    {
        // The range test comes first because the last operand indexes the array; slot 0 is never
        // handed out.
        if (number < 1 || number > 4 || !m_grids[std::size_t(number)])
            return nullptr;
        return &*m_grids[std::size_t(number)];
    }

private:
    std::array<std::optional<ModelGrid>, 5> m_grids;
};

} // namespace

// The dialog also uses these captions as its search text, so a changed wording shows up in the
// not-found message too.
QString findCategoryCaption(FindCategory category)
{
    switch (category) {
    case FindCategory::Differences: return QStringLiteral("Differences");
    case FindCategory::Collisions: return QStringLiteral("Collisions");
    case FindCategory::NewComponents: return QStringLiteral("New Components");
    case FindCategory::None: break;
    }
    return QString();
}

QString findColumnCaption(FindColumn column)
{
    switch (column) {
    case FindColumn::ImportName: return QStringLiteral("Import Name");
    case FindColumn::FinalName: return QStringLiteral("Final Name");
    case FindColumn::Description: return QStringLiteral("Description");
    case FindColumn::AliasFor: return QStringLiteral("Alias For");
    case FindColumn::DataType: return QStringLiteral("Data Type");
    }
    return QString();
}

QString findWithinText(const FindWithin &within)
{
    QStringList captions;
    // The index doubles as the FindColumn value, so the order of the enum decides the order of the
    // captions.
    for (int f = 0; f < kFindColumnCount; ++f)
        if (within[std::size_t(f)])
            captions << findColumnCaption(FindColumn(f));
    return captions.join(QStringLiteral(", "));
}

int findMatchStart(const QString &cell, const QString &text)
{
    // indexOf() finds an empty text at 0 even in an empty cell; this test keeps blank cells from
    // matching.
    if (cell.isEmpty())
        return -1;
    return int(cell.indexOf(text, 0, Qt::CaseInsensitive));
}

// --- row tests

FindRowTests::FindRowTests(const TypeTables &tables, const QString &importedName)
    : m_tables(tables), m_imported(importedName), m_project(projectRowName(tables.AOIDefns, importedName))
{
}

namespace {

// The key field holds the owning instruction, and match tests the row's own name. An empty owner,
// as m_project is when the project lacks the instruction, gives false at once, and with it all
// three existence tests are false.
template <typename Table, typename Match>
bool anyRowOf(const Table &table, const QString &owner, Match match)
{
    const NameKey key(owner);
    if (key.isEmpty() || table.size() <= 1)
        return false;
    for (std::size_t i = 1; i < table.size(); ++i)
        if (key.names(table[i][Table::kKeyField]) && match(table[i]))
            return true;
    return false;
}

} // namespace

bool FindRowTests::ParExistsInAOI(const QString &name) const
{
    const NameKey member(name);
    return anyRowOf(m_tables.AOIPars, m_project, [&](const AOIParRow &r) { return member.names(r[parfield::Name]); });
}

bool FindRowTests::LocalTagExistsInAOI(const QString &name) const
{
    const NameKey member(name);
    return anyRowOf(m_tables.AOITags, m_project, [&](const AOITagRow &r) { return member.names(r[aoitagfield::Name]); });
}

namespace {

// A routine row's name as the tables hold it: the instruction's name, "_"
// and the routine's own; the routines grid lists it so.
QString fullRoutineName(const QString &instruction, const QString &name)
{
    // With the instruction Valve, Logic becomes Valve_Logic, while valve_Logic is returned
    // unchanged because the prefix test ignores case.
    return name.startsWith(instruction + u'_', Qt::CaseInsensitive) ? name : instruction + u'_' + name;
}

} // namespace

bool FindRowTests::RoutineExistsInAOI(const QString &name) const
{
    const NameKey routine(fullRoutineName(m_project, name));
    // The bare name is tested because the full one is never empty: an empty name would still give
    // Valve_.
    return !NameKey(name).isEmpty()
           && anyRowOf(m_tables.AOIRouts, m_project, [&](const AOIRoutRow &r) { return routine.names(r[routfield::Name]); });
}

// For a row with a name, Collisions and New Components are exact opposites, as both rest on the
// same existence test; Differences compares contents instead.
bool FindRowTests::hits(ComponentKind window, int grid, FindCategory category, const QString &importName,
                        const QString &finalName) const
{
    // A row without a name (the one body row of an empty list) is no
    // component: no fixed search finds it.
    const WindowRules &rules = windowRules(window);
    const GridRule *rule = ruleOf(rules, grid);
    if (!rule || NameKey(importName).isEmpty() || category == FindCategory::None)
        return false;
    const AOIPair pair{m_imported, m_project};
    switch (rule->content) {
    case Content::Members: {
        if (category == FindCategory::Differences)
            return !ParSame(m_tables, pair, importName);
        // Without an instruction of the imported name in the project both calls are false, so each
        // named row is a new component and none collides.
        const bool exists = ParExistsInAOI(importName) || LocalTagExistsInAOI(importName);
        return category == FindCategory::Collisions ? exists : !exists;
    }
    case Content::Routines: {
        // The prefix is the imported instruction's name here, while RoutineExistsInAOI() takes the
        // project's spelling of it.
        if (category == FindCategory::Differences)
            return !RoutineSame(m_tables, pair, fullRoutineName(m_imported, importName));
        const bool exists = RoutineExistsInAOI(importName);
        return category == FindCategory::Collisions ? exists : !exists;
    }
    case Content::AOIRefs: {
        // The imported instruction against the project's one its final name names.
        if (category == FindCategory::Differences)
            return !aoiSame(m_tables, AOIPair{importName, projectRowName(m_tables.AOIDefns, finalName)});
        // Asks about the import name, while Differences looks up the final name, so for a renamed
        // row the two searches may judge against different project instructions.
        const bool exists = AOIExists(m_tables, importName);
        return category == FindCategory::Collisions ? exists : !exists;
    }
    case Content::DataTypeRefs: {
        if (category == FindCategory::Differences)
            return !udtSame(m_tables, UDTPair{importName, projectRowName(m_tables.UDTData, finalName)});
        const bool exists = UDTNameTaken(m_tables, importName);
        return category == FindCategory::Collisions ? exists : !exists;
    }
    }
    return false;
}

// --- the search

FindResult FindNext(ComponentKind window, const FindGrids &grids, const FindStart &start, const FindOptions &options,
                    const FindRowTests &tests)
{
    return Search(window, grids, options, tests).run(start);
}

FindResult FindNext(ImportConfigModel &model, const TypeTables &tables, FindMemory &memory, const FindOptions &options)
{
    const ModelGrids grids(model);
    FindStart start;
    start.componentOrErrorsShown = model.page() == ImportPage::Component || model.page() == ImportPage::Errors;
    start.currentGrid = model.CurrentGrid();
    start.lastFoundCol = memory.LastFoundCol;
    const FindResult result = FindNext(model.kind(), grids, start, options, FindRowTests(tables, model.importedName()));
    switch (result.kind) {
    // LastFoundCol is left alone: resume() ignores it for a fixed search and goes on from the
    // neighbouring row.
    case FindResult::Kind::RowHit: model.SelectGridRow(result.grid, result.row); break;
    // A hit row out of view becomes the lowest one shown: row 30 with 10 visible rows gives TopRow
    // 21. The max() keeps TopRow from falling to the header row or below.
    case FindResult::Kind::CellHit: {
        model.showGridPage(result.grid);
        ImportGrid &g = *model.grid(result.grid);
        g.Row = g.RowSel = result.row;
        g.Col = g.ColSel = result.col;
        // The box over the hit must lie over a row the grid shows.
        if (!g.RowIsVisible(result.row))
            g.TopRow = std::max(1, result.row - g.VisibleRows + 1);
        // The next text search resumes beside this column, in the row just made current.
        memory.LastFoundCol[std::size_t(result.grid)] = result.col;
        break;
    }
    default:
        // All endings without a hit come here; for the silent one and the starting point forgets
        // is all false, so the remembered columns survive.
        model.setCurrentGrid(result.currentGrid);
        model.ShowComponentPage();
        for (std::size_t g = 0; g < memory.LastFoundCol.size(); ++g)
            if (result.forgets[g])
                memory.LastFoundCol[g] = 0;
        break;
    }
    return result;
}

} // namespace varnholt
