// The definition window's cells against the tables: what was stored
// elsewhere goes into a cell the student left alone, never over one the
// student changed.

#include "simulator/aoi/defgridcolumns.h"
#include "simulator/aoi/defstoredmerge.h"

#include <gtest/gtest.h>

#include <functional>

using namespace varnholt::aoi;

namespace {

// A null loadedName means the row still has the name it was loaded under. Pass one to build a row
// whose two names differ, such as one that was renamed or added in the window.
ParGridRow par(const char *name, const char *value, const char *description, const char *state = "1N",
               const char *loadedName = nullptr)
{
    ParGridRow r;
    r.name = QString::fromLatin1(name);
    r.loadedName = QString::fromLatin1(loadedName ? loadedName : name);
    r.defaultText = QString::fromLatin1(value);
    r.description = QString::fromLatin1(description);
    r.state = QString::fromLatin1(state);
    return r;
}

// The first character of state is the level: "1" is a tag's own row, "2" a member row below it
// such as "Count.1". Only rows of level 1 get a loaded name here.
LTGridRow tag(const char *name, const char *value, const char *state = "1N")
{
    LTGridRow r;
    r.name = QString::fromLatin1(name);
    r.defaultText = QString::fromLatin1(value);
    r.state = QString::fromLatin1(state);
    if (r.state.startsWith(u'1'))
        r.loadedName = r.name; // as the grid's fill writes it
    return r;
}

TEST(TakeStoredCells, StoredTextsGoIntoCellsTheStudentLeftAlone)
{
    // Three versions of the grids take part: loaded is what the window was filled with, current
    // what it shows now, and stored what the tables hold now. A cell is taken when current still
    // equals loaded and stored differs from it.
    DefinitionGrids loaded{{par("Speed", "5", "set point"), par("Done", "0", ""), par("Gain", "1.0", ""),
                            par("Old", "1", "", "1N", "Old")},
                           {tag("Tmr", ""), tag("Count", "3"), tag("Count.1", "1", "2O")}};
    DefinitionGrids current = loaded;
    current.pars[0].description = "typed here";   // the student's cell
    // Gain changed on both sides, from 1.0 to 2.0 here and to 3.0 in the tables, so the student's
    // 2.0 must stay.
    current.pars[2].defaultText = "2.0";          // the student's too
    current.pars[3].name = "Renamed";             // a rename keeps its loaded name
    current.pars.push_back(par("New", "0", "", "1N", "")); // a row the student added
    current.tags[1].name = "Total";                        // a local tag's rename keeps its loaded name too
    DefinitionGrids stored = loaded;
    // Speed shows that the decision is made for each cell, not for the whole row: its description
    // stays as the student typed it while its default becomes 7.
    stored.pars[0].description = "typed in the monitor";
    stored.pars[0].defaultText = "7";
    stored.pars[1].defaultText = "1";
    stored.pars[2].defaultText = "3.0";
    stored.pars[3].defaultText = "9";
    // The student's own row New has no loaded name, so it is not matched with the stored member of
    // that name and keeps its 0.
    stored.pars.push_back(par("New", "4", "", "1N", "New"));
    stored.tags[1].defaultText = "8";
    stored.tags[2].defaultText = "6"; // no fill shows member rows: not taken

    const std::vector<StoredCell> taken = takeStoredCells(loaded, current, stored);
    // The comparison below walks taken and expected together, so the counts must agree first.
    ASSERT_EQ(taken.size(), 4u);
    // Parameters come first, then local tags, each in row order. Index 3 is the row now called
    // Renamed, found through its loaded name Old; tag index 1 is Total, found through Count.
    const struct {
        bool parameters;
        std::size_t index;
        int column;
        const char *text;
    } expected[] = {
        {true, 0, parcol::Default, "7"},
        {true, 1, parcol::Default, "1"},
        {true, 3, parcol::Default, "9"},
        {false, 1, ltcol::Default, "8"},
    };
    for (std::size_t i = 0; i < taken.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(taken[i].parameters, expected[i].parameters);
        EXPECT_EQ(taken[i].index, expected[i].index);
        EXPECT_EQ(taken[i].column, expected[i].column);
        EXPECT_EQ(taken[i].text, expected[i].text);
    }
    EXPECT_EQ(current.pars[0].description, "typed here");
    EXPECT_EQ(current.pars[0].defaultText, "7");
    EXPECT_EQ(current.pars[2].defaultText, "2.0");
    EXPECT_EQ(current.pars[3].name, "Renamed");
    EXPECT_EQ(current.pars[4].defaultText, "0");
    EXPECT_EQ(current.tags[2].defaultText, "1");
    // The taken texts now count as loaded: a second look takes nothing.
    EXPECT_EQ(loaded.pars[1].defaultText, "1");
    // This holds for the refused cells too: Gain and the description of Speed still differ from
    // loaded, so they still count as the student's.
    EXPECT_TRUE(takeStoredCells(loaded, current, stored).empty());
}

// Members stored since the fill that the window holds no row of are
// appended for Apply; a member the window holds under any name is not.
TEST(AppendStoredMembers, OnlyMembersTheWindowNeverHeld)
{
    // Each case starts with three equal grids and then changes only current or stored, so the
    // labels describe the one difference that matters.
    const DefinitionGrids loaded{{par("Speed", "5", ""), par("Old", "1", "")}, {tag("Tmr", ""), tag("Count", "3")}};
    struct Case {
        const char *label;
        std::function<void(DefinitionGrids &current, DefinitionGrids &stored)> change;
        // The loaded names expected at the end of each grid, in order. Both empty means that
        // nothing may be appended.
        std::vector<const char *> appendedPars, appendedTags;
    };
    const std::vector<Case> cases{
        {"a local tag created meanwhile",
         [](DefinitionGrids &, DefinitionGrids &s) { s.tags.push_back(tag("Beta", "0")); }, {}, {"Beta"}},
        {"a parameter created meanwhile",
         [](DefinitionGrids &, DefinitionGrids &s) { s.pars.push_back(par("Rate", "0", "")); }, {"Rate"}, {}},
        {"its member rows are not rows of their own",
         [](DefinitionGrids &, DefinitionGrids &s) {
             // Two rows are stored but one is expected: Hold is of level 1, Hold.PRE of level 2,
             // and only rows of level 1 are appended.
             s.tags.push_back(tag("Hold", "", "1O"));
             s.tags.push_back(tag("Hold.PRE", "0", "2N"));
         },
         {},
         {"Hold"}},
        {"a row the student typed of that name wins",
         [](DefinitionGrids &c, DefinitionGrids &s) {
             // The spelling differs in case on purpose: names are compared without regard to case,
             // so "beta" in the window keeps "Beta" out.
             c.tags.push_back(tag("beta", "0"));
             // tag() gives a row of level 1 a loaded name; clearing it turns this into a row the
             // student typed.
             c.tags.back().loadedName.clear();
             s.tags.push_back(tag("Beta", "0"));
         },
         {},
         {}},
        {"a row renamed to that name wins",
         [](DefinitionGrids &c, DefinitionGrids &s) {
             // The row loaded as Old now occupies the name Rate. Appending the stored Rate would
             // leave two parameters of one name.
             c.pars[1].name = "Rate";
             s.pars.push_back(par("Rate", "0", ""));
         },
         {},
         {}},
        {"a member the window loaded and the student deleted stays deleted",
         [](DefinitionGrids &c, DefinitionGrids &) { c.tags.pop_back(); }, {}, {}},
        {"a loaded member renamed in the window is no new one",
         [](DefinitionGrids &c, DefinitionGrids &) { c.pars[1].name = "Renamed"; }, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        DefinitionGrids current = loaded, stored = loaded;
        c.change(current, stored);
        // Kept because appendStoredMembers changes current, and both the old sizes and the start
        // of the appended rows are needed below.
        const DefinitionGrids before = current;
        // The return value counts parameters and local tags together.
        EXPECT_EQ(appendStoredMembers(loaded, current, stored), c.appendedPars.size() + c.appendedTags.size());
        ASSERT_EQ(current.pars.size(), before.pars.size() + c.appendedPars.size());
        ASSERT_EQ(current.tags.size(), before.tags.size() + c.appendedTags.size());
        // Appended rows come after the existing ones and carry a loaded name, which marks them as
        // stored members and not as rows typed in the window.
        for (std::size_t i = 0; i < c.appendedPars.size(); ++i)
            EXPECT_EQ(current.pars[before.pars.size() + i].loadedName, c.appendedPars[i]);
        for (std::size_t i = 0; i < c.appendedTags.size(); ++i)
            EXPECT_EQ(current.tags[before.tags.size() + i].loadedName, c.appendedTags[i]);
    }
}

} // namespace
