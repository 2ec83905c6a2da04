/*
 * Registers callbacks by open kind, so that a request to open a trend, its properties or the
 * wizard ends in a call on the right trend window or dialog. Requests for a saved trend, a quick
 * trend or a wizard result all pass through wireTrendWindow, which gives the window its links to
 * the organizer and to Trend Properties. The callbacks hold context by reference, so it must
 * outlive the registry and the forms that keep them.
 */
#include "simulator/process/windows/trendwindow/trendregistration.h"

#include "simulator/process/windows/trendwindow/frmtrend.h"
#include "simulator/process/windows/trendwindow/frmtrpr.h"
#include "simulator/process/windows/trendwindow/newtrendpages.h"
#include "simulator/state/windows/windowkit/featureregistry.h"

#include "platform/forms/formregistry.h"

namespace varnholt {

namespace {

// Trend Properties over owner, on a page when one is given.
void showTrendProperties(FeatureContext &context, QWidget *owner, const QString &name, std::optional<TrendPage> page)
{
    platform::FormRegistry &forms = context.forms;
    auto &dlg = static_cast<frmTrPr &>(
        forms.form(QStringLiteral("frmTrPr"), [&context] { return std::make_unique<frmTrPr>(context.sim); }));
    // An Apply reloads the trend window on the trend, under its new name after a rename.
    dlg.reloadChart = [&forms](const QString &trend) {
        // The trend window may not be open; then an Apply has nothing to reload here. TrendName is
        // set before LoadTrend, so that after a rename the load runs with the new name.
        if (auto *w = static_cast<frmTrend *>(forms.find(QStringLiteral("frmTrend")))) {
            w->TrendName = trend;
            w->LoadTrend();
        }
    };
    dlg.refillOrganizer = [&context] { context.window.refillOrganizer(); };
    (void)openTrendProperties(forms, context.sim, owner, name, page);
}

// Assigns the hooks afresh on every open, so wiring a window that is already wired replaces them
// and adds no second call.
void wireTrendWindow(FeatureContext &context, frmTrend &w)
{
    w.refillOrganizer = [&context] { context.window.refillOrganizer(); };
    w.chartProperties = [&context](frmTrend &t) { showTrendProperties(context, &t, t.TrendName, {}); };
    w.propertiesPage = [&context](frmTrend &t, int page) {
        showTrendProperties(context, &t, t.TrendName, TrendPage(page));
    };
}

void showTrendWindow(FeatureContext &context, const QString &name)
{
    wireTrendWindow(context, openTrend(context.forms, context.sim, &context.mainWindow, name));
}

} // namespace

void registerTrendWindows(FeatureContext &context)
{
    FeatureRegistry &registry = context.registry;
    registry.addOpener(openkind::Trend, [&context](const OpenRequest &request) { showTrendWindow(context, request.name); });
    registry.addOpener(openkind::NewTrend, [&context](const OpenRequest &) {
        // The hooks are filled by position: openTrend first, then refillOrganizer.
        showNewTrendWizard(context.sim, &context.mainWindow,
                           NewTrendHooks{[&context](const QString &name) { showTrendWindow(context, name); },
                                         [&context] { context.window.refillOrganizer(); }});
    });
    registry.addOpener(openkind::TrendProperties, [&context](const OpenRequest &request) {
        // Without an owner the main window serves. A negative page means none was asked for, while
        // 0 is a real page: -1 gives nullopt, 0 gives TrendPage(0).
        showTrendProperties(context, request.owner ? request.owner : &context.mainWindow, request.name,
                            request.page >= 0 ? std::optional<TrendPage>(TrendPage(request.page)) : std::nullopt);
    });
    registry.addOpener(openkind::TrendDeleted,
                       [&context](const OpenRequest &request) { closeDeletedTrend(context.forms, request.name); });
    registry.addOpener(openkind::QuickTrend, [&context](const OpenRequest &request) {
        wireTrendWindow(context,
                        openQuickTrend(context.forms, context.sim, &context.mainWindow, request.name, request.scope));
    });
    // The quick trend not saved closes with the other windows without asking.
    registry.addClosing(openkind::Trend, [&context] { forgetUnsavedTrend(context.forms); });
}

} // namespace varnholt
