#pragma once
// The batch tank Teach Pendant: Start and Stop, a four-digit thumbwheel
// with its Enter button, the mode selector A/B/C, the RUN, IDLE and FULL
// lamps and the four-digit display of the ladder's value. It draws what
// the world holds, refreshed at each poll, and routes clicks to the world
// by the pendant's hit areas.

#include "worlds/tankheat/model/tankheatworld.h"

#include "worlds/common/ui/clicksound.h"

#include <QWidget>

namespace worlds::tankheat {

class TankHeatPendant : public QWidget {
    Q_OBJECT
public:
    TankHeatPendant(TankHeatWorld &world, ClickSound &click, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    TankHeatWorld &m_world;
    ClickSound &m_click;
};

} // namespace worlds::tankheat
