#pragma once
// The pressure-loop Teach Pendant: the AIR column (PSI, % FLOW), the PE 1
// column (MIN PSI, SPAN), the RUN lamp and the START and STOP buttons. It
// draws what the world holds, refreshed at each poll, and routes clicks to
// the world by the pendant's hit areas.

#include "worlds/pressureloop/model/pressureloopworld.h"

#include "worlds/common/ui/clicksound.h"

#include <QWidget>

namespace worlds::pressureloop {

class PressureLoopPendant : public QWidget {
    Q_OBJECT
public:
    PressureLoopPendant(PressureLoopWorld &world, ClickSound &click, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    PressureLoopWorld &m_world;
    ClickSound &m_click;
};

} // namespace worlds::pressureloop
