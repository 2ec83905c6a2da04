#pragma once
// The main window's side of the Cross Reference pane and the Go To dialog:
// every opener (Search menu, ladder menus, tag row menus, organizer) hands
// its request here; the pane lies over the ladder area and is closed by
// opening a routine, showing a tag view, resizing or closing the project.

#include "simulator/editing/windows/crossrefwindow/frmcross.h"
#include "simulator/editing/windows/crossrefwindow/frmgoto.h"
#include "simulator/aoi/windows/aoimemberdialogs/memberdialogs.h"
#include "simulator/editing/searchmenu/searchmenu.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace platform {
class FlexGrid;
}

namespace varnholt {

class MainWindowAccess;
class Simulator;
struct OrgRequest;

class CrossRefWiring : public QObject, public CrossRefHost, public GoToHost {
    Q_OBJECT
public:
    CrossRefWiring(Simulator &sim, MainWindowAccess &window);

    // The Search menu's request: what it leaves unset keeps its last value.
    void showCrossRef(const CrossRefStart &start);
    // A request from another opener: type, name and scope.
    void showCrossRef(int typeToShow, const QString &name, const QString &scope);
    // The tag rows' Cross Reference: the tag in the scope shown.
    void showTagCrossRef(const QString &tag);
    // The ladder menus': an operand, the routine on view, or a module.
    void showLadderCrossRef(int typeToShow, const QString &name);
    // The organizer's Cross Reference of a node.
    void showNodeCrossRef(const OrgRequest &request);
    // The Add-On Instruction windows' Cross Reference of a parameter or
    // local tag: type Tag, in the instruction's scope.
    void showAOICrossRef(const QString &aoi, const QString &name);
    // Closes the pane (it goes at the next turn of the event loop) and
    // takes its caption suffix off the main window.
    void closeCrossRef();
    // The main window changed size: the pane follows the ladder area.
    void relayout();
    frmCross *pane() const { return m_pane; }
    // The ladder's Monitor of a tag: its row in its own scope (set by the window).
    std::function<void(const QString &)> monitorTag;

    // The Go To dialog, modal through the dialog provider.
    void showGoTo(const editor::GoToRequest &request, const QString &aoiToUse = {});
    // The tag rows' Go To: the tag with the tag destinations, "Tag" chosen.
    void showTagGoTo(const QString &tag);
    // The Add-On Instruction windows' Go To of a parameter or local tag,
    // AOIToUse set to the instruction: the monitor and edit views list the
    // tag destinations with "Properties", the definition window without.
    void showAOIGoTo(const QString &aoi, const QString &name, bool definitionWindow);

    // CrossRefHost
    bool openRoutine(const QString &program, const QString &routine) override;
    void MouseUpTheSel(int rung, int elem) override;
    void editTags(const QString &tag) override;
    void monitorTags(const QString &tag) override;
    void scopeChosen(const QString &scope) override { m_scope = scope; }
    void closeAOITagBrowser() override;
    QWidget *openAOITagBrowser(const QString &aoiName, const QPoint &topLeft) override;

    // GoToHost
    bool etVisible() const override;
    bool fvVisible() const override;
    bool ladderVisible() const override;
    void instrHelp() override;
    void showCrossRef(int typeToShow, const QString &name, const std::optional<QString> &scope) override;
    void tagProperties(const QString &tag) override;
    void routineProperties() override;
    int lastRung() const override;
    // The grid Go To searches: the definition window's parameters when it
    // shows, else an instruction's edit view, else its monitor view, else
    // the tag view on view.
    QStringList rowNames() const override;
    void selectRow(int index) override;
    bool aoiEditOpen() const override;
    bool aoiViewOpen() const override;
    void openAOIView(bool edit, const QString &aoi, const QString &name) override;
    void memberProperties(const QString &aoi, const QString &name) override;
    void closeDefinitionWindow() override;
    // The member dialogs' hooks (set by the window).
    std::function<aoi::MemberDialogHooks()> memberHooks;

private:
    // The grid rowNames and selectRow work on, and its last searched row.
    struct SearchedGrid {
        platform::FlexGrid *grid = nullptr;
        int nameCol = 1;
        int lastRow = 0;
    };
    SearchedGrid searchedGrid() const;
    void open();
    QString tagScope(const QString &tag) const;

    Simulator &m_sim;
    MainWindowAccess &m_window;
    QPointer<frmCross> m_pane;
    int m_typeToShow = 0;
    QString m_name;
    QString m_scope;
};

} // namespace varnholt
