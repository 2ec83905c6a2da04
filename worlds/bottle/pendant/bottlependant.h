#pragma once
// The bottling line Teach Pendant: the selector A, B, C, the RUN lamp, the
// START and STOP buttons and the display with the LINE OP heading, the mode
// letter and the SMALL, LARGE, SCRAP and BOXES counters. It draws what the
// world holds, refreshed at each poll, and routes clicks to the world by
// the pendant's hit areas.

#include "worlds/bottle/model/bottleworld.h"

#include "worlds/common/ui/pendantwidget.h"

namespace worlds::bottle {

class BottlePendant : public PendantWidget {
    Q_OBJECT
public:
    BottlePendant(BottleWorld &world, ClickSound &click, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressAt(QPoint at) override;

private:
    void drawSelector(QPainter &p) const;
    void drawDisplay(QPainter &p) const;

    BottleWorld &m_world;
};

} // namespace worlds::bottle
