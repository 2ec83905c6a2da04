#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/waits.h"
#include "tests/viewer/web/webtestsupport.h"
#include "viewer/core/screenclass.h"
#include "viewer/core/dispatch.h"
#include "viewer/core/maincommands.h"
#include "viewer/core/tracemedia.h"
#include "viewer/core/mediacontroller.h"
#include "viewer/media/qtmediaplayer.h"
#include "viewer/ui/helppicture.h"
#include "viewer/ui/listwindows.h"
#include "viewer/ui/mainwindow.h"
#include "viewer/ui/popupwindow.h"
#include "viewer/ui/printing.h"
#include "viewer/ui/toolbarrow.h"
#include "viewer/web/webcoursebrowser.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace morvend {
namespace {

// Runs before main() makes the application object, as the engine requires.
const bool kEngineReady = [] {
    if (::geteuid() == 0)
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    registerCourseSchemes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

// The course browser and its window on the fixture course, as the first
// instance makes them, with the messenger seam recording what would start.
struct Viewer {
    Trace trace;
    CourseLocation course;
    QList<QStringList> messengers;
    WebCourseBrowser browser{course, testing::kCourseFolder,
                             [this](const QStringList &arguments) { messengers.append(arguments); }};
    int ended = 0;
    MainWindow window;
    TraceMedia media{trace};
    TraceLists lists{trace};
    FileHistoryLog history;
    PageDispatcher dispatcher;

    explicit Viewer(const QString &userFolder, bool commandLineGiven = false, int screenClass = 2,
                    const QString &traceFile = {})
        : trace(traceFile)
        , window(browser.view(), userFolder, commandLineGiven, [this] { ++ended; })
        , history(userFolder)
        , dispatcher(browser, media, lists, history,
                     MainView{[this](const QString &c) { window.setWindowTitle(c); },
                              [this] { return !window.isVisible(); }, [this] { window.showOnScreen(); }, {}},
                     course, [screenClass] { return screenClass; })
    {
        QObject::connect(&browser, &CourseBrowser::pageCompleted, &dispatcher,
                         [this](const QString &location, bool) {
                             trace.line("page", location);
                             dispatcher.pageCompleted(location);
                         });
        browser.setMediaLinkHandler([this](const QString &page) { return dispatcher.playMediaLink(page); });
    }

    // Navigates and waits for the page to complete.
    bool open(const QString &page)
    {
        QSignalSpy completed(&browser, &CourseBrowser::pageCompleted);
        browser.navigate(course.pageUrl(page));
        return testsupport::waitUntil([&] { return !completed.isEmpty(); }) && completed.last().at(1).toBool();
    }
    QStringList links()
    {
        std::optional<QStringList> read;
        browser.readLinks([&](const QStringList &links) { read = links; });
        return testsupport::waitUntil([&] { return read.has_value(); }) ? *read : QStringList{};
    }
    // Clicks a link with the mouse, as the student does: links to other
    // programs are followed only on a real click.
    void click(const QString &href)
    {
        const QString script = QStringLiteral(
            "(function(){var a=document.querySelector('a[href=\"%1\"]'); if(!a) return [];"
            "a.scrollIntoView(); var r=a.getBoundingClientRect(); return [r.left + r.width/2, r.top + r.height/2];})()")
                                   .arg(href);
        std::optional<QVariantList> place;
        browser.view()->page()->runJavaScript(script, [&](const QVariant &v) { place = v.toList(); });
        ASSERT_TRUE(testsupport::waitUntil([&] { return place.has_value(); })) << href.toStdString();
        ASSERT_EQ(place->size(), 2) << "no link " << href.toStdString();
        QWidget *target = browser.view()->focusProxy() ? browser.view()->focusProxy() : browser.view();
        const QPoint at(int(place->at(0).toDouble()), int(place->at(1).toDouble()));
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }
};

TEST(CourseBrowserEngine, FirstPageOfA1366By768Screen)
{
    ASSERT_TRUE(kEngineReady);
    testsupport::TempFolder user;
    Viewer viewer(user.path() + "/");
    viewer.window.resize(1366, 768);
    EXPECT_FALSE(viewer.window.isVisible()) << "hidden until the first page";
    EXPECT_EQ(viewer.window.windowTitle(), "   Morvend");
    ASSERT_TRUE(viewer.open(contentsPage(GetScreenSize(1366, 768))));
    EXPECT_EQ(viewer.browser.location(), "course://local/morvend2/plcb.mv2");
    EXPECT_TRUE(viewer.window.isVisible());
    EXPECT_TRUE(viewer.window.isMaximized());

    const QStringList links = viewer.links();
    ASSERT_GE(links.size(), 6);
    EXPECT_EQ(links.at(0), "course://local/morvend2/pl010000.mv2");
    EXPECT_TRUE(links.contains("morvend2:prac?ch=05"));

    viewer.window.resize(1366, 768);
    QTest::qWait(300);
    const QImage shot = viewer.window.grab().toImage();
    EXPECT_TRUE(shot.save(QDir::current().filePath("viewer-contents.png")));
}

TEST(CourseBrowserEngine, LinksStartMessengersOrOpenNothing)
{
    testsupport::TempFolder user;
    Viewer viewer(user.path() + "/");
    viewer.window.resize(1024, 700);
    ASSERT_TRUE(viewer.open("pl050203.mv2"));
    viewer.window.resize(1024, 700);
    QTest::qWait(300);

    viewer.click("morvend2:prac?ch=05");
    ASSERT_TRUE(testsupport::waitUntil([&] { return viewer.messengers.size() == 1; }));
    EXPECT_EQ(viewer.messengers.at(0), QStringList{"/PRAC=05"});
    viewer.click("morvend2:pop?page=pop0501.mv2&w=400&h=300");
    ASSERT_TRUE(testsupport::waitUntil([&] { return viewer.messengers.size() == 2; }));
    EXPECT_EQ(viewer.messengers.at(1), QStringList{"/POPJPG=pop0501.mv2 /W=400 /H=300"});

    // A link climbing out of the course leaves the page where it is.
    viewer.browser.view()->page()->runJavaScript("window.location.href = 'course://local/morvend2/../secret.mv2'");
    QTest::qWait(1500);
    EXPECT_EQ(viewer.browser.location(), "course://local/morvend2/pl050203.mv2");
    EXPECT_EQ(viewer.messengers.size(), 2);

    // A course link opens its page.
    QSignalSpy completed(&viewer.browser, &CourseBrowser::pageCompleted);
    viewer.click("pl050204.mv2");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !completed.isEmpty(); }));
    EXPECT_EQ(viewer.browser.location(), "course://local/morvend2/pl050204.mv2");
}

TEST(CourseBrowserEngine, SchemeServesOnlyTheCourseFolder)
{
    testsupport::TempFolder user;
    Viewer viewer(user.path() + "/");
    ASSERT_TRUE(viewer.open("pl050203.mv2"));
    // A missing page fails to load; it is not taken from elsewhere.
    QSignalSpy completed(&viewer.browser, &CourseBrowser::pageCompleted);
    viewer.browser.navigate("course://local/morvend2/nosuchpage.mv2");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !completed.isEmpty(); }));
    EXPECT_FALSE(completed.last().at(1).toBool());
}

TEST(CourseBrowserEngine, AMediaLinkPlaysWithoutLeavingThePage)
{
    testsupport::TempFolder user;
    const QString traceFile = user.filePath("trace.txt");
    Viewer viewer(user.path() + "/", false, 3, traceFile);
    viewer.window.resize(1024, 700);
    ASSERT_TRUE(viewer.open("pl050203.mv2"));
    viewer.window.resize(1024, 700);
    QTest::qWait(300);
    viewer.click("fig0512.mv2");
    ASSERT_TRUE(testsupport::waitUntil([&] { return user.readFile("trace.txt").contains("video"); }));
    QTest::qWait(1000);
    EXPECT_EQ(user.readFile("trace.txt"),
              "page course://local/morvend2/pl050203.mv2\n"
              "video course://local/morvend2/c05/fig0512.avi\n");
    EXPECT_EQ(user.readFile("history.mv2"), "\"pl050203.mv2\"\r\n");
    EXPECT_EQ(viewer.browser.location(), "course://local/morvend2/pl050203.mv2");
    EXPECT_EQ(viewer.window.windowTitle(), "Morvend - Module 5");
    EXPECT_TRUE(viewer.window.grab().save(QDir::current().filePath("viewer-pl050203.png")));

    // An entry page goes on to the page sized for the screen; Back from
    // there returns to the page before the entry page.
    QSignalSpy completed(&viewer.browser, &CourseBrowser::pageCompleted);
    viewer.browser.navigate(viewer.course.pageUrl("pl050000.mv2"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return viewer.browser.location().endsWith("mod05c.mv2"); }));
    viewer.dispatcher.setBackFlag();
    viewer.browser.back();
    ASSERT_TRUE(testsupport::waitUntil([&] { return viewer.browser.location().endsWith("pl050203.mv2"); }));
    QTest::qWait(500);
    EXPECT_TRUE(viewer.browser.location().endsWith("pl050203.mv2"));
}

// The viewer with its toolbar's commands and keys wired, as the program
// wires them, in a window of 1000 by 600.
struct KeyedViewer {
    explicit KeyedViewer(const QString &userFolder) : viewer(userFolder)
    {
        view.helpShown = [] { return false; };
        view.showHelp = [](bool) {};
        commands.emplace(viewer.browser, viewer.dispatcher, viewer.media, viewer.course, [] { return 2; }, view);
        viewer.window.setCommands(&*commands);
        viewer.window.resize(1000, 600);
    }
    Viewer viewer;
    MainCommandView view;
    std::optional<MainCommands> commands;
};

// Page Down with the real key on the real page: it turns to the next page
// at once, as >> does, even on a page longer than the screen.
TEST(MainWindowKeys, PageDownTurnsToTheNextPageAtOnce)
{
    testsupport::TempFolder user;
    KeyedViewer keyed(user.path() + "/");
    Viewer &viewer = keyed.viewer;
    ASSERT_TRUE(viewer.open("pl050203.mv2"));
    (void)viewer.links(); // the page's << and >> are known once its links are read
    std::optional<QVariant> done;
    // A page longer than the screen, as a section page with its pictures is.
    viewer.browser.view()->page()->runJavaScript(
        QStringLiteral("document.body.style.minHeight = (4 * window.innerHeight) + 'px'; 0"),
        [&](const QVariant &v) { done = v; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done.has_value(); }));
    QWidget *target = viewer.browser.view()->focusProxy() ? viewer.browser.view()->focusProxy() : viewer.browser.view();
    target->setFocus();
    QSignalSpy completed(&viewer.browser, &CourseBrowser::pageCompleted);
    QTest::keyClick(target, Qt::Key_PageDown);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !completed.isEmpty(); })) << "Page Down did not turn the page";
    // The page's >> link.
    EXPECT_TRUE(viewer.browser.location().endsWith("pl050204.mv2")) << viewer.browser.location().toStdString();
}

// A resize of the window, as the program settles it, loads the page shown
// again, also when its screen class keeps the page's variant.
TEST(MainWindowResize, EveryResizeLoadsThePageAgain)
{
    testsupport::TempFolder user;
    Viewer viewer(user.path() + "/");
    QSize classSize(1366, 768);
    int screenClass = 2;
    // Each settled resize, and how many pages had completed when it settled:
    // only a page completed after that is the load the resize asked for.
    QSignalSpy completed(&viewer.browser, &CourseBrowser::pageCompleted);
    int settled = 0;
    qsizetype completedAtSettle = 0;
    viewer.window.setResizeSettled([&] {
        completedAtSettle = completed.size();
        settleResize(viewer.window, viewer.browser, viewer.dispatcher, viewer.course, classSize, screenClass);
        ++settled;
    });
    viewer.window.resize(1000, 600);
    viewer.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer.window));
    // The show's own resize settles before any page is on view, so it loads
    // none that a resize below could take for its own.
    ASSERT_TRUE(testsupport::waitUntil("the show's resize settles", [&] { return settled > 0; }));
    ASSERT_TRUE(viewer.open("pl050203.mv2"));
    for (const QSize size : {QSize(900, 560), QSize(940, 580)}) {
        const int before = settled;
        viewer.window.resize(size);
        ASSERT_TRUE(testsupport::waitUntil("the resize settles and loads the page again",
                                           [&] { return settled > before && completed.size() > completedAtSettle; }))
            << "the resize to " << size.width() << " x " << size.height() << " did not load the page again";
        EXPECT_TRUE(completed.last().at(0).toString().endsWith("pl050203.mv2"));
    }
}

// The page after a module's review, with the real keys and the real
// toolbar: its heading names the module it ends, the window is captioned as
// any other page, and Page Up and << Previous go back to the review, not to
// the contents.
TEST(MainWindowKeys, TheEndOfAModuleNamesItAndLeadsBackToItsReview)
{
    testsupport::TempFolder user;
    KeyedViewer keyed(user.path() + "/");
    Viewer &viewer = keyed.viewer;
    viewer.window.show();
    const auto openEnd = [&] {
        ASSERT_TRUE(viewer.open("end05.mv2"));
        (void)viewer.links(); // the buttons' targets are known once its links are read
    };
    openEnd();
    EXPECT_EQ(viewer.window.windowTitle(), "Morvend");
    std::optional<QVariant> heading;
    viewer.browser.view()->page()->runJavaScript(QStringLiteral("document.querySelector('h1').textContent"),
                                                 [&](const QVariant &v) { heading = v; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return heading.has_value(); }));
    EXPECT_TRUE(heading->toString().startsWith("End of module 5: ")) << heading->toString().toStdString();

    struct Case {
        const char *name;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"Page Up",
         [&] {
             QWidget *target = viewer.browser.view()->focusProxy() ? viewer.browser.view()->focusProxy()
                                                                   : viewer.browser.view();
             target->setFocus();
             QTest::keyClick(target, Qt::Key_PageUp);
         }},
        {"<< Previous", [&] { QTest::mouseClick(viewer.window.toolbar()->button(int(ToolButton::Prev)), Qt::LeftButton); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openEnd();
        QSignalSpy completed(&viewer.browser, &CourseBrowser::pageCompleted);
        c.press();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !completed.isEmpty(); }));
        EXPECT_TRUE(viewer.browser.location().endsWith("/rev05.mv2")) << viewer.browser.location().toStdString();
    }
}

TEST(MainWindowClose, AskedOnlyWithoutACommandLine)
{
    testsupport::TempFolder user;
    user.writeFile("history.mv2", "\"plca.mv2\"\r\n");
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox("Quit Morvend?", "Do you want to quit?", platform::MsgAnswer::No);
        Viewer viewer(user.path() + "/");
        viewer.window.show();
        EXPECT_FALSE(viewer.window.close());
        EXPECT_TRUE(viewer.window.isVisible());
        EXPECT_EQ(viewer.ended, 0);
    }
    {
        // The empty script fails the test on any question.
        testsupport::ScriptedDialogs dialogs;
        Viewer viewer(user.path() + "/", /*commandLineGiven=*/true);
        viewer.window.show();
        EXPECT_TRUE(viewer.window.close());
        EXPECT_EQ(viewer.ended, 1);
    }
    EXPECT_TRUE(QFile::exists(user.filePath("history.mv2")));
}


// The course browser, the main window and the real list windows over the
// fixture course's lists: a run of the viewer as far as its history goes.
struct RunWithLists {
    CourseLocation course;
    WebCourseBrowser browser{course, testing::kCourseFolder, [](const QStringList &) {}};
    int ended = 0;
    MainWindow window;
    Trace trace;
    TraceMedia media{trace};
    ListWindowSet lists;
    FileHistoryLog history;
    PageDispatcher dispatcher;

    static ListWindowContext listContext(RunWithLists *run, const QString &userFolder)
    {
        ListWindowContext c;
        c.browser = &run->browser;
        c.course = run->course;
        c.screenClass = [] { return 2; };
        c.programFolder = testing::kFixtureFolder;
        c.userFolder = userFolder;
        c.main = &run->window;
        c.printView = run->browser.view();
        c.EndMorvend = [run] { ++run->ended; };
        return c;
    }
    explicit RunWithLists(const QString &userFolder)
        : window(browser.view(), userFolder, false, [this] { ++ended; })
        , lists(listContext(this, userFolder))
        , history(userFolder)
        , dispatcher(browser, media, lists, history,
                     MainView{[this](const QString &c) { window.setWindowTitle(c); },
                              [this] { return !window.isVisible(); }, [this] { window.showOnScreen(); }, {}},
                     course, [] { return 2; })
    {
        QObject::connect(&browser, &CourseBrowser::pageCompleted, &dispatcher,
                         [this](const QString &location, bool) { dispatcher.pageCompleted(location); });
    }
    bool open(const QString &page)
    {
        QSignalSpy completed(&browser, &CourseBrowser::pageCompleted);
        browser.navigate(course.pageUrl(page));
        return testsupport::waitUntil([&] { return !completed.isEmpty(); }) && completed.last().at(1).toBool();
    }
    QStringList historyLines()
    {
        QStringList lines;
        for (int i = 0; i < lists.history().results()->count(); ++i)
            lines << lists.history().results()->item(i)->text();
        return lines;
    }
};

TEST(HistoryEndToEnd, ThreeVisitsListedThenAQuitWithYesEmptiesTheNextRun)
{
    testsupport::TempFolder user;
    const QString userFolder = user.path() + "/";
    {
        RunWithLists run(userFolder);
        run.window.resize(1366, 768);
        for (const char *page : {"pl050203.mv2", "rev05.mv2", "pl050204.mv2"})
            ASSERT_TRUE(run.open(page)) << page;
        ASSERT_TRUE(run.open("hist.mv2"));
        // The window opens after the one-second pause of the page's dispatch.
        ASSERT_TRUE(testsupport::waitUntil([&] { return run.lists.history().isVisible(); }));
        EXPECT_FALSE(run.window.isVisible()) << "the history window stands in for the main window";
        EXPECT_EQ(run.historyLines(),
                  (QStringList{"Normally open contacts", "Review of module 5", "Normally closed contacts"}));
        EXPECT_TRUE(run.lists.history().grab().save(QDir::current().filePath("viewer-history-e2e.png")));

        // A line opens its page in the course browser again.
        run.lists.history().results()->setCurrentRow(1);
        QTest::keyClick(run.lists.history().results(), Qt::Key_Return);
        EXPECT_FALSE(run.lists.history().isVisible());
        ASSERT_TRUE(testsupport::waitUntil([&] { return run.browser.location().endsWith("/rev05.mv2"); }));
        ASSERT_TRUE(testsupport::waitUntil([&] { return run.window.isVisible(); }));

        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox("Quit Morvend?", "Do you want to quit?", platform::MsgAnswer::Yes);
        EXPECT_FALSE(run.window.close()) << "the close box asks; a Yes ends the viewer";
        EXPECT_EQ(run.ended, 1);
    }
    EXPECT_FALSE(QFile::exists(user.filePath("history.mv2"))) << "Yes deletes the history";

    RunWithLists next(userFolder);
    ASSERT_TRUE(next.open("hist.mv2"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return next.lists.history().isVisible(); }));
    EXPECT_EQ(next.historyLines(), QStringList{}) << "a new run starts with an empty history";
}

// The text of a PDF file, as pdftotext reads it.
QString pdfText(const QString &path, const QString &tool = "pdftotext")
{
    QProcess run;
    run.start(tool, tool == "pdftotext" ? QStringList{path, "-"} : QStringList{path});
    if (!run.waitForFinished(testsupport::waitLeftMs()))
        return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

TEST(MainWindowPrint, APageOrTheHelpPictureToPdfAndTheRefusal)
{
    testsupport::TempFolder user;
    Viewer viewer(user.path() + "/");
    viewer.window.resize(1024, 700);
    ASSERT_TRUE(viewer.open("pl050203.mv2"));
    {
        // The page goes through the print dialog: Cancel prints nothing and
        // gives the keys back to the page; OK with a file prints into it.
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectModal("printDialog", [](QDialog &window) { window.reject(); });
        bool done = false;
        printFromViewer(nullptr, viewer.browser.view(), &viewer.window, [&] { done = true; });
        EXPECT_TRUE(done);
        EXPECT_FALSE(QFileInfo::exists(user.filePath("page.pdf")));
        EXPECT_TRUE(viewer.browser.view()->hasFocus() || viewer.browser.view()->isAncestorOf(QApplication::focusWidget()))
            << "the page has the keys again";
        dialogs.expectModal("printDialog", [&user](QDialog &window) {
            // As the student does it: the dialog's PDF file entry, a file
            // name, OK.
            auto *printers = window.findChild<QComboBox *>("printers");
            ASSERT_NE(printers, nullptr);
            const int pdf = printers->findText("Print to File (PDF)");
            ASSERT_GE(pdf, 0);
            printers->setCurrentIndex(pdf);
            auto *file = window.findChild<QLineEdit *>("filename");
            ASSERT_NE(file, nullptr);
            file->setText(user.filePath("page.pdf"));
            window.accept();
        });
        done = false;
        printFromViewer(nullptr, viewer.browser.view(), &viewer.window, [&] { done = true; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return done; }));
        EXPECT_TRUE(pdfText(user.filePath("page.pdf")).contains("Normally open contacts"));
    }
    {
        // The window at the size it was given, not the offscreen screen's.
        viewer.window.resize(1024, 700);
        QTest::qWait(300);
        viewer.window.showHelp(true);
        EXPECT_TRUE(viewer.window.grab().save(QDir::current().filePath("viewer-help.png")));
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBoxContaining("Varnholt", "No printer is installed.", platform::MsgAnswer::Yes)
            .expectSaveFile(user.filePath("help.pdf"));
        printFromViewer(viewer.window.help(), viewer.browser.view(), &viewer.window);
        EXPECT_TRUE(pdfText(user.filePath("help.pdf"), "pdfinfo").contains(QRegularExpression("Pages:\\s+1\\n")));
    }
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox("Morvend", "The Print command is currently disabled.")
            .expectBox("Morvend", "Print command Error: no course page is shown.");
        printFromViewer(nullptr, nullptr, &viewer.window);
    }
}

TEST(MediaPlayer, TheSampleMediaPlayToTheirEnd)
{
    struct Case {
        const char *path;
        bool video;
        bool fails;
    };
    const Case cases[] = {
        {"plc/title.avi", true, false},
        {"c05/v0503.wav", false, false},
        {"c05/missing.avi", true, true},
    };
    for (const Case &c : cases) {
        VideoFrameView view;
        QtMediaPlayer player(testing::kCourseFolder, &view);
        QSignalSpy ended(&player, &QtMediaPlayer::ended);
        QElapsedTimer clock;
        clock.start();
        player.play(kBundledBase + c.path);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !ended.isEmpty(); })) << c.path;
        EXPECT_EQ(ended.first().at(0).toBool(), c.fails) << c.path;
        EXPECT_FALSE(player.isPlaying()) << c.path;
        if (c.video && !c.fails) {
            EXPECT_GT(player.framesShown(), 10) << c.path;
            EXPECT_GE(clock.elapsed(), 2500) << "the title video lasts three seconds";
        }
    }
}

TEST(MediaPlayer, AVideoFrameOverTheBackdrop)
{
    testsupport::TempFolder user;
    Viewer viewer(user.path() + "/");
    viewer.window.resize(1366, 768);
    ASSERT_TRUE(viewer.open("pl050203.mv2"));
    // The whole 1366 x 768 stage in the picture, not the offscreen screen's size.
    viewer.window.resize(1366, 768);
    QtMediaPlayer player(testing::kCourseFolder, viewer.window.videoView());
    MediaController media(player, viewer.window.videoStage(), [] { return QSize(1366, 768); });
    media.playVideo(kBundledBase + "c05/fig0512.avi");
    EXPECT_TRUE(viewer.window.backdrop()->isVisible());
    EXPECT_EQ(viewer.window.videoView()->geometry(), QRect(273, 50, 820, 538));
    ASSERT_TRUE(testsupport::waitUntil([&] { return player.framesShown() > 5; }));
    EXPECT_TRUE(viewer.window.grab().save(QDir::current().filePath("viewer-video.png")));
    // A click on the picture plays on; one on the black backdrop stops the video.
    QSignalSpy backdropClicked(&viewer.window, &MainWindow::backdropClicked);
    QTest::mouseClick(viewer.window.videoView(), Qt::LeftButton, {}, QPoint(400, 200));
    EXPECT_TRUE(backdropClicked.isEmpty()) << "a click on the video picture stops nothing";
    QTest::mouseClick(viewer.window.backdrop(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(backdropClicked.size(), 1);
    media.stopAll();
    EXPECT_FALSE(viewer.window.backdrop()->isVisible());
}

TEST(PopupWindow, ShowsThePopUpPage)
{
    CourseLocation course;
    WebCourseBrowser browser(course, testing::kCourseFolder, [](const QStringList &) {});
    PopupWindow popup(browser.view());
    QSignalSpy completed(&browser, &CourseBrowser::pageCompleted);
    browser.navigate(course.pageUrl("pop0501.mv2"));
    popup.showAt(popupGeometry(QSize(400, 300), QPoint(200, 150), {QRect(0, 0, 1366, 768)}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !completed.isEmpty(); }));
    QTest::qWait(300);
    EXPECT_EQ(popup.geometry(), QRect(200, 150, 447, 320));
    EXPECT_TRUE(popup.grab().save(QDir::current().filePath("viewer-popup.png")));
}

// The viewer turns off the GL probe for its own application object only: the
// simulator, its worlds and the quizzes it starts draw with OpenGL and must
// get the environment it was started with; a setting of the student's stays.
TEST(BrowserDrawing, TheProgramsTheViewerStartsGetItsEnvironment)
{
    const QByteArray kept = qgetenv("QT_XCB_GL_INTEGRATION");
    const bool wasSet = qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION");
    struct Case {
        const char *name;
        std::optional<QByteArray> before;
        QByteArray whileMade;
    };
    for (const Case &c : {Case{"unset", std::nullopt, "none"}, Case{"the student's own", "xcb_egl", "xcb_egl"}}) {
        SCOPED_TRACE(c.name);
        if (c.before)
            qputenv("QT_XCB_GL_INTEGRATION", *c.before);
        else
            qunsetenv("QT_XCB_GL_INTEGRATION");
        const BrowserDrawing drawing = chooseBrowserDrawing();
        EXPECT_EQ(qgetenv("QT_XCB_GL_INTEGRATION"), c.whileMade);
        applicationMade(drawing);
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"), c.before.has_value());
        if (c.before) {
            EXPECT_EQ(qgetenv("QT_XCB_GL_INTEGRATION"), *c.before);
        }
    }
    if (wasSet)
        qputenv("QT_XCB_GL_INTEGRATION", kept);
    else
        qunsetenv("QT_XCB_GL_INTEGRATION");
}

} // namespace
} // namespace morvend
