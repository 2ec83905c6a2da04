#pragma once
// The file and folder checks moved to the lifecycle, which the start-up and
// the project commands share; this name is kept for the windows that include it.
#include "simulator/files/lifecycle/filechecks.h"
