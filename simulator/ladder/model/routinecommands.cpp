/*
 * Keeps three views of the ladder in step while routines are added, deleted or renamed: the
 * program table's rows, the numbered index tables and the element grid. The rows come first;
 * NumberRouts then derives the index tables from them, so it has to run after each change to the
 * rows. Creation reloads the grid with LoadLADS, whereas deletion and renaming edit the grid in
 * place. Row positions rest on one layout: a program row, then each routine row followed by its
 * rung rows, up to the next program row.
 */
#include "simulator/ladder/model/routinecommands.h"
#include "simulator/ladder/instructionset/mnemonics.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/ladderviews.h"
#include "simulator/state/progfields.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/simulator.h"

#include <algorithm>

namespace varnholt {

namespace {

using namespace progfield;

bool isBlankRow(const ProgRow &row)
{
    return std::all_of(row.begin(), row.end(), [](const QString &f) { return f.isEmpty(); });
}

// End of the rows that belong to programs: the spare empty row is left out.
int programRowsEnd(const ProgTable &rows)
{
    // At most one trailing row is dropped, so a table of program, routine, rung and blank row ends
    // at 3. Without this the last program's range would take in the spare row, and a routine
    // appended there would land behind it.
    int end = int(rows.size());
    if (end > 0 && isBlankRow(rows[std::size_t(end) - 1]))
        --end;
    return end;
}

// Number of the first program named prog ignoring case; 0 when none is.
int programNumber(const ProgTable &rows, const QString &prog)
{
    // Counts the rows that carry a program name, as programRows and NumberRouts do, so the number
    // returned can be handed to either.
    int count = 0;
    for (const ProgRow &row : rows) {
        if (row[ProgName].isEmpty())
            continue;
        ++count;
        if (row[ProgName].compare(prog, Qt::CaseInsensitive) == 0)
            return count;
    }
    return 0;
}

bool isRoutineCall(const QString &mnemonic)
{
    return hasTrait(mnemonic, MnemonicTrait::Subroutine);
}

} // namespace

RowRange programRows(const Simulator &sim, int prog)
{
    const ProgTable &rows = sim.ProgData;
    const int end = programRowsEnd(rows);
    int count = 0;
    for (int i = 0; i < end; ++i) {
        // The count only advances on rows with a program name, because the empty test
        // short-circuits. With program rows at 0 and 4 and an end of 7, program 2 gives {4, 7}. A
        // prog of 0 or less never equals the count and falls through to {-1, -1}.
        if (rows[std::size_t(i)][ProgName].isEmpty() || ++count != prog)
            continue;
        int j = i + 1;
        while (j < end && rows[std::size_t(j)][ProgName].isEmpty())
            ++j;
        return {i, j};
    }
    return {};
}

void RoutNew(Simulator &sim, const QString &prog, const QString &rout, const QString &routDesc)
{
    LadderState &lad = sim.Routines;
    SaveUndo(sim);
    if (lad.Views)
        lad.Views->SaveUndo();
    ProgTable &rows = sim.ProgData;
    const int progNo = programNumber(rows, prog);
    if (progNo > 0) {
        const RowRange range = programRows(sim, progNo);
        // Starts as the end of the program's rows, which stands when no existing name sorts after
        // the new one.
        int at = range.last;
        for (int i = range.first + 1; i < range.last; ++i) {
            const QString &name = rows[std::size_t(i)][RoutName];
            // Rung rows have no routine name and are passed over, so the insertion point is a
            // routine row and never splits another routine from its rungs. With Alpha and Delta
            // present, Beta goes in at Delta's row, behind Alpha's last rung.
            if (!name.isEmpty() && name.compare(rout, Qt::CaseInsensitive) > 0) {
                at = i;
                break;
            }
        }
        ProgRow routineRow;
        routineRow[RoutName] = rout;
        routineRow[RoutType] = QStringLiteral("RLL");
        routineRow[RoutDesc] = routDesc;
        routineRow[RungCount] = QStringLiteral("1");
        ProgRow rungRow;
        // The new rung holds just the terminator, which SplitRung reads as an empty rung. Its
        // number must not be left empty, since NumberRouts counts a rung by that field being
        // filled.
        rungRow[RungText] = QStringLiteral(";");
        rungRow[RungType] = QStringLiteral("N");
        rungRow[RungNumber] = QStringLiteral("0");
        rows.insert(rows.begin() + at, {routineRow, rungRow});
    }
    lad.MaxRoutNo += 1;
    NumberRouts(sim);
    LoadLADS(sim);
    if (lad.Views)
        lad.Views->RefillOrganizer();
}

void DelRoutine(Simulator &sim)
{
    DelRoutine(sim, sim.Routines.Organizer.CurrentProg, sim.Routines.Organizer.CurrentRout);
}

void DelRoutine(Simulator &sim, int prog, int rout)
{
    LadderState &lad = sim.Routines;
    if (sim.ScanningIsOn)
        return;
    // The name comes from the index tables and the range from the rows, so both must agree on
    // entry. Routine 0 has an empty name and is turned away here, which keeps slot 0 of the grid
    // from being erased below.
    const QString name = RoutName4No(sim, prog, rout);
    const RowRange range = programRows(sim, prog);
    if (name.isEmpty() || range.first < 0)
        return;

    // The routine's own program decides whether it is a main routine, named
    // as the tree marks it (letter case ignored).
    ProgRow &progRow = sim.ProgData[std::size_t(range.first)];
    if (name.compare(progRow[MainRoutine], Qt::CaseInsensitive) == 0) {
        const QString text = name + QStringLiteral(" is currently the Main Routine of ") + progRow[ProgName]
                             + QStringLiteral(".\n\nDelete the routine ") + name + u'?';
        if (platform::MsgBox(text, platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation) != platform::MsgAnswer::Yes)
            return;
        progRow[MainRoutine] = QStringLiteral("<none>");
        if (prog == lad.Organizer.CurrentProg)
            lad.Organizer.MainRoutName = QStringLiteral("<none>");
    }
    SaveUndo(sim);
    if (lad.Views)
        lad.Views->SaveUndo();
    sim.FileChgd = true;
    // Noted before NumberRouts runs, because that call may set ProgNo and RoutNo anew and the
    // comparison would then concern another routine.
    const bool onView = lad.ProgNo == prog && lad.RoutNo == rout;

    // The grid without the routine: later routines of its program move down.
    auto &routines = lad.LADS.programs[std::size_t(prog)].routines;
    // A grid holding fewer routines than the rows is left alone here; the rows are still removed
    // further down.
    if (rout < int(routines.size()))
        routines.erase(routines.begin() + rout);
    // Both maxima are measured afresh, as the deleted routine may have been the one that set them.
    // Each rung is searched from its right end only down to the best index so far: with a best of
    // 5 and 9 cells, cells 8, 7 and 6 are tested and the first filled one wins.
    int mostElements = 0;
    int maxRoutNo = 0;
    for (int p = 1; p <= lad.LADS.programCount(); ++p) {
        maxRoutNo = std::max(maxRoutNo, lad.LADS.routineCount(p));
        for (const LadderRoutine &r : lad.LADS.programs[std::size_t(p)].routines)
            for (const LadderRung &g : r.rungs)
                for (int e = int(g.cells.size()) - 1; e > mostElements; --e)
                    if (!g.cells[std::size_t(e)].isEmpty()) {
                        mostElements = e;
                        break;
                    }
    }
    // A size, not an index: a highest filled cell of 6 gives 7. It does not go below 2.
    lad.MostElements = std::max(2, mostElements + 1);
    // Lowered here because NumberRouts can only raise it.
    lad.MaxRoutNo = maxRoutNo;

    // The routine's rows: its routine row up to the next routine or program row.
    int first = -1;
    // Counts routine rows inside the program until the wanted one. With the program row at 0,
    // routine rows at 1 and 3 and an end of 6, routine 2 starts at 3 and rows 3 to 5 are erased.
    int seen = 0;
    for (int i = range.first + 1; i < range.last; ++i)
        if (!sim.ProgData[std::size_t(i)][RoutName].isEmpty() && ++seen == rout) {
            first = i;
            break;
        }
    if (first >= 0) {
        int last = first + 1;
        while (last < range.last && sim.ProgData[std::size_t(last)][RoutName].isEmpty())
            ++last;
        sim.ProgData.erase(sim.ProgData.begin() + first, sim.ProgData.begin() + last);
    }
    NumberRouts(sim);
    // The index tables no longer hold the deleted name, so the copy taken at the start identifies
    // the node.
    if (lad.Views)
        lad.Views->RemoveRoutineNode(prog, name);
    if (onView) {
        sim.ProgTagsVisible = kControllerScope;
        if (lad.Views)
            lad.Views->ShowMonitorTags();
    }
}

void RenRout(Simulator &sim, int prog, const QString &from, const QString &unto)
{
    if (from == unto)
        return;
    LadderState &lad = sim.Routines;
    if (lad.Views)
        lad.Views->RenameRoutineNode(prog, from, unto);

    // A call names a routine by its name alone, and a routine name stands
    // for the routines of that name in every program: calls are rewritten
    // project-wide.
    for (ProgRow &row : sim.ProgData) {
        QString &text = row[RungText];
        if (text.isEmpty())
            continue;
        // The edits are gathered first and applied together, since their positions refer to the
        // unchanged text and a replacement made during the walk would shift the later ones.
        std::vector<TextEdit> edits;
        for (const TextInstruction &instr : walkInstructions(text)) {
            if (!isRoutineCall(text.mid(instr.mnemonicStart, instr.mnemonicLength)) || instr.operands.empty())
                continue;
            const auto [start, length] = instr.operands.front();
            // The whole operand has to match. Renaming Fill to Load turns JSR(Fill,0) into
            // JSR(Load,0) through the edit {4, 4, Load}, while JSR(FillTank,0) stays.
            if (text.mid(start, length) == from)
                edits.push_back({start, length, unto});
        }
        if (!edits.empty())
            text = applyEdits(text, edits);
    }

    // The grid gets the same rewrite as the texts. Cells are taken from 1 on, as cell 0 holds the
    // rung comment, which must not be read as an instruction.
    for (int p = 1; p <= lad.LADS.programCount(); ++p) {
        for (LadderRoutine &r : lad.LADS.programs[std::size_t(p)].routines)
            for (LadderRung &g : r.rungs)
                for (std::size_t e = 1; e < g.cells.size(); ++e) {
                    QString &element = g.cells[e];
                    if (!isRoutineCall(elementMnemonic(element)))
                        continue;
                    QStringList operands = splitOperands(elementOperandList(element));
                    if (!operands.isEmpty() && operands.front() == from) {
                        operands.front() = unto;
                        element = joinElement(elementMnemonic(element), operands);
                    }
                }
    }
    // The caller's renamed rows reach RoutNames only through this call.
    NumberRouts(sim);
}

} // namespace varnholt
