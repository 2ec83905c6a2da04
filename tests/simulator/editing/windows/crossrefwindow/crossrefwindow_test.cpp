// The Cross Reference pane and the Go To dialog over a small project: rows
// drawn from the records, the context menu on the clicked row (off on the
// heading), navigation that checks the routine opened, the heading sort
// that never navigates, the pane reopened from inside its own command, the
// rung entries of Go To with the dialog kept open on a bad one, its
// type-ahead, and pictures of both.

#include "simulator/editing/windows/crossrefwindow/frmcross.h"
#include "simulator/editing/windows/crossrefwindow/frmgoto.h"

#include "platform/controls/flexgrid.h"
#include "platform/forms/wheelhook.h"
#include "simulator/state/simulator.h"
#include "simulator/ladder/windows/tagpickerwindow/adlg.h"
#include "simulator/tags/db/schema.h"
#include "tests/simulator/ladder/model/ladderfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTabBar>
#include <QTableView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QAbstractItemView>
#include <QToolButton>
#include <QWheelEvent>

#include <vector>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

struct FakeHost : CrossRefHost, GoToHost {
    QStringList calls;
    bool organizerBusy = false;
    bool et = false, fv = false, ladder = true, aoiView = false;
    QStringList names{"Pump1", "Pump", "Tank"};
    std::function<void()> onOpen; // runs inside openRoutine, as the organizer's close would

    bool openRoutine(const QString &program, const QString &routine) override
    {
        calls << QStringLiteral("open %1/%2").arg(program, routine);
        if (onOpen)
            onOpen();
        return !organizerBusy;
    }
    void MouseUpTheSel(int rung, int elem) override { calls << QStringLiteral("sel %1,%2").arg(rung).arg(elem); }
    void editTags(const QString &tag) override { calls << "edit " + tag; }
    void monitorTags(const QString &tag) override { calls << "monitor " + tag; }
    void scopeChosen(const QString &scope) override { calls << "scope " + scope; }
    bool etVisible() const override { return et; }
    bool fvVisible() const override { return fv; }
    bool ladderVisible() const override { return ladder; }
    void showCrossRef(int type, const QString &name, const std::optional<QString> &scope) override
    {
        calls << QStringLiteral("crossref %1 %2 %3").arg(type).arg(name, scope.value_or("-"));
    }
    void showLastTypeCrossRef(const QString &name) override { calls << "crossref last " + name; }
    bool aoiViewOpen() const override { return aoiView; }
    void tagProperties(const QString &tag) override { calls << "props " + tag; }
    void instrHelp() override { calls << "instruction help"; }
    void routineProperties() override { calls << "routine props"; }
    int lastRung() const override { return 40; }
    QStringList rowNames() const override { return names; }
    void selectRow(int index) override { calls << QStringLiteral("row %1").arg(index); }
    void openAOIView(bool edit, const QString &aoi, const QString &name) override
    {
        calls << QStringLiteral("aoi %1 %2 %3").arg(edit ? "edit" : "monitor", aoi, name);
    }
    void memberProperties(const QString &aoi, const QString &name) override
    {
        calls << QStringLiteral("member props %1 %2").arg(aoi, name);
    }
    QWidget *openAOITagBrowser(const QString &aoiName, const QPoint &) override
    {
        calls << "browser " + aoiName;
        return nullptr;
    }
};

class CrossRefWindowTest : public ::testing::Test {
protected:
    CrossRefWindowTest()
    {
        sim.ProjectName = QStringLiteral("Plant");
        laddertest::ProgBuilder(sim)
            .program("Fill")
            .routine("MainRoutine")
            .rung("XIC(Start)OTE(Run);")
            .rung("XIC(Run)MOV(Level,Delay.PRE)Pump_Ctl(P2,Run,Out);")
            .program("Drain")
            .routine("Empty")
            .rung("XIO(Run)TON(Delay,?,?);")
            .rung("Pump_Ctl(P1,Run,Out);");
        AOIDefnRow d{};
        d[defnfield::Name] = QStringLiteral("Pump_Ctl");
        sim.Types.AOIDefns.push_back(d);
    }
    QStringList column(frmCross &pane, int c)
    {
        QStringList out;
        for (int r = 1; r < pane.MSFlexGrid1().Rows(); ++r)
            out << pane.MSFlexGrid1().TextMatrix(r, c).trimmed();
        return out;
    }

    // The student's mouse on a grid cell, in the grid's own pixels.
    static QPoint cellPoint(frmCross &pane, int row, int col)
    {
        const platform::FlexGrid &g = pane.MSFlexGrid1();
        return {(g.ColPos(col) + g.ColWidth(col) / 2) / platform::FlexGrid::TwipsPerPixel,
                (g.RowPos(row) + g.RowHeight(row) / 2) / platform::FlexGrid::TwipsPerPixel};
    }
    static void clickCell(frmCross &pane, Qt::MouseButton button, int row, int col)
    {
        QWidget *port = pane.MSFlexGrid1().viewport();
        QTest::mousePress(port, button, {}, cellPoint(pane, row, col));
        QTest::mouseRelease(port, button, {}, cellPoint(pane, row, col));
    }
    static void doubleClickCell(frmCross &pane, int row, int col)
    {
        clickCell(pane, Qt::LeftButton, row, col);
        QTest::mouseDClick(pane.MSFlexGrid1().viewport(), Qt::LeftButton, {}, cellPoint(pane, row, col));
    }
    static QMenu &crossRefMenu(frmCross &pane) { return *pane.findChild<QMenu *>(QStringLiteral("mnuCrossRef")); }

    Simulator sim;
    FakeHost host;
    QWidget main;
};

// Docked in a hooked main window, the pane has a hook of its own: a turn
// over it is routed as the pane's (its own tree and grid scroll), not the
// main window's.
TEST_F(CrossRefWindowTest, TheWheelOverThePaneIsRoutedAsThePanes)
{
    std::vector<QWidget *> routed;
    const platform::WheelHandler previous =
        platform::setWheelHandler([&routed](const platform::WheelMessage &m) { routed.push_back(m.window); });
    ASSERT_TRUE(platform::hookMouseWheel(main));
    main.resize(1000, 420);
    frmCross pane(sim, host, &main);
    pane.setGeometry(0, 0, 1000, 420);
    pane.Form_Load({0, "Run", "Plant"});
    EXPECT_TRUE(platform::isMouseWheelHooked(pane));
    QWidget *port = pane.MSFlexGrid1().viewport();
    const QPoint at(20, 10);
    QWheelEvent turn(QPointF(at), QPointF(port->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(port, &turn);
    EXPECT_EQ(routed, std::vector<QWidget *>{&pane});
    (void)platform::unhookMouseWheel(main);
    platform::setWheelHandler(previous);
}

TEST_F(CrossRefWindowTest, ByLogicRowsAndTheirMenuLeadToTheCurrentRow)
{
    main.resize(1000, 420);
    frmCross pane(sim, host, &main);
    pane.setGeometry(0, 0, 1000, 420);
    pane.Form_Load({0, "Run", "Plant"});
    EXPECT_EQ(pane.TabStrip2().count(), 3);
    EXPECT_EQ(pane.cmbType().currentText(), "Tag");
    EXPECT_EQ(column(pane, 1), (QStringList{"Plant", "Plant", "Plant", "Plant", "Plant"})) << "the scope searched";
    EXPECT_EQ(column(pane, 2), (QStringList{"MainRoutine", "MainRoutine", "MainRoutine", "Empty", "Empty"}));
    EXPECT_EQ(column(pane, 4), (QStringList{"Run", "Run", "Run", "Run", "Run"}));
    EXPECT_EQ(column(pane, 6), (QStringList{"Y", "N", "Y", "N", "Y"})); // a call's operands may be written
    EXPECT_EQ(column(pane, 0), (QStringList{"OTE", "XIC", "Pump_Ctl", "XIO", "Pump_Ctl"}));

    // The right button opens the menu for the current row, not the one
    // under the pointer; every item but Trend Tag can be chosen.
    pane.show();
    clickCell(pane, Qt::LeftButton, 4, 0); // Drain/Empty rung 0
    clickCell(pane, Qt::RightButton, 2, 0);
    QMenu &menu = crossRefMenu(pane);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(pane.MSFlexGrid1().Row(), 4) << "the right click moved the current row";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(menu.actions()[i]->isEnabled()) << i;
    EXPECT_FALSE(menu.actions()[3]->isEnabled()); // Trend Tag
    menu.hide();
    pane.mnuCross_Click(0);
    pane.MSFlexGrid1().setRow(2);
    pane.mnuCross_Click(1);
    EXPECT_EQ(host.calls, (QStringList{"open Drain/Empty", "sel 0,0", "edit Run"}));

    // The Show box picks rows; the menu then works on the rows shown.
    EXPECT_TRUE(pane.showBox().isEnabled());
    pane.chooseShow({crossref::ShowChoice::Destructive, {}});
    EXPECT_EQ(column(pane, 0), (QStringList{"OTE", "Pump_Ctl", "Pump_Ctl"}));
    EXPECT_EQ(pane.showBox().text(), "Destructive");
    pane.chooseShow({crossref::ShowChoice::Routine, "Empty"});
    EXPECT_EQ(column(pane, 0), (QStringList{"XIO", "Pump_Ctl"}));
    host.calls.clear();
    pane.MSFlexGrid1().setRow(1);
    pane.mnuCross_Click(0);
    EXPECT_EQ(host.calls, (QStringList{"open Drain/Empty", "sel 0,0"}));
    pane.chooseShow({});

    host.calls.clear();
    host.organizerBusy = true; // nothing opened: no rung is selected
    pane.MSFlexGrid1().setRow(1);
    pane.mnuCross_Click(0);
    EXPECT_EQ(host.calls, QStringList{"open Fill/MainRoutine"});

    pane.show();
    const QString path = QDir::current().filePath("crossref-bylogic.png");
    EXPECT_TRUE(pane.grab().save(path)) << path.toStdString();
}

// A program's scope shows its name as every row's container and still
// lists the other programs' rungs; a rung that cannot be read ends the
// search, and the pane says where under the rows it found.
TEST_F(CrossRefWindowTest, ByLogicInAProgramScopeAndASearchStoppedAtABadRung)
{
    main.resize(1000, 420);
    main.show();
    {
        frmCross pane(sim, host, &main);
        pane.setGeometry(0, 0, 1000, 420);
        pane.Form_Load({0, "Run", "Drain"});
        EXPECT_EQ(column(pane, 1), (QStringList{"Drain", "Drain", "Drain", "Drain", "Drain"}));
        EXPECT_EQ(column(pane, 2), (QStringList{"MainRoutine", "MainRoutine", "MainRoutine", "Empty", "Empty"}));
        EXPECT_TRUE(pane.notice().isHidden());
    }

    for (ProgRow &row : sim.ProgData)
        if (row[progfield::RungText].startsWith(u"XIC(Run)MOV"))
            row[progfield::RungText] = QStringLiteral("XIC(Run)MOV(Level,Delay.PRE;");
    // As the wiring opens it: loaded first, shown after.
    frmCross pane(sim, host, &main);
    pane.setGeometry(0, 0, 1000, 420);
    pane.Form_Load({0, "Run", "Plant"});
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(column(pane, 0), QStringList{"OTE"}) << "the rows before the bad rung";
    ASSERT_TRUE(pane.notice().isVisible());
    EXPECT_EQ(pane.notice().text(),
              "The search stopped at Fill - MainRoutine, rung 1: its text cannot be read (an operand list or a "
              "subscript is not closed). Rungs after it were not searched.");
    EXPECT_GT(pane.notice().height(), 0);
    EXPECT_GE(pane.notice().geometry().top(), pane.MSFlexGrid1().geometry().bottom()) << "under the rows";
    const QString path = QDir::current().filePath("crossref-stopped.png");
    EXPECT_TRUE(pane.grab().save(path)) << path.toStdString();
}

TEST_F(CrossRefWindowTest, TheNameBoxOpensTheTagPickerOfItsScopeAndSearchesThePick)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    ASSERT_TRUE(sim.conn
                    .exec(QStringLiteral("INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, DataType0, HasTags0) VALUES "
                                         "(1, 'Run', 'Run', 'CONTRFLAGX45BZ', 'BOOL', NULL),"
                                         "(2, 'Delay', 'Delay', 'CONTRFLAGX45BZ', 'TIMER', '99'),"
                                         "(3, 'Level', 'Level', 'CONTRFLAGX45BZ', 'REAL', NULL),"
                                         "(4, 'Pump', 'Pump', 'Fill', 'BOOL', NULL),"
                                         "(5, 'Valve', 'Valve', 'Drain', 'BOOL', NULL)"))
                    .ok);
    ASSERT_TRUE(sim.conn
                    .exec(QStringLiteral("INSERT INTO Table01 (Col1, PrevCol0, Name1, ProgName1, DataType1) VALUES "
                                         "('Delay.PRE', 'Delay', 'Delay.PRE', 'CONTRFLAGX45BZ', 'DINT'),"
                                         "('Delay.DN', 'Delay', 'Delay.DN', 'CONTRFLAGX45BZ', 'BOOL')"))
                    .ok);
    main.resize(1000, 420);
    main.show();
    frmCross pane(sim, host, &main);
    pane.setGeometry(0, 0, 1000, 420);
    pane.show();
    pane.Form_Load({0, "Run", "Plant"});
    pane.cmbName().showPopup();
    QPointer<adlg> picker = qobject_cast<adlg *>(pane.namePicker());
    ASSERT_FALSE(picker.isNull());
    const auto listed = [&] {
        QStringList out;
        for (const auto &row : picker->tree().rows())
            out << row.path;
        return out;
    };
    EXPECT_EQ(picker->windowTitle(), "Alias Selection") << "the window list names the picker";
    EXPECT_EQ(listed(), (QStringList{"Delay", "Level", "Run"})) << "the controller's tags only";
    EXPECT_EQ(picker->tree().currentRow(), 3) << "the name box's tag is current";
    EXPECT_FALSE(pane.cmbName().view()->isVisible()) << "the picker opens in place of the list";

    picker->MSFlexGrid1->setCurrentIndex(picker->MSFlexGrid1->model()->index(0, 1));
    QTest::keyClick(picker->MSFlexGrid1, Qt::Key_Space);
    EXPECT_EQ(listed(), (QStringList{"Delay", "Delay.DN", "Delay.PRE", "Level", "Run"}));
    QImage shot(pane.size(), QImage::Format_RGB32);
    {
        QPainter p(&shot);
        p.drawPixmap(0, 0, pane.grab());
        p.drawPixmap(pane.mapFromGlobal(picker->pos()), picker->grab());
    }
    EXPECT_TRUE(shot.save(QDir::current().filePath("crossref-name-picker.png")));

    picker->MSFlexGrid1->setCurrentIndex(picker->MSFlexGrid1->model()->index(3, 1));
    QTest::keyClick(picker->MSFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(pane.namePicker(), nullptr) << "a pick closes the picker";
    EXPECT_EQ(pane.cmbName().currentText(), "Level");
    EXPECT_EQ(pane.request().name, "Level");
    EXPECT_EQ(column(pane, 0), (QStringList{"MOV"})) << "the pick is searched";

    // A program's scope lists every program's tags; an instruction's scope
    // keeps the name list.
    pane.Form_Load({0, "", "Fill"});
    pane.cmbName().showPopup();
    picker = qobject_cast<adlg *>(pane.namePicker());
    ASSERT_FALSE(picker.isNull());
    EXPECT_EQ(listed(), (QStringList{"Pump", "Valve"}));
    // Escape typed in the pane closes its drop-downs, the picker among them.
    QTest::keyClick(pane.cmbName().lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(pane.namePicker(), nullptr) << "Escape closes the picker";
    EXPECT_TRUE(picker.isNull() || !picker->isVisible());
    pane.Form_Load({0, "", "Pump_Ctl"});
    EXPECT_EQ(pane.namePicker(), nullptr) << "setting up the type closes the picker";
    host.calls.clear();
    pane.cmbName().showPopup();
    EXPECT_EQ(pane.namePicker(), nullptr);
    EXPECT_EQ(host.calls, QStringList{"browser Pump_Ctl"}) << "an instruction's scope asks for its browser";
    pane.cmbName().hidePopup();
}

// In an instruction's scope the rows of its own routines name its
// parameters and local tags, which only the instruction's own views show; Go To opened from an
// instruction's window keeps to that instruction.
TEST_F(CrossRefWindowTest, AnInstructionsMembersLeadToItsOwnViews)
{
    laddertest::ProgBuilder(sim)
        .program("Fill")
        .routine("MainRoutine")
        .rung("Pump_Ctl(P2,Run,Out);")
        .routine("AOI_Pump_Ctl_Logic")
        .rung("XIC(Run)OTE(Out);");
    frmCross pane(sim, host, &main);
    pane.Form_Load({0, "Run", "Pump_Ctl"});
    ASSERT_EQ(column(pane, 0), (QStringList{"Pump_Ctl", "XIC"})) << "the program's rung too: the search goes by text";
    EXPECT_EQ(column(pane, 2), (QStringList{"MainRoutine", "Logic"}));
    pane.MSFlexGrid1().setRow(2);
    pane.mnuCross_Click(1);
    pane.MSFlexGrid1().setRow(2);
    pane.mnuCross_Click(2);
    EXPECT_EQ(host.calls, (QStringList{"aoi edit Pump_Ctl Run", "aoi monitor Pump_Ctl Run"}));

    frmGoTo dlg(sim, host, &main);
    host.ladder = false;
    editor::GoToRequest r;
    r.PasstxtSet = r.txtSet = "Run";
    r.list = {"Cross Reference", "Edit", "Monitor", "Properties", "Tag"};
    r.selected = 4;
    struct Case {
        const char *what;
        bool et, fv;
        QString aoi;
        int item;
        const char *call;
    };
    const Case cases[] = {
        {"cross reference in the instruction", false, false, "Pump_Ctl", 0, "crossref 0 Run Pump_Ctl"},
        {"edit view", false, false, "Pump_Ctl", 1, "aoi edit Pump_Ctl Run"},
        {"monitor view", false, false, "Pump_Ctl", 2, "aoi monitor Pump_Ctl Run"},
        {"member properties by name", false, false, "Pump_Ctl", 3, "member props Pump_Ctl Run"},
        {"a tag view on view wins", false, true, "Pump_Ctl", 1, "edit Run"},
        {"no instruction: the tag's own scope", false, false, "", 0, "crossref 0 Run -"},
        {"no instruction: tag properties", false, false, "", 3, "props Run"},
    };
    for (const Case &c : cases) {
        host.et = c.et;
        host.fv = c.fv;
        host.calls.clear();
        dlg.open(r, c.aoi);
        dlg.List1().setCurrentRow(c.item);
        dlg.cmdGoto_Click();
        EXPECT_EQ(host.calls.join(" | "), c.call) << c.what;
    }
}

TEST_F(CrossRefWindowTest, ANarrowPaneStillShowsTheFirstColumn)
{
    main.resize(900, 500);
    main.show();
    auto *pane = new frmCross(sim, host, &main);
    pane->setGeometry(10, 10, 725, 480);
    pane->Form_Load({0, "Run", "Plant"});
    pane->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->MSFlexGrid1().LeftCol(), 0);
    EXPECT_EQ(pane->MSFlexGrid1().Col(), 0);
    delete pane;
}

TEST_F(CrossRefWindowTest, CallsSortOnTheHeadingThenOpenRowOneAndOpenOnARow)
{
    frmCross pane(sim, host, &main);
    pane.resize(900, 300);
    pane.Form_Load({5, "Pump_Ctl", {}});
    EXPECT_EQ(column(pane, 3), (QStringList{"P1", "P2"}));
    pane.show();
    // A double click on the heading sorts by that column and, row 1 being
    // current then, opens the call of row 1.
    doubleClickCell(pane, 0, 3);
    EXPECT_EQ(column(pane, 3), (QStringList{"P2", "P1"}));
    EXPECT_EQ(host.calls, (QStringList{"open Fill/MainRoutine", "sel 1,3"}))
        << "a call in another program: its own program, not the organizer's";
    host.calls.clear();
    doubleClickCell(pane, 2, 0); // P1, after the sort
    EXPECT_EQ(host.calls, (QStringList{"open Drain/Empty", "sel 1,1"}));
    EXPECT_EQ(column(pane, 3), (QStringList{"P2", "P1"})) << "a data row's double click sorts nothing";
    // A press on the heading stays pending: the next double click, on a
    // data row, sorts by the pressed column first.
    host.calls.clear();
    clickCell(pane, Qt::LeftButton, 0, 3);
    doubleClickCell(pane, 2, 0);
    EXPECT_EQ(column(pane, 3), (QStringList{"P1", "P2"}));
    EXPECT_EQ(host.calls, (QStringList{"open Drain/Empty", "sel 1,1"})) << "row 1 after the sort";

    // The instruction is gone: nothing listed, nothing opened.
    pane.chooseName("Gone");
    EXPECT_EQ(pane.MSFlexGrid1().Rows(), 1);
}

// The calls of an instruction show the program picture in their Container
// cells and the routine picture in their Routine cells; the other cells show
// none.
TEST_F(CrossRefWindowTest, CallsShowTheContainerAndRoutinePictures)
{
    frmCross pane(sim, host, &main);
    pane.resize(900, 300);
    pane.Form_Load({5, "Pump_Ctl", {}});
    platform::FlexGrid &g = pane.MSFlexGrid1();
    ASSERT_EQ(g.Rows(), 3);
    const auto pictureAt = [&g](int row, int col) {
        g.setRow(row);
        g.setCol(col);
        return g.CellPicture();
    };
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        const QPixmap container = pictureAt(row, 0);
        const QPixmap routine = pictureAt(row, 1);
        ASSERT_FALSE(container.isNull()) << "no container picture";
        ASSERT_FALSE(routine.isNull()) << "no routine picture";
        EXPECT_NE(container.toImage(), routine.toImage()) << "the two cells show one picture";
        for (int col = 2; col < g.Cols(); ++col)
            EXPECT_TRUE(pictureAt(row, col).isNull()) << col;
        EXPECT_TRUE(pictureAt(0, 0).isNull()) << "the heading row";
    }
    // Sorted the other way, each row keeps its pictures.
    pane.show();
    doubleClickCell(pane, 0, 3);
    EXPECT_FALSE(pictureAt(1, 0).isNull());
    EXPECT_FALSE(pictureAt(2, 1).isNull());
}

// Opened on a routine, the name list holds that name once for each program
// with a routine of that name; the type box's Routine (chosen with the keys)
// starts again from one empty entry and an empty scope, whose choice lists
// a program's routines.
TEST_F(CrossRefWindowTest, TheRoutineListNamesTheRoutineOfEveryProgram)
{
    laddertest::ProgBuilder(sim)
        .program("Fill")
        .routine("Main")
        .rung("OTE(Run);")
        .routine("Rinse")
        .rung("OTE(Run);")
        .program("Drain")
        .routine("Main")
        .rung("OTE(Run);");
    main.resize(1000, 420);
    main.show();
    frmCross pane(sim, host, &main);
    pane.setGeometry(0, 0, 1000, 420);
    pane.Form_Load({2, "Main", "Fill"});
    pane.show();
    const auto entries = [&pane] {
        QStringList out;
        for (int i = 0; i < pane.cmbName().count(); ++i)
            out << pane.cmbName().itemText(i);
        return out;
    };
    EXPECT_EQ(entries(), (QStringList{"Main", "Main"}));
    EXPECT_EQ(pane.cmbName().currentText(), "Main");
    EXPECT_EQ(pane.scopeBox().text().trimmed(), "Fill");
    EXPECT_TRUE(pane.scopeBox().isVisible());

    pane.cmbType().setFocus();
    QTest::keyClick(&pane.cmbType(), Qt::Key_Down); // Program
    EXPECT_EQ(pane.request().TypeToShow, 3);
    QTest::keyClick(&pane.cmbType(), Qt::Key_Up); // Routine again
    EXPECT_EQ(pane.request().TypeToShow, 2);
    EXPECT_EQ(entries(), QStringList{QString()});
    EXPECT_EQ(pane.scopeBox().text().trimmed(), "");
    pane.chooseScope("Fill");
    EXPECT_EQ(entries(), (QStringList{"Main", "Rinse"}));
}

TEST_F(CrossRefWindowTest, TypesWithoutAListSaySoAndTabsFollowTheType)
{
    frmCross pane(sim, host, &main);
    pane.resize(900, 300);
    pane.Form_Load({7, "[1] 5120-IB16", {}});
    EXPECT_EQ(pane.TabStrip2().count(), 2);
    EXPECT_EQ(pane.MSFlexGrid1().Rows(), 1);
    EXPECT_FALSE(pane.notice().isHidden());
    EXPECT_TRUE(pane.notice().text().contains("No cross reference"));
    pane.chooseType(0);
    EXPECT_EQ(pane.TabStrip2().count(), 3);
    EXPECT_EQ(pane.scopeBox().text().trimmed(), "Plant");
    // The scope tree's roots: the controller, the programs, the equipment
    // phases (none in a project) and the instructions.
    const auto entries = [&] {
        QTest::mouseClick(&pane.scopeBox(), Qt::LeftButton);
        QStringList out;
        for (int i = 0; i < pane.TreeView1().topLevelItemCount(); ++i)
            out << pane.TreeView1().topLevelItem(i)->text(0);
        return out;
    };
    EXPECT_EQ(entries(), (QStringList{"Plant", "Programs", "Equipment Phases", "Add-On Instructions"}));
    pane.chooseType(2);
    EXPECT_EQ(entries(), (QStringList{"Programs", "Equipment Phases", "Add-On Instructions"}))
        << "routines live in programs and instructions only";
    pane.chooseType(0);
    pane.chooseScope("Drain");
    EXPECT_EQ(host.calls, QStringList{"scope Drain"});
    const std::size_t run = sim.TagStaging.grow();
    sim.TagStaging.TagData[run].Name = QStringLiteral("Run");
    sim.TagStaging.TagData2[run].Scope = QStringLiteral("Drain");
    pane.chooseName("Run");
    // Drain's own Run is searched by its text: in Fill's rungs too, every
    // row under the scope chosen.
    EXPECT_EQ(column(pane, 1), (QStringList{"Drain", "Drain", "Drain", "Drain", "Drain"}));
    EXPECT_EQ(column(pane, 2), (QStringList{"MainRoutine", "MainRoutine", "MainRoutine", "Empty", "Empty"}));
    pane.chooseTab(1);
    EXPECT_EQ(column(pane, 1), QStringList{"Run"});
}

// The type box, chosen with the keys: the component types lay out their
// grid with no rows and say below it that nothing is listed; the Tag entry
// starts again in the controller's scope with an empty instruction-call
// layout, and chosen again only empties the grid to its heading row.
TEST_F(CrossRefWindowTest, TheTypeBoxLaysOutEachTypesGridWithoutRows)
{
    main.resize(1000, 420);
    main.show();
    frmCross pane(sim, host, &main);
    pane.setGeometry(0, 0, 1000, 420);
    pane.show();
    pane.Form_Load({2, "MainRoutine", "Fill"});
    const auto headings = [&pane] {
        QStringList out;
        for (int c = 0; c < pane.MSFlexGrid1().Cols(); ++c)
            out << pane.MSFlexGrid1().TextMatrix(0, c);
        return out;
    };
    const QStringList component{"Element", "Container", "Routine", "Location", ""};
    pane.cmbType().setFocus();
    const struct {
        int type;
        QStringList names;
    } cases[] = {
        {3, {"Fill", "Drain"}},
        {4, {QString()}},
        {5, {"Pump_Ctl"}},
        {6, {}},
        {7, {"[0] 5120-L63", "[1] 5120-IB16", "[2] 5120-OB16D", "[3] 5120-IB16", "[4] 5120-OB16D", "[5] 5120-IG16/A",
             "[6] 5120-OG16/A", "[7] 5120-IF8", "[8] 5120-OF4"}},
        {8, {QString()}},
    };
    for (const auto &c : cases) {
        QTest::keyClick(&pane.cmbType(), Qt::Key_Down);
        SCOPED_TRACE(pane.cmbType().currentText().toStdString());
        ASSERT_EQ(pane.request().TypeToShow, c.type);
        EXPECT_EQ(pane.MSFlexGrid1().Rows(), 1) << "no row under the headings";
        QStringList names;
        for (int i = 0; i < pane.cmbName().count(); ++i)
            names << pane.cmbName().itemText(i);
        EXPECT_EQ(names, c.names);
        EXPECT_TRUE(pane.request().name.isEmpty());
        EXPECT_EQ(pane.TabStrip2().count(), c.type == 7 ? 2 : 1);
        EXPECT_FALSE(pane.showBox().isVisible()) << "the show box is a tag's";
        if (c.type == 5)
            continue; // the calls of the instruction chosen next
        EXPECT_EQ(headings(), component);
        EXPECT_TRUE(pane.notice().isVisible());
        EXPECT_TRUE(pane.notice().text().contains(pane.cmbType().currentText())) << pane.notice().text().toStdString();
    }

    // Back to Tag: the scope was still the routine's program.
    QTest::keyClick(&pane.cmbType(), Qt::Key_Home);
    ASSERT_EQ(pane.request().TypeToShow, 0);
    EXPECT_EQ(pane.scopeBox().text(), "    Plant");
    EXPECT_TRUE(pane.scopeBox().isVisible());
    EXPECT_EQ(headings(), (QStringList{"Container", "Routine", "Location", "Tag", "Description", ""}));
    EXPECT_EQ(pane.MSFlexGrid1().Rows(), 1) << "no search runs";
    EXPECT_EQ(pane.cmbName().count(), 0);
    EXPECT_TRUE(pane.showBox().isVisible() && pane.showBox().isEnabled()) << "the show box is a tag's";
    QTest::mouseClick(&pane.showBox(), Qt::LeftButton);
    ASSERT_TRUE(pane.TreeView2().isVisible());
    EXPECT_EQ(pane.TreeView2().topLevelItemCount(), 7) << "no rows: the headings alone";
    for (int i = 0; i < pane.TreeView2().topLevelItemCount(); ++i)
        EXPECT_EQ(pane.TreeView2().topLevelItem(i)->childCount(), 0) << i;
    EXPECT_FALSE(pane.notice().isVisible());
    EXPECT_EQ(pane.TabStrip2().count(), 3);

    // A tag searched, then Tag chosen again from the open list: the grid
    // keeps only a blank heading row, the scope stays.
    pane.Form_Load({0, "Run", "Drain"});
    ASSERT_GT(pane.MSFlexGrid1().Rows(), 1);
    pane.cmbType().setFocus();
    QTest::keyClick(&pane.cmbType(), Qt::Key_F4);
    QAbstractItemView *list = pane.cmbType().view();
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(pane.MSFlexGrid1().Rows(), 1);
    EXPECT_EQ(headings().join(QString()).trimmed(), QString());
    EXPECT_EQ(pane.scopeBox().text(), "    Drain");
    EXPECT_TRUE(pane.request().name.isEmpty());
    EXPECT_EQ(pane.TabStrip2().count(), 3);
}

// The scope box's tree, clicked: a heading leaves it open, an entry is
// chosen and the name box lists the tags of that scope (a program's entry
// stands for every program's tags) over one blank heading row. Escape, the
// pane's background and the other box close the trees.
TEST_F(CrossRefWindowTest, AScopeChoiceListsItsTagsOverABlankGrid)
{
    auto tag = [this](const QString &name, const QString &scope) {
        const std::size_t i = sim.TagStaging.grow();
        sim.TagStaging.TagData[i].Name = name;
        sim.TagStaging.TagData2[i].Scope = scope;
    };
    tag("Level", kControllerScope);
    tag("Pump", "Fill");
    tag("Valve", "Drain");
    main.resize(1000, 420);
    main.show();
    frmCross pane(sim, host, &main);
    pane.setGeometry(0, 0, 1000, 420);
    pane.show();
    sim.Routines.Organizer.LatestProg = QStringLiteral("Drain"); // the organizer's current program
    pane.Form_Load({0, "Run", "Plant"});
    ASSERT_GT(pane.MSFlexGrid1().Rows(), 1);
    QTreeWidget &tree = pane.TreeView1();
    const auto click = [](QTreeWidget &in, const QString &text) {
        const QList<QTreeWidgetItem *> found = in.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(in.viewport(), Qt::LeftButton, {}, in.visualItemRect(found[0]).center());
    };
    const auto pictured = [&tree](const QString &text) {
        return !tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0)->icon(0).isNull();
    };
    QTest::mouseClick(&pane.scopeBox(), Qt::LeftButton);
    ASSERT_TRUE(tree.isVisible());
    EXPECT_EQ(tree.geometry().topLeft(), pane.scopeBox().geometry().bottomLeft() + QPoint(0, 1)) << "under the box";
    EXPECT_TRUE(pictured("Plant") && pictured("Drain") && pictured("Pump_Ctl"));
    EXPECT_FALSE(pictured("Programs"));
    const QTreeWidgetItem *programs = tree.findItems("Programs", Qt::MatchExactly).value(0);
    ASSERT_TRUE(programs);
    ASSERT_EQ(programs->childCount(), 1) << "the current program alone";
    EXPECT_EQ(programs->child(0)->text(0), "Drain");
    click(tree, "Programs");
    EXPECT_TRUE(tree.isVisible()) << "a heading chooses nothing";
    QTest::keyClick(&tree, Qt::Key_Escape);
    EXPECT_FALSE(tree.isVisible()) << "Escape closes the tree";
    QTest::mouseClick(&pane.scopeBox(), Qt::LeftButton);
    ASSERT_TRUE(tree.isVisible());
    click(tree, "Drain");
    EXPECT_FALSE(tree.isVisible());
    EXPECT_EQ(pane.scopeBox().text(), "    Drain");
    EXPECT_EQ(host.calls, QStringList{"scope Drain"});
    QStringList names;
    for (int i = 0; i < pane.cmbName().count(); ++i)
        names << pane.cmbName().itemText(i);
    EXPECT_EQ(names, (QStringList{"Pump", "Valve"})) << "program scope is every program's";
    EXPECT_TRUE(pane.cmbName().currentText().isEmpty());
    EXPECT_EQ(pane.MSFlexGrid1().Rows(), 1);
    for (int c = 0; c < pane.MSFlexGrid1().Cols(); ++c)
        EXPECT_TRUE(pane.MSFlexGrid1().TextMatrix(0, c).isEmpty()) << c;

    // The show tree after a search: its headings pick nothing, an entry
    // shows its rows; the scope box's arrow and the background close it.
    pane.Form_Load({0, "Run", "Plant"});
    QTreeWidget &show = pane.TreeView2();
    QTest::mouseClick(&pane.showBox(), Qt::LeftButton);
    ASSERT_TRUE(show.isVisible());
    click(show, "Routine");
    EXPECT_TRUE(show.isVisible());
    const QTreeWidgetItem *routines = show.findItems("Routine", Qt::MatchExactly).value(0);
    QTest::mouseDClick(show.viewport(), Qt::LeftButton, {}, show.visualItemRect(routines).center());
    ASSERT_TRUE(routines->isExpanded());
    QStringList routineEntries;
    for (int i = 0; i < routines->childCount(); ++i)
        routineEntries << routines->child(i)->text(0);
    EXPECT_EQ(routineEntries, (QStringList{"      MainRoutine", "      Empty"})) << "the cells as the grid holds them";
    click(show, "      Empty");
    EXPECT_FALSE(show.isVisible());
    EXPECT_EQ(pane.showBox().text(), "Empty");
    EXPECT_EQ(column(pane, 0), (QStringList{"XIO", "Pump_Ctl"}));
    QTest::mouseClick(&pane.showBox(), Qt::LeftButton);
    QTest::mouseClick(&pane.scopeBox(), Qt::LeftButton);
    EXPECT_FALSE(show.isVisible());
    EXPECT_TRUE(tree.isVisible());
    QTest::mouseClick(&pane, Qt::LeftButton, {}, QPoint(pane.width() - 20, 10));
    EXPECT_FALSE(tree.isVisible()) << "the background closes the tree";
}

// The show box on every tab of a tag: its tree keeps the By Logic rows'
// entries; on the other tabs an entry that would hide rows says why and
// hides none, on By Logic it shows the rows it names.
TEST_F(CrossRefWindowTest, TheShowBoxIsATagsOnEveryTab)
{
    main.resize(1000, 420);
    main.show();
    frmCross pane(sim, host, &main);
    pane.setGeometry(0, 0, 1000, 420);
    pane.show();
    pane.Form_Load({0, "Run", "Plant"});
    ASSERT_EQ(pane.MSFlexGrid1().Rows(), 6);
    QTabBar &tabs = pane.TabStrip2();
    QTreeWidget &show = pane.TreeView2();
    const auto choose = [&](const QString &text) {
        QTest::mouseClick(&pane.showBox(), Qt::LeftButton);
        ASSERT_TRUE(show.isVisible());
        const QList<QTreeWidgetItem *> found = show.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        show.scrollToItem(found[0]);
        QTest::mouseClick(show.viewport(), Qt::LeftButton, {}, show.visualItemRect(found[0]).center());
    };
    for (int tab : {1, 2}) {
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(tab).center());
        ASSERT_EQ(tabs.currentIndex(), tab);
        SCOPED_TRACE(tabs.tabText(tab).toStdString());
        EXPECT_TRUE(pane.showBox().isVisible());
        EXPECT_TRUE(pane.showBox().isEnabled());
        const int rows = pane.MSFlexGrid1().Rows();
        const QStringList first = column(pane, 0);
        choose("Destructive");
        EXPECT_FALSE(show.isVisible());
        EXPECT_EQ(pane.MSFlexGrid1().Rows(), rows) << "no row hidden";
        EXPECT_EQ(column(pane, 0), first);
        EXPECT_EQ(pane.showBox().text(), "Show All");
        EXPECT_TRUE(pane.notice().isVisible());
        EXPECT_EQ(pane.notice().text(),
                  "The Show box picks among the By Logic rows: choose the By Logic tab, then \"Destructive\" again.");
        choose("      Empty"); // the By Logic rows' entries, kept while this tab is on view
        EXPECT_TRUE(pane.notice().text().contains("\"Empty\""));
    }
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(0).center());
    ASSERT_EQ(tabs.currentIndex(), 0);
    EXPECT_FALSE(pane.notice().isVisible());
    choose("Destructive");
    EXPECT_EQ(pane.showBox().text(), "Destructive");
    const QStringList marks = column(pane, 6);
    EXPECT_FALSE(marks.isEmpty());
    EXPECT_LT(marks.size(), 5) << "the reads are hidden";
    EXPECT_EQ(marks.count("Y"), marks.size());
    EXPECT_FALSE(pane.notice().isVisible());
}

// A routine's cross reference lists who calls it, and a row leads there.
TEST_F(CrossRefWindowTest, ARoutineListsTheRungsThatCallIt)
{
    laddertest::ProgBuilder(sim)
        .program("Mix")
        .routine("MainRoutine")
        .rung("XIC(Go)JSR(Stir,0);")
        .rung("XIO(Go)OTE(Idle);")
        .routine("Clean")
        .rung("JSR(Stir,1,Speed);")
        .program("Other")
        .routine("MainRoutine")
        .rung("JSR(Stir,0);");
    main.resize(1000, 420);
    frmCross pane(sim, host, &main);
    pane.setGeometry(0, 0, 1000, 420);
    pane.Form_Load({2, "Stir", "Mix"});
    EXPECT_EQ(pane.TabStrip2().count(), 1);
    EXPECT_EQ(column(pane, 0), (QStringList{"JSR", "JSR"}));
    EXPECT_EQ(column(pane, 1), (QStringList{"Mix", "Mix"})) << "a call names a routine of its own program";
    EXPECT_EQ(column(pane, 2), (QStringList{"MainRoutine", "Clean"}));
    EXPECT_EQ(column(pane, 3), (QStringList{"Rung 0", "Rung 0"}));
    pane.MSFlexGrid1().setRow(2);
    pane.mnuCross_Click(0);
    EXPECT_EQ(host.calls, (QStringList{"open Mix/Clean", "sel 0,1"}));
    // A routine nobody calls says so, below the empty grid.
    EXPECT_TRUE(pane.notice().isHidden());
    pane.chooseName("Clean");
    EXPECT_EQ(pane.MSFlexGrid1().Rows(), 1);
    EXPECT_FALSE(pane.notice().isHidden());
    EXPECT_EQ(pane.notice().text(), "No rung calls the routine Clean.");
}

TEST_F(CrossRefWindowTest, TagHierarchyTabListsTheTagsTypeWithEachRowsOwnScope)
{
    auto udt = [this](const QString &name, const QList<std::pair<QString, QString>> &members) {
        UDTRow h{};
        h[udtfield::Name] = name;
        sim.Types.UDTData.push_back(h);
        for (const auto &[member, type] : members) {
            UDTRow m{};
            m[udtfield::MemberName] = member;
            m[udtfield::DataType] = type;
            sim.Types.UDTData.push_back(m);
        }
    };
    auto tag = [this](const QString &name, const QString &type, const QString &scope) {
        const std::size_t i = sim.TagStaging.grow();
        sim.TagStaging.TagData[i].Name = name;
        sim.TagStaging.TagData[i].DataType = type;
        sim.TagStaging.TagData2[i].Scope = scope;
    };
    udt("Motor", {{"Speed", "REAL"}, {"Run", "BOOL"}});
    udt("Line", {{"Drive", "Motor"}, {"Spare", "Motor"}});
    AOITagRow local{};
    local[aoitagfield::Owner] = QStringLiteral("Pump_Ctl");
    local[aoitagfield::Name] = QStringLiteral("Mtr");
    local[aoitagfield::DataType] = QStringLiteral("Motor");
    sim.Types.AOITags.push_back(local);
    tag("Line1", "Line", "Fill");
    tag("Line2", "Line", kControllerScope);
    tag("Conveyor", "Motor", "Fill");
    tag("Conveyor", "Line", "Drain"); // the same name in another program
    tag("P1", "Pump_Ctl", kControllerScope);

    main.resize(1000, 420);
    frmCross pane(sim, host, &main);
    pane.setGeometry(0, 0, 1000, 420);
    pane.Form_Load({0, "Conveyor", "Fill"});
    pane.chooseTab(2);
    EXPECT_EQ(pane.TabStrip2().currentIndex(), 2);
    EXPECT_TRUE(pane.showBox().isEnabled()) << "the show box is a tag's, on every tab";
    EXPECT_EQ(pane.MSFlexGrid1().TextMatrix(0, 2), "Alias for");
    // Fill's Conveyor is a Motor: the instances of the instruction and of
    // the type holding Motor (twice, listed once), its own tags, last the
    // instruction's local tag.
    EXPECT_EQ(column(pane, 1), (QStringList{"P1", "Line1", "Line2", "Conveyor", "Conveyor", "Mtr"}));
    EXPECT_EQ(column(pane, 0), (QStringList{"Plant", "Fill", "Plant", "Drain", "Fill", "Pump_Ctl"}));
    EXPECT_EQ(column(pane, 2).last(), "Motor (Data Type)");

    // The commands act on the row's own tag; a local tag has none here.
    pane.MSFlexGrid1().setRow(2);
    pane.mnuCross_Click(1);
    EXPECT_EQ(host.calls, QStringList{"edit Line1"});
    // A row that leads to no routine: Goto Location says so and opens nothing.
    pane.MSFlexGrid1().setRow(6);
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox(platform::kAppTitle, "This row names no routine to go to.");
    pane.mnuCross_Click(0);
    dialogs.verifyAllShown();
    EXPECT_EQ(host.calls, QStringList{"edit Line1"});

    pane.show();
    const QString path = QDir::current().filePath("crossref-taghierarchy.png");
    EXPECT_TRUE(pane.grab().save(path)) << path.toStdString();

    // Drain's Conveyor is a Line; a member path goes to the member's type.
    pane.chooseScope("Drain");
    pane.chooseName("Conveyor");
    EXPECT_EQ(column(pane, 1), (QStringList{"Line1", "Line2", "Conveyor"}));
    pane.chooseName("Line2.Drive");
    EXPECT_EQ(column(pane, 1).size(), 6);
    pane.chooseName("Line1.Drive"); // Fill's tag, not Drain's
    EXPECT_EQ(pane.MSFlexGrid1().Rows(), 1);
    pane.chooseName("Nothing");
    EXPECT_EQ(pane.MSFlexGrid1().Rows(), 1);

    // The Data Type view lists the same rows for the type itself.
    pane.Form_Load({1, "Motor", {}});
    EXPECT_EQ(column(pane, 1), (QStringList{"P1", "Line1", "Line2", "Conveyor", "Conveyor", "Mtr"}));
}

TEST_F(CrossRefWindowTest, ThePaneReopenedInsideItsOwnCommand)
{
    QPointer<frmCross> pane = new frmCross(sim, host, &main);
    pane->Form_Load({0, "Run", "Plant"});
    QPointer<frmCross> next;
    host.onOpen = [&] {
        pane->deleteLater(); // the organizer's Open closes the pane ...
        next = new frmCross(sim, host, &main);
        next->Form_Load({0, "Start", "Plant"}); // ... and a handler opens it again
    };
    pane->MSFlexGrid1().setRow(2);
    pane->mnuCross_Click(0);
    EXPECT_EQ(host.calls, (QStringList{"open Fill/MainRoutine", "sel 1,0"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pane.isNull());
    ASSERT_FALSE(next.isNull());
    EXPECT_EQ(next->rows().rows.size(), 1u);
    delete next;
}

TEST_F(CrossRefWindowTest, GoToRungEntriesKeepTheDialogOpenOnABadOne)
{
    testsupport::ScriptedDialogs dialogs;
    platform::setDialogProvider(&dialogs);
    frmGoTo dlg(sim, host, &main);
    sim.Routines.RungSel = 3;
    dlg.open(editor::goToRequest(editor::GoToForm::Routine, "MainRoutine", 3, {}, {}));
    EXPECT_EQ(dlg.lblSet().text(), "Place caret on rung:");
    EXPECT_EQ(dlg.txtSet().text(), "3");
    EXPECT_FALSE(dlg.lblEnter().isHidden());
    const struct {
        const char *text;
        const char *call; // nullptr: a message, the dialog stays
    } cases[] = {{"12", "sel 12,0"}, {" End ", "sel 40,0"}, {"-1", "sel 40,0"}, {"abc", "sel 0,0"},
                 {"2.5", "sel 2,0"}, {"99999", nullptr},    {"41", nullptr}};
    for (const auto &c : cases) {
        host.calls.clear();
        dlg.setResult(-1);
        if (!c.call)
            dialogs.expectBox("Varnholt", "Enter a rung number from 0 to 40 or the word 'End'.", platform::MsgButtons::OK,
                              platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
        dlg.txtSet().setText(c.text);
        dlg.cmdGoto_Click();
        EXPECT_EQ(host.calls, c.call ? QStringList{c.call} : QStringList{}) << c.text;
        EXPECT_EQ(dlg.result(), c.call ? int(QDialog::Accepted) : -1) << c.text;
    }
    // Alt with G or W moves the focus to the Go To button or the list,
    // pressing nothing (Auto Navigate is hidden for a rung; Alt+A is
    // tried with the tag entries).
    dlg.show();
    dlg.activateWindow();
    auto *goButton = dlg.findChild<QPushButton *>(QStringLiteral("cmdGoTo"));
    ASSERT_TRUE(goButton);
    EXPECT_EQ(goButton->text(), "Go To");
    const struct {
        Qt::Key key;
        QWidget *focus;
    } altKeys[] = {{Qt::Key_G, goButton}, {Qt::Key_W, &dlg.List1()}};
    for (const auto &k : altKeys) {
        host.calls.clear();
        dlg.setResult(-1);
        dlg.txtSet().setFocus();
        QTest::keyClick(&dlg.txtSet(), k.key, Qt::AltModifier);
        EXPECT_EQ(dlg.focusWidget(), k.focus) << int(k.key);
        EXPECT_EQ(host.calls, QStringList{}) << int(k.key);
        EXPECT_EQ(dlg.result(), -1) << int(k.key);
    }
    // An entry the ladder lists but Go To has no place for says why and
    // keeps the dialog open.
    host.calls.clear();
    dlg.setResult(-1);
    dlg.List1().setCurrentRow(1); // "Calling Routines"
    dialogs.expectBox("Varnholt",
                      "Go To does not list the routines that call this routine: choose \"Cross Reference\", which "
                      "lists the rungs that call it.",
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    dlg.cmdGoto_Click();
    EXPECT_EQ(host.calls, QStringList{});
    EXPECT_EQ(dlg.result(), -1) << "still open";
    dlg.cmdHelp_Click();
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests().front().topic, "/ru5000/Go_To_____.htm");
    // F1 is the main window's: the help of its selected instruction or view.
    host.calls.clear();
    QTest::keyClick(&dlg, Qt::Key_F1);
    EXPECT_EQ(host.calls, QStringList{"instruction help"});
    EXPECT_EQ(dialogs.helpRequests().size(), 1) << "not the dialog's own page";
    dialogs.verifyAllShown();
    platform::setDialogProvider(nullptr);
}

// Typed into the rung box and entered with the keys: a text that is no
// number places the caret on the first rung and the dialog closes; a number
// of no rung keeps it open with the message.
TEST_F(CrossRefWindowTest, GoToRungTypedWithTheKeys)
{
    testsupport::ScriptedDialogs dialogs;
    platform::setDialogProvider(&dialogs);
    const struct {
        const char *typed;
        const char *call; // nullptr: a message, the dialog stays
    } cases[] = {{"abc", "sel 0,0"}, {"3.5", "sel 4,0"}, {"END", "sel 40,0"}, {"77", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        frmGoTo dlg(sim, host, &main);
        dlg.open(editor::goToRequest(editor::GoToForm::Routine, "MainRoutine", 3, {}, {}));
        dlg.show();
        dlg.activateWindow();
        dlg.txtSet().setFocus();
        dlg.txtSet().selectAll();
        host.calls.clear();
        dlg.setResult(-1);
        if (!c.call)
            dialogs.expectBox("Varnholt", "Enter a rung number from 0 to 40 or the word 'End'.", platform::MsgButtons::OK,
                              platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
        QTest::keyClicks(&dlg.txtSet(), c.typed);
        EXPECT_EQ(dlg.txtSet().text(), c.typed);
        QTest::keyClick(&dlg.txtSet(), Qt::Key_Return);
        EXPECT_EQ(host.calls, c.call ? QStringList{c.call} : QStringList{});
        EXPECT_EQ(dlg.result(), c.call ? int(QDialog::Accepted) : -1);
        EXPECT_EQ(dlg.isVisible(), !c.call);
        dialogs.verifyAllShown();
    }
    platform::setDialogProvider(nullptr);
}

// Opened over a routine with no rung selected, the rung box offers -1,
// wholly selected, and Enter on it places the caret on the last rung;
// typing over the selection replaces it.
TEST_F(CrossRefWindowTest, GoToWithNoRungSelectedOffersTheLastRung)
{
    const struct {
        const char *typed; // nullptr: Enter on the offered text
        const char *call;
    } cases[] = {{nullptr, "sel 40,0"}, {"2", "sel 2,0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "as offered");
        frmGoTo dlg(sim, host, &main);
        dlg.open(editor::goToRequest(editor::GoToForm::Routine, "MainRoutine", -1, {}, {}));
        dlg.show();
        dlg.activateWindow();
        dlg.txtSet().setFocus();
        EXPECT_EQ(dlg.lblSet().text(), "Place caret on rung:");
        EXPECT_EQ(dlg.txtSet().text(), "-1");
        EXPECT_EQ(dlg.txtSet().selectedText(), "-1");
        host.calls.clear();
        if (c.typed)
            QTest::keyClicks(&dlg.txtSet(), c.typed);
        QTest::keyClick(&dlg.txtSet(), Qt::Key_Return);
        EXPECT_EQ(host.calls, QStringList{c.call});
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    }
}

TEST_F(CrossRefWindowTest, GoToTagSaysWhyItSelectsNoRow)
{
    testsupport::ScriptedDialogs dialogs;
    platform::setDialogProvider(&dialogs);
    frmGoTo dlg(sim, host, &main);
    editor::GoToRequest r;
    r.PasstxtSet = r.txtSet = "Running";
    r.list = {"Cross Reference", "Edit", "Monitor", "Properties", "Tag"};
    r.selected = 4;
    const struct {
        QStringList names; // the tag list on view, empty: none (the ladder)
        const char *call;  // nullptr: a message
        const char *message;
    } cases[] = {
        {{}, nullptr,
         "There is no tag list on view to select \"Running\" in: show the tags first (Controller Tags, Program Tags or "
         "an Add-On Instruction's tags)."},
        {{"Pump", "Tank"}, nullptr, "No tag in the list on view begins with \"Running\"."},
        {{"Pump", "Running1"}, "row 1", nullptr},
    };
    for (const auto &c : cases) {
        host.names = c.names;
        host.calls.clear();
        dlg.open(r, {});
        dlg.setResult(-1);
        if (c.message)
            dialogs.expectBox("Varnholt", c.message, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                              platform::MsgAnswer::OK);
        dlg.cmdGoto_Click();
        EXPECT_EQ(host.calls, c.call ? QStringList{c.call} : QStringList{}) << c.names.join(",").toStdString();
        EXPECT_EQ(dlg.result(), -1) << "the dialog stays open";
        dialogs.verifyAllShown();
    }
    platform::setDialogProvider(nullptr);
}

TEST_F(CrossRefWindowTest, GoToTagDestinationsAndTypeAhead)
{
    frmGoTo dlg(sim, host, &main);
    host.fv = true;
    host.ladder = false;
    editor::GoToRequest r;
    r.PasstxtSet = r.txtSet = "Pump";
    r.list = {"Cross Reference", "Edit", "Monitor", "Properties", "Tag"};
    r.selected = 4;
    dlg.open(r, {});
    EXPECT_TRUE(dlg.AOIToUse.isEmpty());
    EXPECT_FALSE(dlg.chkAuto().isHidden());
    dlg.show();
    dlg.txtSet().setFocus();
    QTest::keyClick(&dlg.txtSet(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(dlg.focusWidget(), &dlg.chkAuto()) << "Alt+A: the focus to Auto Navigate, its tick kept";
    EXPECT_TRUE(dlg.chkAuto().isChecked());
    EXPECT_EQ(dlg.txtSet().text(), "Pump");
    dlg.cmdGoto_Click(); // exact name before the longer one; the dialog stays
    EXPECT_EQ(host.calls, QStringList{"row 1"});

    host.calls.clear();
    dlg.txtSet().clear();
    dlg.txtSet().setFocus();
    QTest::keyClicks(&dlg.txtSet(), "ta");
    EXPECT_EQ(dlg.txtSet().text(), "Tank");
    EXPECT_EQ(dlg.txtSet().selectedText(), "nk");
    EXPECT_EQ(host.calls, (QStringList{"row 2", "row 2"})); // each letter moves the row
    dlg.chkAuto().setChecked(false);
    host.calls.clear();
    dlg.txtSet().clear();
    QTest::keyClicks(&dlg.txtSet(), "p");
    EXPECT_EQ(dlg.txtSet().text(), "Pump1");
    EXPECT_TRUE(host.calls.isEmpty()) << "Auto Navigate off: the row stays";

    dlg.show();
    const QString path = QDir::current().filePath("goto-tag.png");
    EXPECT_TRUE(dlg.grab().save(path)) << path.toStdString();

    const struct {
        int item;
        const char *call;
    } cases[] = {{0, "crossref 0 Pump -"}, {1, "edit Pump"}, {2, ""}, {3, "props Pump"}};
    for (const auto &c : cases) {
        host.calls.clear();
        dlg.List1().setCurrentRow(c.item);
        dlg.cmdGoto_Click();
        EXPECT_EQ(host.calls.join(""), c.call) << c.item;
    }
    // From the ladder an operand's Edit and Monitor open its tag view.
    host.fv = false;
    host.ladder = true;
    for (const auto &[item, call] : {std::pair{1, "edit Pump"}, std::pair{2, "monitor Pump"}}) {
        host.calls.clear();
        dlg.List1().setCurrentRow(item);
        dlg.cmdGoto_Click();
        EXPECT_EQ(host.calls, QStringList{call}) << item;
    }
}

// The routine list's "Cross Reference", clicked and gone to with the mouse:
// over the ladder the routine on view (an instruction's in that
// instruction), over a tag view the tag, over an instruction's view its
// member, and with none of them the type the pane showed last.
TEST_F(CrossRefWindowTest, GoToCrossReferenceByContext)
{
    const struct {
        const char *what;
        bool et, ladder, aoiView;
        const char *call;
    } cases[] = {
        {"the ladder", false, true, false, "crossref 2 Prescan Pump_Ctl"},
        {"the ladder over an instruction's view", false, true, true, "crossref 2 Prescan Pump_Ctl"},
        {"a tag view", true, false, false, "crossref 0 Prescan -"},
        {"an instruction's view", false, false, true, "crossref 0 Prescan Pump_Ctl"},
        {"no view", false, false, false, "crossref last Prescan"},
    };
    sim.Routines.Organizer.LatestRout = QStringLiteral("AOI_Pump_Ctl_Prescan");
    for (const auto &c : cases) {
        host.calls.clear();
        host.et = c.et;
        host.fv = false;
        host.ladder = c.ladder;
        host.aoiView = c.aoiView;
        frmGoTo dlg(sim, host, &main);
        dlg.open(editor::goToRequest(editor::GoToForm::Routine, "AOI_Pump_Ctl_Prescan", 0, {}, {}),
                 QStringLiteral("Pump_Ctl"));
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        QListWidget &list = dlg.List1();
        QListWidgetItem *item = list.item(2);
        ASSERT_EQ(item->text(), "Cross Reference");
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
        ASSERT_EQ(list.currentRow(), 2) << c.what;
        QTest::mouseClick(dlg.findChild<QPushButton *>("cmdGoTo"), Qt::LeftButton);
        EXPECT_EQ(host.calls, QStringList{c.call}) << c.what;
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted)) << c.what;
    }
}

// An operand picked in an instruction's own logic is one of its members:
// Properties opens that member's properties, or says at once why it cannot.
TEST_F(CrossRefWindowTest, GoToPropertiesOfAnOperandInAnInstructionsLogicOpensTheMember)
{
    testsupport::ScriptedDialogs dialogs;
    AOIParRow par{};
    par[parfield::Owner] = QStringLiteral("Pump_Ctl");
    par[parfield::Name] = QStringLiteral("Start");
    sim.Types.AOIPars.push_back(par);
    AOITagRow local{};
    local[aoitagfield::Owner] = QStringLiteral("Pump_Ctl");
    local[aoitagfield::Name] = QStringLiteral("Count");
    sim.Types.AOITags.push_back(local);
    host.et = host.fv = false;
    host.ladder = true;
    const struct {
        const char *routine, *operand;
        const char *call;    // nullptr: a message instead
        const char *message; // the message's text
    } cases[] = {
        {"AOI_Pump_Ctl_Logic", "Start", "member props Pump_Ctl Start", nullptr},
        {"AOI_Pump_Ctl_Logic", "Count.DN", "member props Pump_Ctl Count", nullptr},
        {"AOI_Pump_Ctl_Logic", "Count[2]", "member props Pump_Ctl Count", nullptr},
        {"AOI_Pump_Ctl_Logic", "Other", nullptr,
         "Other is not a parameter or local tag of Pump_Ctl, so it has no properties to show."},
        {"AOI_Pump_Ctl_Logic", "5", nullptr,
         "5 is not a parameter or local tag of Pump_Ctl, so it has no properties to show."},
        {"MainRoutine", "Start", "props Start", nullptr},
    };
    for (const auto &c : cases) {
        host.calls.clear();
        sim.Routines.Organizer.LatestRout = QString::fromLatin1(c.routine);
        frmGoTo dlg(sim, host, &main);
        dlg.open(editor::goToRequest(editor::GoToForm::TagLong, c.routine, 0, {}, QString::fromLatin1(c.operand)));
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        dlg.List1().setFocus();
        QTest::keyClick(&dlg.List1(), Qt::Key_Up); // from "Rung" to "Properties"
        ASSERT_EQ(dlg.List1().currentItem()->text(), "Properties");
        if (c.message)
            dialogs.expectBox("Varnholt", c.message, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                              platform::MsgAnswer::OK);
        QTest::mouseClick(dlg.findChild<QPushButton *>("cmdGoTo"), Qt::LeftButton);
        EXPECT_EQ(host.calls, c.call ? QStringList{c.call} : QStringList{}) << c.operand;
        EXPECT_EQ(dialogs.pending(), 0) << c.operand;
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted)) << c.operand;
    }
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

TEST_F(CrossRefWindowTest, GoToRungPicture)
{
    frmGoTo dlg(sim, host, &main);
    sim.Routines.RungSel = 1;
    dlg.open(editor::goToRequest(editor::GoToForm::Routine, "MainRoutine", 1, {}, {}));
    dlg.show();
    const QString path = QDir::current().filePath("goto-rung.png");
    EXPECT_TRUE(dlg.grab().save(path)) << path.toStdString();
}

} // namespace
} // namespace varnholt
