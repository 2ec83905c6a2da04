// The definition window's cells against the tables: what was stored
// elsewhere goes into a cell the student left alone, never over one the
// student changed.

#include "simulator/aoi/defgridcolumns.h"
#include "simulator/aoi/defstoredmerge.h"

#include <gtest/gtest.h>

using namespace varnholt::aoi;

namespace {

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
    DefinitionGrids loaded{{par("Speed", "5", "set point"), par("Done", "0", ""), par("Gain", "1.0", ""),
                            par("Old", "1", "", "1N", "Old")},
                           {tag("Tmr", ""), tag("Count", "3"), tag("Count.1", "1", "2O")}};
    DefinitionGrids current = loaded;
    current.pars[0].description = "typed here";   // the student's cell
    current.pars[2].defaultText = "2.0";          // the student's too
    current.pars[3].name = "Renamed";             // a rename keeps its loaded name
    current.pars.push_back(par("New", "0", "", "1N", "")); // a row the student added
    current.tags[1].name = "Total";                        // a local tag's rename keeps its loaded name too
    DefinitionGrids stored = loaded;
    stored.pars[0].description = "typed in the monitor";
    stored.pars[0].defaultText = "7";
    stored.pars[1].defaultText = "1";
    stored.pars[2].defaultText = "3.0";
    stored.pars[3].defaultText = "9";
    stored.pars.push_back(par("New", "4", "", "1N", "New"));
    stored.tags[1].defaultText = "8";
    stored.tags[2].defaultText = "6"; // no fill shows member rows: not taken

    const std::vector<StoredCell> taken = takeStoredCells(loaded, current, stored);
    ASSERT_EQ(taken.size(), 4u);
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
    EXPECT_TRUE(takeStoredCells(loaded, current, stored).empty());
}

} // namespace
