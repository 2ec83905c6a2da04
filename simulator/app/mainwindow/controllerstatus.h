#pragma once
// The controller status panel at the top left of the main window: the mode
// box (modeBox) with the controller picture (controllerPicture), the force text and
// pictures, and below them one of two groups: the RUN, OK, BAT and I/O lamps
// of the controller with "Single Scan" (the controller group), or the I/O and
// SFC forces lamps (the force group). The force indicators are drawn from the
// forces model (Simulator::ForceView), never set here; the mode box, the
// picture's tool tip, the RUN lamp and "Single Scan" are driven by the mode
// selector that the program binds to them.

#include <QColor>
#include <QFrame>
#include <QPoint>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace varnholt {

struct ForceIndicators;

// The parts of the force indicator a mouse press reaches.
enum class ForceIndicatorPart { Text, Picture };

class ControllerStatusPanel : public QFrame {
    Q_OBJECT
public:
    explicit ControllerStatusPanel(QWidget *parent = nullptr);

    QComboBox &modeSelector() { return *m_modeBox; }
    QLabel &controllerPicture() { return *m_controllerPicture; }
    QLabel &runLight() { return *m_runLed; }
    QPushButton &singleScanButton() { return *m_cmdScan; }

    // The mode box's entries: "No Controller" alone, or the three modes with
    // "Offline" selected. A bound mode selector fills them (modeEntries) so
    // that the box never shows other entries than the mode it drives.
    void fillModeEntries(bool projectOpen);
    std::function<void(bool projectOpen)> modeEntries;

    void setOkLamp(const QColor &color);
    // The I/O lamp: green while the I/O rack panel or a world runs, the
    // colour of an unlit lamp once none does.
    void setIOLamp(bool lit);
    // The force text, picture, lamp, captions and the group the model shows.
    void showForces(const ForceIndicators &view);
    bool forceLampsShown() const;

    // A mouse press on the force text (txtForce) or on the picture shown
    // (picForce or picForceON): the part, whether it was the left button,
    // and the screen position of the press.
    std::function<void(ForceIndicatorPart, bool leftButton, QPoint globalPos)> forcePressed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *lamp(QWidget *group, const QString &name, const QString &caption, int x, int y);
    QLabel *forceLamp(const QString &name, const QString &caption, int x, int y);
    QLabel *forcePicture(const QString &name, bool on);
    void showGroup(bool forces);

    QComboBox *m_modeBox = nullptr;
    QLabel *m_controllerPicture = nullptr;
    QLabel *m_runLed = nullptr;
    QLabel *m_ioLed = nullptr;
    QPushButton *m_cmdScan = nullptr;
    QComboBox *m_redundancy = nullptr; // the redundancy box, whose place Single Scan takes
    QWidget *m_controllerGroup = nullptr;
    QWidget *m_forceGroup = nullptr;
    QLineEdit *m_txtForce = nullptr;
    QLabel *m_picForce = nullptr;
    QLabel *m_picForceON = nullptr;
};

} // namespace varnholt
