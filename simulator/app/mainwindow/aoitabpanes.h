#pragma once
// What the main window does alike for the two tabs of an instruction's
// "Parameters and Local Tags" (the Monitor Tags view "frmAOIfv" and the
// Edit Tags view "frmAOIet"): each is a form docked over the ladder area,
// from the ladder holder's top down to the status bar, and each hands its
// rows' menu commands to the same windows. aoimonitorwiring.h and
// aoieditwiring.h say what is the tab's own.

#include "platform/forms/formregistry.h"
#include "simulator/app/mainwindow/aoirowwindows.h"
#include "simulator/app/mainwindow/mainwindowaccess.h"
#include "simulator/app/organizer/openrout.h"
#include "simulator/editing/windows/ladderview/ladderview.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace varnholt {

// The main window's positions count the toolbar band in.
inline constexpr int kToolbarBand = 28;

// The tab's form formName unloaded; a window unloaded earlier goes now,
// never the one whose handler may be running.
void unloadAOITabPane(MainWindowAccess &window, const QString &formName);

// The tab's form made by make (on the ladder area), placed, shown and
// loaded, the ladder holder moved down under it with the data-context
// selector above, and its grid given the focus. relayout places it.
template <typename View, typename Make>
View &showAOITabPane(MainWindowAccess &window, const QString &formName, QWidget &selector, Make make,
                     const std::function<void()> &relayout)
{
    QWidget *area = window.ladderView().parentWidget();
    auto &view = static_cast<View &>(window.forms().form(formName, [&make, area] { return make(area); }));
    relayout();
    view.show();
    view.raise();
    view.Form_Load();
    window.routineWindow().drawRoutine();
    relayout();
    selector.raise();
    view.grid().setFocus();
    return view;
}

// The tab's view under the selector, from the ladder holder's top down to
// the status bar (or the ladder holder's end without one), above the
// ladder's own parts.
void placeAOITabPane(MainWindowAccess &window, QWidget &view);

// The other tab's forms (those whose names hold otherForm) unloaded and the
// Cross Reference pane closed: one pane stands over the ladder at a time.
void unloadOtherAOITabPanes(MainWindowAccess &window, const QString &otherForm);

// After either tab strip's press: the work area's tag views' Edit menu, and
// the I/O map and the I/O panel in front of the docked view.
void aoiTabClicked(MainWindowAccess &window);

// What the row menus of either tab hand over to besides the main window.
class AOITabRowWindows {
public:
    // What the member dialogs the row menu opens ask of the main window.
    void setMemberHooks(aoi::MemberDialogHooks hooks) { m_rowWindows.memberHooks = std::move(hooks); }
    // The main window's opener of quick trends.
    void setQuickTrend(std::function<void(const QString &tag, const QString &scope)> open)
    {
        m_rowWindows.quickTrend = std::move(open);
    }

protected:
    ~AOITabRowWindows() = default;
    AOIRowWindows m_rowWindows;
};

} // namespace varnholt
