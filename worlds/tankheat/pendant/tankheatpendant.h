#pragma once
// The batch tank Teach Pendant: Start and Stop, a four-digit thumbwheel
// with its Enter button, the mode selector A/B/C, the RUN, IDLE and FULL
// lamps and the four-digit display of the ladder's value. It draws what
// the world holds, refreshed at each poll, and routes clicks to the world
// by the pendant's hit areas.

#include "worlds/tankheat/model/tankheatworld.h"

#include "worlds/common/ui/pendantwidget.h"

namespace worlds::tankheat {

class TankHeatPendant : public PendantWidget {
    Q_OBJECT
public:
    TankHeatPendant(TankHeatWorld &world, ClickSound &click, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressAt(QPoint at) override;

private:
    TankHeatWorld &m_world;
};

} // namespace worlds::tankheat
