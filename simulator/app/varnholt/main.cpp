#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/qtdialogs.h"
#include "platform/ipc/process.h"
#include "platform/ipc/sharedword.h"
#include "platform/ipc/windowraiser.h"
#include "platform/signals/filesizelimit.h"
#include "platform/signals/quitsignals.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/program/simulatorprogram.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <malloc.h>

int main(int argc, char *argv[])
{
    // Blocks of 128 KiB and more (tile pixels, packing buffers, the open's
    // tables) come from the system and go back to it when freed. Left to
    // itself the allocator raises that size as such blocks are freed, and
    // the heap they then take grows between the project's long-lived records
    // where it cannot be given back: an open at the file size cap kept
    // about 15 MB more resident.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // A tag database or project write past the session's file-size limit
    // is told with its reason instead of ending the program.
    platform::failWritesPastTheFileSizeLimit();
    QApplication app(argc, argv);
    platform::useQtDialogs();
    QApplication::setApplicationName(platform::kAppTitle);
    // Held for the whole run: the other programs of the suite see that the
    // simulator runs.
    const platform::ipc::InstanceGuard instance = platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"));

    varnholt::SimulatorProgram program;
    varnholt::frmVarnholt &window = program.window();
    // Started for a lab by the courseware viewer: the whole screen.
    if (platform::ipc::takeStartShow() == platform::ipc::StartShow::Maximised)
        window.setWindowState(Qt::WindowMaximized);
    // Asked to end by the system (kill, Ctrl+C, the end of the session): the
    // way out of the viewer's quit request, without a question nobody is
    // there to answer, so the worlds' words say the worlds are off. It runs
    // from the event loop's timers, never inside a start-up step or an open
    // (which handle no timers); then every loop ends, a question's included.
    // A box or dialog on the screen (one an open shows while it reads the
    // project, too) closes at once and no later one waits for an answer:
    // nobody is there to give it.
    bool quitAsked = false;
    bool running = false;
    platform::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &platform::QuitSignals::quitRequested, &window, [&] {
        if (quitAsked)
            return;
        quitAsked = true;
        platform::answerWithoutWindows();
        if (running)
            QTimer::singleShot(0, &window, [&window] {
                window.exitProgram();
                QCoreApplication::exit(0);
            });
    });
    if (!program.startUp(QApplication::arguments().mid(1).join(u' ')))
        return 1;
    if (quitAsked) {
        // Asked to end while starting: the world the project started goes off too.
        window.exitProgram();
        return 0;
    }
    // The courseware viewer asks for the simulator by a "raise" request.
    platform::ipc::WindowRaiser raiser(window);
    if (instance.isHeld() && !raiser.listen(QStringLiteral("varnholt")).ok)
        qWarning("The simulator does not answer the courseware viewer's requests");
    running = true;
    return QApplication::exec();
}
