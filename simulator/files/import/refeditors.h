#pragma once
// The cell editors of the four reference grids of the Import Configuration
// windows (data type and Add-On Instruction references, in both windows),
// without their widgets: the operation drop-down, the final-name combo and
// the description boxes. One set of rules, configured by a table per grid
// (RefGridConfig); the window lays the widgets over the cell the editor
// names and copies the editor state into them after every event.
//
// A reference's operation pair follows its final name: a name that a
// project component bears (NameKey, as the merge finds it) offers
// "Overwrite" / "Use Existing", any other name "Create" / "Discard".

#include "simulator/files/import/detailsopener.h"
#include "platform/dialogs/helptopics.h"
#include "simulator/files/import/importgrid.h"
#include "simulator/files/import/importplan.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace varnholt {

// What differs between the four reference grids.
struct RefGridConfig {
    ComponentKind window = ComponentKind::DataType; // the import window that shows the grid
    int grid = 3;                                   // its grid number there
    ComponentKind refs = ComponentKind::DataType;   // what the rows are
    int descriptionColumn = 6;
    int finalNamePad = 15;       // twips added to the Final Name column's width
    bool enterNextRow = false;   // Enter commits and opens the editor on the next row
    // Up and Down close the editor on the row above or below, and on the
    // first or last row move the list's choice; else they close it on its
    // own row, and on the first or last row do nothing.
    bool arrowsMoveRow = false;
    bool choiceMarksRow = false; // a chosen operation that differs puts "*" into column 0
    bool cautionOnComponentPage = false; // the caution shows on the component page
    bool gridKeys = false;       // the grid's own keys (Tab, F2, typing) open editors
    QString propertiesTitle;     // the page title under which the properties window opens
    QString cautionText;
};
[[nodiscard]] const RefGridConfig *refGridConfig(ComponentKind window, int grid);

inline const QString kReferencesHelpTopic =
    platform::help::kImportReferences.page;

// Where the focus goes after an event.
enum class RefFocus { Unchanged, Grid, OperationEditor, FinalNameEditor, DescriptionBox, OKButton, Tree };

struct OperationEditorState {
    bool visible = false;
    QStringList entries{QStringLiteral("Overwrite"), QStringLiteral("Use Existing")};
    int selected = -1;
    int row = 0;
};

struct FinalNameEditorState {
    bool visible = false;
    QString text;
    int row = 0;
};

// txtFakeDescr lies over the cell (F2), txtDescription just below it (a
// click or a typed character).
enum class DescriptionBox { OverCell, BelowCell };
struct DescriptionEditorState {
    bool visible = false;
    DescriptionBox box = DescriptionBox::BelowCell;
    QString text;
    int row = 0;
};

struct RefCaution {
    bool shown = false;
    QString text;
};

// What a key did beyond the editor and grid state.
struct RefKeyResult {
    RefFocus focus = RefFocus::Unchanged;
    bool swallowed = false;
    bool runOK = false;     // Enter in a grid: the window's OK
    bool showHelp = false;  // F1: kImportHelpFile, kReferencesHelpTopic
};

// What confirming a final name did.
struct FinalNameResult {
    QString problem;        // the name rule's message; nothing was written
    bool flagsEnabled = false; // cmdPrevFlag and cmdNextFlag
};

// Tab and Shift+Tab of the data type window's tree, its Find/Replace
// button and its description box, which move the focus themselves.
enum class TabControl { Tree, FindButton, Description };
enum class TabTarget { Stay, OperationBox, AOIRefsGrid, DataTypeRefsGrid, ErrorText, FindButton, FindNextButton,
                       Tree, OKButton, CollisionButton };
// page: the page the window shows.
[[nodiscard]] TabTarget tabTarget(TabControl control, bool shift, int page);
// The pages tabTarget distinguishes (the window's page stack order).
inline constexpr int kTabComponentPage = 0, kTabErrorsPage = 5;

class RefEditors {
public:
    RefEditors(const RefGridConfig &config, ImportGrid &grid, const TypeTables &tables);

    [[nodiscard]] const RefGridConfig &config() const { return m_config; }
    [[nodiscard]] ImportGrid &grid() { return m_grid; }
    [[nodiscard]] const OperationEditorState &operation() const { return m_op; }
    [[nodiscard]] const FinalNameEditorState &finalName() const { return m_final; }
    [[nodiscard]] const DescriptionEditorState &description() const { return m_descr; }
    [[nodiscard]] const RefCaution &caution() const { return m_caution; }
    // The names the final-name list offers: the project's components.
    [[nodiscard]] QStringList finalNameList() const;
    [[nodiscard]] bool anyOpen() const { return m_op.visible || m_final.visible || m_descr.visible; }
    // Escape in the window, a release on the grid, a page change.
    void hideAll();

    // --- the operation editor (cmbOp2, cmbOp5, cmbOp6)
    // Opens it over the Operation cell of row, filled from the cell: the
    // row's pair with its operation selected; a text that is none of the
    // four keeps the entries and selects none.
    void openOperation(int row);
    // The student chose entry index from the list: written into the cell.
    void operationChosen(int index);
    // GotFocus: the grid's current column becomes 2.
    void operationGotFocus();
    // LostFocus while the page shows: the editor hides, nothing is written.
    [[nodiscard]] RefFocus operationLostFocus(bool pageVisible);
    // A key in the editor: key is a platform::keys code, or for a
    // character key (letters, Tab, Escape, Enter) its character.
    [[nodiscard]] RefKeyResult operationKey(int key, QChar character, bool shift);

    // --- the final-name editor (ImageCombo2, ImageCombo3, ImageCombo4)
    // Opens it over the Final Name cell of row with the cell's trimmed text,
    // or with text when given (a typed character).
    void openFinalName(int row, const std::optional<QString> &text = std::nullopt);
    void finalNameTyped(const QString &text) { m_final.text = text; }
    // An entry picked from the list: the Final Name cell takes it.
    void finalNamePicked(const QString &entry);
    // LostFocus: the name rule, then the row follows the name.
    [[nodiscard]] FinalNameResult finalNameLeft(const QString &text);

    // --- the description boxes
    void openDescription(int row, DescriptionBox box, const std::optional<QString> &typed = std::nullopt);
    void descriptionTyped(const QString &text) { m_descr.text = text; }
    // Enter or leaving the box: the cell and the plan take the text.
    void descriptionCommitted();
    // Escape: the box hides and nothing is written.
    void descriptionCancelled();
    // Descriptions typed for rows, by Import Name.
    [[nodiscard]] const std::map<QString, QString> &typedDescriptions() const { return m_typed; }

    // --- the grid's own keys (the data type window): KeyDown (F1, F2,
    // Escape) and KeyPress (characters).
    [[nodiscard]] RefKeyResult gridKeyDown(int key);
    [[nodiscard]] RefKeyResult gridKeyPress(QChar character, bool shift);

    // --- rows
    void MoveRowDown();
    void MoveRowUp();
    // A cell the student may edit: the grid paints it white.
    [[nodiscard]] bool editable(int row, int col) const;

    // --- details: the request for the details window of row (column 5 or
    // the row menu); nullopt when this grid opens none there. collision:
    // the component page's button reads "Collision Details..." (the data
    // type window's instruction references follow it; their properties
    // open modeless).
    [[nodiscard]] std::optional<DetailsRequest> detailsFor(int row, const QString &pageTitle, bool collision) const;
    // The request of the row menu's one item: the window its caption names
    // ("Properties..." or "Collision Details..."), whatever the row's
    // operation.
    [[nodiscard]] std::optional<DetailsRequest> menuDetailsFor(int row) const;
    // Writes a details window's choice into the Operation cell of row.
    void detailsChosen(int row, const DetailsChoice &choice);

private:
    void fillOperation(const QString &cell);
    void commitOperation();
    void setPair(bool collision, int selected);
    [[nodiscard]] int lastRow() const { return m_grid.Rows() - 1; }
    [[nodiscard]] int projectRow(const QString &name) const;
    [[nodiscard]] QString projectDescription(int row) const;
    [[nodiscard]] QString fileDescription(const QString &importName) const;

    RefGridConfig m_config;
    ImportGrid &m_grid;
    const TypeTables &m_tables;
    OperationEditorState m_op;
    FinalNameEditorState m_final;
    DescriptionEditorState m_descr;
    RefCaution m_caution;
    std::map<QString, QString> m_typed;
};

} // namespace varnholt
