#include "simulator/process/windows/iopanelwindow/iopanelwiring.h"

#include "simulator/process/iopanel/panelproject.h"
#include "simulator/process/windows/iopanelwindow/iopanelwindow.h"
#include "simulator/files/lifecycle/scanlifecyclecontroller.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/ladder/scan/worldio.h"
#include "simulator/ladder/scan/worlds.h"

#include "simulator/state/prompts/msgboxpos.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/ladderhooks.h"

#include "platform/forms/formregistry.h"

#include <QTimer>

namespace varnholt {

void connectIOPanelToWorlds(IOPanelHost &host, WorldsMenu &worlds)
{
    worlds.showIOPanel = [&host](bool on) { host.showIOPanel(on); };
    // The close box only hides the panel and takes the check mark off I/O
    // Rack: world 1 stays the project's world, so a save keeps it and the
    // project opens with its panel again; the I/O Rack item shows it again.
    host.closeBox = [&host, &worlds] {
        worlds.IOPanelClosed();
        host.showIOPanel(false);
    };
}

void connectIOPanelToScan(IOPanel &panel, ScanDriver &driver, Simulator &sim)
{
    driver.exchangeInputs = [&panel, &sim] { panel.exchangeInputs([&sim] { ReadWorldInputs(sim); }); };
    driver.afterLastPass = [&panel] { panel.afterLastPass(); };
}

bool IOPanelForceViews::ioPanelVisible() const
{
    return m_host.windowMade() && m_host.window().isVisible();
}

namespace {

// The panel's inputs pushed into the tags, and the panel on view takes the
// keys: its switches are what the student works next. It takes them once
// the event that went Online is over: the mode list that chose Online
// hands the keys back to its own window as it closes.
void pushInputsAndTakeTheKeys(IOPanelHost &host, PanelProject &project)
{
    project.goOnline();
    if (!host.windowMade() || !host.window().isVisible())
        return;
    QTimer::singleShot(0, &host.window(), [&panel = host.window()] {
        if (!panel.isVisible())
            return;
        panel.activateWindow();
        panel.setFocus(Qt::OtherFocusReason);
    });
}

} // namespace

void IOPanelForceViews::ioPanelGoOnline()
{
    pushInputsAndTakeTheKeys(m_host, m_project);
}

void IOPanelForceViews::ioPanelScanOuts()
{
    m_project.panel().ScanOuts();
}

namespace {

void tellSaveFailed(const PanelFileStatus &status, QWidget *owner)
{
    MsgBoxPos(QStringLiteral("The I/O panel settings could not be saved:\r\n%1").arg(status.error),
                        platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::kAppTitle, owner);
}

} // namespace

PanelActivationViews panelActivationViews(platform::FormRegistry &forms, Simulator &sim, WorkAreaViews area)
{
    const auto shown = [&forms](const char *name) {
        const QWidget *w = forms.find(QString::fromLatin1(name));
        return w && w->isVisible();
    };
    const auto tagViewShown = [tagView = std::move(area.tagViewShown)] { return tagView && tagView(); };
    PanelActivationViews views;
    views.moduleWindowVisible = [shown] { return shown("frmAnal") || shown("frmAnalO"); };
    views.tagViewVisible = tagViewShown;
    // The cross reference pane lives in the work area, not in the registry.
    views.loadedFormNames = [&forms, crossRef = std::move(area.crossRefLoaded)] {
        QStringList names = forms.loadedNames();
        if (crossRef && crossRef())
            names << QStringLiteral("frmCross");
        return names;
    };
    // The ladder is redrawn only where it shows and the scan is not drawing it.
    views.doDispLadder = [&sim, tagViewShown] {
        if (sim.Ladder && !sim.ScanningIsOn && !tagViewShown())
            sim.Ladder->DrawLadder();
    };
    return views;
}

void connectIOPanelToProject(PanelProject &project, IOPanelHost &host, ScanLifecycleController &controller,
                             WorldsMenu &worlds, ControllerMode &mode)
{
    controller.loadIO = [&project, &host] {
        const PanelFileStatus status = project.LoadIO();
        if (!status.note.isEmpty() && host.statusMessage)
            host.statusMessage(status.note);
        if (!status)
            MsgBoxPos(QStringLiteral("The I/O panel settings could not be read whole:\r\n%1").arg(status.error),
                                platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::kAppTitle,
                                host.owner());
    };
    // A reset repaints the outputs whether the panel is shown or not.
    controller.scanOuts = [&project] { project.panel().ScanOuts(); };
    worlds.saveIO = [&project, &host] {
        const PanelFileStatus status = project.SaveIO();
        if (!status)
            tellSaveFailed(status, host.owner());
    };
    mode.pushPanelInputs = [&project, &host] { pushInputsAndTakeTheKeys(host, project); };
    mode.panelOutputsDriven = [&project](bool driven) { project.panel().setOutputsDriven(driven); };
    mode.panelToFront = [&host] {
        if (host.windowMade() && host.window().isVisible())
            host.window().raise();
    };
    host.onActivate = [&project, &host] {
        if (project.Activate() && host.windowMade() && host.window().isVisible())
            host.window().focusPicture();
    };
}

} // namespace varnholt
