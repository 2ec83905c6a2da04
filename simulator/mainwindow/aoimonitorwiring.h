#pragma once
// The main window's side of an Add-On Instruction's monitor view: the
// openers (the organizer's "Parameters and Local Tags") come here, the view
// is loaded into the forms registry as "frmAOIfv" and docked over the
// ladder area, the data-context selector is shown above it, and the scan
// refreshes it after each pass. The view's state outlives its window.

#include "simulator/aoi/aoivalues.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/aoi/monitor/valuesource.h"
#include "simulator/aoimonitorwindow/frmaoifv.h"
#include "simulator/mainwindow/namelookups.h"

#include <QObject>
#include <QPointer>

namespace platform {
class ImageCombo;
}

namespace varnholt {

class MainWindowParts;
class ScanDriver;
class Simulator;

class AOIMonitorWiring;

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

class AOIMonitorWiring : public QObject, public AOIMonitorHost {
    Q_OBJECT
public:
    AOIMonitorWiring(Simulator &sim, MainWindowParts &window);
    ~AOIMonitorWiring() override;

    // The view of instruction aoiName, reloaded, with the row named
    // clickedOnTag made current (empty: the first row).
    void open(const QString &aoiName, const QString &clickedOnTag = {});
    // The main window changed size: the view follows the ladder area.
    void relayout();
    // The selector hidden (a routine opened, the view closed).
    void hideDataContext();

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] bool isShown() const;
    frmAOIfv *pane() const;
    platform::ImageCombo &selector() const { return *m_selector; }
    aoimonitor::MonitorSession &session() { return m_session; }

    // After a scan pass, while the view is shown.
    void refreshAfterScan();
    // What the operand values' writers hand their stored values to.
    AOIMonitorValueViews &valueViews() { return m_valueViews; }

    // AOIMonitorHost
    void closeTagViews() override;
    void unloadOtherPanes() override;
    void showDataContext(int aoiIndex) override;
    [[nodiscard]] bool dataContextShown() const override;
    void tabSwitched(bool toEdit, const QString &aoi, const QString &rowName) override;
    // The selector refilled for record aoiIndex (0: left as it was), where
    // it stands; with disable, greyed (the Edit Tags tab shows it so).
    void refillDataContext(int aoiIndex, bool disable);

private:
    void fillSelector();
    void selectorClicked();

    Simulator &m_sim;
    MainWindowParts &m_window;
    aoimonitor::MonitorSession m_session;
    AOIValuesSource m_values;
    AOIMonitorValueViews m_valueViews{*this};
    DataContextControls m_controls;
    platform::ImageCombo *m_selector = nullptr;
};

// After each scan segment the shown monitor view follows the instance; what
// the driver ran after a segment before still runs, after it.
void connectAOIMonitorToScan(AOIMonitorWiring &wiring, ScanDriver &driver);

} // namespace varnholt
