#pragma once
// What a change of a whole tag (data type, alias) asks of the Edit Tags view:
// its grid's current cell and cells, the cell editors, the row being edited
// and the refresh. The Edit Tags view implements it; the tag changes never
// touch a widget themselves.

#include <QString>

namespace varnholt {

// Grid columns the changes read and write.
enum class EditTagsColumn : int {
    Marker = 0, // the fixed row-marker column (pictures)
    Name = 1,
    AliasFor = 5,
    BaseTag = 6,
    DataType = 7,
    Style = 8,
    Description = 9,
    // Hidden: the row's path as the tag database stores it ("Grid[0,1]"),
    // where Name shows it indented and with a blank after each subscript
    // comma. Empty on the row a new tag is typed in.
    Path = 14,
};

class EditTagsView {
public:
    virtual ~EditTagsView() = default;

    // The grid: current cell, row count (row 0 the header, the last row the
    // empty row a new tag is typed in) and cell texts.
    virtual int currentRow() const = 0;
    virtual int currentColumn() const = 0;
    virtual void setCurrentCell(int row, int column) = 0;
    virtual int rowCount() const = 0;
    virtual QString cellText(int row, EditTagsColumn column) const = 0;
    virtual void setCellText(int row, EditTagsColumn column, const QString &text) = 0;
    // The back colour of the current row's Style cell (0xRRGGBB).
    virtual void setStyleCellColour(unsigned rgb) = 0;
    // The cross ("X004") in the row's marker column, or no picture.
    virtual void setNotFoundMark(int row, bool shown) = 0;

    // Cell editors with their drop-down buttons.
    virtual void hideDataTypeEditors() = 0;
    virtual void hideAliasEditors() = 0;
    virtual void setNameEditorText(const QString &text) = 0;

    // The row whose cell is being edited, and whether that is the new-tag row.
    virtual int editRow() const = 0;
    virtual void setEditRow(int row) = 0;
    virtual void setEditingNewRow(bool editing) = 0;
    // The tag being made an alias; the temporary alias name while a found
    // target waits on the new-tag row for the tag's name.
    virtual QString aliasNameToSet() const = 0;
    virtual void setAliasNameToSet(const QString &name) = 0;

    // Rebuilds the whole grid from the tag database for the scope shown,
    // opening no editor and toggling no row.
    virtual void rebuildGrid() = 0;
    // A tag just created on the new-tag row: that row shows the tag as a
    // fill would and a fresh new-tag row follows it. Nothing else is
    // refilled, so the tag stays last, where the student typed it, until the
    // grid is next filled and puts it in its sorted place.
    virtual void showCreatedTag(int row, const QString &name) = 0;
    // The alias picker's grid, when it is open, repaints itself.
    virtual void repaintAliasPicker() = 0;
    // A long change's progress in the status line, painted at once without
    // a return to the event loop (the change runs on); empty: the line as it
    // was before.
    virtual void showWorking(const QString &text) { (void)text; }
};

// The grey of a Style cell that has no style to choose (195, 195, 195).
inline constexpr unsigned kNoStyleCellColour = 0xC3C3C3;

// The tag a grid row stands for: its stored path, or on the new-tag row
// what was typed in its Name cell.
[[nodiscard]] inline QString rowTagPath(const EditTagsView &view, int row)
{
    QString stored = view.cellText(row, EditTagsColumn::Path);
    return stored.isEmpty() ? view.cellText(row, EditTagsColumn::Name).trimmed() : stored;
}

} // namespace varnholt
