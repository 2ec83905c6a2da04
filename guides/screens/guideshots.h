#pragma once
// The User Guide's pictures of the simulator: the program's own windows,
// made offscreen and driven as a student drives them (see main.cpp).
//
//   screenkit::Sandbox sandbox("guidescreens");   // before the application
//   QApplication app(argc, argv);
//   QString fault = guides::screens::takeAll(project, tour, folder, sandbox);
// (screenkit::runTool does these steps for main().)
//
// The pictures: start (the window with no project), newcontroller (File >
// New), project (the project open, Offline), edittags, monitortags,
// iorack (the I/O rack panel), helpmenu; of the tour's project: tour (Online,
// a PID loop running), pidsetup, trend; and iomap-<sheet> for every world's
// I/O map sheet ("iomap-elevator").

#include "viewer/course/screens/kit/screenkit.h"

#include <QString>

namespace guides::screens {

using screenkit::Sandbox;

// Takes every picture into folder; the fault of the first step that did
// not go as the guide says, or empty.
[[nodiscard]] QString takeAll(const QString &project, const QString &tour, const QString &folder, const Sandbox &sandbox);

} // namespace guides::screens
