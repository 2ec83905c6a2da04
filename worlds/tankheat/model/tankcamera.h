#pragma once
// The batch tank's Camera Control: five views around the tank and the
// slider's formulas, each giving its own view back at the knob's 57.

#include "worlds/common/core/camera.h"

namespace worlds::tankheat {

const CameraWorld &tankCamera();

} // namespace worlds::tankheat
