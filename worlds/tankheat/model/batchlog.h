#pragma once
// The batch tank's data log line, which the simulator's analysis graphs
// read back: "Time= Temp= Heat= Depth= Yellow= Blue=" with each value
// truncated toward zero and written whole, however many digits it has.

#include "worlds/tankheat/model/batchtank.h"

#include <QString>

namespace worlds::tankheat {

QString batchLogLine(int time, const BatchTank &tank);

} // namespace worlds::tankheat
