#pragma once
// The main window's side of the Search menu, the toolbar's search box and
// Browse Logic: it reads what the window shows and opens the windows the
// items ask for. The decisions are in searchmenu.h and browselogic.h. What
// it asks of the main window and of the other panes' wiring goes through
// SearchWiringHost.

#include "simulator/editing/windows/browselogic/frmbrows.h"
#include "simulator/editing/windows/findwindows/finddialog.h"
#include "simulator/editing/windows/findwindows/frmfinda.h"
#include "simulator/editing/searchmenu/searchmenu.h"
#include "simulator/ladder/search/findall/tagsearch.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

class QComboBox;
class QMainWindow;
class QMenu;

namespace platform {
class StatusBar;
} // namespace platform

namespace varnholt {

class DockedTagView;
class LadderView;
class MonitorTagsView;
class OrganizerTree;
class Simulator;
class frmAOIet;
class frmAOIfv;
namespace aoiedit {
struct EditSession;
}
namespace aoimonitor {
struct MonitorSession;
}
namespace editor {
struct GoToRequest;
}

// What the search wiring asks of the window it sits in: the window's own
// parts, the organizer, the tag views, the Add-On Instruction views and the
// Cross Reference pane. The main window implements it; the wiring owns the
// host it is given.
class SearchWiringHost {
public:
    virtual ~SearchWiringHost() = default;

    // The window: its menu bar and standard toolbar, the parent of the
    // windows the wiring opens, and its close path (Escape in the box).
    virtual QMainWindow &mainWindow() = 0;
    virtual platform::StatusBar &mainStatusBar() = 0;
    virtual LadderView &ladderView() = 0;
    virtual void setHourglass(bool on) = 0;

    // The routine of a program opened in the ladder view.
    virtual void openRoutine(const QString &program, const QString &routine) = 0;
    // The organizer's open of the routine the search names (LatestRout).
    virtual void OpenRout() = 0;
    // Selects a found rung or element as a click on it would, the ladder
    // scrolled to it when it stands out of view (rung -1: the last rung;
    // elem 0: the rung itself).
    virtual void MouseUpTheSel(int rung, int elem) = 0;

    // The organizer pane: whether it shows, its nodes, and the model index
    // of the node selected and of the node last clicked (-1: none).
    virtual bool organizerVisible() const = 0;
    virtual const OrganizerTree &organizerModel() const = 0;
    virtual int organizerSelectedIndex() const = 0;
    virtual int organizerClickedIndex() const = 0;

    // The two tag views of the work area.
    virtual bool editTagsShown() const = 0;
    virtual bool monitorShown() const = 0;
    virtual DockedTagView *editTagsView() const = 0; // null: none docked yet
    virtual MonitorTagsView &fv() = 0;
    // The work area's switch to the Edit Tags view.
    virtual void EditTagsClick() = 0;
    // The Edit Tags view of a scope, the scope box naming it.
    virtual void showEditTagsOf(const QString &scope) = 0;
    // A rename carried into the alias table.
    virtual void ReplaceAlias(const QString &oldName, const QString &newName) = 0;

    // An Add-On Instruction's Edit Tags tab and monitor view: loaded, on
    // view, the pane (null while not loaded) and what the view shows.
    virtual bool aoiEditOpen() const = 0;
    virtual bool aoiEditShown() const = 0;
    virtual frmAOIet *aoiEditPane() const = 0;
    virtual const aoiedit::EditSession &aoiEditSession() = 0;
    // The instruction's Edit Tags tab opened over the ladder by the walk of
    // the tag search (leftMonitorTags: the walk left the Monitor Tags grid),
    // and a hit shown in its grid.
    virtual void openAOIEdit(const QString &name, bool leftMonitorTags) = 0;
    virtual void aoiEditHitShown() = 0;
    virtual bool aoiMonitorOpen() const = 0;
    virtual bool aoiMonitorShown() const = 0;
    virtual frmAOIfv *aoiMonitorPane() const = 0;
    virtual const aoimonitor::MonitorSession &aoiMonitorSession() = 0;

    // The Go To dialog (aoiToUse: the instruction whose view it starts
    // over, empty for none) and the Cross Reference pane.
    virtual void showGoToDialog(const editor::GoToRequest &request, const QString &aoiToUse) = 0;
    virtual void showCrossRefPane(const CrossRefStart &start) = 0;
    // The Cross Reference pane closed, when loaded: what lay under it shows.
    virtual void closeCrossRefPane() = 0;
};

class SearchWiring : public QObject,
                     public SearchMenuHost,
                     public RoutineFindView,
                     public BrowseLogicHost,
                     public FindDialogHost,
                     public TagSearchHost {
    Q_OBJECT
public:
    // Builds the Search menu after the window's last menu and the search box
    // Combo5 on the standard toolbar; a child of the host's window.
    SearchWiring(Simulator &sim, std::unique_ptr<SearchWiringHost> host);

    QMenu &menu() { return *m_menu; }
    QComboBox &searchBox() { return *m_combo; }
    // Shows Browse Logic (made on first use) with the node of routine of
    // program selected; an empty program selects nothing.
    frmBrows &showBrowseLogic(const QString &program, const QString &routine);
    // The organizer's Browse Logic items: the node clicked is selected.
    void showBrowseLogicForNode();
    frmBrows *browseLogic() const { return m_browse; }
    // Closes Browse Logic, the Results window and the find and replace
    // dialogs: each lists or searches the project of the moment, and left
    // open after a close or an open it would go on showing (and opening)
    // the routines of a project that is gone.
    void closeWindows();

    // SearchMenuHost
    bool organizerVisible() const override;
    SearchViews views() const override;
    RoutineFindView &routineView() override { return *this; }
    void FindNextTag(const QString &text, Direction direction) override;
    void focusSearchBox() override;
    void showFindDialog(SearchTarget target, bool replace) override;
    GoToSources goToSources() const override;
    void showGoTo(const SearchGoTo &start) override;
    void showBrowseLogic() override { showBrowseLogic({}, {}); }
    std::optional<CrossRefNode> selectedNode() const override;
    ClickedTags clickedTags() const override;
    void showCrossRef(const CrossRefStart &start) override;
    std::optional<QStringList> resultLines() const override;
    void selectResultLine(int line) override;
    QString scopeText() const override;
    QString tagSearchText() const override;
    QString currentInstr() const override;
    QString findTagFirstText() override;
    QString findRoutFirstText() override;

    // RoutineFindView
    void OpenRout() override;
    void ClearSelMarks() override;
    void ClearParam() override;
    void ShowParamSel(int rung, int elem) override;
    void showStatusText(const QString &text) override;
    void clearSearchNotice() override;

    // BrowseLogicHost
    void openRoutine(const QString &program, const QString &routine) override;
    void MouseUpTheSel(int rung, int elem) override;

    // Runs item index of the menu with the box's text.
    void run(int index);
    // The operand the ladder's selection highlights (empty: none), which
    // Go To starts from.
    QString highlightedOperand() const;

    // The Results window (null while closed) and Find All into it: over the
    // tags, or over the routines with the text as it stands (the ladder's
    // operand menus) and Match Whole Word of the routine dialog shown.
    frmFindA *results() const { return m_results; }
    void findAllTags(const QString &text);
    void findAllRoutines(const QString &text);
    // The toolbar's Find All: the search box's text (empty: the last text
    // again), over the tags when a tag view is shown, else the routines.
    void toolbarFindAll();
    // The toolbar's Find Next and Find Previous: the search step on the
    // box's text, as Enter in the box.
    void toolbarFind(Direction direction);
    // A find or replace dialog, loaded on first use (hidden).
    FindReplaceDialog &dialog(FindDialogKind kind);
    FindReplaceDialog *loadedDialog(FindDialogKind kind) const { return m_dialogs[std::size_t(kind)]; }

    // FindDialogHost
    PrefillSources prefillSources() const override;
    // The ladder's selected operand (SelectedPar); empty when no box line is selected.
    QString selectedOperand() const;
    SearchState &searchState() override;
    void findNext(FindDialogKind kind, const DialogValues &values) override;
    void findAll(FindDialogKind kind, const QString &text) override;
    void replace(FindDialogKind kind, const DialogValues &values) override;
    void replaceAll(FindDialogKind kind, const DialogValues &values) override;
    void switchToReplace(FindDialogKind from, const QString &text) override;
    void dialogClosed(FindDialogKind kind) override;

    // TagSearchHost
    SearchableTagGrid *gridOnView() override;
    QStringList aoiNames() const override;
    QString aoiOnView() const override;
    void openAOI(const QString &name, bool fromMonitor) override;
    void closeTagViews() override;
    void showEditTags() override;
    void clearStatusText() override;
    QString scopeOfView() const override;
    void ReplaceAlias(const QString &oldName, const QString &newName) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    void buildBox();
    // The box's list follows the history's: new lines appended, never removed.
    void syncBox();

    Simulator &m_sim;
    std::unique_ptr<SearchWiringHost> m_host;
    QMenu *m_menu = nullptr;
    QComboBox *m_combo = nullptr;
    QObject *m_boxEdit = nullptr; // the box's text field, whose keys are watched
    QPointer<frmBrows> m_browse;
    QPointer<frmFindA> m_results;
    std::array<QPointer<FindReplaceDialog>, 4> m_dialogs;
    QString m_tagHitText; // the cell the last tag search showed, for Next Result
    // The open Add-On Instruction view's grid as the tag search sees it;
    // made again for each window loaded (the views are made anew at every
    // load), so it never outlives the grid it reads.
    std::unique_ptr<SearchableTagGrid> m_aoiGrid;
    QPointer<QWidget> m_aoiGridPane;

    frmFindA &showResults();
    void showResultLines(const std::optional<QStringList> &lines);
    RoutineFindSettings routineSettings(const DialogValues &values) const;
    void runTagSearch(const QString &text);
    SearchableTagGrid *aoiGridOnView();
};

} // namespace varnholt
