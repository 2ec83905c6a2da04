#pragma once
// frmAOIfv: the Monitor Tags tab of an Add-On Instruction's "Parameters and
// Local Tags", a child window over the main window's ladder area. It draws
// the rows the session fills (simulator/aoi/monitor) in its grid and keeps
// nothing of its own: the session outlives the window, which is made anew
// at every load, so an opener sets the session's fields and loads it.

#include "simulator/aoi/monitor/aoigridrows.h"
#include "simulator/aoi/monitor/monitorsession.h"

#include <QString>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace platform {
class FlexGrid;
class TabStrip;
}

namespace varnholt {

class Simulator;
class MonitorValueSource;

// What the load asks of the main window.
class AOIMonitorHost {
public:
    virtual ~AOIMonitorHost() = default;
    // The Monitor Tags and Edit Tags views' editors closed and both views
    // hidden (FVVisible and ETVisible cleared).
    virtual void closeTagViews() = 0;
    // The instruction's Edit Tags tab and the cross reference pane unloaded.
    virtual void unloadOtherPanes() = 0;
    // The data-context selector enabled, shown above the pane and refilled
    // for record aoiIndex of AOIDefns with its definition entry selected
    // (0: left as it was).
    virtual void showDataContext(int aoiIndex) = 0;
    // Whether the selector is enabled and visible.
    [[nodiscard]] virtual bool dataContextShown() const = 0;
};

class frmAOIfv : public QWidget {
    Q_OBJECT
public:
    frmAOIfv(Simulator &sim, aoimonitor::MonitorSession &session, MonitorValueSource &values, AOIMonitorHost &host,
             QWidget *parent = nullptr);

    // The load: tag views closed and hidden, the other panes unloaded, the
    // selector shown and refilled, the grid set up and filled.
    void Form_Load();
    // The refill for the selector's data context, the row of ClickedOnTag
    // made current and scrolled to the top when out of view.
    void PrepareAOI();
    void SetGridColumns();
    void HideTextEditors();
    void HideListEditors();
    void SaveTabStops();
    void ClearTabStops();
    void RestoreTabStops();
    // Repaints every row that is not highlighted by the one editability rule;
    // no text changes.
    void ResetCellColors();
    void SortOnColumn();
    void MSFlexGrid1_DblClick();
    // A press on the expander picture of a Name cell arms MarkPressed; the
    // Click that follows opens or closes that row.
    void MSFlexGrid1_MouseDown(int button, int shift, int x, int y);
    void MSFlexGrid1_Click();
    // Opens a closed row or closes an open one and shows the change; the
    // clicked row stays current. A refused opening is shown to the student.
    aoimonitor::ToggleOutcome toggleRow(int row);
    // After a scan pass: the visible value cells follow the instance.
    [[nodiscard]] aoimonitor::RefreshOutcome UpdateAOIfvValue();
    // A default stored elsewhere (the definition editor's writer) shown in
    // the first row whose trimmed name is rowName, in that row's style;
    // only while the definition is the context shown. False when no row showed it.
    [[nodiscard]] bool showDefault(const QString &rowName, const QString &value);

    platform::FlexGrid &grid() const { return *MSFlexGrid1; }
    platform::TabStrip &tabs() const { return *SSTab3; }
    QLabel &rowMarker() const { return *picDark; }
    aoimonitor::MonitorSession &session() const { return m_session; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void copyRows();
    void writeRow(int row);
    void paintRow(int row);
    void placeRowMarker();
    void layOut();

    Simulator &m_sim;
    aoimonitor::MonitorSession &m_session;
    MonitorValueSource &m_values;
    AOIMonitorHost &m_host;
    std::vector<bool> SavedTabStops;
    bool MarkPressed = false;
    std::vector<QWidget *> m_controls;

    platform::FlexGrid *MSFlexGrid1 = nullptr;
    platform::TabStrip *SSTab3 = nullptr;
    QLabel *picDark = nullptr;
    QLineEdit *txtDefault = nullptr;
    QComboBox *cmbStyle = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QLineEdit *txtSearch = nullptr;
};

} // namespace varnholt
