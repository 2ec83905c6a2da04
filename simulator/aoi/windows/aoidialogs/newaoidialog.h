#pragma once
// frmNewAOI: the New Add-On Instruction dialog. It draws the boxes and
// routes the keys; what the boxes accept and what OK creates are
// newaoi.h's.

#include "platform/controls/spinarrows.h"
#include "simulator/aoi/newaoi.h"
#include "simulator/state/windows/windowkit/organizerdialog.h"

class QCheckBox;
class QComboBox;

namespace varnholt {

class Simulator;

class frmNewAOI : public OrganizerDialog {
    Q_OBJECT
public:
    frmNewAOI(Simulator &sim, NewAOIHooks hooks, QWidget *owner);

    // The OK button: creates and closes, or shows why not and stays.
    void ok();
    // What the boxes hold now.
    NewAOIForm form() const;

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QComboBox *ImageCombo1 = nullptr;
    QLineEdit *txtMajor = nullptr;
    platform::SpinArrows *VScroll2 = nullptr;
    QLineEdit *txtMinor = nullptr;
    platform::SpinArrows *VScroll1 = nullptr;
    QLineEdit *txtExt = nullptr;
    QPlainTextEdit *txtRevNote = nullptr;
    QLineEdit *txtVendor = nullptr;
    QCheckBox *chkRout = nullptr;
    QCheckBox *chkDefn = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCxl = nullptr;
    QPushButton *cmdHelp = nullptr;

private:
    void revisionBox(QLineEdit *box, platform::SpinArrows *bar);

    Simulator &m_sim;
    NewAOIHooks m_hooks;
};

// Shows a fresh dialog over owner, modeless, or modal to owner alone when
// modalToOwner; it goes away when it closes.
frmNewAOI &showNewAOI(Simulator &sim, NewAOIHooks hooks, QWidget *owner, bool modalToOwner = false);

} // namespace varnholt
