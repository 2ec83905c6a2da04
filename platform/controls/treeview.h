#pragma once
// The tree control as the windows use it: nodes addressed by a unique key and
// by their position in the node collection (from 1, in the order they were
// added, whatever their place in the tree), each with a text, pictures from an
// image list, an expanded state, a fore colour and a free tag text.
//
// Nodes are named by NodeId handles that stay valid while the node exists and
// are never reused, so a window may hold on to "the node clicked last" across
// a refill and simply find it gone. Adding a node under a key that is already
// in the tree is refused with a status and changes nothing; so are relatives
// and positions that do not exist.
//
// Events follow the student, not the code: NodeClick, Expand and Collapse
// come from the mouse and the keyboard only; selecting or expanding a node
// from code is silent. A right press never selects a node.
//
//   TreeView tree;
//   tree.setImageList(&organizerImages);
//   tree.add("Tasks", "Tasks", 1);
//   tree.add("Tasks", TreeRelationship::Child, "Unscheduled Programs/Phases", "Unscheduled Programs/Phases", 1);
//   NodeAdd task = tree.add("Unscheduled Programs/Phases", TreeRelationship::Previous, "MainTask", "MainTask", 4);
//   if (!task)
//       return task.status; // e.g. "Key is not unique in collection: "MainTask"."
//
// Points in events and in hitTest() are pixels of this widget.

#include "platform/controls/controlstatus.h"

#include <QColor>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

class QTreeWidgetItem;

namespace platform {

class ImageList;
class TreeDelegate;
class TreeWidgetInner;

using NodeId = quint64; // 0: no node

// Where a new node goes, relative to an existing one.
enum class TreeRelationship {
    First = 0,    // first sibling of the relative (first root without one)
    Last = 1,     // last sibling of the relative (last root without one)
    Next = 2,     // directly after the relative
    Previous = 3, // directly before the relative
    Child = 4,    // last child of the relative
};

struct NodeAdd {
    ControlStatus status;
    NodeId node = 0;
    explicit operator bool() const { return status.ok(); }
};

class TreeView : public QWidget {
    Q_OBJECT

public:
    explicit TreeView(QWidget *parent = nullptr);
    ~TreeView() override;

    // Presentation. The list is not owned and must outlive its use here.
    void setImageList(const ImageList *images);
    void setIndentation(int pixels);
    // Lines and expand boxes also at the root level.
    void setRootLines(bool on);
    // Whether the keyboard focus is drawn round the current node (some
    // windows keep every node looking unselected).
    void setFocusRectVisible(bool visible);
    // Texts wider than the tree scroll it sideways instead of being cut
    // short with an ellipsis (trees whose texts are padded columns).
    void setWideTextsScroll(bool on);
    // Every row this many pixels high (0: the style's height), so that
    // controls laid beside the rows line up with them.
    void setRowHeight(int pixels);

    // The node collection.
    int count() const { return int(m_order.size()); }
    NodeAdd add(const QString &key, const QString &text, int image = 0); // last root
    NodeAdd add(const QString &relativeKey, TreeRelationship relationship, const QString &key, const QString &text,
                int image = 0, int selectedImage = 0);
    NodeAdd add(NodeId relative, TreeRelationship relationship, const QString &key, const QString &text,
                int image = 0, int selectedImage = 0);
    // Removes the node and everything below it.
    ControlStatus remove(NodeId node);
    ControlStatus remove(const QString &key);
    ControlStatus removeAt(int index);
    void clear();

    NodeId node(int index) const; // 0 when out of range
    NodeId node(const QString &key) const;
    int index(NodeId node) const; // 0 when the node does not exist
    bool exists(NodeId node) const { return m_nodes.contains(node); }

    // Node properties; reading a missing node gives the empty value, writing
    // one does nothing.
    QString key(NodeId node) const;
    ControlStatus setKey(NodeId node, const QString &key);
    QString text(NodeId node) const;
    void setText(NodeId node, const QString &text);
    int image(NodeId node) const;
    void setImage(NodeId node, int image);
    int expandedImage(NodeId node) const;
    void setExpandedImage(NodeId node, int image);
    int selectedImage(NodeId node) const;
    void setSelectedImage(NodeId node, int image);
    bool isExpanded(NodeId node) const;
    void setExpanded(NodeId node, bool expanded);
    QColor foreColor(NodeId node) const;
    void setForeColor(NodeId node, const QColor &color);
    bool isBold(NodeId node) const;
    void setBold(NodeId node, bool bold);
    QString tag(NodeId node) const;
    void setTag(NodeId node, const QString &tag);

    // Navigation; 0 where there is no such node.
    NodeId parent(NodeId node) const;
    NodeId child(NodeId node) const; // first child
    int children(NodeId node) const;
    NodeId next(NodeId node) const;
    NodeId previous(NodeId node) const;
    NodeId firstSibling(NodeId node) const;
    NodeId lastSibling(NodeId node) const;
    NodeId root(NodeId node) const;

    // Selection and view.
    NodeId selectedNode() const;
    bool isSelected(NodeId node) const { return node != 0 && node == selectedNode(); }
    void select(NodeId node); // 0 leaves no node selected
    void ensureVisible(NodeId node);
    // The node at a point of this widget, 0 over empty space.
    NodeId hitTest(QPoint point) const;
    // The node's row in this widget's coordinates (empty when not shown).
    QRect nodeRect(NodeId node) const;

signals:
    void nodeClick(platform::NodeId node);
    void dblClick();
    // Button and shift codes of platform/forms/keycodes.h; the point in this widget.
    void mouseDown(int button, int shift, QPoint point);
    void mouseUp(int button, int shift, QPoint point);
    void mouseMove(int buttons, int shift, QPoint point);
    void expand(platform::NodeId node);
    void collapse(platform::NodeId node);
    // A handler may set the code to 0 to swallow the key.
    void keyDown(int &keyCode, int shift);
    void keyPress(int &keyAscii);
    void gotFocus();
    void lostFocus();

private:
    friend class TreeWidgetInner;

    struct Node {
        QTreeWidgetItem *item = nullptr;
        QString key;
        QString tag;
        int image = 0;
        int expandedImage = 0;
        int selectedImage = 0;
        bool expanded = false;
    };

    Node *find(NodeId node);
    const Node *find(NodeId node) const;
    NodeId idOf(const QTreeWidgetItem *item) const;
    NodeAdd place(QTreeWidgetItem *item, QTreeWidgetItem *parent, int row, const QString &key, const QString &text,
                  int image, int selectedImage);
    void refreshIcon(NodeId node);
    void applyExpanded(NodeId node);
    void onUserExpanded(QTreeWidgetItem *item, bool expanded);
    QPoint toSelf(QPoint viewportPoint) const;

    TreeWidgetInner *m_tree = nullptr;
    TreeDelegate *m_delegate = nullptr;
    const ImageList *m_images = nullptr;
    QHash<NodeId, Node> m_nodes;
    QHash<QString, NodeId> m_byKey;
    std::vector<NodeId> m_order;
    NodeId m_nextId = 1;
    int m_silent = 0; // > 0 while code changes the tree
};

} // namespace platform
