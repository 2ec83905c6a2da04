#pragma once
// The door's Teach Pendant: DOOR at the top, the OPEN, CLOSE and STOP push
// buttons in a column on the left and the AJAR, OPEN and SHUT lamps on the
// right, lit by the controller's outputs at each poll. It routes clicks to
// the world by the pendant's hit areas.

#include "worlds/door/model/doorworld.h"

#include "worlds/common/ui/pendantwidget.h"

namespace worlds::door {

class DoorPendant : public PendantWidget {
    Q_OBJECT
public:
    DoorPendant(DoorWorld &world, ClickSound &click, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressAt(QPoint at) override;

private:
    DoorWorld &m_world;
};

} // namespace worlds::door
