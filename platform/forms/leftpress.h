#pragma once
// An event filter that turns a left-button press on the widget it watches
// into a call, and consumes the press: for boxes laid over a grid only to
// show something, where a click means "go away", not "place the caret".

#include <QObject>

#include <functional>

namespace platform {

class LeftPressFilter : public QObject {
public:
    // Installs itself on `watched` and lives as its child.
    LeftPressFilter(QObject &watched, std::function<void()> pressed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_pressed;
};

} // namespace platform
