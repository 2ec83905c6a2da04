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
    // Every way out but OK gives "XXXX".
    void reject() override;

    QLabel *lblSelect = nullptr;
    QLabel *lblMajor = nullptr;
    QComboBox *ComboA = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdHelp = nullptr;

private:
    MajorRevisionChoice m_choice;
};

} // namespace varnholt
