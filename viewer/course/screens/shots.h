#pragma once
// The course's pictures of the simulator's editor: the program's own windows,
// made offscreen and driven as a student drives them (see main.cpp).
//
//   course::screens::Sandbox sandbox;              // before the application
//   QApplication app(argc, argv);
//   QString fault = course::screens::takeAll(project, folder, sandbox);

#include <QString>
#include <QTemporaryDir>

namespace course::screens {

// A data, configuration and runtime folder of the tool's own (the
// environment points the program at them) and shared words no other
// simulator uses, made before the application starts.
class Sandbox {
public:
    Sandbox();
    bool ok() const { return m_ok; }
    // The folder the project is copied into before it is opened.
    QString projectFolder() const;

private:
    QTemporaryDir m_home;
    bool m_ok = false;
};

// Opens a copy of the project and takes every picture into folder; the
// fault of the first step that did not go as the course says, or empty.
QString takeAll(const QString &project, const QString &folder, const Sandbox &sandbox);

} // namespace course::screens
