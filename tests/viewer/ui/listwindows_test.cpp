#include "platform/clock/virtualclock.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/viewer/dispatch/fakes.h"
#include "viewer/ui/helppicture.h"
#include "viewer/ui/listwindows.h"
#include "viewer/ui/popupwindow.h"
#include "viewer/ui/splash.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace morvend {
namespace {

using namespace morvend::testing;
using platform::MsgAnswer;

const QString kFixtureFolder = QStringLiteral(VIEWER_FIXTURE_FOLDER);

// The three list windows over the fake browser, the fixture course's lists
// and a per-user folder of the test's own.
struct Lists {
    platform::VirtualClock clock;
    testsupport::TempFolder user;
    FakeBrowser browser;
    QWidget main;
    int ended = 0;
    int calculators = 0;
    ListWindowSet set;

    explicit Lists(const QString &programFolder = kFixtureFolder)
        : set(context(programFolder))
    {
        main.resize(1000, 700);
    }
    ListWindowContext context(const QString &programFolder)
    {
        ListWindowContext c;
        c.browser = &browser;
        c.course = CourseLocation(kBase);
        c.screenClass = [] { return 3; };
        c.programFolder = programFolder;
        c.userFolder = user.path() + "/";
        c.main = &main;
        c.EndMorvend = [this] { ++ended; };
        c.startCalculator = [this] { ++calculators; };
        return c;
    }
    void writeHistory(const QStringList &pages)
    {
        QByteArray bytes;
        for (const QString &page : pages)
            bytes += "\"" + page.toUtf8() + "\"\r\n";
        user.writeFile("history.mv2", bytes);
    }
    QStringList rows(QListWidget *list) const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

TEST(SearchWindow, FirstVisitLoadsLaterVisitsKeepTheSearch)
{
    Lists f;
    f.set.open(ListWindows::Kind::Search, true);
    SearchWindow &search = f.set.search();
    EXPECT_TRUE(search.isVisible());
    EXPECT_FALSE(f.main.isVisible());
    EXPECT_FALSE(f.set.splash().isVisible()) << "the splash goes once the lists are read";
    EXPECT_EQ(search.windowTitle(), "Morvend - Search");
    EXPECT_EQ(search.found()->text(), "Found:");
    EXPECT_EQ(search.focusWidget(), search.input()) << "the student types the search text at once";

    QTest::keyClicks(search.input(), "mot");
    QTest::keyClick(search.input(), Qt::Key_Return);
    EXPECT_EQ(f.rows(search.results()), (QStringList{" Normally open contacts", " Module 6: Timers on the rung",
                                                    " Review of module 5"}));
    EXPECT_EQ(search.found()->text(), "Found:  3 pages");
    EXPECT_TRUE(search.grab().save(QDir::current().filePath("viewer-search-mot.png")));

    search.hide();
    f.set.open(ListWindows::Kind::Search, false);
    EXPECT_EQ(search.input()->text(), "mot");
    EXPECT_EQ(search.results()->count(), 3);
    EXPECT_EQ(search.found()->text(), "Found:  3 pages");
}

TEST(SearchWindow, OpeningAResultHandsBackAfterTheWait)
{
    Lists f;
    f.set.open(ListWindows::Kind::Search, true);
    SearchWindow &search = f.set.search();
    search.input()->setText("motor");
    search.cmdFTS_Click();
    search.openSelected();
    EXPECT_TRUE(search.isVisible()) << "no line selected: nothing happens";

    search.results()->setCurrentRow(0);
    QTest::keyClick(search.results(), Qt::Key_Return);
    EXPECT_FALSE(search.isVisible());
    EXPECT_TRUE(f.browser.calls.isEmpty()) << "the main window takes the state and waits a second first";
    f.clock.advance(1000);
    EXPECT_EQ(f.browser.calls, QStringList{"navigate " + kBase + "pl050203.mv2"});
}

TEST(ListWindows, ToolbarRolesPerWindow)
{
    struct Case {
        ListWindows::Kind kind;
        int button;
        QStringList browserCalls; // after two seconds
        bool helpAfter;           // the picture was hidden before
    };
    const Case cases[] = {
        {ListWindows::Kind::Search, 0, {"navigate " + kBase + "plcc.mv2"}, false},
        {ListWindows::Kind::Search, 2, {"navigate " + kBase + "index.mv2"}, false},
        {ListWindows::Kind::Search, 3, {"back"}, false},
        {ListWindows::Kind::Search, 4, {"back"}, false},
        {ListWindows::Kind::Search, 5, {"back"}, false},
        {ListWindows::Kind::Search, 6, {"navigate " + kBase + "hist.mv2"}, false},
        {ListWindows::Kind::Search, 8, {}, true},
        {ListWindows::Kind::Search, 9, {}, true},
        {ListWindows::Kind::Index, 2, {"navigate " + kBase + "search.mv2"}, false},
        {ListWindows::Kind::History, 2, {"navigate " + kBase + "search.mv2"}, false},
        {ListWindows::Kind::History, 6, {}, true},
    };
    for (const Case &c : cases) {
        Lists f;
        f.set.open(c.kind, true);
        f.set.window(c.kind).toolbarButton(c.button)->click();
        f.clock.advance(2000);
        EXPECT_EQ(f.browser.calls, c.browserCalls) << int(c.kind) << " button " << c.button;
        EXPECT_EQ(f.set.window(c.kind).helpShown(), c.helpAfter) << int(c.kind) << " button " << c.button;
    }
    Lists f;
    f.set.open(ListWindows::Kind::Index, true);
    f.set.index().toolbarButton(7)->click();
    EXPECT_EQ(f.calculators, 1);
}

TEST(ListWindows, KeysOfTheSearchAndTheOtherWindows)
{
    Lists f;
    f.set.open(ListWindows::Kind::Search, true);
    SearchWindow &search = f.set.search();
    QTest::keyClick(&search, Qt::Key_Escape);
    EXPECT_TRUE(search.helpShown()) << "Esc clicks Help in the search window: a toggle";
    QTest::keyClick(&search, Qt::Key_Escape);
    EXPECT_FALSE(search.helpShown());

    f.set.open(ListWindows::Kind::Index, true);
    IndexWindow &index = f.set.index();
    EXPECT_EQ(index.focusWidget(), index.input()) << "the word is typed at once";
    index.showHelp(true);
    QTest::keyClick(index.input(), Qt::Key_Escape);
    EXPECT_FALSE(index.helpShown()) << "Esc only hides in the index window";
    QTest::keyClick(index.input(), Qt::Key_Escape);
    EXPECT_FALSE(index.helpShown());
    // Through the window system, as a student's key arrives (shortcuts included).
    index.input()->setFocus();
    QTest::keyClick(index.windowHandle(), Qt::Key_Period, Qt::AltModifier);
    EXPECT_EQ(f.browser.calls, QStringList{"back"});
}

TEST(ListWindows, QuitQuestionAndTheCloseBox)
{
    Lists f;
    f.writeHistory({"pl050203.mv2"});
    f.set.open(ListWindows::Kind::History, true);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox("Quit Morvend?", "Do you want to quit?", MsgAnswer::No);
        EXPECT_FALSE(f.set.history().close()) << "the close is always cancelled";
        EXPECT_TRUE(QFile::exists(f.user.filePath("history.mv2")));
        EXPECT_EQ(f.ended, 0);
    }
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox("Quit Morvend?", "Do you want to quit?", MsgAnswer::Yes);
        QTest::keyClick(f.set.history().results(), Qt::Key_Q, Qt::AltModifier);
        EXPECT_FALSE(QFile::exists(f.user.filePath("history.mv2")));
        EXPECT_EQ(f.ended, 1);
    }
}

// The search window's controls see the keys before the window: Alt+Q in
// its text still asks the quit question, and types nothing.
TEST(SearchWindow, AltQFromTheSearchTextAsksTheQuitQuestion)
{
    Lists f;
    f.writeHistory({"pl050203.mv2"});
    f.set.open(ListWindows::Kind::Search, true);
    SearchWindow &search = f.set.search();
    search.input()->setFocus();
    QTest::keyClicks(search.input(), "beta");
    search.showHelp(true);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox("Quit Morvend?", "Do you want to quit?", MsgAnswer::No);
        QTest::keyClick(search.windowHandle(), Qt::Key_Q, Qt::AltModifier);
        dialogs.verifyAllShown();
    }
    EXPECT_EQ(search.input()->text(), "beta") << "Alt+Q typed into the search text";
    EXPECT_FALSE(search.helpShown()) << "a key hides the help picture";
    EXPECT_TRUE(search.isVisible());
    EXPECT_EQ(f.ended, 0);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox("Quit Morvend?", "Do you want to quit?", MsgAnswer::Yes);
        search.results()->setFocus();
        QTest::keyClick(search.windowHandle(), Qt::Key_Q, Qt::AltModifier);
        dialogs.verifyAllShown();
    }
    EXPECT_FALSE(QFile::exists(f.user.filePath("history.mv2")));
    EXPECT_EQ(f.ended, 1);
}

TEST(IndexWindow, FilterAndOpeningAWordBeforeTheSearchWindowEverOpened)
{
    Lists f;
    f.set.open(ListWindows::Kind::Index, true);
    IndexWindow &index = f.set.index();
    EXPECT_EQ(index.windowTitle(), "Morvend - Index");
    EXPECT_EQ(index.results()->count(), 0) << "empty until the text first changes";
    QTest::keyClicks(index.input(), "m");
    EXPECT_EQ(f.rows(index.results()), (QStringList{" motion", " motor"}));
    QTest::keyClicks(index.input(), "o");
    EXPECT_EQ(f.rows(index.results()), (QStringList{" motion", " motor"}));
    EXPECT_EQ(index.found()->text(), "Found:  2 words");
    EXPECT_TRUE(index.grab().save(QDir::current().filePath("viewer-index-mo.png")));
    index.input()->clear();
    EXPECT_EQ(index.results()->count(), 11) << "every word of the list but the line without TAB";

    QTest::keyClick(index.input(), Qt::Key_Return);
    EXPECT_TRUE(index.isVisible()) << "Enter without a selection does nothing";
    index.input()->setText("motor");
    index.results()->setCurrentRow(0);
    QTest::keyClick(index.input(), Qt::Key_Return);
    EXPECT_FALSE(index.isVisible());
    f.clock.advance(2000);
    SearchWindow &search = f.set.search();
    EXPECT_EQ(search.input()->text(), " motor");
    EXPECT_EQ(f.rows(search.results()), (QStringList{" Normally open contacts", " Review of module 5"}));
    EXPECT_EQ(f.browser.calls, QStringList{"navigate " + kBase + "search.mv2"});
    // The page's completion opens the search window: its lists are not read again.
    f.set.open(ListWindows::Kind::Search, true);
    EXPECT_EQ(search.input()->text(), " motor");
    EXPECT_EQ(search.results()->count(), 2);
}

TEST(HistoryWindow, ReloadsEveryVisitAndOpensALine)
{
    Lists f;
    f.writeHistory({"pl050203.mv2", "gone.mv2", "REV05.MV2"});
    f.set.open(ListWindows::Kind::History, true);
    HistoryWindow &history = f.set.history();
    EXPECT_EQ(history.windowTitle(), "Morvend - History");
    EXPECT_EQ(f.rows(history.results()), (QStringList{"Normally open contacts", "Review of module 5"}));

    // Pages visited while the window was hidden appear at its next opening.
    history.hide();
    f.user.writeFile("history.mv2", f.user.readFile("history.mv2") + "\"pl050204.mv2\"\r\n");
    f.set.open(ListWindows::Kind::History, false);
    EXPECT_EQ(f.rows(history.results()),
              (QStringList{"Normally open contacts", "Review of module 5", "Normally closed contacts"}));
    EXPECT_TRUE(history.grab().save(QDir::current().filePath("viewer-history.png")));

    history.results()->setCurrentRow(1);
    history.openSelected();
    f.clock.advance(1000);
    EXPECT_EQ(f.browser.calls, QStringList{"navigate " + kBase + "rev05.mv2"});
}

TEST(HistoryWindow, WithoutThePageListTheRecordsFollowTheOldLines)
{
    testsupport::TempFolder program; // no files.mv2
    Lists f(program.path());
    f.writeHistory({"pl050203.mv2"});
    f.set.open(ListWindows::Kind::History, true);
    HistoryWindow &history = f.set.history();
    EXPECT_EQ(f.rows(history.results()), QStringList{"\"pl050203.mv2\""});
    history.results()->setCurrentRow(0);
    history.openSelected();
    f.clock.advance(1000);
    EXPECT_TRUE(f.browser.calls.isEmpty()) << "a raw record opens nothing";
}

TEST(HistoryWindow, RawRecordsPastTheLimitStopWithTheMessage)
{
    testsupport::TempFolder program; // no files.mv2: the list is never rebuilt
    Lists f(program.path());
    QStringList pages;
    for (int i = 0; i < kListLimit; ++i)
        pages << "pl050203.mv2";
    f.writeHistory(pages);
    f.set.open(ListWindows::Kind::History, true);
    EXPECT_EQ(f.set.history().results()->count(), kListLimit) << "the limit reached, nothing left over";
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Morvend", "Too many History entries!");
    f.set.open(ListWindows::Kind::History, false);
    EXPECT_EQ(f.set.history().results()->count(), kListLimit);
    EXPECT_TRUE(f.set.history().isVisible());
}

TEST(HistoryWindow, EmptyAndMissingHistory)
{
    Lists f;
    f.set.open(ListWindows::Kind::History, true);
    EXPECT_EQ(f.set.history().results()->count(), 0);
    f.user.writeFile("history.mv2", "");
    f.set.open(ListWindows::Kind::History, false);
    EXPECT_EQ(f.set.history().results()->count(), 0);
}

// Counts the times a window was shown.
struct ShowCounter : QObject {
    int shown = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shown;
        return false;
    }
};

// A program folder whose lists the file test cannot even look at (a
// symbolic link that leads to itself), or that are there but unreadable.
struct BrokenLists {
    testsupport::TempFolder program;
    explicit BrokenLists(const QStringList &loops, const QStringList &unreadable = {})
    {
        for (const QString &name : kListNames) {
            if (loops.contains(name))
                QFile::link(program.filePath(name), program.filePath(name));
            else if (unreadable.contains(name))
                QDir(program.path()).mkdir(name);
            else
                QFile::copy(kFixtureFolder + "/" + name, program.filePath(name));
        }
    }
    inline static const QStringList kListNames{"files.mv2", "words.mv2"};
};

TEST(ListWindows, AFileTestThatFailsAsksForSetupAndCancelEndsTheViewer)
{
    struct Case {
        ListWindows::Kind kind;
        QString loop;
    };
    const Case cases[] = {
        {ListWindows::Kind::Search, "files.mv2"}, // the word list is not read after it
        {ListWindows::Kind::Search, "words.mv2"},
        {ListWindows::Kind::Index, "words.mv2"},
        {ListWindows::Kind::History, "files.mv2"},
    };
    for (const Case &c : cases) {
        BrokenLists broken({c.loop});
        Lists f(broken.program.path());
        ShowCounter splash;
        f.set.splash().installEventFilter(&splash);
        {
            testsupport::ScriptedDialogs dialogs;
            // OK tries the file again; Cancel ends the viewer.
            dialogs
                .expectBox("Morvend", "Please run Setup on the USB", platform::MsgButtons::OKCancel,
                           platform::MsgIcon::Exclamation, MsgAnswer::OK)
                .expectBox("Morvend", "Please run Setup on the USB", MsgAnswer::Cancel);
            f.set.open(c.kind, true);
        }
        EXPECT_EQ(f.ended, 1) << int(c.kind) << " " << c.loop.toStdString();
        EXPECT_EQ(splash.shown, 1) << "the first visit shows the splash";
        EXPECT_FALSE(f.set.splash().isVisible()) << "and hides it though the load ended";
        EXPECT_FALSE(f.set.window(c.kind).isVisible()) << "an ended viewer opens no window";
    }
}

TEST(ListWindows, TheSplashGoesAlsoWhenTheIndexCannotReadItsList)
{
    BrokenLists broken({}, {"words.mv2"});
    Lists f(broken.program.path());
    ShowCounter splash;
    f.set.splash().installEventFilter(&splash);
    f.main.show();
    f.set.open(ListWindows::Kind::Index, true);
    EXPECT_EQ(splash.shown, 1);
    EXPECT_FALSE(f.set.splash().isVisible());
    EXPECT_FALSE(f.set.index().isVisible()) << "a list that cannot be read leaves the window unopened";
    EXPECT_TRUE(f.main.isVisible());
    EXPECT_EQ(f.ended, 0);

    // The search window reads what it can and is shown in every case.
    f.set.open(ListWindows::Kind::Search, true);
    EXPECT_FALSE(f.set.splash().isVisible());
    EXPECT_TRUE(f.set.search().isVisible());
    f.set.search().input()->setText("mot");
    f.set.search().cmdFTS_Click();
    EXPECT_EQ(f.set.search().found()->text(), "Found:  0 pages") << "no words were read";
}

TEST(Splash, OneMomentPlease)
{
    QWidget main;
    main.setGeometry(0, 0, 900, 600);
    Splash splash;
    splash.showOver(main);
    EXPECT_EQ(splash.pos(), QPoint(300, 200));
    EXPECT_TRUE(splash.grab().save(QDir::current().filePath("viewer-splash.png")));
}

TEST(PopupWindow, EndsOnAKeyAClickInsideOrLosingActivation)
{
    for (int way = 0; way < 3; ++way) {
        auto *content = new QWidget;
        PopupWindow popup(content);
        QSignalSpy ended(&popup, &PopupWindow::ended);
        popup.showAt(QRect(100, 100, 447, 320));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
        EXPECT_EQ(content->geometry(), QRect(1, 1, 445, 318));
        if (way == 0) {
            // The thin border all round, the page inside it.
            const QImage shot = popup.grab().toImage();
            for (const QPoint at : {QPoint(0, 100), QPoint(446, 100), QPoint(200, 0), QPoint(200, 319)})
                EXPECT_EQ(shot.pixelColor(at), QColor(0x40, 0x40, 0x40)) << at.x() << "," << at.y();
            EXPECT_NE(shot.pixelColor(1, 100), QColor(0x40, 0x40, 0x40));
        }
        if (way == 0) {
            QTest::keyClick(content, Qt::Key_A);
        } else if (way == 1) {
            QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(20, 20));
        } else {
            QEvent gained(QEvent::ActivationChange);
            popup.setAttribute(Qt::WA_WState_Visible);
            QWidget other;
            other.show();
            other.activateWindow();
            QTest::qWait(50);
            if (ended.isEmpty()) {
                // Offscreen windows change activation only when asked.
                QApplication::setActiveWindow(&popup);
                QApplication::setActiveWindow(&other);
            }
        }
        EXPECT_EQ(ended.size(), 1) << "way " << way;
    }
}

// With the display answering, the first left press anywhere ends the
// pop-up at the next poll, 50 ms at most after it: one over the desktop, where
// no window of the viewer sees it, as one inside. A right click inside and a
// change of the active window end nothing.
TEST(PopupWindow, EndsOnTheFirstLeftClickAnywhereOnTheScreen)
{
    bool down = false;
    auto *content = new QWidget;
    PopupWindow popup(content, [&down] { return std::optional<bool>(down); });
    QSignalSpy ended(&popup, &PopupWindow::ended);
    popup.showAt(QRect(100, 100, 447, 320));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));

    QTest::mouseClick(content, Qt::RightButton, {}, QPoint(20, 20));
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&popup);
    QApplication::setActiveWindow(&other);
    QTest::qWait(3 * PopupWindow::kPollMs);
    EXPECT_TRUE(ended.isEmpty()) << "a right click or another active window leaves it up";

    // The press over the desktop: only the display's button state shows it.
    QElapsedTimer clock;
    clock.start();
    down = true;
    ASSERT_TRUE(ended.wait(1000));
    EXPECT_LE(clock.elapsed(), PopupWindow::kPollMs + 50) << "ended at the next poll (a busy machine may be late)";
    EXPECT_EQ(ended.size(), 1);
    QTest::qWait(2 * PopupWindow::kPollMs);
    EXPECT_EQ(ended.size(), 1) << "ended once, the poll stopped";
}

} // namespace
} // namespace morvend
