#pragma once
// The pop-up page of a "/POPJPG=" messenger: a white window with a thin
// border and no title bar, its own course browser filling it. It ends on
// the first left click anywhere on the screen (the button's state is asked
// of the display every 50 ms while it is shown, so a click on another
// window or the desktop counts) or on any key. Where the display cannot be
// asked, a click inside it or its losing the activation ends it.

#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace morvend {

class PopupWindow : public QWidget {
    Q_OBJECT
public:
    // The left button's state now; nothing when it cannot be told.
    using ButtonState = std::function<std::optional<bool>()>;
    static constexpr int kPollMs = 50;

    // view: the browser's widget, filling the window. leftButtonDown: where
    // the window asks the button's state (the display's, unless a test sets one).
    explicit PopupWindow(QWidget *view, ButtonState leftButtonDown = {});

    // Placed (popupGeometry), shown and brought forward.
    void showAt(const QRect &geometry);

signals:
    void ended();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    void end();
    void watch(QObject *object);
    void poll();

    QWidget *m_view;
    ButtonState m_leftButtonDown;
    QTimer m_poll;
    // The display answered the last poll: a click anywhere is seen there.
    bool m_polled = false;
    bool m_wasActive = false;
    bool m_ended = false;
};

} // namespace morvend
