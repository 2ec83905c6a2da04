// Find Next and Replace over fake tag grids: which cells a search examines
// and where it ends, the walk through the Add-On Instructions, and what a
// replacement does to a cell whose commit is accepted or refused.

#include "simulator/ladder/search/findall/tagsearch.h"
#include "simulator/state/views/searchview.h"

#include <gtest/gtest.h>

#include <map>

using namespace varnholt;

namespace {

// A grid held in memory that keeps a record of what the search did to it. Row 0 is the heading.
// The overlay flag carries the meaning "a hit is on display", by which a search decides whether to
// start fresh or to continue.
class FakeGrid : public SearchableTagGrid {
public:
    FakeGrid(TagGridKind kind, std::vector<std::vector<QString>> cells) : m_kind(kind), m_cells(std::move(cells)) {}

    TagGridKind kind() const override { return m_kind; }
    int rows() const override { return int(m_cells.size()); }
    // A column beyond the end of a short row reads as empty, but the row itself must exist.
    QString cell(int row, int col) const override
    {
        const auto &r = m_cells[std::size_t(row)];
        return std::size_t(col) < r.size() ? r[std::size_t(col)] : QString();
    }
    void setCell(int row, int col, const QString &text) override
    {
        auto &r = m_cells[std::size_t(row)];
        // Grows a short row up to the column and never shrinks it, so cells further right are
        // kept.
        r.resize(std::max(r.size(), std::size_t(col) + 1));
        r[std::size_t(col)] = text;
    }
    int row() const override { return m_row; }
    int col() const override { return m_col; }
    void setCurrent(int row, int col) override
    {
        m_row = row;
        m_col = col;
    }
    void scrollTo(int row) override { topRow = row; }
    bool overlayShown() const override { return overlay; }
    void hideOverlay() override { overlay = false; }
    // Shows the overlay over the current cell, so setCurrent has to come first for the right text
    // to appear.
    QString Showtxt() override
    {
        overlay = true;
        return cell(m_row, m_col).trimmed();
    }
    void selectInOverlay(int start, int length) override { selection = {start, length}; }
    bool mayBeChanged() const override { return white; }
    // Notes the cell's text at the moment of the commit, which shows whether the new text was
    // written before it. A refusal does not restore the cell here, so a restored cell in a test is
    // the work of ReplaceTagHit.
    ReplaceOutcome ReplaceWith() override
    {
        commits << cell(m_row, m_col);
        return refuse ? ReplaceOutcome::Refused : ReplaceOutcome::Accepted;
    }
    // Counts the calls that switch drawing off; switching it on again leaves no trace.
    void setRedraw(bool on) override { redrawOffCount += on ? 0 : 1; }

    // Back to column 1 with no hit on display, the state from which a search starts fresh. Set
    // overlay after this call, because it is cleared here.
    void reset(int row = 1)
    {
        m_row = row;
        m_col = 1;
        overlay = false;
    }

    bool overlay = false;
    // False stands for a grey cell, which a replacement must leave alone without trying a commit.
    bool white = true;
    bool refuse = false;
    int topRow = 1;
    // Start and length of the marked text; -1 means nothing was selected yet.
    std::pair<int, int> selection{-1, -1};
    QStringList commits;
    int redrawOffCount = 0;

private:
    TagGridKind m_kind;
    std::vector<std::vector<QString>> m_cells;
    int m_row = 1;
    int m_col = 1;
};

// Rows of an Edit Tags grid: name in column 1, description in column 9;
// the last row is the empty new-tag row.
std::vector<std::vector<QString>> etRows(const QStringList &names, const QStringList &descr = {})
{
    // The heading takes row 0, so names[i] lands in row i + 1. Four names give rows 1 to 4 and the
    // empty row 5.
    std::vector<std::vector<QString>> rows{std::vector<QString>(10, "head")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        std::vector<QString> r(10);
        r[1] = names[i];
        // The list of descriptions may be shorter than the names; the rest stay empty.
        r[9] = i < descr.size() ? descr[i] : QString();
        rows.push_back(r);
    }
    rows.push_back(std::vector<QString>(10));
    return rows;
}

// Plays the window that owns the grids. The string onView is its whole view state: "et", "fv", an
// instruction's name, or empty when no grid is open. Each view change is added to walk, so the
// tests can compare the exact order in which views were opened and closed.
class FakeHost : public TagSearchHost {
public:
    SearchableTagGrid *gridOnView() override
    {
        if (onView == "et")
            return &et;
        if (onView == "fv")
            return &fv;
        // The pointer leads to the grid inside the map, so changes made through it are seen later
        // through aois.
        if (auto it = aois.find(onView); it != aois.end())
            return &it->second;
        return nullptr;
    }
    // Follows the order of addAOI. The map sorts by name and would put Mixer before Valve, which
    // would hide a wrong walking order.
    QStringList aoiNames() const override
    {
        QStringList names;
        for (const QString &n : aoiOrder)
            names << n;
        return names;
    }
    QString aoiOnView() const override { return aois.count(onView) ? onView : QString(); }
    // The view opens at row 1 without a hit on display. A name that was not added makes at()
    // throw.
    void openAOI(const QString &name, bool) override
    {
        walk << name;
        onView = name;
        aois.at(name).reset();
    }
    // Hides the overlays of both tag grids, so no old hit makes the next pass continue in the
    // middle.
    void closeTagViews() override
    {
        walk << "close";
        et.hideOverlay();
        fv.hideOverlay();
        onView.clear();
    }
    // Resets the cursor too: after this call the Edit Tags grid stands at its first row with no
    // hit shown.
    void showEditTags() override
    {
        walk << "et";
        onView = "et";
        et.reset();
    }
    void showStatusText(const QString &text) override { status = text; }
    void clearStatusText() override { status.clear(); }
    // One fixed scope for all views, which is why result lines for an instruction's tag also say
    // MainProgram.
    QString scopeOfView() const override { return "MainProgram"; }
    void ReplaceAlias(const QString &o, const QString &n) override { aliasRenames << o + "->" + n; }

    // "tank" occurs in rows 1 and 4 with other names between, enough to tell a fresh pass from a
    // continued one in both directions.
    FakeGrid et{TagGridKind::EditTags, etRows({"Tank1_Level", "Pump", "Mixer", "Tank2"})};
    FakeGrid fv{TagGridKind::MonitorTags, etRows({"Tank1_Level", "Pump"})};
    std::map<QString, FakeGrid> aois;
    QStringList aoiOrder;
    QString onView = "et";
    QStringList walk;
    QString status;
    QStringList aliasRenames;

    void addAOI(const QString &name, const QStringList &rows)
    {
        // Both containers need the name: aoiOrder gives the walk its order, aois holds the grid.
        aoiOrder << name;
        aois.emplace(name, FakeGrid(TagGridKind::AOIEdit, etRows(rows)));
    }
};

const QString kNotFound = "Varnholt 5000 finished searching through all tags. \"%1\" was not found.";

TEST(TagSearch, ColumnsAndMatching)
{
    TagSearchSettings all;
    // The name setting is on by default, so column 1 is expected below without being set here.
    all.alias = all.baseTag = all.type = all.descr = true;
    EXPECT_EQ(searchedColumns(TagGridKind::EditTags, all), (std::vector<int>{1, 5, 6, 7, 9}));
    EXPECT_EQ(searchedColumns(TagGridKind::MonitorTags, all), (std::vector<int>{1, 8, 9}));
    EXPECT_EQ(searchedColumns(TagGridKind::AOIMonitor, all), (std::vector<int>{1, 6, 7, 8, 9}));
    EXPECT_EQ(searchedColumns(TagGridKind::AOIEdit, all), (std::vector<int>{1, 3, 5}));
    TagSearchSettings aliasOnly;
    aliasOnly.name = false;
    aliasOnly.alias = true;
    // Monitor Tags has no column for the alias setting; with the name switched off, nothing is
    // left to search.
    EXPECT_TRUE(searchedColumns(TagGridKind::MonitorTags, aliasOnly).empty());

    // Positions count from 0 and letter case is ignored. For whole words, "Tanks tank" gives 6
    // because the match at 0 runs on into an s. Two blanks are found in "a  b" at 1, so the text
    // is not trimmed, and an empty text is found nowhere.
    const struct {
        QString cell, text;
        bool whole;
        int at;
    } cases[] = {
        {"Tank1_Level", "tank", false, 0}, {"Tank1_Level", "tank", true, -1}, {"the tank is full", "TANK", true, 4},
        {"Tanks tank", "tank", true, 6},   {"a  b", "  ", false, 1},          {"", "x", false, -1},
        {"abc", "", false, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tagTextPosition(c.cell, c.text, c.whole), c.at) << c.cell.toStdString() << " / " << c.text.toStdString();
}

struct FindCase {
    const char *name;
    QString grid; // "et" or "fv"
    int startRow;
    bool overlay; // a hit on display: the pass continues
    bool up;
    QString text;
    std::optional<TagHit> hit;
};

TEST(TagSearch, FindNextInOneGrid)
{
    // A fresh pass ignores the start row when going up: from row 1 it begins at the bottom and
    // stops at Tank2 in row 4. With a hit on display in row 1, the pass down leaves that row out
    // and also reaches row 4.
    const std::vector<FindCase> cases = {
        {"fresh down examines row 1", "et", 1, false, false, "tank", TagHit{1, 1}},
        {"continuing down skips the current row", "et", 1, true, false, "tank", TagHit{4, 1}},
        {"fresh up starts at the last tag row", "et", 1, false, true, "tank", TagHit{4, 1}},
        {"continuing up", "et", 4, true, true, "tank", TagHit{1, 1}},
        {"monitor tags fresh up starts at the last row", "fv", 1, false, true, "pump", TagHit{2, 1}},
        {"whole word", "et", 1, false, false, "Mixer", TagHit{3, 1}},
    };
    for (const FindCase &c : cases) {
        FakeHost host;
        host.onView = c.grid;
        // The cases name just "et" and "fv", so the pointer is not null and the cast fits.
        FakeGrid &g = *static_cast<FakeGrid *>(host.gridOnView());
        g.reset(c.startRow);
        g.overlay = c.overlay;
        SearchState search;
        search.Tag.up = c.up;
        // The setting hangs on the case's name; rename the case and this string has to follow.
        search.Tag.matchWholeWord = QString(c.name) == "whole word";
        EXPECT_EQ(FindNextTag(host, search, c.text), c.hit) << c.name;
        EXPECT_TRUE(g.overlay) << c.name;
        // Reads the hit without a check, so a case in this table must have one.
        EXPECT_EQ(g.row(), c.hit->row) << c.name;
        EXPECT_EQ(g.selection.second, c.text.size()) << c.name;
        EXPECT_GT(g.redrawOffCount, 0) << c.name;
        EXPECT_EQ(search.History.entries().first(), c.text) << c.name;
    }
}

TEST(TagSearch, DescriptionWhenNameFails)
{
    FakeHost host;
    host.et = FakeGrid(TagGridKind::EditTags, etRows({"A", "B"}, {"", "feeds the Tank"}));
    SearchState search;
    search.Tag.descr = true;
    EXPECT_EQ(FindNextTag(host, search, "tank"), (TagHit{2, 9}));
    // "feeds the " is ten characters long, so Tank starts at 10 and is 4 long.
    EXPECT_EQ(host.et.selection, std::make_pair(10, 4));
}

struct WalkCase {
    const char *name;
    QString grid;
    int startRow;
    bool overlay;
    bool up;
    QStringList aois;
    QStringList walk; // what the search opened, in order
};

// Every fruitless search ends within one cycle with the not-found text and
// the Edit Tags view on display.
TEST(TagSearch, FruitlessSearchesEnd)
{
    // Up walks the instructions in reverse order. From the first row one round is enough. From the
    // middle of the grid without instructions the tags are opened twice, and from inside an
    // instruction the walk passes through the tags and enters the instructions again. With no grid
    // open, Edit Tags is shown first.
    const std::vector<WalkCase> cases = {
        {"top of edit tags, no instructions", "et", 1, false, false, {}, {"close", "et"}},
        {"top of edit tags, two instructions", "et", 1, false, false, {"Valve", "Mixer"},
         {"close", "Valve", "Mixer", "et"}},
        {"up, two instructions in reverse", "et", 1, false, true, {"Valve", "Mixer"},
         {"close", "Mixer", "Valve", "et"}},
        {"mid grid down, no instructions: again from the top", "et", 3, true, false, {}, {"close", "et", "close", "et"}},
        {"mid grid up, two instructions", "et", 3, true, true, {"Valve", "Mixer"},
         {"close", "Mixer", "Valve", "et"}},
        {"monitor tags ends in edit tags", "fv", 1, false, false, {"Valve"}, {"close", "Valve", "et"}},
        {"no grid open", "", 1, false, false, {}, {"et", "close", "et"}},
        {"no grid open, up, one instruction", "", 1, false, true, {"Valve"}, {"et", "close", "Valve", "et"}},
        {"instruction grid down: walk's end, then the whole walk", "Valve", 1, true, false, {"Valve", "Mixer"},
         {"Mixer", "et", "close", "Valve", "Mixer", "et"}},
        {"instruction grid up", "Mixer", 1, true, true, {"Valve", "Mixer"}, {"Valve", "et", "close", "Mixer", "et"}},
    };
    for (const WalkCase &c : cases) {
        FakeHost host;
        for (const QString &a : c.aois)
            host.addAOI(a, {"Local1"});
        host.onView = c.grid;
        // The cases without an open grid give null here and have no cursor to set.
        if (SearchableTagGrid *g = host.gridOnView()) {
            static_cast<FakeGrid *>(g)->reset(c.startRow);
            static_cast<FakeGrid *>(g)->overlay = c.overlay;
        }
        SearchState search;
        search.Tag.up = c.up;
        EXPECT_FALSE(FindNextTag(host, search, "nothing")) << c.name;
        EXPECT_EQ(host.walk, c.walk) << c.name;
        EXPECT_EQ(host.status, kNotFound.arg("nothing")) << c.name;
        EXPECT_EQ(host.onView, "et") << c.name;
    }
}

TEST(TagSearch, WalkFindsInAnInstructionAndAboveTheStart)
{
    FakeHost host;
    host.addAOI("Valve", {"Open"});
    host.addAOI("Mixer", {"Speed", "TankRef"});
    host.et.reset(3);
    host.et.overlay = true;
    SearchState search;
    // The hit ends the walk inside Mixer, so Edit Tags is not opened again.
    EXPECT_EQ(FindNextTag(host, search, "tankref"), (TagHit{2, 1}));
    EXPECT_EQ(host.onView, "Mixer");
    EXPECT_EQ(host.walk, (QStringList{"close", "Valve", "Mixer"}));

    // From the middle of Edit Tags with nothing below: the rows above are searched last.
    FakeHost again;
    // Pump is in row 2, above the start in row 3. It can be reached only by going round, and the
    // not-found text must not appear on the way.
    again.et.reset(3);
    again.et.overlay = true;
    EXPECT_EQ(FindNextTag(again, search, "pump"), (TagHit{2, 1}));
    EXPECT_EQ(again.status, QString());
}

// The walk ends in the Edit Tags view and goes on from its top into the
// instructions again: a hit above the current row of an instruction's grid,
// in that grid or in the one before it, is found on the way round.
TEST(TagSearch, FindNextGoesRoundToTheRowsAboveInAnInstruction)
{
    struct Case {
        const char *name;
        QString text;
        bool up;
        QString foundIn;
        TagHit hit;
        QStringList walk;
    };
    // The search starts at TankRef, row 2 of Mixer, with a hit on display. "speed" is in row 1
    // above it and "out" in row 3 below it, so both lie behind the direction of their search.
    const std::vector<Case> cases = {
        {"down, above in its own grid", "speed", false, "Mixer", TagHit{1, 1}, {"et", "close", "Valve", "Mixer"}},
        {"down, in the instruction before", "open", false, "Valve", TagHit{1, 1}, {"et", "close", "Valve"}},
        {"up, below in its own grid", "out", true, "Mixer", TagHit{3, 1}, {"Valve", "et", "close", "Mixer"}},
        {"in the tags on the way round", "pump", false, "et", TagHit{2, 1}, {"et"}},
    };
    for (const Case &c : cases) {
        FakeHost host;
        host.addAOI("Valve", {"Open"});
        host.addAOI("Mixer", {"Speed", "TankRef", "Out"});
        host.onView = "Mixer";
        host.aois.at("Mixer").reset(2);
        host.aois.at("Mixer").overlay = true;
        SearchState search;
        search.Tag.up = c.up;
        EXPECT_EQ(FindNextTag(host, search, c.text), c.hit) << c.name;
        EXPECT_EQ(host.onView, c.foundIn) << c.name;
        EXPECT_EQ(host.walk, c.walk) << c.name;
        EXPECT_EQ(host.status, QString()) << c.name;
    }
}

TEST(TagSearch, EmptyTextIsNoSearch)
{
    FakeHost host;
    SearchState search;
    // Without a text no view is touched and nothing enters the history.
    EXPECT_FALSE(FindNextTag(host, search, ""));
    EXPECT_TRUE(host.walk.isEmpty());
    EXPECT_TRUE(search.History.entries().isEmpty());
}

struct ReplaceCase {
    const char *name;
    QString cell, find, with, after;
};

TEST(TagSearch, ReplaceRewritesTheFirstOccurrence)
{
    const std::vector<ReplaceCase> cases = {
        {"case ignored, rest kept", "Tank1_Level", "tank", "Vessel", "Vessel1_Level"},
        {"first occurrence only", "abab", "ab", "X", "Xab"},
        {"empty replacement deletes", "Tank1_Level", "1_", "", "TankLevel"},
    };
    for (const ReplaceCase &c : cases) {
        FakeHost host;
        host.et = FakeGrid(TagGridKind::EditTags, etRows({c.cell}));
        SearchState search;
        // The search has to come first: it puts the hit on display that ReplaceTagHit works on.
        ASSERT_TRUE(FindNextTag(host, search, c.find)) << c.name;
        const TagReplaceResult r = ReplaceTagHit(host, search.Tag, c.find, c.with, nullptr);
        EXPECT_TRUE(r.replaced) << c.name;
        EXPECT_EQ(host.et.cell(1, 1), c.after) << c.name;
        // A single commit, and it already saw the new text.
        EXPECT_EQ(host.et.commits, QStringList{c.after}) << c.name;
        // Aliases are renamed by the full tag name before and after, not by the searched part:
        // Tank1_Level->Vessel1_Level.
        EXPECT_EQ(host.aliasRenames, QStringList{c.cell + "->" + c.after}) << c.name;
    }
}

TEST(TagSearch, RefusedOrGreyCellsStay)
{
    FakeHost host;
    SearchState search;
    ASSERT_TRUE(FindNextTag(host, search, "tank"));
    // Set after the search, so that the hit is on display and only the commit fails.
    host.et.refuse = true;
    QStringList lines;
    const TagReplaceResult refused = ReplaceTagHit(host, search.Tag, "tank", "Vessel", &lines);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(host.et.cell(1, 1), "Tank1_Level"); // restored
    EXPECT_TRUE(host.aliasRenames.isEmpty());     // aliases follow accepted renames only
    EXPECT_EQ(lines, QStringList{"Replace Error:  MainProgram, Tank1_Level:  Change not accepted"});

    host.et.refuse = false;
    host.et.white = false;
    lines.clear();
    EXPECT_TRUE(ReplaceTagHit(host, search.Tag, "tank", "Vessel", &lines).refused);
    // Still the one commit from the refused attempt above, so a grey cell is rejected before it is
    // written.
    EXPECT_TRUE(host.et.commits.size() == 1);
    EXPECT_EQ(lines, QStringList{"Replace Error:  MainProgram, Tank1_Level:  Cannot replace tag members"});

    // Before any search: the current cell is not a hit on display.
    FakeHost fresh;
    EXPECT_FALSE(ReplaceTagHit(fresh, search.Tag, "tank", "Vessel", nullptr).replaced);
    EXPECT_EQ(fresh.et.cell(1, 1), "Tank1_Level");
}

TEST(TagSearch, ReplaceAllChangesEachCellOnce)
{
    FakeHost host;
    host.addAOI("Valve", {"TankIn", "Out"});
    SearchState search;
    // The replacement contains the searched text. A pass that came back to a changed cell would
    // find it again and never end, so each cell may be changed once: Tank1_Level, Tank2 and TankIn
    // give 3. Instructions are included in the same run.
    const QStringList lines = ReplaceAllTags(host, search, "tank", "tankTank");
    EXPECT_EQ(host.et.cell(1, 1), "tankTank1_Level");
    EXPECT_EQ(host.et.cell(4, 1), "tankTank2");
    EXPECT_EQ(host.aois.at("Valve").cell(1, 1), "tankTankIn");
    // The lines name a tag as it is after the change.
    EXPECT_EQ(lines, (QStringList{"Replacing  \"tank\"  with  \"tankTank\" . . .",
                                  "Replaced:  MainProgram, tankTank1_Level", "Replaced:  MainProgram, tankTank2",
                                  "Replaced:  MainProgram, tankTankIn",
                                  "Complete  -  3 occurrence(s) found,  3 occurrence(s) replaced."}));
    EXPECT_EQ(host.status, QString());
    // It ends where a search ends, no hit on display.
    EXPECT_EQ(host.onView, "et");
    EXPECT_EQ(host.et.row(), 1);
    EXPECT_FALSE(host.et.overlay);
}

} // namespace
