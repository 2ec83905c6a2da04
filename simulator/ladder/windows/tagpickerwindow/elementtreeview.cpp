/*
 * Mirrors a node list in the tree control and keeps the mapping both ways: m_ids leads from a list
 * index to the tree node, m_index leads back. load rebuilds both together and the other methods
 * look nodes up through them, so an index is meaningful only for the list loaded last.
 */
#include "simulator/ladder/windows/tagpickerwindow/elementtreeview.h"

#include "platform/images/images.h"

namespace varnholt {

ElementTreeView::ElementTreeView(platform::TreeView &tree)
    : m_tree(tree), m_images(platform::images::elementBrowserImages())
{
    m_tree.setImageList(&m_images);
    m_tree.setRootLines(true);
    m_tree.setIndentation(0);
}

void ElementTreeView::load(const ElementNodes &nodes)
{
    m_tree.clear();
    m_ids.clear();
    m_index.clear();
    for (const ElementNode &node : nodes) {
        // A child finds its parent's tree node in m_ids, so a parent has to stand before its
        // children in the list.
        const platform::NodeAdd added =
            node.parent < 0 ? m_tree.add(node.treeKey(), node.text, node.image)
                            : m_tree.add(m_ids[std::size_t(node.parent)], platform::TreeRelationship::Child,
                                         node.treeKey(), node.text, node.image);
        // Keys are unique by kind and name, so no add is refused; were one
        // refused, that node would only be missing from the tree.
        m_ids.push_back(added.node);
        // A node id of 0 still takes its slot in m_ids, which keeps the later indexes in line with
        // the list.
        if (added.node != 0) {
            m_index.insert(added.node, int(m_ids.size()) - 1);
            if (node.grey)
                m_tree.setForeColor(added.node, kGreyNodeColour);
        }
    }
}

platform::NodeId ElementTreeView::nodeAt(int index) const
{
    return index >= 0 && index < int(m_ids.size()) ? m_ids[std::size_t(index)] : 0;
}

// followExpansion passes on whatever indexOf returns; for an unknown node that is -1, and the
// range check leaves the tree alone.
void ElementTreeView::refreshImage(const ElementNodes &nodes, int index)
{
    if (index >= 0 && index < int(nodes.size()))
        m_tree.setImage(nodeAt(index), nodes[std::size_t(index)].image);
}

void ElementTreeView::select(int index)
{
    const platform::NodeId node = nodeAt(index);
    m_tree.select(node);
    if (node != 0)
        m_tree.ensureVisible(node);
}

} // namespace varnholt
