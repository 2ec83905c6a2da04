/*
 * Shows the controller's mode in a tool strip and passes the user's choices on to ControllerMode.
 * The mode holds the state: its changed callback runs refresh(), which brings the drop-down, run
 * light and Single Scan button into line with it. Choosing an entry calls click(), while the
 * drop-down's loss of focus is reported separately through lostFocus().
 */
#include "simulator/modeselector/modeselectorbar.h"

#include "platform/controls/popupmenu.h"
#include "simulator/scan/controllermode.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace varnholt {

void holdScanWhileModal(ScanDriver &driver)
{
    // Evaluated afresh at every call. Popup menus need their own test because activeModalWidget()
    // does not report them.
    driver.modalOpen = [] { return QApplication::activeModalWidget() != nullptr || platform::popupOpen(); };
}

ModeSelectorBar::ModeSelectorBar(ControllerMode &mode, QWidget *parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_combo(new QComboBox(this))
    , m_picture(new QLabel(this))
    , m_runLed(new QLabel(this))
    , m_scan(new QPushButton(QStringLiteral("Single Scan"), this))
{
    setObjectName(QStringLiteral("ModeSelector"));
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_picture->setObjectName(QStringLiteral("Picture2"));
    m_runLed->setObjectName(QStringLiteral("lblRunLED"));
    m_scan->setObjectName(QStringLiteral("cmdScan"));

    m_picture->setText(QStringLiteral("Controller"));
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setMinimumWidth(90);
    m_picture->setAlignment(Qt::AlignCenter);
    m_runLed->setFixedSize(14, 14);
    // Without this the label would not paint its palette's Window colour.
    m_runLed->setAutoFillBackground(true);
    m_combo->setMinimumWidth(120);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(m_picture);
    layout->addWidget(new QLabel(QStringLiteral("RUN"), this));
    layout->addWidget(m_runLed);
    layout->addSpacing(12);
    layout->addWidget(m_combo);
    layout->addWidget(m_scan);
    layout->addStretch(1);

    m_combo->installEventFilter(this);
    // activated fires only on a user's choice, even of the entry already shown, so setting the
    // index in refresh() never comes back as a click.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (!m_filling)
            m_mode.click(index);
    });
    connect(m_scan, &QPushButton::clicked, this, [this] { m_mode.singleScan(); });
    // This replaces any callback set before; the direct refresh() then fills the still empty
    // drop-down.
    m_mode.changed = [this] { refresh(); };
    refresh();
}

bool ModeSelectorBar::eventFilter(QObject *watched, QEvent *event)
{
    // The requested run starts when the drop-down loses the focus.
    if (watched == m_combo && event->type() == QEvent::FocusOut)
        m_mode.lostFocus();
    // A project opened or closed since: the entries follow before the student chooses.
    if (watched == m_combo && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        m_mode.syncEntries();
    // The event is only observed here, so the drop-down still handles it. The mouse press is
    // watched as well because a drop-down that already has the focus gets no new FocusIn.
    return QWidget::eventFilter(watched, event);
}

void ModeSelectorBar::refresh()
{
    // Only the count and the first entry are compared, so an unchanged list is not rebuilt at each
    // status change.
    if (m_combo->count() != m_mode.entries().size()
        || (m_combo->count() > 0 && m_combo->itemText(0) != m_mode.entries().front())) {
        m_filling = true;
        const QSignalBlocker block(m_combo);
        m_combo->clear();
        m_combo->addItems(m_mode.entries());
        m_filling = false;
    }
    // Must follow the refill, which leaves entry 0 current: if selected() is 2, the index moves
    // from 0 to 2 here.
    if (m_combo->currentIndex() != m_mode.selected()) {
        const QSignalBlocker block(m_combo);
        m_combo->setCurrentIndex(m_mode.selected());
    }
    const ModeStatus &status = m_mode.status();
    const QColor light = status.runLight ? QColor(0, 255, 0) : palette().color(QPalette::Dark);
    QPalette p = m_runLed->palette();
    p.setColor(QPalette::Window, light);
    m_runLed->setPalette(p);
    // Styles inside tool bars ignore a label's palette; the sheet paints it.
    m_runLed->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #606060;").arg(light.name()));
    m_picture->setToolTip(status.toolTip);
    m_scan->setVisible(status.singleScanVisible);
}

} // namespace varnholt
