/*
 * Holds the pop-up's node list and passes a clicked mnemonic straight on to the entry box. A
 * double-click takes effect at the button release, through a flag kept in between. Closing is left
 * to the caller, which learns of it from the result of mouseUp or keyDown.
 */
#include "simulator/ladder/search/elementpopup.h"

#include "platform/forms/keycodes.h"

namespace varnholt {

namespace {

// Far past any text the box holds: the caret goes after the last character.
constexpr int kCaretAtEnd = 32000;

} // namespace

AddLadderElementPopup::AddLadderElementPopup(const TypeTables &tables, ElementEntryBox &txtLabel)
    : m_tables(tables), m_box(txtLabel), m_nodes(FillTreeAlphabetical(StructuralGrey::All))
{
    const QString current = m_box.Text();
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        // The flat list has no Add-On nodes, so a box text that names only an Add-On Instruction
        // leaves m_selected at -1.
        if (m_nodes[i].kind != ElementNodeKind::Structural && m_nodes[i].name == current) {
            m_selected = int(i);
            break;
        }
    }
}

void AddLadderElementPopup::nodeClick(int index)
{
    if (index < 0 || index >= int(m_nodes.size()))
        return;
    const ElementNode &node = m_nodes[std::size_t(index)];
    if (node.kind == ElementNodeKind::Instruction || node.kind == ElementNodeKind::AddOn)
        m_box.setText(node.name);
}

bool AddLadderElementPopup::mouseUp()
{
    if (!m_dblClicked)
        return false;
    // Cleared so that a later plain release does not end the pop-up.
    m_dblClicked = false;
    m_box.SetFocus();
    m_box.setSelStart(kCaretAtEnd);
    return true;
}

bool AddLadderElementPopup::keyDown(int &keyCode)
{
    const bool closes = keyCode == platform::keys::Escape || keyCode == platform::keys::Return;
    // Must follow the test above, which needs the original key.
    keyCode = 0;
    return closes;
}

void AddLadderElementPopup::setByGroups(bool byGroups)
{
    m_byGroups = byGroups;
    m_nodes = byGroups ? FillTreeByGroups(m_tables, StructuralGrey::All) : FillTreeAlphabetical(StructuralGrey::All);
    // An index into the old list would point at an unrelated node in the new one.
    m_selected = -1;
}

void AddLadderElementPopup::setExpanded(int index, bool expanded)
{
    setGroupExpanded(m_nodes, index, expanded);
}

} // namespace varnholt
