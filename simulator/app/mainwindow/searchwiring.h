#pragma once
// The main window's side of the Search menu, the toolbar's search box and
// Browse Logic: it reads what the window shows and opens the windows the
// items ask for. The decisions are in searchmenu.h and browselogic.h.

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
class QMenu;

namespace varnholt {

class MainWindowAccess;
class Simulator;

class SearchWiring : public QObject,
                     public SearchMenuHost,
                     public RoutineFindView,
                     public BrowseLogicHost,
                     public FindDialogHost,
                     public TagSearchHost {
    Q_OBJECT
public:
    // Builds the Search menu after the window's last menu and the search box
    // Combo5 on the standard toolbar.
    SearchWiring(Simulator &sim, MainWindowAccess &window);

    QMenu &menu() { return *m_menu; }
    QComboBox &searchBox() { return *m_combo; }
    // Shows Browse Logic (made on first use) with the node of routine of
    // program selected; an empty program selects nothing.
    frmBrows &showBrowseLogic(const QString &program, const QString &routine);
    // The organizer's Browse Logic items: the node clicked is selected.
    void showBrowseLogicForNode();
    frmBrows *browseLogic() const { return m_browse; }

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

    // RoutineFindView
    void OpenRout() override;
    void ClearSelMarks() override;
    void ClearParam() override;
    void ShowParamSel(int rung, int elem) override;
    void showStatusText(const QString &text) override;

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
    QStringList tagScopes() const override;
    QString scopeOnView() const override;
    void showScopeTags(const QString &scope) override;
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
    MainWindowAccess &m_window;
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
