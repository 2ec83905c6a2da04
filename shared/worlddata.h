#pragma once
// Where a world keeps its data log: beside the project file, named after
// it. The worlds write their logs under this name and the simulator's
// module windows and graph items look for them there, so both sides use
// this one rule.

#include <QString>

namespace shared {

// The project file's path with the letters of its three-letter extension
// replaced by the world's digits ("Lab.3.V5X", "013" -> "Lab.3.013"). Empty
// when the path has no such extension to replace.
QString worldDataFile(const QString &projFilePath, const QString &digits);

} // namespace shared
