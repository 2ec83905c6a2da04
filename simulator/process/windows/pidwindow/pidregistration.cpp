#include "simulator/process/windows/pidwindow/pidregistration.h"

#include "simulator/process/pidsetup/pidwindowregistry.h"
#include "simulator/process/windows/pidwindow/frmpid.h"
#include "simulator/state/windows/windowkit/featureregistry.h"

#include <memory>

namespace varnholt {

void registerPidWindows(FeatureContext &context)
{
    // The open windows, one per PID number; they live as long as the
    // registry's openers, which is as long as the main window.
    auto windows = std::make_shared<pidsetup::PidWindowRegistry>(
        context.sim, [&context](pidsetup::PidWindowRegistry &registry, int pidNo, const QString &addr) {
            return new frmPID(context.sim, &registry, pidNo, addr, &context.mainWindow);
        });
    context.registry.addOpener(openkind::PidSetup,
                               [windows](const OpenRequest &request) { windows->open(request.row, request.name); });
    context.registry.addClosing(openkind::PidSetup, [windows] { windows->closeAll(); });
}

} // namespace varnholt
