/*
 * Brings a watched window back when it is minimised: the event filter sees the state change and
 * queues comeBack(), which restores minimised owners first, then the window, and explains itself
 * in a tool tip.
 */
#include "platform/dialogs/staysshown.h"

#include <QEvent>
#include <QVariant>
#include <QTimer>
#include <QToolTip>

namespace platform {

StaysShown::StaysShown(QWidget &window, QObject *parent) : QObject(parent), m_window(&window)
{
    window.installEventFilter(this);
}

bool StaysShown::eventFilter(QObject *watched, QEvent *event)
{
    // The zero timer lets this state change finish first; comeBack() then checks again, as the
    // window may be restored by that time.
    if (watched == m_window && event->type() == QEvent::WindowStateChange && m_window->isMinimized())
        QTimer::singleShot(0, this, [this] { comeBack(); });
    return false;
}

void StaysShown::comeBack()
{
    if (!m_window || !m_window->isMinimized())
        return;
    for (QWidget *owner = m_window->parentWidget(); owner; owner = owner->parentWidget()) {
        QWidget *top = owner->window();
        if (top->isMinimized()) {
            top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
            top->show();
        }
        // Goes on from the owner's top-level window, so the loop's next step reaches that window's
        // own parent.
        owner = top;
    }
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    QToolTip::showText(m_window->mapToGlobal(QPoint(0, 0)), QString::fromLatin1(kNotMinimised), m_window);
}

void keepShownWhenFixed(QWidget &window)
{
    if (window.windowFlags() & Qt::WindowMinimizeButtonHint)
        return;
    static constexpr char kKept[] = "platformStaysShown";
    if (window.property(kKept).toBool())
        return;
    // The mark keeps a second call from adding another filter.
    window.setProperty(kKept, true);
    new StaysShown(window, &window);
}

} // namespace platform
