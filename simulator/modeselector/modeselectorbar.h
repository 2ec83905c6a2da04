#pragma once
// The controller's mode drop-down (Combo1) with the RUN light (lblRunLED),
// the controller picture whose tool tip names the mode (Picture2) and the
// "Single Scan" button (cmdScan). It only shows ControllerMode's state and
// passes the student's choices to it; the main window docks it.

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace varnholt {

class ControllerMode;
class ScanDriver;

// Holds the scan's next rung while any modal window, box or pop-up menu is open.
void holdScanWhileModal(ScanDriver &driver);

class ModeSelectorBar : public QWidget {
    Q_OBJECT
public:
    ModeSelectorBar(ControllerMode &mode, QWidget *parent = nullptr);

    // Shows the mode's entries, selection and status again.
    void refresh();

    QComboBox *combo() const { return m_combo; }
    QPushButton *singleScanButton() const { return m_scan; }
    QLabel *runLight() const { return m_runLed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ControllerMode &m_mode;
    QComboBox *m_combo;
    QLabel *m_picture;
    QLabel *m_runLed;
    QPushButton *m_scan;
    bool m_filling = false;
};

} // namespace varnholt
