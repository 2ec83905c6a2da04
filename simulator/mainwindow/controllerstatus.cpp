/*
 * Draws the controller status panel and reports mouse presses on its force text and pictures. The
 * constructor creates the widgets once, and later calls find the lamps again by object name, so
 * those names tie lamp(), the two name tables and the update methods together. Two lamp groups
 * share the same area, and showGroup() decides which is visible. Data comes in through
 * showForces() and setOkLamp(); presses go out through the forcePressed callback by way of the
 * event filter.
 */
#include "simulator/mainwindow/controllerstatus.h"

#include "simulator/state/forcestate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace varnholt {

namespace {

// These names must match the ones lamp() derives. A misspelt or missing name is passed over
// silently in showGroup(), which would leave that label visible in both groups.
const char *const kEmptyControllerLamps[] = {"lblRunLED", "lblRunL2", "lblOKLED", "lblOKL2",
                                             "lblBatLED", "lblBatL2", "lblIOLED", "lblIOL2"};
const char *const kForceLamps[] = {"lblIOForLED",  "lblIOForL1",  "lblIOForL2",  "lblIOForL3",
                                   "lblSFCForLED", "lblSFCForL1", "lblSFCForL2", "lblSFCForL3"};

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
    // A rectangle of 16 by 16 drawn with a one-pixel pen covers pixels 0 to 16, so the frame lies
    // exactly on the edge of the 17-pixel picture.
    p.drawRect(0, 0, 16, 16);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(on ? QColor(160, 0, 0) : QColor(96, 96, 96));
    p.drawText(QRect(0, 0, 17, 17), Qt::AlignCenter, QStringLiteral("F"));
    return art;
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

    // Both pictures get the same place, so one must be hidden whenever the other is shown.
    m_picForce = forcePicture(QStringLiteral("picForce"), false);
    m_picForceON = forcePicture(QStringLiteral("picForceON"), true);
    m_picForceON->hide();
    m_txtForce = new QLineEdit(QStringLiteral("No Forces"), this);
    m_txtForce->setObjectName(QStringLiteral("txtForce"));
    m_txtForce->setReadOnly(true);
    m_txtForce->setFocusPolicy(Qt::NoFocus);
    m_txtForce->setGeometry(164, 6, 88, 22);
    m_txtForce->setStyleSheet(QStringLiteral("background-color: white; color: palette(window-text);"));
    // The filter lets the panel see presses on the text field, which would otherwise handle them
    // itself; forcePicture() does the same for the pictures.
    m_txtForce->installEventFilter(this);

    lamp(QStringLiteral("lblRunLED"), QStringLiteral("RUN"), 270, 8);
    lamp(QStringLiteral("lblOKLED"), QStringLiteral("OK"), 270, 24);
    lamp(QStringLiteral("lblBatLED"), QStringLiteral("BAT"), 340, 8);
    lamp(QStringLiteral("lblIOLED"), QStringLiteral("I/O"), 340, 24);

    // The force lamps start at the same x and y as the RUN lamp. The overlap does no harm only
    // because showGroup() at the end of the constructor hides one group.
    QLabel *ioForces = lamp(QStringLiteral("lblIOForLED"), QStringLiteral("I/O Forces:"), 270, 8);
    paintLamp(*ioForces, palette().color(QPalette::Dark));
    lamp(QStringLiteral("lblSFCForLED"), QStringLiteral("SFC Forces:"), 460, 8);
    // The SFC lamp never changes.
    findChild<QLabel *>(QStringLiteral("lblSFCForL2"))->setText(QStringLiteral("Disabled"));
    // lamp() has just created these labels under the force names, so the lookups must come after
    // the two calls above.
    findChild<QLabel *>(QStringLiteral("lblSFCForL3"))->setText(QStringLiteral("None Installed"));
    findChild<QLabel *>(QStringLiteral("lblIOForL2"))->setText(QStringLiteral("Disabled"));
    findChild<QLabel *>(QStringLiteral("lblIOForL3"))->setText(QStringLiteral("None Installed"));
    showGroup(false);
}

QLabel *ControllerStatusPanel::forcePicture(const QString &name, bool on)
{
    auto *picture = new QLabel(this);
    picture->setObjectName(name);
    picture->setGeometry(142, 8, 17, 17);
    picture->setPixmap(forceArt(on));
    picture->installEventFilter(this);
    return picture;
}

// Creates a lamp with its caption and names them from one stem, the lamp's name without its last
// three letters. "lblRunLED" gives "lblRun" and a caption "lblRunL2". A name containing "For" is a
// force lamp: "lblIOForLED" gives "lblIOForL1" for the caption, plus "lblIOForL2" and "lblIOForL3"
// for two state texts, which start empty.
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

void ControllerStatusPanel::showGroup(bool forces)
{
    for (const char *name : kEmptyControllerLamps)
        if (auto *label = findChild<QLabel *>(QLatin1String(name)))
            label->setVisible(!forces);
    for (const char *name : kForceLamps)
        if (auto *label = findChild<QLabel *>(QLatin1String(name)))
            label->setVisible(forces);
    // The single-scan button belongs to the controller group; it comes back
    // only through the mode selector, which knows whether it is wanted.
    if (forces)
        if (auto *scan = parentWidget() ? parentWidget()->findChild<QWidget *>(QStringLiteral("cmdScan")) : nullptr)
            scan->hide();
}

void ControllerStatusPanel::showForces(const ForceIndicators &view)
{
    m_txtForce->setText(view.txtForce);
    // The two visibilities are always opposite, so exactly one picture is set to show.
    m_picForceON->setVisible(view.picForceONShown);
    m_picForce->setVisible(!view.picForceONShown);
    findChild<QLabel *>(QStringLiteral("lblIOForL2"))->setText(view.lblIOForL2);
    findChild<QLabel *>(QStringLiteral("lblIOForL3"))->setText(view.lblIOForL3);
    // When the lamp state has no colour of its own, the palette's dark shade stands in, as in the
    // constructor.
    paintLamp(*findChild<QLabel *>(QStringLiteral("lblIOForLED")),
              forceLampColour(view.lamp).value_or(palette().color(QPalette::Dark)));
    showGroup(view.forceGroupShown);
}

bool ControllerStatusPanel::forceLampsShown() const
{
    const auto *led = findChild<QLabel *>(QStringLiteral("lblIOForLED"));
    // isHidden() asks only whether this label itself was hidden. isVisible() would also be false
    // while the panel or the main window is not on screen.
    return led && !led->isHidden();
}

// Turns a press on one of the three force widgets into a forcePressed call, with both pictures
// reported as the same part. Other events, and presses while no callback is set, take the normal
// route.
bool ControllerStatusPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && forcePressed
        && (watched == m_txtForce || watched == m_picForce || watched == m_picForceON)) {
        const auto *press = static_cast<QMouseEvent *>(event);
        forcePressed(watched == m_txtForce ? ForceIndicatorPart::Text : ForceIndicatorPart::Picture,
                     press->button() == Qt::LeftButton, press->globalPosition().toPoint());
        // Returning true ends the event here, so the text field or label never acts on the press
        // as well.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace varnholt
