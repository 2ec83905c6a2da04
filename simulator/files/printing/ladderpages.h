#pragma once
// Ladder diagram pages: a routine drawn from the model at one scale, on as
// many pages as its rungs need, split between rungs and never under the
// footer; a rung wider than the page prints in pieces at the same scale. Each page has the frame's header (title, page number, context,
// date, rung count, project path), the shaded description of the routine's
// program, and the footer. The ladder editor is left as it was.

#include "simulator/files/printing/printframe.h"

namespace varnholt::printing {

// A routine of the ladder grid and what its pages say about it.
struct RoutineToPrint {
    int prog = 0;
    int rout = 0;
    QString gridName;    // "AOI_<name>_<routine>" for an instruction's routine
    QString program;     // the program holding it in the grid
    QString instruction; // the Add-On Instruction it belongs to, or empty
};

// The routine routName of program progName, or of the Add-On Instruction
// progName ("Logic" of "Valve"); nothing when the project has no such routine.
[[nodiscard]] std::optional<RoutineToPrint> findRoutine(const Simulator &sim, const QString &progName,
                                                        const QString &routName);

// The task that schedules a program; empty when none does.
[[nodiscard]] QString taskOfProgram(const Simulator &sim, const QString &program);

// The size of the picture on the page: the largest rectangle of the ladder
// pane's proportions within the printable area.
[[nodiscard]] QSizeF fittedPicture(double printableWidth, double printableHeight);

// The ladder pages of a routine of a program or of an Add-On Instruction.
PrintResult PrintLadder(PrintContext &ctx, const QString &progName, const QString &routName, bool endJob);

// The pages of one routine under a header of the caller's (the logic page
// of an Add-On Instruction definition). description: the shaded block above
// the picture, none when empty.
PrintResult printRoutinePages(PrintContext &ctx, const RoutineToPrint &routine, FrameSpec frame,
                              const QString &description, bool endJob);

} // namespace varnholt::printing
