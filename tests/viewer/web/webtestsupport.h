#pragma once
// Where the built viewer lies, and the fixture course (tests/fixtures/course
// laid out as a program folder) its tests browse.

#include "viewer/web/coursescheme.h"

#include <QString>


namespace morvend::testing {

inline const QString kProgramFolder = QStringLiteral(VIEWER_PROGRAM_FOLDER);
inline const QString kFixtureFolder = QStringLiteral(VIEWER_FIXTURE_FOLDER);
inline const QString kCourseFolder = kFixtureFolder + QStringLiteral("/course");

} // namespace morvend::testing
