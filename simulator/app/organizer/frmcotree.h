#pragma once
// The controller organizer pane: shows the organizer tree of the open project
// (OrganizerTree) in a tree control and passes the student's clicks on to the
// main window. Hidden from the skeleton's load until the first fill.

#include "platform/controls/imagelist.h"
#include "platform/controls/treeview.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/app/organizer/renames.h"
#include "simulator/state/organizertree.h"

#include <QHash>
#include <QWidget>

#include <initializer_list>

class QScrollBar;

namespace varnholt {

class Simulator;

class frmCOTree : public QWidget {
    Q_OBJECT
public:
    explicit frmCOTree(QWidget *parent = nullptr);

    // Empties the tree, adds the fixed skeleton and hides the pane.
    void LoadTreeView();
    // Adds the project's nodes below the skeleton and shows the pane again.
    // The refill after a task or program rename shows each node open or
    // folded as the student left it; every other fill gives the tasks and
    // programs folded.
    void FillTreeView(const Simulator &sim, const QStringList &trendNames = {});
    // The project saved under another name: the controller node shows it.
    void showProjectName(const Simulator &sim);
    // Takes the instruction's nodes out (under "Add-On-Defined" and under
    // "Add-On Instructions") with what hangs below them, the rest of the
    // tree as it stands (folded, open, selected, scrolled).
    void removeInstructionNodes(const QString &instruction);
    // Takes the data type's node out, the rest as it stands.
    void removeDataTypeNode(const QString &name);
    // Opens every node of the tree (after an Undo, a routine made or deleted).
    void expandAll();
    // A task or program renamed: the next refill shows its node open or
    // folded as it was under its old name (its key is its name).
    void followRename(const RenameOutcome &outcome);
    // An instruction changed (a member made, its definition applied): when
    // its node is the selected one, the quick view below the tree shows it
    // as it is now (its Data Type Size first of all), as a click would.
    void showInstructionAgain(const QString &instruction);
    // The controller's mode changed: when the selected node is a module's,
    // the quick view shows its Status as the mode is now, as a click would.
    void showModuleAgain();

    // After a project is opened or made: the first task and its first
    // program are expanded and, when selectRoutine is set, the node after
    // the first program's "Program Tags" under "MainTask" (its main routine)
    // is selected and scrolled into view. A node that is missing ends the
    // walk there. Silent: no node click runs.
    void showMainRoutine(bool selectRoutine);

    const OrganizerTree &model() const { return m_model; }
    platform::TreeView &organizerTree() { return *m_tree; }
    QScrollBar &treeScroll() { return *m_vscroll; }
    // The node of the model behind a tree node, -1 when none.
    int modelIndex(platform::NodeId node) const { return m_modelOf.value(node, -1); }
    platform::NodeId treeNode(int modelIndex) const;
    // The node last clicked or right-clicked (0: none, or gone with a refill).
    platform::NodeId NodeClicked() const { return m_tree->exists(m_nodeClicked) ? m_nodeClicked : 0; }

    // The node commands the pane's menus and shortcuts run (not owned; the
    // pane shows no menu until they are set).
    void setCommands(OrganizerCommands *commands) { m_commands = commands; }
    OrganizerCommands *commands() const { return m_commands; }
    // A button release over the tree at point (tree pixels): names the node
    // and, for the right button, shows its menu and runs the item chosen.
    void TreeView1_MouseUp(int button, QPoint point);
    // The double-click on NodeClicked: its expansion toggles once, then the
    // node's action runs. Enter in the pane does the same on the selected node.
    void TreeView1_DblClick();
    // Enter in the pane (and Logic > Open): NodeClicked becomes the selected
    // node, then the double-click's action runs.
    void openSelectedNode();
    // The tree back to its top left corner: at the pane's own resize and at
    // every change of the main window's size, a width alone included. The
    // tree's height follows its nodes (16 pixels each plus 80; an empty
    // tree reaches down to 5 pixels above the controller grid) unless the
    // main window is too low for the pane.
    void toTopLeft();
    // The main window's size changed: mainTall when it is high enough for
    // the pane to follow it, gridTop the controller grid's top.
    void Form_Resize(bool mainTall, int gridTop);
    QScrollBar &horizontalScroll() { return *m_hscroll; }
    // The tree's height as its nodes give it, which sets VScroll1's range.
    int treeHeight() const { return m_treeHeight; }

    // The tree's height for nodes, the vertical range for a tree's height.
    static int treeHeightFor(int nodes, int gridTop);
    static int scrollRangeOf(int treeHeight);
    static constexpr int kNodeHeight = 16;
    static constexpr int kHScrollMax = 244;
    static constexpr int kBarsLeft = 250; // the vertical bar's left edge

signals:
    // The node that the commands act on may have changed: a click, Enter, or
    // the main routine selected after a project opened.
    void clickedNodeChanged();

protected:
    // A resize takes the tree back to its top left corner.
    void resizeEvent(QResizeEvent *event) override;

private:
    void copyModel();
    // Takes the nodes of those kinds named name out, the rest as it stands.
    void removeNodes(std::initializer_list<OrgKind> kinds, const QString &name);
    void nodeClicked(platform::NodeId node);
    // Notes by key which nodes of a filled tree are open, before it is emptied.
    void keepExpanded();
    void setTreeHeight();
    void placeBars();

    // Each node of the last filled tree, open or not, and that tree's caption
    // (its project): a fill of another project does not take them.
    QHash<QString, bool> m_expandedKeys;
    QString m_expandedCaption;
    RenameOutcome m_renamed; // Task or Program until the refill after it

    OrganizerTree m_model;
    platform::ImageList m_images;
    platform::TreeView *m_tree = nullptr;
    QScrollBar *m_vscroll = nullptr;
    QScrollBar *m_hscroll = nullptr;
    bool m_mainTall = true;
    int m_gridTop = 0;
    int m_treeHeight = 462;
    QHash<platform::NodeId, int> m_modelOf;
    std::vector<platform::NodeId> m_treeOf;
    platform::NodeId m_nodeClicked = 0;
    OrganizerCommands *m_commands = nullptr;
};

} // namespace varnholt
