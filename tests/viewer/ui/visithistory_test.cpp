// A page the student opened once stands in history.mv2 once, also when
// the main window's showing or resizing loads it again: the contents page
// at start and a page opened from the search results both come up in a
// main window that was hidden, and its resize reloads the page.

#include "platform/clock/virtualclock.h"
#include "tests/support/tempfolder.h"
#include "tests/viewer/dispatch/fakes.h"
#include "viewer/core/maincommands.h"
#include "viewer/core/resize.h"
#include "viewer/core/screenclass.h"
#include "viewer/ui/listwindows.h"
#include "viewer/ui/mainwindow.h"
#include "viewer/ui/toolbarrow.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace morvend {
namespace {

using namespace morvend::testing;

// The main window, the list windows, the page dispatch with the real
// history file, the toolbar's commands and the settled resize, wired as
// the viewer wires them, over the fake browser on the fixture course's lists.
struct ViewerRun {
    platform::VirtualClock clock;
    testsupport::TempFolder user;
    FakeBrowser browser;
    RecordingMedia media;
    int ended = 0;
    MainWindow window{nullptr, user.path() + "/", false, [this] { ++ended; }};
    QSize classSize = QApplication::primaryScreen()->size();
    int screenClass = GetScreenSize(classSize.width(), classSize.height());
    std::unique_ptr<ListWindowSet> lists;
    FileHistoryLog history{user.path() + "/"};
    std::unique_ptr<PageDispatcher> dispatcher;
    MainCommandView view;
    std::unique_ptr<MainCommands> commands;
    qsizetype served = 0;

    ViewerRun()
    {
        ListWindowContext c;
        c.browser = &browser;
        c.course = CourseLocation(kBase);
        c.screenClass = [this] { return screenClass; };
        c.programFolder = QStringLiteral(VIEWER_FIXTURE_FOLDER);
        c.userFolder = user.path() + "/";
        c.main = &window;
        c.EndMorvend = [this] { ++ended; };
        lists = std::make_unique<ListWindowSet>(c);
        window.setActivated([this] { lists->hideAll(); });
        window.setStandIn([this] { return lists->shownWindow(); });
        dispatcher = std::make_unique<PageDispatcher>(
            browser, media, *lists, history,
            MainView{[this](const QString &caption) { window.setWindowTitle(caption); },
                     [this] { return !window.isVisible(); }, [this] { window.showOnScreen(); }, {}},
            CourseLocation(kBase), [this] { return screenClass; });
        view.helpShown = [] { return false; };
        view.showHelp = [](bool) {};
        view.handStateTo = [this](ListWindows::Kind kind) { ListWindowSet::takeState(lists->window(kind), window); };
        view.handPlaceTo = [this](ListWindows::Kind kind) { ListWindowSet::takePlace(lists->window(kind), window); };
        commands = std::make_unique<MainCommands>(browser, *dispatcher, media, CourseLocation(kBase),
                                                  [this] { return screenClass; }, view);
        window.setCommands(commands.get());
        window.setResizeSettled([this] {
            settleResize(window, browser, *dispatcher, CourseLocation(kBase), classSize, screenClass);
        });
    }
    // Every page asked for since the last call finishes loading, in order.
    int serveNavigations()
    {
        int loads = 0;
        for (; served < browser.calls.size(); ++served) {
            const QString &call = browser.calls.at(served);
            if (!call.startsWith("navigate " + kBase))
                continue;
            browser.complete(*dispatcher, call.mid(QStringLiteral("navigate ").size() + kBase.size()));
            browser.deliverAll();
            ++loads;
        }
        return loads;
    }
    // The window's resize events reach it, and the burst settles: what the
    // platform queued is handled, the settle timer's time passes, and what
    // the settled resize asked for is handled too.
    void settle()
    {
        handleQueuedEvents();
        clock.advance(kResizeSettleMs);
        handleQueuedEvents();
    }
    static void handleQueuedEvents()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    std::string records() const { return user.readFile("history.mv2").toStdString(); }
};

TEST(VisitHistory, APageShownOnceIsRecordedOnceThoughTheResizeLoadsItAgain)
{
    ViewerRun run;
    const QString contents = contentsPage(run.screenClass);
    // The first page completes while the window is hidden and shows it.
    run.browser.complete(*run.dispatcher, contents);
    run.browser.deliverAll();
    ASSERT_TRUE(run.window.isVisible());
    run.settle();
    ASSERT_EQ(run.serveNavigations(), 1) << "showing the window is a resize: it loads the page again";
    run.settle();
    run.serveNavigations();
    EXPECT_EQ(run.records(), ("\"" + contents.toUtf8() + "\"\r\n").toStdString()) << "the contents page at start";

    // The Search button, then a result opened with the keys.
    QTest::mouseClick(run.window.toolbar()->button(int(ToolButton::Search)), Qt::LeftButton);
    run.clock.advance(kPauseMs);
    ASSERT_EQ(run.serveNavigations(), 1);
    run.clock.advance(kPauseMs);
    SearchWindow &search = run.lists->search();
    ASSERT_TRUE(search.isVisible());
    ASSERT_FALSE(run.window.isVisible()) << "the search window stands in for the main window";
    QTest::keyClicks(search.input(), "contact");
    QTest::keyClick(search.input(), Qt::Key_Return);
    ASSERT_EQ(search.results()->count(), 2);
    QListWidget *results = search.results();
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0)).center());
    QTest::keyClick(results, Qt::Key_Return);
    run.clock.advance(kPauseMs);
    ASSERT_EQ(run.serveNavigations(), 1);
    ASSERT_EQ(run.browser.location(), kBase + "pl050203.mv2");
    ASSERT_TRUE(run.window.isVisible()) << "the page shows the main window again";
    run.settle();
    EXPECT_EQ(run.serveNavigations(), 1) << "the window's showing loads the page again";
    run.settle();
    run.serveNavigations();
    EXPECT_EQ(run.records(), ("\"" + contents.toUtf8() + "\"\r\n\"pl050203.mv2\"\r\n").toStdString())
        << "the page opened from the results";

    // A resize by the student loads the page again and records nothing;
    // the next page opened is recorded.
    run.window.resize(run.window.width() - 40, run.window.height() - 30);
    run.settle();
    run.serveNavigations();
    run.browser.navigate(kBase + "pl050204.mv2");
    EXPECT_EQ(run.serveNavigations(), 1);
    EXPECT_EQ(run.records(),
              ("\"" + contents.toUtf8() + "\"\r\n\"pl050203.mv2\"\r\n\"pl050204.mv2\"\r\n").toStdString());
}

} // namespace
} // namespace morvend
