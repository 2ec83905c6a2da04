#pragma once
// The Cross Reference pane: a borderless child over the main window's
// ladder area with the type, name and scope boxes, the view tabs and the
// result grid. It draws the rows sim_crossref builds and routes clicks and
// the grid's context menu to its host; a command copies what it needs from
// the row before it calls the host, which closes the pane.

#include "simulator/editing/crossref/crossrefgrid.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class FlexGrid;
}

namespace varnholt {

class Simulator;

// What the pane asks of the main window.
class CrossRefHost {
public:
    virtual ~CrossRefHost() = default;
    // Opens the routine as the organizer's Open does (which closes the
    // pane); false when it did not open (the organizer is busy, the routine
    // is gone).
    virtual bool openRoutine(const QString &program, const QString &routine) = 0;
    // Selects rung and element of the routine on view and scrolls to it.
    virtual void MouseUpTheSel(int rung, int elem) = 0;
    // The Edit Tags or Monitor Tags view with tag's row current.
    virtual void editTags(const QString &tag) = 0;
    virtual void monitorTags(const QString &tag) = 0;
    // The edit (edit true) or monitor view of instruction aoi with the row
    // of its parameter or local tag name current (which closes the pane).
    virtual void openAOIView(bool edit, const QString &aoi, const QString &name)
    {
        (void)edit;
        (void)aoi;
        (void)name;
    }
    // The scope the student chose, kept by the main window for the next opening.
    virtual void scopeChosen(const QString &scope) = 0;
    // The name box's drop-down closes the Add-On Instruction tag browser.
    virtual void closeAOITagBrowser() {}
    // The name box's drop-down in an Add-On Instruction's scope: that
    // instruction's tag browser at topLeft (screen), whose pick reopens the
    // pane on the picked name in the same scope. The browser, or nullptr.
    virtual QWidget *openAOITagBrowser(const QString &aoiName, const QPoint &topLeft)
    {
        (void)aoiName;
        (void)topLeft;
        return nullptr;
    }
};

// The one open request: type, name and scope.
struct CrossRefRequest {
    int TypeToShow = 0;
    QString name;
    QString scope; // a program, an Add-On Instruction, or the project's name (controller)
};

class frmCross : public QWidget {
    Q_OBJECT
public:
    frmCross(Simulator &sim, CrossRefHost &host, QWidget *parent);

    // Builds the tabs of the type and runs its handler, as the pane opens.
    void Form_Load(const CrossRefRequest &request);
    const CrossRefRequest &request() const { return m_request; }

    // The grid's context menu and its commands on the grid's current row
    // (a right click does not move it): 0 "Goto Location", 1 "Edit Tag",
    // 2 "Monitor Tag", 3 "Trend Tag" (never enabled).
    QMenu &contextMenu();
    void mnuCross_Click(int index);
    // A double click on the grid: after a press on the heading it sorts by
    // the current column (row 1 then current); in the calls of an Add-On
    // Instruction it then opens the current row's call.
    void MSFlexGrid1_DblClick();
    void chooseScope(const QString &scope);
    void chooseTab(int index);
    void chooseName(const QString &name);
    void chooseType(int type);
    // The Show box: the rows of the By Logic view it names.
    void chooseShow(const crossref::ShowChoice &choice);
    // The name box's drop-down: for the Tag type the tag picker, or in an
    // Add-On Instruction's scope that instruction's tag browser, opens in
    // place of the list; a tag picker's pick is searched as a name chosen
    // from the list, a browser's pick reopens the pane on it.
    void cmbName_DropDown();
    // The tag picker or the instruction's tag browser while it is open, or nullptr.
    QWidget *namePicker() const { return m_picker && m_picker->isVisible() ? m_picker.data() : nullptr; }

    QComboBox &cmbType() { return *m_cmbType; }
    QComboBox &cmbName() { return *m_cmbName; }
    QToolButton &scopeBox() { return *m_scope; }
    QToolButton &showBox() { return *m_cmbShow; }
    QTabBar &TabStrip2() { return *m_tabs; }
    // The scope tree and the show tree, opened under their boxes.
    QTreeWidget &TreeView1() { return *m_scopeTree; }
    QTreeWidget &TreeView2() { return *m_showTree; }
    platform::FlexGrid &MSFlexGrid1() { return *m_grid; }
    QLabel &notice() { return *m_notice; }
    const crossref::RefGrid &rows() const { return m_rows; }
    const crossref::SortState &sort() const { return m_sort; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Form_Load, or (reselecting) the same after the type box's choice,
    // which empties the name and, for routines, the scope.
    void load(const CrossRefRequest &request, bool reselecting);
    void buildControls();
    void buildScopeMenu();
    void showTag();
    void showCalls();
    void showRoutineCalls();
    void showRows(crossref::RefGrid rows);
    // The show tree from the By Logic rows on view: the Tag set-up's.
    void buildShowTree();
    // The boxes' arrows open their trees; a heading's entry picks nothing
    // and leaves its tree open.
    void picScope_Click();
    void picShow_Click();
    void TreeView1_NodeClick(QTreeWidgetItem *item);
    void showNodeClick(QTreeWidgetItem *item);
    // Escape, the background, the type and name boxes' lists and the other
    // box's arrow close the trees and the pickers.
    void closeDropDowns();
    void drawRows();
    void layoutGrid();
    void setScopeText(const QString &scope);
    void closeNamePicker();
    const crossref::GridRow *rowAt(int gridRow) const;
    // Opens the row's own routine, at its rung when it names one; false
    // when the row leads to no routine.
    bool goToRowLocation(const crossref::GridRow &row);

    Simulator &m_sim;
    CrossRefHost &m_host;
    CrossRefRequest m_request;
    crossref::RefGrid m_allRows; // every row of the view
    crossref::RefGrid m_rows;    // the rows shown, as the grid lists them
    crossref::ShowChoice m_show;
    crossref::SortState m_sort;
    bool m_headerClicked = false; // a heading press not yet used by a double click
    bool m_building = false; // the pane's own selection changes run no handler
    QComboBox *m_cmbType = nullptr;
    QComboBox *m_cmbName = nullptr;
    QToolButton *m_scope = nullptr;
    QToolButton *m_cmbShow = nullptr;
    QLabel *m_scopeLabel = nullptr;
    QLabel *m_showLabel = nullptr;
    QPushButton *m_refresh = nullptr;
    QTabBar *m_tabs = nullptr;
    QTreeWidget *m_scopeTree = nullptr;
    QTreeWidget *m_showTree = nullptr;
    platform::FlexGrid *m_grid = nullptr;
    QLabel *m_notice = nullptr;
    QMenu *m_menu = nullptr;
    QPointer<QWidget> m_picker;
};

} // namespace varnholt
