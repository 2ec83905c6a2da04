#pragma once
// The elevator Teach Pendant: the hall buttons of the four floors on a
// light panel, the car panel headed ELEVATOR with the car buttons, the key
// selector A/B/C, STOP and CALL, and the lamps the controller's VarnholtO2
// lights, refreshed at each poll. Clicks go to the world by the hit areas.

#include "worlds/elevator/model/elevatorworld.h"

#include "worlds/common/ui/pendantwidget.h"

namespace worlds::elevator {

class ElevatorPendant : public PendantWidget {
    Q_OBJECT
public:
    ElevatorPendant(ElevatorWorld &world, ClickSound &click, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressAt(QPoint at) override;

private:
    void paintFace(QPainter &p) const;

    ElevatorWorld &m_world;
};

} // namespace worlds::elevator
