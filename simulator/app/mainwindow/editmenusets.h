#pragma once
// The main window's Edit menu as data: which set of items it holds for the
// work area in front (the ladder's or the tag views'), each item's caption,
// visibility and enabled state. Items 0 to 6 never change (editFixedItems);
// items 7 to 9 always exist and are re-captioned or hidden; items from
// 10 on are created by the set and removed by the next one, so switching
// any number of times leaves exactly one set.

#include <QString>
#include <QStringList>

#include <vector>

namespace varnholt {

// The first index a set writes; the first index a set creates.
inline constexpr int kEditSetFirst = 7;
inline constexpr int kEditSetCreated = 10;
// The tag views' "Toggle Bit", which follows the Monitor Tags row menu's.
inline constexpr int kEditToggleBit = 11;

// None: the start-up set, before any view has set the menu up.
// DataTypeEditor: the data type editor's set, applied while that window
// reports its focus and kept until it closes or the work area changes view.
// AOIEditor: the Add-On Instruction definition window's set, applied while
// a control of that window reports its focus. AOIMonitor: the same items for
// an instruction's monitor view, applied as the view takes the focus and at
// each press and editor focus. AOIEdit: the same items for the
// instruction's Edit Tags view, whose clipboard commands act on its rows,
// applied the same ways.
enum class EditSet { None, Ladder, Tags, DataTypeEditor, AOIEditor, AOIMonitor, AOIEdit };

struct EditMenuItem {
    QString caption;     // "-": a separator
    bool visible = true;
    bool enabled = true;
};

// One row of a set's table.
struct EditSetRow {
    int index = 0;
    QString caption;     // for a hidden row: unchanged
    bool hidden = false; // the item stays but is not shown
    bool enabled = true;
};

// The table of a set, items 7 on in rising order.
const std::vector<EditSetRow> &editSetTable(EditSet set);

// Items 0 to 6, the same under every set: Undo, Redo, a separator, Cut,
// Copy, Paste and a separator. The keys in their captions are hints only:
// the items have no shortcut of their own.
inline constexpr int kEditUndo = 0, kEditRedo = 1, kEditCut = 3, kEditCopy = 4, kEditPaste = 5;
const std::vector<EditMenuItem> &editFixedItems();

// Items 7 to 9 as the window's layout holds them before any set is written:
// Delete, Insert and the "&Edit Ladder Element" submenu item, whose caption a
// set that hides it leaves as it is.
std::vector<EditMenuItem> editLayoutItems();

class EditMenuModel {
public:
    // The items from index 7 on (at(0) is item 7).
    const std::vector<EditMenuItem> &items() const { return m_items; }
    const EditMenuItem *item(int index) const;
    int count() const { return kEditSetFirst + int(m_items.size()); }
    // Whether fixed item index (0 to 6) is enabled.
    bool fixedEnabled(int index) const;
    // The set in place; None before the first set is written.
    EditSet current() const { return m_current; }

    // Writes a set: items 7 to 9 re-captioned or hidden, every created item
    // removed, then the set's own created items added.
    void apply(EditSet set);
    // One item enabled or greyed: a fixed one (0 to 6) or one of the set in
    // place; an index the menu does not hold changes nothing.
    void setEnabled(int index, bool enabled);

private:
    std::vector<EditMenuItem> m_items = editLayoutItems();
    EditSet m_current = EditSet::None;
    std::vector<bool> m_fixedEnabled = std::vector<bool>(kEditSetFirst, true);
};

// The data type editor's set with the items its focus state enables:
// "StartUp", "MSFG1", "SelRow", "SelCol", "TopCorner" or "cmd" (another
// text greys Delete Members and Insert Member only). Paste keeps its state.
void applyDataTypeEditState(EditMenuModel &menu, const QString &state);

// The definition window's set (BuildEditMenu) with the items its focus
// context enables (SetEditMenuState): "StartUp", "ParsAndLT", "MSFG1",
// "cmd", "SelRow" or "SelCol"; another context greys Delete and Insert
// and leaves Cut and Copy as they were. Paste keeps its state. The
// instruction's Edit Tags view takes the same items by the same contexts,
// as its own set (set AOIEdit), so the commands reach its rows.
void applyAOIEditState(EditMenuModel &menu, const QString &context, EditSet set = EditSet::AOIEditor);

// The monitor view's set (BuildEditMenu) with the items of the region
// pressed or focused (SetEditMenuState): "MSFG1" a data cell or an editor,
// "SelRow" a row header, "SelCol" a column header; another region leaves
// Cut and Copy as they were and greys Delete and Insert. Expand All,
// Collapse All and Select All are offered throughout. Of the commands only
// Copy (the selected rows) and Controller Properties act in this view: the
// others reach nothing behind it, the ladder least of all. Paste keeps its
// state.
void applyAOIMonitorEditState(EditMenuModel &menu, const QString &region);

} // namespace varnholt
