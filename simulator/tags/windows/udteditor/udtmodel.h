#pragma once
// The state of the data type editor without its window: the header texts,
// the member rows, the change flags and the caption, with the rules Apply
// checks and the rows it writes back into the project's data type table.

#include "platform/db/database.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/stagingrecords.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <vector>

namespace varnholt {
class Simulator;
}

namespace varnholt::udteditor {

// One member as the grid shows it: Data Type holds the dimension in
// brackets ("DINT[5]"); Style is empty for a type without styles.
struct UDTMember {
    QString name;
    QString dataType;
    QString style;
    QString description; // line breaks as CR LF
    bool operator==(const UDTMember &) const = default;
};

// The text before the first "[" (the whole text without one).
[[nodiscard]] QString baseTypeOf(const QString &dataTypeText);
// True when the base type is BOOL, BIT, SINT, INT, DINT or REAL, letter case
// ignored: the only member types that take a display style.
[[nodiscard]] bool isAtomicType(const QString &dataTypeText);

inline const QString kCaptionPrefix = QStringLiteral("Data Type: ");

class UDTEditorModel {
public:
    QString name;        // the Name box
    QString description; // the type description box, line breaks as CR LF
    std::vector<UDTMember> members;
    QString sizeText = QStringLiteral("??");
    QString caption = kCaptionPrefix;

    bool Changed = false;
    bool DescrChanged = false;
    bool NameSame = false;
    QString OpenedName;

    // Fills the model with the stored type named udtName (exact spelling).
    // A name that is no stored type opens an empty new type under that name
    // (OpenedName empty), so Apply can never replace a type it does not
    // show; returns false then.
    [[nodiscard]] bool load(const TypeTables &tables, const QString &udtName);
    // An empty new type; captionName follows "Data Type: ".
    void startNew(const QString &captionName);

    // Every edit of the header description or the member rows.
    void markChanged();
    // A member description committed by the description editor.
    void markDescrChanged();
    [[nodiscard]] bool pending() const { return Changed || DescrChanged; }

    // A cell editor's text for member index (index == members.size() is the
    // new-member row, which becomes a member only when text is not empty).
    // A new Data Type keeps a style its list offers, else takes the type's
    // default; a type without styles empties it. Marks the type changed when
    // the text differs; returns whether it did.
    // The Data Type's style rule runs on every commit, also when the live
    // text already stands in the cell.
    bool setMemberName(std::size_t index, const QString &text);
    bool setMemberType(std::size_t index, const QString &text);
    // A style chosen in the style list (marks the type changed) and a
    // description committed by the description editor (marks DescrChanged
    // on every commit, also of the same text; returns whether it changed).
    bool setMemberStyle(std::size_t index, const QString &text);
    bool setMemberDescription(std::size_t index, const QString &text);
    // The text an open Name (col 1) or Data Type (col 2) editor holds, as
    // the student types it: the cell shows it at once, and the type is
    // marked changed when it differs. The style follows only when the
    // editor commits. Returns whether the member count changed.
    bool mirrorMemberText(std::size_t index, int col, const QString &text);
    // Drops the last member when it stands wholly empty: an edit begun on
    // the new-member row whose text was typed and wiped again adds nothing.
    bool dropBlankLastMember();

    // Selected member rows, as grid rows (1 is the first member); the
    // window paints them, the record is here.
    std::set<int> selectedRows;
    int AnchorRow = 0;
    enum class Press { Plain, Ctrl, Shift };
    // A left press on the header of grid row; previousRow is the current
    // row before the press. Returns the block's two ends for the move
    // button rule (both 0 after a Ctrl press, which disables both buttons).
    std::pair<int, int> pressRowHeader(int row, Press press, int previousRow);
    void clearSelection()
    {
        selectedRows.clear();
        SelectedCol = 0;
    }
    // A whole column selected by its header (1 to 4; 0 none): its cells from
    // the first member down to the new-member row are drawn selected.
    int SelectedCol = 0;
    // A left press on the header of column col: that column alone is
    // selected; the rows are not.
    void pressColumnHeader(int col);
    // A left press on the top-left cell: every row, the new-member row
    // included, in a grid of rows rows; a right click there takes the rows
    // from the cursor row (fromRow) down.
    void pressCorner(int rows, int fromRow = 1);
    // Each selected row one place up (down); nothing moves when the first
    // (last) member is selected. A move marks the type changed, so the new
    // order is not dropped without asking.
    bool moveUp();
    bool moveDown();
    // A row drag pressed on grid row pressed: the run of consecutive
    // selected member rows holding it, ascending. Empty when that row is not
    // selected or is the new-member row, which never moves (a run stops
    // before it).
    [[nodiscard]] std::vector<int> dragBlock(int pressed) const;
    // The block dropped above grid row dropRow (the header row counts as
    // row 1, a row past the members as the new-member row): the members
    // move as whole rows, selection with them. A drop inside the block or
    // on the row just below it moves nothing. A move marks the type
    // changed; returns whether anything moved.
    bool dropBlock(const std::vector<int> &block, int dropRow);

    // The member clipboard: whole rows, kept while the window is open, also
    // across opening another type.
    std::vector<UDTMember> UDTMembersClip;
    // The selected rows (the new-member row copies as an empty record).
    void copyMembers();
    // Copies, then empties the selected member rows (the rows stay).
    void cutMembers();
    // Writes the clipboard over the rows from AnchorRow down (row 1 at the
    // least: the header row holds captions), adding members past the end.
    // Nothing copied: nothing changes. Returns whether anything was written.
    bool pasteMembers();
    // Removes the selected member rows; returns the row to make current:
    // the row that took the place of the first removed one, or the nearest
    // row that exists.
    int deleteMembers(int currentRow);
    // One empty member at the end (the student fills it in before Apply).
    void insertMember();

    // The column clipboard: the texts of one column, entry k - 1 for grid
    // row k, the new-member row's (empty) text last; none before the first
    // column copy.
    std::optional<QStringList> ColumnClip;
    // The cell clipboard: the whole text of a cell editor.
    QString CellClip;
    // col 1 to 4 (Name, Data Type, Style, Description).
    void copyColumn(int col);
    // Copies, then empties the column in every member.
    void cutColumn(int col);
    // Writes the clipboard's texts down the column from the first member;
    // a text for the new-member row adds a member. Rows past the copied ones
    // keep their texts. Nothing copied: nothing changes; returns whether
    // anything was written.
    bool pasteColumn(int col);

    // The cell menu of member index, column col (index == members.size() is
    // the new-member row); text is the whole text the cell's editor shows.
    // Cut copies it, then empties a Name or Data Type cell and marks the
    // type changed (a Style or Description cut only copies).
    void cutCell(std::size_t index, int col, const QString &text);
    // Writes the cell clipboard into a Name or Data Type cell (the Data Type
    // bringing its Style), marking the type changed; the new-member row
    // becomes a member only for a text that is not empty. Returns whether a
    // cell was written; a Style or Description cell is not (the window opens
    // the description editor with the clipboard instead).
    bool pasteCell(std::size_t index, int col);

    // Whether the Name box names, ignoring case, the type the window edits.
    void recomputeNameSame();
    // The Data Type texts of the members in grid order.
    [[nodiscard]] QStringList dataTypeTexts() const;
    void refreshSize(const TypeTables &tables);

private:
    void appendStar();
};

// The first rule Apply finds broken, as the message the student sees;
// std::nullopt when the type may be stored. model.name must be trimmed and
// NameSame recomputed.
[[nodiscard]] std::optional<QString> firstBrokenRule(const TypeTables &tables, const UDTEditorModel &model);

// The project with the type stored as the model holds it, judged by the
// rule the open judges a file by (projectrule.h): the reason Apply refuses
// when a tag of the type would bring the project's tag data past what the
// open takes (a member made DINT[32767] under a tag of 1,000 elements), nest
// its values deeper than a tag holds them, or make a save larger than the
// open takes; std::nullopt when the project may hold it. The tables are not
// changed.
[[nodiscard]] std::optional<QString> tagDataBroken(Simulator &sim, const UDTEditorModel &model);

// True when a tag's data type, or the data type of a stored value, is the
// type name (the base type before any "[", exact comparison).
[[nodiscard]] bool typeReferencedByTags(const StagingRecords &records, const QString &name);
// The same over the rows of the tag database (every level and scope): the
// tags of the project as it is now, those made since it was opened
// included. True also when the database cannot answer, so the question is
// asked rather than skipped; false with no database open.
[[nodiscard]] bool typeReferencedByTags(platform::db::Database &db, const QString &name);

inline const QString kReferencedQuestion =
    QStringLiteral("Data type referenced by one or more tags. Changes to data type\r\n"
                   "member(s) could result in loss or truncation of data, e.g. type\r\n"
                   "conversions, decreased array dimensions.\r\n\r\nChange data type?");

// The letter-case pass: a Data Type text whose base type the catalogue
// holds (letter case ignored) takes the catalogue's spelling; any other
// text is written in capitals.
[[nodiscard]] QString storedTypeSpelling(const QString &dataTypeText, const QStringList &catalog);

// The header row and member rows the model stands for in the table, built
// completely before anything stored is touched. The member Data Type texts
// are taken as they are (run the letter-case pass first).
[[nodiscard]] std::vector<UDTRow> buildTypeRows(const TypeTables &tables, const UDTEditorModel &model);

// Replaces (NameSame and a stored type of that name, letter case ignored)
// or adds the type in UDTData and puts the table in order; the letter-case
// pass runs on the model's members first. Returns the stored name.
QString writeBack(TypeTables &tables, UDTEditorModel &model);

// The catalogue's first entry, in its order, that begins with stem (letter
// case ignored); std::nullopt for an empty stem or when none does.
[[nodiscard]] std::optional<QString> completeTypeName(const QString &stem, const QStringList &catalog);
// Characters the Data Type editor takes: letters, digits, "_", "[" and "]".
[[nodiscard]] bool acceptedTypeCharacter(QChar c);

// Where Tab (or Shift+Tab) goes from a cell of the member grid: the next
// cell along the rows, from the last cell of the new-member row to OK, from
// the first cell backwards to the type description.
struct TabStep {
    enum class Target { Cell, OKButton, TypeDescription } target = Target::Cell;
    int row = 1;
    int col = 1;
};
[[nodiscard]] TabStep tabFrom(int row, int col, bool shift, int rows);

// The keys of the name and data type editors that may leave the text box
// for the grid. Caret: the key moves the caret in the text as usual;
// Nothing: the key is swallowed (Up on the first member, Down on the grid's
// last row); Leave: the editor's text goes into its cell and (row, col)
// becomes the current cell.
enum class CellEditor { Name, Type };
enum class EditorKey { Enter, Up, Down, Left, Right };
struct EditorKeyStep {
    enum class Action { Caret, Nothing, Leave } action = Action::Caret;
    int row = 0;
    int col = 0;
    // The Style editor opens over the new current cell with the focus.
    bool openStyle = false;
};
// row is the edited grid row, rows the grid's rows (the new-member row
// last), caret the caret position in a text of textLength characters,
// typeText the type the member has after the key (for the Style editor).
[[nodiscard]] EditorKeyStep editorKeyStep(CellEditor editor, EditorKey key, int row, int rows, int caret,
                                          int textLength, bool hasSelection, const QString &typeText);

// The style a letter key picks in the open Style list, as a position in
// the list (0 the first), letter case ignored: B and F the first, O and E
// the second, D the third, H the fourth; std::nullopt for any other key.
// A position past the end of the list shown picks nothing.
[[nodiscard]] std::optional<int> styleLetterPosition(QChar key);

// The move button rule for a selected block with ends r1 and r2 in a grid
// of rows rows (the members and the new-member row).
struct MoveButtons {
    bool up = false;
    bool down = false;
};
[[nodiscard]] MoveButtons moveButtonsFor(int r1, int r2, int rows);

// True when path names an existing regular file, the path taken as it is
// (no pattern matching: "*" and "?" are ordinary characters).
[[nodiscard]] bool FileExists(const QString &path);

} // namespace varnholt::udteditor
