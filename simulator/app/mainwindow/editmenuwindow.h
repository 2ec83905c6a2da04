#pragma once
// The main window's side of the Edit menu and of the Edit Ladder Element
// submenu: the router's targets over the ladder model, the tag values, the
// tag views' current rows, the organizer and Controller Properties.

#include "simulator/app/mainwindow/editrouter.h"

#include <memory>

namespace varnholt {

class ControllerMode;
class MainWindowAccess;

// The program runs while the mode selector shows Online or Step Mode; it
// is stopped by choosing Offline there.
class ModeProgramRun : public ProgramRun {
public:
    explicit ModeProgramRun(ControllerMode &mode) : m_mode(mode) {}
    bool programRuns() const override;
    void stopThen(std::function<void()> action) override;

private:
    ControllerMode &m_mode;
};

// The owner of the Edit set the work area applied last.
class WorkAreaEditOwner : public EditSetOwner {
public:
    explicit WorkAreaEditOwner(MainWindowAccess &window) : m_window(window) {}
    EditOwner editSetOwner() const override;

private:
    MainWindowAccess &m_window;
};

class EditMenuWindow : public LadderEditTarget,
                       public TagRowTarget,
                       public TagValueTarget,
                       public EditWindowTarget,
                       public LadderElementTarget {
public:
    EditMenuWindow(Simulator &sim, MainWindowAccess &window);
    ~EditMenuWindow() override;

    // The mode selector Undo and Redo stop a running program with before
    // they swap (none: a running scan's flag alone is cleared).
    void setProgramRun(ProgramRun *run);
    // The owner of the current Edit set (the work area's, unless a test sets one).
    void setOwner(const EditSetOwner *owner) { m_owner = owner; }
    // The data type editor's member commands while its window is open (null
    // once it closes).
    void setDataTypeEditor(EditorTarget *editor) { m_dataTypeEditor = editor; }
    // The definition window's commands (null: the window was never shown).
    void setAOIEditor(AOIEditorTarget *editor) { m_aoiEditor = editor; }
    // The Add-On Instruction monitor view's commands (its Copy).
    void setAOIMonitor(EditorTarget *monitor) { m_aoiMonitor = monitor; }
    void setAOIEdit(EditorTarget *edit) { m_aoiEdit = edit; }
    // The tag views' "Toggle Bit" follows the Monitor Tags row menu's state.
    void setToggleBitEnabled(bool enabled);

    // The Click of the Edit item captioned caption, and of the submenu's item.
    void click(const QString &caption);
    void clickLadderElement(int index);

    // Delete on the ladder selection is the Edit menu's own command, not the
    // selection menu's item beside the same key: on a branch mark it cuts.
    bool deletesOnItsOwn() const;

    // LadderEditTarget
    void run(EditOperation op) override;
    // TagRowTarget
    std::optional<EditTagRow> currentRow(bool monitorFirst) const override;
    void collapseAll() override;
    // TagValueTarget
    QString lookUpVal(const QString &tag) override;
    void setTheVal(const QString &tag, const QString &value) override;
    void enterForce(const QString &tag, const QString &value) override;
    QString forceRow(const QString &tag, const QString &value) override;
    // EditWindowTarget
    void undoRedo() override;
    void controllerProperties() override;
    void properties() override;
    // LadderElementTarget (enterForce and tell shared)
    void toggleBit() override;
    void parameterCommand(int index) override;
    void tell(const QString &reason) override;

private:
    // A Monitor Tags row's Toggle Bit and forces run as its row menu runs
    // them; false when the command reads another grid or the row's menu does
    // not offer it (the router's own path then answers).
    bool runOnMonitorRow(EditOperation op);

    Simulator &m_sim;
    MainWindowAccess &m_window;
    WorkAreaEditOwner m_workAreaOwner;
    const EditSetOwner *m_owner = &m_workAreaOwner;
    EditorTarget *m_dataTypeEditor = nullptr;
    AOIEditorTarget *m_aoiEditor = nullptr;
    EditorTarget *m_aoiMonitor = nullptr;
    EditorTarget *m_aoiEdit = nullptr;
    class NoModeRun;
    std::unique_ptr<ProgramRun> m_noMode;
    std::unique_ptr<EditUndo> m_undo;
};

} // namespace varnholt
