#pragma once
// The Browse Logic dialog: the tree FillLogicTree builds, in three columns
// (Logic, Language Element, Description), with its find box, Find Next, Go To,
// Close and Help. Modeless over the main window; the tree is built once, when
// the dialog opens.

#include "simulator/editing/windows/browselogic/browselogic.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace varnholt {

class Simulator;

// What Go To asks of the main window.
class BrowseLogicHost {
public:
    virtual ~BrowseLogicHost() = default;
    // Opens routine of program as the organizer's Edit command does.
    virtual void openRoutine(const QString &program, const QString &routine) = 0;
    // Selects rung (and element, 0: the rung) in the open routine and scrolls to it.
    virtual void MouseUpTheSel(int rung, int elem) = 0;
};

class frmBrows : public QDialog {
    Q_OBJECT
public:
    frmBrows(Simulator &sim, BrowseLogicHost &host, QWidget *owner);

    // Selects, shows and expands the node of routine of program, or of the
    // program itself for an empty routine (nothing when none).
    void selectRoutine(const QString &program, const QString &routine);
    // Selects, shows and expands the node of the Add-On Instruction named
    // instruction, whose routines hang below it (nothing when none).
    void selectInstruction(const QString &instruction);
    void cmdFindNext_Click();
    void cmdGoto_Click();
    void cmdHelp_Click();

    QLineEdit &searchText() { return *m_text1; }
    QTreeWidget &logicTree() { return *m_tree; }
    const std::vector<BrowseNode> &nodes() const { return m_nodes; }
    int selectedNode() const;
    void selectNode(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FillLogicTree();

    Simulator &m_sim;
    BrowseLogicHost &m_host;
    std::vector<BrowseNode> m_nodes;
    std::vector<QTreeWidgetItem *> m_items;
    QLineEdit *m_text1 = nullptr;
    QTreeWidget *m_tree = nullptr;
};

} // namespace varnholt
