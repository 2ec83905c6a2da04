#include "simulator/app/modeselector/modeselectorbinding.h"

#include "platform/controls/popupmenu.h"
#include "simulator/ladder/scan/controllermode.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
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
    // The run starts as soon as the student has chosen Online: waiting for
    // the drop-down to lose the focus left the rails green while nothing ran
    // and the world got nothing, for as long as the student did not click
    // elsewhere.
    connect(&m_w.modeBox, &QComboBox::activated, this, [this](int index) {
        if (m_filling)
            return;
        m_mode.click(index);
        m_mode.lostFocus();
    });
    connect(&m_w.cmdScan, &QPushButton::clicked, this, [this] { m_mode.singleScan(); });
    m_mode.changed = [this] { refresh(); };
    refresh();
}

bool ModeSelectorBinding::eventFilter(QObject *watched, QEvent *event)
{
    // A project opened or closed since: the entries follow before the student chooses.
    if (watched == &m_w.modeBox && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        m_mode.syncEntries();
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
