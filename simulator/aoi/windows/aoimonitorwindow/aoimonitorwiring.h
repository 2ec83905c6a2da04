#pragma once
// The main window's side of an Add-On Instruction's monitor view: the
// openers (the organizer's "Parameters and Local Tags") come here, the view
// is loaded into the forms registry as "frmAOIfv" and docked over the
// ladder area, the data-context selector is shown above it, and the scan
// refreshes it after each pass. The view's state outlives its window.
// What the tab asks of the main window is AOIMonitorWiringHost.

#include "simulator/aoi/aoivalues.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/aoi/monitor/valuesource.h"
#include "simulator/aoi/windows/aoimemberdialogs/memberdialogs.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "simulator/aoi/windows/aoitabs/aoitabpanes.h"
#include "simulator/state/windows/windowkit/editoperation.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QLabel;
class QToolButton;

namespace platform {
class ImageCombo;
}

namespace varnholt {

class ScanDriver;
class Simulator;

class AOIMonitorWiring;

// The data-context selector of the ladder view: the instance list, the
// picture beside it and its button, with their places in the main window.
struct DataContextControls {
    bool enabled = true;
    bool visible = false;
    QPoint ImageCombo1;
    QPoint picDataC;
    QPoint cmdDataC;
};

// "Above" (over the tag views of an Add-On Instruction), "RHS" (beside an
// Add-On Instruction routine) or "Hide". The list is enabled whatever the
// word; any other word (compared exactly) changes nothing else.
void ShowDC(DataContextControls &controls, const QString &Activity);

// What the Monitor Tags tab asks of the main window besides what both tabs
// do: the hand-over to the Edit Tags tab, the Edit menu's set, and the
// ladder at the call the selector shows.
class AOIMonitorWiringHost : public AOITabWiringHost {
public:
    // The Edit Tags tab of instruction aoi takes this tab's place with the
    // row named rowName current.
    virtual void openEdit(const QString &aoi, const QString &rowName) = 0;
    // The work area's Edit menu follows the view's focus (region), and goes
    // back to the tag views' set once the view is closed.
    virtual void monitorFocus(const QString &region) = 0;
    virtual void monitorClosed() = 0;
    // The ladder's selected operand cleared, a routine opened in the
    // ladder, and the element of a rung of it selected.
    virtual void clearLadderParam() = 0;
    virtual void openRoutine(const QString &program, const QString &routine) = 0;
    virtual void selectInLadder(int rung, int elem) = 0;

protected:
    ~AOIMonitorWiringHost() = default;
};

// The windows a stored instruction value shows in, as the operand values'
// writers ask them: the monitor view answers for itself and passes the rest
// (the ladder's focus, the definition editor's Local Tags grid) on.
class AOIMonitorValueViews : public aoi::AOIValueViews {
public:
    explicit AOIMonitorValueViews(AOIMonitorWiring &wiring) : m_wiring(wiring) {}
    void setNext(aoi::AOIValueViews *next) { m_next = next; }
    void focusLadder() override
    {
        if (m_next)
            m_next->focusLadder();
    }
    [[nodiscard]] bool localTagsGridVisible() const override { return m_next && m_next->localTagsGridVisible(); }
    void showLocalTagDefault(const QString &rowName, const QString &value) override
    {
        if (m_next)
            m_next->showLocalTagDefault(rowName, value);
    }
    [[nodiscard]] bool monitorVisible() const override;
    void showMonitorValue(const QString &rowName, const QString &value) override;

private:
    AOIMonitorWiring &m_wiring;
    aoi::AOIValueViews *m_next = nullptr;
};

// The open windows a value, style or description stored from the monitor
// view shows in: the definition window (loaded for the view's instruction
// from the tables, whichever it showed, asking first when it holds
// unapplied edits) and the instruction's
// Parameter/Local Tag Properties dialog (refreshed in place).
class AOIMonitorDialogViews : public aoimonitor::MonitorWriteViews {
public:
    AOIMonitorDialogViews(Simulator &sim, AOITabWiringHost &host, const aoimonitor::MonitorSession &session)
        : m_sim(sim), m_host(host), m_session(session)
    {
    }
    void RefreshPropertiesDialog(const QString &TagText) override;
    void RefreshDefinitionEditor(const QString &TagText) override;

private:
    Simulator &m_sim;
    AOITabWiringHost &m_host;
    const aoimonitor::MonitorSession &m_session;
};

// The Edit menu's commands while the monitor view owns its set: Copy takes
// the selected rows.
class AOIMonitorEditTarget : public EditorTarget {
public:
    explicit AOIMonitorEditTarget(AOIMonitorWiring &wiring) : m_wiring(wiring) {}
    void run(EditOperation op) override;

private:
    AOIMonitorWiring &m_wiring;
};

class AOIMonitorWiring : public QObject, public AOIMonitorHost, public AOITabRowWindows {
    Q_OBJECT
public:
    AOIMonitorWiring(Simulator &sim, AOIMonitorWiringHost &host);
    ~AOIMonitorWiring() override;

    // The view of instruction aoiName, reloaded, with the row named
    // clickedOnTag made current (empty: the first row).
    void open(const QString &aoiName, const QString &clickedOnTag = {});
    // The main window changed size: the view follows the ladder area.
    void relayout();
    // The selector hidden (a routine opened, the view closed).
    void hideDataContext();
    // The selector beside the routine of Add-On Instruction aoiIndex (its
    // row in the definitions), filled with its definition and instances.
    void showRoutineDataContext(int aoiIndex);
    // The Cross Reference pane covers the view (covered) or left it: the
    // selector hides while covered and comes back as it was.
    void coverDataContext(bool covered);

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] bool isShown() const;
    // A key pressed on the shown pane's grid (receiver) that its row menu
    // shows for the current row: whether the pane claims it before the main
    // menus' shortcuts, and the row menu's item run for it. The main window
    // asks only for a receiver that types no text.
    [[nodiscard]] bool showsKey(const QWidget *receiver, const QString &key) const;
    bool runKey(const QWidget *receiver, const QString &key);
    frmAOIfv *pane() const;
    platform::ImageCombo &selector() const { return *m_selector; }
    // The picture beside the selector, and its go-to-call button.
    QLabel &selectorPicture() const { return *m_picture; }
    QToolButton &goToCallButton() const { return *m_goToCall; }
    // True when w is the selector or lies in it (its keys are its own).
    [[nodiscard]] bool selectorHolds(const QWidget *w) const;
    aoimonitor::MonitorSession &session() { return m_session; }

    // After a scan pass, while the view is shown.
    void refreshAfterScan();
    // What the operand values' writers hand their stored values to.
    AOIMonitorValueViews &valueViews() { return m_valueViews; }

    // What the Edit menu runs while the view owns its set.
    EditorTarget &editTarget() { return m_editTarget; }

    // AOIMonitorHost
    void editMenuState(const QString &region) override;
    void editMenuReleased() override;
    aoimonitor::MonitorWriteViews *writeViews() override { return &m_dialogViews; }
    void closeTagViews() override;
    void unloadOtherPanes() override;
    void showDataContext(int aoiIndex) override;
    [[nodiscard]] bool dataContextShown() const override;
    void tabSwitched(bool toEdit, const QString &aoi, const QString &rowName) override;
    [[nodiscard]] bool rowCommandShown(aoimonitor::RowCommand command) const override;
    void runRowCommand(aoimonitor::RowCommand command, const QString &aoi, int aoiIndex,
                       const aoimonitor::MenuRow &row) override;
    [[nodiscard]] bool opensCrossReference() const override { return true; }
    void crossReference(const QString &aoi, const QString &name) override;
    void goTo(const QString &aoi, const QString &name) override;
    // The selector refilled for record aoiIndex (0: left as it was), where
    // it stands; with disable, greyed (the Edit Tags tab shows it so).
    void refillDataContext(int aoiIndex, bool disable);

private:
    void fillSelector();
    void placeSelector();
    void selectorClicked();
    // The picture and the go-to-call button follow the selector: shown
    // with it, the button enabled while it shows a call.
    void syncGoToCall();
    void goToSelectedCall();

    Simulator &m_sim;
    AOIMonitorWiringHost &m_host;
    aoimonitor::MonitorSession m_session;
    AOIValuesSource m_values;
    AOIMonitorValueViews m_valueViews{*this};
    AOIMonitorDialogViews m_dialogViews{m_sim, m_host, m_session};
    AOIMonitorEditTarget m_editTarget{*this};
    DataContextControls m_controls;
    platform::ImageCombo *m_selector = nullptr;
    QLabel *m_picture = nullptr;
    QToolButton *m_goToCall = nullptr;
    // Set while the Cross Reference pane covers the view; what the
    // selector showed then (the monitor values still read it as shown).
    bool m_covered = false;
    bool m_shownWhenCovered = false;
};

// After each scan segment the shown monitor view follows the instance; what
// the driver ran after a segment before still runs, after it.
void connectAOIMonitorToScan(AOIMonitorWiring &wiring, ScanDriver &driver);

} // namespace varnholt
