#include "simulator/app/mainwindow/controllerstatus.h"

#include "simulator/state/forcestate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace varnholt {

namespace {

// The panel's rows, in its own pixels. The panel is the part of the
// controller status frame below the tool bar: 281 wide, 106 high, with the
// Controller Properties button over its lower-right corner (from x 248 and
// y 72), so the groups below the boxes end left of it.
constexpr int kGroupTop = 56;
constexpr int kGroupWidth = 244;
constexpr int kGroupHeight = 50;
constexpr int kCaptionHeight = 14;

void paintLamp(QLabel &led, const QColor &color)
{
    led.setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #404040;").arg(color.name()));
}

// A small framed "F": grey while forces are off, on the lamp's yellow once
// they are installed or enabled.
QPixmap forceArt(bool on)
{
    QPixmap art(17, 17);
    art.fill(on ? QColor(255, 232, 0) : QColor(212, 208, 200));
    QPainter p(&art);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(0, 0, 16, 16);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(on ? QColor(160, 0, 0) : QColor(96, 96, 96));
    p.drawText(QRect(0, 0, 17, 17), Qt::AlignCenter, QStringLiteral("F"));
    return art;
}

// The controller beside the mode box: a chassis with its processor and
// three modules; the tool tip names the mode.
QPixmap controllerArt()
{
    QPixmap art(26, 22);
    art.fill(Qt::transparent);
    QPainter p(&art);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(0, 1, 25, 19);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(2, 3, 6, 15);
    p.setBrush(QColor(0, 128, 0));
    for (int x = 10; x < 24; x += 5)
        p.drawRect(x, 3, 3, 15);
    p.fillRect(4, 5, 2, 2, QColor(0, 220, 0));
    return art;
}

} // namespace

ControllerStatusPanel::ControllerStatusPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("picStatus"));
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(281, 106);
    // A fixed face, so the captions fit their places whatever the desktop's.
    QFont face = font();
    face.setPixelSize(11);
    setFont(face);

    m_controllerPicture = new QLabel(this);
    m_controllerPicture->setObjectName(QStringLiteral("Picture2"));
    m_controllerPicture->setGeometry(4, 4, 26, 22);
    m_controllerPicture->setPixmap(controllerArt());
    m_controllerPicture->setToolTip(QStringLiteral("Offline"));
    m_modeBox = new QComboBox(this);
    m_modeBox->setObjectName(QStringLiteral("Combo1"));
    m_modeBox->setGeometry(34, 4, 112, 22);
    auto *combo3 = new QComboBox(this);
    combo3->setObjectName(QStringLiteral("Combo3"));
    combo3->setGeometry(34, 30, 112, 22);
    combo3->addItem(QStringLiteral("No Edits"));
    auto *combo4 = m_redundancy = new QComboBox(this);
    combo4->setObjectName(QStringLiteral("Combo4"));
    combo4->setGeometry(152, 30, 124, 22);
    combo4->addItem(QStringLiteral("Redundancy"));

    m_picForce = forcePicture(QStringLiteral("picForce"), false);
    m_picForceON = forcePicture(QStringLiteral("picForceON"), true);
    m_picForceON->hide();
    m_txtForce = new QLineEdit(QStringLiteral("No Forces"), this);
    m_txtForce->setObjectName(QStringLiteral("txtForce"));
    m_txtForce->setReadOnly(true);
    m_txtForce->setFocusPolicy(Qt::NoFocus);
    m_txtForce->setGeometry(174, 4, 102, 22);
    m_txtForce->setStyleSheet(QStringLiteral("background-color: white; color: palette(window-text);"));
    m_txtForce->installEventFilter(this);

    // The two groups share one place; showGroup shows one of them.
    m_controllerGroup = new QWidget(this);
    m_controllerGroup->setObjectName(QStringLiteral("controllerGroup"));
    m_controllerGroup->setGeometry(0, kGroupTop, kGroupWidth, kGroupHeight);
    m_runLed = lamp(m_controllerGroup, QStringLiteral("lblRunLED"), QStringLiteral("RUN"), 6, 4);
    lamp(m_controllerGroup, QStringLiteral("lblOKLED"), QStringLiteral("OK"), 6, 22);
    lamp(m_controllerGroup, QStringLiteral("lblBatLED"), QStringLiteral("BAT"), 64, 4);
    m_ioLed = lamp(m_controllerGroup, QStringLiteral("lblIOLED"), QStringLiteral("I/O"), 64, 22);
    setIOLamp(false);

    m_forceGroup = new QWidget(this);
    m_forceGroup->setObjectName(QStringLiteral("forceGroup"));
    m_forceGroup->setGeometry(0, kGroupTop, kGroupWidth, kGroupHeight);
    QLabel *ioForces = forceLamp(QStringLiteral("lblIOForLED"), QStringLiteral("I/O Forces:"), 4, 2);
    paintLamp(*ioForces, palette().color(QPalette::Dark));
    forceLamp(QStringLiteral("lblSFCForLED"), QStringLiteral("SFC Forces:"), 124, 2);
    // The SFC lamp never changes.
    findChild<QLabel *>(QStringLiteral("lblSFCForL2"))->setText(QStringLiteral("Disabled"));
    findChild<QLabel *>(QStringLiteral("lblSFCForL3"))->setText(QStringLiteral("None Installed"));
    findChild<QLabel *>(QStringLiteral("lblIOForL2"))->setText(QStringLiteral("Disabled"));
    findChild<QLabel *>(QStringLiteral("lblIOForL3"))->setText(QStringLiteral("None Installed"));
    // Shown by the mode selector in Step Mode only, whichever group is up (an
    // open project shows the force group; without the button Step Mode could
    // run no pass). It takes the place of the redundancy box, which shows
    // nothing a student acts on, so it covers no lamp and no caption.
    m_cmdScan = new QPushButton(QStringLiteral("Single Scan"), this);
    m_cmdScan->setObjectName(QStringLiteral("cmdScan"));
    m_cmdScan->setGeometry(combo4->geometry());
    m_cmdScan->hide();
    m_cmdScan->installEventFilter(this);
    showGroup(false);
}

void ControllerStatusPanel::fillModeEntries(bool projectOpen)
{
    if (modeEntries) {
        modeEntries(projectOpen);
        return;
    }
    m_modeBox->clear();
    if (projectOpen)
        m_modeBox->addItems({QStringLiteral("Offline"), QStringLiteral("Online"), QStringLiteral("Step Mode")});
    else
        m_modeBox->addItem(QStringLiteral("No Controller"));
    m_modeBox->setCurrentIndex(0);
}

QLabel *ControllerStatusPanel::forcePicture(const QString &name, bool on)
{
    auto *picture = new QLabel(this);
    picture->setObjectName(name);
    picture->setGeometry(152, 7, 17, 17);
    picture->setPixmap(forceArt(on));
    picture->installEventFilter(this);
    return picture;
}

QLabel *ControllerStatusPanel::lamp(QWidget *group, const QString &name, const QString &caption, int x, int y)
{
    auto *led = new QLabel(group);
    led->setObjectName(name);
    led->setGeometry(x, y + 2, 14, 10);
    paintLamp(*led, QColor(192, 192, 192));
    auto *text = new QLabel(caption, group);
    text->setObjectName(name.left(name.size() - 3) + QStringLiteral("L2"));
    text->setGeometry(x + 18, y, 36, kCaptionHeight);
    return led;
}

// A forces lamp with its caption, and under the caption its state
// ("Enabled", "Disabled") and what is installed.
QLabel *ControllerStatusPanel::forceLamp(const QString &name, const QString &caption, int x, int y)
{
    auto *led = new QLabel(m_forceGroup);
    led->setObjectName(name);
    led->setGeometry(x, y + 2, 14, 10);
    paintLamp(*led, QColor(192, 192, 192));
    const QString stem = name.left(name.size() - 3);
    const char *const suffixes[] = {"L1", "L2", "L3"};
    for (int row = 0; row < 3; ++row) {
        auto *text = new QLabel(row == 0 ? caption : QString(), m_forceGroup);
        text->setObjectName(stem + QLatin1String(suffixes[row]));
        text->setGeometry(x + 18, y + row * (kCaptionHeight + 1), 98, kCaptionHeight);
    }
    return led;
}

void ControllerStatusPanel::setIOLamp(bool lit)
{
    paintLamp(*m_ioLed, lit ? QColor(0, 255, 0) : palette().color(QPalette::Dark));
}

void ControllerStatusPanel::setOkLamp(const QColor &color)
{
    if (auto *led = findChild<QLabel *>(QStringLiteral("lblOKLED")))
        paintLamp(*led, color);
}

void ControllerStatusPanel::showGroup(bool forces)
{
    // "Single Scan" stands over both groups; the mode selector decides.
    m_controllerGroup->setVisible(!forces);
    m_forceGroup->setVisible(forces);
    m_cmdScan->raise();
}

void ControllerStatusPanel::showForces(const ForceIndicators &view)
{
    m_txtForce->setText(view.txtForce);
    m_picForceON->setVisible(view.picForceONShown);
    m_picForce->setVisible(!view.picForceONShown);
    findChild<QLabel *>(QStringLiteral("lblIOForL2"))->setText(view.lblIOForL2);
    findChild<QLabel *>(QStringLiteral("lblIOForL3"))->setText(view.lblIOForL3);
    paintLamp(*findChild<QLabel *>(QStringLiteral("lblIOForLED")),
              forceLampColour(view.lamp).value_or(palette().color(QPalette::Dark)));
    showGroup(view.forceGroupShown);
}

bool ControllerStatusPanel::forceLampsShown() const
{
    return !m_forceGroup->isHidden();
}

bool ControllerStatusPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cmdScan && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_redundancy->setVisible(event->type() == QEvent::Hide);
    if (event->type() == QEvent::MouseButtonPress && forcePressed
        && (watched == m_txtForce || watched == m_picForce || watched == m_picForceON)) {
        const auto *press = static_cast<QMouseEvent *>(event);
        forcePressed(watched == m_txtForce ? ForceIndicatorPart::Text : ForceIndicatorPart::Picture,
                     press->button() == Qt::LeftButton, press->globalPosition().toPoint());
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace varnholt
