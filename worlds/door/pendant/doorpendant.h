#pragma once
// The door's Teach Pendant: DOOR at the top, the OPEN, CLOSE and STOP push
// buttons in a column on the left and the AJAR, OPEN and SHUT lamps on the
// right, lit by the controller's outputs at each poll. It routes clicks to
// the world by the pendant's hit areas.

#include "worlds/door/model/doorworld.h"

#include "worlds/common/ui/clicksound.h"

#include <QWidget>

namespace worlds::door {

class DoorPendant : public QWidget {
    Q_OBJECT
public:
    DoorPendant(DoorWorld &world, ClickSound &click, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    DoorWorld &m_world;
    ClickSound &m_click;
};

} // namespace worlds::door
