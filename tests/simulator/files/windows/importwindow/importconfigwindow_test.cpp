// The Import Configuration windows on fixture tables: what they show, how
// they route the student's clicks and keys to the model, OK and Cancel, and
// offscreen pictures of their pages.

#include "simulator/files/windows/importwindow/importconfigwindow.h"

#include "simulator/files/import/propsview.h"
#include "simulator/files/windows/importwindow/collisiondialog.h"
#include "simulator/files/windows/importwindow/propviews.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/qtpopupmenu.h"
#include "platform/controls/treeview.h"
#include "platform/forms/wheelhook.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/files/import/importfixture.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/typetables/namekey.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

using namespace varnholt;
using namespace varnholt::importwindow;
using namespace importtest;

namespace {

// Implements the import views with plain counters so a test can tell whether OK really refreshed
// them: fills stays 0 when nothing was imported and goes to 1 after one instruction is created. A
// window reports here only after the test hands it over with setViews.
class CountingViews : public ImportViews {
public:
    bool hasAOIPicture(const QString &) const override { return true; }
    void addAOIPicture(const QString &, const AOIButtonLines &) override {}
    void LoadTreeView() override { ++loads; }
    void FillTreeView() override { ++fills; }
    int loads = 0;
    int fills = 0;
};

// Builds the instruction most tests import: 24 parameters P00 to P23, one local tag Count and two
// routines. Several expectations rest on these numbers, such as the 26 grid rows, P23 as the first
// row of a descending sort, and P03 as the parameter that can be made to differ. Two calls with
// the same name give equal instructions, so a test changes one copy to make a difference.
AOI valve(const QString &name = u"Valve"_qs)
{
    AOI a;
    a.name = name;
    a.descr = u"Opens and closes\na valve"_qs;
    // The number is padded to two digits, so text order is also number order: P02 sorts before
    // P10. The type is BOOL when the index divides by 3 and DINT otherwise, so P00 and P03 are
    // BOOL and P04 is DINT. P04 alone also carries "2 3".
    for (int i = 0; i < 24; ++i)
        a.pars.push_back({u"P%1"_qs.arg(i, 2, 10, QLatin1Char('0')), i % 3 ? u"DINT"_qs : u"BOOL"_qs,
                          i == 4 ? u"2 3"_qs : QString(), u"parameter %1"_qs.arg(i)});
    a.tags = {{u"Count"_qs, u"DINT"_qs, u"2 3"_qs, u"a local tag"_qs}};
    a.routs = {{u"Logic"_qs}, {u"Prescan"_qs}};
    return a;
}

class ImportWindow : public ::testing::Test {
protected:
    ImportWindow()
    {
        // Every test starts with one program holding one routine. The tables have to be filled
        // before NumberRouts runs, because it works on the simulator as it stands at that moment.
        sim.ProgData = programs({{u"MainProgram"_qs, {u"MainRoutine"_qs}}});
        NumberRouts(sim);
        sim.Routines.Organizer.CurrentProg = 1;
    }
    // An instruction import that meets a different project instruction,
    // with another instruction and two data types of its file.
    void differentImport()
    {
        // The four names cover the states a component can open in. Valve is on both sides and
        // differs, so it opens as Use Existing with a warning; Coil is on both sides and equal;
        // Drive and Spring are only in the file, so they open as Create.
        addAOI(sim.Types, Side::Import, valve());
        addAOI(sim.Types, Side::Import, valve(u"Drive"_qs));
        addUDT(sim.Types, Side::Import, u"Spring"_qs, {{u"A"_qs}}, u"a spring"_qs);
        addUDT(sim.Types, Side::Import, u"Coil"_qs, {{u"A"_qs}});
        AOI mine = valve();
        // P03 is BOOL in valve() since 3 divides by 3, and REAL here. This one member is the whole
        // difference between the two Valve instructions.
        mine.pars[3].type = u"REAL"_qs;
        addAOI(sim.Types, Side::Project, mine);
        addUDT(sim.Types, Side::Project, u"Coil"_qs, {{u"A"_qs}});
    }
    // Saves a picture of the widget in the current directory. Pending events run first so that the
    // layout and repaints caused by the last click are in the picture; a picture that cannot be
    // written fails the test.
    void shot(QWidget &w, const char *name)
    {
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().toImage().save(QDir::current().filePath(QString::fromLatin1(name))));
    }
    Simulator sim;
    // Boxes and modal windows run inside the click that opens them, so a test has to script the
    // answer here before it clicks.
    testsupport::ScriptedDialogs dialogs;
    // Answers popup menus by item index and records each menu shown. The record grows through a
    // test, which is why later checks expect two or four menus rather than one.
    platform::ScriptedPopupPresenter popups;
    CountingViews views;
};

} // namespace

TEST_F(ImportWindow, InstructionWindowShowsTheDifferentComponentAndItsGrids)
{
    differentImport();
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    // The path is only text here: the import tables were filled directly by the fixture.
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), u"Import Configuration"_qs);
    EXPECT_EQ(w.pageTitle().text(), u"Configure Add-On Instruction Properties"_qs);
    // The project already holds a different Valve, so the window proposes to keep it. The
    // description then belongs to the project's instruction, which is why its box is disabled
    // although it shows the text.
    EXPECT_EQ(w.operationBox().currentText(), u"Use Existing"_qs);
    EXPECT_FALSE(w.descriptionBox().isEnabled());
    EXPECT_EQ(w.descriptionBox().toPlainText(), u"Opens and closes\na valve"_qs);
    EXPECT_TRUE(w.readyLabel().text().startsWith(u"Add-on instruction definition 'Valve' already exists"_qs));
    // Tests click these nodes by number: in the instruction window 3 is the parameters page, 4 the
    // routines page and 6 the Add-On Instructions entry. A node added before them would shift
    // every such click.
    EXPECT_EQ(w.tree().count(), 8);
    EXPECT_EQ(w.tree().text(w.tree().node(6)), u"Add-On Instructions"_qs);
    shot(w, "import-aoi-component-different.png");

    // The parameters page, row 20 marked: the grid scrolls it into view.
    w.TreeView1_NodeClick(3);
    EXPECT_EQ(w.pageTitle().text(), u"Parameters and Local Tags"_qs);
    // In the instruction window the marker stays hidden until a row is pressed. The data type
    // window differs: its marker is there as soon as a grid page opens.
    EXPECT_FALSE(w.rowMarker().isVisible());
    // The arguments are grid, mouse button, row and column, with 1 for the left button and 2 for
    // the right, the same order as in grid_MouseUp.
    w.grid_MouseDown(1, 1, 20, 0);
    EXPECT_TRUE(w.rowMarker().isVisible());
    platform::FlexGrid &g = *w.flexGrid(1);
    // 24 parameters and the local tag Count make 25 body rows, and the header row makes 26.
    EXPECT_EQ(g.Rows(), 26);
    // The model keeps its own grid and the visible one is a copy of it, so the two are compared
    // cell against cell.
    EXPECT_EQ(g.TextMatrix(20, 1), w.model()->grid(1)->TextMatrix(20, 1));
    EXPECT_TRUE(g.RowIsVisible(20));
    // CellBackColor reads the current cell, so the row and column have to be set before the colour
    // is asked for.
    g.setRow(20);
    g.setCol(3);
    EXPECT_EQ(g.CellBackColor(), importcolour::kNearBlack);
    shot(w, "import-aoi-parameters-marked.png");
    w.TreeView1_NodeClick(4);
    shot(w, "import-aoi-routines.png");
    w.TreeView1_NodeClick(7);
    shot(w, "import-aoi-datatype-refs.png");
}

// Both import windows stay above the main window that opens them, modeless:
// a click on the main window leaves them on view.
TEST_F(ImportWindow, EachWindowIsOwnedByTheMainWindowAndStaysAboveIt)
{
    // Neither name exists in the project, so both windows open on a new component and no question
    // comes up on the way.
    addAOI(sim.Types, Side::Import, valve(u"Drive"_qs));
    addUDT(sim.Types, Side::Import, u"Coil"_qs, {{u"A"_qs}});
    for (const auto &[kind, name] : {std::pair{ComponentKind::AddOnInstruction, u"Drive"_qs},
                                     std::pair{ComponentKind::DataType, u"Coil"_qs}}) {
        // Declared before the import window so that it outlives it: locals are destroyed in
        // reverse order, and an owner must not go while its window is still on the stack.
        QWidget owner;
        owner.resize(400, 300);
        // The owner has to be on screen first. Its native window exists only from then on, and the
        // transient parent checked below is that native window.
        owner.show();
        ImportConfigWindow w(sim, kind, &owner);
        w.openImport(name, u"/data/drive.L5X"_qs);
        QApplication::processEvents();
        ASSERT_TRUE(w.isVisible()) << name.toStdString();
        EXPECT_FALSE(w.isModal());
        EXPECT_EQ(w.windowType(), Qt::Dialog) << "a plain window gets no owner from the desktop";
        ASSERT_NE(w.windowHandle(), nullptr);
        EXPECT_EQ(w.windowHandle()->transientParent(), owner.windowHandle()) << "the main window could cover it";
        // The press goes to the owner itself. Were the import window modal, the owner could not
        // take it; here the import window must simply stay visible.
        QTest::mouseClick(&owner, Qt::LeftButton, {}, QPoint(10, 10));
        QApplication::processEvents();
        EXPECT_TRUE(w.isVisible());
        w.close();
    }
}

// Opens a data type the project lacks, so the component page reads Create with an editable
// description, and then walks through its reference pages.
TEST_F(ImportWindow, DataTypeWindowOpensOnItsReferences)
{
    addUDT(sim.Types, Side::Import, u"Valve"_qs, {{u"A"_qs}});
    addUDT(sim.Types, Side::Import, u"Spring"_qs, {{u"A"_qs}}, u"a spring"_qs);
    addUDT(sim.Types, Side::Import, u"Coil"_qs, {{u"A"_qs}});
    addAOI(sim.Types, Side::Import, valve(u"Drive"_qs));
    addAOI(sim.Types, Side::Import, valve(u"Pump"_qs));
    // Coil is the one type also in the project, with the same member, so its reference row reads
    // Use Existing while the type only the file holds reads Create.
    addUDT(sim.Types, Side::Project, u"Coil"_qs, {{u"A"_qs}});
    ImportConfigWindow w(sim, ComponentKind::DataType);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    ASSERT_TRUE(w.isVisible());
    // One class serves both kinds of component; the object name tells which of the two windows it
    // has become.
    EXPECT_EQ(w.objectName(), u"frmImpUDT"_qs);
    EXPECT_EQ(w.operationBox().currentText(), u"Create"_qs);
    EXPECT_TRUE(w.descriptionBox().isEnabled());
    shot(w, "import-udt-component-new.png");
    // The node is looked up by its role, since the trees of the two windows do not hold the same
    // entries and a fixed number would tie the test to one of them.
    const int dtRefs = w.model()->NodeIndexOfKey(NodeRole::DTRefs);
    w.TreeView1_NodeClick(dtRefs);
    EXPECT_EQ(w.pageTitle().text(), u"Configure Data Type References"_qs);
    // Coil was added after Spring and still comes first, so the rows do not follow the order in
    // which the tables were filled.
    EXPECT_EQ(w.flexGrid(3)->TextMatrix(1, 1), u"Coil"_qs);
    EXPECT_EQ(w.flexGrid(3)->TextMatrix(1, 2), u"Use Existing"_qs);
    EXPECT_EQ(w.flexGrid(3)->TextMatrix(2, 2), u"Create"_qs);
    EXPECT_TRUE(w.rowMarker().isVisible()) << "the data type window shows its marker on its grid pages";
    QTest::mouseClick(&w.rowMarker(), Qt::LeftButton);
    w.flexGrid(3)->setRow(1);
    w.flexGrid(3)->setCol(2);
    EXPECT_EQ(w.flexGrid(3)->CellBackColor(), importcolour::kNearBlack) << "the press marks the row under the marker";
    shot(w, "import-udt-datatype-refs.png");
    w.TreeView1_NodeClick(w.model()->NodeIndexOfKey(NodeRole::AOIRefs));
    shot(w, "import-udt-aoi-refs.png");
    // The folder keeps the page.
    w.TreeView1_NodeClick(w.model()->NodeIndexOfKey(NodeRole::References));
    EXPECT_EQ(w.pageTitle().text(), u"Configure Add-On Instruction References"_qs);
}

// A press into a reference grid repaints it plain, on the header as on a
// body row: its whole body comes back white, the Description of a row that
// uses a project component (grey from the fill) with it, in the data type
// references of both windows and the instruction window's instruction
// references.
TEST_F(ImportWindow, APressInTheReferenceGridsRepaintsTheirBodyWhite)
{
    // The additions give each grid both kinds of row. Drive is now on both sides and reads Use
    // Existing, Pump is only in the file and reads Create; Coil and Spring do the same for data
    // types. Valve exists as an instruction and as a data type, so one name opens either window.
    differentImport();
    addUDT(sim.Types, Side::Import, u"Valve"_qs, {{u"A"_qs}});
    addAOI(sim.Types, Side::Import, valve(u"Pump"_qs));
    addAOI(sim.Types, Side::Project, valve(u"Drive"_qs));
    struct Case {
        const char *name;
        ComponentKind kind;
        NodeRole page;
        int grid;
        int description;
        QString used;  // a row that uses the project's component
        QString fresh; // a row to be created
    };
    // The Description column differs between the grids: column 6 for data type references and
    // column 8 for instruction references. The grid number and the column therefore have to be
    // changed together.
    const Case cases[] = {
        {"data type window, data types", ComponentKind::DataType, NodeRole::DTRefs, 3, 6, u"Coil"_qs, u"Spring"_qs},
        {"instruction window, data types", ComponentKind::AddOnInstruction, NodeRole::DTRefs, 3, 6, u"Coil"_qs,
         u"Spring"_qs},
        {"instruction window, instructions", ComponentKind::AddOnInstruction, NodeRole::AOIRefs, 4, 8, u"Drive"_qs,
         u"Pump"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportConfigWindow w(sim, c.kind);
        w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
        ASSERT_TRUE(w.isVisible());
        w.activateWindow();
        QApplication::processEvents();
        platform::TreeView &tree = w.tree();
        // The click is a real mouse event. nodeRect gives a position in the tree's coordinates,
        // childAt finds the inner widget lying there, and mapFrom turns the position into that
        // widget's own coordinates before the press is sent.
        const QPoint node = tree.nodeRect(tree.node(w.model()->NodeIndexOfKey(c.page))).center();
        QWidget *surface = tree.childAt(node);
        ASSERT_NE(surface, nullptr);
        QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(&tree, node));
        ASSERT_EQ(w.pageTitle().text(), c.page == NodeRole::DTRefs ? u"Configure Data Type References"_qs
                                                                    : u"Configure Add-On Instruction References"_qs);
        platform::FlexGrid &g = *w.flexGrid(c.grid);
        // Row 0 is the header, so 0 can stand for "not found", and the two assertions after the
        // loop catch a name that is missing from the grid.
        int used = 0, fresh = 0;
        for (int r = 1; r < g.Rows(); ++r) {
            used = g.TextMatrix(r, 1) == c.used ? r : used;
            fresh = g.TextMatrix(r, 1) == c.fresh ? r : fresh;
        }
        ASSERT_GT(used, 0);
        ASSERT_GT(fresh, 0);
        ASSERT_EQ(g.TextMatrix(used, 2), u"Use Existing"_qs);
        // Moves the current cell in order to read its colour, so each check leaves the grid on the
        // cell it read last. Nothing below may count on the current cell staying where the press
        // put it.
        const auto back = [&g](int row, int col) {
            g.setRow(row);
            g.setCol(col);
            return g.CellBackColor();
        };
        // Without this check the test could pass on a grid that was white from the start, with the
        // press repainting nothing.
        ASSERT_EQ(back(used, c.description), importcolour::kGrey) << "the fill greys the used description";
        // The "Import Name" header (what clears the find marks), then a
        // body cell of each row.
        for (const int row : {0, used, fresh}) {
            // Column and row positions come in the grid's own units and are turned into pixels
            // here; 5 pixels more put the press inside the cell instead of on its edge.
            const QPoint at(platform::FlexGrid::toPixels(g.ColPos(1)) + 5, platform::FlexGrid::toPixels(g.RowPos(row)) + 5);
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
            QApplication::processEvents();
            EXPECT_EQ(back(0, 1), importcolour::kSilver) << "the header, after a press on row " << row;
            // The grid is not filled again between the three presses. The header press is the one
            // that turns grey into white; the presses on the used and the fresh row then show that
            // a body press leaves no cell in another colour. Column 0 is not checked.
            for (int r = 1; r < g.Rows(); ++r)
                for (int col = 1; col < g.Cols(); ++col)
                    EXPECT_EQ(back(r, col), importcolour::kWhite)
                        << "cell (" << r << ", " << col << ") after a press on row " << row;
        }
        w.cmdCancel_Click();
    }
}

// A description that differs only by its line ends is the same, and the
// opening leaves both tables holding the LF form it compared.
TEST_F(ImportWindow, OpeningStoresTheComparedDescriptionsWithLF)
{
    // The line ends are mixed on purpose. The first parameter and the first routine have CR LF in
    // the file and LF in the project, while the local tag has them the other way round, so
    // converting only one side would still leave a difference.
    AOI imported = valve();
    imported.pars[0].descr = u"first\r\nline"_qs;
    imported.routs[0].descr = u"the\r\nlogic"_qs;
    AOI project = valve();
    project.pars[0].descr = u"first\nline"_qs;
    project.routs[0].descr = u"the\nlogic"_qs;
    project.tags[0].descr = u"a local\r\ntag"_qs;
    imported.tags[0].descr = u"a local\ntag"_qs;
    addAOI(sim.Types, Side::Import, imported);
    addAOI(sim.Types, Side::Project, project);
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.operationBox().currentText(), u"Use Existing"_qs);
    // The operation alone proves little, since a differing instruction also opens as Use Existing.
    // The hidden flags are what show that the two were found equal.
    EXPECT_FALSE(w.model()->componentPage().flagsShown) << "the line ends are no difference";
    for (const QString &line : dumpAll(sim.Types))
        EXPECT_FALSE(line.contains(u"\\r"_qs)) << line.toStdString();
    const ImportGrid &members = *w.model()->grid(1);
    // P00 is searched for because the grid is sorted and also lists the local tag. The loop stops
    // at Rows() when nothing matches, and the assertion after it turns that into a failure instead
    // of a read past the grid.
    int p00 = 1;
    while (p00 < members.Rows() && members.TextMatrix(p00, 1) != u"P00"_qs)
        ++p00;
    ASSERT_LT(p00, members.Rows());
    EXPECT_EQ(members.TextMatrix(p00, 8), u"first\nline"_qs);
    w.cmdCancel_Click();
}

// Drives the parameters grid through its handlers: header menu, sorting, body menu and tooltip,
// then a second opening to see which settings survive it.
TEST_F(ImportWindow, HeaderMenuTogglesAndSortsThroughThePopup)
{
    differentImport();
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    w.TreeView1_NodeClick(3);
    popups.choose(0, u"mnuToggle"_qs); // "Usage"
    // A right release on the header of column 4. The toggled entry is column 6, so Toggle Column
    // acts on the column picked in the submenu and not on the one under the pointer.
    w.grid_MouseUp(1, 2, 0, 4);
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(popups.shown()[0].captions, (QStringList{u"Sort Column"_qs, u"Hide Column"_qs, u"Toggle Column"_qs}));
    // A width of 0 is how a column is hidden; the column keeps its number, so column 7 is still
    // "Data Type" in the next step.
    EXPECT_EQ(w.flexGrid(1)->ColWidth(6), 0);
    popups.choose(1); // Hide Column on "Data Type"
    // Hide Column, in contrast, acts on the column the menu was opened on, here 7.
    w.grid_MouseUp(1, 2, 0, 7);
    EXPECT_EQ(w.flexGrid(1)->ColWidth(7), 0);
    // On a column Toggle Column does not list, Hide Column is offered and
    // says why the column stays.
    popups.choose(1); // Hide Column on "Import Name"
    w.grid_MouseUp(1, 2, 0, 1);
    EXPECT_EQ(popups.shown().back().enabled, (std::vector<bool>{true, true, true}));
    EXPECT_GT(w.flexGrid(1)->ColWidth(1), 0);
    EXPECT_EQ(w.findChild<QLabel *>(u"lblReady"_qs)->text(),
              u"The \"Import Name\" column stays shown: Hide Column hides only the columns Toggle Column lists."_qs);
    // A header press arms, the double-click sorts descending the second time.
    w.grid_MouseDown(1, 1, 0, 1);
    // The first sort is ascending, which puts Count before all the P names; the second one turns
    // it round and brings P23 to the top.
    w.grid_DblClick(1);
    EXPECT_EQ(w.flexGrid(1)->TextMatrix(1, 1), u"Count"_qs);
    w.grid_MouseDown(1, 1, 0, 1);
    w.grid_DblClick(1);
    EXPECT_EQ(w.flexGrid(1)->TextMatrix(1, 1), u"P23"_qs);
    // The body menu shows its one item, offered even with no details window.
    popups.dismiss();
    // Three header menus came before this one, so the body menu is the fourth record, index 3.
    w.grid_MouseUp(1, 2, 3, 4);
    ASSERT_EQ(popups.shown().size(), 4u);
    EXPECT_EQ(popups.shown()[3].captions, (QStringList{u"Properties...\tAlt+Enter"_qs}));
    EXPECT_EQ(popups.shown()[3].enabled, std::vector<bool>{true});
    EXPECT_EQ(popups.shown()[3].isDefault, std::vector<bool>{true});
    // Tooltips follow the pointer.
    w.grid_MouseMove(1, 3, 5);
    EXPECT_EQ(w.flexGrid(1)->ToolTipText(), u"Collision Details"_qs);
    // The sort state stays for the next import.
    w.cmdCancel_Click();
    // Order 2 is the descending sort reached by the second double-click, and closing the window
    // does not reset it.
    EXPECT_EQ(w.sortState().SortCol, 1);
    EXPECT_EQ(w.sortState().SortOrder, 2);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    // The order was 2 before the window opened and is 1 after it: filling the grid on opening
    // sorts too and turns the order round once more.
    EXPECT_EQ(w.sortState().SortOrder, 1);
    EXPECT_EQ(w.flexGrid(1)->ColWidth(6), 750) << "widths are set again on every opening";
}

// The parameters grid under the pointer: the icon tooltip of a row that
// keeps the project's instruction, a right press on a header cell, and the
// body menu's Properties... where no window can show the row.
TEST_F(ImportWindow, ParametersGridTooltipsHeaderRightPressAndPropertiesWithRealEvents)
{
    AOI imported = valve();
    // Hist exists only in the file. The two instructions now differ, so the window opens with Use
    // Existing, yet this row still carries the picture of a new component. That pairing of picture
    // and operation is what the tooltip checks need.
    imported.tags.push_back({u"Hist"_qs, u"DINT"_qs});
    addAOI(sim.Types, Side::Import, imported);
    addAOI(sim.Types, Side::Project, valve());
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    // The events below go to pixel positions, so the window gets a fixed size before it opens and
    // the test waits until it is exposed.
    w.resize(900, 680);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.TreeView1_NodeClick(3);
    QApplication::processEvents();
    platform::FlexGrid &g = *w.flexGrid(1);
    // 0 is the header row and means that Hist was not found.
    int hist = 0;
    for (int r = 1; r < g.Rows(); ++r)
        hist = g.TextMatrix(r, 1) == u"Hist"_qs ? r : hist;
    ASSERT_GT(hist, 0);
    ASSERT_EQ(g.TextMatrix(hist, 2), u"Use Existing"_qs);
    ASSERT_EQ(w.model()->grid(1)->cell(hist, 3).picture, ImportPicture::NewComponent)
        << "the member the project's instruction lacks";
    // Gives a point 4 pixels inside a cell. Positions are read anew on every call, so the result
    // follows scrolling and changed column widths.
    const auto at = [&g](int row, int col) {
        return QPoint(platform::FlexGrid::toPixels(g.ColPos(col)) + 4, platform::FlexGrid::toPixels(g.RowPos(row)) + 4);
    };
    // Moves the pointer over a cell and returns the tooltip the grid then holds. Events are
    // processed in between so that the move has arrived before the text is read.
    const auto over = [&](int row, int col) {
        QTest::mouseMove(g.viewport(), at(row, col));
        QApplication::processEvents();
        return g.ToolTipText();
    };
    EXPECT_EQ(over(0, 3), u"Tag does not exist in project."_qs) << "the header row reads \"Operation\"";
    // The icon column explains its picture except where the row reads Use Existing: nothing of
    // that row is created, so the text about a missing tag is left empty. The details column keeps
    // its tooltip on the same row.
    EXPECT_EQ(over(hist, 3), QString()) << "a Use Existing row";
    EXPECT_EQ(over(hist, 5), u"Collision Details"_qs);

    // A right press on a header cell makes it current and gives the grid
    // the focus; the release opens the header menu.
    g.setRow(hist);
    // The current cell is now (hist, 1), so row 0 and column 4 found after the press can only come
    // from the press itself.
    g.setCol(1);
    popups.dismiss();
    QTest::mousePress(g.viewport(), Qt::RightButton, {}, at(0, 4));
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.Col(), 4);
    EXPECT_EQ(w.focusWidget(), &g);
    // Press and release are sent apart to show which does what: the press has already moved the
    // current cell and the focus, and the menu appears only with the release.
    QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, at(0, 4));
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(popups.shown()[0].captions.value(0), u"Sort Column"_qs);

    // No details window here: Properties... is offered and says why.
    popups.choose(0);
    dialogs.expectBox(platform::kAppTitle,
                      u"The properties of this row cannot be shown: this window has no properties window for it."_qs);
    // The click opens the menu, the scripted choice takes Properties..., and the box appears, all
    // before this call returns. That is why both answers were set up first.
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, at(hist, 1));
    dialogs.verifyAllShown();
    ASSERT_EQ(popups.shown().size(), 2u);
    EXPECT_EQ(popups.shown()[1].enabled, std::vector<bool>{true});
    EXPECT_EQ(g.Row(), hist) << "the row was selected";

    // An instruction without routines keeps one empty row, which names
    // nothing to show.
    w.cmdCancel_Click();
    // The window was cancelled first because openImport on an open window only brings it forward.
    // The tables are then filled again with an imported Valve that has no routines.
    sim.Types.resetProject();
    imported.routs.clear();
    addAOI(sim.Types, Side::Import, imported);
    addAOI(sim.Types, Side::Project, valve());
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    w.TreeView1_NodeClick(4);
    QApplication::processEvents();
    platform::FlexGrid &r = *w.flexGrid(2);
    // The header and one empty row: a grid without entries keeps a blank body row, so a click can
    // land on a row that has no name.
    ASSERT_EQ(r.Rows(), 2);
    ASSERT_EQ(r.TextMatrix(1, 1), QString());
    popups.choose(0);
    dialogs.expectBox(platform::kAppTitle, u"There are no properties to show: this row names nothing the file imports."_qs);
    QTest::mouseClick(r.viewport(), Qt::RightButton, {},
                      QPoint(platform::FlexGrid::toPixels(r.ColPos(1)) + 4, platform::FlexGrid::toPixels(r.RowPos(1)) + 4));
    dialogs.verifyAllShown();
    w.cmdCancel_Click();
}

// Checks what the window asks of its details opener and where it puts the answer, with callbacks
// in place of real details windows.
TEST_F(ImportWindow, ParameterAndRoutineDetailsOpenForTheRowAskedAndWriteOnlyIt)
{
    differentImport();
    // These two are captured by reference in the callbacks below, so they are declared before the
    // opener and the window that use them. Setting answer before a click decides what the next
    // details window returns; an empty answer means it was closed without a choice.
    std::vector<DetailsRequest> asked;
    DetailsChoice answer;
    DetailsOpener opener;
    // All four kinds share one callback, so the recorded kind shows which window was asked for,
    // and a wrong kind is still recorded rather than lost.
    for (DetailsKind kind : {DetailsKind::ParameterCollision, DetailsKind::ParameterProperties,
                             DetailsKind::RoutineCollision, DetailsKind::RoutineProperties})
        opener.plugIn(kind, [&](const DetailsRequest &r) {
            asked.push_back(r);
            return answer;
        });
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    w.setDetailsOpener(&opener);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    ASSERT_EQ(w.collisionButton().text(), u"Collision Details..."_qs);
    w.TreeView1_NodeClick(3);
    const QString row3 = w.flexGrid(1)->TextMatrix(3, 1);
    // Kept from before the click to show that an answer given for row 3 leaves the neighbouring
    // row as it was.
    const QString row4Operation = w.flexGrid(1)->TextMatrix(4, 2);

    // The ellipsis of a colliding instruction's parameter: its collision
    // window, for that parameter of this instruction, over this window.
    answer = u"Overwrite"_qs;
    // A left release on column 5, the details cell, of row 3.
    w.grid_MouseUp(1, 1, 3, 5);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, DetailsKind::ParameterCollision);
    EXPECT_EQ(asked[0].importName, row3);
    EXPECT_EQ(asked[0].instruction, u"Valve"_qs);
    // The request carries the operation the row held when it was asked; the returned Overwrite is
    // written into the row afterwards.
    EXPECT_EQ(asked[0].operation, u"Use Existing"_qs);
    EXPECT_EQ(asked[0].owner, &w);
    EXPECT_EQ(w.flexGrid(1)->TextMatrix(3, 2), u"Overwrite"_qs);
    EXPECT_EQ(w.flexGrid(1)->TextMatrix(4, 2), row4Operation);

    // The body menu's one item, bold and enabled, opens the properties.
    answer.reset();
    popups.choose(0);
    // A right release on row 4, with item 0 of the menu already scripted. The same instruction
    // that gave a collision request through the ellipsis gives a properties request through the
    // menu.
    w.grid_MouseUp(1, 2, 4, 1);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(popups.shown().back().enabled, std::vector<bool>{true});
    EXPECT_EQ(popups.shown().back().isDefault, std::vector<bool>{true});
    EXPECT_EQ(asked[1].kind, DetailsKind::ParameterProperties);
    EXPECT_EQ(asked[1].importName, w.flexGrid(1)->TextMatrix(4, 1));
    EXPECT_EQ(w.flexGrid(1)->TextMatrix(4, 2), row4Operation) << "Close changes nothing";

    // The menu as the student sees it: its one item bold.
    class Grab : public platform::PopupPresenter {
    public:
        // Builds the real menu from its description and shows it without waiting for the user, so
        // the picture can be taken at once. Returning no choice has the same effect as dismissing
        // the menu.
        std::optional<platform::PopupChoice> popup(const platform::PopupMenu &menu, QPoint, QWidget *) override
        {
            std::unique_ptr<QMenu> shown = platform::buildMenu(menu);
            shown->show();
            QApplication::processEvents();
            // Qt draws a menu's default action in bold, so the check is that a default action
            // exists and that it is the first item.
            bold = shown->defaultAction() && shown->defaultAction() == shown->actions().value(0);
            saved = shown->grab().toImage().save(QDir::current().filePath(u"import-aoi-body-menu.png"_qs));
            return std::nullopt;
        }
        bool bold = false;
        bool saved = false;
    } grab;
    // The call returns the presenter that was installed before. It has to be put back before grab
    // goes out of scope, or later menus would go to a destroyed object.
    platform::PopupPresenter *scripted = platform::setPopupPresenter(&grab);
    w.grid_MouseUp(1, 2, 5, 1);
    platform::setPopupPresenter(scripted);
    EXPECT_TRUE(grab.bold);
    EXPECT_TRUE(grab.saved);

    // A routine row; other columns and the header open nothing.
    w.TreeView1_NodeClick(4);
    // The routines are grid 2. The count of three that follows also shows that the menu grabbed
    // for its picture opened no details window.
    w.grid_MouseUp(2, 1, 1, 5);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].kind, DetailsKind::RoutineCollision);
    EXPECT_EQ(asked[2].importName, w.flexGrid(2)->TextMatrix(1, 1));
    EXPECT_EQ(asked[2].instruction, u"Valve"_qs);
    // Column 4 is next to the details cell and row 0 is the header; neither may add to the three
    // requests already recorded.
    w.grid_MouseUp(2, 1, 1, 4);
    w.grid_MouseUp(2, 1, 0, 5);
    EXPECT_EQ(asked.size(), 3u);

    // A new instruction's rows open the properties.
    w.cmdCancel_Click();
    // Drive is not in the project, so the same details cell now asks for properties instead of a
    // collision.
    w.openImport(u"Drive"_qs, u"/data/valve.L5X"_qs);
    ASSERT_EQ(w.collisionButton().text(), u"Properties..."_qs);
    w.TreeView1_NodeClick(4);
    w.grid_MouseUp(2, 1, 2, 5);
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[3].kind, DetailsKind::RoutineProperties);
    EXPECT_EQ(asked[3].instruction, u"Drive"_qs);
    w.cmdCancel_Click();
}

// A new instruction's properties and its routines' open from the student's
// clicks; their footer reads "Current Operation: Create" whatever the
// operation chosen. The routines grid shows "Logic" where the import
// tables hold "Valve9_Logic".
TEST_F(ImportWindow, PropertyViewsOfANewInstructionOpenFromTheirClicks)
{
    AOI imported = valve(u"Valve9"_qs);
    // The routine is given as "Logic" and is later found in the grid as "Valve9_Logic": the
    // instruction's name, an underscore, then the routine's own name. Its two rungs become the
    // "Number of Rungs: 2" of the properties view.
    imported.routs = {{u"Logic"_qs, {u"NOP();"_qs, u"NOP();"_qs}, u"the valve's logic"_qs}, {u"Prescan"_qs}};
    addAOI(sim.Types, Side::Import, imported);
    DetailsOpener opener;
    // With an empty last argument the views opened in this test are modal, so each one needs an
    // expectModal before its click.
    plugInPropertyViews(opener, sim.Types, {});
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    w.setDetailsOpener(&opener);
    w.openImport(u"Valve9"_qs, u"/data/Valve9.L5X"_qs);
    ASSERT_EQ(w.collisionButton().text(), u"Properties..."_qs);
    w.activateWindow();
    QApplication::processEvents();

    // Discard chosen for the instruction; its view still reads Create.
    w.operationBox().setFocus();
    // The box starts on Create for a new instruction, and one step down reaches Discard.
    QTest::keyClick(&w.operationBox(), Qt::Key_Down);
    ASSERT_EQ(w.operationBox().currentText(), u"Discard"_qs);
    // Closes a view with its own button, as the student would. A failed ASSERT inside a lambda
    // leaves only the lambda, not the test, so the checks after the click still run.
    const auto closeWith = [](QDialog &d) {
        QPushButton *close = d.findChild<QPushButton *>(u"cmdClose"_qs);
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
    };
    // The footer is copied out while the view is open and compared later, because the view is gone
    // once the click returns.
    QString footer;
    dialogs.expectModal(u"frmAProp"_qs, [&](QDialog &d) {
        footer = static_cast<PropViewWindow &>(d).operationLabel().text();
        closeWith(d);
    });
    QTest::mouseClick(&w.collisionButton(), Qt::LeftButton);
    EXPECT_EQ(footer, u"Create"_qs);

    // Routines in the tree, then the ellipsis of the Logic row.
    platform::TreeView &tree = w.tree();
    const QPoint node = tree.nodeRect(tree.node(4)).center();
    QWidget *surface = tree.childAt(node);
    ASSERT_NE(surface, nullptr);
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(&tree, node));
    ASSERT_EQ(w.pageTitle().text(), u"Routines"_qs);
    platform::FlexGrid &g = *w.flexGrid(2);
    int logic = 1;
    // Listed by the full name the routine tables hold, in both name columns.
    while (logic < g.Rows() && g.TextMatrix(logic, 1) != u"Valve9_Logic"_qs)
        ++logic;
    ASSERT_LT(logic, g.Rows());
    EXPECT_EQ(g.TextMatrix(logic, 4), u"Valve9_Logic"_qs);
    // Collected inside the handler and compared after it. If the view never opens, the list stays
    // empty and the comparison fails along with the pending count.
    QStringList shown;
    bool operationsOff = false;
    dialogs.expectModal(u"frmRProp"_qs, [&](QDialog &d) {
        auto &v = static_cast<PropViewWindow &>(d);
        shown << v.windowTitle();
        for (int r = 1; r <= 4; ++r)
            shown << v.generalGrid().TextMatrix(r, 0) + u' ' + v.generalGrid().TextMatrix(r, 1);
        shown << v.operationLabel().text();
        // A routine follows its instruction, so its view offers no operation of its own: both
        // choice buttons are disabled.
        operationsOff = !v.createButton().isEnabled() && !v.discardButton().isEnabled();
        closeWith(d);
    });
    const QPoint cell(platform::FlexGrid::toPixels(g.ColPos(5)) + 5, platform::FlexGrid::toPixels(g.RowPos(logic)) + 5);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(shown, (QStringList{u"Routine Properties - Valve9_Logic"_qs, u"Name: Valve9_Logic"_qs, u"Type: Ladder Diagram"_qs,
                                  u"Description: the valve's logic"_qs, u"Number of Rungs: 2"_qs, u"Create"_qs}));
    EXPECT_TRUE(operationsOff);
    EXPECT_EQ(dialogs.pending(), 0) << "a view did not open";
    w.cmdCancel_Click();
}

// A new data type's instruction references: the details cell of a row
// opens the instruction's properties modeless, owned by the import window
// and above it, and the import window goes on taking clicks. Discard comes
// into the row of the instruction the view shows, though the student
// clicked another row and sorted the grid meanwhile; a second details cell
// puts its view in place of the first; the close box of the import window
// closes the view.
TEST_F(ImportWindow, InstructionPropertiesOfANewDataTypeStayOpenBesideTheWindow)
{
    // Nothing is added on the project side, so both instruction rows start as Create and a later
    // Discard can only come from the view.
    addUDT(sim.Types, Side::Import, u"Valve"_qs, {{u"A"_qs}});
    addUDT(sim.Types, Side::Import, u"Spring"_qs, {{u"A"_qs}});
    addAOI(sim.Types, Side::Import, valve(u"Drive"_qs));
    addAOI(sim.Types, Side::Import, valve(u"Pump"_qs));
    DetailsOpener opener;
    // This function is given where the other tests pass an empty argument; here the instruction's
    // view opens modeless and the test goes on using both windows.
    plugInPropertyViews(opener, sim.Types, [] { return true; });
    ImportConfigWindow w(sim, ComponentKind::DataType);
    w.setDetailsOpener(&opener);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    ASSERT_EQ(w.collisionButton().text(), u"Properties..."_qs);
    w.activateWindow();
    QApplication::processEvents();
    platform::TreeView &tree = w.tree();
    // Finds the node by role and sends a real press to the widget lying over it, so the page
    // changes the way it does for the student.
    const auto clickNode = [&](NodeRole role) {
        const QPoint node = tree.nodeRect(tree.node(w.model()->NodeIndexOfKey(role))).center();
        QWidget *surface = tree.childAt(node);
        ASSERT_NE(surface, nullptr);
        QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(&tree, node));
    };
    clickNode(NodeRole::AOIRefs);
    ASSERT_EQ(w.pageTitle().text(), u"Configure Add-On Instruction References"_qs);
    // In the data type window the instruction references are in grid 1; the instruction window
    // shows its own in grid 4.
    platform::FlexGrid &g = *w.flexGrid(1);
    const auto at = [&g](int row, int col) {
        return QPoint(platform::FlexGrid::toPixels(g.ColPos(col)) + 5, platform::FlexGrid::toPixels(g.RowPos(row)) + 5);
    };
    // Looks the row up by name on each use, since the sort below moves the rows. A name that is
    // not listed gives 0, the header row.
    const auto rowOf = [&g](const QString &name) {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1) == name)
                return r;
        return 0;
    };
    // Counts only visible views: a closed one can stay a child of the window until its deferred
    // deletion has run.
    const auto openViews = [&w] {
        QStringList titles;
        for (PropViewWindow *v : w.findChildren<PropViewWindow *>())
            if (v->isVisible())
                titles << v->windowTitle();
        return titles;
    };
    ASSERT_EQ(rowOf(u"Drive"_qs), 1);
    ASSERT_EQ(g.TextMatrix(1, 2), u"Create"_qs);

    // No modal window is scripted: one run modal would fail the test.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at(1, 5));
    // A QPointer turns null when its object is destroyed, which lets the test see the view really
    // go rather than only hide.
    QPointer<PropViewWindow> view = w.findChild<PropViewWindow *>(u"frmAProp"_qs);
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(openViews(), QStringList{u"Add-On Instruction Properties - Drive"_qs});
    EXPECT_FALSE(view->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(view->isWindow());
    EXPECT_EQ(view->parentWidget(), &w) << "owned by the import window";
    ASSERT_NE(view->windowHandle(), nullptr);
    EXPECT_EQ(view->windowHandle()->transientParent(), w.windowHandle()) << "kept above the import window";
    EXPECT_TRUE(platform::isMouseWheelHooked(*view));

    // The import window goes on: another page and back, another row, a
    // sort by Import Name that moves Drive down.
    clickNode(NodeRole::DTRefs);
    EXPECT_EQ(w.pageTitle().text(), u"Configure Data Type References"_qs);
    clickNode(NodeRole::AOIRefs);
    EXPECT_EQ(w.pageTitle().text(), u"Configure Add-On Instruction References"_qs);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at(rowOf(u"Pump"_qs), 1));
    // Two rounds give ascending and then descending order. With Drive and Pump the second round
    // puts Pump in row 1 and Drive in row 2. The header press before each double-click is needed
    // because it arms the sort.
    for (int i = 0; i < 2; ++i) {
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, at(0, 1));
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, at(0, 1));
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at(0, 1));
    }
    ASSERT_EQ(rowOf(u"Drive"_qs), 2) << "sorted descending";
    EXPECT_TRUE(view->isVisible());

    // At this point Drive has moved from row 1 to row 2 and the last row clicked was Pump. The
    // choice must therefore find its row by the instruction's name, not by the row number or the
    // current row remembered from the opening.
    QTest::mouseClick(&view->discardButton(), Qt::LeftButton);
    // Qt keeps deferred deletions back until control returns to the event loop, which a test does
    // not do, so they are sent explicitly here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull()) << "Discard closes the view";
    EXPECT_EQ(g.TextMatrix(rowOf(u"Drive"_qs), 2), u"Discard"_qs);
    EXPECT_EQ(g.TextMatrix(rowOf(u"Pump"_qs), 2), u"Create"_qs);
    // The visible grid and the model's grid are checked separately: a choice shown only on screen
    // would not reach the import when OK is pressed.
    EXPECT_EQ(w.model()->grid(1)->TextMatrix(rowOf(u"Drive"_qs), 2), u"Discard"_qs) << "and the import takes it";

    // One view at a time: Pump's takes the place of Drive's.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at(rowOf(u"Drive"_qs), 5));
    // The second click comes while Drive's view is still open, and it must replace that view
    // rather than add another.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at(rowOf(u"Pump"_qs), 5));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openViews(), QStringList{u"Add-On Instruction Properties - Pump"_qs});
    // Both views share one object name, so the search is only clear after the deferred deletion
    // above has removed Drive's view.
    view = w.findChild<PropViewWindow *>(u"frmAProp"_qs);
    ASSERT_FALSE(view.isNull());

    // The close box of the import window takes the view with it, and it
    // chose nothing.
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(w.model(), nullptr);
}

// The component page's button opens the collision window of a component
// the project holds, the properties of a new one, in either import window:
// modal over the main window the import window stands over. The choice
// there comes into the component's operation box, and the import window is
// the active one again. The import window's close box takes an open window
// with it, and it chooses nothing.
TEST_F(ImportWindow, TheComponentsDetailsOpenModalOverTheMainWindow)
{
    differentImport();
    // The data type collision lists the project's tags of that type.
    ASSERT_TRUE(sim.conn.open(u":memory:"_qs));
    // An in-memory database starts without tables, so the tag schema has to be created before the
    // collision window can read tags from it.
    ASSERT_TRUE(createTagSchema(sim.conn));
    DetailsOpener opener;
    plugInPropertyViews(opener, sim.Types, {});
    plugInCollisionWindows(opener, sim);
    // Declared outside the loop so that it outlives every import window it owns.
    QWidget mainWindow;
    mainWindow.resize(1000, 700);
    mainWindow.show();
    struct Case {
        const char *what;
        ComponentKind kind;
        QString component;
        QString caption; // of the component page's button
        QString operation; // as the window opens
        QString frame;
        // Compared with endsWith, so " - Valve" pins only the end of the title while a full text
        // pins nearly all of it.
        QString title;
        const char *button; // the choice in the details window
        QString chosen;
    };
    // The rows pair both kinds of component with both states. A component the project holds opens
    // as Use Existing and leads to a collision window, where Overwrite is chosen; a new one opens
    // as Create and leads to its properties, where Discard is chosen.
    const Case cases[] = {
        {"instruction the project holds", ComponentKind::AddOnInstruction, u"Valve"_qs, u"Collision Details..."_qs,
         u"Use Existing"_qs, u"frmAColl"_qs, u" - Valve"_qs, "cmdOverwrite", u"Overwrite"_qs},
        {"new instruction", ComponentKind::AddOnInstruction, u"Drive"_qs, u"Properties..."_qs, u"Create"_qs,
         u"frmAProp"_qs, u"Add-On Instruction Properties - Drive"_qs, "cmdDiscard", u"Discard"_qs},
        {"data type the project holds", ComponentKind::DataType, u"Coil"_qs, u"Collision Details..."_qs,
         u"Use Existing"_qs, u"frmUColl"_qs, u"Data Type Name Collision - Coil"_qs, "cmdOverwrite", u"Overwrite"_qs},
        {"new data type", ComponentKind::DataType, u"Spring"_qs, u"Properties..."_qs, u"Create"_qs, u"frmUProp"_qs,
         u" - Spring"_qs, "cmdDiscard", u"Discard"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ImportConfigWindow w(sim, c.kind, &mainWindow);
        w.setDetailsOpener(&opener);
        w.openImport(c.component, u"/data/file.L5X"_qs);
        ASSERT_EQ(w.collisionButton().text(), c.caption);
        ASSERT_EQ(w.operationBox().currentText(), c.operation);
        w.activateWindow();
        QApplication::processEvents();

        // Run through the modal entry point, which the script answers.
        QWidget *owner = nullptr;
        bool aboveMain = false;
        QString title;
        // The handler notes what can be seen only while the window is open and then clicks the
        // choice, which ends the modal run and lets the click on the component button return.
        dialogs.expectModal(c.frame, [&](QDialog &d) {
            owner = d.parentWidget();
            aboveMain = d.windowHandle() && d.windowHandle()->transientParent() == mainWindow.windowHandle();
            title = d.windowTitle();
            QPushButton *choice = d.findChild<QPushButton *>(QString::fromLatin1(c.button));
            ASSERT_NE(choice, nullptr);
            QTest::mouseClick(choice, Qt::LeftButton);
        });
        QTest::mouseClick(&w.collisionButton(), Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0) << "the window did not open modal";
        // The component's details are owned by the main window, unlike the details of a grid row,
        // whose request names the import window as owner.
        EXPECT_EQ(owner, &mainWindow);
        EXPECT_TRUE(aboveMain);
        EXPECT_TRUE(title.endsWith(c.title)) << title.toStdString();
        EXPECT_EQ(w.operationBox().currentText(), c.chosen);
        // The box shows the choice and the model holds it; both have to change, since the import
        // works from the model.
        EXPECT_EQ(w.model()->componentPage().operation, c.chosen);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &w) << "the student is back in the import window";

        bool closed = false;
        // This time the import window is closed while its details window is still running modal.
        // The close has to end that inner window as well, which is checked before the handler
        // returns.
        dialogs.expectModal(c.frame, [&](QDialog &d) {
            w.close();
            closed = !d.isVisible();
        });
        QTest::mouseClick(&w.collisionButton(), Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(closed) << "the window went with the import window";
        EXPECT_EQ(w.model(), nullptr);
        EXPECT_EQ(w.operationBox().currentText(), c.chosen) << "closing chose nothing";
        // The import window is itself a dialog owned by the main window, so an empty result also
        // confirms that it is closed.
        EXPECT_TRUE(std::ranges::none_of(mainWindow.findChildren<QDialog *>(Qt::FindDirectChildrenOnly),
                                         [](QDialog *d) { return d->isVisible(); }))
            << "no details window stays over the main window";
    }
}

// Both import windows open on their data type references: Discard in the
// properties of Spring opened from one window comes into that window's
// Spring row alone; the other window's grid, whatever its current row,
// keeps what it holds.
TEST_F(ImportWindow, APropertiesChoiceComesOnlyIntoTheWindowThatAsked)
{
    differentImport();
    addUDT(sim.Types, Side::Import, u"Valve"_qs, {{u"A"_qs}});
    DetailsOpener opener;
    plugInPropertyViews(opener, sim.Types, {});
    ImportConfigWindow instruction(sim, ComponentKind::AddOnInstruction);
    ImportConfigWindow dataType(sim, ComponentKind::DataType);
    // For each window this keeps the row of Spring and the operations its grid is expected to
    // show; the expectation is updated as choices are made.
    struct Open {
        ImportConfigWindow *w;
        int spring = 0;
        QStringList operations;
    };
    Open windows[] = {{&instruction}, {&dataType}};
    for (Open &o : windows) {
        o.w->setDetailsOpener(&opener);
        o.w->openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
        ASSERT_TRUE(o.w->isVisible());
        o.w->activateWindow();
        QApplication::processEvents();
        platform::TreeView &tree = o.w->tree();
        const QPoint node = tree.nodeRect(tree.node(o.w->model()->NodeIndexOfKey(NodeRole::DTRefs))).center();
        QWidget *surface = tree.childAt(node);
        ASSERT_NE(surface, nullptr);
        QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(&tree, node));
        platform::FlexGrid &g = *o.w->flexGrid(3);
        for (int r = 1; r < g.Rows(); ++r)
            o.spring = g.TextMatrix(r, 1) == u"Spring"_qs ? r : o.spring;
        ASSERT_GT(o.spring, 0);
        ASSERT_EQ(g.TextMatrix(o.spring, 2), u"Create"_qs);
        // Both windows get Spring as their current row. A choice that went to the current row of
        // the wrong window would then show up as a change there.
        const QPoint at(platform::FlexGrid::toPixels(g.ColPos(1)) + 5, platform::FlexGrid::toPixels(g.RowPos(o.spring)) + 5);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(g.Row(), o.spring);
        for (int r = 1; r < g.Rows(); ++r)
            o.operations << g.TextMatrix(r, 2);
    }
    // Each window asks once, the instruction window first. In the second round that window must
    // still show the Discard it received in the first.
    for (int asking = 0; asking < 2; ++asking) {
        Open &from = windows[asking];
        Open &other = windows[1 - asking];
        SCOPED_TRACE(asking == 0 ? "asked from the instruction window" : "asked from the data type window");
        from.w->activateWindow();
        QApplication::processEvents();
        platform::FlexGrid &g = *from.w->flexGrid(3);
        dialogs.expectModal(u"frmUProp"_qs, [](QDialog &d) {
            QTest::mouseClick(&static_cast<PropViewWindow &>(d).discardButton(), Qt::LeftButton);
        });
        const QPoint cell(platform::FlexGrid::toPixels(g.ColPos(5)) + 5, platform::FlexGrid::toPixels(g.RowPos(from.spring)) + 5);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell);
        EXPECT_EQ(dialogs.pending(), 0) << "the view did not open";
        // The list starts with grid row 1, so row r is found at index r - 1. Only this one entry
        // may change.
        from.operations[from.spring - 1] = u"Discard"_qs;
        for (const Open *o : {&from, &other}) {
            QStringList now;
            for (int r = 1; r < o->w->flexGrid(3)->Rows(); ++r)
                now << o->w->flexGrid(3)->TextMatrix(r, 2);
            EXPECT_EQ(now, o->operations) << (o == &from ? "the window that asked" : "the other window");
            EXPECT_EQ(o->w->model()->grid(3)->TextMatrix(o->spring, 2), o->operations[o->spring - 1]);
        }
    }
    instruction.cmdCancel_Click();
    dataType.cmdCancel_Click();
}

// Escape is sent to the grid that has the focus, not to the window, so the test shows that the
// grid does not keep the key for itself.
TEST_F(ImportWindow, EscapeInTheParametersAndRoutinesGridsClosesTheWindow)
{
    differentImport();
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    for (int grid : {1, 2}) {
        w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
        // Grid 1 is on the page of node 3 and grid 2 on that of node 4, hence the offset of 2. The
        // window is opened again in each round because Escape has closed it and dropped its model.
        w.TreeView1_NodeClick(grid + 2);
        w.flexGrid(grid)->setFocus();
        QTest::keyClick(w.flexGrid(grid), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << "grid " << grid;
        EXPECT_EQ(w.model(), nullptr);
    }
}

// Goes through every way out of the window in turn. A full dump of the type tables taken at the
// start is the measure: Cancel, Escape and OK on Use Existing must leave it unchanged, and only
// the last OK may add something.
TEST_F(ImportWindow, CancelEscapeAndOkLeaveOrChangeTheProject)
{
    differentImport();
    const QStringList before = dumpAll(sim.Types);
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    w.setViews(&views);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    EXPECT_TRUE(platform::isMouseWheelHooked(w)) << "the window takes the mouse wheel while it is open";
    w.cmdCancel_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(platform::isMouseWheelHooked(w));
    EXPECT_EQ(w.model(), nullptr);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    // Use Existing of an existing instruction imports nothing and closes.
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    // OK on Use Existing closes the window without a question. The dump stays equal and the views
    // are not refreshed.
    w.okButton().click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(dumpAll(sim.Types), before);
    EXPECT_EQ(views.fills, 0);
    // A new name creates the instruction after the clash question... none here.
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    w.finalNameBox().setEditText(u"Valve2"_qs);
    // Setting the text in code moves no focus, so the handler that works out the new state has to
    // be called by hand. Valve2 is free in the project, so the operation changes from Use Existing
    // to Create.
    w.FinalName_LostFocus();
    EXPECT_EQ(w.operationBox().currentText(), u"Create"_qs);
    w.descriptionBox().setPlainText(u"my valve"_qs);
    w.okButton().click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(AOIExists(sim.Types, u"Valve2"_qs));
    EXPECT_EQ(views.fills, 1);
    EXPECT_TRUE(sim.FileChgd);
    // Rows of this table are read from index 1. The loop alone would pass if Valve2 were missing,
    // but AOIExists has already confirmed that it is there.
    for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i) {
        if (sim.Types.AOIDefns[i][defnfield::Name] == u"Valve2") {
            EXPECT_EQ(sim.Types.AOIDefns[i][defnfield::Description], u"my valve"_qs);
        }
    }
}

// Types names into the Final Name box key by key, because the box's list and its completion take
// part in what remains. An editable QComboBox completes without regard to case by default, so
// typed letters could otherwise give way to the listed "Valve".
TEST_F(ImportWindow, TheFinalNameTypedAndLeftKeepsItsLettersAndDecidesTheState)
{
    differentImport();
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    struct Case {
        const char *name;
        QString typed;
        Qt::Key leaveBy;
        QString caption; // cmdColl: the state
        QString operation;
        bool descriptionEnabled;
    };
    const std::vector<Case> cases{
        // The list holds "Valve": neither Enter nor the completion may put it
        // in place of the letters typed, and another case is another name.
        {"case only, Enter then Tab", u"VALVE"_qs, Qt::Key_Return, u"Properties..."_qs, u"Create"_qs, true},
        {"case only, Tab", u"VALVE"_qs, Qt::Key_Tab, u"Properties..."_qs, u"Create"_qs, true},
        {"another case of a prefix", u"vAL"_qs, Qt::Key_Tab, u"Properties..."_qs, u"Create"_qs, true},
        {"emptied", QString(), Qt::Key_Tab, u"Properties..."_qs, u"Create"_qs, true},
        {"the name itself again", u"Valve"_qs, Qt::Key_Tab, u"Collision Details..."_qs, u"Use Existing"_qs, false},
    };
    for (const Case &c : cases) {
        w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << c.name;
        QLineEdit *edit = w.finalNameBox().lineEdit();
        edit->setFocus();
        // The text is selected and then deleted, not just typed over, because the "emptied" case
        // types nothing and would otherwise leave the old name in the box.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        ASSERT_TRUE(edit->hasFocus()) << c.name;
        if (!c.typed.isEmpty())
            QTest::keyClicks(edit, c.typed);
        // Enter is sent in addition to Tab, not instead of it: the text must survive Enter while
        // the box keeps the focus, and then the loss of focus too.
        if (c.leaveBy == Qt::Key_Return)
            QTest::keyClick(edit, Qt::Key_Return);
        // Tab leaves the box: its LostFocus.
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(edit->hasFocus()) << c.name;
        EXPECT_EQ(w.finalNameBox().currentText(), c.typed) << c.name;
        EXPECT_EQ(w.collisionButton().text(), c.caption) << c.name;
        EXPECT_EQ(w.operationBox().currentText(), c.operation) << c.name;
        EXPECT_EQ(w.descriptionBox().isEnabled(), c.descriptionEnabled) << c.name;
        w.cmdCancel_Click();
    }
}

// The data type window's Final Name names a project type in any letter
// case, as OK takes it: the page tells which type OK overwrites, and OK
// with Yes to the clash question overwrites that one.
TEST_F(ImportWindow, TheDataTypesFinalNameTellsWhichProjectTypeOKOverwrites)
{
    // The imported Outer has one member A. In the project Outer has A and B and Leaf has C, so
    // both differ from it, while Twin has the same single member and counts as equal in spite of
    // its other name.
    addUDT(sim.Types, Side::Import, u"Outer"_qs, {{u"A"_qs}});
    addUDT(sim.Types, Side::Project, u"Leaf"_qs, {{u"C"_qs, u"REAL"_qs}});
    addUDT(sim.Types, Side::Project, u"Outer"_qs, {{u"A"_qs}, {u"B"_qs}});
    addUDT(sim.Types, Side::Project, u"Twin"_qs, {{u"A"_qs}});
    // The text begins with the closing quote of the name, so a case puts "Data type 'Leaf" before
    // it to get the full message.
    const QString differs = u"' already exists in project and is different. Existing references may be affected."_qs;
    struct Case {
        const char *name;
        QString typed;
        QString caption; // cmdColl: the state
        QString operation;
        QString ready;
        QString flagged; // the type the red flag and the caution name; empty: hidden
    };
    // The expected texts name the type as the project spells it: typing LEAF reports 'Leaf'. The
    // instruction window treats another letter case as a new name, so the two windows must not be
    // given one common comparison.
    const std::vector<Case> cases{
        {"a free name", u"Outer2"_qs, u"Properties..."_qs, u"Create"_qs, u"Ready"_qs, QString()},
        {"another project type", u"Leaf"_qs, u"Collision Details..."_qs, u"Overwrite"_qs,
         u"Data type 'Leaf"_qs + differs, u"Leaf"_qs},
        {"another project type in other letters", u"LEAF"_qs, u"Collision Details..."_qs, u"Overwrite"_qs,
         u"Data type 'Leaf"_qs + differs, u"Leaf"_qs},
        {"the imported type in other letters", u"outer"_qs, u"Collision Details..."_qs, u"Overwrite"_qs,
         u"Data type 'Outer"_qs + differs, u"Outer"_qs},
        {"a project type like the imported one", u"Twin"_qs, u"Collision Details..."_qs, u"Use Existing"_qs,
         u"Ready"_qs, QString()},
        {"the imported name again", u"Outer"_qs, u"Collision Details..."_qs, u"Overwrite"_qs,
         u"Data type 'Outer"_qs + differs, u"Outer"_qs},
    };
    ImportConfigWindow w(sim, ComponentKind::DataType);
    w.setViews(&views);
    for (const Case &c : cases) {
        w.openImport(u"Outer"_qs, u"/data/chain.L5X"_qs);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << c.name;
        QLineEdit *edit = w.finalNameBox().lineEdit();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // The old name is still selected, so the first key replaces it.
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(w.collisionButton().text(), c.caption) << c.name;
        EXPECT_EQ(w.operationBox().currentText(), c.operation) << c.name;
        EXPECT_EQ(w.findChild<QLabel *>(u"lblReady"_qs)->text(), c.ready) << c.name;
        const auto *redFlag = w.findChild<QLabel *>(u"txtRedFlag"_qs);
        const auto *caution = w.findChild<QLabel *>(u"txtCaution"_qs);
        ASSERT_TRUE(redFlag && caution);
        // The flags appear only for a project type that differs. With Twin the collision button is
        // offered, but nothing would change, so both notes stay hidden.
        EXPECT_EQ(redFlag->isVisible(), !c.flagged.isEmpty()) << c.name;
        if (!c.flagged.isEmpty()) {
            EXPECT_TRUE(redFlag->text().startsWith(
                u"'"_qs + c.flagged + u"' already exists in project and has a different data structure."_qs))
                << c.name;
            EXPECT_TRUE(caution->text().startsWith(
                u"'"_qs + c.flagged + u"' already exists in project and is different. Existing tags"_qs))
                << c.name;
        }
        w.cmdCancel_Click();
    }

    // OK on Leaf, Yes to the question: Leaf takes the imported members,
    // the project's Outer stays as it was.
    w.openImport(u"Outer"_qs, u"/data/chain.L5X"_qs);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit *edit = w.finalNameBox().lineEdit();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, u"Leaf"_qs);
    QTest::keyClick(edit, Qt::Key_Tab);
    // Scripted before OK is pressed, since the question comes up inside that click. Only Yes lets
    // the overwrite go on.
    dialogs.expectBoxContaining(u"New Tag"_qs, u"Continue with import?"_qs, platform::MsgAnswer::Yes);
    QTest::mouseClick(&w.okButton(), Qt::LeftButton);
    dialogs.verifyAllShown();
    EXPECT_FALSE(w.isVisible());
    QStringList members;
    QString type;
    // The table is flat: a row with a name starts a type, and the rows after it with an empty name
    // are its members. The current type is therefore carried along to give entries such as
    // "Outer.B DINT".
    for (std::size_t i = 1; i < sim.Types.UDTData.size(); ++i) {
        const UDTRow &r = sim.Types.UDTData[i];
        if (!r[udtfield::Name].isEmpty())
            type = r[udtfield::Name];
        else if (!r[udtfield::MemberName].isEmpty())
            members << type + u'.' + r[udtfield::MemberName] + u' ' + r[udtfield::DataType];
    }
    // Leaf has lost C REAL and taken A DINT from the file. Outer still has both of its members, so
    // the import went by the final name and not by the imported one.
    EXPECT_EQ(members, (QStringList{u"Leaf.A DINT"_qs, u"Outer.A DINT"_qs, u"Outer.B DINT"_qs, u"Twin.A DINT"_qs}));
}

// The window works from import tables that another read can replace while it is open. OK has to
// notice this and refuse, but a mere recalculation in those tables must not count as a new read.
TEST_F(ImportWindow, OKOnImportTablesReadAgainImportsNothingAndSaysWhy)
{
    differentImport();
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    w.setViews(&views);
    w.openImport(u"Drive"_qs, u"/data/valve.L5X"_qs);
    // Showing a data type's properties works out the sizes: no other read.
    const std::string sizeBefore = sim.Types.UDTImpData[1][udtfield::ByteSize].toStdString();
    ASSERT_TRUE(importprops::openDataTypeView(sim.Types, 1, {}).view);
    // Shows that the view really wrote into the import table. Without this change the two checks
    // after it would prove nothing about how the window tells a new read from a worked-out size.
    EXPECT_NE(sim.Types.UDTImpData[1][udtfield::ByteSize].toStdString(), sizeBefore);
    EXPECT_FALSE(w.model()->importTablesChanged());
    EXPECT_FALSE(w.closeIfImportChanged());
    // Another file failed to read and emptied the import tables.
    sim.Types.AOIImpDefns.clear();
    sim.Types.AOIImpPars.clear();
    sim.Types.AOIImpTags.clear();
    sim.Types.AOIImpRouts.clear();
    sim.Types.UDTImpData.clear();
    ASSERT_TRUE(w.model()->importTablesChanged());
    // Taken after the import tables were emptied, so a later difference could only come from OK.
    const QStringList before = dumpAll(sim.Types);
    dialogs.expectBox(platform::kAppTitle, u"Another file was read for import since this window opened, so 'Drive' "
                                           u"can no longer be imported from it. Import the file again."_qs);
    w.okButton().click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.model(), nullptr);
    EXPECT_EQ(dumpAll(sim.Types), before);
    EXPECT_EQ(views.fills, 0);
    EXPECT_FALSE(AOIExists(sim.Types, u"Drive"_qs));
}

// The clash question can stop an import. After No nothing may have been written, and the window
// stays open so that another operation can be chosen.
TEST_F(ImportWindow, AClashAnsweredNoKeepsTheWindowOpen)
{
    addAOI(sim.Types, Side::Import, valve());
    addAOI(sim.Types, Side::Project, valve());
    const QStringList before = dumpAll(sim.Types);
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    // Overwrite is set because OK on Use Existing closes the window without asking anything.
    w.operationBox().setCurrentText(u"Overwrite"_qs);
    dialogs.expectBoxContaining(u"New Tag"_qs, u"Continue with import?"_qs, platform::MsgAnswer::No);
    w.okButton().click();
    dialogs.verifyAllShown();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(dumpAll(sim.Types), before);
}

// A second import request while the window is open is not carried out: the page, the model and the
// choices made so far stay, and the name Drive is not taken up.
TEST_F(ImportWindow, OpeningAgainBringsTheWindowForwardUnchanged)
{
    differentImport();
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    w.TreeView1_NodeClick(4);
    // The address is compared, so a model built afresh for the second request would be noticed
    // even if it held the same data.
    const ImportConfigModel *model = w.model();
    w.openImport(u"Drive"_qs, u"/data/drive.L5X"_qs);
    EXPECT_EQ(w.model(), model);
    EXPECT_EQ(w.pageTitle().text(), u"Routines"_qs);
}

// Names come from the imported file and may contain characters that look like markup. They have to
// appear letter for letter in the tree and in the labels.
TEST_F(ImportWindow, HelpFlagsAndMarkupFreeNames)
{
    addAOI(sim.Types, Side::Import, valve(u"<b>Valve</b>"_qs));
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    w.openImport(u"<b>Valve</b>"_qs, u"/data/valve.L5X"_qs);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.tree().text(w.tree().node(2)), u"<b>Valve</b>"_qs);
    // A QLabel guesses by default whether its text is rich text and would show this name in bold
    // without its tags. Each label with text must therefore be set to plain text.
    for (QLabel *label : w.findChildren<QLabel *>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }
    w.cmdHelp_Click();
    // The scripted dialogs record the help request, so the test can compare file and topic without
    // a help viewer.
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].helpFile, kImportHelpFile);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, kImportHelpTopic);
}

// When the name is not among the imported instructions, openImport tells the user and leaves the
// window hidden. The box is scripted first because it appears inside that call.
TEST_F(ImportWindow, ANameTheFileDoesNotHoldIsTold)
{
    addAOI(sim.Types, Side::Import, valve());
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction);
    dialogs.expectBox(u"Varnholt"_qs, u"The file holds no Add-On Instruction named 'Pump'."_qs, platform::MsgButtons::OK,
                      platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    w.openImport(u"Pump"_qs, u"/data/pump.L5X"_qs);
    EXPECT_FALSE(w.isVisible());
}
