#pragma once
// "Controller Properties": the project's controller name, file, path and
// dates over a drawn General tab, with the description editable. Filled
// when shown (an edit survives switching windows); the file name and path
// follow every open and save while it stands open. OK stores the
// description; Cancel, Escape and the face's close spot store nothing.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class FormRegistry;
}

namespace varnholt {

class Simulator;

class frmContrProps : public QDialog {
    Q_OBJECT
public:
    explicit frmContrProps(Simulator &sim, QWidget *owner = nullptr);

    // The controls take the project's values.
    void fill();
    // lblFileName and txtFilePath take the project's file name and path;
    // the rest, the description being typed included, stays as shown.
    void showProjectFile();
    void cmdContrPrOK_Click();
    // A press on the face at point (pixels of the face).
    void picContrProps_MouseDown(QPointF point);

    QWidget *picContrProps = nullptr;
    QLabel *lblContrName = nullptr;
    QPlainTextEdit *txtContrDesc = nullptr;
    QLabel *lblFileName = nullptr;
    QLineEdit *txtFilePath = nullptr;
    QLabel *lblFileCr = nullptr;
    QLabel *lblFileEd = nullptr;
    QPushButton *cmdContrPrOK = nullptr;
    QPushButton *cmdContrPrCxl = nullptr;
    QPushButton *cmdHelp = nullptr;

signals:
    // OK stored a new controller description.
    void descriptionStored();

private:
    Simulator &m_sim;
};

// Shows the dialog modeless, owned by owner, filled afresh; an open one is
// brought to the front as it stands.
frmContrProps &showControllerProperties(platform::FormRegistry &forms, Simulator &sim, QWidget *owner);

} // namespace varnholt
