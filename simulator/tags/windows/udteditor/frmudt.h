#pragma once
// The data type editor window: the header boxes, the member grid with its
// in-place name and data type editors, and the buttons. It shows a
// UDTEditor's model and passes the student's input to it; the rules and
// the table writes run there.

#include "platform/forms/formregistry.h"
#include "simulator/tags/datatypes/enteradt.h"
#include "simulator/tags/windows/udteditor/udteditor.h"

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace platform {
class FlexGrid;
}

namespace varnholt::udteditor {

// Margins of a line edit laid over a grid cell, in pixels.
void SetTextMargins(QLineEdit &box, int left, int right);

class frmUDT : public QWidget, public platform::FormEvents, public DataTypeReceiver {
    Q_OBJECT
public:
    frmUDT(Simulator &sim, std::function<void()> refillOrganizer, QWidget *parent = nullptr);

    ~frmUDT() override;

    UDTEditor &editor() { return m_editor; }

    // Opens the stored type name (asking first about unapplied edits);
    // false when the open type stays.
    bool GetUDTProps(const QString &name);
    // An empty new type with the caption "Data Type: " + captionName.
    void showNew(const QString &captionName);
    // Shows the model: header boxes, grid, size, caption, Apply button.
    void refresh();

    // Whether Tab or Shift was down for the key event being handled.
    bool IsTabDown() const { return m_tabDown; }
    bool IsShiftDown() const { return m_shiftDown; }

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtUDTDescr = nullptr;
    QLabel *lblSize = nullptr;
    QLabel *lblBytes = nullptr;
    platform::FlexGrid *MSFlexGrid1 = nullptr;
    QLineEdit *txtGetName = nullptr;
    QLineEdit *txtDataType = nullptr;
    QComboBox *cmbStyle = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    // The description placeholder: stands over the current Description cell
    // while the keyboard is on that column, showing the stored text; a key
    // typed there opens the description editor.
    QLineEdit *txtFakeDescr = nullptr;
    // The button at the right end of the open Data Type editor: Select Data
    // Type for the member.
    QToolButton *picDataType = nullptr;
    QPushButton *cmdMoveUp = nullptr;
    QPushButton *cmdMoveDn = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdHelp = nullptr;
    // The red line that shows where dragged rows go, and the marker that
    // follows the pointer in the row-header column while rows are dragged.
    QWidget *picRedLine = nullptr;
    QLabel *lblDrag = nullptr;

    // Every control out of the Tab order while the grid or a cell editor has
    // the focus, so Tab and Shift+Tab reach their key handlers; Restore puts
    // back what Save recorded.
    void SaveTabStops();
    void ClearTabStops();
    void RestoreTabStops();

    // The member commands of the menus, the Edit menu and the shortcuts.
    enum class MemberCommand { Cut, Copy, Paste, Delete, Insert };
    // A command on the area that has the focus: the open cell editor's
    // cell, else the selected column, else the selected rows (Delete and
    // Insert always act on members).
    void editCommand(MemberCommand command);

    // The main window's Edit menu: state gets each focus state the window
    // reports ("StartUp", "MSFG1", "SelRow", "SelCol", "TopCorner", "cmd"),
    // closed runs when the window is hidden.
    struct EditMenuHooks {
        std::function<void(const QString &)> state;
        std::function<void()> closed;
        // The cell pop-up's set-up: Cut and Copy (the cell's editor holds a
        // selection) and Paste (a cell was copied) enabled or greyed.
        std::function<void(bool cutCopy, bool paste)> cellMenu;
    };
    void setEditMenuHooks(EditMenuHooks hooks) { m_editMenuHooks = std::move(hooks); }
    // Nothing while no control of the window has the focus.
    void SetEditMenuState(const QString &state);

    // Select Data Type for the member of the current row, placed below it;
    // OK hands the chosen type to the Data Type editor.
    void ShowDataTypeDialog();
    // DataTypeReceiver: the chosen type into the Data Type editor (an empty
    // text leaves the editor alone); the grid takes it when the editor
    // commits.
    bool receiveDataType(const QString &typeText) override;

    // FormEvents
    void formLoad() override;
    bool formQueryUnload(platform::UnloadReason reason) override;
    void formUnload() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildControls();
    void SetupGrid();
    void fillGrid();
    // Colours, grey Style cells, the cursor cell's picture and the row
    // header markers, from the model and the cursor.
    void paintCells();
    void sizeGrid();
    void ShowNameEditor();
    void ShowTypeEditor();
    void ShowStyleEditor();
    void ShowDescrEditor();
    // The placeholder over the current row's Description cell, focused.
    void ShowFakeDescr();
    // The placeholder's keys and the Tab keys of the other cell editors;
    // true when the key was taken.
    bool fakeDescrKey(const QKeyEvent &key);
    bool cellEditorTab(QObject *editor, bool shift);
    // A member's Style cell is grey: its type takes no style.
    bool greyStyle(int row) const;
    // The open Name or Data Type editor's text into its cell as it is typed.
    void mirrorCell(QLineEdit &box, int col);
    // Makes (row, col) current and opens its editor (none on a grey Style).
    void openCell(int row, int col);
    // Writes the completion of the typed candidate into the Data Type
    // editor; false when no catalogue entry begins with it.
    bool completeType(const QString &candidate);
    void placeEditor(QLineEdit &box);
    void HideCellEditors();
    // After a scroll: an open cell editor follows its row, and is committed
    // and hidden when the row leaves the view.
    void keepEditorOnRow();
    // Writes an open cell editor's text into the model; true when it was open.
    bool commitCellEditor();
    void cellRelease(int x);
    // Enter, the arrows, and Left and Right at the text's ends in the name
    // and data type editors; false lets the key move the caret.
    bool editorKey(QLineEdit &box, int key);
    void gridKeyDown(int &keyCode);
    void gridMouseDown(int button, int shift);
    void moveRows(bool up);
    // Row drag: the run of selected rows under a header press, the red line
    // over the row under the pointer, the drop on release over the grid; a
    // release elsewhere moves nothing.
    void BeginRowDrag(int pressed);
    void dragOver(int x, int y);
    void endRowDrag(int x, int y);
    void rowHeaderMenu(int row);
    // The right press on a column header: Cut, Copy and Paste of the column.
    void columnHeaderMenu(int col);
    // The right release on a member cell or in its editor: Cut, Copy and
    // Paste of the cell.
    void cellMenu(int row, int col);
    void rowsCommand(MemberCommand command);
    void columnCommand(int col, MemberCommand command);
    void cellCommand(int row, int col, MemberCommand command);
    void gridKeyPress(int &keyAscii);
    void onApply();
    void onOK();
    void onCancel();

    Simulator &m_sim;
    UDTEditor m_editor;
    std::vector<std::pair<QWidget *, Qt::FocusPolicy>> m_tabStops;
    bool m_filling = false;
    bool m_tabDown = false;
    bool m_shiftDown = false;
    // Where the Data Type editor puts its caret when it takes the focus: a
    // press in an editor keeps the caret where it lands, otherwise the end.
    int CaretPos = 1000;
    bool m_descrEscaped = false; // Esc: the description editor closes without writing
    bool m_editOnNewRow = false; // the open Name or Data Type edit began on the new-member row
    QString m_oldDataType;       // the Data Type cell's text when its editor opened
    bool m_inTypeDialog = false; // the Data Type editor keeps its edit meanwhile
    int m_editRow = 0; // grid row of the open cell editor
    int m_editCol = 0;
    int m_selectRow = 0; // the row of the last plain or Ctrl row-header press
    EditMenuHooks m_editMenuHooks;
    std::vector<int> m_SelRows; // the rows being dragged; empty: no drag
    int m_DropRow = 1;
    int m_dragPressed = 0;
};

// The loaded editor window (created on first use), shown over owner with
// the stored type name, or as a new type when name is empty and
// newCaption is given.
frmUDT &showDataTypeEditor(platform::FormRegistry &forms, Simulator &sim, QWidget *owner,
                           std::function<void()> refillOrganizer);

} // namespace varnholt::udteditor
