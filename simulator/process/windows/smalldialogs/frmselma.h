#pragma once
// The "Select Major Revision" window: prompt, revision list and buttons over
// a MajorRevisionChoice.

#include "simulator/process/windows/smalldialogs/majorrevision.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace varnholt {

class frmSelMa : public QDialog {
    Q_OBJECT
public:
    frmSelMa(const QString &modForRev, QWidget *owner);

    const MajorRevisionChoice &choice() const { return m_choice; }
    // Cancel gives "XXXX"; OK, Escape and the close box keep the choice.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

public:

    QLabel *lblSelect = nullptr;
    QLabel *lblMajor = nullptr;
    QComboBox *ComboA = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdHelp = nullptr;

private:
    MajorRevisionChoice m_choice;
    bool m_typed = false; // text typed into the box since the last choice
};

} // namespace varnholt
