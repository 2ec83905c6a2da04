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
#include "viewer/course/screens/kit/screenkit.h"

int main(int argc, char **argv)
{
    return screenkit::runTool(argc, argv, "guidescreens", QStringLiteral("<project> <tour project> <output folder>"), 3,
                              [](const QStringList &args, const screenkit::Sandbox &sandbox) {
                                  return guides::screens::takeAll(args[1], args[2], args[3], sandbox);
                              });
}
