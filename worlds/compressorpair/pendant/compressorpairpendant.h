#pragma once
// The compressor pair Teach Pendant: the AIR column (PSI, % FLOW), the PE 1
// and PE 2 columns (MIN PSI, SPAN), the RUN, C1 and C2 lamps, the LCD with
// the controller's four BCD digits, the A/B/C selector and the START and
// STOP buttons. It draws what the world holds, refreshed at each poll, and
// routes clicks to the world by the pendant's hit areas.

#include "worlds/compressorpair/model/compressorpairworld.h"

#include "worlds/common/ui/pendantwidget.h"

namespace worlds::compressorpair {

class CompressorPairPendant : public PendantWidget {
    Q_OBJECT
public:
    CompressorPairPendant(CompressorPairWorld &world, ClickSound &click, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressAt(QPoint at) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void releaseHeld() override;

private:
    void paintLcd(QPainter &p) const;
    void paintSelector(QPainter &p) const;

    CompressorPairWorld &m_world;
};

} // namespace worlds::compressorpair
