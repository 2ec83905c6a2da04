/*
 * Wraps a Qt tree so that its owner deals in numeric node ids and optional keys instead of tree
 * items. Each node has a record in m_nodes, an entry in m_order and, if it has a key, one in
 * m_byKey, while its item carries the id back through idOf(); place(), remove() and clear() keep
 * these in step. Text, colour, font and position in the tree live in the item, and the rest in the
 * record. Input enters through the inner widget, which emits the owner's signals around Qt's own
 * handling. Expansion done by code runs with m_silent raised, so onUserExpanded() reports just
 * what the user did.
 */
#include "platform/controls/treeview.h"

#include "platform/controls/imagelist.h"
#include "platform/forms/keycodes.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QHeaderView>
#include <QVBoxLayout>

namespace platform {

namespace {
// The item data slot that holds the node's id. An item without it reads as 0, the id that stands
// for no node.
constexpr int kIdRole = Qt::UserRole + 1;

} // namespace

// Draws the rows: at a fixed height when asked, and without the focus frame
// when asked.
class TreeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Set by setFocusRectVisible(), which must also repaint, since a plain field tells the view
    // nothing.
    bool hideFocus = false;
    // Pixels; 0 leaves each row at its natural height.
    int rowHeight = 0;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (rowHeight > 0)
            size.setHeight(rowHeight);
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The style draws the focus frame from this flag, so clearing it removes the frame and
        // leaves the selection colour alone.
        if (hideFocus)
            option->state &= ~QStyle::State_HasFocus;
    }
};

// The Qt tree underneath: it turns raw input into the owner's events in the
// order the windows expect (MouseDown before NodeClick, KeyDown before the
// key moves the selection) and keeps right presses from selecting.
class TreeWidgetInner : public QTreeWidget {
public:
    explicit TreeWidgetInner(TreeView *owner) : QTreeWidget(owner), m_owner(owner)
    {
        setHeaderHidden(true);
        setColumnCount(1);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setRootIsDecorated(true);
        // Lets Qt measure one row and use its height for all, which relies on the rows being
        // equally high.
        setUniformRowHeights(true);
        // Makes moves arrive without a button held, so mouseMove is also raised while just
        // hovering.
        setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPoint at = event->position().toPoint();
        emit m_owner->mouseDown(keys::mouseButtons(event->button()), keys::shiftMask(event->modifiers()),
                                m_owner->toSelf(at));
        // Returning before the base class sees the press is what keeps other buttons from moving
        // the selection.
        if (event->button() != Qt::LeftButton) {
            event->accept();
            return;
        }
        // Looked up after mouseDown, because a handler may have rebuilt the tree.
        QTreeWidgetItem *hit = itemAt(at);
        // itemAt() finds a row's item even from its indentation, while the item's rectangle starts
        // after it. A press on the expand mark therefore opens the branch without a nodeClick.
        const bool onNode = hit && visualItemRect(hit).contains(at);
        // Just the id is kept across the base call. Handlers that run inside it may remove the
        // node and delete the item, so the id is tested again before nodeClick.
        const NodeId id = m_owner->idOf(hit);
        QTreeWidget::mousePressEvent(event);
        if (onNode && m_owner->exists(id))
            emit m_owner->nodeClick(id);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The base class finishes the release first, so a mouseUp handler sees its result. Other
        // buttons are withheld from it, as their presses were.
        if (event->button() == Qt::LeftButton)
            QTreeWidget::mouseReleaseEvent(event);
        else
            event->accept();
        emit m_owner->mouseUp(keys::mouseButtons(event->button()), keys::shiftMask(event->modifiers()),
                              m_owner->toSelf(event->position().toPoint()));
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        QTreeWidget::mouseMoveEvent(event);
        emit m_owner->mouseMove(keys::mouseButtons(event->buttons()), keys::shiftMask(event->modifiers()),
                                m_owner->toSelf(event->position().toPoint()));
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            event->accept();
            return;
        }
        // Qt sends this event in place of the second press, so a double click raises one mouseDown
        // and one nodeClick, then dblClick.
        QTreeWidget::mouseDoubleClickEvent(event);
        emit m_owner->dblClick();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // A variable, because a keyDown handler can set it to 0 to swallow the key.
        int code = keys::windowsCode(event->key());
        emit m_owner->keyDown(code, keys::shiftMask(event->modifiers()));
        // The code is worked out afresh to tell a swallowed key from one that had code 0 from the
        // start; the latter goes on.
        if (code == 0 && keys::windowsCode(event->key()) != 0) {
            event->accept();
            return;
        }
        const QString typed = event->text();
        // Keys that type nothing, such as arrows, have empty text and raise no keyPress; neither
        // do characters from 256 up.
        if (typed.size() == 1 && typed.at(0).unicode() < 256) {
            int ascii = typed.at(0).unicode();
            emit m_owner->keyPress(ascii);
            // Zero swallows the character. Any other change has no effect on the tree, which
            // receives the event as it came.
            if (ascii == 0) {
                event->accept();
                return;
            }
        }
        // A key that moves the current item counts as a click on the new one. The old pointer is
        // just compared and never followed, so it does no harm if that item is gone.
        QTreeWidgetItem *before = currentItem();
        QTreeWidget::keyPressEvent(event);
        QTreeWidgetItem *after = currentItem();
        if (after && after != before)
            emit m_owner->nodeClick(m_owner->idOf(after));
    }

    void focusInEvent(QFocusEvent *event) override
    {
        QTreeWidget::focusInEvent(event);
        emit m_owner->gotFocus();
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QTreeWidget::focusOutEvent(event);
        emit m_owner->lostFocus();
    }

private:
    TreeView *m_owner;
};

// The delegate is built from m_tree, so m_tree has to be declared before it in the class. Both
// have Qt parents and are deleted with them.
TreeView::TreeView(QWidget *parent)
    : QWidget(parent), m_tree(new TreeWidgetInner(this)), m_delegate(new TreeDelegate(m_tree))
{
    m_tree->setItemDelegate(m_delegate);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    // Giving focus to this widget passes it to the inner tree, which handles the keys.
    setFocusProxy(m_tree);
    // Qt raises these for changes made by code as well; onUserExpanded() sorts them out through
    // m_silent.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) { onUserExpanded(item, true); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *item) { onUserExpanded(item, false); });
}

TreeView::~TreeView()
{
    // A tree that has the focus loses it while its owner goes, and reports
    // that to the owner: it must happen while this is still a TreeView, and
    // reach no one.
    blockSignals(true);
    m_tree->clearFocus();
}

void TreeView::setImageList(const ImageList *images)
{
    // The pointer is kept and read at each icon refresh, so the list has to outlive its use here.
    // Null takes the icons away but leaves the icon size as it was.
    m_images = images;
    if (images && !images->imageSize().isEmpty())
        m_tree->setIconSize(images->imageSize());
    for (NodeId id : m_order)
        refreshIcon(id);
}

void TreeView::setIndentation(int pixels)
{
    // Zero asks for the narrowest indentation the tree can draw.
    m_tree->setIndentation(qMax(pixels, 12));
}

void TreeView::setWideTextsScroll(bool on)
{
    // When on, texts are not cut and the column grows to its widest row, past the view if need be,
    // so the tree scrolls sideways. When off, the column fills the view and long texts end in an
    // ellipsis.
    m_tree->setTextElideMode(on ? Qt::ElideNone : Qt::ElideRight);
    m_tree->header()->setStretchLastSection(!on);
    m_tree->header()->setSectionResizeMode(0, on ? QHeaderView::ResizeToContents : QHeaderView::Interactive);
}

void TreeView::setRootLines(bool on)
{
    m_tree->setRootIsDecorated(on);
}

void TreeView::setFocusRectVisible(bool visible)
{
    m_delegate->hideFocus = !visible;
    m_tree->viewport()->update();
}

void TreeView::setRowHeight(int pixels)
{
    m_delegate->rowHeight = qMax(0, pixels);
    // The delegate's field is invisible to the view, so a new layout is forced to make it ask for
    // sizes again. Negative heights count as 0, the natural height.
    m_tree->doItemsLayout();
}

// The way from an id to its record, null for 0 and for removed nodes. The pointer leads into the
// container, so it must not be held across an add or remove.
TreeView::Node *TreeView::find(NodeId node)
{
    auto it = m_nodes.find(node);
    return it == m_nodes.end() ? nullptr : &it.value();
}

const TreeView::Node *TreeView::find(NodeId node) const
{
    auto it = m_nodes.constFind(node);
    return it == m_nodes.cend() ? nullptr : &it.value();
}

NodeId TreeView::idOf(const QTreeWidgetItem *item) const
{
    return item ? item->data(0, kIdRole).toULongLong() : 0;
}

NodeAdd TreeView::add(const QString &key, const QString &text, int image)
{
    return add(NodeId(0), TreeRelationship::Last, key, text, image);
}

NodeAdd TreeView::add(const QString &relativeKey, TreeRelationship relationship, const QString &key,
                      const QString &text, int image, int selectedImage)
{
    // An empty relative key means the top level; one that is not found is an error.
    if (relativeKey.isEmpty())
        return add(NodeId(0), relationship, key, text, image, selectedImage);
    const NodeId relative = node(relativeKey);
    if (relative == 0)
        return {ControlStatus::noSuchKey(relativeKey), 0};
    return add(relative, relationship, key, text, image, selectedImage);
}

NodeAdd TreeView::add(NodeId relative, TreeRelationship relationship, const QString &key, const QString &text,
                      int image, int selectedImage)
{
    // Tested before an item is created, so a refused add leaves nothing to undo.
    if (!key.isEmpty() && m_byKey.contains(key))
        return {ControlStatus::duplicateKey(key), 0};
    if (relative == 0) {
        // Without a relative there is just the top level: First goes to the front and every other
        // relationship to the end.
        const int row = relationship == TreeRelationship::First ? 0 : m_tree->topLevelItemCount();
        return place(new QTreeWidgetItem, nullptr, row, key, text, image, selectedImage);
    }
    const Node *rel = find(relative);
    if (!rel)
        return {ControlStatus::invalid(QStringLiteral("The relative node does not exist.")), 0};
    QTreeWidgetItem *relItem = rel->item;
    QTreeWidgetItem *parentItem = relItem->parent();
    const int relRow = parentItem ? parentItem->indexOfChild(relItem) : m_tree->indexOfTopLevelItem(relItem);
    const int siblings = parentItem ? parentItem->childCount() : m_tree->topLevelItemCount();
    // First, Last, Next and Previous speak of the relative's own level. With A, B, C and B (row 1)
    // as relative, they insert at rows 0, 3, 2 and 1; Previous pushes B down. Child appends below
    // B itself. A null parent item stands for the top level.
    switch (relationship) {
    case TreeRelationship::First: return place(new QTreeWidgetItem, parentItem, 0, key, text, image, selectedImage);
    case TreeRelationship::Last:
        return place(new QTreeWidgetItem, parentItem, siblings, key, text, image, selectedImage);
    case TreeRelationship::Next:
        return place(new QTreeWidgetItem, parentItem, relRow + 1, key, text, image, selectedImage);
    case TreeRelationship::Previous:
        return place(new QTreeWidgetItem, parentItem, relRow, key, text, image, selectedImage);
    case TreeRelationship::Child:
        return place(new QTreeWidgetItem, relItem, relItem->childCount(), key, text, image, selectedImage);
    }
    return {ControlStatus::invalid(QStringLiteral("Unknown relationship.")), 0};
}

// The one place where nodes come into being. The tree takes over the item once it is inserted.
NodeAdd TreeView::place(QTreeWidgetItem *item, QTreeWidgetItem *parent, int row, const QString &key,
                        const QString &text, int image, int selectedImage)
{
    // The counter runs on through remove() and clear(), so an old id finds nothing instead of
    // naming a newer node.
    const NodeId id = m_nextId++;
    item->setData(0, kIdRole, QVariant::fromValue<qulonglong>(id));
    item->setText(0, text);
    ++m_silent;
    if (parent)
        parent->insertChild(row, item);
    else
        m_tree->insertTopLevelItem(row, item);
    --m_silent;
    // The record has to exist before refreshIcon() and applyExpanded(), which look nodes up by id.
    m_nodes.insert(id, Node{item, key, {}, image, 0, selectedImage, false});
    if (!key.isEmpty())
        m_byKey.insert(key, id);
    // Order of creation, not of place in the tree; node(int) and index() count by it.
    m_order.push_back(id);
    refreshIcon(id);
    // A parent marked expanded before it had children shows them at once.
    if (parent)
        applyExpanded(idOf(parent));
    return {ControlStatus::success(), id};
}

// Takes the whole branch. All records go first and the items last, so a lookup made while the
// items are being deleted finds no half-removed node.
ControlStatus TreeView::remove(NodeId node)
{
    Node *n = find(node);
    if (!n)
        return ControlStatus::invalid(QStringLiteral("The node does not exist."));
    std::vector<QTreeWidgetItem *> stack{n->item};
    // Kept apart because n points into a record that the loop erases.
    QTreeWidgetItem *top = n->item;
    QSet<NodeId> removed;
    while (!stack.empty()) {
        QTreeWidgetItem *item = stack.back();
        stack.pop_back();
        for (int i = 0; i < item->childCount(); ++i)
            stack.push_back(item->child(i));
        const NodeId id = idOf(item);
        const Node *gone = find(id);
        // The key must be read before the record that holds it is removed.
        if (gone && !gone->key.isEmpty())
            m_byKey.remove(gone->key);
        m_nodes.remove(id);
        removed.insert(id);
    }
    // One pass over the order for the whole branch, instead of a search per node.
    std::erase_if(m_order, [&removed](NodeId id) { return removed.contains(id); });
    ++m_silent;
    delete top; // takes its children with it
    --m_silent;
    return ControlStatus::success();
}

ControlStatus TreeView::remove(const QString &key)
{
    const NodeId id = node(key);
    return id ? remove(id) : ControlStatus::noSuchKey(key);
}

// Positions close up after a removal, and children leave with their parent, so a loop that removes
// by position should not count on the old ones.
ControlStatus TreeView::removeAt(int index)
{
    const NodeId id = node(index);
    return id ? remove(id) : ControlStatus::indexOutOfRange(index);
}

void TreeView::clear()
{
    ++m_silent;
    m_tree->clear();
    --m_silent;
    m_nodes.clear();
    m_byKey.clear();
    m_order.clear();
}

NodeId TreeView::node(int index) const
{
    return index >= 1 && index <= count() ? m_order[std::size_t(index - 1)] : 0;
}

NodeId TreeView::node(const QString &key) const
{
    // Nodes without a key are not entered in m_byKey, so an empty key finds none of them.
    return key.isEmpty() ? 0 : m_byKey.value(key, 0);
}

// The reverse of node(int), by a linear search: the first node added gives 1 and an unknown one
// gives 0.
int TreeView::index(NodeId node) const
{
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        if (m_order[i] == node)
            return int(i) + 1;
    }
    return 0;
}

QString TreeView::key(NodeId node) const
{
    const Node *n = find(node);
    return n ? n->key : QString();
}

ControlStatus TreeView::setKey(NodeId node, const QString &key)
{
    Node *n = find(node);
    if (!n)
        return ControlStatus::invalid(QStringLiteral("The node does not exist."));
    // Has to come before the duplicate test, which would otherwise find the node's own key and
    // refuse it.
    if (key == n->key)
        return ControlStatus::success();
    if (!key.isEmpty() && m_byKey.contains(key))
        return ControlStatus::duplicateKey(key);
    // The old key is released so that another node can take it. An empty new key leaves the node
    // reachable by id and position alone.
    if (!n->key.isEmpty())
        m_byKey.remove(n->key);
    n->key = key;
    if (!key.isEmpty())
        m_byKey.insert(key, node);
    return ControlStatus::success();
}

QString TreeView::text(NodeId node) const
{
    const Node *n = find(node);
    return n ? n->item->text(0) : QString();
}

void TreeView::setText(NodeId node, const QString &text)
{
    if (Node *n = find(node))
        n->item->setText(0, text);
}

int TreeView::image(NodeId node) const
{
    const Node *n = find(node);
    return n ? n->image : 0;
}

void TreeView::setImage(NodeId node, int image)
{
    if (Node *n = find(node)) {
        n->image = image;
        refreshIcon(node);
    }
}

int TreeView::expandedImage(NodeId node) const
{
    const Node *n = find(node);
    return n ? n->expandedImage : 0;
}

void TreeView::setExpandedImage(NodeId node, int image)
{
    if (Node *n = find(node)) {
        n->expandedImage = image;
        refreshIcon(node);
    }
}

int TreeView::selectedImage(NodeId node) const
{
    const Node *n = find(node);
    return n ? n->selectedImage : 0;
}

void TreeView::setSelectedImage(NodeId node, int image)
{
    if (Node *n = find(node))
        n->selectedImage = image;
}

bool TreeView::isExpanded(NodeId node) const
{
    // Answers from the record, not the Qt item, so a childless node marked expanded reports true
    // although nothing is open.
    const Node *n = find(node);
    return n && n->expanded;
}

void TreeView::setExpanded(NodeId node, bool expanded)
{
    if (Node *n = find(node)) {
        // Stored even when there is nothing to open yet; place() applies it once the first child
        // arrives. No expand or collapse signal follows, as applyExpanded() runs silently.
        n->expanded = expanded;
        applyExpanded(node);
        refreshIcon(node);
    }
}

QColor TreeView::foreColor(NodeId node) const
{
    const Node *n = find(node);
    if (!n)
        return {};
    const QBrush brush = n->item->foreground(0);
    // An item that was never coloured has no brush, and is drawn in the palette's text colour.
    return brush.style() == Qt::NoBrush ? palette().color(QPalette::Text) : brush.color();
}

void TreeView::setForeColor(NodeId node, const QColor &color)
{
    if (Node *n = find(node))
        n->item->setForeground(0, color);
}

bool TreeView::isBold(NodeId node) const
{
    const Node *n = find(node);
    return n && n->item->font(0).bold();
}

void TreeView::setBold(NodeId node, bool bold)
{
    if (Node *n = find(node)) {
        // Starts from the item's present font so that its other properties survive.
        QFont font = n->item->font(0);
        font.setBold(bold);
        n->item->setFont(0, font);
    }
}

QString TreeView::tag(NodeId node) const
{
    const Node *n = find(node);
    return n ? n->tag : QString();
}

void TreeView::setTag(NodeId node, const QString &tag)
{
    if (Node *n = find(node))
        n->tag = tag;
}

NodeId TreeView::parent(NodeId node) const
{
    const Node *n = find(node);
    // A top-level item has no parent item, and idOf() turns that null into 0.
    return n ? idOf(n->item->parent()) : 0;
}

NodeId TreeView::child(NodeId node) const
{
    const Node *n = find(node);
    return n && n->item->childCount() > 0 ? idOf(n->item->child(0)) : 0;
}

int TreeView::children(NodeId node) const
{
    const Node *n = find(node);
    return n ? n->item->childCount() : 0;
}

namespace {

// The item at a row of the same level as `item`, or null.
QTreeWidgetItem *sibling(QTreeWidget *tree, QTreeWidgetItem *item, int offsetOrAbsolute, bool absolute)
{
    QTreeWidgetItem *parent = item->parent();
    const int row = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    // Absolute targets are rows, with a negative one meaning the last; relative ones count from
    // the item. Among three siblings, offset 1 from row 2 gives 3, which is out of range and
    // returns null.
    int target = absolute ? offsetOrAbsolute : row + offsetOrAbsolute;
    if (absolute && offsetOrAbsolute < 0)
        target = count - 1;
    if (target < 0 || target >= count)
        return nullptr;
    return parent ? parent->child(target) : tree->topLevelItem(target);
}

} // namespace

NodeId TreeView::next(NodeId node) const
{
    const Node *n = find(node);
    return n ? idOf(sibling(m_tree, n->item, 1, false)) : 0;
}

NodeId TreeView::previous(NodeId node) const
{
    const Node *n = find(node);
    return n ? idOf(sibling(m_tree, n->item, -1, false)) : 0;
}

NodeId TreeView::firstSibling(NodeId node) const
{
    const Node *n = find(node);
    return n ? idOf(sibling(m_tree, n->item, 0, true)) : 0;
}

NodeId TreeView::lastSibling(NodeId node) const
{
    const Node *n = find(node);
    // The -1 is an absolute row here and means the last sibling; in previous() it is an offset.
    return n ? idOf(sibling(m_tree, n->item, -1, true)) : 0;
}

NodeId TreeView::root(NodeId node) const
{
    const Node *n = find(node);
    if (!n)
        return 0;
    QTreeWidgetItem *item = n->item;
    // A top-level node is its own root.
    while (item->parent())
        item = item->parent();
    return idOf(item);
}

NodeId TreeView::selectedNode() const
{
    const QList<QTreeWidgetItem *> items = m_tree->selectedItems();
    return items.isEmpty() ? 0 : idOf(items.first());
}

void TreeView::select(NodeId node)
{
    // Selecting by code raises no nodeClick either, since that comes from the press and key
    // handlers alone.
    ++m_silent;
    if (Node *n = find(node)) {
        m_tree->setCurrentItem(n->item);
        n->item->setSelected(true);
    } else {
        // Clearing the selection leaves Qt's current item in place, so it is reset separately;
        // otherwise the keys would go on from the old node. Id 0 and unknown ids end up here.
        m_tree->clearSelection();
        m_tree->setCurrentItem(nullptr);
    }
    --m_silent;
}

void TreeView::ensureVisible(NodeId node)
{
    Node *n = find(node);
    if (!n)
        return;
    // Goes through setExpanded() so that the records and expanded pictures of all ancestors match
    // what is opened, without any expand signals.
    for (QTreeWidgetItem *up = n->item->parent(); up; up = up->parent())
        setExpanded(idOf(up), true);
    m_tree->scrollToItem(n->item);
}

QPoint TreeView::toSelf(QPoint viewportPoint) const
{
    // Qt reports mouse and item positions relative to the viewport, while the owner's signals and
    // nodeRect() use this widget's coordinates.
    return m_tree->viewport()->mapTo(this, viewportPoint);
}

NodeId TreeView::hitTest(QPoint point) const
{
    const QPoint at = m_tree->viewport()->mapFrom(this, point);
    QTreeWidgetItem *item = m_tree->itemAt(at);
    // The same test as for a press: a point in the indentation hits nothing.
    return item && m_tree->visualItemRect(item).contains(at) ? idOf(item) : 0;
}

QRect TreeView::nodeRect(NodeId node) const
{
    const Node *n = find(node);
    if (!n)
        return {};
    const QRect r = m_tree->visualItemRect(n->item);
    // Qt gives an empty rectangle for a node inside a collapsed branch. It is returned as such,
    // because mapping it would give it a position.
    return r.isEmpty() ? QRect() : QRect(toSelf(r.topLeft()), r.size());
}

void TreeView::refreshIcon(NodeId node)
{
    Node *n = find(node);
    if (!n)
        return;
    // With image 3 and expanded image 5, an expanded node shows 5 and a collapsed one 3. With
    // expanded image 0 it shows 3 in both states, and numbers of 0 or less show no picture.
    const int shown = n->expanded && n->expandedImage > 0 ? n->expandedImage : n->image;
    n->item->setIcon(0, m_images && shown > 0 ? QIcon(m_images->pixmap(shown)) : QIcon());
}

void TreeView::applyExpanded(NodeId node)
{
    Node *n = find(node);
    // Without children the wish stays in the record. An item already in the right state is left
    // alone.
    if (!n || n->item->childCount() == 0 || n->item->isExpanded() == n->expanded)
        return;
    ++m_silent;
    n->item->setExpanded(n->expanded);
    --m_silent;
}

void TreeView::onUserExpanded(QTreeWidgetItem *item, bool expanded)
{
    // Above 0 while this class itself changes the tree. It is a counter, so nested changes stay
    // silent until the outermost one is done.
    if (m_silent > 0)
        return;
    const NodeId id = idOf(item);
    Node *n = find(id);
    if (!n)
        return;
    // Record and picture are updated before the signal, so a handler that calls isExpanded() gets
    // the new state. The record is not used after the signal, as a handler may remove the node.
    n->expanded = expanded;
    refreshIcon(id);
    if (expanded)
        emit expand(id);
    else
        emit collapse(id);
}

} // namespace platform
