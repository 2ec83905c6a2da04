#pragma once
// The Add Ladder Element pop-up without its window: the borderless list that
// drops down under the ladder's in-place entry box so the student can pick
// another mnemonic for the instruction being edited. A click writes the
// entry box; the ladder itself changes only when the student accepts the box.
//
// Each opening is a new instance: the flat view, the current mnemonic
// selected, the check box clear.

#include "simulator/ladder/search/elementtree.h"

#include <QString>

namespace varnholt {

// The ladder's in-place entry box (txtLabel) as the pop-up uses it. The
// operand entry implements it on its box; until it arrives only the tests do.
class ElementEntryBox {
public:
    virtual ~ElementEntryBox() = default;
    virtual QString Text() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual void SetFocus() = 0;
    virtual void setSelStart(int position) = 0;
};

class AddLadderElementPopup {
public:
    // Builds the flat view and selects the node whose name is the box's
    // text exactly (the structural nodes are never selected); reading the box
    // does not write it.
    AddLadderElementPopup(const TypeTables &tables, ElementEntryBox &txtLabel);

    const ElementNodes &nodes() const { return m_nodes; }
    bool byGroups() const { return m_byGroups; }
    // The node selected at load; -1 when the box names none, and after a
    // view switch.
    int selectedNode() const { return m_selected; }

    // Writes the clicked instruction or Add-On Instruction into the box;
    // structural and group nodes change nothing.
    void nodeClick(int index);
    void dblClick() { m_dblClicked = true; }
    // True when the release ended a double-click: the pop-up closes and the
    // entry box gets the focus with the caret after its text.
    bool mouseUp();
    // Every key is eaten (keyCode becomes 0); true for Enter and Escape,
    // which close the pop-up without touching the box.
    static bool keyDown(int &keyCode);
    void setByGroups(bool byGroups);
    void setExpanded(int index, bool expanded);

private:
    const TypeTables &m_tables;
    ElementEntryBox &m_box;
    ElementNodes m_nodes;
    bool m_byGroups = false;
    int m_selected = -1;
    bool m_dblClicked = false;
};

} // namespace varnholt
