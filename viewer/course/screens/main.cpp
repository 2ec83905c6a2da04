// coursescreens: the course's pictures of the simulator's editor, taken of
// the real program. Usage: coursescreens <project> <output folder>.
//
// The tool makes the simulator's parts as the program makes them
// (SimulatorProgram) on the offscreen display, opens the project, and then
// does what section 4-6 of the course tells a student to do: goes Offline,
// opens the palette's tabs, the rung menu and Add Ladder Element, places an
// instruction and types its operand, adds a branch and a rung comment, opens
// the Edit menu, chooses Online and Step Mode, forces the normally closed Stop off and
// enables the forces. After each step it grabs what the student sees (the
// window, with the menu, list or dialog that is open over it) and writes
// <name>.png into the output folder. Time runs on a virtual clock, the text
// cursor does not blink and the data folders are the tool's own, so the
// same program gives the same pictures.
//
// Prints the step that went wrong and ends with 1 when the program did not
// do what the course says; nothing a student would see is left unshot.

#include "viewer/course/screens/kit/screenkit.h"
#include "viewer/course/screens/shots.h"

int main(int argc, char **argv)
{
    return screenkit::runTool(argc, argv, "coursescreens", QStringLiteral("<project> <output folder>"), 2,
                              [](const QStringList &args, const screenkit::Sandbox &sandbox) {
                                  return course::screens::takeAll(args[1], args[2], sandbox);
                              });
}
