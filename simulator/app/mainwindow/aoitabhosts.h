#pragma once
// The main window as the two tabs of an instruction's "Parameters and
// Local Tags" reach it: small adapters over MainWindowAccess that forward
// what the tabs' wirings ask (aoieditwiring.h, aoimonitorwiring.h) to the
// window's parts (the work area, the ladder, the Cross Reference pane, the
// search, the organizer's commands). The window owns one of each and hands
// it to the wiring it makes; the wirings never name the window's parts.

#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"

namespace varnholt {

class MainWindowAccess;

// What both tabs ask, forwarded alike.
template <typename Host>
class AOITabHostAdapter : public Host {
public:
    explicit AOITabHostAdapter(MainWindowAccess &window) : m_window(window) {}

    QWidget &mainWindow() override;
    platform::FormRegistry &forms() override;
    QWidget *ladderArea() override;
    [[nodiscard]] int toolbarBand() const override;
    void placeTabPane(QWidget &view) override;
    void drawRoutine() override;
    [[nodiscard]] QString scopeText() const override;
    void closeCrossRef() override;
    void leaveTagViews(const QString &aoi) override;
    void tabStripPressed() override;
    void bringIOPanelToFront() override;
    void setHourglass(bool on) override;
    void showAOICrossRef(const QString &aoi, const QString &name) override;
    void showAOIGoTo(const QString &aoi, const QString &name, bool definitionWindow) override;
    void newMember(const QString &aoi, bool localTag) override;
    void openAOIDefinition(const QString &aoi, int row) override;
    void openDataType(const QString &type) override;
    void findAllTags(const QString &text) override;

protected:
    ~AOITabHostAdapter() = default;
    MainWindowAccess &m_window;
};

extern template class AOITabHostAdapter<AOIEditWiringHost>;
extern template class AOITabHostAdapter<AOIMonitorWiringHost>;

// The Edit Tags tab's host: the Monitor Tags tab's selector and the work
// area's Edit menu set of the view.
class AOIEditHostAdapter final : public AOITabHostAdapter<AOIEditWiringHost> {
public:
    using AOITabHostAdapter::AOITabHostAdapter;
    ~AOIEditHostAdapter() = default;

    QWidget &dataContextSelector() override;
    void showDataContext(int aoiIndex) override;
    void refillDataContext(int aoiIndex, bool disable) override;
    void openMonitor(const QString &aoi, const QString &rowName) override;
    void editFocus(const QString &context) override;
};

// The Monitor Tags tab's host: the Edit Tags tab, the work area's Edit menu
// set of the view, and the ladder at a call.
class AOIMonitorHostAdapter final : public AOITabHostAdapter<AOIMonitorWiringHost> {
public:
    using AOITabHostAdapter::AOITabHostAdapter;
    ~AOIMonitorHostAdapter() = default;

    void openEdit(const QString &aoi, const QString &rowName) override;
    void monitorFocus(const QString &region) override;
    void monitorClosed() override;
    void clearLadderParam() override;
    void openRoutine(const QString &program, const QString &routine) override;
    void selectInLadder(int rung, int elem) override;
};

} // namespace varnholt
