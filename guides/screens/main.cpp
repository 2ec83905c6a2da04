// guidescreens: the User Guide's pictures of the simulator that the
// course's screenshot tool does not take, taken of the real program.
// Usage: guidescreens <project> <tour project> <output folder>.
//
// The tool makes the simulator's parts as the program makes them
// (SimulatorProgram) on the offscreen display and does what the guide tells
// a student: starts with no project, opens File > New, opens the course's
// project, switches between the tag views, opens the I/O rack from the I/O
// Worlds menu and the Help menu from the menu bar; then opens the tour's
// project Online, its PID Setup and its trend. It also draws every
// world's I/O map sheet with the program's own drawing. After each step it
// writes what the student sees as <name>.png (see shots.h for the names).
// Time runs on a virtual clock and the data folders are the tool's own.
//
// Prints the step that went wrong and ends with 1 when the program did not
// do what the guide says.

#include "guides/screens/guideshots.h"
#include "platform/dialogs/qtdialogs.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    // The windows need a display, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const guides::screens::Sandbox sandbox;
    QApplication app(argc, argv);
    platform::useQtDialogs();
    QTextStream err(stderr);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4) {
        err << "usage: guidescreens <project> <tour project> <output folder>\n";
        return 2;
    }
    if (!sandbox.ok()) {
        err << "guidescreens: no folder of its own for the program's data\n";
        return 1;
    }
    const QString fault = guides::screens::takeAll(args[1], args[2], args[3], sandbox);
    if (!fault.isEmpty()) {
        err << "guidescreens: " << fault << "\n";
        return 1;
    }
    return 0;
}
