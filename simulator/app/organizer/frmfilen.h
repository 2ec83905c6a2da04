#pragma once
// "New Controller": name, description and folder of a new project. The
// window filters the name as it is typed or pasted, browses for the folder
// through the dialog provider and runs OK's checks and chain; it closes once the
// project is made and stays with its inputs otherwise.

#include "simulator/app/organizer/newcontroller.h"
#include "simulator/state/windows/windowkit/organizerdialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class FormRegistry;
}

namespace varnholt {

class Simulator;

class frmFileN : public OrganizerDialog {
    Q_OBJECT
public:
    frmFileN(Simulator &sim, NewControllerSteps &steps, QWidget *owner = nullptr);

    void cmdBrowse_Click();
    void cmdContrOK_Click();

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtContrDesc = nullptr;
    QLineEdit *txtBrowse = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QPushButton *cmdContrOK = nullptr;
    QPushButton *cmdContrCxl = nullptr;
    QPushButton *cmdHelp = nullptr;

private:
    void build(const NewControllerInput &in);

    Simulator &m_sim;
    NewControllerSteps &m_steps;
};

// Shows New Controller modeless, owned by owner (one window; an open one is
// brought to the front).
frmFileN &showNewController(platform::FormRegistry &forms, Simulator &sim, NewControllerSteps &steps, QWidget *owner);

} // namespace varnholt
