/*
 * Carries edits between the cells of one reference grid and three small editor states that a
 * window can mirror in its widgets. The open functions record the row they were called for, and
 * the commits write to that recorded row, so the grid's own cursor may have moved in between.
 * finalNameLeft is the pivot: the final name decides which pair of operations the row offers,
 * which description it shows and whether the caution appears. Key handlers change this state and
 * return where the focus should go, leaving the focus change to the caller. The type tables are
 * read, not written.
 */
#include "simulator/files/import/refeditors.h"

#include "simulator/files/import/namerule.h"
#include "simulator/tags/names/namerules.h"
#include "simulator/tags/typetables/namekey.h"

#include "platform/forms/keycodes.h"

#include <algorithm>

namespace varnholt {

namespace {

// These texts serve both as list entries and as the values compared with the Operation cell,
// letter case included. operationFromText must recognise them too, or commitOperation writes
// nothing.
const QString kCreate = QStringLiteral("Create");
const QString kDiscard = QStringLiteral("Discard");
const QString kOverwrite = QStringLiteral("Overwrite");
const QString kUseExisting = QStringLiteral("Use Existing");
const QString kCrLf = QStringLiteral("\r\n");

QString dataTypeCaution()
{
    return QStringLiteral("One or more user-defined data types in import content already exist in project.") +
           QStringLiteral(" If overwritten, existing tags will be affected. If existing data type") +
           QStringLiteral(" is used, imported tags will be affected.") + kCrLf + kCrLf +
           QStringLiteral("If the data layout is different, data values for tags using this data") +
           QStringLiteral(" type will be converted if possible and some values may be lost.") +
           QStringLiteral(" Check any tags using this data type to ensure tag data converts as expected.");
}

QString instructionCaution()
{
    return QStringLiteral("One or more Add-On Instructions in import content already exist in project.") +
           QStringLiteral(" If overwritten, existing tags will be affected. If existing Add-On Instruction") +
           QStringLiteral(" is used, imported tags will be affected.") + kCrLf + kCrLf +
           QStringLiteral("If the data layout is different, data values for tags using this Add-On") +
           QStringLiteral(" Instruction will be converted if possible and some values may be lost.") +
           QStringLiteral(" Check any tags using this Add-On Instruction to ensure tag data converts as expected.");
}

// The two titles are also compared with the page title passed to detailsFor, so a page shown under
// different wording would no longer open the properties from its rows.
const QString kDataTypeRefsTitle = QStringLiteral("Configure Data Type References");
const QString kAOIRefsTitle = QStringLiteral("Configure Add-On Instruction References");

// The character set the grids' typing opens an editor with.
bool nameCharacter(QChar c)
{
    // Plain ASCII ranges rather than QChar::isLetter, which would also let accented letters such
    // as "é" start an edit.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// True for a row whose component would be new to the project. A blank or unknown operation gives
// false, which keeps its description closed to editing.
bool newPair(const QString &operation)
{
    return operation == kCreate || operation == kDiscard;
}

} // namespace

// Looks a grid up by window and number together, because number 3 occurs in both windows with
// different settings.
const RefGridConfig *refGridConfig(ComponentKind window, int grid)
{
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid. The values are positional: a field inserted in the middle of RefGridConfig shifts
    // every value after it, and neighbouring flags would change meaning without a compile error.
    static const RefGridConfig configs[] = {
        // The instruction window: frmImpor's MSFlexGrid3 and MSFlexGrid4.
        {ComponentKind::AddOnInstruction, 3, ComponentKind::DataType, 6, 15, false, false, false, false, false,
         kDataTypeRefsTitle, dataTypeCaution()},
        {ComponentKind::AddOnInstruction, 4, ComponentKind::AddOnInstruction, 8, 15, false, false, false, false,
         false, kAOIRefsTitle, instructionCaution()},
        // The data type window: frmImpUDT's MSFlexGrid1 and MSFlexGrid3; the
        // caution of both reads as the data type one.
        {ComponentKind::DataType, 1, ComponentKind::AddOnInstruction, 8, 15, true, true, true, true, true, QString(),
         dataTypeCaution()},
        {ComponentKind::DataType, 3, ComponentKind::DataType, 6, 30, false, true, false, false, true,
         kDataTypeRefsTitle, dataTypeCaution()},
    };
    for (const RefGridConfig &c : configs)
        if (c.window == window && c.grid == grid)
            return &c;
    // A pair outside the table gives null, which the caller has to check before using the result.
    return nullptr;
}

// Stay means there is no target for the focus: Tab from the tree on page 2 or 4 gives it, while
// Shift+Tab from the tree goes to the Find button whatever the page.
TabTarget tabTarget(TabControl control, bool shift, int page)
{
    switch (control) {
    case TabControl::Tree:
        if (shift)
            return TabTarget::FindButton;
        // Into the page that shows: its first control.
        switch (page) {
        case kTabComponentPage: return TabTarget::OperationBox;
        case 1: return TabTarget::AOIRefsGrid;
        case 3: return TabTarget::DataTypeRefsGrid;
        case kTabErrorsPage: return TabTarget::ErrorText;
        default: return TabTarget::Stay;
        }
    case TabControl::FindButton: return shift ? TabTarget::FindNextButton : TabTarget::Tree;
    case TabControl::Description: return shift ? TabTarget::CollisionButton : TabTarget::OKButton;
    }
    return TabTarget::Stay;
}

// The configuration is copied, but the grid and the tables are held by reference and must outlive
// this object.
RefEditors::RefEditors(const RefGridConfig &config, ImportGrid &grid, const TypeTables &tables)
    : m_config(config), m_grid(grid), m_tables(tables)
{
}

// Blank keys are left out, and row 0 of the project tables is not searched. An empty list means
// the import is too small for names to be offered, or the project has none.
QStringList RefEditors::finalNameList() const
{
    QStringList names;
    const auto add = [&names](const auto &table) {
        for (std::size_t i = 1; i < table.size(); ++i)
            if (!table[i][table.kKeyField].isEmpty())
                names << table[i][table.kKeyField];
    };
    if (m_config.refs == ComponentKind::DataType) {
        // A file of one data type has nothing another row could be matched
        // with, so the project's names are offered only beside a second one.
        int imported = 0;
        for (std::size_t i = 0; i < m_tables.UDTImpData.size(); ++i)
            if (!m_tables.UDTImpData[i][m_tables.UDTImpData.kKeyField].isEmpty())
                ++imported;
        if (imported >= 2)
            add(m_tables.UDTData);
    } else if (m_tables.AOIImpDefns.size() > 3) {
        // Two definitions or more (upper bound above 2 with the spare row).
        add(m_tables.AOIDefns);
    }
    return names;
}

// Hides without committing. Text and selection stay in the states but are replaced or refilled at
// the next opening; the caution and the typed descriptions are kept.
void RefEditors::hideAll()
{
    m_op.visible = false;
    m_final.visible = false;
    m_descr.visible = false;
}

// --- the operation editor

void RefEditors::setPair(bool collision, int selected)
{
    // The order is relied on elsewhere: index 0 is Overwrite or Create, index 1 Use Existing or
    // Discard. Entries and selection change together so that an index is not read against the
    // other pair.
    m_op.entries = collision ? QStringList{kOverwrite, kUseExisting} : QStringList{kCreate, kDiscard};
    m_op.selected = selected;
}

// Compares exact text, so the caller trims the cell first. For a blank cell the selection becomes
// -1, and commitOperation then leaves the cell alone.
void RefEditors::fillOperation(const QString &cell)
{
    if (cell == kCreate || cell == kDiscard)
        setPair(false, cell == kCreate ? 0 : 1);
    else if (cell == kOverwrite || cell == kUseExisting)
        setPair(true, cell == kOverwrite ? 0 : 1);
    else
        m_op.selected = -1;
}

void RefEditors::openOperation(int row)
{
    // Row 0 is the heading, so an editor opens on rows 1 to lastRow() only; a grid with nothing
    // but its heading opens none.
    if (row < 1 || row > lastRow())
        return;
    m_grid.Row = row;
    // Kept apart from the grid's Row so that a later commit still reaches this row after the
    // cursor has moved.
    m_op.row = row;
    fillOperation(m_grid.TextMatrix(row, 2).trimmed());
    m_op.visible = true;
}

void RefEditors::commitOperation()
{
    // Covers the unselected state (-1) as well as an index beyond the list.
    if (m_op.selected < 0 || m_op.selected >= m_op.entries.size())
        return;
    const QString &text = m_op.entries[m_op.selected];
    if (operationFromText(text) != ImportOperation::Unselected)
        m_grid.setTextMatrix(m_op.row, 2, text);
}

void RefEditors::operationChosen(int index)
{
    if (!m_op.visible || index < 0 || index >= m_op.entries.size())
        return;
    m_op.selected = index;
    // The comparison has to come before the commit, which makes cell and choice equal. With
    // "Create" in the cell, choosing index 1 finds "Discard" different and marks the row; choosing
    // index 0 leaves column 0 as it was.
    if (m_config.choiceMarksRow && m_grid.TextMatrix(m_op.row, 2) != m_op.entries[index])
        m_grid.setTextMatrix(m_op.row, 0, QStringLiteral("*"));
    commitOperation();
}

void RefEditors::operationGotFocus()
{
    m_grid.Col = m_grid.ColSel = 2;
}

RefFocus RefEditors::operationLostFocus(bool pageVisible)
{
    // A key may already have closed the editor by the time its focus loss arrives. Unchanged then
    // keeps this call from pulling the focus back to the grid.
    if (!pageVisible || !m_op.visible)
        return RefFocus::Unchanged;
    m_op.visible = false;
    return RefFocus::Grid;
}

// Navigation keys are matched by code first, then Tab, Escape, Enter and the letters by character.
// A hidden editor handles nothing and leaves the key unswallowed.
RefKeyResult RefEditors::operationKey(int key, QChar character, bool shift)
{
    namespace keys = platform::keys;
    RefKeyResult result;
    if (!m_op.visible)
        return result;
    const int row = m_op.row;
    // Commits and then hides, handing the focus to the grid. A column of -1 leaves the grid's
    // column where it is.
    const auto close = [&](int col) {
        commitOperation();
        m_op.visible = false;
        if (col >= 0)
            m_grid.Col = m_grid.ColSel = col;
        result.focus = RefFocus::Grid;
        result.swallowed = true;
    };
    switch (key) {
    case keys::Up:
    case keys::Down: {
        const bool up = key == keys::Up;
        result.swallowed = true;
        // At the edge the index is clamped to 0..1, as both pairs have two entries. Down from 0
        // gives 1 and Down from 1 stays at 1; from no selection, Up gives -2 and Down gives 0, and
        // both end at 0.
        if ((up && row <= 1) || (!up && row >= lastRow())) {
            // No row to step to. Where the arrows step rows the key goes on
            // to the list and moves its selection, a choice like a click;
            // elsewhere it does nothing, the box and the cell kept as they
            // are (the letters and the list change the choice).
            if (m_config.arrowsMoveRow)
                operationChosen(std::clamp(m_op.selected + (up ? -1 : 1), 0, int(m_op.entries.size()) - 1));
            return result;
        }
        close(-1);
        if (m_config.arrowsMoveRow)
            up ? MoveRowUp() : MoveRowDown();
        return result;
    }
    // Left and Right go to columns 1 and 3, the neighbours of the Operation column 2, and write
    // the choice on the way.
    case keys::Left: close(1); return result;
    case keys::Right: close(3); return result;
    default: break;
    }
    switch (character.unicode()) {
    // Tab moves sideways like the arrows but without a commit, so a choice made by letter and not
    // yet written is dropped, as with Escape.
    case keys::Tab:
        m_op.visible = false;
        m_grid.Col = m_grid.ColSel = shift ? 1 : 3;
        result.focus = RefFocus::Grid;
        result.swallowed = true;
        return result;
    case keys::Escape:
        m_op.visible = false;
        result.focus = RefFocus::Grid;
        result.swallowed = true;
        return result;
    case keys::Return:
        result.swallowed = true;
        if (row >= lastRow())
            return result;
        // Must precede openOperation, which replaces both the recorded row and the selection.
        // Without enterNextRow the grid stays put and the editor reopens on the same row.
        commitOperation();
        if (m_config.enterNextRow)
            MoveRowDown();
        // Refilled for the row it now stands on, so the next Enter writes
        // that row's own operation.
        openOperation(m_grid.Row);
        result.focus = RefFocus::OperationEditor;
        return result;
    default: break;
    }
    // The letters choose within the row's pair; a letter of the other pair
    // does nothing (the final name decides the pair).
    const QChar c = character.toLower();
    const QString wanted = c == u'o' ? kOverwrite : c == u'u' ? kUseExisting : c == u'c' ? kCreate
                         : c == u'd' ? kDiscard : QString();
    if (!wanted.isEmpty()) {
        result.swallowed = true;
        // indexOf gives -1 for a letter of the other pair. A match changes the selection alone:
        // with "Create" in the cell, "d" selects Discard, but the cell keeps "Create" until a key
        // that commits.
        if (const qsizetype at = m_op.entries.indexOf(wanted); at >= 0)
            m_op.selected = int(at);
    }
    return result;
}

// --- the final-name editor

void RefEditors::openFinalName(int row, const std::optional<QString> &text)
{
    if (row < 1 || row > lastRow())
        return;
    m_grid.Row = row;
    m_final.row = row;
    // A typed character replaces the cell's text as the start of the edit; without one, editing
    // continues from what the cell holds.
    m_final.text = text ? *text : m_grid.TextMatrix(row, 4).trimmed();
    m_final.visible = true;
}

void RefEditors::finalNamePicked(const QString &entry)
{
    if (!m_final.visible)
        return;
    // Only the name is written here. The operation pair, description and caution follow when
    // finalNameLeft runs.
    m_grid.setTextMatrix(m_final.row, 4, entry.trimmed());
    m_final.text = entry;
}

// Returns the first matching row, or 0 for none; 0 cannot be mistaken for a match because the
// search starts at 1.
int RefEditors::projectRow(const QString &name) const
{
    const NameKey key(name);
    const auto find = [&key](const auto &table) {
        for (std::size_t i = 1; i < table.size(); ++i)
            if (key.names(table[i][table.kKeyField]))
                return int(i);
        return 0;
    };
    return m_config.refs == ComponentKind::DataType ? find(m_tables.UDTData) : find(m_tables.AOIDefns);
}

// Expects a row that projectRow found: there is no range check, and 0 means no component.
QString RefEditors::projectDescription(int row) const
{
    return m_config.refs == ComponentKind::DataType ? m_tables.UDTData[std::size_t(row)][udtfield::Description]
                                                    : m_tables.AOIDefns[std::size_t(row)][defnfield::Description];
}

// Looks up by Import Name, since the file knows the component by that name even after the student
// renames it. An unknown name gives an empty description.
QString RefEditors::fileDescription(const QString &importName) const
{
    const DetailsKind kind =
        m_config.refs == ComponentKind::DataType ? DetailsKind::DataTypeProperties : DetailsKind::AOIProperties;
    const int row = importRowOf(m_tables, kind, importName);
    if (row == 0)
        return QString();
    return m_config.refs == ComponentKind::DataType ? m_tables.UDTImpData[std::size_t(row)][udtfield::Description]
                                                    : m_tables.AOIImpDefns[std::size_t(row)][defnfield::Description];
}

// Checks the name before touching the row, so a refused name leaves the cells, the pair and the
// caution as they were. The editor state still takes the refused text.
FinalNameResult RefEditors::finalNameLeft(const QString &text)
{
    FinalNameResult result;
    const int row = m_final.row;
    if (row < 1 || row > lastRow())
        return result;
    m_final.text = text;
    const QString name = text.trimmed();
    const QString importName = m_grid.TextMatrix(row, 1).trimmed();
    // The name becomes a key of the project tables when the row is merged:
    // it must pass the rule before anything is written. The words are those
    // OK uses for a reference's final name.
    const QString failed = QStringLiteral("Failed to import \"%1\".\r\n").arg(importName);
    if (name.isEmpty()) {
        result.problem = failed + QStringLiteral("Its final name is empty.");
        return result;
    }
    if (const std::optional<NameRule> broken = firstBrokenFormRule(name, importNameLengthLimit(m_config.refs))) {
        result.problem = failed + nameRuleText(*broken, QString());
        return result;
    }
    // Compared with letter case: "Pump" renamed to "pump" counts as changed.
    result.flagsEnabled = name != importName;
    m_grid.setTextMatrix(row, 4, name);
    ImportCell &descr = m_grid.cell(row, m_config.descriptionColumn);
    // Read before the pair is rebuilt so that the earlier choice can carry over. Overwrite
    // survives a change to another project name and Discard a change to another free name.
    // Crossing over gives the default: a "Create" row given a project name becomes "Use Existing",
    // and a "Use Existing" row given a free name becomes "Create".
    const QString operation = m_grid.TextMatrix(row, 2);
    if (const int project = projectRow(name); project != 0) {
        // The project has a component of that name: the row overwrites it
        // or uses it, and shows the project's description.
        descr.text = projectDescription(project);
        descr.back = importcolour::kGrey;
        m_caution = RefCaution{true, m_config.cautionText};
        setPair(true, operation == kOverwrite ? 0 : 1);
    } else {
        // A free name: the component is created under it.
        const auto typed = m_typed.find(importName);
        // A description the student typed wins over the file's, so it comes back after a spell
        // under a project name, during which the cell showed the project's text.
        descr.text = typed != m_typed.end() ? typed->second : fileDescription(importName);
        descr.back = importcolour::kWhite;
        m_caution.shown = false;
        setPair(false, operation == kDiscard ? 1 : 0);
    }
    // Either branch has just called setPair with 0 or 1, so the index is valid here.
    m_grid.setTextMatrix(row, 2, m_op.entries[m_op.selected]);
    m_grid.Row = m_grid.RowSel = row;
    m_grid.Col = m_grid.ColSel = m_config.descriptionColumn;
    return result;
}

// --- the description boxes

void RefEditors::openDescription(int row, DescriptionBox box, const std::optional<QString> &typed)
{
    if (row < 1 || row > lastRow())
        return;
    m_grid.Row = row;
    m_grid.Col = m_config.descriptionColumn;
    // A typed character becomes the whole starting text, as in openFinalName; F2 passes none and
    // edits the existing description.
    m_descr = DescriptionEditorState{true, box,
                                     typed ? *typed : m_grid.TextMatrix(row, m_config.descriptionColumn), row};
}

void RefEditors::descriptionCommitted()
{
    // Enter hides the box, and losing the focus may then ask for a commit again; the second call
    // ends here. The same check keeps a cancelled text from being written.
    if (!m_descr.visible)
        return;
    m_descr.visible = false;
    m_grid.setTextMatrix(m_descr.row, m_config.descriptionColumn, m_descr.text);
    // Remembered by Import Name rather than by row or final name, so finalNameLeft can find it
    // after a rename.
    m_typed[m_grid.TextMatrix(m_descr.row, 1)] = m_descr.text;
}

void RefEditors::descriptionCancelled()
{
    m_descr.visible = false;
}

// --- the grid's keys

bool RefEditors::editable(int row, int col) const
{
    if (row < 1 || row > lastRow())
        return false;
    if (col == 4)
        return true;
    // The description of a component to be created; the data type window
    // paints its instruction rows' descriptions grey throughout.
    if (col == m_config.descriptionColumn)
        return m_grid.traits().plainBody == importcolour::kWhite && newPair(m_grid.TextMatrix(row, 2));
    return false;
}

RefKeyResult RefEditors::gridKeyDown(int key)
{
    namespace keys = platform::keys;
    RefKeyResult result;
    if (!m_config.gridKeys)
        return result;
    const int row = m_grid.Row;
    const int col = m_grid.Col;
    if (key == keys::Escape) {
        result.focus = RefFocus::Grid;
    } else if (key == keys::F1) {
        result.showHelp = true;
    } else if (key == keys::F1 + 1 && editable(row, col)) {
        // The key after F1 is F2. It acts on editable cells only, so the column here is either 4
        // or the description column.
        if (col == 4) {
            openFinalName(row);
            result.focus = RefFocus::Grid;
        } else {
            openDescription(row, DescriptionBox::OverCell);
            result.focus = RefFocus::DescriptionBox;
        }
        m_grid.Col = col;
    }
    return result;
}

RefKeyResult RefEditors::gridKeyPress(QChar character, bool shift)
{
    namespace keys = platform::keys;
    RefKeyResult result;
    // Backspace is passed on unswallowed. Every other character is swallowed from here on,
    // including those that do nothing.
    if (!m_config.gridKeys || character.unicode() == keys::Back)
        return result;
    result.swallowed = true;
    if (character.unicode() == keys::Return) {
        result.runOK = true;
        return result;
    }
    m_grid.DoGrey();
    const int last = m_grid.Cols() - 1;
    // References to the grid's own cursor: changing them moves it, and MoveRowDown and MoveRowUp
    // change the same row.
    int &row = m_grid.Row;
    int &col = m_grid.Col;
    if (character.unicode() == keys::Tab) {
        result.focus = RefFocus::Grid;
        // Tab walks the cells in reading order. With 7 columns, Tab in column 6 of row 2 goes to
        // row 3, column 0, and Shift+Tab goes back; past the last cell the focus leaves for OK,
        // and before the first one for the tree.
        if (!shift) {
            if (col < last) {
                ++col;
            } else if (row >= lastRow()) {
                result.focus = RefFocus::OKButton;
            } else {
                MoveRowDown();
                col = 0;
            }
        } else if (col > 0) {
            --col;
        } else if (row <= 1) {
            result.focus = RefFocus::Tree;
        } else {
            MoveRowUp();
            col = last;
        }
        // Pulls the selection's far corner along, otherwise the move would stretch the selection
        // over a block of cells.
        m_grid.RowSel = row;
        m_grid.ColSel = col;
        return result;
    }
    if (!nameCharacter(character) || row < 1)
        return result;
    m_grid.setTextMatrix(row, 0, QStringLiteral("*"));
    if (!editable(row, col))
        return result;
    if (col == 4) {
        openFinalName(row, QString(character));
        result.focus = RefFocus::FinalNameEditor;
    } else {
        openDescription(row, DescriptionBox::BelowCell, QString(character));
        result.focus = RefFocus::DescriptionBox;
    }
    return result;
}

// --- rows

void RefEditors::MoveRowDown()
{
    if (m_grid.Row < lastRow())
        ++m_grid.Row;
    // The view scrolls one row with each step, whether or not the cursor was at its edge. The
    // inner maximum keeps TopRow at 1 in a grid with just its heading, where lastRow() is 0.
    m_grid.TopRow = std::min(m_grid.TopRow + 1, std::max(1, lastRow()));
    m_grid.RowSel = m_grid.Row;
}

void RefEditors::MoveRowUp()
{
    if (m_grid.Row > 1)
        --m_grid.Row;
    // Stops at 1 so that the heading row does not become the top body row.
    if (m_grid.TopRow > 1)
        --m_grid.TopRow;
    m_grid.RowSel = m_grid.Row;
}

// --- details

std::optional<DetailsRequest> RefEditors::detailsFor(int row, const QString &pageTitle, bool collision) const
{
    if (row < 1 || row > lastRow())
        return std::nullopt;
    const bool dataTypes = m_config.refs == ComponentKind::DataType;
    const QString operation = m_grid.TextMatrix(row, 2);
    DetailsKind kind = DetailsKind::DataTypeProperties;
    if (m_config.window == ComponentKind::DataType && !dataTypes) {
        // The data type window's instruction rows follow its component.
        kind = collision ? DetailsKind::AOICollision : DetailsKind::AOIProperties;
    } else if (operation == kUseExisting) {
        // Tested ahead of the page title, so a "Use Existing" row opens the comparison with the
        // project on any page. The other operations open the properties, and only under the
        // configured title.
        kind = dataTypes ? DetailsKind::DataTypeCollision : DetailsKind::AOICollision;
    } else if (pageTitle == m_config.propertiesTitle) {
        kind = dataTypes ? DetailsKind::DataTypeProperties : DetailsKind::AOIProperties;
    } else {
        return std::nullopt;
    }
    DetailsRequest request;
    request.kind = kind;
    // The Import Name finds the imported component whatever final name
    // the student gave it.
    request.importName = m_grid.TextMatrix(row, 1);
    request.importRow = importRowOf(m_tables, kind, request.importName);
    request.operation = operation;
    // The properties of an instruction that comes with a new data type stay
    // open beside the window while the student goes on with the import.
    request.modeless = kind == DetailsKind::AOIProperties && m_config.window == ComponentKind::DataType;
    // An importRow of 0 means the tables hold no such component, so there is nothing for a details
    // window to show.
    if (request.importRow == 0)
        return std::nullopt;
    return request;
}

std::optional<DetailsRequest> RefEditors::menuDetailsFor(int row) const
{
    if (row < 1 || row > lastRow())
        return std::nullopt;
    const bool dataTypes = m_config.refs == ComponentKind::DataType;
    // The caption is matched by its beginning, so the dots after it do not matter. Any other
    // caption counts as the properties item.
    const bool collision = m_grid.traits().bodyMenu.startsWith(QStringLiteral("Collision Details"));
    DetailsRequest request;
    request.kind = collision ? (dataTypes ? DetailsKind::DataTypeCollision : DetailsKind::AOICollision)
                             : (dataTypes ? DetailsKind::DataTypeProperties : DetailsKind::AOIProperties);
    request.importName = m_grid.TextMatrix(row, 1);
    request.importRow = importRowOf(m_tables, request.kind, request.importName);
    request.operation = m_grid.TextMatrix(row, 2);
    if (request.importRow == 0)
        return std::nullopt;
    return request;
}

void RefEditors::detailsChosen(int row, const DetailsChoice &choice)
{
    // An unset choice or a text that is no operation leaves the cell alone. The test for a value
    // comes first because the later one dereferences it.
    if (!choice || row < 1 || row > lastRow() || operationFromText(*choice) == ImportOperation::Unselected)
        return;
    m_grid.setTextMatrix(row, 2, *choice);
}

} // namespace varnholt
