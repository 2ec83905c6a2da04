#include "worlds/tankheat/model/batchlog.h"

#include <cmath>

namespace worlds::tankheat {

namespace {

// Every digit of the integer part; adding +0 turns a truncated -0 into 0.
QString whole(double v) { return QString::number(std::trunc(v) + 0.0, 'f', 0); }

} // namespace

QString batchLogLine(int time, const BatchTank &tank)
{
    const double yellow = tank.BatchYellowVolume;
    const double blue = tank.BatchBlueVolume;
    return QStringLiteral("Time=%1 Temp=%2 Heat=%3 Depth=%4 Yellow=%5 Blue=%6")
        .arg(QString::number(time), whole(tank.BatchTemperature), whole(tank.BatchHeat),
             whole(double(float(yellow + blue))), whole(yellow), whole(blue));
}

} // namespace worlds::tankheat
