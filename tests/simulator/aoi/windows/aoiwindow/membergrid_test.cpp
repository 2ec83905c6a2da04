// The member grids' controller on both grids of a small definition: what a
// press or release paints and reads back, the menus and their states, the
// keys, the begun row, the Req and Vis columns, the moves and drags and the
// Local Tags sort. The grid gets real mouse and key events; the editors, the
// later commands and the window are recording fakes.
#include "tests/simulator/aoi/deffixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/forms/keycodes.h"
#include "simulator/aoi/windows/aoiwindow/defgrids.h"
#include "simulator/aoi/windows/aoiwindow/membergrid.h"
#include "simulator/aoi/windows/aoiwindow/rowclick.h"
#include "tests/support/scripteddialogs.h"

#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace varnholt::aoi {
namespace {

using platform::FlexGrid;
using platform::ScriptedPopupPresenter;
using testsupport::ScriptedDialogs;

// Both grids are filled for this definition and all member rows of the tables carry it. The name
// rule test relies on it too: there "tank" is refused as a tag name because it differs from this
// one only in case.
const QString kAoi = QStringLiteral("Tank");

// The row numbers written out in the tests come from the order built here. Row 0 is the caption,
// then EnableIn 1, EnableOut 2, Speed 3, Flag 4, Data 5, Arr 6 and the new row 7. In the local
// tags Count is 1, Temp 2, Buf 3, T1 4 and the new row 5. A member added in the middle shifts the
// literals 3, 4 and 5 used throughout.
TypeTables tankTables()
{
    using deffixture::par;
    using deffixture::tag;
    TypeTables t;
    AOIDefnRow d;
    d[defnfield::Name] = kAoi;
    t.AOIDefns.appendRows({d});
    const QString in = QStringLiteral("Input"), out = QStringLiteral("Output"), io = QStringLiteral("InOut");
    // The two built-ins come first because the move tests treat rows 1 and 2 as fixed. The others
    // cover an input, an output and two InOut members that can be opened: Data by its TIMER type,
    // Arr by its four elements.
    t.AOIPars.appendRows({
        par(kAoi, QStringLiteral("EnableIn"), QStringLiteral("BOOL"), in),
        par(kAoi, QStringLiteral("EnableOut"), QStringLiteral("BOOL"), out),
        par(kAoi, QStringLiteral("Speed"), QStringLiteral("DINT"), in),
        par(kAoi, QStringLiteral("Flag"), QStringLiteral("BOOL"), out),
        par(kAoi, QStringLiteral("Data"), QStringLiteral("TIMER"), io, {}, QString()),
        par(kAoi, QStringLiteral("Arr"), QStringLiteral("DINT"), io, QStringLiteral("4")),
    });
    t.AOITags.appendRows({tag(kAoi, QStringLiteral("Count"), QStringLiteral("DINT")),
                          tag(kAoi, QStringLiteral("Temp"), QStringLiteral("REAL")),
                          tag(kAoi, QStringLiteral("Buf"), QStringLiteral("SINT"), QStringLiteral("8"))});
    // The element rows of Buf carry just an index and a value, no tag name, so their place
    // straight after Buf is what ties them to it. T1 has to be appended after this loop, not
    // before it.
    for (int i = 0; i < 8; ++i) {
        AOITagRow e;
        e[aoitagfield::Index] = QStringLiteral("[%1]").arg(i);
        e[aoitagfield::Value] = QStringLiteral("0");
        t.AOITags.appendRows({e});
    }
    t.AOITags.appendRows({tag(kAoi, QStringLiteral("T1"), QStringLiteral("TIMER"))});
    return t;
}

// Stands in for the cell editors. Nothing is opened on the grid: a request is kept with its
// editor, its text and whether it was typed, and the tests read it back from the list.
struct RecordingEditors : CellEditors {
    std::vector<EditorRequest> opened;
    int hides = 0;
    // The answer to whether the name editor is blank. It starts as blank, so a begun row counts as
    // unnamed until a test says otherwise.
    bool empty = true;
    void open(const EditorRequest &request) override { opened.push_back(request); }
    void hideAll(GridKind) override { ++hides; }
    bool nameEmpty(GridKind) const override { return empty; }
};

// Stands in for the commands behind the menus. With nothing in the set no command is provided and
// its menu items stay greyed. A run is logged but changes no row, so row counts taken around a
// command must stay equal.
struct RecordingCommands : DefinitionCommands {
    std::set<GridCommand> offered;
    std::vector<std::pair<GridCommand, int>> ran;
    bool provides(GridCommand command, GridKind) const override { return offered.count(command) > 0; }
    void run(GridCommand command, GridKind, int col) override { ran.emplace_back(command, col); }
};

// One grid with its controller, wired as the window wires it.
struct Rig {
    // The lambdas below and the editors pointer hold the address of this Rig, so it must stay
    // where it was built. The tables and the state are held by reference or pointer as well and
    // have to outlive it. The case tables therefore carry Rig pointers.
    Rig(const GridProfile &profile, GridEditingState &state, TypeTables &types) : controller(profile, grid, state)
    {
        const bool pars = profile.kind == GridKind::Parameters;
        pars ? SetupParGrid(grid, 760) : SetupLTGrid(grid, 760);
        pars ? FillParGrid(grid, types, kAoi) : FillLTGrid(grid, types, kAoi);
        grid.show();
        controller.setEditors(&editors);
        GridView view;
        // The button states are overwritten by a later call, so a test sees the last one. Context
        // names and change marks pile up, which lets a test count them or look at the newest.
        view.moveButtons = [this](bool up, bool down) { buttons = {up, down}; };
        view.editMenuState = [this](const QString &c) { contexts.push_back(c); };
        view.markChanged = [this](bool par) { marks.push_back(par); };
        controller.setView(view);
        // The controller sees the press before the code that handles the plus pictures, the same
        // order for both grids. The MemberGrid is put together anew for the event; what lasts from
        // a press to the following click is the plusMinus flag of the Rig.
        QObject::connect(&grid, &FlexGrid::MouseDown, [this, &types](int b, int s, int x, int y) {
            controller.MouseDown(b, s, x, y);
            MemberGrid g{grid, *controller.profile().traits, plusMinus, {}, &types, kAoi};
            MemberRowsMouseDown(g, b, s, x, y);
        });
        QObject::connect(&grid, &FlexGrid::MouseMove,
                         [this](int b, int s, int x, int y) { controller.MouseMove(b, s, x, y); });
        QObject::connect(&grid, &FlexGrid::MouseUp,
                         [this](int b, int s, int x, int y) { controller.MouseUp(b, s, x, y); });
        QObject::connect(&grid, &FlexGrid::Click, [this, &types] {
            MemberGrid g{grid, *controller.profile().traits, plusMinus, {}, &types, kAoi};
            MemberRowsClick(g);
        });
        QObject::connect(&grid, &FlexGrid::DblClick, [this] { controller.DblClick(); });
        // Kept for open(), which builds its own MemberGrid outside the signal handlers.
        m_types = &types;
    }

    // The point inside a cell, in viewport pixels. Positions and widths are divided by 15, and a
    // width over 30 is half of that, so x falls mid-column: a column of width 600 is 40 pixels
    // wide and is hit 20 from its left. A hidden column of width 0 still gets an offset of 2. Row
    // and column positions follow the scrolling, so the same row gives another point once the grid
    // has scrolled.
    QPoint at(int row, int col) const
    {
        return {grid.ColPos(col) / 15 + std::max(2, grid.ColWidth(col) / 30), grid.RowPos(row) / 15 + 9};
    }
    void press(int row, int col, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        QTest::mousePress(grid.viewport(), b, m, at(row, col));
    }
    void release(int row, int col, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(grid.viewport(), b, {}, at(row, col));
    }
    // The modifiers travel with the press alone and the release is sent without any. A Shift-click
    // therefore has to be recognised when the button goes down.
    void click(int row, int col, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        press(row, col, b, m);
        release(row, col, b);
    }
    // Built by hand so that the left button is listed as held while no button is named as changed,
    // which is what a move within a drag looks like. sendEvent delivers at once, so the handlers
    // have run when this returns.
    void moveTo(int row, int col)
    {
        QMouseEvent move(QEvent::MouseMove, at(row, col), grid.viewport()->mapToGlobal(at(row, col)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(grid.viewport(), &move);
    }
    // Opens a closed row as a click on its plus picture does.
    void open(int row)
    {
        MemberGrid g{grid, *controller.profile().traits, plusMinus, {}, m_types, kAoi};
        grid.setRow(row);
        // The flag is raised after g is built, so the open works only as long as MemberGrid refers
        // to plusMinus and holds no copy of it. It stands for the press that would have found the
        // pointer on the picture.
        plusMinus = true;
        MemberRowsClick(g);
    }
    // KeyDown takes the code by reference and may set it to 0, hence the local copy. The result is
    // dropped here; tests that care whether the key was used up call KeyDown themselves.
    void key(int code)
    {
        int k = code;
        controller.KeyDown(k, 0);
    }
    // Returns the code as KeyPress left it: 0 means the controller used the key up, as it does for
    // Tab and Enter.
    int type(QChar c, bool shift = false)
    {
        int a = c.unicode();
        controller.KeyPress(a, shift);
        return a;
    }
    // The colour can be read for the current cell only, so the cell is made current for a moment
    // and the old one put back. InternalMove is raised meanwhile so that the controller does not
    // take these moves for the user's. It ends as false whatever it was before, so do not call
    // this where the flag must stay raised.
    int back(int row, int col)
    {
        const int r = grid.Row(), c = grid.Col();
        controller.state().InternalMove = true;
        grid.setRow(row);
        grid.setCol(col);
        const int colour = grid.CellBackColor();
        grid.setRow(r);
        grid.setCol(c);
        controller.state().InternalMove = false;
        return colour;
    }
    // The names in grid order without the caption row and the new row. Members of an open row are
    // listed too, so opening Arr adds "Arr[0]" to "Arr[3]" after it. Column 1 is the name in both
    // grids.
    QStringList names() const
    {
        QStringList out;
        for (int r = 1; r < grid.Rows() - 1; ++r)
            out << grid.TextMatrix(r, 1).trimmed();
        return out;
    }
    // The first row showing this name, or -1. Ask again after a row was opened, closed or moved:
    // with everything closed "Arr" is row 6, but it slides down as soon as Data above it is
    // opened.
    int name(const QString &n) const
    {
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 1).trimmed() == n)
                return r;
        return -1;
    }

    // The grid has to stay declared ahead of the controller: members are built in this order and
    // the controller's constructor is given the grid.
    FlexGrid grid;
    MemberGridController controller;
    RecordingEditors editors;
    // Starts with both buttons on, so an expected (false, false) can come only from a call of the
    // controller.
    std::pair<bool, bool> buttons{true, true};
    QStringList contexts;
    std::vector<bool> marks;
    // Shared by the MouseDown and Click handlers: what the press notes about the plus picture is
    // what the click then acts on.
    bool plusMinus = false;
    TypeTables *m_types = nullptr;
};

class MemberGridTest : public ::testing::Test {
protected:
    // The tables and the state come before the two Rigs in the class because both constructors are
    // handed references to them and fill their grids right away.
    MemberGridTest() : types(tankTables()), pars(kParametersProfile, state, types), lts(kLocalTagsProfile, state, types)
    {
    }
    ScriptedDialogs dialogs;
    ScriptedPopupPresenter menus;
    TypeTables types;
    // One state serves both grids, so a selection or a begun row left behind by one Rig is still
    // there when the next case turns to the other. Tests that loop over both clear it or finish
    // the row first.
    GridEditingState state;
    Rig pars;
    Rig lts;
};

// ---- Selection ------------------------------------------------------------

TEST_F(MemberGridTest, ColumnHeaderPaintsTheColumnAndTheClearGivesTheLooksBack)
{
    // The last row is the new row; the column mark has to reach it as well.
    const int last = pars.grid.Rows() - 1;
    pars.click(0, parcol::Usage);
    EXPECT_TRUE(state.ColMarked);
    for (int r = 1; r <= last; ++r)
        EXPECT_EQ(pars.back(r, parcol::Usage), kBlack) << r;
    EXPECT_EQ(pars.contexts.back(), "SelCol");
    pars.controller.ClearHighlight();
    EXPECT_FALSE(state.ColMarked);
    // The clear cannot paint one colour over the column. Within Usage the cell of EnableIn goes
    // back to grey and that of Speed to white.
    EXPECT_EQ(pars.back(1, parcol::Usage), kReadOnlyGrey) << "EnableIn's usage stays locked";
    EXPECT_EQ(pars.back(3, parcol::Usage), kWhite);
}

TEST_F(MemberGridTest, CornerPaintsEverythingAndTheClearRepaintsHeaders)
{
    // The local tags run with the state the parameters left, so the clear at the end of the first
    // pass is needed for the second.
    for (Rig *rig : {&pars, &lts}) {
        const int lastCol = rig->controller.profile().lastCol;
        rig->click(0, 0);
        EXPECT_TRUE(state.AllMarked);
        EXPECT_EQ(rig->back(0, lastCol), kBlack);
        EXPECT_EQ(rig->back(rig->grid.Rows() - 1, 0), kBlack);
        rig->controller.ClearHighlight();
        EXPECT_EQ(rig->back(0, lastCol), kHeaderGrey);
        EXPECT_EQ(rig->back(2, 0), kHeaderGrey);
        // Row 2 is EnableOut in the parameters, where column 2 is locked, but the plain tag Temp
        // in the local tags.
        EXPECT_EQ(rig->back(2, 2), rig == &pars ? kReadOnlyGrey : kWhite);
    }
}

TEST_F(MemberGridTest, RowHeaderClickThenShiftClickMakesABlock)
{
    struct Case {
        const char *label;
        Rig *rig;
        int anchor, other;
        std::vector<int> rows;
    };
    // The block is the same whichever end was clicked first: anchor 5 and then Shift on 3 still
    // gives 3, 4, 5 in ascending order.
    const std::vector<Case> cases{{"pars down", &pars, 3, 5, {3, 4, 5}},
                                  {"pars up", &pars, 5, 3, {3, 4, 5}},
                                  {"local tags", &lts, 1, 2, {1, 2}}};
    for (const Case &c : cases) {
        // Without the clear the second case would press row 5 while it is still marked from the
        // first, and a press on a marked row starts a move drag instead of setting a new anchor.
        c.rig->controller.ClearHighlight();
        c.rig->click(c.anchor, 0);
        EXPECT_TRUE(state.RowBlockSel) << c.label;
        EXPECT_EQ(state.SelRows, std::vector<int>{c.anchor}) << c.label;
        c.rig->click(c.other, 0, Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_EQ(state.SelRows, c.rows) << c.label;
        for (int r : c.rows)
            EXPECT_EQ(c.rig->back(r, 0), kBlack) << c.label << r;
        EXPECT_EQ(c.rig->back(c.other, 1), kWhite) << c.label << ": the clicked row's name shows as current";
        EXPECT_EQ(c.rig->contexts.back(), "SelRow") << c.label;
    }
}

TEST_F(MemberGridTest, MoveButtonsFollowTheRowPressed)
{
    struct Case {
        int row;
        bool up, down;
    };
    // Arr is row 6, the last parameter, and the new row below it is 7. The buttons are judged by
    // the row alone: EnableOut gets both although a move leaves it in place.
    const int arr = pars.name("Arr");
    // Move Up but on the first row, Move Down but on the last parameter row,
    // neither on the new row; a press that then moves nothing says why.
    for (const Case &c : std::vector<Case>{{1, false, true}, {2, true, true}, {3, true, true}, {4, true, true},
                                           {arr, true, false}, {pars.grid.Rows() - 1, false, false}}) {
        pars.click(c.row, 0);
        EXPECT_EQ(pars.buttons, std::make_pair(c.up, c.down)) << c.row;
    }
    pars.click(3, parcol::DataType);
    EXPECT_EQ(pars.buttons, std::make_pair(false, false)) << "a body cell disables both";
    EXPECT_EQ(pars.contexts.back(), "MSFG1");
    lts.click(1, ltcol::DataType);
    EXPECT_EQ(lts.contexts.back(), "MSFG2");
}

// ---- Menus ------------------------------------------------------------------

TEST_F(MemberGridTest, CellMenuStatesByRowKindAndMenuType)
{
    RecordingCommands commands;
    // Delete and the other commands are left out on purpose of this table: it looks at Cut, Copy
    // and Paste, and with all three provided their state depends on the row alone.
    commands.offered = {GridCommand::Cut, GridCommand::Copy, GridCommand::Paste};
    pars.controller.setCommands(&commands);
    lts.controller.setCommands(&commands);
    struct Case {
        Rig *rig;
        int row, col;
        bool cut, copy, paste;
        QString menuType;
    };
    // A value that none of the cases expects, so the first one passes only if the click itself
    // records the cell's column. It also shows that the items do not depend on the menu used
    // before.
    state.MenuType = "Col0";
    const std::vector<Case> cases{
        {&pars, pars.grid.Rows() - 1, parcol::Default, false, false, true, "Cell4"},
        // By the kind of the row under the pointer: EnableIn offers none of
        // the three, any other parameter Cut and Copy but no Paste.
        {&pars, 1, parcol::Name, false, false, false, "Cell1"},
        {&pars, 3, parcol::Default, true, true, false, "Cell4"},
        {&pars, 3, parcol::Req, true, true, false, "Cell4"}, // Req keeps the last value
        {&pars, pars.grid.Rows() - 1, parcol::Name, false, false, true, "Cell1"},
        {&lts, 1, ltcol::DataType, true, true, false, "Cell2"},
        {&lts, lts.grid.Rows() - 1, ltcol::Name, false, false, true, "Cell1"},
    };
    for (const Case &c : cases) {
        menus.dismiss();
        c.rig->click(c.row, c.col, Qt::RightButton);
        ASSERT_FALSE(menus.shown().empty());
        const auto &shown = menus.shown().back();
        // Positions count separators. Cut, Copy and Paste stand side by side in both menus, from 5
        // in the parameters' and from 3 in the local tags', which has two entries fewer ahead of
        // them.
        const int cut = c.rig == &pars ? 5 : 3;
        EXPECT_EQ(shown.enabled[std::size_t(cut)], c.cut) << c.row << "," << c.col;
        EXPECT_EQ(shown.enabled[std::size_t(cut + 1)], c.copy) << c.row << "," << c.col;
        EXPECT_EQ(shown.enabled[std::size_t(cut + 2)], c.paste) << c.row << "," << c.col;
        EXPECT_EQ(state.MenuType, c.menuType) << c.row << "," << c.col;
    }
    EXPECT_TRUE(pars.editors.opened.empty()) << "a right release opens no editor";
}

// The menu of a data cell names its row, and the press on the cell ended
// any selection: Cut, Copy and Delete act on that row rather than on none
// (a Copy of no row emptied the clipboard without a word).
TEST_F(MemberGridTest, RowMenuItemsWithNothingSelectedActOnTheMenusRow)
{
    RecordingCommands commands;
    commands.offered = {GridCommand::Cut, GridCommand::Copy, GridCommand::Paste, GridCommand::Delete};
    struct Case {
        Rig *rig;
        int item;
        GridCommand command;
    };
    // The items are given by position: 5, 6 and 10 are Cut, Copy and Delete in the parameters'
    // menu, 4 is Copy in the local tags'.
    for (const Case c : {Case{&pars, 5, GridCommand::Cut}, Case{&pars, 6, GridCommand::Copy},
                         Case{&pars, 10, GridCommand::Delete}, Case{&lts, 4, GridCommand::Copy}}) {
        SCOPED_TRACE(int(c.command));
        c.rig->controller.setCommands(&commands);
        commands.ran.clear();
        // Row 3 is Speed in one grid and Buf in the other. Neither is a built-in, so the items are
        // enabled there.
        const int row = 3;
        // The case before left row 3 selected. The clear makes sure that the row found selected
        // below was picked by this menu.
        c.rig->controller.ClearHighlight();
        // The pick has to be scripted before the click, because the menu is shown and answered
        // while the release is being handled.
        menus.choose(c.item);
        c.rig->click(row, 1, Qt::RightButton);
        ASSERT_EQ(commands.ran.size(), 1u);
        EXPECT_EQ(commands.ran[0].first, c.command);
        // Exactly the row of the menu is selected afterwards; its neighbours and the built-ins are
        // not.
        for (int r = 1; r < c.rig->grid.Rows() - 1; ++r)
            EXPECT_EQ(c.rig->controller.rowSelected(r), r == row) << "row " << r;
    }
}

TEST_F(MemberGridTest, LaterCommandsStayDisabledUntilProvided)
{
    // No commands object was set on this controller, so whatever is enabled is what the controller
    // can do by itself.
    menus.dismiss();
    pars.click(3, parcol::Name, Qt::RightButton);
    const auto &shown = menus.shown().back();
    EXPECT_EQ(shown.menu, "menu_AOIPars");
    EXPECT_EQ(shown.captions[0], "Insert Parameter\tIns");
    // Separators count as positions; only Insert Parameter can be chosen.
    EXPECT_EQ(shown.enabled, (std::vector<bool>{true, true, false, false, true, false, false, false, false, true,
                                                false}));
}

TEST_F(MemberGridTest, RowHeaderMenuNamesTheRowAndRecordsItsArea)
{
    pars.open(pars.name("Arr"));
    // Arr[0] is the row below Arr, so two below is Arr[1], the name the caption must quote.
    const int member = pars.name("Arr") + 2;
    menus.dismiss();
    // A release without a press is enough: the release brings up the menu, and it also selects the
    // row the menu is for.
    pars.release(member, 0, Qt::RightButton);
    const auto &shown = menus.shown().back();
    EXPECT_EQ(shown.captions[2], "Go to Cross Reference for \"Arr[1]\"\tCtrl+E");
    EXPECT_EQ(state.MenuType, "Col0");
    EXPECT_TRUE(pars.controller.rowSelected(member));
}

TEST_F(MemberGridTest, ColumnMenusByHeaderWithToggleChecks)
{
    // Hidden before any menu is built, so that the check marks can be seen to follow the column
    // widths.
    pars.grid.setColWidth(parcol::Style, 0);
    struct Case {
        Rig *rig;
        int col;
        QString menu;
        QStringList firstCaptions;
        bool sorts; // the parameters keep their order: only Local Tags sort
    };
    const std::vector<Case> cases{
        {&pars, parcol::Usage, "menu_AOIUsage", {"Auto Layout", "-", "Sort Column", "Hide Column"}, false},
        {&pars, parcol::Vis, "menu_AOIReqVis", {"Check All", "Uncheck All", "-", "Sort Column", "Hide Column"}, false},
        {&pars, parcol::Name, "menu_AOITopPar", {"Sort Column", "Hide Column"}, false},
        {&lts, ltcol::Name, "menu_AOITopLT", {"Sort Column", "Hide Column"}, true},
    };
    for (const Case &c : cases) {
        menus.dismiss();
        c.rig->click(0, c.col, Qt::RightButton);
        const auto &shown = menus.shown().back();
        EXPECT_EQ(shown.menu, c.menu);
        EXPECT_EQ(shown.captions.mid(0, c.firstCaptions.size()), c.firstCaptions);
        // menuFor builds the menu without showing it, which allows the enabled state to be read
        // apart from the pick that follows.
        const platform::PopupMenu menu = c.rig->controller.menuFor(0, c.col);
        // Sort Column sits at a different position in the menus: 2 for Usage, 3 for Vis and 0 for
        // the name columns.
        const int sort = int(c.firstCaptions.indexOf(QStringLiteral("Sort Column")));
        // Only the local tags sort: the parameters' entry is greyed, and a
        // pick of it that still arrives leaves the order and shows nothing.
        EXPECT_EQ(menu.item(sort)->enabled, c.sorts) << c.menu.toStdString();
        const QStringList before = c.rig->names();
        menus.choose(sort);
        c.rig->click(0, c.col, Qt::RightButton);
        dialogs.verifyAllShown();
        // In the fixture the tags stand as Count, Temp, Buf, T1, which is no sorted order, so a
        // sort that ran is bound to change the list.
        if (c.sorts) {
            EXPECT_NE(c.rig->names(), before) << c.menu.toStdString();
        } else {
            EXPECT_EQ(c.rig->names(), before) << c.menu.toStdString();
        }
    }
    const platform::PopupMenu menu = pars.controller.menuFor(0, parcol::Usage);
    // The submenu lists the columns that can be shown or hidden. Entry 0 is checked as its column
    // is visible, entry 4 is Style with width 0 and entry 5 is Req.
    const platform::PopupMenu *toggle = menu.find("mnuAOIUsageToggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->item(0)->checked);
    EXPECT_FALSE(toggle->item(4)->checked) << "Style is hidden";
    EXPECT_TRUE(toggle->item(5)->enabled) << "Req hides here";
    const platform::PopupMenu lt = lts.controller.menuFor(0, ltcol::Default);
    EXPECT_FALSE(lt.item(0)->enabled) << "the Default column never sorts";
    EXPECT_TRUE(lts.controller.menuFor(0, ltcol::Name).item(0)->enabled);
}

TEST_F(MemberGridTest, InsertParameterFromTheMenuAndEscapeTakesItOut)
{
    const QStringList before = pars.names();
    // Position 0 is Insert Parameter. The row goes in above the one clicked, so the new parameter
    // takes row 4 and Flag moves to 5.
    menus.choose(0);
    pars.click(4, parcol::Name, Qt::RightButton);
    // The caption and the new row are taken off the count: six parameters in nine rows would not
    // do, it has to be 9 - 2 = 7.
    EXPECT_EQ(pars.grid.Rows() - 2, before.size() + 1);
    EXPECT_EQ(pars.grid.TextMatrix(4, parcol::Usage), "Input");
    EXPECT_EQ(pars.grid.TextMatrix(4, parcol::DataType), "DINT");
    EXPECT_EQ(pars.grid.TextMatrix(4, parcol::Default), "0");
    EXPECT_EQ(pars.grid.TextMatrix(4, parcol::Style), "Decimal");
    EXPECT_EQ(pars.grid.TextMatrix(4, parcol::State), "1C");
    EXPECT_EQ(pars.grid.Col(), parcol::Name);
    EXPECT_TRUE(state.NewNamePending && state.NewRowBegun);
    // Escape takes the inserted row out again and clears both flags, which leaves the order as it
    // was before the menu.
    pars.key(platform::keys::Escape);
    EXPECT_EQ(pars.names(), before);
    EXPECT_FALSE(state.NewNamePending || state.NewRowBegun);
}

TEST_F(MemberGridTest, KeysTheRowMenusShowRunTheirItems)
{
    using platform::keys::CtrlMask;
    RecordingCommands commands;
    // All the commands are provided here, so an item that does not run was stopped by its row and
    // not by a missing command.
    commands.offered = {GridCommand::CrossReference, GridCommand::GoTo, GridCommand::Cut,
                        GridCommand::Copy,           GridCommand::Paste, GridCommand::Delete};
    pars.controller.setCommands(&commands);
    lts.controller.setCommands(&commands);
    struct Case {
        const char *label;
        Rig *rig;
        int row; // -1: the new row
        int key, shift;
        std::optional<GridCommand> ran; // none: the item is greyed there
    };
    const int speed = pars.name("Speed"), count = lts.name("Count");
    // The key is not bound to the cell menu's state in one case: Ctrl+V pastes on Speed too, where
    // the cell menu greys Paste. On EnableIn Copy is refused by both.
    const std::vector<Case> cases{
        {"par Del", &pars, speed, platform::keys::Delete, 0, GridCommand::Delete},
        {"par Ctrl+X", &pars, speed, 'X', CtrlMask, GridCommand::Cut},
        {"par Ctrl+C", &pars, speed, 'C', CtrlMask, GridCommand::Copy},
        {"par Ctrl+E", &pars, speed, 'E', CtrlMask, GridCommand::CrossReference},
        {"par Ctrl+G", &pars, speed, 'G', CtrlMask, GridCommand::GoTo},
        {"par Ctrl+V on the new row", &pars, -1, 'V', CtrlMask, GridCommand::Paste},
        {"par Ctrl+V on a member", &pars, speed, 'V', CtrlMask, GridCommand::Paste},
        {"par Ctrl+C on EnableIn", &pars, 1, 'C', CtrlMask, std::nullopt},
        {"lt Del", &lts, count, platform::keys::Delete, 0, GridCommand::Delete},
        {"lt Ctrl+X", &lts, count, 'X', CtrlMask, GridCommand::Cut},
        {"lt Ctrl+C", &lts, count, 'C', CtrlMask, GridCommand::Copy},
        {"lt Ctrl+E", &lts, count, 'E', CtrlMask, GridCommand::CrossReference},
        {"lt Ctrl+G", &lts, count, 'G', CtrlMask, GridCommand::GoTo},
        {"lt Ctrl+V on the new row", &lts, -1, 'V', CtrlMask, GridCommand::Paste},
    };
    for (const Case &c : cases) {
        Rig &rig = *c.rig;
        commands.ran.clear();
        const int row = c.row < 0 ? rig.grid.Rows() - 1 : c.row;
        const int rows = rig.grid.Rows();
        rig.grid.setRow(row);
        rig.grid.setCol(1);
        // KeyDown sets the code to 0 once it has dealt with the key, and it does so for the greyed
        // item on EnableIn as well.
        int key = c.key;
        rig.controller.KeyDown(key, c.shift);
        EXPECT_EQ(key, 0) << c.label << ": the grid does not move on the key";
        // A Ctrl+letter then arrives as its control character.
        if (c.shift == CtrlMask) {
            // Ctrl+X arrives as 'X' - 'A' + 1 = 88 - 65 + 1 = 24. KeyPress has to swallow it,
            // since on the new row a character reaching the typing code could begin a member.
            int ascii = c.key - 'A' + 1;
            rig.controller.KeyPress(ascii, false);
            EXPECT_EQ(ascii, 0) << c.label;
        }
        EXPECT_EQ(rig.grid.Rows(), rows) << c.label << ": no member is begun on the new row";
        EXPECT_FALSE(state.NewRowBegun) << c.label;
        if (c.ran) {
            ASSERT_EQ(commands.ran.size(), 1u) << c.label;
            EXPECT_EQ(commands.ran[0].first, *c.ran) << c.label;
            // A key has no pointer position, so the row for the command is taken from the current
            // cell.
            EXPECT_EQ(rig.controller.menuRow(), row) << c.label << ": the command acts on the current row";
        } else {
            EXPECT_TRUE(commands.ran.empty()) << c.label;
        }
    }
    // Ins inserts a parameter above the current row, as the menu's item does.
    const QStringList before = pars.names();
    // Speed is row 3. The inserted parameter takes that row, which is why the usage is read there,
    // and Speed moves to 4.
    pars.grid.setRow(speed);
    int ins = platform::keys::Insert;
    pars.controller.KeyDown(ins, 0);
    EXPECT_EQ(pars.names().size(), before.size() + 1);
    EXPECT_EQ(pars.grid.TextMatrix(speed, parcol::Usage), "Input");
    EXPECT_TRUE(state.NewNamePending);
}

// ---- The begun row and the keys ---------------------------------------------

TEST_F(MemberGridTest, TypingOnTheNewRowBeginsAMember)
{
    struct Case {
        const char *label;
        Rig *rig;
        int col;
        QChar typed;
        bool begun, marked;
        std::optional<CellEditor> editor;
    };
    // Beginning a row, marking a change and opening an editor are separate outcomes. A minus in
    // Default or a space in Name begins the row but neither marks nor opens anything, while '#' in
    // Default does not even begin one.
    const std::vector<Case> cases{
        {"par name", &pars, parcol::Name, 'S', true, true, CellEditor::Name},
        {"par default", &pars, parcol::Default, '5', true, true, CellEditor::Default},
        {"par minus", &pars, parcol::Default, '-', true, false, std::nullopt},
        {"par hash", &pars, parcol::Default, '#', false, false, std::nullopt},
        {"lt type", &lts, ltcol::DataType, 'R', true, true, CellEditor::DataType},
        {"lt space", &lts, ltcol::Name, ' ', true, false, std::nullopt},
    };
    for (const Case &c : cases) {
        Rig &rig = *c.rig;
        // Takes out the row begun by the case before. The Escape goes to the grid of the current
        // case, so the table may change grids only after a case that leaves nothing pending, as
        // "par hash" does ahead of "lt type".
        if (state.NewNamePending)
            rig.key(platform::keys::Escape);
        rig.editors.opened.clear();
        rig.marks.clear();
        // Counted after the Escape. With eight rows the new row is 7; the typed character turns
        // row 7 into the begun member and adds a ninth row, number 8, as the next new row.
        const int rows = rig.grid.Rows(), newRow = rows - 1;
        rig.grid.setRow(newRow);
        rig.grid.setCol(c.col);
        (void)rig.type(c.typed);
        const GridTraits &t = *rig.controller.profile().traits;
        EXPECT_EQ(rig.grid.Rows(), c.begun ? rows + 1 : rows) << c.label;
        EXPECT_EQ(state.NewNamePending, c.begun) << c.label;
        EXPECT_EQ(rig.marks.size(), c.marked ? 1U : 0U) << c.label;
        if (c.begun) {
            EXPECT_EQ(rig.grid.TextMatrix(newRow, t.dataType), "DINT") << c.label;
            EXPECT_EQ(rig.grid.TextMatrix(newRow, t.state), "1C") << c.label;
            EXPECT_EQ(rig.controller.begunRow(), newRow) << c.label;
            // An empty state cell is how the new row is told from a member.
            EXPECT_TRUE(rig.grid.TextMatrix(rig.grid.Rows() - 1, t.state).isEmpty()) << c.label;
            EXPECT_EQ(rig.grid.Row(), newRow) << c.label;
        }
        ASSERT_EQ(rig.editors.opened.size(), c.editor ? 1U : 0U) << c.label;
        if (c.editor) {
            EXPECT_EQ(rig.editors.opened[0].editor, *c.editor) << c.label;
            // A typed character replaces the cell's text: the editor starts with that character
            // and not with the default just filled in.
            EXPECT_EQ(rig.editors.opened[0].text, QString(c.typed)) << c.label;
            EXPECT_TRUE(rig.editors.opened[0].typed) << c.label;
        }
    }
}

TEST_F(MemberGridTest, TypingOnExistingRowsRespectsLockedCells)
{
    pars.open(pars.name("Data"));
    // The first member of the opened TIMER. Its name belongs to the type, so typing there must do
    // nothing.
    const int member = pars.name("Data") + 1;
    struct Case {
        const char *label;
        int row, col;
        bool marked;
        std::optional<CellEditor> editor;
    };
    // EnableIn locks its name and usage but not its description. Typing in the row header, column
    // 0, counts as typing in the name and meets the same lock.
    const std::vector<Case> cases{
        {"built-in description", 1, parcol::Description, true, CellEditor::Description},
        {"built-in usage", 1, parcol::Usage, false, std::nullopt},
        {"built-in name from the row header", 1, 0, false, std::nullopt},
        {"usage opens nothing but marks", 3, parcol::Usage, true, std::nullopt},
        {"row header types the name", 3, 0, true, CellEditor::Name},
        {"member row name", member, parcol::Name, false, std::nullopt},
    };
    for (const Case &c : cases) {
        pars.editors.opened.clear();
        pars.marks.clear();
        const int rows = pars.grid.Rows();
        pars.grid.setRow(c.row);
        pars.grid.setCol(c.col);
        (void)pars.type('k');
        EXPECT_EQ(pars.grid.Rows(), rows) << c.label;
        EXPECT_EQ(pars.marks.size(), c.marked ? 1U : 0U) << c.label;
        ASSERT_EQ(pars.editors.opened.size(), c.editor ? 1U : 0U) << c.label;
        if (c.editor) {
            EXPECT_EQ(pars.editors.opened[0].editor, *c.editor) << c.label;
        }
    }
    EXPECT_EQ(pars.grid.TextMatrix(3, parcol::Name).trimmed(), "Speed") << "the cell keeps its name until a commit";
}

TEST_F(MemberGridTest, EveryBeginTriggerTakesTheNewRowIntoUseOnce)
{
    using T = MemberGridController::BeginTrigger;
    struct Case {
        const char *label;
        T trigger;
        bool namePending, marks;
    };
    // The triggers differ in who deals with the name and the mark. With Typing beginRow leaves the
    // name pending and does not mark; a mark, if any, comes from the typing code, as the minus
    // case above shows.
    const std::vector<Case> cases{{"usage or style choice", T::ListChoice, false, true},
                                  {"type or default entry", T::TypeOrDefault, false, true},
                                  {"dimensions dialog", T::DimensionsDialog, false, true},
                                  {"typing", T::Typing, true, false}};
    for (Rig *rig : {&pars, &lts})
        for (const Case &c : cases) {
            // The row begun by the case before is never taken out, so a new Rig gives this one a
            // grid with a single new row.
            Rig fresh(rig->controller.profile(), state, types);
            // The state is shared with the earlier Rigs, and their begun row would otherwise still
            // count as open.
            state.NewRowBegun = state.NewNamePending = false;
            const int rows = fresh.grid.Rows(), begun = rows - 1;
            fresh.grid.setRow(begun);
            fresh.controller.beginRow(c.trigger);
            const GridTraits &t = *fresh.controller.profile().traits;
            EXPECT_EQ(fresh.grid.Rows(), rows + 1) << c.label;
            EXPECT_EQ(fresh.controller.begunRow(), begun) << c.label;
            EXPECT_EQ(fresh.grid.Row(), begun) << c.label;
            EXPECT_TRUE(state.NewRowBegun) << c.label;
            EXPECT_EQ(state.NewNamePending, c.namePending) << c.label;
            EXPECT_EQ(fresh.marks.size(), c.marks ? 1U : 0U) << c.label;
            EXPECT_EQ(fresh.grid.TextMatrix(begun, t.style), "Decimal") << c.label;
            // The local tags have no Usage column and their traits say so with a negative index,
            // which must not reach TextMatrix.
            if (t.usage >= 0) {
                EXPECT_EQ(fresh.grid.TextMatrix(begun, t.usage), "Input") << c.label;
            }
            // CellPicture, like the colour, belongs to the current cell, so the name cell is made
            // current first.
            fresh.grid.setRow(begun);
            fresh.grid.setCol(t.name);
            EXPECT_FALSE(fresh.grid.CellPicture().isNull()) << c.label << ": the closed plus";
            EXPECT_TRUE(fresh.grid.TextMatrix(rows, t.state).isEmpty()) << c.label << ": one fresh new row";
            EXPECT_TRUE(fresh.editors.opened.empty()) << c.label;
        }
}

TEST_F(MemberGridTest, EscapeRemovesTheBegunRowWhereverTheCurrentCellWent)
{
    for (Rig *rig : {&pars, &lts}) {
        const QStringList before = rig->names();
        rig->grid.setRow(rig->grid.Rows() - 1);
        rig->grid.setCol(1);
        (void)rig->type('x');
        const int rows = rig->grid.Rows();
        // Both the current row and the clicked row now point at row 2. Escape has to go by the
        // remembered begun row, or it would remove a real member.
        rig->grid.setRow(2); // the student went elsewhere
        state.ClickRow = 2;
        rig->key(platform::keys::Escape);
        EXPECT_EQ(rig->grid.Rows(), rows - 1);
        EXPECT_EQ(rig->names(), before);
        EXPECT_FALSE(state.NewNamePending);
        EXPECT_FALSE(state.NewRowBegun);
        const int stillRows = rig->grid.Rows();
        // With no begun row a second Escape must leave the grid alone and not take the last
        // member.
        rig->key(platform::keys::Escape);
        EXPECT_EQ(rig->grid.Rows(), stillRows) << "nothing begun: Escape removes nothing";
    }
}

TEST_F(MemberGridTest, LeavingAnUnnamedBegunRowIsRefusedInBothGrids)
{
    for (Rig *rig : {&pars, &lts}) {
        rig->grid.setRow(rig->grid.Rows() - 1);
        rig->grid.setCol(1);
        (void)rig->type('x');
        rig->editors.opened.clear();
        // The box is announced before LostFocus is called, because the message is shown and
        // answered inside that call.
        dialogs.expectBox("Varnholt", "Failed to create a new tag. Tag name is empty.");
        rig->editors.empty = true;
        // False means that the grid may not be left. The name editor is opened again so that the
        // user can go on typing.
        EXPECT_FALSE(rig->controller.LostFocus());
        ASSERT_EQ(rig->editors.opened.size(), 1U);
        EXPECT_EQ(rig->editors.opened[0].editor, CellEditor::Name);
        rig->editors.empty = false;
        EXPECT_TRUE(rig->controller.LostFocus());
        // Once the row is named it is an ordinary member; 0 is begunRow's value for none, which
        // works because row 0 is the caption. This also frees the shared state for the second
        // grid.
        rig->controller.begunRowNamed();
        EXPECT_FALSE(state.NewNamePending);
        EXPECT_EQ(rig->controller.begunRow(), 0);
        dialogs.verifyAllShown();
    }
}

TEST_F(MemberGridTest, TabAndShiftTabWrapAtBothEnds)
{
    for (Rig *rig : {&pars, &lts}) {
        const int lastCol = rig->controller.profile().lastCol, last = rig->grid.Rows() - 1;
        // The far end is the last column of the new row. Tab goes from there to row 1, column 1,
        // as the row header in column 0 takes no part, and Shift+Tab goes straight back.
        rig->grid.setRow(last);
        rig->grid.setCol(lastCol);
        EXPECT_EQ(rig->type('\t'), 0);
        EXPECT_EQ(rig->grid.Row(), 1);
        EXPECT_EQ(rig->grid.Col(), 1);
        (void)rig->type('\t', true);
        EXPECT_EQ(rig->grid.Row(), last);
        EXPECT_EQ(rig->grid.Col(), lastCol);
        // Within the grid Tab steps over the end of a row: from the last column of row 2 to column
        // 1 of row 3.
        rig->grid.setRow(2);
        rig->grid.setCol(lastCol);
        (void)rig->type('\t');
        EXPECT_EQ(rig->grid.Row(), 3);
        EXPECT_EQ(rig->grid.Col(), 1);
        (void)rig->type('\t', true);
        EXPECT_EQ(rig->grid.Row(), 2);
        EXPECT_EQ(rig->grid.Col(), lastCol);
        rig->grid.setRow(last);
        EXPECT_EQ(rig->type('\r'), 0);
        EXPECT_EQ(rig->grid.Row(), last) << "Enter on the new row stays";
    }
}

TEST_F(MemberGridTest, F2OpensTheEditableColumnsOnly)
{
    struct Case {
        int row, col;
        std::optional<CellEditor> editor;
    };
    // F2 opens less than typing does: Description has an editor when typed in but none on F2. The
    // Default of Data is closed too, since it is an InOut parameter of type TIMER.
    for (const Case &c : std::vector<Case>{{3, parcol::Name, CellEditor::Name},
                                           {3, parcol::DataType, CellEditor::DataType},
                                           {3, parcol::Default, CellEditor::Default},
                                           {3, parcol::Usage, std::nullopt},
                                           {3, parcol::Description, std::nullopt},
                                           {1, parcol::Name, std::nullopt}, // EnableIn's name is locked
                                           {pars.name("Data"), parcol::Default, std::nullopt}}) {
        pars.editors.opened.clear();
        pars.grid.setRow(c.row);
        pars.grid.setCol(c.col);
        // The key codes run on, so F1 + 1 is F2.
        pars.key(platform::keys::F1 + 1);
        ASSERT_EQ(pars.editors.opened.size(), c.editor ? 1U : 0U) << c.row << "," << c.col;
        if (c.editor) {
            EXPECT_EQ(pars.editors.opened[0].editor, *c.editor);
            // F2 edits what is there, so the editor gets the cell's present text where typing
            // would hand it the new character.
            EXPECT_EQ(pars.editors.opened[0].text, pars.grid.TextMatrix(c.row, c.col).trimmed());
        }
    }
    pars.key(platform::keys::F1);
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, "/ru5000/About_Add_on_Instructions.htm");
}

TEST_F(MemberGridTest, SpaceTicksReqAndLocksVisOfInputsAndOutputs)
{
    bool busy = false;
    const int speed = pars.name("Speed"), data = pars.name("Data");
    pars.grid.setRow(speed);
    pars.grid.setCol(parcol::Req);
    (void)pars.type(' ');
    // One Space on Req does three things: it ticks Req, ticks Vis along with it and locks Vis in
    // grey, because a required parameter has to be visible.
    EXPECT_TRUE(isCheckOn(pars.grid, speed, parcol::Req, busy));
    EXPECT_TRUE(isCheckOn(pars.grid, speed, parcol::Vis, busy));
    EXPECT_EQ(pars.back(speed, parcol::Vis), kReadOnlyGrey);
    // Vis was repainted through the current cell's looks, yet the cursor has to be back on Req, or
    // the next Space would land elsewhere.
    EXPECT_EQ(pars.grid.Col(), parcol::Req);
    (void)pars.type(' ');
    EXPECT_FALSE(isCheckOn(pars.grid, speed, parcol::Req, busy));
    EXPECT_TRUE(isCheckOn(pars.grid, speed, parcol::Vis, busy)) << "Vis stays ticked";
    EXPECT_EQ(pars.back(speed, parcol::Vis), kWhite);
    EXPECT_EQ(pars.marks.size(), 2U);
    pars.grid.setRow(data);
    (void)pars.type(' ');
    EXPECT_FALSE(isCheckOn(pars.grid, data, parcol::Req, busy)) << "InOut Req is locked";
    pars.grid.setRow(1);
    (void)pars.type(' ');
    // Still the two marks from Speed: a Space on a locked box changes nothing and so reports
    // nothing.
    EXPECT_EQ(pars.marks.size(), 2U);
    // A left release toggles as Space does.
    pars.click(speed, parcol::Vis);
    EXPECT_FALSE(isCheckOn(pars.grid, speed, parcol::Vis, busy));
}

TEST_F(MemberGridTest, HiddenReqAndVisKeepTheirTicksAsTextAndComeBack)
{
    bool busy = false;
    const int speed = pars.name("Speed");
    pars.grid.setRow(speed);
    pars.grid.setCol(parcol::Req);
    (void)pars.type(' ');
    // Where the grid stood before the column was hidden; showing it again must not move the view.
    const int top = pars.grid.TopRow(), row = pars.grid.Row(), col = pars.grid.Col();
    menus.choose(4); // Hide Column on the Req header
    pars.click(0, parcol::Req, Qt::RightButton);
    EXPECT_EQ(pars.grid.ColWidth(parcol::Req), 0);
    // The spare column takes over the 600 that Req gives up.
    EXPECT_EQ(pars.grid.ColWidth(parcol::Spare), 600);
    // While the column is hidden the picture is replaced by text: "T" for ticked, "F" for clear
    // and nothing where there was no box. isCheckOn goes by the picture and so answers false for
    // now.
    EXPECT_EQ(pars.grid.TextMatrix(speed, parcol::Req), "T");
    EXPECT_TRUE(pars.grid.TextMatrix(1, parcol::Req).isEmpty()) << "EnableIn shows no box to keep";
    EXPECT_EQ(pars.grid.TextMatrix(pars.grid.Rows() - 1, parcol::Req), "F") << "the new row's box too";
    EXPECT_FALSE(isCheckOn(pars.grid, speed, parcol::Req, busy));
    EXPECT_EQ(pars.marks.back(), true);
    pars.grid.setRow(row);
    pars.grid.setCol(col);
    // Turns the letters back into pictures and empties the text. EnableIn had no letter and stays
    // without a tick.
    pars.controller.ShowReqColumn();
    EXPECT_EQ(pars.grid.ColWidth(parcol::Req), 600);
    EXPECT_TRUE(pars.grid.TextMatrix(speed, parcol::Req).isEmpty());
    EXPECT_TRUE(isCheckOn(pars.grid, speed, parcol::Req, busy));
    EXPECT_FALSE(isCheckOn(pars.grid, 1, parcol::Req, busy));
    EXPECT_EQ(pars.grid.TopRow(), top);
    EXPECT_EQ(pars.grid.Row(), row);
}

// ---- Moves and sort -----------------------------------------------------------

TEST_F(MemberGridTest, MoveUpAndDownKeepTheBuiltInsAndMark)
{
    struct Case {
        const char *label;
        std::vector<QString> select;
        bool up;
        QStringList order;
        bool moved;
        const char *why = nullptr; // said when nothing moved
    };
    // Rows 1 to 6 in this order. Each case starts from it again.
    const QStringList start{"EnableIn", "EnableOut", "Speed", "Flag", "Data", "Arr"};
    // A mixed block moves without its built-ins: EnableIn to Flag marks rows 1 to 4, but just
    // Speed and Flag go below Data. With nothing but built-ins marked, or no room in that
    // direction, nothing moves and a message says why.
    const std::vector<Case> cases{
        {"one up", {"Data"}, true, {"EnableIn", "EnableOut", "Speed", "Data", "Flag", "Arr"}, true},
        {"block up", {"Flag", "Data"}, true, {"EnableIn", "EnableOut", "Flag", "Data", "Speed", "Arr"}, true},
        {"first stays", {"Speed"}, true, start, false,
         "The first parameter after EnableIn and EnableOut cannot move further up."},
        {"a built-in stays", {"EnableIn"}, false, start, false,
         "EnableIn and EnableOut stay the first two parameters: they do not move."},
        {"built-ins stay", {"EnableIn", "Flag"}, false, {"EnableIn", "EnableOut", "Data", "Speed", "Flag", "Arr"}, true},
        {"last stays", {"Arr"}, false, start, false, "The last parameter cannot move further down."},
        {"one down", {"Speed"}, false, {"EnableIn", "EnableOut", "Flag", "Speed", "Data", "Arr"}, true},
    };
    for (const Case &c : cases) {
        // A new Rig starts in the original order because a move reorders the grid and leaves the
        // tables as they are.
        Rig rig(kParametersProfile, state, types);
        rig.click(rig.name(c.select.front()), 0);
        if (c.select.size() > 1)
            rig.click(rig.name(c.select.back()), 0, Qt::LeftButton, Qt::ShiftModifier);
        if (c.why)
            dialogs.expectBox(QStringLiteral("Varnholt"), QString::fromLatin1(c.why));
        c.up ? rig.controller.cmdMoveUp_Click() : rig.controller.cmdMoveDn_Click();
        dialogs.verifyAllShown();
        EXPECT_EQ(rig.names(), c.order) << c.label;
        EXPECT_EQ(rig.marks.size(), c.moved ? 1U : 0U) << c.label;
        for (const QString &n : c.select) {
            // The moved rows stay selected at their new places, so the button can be pressed
            // again. Built-ins are left out of this check.
            if (n != "EnableIn" && n != "EnableOut") {
                EXPECT_TRUE(rig.controller.rowSelected(rig.name(n))) << c.label << n.toStdString();
            }
        }
    }
}

TEST_F(MemberGridTest, MoveUpClosesAnOpenParameterFirst)
{
    pars.open(pars.name("Arr"));
    // Eight rows for the closed grid, caption and new row included, plus the four elements of Arr.
    ASSERT_EQ(pars.grid.Rows(), 8 + 4);
    pars.click(pars.name("Arr"), 0);
    pars.controller.cmdMoveUp_Click();
    EXPECT_EQ(pars.names(), (QStringList{"EnableIn", "EnableOut", "Speed", "Flag", "Arr", "Data"}));
    // The state of a closed top row. The four elements are gone from the list above, so a move
    // never has to carry them.
    EXPECT_EQ(pars.grid.TextMatrix(pars.name("Arr"), parcol::State), "1C");
}

TEST_F(MemberGridTest, DragMovesAParameterWithItsMembersToTheRowUnderThePointer)
{
    const int arr = pars.name("Arr");
    pars.open(arr);
    pars.click(arr, 0); // one row marked as a block
    ASSERT_TRUE(state.RowBlockSel);
    // A drag over EnableOut is refused, then the drop lands above Speed.
    pars.press(arr, 0);
    ASSERT_TRUE(pars.controller.dragging());
    pars.moveTo(2, 0);
    EXPECT_EQ(pars.controller.markers().pointer, FlexGrid::PointerNoDrop);
    // 0 stands for no insertion line; the caption row can never be a drop target.
    EXPECT_EQ(pars.controller.markers().insertionRow, 0);
    // Arr[1], one of the rows being dragged. A block cannot be dropped into itself.
    pars.moveTo(arr + 2, 0);
    EXPECT_EQ(pars.controller.markers().pointer, FlexGrid::PointerNoDrop) << "inside the block";
    pars.moveTo(3, 0);
    EXPECT_EQ(pars.controller.markers().insertionRow, 3);
    pars.release(3, 0);
    EXPECT_FALSE(pars.controller.dragging());
    EXPECT_EQ(pars.grid.TextMatrix(3, parcol::Name).trimmed(), "Arr");
    // Unlike Move Up, a drag keeps the parameter open and takes the elements along: Arr lands on
    // 3, its elements on 4 to 7, and Speed is pushed to 8.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pars.grid.TextMatrix(4 + i, parcol::Name).trimmed(), QStringLiteral("Arr[%1]").arg(i));
    EXPECT_EQ(pars.grid.TextMatrix(8, parcol::Name).trimmed(), "Speed");
    EXPECT_EQ(pars.grid.TextMatrix(1, parcol::Name).trimmed(), "EnableIn");
    // Five rows moved but one parameter was marked, so one row is selected at the new place.
    EXPECT_EQ(state.SelRows, std::vector<int>{3}) << "collected anew";
    EXPECT_EQ(pars.marks.size(), 1U);
}

// A release where no insertion line is shown drops on the row the line
// showed last; with no line shown since the tab was chosen, nothing moves.
TEST_F(MemberGridTest, ADropWhereNoLineIsShownLandsOnTheLastLine)
{
    const QStringList before = pars.names();
    pars.click(4, 0); // Flag
    pars.press(4, 0);
    pars.moveTo(2, 0);
    EXPECT_EQ(pars.controller.markers().insertionRow, 0);
    pars.release(2, 0); // over EnableOut, no line ever shown
    EXPECT_EQ(pars.names(), before);
    EXPECT_TRUE(pars.marks.empty());

    // The refused drop left Flag marked on row 4, so this press starts another drag without a
    // click first.
    pars.press(4, 0);
    pars.moveTo(6, 0); // a line above Arr is shown ...
    EXPECT_EQ(pars.controller.markers().insertionRow, 6);
    pars.moveTo(2, 0);
    EXPECT_EQ(pars.controller.markers().insertionRow, 0) << "no line on EnableOut";
    pars.release(2, 0); // ... and the release is over EnableOut
    // The last line stood above Arr on row 6. With Flag taken out of row 4, Data moves up to 4 and
    // Flag lands on 5, directly above Arr.
    EXPECT_EQ(pars.names(), (QStringList{"EnableIn", "EnableOut", "Speed", "Data", "Flag", "Arr"}));
    EXPECT_EQ(pars.marks.size(), 1U);
}

// Rows dropped on the new row end up last: Move Down is shut for them
// whether one parameter moved or a block of several.
TEST_F(MemberGridTest, ADropOnTheNewRowShutsMoveDown)
{
    const struct {
        int first, last;
    } cases[] = {{3, 3}, {3, 4}, {3, 5}};
    for (const auto &c : cases) {
        Rig rig(kParametersProfile, state, types);
        const QStringList before = rig.names();
        // Two drags in a row: the first starts on an unmarked row and marks the block, the second
        // starts on a marked row and moves it.
        rig.press(c.first, 0);
        rig.moveTo(c.last, 0);
        rig.release(c.last, 0);
        ASSERT_TRUE(state.RowBlockSel) << c.last;
        // The list starts with row 1, so row r is at index r - 1. For rows 3 to 5 that is mid(2,
        // 3): Speed, Flag, Data.
        const QStringList moved = before.mid(c.first - 1, c.last - c.first + 1);
        rig.press(c.first, 0);
        ASSERT_TRUE(rig.controller.dragging()) << c.last;
        const int newRow = rig.grid.Rows() - 1;
        rig.moveTo(newRow, 0);
        rig.release(newRow, 0);
        ASSERT_EQ(rig.names().mid(rig.names().size() - moved.size()), moved) << c.last;
        // The block now ends on the last parameter row, so the buttons must be worked out from
        // where it landed and not from where it was pressed.
        EXPECT_EQ(rig.buttons, std::make_pair(true, false)) << c.first << ".." << c.last;
    }
}

TEST_F(MemberGridTest, SelectionDragMarksTheRowsPassed)
{
    pars.press(3, 0);
    pars.moveTo(5, 0);
    pars.release(5, 0);
    EXPECT_EQ(state.SelRows, (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(state.RowBlockSel);
    // The row where the drag began keeps a white name cell, although the row is part of the block.
    EXPECT_EQ(pars.back(3, 1), kWhite);
}

// With more rows than fit, a selection drag scrolls one row further down
// on every pass over a row other than its anchor, and back to the top over
// the caption row; a move drag over the caption row scrolls up one row.
TEST_F(MemberGridTest, RowDragsScrollOnEveryPassOverARow)
{
    // Added before the Rig is built, since its constructor fills the grid from the tables. The
    // fixture's own grids were filled earlier and keep their eight rows.
    for (int i = 0; i < 20; ++i)
        types.AOIPars.appendRows({deffixture::par(kAoi, QStringLiteral("P%1").arg(i), "DINT", "Input")});
    Rig rig(kParametersProfile, state, types);
    ASSERT_GT(rig.grid.Rows(), rig.controller.CountVisibleRows() + 2);
    // Takes a fixed point, unlike moveTo, which works out the cell's place again for each call and
    // would follow the row as it scrolls away.
    const auto moveAt = [&rig](QPoint p) {
        QMouseEvent move(QEvent::MouseMove, p, rig.grid.viewport()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(rig.grid.viewport(), &move);
    };
    rig.press(3, 0);
    rig.moveTo(3, 0);
    EXPECT_EQ(rig.grid.TopRow(), 1) << "the anchor row scrolls nothing";
    // Worked out once, before any scrolling. Each pass moves the rows up by one, so the same point
    // lies over row 5, then 6, then 7, and the top row goes 2, 3, 4.
    const QPoint inside = rig.at(5, 0);
    for (int top = 2; top <= 4; ++top) {
        moveAt(inside);
        EXPECT_EQ(rig.grid.TopRow(), top);
    }
    moveAt(rig.at(0, 3));
    EXPECT_EQ(rig.grid.TopRow(), 1) << "the caption row goes back to the top";
    EXPECT_EQ(rig.grid.RowSel(), 1);
    moveAt(rig.at(6, 0));
    // The place of row 6 is asked for anew here, after the grid has scrolled.
    rig.release(6, 0);
    ASSERT_TRUE(state.RowBlockSel);
    EXPECT_EQ(state.SelRows.front(), 3);

    {
        // Marks the scroll as the program's own. The guard ends with this block, so the press
        // below is again handled as the user's.
        InternalMoveGuard guard(state.InternalMove);
        rig.grid.setTopRow(3);
    }
    // Row 3 is still marked from the selection drag, which makes this a move drag. It is also the
    // top row now and so can be hit.
    rig.press(3, 0);
    ASSERT_TRUE(rig.controller.dragging());
    moveAt(rig.at(0, 3));
    EXPECT_EQ(rig.grid.TopRow(), 2) << "a move drag goes up one row";
    // Ends the drag, which would otherwise still be running when the Rig goes.
    rig.release(0, 3);
}

TEST_F(MemberGridTest, LocalTagDropOnTheNewRowCopiesLevelOneRowsOnly)
{
    // Buf is row 3. Opened, its eight elements fill rows 4 to 11, T1 is 12 and the new row 13,
    // fourteen rows in all.
    const int buf = lts.name("Buf");
    lts.open(buf);
    lts.click(buf, 0);
    lts.click(buf + 1, 0, Qt::LeftButton, Qt::ShiftModifier); // Buf and Buf[0]
    const int rows = lts.grid.Rows();
    lts.press(buf, 0);
    lts.moveTo(2, 0);
    lts.release(2, 0);
    EXPECT_EQ(lts.grid.Rows(), rows) << "only the new row takes a drop";
    // The block is marked anew, as the attempt above may have changed the selection.
    lts.click(buf, 0);
    lts.click(buf + 1, 0, Qt::LeftButton, Qt::ShiftModifier);
    lts.press(buf, 0);
    lts.moveTo(rows - 1, 0);
    lts.release(rows - 1, 0);
    // Two rows were dragged but the count grows by one: Buf is copied, its element is not. The
    // copy takes the place of the old new row and starts closed, even though the original is open.
    ASSERT_EQ(lts.grid.Rows(), rows + 1);
    EXPECT_EQ(lts.grid.TextMatrix(rows - 1, ltcol::Name).trimmed(), "Buf");
    EXPECT_EQ(lts.grid.TextMatrix(rows - 1, ltcol::State), "1C");
    // The cursor goes on to the fresh new row below the copy.
    EXPECT_EQ(lts.grid.Row(), rows);
    EXPECT_EQ(lts.marks.size(), 1U);
}

TEST_F(MemberGridTest, SortKeepsMembersUnderTheirTags)
{
    const int buf = lts.name("Buf");
    lts.open(buf);
    // The sort goes by the header last pressed, so a press has to come before DblClick.
    lts.press(0, ltcol::Name);
    lts.release(0, ltcol::Name);
    lts.controller.DblClick();
    // T1 comes before Temp because a digit sorts ahead of a letter. The elements of Buf travel
    // with it.
    const QStringList ascending{"Buf", "Buf[0]", "Buf[1]", "Buf[2]", "Buf[3]", "Buf[4]", "Buf[5]", "Buf[6]",
                                "Buf[7]", "Count", "T1", "Temp"};
    EXPECT_EQ(lts.names(), ascending);
    EXPECT_TRUE(lts.grid.TextMatrix(lts.grid.Rows() - 1, ltcol::State).isEmpty()) << "the new row stays last";
    // A second double click on the same header turns the order round for the tags, while the
    // elements under Buf still run from 0 to 7.
    lts.press(0, ltcol::Name);
    lts.controller.DblClick();
    EXPECT_EQ(lts.names(), (QStringList{"Temp", "T1", "Count", "Buf", "Buf[0]", "Buf[1]", "Buf[2]", "Buf[3]",
                                        "Buf[4]", "Buf[5]", "Buf[6]", "Buf[7]"}));
    const QStringList now = lts.names();
    lts.press(0, ltcol::Default);
    lts.controller.DblClick();
    EXPECT_EQ(lts.names(), now) << "the Default header never sorts";
    pars.press(0, parcol::Name);
    const QStringList parOrder = pars.names();
    pars.controller.DblClick();
    EXPECT_EQ(pars.names(), parOrder) << "the Parameters grid has no header sort";
}

TEST_F(MemberGridTest, CountsVisibleRowsAsTheGridHeightAllows)
{
    // Eight rows less the caption and the new row: all six parameters fit.
    EXPECT_EQ(pars.controller.CountVisibleRows(), pars.grid.Rows() - 2);
    // With more rows than fit, the height of the grid sets the count and not the number of rows.
    pars.grid.setRows(30);
    EXPECT_EQ(pars.controller.CountVisibleRows(), 12);
}

TEST(LocalTagRules, RefusalsOfTheTypeChange)
{
    // The rules need the tables because a tag name may not clash with an instruction or type
    // already defined in them.
    TypeTables t = tankTables();
    struct Case {
        const char *name, *type, *reason;
    };
    // An empty reason means the name and type are accepted. One dimension passes, as in DINT[2],
    // while two, as in DINT[2,3], are refused for a local tag. "tank" clashes with Tank, so case
    // does not count.
    for (const Case &c : std::vector<Case>{
             {"Good_1", "DINT[2]", ""},
             {"1st", "DINT", "Name is invalid."},
             {"a-b", "DINT", "Name is invalid. Only letters, numbers, and underscores."},
             {"ab_", "DINT", "Name is invalid. Can't end with an underscore."},
             {"a__b", "DINT", "Name is invalid. Can't have 2 consecutive underscores."},
             {"Grid", "DINT[2,3]", "Number, size, or format of dimensions specified for this tag or type is invalid."},
             {"tank", "DINT", "The name must be a unique instruction or data type name."}})
        EXPECT_EQ(localTagRefusal(t, c.name, c.type), QString(c.reason)) << c.name;
    // Needed from here on only: localTagRefusal hands back its reason as text, while AddNewLT
    // shows it in a box with the tag's name in front.
    ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt", "Failed to modify the properties for parameter/local tag 'ab_'.\r\n"
                                  "Name is invalid. Can't end with an underscore.");
    EXPECT_FALSE(AddNewLT(t, "ab_", "DINT", nullptr));
    EXPECT_TRUE(AddNewLT(t, "ok", "TIMER", nullptr));
    // AddNewLT says whether the tag would do and leaves the table alone, even for the accepted
    // "ok". The size is compared with that of a newly built set of tables.
    EXPECT_EQ(t.AOITags.size(), tankTables().AOITags.size()) << "nothing is written";
}

} // namespace
} // namespace varnholt::aoi
