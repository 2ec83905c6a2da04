#pragma once
// The main window's side of the organizer's node commands: the task,
// program and routine dialogs it owns, opening a routine, the tree rebuild.
// A command whose window is not wired in reports itself unavailable
// here, so its item shows disabled.

#include "simulator/aoi/aoireaderimport.h"
#include "simulator/app/mainwindow/importwindows.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/app/organizer/organizerdialogs.h"
#include "simulator/app/organizer/typetableops.h"
#include "simulator/files/project/trendcomponent.h"
#include "simulator/tags/typetables/udtimport.h"
#include "simulator/app/organizer/printcommands.h"

#include <functional>

class QWidget;

namespace platform {
class FlexGrid;
class FormRegistry;
}

namespace varnholt {

class FeatureRegistry;
struct OpenRequest;
class Simulator;

// An imported trend opens in the trend window the organizer's Open uses.
class TrendWindowOpener : public TrendOpener {
public:
    explicit TrendWindowOpener(std::function<void(const QString &)> open) : m_open(std::move(open)) {}
    void LoadTrend(const QString &trendName) override
    {
        if (m_open)
            m_open(trendName);
    }

private:
    std::function<void(const QString &)> m_open;
};

class OrganizerWindowHooks : public OrganizerHooks {
public:
    // openCurrent opens the organizer's current routine with the busy
    // pointer; refill empties and refills the tree.
    // grid: the quick view under the organizer; forms: the main window's
    // registry, which keeps Controller Properties and the picture dialogs.
    OrganizerWindowHooks(Simulator &sim, QWidget *mainWindow, platform::FlexGrid &grid, platform::FormRegistry &forms,
                         std::function<void()> openCurrent, std::function<void()> refill);

    OrganizerDialogs &dialogs() { return m_dialogs; }
    // Where the New Routine dialog's "open it now" goes.
    void setCommands(OrganizerCommands *commands) { m_commands = commands; }
    // Where the Browse Logic items go (unset: they show disabled).
    void setBrowseLogic(std::function<void()> show) { m_browseLogic = std::move(show); }
    // Where Monitor Tags (false) and Edit Tags (true) go.
    void setTagViews(std::function<void(bool edit)> tagViews) { m_tagViews = std::move(tagViews); }
    // Gives the ladder picture the focus when it is enabled and in view.
    void setFocusLadder(std::function<void()> focus) { m_focusLadder = std::move(focus); }
    // The features' openers: a trend node's Open, double-click and
    // Properties, New Trend and a deleted trend's window go to the trend
    // windows', New Local Tag and New Parameter of an instruction's
    // "Parameters and Local Tags" to the member dialogs', Open and
    // double-click on a data type node and New Data Type to the data type
    // editor's, Open, Properties and double-click on an instruction node or
    // one of its routines and New Add-On Instruction's definition to the
    // definition window's, Module Properties of slots 1 to 8 to the module
    // windows' (none registered: those items show disabled).
    void setFeatures(FeatureRegistry *features) { m_features = features; }
    // Where a double-click on an instruction's "Parameters and Local Tags"
    // goes: the monitor view of the request's instruction (unset: disabled).
    void setAOIMonitor(std::function<void(const OrgRequest &)> open) { m_aoiMonitor = std::move(open); }
    void setAOIEditTags(std::function<void(const OrgRequest &)> open) { m_aoiEditTags = std::move(open); }
    // Where the Print items go (unset: they show disabled).
    void setPrint(std::function<void(const OrgRequest &)> print) { m_print = std::move(print); }
    // What closes the scope drop-down when a node is clicked.
    void setCloseScopeDropDown(std::function<void()> close) { m_closeScopeDropDown = std::move(close); }
    // Where the reason an item does nothing goes (the status line).
    void setTellNotCarriedOut(std::function<void(const QString &)> tell) { m_tellNotCarriedOut = std::move(tell); }
    void tellNotCarriedOut(const QString &reason) override
    {
        if (m_tellNotCarriedOut)
            m_tellNotCarriedOut(reason);
    }
    // The Cross Reference items of the nodes, and the pane's closing (a
    // double click on a node closes it first).
    void setCrossRef(std::function<void(const OrgRequest &)> show, std::function<void()> close)
    {
        m_crossRef = std::move(show);
        m_closeCrossRef = std::move(close);
    }
    void unloadCrossReference() override
    {
        if (m_closeCrossRef)
            m_closeCrossRef();
    }

    bool available(OrgCommand cmd) const override;
    void openRoutine() override;
    void newTag(const NewTagPreset &preset) override;
    void monitorClick() override;
    void editTagsClick() override;
    void rebuildTree() override;
    void removeInstructionNodes(const QString &instruction) override;
    void removeDataTypeNode(const QString &name) override;
    // Where removeInstructionNodes goes: the organizer window's tree (unset: a refill).
    void setRemoveInstructionNodes(std::function<void(const QString &)> remove) { m_removeNodes = std::move(remove); }
    // Where removeDataTypeNode goes (unset: a refill).
    void setRemoveDataTypeNode(std::function<void(const QString &)> remove) { m_removeDataType = std::move(remove); }
    void show(const OrgRequest &request) override;
    void showQuickView(const NodeClickResult &result) override;
    void trendDeleted(const QString &name) override;

    // Where Import Data Type and Import Add-On Instruction hand a file they
    // read: the Import Configuration windows.
    ImportWindows &importWindows() { return m_imports; }

    // Told of a task or program renamed, before the organizer refills.
    void setRenameFollower(std::function<void(const RenameOutcome &)> follower)
    {
        m_renameFollower = std::move(follower);
    }

private:
    void follow(OrganizerDialog &dialog);

    Simulator &m_sim;
    QWidget *m_mainWindow;
    platform::FlexGrid &m_grid;
    platform::FormRegistry &m_forms;
    std::function<void()> m_openCurrent;
    std::function<void()> m_refill;
    std::function<void(const QString &)> m_removeNodes;
    std::function<void(const QString &)> m_removeDataType;
    std::function<void(const RenameOutcome &)> m_renameFollower;
    OrganizerDialogs m_dialogs;
    OrganizerCommands *m_commands = nullptr;
    std::function<void()> m_browseLogic;
    std::function<void(bool)> m_tagViews;
    std::function<void()> m_focusLadder;
    std::function<void()> m_closeScopeDropDown;
    std::function<void(const QString &)> m_tellNotCarriedOut;
    ImportWindows m_imports;
    AOIImportSizes m_aoiSizes;
    // Whether a feature registered an opener of kind; opens through it.
    bool canOpen(const QString &kind) const;
    void open(const QString &kind, const QString &name);
    void open(const OpenRequest &request);
    FeatureRegistry *m_features = nullptr;
    std::function<void(const OrgRequest &)> m_print;
    std::function<void(const OrgRequest &)> m_crossRef;
    std::function<void()> m_closeCrossRef;
    std::function<void(const OrgRequest &)> m_aoiMonitor;
    std::function<void(const OrgRequest &)> m_aoiEditTags;
};

// The organizer's commands as the main window wires them, the clipboards and
// deletions over the project's tables.
struct OrganizerWiring {
    OrganizerWiring(Simulator &sim, QWidget *mainWindow, platform::FlexGrid &grid, platform::FormRegistry &forms,
                    std::function<void()> openCurrent, std::function<void()> refill)
        : hooks(sim, mainWindow, grid, forms, openCurrent, std::move(refill)), tables(sim),
          commands(sim, hooks, tables), print(sim, mainWindow)
    {
        hooks.setCommands(&commands);
        print.setRoutineOpener(std::move(openCurrent));
        hooks.setPrint([this](const OrgRequest &request) { (void)print.run(request); });
    }
    OrganizerWindowHooks hooks;
    ProjectTypeTableOps tables;
    OrganizerCommands commands;
    printing::PrintCommands print;
};

} // namespace varnholt
