// The collision windows on fixture tables: what each shows, the choice that
// Overwrite and Use Existing hand back through the details opener, Close,
// Help by page, the row keeping of the grids, resizing, the instruction
// window that cannot open, and offscreen pictures of the four windows.

#include "simulator/files/windows/importwindow/collisiondialog.h"

#include "platform/forms/wheelhook.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "simulator/files/windows/importwindow/importconfigwindow.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "tests/simulator/files/import/collisionfixture.h"
#include "tests/simulator/files/import/importfixture.h"
#include "tests/support/onscreenmodals.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::importwindow;
using namespace importtest;

namespace {

// Drives the collision windows of the import and the ways in which their choice travels back to
// the caller. CollisionWindow fills one set of type tables with an import side and a project side
// that differ in known places, then either opens a CollisionDialog directly to look into it or
// runs it modally through runCollision or a DetailsOpener with a scripted click.
// CollisionWriteBack does the same from a real import window and checks which operation changes.
// The tables must come out of each CollisionWindow test as they were last dumped into the before
// field, so a test that edits them has to dump them again.
class CollisionWindow : public ::testing::Test {
protected:
    // The two sides differ on purpose: the imported Valve has the extra tag Delay, a second rung
    // in Logic and a default and description for Speed, and the imported Motor has one more
    // member. The numbers expected in the compare grids follow from these differences, so a change
    // here moves them.
    CollisionWindow()
    {
        AOI imp(u"Valve"_qs, {Par(u"Speed"_qs, u"DINT"_qs, u"5"_qs, u"set <point>"_qs), Par(u"Open"_qs, u"BOOL"_qs)},
                {Tag(u"Count"_qs), Tag(u"Delay"_qs, u"TIMER"_qs, {}, {}, u"{...}"_qs)},
                {Rout(u"Logic"_qs, {u"XIC(Open)OTE(Out);"_qs, u"MOV(Speed,Count);"_qs}), Rout(u"Prescan"_qs)});
        imp.descr = u"Opens and closes a valve"_qs;
        addAOI(sim.Types, Side::Import, imp);
        AOI mine(u"Valve"_qs, {Par(u"Speed"_qs), Par(u"Open"_qs, u"BOOL"_qs)}, {Tag(u"Count"_qs)},
                 {Rout(u"Logic"_qs, {u"XIC(Open)OTE(Out);"_qs}), Rout(u"Prescan"_qs)});
        addAOI(sim.Types, Side::Project, mine);
        addUDT(sim.Types, Side::Import, u"Motor"_qs, {{u"Run"_qs, u"BOOL"_qs}, {u"Speed"_qs, u"DINT"_qs}}, u"a motor"_qs);
        addUDT(sim.Types, Side::Project, u"Motor"_qs, {{u"Run"_qs, u"BOOL"_qs}}, u"a motor"_qs);
        // Valve is called in rungs 0 and 2 of MainRoutine, with a NOP between them so that row
        // numbers and rung numbers do not coincide. The AOI_Valve_ routines hold the instruction's
        // own logic, which the tag window also searches.
        collisiontest::ProgBuilder(sim)
            .program(u"MainProgram"_qs)
            .routine(u"MainRoutine"_qs)
            .rung(u"Valve(V1,Open,Speed);"_qs)
            .rung(u"NOP();"_qs)
            .rung(u"Valve(V2,Open,Speed);"_qs)
            .program(u"Host"_qs)
            .routine(u"AOI_Valve_Logic"_qs)
            .rung(u"XIC(Open)OTE(Out);"_qs)
            .rung(u"MOV(Speed,Count);"_qs)
            .routine(u"AOI_Valve_Prescan"_qs)
            .rung(u"CLR(Speed);"_qs)
            .load();
        sim.ProjectName = u"Plant"_qs;
        EXPECT_TRUE(sim.conn.open(u":memory:"_qs));
        EXPECT_TRUE(createTagSchema(sim.conn));
        // A tag of the type Motor gives the data type window a use in the project to list.
        EXPECT_TRUE(sim.conn.exec(u"INSERT INTO Table00 (Tagname, ProgName0, DataType0) VALUES ('Drive', ?1, 'Motor')"_qs,
                                  {kControllerScope}));
        // Taken last, after all setup, so that the comparison in the destructor sees only what a
        // test or its windows changed.
        before = dumpAll(sim.Types);
    }
    // Runs after the body of each test, when the windows held in its local variables are already
    // gone, so a write made while closing is caught as well.
    ~CollisionWindow() override { EXPECT_EQ(dumpAll(sim.Types), before) << "a window wrote into the tables"; }

    // Prepares the compare and shows the dialog without running it modally, so the test keeps
    // control and can read its grids. PrepareAOI serves all four kinds of subject, not only
    // instructions. No choice is handed back this way; tests of the choice go through
    // runCollision.
    std::unique_ptr<CollisionDialog> window(const CollisionSubject &subject)
    {
        const ProjectReferences refs(sim);
        const CollisionOpen open = PrepareAOI(sim.Types, refs, subject);
        EXPECT_TRUE(open.ok) << open.why.toStdString();
        auto w = std::make_unique<CollisionDialog>(sim.Types, subject, open.content);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The picture goes to the current directory and is not compared with anything; the check fails
    // only if it cannot be saved. Events are processed first so that pending layout and painting
    // are finished.
    void shot(QWidget &w, const char *name)
    {
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().toImage().save(QDir::current().filePath(QString::fromLatin1(name))));
    }
    // A left press on a cell of a grid (row and column from 0).
    static void press(platform::FlexGrid &g, int row, int col)
    {
        // The grid gives positions in its own units, hence toPixels; five pixels more land inside
        // the cell and off its border. The click goes to the viewport because that is the widget
        // that receives a scroll area's mouse events.
        const QPoint at(platform::FlexGrid::toPixels(g.ColPos(col)) + 5, platform::FlexGrid::toPixels(g.RowPos(row)) + 5);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
    }

    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    QStringList before;
    // The data type starts with Use Existing and the instruction with Overwrite, so a test can
    // tell a new choice from the old one. The routine and the tag name a member of Valve and carry
    // no operation. The routine's member is spelled with the instruction's name in front, as
    // collisionSubject also delivers it.
    const CollisionSubject udt{CollisionKind::DataType, u"Motor"_qs, {}, {}, ImportOperation::UseExisting};
    const CollisionSubject routine{CollisionKind::Routine, u"Valve"_qs, {}, u"Valve_Logic"_qs};
    const CollisionSubject tag{CollisionKind::Tag, u"Valve"_qs, {}, u"Speed"_qs};
    const CollisionSubject aoi{CollisionKind::AddOnInstruction, u"Valve"_qs, {}, {}, ImportOperation::Overwrite};
};

TEST_F(CollisionWindow, FourWindowsShowTheirCompares)
{
    auto u = window(udt);
    EXPECT_EQ(u->objectName(), u"frmUColl"_qs);
    EXPECT_EQ(u->windowTitle(), u"Data Type Name Collision - Motor"_qs);
    EXPECT_EQ(u->propertyGrid().TextMatrix(5, 0), u"Structure is different:"_qs);
    EXPECT_EQ(u->propertyGrid().TextMatrix(5, 1), u"Yes"_qs);
    // CellBackColor reads the current cell, so this also relies on the grid opening with that cell
    // current.
    EXPECT_EQ(u->propertyGrid().CellBackColor(), platform::FlexGrid::rgb(192, 192, 192)); // row 1, column 0
    EXPECT_EQ(u->operationLabel().text(), u"Use Existing"_qs);
    shot(*u, "collision-datatype.png");
    // Tabs are counted from 1 by select but from 0 by page() and by the QTabBar: select(2) shows
    // page(1).
    ASSERT_TRUE(u->tabStrip().select(2));
    EXPECT_EQ(u->referencesGrid().TextMatrix(1, 0), u"Plant"_qs);
    EXPECT_EQ(u->referencesGrid().TextMatrix(1, 2), u"Motor (Data Type)"_qs);
    shot(*u, "collision-datatype-references.png");

    auto r = window(routine);
    EXPECT_EQ(r->propertyGrid().TextMatrix(6, 1), u"1"_qs); // one new rung
    // A routine cannot be overwritten or kept by itself, so both buttons are disabled.
    EXPECT_FALSE(r->overwriteButton().isEnabled());
    EXPECT_FALSE(r->useButton().isEnabled());
    shot(*r, "collision-routine.png");
    ASSERT_TRUE(r->tabStrip().select(2));
    EXPECT_EQ(r->referencesLabel().text(), u"Locations where 'Valve' is called in project:"_qs);
    // Row 1 is the call in rung 0 and row 2 the call in rung 2; the NOP of rung 1 gets no row.
    EXPECT_EQ(r->referencesGrid().TextMatrix(2, 3), u"Rung 2"_qs);
    shot(*r, "collision-routine-references.png");

    auto p = window(tag);
    EXPECT_EQ(p->propertyGrid().TextMatrix(4, 0), u"Dimensions:"_qs);
    EXPECT_EQ(p->differencesLabel()->text(), u"Differences are highlighted."_qs);
    shot(*p, "collision-tag.png");
    // The tag window has one more tab than the others: its second tab compares data and its
    // references come third.
    ASSERT_TRUE(p->tabStrip().select(2));
    ASSERT_NE(p->dataGrid(), nullptr);
    EXPECT_EQ(p->dataGrid()->TextMatrix(0, 1), u"Import Default"_qs);
    EXPECT_EQ(p->dataGrid()->TextMatrix(1, 0).trimmed(), u"Speed"_qs);
    shot(*p, "collision-tag-data.png");
    ASSERT_TRUE(p->tabStrip().select(3));
    // Every operand of each element holding the name, every routine searched.
    QStringList references;
    for (int r = 1; r < p->referencesGrid().Rows(); ++r)
        if (!p->referencesGrid().TextMatrix(r, 0).isEmpty())
            references << p->referencesGrid().TextMatrix(r, 2).trimmed() + u' ' + p->referencesGrid().TextMatrix(r, 4);
    // MOV(Speed,Count) holds the name Speed, so both its operands are listed, in text order and
    // not as written. Each Valve call adds Open, Speed and its own V1 or V2, and CLR adds Speed.
    // XIC(Open)OTE(Out) does not hold Speed and yields nothing.
    EXPECT_EQ(references, (QStringList{u"Logic Count"_qs, u"Logic Speed"_qs, u"MainRoutine Open"_qs,
                                       u"MainRoutine Speed"_qs, u"MainRoutine V1"_qs, u"MainRoutine Open"_qs,
                                       u"MainRoutine Speed"_qs, u"MainRoutine V2"_qs, u"Prescan Speed"_qs}));
    shot(*p, "collision-tag-references.png");

    auto a = window(aoi);
    EXPECT_EQ(a->propertyGrid().TextMatrix(19, 1), u"0"_qs);
    EXPECT_EQ(a->propertyGrid().TextMatrix(24, 1), u"1"_qs); // Delay is new
    EXPECT_EQ(a->operationLabel().text(), u"Overwrite"_qs);
    shot(*a, "collision-aoi.png");
    ASSERT_TRUE(a->tabStrip().select(2));
    // The heading row and one row for each of the two calls.
    EXPECT_EQ(a->referencesGrid().Rows(), 3);
    EXPECT_EQ(a->referencesGrid().TextMatrix(1, 0).trimmed(), u"MainProgram"_qs);
    shot(*a, "collision-aoi-references.png");
}

// The instruction window's Project References, its tab clicked: the calls
// ordered by the texts of their cells, so rung 10 comes before rung 2, and
// the whole list left selected with its first cell current.
// An imported type whose member names its type with a subscript cannot be
// sized: the size cell reads "??", and the pointer over it tells which
// member stops it and why; the other cells tell nothing.
TEST_F(CollisionWindow, AnUnsizedImportTellsWhyOverItsSize)
{
    addUDT(sim.Types, Side::Import, u"Inner"_qs, {{u"v"_qs, u"DINT"_qs, u"0"_qs}});
    addUDT(sim.Types, Side::Import, u"Mid"_qs, {{u"i"_qs, u"Inner"_qs, u"0"_qs}});
    // Mid and Inner are both known, so the subscript inside the type name is the only thing that
    // stops the sizing. The project gets an Outer of its own because the window opens only for a
    // name that both sides have.
    addUDT(sim.Types, Side::Import, u"Outer"_qs, {{u"m"_qs, u"Mid[4]"_qs, u"0"_qs}});
    addUDT(sim.Types, Side::Project, u"Outer"_qs, {{u"m"_qs, u"DINT"_qs, u"0"_qs}});
    // The added types are part of this test's setup, so the destructor has to compare with the
    // tables as they are now.
    before = dumpAll(sim.Types);
    auto u = window(CollisionSubject{CollisionKind::DataType, u"Outer"_qs, {}, {}, ImportOperation::UseExisting});
    platform::FlexGrid &g = u->propertyGrid();
    ASSERT_EQ(g.TextMatrix(3, 0), u"Data Type Size (bytes):"_qs);
    EXPECT_EQ(g.TextMatrix(3, 1), u"??"_qs);
    // Moves the pointer as a user would and processes events before reading the tip, because the
    // grid sets the text in answer to the movement.
    const auto over = [&g](int row, int col) {
        const QPoint at(platform::FlexGrid::toPixels(g.ColPos(col)) + 5, platform::FlexGrid::toPixels(g.RowPos(row)) + 5);
        QTest::mouseMove(g.viewport(), at);
        QApplication::processEvents();
        return g.ToolTipText();
    };
    EXPECT_EQ(over(3, 1), u"Outer cannot be sized: its member m is of the type \"Mid[4]\", which names no data type: an "
                          "array member names its type alone and gives its elements as its dimension (Mid with the "
                          "dimension 4)."_qs);
    // These cells are visited after the one with the reason, so a tip that was not cleared on
    // leaving would show here. The second is the project's size in the same row, which can be
    // computed and needs no explanation.
    EXPECT_EQ(over(1, 1), QString());
    EXPECT_EQ(over(3, 2), QString());
}

TEST_F(CollisionWindow, InstructionReferencesAreSortedAsTextAndSelectedWhole)
{
    collisiontest::ProgBuilder b(sim);
    b.program(u"MainProgram"_qs).routine(u"MainRoutine"_qs);
    for (int i = 0; i <= 10; ++i)
        b.rung(i == 0 || i == 2 || i == 10 ? u"Valve(V1,Open,Speed);"_qs : u"NOP();"_qs);
    // Alpha is added last but must be listed first. Its rung calls the instruction twice and still
    // makes a single row.
    b.program(u"Alpha"_qs).routine(u"Main"_qs).rung(u"Valve(V3,Open,Speed)Valve(V4,Open,Speed);"_qs);
    b.load();
    before = dumpAll(sim.Types);

    auto a = window(aoi);
    a->activateWindow();
    auto *bar = a->tabStrip().findChild<QTabBar *>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->tabText(1), u"Project References"_qs);
    // Clicking the tab bar takes the user's path, including the focus change, which select() in
    // code need not do.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QApplication::processEvents();
    ASSERT_TRUE(a->page(1).isVisible());

    platform::FlexGrid &g = a->referencesGrid();
    QStringList rows;
    for (int r = 1; r < g.Rows(); ++r)
        rows << g.TextMatrix(r, 0).trimmed() + u'|' + g.TextMatrix(r, 1).trimmed() + u'|' + g.TextMatrix(r, 2);
    EXPECT_EQ(rows, (QStringList{u"Alpha|Main|Rung 0"_qs, u"MainProgram|MainRoutine|Rung 0"_qs,
                                 u"MainProgram|MainRoutine|Rung 10"_qs, u"MainProgram|MainRoutine|Rung 2"_qs}));
    // Row and Col are the current cell, RowSel and ColSel the opposite corner of the selection:
    // rows 1 to 4 and columns 0 to 2 are the whole list without its heading.
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.RowSel(), 4);
    EXPECT_EQ(g.ColSel(), 2);
    shot(*a, "collision-aoi-references-selected.png");

    // The last row's Location cell, beside its text, shows the selection.
    const QPoint inCell(platform::FlexGrid::toPixels(g.ColPos(2) + g.ColWidth(2)) - 8,
                        platform::FlexGrid::toPixels(g.RowPos(4)) + platform::FlexGrid::toPixels(g.RowHeight(4)) / 2);
    // The same pixel is taken before and after the selection shrinks to row 1, so the test depends
    // on no particular highlight colour.
    const QRgb selected = g.grab().toImage().pixel(inCell);
    g.setRow(1); // one cell selected
    QApplication::processEvents();
    EXPECT_NE(g.grab().toImage().pixel(inCell), selected) << "the whole list was not painted selected";
}

// Every label of a Property Compare grid is shown whole in its column
// ("Member descriptions are different:" was cut), and the grid keeps its
// width: what the labels' column takes comes out of the other columns.
TEST_F(CollisionWindow, PropertyLabelsFitTheirColumn)
{
    // The columns' widths together (pixels) by window: data type, routine, tag, instruction.
    const int before[] = {176 + 176 + 177, 177 + 170 + 170 + 64, 3 * 177, 176 + 170 + 171};
    // The expected widths are picked by the number of the subject's kind, so their order has to
    // follow the values of CollisionKind and not the order of this loop.
    for (const CollisionSubject *subject : {&udt, &routine, &tag, &aoi}) {
        SCOPED_TRACE(int(subject->kind));
        auto w = window(*subject);
        platform::FlexGrid &g = w->propertyGrid();
        int total = 0;
        for (int c = 0; c < g.Cols(); ++c)
            total += platform::FlexGrid::toPixels(g.ColWidth(c));
        const int column = platform::FlexGrid::toPixels(g.ColWidth(0));
        bool longLabel = false;
        for (int r = 1; r < g.Rows(); ++r) {
            const QString label = g.TextMatrix(r, 0);
            longLabel = longLabel || label == u"Member descriptions are different:"_qs;
            // The text between the cell's margins of 2 pixels and its grid line.
            EXPECT_LE(g.fontMetrics().horizontalAdvance(label) + 5, column) << label.toStdString();
        }
        // Only the data type and tag windows have to show the longest label. Without this check
        // the loop above could pass merely because that label had vanished.
        EXPECT_TRUE(longLabel || subject == &routine || subject == &aoi) << "the grid lacks its longest label";
        // Within the pixels that rounding each column may lose.
        EXPECT_NEAR(total, before[std::size_t(subject->kind)], g.Cols()) << "the grid's columns changed their width";
    }
}

TEST_F(CollisionWindow, NamesFromTheFileAreText)
{
    auto p = window(tag);
    const QLabel *l = p->findChild<QLabel *>(u"lblAOIName"_qs);
    ASSERT_NE(l, nullptr);
    // Left to itself a QLabel guesses the format and would treat a name that looks like markup as
    // rich text; plain text shows the characters as they are.
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
    EXPECT_EQ(p->propertyGrid().TextMatrix(2, 1), u"set <point>"_qs);
}

TEST_F(CollisionWindow, OverwriteAndUseExistingHandTheChoiceBack)
{
    // Use Existing comes back from the data type window even though its subject already carries
    // it, so pressing a button counts as a choice even when nothing changes. Close gives no value
    // at all, not the old operation.
    struct Case {
        CollisionSubject subject;
        const char *button;
        std::optional<ImportOperation> chosen;
    } cases[] = {
        {udt, "cmdOverwrite", ImportOperation::Overwrite},
        {udt, "cmdUse", ImportOperation::UseExisting},
        {udt, "cmdClose", std::nullopt},
        {aoi, "cmdUse", ImportOperation::UseExisting},
        {routine, "cmdClose", std::nullopt},
    };
    for (const Case &c : cases) {
        // The step has to be queued first because runCollision does not return until the window is
        // closed. Capturing c by reference is fine since the step runs inside that call, within
        // the same pass of the loop.
        dialogs.expectModal(collisionFrame(c.subject.kind).objectName, [&c](QDialog &w) {
            QPushButton *b = w.findChild<QPushButton *>(QString::fromLatin1(c.button));
            ASSERT_NE(b, nullptr);
            b->click();
        });
        EXPECT_EQ(runCollision(sim, c.subject, nullptr), c.chosen) << c.button;
    }
}

// Escape closes each of the four windows as its Help page says, also with
// the focus in a grid (which takes every other key), and chooses nothing.
TEST_F(CollisionWindow, EscapeClosesTheWindowFromItsGridAndChoosesNothing)
{
    using testsupport::OnScreenModals;
    for (const CollisionSubject &subject : {udt, aoi, routine, tag}) {
        const QString name = collisionFrame(subject.kind).objectName;
        SCOPED_TRACE(name.toStdString());
        // Starts with a real operation so that the nullopt expected below can come only from
        // runCollision.
        std::optional<ImportOperation> chosen = ImportOperation::Overwrite;
        bool focusInGrid = false;
        {
            OnScreenModals screen;
            screen.when(name, [&](QWidget &w) {
                auto *grid = w.findChild<platform::FlexGrid *>(u"MSFlexGrid1"_qs);
                ASSERT_NE(grid, nullptr);
                OnScreenModals::click(*grid->viewport());
                focusInGrid = QApplication::focusWidget() == grid;
                OnScreenModals::key(*grid, Qt::Key_Escape);
            });
            chosen = runCollision(sim, subject, nullptr);
            // No step left over means that the window did appear and the script ran; without this,
            // a window that never opened would also have chosen nothing.
            EXPECT_EQ(screen.stepsLeft(), 0);
        }
        EXPECT_TRUE(focusInGrid) << "the click put the focus in the grid";
        EXPECT_EQ(chosen, std::nullopt);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Escape left the window open";
    }
}

TEST_F(CollisionWindow, DisabledButtonsChooseNothing)
{
    auto p = window(tag);
    // Calls the handler directly, past the disabled button, so the handler itself must refuse: no
    // choice is kept and the window stays open.
    p->cmdOverwrite_Click();
    EXPECT_EQ(p->choice(), std::nullopt);
    EXPECT_TRUE(p->isVisible());
}

TEST_F(CollisionWindow, TheOpenerHandsTheChoiceToTheTargetThatAsked)
{
    DetailsOpener opener;
    plugInCollisionWindows(opener, sim);
    for (DetailsKind kind : {DetailsKind::DataTypeCollision, DetailsKind::AOICollision,
                             DetailsKind::ParameterCollision, DetailsKind::RoutineCollision})
        EXPECT_TRUE(opener.enabled(kind));
    EXPECT_FALSE(opener.enabled(DetailsKind::AOIProperties));

    dialogs.expectModal(u"frmAColl"_qs, [](QDialog &w) {
        EXPECT_TRUE(platform::isMouseWheelHooked(w)) << "the window takes the mouse wheel while it shows";
        EXPECT_EQ(w.findChild<QLabel *>(u"lblOperation"_qs)->text(), u"Use Existing"_qs);
        w.findChild<QPushButton *>(u"cmdOverwrite"_qs)->click();
    });
    // The request and the answer carry the operation as the text shown in the grid, not as an
    // ImportOperation; the opener translates in both directions.
    EXPECT_EQ(opener.open({DetailsKind::AOICollision, u"Valve"_qs, 1, u"Use Existing"_qs, nullptr}),
              DetailsChoice(u"Overwrite"_qs));
    dialogs.expectModal(u"frmUColl"_qs, [](QDialog &w) { w.findChild<QPushButton *>(u"cmdClose"_qs)->click(); });
    EXPECT_EQ(opener.open({DetailsKind::DataTypeCollision, u"Motor"_qs, 1, u"Use Existing"_qs, nullptr}),
              std::nullopt);
}

TEST_F(CollisionWindow, ParameterWindowComparesTheInstructionOfItsImportWindow)
{
    // A file that lists a referenced instruction first: the window compares
    // the one the import window was opened for.
    TypeTables &t = sim.Types;
    // Rebuilds the imported definitions with Helper in row 1 and Valve behind it; data rows start
    // at 1, so row 0 is not copied. Helper also has a parameter Speed, but of the type REAL, so
    // the type shown later tells which instruction was compared.
    TypeTables listed;
    addAOI(listed, Side::Import, AOI(u"Helper"_qs, {Par(u"Speed"_qs, u"REAL"_qs)}));
    for (std::size_t i = 1; i < t.AOIImpDefns.dataEnd(); ++i)
        listed.AOIImpDefns.appendRows({t.AOIImpDefns[i]});
    t.AOIImpDefns = listed.AOIImpDefns;
    t.AOIImpPars.appendRows({listed.AOIImpPars[1]});
    before = dumpAll(t);

    ImportConfigWindow importWindow(sim, ComponentKind::AddOnInstruction);
    importWindow.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    // The ellipsis of Speed's row asks with the window's instruction.
    ImportConfigModel &model = *importWindow.model();
    int speed = 1;
    while (speed < model.grid(1)->Rows() && model.grid(1)->TextMatrix(speed, 1) != u"Speed"_qs)
        ++speed;
    // The request has to name the instruction itself, because the parameter's name alone would fit
    // both Valve and Helper.
    const std::optional<DetailsRequest> asked = model.memberDetailsFor(1, speed, false);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->kind, DetailsKind::ParameterCollision);
    EXPECT_EQ(asked->instruction, u"Valve"_qs);
    const CollisionSubject s = collisionSubject(*asked);
    EXPECT_EQ(s.imported, u"Valve"_qs);
    EXPECT_EQ(s.member, u"Speed"_qs);
    EXPECT_EQ(s.kind, CollisionKind::Tag);
    auto p = window(s);
    // DINT is the type of Valve's Speed; REAL here would mean that the first instruction listed
    // had been taken.
    EXPECT_EQ(p->propertyGrid().TextMatrix(3, 1), u"DINT"_qs);
    // The instruction's name is put in front of a routine only when it is not there yet, so both
    // spellings lead to Valve_Logic.
    for (const QString &routine : {u"Logic"_qs, u"Valve_Logic"_qs}) {
        const CollisionSubject r = collisionSubject(
            {DetailsKind::RoutineCollision, routine, 0, u"Overwrite"_qs, &importWindow, u"Valve"_qs});
        EXPECT_EQ(r.kind, CollisionKind::Routine);
        EXPECT_EQ(r.member, u"Valve_Logic"_qs);
    }
    // The collision window goes before the import window closes.
    p.reset();
    importWindow.close();
}

// A project member whose name differs from the imported one only in letter
// case is another tag on every tab: the Existing column of the Property
// Compare grid stays empty, as the Data Compare grid's column does when its
// tab is clicked.
TEST_F(CollisionWindow, ANameDifferingOnlyInCaseLeavesTheExistingColumnsEmpty)
{
    TypeTables &t = sim.Types;
    // Changes the project side only; the import keeps "Count", and the window is opened with that
    // spelling.
    for (std::size_t i = 1; i < t.AOITags.dataEnd(); ++i)
        if (t.AOITags[i][aoitagfield::Name] == u"Count"_qs)
            t.AOITags[i][aoitagfield::Name] = u"COUNT"_qs;
    before = dumpAll(t);
    auto p = window({CollisionKind::Tag, u"Valve"_qs, {}, u"Count"_qs});
    p->activateWindow();
    platform::FlexGrid &g = p->propertyGrid();
    EXPECT_EQ(g.TextMatrix(1, 1), u"Count"_qs);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(g.TextMatrix(row, 2), QString()) << g.TextMatrix(row, 0).toStdString();
    // The import column is still filled, so the empty cells above mean that no partner was found
    // and not that the grid is empty.
    EXPECT_EQ(g.TextMatrix(3, 1), u"DINT"_qs);
    auto *bar = p->tabStrip().findChild<QTabBar *>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QApplication::processEvents();
    ASSERT_NE(p->dataGrid(), nullptr);
    EXPECT_TRUE(p->dataGrid()->isVisible());
    EXPECT_EQ(p->dataGrid()->TextMatrix(1, 0).trimmed(), u"Count"_qs);
    EXPECT_EQ(p->dataGrid()->TextMatrix(1, 2), QString());
}

TEST_F(CollisionWindow, InstructionMissingFromEitherSideOpensNoWindow)
{
    // Pump exists only on the import side. Just a message box is scripted and no modal window, as
    // the run has to end before a dialog is made.
    addAOI(sim.Types, Side::Import, AOI(u"Pump"_qs));
    before = dumpAll(sim.Types);
    dialogs.expectBox(platform::kAppTitle,
                      u"The Add-On Instruction 'Pump' is not in both the project and the file being imported, so "
                      "there is nothing to compare."_qs);
    EXPECT_EQ(runCollision(sim, {CollisionKind::AddOnInstruction, u"Pump"_qs, {}, {}}, nullptr), std::nullopt);
}

TEST_F(CollisionWindow, HelpOpensTheTopicOfThePageShown)
{
    auto p = window(tag);
    for (int tab : {1, 2, 3}) {
        ASSERT_TRUE(p->tabStrip().select(tab));
        p->findChild<QPushButton *>(u"cmdHelp"_qs)->click();
    }
    // The first and third pages share their topics with the other component windows, while the
    // data page has one for tags. One help request is expected for each click, in the order of the
    // tabs.
    const QStringList expected{u"ru5000/Component_Name_Collision_Dialog_-_Property_Compare_Tab_Overview.htm"_qs,
                               u"ru5000/Tag_Name_Collision_Dialog_-_Data_Compare_Tab_Overview.htm"_qs,
                               u"ru5000/Component_Name_Collision_Dialog_-_Project_References_Tab_Overview.htm"_qs};
    ASSERT_EQ(dialogs.helpRequests().size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(dialogs.helpRequests()[k].topic, expected[k]);
        EXPECT_EQ(dialogs.helpRequests()[k].helpFile, u"RU5000.chm"_qs);
    }
}

TEST_F(CollisionWindow, TabsShowOnePageAndTheDataTypeWindowFocusesItsGrid)
{
    auto u = window(udt);
    u->activateWindow();
    // Selecting the tab must also move the focus into the grid on it, so that the keys work there
    // at once.
    ASSERT_TRUE(u->tabStrip().select(2));
    EXPECT_FALSE(u->page(0).isVisible());
    EXPECT_TRUE(u->page(1).isVisible());
    EXPECT_EQ(u->focusWidget(), &u->referencesGrid());
}

TEST_F(CollisionWindow, ProjectReferencesGridIsItsFullHeight)
{
    for (const CollisionSubject *s : {&tag, &udt, &aoi}) {
        auto w = window(*s);
        w->activateWindow();
        auto *bar = w->tabStrip().findChild<QTabBar *>();
        ASSERT_NE(bar, nullptr);
        // Counted from the end because the tag window has three tabs and the other two windows
        // have two.
        const int last = bar->count() - 1;
        ASSERT_EQ(bar->tabText(last), u"Project References"_qs);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(last).center());
        QApplication::processEvents();
        EXPECT_TRUE(w->referencesGrid().isVisible()) << s->imported.toStdString();
        EXPECT_EQ(w->referencesGrid().height(), 346) << s->imported.toStdString();
    }
}

TEST_F(CollisionWindow, AClickOnABlankRowKeepsTheRow)
{
    auto a = window(aoi);
    platform::FlexGrid &g = a->propertyGrid();
    press(g, 3, 1);
    ASSERT_EQ(g.Row(), 3);
    // The click on row 15 must leave row 3 current. Row 16 can be chosen again, so the rule
    // applies to the blank row and not to everything below it.
    press(g, 15, 1); // the blank row below the properties
    EXPECT_EQ(g.Row(), 3);
    press(g, 16, 1);
    EXPECT_EQ(g.Row(), 16);

    auto p = window(tag); // the tag window keeps no rows
    platform::FlexGrid &pg = p->propertyGrid();
    press(pg, 2, 1);
    press(pg, 14, 1);
    EXPECT_EQ(pg.Row(), 14);
}

TEST_F(CollisionWindow, ResizeWidensTheShownPageAndItsGrid)
{
    auto a = window(aoi);
    a->resize(800, a->height());
    QApplication::processEvents();
    // The page is 18 pixels narrower than the window and the grid 40 narrower than the page: 800
    // gives 782 and 742.
    EXPECT_EQ(a->page(0).width(), 800 - 18);
    EXPECT_EQ(a->propertyGrid().width(), 800 - 18 - 40);
    EXPECT_NE(a->page(1).width(), 800 - 18); // shown later, sized at its next resize

    auto u = window(udt);
    // The tab is selected before the resize because only the page being shown is fitted. The
    // references grid keeps 42 pixels free instead of 40, so 700 gives 640.
    ASSERT_TRUE(u->tabStrip().select(2));
    u->resize(700, u->height());
    QApplication::processEvents();
    EXPECT_EQ(u->referencesGrid().width(), 700 - 18 - 42);

    auto r = window(routine); // not handled
    const int before = r->page(0).width();
    r->resize(800, r->height());
    QApplication::processEvents();
    EXPECT_EQ(r->page(0).width(), before);
}

} // namespace

namespace {

// A data type import whose file brings four data types the project holds.
class CollisionWriteBack : public ::testing::Test {
protected:
    // Conveyor is the component being imported and has its operation in the window's own box; the
    // other four names become rows of the grid. The opener gets its collision windows before the
    // import window receives it and opens the file.
    CollisionWriteBack()
    {
        for (const QString &name : {u"Conveyor"_qs, u"Motor"_qs, u"Pump"_qs, u"Valve"_qs, u"Gear"_qs}) {
            addUDT(sim.Types, Side::Import, name, {{u"A"_qs}});
            addUDT(sim.Types, Side::Project, name, {{u"A"_qs}});
        }
        EXPECT_TRUE(sim.conn.open(u":memory:"_qs));
        EXPECT_TRUE(createTagSchema(sim.conn));
        plugInCollisionWindows(opener, sim);
        w.setDetailsOpener(&opener);
        w.openImport(u"Conveyor"_qs, u"/data/conveyor.L5X"_qs);
    }
    ~CollisionWriteBack() override { w.close(); }
    // Reads the operation column down to the first row without a name, since the grid may have
    // blank rows after the data.
    QStringList operations()
    {
        QStringList ops;
        const platform::FlexGrid *g = w.flexGrid(3);
        for (int r = 1; r < g->Rows() && !g->TextMatrix(r, 1).isEmpty(); ++r)
            ops << g->TextMatrix(r, 2);
        return ops;
    }
    // Only queues the click; it happens when the named window opens, so this has to come before
    // the call that opens it. The lambda keeps the pointer and not the text, which suits the
    // string literals passed here but not a temporary buffer.
    void clickIn(const char *frame, const char *button)
    {
        dialogs.expectModal(QString::fromLatin1(frame), [button](QDialog &d) {
            d.findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
    }

    // The import window is declared last and is therefore destroyed first, before the opener it
    // points to and the simulator it was built with.
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    DetailsOpener opener;
    ImportConfigWindow w{sim, ComponentKind::DataType};
};

} // namespace

TEST_F(CollisionWriteBack, TheChoiceReachesTheRowThatOpenedTheWindowOnly)
{
    ASSERT_EQ(operations(), QStringList(4, u"Use Existing"_qs));
    clickIn("frmUColl", "cmdClose"); // Close writes nothing
    w.openRowDetails(3, 3);
    EXPECT_EQ(operations(), QStringList(4, u"Use Existing"_qs));

    clickIn("frmUColl", "cmdOverwrite");
    w.openRowDetails(3, 3);
    // Only the third entry changes, the one whose details were opened.
    EXPECT_EQ(operations(), (QStringList{u"Use Existing"_qs, u"Use Existing"_qs, u"Overwrite"_qs, u"Use Existing"_qs}));
    // The component's own operation is separate from the rows and must not follow them.
    EXPECT_EQ(w.operationBox().currentText(), u"Use Existing"_qs);
}

TEST_F(CollisionWriteBack, CollisionDetailsSetsTheComponentsOwnOperation)
{
    dialogs.expectModal(u"frmUColl"_qs, [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), u"Data Type Name Collision - Conveyor"_qs);
        d.findChild<QPushButton *>(u"cmdOverwrite"_qs)->click();
    });
    // The reverse case: the window opened for the component itself changes the box and leaves all
    // four rows alone.
    w.cmdColl_Click();
    EXPECT_EQ(w.operationBox().currentText(), u"Overwrite"_qs);
    EXPECT_EQ(operations(), QStringList(4, u"Use Existing"_qs));
}
