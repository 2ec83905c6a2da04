#pragma once
// The pressure-loop Teach Pendant: the AIR column (PSI, % FLOW), the PE 1
// column (MIN PSI, SPAN), the RUN lamp and the START and STOP buttons. It
// draws what the world holds, refreshed at each poll, and routes clicks to
// the world by the pendant's hit areas. A size change of the world window
// it sits in tells the world, which makes the panels again.

#include "worlds/pressureloop/model/pressureloopworld.h"

#include "worlds/common/ui/pendantwidget.h"

namespace worlds::pressureloop {

class PressureLoopPendant : public PendantWidget {
    Q_OBJECT
public:
    PressureLoopPendant(PressureLoopWorld &world, ClickSound &click, QWidget *parent = nullptr);

protected:
    void windowResized() override;
    void paintEvent(QPaintEvent *event) override;
    void pressAt(QPoint at) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void releaseHeld() override;

private:
    PressureLoopWorld &m_world;
};

} // namespace worlds::pressureloop
