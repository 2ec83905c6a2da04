/*
 * Stacks the scene's view, the two panels and up to two notices in one top-level window, and ties
 * the window's events to the shell and the camera. Placement takes two steps: placeInCorner works
 * with a guessed frame, then the move and resize events call keepInCorner until the real frame is
 * known. The first show starts a timer that reveals the panels once, and placePanels is the one
 * place that lays out panels and notices. A minimise is undone from the event loop by comeBack.
 */
#include "worlds/common/ui/worldwindow.h"

#include "platform/ipc/startplace.h"

#include <QCloseEvent>
#include <QTimer>
#include <QLabel>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace worlds {

WorldWindow::WorldWindow(WorldShell &shell, CameraControl &camera, ClickSound &click, QWidget *pendant,
                         QWidget *parent)
    // Without a minimise button, and the desktop told so: the world is owned
    // by the simulator's window, and the desktop minimises an owned window
    // together with its owner, which would leave the student without the
    // simulator and nothing on the screen to bring it back. The world is
    // moved or resized instead.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_shell(shell), m_cameraControl(camera), m_pendant(pendant), m_camera(camera, click, this)
{
    setWindowTitle(QString::fromLatin1(shell.spec().windowName.data(), qsizetype(shell.spec().windowName.size())));
    // Wide enough for both panels side by side: a pendant 300 wide gives 421. The pendant must
    // have its final size before it is passed in, as it is measured only here.
    setMinimumSize(m_pendant->width() + CameraControlWidget::kWidth, m_pendant->height());
    m_pendant->setParent(this);
    // A child hidden explicitly stays hidden when its parent is shown, so both panels wait for
    // showPanels.
    m_pendant->hide();
    m_camera.hide();
    m_panelsTimer.setSingleShot(true);
    connect(&m_panelsTimer, &platform::TickTimer::timeout, this, &WorldWindow::showPanels);
    m_minimiseNoticeTimer.setSingleShot(true);
    connect(&m_minimiseNoticeTimer, &platform::TickTimer::timeout, this, [this] {
        if (m_minimiseNotice)
            m_minimiseNotice->hide();
    });
    // Words that could not be opened leave the world deaf to the program:
    // the student reads why across the top of the window.
    const QString notice = shell.words().openNotice();
    // Without a notice no label is made and m_notice stays null, which placePanels tests for.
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

QSize WorldWindow::startSize(QSize screen)
{
    const int lowerHalf = screen.height() / 2 - kFrameGuess.top() - kFrameGuess.bottom();
    // A 1920 x 1080 screen gives a width of 640 + 200 = 840. The height would be 360 + 200 = 560,
    // but the lower half less the guessed frame is 540 - 32 - 6 = 502, so 502 is used.
    return {screen.width() / 3 + 200, std::min(screen.height() / 3 + 200, lowerHalf)};
}

QPoint WorldWindow::startPlace(const QRect &available, QSize client, const QMargins &frame)
{
    const int width = client.width() + frame.left() + frame.right();
    const int height = client.height() + frame.top() + frame.bottom();
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. With a free area of
    // 1920 x 1040 at (0, 0), a client of 840 x 502 and the guessed frame, the outer size is 852 x
    // 540 and the place (1048, 500).
    return {std::max(available.left(), available.right() + 1 - kLadderScrollBarRoom - width),
            std::max(available.top(), available.bottom() + 1 - height)};
}

void WorldWindow::placeInCorner(const QRect &available, const QList<QRect> &keepClear)
{
    // Both are stored before move(), since the move event leads to keepInCorner, which reads them.
    m_corner = available;
    m_keepClear = keepClear;
    move(platform::ipc::placeClearOf(available, size().grownBy(kFrameGuess), startPlace(available, size(), kFrameGuess),
                                     keepClear));
}

void WorldWindow::keepInCorner()
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    // An equal size means the desktop has not added its frame. m_corner stays set, so the next
    // move or resize event tries again.
    if (!m_corner || !isVisible() || frame.size() == client.size())
        return; // not framed yet
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QPoint place =
        platform::ipc::placeClearOf(*m_corner, client.size().grownBy(margins),
                                    startPlace(*m_corner, client.size(), margins), m_keepClear);
    // Cleared before move(), whose event calls keepInCorner again: the empty m_corner ends that
    // call at once, and later moves by the user are not pulled back.
    m_corner.reset();
    if (frame.topLeft() != place)
        move(place);
}

void WorldWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Put off to the event loop, so the window state is not changed again from inside its own
    // change event.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, &WorldWindow::comeBack);
}

void WorldWindow::comeBack()
{
    // The window may have been restored between the event and this call.
    if (!isMinimized())
        return;
    // Shown again, the desktop brings back the owner that it minimised
    // with the world.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    // The label is made on the first minimise and reused afterwards; the timer only hides it.
    if (!m_minimiseNotice) {
        m_minimiseNotice = new QLabel(QString::fromLatin1(kNotMinimised), this);
        m_minimiseNotice->setObjectName(QStringLiteral("minimiseNotice"));
        m_minimiseNotice->setWordWrap(true);
        m_minimiseNotice->setMargin(6);
        m_minimiseNotice->setAutoFillBackground(true);
        QPalette colours = m_minimiseNotice->palette();
        colours.setColor(QPalette::Window, QColor(255, 255, 225));
        colours.setColor(QPalette::WindowText, Qt::black);
        m_minimiseNotice->setPalette(colours);
    }
    m_minimiseNotice->show();
    placePanels();
    m_minimiseNoticeTimer.start(kNoticeMs);
}

QString WorldWindow::notice() const
{
    // isVisible() is also false while the window itself is hidden, so the text is then empty too.
    return m_minimiseNotice && m_minimiseNotice->isVisible() ? m_minimiseNotice->text() : QString();
}

void WorldWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(90, 90, 90));
}

void WorldWindow::placePanels()
{
    int top = 0;
    if (m_notice) {
        // The text wraps, so the label's height depends on the window's width and is worked out
        // anew at each layout.
        m_notice->setGeometry(0, 0, width(), m_notice->heightForWidth(width()));
        m_notice->raise();
        // The minimise notice goes below this one, or at the very top when there is none.
        top = m_notice->height();
    }
    if (m_minimiseNotice) {
        m_minimiseNotice->setGeometry(0, top, width(), m_minimiseNotice->heightForWidth(width()));
        m_minimiseNotice->raise();
    }
    m_pendant->move(0, height() - m_pendant->height());
    // The + 1 lets the panel's last column and row fall just outside the window: at a width of 840
    // it starts at x 720 and its 121 columns end at 840, one past the last visible column, 839.
    m_camera.move(width() - CameraControlWidget::kWidth + 1, height() - CameraControlWidget::kHeight + 1);
}

void WorldWindow::setSceneView(QWidget *view)
{
    m_sceneView = view;
    // The window becomes the view's parent and so its owner. setParent() also hides a widget,
    // which is why show() follows; lower() keeps the view beneath panels and notices. view must
    // not be null.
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
    // Hiding and showing the window while the timer runs does not restart the delay, and once the
    // panels have been shown it never starts again.
    if (!m_panelsShown && !m_panelsTimer.isActive())
        m_panelsTimer.start(m_shell.spec().panelsDelayMs);
}

void WorldWindow::showPanels()
{
    if (m_panelsShown)
        return;
    m_panelsShown = true;
    // Laid out before they are shown, so the panels appear in their corners at once.
    placePanels();
    m_pendant->show();
    m_camera.show();
    // Calling an empty std::function would throw, so the callback may be left unset.
    if (onPanelsShown)
        onPanelsShown();
}

void WorldWindow::closeEvent(QCloseEvent *event)
{
    // The shell is told why the world ends before the close is accepted; the close is not refused
    // here.
    m_shell.shutdown(EndReason::ClosedByUser);
    event->accept();
}

void WorldWindow::wheelEvent(QWheelEvent *event)
{
    // The wheel anywhere over the world turns the Camera Control's knob.
    m_cameraControl.wheel(event->angleDelta().y());
    m_camera.update();
    // Emitted on the panel's behalf, so its listeners also hear of a wheel turn that landed on the
    // window.
    emit m_camera.cameraChanged();
}

void WorldWindow::moveEvent(QMoveEvent *)
{
    m_cameraControl.endDrag();
    // The desktop may report its frame with a move or with a resize, so both handlers try the
    // second placement step.
    keepInCorner();
}

void WorldWindow::focusOutEvent(QFocusEvent *) { m_cameraControl.endDrag(); }

} // namespace worlds
