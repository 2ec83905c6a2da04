#pragma once
// The elevator Teach Pendant: the hall buttons of the four floors on a
// light panel, the car panel headed ELEVATOR with the car buttons, the key
// selector A/B/C, STOP and CALL, and the lamps the controller's VarnholtO2
// lights, refreshed at each poll. Clicks go to the world by the hit areas.

#include "worlds/elevator/model/elevatorworld.h"

#include "worlds/common/ui/clicksound.h"

#include <QWidget>

namespace worlds::elevator {

class ElevatorPendant : public QWidget {
    Q_OBJECT
public:
    ElevatorPendant(ElevatorWorld &world, ClickSound &click, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void paintFace(QPainter &p) const;

    ElevatorWorld &m_world;
    ClickSound &m_click;
};

} // namespace worlds::elevator
