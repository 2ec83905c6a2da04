// The find engine of the import windows: where a search starts, how it walks
// the grids of each window, where it stops, and the row tests of the fixed
// searches on fixture tables.

#include "simulator/files/import/importfind.h"

#include "simulator/files/import/importfinddialogstate.h"
#include "tests/simulator/files/import/importfixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace varnholt;
using namespace importtest;

namespace {

// A grid of texts: row 0 the header, the body rows after it.
class TextGrid : public FindGrid {
public:
    // Callers pass only the body rows. The header goes in front of them, so body[0] becomes row 1
    // and the numbers in the test cases count from there. An empty body still leaves one row, and
    // Rows() is then 1.
    TextGrid(int cols, std::vector<QStringList> body) : m_cols(cols), m_rows(std::move(body))
    {
        m_rows.insert(m_rows.begin(), QStringList{u"header"_qs, u"Import Name"_qs});
    }
    int Rows() const override { return int(m_rows.size()); }
    int Cols() const override { return m_cols; }
    int Row() const override { return row; }
    // A row may hold fewer texts than Cols() promises: the header has two, and a walk over a
    // nine-column grid reads empty strings for the rest of it. The column is checked against the
    // row's length but the row number is not, so r must lie between 0 and Rows() - 1.
    QString TextMatrix(int r, int c) const override
    {
        return c < m_rows[std::size_t(r)].size() ? m_rows[std::size_t(r)][c] : QString();
    }
    // The grid's current row, public so that a case can place the search. It starts at 1, the
    // first body row, because row 0 is the header.
    int row = 1;

private:
    int m_cols;
    std::vector<QStringList> m_rows;
};

class TextGrids : public FindGrids {
public:
    // A number without a grid gives nullptr. The pointer leads into the map, so it holds only
    // while this TextGrids lives and the entry stays in it.
    const FindGrid *grid(int number) const override
    {
        const auto it = grids.find(number);
        return it == grids.end() ? nullptr : &it->second;
    }
    std::map<int, TextGrid> grids;
};

// The instruction window's four grids, column layouts as the window fills them.
TextGrids aoiGrids()
{
    // The cases rely on these positions: the import name is in column 1 and the final name in
    // column 4, while the description is in column 8 of grid 1 but column 7 of grid 2. "speed"
    // stands in several columns and grids on purpose, so a hit in the wrong column or grid shows
    // up as a different position.
    TextGrids g;
    g.grids.emplace(1, TextGrid(9, {{u""_qs, u"Speed"_qs, u"Use Existing"_qs, u""_qs, u"Speed"_qs, u""_qs, u"Input"_qs,
                                     u"DINT"_qs, u"Motor SPEED limit"_qs},
                                    {u""_qs, u"Count"_qs, u"Use Existing"_qs, u""_qs, u"Count"_qs, u""_qs, u"Local"_qs,
                                     u"DINT"_qs, u"counts"_qs},
                                    {u""_qs, u"My_ABC_Tag"_qs, u"Use Existing"_qs, u""_qs, u"My_ABC_Tag"_qs, u""_qs,
                                     u"Input"_qs, u"BOOL"_qs, u""_qs}}));
    g.grids.emplace(2, TextGrid(8, {{u""_qs, u"Logic"_qs, u""_qs, u""_qs, u"Logic"_qs, u""_qs, u"Ladder"_qs, u"main"_qs},
                                    {u""_qs, u"Prescan"_qs, u""_qs, u""_qs, u"Prescan"_qs, u""_qs, u"Ladder"_qs,
                                     u"speed at prescan"_qs}}));
    // Grids 3 and 4 hold texts that occur in neither member grid, such as "Spring" and "Drive". A
    // search that strayed into them would report a hit where the cases expect none.
    g.grids.emplace(3, TextGrid(7, {{u""_qs, u"Spring"_qs, u"Create"_qs, u""_qs, u"Spring"_qs, u""_qs, u"a spring"_qs}}));
    g.grids.emplace(4, TextGrid(9, {{u""_qs, u"Drive"_qs, u"Create"_qs, u""_qs, u"Drive"_qs, u""_qs, u"v1.0 "_qs,
                                     u""_qs, u"drives at speed"_qs}}));
    return g;
}

// The data type window's grids 1 (instruction references) and 3 (data types).
TextGrids udtGrids()
{
    // The description of grid 3 is in column 6, not 8 as in grid 1. Searching down for "spring" in
    // descriptions passes the single row of grid 1 and the coil row, then hits grid 3, row 2,
    // column 6 at offset 2 of "a spring".
    TextGrids g;
    g.grids.emplace(1, TextGrid(9, {{u""_qs, u"Drive"_qs, u"Create"_qs, u""_qs, u"Drive"_qs, u""_qs, u"v1.0 "_qs,
                                     u""_qs, u"drive speed"_qs}}));
    g.grids.emplace(3, TextGrid(7, {{u""_qs, u"Coil"_qs, u"Use Existing"_qs, u""_qs, u"Coil"_qs, u""_qs, u"a coil"_qs},
                                    {u""_qs, u"Spring"_qs, u"Create"_qs, u""_qs, u"Spring"_qs, u""_qs, u"a spring"_qs}}));
    return g;
}

FindWithin within(std::initializer_list<FindColumn> columns)
{
    // The empty braces clear every flag first, so a column left out of the list is surely off and
    // two sets built from the same columns compare equal.
    FindWithin w{};
    for (FindColumn c : columns)
        w[std::size_t(c)] = true;
    return w;
}

using Kind = FindResult::Kind;
constexpr auto Final = FindColumn::FinalName;
constexpr auto Import = FindColumn::ImportName;
constexpr auto Descr = FindColumn::Description;

// One search and its expected outcome. With fromComponent set, the test applies neither
// currentGrid, row nor last, so their values in such a case have no effect. hitRow, hitCol and
// matchStart are compared only when the search hits; kind, grid and status are compared for every
// outcome.
struct TextCase {
    const char *name;
    ComponentKind window;
    bool fromComponent;
    int currentGrid;
    int row;  // the current grid's current row
    int last; // its LastFoundCol
    QString text;
    bool up;
    FindWithin within;
    Kind kind;
    int grid; // hit grid, or CurrentGrid as the search leaves it
    int hitRow;
    int hitCol;
    int matchStart;
    // The silent stop expects QString(), which Qt compares equal to any empty string, so the check
    // does not tell a null status from an empty one.
    QString status;
};

constexpr auto AOIW = ComponentKind::AddOnInstruction;
constexpr auto UDTW = ComponentKind::DataType;

// Neighbouring cases often differ in one input. With "speed" in row 1 of grid 1, a last column of
// 4 going down leads to column 8, and a last column of 8 going up leads back to column 4. Going up
// with only the final name ticked, a last column of 4 ends at the starting point, while 0 stops
// without a message. The names become parts of test names, so they must be unique and hold only
// letters, digits and underscores.
const TextCase kTextCases[] = {
    {"DownFromTheComponentPage", AOIW, true, 0, 1, 0, u"speed"_qs, false, within({Final}), Kind::CellHit, 1, 1, 4, 0,
     u"Ready"_qs},
    {"SecondHitInTheSameRow", AOIW, false, 1, 1, 4, u"speed"_qs, false, within({Final, Descr}), Kind::CellHit, 1, 1, 8,
     6, u"Ready"_qs},
    {"BackUpToTheFirstHitOfTheRow", AOIW, false, 1, 1, 8, u"speed"_qs, true, within({Final, Descr}), Kind::CellHit, 1,
     1, 4, 0, u"Ready"_qs},
    {"UpPastTheFirstRowOfGrid1ReachesTheStart", AOIW, false, 1, 1, 4, u"speed"_qs, true, within({Final}),
     Kind::StartingPoint, 1, 0, 0, -1, u"The starting point of the search has been reached."_qs},
    {"UpFromRow1WithoutAHitStopsSilently", AOIW, false, 1, 1, 0, u"speed"_qs, true, within({Final}), Kind::Stopped, 1,
     0, 0, -1, QString()},
    {"RestOfTheLastRoutineRowThenTheStart", AOIW, false, 2, 2, 0, u"zzz"_qs, false, within({Final}),
     Kind::StartingPoint, 2, 0, 0, -1, u"The starting point of the search has been reached."_qs},
    {"DownThroughBothMemberGridsNotFound", AOIW, true, 0, 1, 0, u"zzz"_qs, false, within({Final}), Kind::NotFound, 2, 0,
     0, -1, u"zzz was not found."_qs},
    {"AbcInMy_ABC_Tag", AOIW, true, 0, 1, 0, u"abc"_qs, false, within({Import}), Kind::CellHit, 1, 3, 1, 3,
     u"Ready"_qs},
    {"EmptyTextMatchesTheFirstNonEmptyCell", AOIW, true, 0, 1, 0, QString(), false, within({Descr}), Kind::CellHit, 1,
     1, 8, 0, u"Ready"_qs},
    {"NoBoxTickedFindsNothing", AOIW, true, 0, 1, 0, u"speed"_qs, false, FindWithin{}, Kind::NotFound, 2, 0, 0, -1,
     u"speed was not found."_qs},
    {"UpFromTheComponentPageStartsInGrid2", AOIW, true, 0, 1, 0, u"prescan"_qs, true, within({Final}), Kind::CellHit,
     2, 2, 4, 0, u"Ready"_qs},
    {"UpFromTheComponentPageGoesOnIntoGrid1", AOIW, true, 0, 1, 0, u"count"_qs, true, within({Final}), Kind::CellHit, 1,
     2, 4, 0, u"Ready"_qs},
    // The reference grids 3 and 4 hold "Spring" and "Drive": never searched.
    {"UpFromTheComponentPageSkipsTheReferenceGrids", AOIW, true, 0, 1, 0, u"drive"_qs, true, within({Final}),
     Kind::NotFound, 1, 0, 0, -1, u"drive was not found."_qs},
    {"DownFromTheLastRoutineRowReachesTheStart", AOIW, false, 2, 2, 7, u"spring"_qs, false, within({Final}),
     Kind::StartingPoint, 2, 0, 0, -1, u"The starting point of the search has been reached."_qs},
    {"FromAReferencePageDownRunsTheMemberGrids", AOIW, false, 4, 1, 8, u"speed"_qs, false, within({Final}),
     Kind::CellHit, 1, 1, 4, 0, u"Ready"_qs},
    {"FromAReferencePageUpRunsTheRoutinesFirst", AOIW, false, 3, 1, 0, u"speed"_qs, true, within({Descr}),
     Kind::CellHit, 2, 2, 7, 0, u"Ready"_qs},
    {"DataTypeWindowUpFromTheComponentPageSearchesGrid3Only", UDTW, true, 0, 1, 0, u"drive"_qs, true, within({Final}),
     Kind::NotFound, 3, 0, 0, -1, u"drive was not found."_qs},
    {"DataTypeWindowUpFromRow1OfGrid3MovesToGrid1", UDTW, false, 3, 1, 0, u"drive"_qs, true, within({Final}),
     Kind::CellHit, 1, 1, 4, 0, u"Ready"_qs},
    {"DataTypeWindowGrid1ExhaustedUpReachesTheStart", UDTW, false, 3, 1, 0, u"zzz"_qs, true, within({Final}),
     Kind::StartingPoint, 1, 0, 0, -1, u"The starting point of the search has been reached."_qs},
    {"DataTypeWindowDownRunsGrid1ThenGrid3", UDTW, true, 0, 1, 0, u"spring"_qs, false, within({Descr}), Kind::CellHit,
     3, 2, 6, 2, u"Ready"_qs},
    {"DataTypeWindowDownFromTheLastRowOfGrid3StopsSilently", UDTW, false, 3, 2, 6, u"coil"_qs, false,
     within({Final}), Kind::Stopped, 3, 0, 0, -1, QString()},
    {"DataTypeWindowGrid3ExhaustedDownIsNotFound", UDTW, false, 3, 1, 4, u"zzz"_qs, false, within({Final}),
     Kind::NotFound, 3, 0, 0, -1, u"zzz was not found."_qs},
    {"DataTypeWindowDataTypeBoxNamesNoColumn", UDTW, true, 0, 1, 0, u"DINT"_qs, false, within({FindColumn::DataType}),
     Kind::NotFound, 3, 0, 0, -1, u"DINT was not found."_qs},
};

// Adds nothing to the base class: each case builds its own grids and start, so no state passes
// from one case to the next.
class FindText : public ::testing::TestWithParam<TextCase> {};

} // namespace

TEST_P(FindText, StartsWalksAndEndsByTheWindowsRules)
{
    const TextCase &c = GetParam();
    // Both functions return a fresh set by value, so moving the current row below touches this
    // case alone.
    TextGrids grids = c.window == AOIW ? aoiGrids() : udtGrids();
    // A start from the component page uses currentGrid 0, which has no entry in the map, and at()
    // would throw for it. The row is therefore set only when the search starts in a grid.
    if (!c.fromComponent)
        grids.grids.at(c.currentGrid).row = c.row;
    FindStart start;
    start.componentOrErrorsShown = c.fromComponent;
    start.currentGrid = c.fromComponent ? 0 : c.currentGrid;
    // The last hit column is kept per grid number. Only the starting grid gets one here; the other
    // entries keep their defaults.
    if (!c.fromComponent)
        start.lastFoundCol[std::size_t(c.currentGrid)] = c.last;
    FindOptions options;
    options.text = c.text;
    options.up = c.up;
    options.within = c.within;
    // The tables stay empty and the category is left at its default, so the expected hits rest on
    // the cell texts of the grids alone.
    const TypeTables tables;
    const FindResult r = FindNext(c.window, grids, start, options, FindRowTests(tables, u"Valve"_qs));
    EXPECT_EQ(int(r.kind), int(c.kind));
    EXPECT_EQ(r.status, c.status);
    // Checked for misses too, since a search that ends without a hit still leaves a current grid.
    // Going down from the component page for "zzz" leaves grid 2 in the instruction window and
    // grid 3 in the data type window.
    EXPECT_EQ(r.currentGrid, c.grid);
    if (r.hit()) {
        EXPECT_EQ(r.grid, c.grid);
        EXPECT_EQ(r.row, c.hitRow);
        EXPECT_EQ(r.col, c.hitCol);
        EXPECT_EQ(r.matchStart, c.matchStart);
        // The length is that of the search text, not of the cell. For the case with empty text it
        // is 0, although the cell counts as a hit.
        EXPECT_EQ(r.matchLength, c.text.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FindText, ::testing::ValuesIn(kTextCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FindEngine, GridsWithoutBodyRowsArePassedOverAndNotFoundForgetsByWindow)
{
    TextGrids empty;
    empty.grids.emplace(1, TextGrid(9, {}));
    empty.grids.emplace(2, TextGrid(8, {}));
    // Guards the setup: a grid with only its header has one row, so there is no row 1 for the
    // search to read.
    ASSERT_EQ(empty.grid(1)->Rows(), 1);
    FindOptions options;
    options.text = u"x"_qs;
    options.within = within({Final});
    const TypeTables tables;
    const FindRowTests tests(tables, u"Valve"_qs);
    const FindResult r = FindNext(AOIW, empty, FindStart{}, options, tests);
    EXPECT_EQ(int(r.kind), int(Kind::NotFound));
    EXPECT_EQ(r.status, u"x was not found."_qs);
    // The flags are indexed by grid number. Both member grids are marked although neither had a
    // row to search, and the reference grids 3 and 4 are left out.
    EXPECT_TRUE(r.forgets[1] && r.forgets[2]);
    EXPECT_FALSE(r.forgets[3] || r.forgets[4]);

    // The data type window forgets the last hit of grid 1 only; a fixed
    // search that finds nothing says "were".
    options.text = u"Collisions"_qs;
    options.category = FindCategory::Collisions;
    // With empty tables no name exists in the project, so nothing can collide and the search runs
    // to its end. The grids are a temporary that is gone after this statement; only the returned
    // result is used afterwards.
    const FindResult u = FindNext(UDTW, udtGrids(), FindStart{}, options, tests);
    EXPECT_EQ(u.status, u"Collisions were not found."_qs);
    EXPECT_TRUE(u.forgets[1]);
    EXPECT_FALSE(u.forgets[3]);
}

TEST(FindEngine, AMatchIsAPlainSubstringIgnoringCase)
{
    EXPECT_EQ(findMatchStart(u"Motor SPEED limit"_qs, u"speed"_qs), 6);
    EXPECT_EQ(findMatchStart(u"My_ABC_Tag"_qs, u"abc"_qs), 3);
    EXPECT_EQ(findMatchStart(u"a.b"_qs, u"."_qs), 1);
    EXPECT_EQ(findMatchStart(u"axb"_qs, u"a.b"_qs), -1) << "never a pattern";
    // Empty text matches at the start of a cell that has text, but not in an empty cell. That is
    // why the case with empty text lands on the first filled description instead of the first cell
    // visited.
    EXPECT_EQ(findMatchStart(u"Speed"_qs, QString()), 0);
    EXPECT_EQ(findMatchStart(QString(), QString()), -1) << "an empty cell never matches";
}

// --- the fixed searches on the windows' own grids

namespace {

// The common base of the model tests: two parameters, one local tag and two routines. Adding it
// unchanged to both sides gives equal instructions, and a test then alters single fields of a
// copy, so each difference found has one known cause.
AOI motor(const QString &name = u"Motor"_qs)
{
    AOI a;
    a.name = name;
    a.pars = {{u"Speed"_qs, u"DINT"_qs, {}, u"Motor SPEED limit"_qs}, {u"Start"_qs, u"BOOL"_qs}};
    a.tags = {{u"Count"_qs}};
    a.routs = {{u"Logic"_qs}, {u"Prescan"_qs}};
    return a;
}

// The test framework builds a new fixture for each test, so tables and memory start fresh. Within
// a test they persist, and a second search goes on from where the first one left the model and the
// memory.
class FindInModel : public ::testing::Test {
protected:
    FindResult find(ImportConfigModel &model, FindCategory category, bool up = false)
    {
        FindOptions options;
        options.category = category;
        // The caption is passed as the search text because the message for a miss is built from
        // it, as in "New Components were not found."
        options.text = findCategoryCaption(category);
        options.up = up;
        options.within = within({Final});
        return FindNext(model, tables, memory, options);
    }
    FindResult findText(ImportConfigModel &model, const QString &text, FindWithin w, bool up = false)
    {
        FindOptions options;
        options.text = text;
        options.up = up;
        options.within = w;
        return FindNext(model, tables, memory, options);
    }
    TypeTables tables;
    ImportSortState sort;
    // Carries the last hit column of each grid from one call to the next; this overload of
    // FindNext also moves the model's page and current row. Tests read it to see what a search
    // remembered or forgot.
    FindMemory memory;
};

} // namespace

TEST_F(FindInModel, InstructionWindowRowTestsAskTheProjectsInstruction)
{
    AOI imported = motor();
    // Extra exists on the import side only. It is the new component of this test, and the search
    // for differences must pass over it.
    imported.pars.push_back({u"Extra"_qs});
    addAOI(tables, Side::Import, imported);
    AOI project = motor();
    project.pars[1].type = u"DINT"_qs; // Start differs
    project.routs[1].rungs = {u"OTE(x);"_qs}; // Prescan differs
    addAOI(tables, Side::Project, project);
    ImportConfigModel model(AOIW, tables, u"Motor"_qs, u"m.L5X"_qs, sort);
    // Sorted: Count, Extra, Speed, Start.
    ASSERT_EQ(model.grid(1)->TextMatrix(4, 1), u"Start"_qs);

    // A text hit first: the row hit after it leaves its LastFoundCol.
    EXPECT_EQ(int(findText(model, u"speed"_qs, within({Descr})).kind), int(Kind::CellHit));
    // The hit is in the description of Speed, row 3, column 8. The value matters again below,
    // where a row hit has to leave it untouched.
    EXPECT_EQ(memory.LastFoundCol[1], 8);
    EXPECT_EQ(model.grid(1)->Row, 3);
    // Returns the start to the top of the grids. Otherwise the next search would go on from row 3,
    // and the test would not show that the rows before it are passed over.
    model.ShowComponentPage();
    FindResult r = find(model, FindCategory::Differences);
    EXPECT_EQ(int(r.kind), int(Kind::RowHit));
    // Rows 1 to 3 are passed: Count and Speed are equal on both sides, and Extra in row 2 does not
    // count as a difference although the project lacks it. Start in row 4 is DINT in the project
    // and BOOL in the import.
    EXPECT_EQ(r.row, 4);
    EXPECT_EQ(model.page(), ImportPage::Params);
    EXPECT_EQ(model.grid(1)->cell(4, 3).back, importcolour::kNearBlack) << "SelectGridRow marks the row";
    EXPECT_EQ(memory.LastFoundCol[1], 8);

    // On from the marked row: the differing routine.
    r = find(model, FindCategory::Differences);
    EXPECT_EQ(r.grid, 2);
    // The row comes from the result, so the check does not depend on the order of the routines.
    // The grid shows a routine with the instruction's name and an underscore in front.
    EXPECT_EQ(model.grid(2)->TextMatrix(r.row, 1), u"Motor_Prescan"_qs);
    EXPECT_EQ(model.CurrentGrid(), 2);

    model.ShowComponentPage();
    r = find(model, FindCategory::NewComponents);
    EXPECT_EQ(r.grid, 1);
    EXPECT_EQ(r.row, 2) << "Extra is the one member the project lacks";
    r = find(model, FindCategory::Collisions);
    // The search goes on from row 2, where Extra was marked. Count in row 1 also exists in the
    // project, but it lies behind the start, so Speed in row 3 is the next collision.
    EXPECT_EQ(r.row, 3);

    // Up with a fixed search from row 1 of the parameters: the component
    // page, and the status line is left alone.
    model.grid(1)->Row = 1;
    r = find(model, FindCategory::Collisions, true);
    EXPECT_EQ(int(r.kind), int(Kind::Stopped));
    EXPECT_EQ(model.page(), ImportPage::Component);
    EXPECT_TRUE(r.status.isEmpty());

    // From the last member row the search runs grid 2 alone, the last grid
    // down, and stops at its end; from an earlier row it runs both.
    model.grid(1)->Row = 4;
    // The stop above left the component page showing, and a search from there begins at the top
    // and would hit Extra in row 2. Showing the parameters page makes row 4 the start.
    model.ShowParamsPage();
    r = find(model, FindCategory::NewComponents);
    EXPECT_EQ(int(r.kind), int(Kind::StartingPoint));
    EXPECT_EQ(r.status, u"The starting point of the search has been reached."_qs);
    EXPECT_EQ(model.page(), ImportPage::Component);
    model.grid(1)->Row = 3;
    // Needed again because the last search ended on the component page. From row 3 the search
    // still has row 4 to visit, then grid 2; neither holds a new component, and the outcome is
    // NotFound instead of StartingPoint.
    model.ShowParamsPage();
    r = find(model, FindCategory::NewComponents);
    EXPECT_EQ(int(r.kind), int(Kind::NotFound));
}

TEST_F(FindInModel, NewComponentsOfAnInstructionTheProjectLacksSkipsEmptyRows)
{
    AOI bare = motor();
    bare.pars.clear();
    bare.tags.clear();
    // Only the import side gets the instruction, so each of its routines is new. With parameters
    // and tags cleared, grid 1 has nothing but its empty row, which would be the first hit if an
    // empty name counted as missing from the project.
    addAOI(tables, Side::Import, bare);
    ImportConfigModel model(AOIW, tables, u"Motor"_qs, u"m.L5X"_qs, sort);
    ASSERT_EQ(model.grid(1)->Rows(), 2) << "an empty list keeps one empty body row";
    const FindResult r = find(model, FindCategory::NewComponents);
    EXPECT_EQ(r.grid, 2) << "the empty row is no component";
    EXPECT_EQ(r.row, 1);
    // A row hit names no column, so the memory for grid 1 stays at its initial 0.
    EXPECT_EQ(memory.LastFoundCol[1], 0);
}

TEST_F(FindInModel, NotFoundShowsTheComponentPageAndForgetsTheMemberGridsHits)
{
    addAOI(tables, Side::Import, motor());
    addAOI(tables, Side::Project, motor());
    ImportConfigModel model(AOIW, tables, u"Motor"_qs, u"m.L5X"_qs, sort);
    EXPECT_EQ(int(findText(model, u"count"_qs, within({Final})).kind), int(Kind::CellHit));
    EXPECT_EQ(memory.LastFoundCol[1], 4);
    // Planted by hand, because no search in this window enters grid 3. The last check needs a
    // value other than 0 to show that a miss clears the member grids and leaves this one.
    memory.LastFoundCol[3] = 4;
    model.ShowComponentPage();
    const FindResult r = find(model, FindCategory::NewComponents);
    EXPECT_EQ(r.status, u"New Components were not found."_qs);
    EXPECT_EQ(model.page(), ImportPage::Component);
    EXPECT_EQ(model.CurrentGrid(), 2) << "the instruction window keeps the last grid searched";
    EXPECT_EQ(memory.LastFoundCol[1], 0);
    EXPECT_EQ(memory.LastFoundCol[3], 4);
}

TEST_F(FindInModel, DataTypeWindowAsksTheComparisonsOfEachReference)
{
    addUDT(tables, Side::Import, u"Valve"_qs, {{u"A"_qs}});
    addUDT(tables, Side::Import, u"Coil"_qs, {{u"A"_qs}});
    addUDT(tables, Side::Import, u"Spring"_qs, {{u"A"_qs}});
    addUDT(tables, Side::Project, u"Coil"_qs, {{u"A"_qs}});
    addAOI(tables, Side::Import, motor(u"Drive"_qs));
    addAOI(tables, Side::Import, motor(u"Pump"_qs));
    AOI drive = motor(u"Drive"_qs);
    // Parameters and tags stay equal, so the hit on Drive below shows that the comparison of
    // instructions covers the routines too.
    drive.routs[0].rungs = {u"XIC(a)OTE(b);"_qs}; // differs only in its routines
    addAOI(tables, Side::Project, drive);
    addAOI(tables, Side::Project, motor(u"Pump"_qs));
    ImportConfigModel model(UDTW, tables, u"Valve"_qs, u"v.L5X"_qs, sort);
    ASSERT_EQ(model.grid(1)->TextMatrix(1, 1), u"Drive"_qs);

    FindResult r = find(model, FindCategory::Differences);
    EXPECT_EQ(r.grid, 1);
    EXPECT_EQ(r.row, 1);
    EXPECT_EQ(model.page(), ImportPage::AOIRefs);
    // Pump is the same; Spring is no project type, so it differs.
    r = find(model, FindCategory::Differences);
    EXPECT_EQ(r.grid, 3);
    EXPECT_EQ(model.grid(3)->TextMatrix(r.row, 1), u"Spring"_qs);
    model.ShowComponentPage();
    EXPECT_EQ(model.CurrentGrid(), 0);
    // Going up from the component page starts at the bottom of grid 3. Spring is passed because
    // the project has no such type, and Coil, present on both sides, is the hit.
    r = find(model, FindCategory::Collisions, true);
    EXPECT_EQ(r.grid, 3);
    EXPECT_EQ(model.grid(3)->TextMatrix(r.row, 1), u"Coil"_qs);
    // The search starts at Coil, the row marked by the last hit, so Spring below it is not visited
    // even though it is new. Drive and Pump in grid 1 both exist in the project.
    r = find(model, FindCategory::NewComponents, true);
    EXPECT_EQ(int(r.kind), int(Kind::StartingPoint)) << "up from row 1 of grid 3 runs grid 1 and stops at its top";
}

TEST(FindRowTests, ExistenceTestsNameTheProjectsInstructionByNameKey)
{
    TypeTables tables;
    // The project spells the name in capitals and the tests ask for "Motor", so a hit shows that
    // letter case is ignored. The query "speed" against the parameter "Speed" shows the same for
    // members.
    addAOI(tables, Side::Project, motor(u"MOTOR"_qs));
    const FindRowTests tests(tables, u"Motor"_qs);
    EXPECT_TRUE(tests.ParExistsInAOI(u"speed"_qs));
    // Count is a local tag. Each test looks in its own list, so a name found among the tags does
    // not count as a parameter.
    EXPECT_FALSE(tests.ParExistsInAOI(u"Count"_qs));
    EXPECT_TRUE(tests.LocalTagExistsInAOI(u"Count"_qs));
    EXPECT_TRUE(tests.RoutineExistsInAOI(u"Prescan"_qs));
    EXPECT_FALSE(tests.RoutineExistsInAOI(u"Postscan"_qs));
    EXPECT_FALSE(tests.RoutineExistsInAOI(QString()));
    const FindRowTests none(tables, u"Other"_qs);
    EXPECT_FALSE(none.ParExistsInAOI(u"Speed"_qs)) << "no project instruction of the imported name";
    EXPECT_FALSE(none.RoutineExistsInAOI(u"Logic"_qs));
}

// --- the find dialogs' state

TEST(FindDialogState, TheTwoDialogsLoadFromTheirTable)
{
    // The window kind selects the dialog and its first ticks: the instruction window starts with
    // the final name only, the data type window with import name, final name and description.
    const FindDialogState findText(AOIW);
    EXPECT_EQ(findText.table().caption, u"Find Text"_qs);
    EXPECT_EQ(findText.ticks(), within({Final}));
    // The direction is optional and starts out unset, which is a third state beside up and down.
    // Code that reads it must check for a value first.
    EXPECT_FALSE(findText.up().has_value());
    EXPECT_FALSE(findText.findNextEnabled());
    EXPECT_FALSE(findText.replaceEnabled());
    EXPECT_EQ(findText.options().within, within({Final}));
    const FindDialogState findReplace(UDTW);
    EXPECT_EQ(findReplace.table().caption, u"Find / Replace"_qs);
    EXPECT_EQ(findReplace.ticks(), within({Import, Final, Descr}));
    EXPECT_EQ(findReplace.table().helpTopic,
              u"ru5000/Import_Configuration_Dialog_-_Find_Replace_Dialog_Overview.htm"_qs);
}

TEST(FindDialogState, BoxesThatNameNoColumnAreNotPassedAndFindWithinJoinsTheTicks)
{
    FindDialogState s(UDTW);
    // The names come in a fixed order, not in the order of the clicks. The text is rebuilt from
    // the ticks at each click, so removing Import Name also removes its comma.
    EXPECT_EQ(s.tickClicked(FindColumn::AliasFor, true), u"Import Name, Final Name, Description, Alias For"_qs);
    EXPECT_EQ(s.tickClicked(FindColumn::ImportName, false), u"Final Name, Description, Alias For"_qs)
        << "never appended to the old text";
    static_cast<void>(s.tickClicked(FindColumn::FinalName, false));
    static_cast<void>(s.tickClicked(FindColumn::Description, false));
    EXPECT_EQ(s.tickClicked(FindColumn::AliasFor, false), QString());
    static_cast<void>(s.tickClicked(FindColumn::AliasFor, true));
    static_cast<void>(s.tickClicked(FindColumn::DataType, true));
    // Both boxes are still ticked in the dialog, but options() passes on only columns that this
    // window has. The result is an empty set, and with an empty set a text search finds nothing.
    EXPECT_EQ(s.options().within, FindWithin{}) << "the data type window has no Alias For or Data Type column";
    FindDialogState r(AOIW);
    static_cast<void>(r.tickClicked(FindColumn::DataType, true));
    // The same Data Type box does count in the instruction window, where it joins the final name
    // that was ticked from the start.
    EXPECT_EQ(r.options().within, within({Final, FindColumn::DataType}));
}
