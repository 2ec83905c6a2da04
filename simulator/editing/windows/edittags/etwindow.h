#pragma once
// et, the Edit Tags view: the tag definitions of the scope shown as a tree
// in one grid, with editors laid over the Name, Alias For, Data Type, Style
// and Description cells. A borderless widget the main window docks beside
// the Monitor Tags view. The rows come from the window-free fill
// (simulator/tags/views/etfill.h) and every store from the edit session
// (editsession.h); this class copies rows into the grid, opens and places
// the editors and routes keys. Tests call the handlers directly.

#include "platform/controls/updatelock.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/editing/windows/edittags/editsession.h"
#include "simulator/editing/windows/edittags/etmenu.h"
#include "simulator/editing/windows/monitortags/flexgridsearch.h"
#include "simulator/tags/datatypes/enteradt.h"
#include "simulator/tags/tagedits/edittagsview.h"
#include "simulator/tags/tagedits/tagedits.h"
#include "simulator/tags/definition/structuredrows.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace platform {
class FlexGrid;
class StatusBar;
} // namespace platform

namespace varnholt {

class Simulator;
struct EtFill;
struct EtRow;

class EditTagsWindow : public QWidget, public EditTagsView, public DataTypeReceiver {
    Q_OBJECT
public:
    explicit EditTagsWindow(Simulator &sim, QWidget *parent = nullptr);
    ~EditTagsWindow() override;

    void setStatusBar(platform::StatusBar *bar) { m_status = bar; }
    EditTagsSession &session() { return m_session; }
    TagEdits &edits() { return m_edits; }

    // Refresh entry of other windows: current cell (0, 0), then the Click.
    void refresh();
    void CloseAll();
    void HideEditors();
    void HideEditors2();
    void MSFlexGrid1_Click();
    bool FillETGrid();
    // A fill about to show rows where the open editor's tag no longer
    // stands (a filter or scope that hides it, rows that moved): the edit
    // ends first, stored for its own tag as the grid's focus return stores
    // it, and no editor is left drawn over another tag's row.
    [[nodiscard]] bool endEditLeftBehind(const EtFill &fill);
    [[nodiscard]] bool editorShown() const;
    void EditCell(int keyAscii);
    void CommitEdit();
    void Form_KeyDown(int &keyCode, int shift);
    void MSFlexGrid1_KeyDown(int &keyCode, int shift);
    void MSFlexGrid1_KeyPress(int &keyAscii, bool shiftHeld = false);
    void MSFlexGrid1_EnterCell();
    void MSFlexGrid1_LeaveCell();
    void MSFlexGrid1_RowColChange();
    void MSFlexGrid1_GotFocus();
    // The grid or an editor lost the focus.
    void MSFlexGrid1_LostFocus();
    void txtName_KeyDown(int &keyCode, int shift);
    void txtDataType_KeyDown(int &keyCode, int shift);
    void txtAlias_KeyDown(int &keyCode, int shift);
    void txtDescription_KeyDown(int &keyCode, int shift);
    void txtDescription_KeyPress(int &keyAscii);
    void ComboA_Click();
    void ComboB_Click();
    void ComboA_KeyDown(int &keyCode, int shift);
    void ComboB_KeyDown(int &keyCode, int shift);
    void picDataType_Click();
    void picAlias_Click();
    // The Alias Selection picker while it is open over the view.
    QWidget *aliasPicker() const { return m_aliasPicker; }
    int VisibleRowSpan() const;

    // The data type chosen in Select Data Type for this view's cell.
    bool receiveDataType(const QString &typeText) override;

    // EditTagsView
    int currentRow() const override;
    int currentColumn() const override;
    void setCurrentCell(int row, int column) override;
    int rowCount() const override;
    QString cellText(int row, EditTagsColumn column) const override;
    // The stored tag path of a grid row (gridrowpath.h), what every action
    // on the row goes by.
    [[nodiscard]] QString rowPath(int row) const;
    void setCellText(int row, EditTagsColumn column, const QString &text) override;
    void setStyleCellColour(unsigned rgb) override;
    void setNotFoundMark(int row, bool shown) override;
    void hideDataTypeEditors() override;
    void hideAliasEditors() override;
    void setNameEditorText(const QString &text) override;
    int editRow() const override { return m_session.state().CurRow; }
    void setEditRow(int row) override { m_session.state().CurRow = row; }
    void setEditingNewRow(bool editing) override { m_session.state().EditingNewRow = editing; }
    QString aliasNameToSet() const override { return AliasNameToSet; }
    void setAliasNameToSet(const QString &name) override { AliasNameToSet = name; }
    void rebuildGrid() override { refresh(); }
    void showCreatedTag(int row, const QString &name) override;
    void showWorking(const QString &text) override;
    void repaintAliasPicker() override {}

    platform::FlexGrid *tagGrid = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtAlias = nullptr;
    QLineEdit *txtDataType = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QComboBox *ComboA = nullptr;
    QComboBox *ComboB = nullptr;
    QToolButton *picAlias = nullptr;
    QToolButton *picDataType = nullptr;

    // View state other windows read or write.
    QString AliasNameToSet;
    QString AliasNotToSet; // the tag whose alias target is being chosen
    bool DontClick = false;
    bool PicClicked = false;
    bool HeaderDown = false;
    bool DescrEnterOnce = false;
    int ClickedOnRow = 0;
    int SortCol = 0;
    int SortOrder = 0;

    // The mouse and the right-click menus (x, y in twips; button 1 left,
    // 2 right). A mouse-down first settles a name still typed for the
    // new-tag row; the menus are data (etmenu.h) shown through the platform
    // pop-up.
    void MSFlexGrid1_MouseDown(int button, int shift, int x, int y);
    void MSFlexGrid1_MouseUp(int button, int shift, int x, int y);
    // The name editor's right button brings up the new-tag row's menu, never
    // the text box's own.
    void txtName_MouseDown(int button);
    void txtName_MouseUp(int button);
    void MSFlexGrid1_DblClick();
    // Sorts the tag rows by SortCol and SortOrder; the new-tag row stays last.
    void SortGrid();
    void mnu_TagRC_Click(int index);
    void mnuBotTagRC_Click(int index);
    // A key the current row's menu shows beside an entry runs that entry
    // (prepared for the row as a right-click prepares it); true when the
    // menu shows the key.
    bool runKey(const QString &key);
    // Whether the current row's menu shows key beside an entry.
    bool showsKey(const QString &key);
    // The windows the menus' commands open (null: Monitor and Properties not offered).
    void setMenuWindows(EtMenuWindows *windows) { m_windows = windows; }
    EtTagMenu menuTagRClick = etTagMenuAsLoaded();
    EtBotMenu menuBotTagRC = etBotMenuAsLoaded();
    int NameSelStart = 1000;
    QString NewAliasTarget;

    // The find dialogs' overlay: laid over the current Name, Alias For, Base
    // Tag, Data Type or Description cell with its text, white when the cell
    // may be replaced, grey when not. ReplaceWith commits the replaced text
    // through the view's own commits (a name renames the tag under the
    // shared name rule, a type retypes it, a description is stored); a
    // click on the overlay hides it.
    void Showtxt();
    [[nodiscard]] ReplaceOutcome ReplaceWith();
    // The grid and overlay as Find Next and Replace in tags see them.
    SearchableTagGrid &searchGrid() { return *m_searchGrid; }
    void txtSearch_Click();
    QLineEdit *txtSearch = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void giveGridFocus();
    void prompt(const QString &text);
    void statusText(const QString &text);
    void resetStatusBar();
    void removeFloatStyles();
    bool nameAccepted(const QString &text);
    // After a refused name: the editor keeps the name as typed, with the focus.
    void keepRefusedName();
    void commitNameThenMove(int step);
    void pickStyle(QComboBox *picker, bool realList);
    void applyPickedStyle(const QString &style);
    void pickerKeyDown(QComboBox *picker, int &keyCode);
    QRect cellRect() const;
    // Grid row r shows row's texts, colours and pictures; overwrite: the
    // grid row held another row, whose formats go too.
    void putRow(int r, EtRow &row, bool overwrite);
    void setUpMouse();
    bool settlePendingName();
    EtMenuRow menuRow(int row) const;
    EtMenuReach menuReach() const;
    friend class EtViewHooks;
    void startNewAlias(const QString &target);

    Simulator &m_sim;
    QPointer<QWidget> m_aliasPicker;
    aoi::AOIRecords m_props;
    TagEdits m_edits;
    EditTagsSession m_session;
    platform::StatusBar *m_status = nullptr;
    // The status line's word that a retype took a tag out of the grid; it
    // goes at the next fill, which may show the tag again.
    QString m_hiddenNotice;
    bool m_rebuilding = false;
    bool m_focusByCode = false;
    bool m_entering = false;
    // A commit is running: a fill it asks for is its own, not one that
    // takes the row of an open editor away.
    bool m_committing = false;
    // The row a half-filled new-tag row refused to leave for, during the
    // mouse press being handled (-1: none): the press has said so already.
    int m_pressRefusedRow = -1;
    // The row being edited when the press began: the grid moves its current
    // cell to the pressed one before MouseDown, and a name still typed is
    // committed for the row it was typed on, not the one clicked.
    int m_pressEditRow = 0;
    EtMenuWindows *m_windows = nullptr;
    std::unique_ptr<FlexGridSearch> m_searchGrid;
    // Drawing of the name editor, held off from a right-button mouse-down to
    // the end of its mouse-up (or the alias editor's opening).
    std::unique_ptr<platform::UpdateLock> m_nameLock;
};

} // namespace varnholt

#include "simulator/editing/windows/monitortags/tagpanes.h"

namespace varnholt {

// The Edit Tags view as the main window docks it.
class EditTagsPane : public DockedTagView {
public:
    explicit EditTagsPane(EditTagsWindow &et) : m_et(et) {}
    QWidget &view() override { return m_et; }
    int gridHeight() const override;
    void setGridSize(QSize size) override;
    void CloseAll() override { m_et.CloseAll(); }
    void refresh() override { m_et.refresh(); }
    int rows() const override;
    int topRow() const override;
    void setTopRow(int row) override;
    QString currentTag() const override;
    QString currentTagPath() const override;
    QString currentBaseTag() const override;
    void clickTag() override { m_et.MSFlexGrid1_Click(); }
    SearchableTagGrid *searchGrid() override { return &m_et.searchGrid(); }
    bool runKey(const QString &key) override { return m_et.runKey(key); }
    bool showsKey(const QString &key) override { return m_et.showsKey(key); }

private:
    EditTagsWindow &m_et;
};

} // namespace varnholt
