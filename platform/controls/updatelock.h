#pragma once
// Drawing of one widget held off while the guard lives, and given back as it
// was on every path out (a return, an early refusal, a menu dismissed), so a
// half-changed editor is never left undrawn.

#include <QPointer>
#include <QWidget>

namespace platform {

class UpdateLock {
public:
    explicit UpdateLock(QWidget *widget) : m_widget(widget), m_was(widget && widget->updatesEnabled())
    {
        if (m_widget)
            m_widget->setUpdatesEnabled(false);
    }
    ~UpdateLock()
    {
        if (m_widget)
            m_widget->setUpdatesEnabled(m_was);
    }
    UpdateLock(const UpdateLock &) = delete;
    UpdateLock &operator=(const UpdateLock &) = delete;

private:
    QPointer<QWidget> m_widget; // the widget may go first
    bool m_was = true;
};

} // namespace platform
