#pragma once
// The Search menu and the search box, as logic: what the work area shows
// decides what each item works on (the tags of a tag view, an Add-On
// Instruction view's tags, or the routines), the Go To dialog's and the
// Cross Reference pane's starting state, the search step the box, the menu
// and the toolbar run, and the selection of a line of the Results window.
// The window reaches the dialogs through SearchMenuHost.

#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/searchmenu/routinefind.h"
#include "simulator/state/organizertree.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace varnholt {

class Simulator;

// What the work area shows, as the search commands read it.
struct SearchViews {
    bool etVisible = false;    // Edit Tags
    bool fvVisible = false;    // Monitor Tags
    bool aoiEtOpen = false;    // an Add-On Instruction edit view is loaded, shown or not
    bool aoiFvOpen = false;    // an Add-On Instruction monitor view is loaded
    bool aoiVisible = false;   // an open Add-On Instruction view is visible
    bool ladderVisible = false;
    bool operandTextHighlight = false;
};

enum class SearchTarget { Tags, Routines };
enum class SearchRan { None, Tags, Routines };
enum class Direction { Down, Up };

// The version of the find and replace dialogs the Find and Replace items open.
SearchTarget findDialogTarget(const SearchViews &views);
// What the search step searches.
SearchTarget searchStepTarget(const SearchViews &views);

// What Go To starts from: each view's current grid tag (column 1), the
// operand entry box, and the ladder's routine and rung.
struct GoToSources {
    QString aoiEtGridTag;
    QString aoiFvGridTag;
    QString etGridTag;
    QString fvGridTag;
    QString txtLabel;
    QString latestRout;
    int rungSel = -1;
};
struct SearchGoTo {
    editor::GoToRequest request;
    bool tagForm = false;
    bool operator==(const SearchGoTo &) const = default;
};
inline constexpr const char *kGoToTagCaption = "Set row selection on tag:";
inline constexpr const char *kGoToRungCaption = "Place caret on rung:";
// nullopt: neither a tag view, an Add-On Instruction view nor the ladder shows.
std::optional<SearchGoTo> goToStart(const SearchViews &views, const GoToSources &sources);

// The Cross Reference item. What the pane is asked to show: TypeToShow (0
// Tag, 1 Data Type, 2 Routine, 3 Program, 5 Add-On Instruction, 6 Task,
// 7 Module), the name and, when set, the scope box's new text.
struct CrossRefNode {
    OrgKind kind = OrgKind::Skeleton;
    QString text;
    QString owner;     // a routine's program, an Add-On Instruction routine's instruction
    QString parentKey; // a data type's category
};
struct CrossRefStart {
    std::optional<QString> ClickedOnName2; // the name stored (nullopt: left as it was)
    std::optional<int> TypeToShow;         // nullopt: left as it was
    std::optional<QString> scope;          // nullopt: the scope box stays
    bool show = false;                     // rebuild and show the pane
    QString refusal;                       // without show: why a node gives nothing to show
    bool operator==(const CrossRefStart &) const = default;
};
struct ClickedTags {
    QString fv;    // shared by Edit Tags and Monitor Tags
    QString aoiFv;
    QString aoiEt;
};
CrossRefStart crossRefStart(const SearchViews &views, const std::optional<CrossRefNode> &node,
                            const ClickedTags &clicked);

// The Results window's line to select after a search step (nullopt: the
// selection stays). A routine hit is looked for below its own routine's header.
std::optional<int> SelectRoutineResult(const QStringList &lines, const QString &latestProg, const QString &latestRout,
                                       int rungSel, const QString &currentInstr);
std::optional<int> SelectTagResult(const QStringList &lines, const QString &scope, const QString &txtSearch);

// The windows the menu and the search step reach.
class SearchMenuHost {
public:
    virtual ~SearchMenuHost() = default;
    virtual bool organizerVisible() const = 0;
    virtual SearchViews views() const = 0;
    virtual RoutineFindView &routineView() = 0;
    // The Find in Tags dialog's search over the tag view shown (it adds its
    // text to the history); the dialog stays hidden.
    virtual void FindNextTag(const QString &text, Direction direction) = 0;
    virtual void focusSearchBox() = 0;
    virtual void showFindDialog(SearchTarget target, bool replace) = 0;
    virtual GoToSources goToSources() const = 0;
    virtual void showGoTo(const SearchGoTo &start) = 0;
    virtual void showBrowseLogic() = 0;
    virtual std::optional<CrossRefNode> selectedNode() const = 0;
    virtual ClickedTags clickedTags() const = 0;
    virtual void showCrossRef(const CrossRefStart &start) = 0;
    // The Results window: its lines while it is visible (nullopt: not visible).
    virtual std::optional<QStringList> resultLines() const = 0;
    virtual void selectResultLine(int line) = 0;
    virtual QString scopeText() const = 0;
    virtual QString tagSearchText() const = 0; // the in-grid search box of the view shown
    virtual QString currentInstr() const = 0;
    // The text the Find in Tags dialog opens with, when a search needs it
    // and the dialog has never been opened (it loads hidden).
    virtual QString findTagFirstText() { return {}; }
    // The same for the Find in Routines dialog: the text it holds while it
    // is loaded, else the one it takes when it loads (hidden).
    virtual QString findRoutFirstText() { return {}; }
};

// One search with the search box's text in the tags shown or the routines.
SearchRan FindFromSearchBox(Simulator &sim, SearchMenuHost &host, Direction direction);

// The Search menu's items 0 to 11 (separators and unknown items do nothing;
// everything does nothing while the organizer is hidden).
void mnu_Search(Simulator &sim, SearchMenuHost &host, int index);

// The menu's captions and shortcuts, index by index ("-": a separator).
struct SearchItem {
    int index;
    const char *caption;
    const char *shortcut;
};
const std::vector<SearchItem> &searchItems();

} // namespace varnholt
