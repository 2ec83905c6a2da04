// The organizer's Print items in the main window: right-clicked on the
// controller node, the Print submenu's listings are available and print;
// on a desktop without a printer the pages go into the PDF file the student
// chooses. A picture of the menu with its Print submenu is kept.

#include "tests/support/sourcefile.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/filecommands.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/mainwindow/workarea.h"

#include "platform/controls/popupmenu.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/qtpopupmenu.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/treeview.h"
#include "platform/print/pdfsave.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Starts the program in a temporary data folder, opens a project through the scripted Open dialog
// and uses the print commands of the organizer, the menus and the toolbar. A test queues the
// answers first, the popup choice and the file to save to, then makes the click or key press that
// consumes them, and finally looks for the PDF on disk. Page counts come from the external tool
// pdfinfo. The derived fixture swaps the project by overriding one virtual method. Tests that
// print skip themselves where a printer is installed, since they expect the pages in a file.
class PrintWindow : public ::testing::Test {
protected:
    // Read in SetUp, which the test framework calls after construction, so an override in a
    // derived fixture takes effect.
    virtual const char *project() const { return "tags.V5X"; }
    void SetUp() override
    {
        // Comes before runStartUp so that the start-up works in the temporary folder and not in
        // the user's own data.
        tmp.useAsAppData();
        sim.Words.setPrefix(words.prefix());
        window.attach(lifecycle);
        options.env = platform::paths::Environment::fromProcess();
        options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
        // A failed ASSERT leaves SetUp at once, and the framework then does not run the test body.
        ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
        const QString name = QString::fromLatin1(project());
        // Resolved from the folder of this source file, so the working directory of the test run
        // does not matter.
        QFile file(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/projects/") + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The project is copied into the temporary folder and opened from there, which keeps the
        // fixture file itself out of the program's hands.
        dialogs.expectOpenFile(tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/") + name, file.readAll()));
        lifecycle.openFromDialog();
        window.resize(1100, 700);
        window.show();
        QApplication::processEvents();
    }
    // Gives the centre of an organizer node in the tree's coordinates, ready to be passed to
    // TreeView1_MouseUp. Node id 0 stands for a key the tree does not hold and is reported as a
    // failure with that key.
    QPoint pointOf(const QString &key)
    {
        platform::TreeView &tree = window.organizer().organizerTree();
        const platform::NodeId node = tree.node(key);
        EXPECT_NE(node, 0u) << key.toStdString();
        // Scrolling moves the rows, so the rectangle is read only after the node is in view and
        // the pending events are handled.
        tree.ensureVisible(node);
        QApplication::processEvents();
        return tree.nodeRect(node).center();
    }
    // Returns -1 when pdfinfo is not installed, which means nothing was measured, and 0 when the
    // tool ran but printed no page line.
    int pdfPages(const QString &pdf)
    {
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (pdfinfo.isEmpty())
            return -1;
        QProcess process;
        process.start(pdfinfo, {pdf});
        EXPECT_TRUE(process.waitForFinished(testsupport::waitLeftMs()));
        // The label "Pages:" is six characters long, so for a line such as "Pages:     3" mid(6)
        // leaves the blanks and the digit, and trimming yields 3.
        for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
            if (line.startsWith(u"Pages:"))
                return line.mid(6).trimmed().toInt();
        return 0;
    }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    testsupport::ScriptedDialogs dialogs;
    // Answers the popup menus in place of a user, with the choice a test queued by choose().
    platform::ScriptedPopupPresenter popups;
    // The members below are built on this one and on each other, in the order they are declared.
    // The lifecycle needs files, controller, window and aliases, so it has to stay after them.
    Simulator sim;
    frmVarnholt window{sim};
    ProjectFilesXml files{sim};
    LifecycleControllerStandIn controller;
    AliasRowsSetup aliases{sim};
    ProjectLifecycle lifecycle{sim, {files, controller, window, aliases}};
    StartUpOptions options;
};

TEST_F(PrintWindow, ControllerPrintItemsPrintIntoTheChosenPdf)
{
    if (platform::printerInstalled())
        GTEST_SKIP() << "this desktop has a printer";
    // Six commands are asked for their availability directly; only three of them are printed
    // below.
    for (OrgCommand cmd : {OrgCommand::PrintProjTags, OrgCommand::PrintCOListing, OrgCommand::PrintContrProps,
                           OrgCommand::PrintUDTSheet, OrgCommand::PrintAOIDTSheet, OrgCommand::PrintAOITags})
        EXPECT_TRUE(window.organizerHooks().available(cmd)) << int(cmd);

    // The index is the place in the Print submenu, where 0 is Entire Project. The page count is a
    // lower limit, not an exact number.
    struct Item {
        int index;
        const char *file;
        int pages;
    };
    // Print > Tags, Controller Organizer, Controller Properties.
    for (const Item &item : {Item{1, "tags.pdf", 1}, Item{2, "organizer.pdf", 1}, Item{3, "properties.pdf", 2}}) {
        SCOPED_TRACE(item.file);
        const QString pdf = tmp.filePath(QString::fromLatin1(item.file));
        // Both answers have to be waiting before the right click, because the click runs the menu,
        // the save dialog and the print in one go.
        dialogs.expectSaveFile(pdf);
        popups.choose(item.index, QStringLiteral("mnuRCContEP"));
        // The first argument is the mouse button: 2 is the right one, 1 the left.
        window.organizer().TreeView1_MouseUp(2, pointOf(QStringLiteral("Controller")));
        QApplication::processEvents();
        ASSERT_TRUE(QFile::exists(pdf));
        // Nothing named after the chosen file plus .part may remain beside a finished listing.
        EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part")));
        const int pages = pdfPages(pdf);
        // A negative count only says that pdfinfo is absent, so the page check is left out and the
        // file's existence has to do.
        if (pages >= 0) {
            EXPECT_GE(pages, item.pages);
        }
    }
}

TEST_F(PrintWindow, CtrlPPrintsTheControllerPropertiesAndSaysWhyWithoutAProject)
{
    if (platform::printerInstalled())
        GTEST_SKIP() << "this desktop has a printer";
    // File > Print > Controller Properties shows Ctrl+P: with a project the
    // item is enabled and the key prints the listing from anywhere in the window.
    QAction *item = window.mainMenus().item(QStringLiteral("menuFilePrR"), menuitem::PrintControllerProperties);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    // Qt delivers a window's shortcuts only while that window is active, so the key press below
    // depends on this call.
    QApplication::setActiveWindow(&window);
    const QString pdf = tmp.filePath(QStringLiteral("properties.pdf"));
    dialogs.expectSaveFile(pdf);
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(QFile::exists(pdf));
    // The message shows the path with the platform's separators, so the expected path is converted
    // in the same way.
    EXPECT_EQ(window.mainStatusBar().simpleText(), QStringLiteral("Saved ") + QDir::toNativeSeparators(pdf));

    // No project: the item is greyed and the key says why in the status line.
    FileCommands commands(sim, lifecycle, controller, window);
    // The fixture attaches only the lifecycle, so the test brings its own File commands to close
    // the project with.
    window.attach(commands);
    commands.Close();
    QApplication::processEvents();
    // Looked up afresh after the close, so the check does not rest on the action found while the
    // project was open.
    item = window.mainMenus().item(QStringLiteral("menuFilePrR"), menuitem::PrintControllerProperties);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    // A disabled QAction does not answer its shortcut, so the text below can appear only if the
    // key is also handled apart from the menu item.
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(window.mainStatusBar().simpleText(),
              "File > Print > Controller Properties needs an open project: open or create a project first.");
}

TEST_F(PrintWindow, ControllerMenuPictureWithItsPrintSubmenu)
{
    const QPoint at = pointOf(QStringLiteral("Controller"));
    // No choice is queued here, so nothing prints. The click is needed because it records the node
    // from which the menu is worked out below.
    window.organizer().TreeView1_MouseUp(2, at);
    ASSERT_FALSE(popups.shown().empty());
    const auto menu = window.organizerCommands().shownMenu(*menuFor(sim, window.organizerCommands().NodeClicked()));
    // Built as a real QMenu so that it can be laid out and pictured; it is never popped up, which
    // is why adjustSize has to give it its size.
    std::unique_ptr<QMenu> qmenu = platform::buildMenu(menu, &window);
    qmenu->adjustSize();
    QMenu *print = nullptr;
    for (QAction *action : qmenu->actions())
        if (action->menu() && action->text().contains(QStringLiteral("Print")))
            print = action->menu();
    ASSERT_NE(print, nullptr);
    // Tags, Controller Organizer and Controller Properties print.
    const QList<QAction *> items = print->actions();
    // Entry 0 is Entire Project; the loop starts at 1 and checks the three listings after it.
    ASSERT_EQ(items.size(), 4);
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(items[i]->isEnabled()) << items[i]->text().toStdString();
    print->adjustSize();

    QImage shot = window.grab().toImage();
    QPainter painter(&shot);
    const QImage menuShot = qmenu->grab().toImage();
    // The click point is in the tree's coordinates and has to be mapped to the window's before it
    // can serve as a place in the window's picture.
    QPoint place = window.organizer().organizerTree().mapTo(&window, at);
    // Moves the menu up when it would run off the bottom: with a picture 700 high, a menu 300 high
    // and a click at 500, the menu starts at 400. A menu taller than the picture gives a negative
    // limit, and the outer max then puts it at 0.
    place.setY(std::max(0, std::min(place.y(), shot.height() - menuShot.height())));
    painter.drawImage(place, menuShot);
    // The submenu overlaps the right edge of its parent menu by 4 pixels.
    painter.drawImage(place + QPoint(menuShot.width() - 4, 0), print->grab().toImage());
    // Painting is ended before the picture is saved, so no painter is still active on the image.
    painter.end();
    ASSERT_TRUE(shot.save(QDir::current().filePath(QStringLiteral("organizer-menu-print.png"))));
}

TEST_F(PrintWindow, RoutinesAndTheWholeProjectPrintFromTheOrganizerAndTheToolbar)
{
    if (platform::printerInstalled())
        GTEST_SKIP() << "this desktop has a printer";
    for (OrgCommand cmd : {OrgCommand::PrintLadder, OrgCommand::PrintAOIDefn, OrgCommand::PrintProject})
        EXPECT_TRUE(window.organizerHooks().available(cmd)) << int(cmd);
    const QString routine = QStringLiteral("MainProgram\\MainRoutine");

    // The routine node's Print > Routine.
    const QString ladder = tmp.filePath(QStringLiteral("routine.pdf"));
    dialogs.expectSaveFile(ladder);
    // The choice names the menu it is meant for as well as the index; here it is the routine
    // node's menu, not the controller's.
    popups.choose(0, QStringLiteral("mnuERPR"));
    window.organizer().TreeView1_MouseUp(2, pointOf(routine));
    QApplication::processEvents();
    ASSERT_TRUE(QFile::exists(ladder));
    EXPECT_GE(pdfPages(ladder), 1);

    // The toolbar's Print with the routine clicked and no tag view shown.
    auto *toolbar = window.findChild<platform::Toolbar *>(QStringLiteral("Toolbar1"));
    ASSERT_NE(toolbar, nullptr);
    const QString fromToolbar = tmp.filePath(QStringLiteral("toolbar.pdf"));
    dialogs.expectSaveFile(fromToolbar);
    // Emitting the signal tests what Print does without hitting the button with the mouse. It acts
    // on the routine node, which the right click above left as the clicked one.
    emit toolbar->buttonClick(QStringLiteral("Print"), 4);
    QApplication::processEvents();
    ASSERT_TRUE(QFile::exists(fromToolbar));
    // Both ways print the same routine, so the page counts have to agree.
    EXPECT_EQ(pdfPages(fromToolbar), pdfPages(ladder));

    // The controller node's Print > Entire Project: one job.
    const QString project = tmp.filePath(QStringLiteral("project.pdf"));
    dialogs.expectSaveFile(project);
    popups.choose(0, QStringLiteral("mnuRCContEP"));
    window.organizer().TreeView1_MouseUp(2, pointOf(QStringLiteral("Controller")));
    QApplication::processEvents();
    ASSERT_TRUE(QFile::exists(project));
    const int pages = pdfPages(project);
    if (pages >= 0) {
        EXPECT_GE(pages, 6);
    }
    // The main window after the prints: Print stands enabled with a project.
    EXPECT_TRUE(toolbar->button(QStringLiteral("Print"))->enabled);
    ASSERT_TRUE(window.grab().toImage().save(QDir::current().filePath(QStringLiteral("mainwindow-print.png"))));
    // Optional pictures for the eye: where pdftoppm is installed, each page of the project listing
    // becomes a PNG at 60 dpi. The test checks only that the tool finishes.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (!pdftoppm.isEmpty()) {
        QProcess process;
        process.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), project,
                                 QDir::current().filePath(QStringLiteral("print-window-project"))});
        EXPECT_TRUE(process.waitForFinished(testsupport::waitLeftMs()));
    }
}

// A project with a data type and an Add-On Instruction besides its program.
class PrintStateWindow : public PrintWindow {
protected:
    const char *project() const override { return "kept_sections.V5X"; }
    bool toolbarPrint() { return window.mainToolbar().button(QStringLiteral("Print"))->enabled; }
    // A left click on a node, which makes it the one the toolbar's Print refers to.
    void click(const QString &key)
    {
        window.organizer().TreeView1_MouseUp(1, pointOf(key));
        QApplication::processEvents();
    }
};

TEST_F(PrintStateWindow, ToolbarButtonsStandEnabledAndSayWhyWhereTheyDoNothing)
{
    platform::Toolbar &toolbar = window.mainToolbar();
    // Presses a toolbar button with a real mouse click and returns what the status line then says.
    // The line is emptied first, so a text left by the previous button cannot pass for the answer
    // of this one.
    const auto press = [&](const char *key) {
        window.mainStatusBar().setSimpleText(QString());
        const QRect r = toolbar.buttonRect(toolbar.indexOf(QString::fromLatin1(key)));
        QTest::mouseClick(&toolbar, Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
        return window.mainStatusBar().simpleText();
    };
    // Open, nothing clicked in the organizer yet: the selection the open
    // left on the main routine is no click, so Print has nothing to print.
    const struct {
        const char *key;
        const char *told;
    } cases[] = {
        {"Print", "Print prints what is clicked in the Controller Organizer: click a routine there first."},
        {"TogCO", "Toggle Controller Organizer Window is not part of this suite: the Controller Organizer stays at "
                  "the left of the window."},
        {"VeriRout", "Verify Routine needs a real controller on a network; this simulator has none."},
        {"VeriCont", "Verify Controller needs a real controller on a network; this simulator has none."},
        {"ZoomIn", "Zoom In is not part of this suite: the ladder is drawn at one size."},
        {"ZoomOut", "Zoom Out is not part of this suite: the ladder is drawn at one size."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(toolbar.button(QString::fromLatin1(c.key))->enabled);
        EXPECT_EQ(press(c.key), QString::fromLatin1(c.told));
    }
    // Checked once after all six presses, so none of them may have left the ladder view.
    EXPECT_TRUE(window.workArea().view() == WorkView::Ladder) << "nothing changed the work area";

    // A data type clicked over the ladder: still enabled, and it says why.
    click(QStringLiteral("Point"));
    EXPECT_TRUE(toolbarPrint());
    EXPECT_EQ(press("Print"), "\"Point\" has nothing to print here: click a routine in the Controller Organizer first.");

    // Closed: Save and Print are greyed, every other button stays enabled.
    FileCommands commands(sim, lifecycle, controller, window);
    window.attach(commands);
    commands.Close();
    QApplication::processEvents();
    // Toolbar buttons count from 1. Entries of another style, such as the placeholder that holds
    // the search box, are passed over.
    for (int i = 1; i <= toolbar.count(); ++i) {
        const platform::ToolbarButton *b = toolbar.button(i);
        if (b->style == platform::ButtonStyle::Default) {
            // The expected state follows from the key: false for Save and for Print, true for any
            // other key.
            EXPECT_EQ(b->enabled, b->key != u"Save" && b->key != u"Print") << b->key.toStdString();
        }
    }
}

TEST_F(PrintStateWindow, TheSearchBoxStandsInTheGapBetweenRedoAndFindPrevious)
{
    platform::Toolbar &toolbar = window.mainToolbar();
    QComboBox *box = window.findChild<QComboBox *>(QStringLiteral("Combo5"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), &toolbar);
    EXPECT_TRUE(box->isVisible());
    // The gap is the button right after Redo. At 13 it puts Redo at 12 and Find Previous at 14, so
    // a button added or removed further left breaks the fixed number below.
    const int gap = toolbar.indexOf(QStringLiteral("Redo")) + 1;
    EXPECT_EQ(toolbar.button(gap)->style, platform::ButtonStyle::Placeholder);
    EXPECT_EQ(toolbar.indexOf(QStringLiteral("FindPrev")), gap + 1);
    EXPECT_EQ(gap, 13);
    const QRect redo = toolbar.buttonRect(gap - 1);
    const QRect findPrev = toolbar.buttonRect(gap + 1);
    // The box is a child of the toolbar, so its geometry and the button rectangles share one
    // coordinate system and can be compared directly.
    EXPECT_GE(box->geometry().left(), redo.right());
    EXPECT_LE(box->geometry().right(), findPrev.left());
    EXPECT_GE(box->geometry().top(), 0);
    EXPECT_LE(box->geometry().bottom(), toolbar.height());
    ASSERT_TRUE(toolbar.grab().save(QDir::current().filePath(QStringLiteral("toolbar-search-box.png"))));
}

// Printing a routine or an instruction's definition leaves it open in the
// ladder editor, whatever the work area showed before.
TEST_F(PrintStateWindow, APrintedRoutineOrDefinitionIsLeftOpenInTheLadder)
{
    if (platform::printerInstalled())
        GTEST_SKIP() << "this desktop has a printer";
    // The node clicked and the routine left open need not share a name: the instruction's node
    // AOIValve leads to the routine AOI_Valve_Logic.
    const struct {
        const char *node;
        const char *menu;
        const char *routine;
    } cases[] = {
        {"MainProgram\\MainRoutine", "mnuERPR", "MainRoutine"},
        {"AOIValve", "mnuAOIRout_Pr", "AOI_Valve_Logic"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.node);
        // Each round starts from Monitor Tags; otherwise a ladder left open by the round before
        // would satisfy the check at the end.
        window.workArea().MonitorClick();
        QApplication::processEvents();
        ASSERT_EQ(window.workArea().view(), WorkView::MonitorTags);
        // The menu's name serves as the file name, so the second round cannot find the first
        // round's PDF.
        const QString pdf = tmp.filePath(QString::fromLatin1(c.menu) + QStringLiteral(".pdf"));
        dialogs.expectSaveFile(pdf);
        popups.choose(0, QString::fromLatin1(c.menu));
        window.organizer().TreeView1_MouseUp(2, pointOf(QString::fromLatin1(c.node)));
        QApplication::processEvents();
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(window.workArea().view(), WorkView::Ladder);
        EXPECT_EQ(sim.Routines.Organizer.LatestRout, QString::fromLatin1(c.routine));
    }
}

TEST_F(PrintStateWindow, FilePrintRoutineAndTagsFollowTheViewAsTheSubmenuOpens)
{
    MainMenus &menus = window.mainMenus();
    QMenu *print = window.fileItem(14)->menu();
    ASSERT_NE(print, nullptr);
    const auto enabled = [&](int index) { return menus.item(QStringLiteral("menuFilePrR"), index)->isEnabled(); };
    // Right after the open both wait for the submenu; the graph items are
    // ready, Controller Properties prints, the organizer's other listings stay disabled.
    EXPECT_FALSE(enabled(menuitem::PrintRoutine));
    EXPECT_FALSE(enabled(menuitem::PrintTags));
    // Covers the items from the first graph to the project listing in one pass. An item is
    // expected enabled if it lies in the graph range or is Controller Properties, and disabled
    // otherwise.
    for (int index = menuitem::PrintFirstGraphs; index <= menuitem::PrintProject; ++index)
        EXPECT_EQ(enabled(index), index <= menuitem::PrintLastGraphs || index == menuitem::PrintControllerProperties)
            << index;

    // Qt emits aboutToShow just before a menu appears. Emitting it by hand brings the items up to
    // date without a popup on the screen.
    emit print->aboutToShow();
    EXPECT_TRUE(enabled(menuitem::PrintRoutine));
    EXPECT_FALSE(enabled(menuitem::PrintTags));

    window.workArea().MonitorClick();
    QApplication::processEvents();
    // The change of view alone is not relied on: the signal is sent again, and only then are the
    // two items expected to have swapped.
    emit print->aboutToShow();
    EXPECT_FALSE(enabled(menuitem::PrintRoutine));
    EXPECT_TRUE(enabled(menuitem::PrintTags));
    print->adjustSize();
    ASSERT_TRUE(print->grab().toImage().save(QDir::current().filePath(QStringLiteral("file-print-submenu.png"))));
}

} // namespace
} // namespace varnholt
