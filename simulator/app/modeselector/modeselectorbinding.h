#pragma once
// Binds ControllerMode to the mode selector's widgets in the main window's
// status panel: the mode drop-down (modeBox), the controller picture whose
// tool tip names the mode (controllerPicture), the RUN light (lblRunLED) and the
// "Single Scan" button (cmdScan). The widgets only show the mode's state and
// pass the student's choices to it; the window owns them. Choosing Online
// asks for the run, which starts when the drop-down loses the focus;
// choosing Step Mode shows "Single Scan" at once.

#include <QObject>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace varnholt {

class ControllerMode;
class ScanDriver;

// Holds the scan's next rung while any modal window, box or pop-up menu is open.
void holdScanWhileModal(ScanDriver &driver);

// The widgets the binding drives (owned by the window).
struct ModeSelectorWidgets {
    QComboBox &modeBox;
    QLabel &controllerPicture;
    QLabel &lblRunLED;
    QPushButton &cmdScan;
};

class ModeSelectorBinding : public QObject {
    Q_OBJECT
public:
    ModeSelectorBinding(ControllerMode &mode, ModeSelectorWidgets widgets, QObject *parent = nullptr);

    // Shows the mode's entries, selection and status again.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ControllerMode &m_mode;
    ModeSelectorWidgets m_w;
    bool m_filling = false;
};

} // namespace varnholt
