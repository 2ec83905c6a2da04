// morvend2: the courseware viewer. The first instance is the course
// browser; every later one is a messenger that carries out its command line
// and ends.

#include "platform/dialogs/dialogs.h"
#include "platform/ipc/process.h"
#include "platform/ipc/requestchannel.h"
#include "platform/paths/paths.h"
#include "viewer/core/commandline.h"
#include "viewer/core/courselocation.h"
#include "viewer/core/dispatch.h"
#include "viewer/core/labhandover.h"
#include "viewer/core/messenger.h"
#include "viewer/core/screenclass.h"
#include "viewer/core/tracemedia.h"
#include "viewer/core/userfolder.h"
#include "viewer/core/wordpoll.h"
#include "viewer/core/words.h"
#include "viewer/ui/labpanel.h"
#include "viewer/ui/mainwindow.h"
#include "viewer/web/coursescheme.h"
#include "viewer/web/webcoursebrowser.h"

#include <QApplication>
#include <QScreen>

#include <memory>

#include <unistd.h>

namespace {

const QString kProgram = QStringLiteral("morvend2");

int tellAndEnd(const QString &text)
{
    platform::MessageBoxRequest box;
    box.text = text;
    box.title = QStringLiteral("Morvend");
    box.icon = platform::MsgIcon::Critical;
    platform::dialogs().messageBox(box);
    return 1;
}

int handOverLab(QApplication &app, const QString &name, const morvend::Trace &trace)
{
    // A messenger leaves VarnholtEnd alone: a quit request may be waiting.
    morvend::ViewerWords words(platform::ipc::wordPrefixFromEnvironment());
    const QString simulator = platform::paths::programFolder() + QStringLiteral("/varnholt");
    morvend::LabHandOver handOver(
        words,
        [] { return platform::ipc::sendRequest(QStringLiteral("varnholt"), platform::ipc::Request::Raise).ok; },
        [simulator, trace] {
            if (!platform::ipc::startProgram(simulator, {}).ok)
                trace.line(QStringLiteral("lab"), QStringLiteral("the simulator did not start"));
        },
        nullptr, trace);
    // A simulator that answers at once finishes the hand-over before the
    // event loop runs, when asking the loop to end would be lost.
    bool done = false;
    QObject::connect(&handOver, &morvend::LabHandOver::finished, &app, [&done] {
        done = true;
        QCoreApplication::exit(0);
    });
    handOver.run(name);
    const int result = done ? 0 : app.exec();
    words.close();
    return result;
}

int runMessenger(QApplication &app, const QString &commandLine, const morvend::Trace &trace)
{
    morvend::MessengerContext context;
    context.programFolder = platform::paths::programFolder();
    context.trace = trace;
    const morvend::ViewerRequest request = morvend::parseCommandLine(commandLine);
    switch (morvend::runMessenger(request, context)) {
    case morvend::MessengerOutcome::End:
        return 0;
    case morvend::MessengerOutcome::HandLab:
        return handOverLab(app, std::get<morvend::LabRequest>(request).name, trace);
    case morvend::MessengerOutcome::ShowPopup:
        // Stand-in until the media and pop-up window come: the pop-up page
        // replaces this early end.
        return 0;
    }
    return 0;
}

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
    // Only the browser instance clears a quit request of an earlier run.
    morvend::ViewerWords words(platform::ipc::wordPrefixFromEnvironment());
    words.clearEndRequest();
    morvend::TraceMedia media(trace); // Stand-in until the media player comes.
    std::unique_ptr<morvend::WordPoll> poll;
    auto endMorvend = [&poll, &words] {
        if (poll)
            poll->stop();
        words.close();
        QCoreApplication::exit(0);
    };
    morvend::MainWindow window(browser.view(), userFolder, commandLineGiven, endMorvend);
    morvend::TraceLists lists(trace); // Stand-in until the search, index and history windows come.
    morvend::FileHistoryLog history(userFolder);
    const QSize screen = app.primaryScreen() ? app.primaryScreen()->size() : QSize(800, 600);
    const int screenClass = morvend::screenSizeClass(screen.width(), screen.height());
    morvend::PageDispatcher dispatcher(
        browser, media, lists, history,
        morvend::MainView{[&window](const QString &caption) { window.setWindowTitle(caption); },
                          [&window] { return !window.isVisible(); }, [&window] { window.showOnScreen(); }, {}},
        course, [screenClass] { return screenClass; });
    // The trace first: a page's line comes before what its dispatch does.
    QObject::connect(&browser, &morvend::CourseBrowser::pageCompleted,
                     [trace](const QString &location, bool ok) {
                         trace.line(QStringLiteral("page"), location + (ok ? QString() : QStringLiteral(" failed")));
                     });
    QObject::connect(&browser, &morvend::CourseBrowser::pageCompleted, &dispatcher,
                     [&dispatcher](const QString &location, bool) { dispatcher.pageCompleted(location); });
    browser.setMediaLinkHandler([&dispatcher](const QString &page) { return dispatcher.playMediaLink(page); });
    morvend::LabPanel panel({[&window, &words] {
                                 window.bringForward();
                                 words.shutOffWithfile();
                             },
                             [&window, &words, endMorvend] {
                                 words.shutOffMorvend();
                                 window.setFromWithfile(true);
                                 endMorvend();
                             }});
    poll = std::make_unique<morvend::WordPoll>(words, media, course.base(), trace, [&panel](bool open) {
        if (open && !panel.isVisible())
            panel.showOnScreen();
        else if (!open && panel.isVisible())
            panel.hide();
    });

    // A second start with no arguments asks this one to come forward.
    platform::ipc::RequestListener listener;
    if (const platform::ipc::ChannelResult listening = listener.listen(kProgram); !listening.ok)
        trace.line(QStringLiteral("channel"), listening.error);
    QObject::connect(&listener, &platform::ipc::RequestListener::requested, &window,
                     [&window](platform::ipc::Request request) {
                         if (request == platform::ipc::Request::Raise)
                             window.bringForward();
                     });

    browser.navigate(course.pageUrl(morvend::contentsPage(screenClass)));
    poll->start();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    // The browser engine's sandbox cannot run as root; a root run (CI) goes without it.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    morvend::registerCourseSchemes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setApplicationName(kProgram);
    const morvend::Trace trace = morvend::Trace::fromEnvironment();
    const QString commandLine = morvend::commandLineOf(app.arguments().mid(1));

    const QString base = qEnvironmentVariable("MORVEND2_BASE", morvend::kBundledBase);
    if (const morvend::BaseCheck check = morvend::checkBase(base); !check.ok)
        return tellAndEnd(check.error);
    const QString userFolder = morvend::userFolder(platform::paths::Environment::fromProcess());
    if (!morvend::ensureUserFolder(userFolder))
        trace.line(QStringLiteral("folder"), QStringLiteral("cannot make ") + userFolder);

    platform::ipc::InstanceGuard guard = platform::ipc::InstanceGuard::acquire(kProgram);
    if (!guard.isHeld() && guard.otherInstanceRuns())
        return runMessenger(app, commandLine, trace);
    // The first instance ignores its own command line, but then closes without the question.
    return runBrowser(app, morvend::CourseLocation(base), userFolder, !commandLine.isEmpty(), trace);
}
