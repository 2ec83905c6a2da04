#pragma once
// Where the built viewer and its sample course lie.

#include "viewer/web/coursescheme.h"

#include <QString>


namespace morvend::testing {

inline const QString kProgramFolder = QStringLiteral(VIEWER_PROGRAM_FOLDER);
inline const QString kCourseFolder = kProgramFolder + QStringLiteral("/course");

} // namespace morvend::testing
