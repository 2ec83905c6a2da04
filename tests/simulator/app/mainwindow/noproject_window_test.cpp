// File > Close from a tag view: the work area says how to begin again,
// with nothing of the closed project's views left standing over the words.

#include "tests/simulator/app/mainwindow/ladderwindowfixture.h"

#include "simulator/app/mainwindow/filecommands.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "tests/support/tempfolder.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>

namespace varnholt {
namespace {

using testing::LadderEditWindow;

struct CloseFromTagView : LadderEditWindow {
    // An item of a menu of the menu bar, clicked in the open menu.
    void clickItem(QMenu &menu, const QString &text)
    {
        QAction *item = nullptr;
        for (QAction *action : menu.actions())
            if (action->text() == text)
                item = action;
        ASSERT_NE(item, nullptr) << text.toStdString();
        menu.popup(window->mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
        QApplication::processEvents();
    }
    // The widgets drawn over the page: shown, crossing its rectangle and
    // stacked above it among the work area's widgets.
    QStringList drawnOver(const QWidget &page) const
    {
        QStringList over;
        const QObjectList &siblings = page.parentWidget()->children();
        for (qsizetype i = siblings.indexOf(&page) + 1; i < siblings.size(); ++i) {
            const auto *w = qobject_cast<const QWidget *>(siblings.at(i));
            if (w && w->isVisible() && !w->isWindow() && w->geometry().intersects(page.geometry()))
                over << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                    : w->objectName());
        }
        return over;
    }
};

TEST_F(CloseFromTagView, TheFirstStepsPageIsDrawnWhole)
{
    testsupport::TempFolder tmp;
    ProjectFilesXml files{sim};
    LifecycleControllerStandIn controller;
    AliasRowsSetup aliases{sim};
    ProjectLifecycle lifecycle{sim, {files, controller, *window, aliases}};
    window->attach(lifecycle);
    FileCommands commands(sim, lifecycle, controller, *window);
    window->attach(commands);
    window->enableProjectCommands(); // as once a project is open
    sim.ProjectName = QStringLiteral("Lab");
    sim.ProjFileName = QStringLiteral("Lab.V5X");
    sim.FilePathAlone = tmp.path();
    sim.ProjFilePath = tmp.filePath(QStringLiteral("Lab.V5X"));
    sim.RecentListPath = tmp.filePath(QStringLiteral("recentfs.txt"));

    auto *steps = window->findChild<QLabel *>(QStringLiteral("lblFirstSteps"));
    ASSERT_NE(steps, nullptr);
    // The page's place while the ladder has the work area: the whole of it.
    const auto place = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    const std::string workArea = place(steps->geometry());

    // Logic > Monitor Tags: the tag view with its scope row.
    QMenu *logic = window->mainMenus().menu(QStringLiteral("mnu_Logic"));
    ASSERT_NE(logic, nullptr);
    clickItem(*logic, QStringLiteral("&Monitor Tags"));
    auto *scope = window->findChild<QWidget *>(QStringLiteral("lblScope"));
    ASSERT_NE(scope, nullptr);
    ASSERT_TRUE(scope->isVisible()) << "the tag view shows its scope row";

    clickItem(window->fileMenu(), QStringLiteral("&Close"));
    ASSERT_FALSE(sim.ProjectLoaded);
    ASSERT_TRUE(steps->isVisible());
    EXPECT_EQ(place(steps->geometry()), workArea) << "the page takes the whole work area again";
    for (const char *name : {"lblScope", "txtScope", "picScope", "picShow", "cmdShow"}) {
        const auto *w = window->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->isVisible()) << name << " stays after Close";
    }
    EXPECT_EQ(drawnOver(*steps).join(QLatin1Char(' ')).toStdString(), "") << "drawn over the page";
    EXPECT_TRUE(window->grab().save(QDir::current().filePath(QStringLiteral("mainwindow-closed-from-tags.png"))));
}

} // namespace
} // namespace varnholt
