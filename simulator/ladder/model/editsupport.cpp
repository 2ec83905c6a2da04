/*
 * Runs ladder edits as all-or-nothing steps and supplies the pieces they are built from. runEdit
 * captures the state, calls the edit, and on an EditAbort puts the captured state back, so the
 * helpers may throw halfway through their changes. After the cells of a rung are changed,
 * writeBackRung rebuilds the rung and stores its text in ProgData, so that the grid and the table
 * agree. PID blocks are addressed by the number in the last operand of an instruction, so removing
 * a block renumbers the higher ones in both places.
 */
#include "simulator/ladder/model/editsupport.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/ladder/model/aoiroutsave.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/ladderviews.h"
#include "simulator/state/progfields.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/simulator.h"

#include <algorithm>

namespace varnholt {

using namespace progfield;

namespace {

// Copies the live state into snap. Assigning into a snapshot that held an
// earlier state reuses its rows and cells, so a large project costs a pass
// over its texts but no allocation per rung.
void captureInto(LadderSnapshot &snap, const Simulator &sim)
{
    // A table that an edit changes has to be listed both here and in restore, or an aborted edit
    // leaves it half changed.
    const LadderState &lad = sim.Routines;
    snap.LADS = lad.LADS;
    snap.ProgData = sim.ProgData;
    snap.MostRungs = lad.MostRungs;
    snap.MostElements = lad.MostElements;
    snap.MaxRoutNo = lad.MaxRoutNo;
    snap.PIDControlBlocks = sim.PIDControlBlocks;
    snap.AOIProps = sim.AOIProps;
}

void restore(Simulator &sim, LadderSnapshot &&snap)
{
    LadderState &lad = sim.Routines;
    lad.LADS = std::move(snap.LADS);
    sim.ProgData = std::move(snap.ProgData);
    lad.MostRungs = snap.MostRungs;
    lad.MostElements = snap.MostElements;
    lad.MaxRoutNo = snap.MaxRoutNo;
    // Blocks removed by the abandoned edit took their run states with them.
    sim.PIDRun.restart(snap.PIDControlBlocks.size());
    sim.PIDControlBlocks = std::move(snap.PIDControlBlocks);
    sim.AOIProps = std::move(snap.AOIProps);
    NumberRouts(sim);
}

bool isPIDNumber(const QString &text, int *value)
{
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok;
}

// The PID instructions of a stored rung text whose block is above removed
// name one block lower.
QString renumberPIDsInText(const QString &text, int removed)
{
    std::vector<TextEdit> edits;
    for (const TextInstruction &ins : walkInstructions(text)) {
        if (text.mid(ins.mnemonicStart, ins.mnemonicLength) != u"PID" || ins.operands.empty())
            continue;
        const auto [start, length] = ins.operands.back();
        int block = 0;
        // The removed number itself is not lowered: with block 2 gone, 3 becomes 2 and 4 becomes
        // 3, while 1 and 2 stay as written.
        if (isPIDNumber(text.mid(start, length), &block) && block > removed)
            edits.push_back({start, length, QString::number(block - 1)});
    }
    return edits.empty() ? text : applyEdits(text, std::move(edits));
}

} // namespace

bool runEdit(Simulator &sim, const std::function<void()> &edit, UndoStep step)
{
    LadderState &lad = sim.Routines;
    LadderEditState &edits = sim.Edits;
    // The spare is taken for its storage; its old contents are overwritten by the capture. After
    // an abort it stays empty, and the next edit starts from a new snapshot.
    LadderSnapshot before = edits.SpareSnapshot ? std::move(*edits.SpareSnapshot) : LadderSnapshot{};
    edits.SpareSnapshot.reset();
    captureInto(before, sim);
    // captureInto leaves the selection out, so it is saved apart for the abort path.
    const int prog = lad.ProgNo, rout = lad.RoutNo, rung = lad.RungSel, elem = lad.InstrSel;
    const QString rebuilt = lad.RebuiltRungText;
    try {
        edit();
    } catch (const EditAbort &abort) {
        restore(sim, std::move(before));
        lad.ProgNo = prog, lad.RoutNo = rout, lad.RungSel = rung, lad.InstrSel = elem;
        lad.RebuiltRungText = rebuilt;
        if (!abort.text.isEmpty())
            platform::MsgBox(abort.text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return false;
    }
    if (step == UndoStep::Taken) {
        // The snapshot this edit replaces keeps its storage for the next one.
        edits.SpareSnapshot = std::move(edits.UndoSnapshot);
        edits.UndoSnapshot = std::move(before);
    } else {
        // UndoSnapshot stays as it was, so an undo still goes back to the earlier state; this
        // capture is kept just for its storage.
        edits.SpareSnapshot = std::move(before);
    }
    sim.FileChgd = true;
    // An edited routine of an instruction is stored with its definition.
    SaveRoutsAfterEdit(sim, lad.ProgNo, lad.RoutNo);
    if (lad.Views)
        lad.Views->DrawLadder();
    return true;
}

bool isEndRung(const Simulator &sim, int prog, int rout, int rung)
{
    const LadderGrid &grid = sim.Routines.LADS;
    // With no rungs the last index is -1, so rung >= 0 keeps a selection of -1 from matching. Cell
    // 1 is the first element, after the comment in cell 0.
    return rung >= 0 && rung == grid.rungCount(prog, rout) - 1
           && elementMnemonic(grid.cell(prog, rout, rung, 1)) == u"END";
}

std::vector<QString> &selectedCells(Simulator &sim)
{
    LadderState &lad = sim.Routines;
    std::vector<QString> &cells = lad.LADS.rungRef(lad.ProgNo, lad.RoutNo, lad.RungSel).cells;
    if (cells.size() < 2)
        cells.resize(2);
    return cells;
}

void writeBackRung(Simulator &sim)
{
    const LadderState &lad = sim.Routines;
    writeBackRungAt(sim, lad.ProgNo, lad.RoutNo, lad.RungSel);
}

void writeBackRungAt(Simulator &sim, int prog, int rout, int rungNo)
{
    LadderState &lad = sim.Routines;
    LadderRung &rung = lad.LADS.rungRef(prog, rout, rungNo);
    // Rebuilding from the cells would replace a text that could not be read, so such a rung is
    // refused. One whose cells are just the comment and the empty-rung element is let through.
    if (rung.keptAsText() && !(rung.cells.size() == 2 && rung.cells[1] == kEmptyRungElement))
        throw EditAbort{QStringLiteral("The rung cannot be edited: its text could not be read.")};
    // Drop empty cells so the cells stay the rung's elements in order.
    std::vector<QString> cells{rung.cells.empty() ? QString() : rung.cells.front()};
    for (std::size_t i = 1; i < rung.cells.size(); ++i)
        if (!rung.cells[i].isEmpty())
            cells.push_back(rung.cells[i]);
    if (cells.size() < 2)
        cells.push_back(kEmptyRungElement);
    rung.cells = std::move(cells);
    rung.keptText.clear();
    RebuildRung(sim, prog, rout, rungNo);
    if (lad.LADS.rungRef(prog, rout, rungNo).keptAsText())
        throw EditAbort{}; // the rebuild has said why
    const int row = rungRecordRow(sim, prog, rout, rungNo);
    if (row < 0)
        throw EditAbort{QStringLiteral("The rung's record was not found in the program table.")};
    sim.ProgData[std::size_t(row)][RungText] = storedRungText(sim);
    sim.Edits.RungRecNo = row;
}

int routineRow(const Simulator &sim, int prog, int rout)
{
    int p = 0, r = 0;
    for (int i = 0; i < int(sim.ProgData.size()); ++i) {
        const ProgRow &row = sim.ProgData[std::size_t(i)];
        if (!row[ProgName].isEmpty())
            ++p, r = 0;
        // ++r runs on every routine row and a new program resets it, so r is the routine's number
        // within program p.
        if (!row[RoutName].isEmpty() && ++r == rout && p == prog)
            return i;
    }
    throw EditAbort{QStringLiteral("The routine's rows were not found in the program table.")};
}

int renumberRungRecords(Simulator &sim, int routineRowIndex)
{
    int n = 0;
    for (std::size_t i = std::size_t(routineRowIndex) + 1; i < sim.ProgData.size(); ++i) {
        ProgRow &row = sim.ProgData[i];
        if (!row[ProgName].isEmpty() || !row[RoutName].isEmpty() || row[RungText].isEmpty())
            break;
        // Numbers start at 0, and n ends as the count of rungs. A row without text ends the run
        // just as a new routine does.
        row[RungNumber] = QString::number(n++);
    }
    return n;
}

void recountMostElements(Simulator &sim)
{
    int most = 0;
    for (const LadderProgram &p : sim.Routines.LADS.programs)
        for (const LadderRoutine &r : p.routines)
            for (const LadderRung &g : r.rungs) {
                int last = 0;
                for (int i = 1; i < int(g.cells.size()); ++i)
                    if (!g.cells[std::size_t(i)].isEmpty())
                        last = i;
                most = std::max(most, last);
            }
    // The result is one more than the highest element index in use, so an index of 7 gives 8; a
    // project with no elements gives 2.
    sim.Routines.MostElements = std::max(2, most + 1);
}

bool isPID(const QString &element)
{
    return elementMnemonic(element) == u"PID";
}

int addPIDBlock(Simulator &sim)
{
    // Slot 0 is filled so that the first real block gets number 1; removePIDBlockOf and
    // restartPIDRunOf refuse numbers below 1.
    if (sim.PIDControlBlocks.empty())
        sim.PIDControlBlocks.resize(1);
    sim.PIDControlBlocks.push_back({});
    sim.PIDRun.resizeTo(sim.PIDControlBlocks.size());
    if (sim.PIDRun.SetupWindows)
        sim.PIDRun.SetupWindows->blockInserted();
    return int(sim.PIDControlBlocks.size()) - 1;
}

QString withPIDBlock(const QString &element, int block)
{
    QStringList operands = splitOperands(elementOperandList(element));
    // Short operand lists are padded so that the block number lands in fifth place: A, B with
    // block 3 becomes A, B, ?, ?, 3. A list of five or more has its last operand replaced.
    while (operands.size() < 5)
        operands << QStringLiteral("?");
    operands.back() = QString::number(block);
    return joinElement(elementMnemonic(element), operands);
}

void removePIDBlockOf(Simulator &sim, const QString &element)
{
    const QStringList operands = splitOperands(elementOperandList(element));
    int block = 0;
    if (operands.isEmpty() || !isPIDNumber(operands.back(), &block) || block < 1
        || block >= int(sim.PIDControlBlocks.size()))
        return; // names no block of its own
    // The erase shifts the later blocks down by one, so until both loops below have run,
    // instructions naming a higher block point one too far.
    sim.PIDControlBlocks.erase(sim.PIDControlBlocks.begin() + block);
    sim.PIDRun.removeBlock(std::size_t(block));
    // Its window closes and the windows above follow their blocks down.
    if (sim.PIDRun.SetupWindows)
        sim.PIDRun.SetupWindows->blockDeleted(block);
    for (LadderProgram &p : sim.Routines.LADS.programs)
        for (LadderRoutine &r : p.routines)
            for (LadderRung &g : r.rungs)
                for (std::size_t i = 1; i < g.cells.size(); ++i) {
                    QString &cell = g.cells[i];
                    if (!isPID(cell))
                        continue;
                    const QStringList ops = splitOperands(elementOperandList(cell));
                    int b = 0;
                    if (!ops.isEmpty() && isPIDNumber(ops.back(), &b) && b > block)
                        cell = withPIDBlock(cell, b - 1);
                }
    // ProgData keeps its own texts of the same rungs, and the shift can touch routines other than
    // the selected one, which writeBackRung would not reach.
    for (ProgRow &row : sim.ProgData)
        if (!row[RungText].isEmpty())
            row[RungText] = renumberPIDsInText(row[RungText], block);
}

void restartPIDRunOf(Simulator &sim, const QString &element)
{
    const QStringList operands = splitOperands(elementOperandList(element));
    int block = 0;
    if (!isPID(element) || operands.isEmpty() || !isPIDNumber(operands.back(), &block) || block < 1
        || block >= int(sim.PIDRun.Blocks.size()))
        return;
    // Overwriting with a fresh PIDRunState drops the block's run state, while its number and its
    // entry in PIDControlBlocks stay.
    sim.PIDRun.Blocks[std::size_t(block)] = PIDRunState{};
}

QStringList collectCells(const std::vector<QString> &cells, int a, int b)
{
    QStringList out;
    // Cell 0 is the rung comment, so a start below 1 is raised; b is inclusive and may lie past
    // the end.
    for (int i = std::max(a, 1); i <= b && i < int(cells.size()); ++i)
        if (!cells[std::size_t(i)].isEmpty())
            out << cells[std::size_t(i)];
    return out;
}

} // namespace varnholt
