#pragma once
// The borderless " Add Ladder Element" pop-up under the ladder's entry box:
// the element tree (flat when it opens) and the view check box. It shows
// the state of an AddLadderElementPopup and passes the student's input to it.

#include "simulator/ladder/windows/tagpickerwindow/elementtreeview.h"
#include "simulator/ladder/search/elementplacement.h"
#include "simulator/ladder/search/elementpopup.h"

#include <QDialog>

class QCheckBox;

namespace platform {
class TreeView;
}

namespace varnholt {

class Simulator;

class DT2dlg : public QDialog {
    Q_OBJECT
public:
    DT2dlg(AddLadderElementPopup &model, bool enableScrollMouse, QWidget *owner = nullptr);

    AddLadderElementPopup &model() { return m_model; }
    platform::TreeView *elementTree() const { return m_tree; }
    QCheckBox *groupsCheck() const { return m_check; }
    platform::NodeId treeNode(int index) const { return m_view.nodeAt(index); }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    AddLadderElementPopup &m_model;
    bool m_enableScrollMouse;
    platform::TreeView *m_tree;
    ElementTreeView m_view;
    QCheckBox *m_check;
};

// Opens the pop-up for the entry box txtLabel, which holds the mnemonic of
// the selected instruction, at the place the ladder's geometry gives, through
// the dialog provider, with the instructions of sim's project. The entry
// box's browse button calls it.
void showAddLadderElementPopup(Simulator &sim, ElementEntryBox &txtLabel, const PopupPlacementInput &where,
                               QWidget *owner = nullptr);

} // namespace varnholt
