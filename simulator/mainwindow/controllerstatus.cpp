#include "simulator/mainwindow/controllerstatus.h"

#include <QComboBox>
#include <QLabel>

namespace varnholt {

namespace {

const char *const kEmptyControllerLamps[] = {"lblRunLED", "lblRunL2", "lblOKLED", "lblOKL2",
                                             "lblBatLED", "lblBatL2", "lblIOLED", "lblIOL2"};
const char *const kForceLamps[] = {"lblIOForLED",  "lblIOForL1",  "lblIOForL2",  "lblIOForL3",
                                   "lblSFCForLED", "lblSFCForL1", "lblSFCForL2", "lblSFCForL3"};

void paintLamp(QLabel &led, const QColor &color)
{
    led.setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #404040;").arg(color.name()));
}

} // namespace

ControllerStatusPanel::ControllerStatusPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("picStatus"));
    setFrameShape(QFrame::StyledPanel);
    setFixedHeight(64);
    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setGeometry(6, 6, 130, 22);
    auto *combo3 = new QComboBox(this);
    combo3->setObjectName(QStringLiteral("Combo3"));
    combo3->setGeometry(6, 34, 130, 22);
    combo3->addItem(QStringLiteral("No Edits"));
    auto *combo4 = new QComboBox(this);
    combo4->setObjectName(QStringLiteral("Combo4"));
    combo4->setGeometry(142, 34, 110, 22);
    combo4->addItem(QStringLiteral("Redundancy"));

    lamp(QStringLiteral("lblRunLED"), QStringLiteral("RUN"), 270, 8);
    lamp(QStringLiteral("lblOKLED"), QStringLiteral("OK"), 270, 24);
    lamp(QStringLiteral("lblBatLED"), QStringLiteral("BAT"), 340, 8);
    lamp(QStringLiteral("lblIOLED"), QStringLiteral("I/O"), 340, 24);

    lamp(QStringLiteral("lblIOForLED"), QStringLiteral("I/O Forces:"), 270, 8);
    lamp(QStringLiteral("lblSFCForLED"), QStringLiteral("SFC Forces:"), 460, 8);
    for (const char *name : kForceLamps)
        if (auto *label = findChild<QLabel *>(QLatin1String(name)))
            label->hide();
}

QLabel *ControllerStatusPanel::lamp(const QString &name, const QString &caption, int x, int y)
{
    auto *led = new QLabel(this);
    led->setObjectName(name);
    led->setGeometry(x, y + 2, 14, 10);
    paintLamp(*led, QColor(192, 192, 192));
    const QString stem = name.left(name.size() - 3);
    const bool forces = name.contains(QStringLiteral("For"));
    auto *text = new QLabel(caption, this);
    text->setObjectName(stem + (forces ? QStringLiteral("L1") : QStringLiteral("L2")));
    text->setGeometry(x + 18, y, forces ? 70 : 40, 14);
    if (forces) {
        auto *state = new QLabel(this);
        state->setObjectName(stem + QStringLiteral("L2"));
        state->setGeometry(x + 92, y, 60, 14);
        auto *installed = new QLabel(this);
        installed->setObjectName(stem + QStringLiteral("L3"));
        installed->setGeometry(x + 18, y + 18, 150, 14);
    }
    return led;
}

void ControllerStatusPanel::setOkLamp(const QColor &color)
{
    if (auto *led = findChild<QLabel *>(QStringLiteral("lblOKLED")))
        paintLamp(*led, color);
}

void ControllerStatusPanel::showForceLamps(const ForceLampTexts &io, const ForceLampTexts &sfc)
{
    for (const char *name : kEmptyControllerLamps)
        if (auto *label = findChild<QLabel *>(QLatin1String(name)))
            label->hide();
    if (auto *scan = parentWidget() ? parentWidget()->findChild<QWidget *>(QStringLiteral("cmdScan")) : nullptr)
        scan->hide();
    findChild<QLabel *>(QStringLiteral("lblIOForL2"))->setText(io.state);
    findChild<QLabel *>(QStringLiteral("lblIOForL3"))->setText(io.installed);
    findChild<QLabel *>(QStringLiteral("lblSFCForL2"))->setText(sfc.state);
    findChild<QLabel *>(QStringLiteral("lblSFCForL3"))->setText(sfc.installed);
    for (const char *name : kForceLamps)
        if (auto *label = findChild<QLabel *>(QLatin1String(name)))
            label->show();
}

bool ControllerStatusPanel::forceLampsShown() const
{
    const auto *led = findChild<QLabel *>(QStringLiteral("lblIOForLED"));
    return led && !led->isHidden();
}

} // namespace varnholt
