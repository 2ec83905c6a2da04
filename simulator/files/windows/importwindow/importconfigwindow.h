#pragma once
// The Import Configuration window, one class for both kinds: frmImpor for an
// Add-On Instruction and frmImpUDT for a data type. It shows an
// ImportConfigModel (the tree, the component page, the grids) and routes the
// student's input to it; OK hands the model's plan to applyImport.
//
// Modeless over its owner, one per kind: opening it again while it shows
// only brings it forward. Every close (OK, Cancel, Escape, the close box)
// drops the model; the sort state stays with the window for the next import.

#include "simulator/files/import/applyimport.h"
#include "simulator/files/import/detailsopener.h"
#include "simulator/files/import/importconfig.h"
#include "simulator/files/import/importfind.h"
#include "simulator/files/windows/importwindow/importfinddialog.h"
#include "simulator/files/windows/importwindow/tabstops.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace platform {
class FlexGrid;
class ImageList;
class TreeView;
} // namespace platform

namespace varnholt {

class Simulator;

namespace importwindow {

class RefEditorWidgets;

class ImportConfigWindow : public QWidget {
    Q_OBJECT

public:
    ImportConfigWindow(Simulator &sim, ComponentKind kind, QWidget *owner = nullptr);
    ~ImportConfigWindow() override;

    // What OK refills once the project holds the import (unset: nothing).
    void setViews(ImportViews *views) { m_views = views; }
    // Where the details cells, row menus and cmdColl open their windows
    // (unset: they open nothing).
    void setDetailsOpener(const DetailsOpener *opener) { m_details = opener; }

    // Opens the window on the import tables of the project (importedName:
    // the component the file was exported for; fileName for the log). A
    // name the file does not hold opens nothing and tells the student why.
    void openImport(const QString &importedName, const QString &fileName);

    [[nodiscard]] ImportConfigModel *model() { return m_model.get(); }
    // Closes the window when another import read has changed the import
    // tables under it (a failed one leaves them empty): its grids and OK
    // would describe a file the tables no longer hold. True when it closed.
    [[nodiscard]] bool closeIfImportChanged();
    [[nodiscard]] ImportSortState &sortState() { return m_sort; }

    // The handlers, named for the controls they belong to.
    void TreeView1_NodeClick(int index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdPrevFlag_Click();
    void cmdNextFlag_Click();
    void FinalName_LostFocus();
    // The grids' mouse (grid number, button 1 left / 2 right, row and
    // column under the pointer).
    void grid_MouseDown(int grid, int button, int row, int col);
    void grid_MouseUp(int grid, int button, int row, int col);
    void grid_DblClick(int grid);
    void grid_MouseMove(int grid, int row, int col);
    // The find bar: Find Previous, Find Next and "Find/Replace...".
    void cmdFindPrev_Click();
    void cmdFindNext_Click();
    void cmdFind_Click();
    // The search of the find bar and the find dialog: shows the hit, or the
    // component page and the outcome in the status line.
    void FindNext(const FindOptions &options);
    // The details window of a reference row (column 5, the row menu), and
    // of the component (cmdColl); the choice comes back into that target.
    void openRowDetails(int grid, int row);
    void cmdColl_Click();
    // The data type window's releases hide these before they open the
    // editor of the released cell: the instruction references' editors
    // (grid 1), the data type references' editors (grid 3), and the find
    // box with the in-cell description boxes.
    void HideAOIRefEditors();
    void HideDataTypeRefEditors();
    void HideNameBoxes();

    // The widgets, for tests and the find and editor work that builds on them.
    [[nodiscard]] platform::TreeView &tree() { return *m_tree; }
    [[nodiscard]] platform::FlexGrid *flexGrid(int number);
    [[nodiscard]] QLabel &readyLabel() { return *m_ready; }
    [[nodiscard]] QLabel &pageTitle() { return *m_title; }
    [[nodiscard]] QComboBox &finalNameBox() { return *m_finalName; }
    [[nodiscard]] QComboBox &operationBox() { return *m_operation; }
    [[nodiscard]] QPlainTextEdit &descriptionBox() { return *m_descr; }
    [[nodiscard]] QPushButton &okButton() { return *m_ok; }
    [[nodiscard]] QLabel &rowMarker() { return *m_picDark; }
    [[nodiscard]] QComboBox &findBox() { return *m_findBox; }
    [[nodiscard]] QLineEdit &findWithinBox() { return *m_findWithin; }
    [[nodiscard]] QLineEdit &nameBox() { return *m_nameBox; }
    // The find dialog while it is loaded (shown or hidden), else null.
    [[nodiscard]] ImportFindDialog *findDialog() const { return m_findDialog; }
    [[nodiscard]] const FindMemory &findMemory() const { return m_findMemory; }
    [[nodiscard]] QPushButton &collisionButton() { return *m_coll; }
    // The cell editors of a reference grid; null for the other grids.
    [[nodiscard]] RefEditorWidgets *refEditorWidgets(int grid);
    [[nodiscard]] TabStops &tabStops() { return m_tabStops; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    QWidget *buildComponentPage();
    void loadTree();
    void showModel();
    void showComponentPage();
    void showPage();
    void copyGrid(int number);
    void placeRowMarker(int number, int row);
    void unload();
    void headerMenu(int grid);
    void bodyMenu(int grid);
    ImportFindDialog &loadFindDialog();
    void unloadFindDialog();
    void findBarClick(bool up);
    void ShowFoundCell(const FindResult &hit);
    void placeNameBox();
    void focusVisibleFindDialog();
    void buildRefEditors();
    void buildTabRoutes();
    void buildTabStops();
    // Escape: hides the open cell editors, or closes the window.
    void escapeKey();
    // Confirms the final names typed into the grids; false when one was refused.
    [[nodiscard]] bool settleRefEditors();
    void attachRefEditors();
    [[nodiscard]] std::optional<DetailsRequest> componentDetails() const;
    void runRowDetails(int grid, int row, DetailsRequest request);
    // The choice of a details window left open beside this one: into the
    // row of importName, row itself while it still holds that name.
    void laterDetailsChosen(int grid, int row, const QString &importName, const QString &operation);
    // The collision and properties windows still open over this one close
    // and choose nothing.
    void closeDetailsWindows();

    Simulator &m_sim;
    ComponentKind m_kind;
    ImportViews *m_views = nullptr;
    const DetailsOpener *m_details = nullptr;
    // While a modal details window runs over the main window: the main
    // window's dialogs that were there before it, which this window's
    // unload leaves alone.
    std::optional<std::vector<QPointer<QDialog>>> m_mainDialogsBefore;
    ImportSortState m_sort;
    std::unique_ptr<ImportConfigModel> m_model;
    std::unique_ptr<platform::ImageList> m_images;

    platform::TreeView *m_tree = nullptr;
    QLabel *m_treeMarks[3] = {};
    QLabel *m_title = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_componentPage = nullptr;
    QPlainTextEdit *m_errors = nullptr;
    std::array<platform::FlexGrid *, 4> m_grids{};
    std::array<QWidget *, 4> m_gridPages{};
    std::array<RefEditorWidgets *, 4> m_refWidgets{};
    QLabel *m_picDark = nullptr;

    QLineEdit *m_import = nullptr;
    QComboBox *m_finalName = nullptr;
    QComboBox *m_operation = nullptr;
    QPlainTextEdit *m_descr = nullptr;
    QLineEdit *m_rev = nullptr;
    QLineEdit *m_revNote = nullptr;
    QLineEdit *m_vendor = nullptr;
    QPushButton *m_coll = nullptr;
    QLabel *m_redFlagPic = nullptr;
    QLabel *m_redFlag = nullptr;
    QLabel *m_cautionPic = nullptr;
    QLabel *m_caution = nullptr;
    QLabel *m_diffPic = nullptr;
    QLabel *m_refsNote = nullptr;
    QLabel *m_infoPic = nullptr;

    QPushButton *m_prevFlag = nullptr;
    QPushButton *m_nextFlag = nullptr;
    QLabel *m_ready = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;

    QComboBox *m_findBox = nullptr;
    FindCategory m_findBoxChosen = FindCategory::None;
    QLineEdit *m_findWithin = nullptr;
    QPushButton *m_findPrev = nullptr;
    QPushButton *m_findNext = nullptr;
    QPushButton *m_find = nullptr;
    QLineEdit *m_nameBox = nullptr; // txtGetName: the text of the last text hit
    int m_nameBoxGrid = 0;
    FindMemory m_findMemory;
    // Owned by its Qt parent (this window or the main window); unloaded
    // with this window.
    QPointer<ImportFindDialog> m_findDialog;
    TabStops m_tabStops{*this};
    // The focus watchers of the tab stops; they go before the controls do,
    // whose focus losses on the way out would reach m_tabStops.
    std::vector<QPointer<QObject>> m_focusWatches;
};

} // namespace importwindow
} // namespace varnholt
