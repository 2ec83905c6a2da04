// The Select Module window: what OK hands to New Module from each tab, Add
// Favorite and Remove through the window, Find, and the screenshots.

#include "simulator/process/windows/iomodules/frmnewm.h"
#include "simulator/process/windows/iomodules/frmnewn.h"
#include "simulator/process/windows/iomodules/modulecatalog.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "simulator/process/windows/smalldialogs/frmfindt.h"
#include "simulator/process/windows/smalldialogs/frmselma.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/editing/windows/elementbrowser/treeclicks.h"
#include "tests/support/helppages.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <unistd.h>

using namespace varnholt::iomodules;
using testsupport::ScriptedDialogs;
using testsupport::TempFolder;

namespace {

const QByteArray kTen(10, ' ');

// Builds one line of Favorite.txt: module, ten spaces, revision, ten spaces, description, then CR
// LF. The tests use it both to prepare the file and to check what the window wrote, so it must
// match the window's own format byte for byte.
QByteArray line(const QString &module, int revision, const QString &description)
{
    return module.toLatin1() + kTen + QByteArray::number(revision) + kTen + description.toLatin1() + "\r\n";
}

// Behaves like rename() without permission: it returns -1 and sets errno, and touches no file.
int failingRename(const char *, const char *)
{
    errno = EACCES;
    return -1;
}
// Writing and syncing are the real calls, so a save goes wrong at the rename and not before it.
const platform::paths::FileOps kFailingRename{::write, ::fsync, failingRename};

class SelectModuleTest : public ::testing::Test {
protected:
    // The window keeps Favorite.txt in this folder, so each test starts with no favourites and
    // leaves none behind for the next.
    void SetUp() override { sim.FilePathAlone = tmp.path(); }

    // Each call replaces the window. The new one is built first and then the old one is destroyed,
    // so a reference from an earlier call must not be used afterwards. Tests that need favourites
    // write Favorite.txt before calling this.
    frmNewM &open(const platform::paths::FileOps &ops = platform::paths::systemFileOps())
    {
        window = std::make_unique<frmNewM>(sim, platform::paths::Environment{}, nullptr, ops);
        window->show();
        return *window;
    }
    // The tests count tabs from 0, as shownTab() does, while the tab strip counts from 1:
    // selectTab(2) selects the strip's tab 3, Favorites.
    void selectTab(int tab) { EXPECT_TRUE(window->SSTab3->select(tab + 1)); }
    // Selects by key without a mouse click; a test that needs the click itself uses clickNode.
    void selectNode(platform::TreeView &tree, const QString &key) { tree.select(tree.node(key)); }

    // Expects New Module with this type text and revision, and cancels it.
    void expectNewModule(const QString &typeText, const QString &revision)
    {
        // The texts are captured by value because the lambda runs later, when New Module opens and
        // this function has long returned.
        dialogs.expectModal("frmNewN", [typeText, revision](QDialog &w) {
            auto &form = static_cast<frmNewN &>(w);
            EXPECT_EQ(form.lblType->text(), typeText);
            EXPECT_EQ(form.txtRev->text(), revision);
            form.cmdCancel->click();
        });
    }
    // Announces the revision question and answers it with the entry at listIndex, counted from 0.
    // Index 1 is revision 2, as the file contents checked in the tests below show.
    void expectRevision(int listIndex, bool cancel = false)
    {
        dialogs.expectModal("frmSelMa", [listIndex, cancel](QDialog &w) {
            auto &form = static_cast<varnholt::frmSelMa &>(w);
            form.ComboA->setCurrentIndex(listIndex);
            // setCurrentIndex does not emit activated, which Qt sends for a choice made by the
            // user, so the signal is sent by hand.
            emit form.ComboA->activated(listIndex);
            (cancel ? form.cmdCancel : form.cmdOK)->click();
        });
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // window goes before the simulator it was built on, and the dialog script outlives them all.
    ScriptedDialogs dialogs;
    TempFolder tmp;
    varnholt::Simulator sim;
    std::unique_ptr<frmNewM> window;
};

} // namespace

TEST_F(SelectModuleTest, OpensOnTheCategoryTabWithBothTreesAndTheGrid)
{
    frmNewM &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select Module"));
    EXPECT_EQ(w.shownTab(), 0);
    EXPECT_EQ(w.SSTab3->caption(1), QStringLiteral("By Category"));
    EXPECT_EQ(w.SSTab3->caption(2), QStringLiteral("By Vendor"));
    EXPECT_EQ(w.SSTab3->caption(3), QStringLiteral("Favorites"));
    EXPECT_EQ(w.TreeView1->count(), 117);
    EXPECT_EQ(w.TreeView2->count(), 110);
    // Node id 0 means that nothing is selected. Both Add buttons stay disabled in that state.
    EXPECT_EQ(w.TreeView1->selectedNode(), 0u);
    EXPECT_FALSE(w.TreeView1->isExpanded(w.TreeView1->node(1)));
    EXPECT_FALSE(w.cmdAdd->isEnabled());
    EXPECT_FALSE(w.cmdAdd2->isEnabled());
    // The one row is the header; favourites start at row 1.
    EXPECT_EQ(w.moduleGrid->Rows(), 1);
    EXPECT_EQ(w.moduleGrid->TextMatrix(0, 1), QStringLiteral("Revision"));
    // Merely opening the window must not create the favourites file.
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("Favorite.txt")));
}

// Select Module opened from the main window is that window's own: the
// window system keeps it above the main window (its transient parent), so
// a click on the main window does not hide it behind.
TEST_F(SelectModuleTest, TheWindowThatOpensItOwnsIt)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    frmNewM &w = openSelectModule(sim, &owner);
    // This window does not belong to the fixture. The QPointer turns null if the window is
    // deleted, so the test can tell that apart from a hidden window before it touches w again.
    QPointer<frmNewM> shown(&w);
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.parentWidget(), &owner);
    // A plain window with an owner gets no owner from the desktop (X11 sets
    // WM_TRANSIENT_FOR for dialog windows only) and goes behind at a click.
    EXPECT_EQ(w.windowType(), Qt::Dialog) << "not a dialog window: the desktop does not keep it above";
    // A widget has a window handle only once its native window exists, and the next line reads
    // through it.
    ASSERT_NE(w.windowHandle(), nullptr);
    EXPECT_EQ(w.windowHandle()->transientParent(), owner.windowHandle())
        << "not owned: the main window can cover it";
    QTest::mouseClick(&owner, Qt::LeftButton, {}, QPoint(10, 10));
    QApplication::processEvents();
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(w.isVisible());
    w.close();
    QApplication::processEvents();
}

// OK before any node of the shown tree was chosen closes Select Module
// without New Module; OK on a category or the vendor node does nothing and
// the window stays; on the Favorites tab with no favourite it says what it
// needs. Any other box or New Module fails the test.
TEST_F(SelectModuleTest, OkWithoutAModule)
{
    // OK closes the window, so each tab gets a new one, in which no node has been chosen yet.
    for (const int tab : {0, 1}) {
        frmNewM &w = open();
        selectTab(tab);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << "no node chosen on tab " << tab;
    }
    frmNewM &w = open();
    varnholt::testing::clickNode(*w.TreeView1, w.TreeView1->node("Analog"));
    ASSERT_EQ(w.TreeView1->selectedNode(), w.TreeView1->node("Analog"));
    // A category is a node but not a module: OK answers with the kChooseAModule box and leaves the
    // window open. The vendor node on the second tab gets the same answer.
    dialogs.expectBox(platform::kAppTitle, kChooseAModule);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible()) << "a category";
    selectTab(1);
    varnholt::testing::clickNode(*w.TreeView2, w.TreeView2->node("Kestrel-Marsh"));
    ASSERT_EQ(w.TreeView2->selectedNode(), w.TreeView2->node("Kestrel-Marsh"));
    dialogs.expectBox(platform::kAppTitle, kChooseAModule);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible()) << "the vendor";
    selectTab(2);
    // No Favorite.txt was written, so the grid has its header row alone and there is nothing to
    // hand over.
    dialogs.expectBox(platform::kAppTitle, kChooseAFavorite);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible()) << "only the header row";
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(SelectModuleTest, OkHandsTheSelectedModuleOfTheShownTab)
{
    // The file lists /B before /A, yet row 1 is expected to give revision 7, the one of /A. The
    // rows follow the module names and not the order in the file.
    tmp.writeFile("Favorite.txt", line("5120-CN2/B", 3, "5120 ControlNet Bridge") + line("5120-CN2/A", 7, "5120 ControlNet Bridge"));
    const QString if8 = QStringLiteral("5120-IF8              8 Channel Non-Isolated Voltage/Current Analog Input");
    // The same module reads differently from the two trees: the text from the category tree
    // carries eight trailing spaces, the one from the vendor tree none. The comparison is exact,
    // so the spaces count.
    const struct {
        int tab;
        QString key; // node key, or the favourite row as a number
        QString typeText;
        QString revision;
    } cases[] = {
        {0, "5120-IF8", if8 + QString(8, QLatin1Char(' ')), "1"},
        {1, "5120-IF8", if8, "1"},
        // A favourite hands its description alone.
        {2, "1", QStringLiteral("5120 ControlNet Bridge"), "7"},
        {2, "2", QStringLiteral("5120 ControlNet Bridge"), "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typeText.toStdString());
        // A new window for each case, because OK closed the one before. The file stays, so every
        // window shows the same two favourites.
        frmNewM &w = open();
        selectTab(c.tab);
        if (c.tab == 2)
            w.moduleGrid->setRow(c.key.toInt());
        else
            selectNode(c.tab == 0 ? *w.TreeView1 : *w.TreeView2, c.key);
        expectNewModule(c.typeText, c.revision);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << "Select Module closes after New Module";
        // Without this, a case in which New Module never opened would pass, since the checks on
        // its texts run inside the dialog script.
        dialogs.verifyAllShown();
    }
}

TEST_F(SelectModuleTest, ANodeFoundByFindIsHandedOnAndCanBeAdded)
{
    frmNewM &w = open();
    w.cmdFind->click();
    varnholt::frmFindT *find = w.findWindow();
    ASSERT_NE(find, nullptr);
    find->txtFind->setText(QStringLiteral("5120-OF4"));
    find->cmdFindN->click();
    const platform::NodeId found = w.TreeView1->selectedNode();
    ASSERT_EQ(w.TreeView1->index(found), 12);
    // The category has to be open as well, or the selected node would not be seen.
    EXPECT_TRUE(w.TreeView1->isExpanded(w.TreeView1->node("Analog")));
    EXPECT_TRUE(w.cmdAdd->isEnabled()) << "a found node may be added";

    // The second entry of the list, so the line written to the file has revision 2.
    expectRevision(1);
    w.cmdAdd->click();
    EXPECT_EQ(tmp.readFile("Favorite.txt"),
              line("5120-OF4", 2, "4 Channel Non-Isolated Voltage/Current Analog Output"));
    EXPECT_EQ(w.ModForRev(), QStringLiteral("5120-OF4"));
    EXPECT_EQ(w.moduleGrid->Rows(), 2);

    // The module is handed on with revision 1, although it was just added as a favourite with
    // revision 2. The answer to the revision question belongs to the favourite and does not change
    // what the tree hands over.
    expectNewModule(QStringLiteral("5120-OF4              4 Channel Non-Isolated Voltage/Current Analog Output")
                        + QString(7, QLatin1Char(' ')),
                    "1");
    w.cmdOK->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.findWindow(), nullptr) << "the find window goes with Select Module";
}

TEST_F(SelectModuleTest, DoubleClickIsOk)
{
    frmNewM &w = open();
    selectNode(*w.TreeView1, "Digital");
    // The tree's signal is emitted directly, so the test does not depend on where the node is
    // drawn.
    emit w.TreeView1->dblClick(); // a category: stays open
    EXPECT_TRUE(w.isVisible());
    selectTab(1);
    selectNode(*w.TreeView2, "Emulator");
    // The type text is the module name, a run of spaces and the description.
    expectNewModule(QStringLiteral("Emulator") + QString(14, QLatin1Char(' ')) + "REZuzer SoftNexus Controller", "1");
    emit w.TreeView2->dblClick();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SelectModuleTest, AddFavoriteFromBothTreesCountsOnce)
{
    frmNewM &w = open();
    selectNode(*w.TreeView1, "5120-IF8");
    expectRevision(1);
    // The argument names the tree: 0 is By Category, 1 is By Vendor.
    w.cmdAdd_Click(0);
    selectTab(1);
    selectNode(*w.TreeView2, "5120-IF8");
    // Same module and same revision as before, now from the other tree. The question is still
    // asked, but no second line is added.
    expectRevision(1);
    w.cmdAdd_Click(1);
    expectRevision(2, true); // cancelled: nothing added
    w.cmdAdd_Click(1);
    expectRevision(2);
    w.cmdAdd_Click(1);
    const QString description = QStringLiteral("8 Channel Non-Isolated Voltage/Current Analog Input");
    // Four questions leave two lines: revision 2, its duplicate, a cancelled one, and revision 3.
    // With the header that makes three rows in the grid.
    EXPECT_EQ(tmp.readFile("Favorite.txt"), line("5120-IF8", 2, description) + line("5120-IF8", 3, description));
    EXPECT_EQ(w.moduleGrid->Rows(), 3);
    EXPECT_EQ(w.moduleGrid->TextMatrix(2, 1), QStringLiteral("3"));
}

// The revision question is the main window's, as Select Module is: Select
// Module stays shown beside it and shows the favourite just added.
TEST_F(SelectModuleTest, TheMainWindowOwnsTheRevisionQuestion)
{
    QWidget mainWindow;
    window = std::make_unique<frmNewM>(sim, platform::paths::Environment{}, &mainWindow);
    frmNewM &w = *window;
    w.show();
    selectNode(*w.TreeView1, "5120-IF8");
    // Filled in by the lambda while the question is open; a pointer that is still null afterwards
    // would mean it had no owner.
    QWidget *owner = nullptr;
    dialogs.expectModal("frmSelMa", [&owner](QDialog &d) {
        owner = d.parentWidget();
        static_cast<varnholt::frmSelMa &>(d).cmdOK->click();
    });
    w.cmdAdd_Click(0);
    EXPECT_EQ(owner, &mainWindow);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.moduleGrid->Rows(), 2);
    // The main window is a local and is destroyed at the end of this test, before the fixture's
    // members. As the parent it would delete Select Module, and the unique_ptr would then delete
    // it a second time.
    window.reset(); // before the main window that owns it
}

TEST_F(SelectModuleTest, RemoveMovesTheCurrentRowAndScrolls)
{
    QByteArray file;
    // The numbers are padded to two digits, M01 to M25, so sorting by name gives the same order as
    // counting and row n holds module n.
    for (int i = 1; i <= 25; ++i)
        file += line(QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')), 1, "d");
    tmp.writeFile("Favorite.txt", file);
    frmNewM &w = open();
    selectTab(2);
    ASSERT_EQ(w.moduleGrid->Rows(), 26);
    w.moduleGrid->setRow(25);
    w.cmdRemove->click();
    EXPECT_EQ(w.moduleGrid->Rows(), 25);
    // Row 25 is gone and nothing follows it, so the current row moves back by one.
    EXPECT_EQ(w.moduleGrid->Row(), 24) << "the new last one";
    EXPECT_TRUE(w.moduleGrid->RowIsVisible(24));
    // 25 rows are left, and 25 - 19 = 6 becomes the top row, which brings the last row into view.
    EXPECT_EQ(w.moduleGrid->TopRow(), 6) << "Rows - 19";
    // The selection reaches column 2, the last of the three, so the whole row is marked.
    EXPECT_EQ(w.moduleGrid->ColSel(), 2);
    EXPECT_FALSE(tmp.readFile("Favorite.txt").contains("M25"));

    w.moduleGrid->setRow(10);
    w.cmdRemove->click();
    // Inside the list the row number stays the same and the next favourite moves up into it: M10
    // is removed, and row 10 now shows M11.
    EXPECT_EQ(w.moduleGrid->Row(), 10);
    EXPECT_EQ(w.moduleGrid->TextMatrix(10, 0), QStringLiteral("M11"));

    w.moduleGrid->setRow(0);
    const QByteArray before = tmp.readFile("Favorite.txt");
    w.cmdRemove->click(); // the header row: nothing happens
    EXPECT_EQ(tmp.readFile("Favorite.txt"), before);
}

TEST_F(SelectModuleTest, FailedRemoveKeepsTheFileAndSaysSo)
{
    const QByteArray file = line("5120-IF8", 2, "8 Channel Non-Isolated Voltage/Current Analog Input");
    tmp.writeFile("Favorite.txt", file);
    // The file can be read as usual; just the save that Remove starts will fail.
    frmNewM &w = open(kFailingRename);
    selectTab(2);
    w.moduleGrid->setRow(1);
    dialogs.expectBoxContaining("Varnholt", "The favorites could not be saved");
    w.cmdRemove->click();
    EXPECT_EQ(tmp.readFile("Favorite.txt"), file);
    // Header and favourite are both still there: the grid goes on showing what the file holds.
    EXPECT_EQ(w.moduleGrid->Rows(), 2);
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].icon, platform::MsgIcon::Exclamation);
}

TEST_F(SelectModuleTest, EscapeAndCancelClose)
{
    frmNewM &w = open();
    // Sent to the tree, which could keep the key for itself; the window must still close.
    QTest::keyClick(w.TreeView1, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    frmNewM &again = open();
    again.cmdHelp->click();
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, QStringLiteral("ru5000/Create_Modules.htm"));
    EXPECT_EQ(testsupport::helpShownBy(QStringLiteral("RU5000/ru5000/Create_Modules.htm"),
                                       [&] { QTest::mouseClick(again.cmdHelp, Qt::LeftButton); })
                  .toStdString(),
              "Varnholt Help - Select Module and Select Major Revision");
    // The help requests left the window open, so Cancel still has something to close.
    again.cmdCxl->click();
    EXPECT_FALSE(again.isVisible());
}

TEST_F(SelectModuleTest, Screenshots)
{
    tmp.writeFile("Favorite.txt", line("5120-IF8", 2, "8 Channel Non-Isolated Voltage/Current Analog Input")
                                      + line("5120-OF4", 1, "4 Channel Non-Isolated Voltage/Current Analog Output")
                                      + line("56AMXN", 3, "DCSNet Interface"));
    frmNewM &w = open();
    w.TreeView1->setExpanded(w.TreeView1->node("Analog"), true);
    selectNode(*w.TreeView1, "5120-IF8");
    w.TreeView2->setExpanded(w.TreeView2->node("Kestrel-Marsh"), true);
    selectNode(*w.TreeView2, "56AMXN");
    // Indexed by tab, in the order in which the strip shows them.
    const char *names[] = {"select-module-by-category.png", "select-module-by-vendor.png", "select-module-favorites.png"};
    for (int tab = 0; tab < 3; ++tab) {
        selectTab(tab);
        if (tab == 2)
            w.selectFavoriteRow(2);
        // A grab shows the current tab only, so each tab is selected before its picture is taken.
        const QImage shot = w.grab().toImage();
        const QString path = QDir::current().filePath(names[tab]);
        ASSERT_TRUE(shot.save(path)) << path.toStdString();
    }
}
