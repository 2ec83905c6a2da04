// Cross Reference and Go To of an Add-On Instruction's parameters and local
// tags in the main window: the name box opens the instruction's tag browser
// and its pick reopens the pane in the instruction's scope; the definition
// window's grid menus and the monitor view's row menu reach the pane and the
// Go To dialog with the instruction as the scope and AOIToUse.

#include "simulator/editing/windows/crossrefwindow/crossrefwiring.h"
#include "simulator/app/mainwindow/frmvarnholt.h"

#include "tests/simulator/aoi/monitor/monitorfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/controlstatus.h"
#include "platform/controls/imagecombo.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/tabstrip.h"
#include "simulator/aoi/defcommands.h"
#include "simulator/aoi/edit/editgrid.h"
#include "simulator/aoi/windows/aoibrowserwindow/frmaoitg.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"
#include "simulator/aoi/windows/aoimemberdialogs/memberdialogs.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/program/features.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

class CrossRefAOIWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace progfield;
        registerFeatures(window);
        sim.ProjectName = QStringLiteral("Plant");
        sim.ProjectLoaded = true;
        monitorfixture::fillMixer(sim);
        ProgRow p{};
        p[ProgName] = QStringLiteral("MainProgram");
        p[MainRoutine] = QStringLiteral("MainRoutine");
        auto routine = [](const char *name, int rungs) {
            ProgRow r{};
            r[RoutName] = QString::fromLatin1(name);
            r[RoutType] = QStringLiteral("RLL");
            r[RungCount] = QString::number(rungs);
            return r;
        };
        auto rung = [](const char *text, int number) {
            ProgRow r{};
            r[RungText] = QString::fromLatin1(text);
            r[RungType] = QStringLiteral("N");
            r[RungNumber] = QString::number(number);
            return r;
        };
        sim.ProgData = {p,
                        routine("MainRoutine", 1),
                        rung("Mixer(Mix1,a,1500,C5,Vals);", 0),
                        routine("AOI_Mixer_Logic", 3),
                        rung("XIC(Start)MOV(Speed,Acc);", 0),
                        rung("XIC(Start)OTE(EnableOut);", 1),
                        rung("MOV(Acc,Speed);", 2),
                        ProgRow{}};
        LoadLADS(sim);
        window.enableProjectCommands();
        window.resize(1024, 740);
        window.show();
        QApplication::processEvents();
    }

    CrossRefWiring &cross() { return window.crossRef(); }
    // The Mixer's Parameters and Local Tags node double-clicked: its Monitor view.
    void showMixerMonitor()
    {
        OrgRequest r;
        r.cmd = OrgCommand::AOIMonitor;
        r.name = QStringLiteral("Mixer");
        r.row = 1;
        window.organizerHooks().show(r);
        QApplication::processEvents();
    }
    // The pane's rows as "routine rung: reference, destructive".
    QStringList rowsShown()
    {
        QStringList out;
        for (const crossref::GridRow &r : cross().pane()->rows().rows)
            out << r.cells[2].trimmed() + u' ' + r.cells[3].trimmed() + QStringLiteral(": ") + r.cells[4].trimmed()
                       + QStringLiteral(", ") + r.cells[6].trimmed();
        return out;
    }
    frmAOITg *browser()
    {
        auto *w = qobject_cast<frmAOITg *>(window.forms().find(kAOITagBrowserName));
        return w && w->isVisible() ? w : nullptr;
    }
    static int rowNamed(const platform::FlexGrid &g, int col, const QString &name)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, col).trimmed() == name)
                return r;
        return -1;
    }

    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    platform::ScriptedPopupPresenter menus;
    frmVarnholt window{sim};
};

TEST_F(CrossRefAOIWindow, NameBoxOpensTheInstructionsBrowserAndItsPickReopensThePaneInThatScope)
{
    cross().showAOICrossRef(QStringLiteral("Mixer"), QStringLiteral("Start"));
    ASSERT_TRUE(cross().pane());
    EXPECT_EQ(cross().pane()->request().scope, "Mixer");
    EXPECT_EQ(rowsShown(), (QStringList{"Logic Rung 0: Start, N", "Logic Rung 1: Start, N"}));

    // The drop-down opens the browser on the instruction's own tags below
    // the name box, in place of the box's list.
    frmCross &pane = *cross().pane();
    pane.cmbName_DropDown();
    frmAOITg *w = browser();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(pane.namePicker(), w);
    EXPECT_EQ(w->pos(), pane.cmbName().mapToGlobal(QPoint(0, pane.cmbName().height())));
    const int speed = rowNamed(*w->MSFlexGrid1, aoibrowser::col::Name, QStringLiteral("Speed"));
    ASSERT_GT(speed, 0);
    EXPECT_GT(rowNamed(*w->MSFlexGrid1, aoibrowser::col::Name, QStringLiteral("Acc")), 0) << "local tags too";

    // The picture: the pane with the browser laid over it where it shows.
    QPixmap shot = window.grab();
    {
        QPainter painter(&shot);
        painter.drawPixmap(window.mapFromGlobal(w->pos()), w->grab());
    }
    const QString path = QDir::current().filePath("crossref-aoi-namebrowser.png");
    EXPECT_TRUE(shot.save(path)) << path.toStdString();

    // A pick reopens the pane on the picked parameter in the same scope,
    // kept by the main window for the next opening.
    w->browser().setCurrentRow(speed);
    w->chooseCurrent();
    QApplication::processEvents();
    EXPECT_EQ(browser(), nullptr);
    ASSERT_TRUE(cross().pane());
    EXPECT_NE(cross().pane(), &pane);
    EXPECT_EQ(cross().pane()->request().TypeToShow, 0);
    EXPECT_EQ(cross().pane()->request().name, "Speed");
    EXPECT_EQ(cross().pane()->request().scope, "Mixer");
    EXPECT_EQ(cross().pane()->cmbName().currentText(), "Speed");
    EXPECT_EQ(rowsShown(), (QStringList{"Logic Rung 0: Speed, N", "Logic Rung 2: Speed, Y"}));

    // Outside an instruction's scope the tag picker opens, never the browser.
    cross().showCrossRef(0, QStringLiteral("a"), QStringLiteral("Plant"));
    cross().pane()->cmbName_DropDown();
    EXPECT_EQ(browser(), nullptr);
    EXPECT_NE(cross().pane()->namePicker(), nullptr);
}

TEST_F(CrossRefAOIWindow, ABrowserPickAfterThePaneClosedReopensNothing)
{
    cross().showAOICrossRef(QStringLiteral("Mixer"), QStringLiteral("Start"));
    cross().pane()->cmbName_DropDown();
    frmAOITg *w = browser();
    ASSERT_NE(w, nullptr);
    cross().closeCrossRef();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w->browser().setCurrentRow(rowNamed(*w->MSFlexGrid1, aoibrowser::col::Name, QStringLiteral("Speed")));
    w->chooseCurrent();
    EXPECT_FALSE(cross().pane());
}

TEST_F(CrossRefAOIWindow, DefinitionGridMenusReachThePaneAndGoToForTheMenusRow)
{
    OrgRequest r;
    r.cmd = OrgCommand::OpenAOIDefinition;
    r.name = QStringLiteral("Mixer");
    window.organizerHooks().show(r);
    auto *def = qobject_cast<aoi::frmAOID *>(window.forms().find("frmAOID"));
    ASSERT_NE(def, nullptr);
    aoi::MemberGridController &pars = def->parGrid();
    EXPECT_TRUE(def->commands().provides(aoi::GridCommand::CrossReference, aoi::GridKind::Parameters));
    EXPECT_TRUE(def->commands().provides(aoi::GridCommand::GoTo, aoi::GridKind::Parameters));
    const int speed = rowNamed(pars.grid(), pars.profile().traits->name, QStringLiteral("Speed"));
    ASSERT_GT(speed, 0);

    // The row menu's Cross Reference: the row's parameter in the instruction.
    pars.grid().setRow(1); // the current row is not the menu's
    menus.choose(2);
    pars.ShowGridMenu(speed, 0, QPoint(10, 10));
    ASSERT_TRUE(cross().pane());
    EXPECT_EQ(cross().pane()->request().name, "Speed");
    EXPECT_EQ(cross().pane()->request().scope, "Mixer");
    EXPECT_EQ(rowsShown().size(), 2);

    // The new row names nothing: no pane, no dialog.
    cross().closeCrossRef();
    menus.choose(2);
    pars.ShowGridMenu(pars.grid().Rows() - 1, 0, QPoint(10, 10));
    EXPECT_FALSE(cross().pane());

    // Go To: the definition window's list, "Tag" chosen, AOIToUse set; its
    // Cross Reference searches the parameter in the instruction and the
    // definition window closes once its menu has returned.
    dialogs.expectModal(QStringLiteral("frmGoTo"), [](QDialog &d) {
        auto &dlg = static_cast<frmGoTo &>(d);
        QStringList items;
        for (int i = 0; i < dlg.List1().count(); ++i)
            items << dlg.List1().item(i)->text();
        EXPECT_EQ(items, (QStringList{"Cross Reference", "Edit", "Monitor", "Tag"}));
        EXPECT_EQ(dlg.List1().currentRow(), 3);
        EXPECT_EQ(dlg.PasstxtSet, "Speed");
        EXPECT_EQ(dlg.AOIToUse, "Mixer");
        dlg.List1().setCurrentRow(0);
        dlg.cmdGoto_Click();
    });
    menus.choose(3);
    pars.ShowGridMenu(speed, 0, QPoint(10, 10));
    dialogs.verifyAllShown();
    ASSERT_TRUE(cross().pane());
    EXPECT_EQ(cross().pane()->request().name, "Speed");
    EXPECT_EQ(cross().pane()->request().scope, "Mixer");
    EXPECT_NE(window.forms().find("frmAOID"), nullptr) << "still there while its menu runs";
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.forms().find("frmAOID"), nullptr);
    EXPECT_TRUE(cross().pane());
}

TEST_F(CrossRefAOIWindow, MonitorViewRowMenuReachesThePaneAndGoTo)
{
    showMixerMonitor();
    frmAOIfv *view = window.aoiMonitor().pane();
    ASSERT_NE(view, nullptr);
    const int acc = rowNamed(view->grid(), aoimonitor::col::Name, QStringLiteral("Acc"));
    ASSERT_GT(acc, 0);
    const platform::PopupMenu menu = view->gridController().menuFor(acc, aoimonitor::col::Name);
    EXPECT_TRUE(menu.item(6)->enabled);
    EXPECT_TRUE(menu.item(10)->enabled);

    menus.choose(6);
    view->ShowGridMenu(acc, aoimonitor::col::Name);
    ASSERT_TRUE(cross().pane());
    EXPECT_EQ(cross().pane()->request().name, "Acc");
    EXPECT_EQ(cross().pane()->request().scope, "Mixer");
    EXPECT_EQ(rowsShown(), (QStringList{"Logic Rung 0: Acc, Y", "Logic Rung 2: Acc, N"}));

    dialogs.expectModal(QStringLiteral("frmGoTo"), [](QDialog &d) {
        auto &dlg = static_cast<frmGoTo &>(d);
        EXPECT_EQ(dlg.List1().count(), 5);
        EXPECT_EQ(dlg.List1().currentItem()->text(), "Tag");
        EXPECT_EQ(dlg.PasstxtSet, "Acc");
        EXPECT_EQ(dlg.AOIToUse, "Mixer");
        dlg.reject();
    });
    menus.choose(10);
    view->ShowGridMenu(acc, aoimonitor::col::Name);
    dialogs.verifyAllShown();
}

// A project named as its instruction: the scope "Mixer" of the instruction's
// view is the controller's by its text, and the instruction's own routines
// are searched all the same.
TEST_F(CrossRefAOIWindow, AnInstructionNamedAsTheProjectFindsItsOwnLogic)
{
    sim.ProjectName = QStringLiteral("Mixer");
    showMixerMonitor();
    frmAOIfv *view = window.aoiMonitor().pane();
    ASSERT_NE(view, nullptr);
    const int start = rowNamed(view->grid(), aoimonitor::col::Name, QStringLiteral("Start"));
    ASSERT_GT(start, 0);
    menus.choose(6);
    view->ShowGridMenu(start, aoimonitor::col::Name);
    ASSERT_TRUE(cross().pane());
    EXPECT_EQ(cross().pane()->request().scope, "Mixer");
    EXPECT_EQ(rowsShown(), (QStringList{"Logic Rung 0: Start, N", "Logic Rung 1: Start, N"}));
}

// Go To's "Tag" over the definition window moves its highlight and row
// marker with the row it chose, the old row painted back.
TEST_F(CrossRefAOIWindow, DefinitionGoToTagMovesTheHighlightToTheChosenRow)
{
    OrgRequest r;
    r.cmd = OrgCommand::OpenAOIDefinition;
    r.name = QStringLiteral("Mixer");
    window.organizerHooks().show(r);
    auto *def = qobject_cast<aoi::frmAOID *>(window.forms().find("frmAOID"));
    ASSERT_NE(def, nullptr);
    def->show();
    def->resize(760, 480);
    QApplication::processEvents();
    ASSERT_TRUE(platform::ControlStatus(def->TabStrip2->select(2)));
    QApplication::processEvents();
    aoi::MemberGridController &pars = def->parGrid();
    platform::FlexGrid &g = pars.grid();
    const int nameCol = pars.profile().traits->name;
    const int speed = rowNamed(g, nameCol, QStringLiteral("Speed"));
    const int cnt = rowNamed(g, nameCol, QStringLiteral("Cnt"));
    ASSERT_GT(speed, 0);
    ASSERT_GT(cnt, 0);
    // The student's own click on Speed's row header marks it.
    const QPoint header(g.ColPos(0) / 15 + std::max(2, g.ColWidth(0) / 30), g.RowPos(speed) / 15 + 9);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, header);
    QApplication::processEvents();
    ASSERT_TRUE(pars.rowSelected(speed));

    auto highlighted = [&] {
        QStringList out;
        for (int row = 1; row < g.Rows(); ++row)
            if (pars.rowSelected(row))
                out << g.TextMatrix(row, nameCol).trimmed();
        return out;
    };
    dialogs.expectModal(QStringLiteral("frmGoTo"), [&](QDialog &d) {
        auto &dlg = static_cast<frmGoTo &>(d);
        ASSERT_EQ(dlg.List1().currentItem()->text(), "Tag");
        dlg.cmdGoto_Click();
        EXPECT_EQ(g.Row(), cnt);
        EXPECT_EQ(highlighted(), QStringList{"Cnt"});
        EXPECT_TRUE(def->commands().provides(aoi::GridCommand::GoTo, aoi::GridKind::Parameters));
        EXPECT_TRUE(def->grab().save(QDir::current().filePath("crossref-aoi-definition-goto.png")));

        // The type-ahead moves it on again.
        dlg.txtSet().clear();
        QTest::keyClicks(&dlg.txtSet(), "Sp");
        EXPECT_EQ(dlg.txtSet().text(), "Speed");
        EXPECT_EQ(g.Row(), speed);
        EXPECT_EQ(highlighted(), QStringList{"Speed"});
        dlg.reject();
    });
    cross().showAOIGoTo(QStringLiteral("Mixer"), QStringLiteral("Cnt"), true);
    dialogs.verifyAllShown();
    // What the window shows at the row header follows too: the dark
    // current-row square is not left on the old row.
    EXPECT_NE(pars.markers().currentRow, cnt);
}

// The pane over the monitor view hides the view's data-context selector
// while it lies there and gives it back when it closes.
TEST_F(CrossRefAOIWindow, ThePaneOverTheMonitorViewHidesItsSelectorUntilItCloses)
{
    showMixerMonitor();
    AOIMonitorWiring &monitor = window.aoiMonitor();
    ASSERT_TRUE(monitor.isShown());
    ASSERT_TRUE(monitor.selector().isVisible());
    const bool shownBefore = monitor.dataContextShown();

    cross().showAOICrossRef(QStringLiteral("Mixer"), QStringLiteral("Acc"));
    QApplication::processEvents();
    ASSERT_TRUE(cross().pane());
    EXPECT_FALSE(monitor.selector().isVisible());
    EXPECT_EQ(monitor.dataContextShown(), shownBefore) << "the values read the instance as before";
    EXPECT_TRUE(window.grab().save(QDir::current().filePath("crossref-aoi-over-monitor.png")));

    // Reopening for another name keeps it hidden; closing brings it back.
    cross().showAOICrossRef(QStringLiteral("Mixer"), QStringLiteral("Speed"));
    EXPECT_FALSE(monitor.selector().isVisible());
    cross().closeCrossRef();
    EXPECT_TRUE(monitor.selector().isVisible());
    EXPECT_EQ(monitor.dataContextShown(), shownBefore);

    // A routine opened from the pane closes the view too: no selector.
    cross().showAOICrossRef(QStringLiteral("Mixer"), QStringLiteral("Acc"));
    window.closeLadderPanes();
    EXPECT_FALSE(monitor.selector().isVisible());
    cross().closeCrossRef();
    EXPECT_FALSE(monitor.selector().isVisible());
}

// Go To of a parameter or local tag from an instruction's view: each
// destination reaches that instruction's own view, properties or row.
// Go To's Properties from the monitor view's row menu, chosen and gone to
// with the mouse: the dialog shows the description the row shows (EnableIn's
// is the system's own), the system parameter's six fields greyed, and
// nothing to apply.
TEST_F(CrossRefAOIWindow, GoToPropertiesShowTheDescriptionOfTheViewsRow)
{
    showMixerMonitor();
    frmAOIfv *view = window.aoiMonitor().pane();
    ASSERT_NE(view, nullptr);
    const int row = rowNamed(view->grid(), aoimonitor::col::Name, QStringLiteral("EnableIn"));
    ASSERT_GT(row, 0);
    const QString shown = view->grid().TextMatrix(row, aoimonitor::col::Description);
    ASSERT_EQ(shown, "Enable Input - System Defined Parameter");
    dialogs.expectModal(QStringLiteral("frmGoTo"), [](QDialog &d) {
        auto &dlg = static_cast<frmGoTo &>(d);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        QListWidget &list = dlg.List1();
        const auto found = list.findItems(QStringLiteral("Properties"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
        ASSERT_EQ(list.currentItem(), found.front());
        QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("cmdGoTo")), Qt::LeftButton);
    });
    menus.choose(10);
    view->ShowGridMenu(row, aoimonitor::col::Name);
    dialogs.verifyAllShown();
    QApplication::processEvents();
    auto *props = qobject_cast<aoi::frmEdtPL *>(window.forms().find(QStringLiteral("frmEdtPL")));
    ASSERT_NE(props, nullptr);
    ASSERT_TRUE(props->isVisible());
    EXPECT_EQ(props->windowTitle(), "Parameter/Local Tag Properties - EnableIn");
    EXPECT_EQ(props->txtDesc->toPlainText(), shown);
    EXPECT_EQ(props->txtInstr->text(), "Mixer");
    EXPECT_EQ(props->cmbUsage->currentText(), "Input Parameter");
    EXPECT_FALSE(props->txtName->isEnabled());
    EXPECT_FALSE(props->cmdApply->isEnabled()) << "nothing was changed";
    props->close();
}

TEST_F(CrossRefAOIWindow, GoToDestinationsOfAnInstructionsMember)
{
    showMixerMonitor();
    ASSERT_NE(window.aoiMonitor().pane(), nullptr);
    auto goTo = [this](const char *name, const char *item, std::function<void(frmGoTo &)> then = {}) {
        dialogs.expectModal(QStringLiteral("frmGoTo"), [item, then](QDialog &d) {
            auto &dlg = static_cast<frmGoTo &>(d);
            const auto found = dlg.List1().findItems(QString::fromLatin1(item), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << item;
            dlg.List1().setCurrentItem(found.front());
            dlg.cmdGoto_Click();
            if (then)
                then(dlg);
        });
        cross().showAOIGoTo(QStringLiteral("Mixer"), QString::fromLatin1(name), false);
        dialogs.verifyAllShown();
        QApplication::processEvents();
    };
    auto currentName = [](const platform::FlexGrid &g, int col) { return g.TextMatrix(g.Row(), col).trimmed(); };

    // "Edit": the instruction's edit view on the row.
    goTo("Speed", "Edit");
    ASSERT_NE(window.aoiEdit().pane(), nullptr);
    EXPECT_EQ(window.aoiEdit().session().NameComingIn, "Mixer");
    EXPECT_EQ(currentName(window.aoiEdit().pane()->grid(), aoiedit::col::Name), "Speed");

    // "Tag" selects the row beginning with the name in the open view and
    // keeps the dialog open; typing completes from that view's names.
    goTo("Cnt", "Tag", [&](frmGoTo &dlg) {
        EXPECT_TRUE(dlg.isVisible() || dlg.result() == 0) << "kept open";
        EXPECT_EQ(currentName(window.aoiEdit().pane()->grid(), aoiedit::col::Name), "Cnt");
        dlg.txtSet().clear();
        QTest::keyClicks(&dlg.txtSet(), "Ac");
        EXPECT_EQ(dlg.txtSet().text(), "Acc");
        EXPECT_EQ(currentName(window.aoiEdit().pane()->grid(), aoiedit::col::Name), "Acc");
        dlg.reject();
    });

    // "Monitor": the monitor view of the instruction on the row.
    goTo("Acc", "Monitor");
    ASSERT_NE(window.aoiMonitor().pane(), nullptr);
    EXPECT_EQ(currentName(window.aoiMonitor().pane()->grid(), aoimonitor::col::Name), "Acc");

    // "Properties": the member's own entry, by instruction and name.
    goTo("Speed", "Properties");
    auto *props = qobject_cast<aoi::frmEdtPL *>(window.forms().find(QStringLiteral("frmEdtPL")));
    ASSERT_NE(props, nullptr);
    EXPECT_TRUE(props->isVisible());
    EXPECT_EQ(props->txtName->text(), "Speed");
    EXPECT_EQ(props->txtInstr->text(), "Mixer");
    props->close();

    // The Search menu over the instruction's view passes its instruction.
    dialogs.expectModal(QStringLiteral("frmGoTo"), [](QDialog &d) {
        auto &dlg = static_cast<frmGoTo &>(d);
        EXPECT_EQ(dlg.AOIToUse, "Mixer");
        EXPECT_EQ(dlg.PasstxtSet, "Acc");
        dlg.reject();
    });
    window.search().run(2);
    dialogs.verifyAllShown();
}

} // namespace
} // namespace varnholt
