#include "simulator/app/program/features.h"

#include "platform/controls/statusbar.h"
#include "simulator/aoi/members/aoimemberstore.h"
#include "simulator/aoi/windows/aoimemberdialogs/memberregistration.h"
#include "simulator/aoi/windows/aoiwindow/definitionregistration.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/process/windows/modulewindows/moduleregistration.h"
#include "simulator/process/windows/pidwindow/pidregistration.h"
#include "simulator/process/windows/trendwindow/trendregistration.h"
#include "simulator/state/windows/windowkit/featureregistry.h"
#include "simulator/tags/windows/udteditor/udteditor.h"
#include "simulator/tags/windows/udteditor/udtregistration.h"

#include <QtGlobal>

namespace varnholt {

namespace {

// One row per feature, in the order they register: a menu item placed
// after another feature's item comes after that feature's row.
const RegisterFeature kFeatures[] = {
    registerTrendWindows,
    registerPidWindows,
    registerAOIMemberDialogs,
    registerDataTypeEditor,
    registerAOIDefinitionWindow,
    registerModuleWindows,
};

} // namespace

void registerFeatures(frmVarnholt &window)
{
    FeatureContext &context = window.featureContext();
    // A data type Apply reaches the instructions' local tags of the type.
    udteditor::setDataTypeStoredHook([](TypeTables &types, const UDTTable &before, const QString &name) {
        (void)aoi::followDataTypeChange(types, before, name);
    });
    for (RegisterFeature registerFeature : kFeatures)
        registerFeature(context);
    const QStringList &refused = window.features().refusals();
    for (const QString &why : refused)
        qWarning("%s", qPrintable(why));
    if (!refused.isEmpty()) {
        context.status.setStyle(platform::StatusBarStyle::Simple);
        context.status.setSimpleText(refused.first());
    }
}

} // namespace varnholt
