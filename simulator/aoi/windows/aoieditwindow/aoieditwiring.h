#pragma once
// The main window's side of an Add-On Instruction's Edit Tags tab: the
// monitor view's tab strip (and later the tag search) opens it here, the
// view is loaded into the forms registry as "frmAOIet" and docked over the
// ladder area where the monitor view stands, the data-context selector
// stays above it, disabled. The view's state outlives its window.
// What the tab asks of the main window is AOIEditWiringHost.

#include "simulator/aoi/edit/editcommit.h"
#include "simulator/aoi/edit/editsession.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"
#include "simulator/aoi/windows/aoimemberdialogs/memberdialogs.h"
#include "simulator/aoi/windows/aoitabs/aoitabpanes.h"
#include "simulator/state/windows/windowkit/editoperation.h"

#include <QObject>

#include <functional>
#include <memory>

namespace varnholt {

class Simulator;

class AOIEditWiring;

// What the Edit Tags tab asks of the main window besides what both tabs
// do: the Monitor Tags tab's data-context selector, which stands above this
// tab too, the hand-over to that tab, and the Edit menu's set.
class AOIEditWiringHost : public AOITabWiringHost {
public:
    // The selector the Monitor Tags tab owns.
    virtual QWidget &dataContextSelector() = 0;
    // The selector shown above the pane, filled for record aoiIndex of
    // AOIDefns.
    virtual void showDataContext(int aoiIndex) = 0;
    // The selector refilled for record aoiIndex (0: left as it was), where
    // it stands; with disable, greyed.
    virtual void refillDataContext(int aoiIndex, bool disable) = 0;
    // The Monitor Tags tab of instruction aoi takes this tab's place with
    // the row named rowName current.
    virtual void openMonitor(const QString &aoi, const QString &rowName) = 0;
    // The work area's Edit menu becomes this view's set for context.
    virtual void editFocus(const QString &context) = 0;

protected:
    ~AOIEditWiringHost() = default;
};

// The main window's Edit menu on the Edit Tags view: the clipboard, delete
// and insert commands act on its selected rows, or on the text of an open
// cell editor.
class AOIEditEditTarget : public EditorTarget {
public:
    explicit AOIEditEditTarget(AOIEditWiring &wiring) : m_wiring(wiring) {}
    void run(EditOperation op) override;

private:
    AOIEditWiring &m_wiring;
};

class AOIEditWiring : public QObject, public AOIEditHost, public AOITabRowWindows {
    Q_OBJECT
public:
    AOIEditWiring(Simulator &sim, AOIEditWiringHost &host);
    ~AOIEditWiring() override;

    // The view of instruction aoiName, reloaded, with the row named
    // selectName made current (empty: the first row).
    void open(const QString &aoiName, const QString &selectName = {});
    // The tag search's way into the view of aoiName. While DontShowDCYet is
    // clear the selector first stands above the pane, live; a walk that
    // leaves the Monitor Tags grid (leftMonitorTags) then sets it, so the
    // loads of the walk leave the selector as it is.
    void openForSearch(const QString &aoiName, bool leftMonitorTags);
    // A find hit shown in the view's grid: DontShowDCYet cleared and the
    // selector shown above the pane, greyed.
    void searchHitShown();
    // The main window changed size: the view follows the ladder area
    // without a reload.
    void relayout();

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] bool isShown() const;
    // A key pressed on the shown pane's grid (receiver) that its row menu
    // shows for the current row: whether the pane claims it before the main
    // menus' shortcuts, and the row menu's item run for it. The main window
    // asks only for a receiver that types no text.
    [[nodiscard]] bool showsKey(const QWidget *receiver, const QString &key) const;
    bool runKey(const QWidget *receiver, const QString &key);
    frmAOIet *pane() const;
    aoiedit::EditSession &session() { return m_session; }
    EditorTarget &editTarget() { return m_editTarget; }

    // AOIEditHost
    void closeTagViews() override;
    void unloadOtherPanes() override;
    void showDataContext(int aoiIndex, bool place) override;
    void tabSwitched(bool toMonitor, const QString &aoi, const QString &rowName) override;
    void pressedName(const QString &name) override;
    void editMenuContext(const QString &context) override;
    [[nodiscard]] bool rowCommandShown(aoimonitor::RowCommand command) const override;
    void runRowCommand(aoimonitor::RowCommand command, const QString &aoi, int aoiIndex,
                       const aoimonitor::MenuRow &row) override;
    aoiedit::EditCommitViews *commitViews() override;

private:
    Simulator &m_sim;
    AOIEditWiringHost &m_host;
    aoiedit::EditSession m_session;
    std::unique_ptr<aoiedit::EditCommitViews> m_commitViews;
    AOIEditEditTarget m_editTarget{*this};
};

} // namespace varnholt
