#pragma once
// The course's pictures of the simulator's editor: the program's own windows,
// made offscreen and driven as a student drives them (see main.cpp).
//
//   screenkit::Sandbox sandbox("coursescreens");  // before the application
//   QApplication app(argc, argv);
//   QString fault = course::screens::takeAll(project, folder, sandbox);
// (screenkit::runTool does these steps for main().)

#include "viewer/course/screens/kit/screenkit.h"

#include <QString>

namespace course::screens {

using screenkit::Sandbox;

// Opens a copy of the project and takes every picture into folder; the
// fault of the first step that did not go as the course says, or empty.
[[nodiscard]] QString takeAll(const QString &project, const QString &folder, const Sandbox &sandbox);

} // namespace course::screens
