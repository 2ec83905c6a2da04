#include "simulator/app/modeselector/modeselectorbinding.h"

#include "platform/controls/popupmenu.h"
#include "simulator/ladder/scan/controllermode.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace varnholt {

void holdScanWhileModal(ScanDriver &driver)
{
    driver.modalOpen = [] { return QApplication::activeModalWidget() != nullptr || platform::popupOpen(); };
}

ModeSelectorBinding::ModeSelectorBinding(ControllerMode &mode, ModeSelectorWidgets widgets, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
    , m_w(widgets)
{
    m_w.modeBox.installEventFilter(this);
    // A choice runs its steps at once; Online only asks for the run, which
    // starts when the drop-down loses the focus, so Step Mode or Offline
    // chosen before that still changes what runs (one pass, or nothing).
    connect(&m_w.modeBox, &QComboBox::activated, this, [this](int index) {
        if (m_filling)
            return;
        m_mode.click(index);
    });
    connect(&m_w.cmdScan, &QPushButton::clicked, this, [this] { m_mode.singleScan(); });
    m_mode.changed = [this] { refresh(); };
    refresh();
}

bool ModeSelectorBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_w.modeBox)
        return QObject::eventFilter(watched, event);
    // A project opened or closed since: the entries follow before the student chooses.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        m_mode.syncEntries();
    // The focus has gone to another control: the run Online asked for
    // starts. The drop-down's own list and another window made active
    // take the focus only for a while; it comes back to the drop-down.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            m_mode.lostFocus();
    }
    return QObject::eventFilter(watched, event);
}

void ModeSelectorBinding::refresh()
{
    QComboBox &combo = m_w.modeBox;
    if (combo.count() != m_mode.entries().size()
        || (combo.count() > 0 && combo.itemText(0) != m_mode.entries().front())) {
        m_filling = true;
        const QSignalBlocker block(&combo);
        combo.clear();
        combo.addItems(m_mode.entries());
        m_filling = false;
    }
    if (combo.currentIndex() != m_mode.selected()) {
        const QSignalBlocker block(&combo);
        combo.setCurrentIndex(m_mode.selected());
    }
    const ModeStatus &status = m_mode.status();
    QLabel &led = m_w.lblRunLED;
    const QColor light = status.runLight ? QColor(0, 255, 0) : led.palette().color(QPalette::Dark);
    QPalette p = led.palette();
    p.setColor(QPalette::Window, light);
    led.setPalette(p);
    // Styles ignore a label's palette once a sheet is set; the sheet paints it.
    led.setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #404040;").arg(light.name()));
    m_w.controllerPicture.setToolTip(status.toolTip);
    m_w.cmdScan.setVisible(status.singleScanVisible);
}

} // namespace varnholt
