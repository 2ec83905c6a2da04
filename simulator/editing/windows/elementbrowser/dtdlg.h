#pragma once
// The " Add Ladder Element" dialog: the element tree by groups or in one
// list, the "Ladder Element:" box, OK, Cancel, Help and the view check box.
// It shows the state of an AddLadderElement and passes the student's input
// to it; every rule runs there.

#include "simulator/ladder/windows/tagpickerwindow/elementtreeview.h"
#include "simulator/ladder/search/addladderelement.h"
#include "simulator/ladder/search/elementplacement.h"

#include <QDialog>
#include <QRect>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace platform {
class TreeView;
}

namespace varnholt {

class Simulator;

class DTdlg : public QDialog {
    Q_OBJECT
public:
    // enableScrollMouse: hook the mouse wheel while the dialog is open.
    DTdlg(AddLadderElement &model, bool enableScrollMouse, QWidget *owner = nullptr);

    // What the "New Add-On Instruction..." button opens, over the browser,
    // which stays open.
    void setNewAOI(std::function<void(QWidget *over)> open);

    AddLadderElement &model() { return m_model; }
    QLineEdit *txtInstr() const { return m_txtInstr; }
    platform::TreeView *elementTree() const { return m_tree; }
    QCheckBox *groupsCheck() const { return m_check; }
    QPushButton *OKButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    QPushButton *cmdHelp() const { return m_help; }
    QPushButton *cmdNewAOI() const { return m_newAOI; }
    QPushButton *cmdInstrH() const { return m_instrHelp; }
    // The tree node of the element node at index of the model's list.
    platform::NodeId treeNode(int index) const { return m_view.nodeAt(index); }

    // Where the dialog goes when it shows, inside the screen area (in screen
    // pixels). The frame is known only then.
    void placeOver(const AddLadderElementPlace &where, const QRect &screen);

    // Every close (OK, Cancel, Escape, the close box) ends here.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void onOK();

    AddLadderElement &m_model;
    bool m_enableScrollMouse;
    QLineEdit *m_txtInstr;
    platform::TreeView *m_tree;
    ElementTreeView m_view;
    QCheckBox *m_check;
    QPushButton *m_instrHelp;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_help;
    QPushButton *m_newAOI;
    AddLadderElementPlace m_where;
    QRect m_screen;
    int m_keyStep = 0;
};

// What the ladder editor passes when it opens the dialog.
struct AddLadderElementHooks {
    LadderElementInserter &inserter;      // AddNewInstr of the ladder edits
    std::function<void()> ClearParam;     // erases the ladder's operand highlight
    QWidget *owner = nullptr;             // the main window
    AddLadderElementPlace place;          // what the dialog's placement reads of the main window
    // The New Add-On Instruction dialog, opened modal over the browser
    // (over), which stays open (unset: the button shows disabled).
    std::function<void(QWidget *over)> newAOI;
};

// Opens the dialog modally over the ladder pane, through the dialog
// provider, with the Add-On Instructions of sim's project. DontShow3 is
// true except when the student opened it from a branch. True when an
// element was inserted.
bool showAddLadderElement(Simulator &sim, bool DontShow3, const AddLadderElementHooks &hooks);

} // namespace varnholt
