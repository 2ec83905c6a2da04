#pragma once
// The main window's side of the Cross Reference wiring: the host that
// answers the wiring's questions from the main window, and the wiring as
// the window holds it, which takes the organizer's and the member dialogs'
// requests in their own terms.

#include "simulator/aoi/windows/aoimemberdialogs/memberdialogs.h"
#include "simulator/editing/windows/crossrefwindow/crossrefwiring.h"

#include <functional>
#include <memory>

namespace varnholt {

class MainWindowAccess;
struct OrgRequest;

// Forwards each question of the wiring to the main window and its panes.
class CrossRefMainHost final : public CrossRefWiringHost {
public:
    // memberHooks: the member dialogs' hooks at the time a dialog opens.
    CrossRefMainHost(Simulator &sim, MainWindowAccess &window, std::function<aoi::MemberDialogHooks()> memberHooks);

    QMainWindow &mainWindow() override;
    QWidget &ladderView() override;
    platform::FormRegistry &forms() override;
    void openRoutine(const QString &program, const QString &routine) override;
    bool workAreaBusy() const override;
    void MouseUpTheSel(int rung, int elem) override;
    bool etVisible() const override;
    bool fvVisible() const override;
    void editTagsClick() override;
    void clickEditTagsTag() override;
    platform::FlexGrid *editTagsGrid() const override;
    platform::FlexGrid *monitorTagsGrid() const override;
    void routineProperties(const QString &owner, const QString &routine, bool ofInstruction) override;
    bool aoiEditOpen() const override;
    bool aoiMonitorOpen() const override;
    void openAOIEdit(const QString &aoi, const QString &name) override;
    void openAOIMonitor(const QString &aoi, const QString &name) override;
    void coverDataContext(bool covered) override;
    std::optional<SearchedGrid> instructionGrid() const override;
    bool markDefinitionRow(int row) override;
    void memberProperties(const QString &aoi, const QString &name) override;

private:
    Simulator &m_sim;
    MainWindowAccess &m_window;
    std::function<aoi::MemberDialogHooks()> m_memberHooks;
};

// The wiring over the main window's host, a child of the window.
class MainCrossRef final : public CrossRefWiring {
public:
    MainCrossRef(Simulator &sim, MainWindowAccess &window);
    ~MainCrossRef() override;

    using CrossRefWiring::showNodeCrossRef;
    // The organizer's Cross Reference of a node.
    void showNodeCrossRef(const OrgRequest &request);
    // The member dialogs' hooks (set by the window).
    std::function<aoi::MemberDialogHooks()> memberHooks;

private:
    MainCrossRef(Simulator &sim, MainWindowAccess &window, std::unique_ptr<CrossRefMainHost> host);

    std::unique_ptr<CrossRefMainHost> m_host; // made before the wiring that holds it
};

} // namespace varnholt
