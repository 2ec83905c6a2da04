#pragma once
// The Add-On Instruction Definition window: six tabs over their pages, the
// two member grids, the General and Help boxes, the revision up-downs and
// the buttons. It shows a DefinitionEditor's session and passes the
// student's input to it; the rules, questions and table reads run there.

#include "platform/forms/formregistry.h"
#include "simulator/aoi/windows/aoiwindow/celleditors.h"
#include "simulator/aoi/windows/aoiwindow/defcommandsgrid.h"
#include "simulator/aoi/defeditor.h"
#include "simulator/aoi/windows/aoiwindow/membergrid.h"
#include "simulator/aoi/windows/aoiwindow/rowclick.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace platform {
class FlexGrid;
class TabStrip;
}

namespace varnholt::aoi {

class DefinitionEditorWidgets;

// What the main window gives the definition window.
struct DefinitionWindowHooks {
    // Opens the Logic routine of AOIDefns row, named name.
    std::function<void(std::size_t row, const QString &name)> openLogic;
    // The ladder takes the focus after OK and after Yes to a question.
    std::function<void()> focusLadder;
    // Commits the window in place of the definition commit (unset: the
    // definition commit, with applyViews).
    std::function<bool()> apply;
    // What the definition commit refreshes and asks of the other windows.
    ApplyHooks applyViews;
    // Opens a routine of AOIDefns row (its ProgData name) for Go To.
    std::function<void(std::size_t row, const QString &routine)> openRoutine;
    // The organizer and the ladder after a scan-mode routine was removed.
    std::function<void(const ScanModeRemoval &)> routineRemoved;
    // The New Scan Mode Routine dialog and what it did (unset: New... stays
    // disabled).
    std::function<NewScanModeMade(const QString &aoi, const QString &mode)> newScanMode;
    // The Edit menu's state for the control that took the focus
    // ("StartUp", "ParsAndLT", "SelRow", "cmd").
    std::function<void(const QString &)> editMenuState;
    // The grids' row menus: Cross Reference and Go To of the named
    // parameter or local tag of instruction aoi (unset: the items disabled).
    std::function<void(const QString &aoi, const QString &name)> crossReference;
    std::function<void(const QString &aoi, const QString &name)> goTo;
};

class frmAOID : public QWidget, public platform::FormEvents {
    Q_OBJECT
public:
    explicit frmAOID(Simulator &sim, QWidget *parent = nullptr);
    ~frmAOID() override;

    DefinitionEditor &editor() { return m_editor; }
    const DefinitionSession &session() const { return m_editor.session(); }
    void setHooks(const DefinitionWindowHooks &hooks);

    // Loads AOIDefns row (asking first about unapplied edits); false when
    // the definition shown stays.
    bool PrepareAOI(std::size_t row);
    // Shows the session: boxes, labels, captions, Apply, Scan Modes.
    void refresh();
    // Marks the definition changed from outside the window (a definition
    // just created is one to apply): the flags, Apply and the "*" marks.
    void setChanged(bool par, bool lt);

    platform::TabStrip *TabStrip2 = nullptr;
    std::array<QWidget *, kTabCount> picAOI{};
    // General
    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDescrAOI = nullptr;
    QLineEdit *txtMajor = nullptr;
    QLineEdit *txtMinor = nullptr;
    QScrollBar *VScroll2 = nullptr; // beside txtMajor
    QScrollBar *VScroll1 = nullptr; // beside txtMinor
    QLineEdit *txtExt = nullptr;
    QPlainTextEdit *txtRevNote = nullptr;
    QLineEdit *txtVendor = nullptr;
    // Parameters and Local Tags
    platform::FlexGrid *MSFlexGrid1 = nullptr;
    platform::FlexGrid *MSFlexGrid2 = nullptr;
    QLabel *picDarkPar = nullptr;
    QLabel *picDarkLT = nullptr;
    // The new-row markers and the insertion line of a parameter move.
    QLabel *pic0032Par = nullptr;
    QLabel *pic0032LT = nullptr;
    QWidget *picRedLinePar = nullptr;
    QPushButton *cmdMoveUp = nullptr;
    QPushButton *cmdMoveDn = nullptr;
    // Scan Modes: Prescan, Postscan, EnableInFalse
    std::array<QCheckBox *, 3> chkMode{};
    std::array<QPushButton *, 3> cmdNewMode{};
    std::array<QPushButton *, 3> cmdGoTo{};
    std::array<QLabel *, 3> picMode{};
    // Change History
    QLabel *lblCreateDate = nullptr;
    QLabel *lblCreateBy = nullptr;
    QLabel *lblEditDate = nullptr;
    QLabel *lblEditBy = nullptr;
    QPushButton *cmdClear = nullptr;
    // Help
    QPlainTextEdit *txtExtDesc = nullptr;
    QLineEdit *txtInstH1 = nullptr;
    QLineEdit *txtInstH2 = nullptr;
    QLineEdit *txtInstH3 = nullptr;
    QPlainTextEdit *txtHelpDesc = nullptr;
    // Size line and buttons
    QLabel *lblDTSize = nullptr;
    QLabel *lblSize = nullptr;
    QLabel *lblBytes = nullptr;
    QPushButton *cmdLogic = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdHelp = nullptr;

    // Whether code is filling the controls (their change handlers mark
    // nothing then).
    bool filling() const { return m_filling > 0; }
    bool RepaintingGrid = false;

    // The grids' controllers and the editing state they share.
    MemberGridController &parGrid() { return *m_parGrid; }
    MemberGridController &ltGrid() { return *m_ltGrid; }
    GridEditingState &gridState() { return m_gridState; }
    // What the Edit menu reads: the page in front (1 Parameters, 2 Local
    // Tags, 0 neither) and the area of the last grid menu.
    int aoiPageInFront() const { return m_gridState.pageInFront; }
    const QString &MenuType() const { return m_gridState.MenuType; }
    // The cell editors the grids open and their widgets.
    CellEditorController &cellEditors() { return *m_cellEditors; }
    DefinitionEditorWidgets &editorWidgets() { return *m_editorWidgets; }
    void setDefinitionCommands(DefinitionCommands *commands);
    // The grids' own row and cell clipboards and column commands, which the
    // grid menus use unless a test puts other commands.
    DefinitionGridCommands &commands() { return *m_commands; }
    // The main window's Edit menu on the control with the focus: a text box
    // (the name or a description) takes Cut, Copy and Paste as text; else
    // the grid whose page is in front, Copy and Paste on the cell of the
    // last cell menu (MenuType "Cell...").
    enum class EditCommand { Cut, Copy, Paste, Delete, Insert };
    void editCommand(EditCommand command, bool onCell);
    void textCommand(EditCommand command);
    [[nodiscard]] bool textBoxFocused() const;

    void TabStrip2_Click();
    void cmdClear_Click();
    void cmdLogic_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    // Scan Modes, by row (0 Prescan, 1 Postscan, 2 EnableInFalse).
    void cmdNewMode_Click(std::size_t mode);
    void cmdGoMode_Click(std::size_t mode);

    // FormEvents
    void formLoad() override;
    bool formQueryUnload(platform::UnloadReason reason) override;
    void formUnload() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void buildGeneral(QWidget &page);
    void buildScanModes(QWidget &page);
    void buildChangeHistory(QWidget &page);
    void buildHelp(QWidget &page);
    void connectEdits();
    void fillGrids();
    // The Local Tags grid rebuilt from the tables, its rows closed.
    void refillLocalTags();
    void placeRowMarker(platform::FlexGrid &grid, QLabel &marker);
    // The grids' event routing (frmaoidgrids.cpp).
    void connectGrids();
    void connectCommands(); // frmaoidcommands.cpp
    // A window hook as the grid commands' opener (empty when unset).
    std::function<void(GridKind, const QString &)>
    commandsHook(std::function<void(const QString &, const QString &)> DefinitionWindowHooks::*hook);
    void showGridMarkers(MemberGridController &controller);
    void gridsTabShown(DefTab tab);
    // A switch away from the Parameters tab (to: the tab asked for, 0 for
    // OK or Apply) while a begun parameter has no name: refused as the
    // grid's focus loss is, the tab and the grid stay.
    [[nodiscard]] bool keepsUnnamedParameter(DefTab from, int to);
    void gridsLoaded();
    // The grids a fill from the tables gives now.
    [[nodiscard]] DefinitionGrids storedGrids();
    // A student's edit: the session marks, the captions follow.
    void marked(bool par);
    // The General boxes into the session before it decides.
    void readBoxes();
    // Escape closes, Enter runs OK; true when the key was handled.
    bool boxKey(QObject *watched, int key);
    bool revisionKey(QLineEdit &box, RevisionBox &model, QScrollBar &spin, int key);
    void revisionLeft(QLineEdit &box, RevisionBox &model, QScrollBar &spin);
    void spinMoved(QLineEdit &box, RevisionBox &model, int value);
    void nameLeft();
    // Closes the window from code: no question, the edits dropped.
    void closeFromCode();
    // The member-row code's view of one of the two grids.
    aoi::MemberGrid memberGrid(platform::FlexGrid &grid);
    void editMenu(const QString &state);

    Simulator &m_sim;
    DefinitionEditor m_editor;
    DefinitionWindowHooks m_hooks;
    int m_filling = 0;
    bool m_closingFromCode = false;
    bool m_checkingName = false;
    // Set by a press on a member row's picture, cleared by the click after
    // it: only such a click opens or closes the row.
    bool m_plusMinusClick = false;
    // Defaults typed into Local Tags member rows closed before Apply.
    aoi::ClosedMemberDefaults m_closedDefaults;
    // Set while a refused tab switch selects its tab back.
    bool m_keepingTab = false;
    GridEditingState m_gridState;
    std::unique_ptr<MemberGridController> m_parGrid;
    std::unique_ptr<MemberGridController> m_ltGrid;
    std::unique_ptr<CellEditorController> m_cellEditors;
    DefinitionEditorWidgets *m_editorWidgets = nullptr;
    std::unique_ptr<DefinitionGridCommands> m_commands;
};

// The loaded definition window (created on first use), shown over owner
// with the definition of AOIDefns row. hooks are what the owner offers.
frmAOID &showAOIDefinition(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, std::size_t row,
                           const DefinitionWindowHooks &hooks);
// The same for a definition named name (exact spelling); nullptr when the
// project has no such definition.
frmAOID *openAOIDefinition(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, const QString &name,
                           const DefinitionWindowHooks &hooks);
// A member was created in the tables from outside the window: a loaded
// definition window loads the definition it shows again, asking first
// about unapplied edits (Cancel keeps them on display). False when no
// window was loaded or it kept its definition.
bool reloadAOIDefinition(platform::FormRegistry &forms);

} // namespace varnholt::aoi
