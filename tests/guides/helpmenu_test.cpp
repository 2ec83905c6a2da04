// The guides the build writes into the program folder open from the Help
// menu of the built program in the program's own document view, on a
// desktop with no PDF viewer: their pages, their chapters and a search, with
// the mouse and the keys.

#include "platform/dialogs/documentwindow.h"
#include "platform/dialogs/qtdialogs.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/waits.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The pages pdfinfo counts; 0 when it cannot read the file.
int pagesOf(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return 0;
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

// Clicks the row of a list or tree where it is drawn.
void clickRow(QAbstractItemView &view, const QModelIndex &index)
{
    view.scrollTo(index);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
}

TEST(HelpMenuGuides, EachGuideItemShowsTheBuiltGuideWithItsChaptersAndSearch)
{
    const QString folder = QStringLiteral(VARNHOLT_PROGRAM_FOLDER);
    varnholt::Simulator sim;
    varnholt::frmVarnholt window(sim);
    testsupport::ScriptedDialogs scripted;
    platform::QtDialogProvider provider;
    provider.setProgramFolder(folder);
    QList<QUrl> opened;
    // A desktop with no PDF viewer.
    provider.setUrlOpener([&opened](const QUrl &url) {
        opened.append(url);
        return false;
    });
    const struct {
        int item;
        const char *caption;
        const char *file;
        int fewestPages;
        int chapters;
        const char *lastChapter;
        const char *words; // found in the guide past its first pages
    } guides[] = {
        {3, "REZuzer 5000 Instruction Set", "REZuzer5000.pdf", 30, 12, "12. Instructions the scan does not run",
         "Timer On Delay"},
        {4, "Varnholt User Guide", "VarnholtUserGuide.pdf", 15, 13, "13. Help", "Open in another program"},
    };
    for (const auto &g : guides) {
        SCOPED_TRACE(g.file);
        QAction *item = window.mainMenus().item(QStringLiteral("mnu_Help"), g.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(g.caption));
        // The menu asks for the document by name; the program's own provider
        // finds it in the program folder and shows it. A guide it could not
        // find or read would be told in a box, which the scripted dialogs do
        // not expect.
        const int asked = int(scripted.documentRequests().size());
        item->trigger();
        ASSERT_EQ(scripted.documentRequests().size(), asked + 1);
        provider.openDocument(scripted.documentRequests().last(), &window);
        scripted.verifyAllShown();
        const QString path = folder + u'/' + QString::fromUtf8(g.file);
        EXPECT_GE(pagesOf(path), g.fewestPages);
        platform::DocumentWindow *view = provider.documentWindow(QString::fromUtf8(g.file));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        EXPECT_TRUE(opened.isEmpty()) << "the guide went to another program unasked";
        EXPECT_EQ(view->document()->pageCount(), pagesOf(path));
        EXPECT_EQ(view->windowTitle(), QStringLiteral("%1 (%2 pages)").arg(QString::fromUtf8(g.file)).arg(pagesOf(path)));
        EXPECT_EQ(view->currentPage(), 0);

        // Its chapters, each going to its page.
        QAbstractItemModel *chapters = view->contents()->model();
        ASSERT_EQ(chapters->rowCount(), g.chapters);
        const QModelIndex last = chapters->index(g.chapters - 1, 0);
        EXPECT_EQ(last.data().toString(), QString::fromUtf8(g.lastChapter));
        clickRow(*view->contents(), last);
        const int lastPage = last.data(int(QPdfBookmarkModel::Role::Page)).toInt();
        EXPECT_GT(lastPage, 1);
        EXPECT_EQ(view->currentPage(), lastPage);

        // The page before and after, by button and by key.
        QTest::mouseClick(view->previousButton(), Qt::LeftButton);
        EXPECT_EQ(view->currentPage(), lastPage - 1);
        QTest::keyClick(view, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(view->currentPage(), lastPage);

        // A search lists where the words stand; a result shows its page.
        QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(view->sideTabs()->currentIndex(), 1);
        QTest::keyClicks(view->searchBox(), QString::fromUtf8(g.words));
        QTest::keyClick(view->searchBox(), Qt::Key_Return);
        ASSERT_TRUE(testsupport::waitUntil([&] { return view->results()->model()->rowCount() > 0; }));
        const QModelIndex found = view->results()->model()->index(0, 0);
        EXPECT_TRUE(found.data().toString().contains(QString::fromUtf8(g.words))) << found.data().toString().toStdString();
        const int foundPage = found.data().toString().section(u':', 0, 0).section(u' ', 1).toInt() - 1;
        EXPECT_GT(foundPage, 0);
        clickRow(*view->results(), found);
        EXPECT_EQ(view->currentPage(), foundPage);
        EXPECT_TRUE(view->resultCount()->text().endsWith(QStringLiteral("found: click one to show its page.")));

        // Another program only when asked, and told when there is none.
        QTest::mouseClick(view->otherProgramButton(), Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.at(0), QUrl::fromLocalFile(path));
        EXPECT_EQ(view->note()->text(), platform::noOtherProgramMessage(path));
        opened.clear();
        view->close();
    }
}

} // namespace
