#include "simulator/process/windows/modulewindows/moduleregistration.h"

#include "simulator/process/windows/modulewindows/modulewindows.h"
#include "simulator/state/windows/windowkit/featureregistry.h"

#include <memory>

namespace varnholt {

namespace {

// The windows and the panel their analog dialogs drive, kept together as
// long as the registry's openers, which is as long as the main window.
struct ModuleFeature {
    explicit ModuleFeature(FeatureContext &context)
        : panel([&context]() -> IOPanel & { return context.window.ioRackPanel(); })
        , windows(context.forms, context.sim, &panel, &context.mainWindow, worldData(context))
    {
    }

    static modulewindows::WorldDataEnv worldData(FeatureContext &context)
    {
        modulewindows::WorldDataEnv world;
        world.openAnalysis = [&context](const QString &name) {
            OpenRequest request;
            request.kind = openkind::WorldDataAnalysis;
            request.name = name;
            (void)context.registry.open(request);
        };
        return world;
    }

    modulewindows::IOPanelAnalogHooks panel;
    modulewindows::ModuleWindows windows;
};

} // namespace

void registerModuleWindows(FeatureContext &context)
{
    auto feature = std::make_shared<ModuleFeature>(context);
    context.registry.addOpener(openkind::ModuleProperties, [feature](const OpenRequest &request) {
        (void)feature->windows.open(request.name, request.row);
    });
    context.registry.addScanFollower([feature] { feature->windows.refreshScanState(); });
}

} // namespace varnholt
