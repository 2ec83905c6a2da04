#include "simulator/app/organizer/frmcotree.h"

#include "platform/controls/popupmenu.h"
#include "platform/images/images.h"

#include "platform/forms/keycodes.h"
#include "simulator/state/windows/windowkit/escapekey.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace varnholt {

frmCOTree::frmCOTree(QWidget *parent) : QWidget(parent), m_images(platform::images::organizerImages())
{
    setObjectName(QStringLiteral("frmCOTree"));
    // The pane's own two bars scroll the tree, a pixel a step; the tree's
    // bars stay off. The vertical range follows the tree's height as its
    // nodes give it (treeHeight()), the horizontal one is fixed.
    m_tree = new platform::TreeView(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setImageList(&m_images);
    m_tree->setRootLines(true);
    m_tree->setIndentation(16);
    m_tree->setRowHeight(kNodeHeight);
    m_hscroll = new QScrollBar(Qt::Horizontal, this);
    m_hscroll->setObjectName(QStringLiteral("HScroll1"));
    m_hscroll->setRange(0, kHScrollMax);
    m_vscroll = new QScrollBar(Qt::Vertical, this);
    m_vscroll->setObjectName(QStringLiteral("VScroll1"));
    m_vscroll->setRange(0, scrollRangeOf(m_treeHeight));
    for (QScrollBar *bar : {m_hscroll, m_vscroll}) {
        bar->setSingleStep(10);
        bar->setPageStep(100);
        // The keyboard focus stays on the tree.
        bar->setFocusPolicy(Qt::NoFocus);
    }
    if (auto *inner = m_tree->findChild<QTreeWidget *>()) {
        inner->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        inner->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        inner->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        inner->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        QScrollBar *down = inner->verticalScrollBar();
        QScrollBar *across = inner->horizontalScrollBar();
        connect(m_hscroll, &QScrollBar::valueChanged, across, &QScrollBar::setValue);
        connect(m_vscroll, &QScrollBar::valueChanged, this, [this, down](int value) {
            down->setValue(value);
            // The range follows the tree's nodes as it is scrolled.
            if (m_mainTall)
                setTreeHeight();
        });
        // The tree scrolled itself (a node brought into view by key or by
        // code): the pane's bars show where it stands, without moving it back.
        connect(down, &QScrollBar::valueChanged, this, [this](int value) {
            const QSignalBlocker quiet(m_vscroll);
            m_vscroll->setValue(value);
        });
        connect(across, &QScrollBar::valueChanged, this, [this](int value) {
            const QSignalBlocker quiet(m_hscroll);
            m_hscroll->setValue(value);
        });
    }
    placeBars();
    connect(m_tree, &platform::TreeView::nodeClick, this, &frmCOTree::nodeClicked);
    connect(m_tree, &platform::TreeView::mouseUp, this,
            [this](int button, int, QPoint point) { TreeView1_MouseUp(button, point); });
    connect(m_tree, &platform::TreeView::keyDown, this, [this](int &keyCode, int shift) {
        if (keyCode == platform::keys::Return) {
            keyCode = 0;
            openSelectedNode();
            return;
        }
        if (keyCode == platform::keys::Escape) {
            keyCode = 0;
            closeOrganizerWindows();
            return;
        }
        if (m_commands && m_commands->shortcut(keyCode, shift))
            keyCode = 0;
    });
    // The node's own action decides what a double-click expands: the tree's
    // built-in expansion would toggle it a second time.
    if (auto *inner = m_tree->findChild<QTreeWidget *>())
        inner->setExpandsOnDoubleClick(false);
    connect(m_tree, &platform::TreeView::dblClick, this, &frmCOTree::TreeView1_DblClick);
    connect(m_tree, &platform::TreeView::expand, this, [this](platform::NodeId node) {
        m_tree->select(node);
        nodeClicked(node);
    });
    connect(m_tree, &platform::TreeView::collapse, this, [this](platform::NodeId node) { m_tree->select(node); });
}

platform::NodeId frmCOTree::treeNode(int modelIndex) const
{
    return modelIndex >= 0 && modelIndex < int(m_treeOf.size()) ? m_treeOf[std::size_t(modelIndex)] : 0;
}

void frmCOTree::keepExpanded()
{
    if (m_model.caption().isEmpty())
        return; // the skeleton alone: nothing of a project to keep
    m_expandedKeys.clear();
    // Only a rename keeps the tree as it stood: renamed, a task or program
    // keeps its place and its look, as if nothing but its name changed.
    // Every other fill gives the tree as the project's tables give it.
    if (m_renamed.kind == RenameOutcome::Kind::None)
        return;
    m_expandedCaption = m_model.caption();
    for (int i = 1; i <= m_tree->count(); ++i)
        if (const platform::NodeId node = m_tree->node(i); m_tree->children(node) > 0)
            m_expandedKeys.insert(m_tree->key(node), m_tree->isExpanded(node));
    // A renamed task's key is its name; a program's is the name its task
    // schedules, a backslash and its own name, both renamed.
    const RenameOutcome renamed = std::exchange(m_renamed, RenameOutcome{});
    const QStringList keys = m_expandedKeys.keys();
    for (const QString &key : keys) {
        const QStringList parts = key.split(u'\\');
        const bool task = renamed.kind == RenameOutcome::Kind::Task && key == renamed.from;
        const bool program = renamed.kind == RenameOutcome::Kind::Program && parts.size() == 2
                             && parts[0].compare(renamed.from, Qt::CaseInsensitive) == 0
                             && parts[1].compare(renamed.from, Qt::CaseInsensitive) == 0;
        if (task)
            m_expandedKeys.insert(renamed.unto, m_expandedKeys.value(key));
        else if (program)
            m_expandedKeys.insert(renamed.unto + u'\\' + renamed.unto, m_expandedKeys.value(key));
    }
}

void frmCOTree::followRename(const RenameOutcome &outcome)
{
    if (outcome.ok() && (outcome.kind == RenameOutcome::Kind::Task || outcome.kind == RenameOutcome::Kind::Program))
        m_renamed = outcome;
}

void frmCOTree::expandAll()
{
    for (int i = 1; i <= m_tree->count(); ++i)
        m_tree->setExpanded(m_tree->node(i), true);
}

void frmCOTree::LoadTreeView()
{
    hide();
    keepExpanded();
    m_model.LoadTreeView();
    copyModel();
    m_tree->select(m_tree->node(1));
    emit clickedNodeChanged();
}

void frmCOTree::FillTreeView(const Simulator &sim, const QStringList &trendNames)
{
    hide();
    keepExpanded();
    m_model.LoadTreeView();
    m_model.FillTreeView(sim, trendNames);
    copyModel();
    // The fixed folders, "User-Defined", "Add-On-Defined" and the
    // instructions come back open from every fill, the tasks and programs
    // folded; after a rename each node stays as the student left it.
    if (m_model.caption() == m_expandedCaption)
        for (auto kept = m_expandedKeys.cbegin(); kept != m_expandedKeys.cend(); ++kept) {
            const int index = m_model.find(kept.key());
            if (index >= 0 && m_model.nodes()[std::size_t(index)].expanded)
                continue;
            if (const platform::NodeId node = m_tree->node(kept.key()))
                m_tree->setExpanded(node, kept.value());
        }
    m_tree->select(m_tree->node(1));
    emit clickedNodeChanged();
    // The tree's height follows its nodes.
    toTopLeft();
    // Shown again whatever the project held: the model never stops half way.
    show();
}

void frmCOTree::showMainRoutine(bool selectRoutine)
{
    platform::TreeView &tree = *m_tree;
    const platform::NodeId task = tree.child(tree.node(QStringLiteral("Tasks")));
    if (!task)
        return;
    tree.setExpanded(task, true);
    const platform::NodeId program = tree.child(task);
    if (!program)
        return;
    tree.setExpanded(program, true);
    if (!selectRoutine)
        return;
    const platform::NodeId mainProgram = tree.child(tree.node(QStringLiteral("MainTask")));
    if (const platform::NodeId routine = mainProgram ? tree.next(tree.child(mainProgram)) : 0) {
        tree.select(routine);
        tree.ensureVisible(routine);
        emit clickedNodeChanged();
    }
}

void frmCOTree::showProjectName(const Simulator &sim)
{
    m_model.showProjectName(sim);
    const int controller = m_model.find(QStringLiteral("Controller"));
    if (const platform::NodeId node = controller >= 0 ? treeNode(controller) : 0; node && m_tree->exists(node))
        m_tree->setText(node, m_model.nodes()[std::size_t(controller)].text);
}

void frmCOTree::removeInstructionNodes(const QString &instruction)
{
    removeNodes({OrgKind::AOIType, OrgKind::AOI}, instruction);
}

void frmCOTree::removeDataTypeNode(const QString &name)
{
    removeNodes({OrgKind::DataType}, name);
}

void frmCOTree::removeNodes(std::initializer_list<OrgKind> kinds, const QString &name)
{
    bool removed = false;
    for (OrgKind kind : kinds) {
        const int index = m_model.find(kind, QString(), name);
        if (index < 0)
            continue;
        const QString key = m_model.nodes()[std::size_t(index)].key;
        (void)m_model.remove(key);
        (void)m_tree->remove(key); // the model held it, so the tree does
        removed = true;
    }
    if (!removed)
        return;
    // The nodes left move up in the model: each tree node is told its new
    // place by its key, unique in both.
    m_modelOf.clear();
    m_treeOf.assign(m_model.nodes().size(), 0);
    for (int i = 0; i < m_model.count(); ++i) {
        const platform::NodeId node = m_tree->node(m_model.nodes()[std::size_t(i)].key);
        if (!node)
            continue;
        m_treeOf[std::size_t(i)] = node;
        m_modelOf.insert(node, i);
        m_tree->setTag(node, QString::number(i));
    }
    emit clickedNodeChanged();
}

void frmCOTree::copyModel()
{
    m_tree->clear();
    m_modelOf.clear();
    m_treeOf.assign(m_model.nodes().size(), 0);
    // Nodes go in in model order, so positions in the tree's collection
    // match the model's; each is placed before the first later sibling
    // already in the tree, which gives the model's sibling order.
    for (int i = 0; i < m_model.count(); ++i) {
        const OrgNode &node = m_model.nodes()[std::size_t(i)];
        platform::NodeId before = 0;
        const std::vector<int> siblings = m_model.children(node.parent);
        bool seen = false;
        for (int s : siblings) {
            if (s == i) {
                seen = true;
                continue;
            }
            if (seen && s < i) {
                before = m_treeOf[std::size_t(s)];
                break;
            }
        }
        platform::NodeAdd added;
        if (before)
            added = m_tree->add(before, platform::TreeRelationship::Previous, node.key, node.text, node.image);
        else if (node.parent >= 0)
            added = m_tree->add(m_treeOf[std::size_t(node.parent)], platform::TreeRelationship::Child, node.key,
                                node.text, node.image);
        else
            added = m_tree->add(node.key, node.text, node.image);
        if (!added)
            continue; // keys are unique in the model; nothing else can refuse
        m_treeOf[std::size_t(i)] = added.node;
        m_modelOf.insert(added.node, i);
        m_tree->setTag(added.node, QString::number(i));
        if (node.expandedImage)
            m_tree->setExpandedImage(added.node, node.expandedImage);
    }
    for (int i = 0; i < m_model.count(); ++i)
        if (m_model.nodes()[std::size_t(i)].expanded)
            m_tree->setExpanded(m_treeOf[std::size_t(i)], true);
}

void frmCOTree::TreeView1_MouseUp(int button, QPoint point)
{
    const platform::NodeId hit = m_tree->hitTest(point);
    const int index = modelIndex(hit);
    m_nodeClicked = index >= 0 && !m_model.nodes()[std::size_t(index)].text.isEmpty() ? hit : m_tree->node(1);
    emit clickedNodeChanged();
    if (!m_commands)
        return;
    const std::optional<OrgMenu> menu = m_commands->mouseUp(button, m_model, index);
    if (!menu)
        return;
    const platform::PopupMenu shown = m_commands->shownMenu(*menu);
    if (const auto choice = platform::showPopup(shown, m_tree->mapToGlobal(point), this))
        m_commands->choose(*choice);
}

void frmCOTree::openSelectedNode()
{
    m_nodeClicked = m_tree->selectedNode();
    emit clickedNodeChanged();
    if (m_commands) {
        m_commands->setNodeClicked(targetOf(m_model, modelIndex(m_nodeClicked)));
        TreeView1_DblClick();
    }
}

void frmCOTree::TreeView1_DblClick()
{
    const platform::NodeId node = NodeClicked();
    if (node)
        m_tree->setExpanded(node, !m_tree->isExpanded(node));
    if (m_commands)
        m_commands->TreeView1_DblClick();
}

void frmCOTree::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    toTopLeft();
}

int frmCOTree::scrollRangeOf(int treeHeight)
{
    // Six tenths of the tree's height, halves to the even neighbour.
    return int(std::nearbyint(double(treeHeight) * 0.6));
}

int frmCOTree::treeHeightFor(int nodes, int gridTop)
{
    return nodes > 0 ? kNodeHeight * nodes + 80 : gridTop - 5;
}

void frmCOTree::setTreeHeight()
{
    m_treeHeight = std::max(0, treeHeightFor(m_tree->count(), m_gridTop));
    const QSignalBlocker quiet(m_vscroll);
    m_vscroll->setMaximum(scrollRangeOf(m_treeHeight));
}

void frmCOTree::placeBars()
{
    const int barHeight = m_hscroll->sizeHint().height();
    const int barWidth = m_vscroll->sizeHint().width();
    m_hscroll->setGeometry(2, height() - barHeight - 2, kBarsLeft - 2, barHeight);
    m_vscroll->setGeometry(kBarsLeft, 2, barWidth, std::max(0, height() - 4));
    // The tree shows in what the two bars leave of the pane.
    m_tree->setGeometry(0, 0, kBarsLeft, std::max(0, m_hscroll->y()));
}

void frmCOTree::Form_Resize(bool mainTall, int gridTop)
{
    m_mainTall = mainTall;
    m_gridTop = gridTop;
    toTopLeft();
}

void frmCOTree::toTopLeft()
{
    // A main window too low for the pane leaves the tree's height as it
    // was; the bars are placed again either way.
    if (m_mainTall)
        setTreeHeight();
    placeBars();
    // Both scroll positions return to 0: the pane shows the tree from its
    // first node again, whatever it was scrolled to before.
    if (auto *inner = m_tree->findChild<QTreeWidget *>()) {
        inner->verticalScrollBar()->setValue(0);
        inner->horizontalScrollBar()->setValue(0);
    }
    m_vscroll->setValue(0);
    m_hscroll->setValue(0);
}

void frmCOTree::showInstructionAgain(const QString &instruction)
{
    const int index = modelIndex(m_tree->selectedNode());
    if (!m_commands || index < 0)
        return;
    const NodeTarget target = targetOf(m_model, index);
    if (target.kind == OrgKind::AOI && target.text == instruction)
        m_commands->TreeView1_NodeClick(m_model, index);
}

void frmCOTree::showModuleAgain()
{
    const int index = modelIndex(m_tree->selectedNode());
    if (!m_commands || index < 0)
        return;
    const NodeTarget target = targetOf(m_model, index);
    if (target.kind == OrgKind::Skeleton && target.slot >= 0)
        m_commands->TreeView1_NodeClick(m_model, index);
}

void frmCOTree::nodeClicked(platform::NodeId node)
{
    if (m_commands)
        m_commands->TreeView1_NodeClick(m_model, modelIndex(node));
    emit clickedNodeChanged();
}

} // namespace varnholt
