#pragma once
// The pop-up page of a "/POPJPG=" messenger: a white window with a thin
// border and no title bar, its own course browser filling it. It ends on a
// click inside it, on losing activation, or on any key (a click elsewhere
// on the desktop no longer ends it unseen through the global button state).

#include <QRect>
#include <QWidget>

namespace morvend {

class PopupWindow : public QWidget {
    Q_OBJECT
public:
    // view: the browser's widget, filling the window.
    explicit PopupWindow(QWidget *view);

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

    QWidget *m_view;
    bool m_wasActive = false;
    bool m_ended = false;
};

} // namespace morvend
