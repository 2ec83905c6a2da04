#pragma once
// The controller status panel at the top of the main window: the mode
// selector, the RUN, OK, BAT and I/O lamps of an empty controller (the
// controller group), and the I/O and SFC forces lamps that replace them (the
// force group), beside the force text and pictures. The force indicators
// are drawn from the forces model (Simulator::ForceView), never set here.

#include <QColor>
#include <QFrame>
#include <QPoint>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace varnholt {

struct ForceIndicators;

// The parts of the force indicator a mouse press reaches.
enum class ForceIndicatorPart { Text, Picture };

class ControllerStatusPanel : public QFrame {
    Q_OBJECT
public:
    explicit ControllerStatusPanel(QWidget *parent = nullptr);

    QComboBox &modeSelector() { return *m_combo1; }
    void setOkLamp(const QColor &color);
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
    QLabel *lamp(const QString &name, const QString &caption, int x, int y);
    QLabel *forcePicture(const QString &name, bool on);
    void showGroup(bool forces);

    QComboBox *m_combo1 = nullptr;
    QLineEdit *m_txtForce = nullptr;
    QLabel *m_picForce = nullptr;
    QLabel *m_picForceON = nullptr;
};

} // namespace varnholt
