#pragma once
// The nodes of the element browser's tree, built without a window: both
// windows (the Add Ladder Element dialog and its pop-up twin) load these
// lists into their tree control as they are.
//
// A node is identified by its kind and its name, never by its name alone: an
// Add-On Instruction may be named like a group ("Debug") or a mnemonic
// ("XIC"), and both nodes must be listed. treeKey() gives the unique key the
// tree control files a node under; name is what the browser hands on.

#include "simulator/state/projecttables.h"

#include <QColor>
#include <QString>

#include <vector>

namespace varnholt {

enum class ElementNodeKind { Structural, Group, Instruction, AddOn };

// The browser's four pictures, by index in its image list.
namespace elementimage {
constexpr int ClosedFolder = 1, OpenFolder = 2, Element = 3, GreyElement = 4;
} // namespace elementimage

// The text colour of a structural node that cannot be chosen.
inline const QColor kGreyNodeColour(0x80, 0x80, 0x80);

struct ElementNode {
    ElementNodeKind kind = ElementNodeKind::Instruction;
    QString name;  // the element name handed on; a group's name
    QString text;
    int image = elementimage::Element;
    bool grey = false; // shown in kGreyNodeColour
    int parent = -1;   // index of the group node in the same list; -1 at the root

    QString treeKey() const;
    bool isGroup() const { return kind == ElementNodeKind::Group; }
};

// Which structural nodes are greyed: the dialog greys "Branch Level" unless
// it was opened from a branch; the pop-up greys all three.
enum class StructuralGrey { None, BranchLevel, All };

using ElementNodes = std::vector<ElementNode>;

// The grouped view: the three structural nodes, the 27 groups each followed
// by its instructions, and the group "Add-On" followed by the project's
// named Add-On Instructions in table order (records with an empty name, and
// a second record of a name already listed, are passed over).
ElementNodes FillTreeByGroups(const TypeTables &tables, StructuralGrey grey);
// The flat view: the three structural nodes and the 172 instructions in the
// flat order; no groups and no Add-On Instructions.
ElementNodes FillTreeAlphabetical(StructuralGrey grey);

// A group opened or closed by the student shows the open or the closed
// folder; other nodes keep their picture.
void setGroupExpanded(ElementNodes &nodes, int index, bool expanded);

} // namespace varnholt
