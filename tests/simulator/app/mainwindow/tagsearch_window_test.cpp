// The tag search in the main window with the Edit Tags view docked: F3
// before the Find in Tags dialog was ever opened, a fruitless search ending
// with the status text that closing the dialog removes, Replace in Tags
// renaming a tag through the view's own commit, and the walk through the
// Add-On Instructions that ends in the Edit Tags view of the scope on view.

#include "simulator/editing/windows/edittags/etwindow.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "platform/controls/imagecombo.h"
#include "platform/controls/tabstrip.h"
#include "simulator/editing/windows/crossrefwindow/crossrefwiring.h"
#include "simulator/editing/windows/crossrefwindow/frmcross.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/searchview.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

QByteArray project()
{
    QByteArray tags;
    for (const char *name : {"Tank1_Level", "Pump", "Mixer", "Tank2"})
        tags += QByteArray("<Tag Name=\"") + name + "\" TagType=\"Base\" DataType=\"DINT\" Radix=\"Decimal\">"
                "<Data Format=\"Decorated\"><DataValue DataType=\"DINT\" Radix=\"Decimal\" Value=\"0\"/></Data></Tag>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<REZuzer5000Content SchemaRevision=\"1.0\" SoftwareRevision=\"17.00\" TargetName=\"Plant\" "
           "TargetType=\"Controller\" ContainsContext=\"false\" Owner=\"Student\">\n"
           "<Controller Use=\"Target\" Name=\"Plant\" ProcessorType=\"5120-L63\">\n<Tags>\n" +
           tags +
           "</Tags>\n<Programs>\n"
           "<Program Name=\"MainProgram\" TestEdits=\"false\" MainRoutineName=\"MainRoutine\" Disabled=\"false\">\n"
           "<Routines>\n<Routine Name=\"MainRoutine\" Type=\"RLL\">\n<RLLContent>\n"
           "<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[XIC(Pump)OTE(Mixer);]]></Text></Rung>\n"
           "</RLLContent>\n</Routine>\n</Routines>\n</Program>\n</Programs>\n"
           "<Tasks>\n<Task Name=\"MainTask\" Type=\"CONTINUOUS\" Priority=\"10\" Watchdog=\"500\">\n"
           "<ScheduledPrograms>\n<ScheduledProgram Name=\"MainProgram\"/>\n</ScheduledPrograms>\n</Task>\n</Tasks>\n"
           "</Controller>\n</REZuzer5000Content>\n";
}

// The window as the program builds it, a project open and its controller
// tags in the Edit Tags view.
class TagSearchRig {
public:
    // controllerTags false leaves the window as the open left it.
    explicit TagSearchRig(const QByteArray &file = project(), bool controllerTags = true)
    {
        tmp.useAsAppData();
        sim.Words.setPrefix(words.prefix());
        window.attach(lifecycle);
        options.env = platform::paths::Environment::fromProcess();
        options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
        ok = !runStartUp(sim, lifecycle, window, options).fatal;
        et = std::make_unique<EditTagsWindow>(sim);
        etPane = std::make_unique<EditTagsPane>(*et);
        window.setEditTagsView(etPane.get());
        window.fv().setEditTagsGrid(et->tagGrid);
        window.resize(1024, 768);
        window.show();
        QApplication::processEvents();
        dialogs.expectOpenFile(tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Plant.V5X"), file));
        lifecycle.openFromDialog();
        QApplication::processEvents();
        if (controllerTags) {
            sim.ProgTagsVisible = kControllerScope;
            sim.COTree.TagScopeText = sim.ProjectName;
            window.organizerHooks().editTagsClick();
        }
        window.organizer().show();
        QApplication::processEvents();
    }
    ~TagSearchRig() { window.setEditTagsView(nullptr); }

    platform::FlexGrid &grid() { return *et->tagGrid; }
    int rowOf(const QString &name)
    {
        for (int r = 1; r < grid().Rows(); ++r)
            if (grid().TextMatrix(r, 1).trimmed() == name)
                return r;
        return -1;
    }
    void f3()
    {
        window.search().run(7);
        QApplication::processEvents();
    }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    frmVarnholt window{sim};
    ProjectFilesXml files{sim};
    LifecycleControllerStandIn controller;
    AliasRowsSetup aliases{sim};
    ProjectLifecycle lifecycle{sim, {files, controller, window, aliases}};
    StartUpOptions options;
    std::unique_ptr<EditTagsWindow> et;
    std::unique_ptr<EditTagsPane> etPane;
    bool ok = false;
};

TEST(TagSearchWindow, F3BeforeTheDialogAndAFruitlessSearch)
{
    TagSearchRig rig;
    ASSERT_TRUE(rig.ok);
    ASSERT_TRUE(rig.window.ETVisible);
    const int tank2 = rig.rowOf("Tank2");
    ASSERT_GT(tank2, 0);
    rig.grid().setRow(tank2);
    rig.grid().setCol(1);

    // An empty box: the never-opened dialog's first text is the current row's name.
    SearchWiring &search = rig.window.search();
    search.searchBox().setEditText("");
    rig.f3();
    EXPECT_EQ(rig.sim.Search.FindTagText, "Tank2");
    EXPECT_EQ(search.searchBox().currentText(), "Tank2");
    EXPECT_EQ(rig.grid().Row(), tank2);
    EXPECT_TRUE(rig.et->txtSearch->isVisible());
    EXPECT_EQ(rig.et->txtSearch->selectedText(), "Tank2");

    // The box's text, Down: the next row holding it.
    search.searchBox().setEditText("tank");
    rig.grid().setRow(1);
    rig.et->txtSearch->hide();
    rig.f3();
    EXPECT_EQ(rig.grid().Row(), rig.rowOf("Tank1_Level"));
    rig.f3();
    EXPECT_EQ(rig.grid().Row(), tank2);

    // Nothing anywhere: the search ends with the status text.
    search.searchBox().setEditText("Valve");
    rig.f3();
    platform::StatusBar &bar = rig.window.mainStatusBar();
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Simple);
    EXPECT_EQ(bar.simpleText(), "Varnholt 5000 finished searching through all tags. \"Valve\" was not found.");
    EXPECT_TRUE(rig.window.ETVisible);

    // Closing a tag dialog puts the panels back.
    search.run(0);
    FindReplaceDialog *d = search.loadedDialog(FindDialogKind::FindTag);
    ASSERT_TRUE(d && d->isVisible());
    QTest::mouseClick(d->cmdClose, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Normal);
}

TEST(TagSearchWindow, ReplaceRenamesThroughTheView)
{
    TagSearchRig rig;
    ASSERT_TRUE(rig.ok);
    rig.grid().setRow(1);
    SearchWiring &search = rig.window.search();
    search.run(1); // Search > Replace... with Edit Tags in front
    FindReplaceDialog *d = search.loadedDialog(FindDialogKind::ReplaceTag);
    ASSERT_TRUE(d && d->isVisible());
    d->cmbFind->setEditText("tank");
    d->cmbReplace->setEditText("Vessel");
    // Before any search the current cell is no hit: the first Replace finds.
    QTest::mouseClick(d->cmdReplace, Qt::LeftButton);
    EXPECT_GT(rig.rowOf("Tank1_Level"), 0);
    EXPECT_EQ(rig.grid().Row(), rig.rowOf("Tank1_Level"));
    QTest::mouseClick(d->cmdReplace, Qt::LeftButton);
    EXPECT_GT(rig.rowOf("Vessel1_Level"), 0) << "renamed, the rest of the name keeping its case";
    EXPECT_EQ(rig.rowOf("Tank1_Level"), -1);
    EXPECT_EQ(rig.sim.Search.Replacements.entries(), QStringList{"Vessel"});
}

// The plant with the instructions DelayOn (whose parameter Start no other
// grid names) and Relay, a program MainProgram without tags of its own.
QByteArray delayOnPlant()
{
    QFile file(QStringLiteral(VARNHOLT_FIXTURES "/aoi/delayon_plant.V5X"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int rowIn(const platform::FlexGrid &g, const QString &name)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 1).trimmed() == name)
            return r;
    return -1;
}

// Find Next walks from the tag grid into the instructions' grids and back
// to the Edit Tags view of the scope on view, never into a program's tags;
// going round it finds the rows above where it began.
TEST(TagSearchWindow, FindNextWalksTheInstructionsAndEndsInTheScopeItBeganIn)
{
    TagSearchRig rig(delayOnPlant());
    ASSERT_TRUE(rig.ok);
    ASSERT_TRUE(rig.window.ETVisible);
    ASSERT_EQ(rig.sim.ProgTagsVisible, kControllerScope);
    rig.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));
    QTest::keyClick(&rig.window, Qt::Key_F, Qt::ControlModifier);
    SearchWiring &search = rig.window.search();
    FindReplaceDialog *d = search.loadedDialog(FindDialogKind::FindTag);
    ASSERT_TRUE(d && d->isVisible());
    d->cmbFind->setEditText(QString());
    QTest::keyClicks(d->cmbFind, QStringLiteral("start"));
    const auto findNext = [&] {
        QTest::mouseClick(d->cmdFindN, Qt::LeftButton);
        QApplication::processEvents();
    };
    const auto expectStartInDelayOn = [&](const char *when) {
        SCOPED_TRACE(when);
        frmAOIet *edit = rig.window.aoiEdit().pane();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(rig.window.aoiEdit().session().NameComingIn, "DelayOn");
        const platform::FlexGrid &g = edit->grid();
        EXPECT_EQ(g.Row(), rowIn(g, QStringLiteral("Start")));
        EXPECT_TRUE(edit->findOverlay().isVisibleTo(edit));
        EXPECT_EQ(edit->findOverlay().selectedText(), "Start");
        EXPECT_EQ(rig.sim.ProgTagsVisible, kControllerScope) << "the walk passes no program's tags";
    };
    findNext();
    expectStartInDelayOn("first Find Next");

    // Nothing further below: the walk's end is the controller's Edit Tags
    // view, from whose top the search goes round to the same parameter.
    findNext();
    expectStartInDelayOn("round again");

    // From the instruction's new-member row: round to its Start.
    {
        frmAOIet *edit = rig.window.aoiEdit().pane();
        ASSERT_NE(edit, nullptr);
        edit->findOverlay().hide();
        edit->grid().setRow(edit->grid().Rows() - 1);
        findNext();
        expectStartInDelayOn("from the last row of the instruction's grid");
    }

    // A text nowhere: the message, in the controller's Edit Tags view.
    d->cmbFind->setEditText(QString());
    QTest::keyClicks(d->cmbFind, QStringLiteral("nowhere"));
    findNext();
    EXPECT_EQ(rig.window.mainStatusBar().simpleText(),
              "Varnholt 5000 finished searching through all tags. \"nowhere\" was not found.");
    EXPECT_TRUE(rig.window.ETVisible);
    EXPECT_FALSE(rig.window.aoiEdit().isShown());
    EXPECT_EQ(rig.sim.ProgTagsVisible, kControllerScope);
    EXPECT_EQ(rig.window.txtScope().text(), rig.sim.ProjectName);
    EXPECT_EQ(rig.grid().Row(), 1);
    EXPECT_FALSE(rig.et->txtSearch->isVisible());
}

// A project whose tasks run no program opens with no program's routine, so
// no tag scope was chosen yet. A search from an instruction's Parameters and
// Local Tags view, typed into the toolbar box, that finds nothing ends in the
// controller's Edit Tags view, its Scope box naming it: a view of no scope
// lists no tag and takes none.
TEST(TagSearchWindow, AFruitlessSearchBeforeAnyScopeEndsInTheControllerTags)
{
    QByteArray file = delayOnPlant();
    const qsizetype tasks = file.indexOf("<Tasks>");
    const qsizetype tasksEnd = file.indexOf("</Tasks>");
    ASSERT_TRUE(tasks > 0 && tasksEnd > tasks);
    file.remove(tasks, tasksEnd + qsizetype(sizeof "</Tasks>" - 1) - tasks);
    TagSearchRig rig(file, false);
    ASSERT_TRUE(rig.ok);
    rig.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));

    platform::TreeView &tree = rig.window.organizer().organizerTree();
    const platform::NodeId node = tree.node(QStringLiteral("DelayOn_Parameters and Local Tags"));
    ASSERT_NE(node, 0u);
    tree.ensureVisible(node);
    QApplication::processEvents();
    QTest::mouseDClick(rig.window.windowHandle(), Qt::LeftButton, {}, tree.mapTo(&rig.window, tree.nodeRect(node).center()));
    QApplication::processEvents();
    ASSERT_NE(rig.window.aoiMonitor().pane(), nullptr);
    ASSERT_TRUE(rig.window.aoiMonitor().pane()->isVisible());
    ASSERT_EQ(rig.window.txtScope().text(), "DelayOn");

    QComboBox &box = rig.window.search().searchBox();
    box.setFocus();
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), QStringLiteral("zz"));
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    QApplication::processEvents();

    EXPECT_EQ(rig.window.mainStatusBar().simpleText(),
              "Varnholt 5000 finished searching through all tags. \"zz\" was not found.");
    EXPECT_TRUE(rig.window.ETVisible);
    EXPECT_EQ(rig.sim.ProgTagsVisible, kControllerScope);
    EXPECT_EQ(rig.window.txtScope().text(), rig.sim.ProjectName);
    EXPECT_GT(rig.rowOf(QStringLiteral("Level1")), 0) << "the controller's tags are listed";
}

// A Find Next that began in the Monitor Tags grid and found nothing walked
// the instructions' Edit Tags panes and leaves the data-context selector
// alone from then on: the instruction's Edit Tags tab, opened afterwards
// from its Monitor Tags tab, keeps the selector live, and a pick in it fills
// that pane again for the instruction the scope box names, its grid taking
// the keys.
TEST(TagSearchWindow, AWalkFromMonitorTagsLeavesTheSelectorLiveOverEditTags)
{
    TagSearchRig rig(delayOnPlant());
    ASSERT_TRUE(rig.ok);
    rig.window.showMonitorTagsOf(kControllerScope, false);
    QApplication::processEvents();
    ASSERT_TRUE(rig.window.FVVisible);
    rig.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));
    QTest::keyClick(&rig.window, Qt::Key_F, Qt::ControlModifier);
    FindReplaceDialog *d = rig.window.search().loadedDialog(FindDialogKind::FindTag);
    ASSERT_TRUE(d && d->isVisible());
    d->cmbFind->setEditText(QString());
    QTest::keyClicks(d->cmbFind, QStringLiteral("nowhere"));
    QTest::mouseClick(d->cmdFindN, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(rig.window.mainStatusBar().simpleText(),
              "Varnholt 5000 finished searching through all tags. \"nowhere\" was not found.");
    EXPECT_TRUE(rig.window.aoiEdit().session().DontShowDCYet);
    QTest::mouseClick(d->cmdClose, Qt::LeftButton);
    QApplication::processEvents();

    rig.window.aoiMonitor().open(QStringLiteral("DelayOn"));
    QApplication::processEvents();
    frmAOIfv *monitor = rig.window.aoiMonitor().pane();
    ASSERT_NE(monitor, nullptr);
    auto *bar = monitor->tabs().findChild<QTabBar *>();
    ASSERT_NE(bar, nullptr);
    int editTab = -1;
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i).contains(QStringLiteral("Edit")))
            editTab = i;
    ASSERT_GE(editTab, 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(editTab).center());
    QApplication::processEvents();
    frmAOIet *edit = rig.window.aoiEdit().pane();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    platform::ImageCombo &selector = rig.window.aoiMonitor().selector();
    EXPECT_TRUE(selector.isVisible());
    EXPECT_TRUE(selector.isEnabled()) << "the walk left the selector live";
    ASSERT_GE(selector.count(), 2);
    ASSERT_EQ(rig.window.txtScope().text(), "DelayOn");

    // Stored behind the pane's back: only a refill shows it.
    for (auto &par : rig.sim.Types.AOIPars)
        if (par[parfield::Owner] == u"DelayOn" && par[parfield::Name] == u"Start")
            par[parfield::Description] = QStringLiteral("Pressed at the station");
    const platform::FlexGrid &g = edit->grid();
    const int start = rowIn(g, QStringLiteral("Start"));
    ASSERT_GT(start, 0);
    ASSERT_FALSE(g.TextMatrix(start, 5).contains(u"Pressed at the station"));

    auto *combo = selector.findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    rig.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));
    combo->setFocus();
    ASSERT_TRUE(combo->hasFocus());
    QTest::keyClick(combo, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(selector.selectedIndex(), 2);
    ASSERT_EQ(rig.window.aoiEdit().pane(), edit);
    EXPECT_EQ(rig.window.aoiEdit().session().NameComingIn, rig.window.txtScope().text());
    const int refilled = rowIn(g, QStringLiteral("Start"));
    ASSERT_GT(refilled, 0);
    EXPECT_TRUE(g.TextMatrix(refilled, 5).contains(u"Pressed at the station")) << "the pick filled the pane again";
    EXPECT_TRUE(edit->grid().hasFocus()) << "the pane's grid takes the keys";
}

// The Cross Reference pane opened over an instruction's Edit Tags pane: a
// resize of the main window keeps the pane in front, and a Find Next in
// tags closes it so that the row it finds is on view.
TEST(TagSearchWindow, TheCrossReferencePaneStaysInFrontUntilATagSearchClosesIt)
{
    TagSearchRig rig(delayOnPlant());
    ASSERT_TRUE(rig.ok);
    rig.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));
    QTest::keyClick(&rig.window, Qt::Key_F, Qt::ControlModifier);
    FindReplaceDialog *d = rig.window.search().loadedDialog(FindDialogKind::FindTag);
    ASSERT_TRUE(d && d->isVisible());
    d->cmbFind->setEditText(QString());
    QTest::keyClicks(d->cmbFind, QStringLiteral("start"));
    QTest::mouseClick(d->cmdFindN, Qt::LeftButton);
    QApplication::processEvents();
    frmAOIet *edit = rig.window.aoiEdit().pane();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());

    CrossRefWiring &cross = rig.window.crossRef();
    cross.showAOICrossRef(QStringLiteral("DelayOn"), QStringLiteral("Start"));
    QApplication::processEvents();
    ASSERT_NE(cross.pane(), nullptr);
    const auto paneInFront = [&] {
        QWidget *pane = cross.pane();
        QWidget *top = pane->parentWidget()->childAt(pane->geometry().center());
        return top == pane || pane->isAncestorOf(top);
    };
    ASSERT_TRUE(paneInFront());

    rig.window.resize(1100, 800);
    QApplication::processEvents();
    ASSERT_NE(cross.pane(), nullptr);
    EXPECT_TRUE(paneInFront()) << "the resize leaves the pane over the instruction's";
    EXPECT_TRUE(rig.window.windowTitle().endsWith(" - [Cross Reference]"));

    QTest::mouseClick(d->cmdFindN, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(cross.pane(), nullptr) << "the search closed the pane";
    EXPECT_FALSE(rig.window.windowTitle().endsWith(" - [Cross Reference]"));
    edit = rig.window.aoiEdit().pane();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(edit->findOverlay().isVisible()) << "the row found is on view";
    EXPECT_EQ(edit->findOverlay().selectedText(), "Start");
}

} // namespace
} // namespace varnholt
