#include "simulator/app/modeselector/modeselectorbinding.h"

#include "platform/controls/popupmenu.h"
#include "simulator/ladder/scan/controllermode.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWidget>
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
    // The focus has gone from the drop-down to another control of its
    // window: the run Online asked for starts. The drop-down's own list and
    // another window (the I/O panel taking the keys as Online is chosen, a
    // box) have the keys only for a while: the run starts once a control of
    // the main window other than the drop-down has them (the ladder takes
    // them back as the main window is clicked).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now != &m_w.modeBox && now->window() == m_w.modeBox.window())
            m_mode.lostFocus();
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
