#pragma once
// The User Guide's pictures of the simulator: the program's own windows,
// made offscreen and driven as a student drives them (see main.cpp).
//
//   guides::screens::Sandbox sandbox;              // before the application
//   QApplication app(argc, argv);
//   QString fault = guides::screens::takeAll(project, tour, folder, sandbox);
//
// The pictures: start (the window with no project), newcontroller (File >
// New), project (the project open, Offline), edittags, monitortags,
// iorack (the I/O rack panel), helpmenu; of the tour's project: tour (Online,
// a PID loop running), pidsetup, trend; and iomap-<sheet> for every world's
// I/O map sheet ("iomap-elevator").

#include <QString>
#include <QTemporaryDir>

namespace guides::screens {

// A data, configuration and runtime folder of the tool's own (the
// environment points the program at them) and shared words no other
// simulator uses, made before the application starts.
class Sandbox {
public:
    Sandbox();
    bool ok() const { return m_ok; }
    QString projectFolder() const;

private:
    QTemporaryDir m_home;
    bool m_ok = false;
};

// Takes every picture into folder; the fault of the first step that did
// not go as the guide says, or empty.
QString takeAll(const QString &project, const QString &tour, const QString &folder, const Sandbox &sandbox);

} // namespace guides::screens
