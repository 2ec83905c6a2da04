#pragma once
// The Cross Reference pane's and the Go To dialog's wiring: every opener
// (Search menu, ladder menus, tag row menus, organizer) hands its request
// here; the pane lies over the ladder area and is closed by opening a
// routine, showing a tag view, resizing or closing the project. What it asks
// of the main window goes through CrossRefWiringHost.

#include "simulator/editing/windows/crossrefwindow/frmcross.h"
#include "simulator/editing/windows/crossrefwindow/frmgoto.h"
#include "simulator/editing/searchmenu/searchmenu.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QMainWindow;

namespace platform {
class FlexGrid;
class FormRegistry;
} // namespace platform

namespace varnholt {

class Simulator;

// What the wiring asks of the main window: its frame and ladder area, the
// work area's mode and tag views, the ladder's selection, the Add-On
// Instruction panes and the organizer's dialogs. The window outlives the
// wiring.
class CrossRefWiringHost {
public:
    // A grid Go To searches: the column of the names and the last row that
    // names one.
    struct SearchedGrid {
        platform::FlexGrid *grid = nullptr;
        int nameCol = 1;
        int lastRow = 0;
    };

    virtual QMainWindow &mainWindow() = 0;
    // The ladder view the pane lies over.
    virtual QWidget &ladderView() = 0;
    virtual platform::FormRegistry &forms() = 0;
    // The organizer's Open of a routine; whether the work area is busy with
    // a switch of its own.
    virtual void openRoutine(const QString &program, const QString &routine) = 0;
    [[nodiscard]] virtual bool workAreaBusy() const = 0;
    // Selects rung and element of the routine on view and scrolls to it.
    virtual void MouseUpTheSel(int rung, int elem) = 0;
    // Which tag view is on view, the switch to Edit Tags, and a click on the
    // row of the tag clicked on when Edit Tags is on view.
    [[nodiscard]] virtual bool etVisible() const = 0;
    [[nodiscard]] virtual bool fvVisible() const = 0;
    virtual void editTagsClick() = 0;
    virtual void clickEditTagsTag() = 0;
    // The grids of the two tag views (null: none).
    [[nodiscard]] virtual platform::FlexGrid *editTagsGrid() const = 0;
    [[nodiscard]] virtual platform::FlexGrid *monitorTagsGrid() const = 0;
    // Go To's Properties of the routine on view: of a program's routine, or
    // of an Add-On Instruction's (owner is then the instruction), its name
    // not to be changed from there.
    virtual void routineProperties(const QString &owner, const QString &routine, bool ofInstruction) = 0;
    // The Add-On Instruction panes: the edit and monitor views open, opened
    // on a parameter or local tag, and the monitor view's data-context
    // selector covered while the pane lies over the ladder area.
    [[nodiscard]] virtual bool aoiEditOpen() const = 0;
    [[nodiscard]] virtual bool aoiMonitorOpen() const = 0;
    virtual void openAOIEdit(const QString &aoi, const QString &name) = 0;
    virtual void openAOIMonitor(const QString &aoi, const QString &name) = 0;
    virtual void coverDataContext(bool covered) = 0;
    // The instruction grid Go To searches: the definition window's
    // parameters when it shows, else the edit view's, else the monitor
    // view's (none: no grid). The definition window marks a row as a click
    // on its header does; false when it does not show.
    [[nodiscard]] virtual std::optional<SearchedGrid> instructionGrid() const = 0;
    [[nodiscard]] virtual bool markDefinitionRow(int row) = 0;
    // The Properties of an Add-On Instruction's parameter or local tag.
    virtual void memberProperties(const QString &aoi, const QString &name) = 0;

protected:
    ~CrossRefWiringHost() = default;
};

class CrossRefWiring : public QObject, public CrossRefHost, public GoToHost {
    Q_OBJECT
public:
    // A child of the host's main window; it calls the host only once made.
    CrossRefWiring(Simulator &sim, CrossRefWiringHost &host, QObject *parent);

    // The Search menu's request: what it leaves unset keeps its last value.
    void showCrossRef(const CrossRefStart &start);
    // A request from another opener: type, name and scope.
    void showCrossRef(int typeToShow, const QString &name, const QString &scope);
    // The tag rows' Cross Reference: the tag in the scope shown.
    void showTagCrossRef(const QString &tag);
    // The ladder menus': an operand, the routine on view, or a module.
    void showLadderCrossRef(int typeToShow, const QString &name);
    // The organizer's Cross Reference of a node: a module by its name,
    // a routine (type 2) in its program, anything else in the last scope.
    void showNodeCrossRef(int crossRefType, const QString &name, const QString &program);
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
    // A row's Edit Tag: the Edit Tags view of the tag's own scope with its
    // row current (set by the window).
    std::function<void(const QString &)> editTag;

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
    void showLastTypeCrossRef(const QString &name) override;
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

private:
    // The grid rowNames and selectRow work on, and its last searched row.
    using SearchedGrid = CrossRefWiringHost::SearchedGrid;
    SearchedGrid searchedGrid() const;
    void open();
    QString tagScope(const QString &tag) const;

    Simulator &m_sim;
    CrossRefWiringHost &m_host;
    QPointer<frmCross> m_pane;
    int m_typeToShow = 0;
    int m_lastShownType = 0; // of the pane closed last
    QString m_name;
    QString m_scope;
};

} // namespace varnholt
