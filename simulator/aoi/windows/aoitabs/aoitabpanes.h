#pragma once
// What the two tabs of an instruction's "Parameters and Local Tags" (the
// Monitor Tags view "frmAOIfv" and the Edit Tags view "frmAOIet") do alike:
// each is a form docked over the ladder area, from the ladder holder's top
// down to the status bar, and each hands its rows' menu commands to the
// same windows. aoimonitorwiring.h and aoieditwiring.h say what is the
// tab's own. What both ask of the main window is AOITabWiringHost; the
// main window implements it, so neither tab names the main window.

#include "platform/controls/popupmenu.h"
#include "platform/forms/formregistry.h"
#include "simulator/aoi/monitor/monitormenus.h"
#include "simulator/aoi/windows/aoitabs/aoirowwindows.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace varnholt {

class Simulator;

// What both tabs' wirings ask of the main window.
class AOITabWiringHost {
public:
    // The window itself: the wirings' owner and the dialogs' parent.
    virtual QWidget &mainWindow() = 0;
    virtual platform::FormRegistry &forms() = 0;
    // The ladder area the tabs' forms dock on (the ladder view's holder;
    // null before the ladder view has one).
    virtual QWidget *ladderArea() = 0;
    // The main window's positions count its toolbar band in; those on the
    // ladder area do not.
    [[nodiscard]] virtual int toolbarBand() const = 0;
    // The tab's view under the selector, from the ladder holder's top down
    // to the status bar (or the ladder holder's end without one), above the
    // ladder's own parts.
    virtual void placeTabPane(QWidget &view) = 0;
    // The routine on view drawn again.
    virtual void drawRoutine() = 0;
    // The text of the main window's scope box: the instruction whose pane
    // stands over the ladder, while one does.
    [[nodiscard]] virtual QString scopeText() const = 0;
    // The Cross Reference pane closed.
    virtual void closeCrossRef() = 0;
    // The work area leaves its tag view, closing its editors first, for
    // the pane of instruction aoi, which the scope box then names.
    virtual void leaveTagViews(const QString &aoi) = 0;
    // After either tab strip's press: the work area's tag views' Edit menu.
    virtual void tabStripPressed() = 0;
    // The I/O map and the I/O panel in front of the docked view.
    virtual void bringIOPanelToFront() = 0;
    virtual void setHourglass(bool on) = 0;
    // The Cross Reference pane and the Go To dialog of member name of
    // instruction aoi.
    virtual void showAOICrossRef(const QString &aoi, const QString &name) = 0;
    virtual void showAOIGoTo(const QString &aoi, const QString &name, bool definitionWindow) = 0;
    // The organizer's commands on instruction aoi: New Local Tag (localTag)
    // or New Parameter; its definition window (row: its record of AOIDefns,
    // 0 when the name alone says which); the data type editor of type.
    virtual void newMember(const QString &aoi, bool localTag) = 0;
    virtual void openAOIDefinition(const QString &aoi, int row) = 0;
    virtual void openDataType(const QString &type) = 0;
    // Find All of text in the Search Results.
    virtual void findAllTags(const QString &text) = 0;

protected:
    ~AOITabWiringHost() = default;
};

// The tab's form formName unloaded; a window unloaded earlier goes now,
// never the one whose handler may be running.
void unloadAOITabPane(AOITabWiringHost &host, const QString &formName);

// The tab's form made by make (on the ladder area), placed, shown and
// loaded, the ladder holder moved down under it with the data-context
// selector above, and its grid given the focus. relayout places it.
template <typename View, typename Make>
View &showAOITabPane(AOITabWiringHost &host, const QString &formName, QWidget &selector, Make make,
                     const std::function<void()> &relayout)
{
    QWidget *area = host.ladderArea();
    auto &view = static_cast<View &>(host.forms().form(formName, [&make, area] { return make(area); }));
    relayout();
    view.show();
    view.raise();
    view.Form_Load();
    host.drawRoutine();
    relayout();
    selector.raise();
    view.grid().setFocus();
    return view;
}

// The Edit menu state a tab's pane asks for as it takes the focus: its set
// as the set's table holds it (Delete, Insert and Properties greyed), until
// a press in the pane names a region.
inline const QString kPaneFocusState = QStringLiteral("Focus");

// The focus entering and leaving a tab's pane: entered runs when a control
// of the pane takes the keys after one outside it had them (its first focus
// too, also when it comes with its window's activation); left, when a
// control of the same window outside the pane takes them. A pop-up menu, or
// another window holding the keys for a while, changes neither.
void watchPaneFocus(QWidget &pane, std::function<void()> entered, std::function<void()> left);

// The other tab's forms (those whose names hold otherForm) unloaded and the
// Cross Reference pane closed: one pane stands over the ladder at a time.
void unloadOtherAOITabPanes(AOITabWiringHost &host, const QString &otherForm);

// After either tab strip's press: the work area's tag views' Edit menu, and
// the I/O map and the I/O panel in front of the docked view.
void aoiTabClicked(AOITabWiringHost &host);

// The row menu's item whose caption shows key ("Ctrl+E", "Alt+Enter",
// "Del") and that the student could choose now; -1 when no item shows it
// or the item is greyed or hidden for the row, which leaves the key to
// whatever else takes it. A tab's grid runs that item for the key.
[[nodiscard]] int choosableItemWithKey(const platform::PopupMenu &menu, const QString &key);

// Whether receiver is the tab's grid or lies in it.
[[nodiscard]] bool onTabGrid(const QWidget &grid, const QWidget *receiver);
// The tab's pane, when it is shown and receiver is its grid or lies in it:
// the pane a key pressed there belongs to; null otherwise.
template <typename View>
View *paneWithKey(View *view, const QWidget *receiver)
{
    return view && view->isVisible() && onTabGrid(view->grid(), receiver) ? view : nullptr;
}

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

// The row menus' hand-overs both instruction tag views share: the New and
// Properties dialogs, the definition editor, the row's instruction or data
// type in its editor, the quick trend of the row and Find All on its name.
// Whether one is wired, and the hand-over itself; instanceShown: the view
// shows the instance selected in the data-context selector, whose member
// the trend then shows (otherwise the definition's row name).
[[nodiscard]] bool sharedRowCommandShown(const AOIRowWindows &windows, aoimonitor::RowCommand command);
void runSharedRowCommand(Simulator &sim, AOITabWiringHost &host, const AOIRowWindows &windows,
                         aoimonitor::RowCommand command, const QString &aoi, int aoiIndex,
                         const aoimonitor::MenuRow &row, bool instanceShown);

// Trend on a row of the definition whose name is no controller tag: a box
// says why (aoimonitor::definitionTrendRefusal) and true is returned, so the
// tab hands nothing over. A tab asks this before its Trend leaves it.
[[nodiscard]] bool refuseDefinitionTrend(Simulator &sim, const QString &aoi, const aoimonitor::MenuRow &row,
                                         bool selectorShown, bool fromEditTags = false);

} // namespace varnholt
