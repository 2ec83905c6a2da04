#include "platform/dialogs/dialogs.h"
#include "platform/ipc/process.h"
#include "platform/ipc/sharedword.h"
#include "platform/ipc/windowraiser.h"
#include "simulator/mainwindow/frmvarnholt.h"
#include "simulator/program/simulatorprogram.h"

#include <QApplication>
#include <QStringList>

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
    QApplication app(argc, argv);
    QApplication::setApplicationName(platform::kAppTitle);
    // Held for the whole run: the other programs of the suite see that the
    // simulator runs.
    const platform::ipc::InstanceGuard instance = platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"));

    varnholt::SimulatorProgram program;
    // Started for a lab by the courseware viewer: the whole screen.
    if (platform::ipc::takeStartShow() == platform::ipc::StartShow::Maximised)
        program.window().setWindowState(Qt::WindowMaximized);
    if (!program.startUp(QApplication::arguments().mid(1).join(u' ')))
        return 1;
    // The courseware viewer asks for the simulator by a "raise" request.
    platform::ipc::WindowRaiser raiser(program.window());
    if (instance.isHeld() && !raiser.listen(QStringLiteral("varnholt")).ok)
        qWarning("The simulator does not answer the courseware viewer's requests");
    return QApplication::exec();
}
