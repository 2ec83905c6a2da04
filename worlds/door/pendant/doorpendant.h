#pragma once
// The door's Teach Pendant: DOOR at the top, the OPEN, CLOSE and STOP push
// buttons in a column on the left and the AJAR, OPEN and SHUT lamps on the
// right, lit by the controller's outputs as each poll reads them (the face
// painted again only when a lamp changed). It routes clicks to the world by
// the pendant's hit areas.

#include "worlds/door/model/doorworld.h"

#include "worlds/common/ui/pendantwidget.h"

#include <optional>

namespace worlds::door {

class DoorPendant : public PendantWidget {
    Q_OBJECT
public:
    DoorPendant(DoorWorld &world, ClickSound &click, QWidget *parent = nullptr);

protected:
    void windowResized() override;
    void paintEvent(QPaintEvent *event) override;
    void pressAt(QPoint at) override;

private:
    // The lamps lit now, as bits in the order of the layout's lamps.
    unsigned litLamps() const;
    void polled();

    DoorWorld &m_world;
    // The lamps the face was last painted with: a poll that changes none
    // paints nothing (ten polls a second would repaint the face for
    // nothing while the door travels).
    std::optional<unsigned> m_painted;
};

} // namespace worlds::door
