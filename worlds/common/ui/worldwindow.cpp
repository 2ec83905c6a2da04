#include "worlds/common/ui/worldwindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace worlds {

WorldWindow::WorldWindow(WorldShell &shell, CameraControl &camera, ClickSound &click, QWidget *pendant,
                         QWidget *parent)
    : QWidget(parent), m_shell(shell), m_cameraControl(camera), m_pendant(pendant), m_camera(camera, click, this)
{
    setWindowTitle(QString::fromLatin1(shell.spec().windowName.data(), qsizetype(shell.spec().windowName.size())));
    setMinimumSize(m_pendant->width() + CameraControlWidget::kWidth, m_pendant->height());
    m_pendant->setParent(this);
    m_pendant->hide();
    m_camera.hide();
    m_panelsTimer.setSingleShot(true);
    connect(&m_panelsTimer, &platform::TickTimer::timeout, this, &WorldWindow::showPanels);
    // Words that could not be opened leave the world deaf to the program:
    // the student reads why across the top of the window.
    const QString notice = shell.words().openNotice();
    if (!notice.isEmpty()) {
        m_notice = new QLabel(notice, this);
        m_notice->setObjectName(QStringLiteral("wordsNotice"));
        m_notice->setWordWrap(true);
        m_notice->setMargin(6);
        m_notice->setAutoFillBackground(true);
        QPalette colours = m_notice->palette();
        colours.setColor(QPalette::Window, QColor(255, 255, 225));
        colours.setColor(QPalette::WindowText, Qt::black);
        m_notice->setPalette(colours);
    }
}

QSize WorldWindow::startSize(QSize screen) { return {screen.width() / 3 + 200, screen.height() / 3 + 200}; }

QPoint WorldWindow::startPlace(const QRect &available, QSize client, const QMargins &frame)
{
    const int width = client.width() + frame.left() + frame.right();
    const int height = client.height() + frame.top() + frame.bottom();
    return {std::max(available.left(), available.right() + 1 - width),
            std::max(available.top(), available.bottom() + 1 - height)};
}

void WorldWindow::placeInCorner(const QRect &available)
{
    m_corner = available;
    move(startPlace(available, size(), kFrameGuess));
}

void WorldWindow::keepInCorner()
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    if (!m_corner || !isVisible() || frame.size() == client.size())
        return; // not framed yet
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QPoint place = startPlace(*m_corner, client.size(), margins);
    m_corner.reset();
    if (frame.topLeft() != place)
        move(place);
}

void WorldWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(90, 90, 90));
}

void WorldWindow::placePanels()
{
    if (m_notice) {
        m_notice->setGeometry(0, 0, width(), m_notice->heightForWidth(width()));
        m_notice->raise();
    }
    m_pendant->move(0, height() - m_pendant->height());
    m_camera.move(width() - CameraControlWidget::kWidth + 1, height() - CameraControlWidget::kHeight + 1);
}

void WorldWindow::setSceneView(QWidget *view)
{
    m_sceneView = view;
    view->setParent(this);
    view->setGeometry(rect());
    view->lower();
    view->show();
    placePanels();
}

void WorldWindow::resizeEvent(QResizeEvent *)
{
    keepInCorner();
    if (m_sceneView)
        m_sceneView->setGeometry(rect());
    placePanels();
}

void WorldWindow::showEvent(QShowEvent *)
{
    if (!m_panelsShown && !m_panelsTimer.isActive())
        m_panelsTimer.start(kPanelsDelayMs);
}

void WorldWindow::showPanels()
{
    if (m_panelsShown)
        return;
    m_panelsShown = true;
    placePanels();
    m_pendant->show();
    m_camera.show();
    if (onPanelsShown)
        onPanelsShown();
}

void WorldWindow::closeEvent(QCloseEvent *event)
{
    m_shell.shutdown(EndReason::ClosedByUser);
    event->accept();
}

void WorldWindow::wheelEvent(QWheelEvent *event)
{
    // The wheel anywhere over the world turns the Camera Control's knob.
    m_cameraControl.wheel(event->angleDelta().y());
    m_camera.update();
    emit m_camera.cameraChanged();
}

void WorldWindow::moveEvent(QMoveEvent *)
{
    m_cameraControl.endDrag();
    keepInCorner();
}

void WorldWindow::focusOutEvent(QFocusEvent *) { m_cameraControl.endDrag(); }

} // namespace worlds
