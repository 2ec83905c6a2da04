#pragma once
// The simulator's main window. It draws and routes input; the start-up
// sequence and the project lifecycle live in logic it calls
// (simulator/files/lifecycle), which reaches the window through LifecycleView and
// StartUpWindow.
//
// This window holds what start-up and the lifecycle show: the controller
// status panel, the controller grid, the status bar, the recent items of the
// File menu, the one-second viewer timer, the organizer pane and the ladder
// view with its tab strip. The tag panes arrive with their areas.
//
// Only the window's own files (those that write its members) and the
// program's wiring know this class. Everything it builds or opens reaches it
// through an interface it implements: MainWindowAccess and TagViewsOnView
// (the helpers), WorkAreaPanes (the work area's side), TagRowWindows (the
// tag views' row menus), LifecycleView, StartUpWindow, RoutineWindow,
// FileMenuView and LadderViews (the logic).

#include "platform/forms/formregistry.h"
#include "simulator/process/windows/iopanelwindow/iopanelwindow.h"
#include "simulator/ladder/model/laddermodel.h"
#include "simulator/ladder/model/ladderviews.h"
#include "simulator/files/lifecycle/lifecycleservices.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/state/windows/windowkit/featureregistry.h"
#include "simulator/app/mainwindow/filecommands.h"
#include "simulator/app/mainwindow/mainlayout.h"
#include "simulator/app/mainwindow/mainwindowaccess.h"
#include "simulator/app/mainwindow/workareapanes.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"
#include "simulator/editing/windows/monitortags/tagrowwindows.h"
#include "simulator/app/organizer/newcontroller.h"
#include "simulator/app/organizer/openrout.h"
#include "simulator/app/organizer/printcommands.h"

#include "platform/controls/imagelist.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QScrollBar;

namespace platform {
class FlexGrid;
class StatusBar;
class TabStrip;
class Toolbar;
class TickTimer;
struct KeyMessage;
struct WheelMessage;
} // namespace platform

namespace varnholt {

class Simulator;
class CPTEditorNewTags;
class LadderView;
class LadderKeysView;
class ProjectLifecycle;
class ControllerStatusPanel;
class frmCOTree;
struct OrganizerWiring;
namespace aoi {
struct MemberDialogHooks;
}
class OrganizerWindowHooks;
class OrganizerCommands;
class PaletteBar;
class SearchWiring;
namespace editor {
class LadderCommandHooks;
}
class MonitorTagsView;
class LifecycleController;
class MainMenus;
class WorkArea;
class CrossRefWiring;
class MainCrossRef;
class AOIMonitorWiring;
class AOIEditWiring;
class AOIMonitorHostAdapter;
class AOIEditHostAdapter;
struct WorkAreaFace;
struct WorkAreaViews;
class WorkAreaWindow;
class ScopeDropDown;
class EditMenuWindow;

// The window is also the ladder model's side of the windows
// (Simulator::Routines.Views while it lives): splits and redraws go to the
// ladder view.
class frmVarnholt : public QMainWindow, public LifecycleView, public StartUpWindow, public LadderViews, public RoutineWindow,
                    public FileMenuView, public MainWindowAccess, public WorkAreaPanes, public TagRowWindows,
                    public FeatureWindow {
    Q_OBJECT
public:
    explicit frmVarnholt(Simulator &sim, QWidget *parent = nullptr);
    ~frmVarnholt() override;

    // LadderViews
    void SplitInstr(int prog, int rout, int rung, int elem) override;
    void DrawLadder() override; // also MainWindowAccess
    void SelectAtPoint(double x, double y) override;
    void SelectShown(int rung, int elem, bool onWire) override;
    void SelectBoxLine(int rung, int elem, int line) override;
    void ModeChosen() override;
    void ShowRunRoutine() override;
    void RefillOrganizer() override;
    void ShowMonitorTags() override;

    // The lifecycle the window's commands and timer go to.
    void attach(ProjectLifecycle &lifecycle) { m_lifecycle = &lifecycle; }
    // The File menu's commands (also the toolbar's and the close request's).
    void attach(FileCommands &commands) { m_fileCommands = &commands; }
    // The controller whose I/O panel and world the organizer's fill reloads.
    void attach(LifecycleController &controller) { m_controller = &controller; }
    // Notices a running world that the student closed from its own window
    // (true when one was); asked once a second and on a left-button move.
    void setWorldClosedCheck(std::function<bool()> check) { m_worldClosedCheck = std::move(check); }
    // The analysis graph windows as the toolbar's Print sees them. They call
    // updateToolbarPrint when one of them is shown or hidden.
    void setGraphWindowPrint(printing::GraphWindowPrint graphs);
    // The toolbar's Print is enabled while a project is open and it has
    // something to print: a graph window in front, or a listing for the
    // organizer node it would print under the view shown.
    void updateToolbarPrint();

    // "  Varnholt" without a project, "  Varnholt  -  <name> in <file>" with one.
    static QString captionFor(const QString &projectName, const QString &projFileName);
    void updateCaption();

    platform::FormRegistry &forms() override { return m_forms; }
    // What the features registered: their commands, menu items and openers.
    FeatureTable &features() { return m_features; }
    // What each feature's registration receives (the program runs them).
    FeatureContext &featureContext() { return *m_featureContext; }
    // FeatureWindow (expandWholeOrganizer and setHourglass below)
    void refillOrganizer() override { FillTreeView(); }
    void emptyOrganizer() override { LoadTreeView(); }
    void openPickedRoutine() override;
    void focusLadder() override;
    void redrawLadder() override;
    void reselectLadderStart() override;
    void showInstructionViewsAgain(const QString &aoi) override { showAOIViewsAgain(aoi); }
    void reloadInstructionDefinition() override;
    void showInstructionCrossReference(const QString &aoi) override;
    void showMemberCrossReference(const QString &aoi, const QString &member) override;
    void showMemberGoTo(const QString &aoi, const QString &member) override;
    void definitionEditorFocused(AOIEditorTarget &target, const QString &context) override;
    void definitionEditorClosed() override;
    void definitionEditorGone() override;
    void dataTypeEditorFocused(EditorTarget &members, const QString &state) override;
    void dataTypeEditorClosed() override;
    void dataTypeEditorCellMenu(bool cutCopy, bool paste) override;
    // FeatureWindow: what the analog module dialogs drive.
    IOPanel &ioRackPanel() override { return ioPanel(); }
    platform::FlexGrid &controllerGrid() { return *m_grid; }
    // The one status bar: start-up gives it "LHSPanel" and "RHSPanel", every
    // drawing of the ladder its five panels.
    platform::StatusBar &mainStatusBar() override { return *m_statusBar; }
    ControllerStatusPanel &statusPanel() override { return *m_status; }
    platform::TickTimer &timerEnd() { return *m_timerEnd; }
    QMenu &fileMenu() { return *m_fileMenu; }
    // The ladder view in the work area (picLadHold).
    LadderView &ladderView() override { return *m_ladderView; }
    // The instruction palette above the ladder.
    PaletteBar &palette() { return *m_palette; }
    // The windows the ladder's context menus reach from here.
    editor::LadderCommandHooks *ladderHooks() override { return m_ladderHooks.get(); }
    frmCOTree &organizer() override { return *m_organizer; }
    OrganizerCommands &organizerCommands() override;
    // The Search menu, the toolbar's search box and Browse Logic.
    SearchWiring &search() override { return *m_search; }
    // The Cross Reference pane and the Go To dialog, from every opener.
    CrossRefWiring &crossRef() override;
    AOIMonitorWiring &aoiMonitor() override { return *m_aoiMonitor; }
    AOIEditWiring &aoiEdit() override { return *m_aoiEdit; }
    // The organizer's window side: its dialogs and follow-ups.
    OrganizerWindowHooks &organizerHooks() override;
    platform::TabStrip &ladderTabs() { return *m_ladderTabs; }
    platform::TabStrip &tagTabs() { return *m_tagTabs; }
    // The Monitor Tags view docked in the work area (hidden until shown).
    MonitorTagsView &fv() override;
    // The Edit Tags view, docked by its area (not owned; null: none yet).
    void setEditTagsView(DockedTagView *et);

    // The layout pass, run on every size change: bands, work area, tab
    // strips, controller grid and status bar follow the window's size and
    // the work area's mode; the organizer is laid out again when the size
    // changed. Docked panes stay loaded.
    void Form_Resize();
    // The work area shows the Edit Tags or the Monitor Tags view.
    void ResizeET();
    void ResizeFV();
    const LayoutResult &layout() const { return m_layout; }
    bool ETVisible = false;
    bool FVVisible = false;
    bool editTagsShown() const override { return ETVisible; }
    bool monitorShown() const override { return FVVisible; }
    QMainWindow &mainWindow() override { return *this; }
    RoutineWindow &routineWindow() override { return *this; }
    QMenu &editMenu() override { return *m_editMenu; }
    // The Edit menu's and the Edit Ladder Element submenu's commands.
    EditMenuWindow &editCommands() override { return *m_editCommands; }
    platform::Toolbar &mainToolbar() { return *m_toolbar; }
    // The File menu's item by its index (0 New ... 16, recent items, Exit).
    QAction *fileItem(int index) const;
    // The File menu's keys (New, Open, Save) on a window of the program's
    // own, such as the I/O panel.
    void passFileKeys(QWidget &window);

    // Opens routine of program (names as the program table spells them).
    void openRoutine(const QString &program, const QString &routine) override;

    // RoutineWindow
    void showLadderMode(const QString &tabCaption) override;
    void showDataContext(int aoiRow) override;
    void setEditMenu(const QStringList &items) override;
    void drawRoutine() override;
    void closeLadderPanes() override;
    void selectTopLeft() override;
    void pushIOPanelInputs() override;
    // Where the ladder's vertical scroll bar stands on the screen, shown or
    // not: the place a world or the I/O panel leaves free where it opens, so
    // the student can still scroll the rungs.
    QList<QRect> ladderScrollBarOnScreen();
    // The I/O rack panel of world 1 and its window, made on first use and
    // kept while this window lives; the panel window is owned by this one.
    IOPanel &ioPanel();
    IOPanelHost &ioPanelHost();
    // What the panel's activation asks of the work area: a tag view shown,
    // the cross reference pane loaded.
    WorkAreaViews ioPanelWorkArea();

    // StartUpWindow
    void runStep(StartStep step) override;
    void showStartUpNotice(const QString &notice) override;

    // What the scan could not do as written (or what its start found: an
    // operand that names no tag), told in the status line as the newest
    // message; empty: that failure is over and its notice goes.
    void showRunFailure(const QString &text);
    QString runFailure() const { return m_runFailure; }

    // LifecycleView
    QWidget *ownerWindow() override { return this; }
    [[nodiscard]] bool closeEditorsAsking() override;
    void setHourglass(bool on) override; // also MainWindowAccess and FeatureWindow
    void enableProjectCommands() override;
    void enableFileCommands() override;
    void UnloadAllForms() override;
    void showControllerGrid() override;
    // The controller's Major Fault field, where the pane shows the
    // controller (Simulator::Scan.MajorFault).
    void showMajorFault();
    // The controller list below the organizer, when it shows, takes the
    // project's controller description.
    void showControllerDescription();
    void showStatusReady() override;
    void projectSaved(const QString &path) override;
    void showProjectFile() override;
    // "Saved <full path>" in the status line: every file a command wrote.
    void fileSaved(const QString &path);
    [[nodiscard]] static QString savedText(const QString &path);
    void forgetProjectNotices() override;
    void showOpenProgress(const QString &step) override;
    void keepAnswering() override; // also FileMenuView
    void showRecentMenu() override;
    void showForceLamps() override;
    void updateCaption(const QString &caption) override;
    void restoreIfMinimised() override;
    void hideLadder() override;
    void clearProjectView() override;
    void resetPalette() override;
    void bringIOPanelToFront() override; // also MainWindowAccess
    void closePIDWindows() override;
    void exitProgram() override;
    void setViewerTimer(bool enabled) override;
    void LoadTreeView() override;
    void FillTreeView() override;
    // Every node of the organizer tree open (after a scan-mode routine of
    // an instruction is added or deleted).
    void expandWholeOrganizer() override;
    // What the member dialogs ask: the instruction's views shown again.
    [[nodiscard]] aoi::MemberDialogHooks aoiMemberHooks();
    // The shown monitor view of an instruction's members shows aoi again.
    void showAOIViewsAgain(const QString &aoi);
    // TagRowWindows: the tag rows' quick trend, data type editor and
    // definition window (the registered openers).
    void showQuickTrend(const QString &tag, const QString &scope) override;
    void openDataTypeEditor(const QString &type) override;
    void openDefinitionEditor(const QString &name) override;
    void openMainRoutine(const QString &program, const QString &routine) override;
    void keepLadderLayout(bool keep) override;

    // FileMenuView and LifecycleView (setViewerTimer above)
    void showNoProject() override;
    void quitProgram() override;
    void hideIOMap() override;
    void showNewController() override;

    // The lifecycle attached (null before attach).
    ProjectLifecycle *lifecycle() override { return m_lifecycle; }
    // The Edit Tags view docked (null: none yet).
    DockedTagView *editTagsView() const override { return m_et; }
    // Logic, Communications, Tools, I/O Worlds, I/O Map and Help, the File
    // menu's component submenus and the I/O map picture.
    MainMenus &mainMenus() override { return *m_menus; }

    // The controller button of the status frame: Controller Properties.
    QPushButton &cmdPLC() { return *m_cmdPLC; }
    void showControllerProperties() override;
    // The toolbar's language box and button, and the path frame's picture.
    QComboBox &languageBox() { return *m_languageBox; }
    QToolButton &cmdLang() { return *m_cmdLang; }
    QFrame &pathFrame() { return *m_pathFrame; }
    QToolButton &imgSELPath() { return *m_imgSELPath; }
    void cmdLangClick();
    void imgSELPathClick();

    // The work area's mode (ladder or a tag view): every switch goes through it.
    WorkArea &workArea() override;
    // The scope row above the tag views and its buttons.
    QLineEdit &txtScope() { return *m_txtScope; }
    QLabel &picShow() { return *m_picShow; }
    QToolButton &picScope() { return *m_picScope; }
    QPushButton &cmdShow() { return *m_cmdShow; }
    void picScopeClick();
    void cmdShowClick();
    // The scope drop-down while it is open (null otherwise).
    ScopeDropDown *scopeDropDown() const;
    void closeScopeDropDown() override;
    // The tag filter's summary beside "Sh&ow"; the grid on view rebuilt.
    void showFilterSummary(const QString &text) override;
    void refreshVisibleTagGrid() override;
    // The organizer's Monitor Tags / Edit Tags: the scope box takes the
    // text the organizer chose for the scope.
    void showTagViewFromOrganizer(bool edit);
    void showEditTagsOf(const QString &scope, bool carryTag) override;
    void showMonitorTagsOf(const QString &scope, bool carryTag) override;
    void nameInstructionScope(const QString &aoi) override;
    [[nodiscard]] QString scopeBoxText() const override;
    // The ladder operand menus' Monitor: the tag in its own scope.
    void monitorFromLadder(const QString &operand);
    // A cross reference row's Edit Tag: the tag's base in its own scope in
    // the Edit Tags view, its row current.
    void editFromCrossRef(const QString &operand);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The window made active: the ladder takes the keys when it is on view.
    void changeEvent(QEvent *event) override;
    // A pane or tag view lies over the ladder area.
    [[nodiscard]] bool ladderCovered() const;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void installLadderKeys();
    void installCrossRefOpeners();
    // The windows the organizer's node commands open (the features' by the
    // registry, the tag views, Browse Logic, the module windows).
    void installOrganizerOpeners();
    void installPIDWindows();
    void buildPanes();
    void applyLayout();
    // The keys go to the ladder (or its open entry box) while it is the
    // view on display; under a pane or a tag view they stay where they are.
    void focusLadderOnDisplay();
    void showTagMode();
    void hideTagViews();
    // The ladder's tab caption for the routine on view and its program, as
    // they are named now.
    void showRoutineOnViewInTab();
    // The ladder selection as it stands, taken before a redraw clears the
    // marks of which part of an instruction was selected; reselect()
    // selects it again on the redrawn ladder.
    [[nodiscard]] SelectionToRestore selectionToRestore() const;
    void reselect(const SelectionToRestore &sel);
    QRect toClient(const QRect &r) const;
    FrameMetrics frameMetrics() const;
    QSize outerSize() const;
    // The toolbar's Print: what it prints follows the window in front and
    // the organizer node last clicked.
    void printFromToolbar();
    std::optional<NodeTarget> toolbarNode() const;
    void setToolbarPrint(bool open);
    void buildToolbar();
    // The Edit item a toolbar button runs (Cut, Copy, Paste, Undo, Redo), or -1.
    static int editItemOfButton(const QString &key);
    void buildSideButtons();
    void showProjectCommands(bool open);
    void checkWorldClosed();
    // A control of the docked Edit Tags or Monitor Tags view or of the
    // organizer pane, which answer Escape themselves.
    bool handlesItsOwnEscape(const QWidget *receiver) const;
    // A text box, combo box or spin box outside the ladder view: its keys
    // are its own, never the ladder's navigation.
    bool typesTextOutsideLadder(const QWidget *receiver) const;
    // Whether receiver is the organizer pane or one of its controls.
    bool inOrganizer(const QWidget *receiver) const;
    // Whether the control lies in the shown Edit Tags or Monitor Tags view.
    bool inDockedTagView(const QWidget *receiver) const;
    // A key a menu shows beside an item: the item of the ladder selection's
    // menu, of the tag row's menu or of the Edit menu that shows it runs, as
    // chosen there. True when the key was a menu's (it is then swallowed).
    bool runMenuKey(const platform::KeyMessage &message);
    // A key the row menu of the docked tag view holding receiver shows: the
    // view's, before any main menu's shortcut of the same key.
    bool tagViewShowsKey(const QWidget *receiver, const QString &key) const;
    // Whether the key goes to the organizer: its tree has the keys and the
    // clicked node's menu shows the key beside one of its items.
    bool organizerShowsKey(const QWidget *receiver, const QString &key) const;
    void installTagViewKeysFirst();
    void routeWheel(const platform::WheelMessage &message);
    void buildScopeRow();
    QList<QWidget *> scopeRow() const;
    // WorkAreaPanes: the face of the work area's mode, and the Edit Ladder
    // Element submenu (mnuEditLadLE), made on first use.
    void applyWorkFace(const WorkAreaFace &face) override;
    QMenu *editLadderElementMenu() override;

    // The layout's positions count the toolbar band from the client area's top.
    static constexpr int kToolbarBand = 28;

    Simulator &m_sim;
    ProjectLifecycle *m_lifecycle = nullptr;
    LifecycleController *m_controller = nullptr;
    QWidget *m_central = nullptr;
    QPushButton *m_cmdPLC = nullptr;
    std::unique_ptr<NewControllerSteps> m_newSteps;
    QLabel *m_topBar = nullptr;
    QLabel *m_leftBar = nullptr;
    QLabel *m_botBar = nullptr;
    // Over the empty work area while no project is open: the ways to begin.
    QLabel *m_firstSteps = nullptr;
    platform::TabStrip *m_tagTabs = nullptr;
    MonitorTagsView *m_fv = nullptr;
    std::unique_ptr<DockedTagView> m_fvPane;
    DockedTagView *m_et = nullptr;
    LayoutMemory m_layoutMemory;
    LayoutResult m_layout;
    bool m_inResize = false;
    bool m_resizeHeld = false; // a resize answered during an open, followed after it
    // Follows the held resize once the window is no longer answered from inside an open.
    void followHeldResize();
    platform::FormRegistry m_forms;
    // A tag New Tag creates while the expression editor (one of m_forms) is
    // open joins its expression.
    std::unique_ptr<CPTEditorNewTags> m_cptNewTags;
    ControllerStatusPanel *m_status = nullptr;
    frmCOTree *m_organizer = nullptr;
    platform::TabStrip *m_ladderTabs = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_editLadLE = nullptr;
    std::unique_ptr<EditMenuWindow> m_editCommands;
    platform::Toolbar *m_toolbar = nullptr;
    platform::ImageList m_toolbarImages;
    FileCommands *m_fileCommands = nullptr;
    std::function<bool()> m_worldClosedCheck;
    // The exit path has begun: the close request asks nothing more.
    bool m_exiting = false;
    LadderView *m_ladderView = nullptr;
    LadderKeysView *m_ladderKeys = nullptr; // the ladder's keys and rung comment panel
    std::unique_ptr<editor::LadderCommandHooks> m_ladderHooks;
    PaletteBar *m_palette = nullptr;
    platform::FlexGrid *m_grid = nullptr;
    platform::StatusBar *m_statusBar = nullptr;
    QString m_statusReadyText; // what showStatusReady put in the status line
    QString m_runFailure;      // what showRunFailure told, while its cause may stand
    platform::TickTimer *m_timerEnd = nullptr;
    QMenu *m_fileMenu = nullptr;
    bool m_hourglass = false;
    // The ladder model as the value engine reaches it (Simulator::Ladder)
    // while the window lives.
    LadderModel m_ladder{m_sim};
    EnginePanelTags m_ioTags{m_sim};
    std::unique_ptr<IOPanel> m_ioPanel;
    std::unique_ptr<IOPanelHost> m_ioPanelHost;
    // The organizer's node commands and the dialogs they open.
    std::unique_ptr<OrganizerWiring> m_organizerWiring;
    SearchWiring *m_search = nullptr; // a child of this window
    MainCrossRef *m_crossRef = nullptr; // a child of this window
    AOIMonitorWiring *m_aoiMonitor = nullptr; // a child of this window
    AOIEditWiring *m_aoiEdit = nullptr;       // a child of this window
    std::unique_ptr<AOIMonitorHostAdapter> m_aoiMonitorHost; // what m_aoiMonitor asks of this window
    std::unique_ptr<AOIEditHostAdapter> m_aoiEditHost;       // what m_aoiEdit asks of this window
    MainMenus *m_menus = nullptr;
    // The work area's mode and the scope row.
    std::unique_ptr<WorkAreaWindow> m_workHost;
    std::unique_ptr<WorkArea> m_workArea;
    QLabel *m_lblScope = nullptr;
    QLineEdit *m_txtScope = nullptr;
    QToolButton *m_picScope = nullptr;
    QLabel *m_picShow = nullptr;
    QPushButton *m_cmdShow = nullptr;
    // The scope box names an instruction, not the tag views' scope.
    bool m_scopeNamesInstruction = false;
    QPointer<ScopeDropDown> m_sdlg;
    QComboBox *m_languageBox = nullptr;
    QToolButton *m_cmdLang = nullptr;
    QFrame *m_pathFrame = nullptr;
    QToolButton *m_imgSELPath = nullptr;
    // What the features registered (the PID Setup windows, the trend
    // windows...): last, so their windows close before the panes go.
    FeatureTable m_features;
    std::unique_ptr<FeatureContext> m_featureContext;
};

// Sets the window's big and small icons from a program icon by name; with
// topOwner the topmost owner (the window its parents lead to) gets them first.
void SetFormIcon(QWidget &window, const QString &resourceName, bool topOwner);

} // namespace varnholt
