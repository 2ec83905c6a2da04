// The status line as the student reads it: the newest message is the one on
// view, a notice about a rung goes once the saved program has no cause for
// it, and a save says where the file went.

#include "tests/simulator/app/mainwindow/ladderwindowfixture.h"

#include "platform/controls/statusbar.h"
#include "simulator/app/mainwindow/filecommands.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/ladder/scan/ladderprogram.h"
#include "simulator/ladder/scan/undeclaredtags.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "tests/support/tempfolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

namespace varnholt {
namespace {

using testing::LadderEditWindow;

struct StatusLine : LadderEditWindow {
    // What the line shows: the text across it, or its first panel's.
    QString shown() const
    {
        const platform::StatusBar &bar = window->mainStatusBar();
        return bar.style() == platform::StatusBarStyle::Simple ? bar.simpleText()
                                                              : bar.text(QStringLiteral("LHSPanel"));
    }
    void build(laddertest::ProgBuilder &b) override
    {
        b.program("Main").routine("MainRoutine").rung("XIC(Stop)OTE(Motor);").rung("XIC(Start)OTE(Motor);");
    }
    void SetUp() override
    {
        LadderEditWindow::SetUp();
        for (const char *name : {"Stop", "Motor", "Go"})
            ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0, Style0, "
                                                     "Value0) VALUES (?1, 'Main', 'BOOL', 'Decimal', '0')"),
                                      {QString::fromLatin1(name)}));
    }
    // An item of the File menu, clicked in the open menu.
    void clickFileItem(const QString &text)
    {
        QMenu &file = window->fileMenu();
        QAction *item = nullptr;
        for (QAction *action : file.actions())
            if (action->text() == text)
                item = action;
        ASSERT_NE(item, nullptr) << text.toStdString();
        file.popup(window->mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        QTest::mouseClick(&file, Qt::LeftButton, {}, file.actionGeometry(item).center());
        QApplication::processEvents();
    }
    // As a run's start tells it: the first operand that names no tag.
    QString startNotice()
    {
        const std::optional<ScanProgram> program = scanProgramOf(sim, QStringLiteral("Main"));
        return program ? undeclaredOperandNotice(sim, *program).value_or(QString()) : QString();
    }
};

TEST_F(StatusLine, ARefusalShowsOverAnOlderNotice)
{
    // An older notice across the whole line: a Help item this suite has not.
    QAction *books = window->mainMenus().item(QStringLiteral("mnu_Help"), 6);
    ASSERT_NE(books, nullptr);
    books->trigger();
    ASSERT_TRUE(shown().contains(QStringLiteral("is not part of this suite"))) << shown().toStdString();

    sim.ScanningIsOn = true;
    const QPoint p = inView(contactName(0, 1));
    mouse(QEvent::MouseButtonPress, p);
    mouse(QEvent::MouseButtonRelease, p);
    picture().setFocus();
    QTest::keyClick(&picture(), Qt::Key_Delete);
    sim.ScanningIsOn = false;
    EXPECT_EQ(shown().toStdString(), editor::kGoOfflineToEdit.toStdString());
    EXPECT_EQ(rungText(0), "XIC(Stop)OTE(Motor);");
}

TEST_F(StatusLine, ASaveSaysWhereAndANoticeAboutARungGoesOnceItsCauseIsGone)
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
    const QString saved = QStringLiteral("Saved ") + QDir::toNativeSeparators(sim.ProjFilePath);
    const auto save = [&] { clickFileItem(QStringLiteral("&Save")); };

    // The run found rung 1's contact naming no tag, and ended.
    const QString notice = startNotice();
    ASSERT_TRUE(notice.startsWith(QStringLiteral("Rung 1 of MainRoutine: 'Start' is not a tag"))) << notice.toStdString();
    window->showRunFailure(notice);
    ASSERT_EQ(shown(), notice);

    // Saved with the cause still there: the save, then the notice again.
    save();
    ASSERT_TRUE(QFile::exists(sim.ProjFilePath));
    EXPECT_EQ(shown().toStdString(), (saved + QStringLiteral(". ") + notice).toStdString());

    // Mended (the contact names a tag of the program) and saved: it goes.
    doubleClick(contactName(1, 1));
    type(QStringLiteral("Go"));
    ASSERT_EQ(rungText(1), "XIC(Go)OTE(Motor);");
    save();
    EXPECT_EQ(shown().toStdString(), saved.toStdString());
    EXPECT_TRUE(window->runFailure().isEmpty());

    // Closed, the project takes what the line told of it along: no "Saved"
    // of a file no longer open stands over the next project, and no rung of
    // its ladder is named.
    const QPoint rungNumber = inView(QPointF(10, at(1, 0).HitTop + 4));
    mouse(QEvent::MouseButtonPress, rungNumber);
    mouse(QEvent::MouseButtonRelease, rungNumber);
    ASSERT_FALSE(window->mainStatusBar().text(QStringLiteral("RungNo")).isEmpty());
    clickFileItem(QStringLiteral("&Close"));
    EXPECT_FALSE(sim.ProjectLoaded);
    EXPECT_EQ(shown().toStdString(), "Ready");
    EXPECT_LE(window->mainStatusBar().indexOf(QStringLiteral("RungNo")), 0)
        << window->mainStatusBar().text(QStringLiteral("RungNo")).toStdString();
}

// The rung menu's items this simulator does not carry out each say why in
// the status line.
TEST_F(StatusLine, TheRungMenusItemsWithoutAnActionSayWhy)
{
    const struct {
        int item;
        const char *begins;
    } cases[] = {
        {8, "Import Rungs... is not part of this simulator: select a rung by its number"},
        {9, "Export Rungs... is not part of this simulator"},
        {11, "Start Pending Rung Edits needs a real controller on a network; in this simulator, go Offline to edit"},
        {12, "Accept Pending Rung Edits needs a real controller"},
        {13, "Cancel Pending Rung Edits needs a real controller"},
        {15, "Assemble Rung Edit needs a real controller"},
        {16, "Cancel Rung Edit needs a real controller"},
        {18, "Verify Rung needs a real controller"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        window->showRunFailure(QStringLiteral("an older notice"));
        rungMenu(0, c.item);
        EXPECT_TRUE(shown().startsWith(QString::fromLatin1(c.begins))) << shown().toStdString();
    }
    EXPECT_EQ(rungText(0), "XIC(Stop)OTE(Motor);");
}

} // namespace
} // namespace varnholt
