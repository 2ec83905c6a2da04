/*
 * Shows the panel's surface in a fixed window and passes mouse events on to the panel, which does
 * the painting. Show and hide events tell the panel whether it is visible, so whatever hides the
 * window also switches the scan's input exchange over. The host makes the window on first demand
 * and keeps it while it is hidden.
 */
#include "simulator/iopanelwindow/iopanelwindow.h"

#include "platform/gfx/surfaceview.h"
#include "platform/images/images.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

namespace varnholt {

namespace {

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return iopanel::kLeftButton;
    case Qt::RightButton:
        return iopanel::kRightButton;
    case Qt::MiddleButton:
        return iopanel::kMiddleButton;
    default:
        // Other buttons reach the panel too, under code 0.
        return 0;
    }
}

} // namespace

IOPanelWindow::IOPanelWindow(IOPanel &panel, QWidget *owner)
    : QWidget(owner, Qt::Window), m_panel(panel), m_picIO(new platform::SurfaceView(this))
{
    setObjectName(QStringLiteral("frmIO"));
    setWindowTitle(QStringLiteral("I/O Interface"));
    setWindowIcon(QIcon(QPixmap::fromImage(platform::images::picture(QStringLiteral("IOICON")))));
    setFixedSize(kWindowSize);
    // Closing only hides the window, so the host can show the same one again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_picIO->setObjectName(QStringLiteral("picIO"));
    m_picIO->setFrameShape(QFrame::NoFrame);
    m_picIO->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_picIO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_picIO->setGeometry(QRect(QPoint(0, 0), IOPanel::kPictureSize));
    m_picIO->setSurface(&panel.surface());

    connect(m_picIO, &platform::SurfaceView::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &point) {
                m_panel.MouseDown(buttonCode(button), point.x(), point.y(), m_picIO->viewport()->mapToGlobal(point), this);
            });
    connect(m_picIO, &platform::SurfaceView::mouseReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &point) {
                m_panel.MouseUp(buttonCode(button), point.x(), point.y());
            });
}

void IOPanelWindow::closeEvent(QCloseEvent *event)
{
    // The close box switches the panel off as the I/O Rack item does, so
    // no world 1 stays selected (and saved with the project) behind a
    // hidden panel.
    if (onCloseBox) {
        // The event is refused, so hiding is left to the callback, which in the host is closeBox
        // or else showIOPanel(false).
        event->ignore();
        onCloseBox();
        return;
    }
    QWidget::closeEvent(event);
}

void IOPanelWindow::showEvent(QShowEvent *event)
{
    // Centred on the first show only; later shows keep the place the user moved it to.
    if (!m_placed) {
        m_placed = true;
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(0, 0), kWindowSize);
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    m_panel.setVisible(true);
    QWidget::showEvent(event);
}

void IOPanelWindow::hideEvent(QHideEvent *event)
{
    m_panel.setVisible(false);
    QWidget::hideEvent(event);
}

IOPanelHost::~IOPanelHost()
{
    delete m_window.data();
}

IOPanelWindow &IOPanelHost::window()
{
    if (!m_window) {
        m_window = new IOPanelWindow(m_panel, m_owner);
        m_window->onCloseBox = [this] {
            // closeBox is looked up at the click, so it may be set after the window was made.
            if (closeBox)
                closeBox();
            else
                showIOPanel(false);
        };
    }
    return *m_window;
}

void IOPanelHost::showIOPanel(bool on)
{
    // Hiding does not go through window(), which would create one just to hide it.
    if (!on) {
        if (m_window)
            m_window->hide();
        return;
    }
    IOPanelWindow &w = window();
    if (!w.isVisible())
        w.show();
    w.raise();
    w.activateWindow();
}

void IOPanelHost::bringToFront()
{
    // Raises without activating, so the keyboard focus is not asked for.
    if (m_window && m_window->isVisible())
        m_window->raise();
}

} // namespace varnholt
