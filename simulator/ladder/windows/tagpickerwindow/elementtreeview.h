#pragma once
// Loads the element browser's node lists into the platform tree control and
// finds a tree node's place in the list again; shared by both windows.

#include "platform/controls/imagelist.h"
#include "platform/controls/treeview.h"
#include "simulator/ladder/search/elementtree.h"

#include <QHash>

namespace varnholt {

class ElementTreeView {
public:
    explicit ElementTreeView(platform::TreeView &tree);

    // Empties the tree and adds nodes in order, groups collapsed.
    void load(const ElementNodes &nodes);
    // The list index of a tree node, -1 for none.
    int indexOf(platform::NodeId node) const { return m_index.value(node, -1); }
    platform::NodeId nodeAt(int index) const;
    // Shows the picture the list now gives the node at index.
    void refreshImage(const ElementNodes &nodes, int index);
    // Keeps a group's folder picture in step as the student opens and
    // closes it; model is the window's model (setExpanded, nodes).
    template <typename Model>
    void followExpansion(Model &model)
    {
        const auto expanded = [this, &model](platform::NodeId node, bool open) {
            const int index = indexOf(node);
            model.setExpanded(index, open);
            refreshImage(model.nodes(), index);
        };
        QObject::connect(&m_tree, &platform::TreeView::expand, &m_tree,
                         [expanded](platform::NodeId node) { expanded(node, true); });
        QObject::connect(&m_tree, &platform::TreeView::collapse, &m_tree,
                         [expanded](platform::NodeId node) { expanded(node, false); });
    }
    // Selects the node at index (none for -1) and scrolls it into view.
    void select(int index);

private:
    platform::TreeView &m_tree;
    platform::ImageList m_images;
    std::vector<platform::NodeId> m_ids;
    QHash<platform::NodeId, int> m_index;
};

} // namespace varnholt
