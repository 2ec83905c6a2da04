#pragma once
// The "New Module" window: a practice form whose OK checks the module name
// and closes; it creates no module. The rules are in newmodule.h.

#include "platform/controls/spinarrows.h"
#include "simulator/process/windows/iomodules/handover.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace varnholt::iomodules {

class frmNewN : public QDialog {
    Q_OBJECT
public:
    explicit frmNewN(QWidget *owner = nullptr);

    // OK: trims the name, and closes the window when it passes the checks;
    // otherwise says which rule it breaks and stays open.
    void cmdOK_Click();

    QWidget *picNewM = nullptr;
    QLabel *lblType = nullptr;
    QLineEdit *txtName = nullptr;
    QTextEdit *txtETaskDesc = nullptr;
    QLineEdit *txtSlot = nullptr;
    platform::SpinArrows *slotSpin = nullptr;
    QComboBox *cmbComm = nullptr;
    QLineEdit *txtRev = nullptr;
    platform::SpinArrows *revisionSpin = nullptr;
    QComboBox *cmbElect = nullptr;
    QCheckBox *openProperties = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdHelp = nullptr;

private:
    void pairSpin(platform::SpinArrows *spin, QLineEdit *box);
};

// Shows New Module modally through the dialog provider, owned by owner, with
// the picked module's type text and, from the favourites, its revision.
void showNewModule(const ModuleHandOver &handOver, QWidget *owner);

} // namespace varnholt::iomodules
