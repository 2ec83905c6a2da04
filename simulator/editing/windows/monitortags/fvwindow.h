#pragma once
// fv, the Monitor Tags view: the tags of the shown scope as a tree in one
// grid, with editors laid over the value, force mask, style and description
// cells. A borderless widget the main window docks into its pane; the tree,
// the query, the fill and the checks live in window-free code
// (simulator/tags/views, monitoredit.h), so this class only copies rows into
// the grid and routes events. Tests call the handlers directly.

#include "simulator/editing/windows/monitortags/fvmenu.h"
#include "simulator/tags/tagedits/monitoredit.h"
#include "simulator/editing/windows/monitortags/flexgridsearch.h"
#include "simulator/tags/views/tagtree.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace platform {
class FlexGrid;
class StatusBar;
} // namespace platform

namespace varnholt {

class Simulator;
struct FvFill;

class MonitorTagsView : public QWidget {
    Q_OBJECT
public:
    explicit MonitorTagsView(Simulator &sim, QWidget *parent = nullptr);
    ~MonitorTagsView() override;

    // The main window's status bar, where the editors put their prompts.
    void setStatusBar(platform::StatusBar *bar) { m_status = bar; }
    // The Edit Tags view's grid, once that view is there: every rebuild
    // switches its drawing back on and, when this grid has at least as many
    // rows, makes its current row this grid's current row too.
    void setEditTagsGrid(platform::FlexGrid *grid);

    // Refresh entry of other windows: current cell (0, 0), then the Click,
    // which refills nothing while a refused value entry waits to be mended
    // (its editor is shown again) or a click is marked to be skipped.
    void refresh();
    // A refused value entry is open, waiting to be mended or abandoned.
    [[nodiscard]] bool refusedEntryWaits() const;
    void CloseAll();
    void Form_Activate();
    void MSFlexGrid1_Click();
    bool FillFVGrid();
    void GridEdit(int keyAscii);
    void MSFlexGrid1_KeyDown(int &keyCode, int shift);
    void MSFlexGrid1_KeyPress(int &keyAscii);
    void MSFlexGrid1_GotFocus();
    void MSFlexGrid1_LeaveCell();
    void MSFlexGrid1_RowColChange();
    void txtValue_KeyDown(int &keyCode, int shift);
    void txtValue_GotFocus();
    void txtFM_KeyDown(int &keyCode, int shift);
    void txtDescription_KeyDown(int &keyCode, int shift);
    void txtDescription_KeyPress(int &keyAscii);
    void ComboC_Click();
    void ComboD_Click();
    // Applies a pick of the style list, or leaves a text no style of it has
    // to the grid's commit, which refuses it with its reason.
    void pickStyle(QComboBox *picker, bool realList);
    void ComboKeyDown(QComboBox *picker, int &keyCode);
    void UpdatefvValue();
    // The stored tag path of a grid row (gridrowpath.h), what every action
    // on the row goes by.
    [[nodiscard]] QString rowPath(int row) const;

    // The row menu and sorting (x, y in twips; button 1 left, 2 right).
    void MSFlexGrid1_MouseDown(int button, int shift, int x, int y);
    void MSFlexGrid1_MouseUp(int button, int shift, int x, int y);
    void MSFlexGrid1_DblClick();
    void mnufvRC_Click(int index);
    // A key the current row's menu shows beside an entry runs that entry
    // (prepared for the row as a click in the row header prepares it); true
    // when the menu shows the key.
    bool runKey(const QString &key);
    // Whether the current row's menu shows key beside an entry.
    bool showsKey(const QString &key);
    // The row menu's entry index run on the current row, prepared as a
    // click in the row header prepares it: the main window's Edit menu runs
    // its Toggle Bit and forces here, in the scope on view and shown in the
    // row at once. False when the row's menu does not offer the entry.
    bool runRowCommand(int index);
    // The find dialogs' overlay: laid over the current Name, Data Type or
    // Description cell with its text, white when the cell may be replaced
    // (only descriptions), grey when not; ReplaceWith stores a replaced
    // description; a click on the overlay hides it.
    void Showtxt();
    [[nodiscard]] ReplaceOutcome ReplaceWith();
    void txtSearch_Click();
    // The grid and overlay as Find Next and Replace in tags see them.
    SearchableTagGrid &searchGrid() { return *m_searchGrid; }
    void SortGrid();
    // The first data row whose trimmed Name cell is name exactly; 0 when none.
    int FindRowOfTag(const QString &name) const;
    // The windows the menu's commands open (null: those commands do nothing).
    void setMenuWindows(FvMenuWindows *windows) { m_windows = windows; }
    FvMenu menufv = fvMenuAsLoaded();

    platform::FlexGrid *monitorGrid = nullptr;
    QLineEdit *txtValue = nullptr;
    QLineEdit *txtFM = nullptr;
    QComboBox *ComboC = nullptr;
    QComboBox *ComboD = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QLineEdit *txtSearch = nullptr;

    // View state.
    bool BadValue = false;
    bool OutOfRange = false;
    bool SkipClick = false;
    bool PicClicked = false;
    bool CommittingFM = false;
    bool HeaderDown = false;
    QString PrevCellText;
    int EditRow = 0;
    int ClickedOnRow = 0;
    int SortCol = 1;
    int SortOrder = 1;
    DescriptionKeys Description;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void commit(bool fromFocus);
    void giveGridFocus();
    void moveAfterEntry(int keyCode);
    void showKeptValue();
    // After a refused entry ended by a key: the typed text stays, selected.
    void keepRefusedEntry();
    // The grid's current cell back on the refused entry's Value cell.
    void keepOnRefusedRow();
    void prompt(const QString &text);
    // A note of the view in the status line, cleared by the next grid click.
    void showStatusNote(const QString &text);
    void resetStatusBar();
    void report(const EditMessage &message);
    void applyPickedStyle(const QString &style);
    QString cellOf(int col) const;
    FvMenuRow menuRow(int row) const;
    // The row menu's captions and states for row.
    void prepareRowMenu(int row);

    Simulator &m_sim;
    platform::StatusBar *m_status = nullptr;
    FvMenuWindows *m_windows = nullptr;
    QPointer<platform::FlexGrid> m_editTagsGrid;
    int m_editorRow = 0; // grid row of the open editor: its entry is judged for that row wherever the cell went
    bool m_rebuilding = false;
    bool m_filling = false;
    bool m_focusByCode = false;
    std::unique_ptr<FlexGridSearch> m_searchGrid;
    QString m_refusedEntry; // the entry last refused, so a second commit path does not repeat the box
    QString m_keptValue;    // the value editor's text when it opened: what the tag still holds
    QString m_refusedScope; // the scope shown when that entry was refused
};

} // namespace varnholt
