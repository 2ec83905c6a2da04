/*
 * Unloads, places and switches the docked forms of an instruction's two tabs. The functions keep
 * no state and work through the window reference passed in; placement reads the ladder, the status
 * bar and the view's parent, so the view needs a parent first.
 */
#include "simulator/app/mainwindow/aoitabpanes.h"

#include "platform/controls/statusbar.h"
#include "simulator/editing/windows/crossrefwindow/crossrefwiring.h"
#include "simulator/app/mainwindow/mainlayout.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/editing/windows/ladderview/ladderview.h"

#include <QMainWindow>

#include <algorithm>

namespace varnholt {

void unloadAOITabPane(MainWindowAccess &window, const QString &formName)
{
    platform::FormRegistry &forms = window.forms();
    (void)forms.unload(formName);
    forms.deleteUnloaded();
}

void placeAOITabPane(MainWindowAccess &window, QWidget &view)
{
    const QWidget &ladder = window.ladderView();
    const QWidget *area = view.parentWidget();
    const QPoint at = ladder.parentWidget() == area ? ladder.pos() : ladder.mapTo(area, QPoint(0, 0));
    const int top = kAOIPaneHolderTop - kToolbarBand;
    int bottom = at.y() + ladder.height();
    const QWidget &status = window.mainStatusBar();
    // Both heights are taken in main window coordinates, so their difference is the bar's top as
    // seen from the area: 650 less 28 gives 622.
    if (status.isVisible())
        bottom = status.mapTo(&window.mainWindow(), QPoint(0, 0)).y()
                 - area->mapTo(&window.mainWindow(), QPoint(0, 0)).y();
    view.setGeometry(at.x(), top, std::max(200, area->width() - at.x()), std::max(150, bottom - top));
    // The layout pass raises the ladder's own parts; the pane stays above them.
    view.raise();
}

void unloadOtherAOITabPanes(MainWindowAccess &window, const QString &otherForm)
{
    platform::FormRegistry &forms = window.forms();
    // The match is by substring and case, and an empty otherForm would match every loaded form.
    for (const QString &name : forms.loadedNames())
        if (name.contains(otherForm))
            (void)forms.unload(name);
    window.crossRef().closeCrossRef();
}

void aoiTabClicked(MainWindowAccess &window)
{
    window.workArea().aoiPaneTabClicked();
    window.bringIOPanelToFront();
}

} // namespace varnholt
