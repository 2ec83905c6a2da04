#pragma once
// Where the student's file dialogs open: the open project's folder, or the
// Ladders folder of the working folder before any project. A dialog opened
// anywhere else (the program's own folder) makes the student hunt for it.

#include "platform/paths/paths.h"
#include "simulator/state/simulator.h"

#include <QString>

namespace varnholt {

inline QString workingFolder(const Simulator &sim)
{
    return sim.FilePathAlone.isEmpty() ? sim.EnvFolder + u'/' + platform::paths::kLaddersFolder : sim.FilePathAlone;
}

} // namespace varnholt
