#pragma once
// The valve world's pictures, drawn in code at the panel's size: the pipe
// line with its control valve, controller, operator station and inline flow
// meter, still or with water bubbles in one of three frames; the meter's red
// seven-segment digits; and the faces of the ON and OFF push buttons.

#include "simulator/process/analysis/valvemodel.h"

#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QString>

class QPainter;

namespace varnholt {

inline constexpr QSize kValveSceneSize{832, 624};
inline constexpr QSize kLcdDigitSize{18, 26};
// Where the meter's four digits stand (top-left of the first, in scene pixels).
inline constexpr int kMeterDigitX[4] = {620, 640, 660, 680};
inline constexpr int kMeterDigitY = 367;

// "VALVE0" (still) and "VALVEA" to "VALVEC".
QImage valveScene(analysis::ValveFrame frame);
// The scene without its bubbles, drawn at size (scaled from the scene's
// own size, so that a larger window shows it sharp): the water blue while
// it runs; the still scene's display reads 0000.
QImage valveBackground(bool running, QSize size);
// The bubbles in the pipe, moved offset scene pixels along it (a frame of
// the water is 12 pixels on from the one before; three make a whole turn),
// drawn in scene pixels on a painter scaled to the window.
void drawValveBubbles(QPainter &p, double offset);
// The part of the scene the bubbles show in (scene pixels).
QRegion valveBubbleArea();
// "LCD0" to "LCD9".
QImage lcdDigit(int digit);
// The four meter digits over the scene; the still scene's display reads 0000.
void paintMeter(QPainter &p, const QString &digits);
// The faces of cmdOn and cmdOff (98 x 36).
QPixmap pushButtonFace(bool on);

} // namespace varnholt
