/*
 * Declares an adapter through which the search code drives the main window by way of the
 * SearchWiringHost interface, without having to know MainWindowAccess. It keeps no state but two
 * references, so whatever a call changes lands in the simulator or in a part of the window.
 */
#pragma once
// The main window as the search wiring reaches it: each call forwards to the
// window's part, pane or the other wiring that holds it.

#include "simulator/editing/windows/findwindows/searchwiring.h"

namespace varnholt {

class MainWindowAccess;

class MainWindowSearchHost : public SearchWiringHost {
public:
    // Binds the references and calls nothing on them. Neither object is owned, so both must
    // outlive this one.
    MainWindowSearchHost(Simulator &sim, MainWindowAccess &window) : m_sim(sim), m_window(window) {}

    QMainWindow &mainWindow() override;
    platform::StatusBar &mainStatusBar() override;
    LadderView &ladderView() override;
    void setHourglass(bool on) override;

    void openRoutine(const QString &program, const QString &routine) override;
    void OpenRout() override;
    // More than a forward: it also writes RungSel and InstrSel into the simulator state.
    void MouseUpTheSel(int rung, int elem) override;

    bool organizerVisible() const override;
    const OrganizerTree &organizerModel() const override;
    int organizerSelectedIndex() const override;
    int organizerClickedIndex() const override;

    bool editTagsShown() const override;
    bool monitorShown() const override;
    DockedTagView *editTagsView() const override;
    MonitorTagsView &fv() override;
    void EditTagsClick() override;
    void showEditTagsOf(const QString &scope) override;
    void ReplaceAlias(const QString &oldName, const QString &newName) override;

    bool aoiEditOpen() const override;
    bool aoiEditShown() const override;
    frmAOIet *aoiEditPane() const override;
    const aoiedit::EditSession &aoiEditSession() override;
    void openAOIEdit(const QString &name, bool leftMonitorTags) override;
    void aoiEditHitShown() override;
    bool aoiMonitorOpen() const override;
    bool aoiMonitorShown() const override;
    frmAOIfv *aoiMonitorPane() const override;
    const aoimonitor::MonitorSession &aoiMonitorSession() override;

    void showGoToDialog(const editor::GoToRequest &request, const QString &aoiToUse) override;
    void showCrossRefPane(const CrossRefStart &start) override;
    void closeCrossRefPane() override;

private:
    // Used directly for opening the current routine, the ladder selection and the alias
    // replacement; the other calls go through m_window.
    Simulator &m_sim;
    MainWindowAccess &m_window;
};

} // namespace varnholt
