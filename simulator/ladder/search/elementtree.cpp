/*
 * Builds the element browser's tree as one flat vector in display order, where a child refers to
 * its group by index. Both fill functions put the structural nodes first and the catalogue's
 * instructions after them; the grouped one also adds the project's Add-On Instructions. Each call
 * returns a fresh list, so indices and open folders from an earlier list do not carry over.
 */
#include "simulator/ladder/search/elementtree.h"

#include "simulator/ladder/search/languageelementcatalog.h"
#include "simulator/state/tablefields.h"

#include <QSet>

namespace varnholt {

namespace {

bool isGreyed(const QString &name, StructuralGrey grey)
{
    return grey == StructuralGrey::All || (grey == StructuralGrey::BranchLevel && name == kBranchLevel);
}

void addStructural(ElementNodes &nodes, StructuralGrey grey, bool byGroups)
{
    for (const QString &name : structuralElements()) {
        ElementNode node;
        node.kind = ElementNodeKind::Structural;
        node.name = name;
        node.text = structuralText(name, byGroups);
        node.grey = isGreyed(name, grey);
        node.image = node.grey ? elementimage::GreyElement : elementimage::Element;
        nodes.push_back(node);
    }
}

int addGroup(ElementNodes &nodes, const QString &name)
{
    ElementNode node;
    node.kind = ElementNodeKind::Group;
    node.name = name;
    node.text = name;
    node.image = elementimage::ClosedFolder;
    nodes.push_back(node);
    // An index stays valid when later push_backs move the nodes; a pointer would not.
    return int(nodes.size()) - 1;
}

} // namespace

QString ElementNode::treeKey() const
{
    // One letter per kind keeps the kinds apart in the tree's single key space.
    static const char kinds[] = {'S', 'G', 'I', 'A'};
    // The kind's value picks the letter, so the letters must keep the enum's order: a group Debug
    // gives G:Debug, an Add-On Instruction Debug gives A:Debug.
    return QString(QLatin1Char(kinds[int(kind)])) + QLatin1Char(':') + name;
}

ElementNodes FillTreeByGroups(const TypeTables &tables, StructuralGrey grey)
{
    ElementNodes nodes;
    addStructural(nodes, grey, true);
    int group = -1;
    for (const LanguageElement &element : LanguageElementCatalog()) {
        // A new group starts wherever the group name changes, so the catalogue must keep a group's
        // elements together; a split group would be listed twice under one treeKey.
        if (group < 0 || nodes[std::size_t(group)].name != element.group)
            group = addGroup(nodes, element.group);
        nodes.push_back({ElementNodeKind::Instruction, element.mnemonic, groupedElementText(element),
                         elementimage::Element, false, group});
    }
    // Added even when the project defines no Add-On Instructions, which leaves an empty group.
    const int addOn = addGroup(nodes, kAddOnGroup);
    QSet<QString> listed;
    // Row 0 never holds a definition.
    for (std::size_t i = 1; i < tables.AOIDefns.size(); ++i) {
        const QString &name = tables.AOIDefns[i][defnfield::Name];
        // A repeated name would give two nodes the same treeKey; names differing in letter case
        // count as different.
        if (name.isEmpty() || listed.contains(name))
            continue;
        listed.insert(name);
        nodes.push_back({ElementNodeKind::AddOn, name, addOnText(name, tables.AOIDefns[i][defnfield::Description]),
                         elementimage::Element, false, addOn});
    }
    return nodes;
}

ElementNodes FillTreeAlphabetical(StructuralGrey grey)
{
    ElementNodes nodes;
    addStructural(nodes, grey, false);
    for (const LanguageElement *element : flatLanguageElements())
        nodes.push_back({ElementNodeKind::Instruction, element->mnemonic, flatElementText(*element),
                         elementimage::Element, false, -1});
    return nodes;
}

void setGroupExpanded(ElementNodes &nodes, int index, bool expanded)
{
    // The range tests come first because the subscript itself is unchecked; an index of -1 is
    // simply ignored.
    if (index < 0 || index >= int(nodes.size()) || !nodes[std::size_t(index)].isGroup())
        return;
    nodes[std::size_t(index)].image = expanded ? elementimage::OpenFolder : elementimage::ClosedFolder;
}

} // namespace varnholt
