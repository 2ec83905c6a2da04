#include "viewer/ui/popupwindow.h"

#include "platform/forms/keypreview.h"
#include "platform/forms/pointerstate.h"

#include <QChildEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace morvend {

PopupWindow::PopupWindow(QWidget *view, ButtonState leftButtonDown)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_view(view)
    , m_leftButtonDown(leftButtonDown ? std::move(leftButtonDown) : ButtonState(&platform::pointer::leftButtonDown))
{
    setObjectName(QStringLiteral("frmPopup"));
    setWindowTitle(QStringLiteral("Morvend"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // The thin fixed border: one pixel all round, drawn by paintEvent.
    setContentsMargins(1, 1, 1, 1);
    if (m_view) {
        m_view->setObjectName(QStringLiteral("Web2"));
        m_view->setParent(this);
        watch(m_view);
    }
    platform::setKeyPreview(*this, [this](platform::KeyMessage &message) {
        if (message.kind == platform::KeyMessage::Kind::Down) {
            message.keyCode = 0;
            end();
        }
    });
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &PopupWindow::poll);
}

void PopupWindow::showAt(const QRect &geometry)
{
    setGeometry(geometry);
    show();
    raise();
    activateWindow();
    m_poll.start();
    // Asked at once too: whether the display answers decides at once
    // whether losing the activation counts.
    poll();
}

void PopupWindow::poll()
{
    const std::optional<bool> down = m_leftButtonDown();
    m_polled = down.has_value();
    if (down.value_or(false))
        end();
}

void PopupWindow::watch(QObject *object)
{
    object->installEventFilter(this);
    for (QObject *child : object->children())
        if (child->isWidgetType())
            watch(child);
}

void PopupWindow::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        watch(event->child());
}

bool PopupWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A press inside is taken from the page; the left one ends the pop-up.
    if (event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            end();
        return true;
    }
    // The browser makes its drawing widget later: watch that one too.
    if (event->type() == QEvent::ChildAdded) {
        auto *added = static_cast<QChildEvent *>(event)->child();
        if (added->isWidgetType())
            watch(added);
    }
    return QWidget::eventFilter(watched, event);
}

void PopupWindow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        end();
}

void PopupWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        m_wasActive = true;
    else if (m_wasActive && !m_polled)
        end();
}

void PopupWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PopupWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(contentsRect());
}

void PopupWindow::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_poll.stop();
    emit ended();
}

} // namespace morvend
