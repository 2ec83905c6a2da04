// morvend2: the courseware viewer. The first instance is the course
// browser; every later one is a messenger that carries out its command line
// and ends.

#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/qtdialogs.h"
#include "platform/ipc/process.h"
#include "platform/ipc/requestchannel.h"
#include "platform/paths/paths.h"
#include "viewer/core/commandline.h"
#include "viewer/core/courselocation.h"
#include "viewer/core/dispatch.h"
#include "viewer/core/labhandover.h"
#include "viewer/core/maincommands.h"
#include "viewer/core/mediacontroller.h"
#include "viewer/core/messenger.h"
#include "viewer/core/resize.h"
#include "viewer/core/screenclass.h"
#include "viewer/core/tracemedia.h"
#include "viewer/core/userfolder.h"
#include "viewer/core/wordpoll.h"
#include "viewer/core/words.h"
#include "viewer/media/qtmediaplayer.h"
#include "viewer/ui/helppicture.h"
#include "viewer/ui/labpanel.h"
#include "viewer/ui/listwindows.h"
#include "viewer/ui/mainwindow.h"
#include "viewer/ui/popupwindow.h"
#include "viewer/ui/printing.h"
#include "viewer/web/coursescheme.h"
#include "viewer/web/webcoursebrowser.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

#include <memory>

#include <unistd.h>

namespace {

// This one name is the application name, the instance guard's key, the request channel listened on
// and the file started from the program folder for links, so the built program must carry the same
// name or links no longer start.
const QString kProgram = QStringLiteral("morvend2");

// Needs the QApplication and the dialogs chosen by useQtDialogs, so main calls it only after both.
// The 1 it gives back becomes the exit code.
int tellAndEnd(const QString &text)
{
    platform::MessageBoxRequest box;
    box.text = text;
    box.title = QStringLiteral("Morvend");
    box.icon = platform::MsgIcon::Critical;
    platform::dialogs().messageBox(box);
    return 1;
}

// Runs the hand-over to its end and gives the process's exit code. The words are made before the
// hand-over that is given them, so they outlive it on return.
int handOverLab(QApplication &app, const QString &name, const morvend::Trace &trace)
{
    // A messenger leaves VarnholtEnd alone: a quit request may be waiting.
    morvend::ViewerWords words(platform::ipc::wordPrefixFromEnvironment());
    const QString simulator = platform::paths::programFolder() + QStringLiteral("/varnholt");
    // The first callback says whether a running simulator took the Raise request, the second
    // starts one. A failed start is only traced and does not end the hand-over here.
    morvend::LabHandOver handOver(
        words,
        [] { return platform::ipc::sendRequest(QStringLiteral("varnholt"), platform::ipc::Request::Raise).ok; },
        [simulator, trace] {
            if (!platform::ipc::startProgram(simulator, {}, {}, platform::ipc::StartShow::Maximised).ok)
                trace.line(QStringLiteral("lab"), QStringLiteral("the simulator did not start"));
        },
        nullptr, trace);
    // A simulator that answers at once finishes the hand-over before the
    // event loop runs, when asking the loop to end would be lost.
    bool done = false;
    // Connected before run, since finished may come from inside it. The flag is caught by
    // reference and stays valid because the event loop also runs within this function.
    QObject::connect(&handOver, &morvend::LabHandOver::finished, &app, [&done] {
        done = true;
        QCoreApplication::exit(0);
    });
    handOver.run(name);
    // With done already set the loop is skipped and the result is 0. Otherwise exec waits, and the
    // exit(0) in the handler above gives the same 0.
    const int result = done ? 0 : app.exec();
    words.close();
    return result;
}

// Shows one page in a window of its own and stays in the event loop until that window ends.
// Handlers are connected before navigate, so that no completion of the page is missed.
int showPopup(QApplication &app, const morvend::PopupRequest &request, const morvend::CourseLocation &course,
              const morvend::Trace &trace)
{
    const QString programFolder = platform::paths::programFolder();
    // The pop-up's own links follow the course's rules like the browser's.
    morvend::WebCourseBrowser browser(course, programFolder + QStringLiteral("/course"),
                                      [programFolder, trace](const QStringList &arguments) {
                                          trace.line(QStringLiteral("link"), arguments.join(QLatin1Char(' ')));
                                          // A link is carried out by starting this program again
                                          // with the link's arguments. While the browser instance
                                          // holds the guard, that new process becomes a messenger.
                                          if (!platform::ipc::startProgram(programFolder + QLatin1Char('/') + kProgram,
                                                                           arguments).ok)
                                              trace.line(QStringLiteral("link"),
                                                         QStringLiteral("messenger did not start"));
                                      });
    morvend::PopupWindow window(browser.view());
    QList<QRect> screens;
    for (const QScreen *screen : app.screens())
        screens << screen->geometry();
    const QPoint cursor = QCursor::pos();
    // No screen is found when the cursor lies outside them all, so the primary one stands in.
    // Without even that, the page size is clamped against 800 by 600.
    const QScreen *under = app.screenAt(cursor) ? app.screenAt(cursor) : app.primaryScreen();
    const QSize page = morvend::clampedPopupSize(request, under ? under->size() : QSize(800, 600));
    QObject::connect(&window, &morvend::PopupWindow::ended, &app, [&trace] {
        trace.line(QStringLiteral("popup"), QStringLiteral("ended"));
        QCoreApplication::exit(0);
    });
    QObject::connect(&browser, &morvend::CourseBrowser::pageCompleted, &app,
                     [&trace](const QString &location, bool ok) {
                         trace.line(QStringLiteral("popup"),
                                    location + (ok ? QString() : QStringLiteral(" failed")));
                     });
    browser.navigate(course.pageUrl(request.page));
    window.showAt(morvend::popupGeometry(page, cursor, screens));
    return app.exec();
}

// Parses the command line, lets the core act on it, and stays in this process only for the two
// outcomes that need an event loop here, a lab or a pop-up.
int runMessenger(QApplication &app, const QString &commandLine, const morvend::CourseLocation &course,
                 const morvend::Trace &trace)
{
    morvend::MessengerContext context;
    context.programFolder = platform::paths::programFolder();
    context.trace = trace;
    const morvend::ViewerRequest request = morvend::parseCommandLine(commandLine);
    // Each std::get below relies on the outcome matching the request's kind: HandLab only for a
    // LabRequest, ShowPopup only for a PopupRequest. A mismatch would throw
    // std::bad_variant_access.
    switch (morvend::runMessenger(request, context)) {
    case morvend::MessengerOutcome::End:
        return 0;
    case morvend::MessengerOutcome::HandLab:
        return handOverLab(app, std::get<morvend::LabRequest>(request).name, trace);
    case morvend::MessengerOutcome::ShowPopup:
        return showPopup(app, std::get<morvend::PopupRequest>(request), course, trace);
    }
    return 0;
}

// Builds the whole browser from locals, joined by callbacks that hold references to one another.
// Those references hold while exec runs, as the locals live until this function returns, and are
// then destroyed in reverse order of declaration. An object must therefore be declared before any
// callback that names it.
int runBrowser(QApplication &app, const morvend::CourseLocation &course, const QString &userFolder,
               bool commandLineGiven, const morvend::Trace &trace)
{
    const QString programFolder = platform::paths::programFolder();
    auto startMessenger = [programFolder, trace](const QStringList &arguments) {
        trace.line(QStringLiteral("link"), arguments.join(QLatin1Char(' ')));
        if (!platform::ipc::startProgram(programFolder + QLatin1Char('/') + kProgram, arguments).ok)
            trace.line(QStringLiteral("link"), QStringLiteral("messenger did not start"));
    };
    morvend::WebCourseBrowser browser(course, programFolder + QStringLiteral("/course"), startMessenger);
    const QSize screen = app.primaryScreen() ? app.primaryScreen()->size() : QSize(800, 600);
    // The size the class comes from: the screen's at start, the window's after a resize.
    QSize classSize = screen;
    // Shared state: the lists, dispatcher and commands get callbacks that read this variable when
    // called, not a copy of its value. A class changed by a settled resize thus reaches them all
    // without their being told.
    int screenClass = morvend::GetScreenSize(screen.width(), screen.height());
    // The contents page is asked for first: the engine's own processes load
    // it while the windows below are built (its completion waits for the
    // event loop, by which time everything it dispatches to is there).
    browser.navigate(course.pageUrl(morvend::contentsPage(screenClass)));
    // Only the browser instance clears a quit request of an earlier run.
    morvend::ViewerWords words(platform::ipc::wordPrefixFromEnvironment());
    words.clearEndRequest();
    // Empty until the end of this function, because the poll needs the media and the panel, while
    // EndMorvend has to name it now.
    std::unique_ptr<morvend::WordPoll> poll;
    // The one way out, copied into the window, the lists and the panel; every copy refers to the
    // same poll and words. Polling stops before the words close, so that no poll reads closed
    // words. The null check covers a quit before the poll is made.
    auto EndMorvend = [&poll, &words] {
        if (poll)
            poll->stop();
        words.close();
        QCoreApplication::exit(0);
    };
    morvend::MainWindow window(browser.view(), userFolder, commandLineGiven, EndMorvend);

    // The player is given the window's video view, so the window has to exist first.
    morvend::QtMediaPlayer player(programFolder + QStringLiteral("/course"), window.videoView());
    morvend::MediaController controller(player, window.videoStage(), [&classSize] { return classSize; });
    // The code below uses this wrapper and not the controller itself, which lets media requests be
    // traced on their way to it.
    morvend::TraceMedia media(trace, &controller);
    QObject::connect(&player, &morvend::QtMediaPlayer::ended, [trace](bool failed) {
        trace.line(QStringLiteral("media"), failed ? QStringLiteral("failed") : QStringLiteral("ended"));
    });
    QObject::connect(&window, &morvend::MainWindow::backdropClicked, [&media] { media.stopAll(); });

    // Looked up once, at start. An empty result makes startCalculator do nothing, without even a
    // trace line, while a calculator that was found but fails to start is traced.
    const QString calculator = morvend::findCalculator(qEnvironmentVariable("MORVEND2_CALCULATOR"),
                                                       qEnvironmentVariable("PATH"));
    auto startCalculator = [calculator, trace] {
        if (calculator.isEmpty())
            return;
        if (!platform::ipc::startProgram(calculator, {}).ok)
            trace.line(QStringLiteral("calc"), QStringLiteral("did not start"));
    };

    morvend::ListWindowContext listContext;
    listContext.browser = &browser;
    listContext.course = course;
    listContext.screenClass = [&screenClass] { return screenClass; };
    listContext.programFolder = programFolder;
    listContext.userFolder = userFolder;
    listContext.main = &window;
    listContext.printView = browser.view();
    listContext.EndMorvend = EndMorvend;
    listContext.startCalculator = startCalculator;
    morvend::ListWindowSet lists(listContext);
    // The window and the lists need each other: the lists take a pointer to the window when made,
    // so the window's calls back to them can only be set afterwards.
    window.setActivated([&lists] { lists.hideAll(); });
    window.setStandIn([&lists] { return lists.shownWindow(); });

    morvend::FileHistoryLog history(userFolder);
    // The MainView is filled by position: set the caption, tell whether the window is hidden, show
    // it. The fourth member is left empty.
    morvend::PageDispatcher dispatcher(
        browser, media, lists, history,
        morvend::MainView{[&window](const QString &caption) { window.setWindowTitle(caption); },
                          [&window] { return !window.isVisible(); }, [&window] { window.showOnScreen(); }, {}},
        course, [&screenClass] { return screenClass; });

    morvend::MainCommandView commandView;
    commandView.helpShown = [&window] { return window.helpShown(); };
    commandView.showHelp = [&window](bool on) { window.showHelp(on); };
    commandView.handStateTo = [&lists, &window](morvend::ListWindows::Kind kind) {
        morvend::ListWindowSet::takeState(lists.window(kind), window);
    };
    commandView.handPlaceTo = [&lists, &window](morvend::ListWindows::Kind kind) {
        morvend::ListWindowSet::takePlace(lists.window(kind), window);
    };
    // Help is passed only while it is shown; otherwise the null pointer leaves just the browser's
    // view to print from.
    commandView.print = [&window, &browser] {
        morvend::printFromViewer(window.helpShown() ? window.help() : nullptr, browser.view(), &window);
    };
    commandView.startCalculator = startCalculator;
    commandView.AskQuit = [&window] { window.AskQuit(); };
    morvend::MainCommands commands(browser, dispatcher, media, course, [&screenClass] { return screenClass; },
                                   commandView);
    window.setCommands(&commands);
    // The size and class go in by reference along with the window, so the next resize is judged
    // against what the last one settled on.
    window.setResizeSettled([&window, &browser, &dispatcher, &classSize, &screenClass, course] {
        morvend::settleResize(window, browser, dispatcher, course, classSize, screenClass);
    });

    // The trace first: a page's line comes before what its dispatch does.
    QObject::connect(&browser, &morvend::CourseBrowser::pageCompleted,
                     [trace](const QString &location, bool ok) {
                         trace.line(QStringLiteral("page"), location + (ok ? QString() : QStringLiteral(" failed")));
                     });
    // Qt calls handlers in the order they were connected, so this must stay below the trace. The
    // success flag is dropped: a page that failed to load is dispatched too.
    QObject::connect(&browser, &morvend::CourseBrowser::pageCompleted, &dispatcher,
                     [&dispatcher](const QString &location, bool) { dispatcher.pageCompleted(location); });
    browser.setMediaLinkHandler([&dispatcher](const QString &page) { return dispatcher.playMediaLink(page); });
    // The first action brings the viewer forward and leaves it running, the second ends it. There
    // the word has to be set before EndMorvend, which closes the words.
    morvend::LabPanel panel({[&window, &words] {
                                 window.bringForward();
                                 words.ShutOffWithfile();
                             },
                             [&window, &words, EndMorvend] {
                                 words.ShutOffMorvend();
                                 window.setFromWithfile(true);
                                 EndMorvend();
                             }});
    // The handler compares the reported state with the panel's own visibility, so hearing the same
    // state twice neither shows nor hides it again.
    poll = std::make_unique<morvend::WordPoll>(words, media, course.base(), trace, [&panel](bool open) {
        if (open && !panel.isVisible())
            panel.showOnScreen();
        else if (!open && panel.isVisible())
            panel.hide();
    });

    // A second start with no arguments asks this one to come forward.
    platform::ipc::RequestListener listener;
    // Failing to listen is not fatal: the browser runs on, but cannot then be raised or closed by
    // requests from other processes.
    if (const platform::ipc::ChannelResult listening = listener.listen(kProgram); !listening.ok)
        trace.line(QStringLiteral("channel"), listening.error);
    QObject::connect(&listener, &platform::ipc::RequestListener::requested, &window,
                     [&window](platform::ipc::Request request) {
                         if (request == platform::ipc::Request::Raise)
                             window.bringForward();
                         else if (request == platform::ipc::Request::Close)
                             // As the close box: the quit question, or no
                             // question for a first instance started with arguments.
                             window.close();
                     });

    // The first instance's start ends with the poll; the contents page of
    // the screen's class was asked for as soon as the browser was made.
    poll->start();
    return app.exec();
}

} // namespace

// The order matters up to the QApplication: the engine reads its environment when it starts, and
// Qt wants custom URL schemes registered before the application object is made. Every later step
// may use the application.
int main(int argc, char **argv)
{
    // The browser engine's sandbox cannot run as root; a root run (CI) goes without it.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    morvend::registerCourseSchemes();
    // Chosen before the application exists and passed on to applicationMade once it does, so the
    // two calls must stay on either side of the constructor.
    const morvend::BrowserDrawing drawing = morvend::chooseBrowserDrawing();
    QApplication app(argc, argv);
    platform::useQtDialogs();
    morvend::applicationMade(drawing);
    app.setApplicationName(kProgram);
    const morvend::Trace trace = morvend::Trace::fromEnvironment();
    // The program's own name is dropped. Started as "morvend2 x", the list left is just "x", so
    // the text is not empty and a first instance is told that a command line was given.
    const QString commandLine = morvend::commandLineOf(app.arguments().mid(1));

    // The bundled base is used only when the variable is unset; one set to an empty text is passed
    // to the check as it is.
    const QString base = qEnvironmentVariable("MORVEND2_BASE", morvend::kBundledBase);
    if (const morvend::BaseCheck check = morvend::checkBase(base); !check.ok)
        return tellAndEnd(check.error);
    const QString userFolder = morvend::userFolder(platform::paths::Environment::fromProcess());
    // A missing user folder is traced and the start goes on, unlike a bad base, which ends the
    // program with a message.
    if (!morvend::ensureUserFolder(userFolder))
        trace.line(QStringLiteral("folder"), QStringLiteral("cannot make ") + userFolder);

    // Held in a local until main returns, so the claim lasts as long as the browser runs. If the
    // guard is not held but no other instance runs either, this process still becomes the browser.
    platform::ipc::InstanceGuard guard = platform::ipc::InstanceGuard::acquire(kProgram);
    if (!guard.isHeld() && guard.otherInstanceRuns())
        return runMessenger(app, commandLine, morvend::CourseLocation(base), trace);
    // The first instance ignores its own command line, but then closes without the question.
    return runBrowser(app, morvend::CourseLocation(base), userFolder, !commandLine.isEmpty(), trace);
}
