#include "platform/forms/keypreview.h"

#include "platform/forms/descendantfilter.h"
#include "platform/forms/keycodes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <memory>

namespace platform {

namespace {

class KeyPreview : public DescendantFilter {
public:
    KeyPreview(QWidget &window, KeyHandler handler) : DescendantFilter(window), m_handler(std::move(handler))
    {
        setObjectName(QStringLiteral("varnholtKeyPreview"));
    }

protected:
    bool filterEvent(QWidget *receiver, QEvent *event) override;

private:
    bool isOurs(QWidget *receiver) const;

    KeyHandler m_handler;
    const QEvent *m_delivering = nullptr;
};

KeyPreview *previewOf(const QWidget &window)
{
    // Found by name: the wheel hook is a DescendantFilter too.
    return static_cast<KeyPreview *>(
        window.findChild<DescendantFilter *>(QStringLiteral("varnholtKeyPreview"), Qt::FindDirectChildrenOnly));
}

// A control belongs to the nearest window-like ancestor: a top-level window
// or a docked window with a preview of its own.
bool KeyPreview::isOurs(QWidget *receiver) const
{
    for (QWidget *w = receiver; w; w = w->parentWidget()) {
        if (w == &root())
            return true;
        if (w->isWindow() || previewOf(*w))
            return false;
    }
    return false;
}

bool KeyPreview::filterEvent(QWidget *receiver, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    if (event == m_delivering || !isOurs(receiver))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    KeyMessage message;
    message.kind = event->type() == QEvent::KeyPress ? KeyMessage::Kind::Down : KeyMessage::Kind::Up;
    message.keyCode = keys::windowsCode(key->key());
    message.shift = keys::shiftMask(key->modifiers());
    message.text = key->text();
    message.receiver = receiver;
    if (m_handler && message.keyCode != 0)
        m_handler(message);
    if (message.keyCode == 0 && keys::windowsCode(key->key()) != 0) {
        event->accept();
        return true;
    }
    if (receiver == &root())
        return false;
    // A key the control ignores travels up to its parents, which this filter
    // watches too: deliver a copy ourselves and let that one travel, so the
    // window sees each key once.
    std::unique_ptr<QEvent> copy(key->clone());
    const QEvent *outer = m_delivering;
    m_delivering = copy.get();
    QCoreApplication::sendEvent(receiver, copy.get());
    m_delivering = outer;
    // The copy has been wherever the key goes; the key event itself stops here.
    event->accept();
    return true;
}

} // namespace

void setKeyPreview(QWidget &window, KeyHandler handler)
{
    removeKeyPreview(window);
    new KeyPreview(window, std::move(handler)); // owned by window
}

void removeKeyPreview(QWidget &window)
{
    delete previewOf(window);
}

bool hasKeyPreview(const QWidget &window)
{
    return previewOf(window) != nullptr;
}

} // namespace platform
