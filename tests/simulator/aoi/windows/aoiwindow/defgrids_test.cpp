/*
 * Checks how the parameter grid and the local tag grid of a definition are laid out, filled,
 * repainted and collapsed. The fixture fills both grids from the Mixer definition of the shared
 * tables, and the tests read back cell texts and, through look(), the colour, alignment and
 * picture of single cells. Pictures are compared by pixmap cache key, which tells a ticked box
 * from an empty one without looking at pixels. Reading a look moves the grid's current cell, so a
 * test that cares about the selection reads Row and Col before its first look().
 */
#include "simulator/aoi/windows/aoiwindow/defgrids.h"

#include "platform/controls/flexgrid.h"
#include "platform/images/images.h"

#include "tests/simulator/aoi/deffixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoi;
using platform::FlexGrid;

namespace {

struct CellLook {
    int back;
    int alignment;
    qint64 picture; // cache key; 0 none
};

// The look of one cell, read at the grid's current cell like the window.
CellLook look(FlexGrid &g, int row, int col)
{
    // The Cell... getters take no position but read the current cell, so row and column are set
    // first. They stay moved afterwards.
    g.setRow(row);
    g.setCol(col);
    const QPixmap pm = g.CellPicture();
    return {g.CellBackColor(), g.CellAlignment(), pm.isNull() ? 0 : pm.cacheKey()};
}

// Copies of one pixmap share a cache key, two pixmaps drawn alike do not. The comparison therefore
// holds only while checkOnPicture() hands out the same pixmap on every call.
qint64 on() { return checkOnPicture().cacheKey(); }
qint64 off() { return checkOffPicture().cacheKey(); }
qint64 plus() { return platform::images::picturePixmap(QStringLiteral("PLUSW")).cacheKey(); }
qint64 minus() { return platform::images::picturePixmap(QStringLiteral("MINUSW")).cacheKey(); }

class DefinitionGridFill : public ::testing::Test {
protected:
    DefinitionGridFill()
    {
        SetupParGrid(par, 700);
        FillParGrid(par, tables, QStringLiteral("Mixer"));
        SetupLTGrid(lt, 700);
        FillLTGrid(lt, tables, QStringLiteral("Mixer"));
    }
    // Searches between the heading row and the last row, which is the blank new row. Names are
    // shown indented, hence the trim. An index found here is good only until a row is inserted or
    // removed above it.
    int parRow(const QString &name)
    {
        for (int r = 1; r < par.Rows() - 1; ++r)
            if (par.TextMatrix(r, parcol::Name).trimmed() == name)
                return r;
        return -1;
    }
    TypeTables tables = deffixture::tables();
    FlexGrid par, lt;
    // Handed to the repaint functions and to isCheckOn by the tests. It must read false again once
    // a repaint has returned.
    bool repainting = false;
};

TEST_F(DefinitionGridFill, Layout)
{
    EXPECT_EQ(par.Cols(), 12);
    EXPECT_EQ(par.FixedCols(), 2);
    EXPECT_EQ(par.FixedRows(), 1);
    EXPECT_EQ(par.ColWidth(parcol::Name), 3000);
    EXPECT_EQ(par.ColWidth(parcol::LoadedName), 0);
    EXPECT_EQ(par.TextMatrix(0, parcol::DataType), "Data Type");
    EXPECT_EQ(par.width(), 700 - 42);
    EXPECT_EQ(par.height(), 289);
    // Nine columns as the student's grid has them, and the loaded name's
    // hidden column after the sort key.
    EXPECT_EQ(lt.Cols(), 10);
    EXPECT_EQ(ltcol::SortKey, 8);
    EXPECT_EQ(lt.ColWidth(ltcol::LoadedName), 0);
    EXPECT_EQ(lt.ColWidth(ltcol::Description), 4680);
    EXPECT_EQ(lt.TextMatrix(0, ltcol::Default), "Default");
    // Eight parameters and the new row; four local tags and the new row.
    EXPECT_EQ(par.Rows(), 10);
    EXPECT_EQ(lt.Rows(), 6);
    // The fill leaves the new row current: rows run from 0 to 5, so the last one is 5.
    EXPECT_EQ(lt.Row(), 5);
}

TEST_F(DefinitionGridFill, ParameterRows)
{
    // One expected row. The pictures are cache keys with 0 for none. The back colours are compared
    // as read, so a 0 there is an expected value and not a mark for "do not check".
    struct Case {
        const char *name;
        // State is the row's level and a letter: 1C goes with a plus picture, as for Speed, and 1N
        // with no picture, as for Gain.
        const char *usage, *type, *deflt, *style, *state;
        qint64 namePicture, req, vis;
        int defaultBack, visBack;
    };
    const int grey = kReadOnlyGrey;
    const std::vector<Case> cases{
        // EnableIn: grey, with no Req or Vis box (nothing there can be ticked).
        {"EnableIn", "Input", "BOOL", "1", "Decimal", "1N", 0, 0, 0, grey, grey},
        {"Speed", "Input", "DINT", "16#0000_00FF", "Hex", "1C", plus(), on(), off(), 0, grey},
        // InOut: the style of its type, no default.
        {"Ref", "InOut", "DINT", "", "Decimal", "1C", plus(), off(), off(), grey, grey},
        {"Table", "InOut", "DINT[2,3]", "", "Decimal", "1C", plus(), off(), off(), grey, grey},
        {"Gain", "InOut", "REAL", "", "Float", "1N", 0, off(), off(), grey, grey},
        {"Done", "Output", "BOOL", "0", "Decimal", "1N", 0, off(), on(), 0, 0},
        {"Delay", "InOut", "TIMER", "", "", "1C", plus(), off(), off(), grey, grey},
    };
    // EnableOut is the one parameter of the eight without a case here; its boxes are checked in
    // the repaint test.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int r = parRow(c.name);
        // An unknown name gives -1. The assertion ends the test there, since the reads below would
        // use that as a row number.
        ASSERT_GT(r, 0);
        EXPECT_EQ(par.TextMatrix(r, parcol::Name), QStringLiteral("    ") + c.name);
        EXPECT_EQ(par.TextMatrix(r, parcol::LoadedName), c.name);
        EXPECT_EQ(par.TextMatrix(r, parcol::Usage), c.usage);
        EXPECT_EQ(par.TextMatrix(r, parcol::DataType), c.type);
        EXPECT_EQ(par.TextMatrix(r, parcol::Default), c.deflt);
        EXPECT_EQ(par.TextMatrix(r, parcol::Style), c.style);
        EXPECT_EQ(par.TextMatrix(r, parcol::State), c.state);
        EXPECT_EQ(look(par, r, parcol::Name).picture, c.namePicture);
        EXPECT_EQ(look(par, r, parcol::Req).picture, c.req);
        EXPECT_EQ(look(par, r, parcol::Vis).picture, c.vis);
        EXPECT_EQ(look(par, r, parcol::Default).back, c.defaultBack);
        EXPECT_EQ(look(par, r, parcol::Vis).back, c.visBack);
        EXPECT_EQ(look(par, r, parcol::Spare).back, grey);
        EXPECT_EQ(look(par, r, parcol::Header).back, kHeaderGrey);
    }
    const int enableIn = parRow("EnableIn");
    EXPECT_EQ(look(par, enableIn, parcol::Name).back, grey);
    EXPECT_EQ(look(par, enableIn, parcol::Default).alignment, FlexGrid::AlignRightCenter);
    // The new row: white name, empty checks.
    const int last = par.Rows() - 1;
    EXPECT_EQ(par.TextMatrix(last, parcol::Name), "");
    EXPECT_EQ(look(par, last, parcol::Name).back, kWhite);
    // off() is a real picture, the empty box. That is different from EnableIn's cells, which
    // expect 0, no picture at all.
    EXPECT_EQ(look(par, last, parcol::Req).picture, off());
    EXPECT_EQ(look(par, last, parcol::Vis).picture, off());
}

TEST_F(DefinitionGridFill, LocalTagRows)
{
    struct Case {
        // The rows are addressed by number and not searched by name, so the cases also fix the
        // order in which the tags are filled in.
        int row;
        const char *name, *type, *deflt, *style, *state;
        // A tag with members shows {...} as its default on grey, while the single DINT shows its
        // value on white. Style is grey only for the TIMER, which has none.
        int defaultBack, styleBack;
    };
    const std::vector<Case> cases{
        {1, "Flags", "BOOL[32]", "{...}", "Decimal", "1C", kReadOnlyGrey, kWhite},
        {2, "Hold", "TIMER", "{...}", "", "1C", kReadOnlyGrey, kReadOnlyGrey},
        {3, "Count", "DINT", "5", "Decimal", "1C", kWhite, kWhite},
        // Local tags keep the stored blanks between dimensions.
        {4, "Grid", "DINT[2 3]", "{...}", "Decimal", "1C", kReadOnlyGrey, kWhite},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lt.TextMatrix(c.row, ltcol::Name), QStringLiteral("    ") + c.name);
        EXPECT_EQ(lt.TextMatrix(c.row, ltcol::DataType), c.type);
        EXPECT_EQ(lt.TextMatrix(c.row, ltcol::Default), c.deflt);
        EXPECT_EQ(lt.TextMatrix(c.row, ltcol::Style), c.style);
        EXPECT_EQ(lt.TextMatrix(c.row, ltcol::State), c.state);
        EXPECT_EQ(lt.TextMatrix(c.row, ltcol::SortKey), QString()) << "a local tag's own row has no sort key";
        EXPECT_EQ(lt.TextMatrix(c.row, ltcol::LoadedName), c.name);
        // Count has the plus too: a lone DINT is a closed row, 1C, just as the arrays and the
        // timer are.
        EXPECT_EQ(look(lt, c.row, ltcol::Name).picture, plus());
        EXPECT_EQ(look(lt, c.row, ltcol::Default).back, c.defaultBack);
        EXPECT_EQ(look(lt, c.row, ltcol::Style).back, c.styleBack);
    }
    EXPECT_EQ(lt.TextMatrix(3, ltcol::Description), "parts");
}

// Without local tags the grid holds the heading row and the new row, which is current: Rows is 2
// and Row is 1. The test uses a grid of its own, so nothing of Mixer's fill can be left in it.
TEST_F(DefinitionGridFill, NoLocalTags)
{
    FlexGrid valve;
    SetupLTGrid(valve, 700);
    FillLTGrid(valve, tables, QStringLiteral("Valve"));
    EXPECT_EQ(valve.Rows(), 2);
    EXPECT_EQ(valve.Row(), 1);
    EXPECT_EQ(valve.TextMatrix(1, ltcol::Name), "");
}

TEST_F(DefinitionGridFill, RepaintKeepsSelectionPositionAndKinds)
{
    // Taken before any row is inserted: Speed is row 3, Table 5, Done 7. The member row goes in at
    // table + 1, so Done is addressed as done + 1 from then on, while Speed and Table keep their
    // numbers.
    const int done = parRow("Done"), table = parRow("Table"), speed = parRow("Speed");
    // Select the Speed row as the window does: header back colour 1.
    par.setRow(speed);
    par.setCol(parcol::Header);
    par.setCellBackColor(kBlack);
    par.setCellForeColor(kWhite);
    // A member row below the InOut Table parameter, as the member rows add
    // them: no usage of its own.
    par.AddItem(QString(), table + 1);
    par.setTextMatrix(table + 1, parcol::Name, "        Table[0,0]");
    par.setTextMatrix(table + 1, parcol::DataType, "DINT");
    par.setTextMatrix(table + 1, parcol::State, "2N");
    // Done's Req ticked by the student: its Vis turns grey and ticked.
    par.setRow(done + 1);
    par.setCol(parcol::Req);
    par.setCellPicture(checkOnPicture());
    // EnableOut's Req and Vis cells lose any box a repaint finds there.
    const int enableOut = parRow("EnableOut");
    par.setRow(enableOut);
    par.setCol(parcol::Req);
    par.setCellPicture(checkOnPicture());
    // The position the repaint has to restore is set last, because the steps above each moved the
    // current cell.
    par.setRow(3);
    par.setCol(parcol::Description);
    par.setTopRow(2);
    // Read back and not taken to be 2, so the check holds whatever top row the grid settles on.
    const int top = par.TopRow();
    ResetParCellColors(par, repainting);
    EXPECT_FALSE(repainting);
    // These three come before the first look(), which would move the current cell itself.
    EXPECT_EQ(par.Row(), 3);
    EXPECT_EQ(par.Col(), parcol::Description);
    EXPECT_EQ(par.TopRow(), top);
    EXPECT_EQ(look(par, speed, parcol::Header).back, kBlack);
    EXPECT_EQ(look(par, enableOut, parcol::Req).picture, 0);
    EXPECT_EQ(look(par, enableOut, parcol::Vis).picture, 0);
    for (int col : {parcol::Req, parcol::Vis})
        EXPECT_EQ(look(par, enableOut, col).back, kReadOnlyGrey) << col;
    EXPECT_EQ(look(par, table + 1, parcol::Name).back, kReadOnlyGrey);
    EXPECT_EQ(look(par, table + 1, parcol::Default).back, kReadOnlyGrey);
    EXPECT_EQ(look(par, table + 1, parcol::Req).back, kReadOnlyGrey);
    EXPECT_EQ(look(par, done + 1, parcol::Vis).back, kReadOnlyGrey);
    EXPECT_EQ(look(par, done + 1, parcol::Vis).picture, on());
    EXPECT_TRUE(isCheckOn(par, done + 1, parcol::Req, repainting));
    EXPECT_FALSE(isCheckOn(par, table, parcol::Req, repainting));
    // A member row below an Input parameter is not greyed.
    par.AddItem(QString(), speed + 1);
    par.setTextMatrix(speed + 1, parcol::DataType, "BOOL");
    par.setTextMatrix(speed + 1, parcol::State, "2N");
    ResetParCellColors(par, repainting);
    EXPECT_NE(look(par, speed + 1, parcol::Default).back, kReadOnlyGrey);
    EXPECT_EQ(look(par, speed + 1, parcol::Style).back, kWhite);

    // A repaint of the local tags must arrive at the same looks as the fill did: Hold without a
    // style, Flags without an editable default.
    ResetLTCellColors(lt, repainting);
    EXPECT_EQ(look(lt, 2, ltcol::Style).back, kReadOnlyGrey);
    EXPECT_EQ(look(lt, 1, ltcol::Default).back, kReadOnlyGrey);
    EXPECT_EQ(look(lt, 3, ltcol::Default).alignment, FlexGrid::AlignRightCenter);
}

TEST_F(DefinitionGridFill, CollapseLeavesLevelOneRows)
{
    const int table = parRow("Table");
    par.setRow(table);
    par.setCol(parcol::Name);
    par.setCellPicture(platform::images::picturePixmap(QStringLiteral("MINUSW")));
    par.setTextMatrix(table, parcol::State, "1O");
    // An open level-two row with two level-three rows below it, then another level-two row. Four
    // rows to remove in a stretch would show up a loop that steps over the row sliding into a
    // removed one's place.
    const std::vector<const char *> states{"2O", "3N", "3N", "2N"};
    for (std::size_t i = 0; i < states.size(); ++i) {
        // Each row goes in one further down, so the grid holds them in the order of the list.
        par.AddItem(QString(), table + 1 + int(i));
        par.setTextMatrix(table + 1 + int(i), parcol::State, states[i]);
    }
    const int before = par.Rows();
    CollapseParRows(par);
    EXPECT_EQ(par.Rows(), before - 4);
    QStringList names;
    for (int r = 1; r < par.Rows() - 1; ++r)
        names << par.TextMatrix(r, parcol::Name).trimmed();
    EXPECT_EQ(names, QStringList({"EnableIn", "EnableOut", "Speed", "Ref", "Table", "Gain", "Done", "Delay"}));
    // Collapsing takes away the deeper rows only. The level-one row keeps its own state and
    // picture, so Table still reads 1O with a minus although nothing is open below it.
    EXPECT_EQ(par.TextMatrix(parRow("Table"), parcol::State), "1O");
    EXPECT_EQ(look(par, parRow("Table"), parcol::Name).picture, minus());
}

} // namespace
