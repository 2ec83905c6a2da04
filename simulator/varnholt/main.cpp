#include "platform/dialogs/dialogs.h"
#include "platform/ipc/process.h"
#include "platform/paths/paths.h"
#include "simulator/aliases/aliasrowssetup.h"
#include "simulator/lifecycle/projectfilesxml.h"
#include "simulator/lifecycle/projectlifecycle.h"
#include "simulator/lifecycle/startup.h"
#include "simulator/mainwindow/frmvarnholt.h"
#include "simulator/state/simulator.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(platform::kAppTitle);
    // Held for the whole run: a second simulator of this user keeps its hands
    // off the first one's tag database.
    const platform::ipc::InstanceGuard instance = platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"));

    varnholt::Simulator sim;
    varnholt::frmVarnholt window(sim);
    varnholt::ProjectFilesXml files(sim);
    varnholt::ControllerPartsStandIn controller;
    varnholt::AliasRowsSetup aliases(sim);
    varnholt::ProjectLifecycle lifecycle(sim, {files, controller, window, aliases});
    window.attach(lifecycle);

    varnholt::StartUpOptions options;
    options.env = platform::paths::Environment::fromProcess();
    options.tagDatabaseFolder = platform::paths::tagDatabaseFolder(options.env);
    options.instance = &instance;
    options.commandLine = QApplication::arguments().mid(1).join(u' ');
    if (varnholt::runStartUp(sim, lifecycle, window, options).fatal)
        return 1;
    return QApplication::exec();
}
