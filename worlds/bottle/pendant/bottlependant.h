#pragma once
// The bottling line Teach Pendant: the selector A, B, C, the RUN lamp, the
// START and STOP buttons and the display with the LINE OP heading, the mode
// letter and the SMALL, LARGE, SCRAP and BOXES counters. It draws what the
// world holds, refreshed at each poll, and routes clicks to the world by
// the pendant's hit areas.

#include "worlds/bottle/model/bottleworld.h"

#include "worlds/common/ui/clicksound.h"

#include <QWidget>

namespace worlds::bottle {

class BottlePendant : public QWidget {
    Q_OBJECT
public:
    BottlePendant(BottleWorld &world, ClickSound &click, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void drawSelector(QPainter &p) const;
    void drawDisplay(QPainter &p) const;

    BottleWorld &m_world;
    ClickSound &m_click;
};

} // namespace worlds::bottle
