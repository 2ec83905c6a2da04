/*
 * Registers the opener that turns a request for a new instruction member into the dialog, with
 * hooks that call back into the window.
 */
#include "simulator/aoi/windows/aoimemberdialogs/memberregistration.h"

#include "simulator/aoi/windows/aoimemberdialogs/aoimemberwiring.h"
#include "simulator/state/windows/windowkit/featureregistry.h"

namespace varnholt {

void registerAOIMemberDialogs(FeatureContext &context)
{
    // Opener and hooks hold context by reference, so it must outlive both.
    context.registry.addOpener(openkind::NewInstructionMember, [&context](const OpenRequest &request) {
        aoi::MemberDialogHooks hooks;
        hooks.viewsChanged = [&context](const QString &aoi) { context.window.showInstructionViewsAgain(aoi); };
        // The instruction's name is dropped, as the reload takes none.
        hooks.memberCreated = [&context](const QString &) { context.window.reloadInstructionDefinition(); };
        hooks.focusLadder = [&context] { context.window.focusLadder(); };
        (void)openNewMember(context.forms, context.sim, &context.mainWindow, request.name, request.row, hooks);
    });
}

} // namespace varnholt
