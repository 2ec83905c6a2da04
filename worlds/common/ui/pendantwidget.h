#pragma once
// What every world's Teach Pendant widget does alike: its fixed size and
// click focus, a left-button press handed to the world's own hit areas, and
// the camera drag ended when the button is let go or the focus leaves (a
// drag begun over the scene may end over the pendant), and the world
// window's size changes handed to windowResized() once the panels show.
// Each world draws its
// own face, every pixel of it (the widget is opaque: its repaints at each
// poll leave the scene's view below unpainted), and decides what a press at
// a point does.

#include "worlds/common/core/camera.h"
#include "worlds/common/ui/clicksound.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

namespace worlds {

class PendantWidget : public QWidget {
    Q_OBJECT
protected:
    PendantWidget(QSize size, CameraControl &camera, ClickSound &click, QWidget *parent);

    // A left-button press at a point of the pendant.
    virtual void pressAt(QPoint at) = 0;
    // What else the button's release or the lost focus lets go of (a held
    // arrow's repeat, where the pendant has one), before the camera drag.
    virtual void releaseHeld() {}
    // The world window the pendant stands in changed its size (never for
    // its first size: the panels show only after it).
    virtual void windowResized() {}

    void mousePressEvent(QMouseEvent *event) final;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    ClickSound &m_click;

private:
    CameraControl &m_camera;
};

} // namespace worlds
