#pragma once
// New Scan Mode Routine (frmNewSM): modal over the definition window, it
// takes the description of a new Prescan, Postscan or EnableInFalse routine
// and hands it to AddScanModeRoutine. The window holds no logic.

#include "simulator/aoi/members/scanmoderoutine.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

class frmNewSM : public QDialog {
    Q_OBJECT
public:
    frmNewSM(Simulator &sim, const QString &aoi, const QString &mode, QWidget *owner = nullptr);

    // What OK did: created, and whether the student asked to open it.
    [[nodiscard]] const ScanModeResult &result() const { return m_result; }
    [[nodiscard]] bool openRoutineAsked() const;

    QLabel *lblMode = nullptr;
    QLabel *lblInstr = nullptr;
    QPlainTextEdit *txtDescr = nullptr;
    QComboBox *ImageCombo1 = nullptr;
    QCheckBox *chkRout = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCxl = nullptr;
    QPushButton *cmdHelp = nullptr;

private:
    void cmdOK_Click();
    void cmdHelp_Click();

    Simulator &m_sim;
    QString m_aoi;
    ScanModeResult m_result;
};

struct [[nodiscard]] NewScanModeOutcome {
    bool created = false;
    bool openRoutine = false;
    QString routine; // ProgData name
};

// Shows the dialog modally through the dialog provider.
NewScanModeOutcome showNewScanMode(Simulator &sim, const QString &aoi, const QString &mode, QWidget *owner);

} // namespace varnholt::aoi
