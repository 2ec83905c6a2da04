#pragma once
// The controller status panel at the top of the main window: the mode
// selector, the RUN, OK, BAT and I/O lamps of an empty controller, and the
// I/O and SFC forces lamps that replace them once a project's module tags
// exist.

#include <QColor>
#include <QFrame>
#include <QString>

class QComboBox;
class QLabel;

namespace varnholt {

// What the forces lamps say.
// STAND-IN until the forces indicator model arrives: forces disabled, none installed.
struct ForceLampTexts {
    QString state = QStringLiteral("Disabled");
    QString installed = QStringLiteral("None Installed");
};

class ControllerStatusPanel : public QFrame {
    Q_OBJECT
public:
    explicit ControllerStatusPanel(QWidget *parent = nullptr);

    QComboBox &modeSelector() { return *m_combo1; }
    void setOkLamp(const QColor &color);
    // The lamp switch made when the module tags are added.
    void showForceLamps(const ForceLampTexts &io, const ForceLampTexts &sfc);
    bool forceLampsShown() const;

private:
    QLabel *lamp(const QString &name, const QString &caption, int x, int y);

    QComboBox *m_combo1 = nullptr;
};

} // namespace varnholt
