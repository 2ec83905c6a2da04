/*
 * Edits the parameter list of the selected JSR, SBR or RET by parsing its comma-separated cell
 * into a Call, changing that copy, and joining it back into text. Every command starts with
 * readSelected, which gives either a parsed call or a refusal, and ends in commit, the one place
 * that writes. A command refused before commit therefore leaves the ladder untouched. Line numbers
 * count operands from 1, so they skip the input count that a JSR stores in its text.
 */
#include "simulator/editing/editor/subroutineparams.h"

#include "simulator/ladder/model/editsupport.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/ladderviews.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"

#include <QStringList>

#include <optional>

namespace varnholt::editor {

namespace {

// A JSR's operands in box order: routine, inputs, returns; `inputs` of them
// after the routine are inputs. A call without a list has `listed` false.
struct Call {
    QString mnemonic;
    QStringList operands; // line n is operands[n - 1]
    int inputs = 0;
    bool listed = false;
};

const QString kSelectCall = QStringLiteral(
    "Select a JSR, SBR or RET instruction first: the parameter commands add and remove its operands.");

// The selected call, or why there is none to edit.
struct Selected {
    std::optional<Call> call;
    QString refusal;
};

// Checks run from the general state to the text itself, so the rung and cell are read only after
// the selection has passed. "JSR,Sub,2,A,B,C" gives operands Sub, A, B, C with inputs 2, leaving C
// as a return.
Selected readSelected(const Simulator &sim)
{
    const LadderState &lad = sim.Routines;
    if (sim.ScanningIsOn)
        return {std::nullopt, QStringLiteral("Parameters can't be added or removed while the controller runs: "
                                             "go Offline first.")};
    // Element 0 is the rung comment, so an instruction starts at 1.
    if (lad.RungSel < 0 || lad.InstrSel < 1)
        return {std::nullopt, kSelectCall};
    if (isEndRung(sim, lad.ProgNo, lad.RoutNo, lad.RungSel)
        || rungRecordRow(sim, lad.ProgNo, lad.RoutNo, lad.RungSel) < 0)
        return {std::nullopt, kSelectCall};
    QStringList fields = lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel).split(',');
    Call call;
    // Splitting keeps empty parts, so even an empty cell yields one field to take; its empty
    // mnemonic is refused further down.
    call.mnemonic = fields.takeFirst();
    if (call.mnemonic == QLatin1String("JSR")) {
        const QString unreadable = QStringLiteral("This JSR's operands can't be read (its parameter count is not a "
                                                  "whole number of its operands): enter the call again.");
        if (fields.isEmpty())
            return {std::nullopt, unreadable};
        call.operands << fields.takeFirst();
        if (!fields.isEmpty()) {
            bool whole = false;
            call.inputs = fields.takeFirst().toInt(&whole);
            // The count may not exceed the operands that follow it, which keeps the insert
            // position in addParameter within the list.
            if (!whole || call.inputs < 0 || call.inputs > fields.size())
                return {std::nullopt, unreadable};
            call.listed = true;
        }
        call.operands << fields;
        return {call, {}};
    }
    if (call.mnemonic != QLatin1String("SBR") && call.mnemonic != QLatin1String("RET"))
        return {std::nullopt, call.mnemonic.isEmpty()
                                  ? kSelectCall
                                  : call.mnemonic + QStringLiteral(" has no subroutine parameters: the parameter "
                                                                   "commands act on a JSR, SBR or RET instruction.")};
    // "SBR," splits into one empty field, which means no parameters rather than one blank one.
    if (!(fields.size() == 1 && fields.front().isEmpty()))
        call.operands = fields;
    return {call, {}};
}

// The inverse of readSelected: the input count is written back only for a listed JSR, so a bare
// call stays "JSR,Sub" without a 0.
QString elementText(const Call &call)
{
    QStringList fields{call.mnemonic};
    if (call.mnemonic == QLatin1String("JSR")) {
        fields << call.operands.front();
        if (call.listed)
            fields << QString::number(call.inputs) << call.operands.mid(1);
    } else {
        fields << call.operands;
    }
    return fields.join(QLatin1Char(','));
}

// Writes the changed call (no undo step of its own: Undo takes it back with
// the edit before it), redraws and shows `line` of the box selected.
ParamEdit commit(Simulator &sim, const Call &call, int line)
{
    LadderState &lad = sim.Routines;
    const bool done = runEdit(
        sim,
        [&] {
            // The cell is set before writeBackRung, which receives only sim and so must find the
            // new text there.
            lad.LADS.cellRef(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel) = elementText(call);
            writeBackRung(sim);
        },
        UndoStep::Kept);
    if (!done)
        return {}; // the edit said why
    // The selection moves only after the edit has succeeded; a failed one keeps the old line.
    sim.LadderLine.ParamSel = line;
    if (lad.Views)
        lad.Views->SelectBoxLine(lad.RungSel, lad.InstrSel, line);
    return {true, {}};
}

enum class Side { Input, Return };

ParamEdit addParameter(Simulator &sim, Side side)
{
    Selected selected = readSelected(sim);
    if (!selected.call)
        return {false, selected.refusal};
    std::optional<Call> &call = selected.call;
    int line = 0;
    if (call->mnemonic == QLatin1String("JSR")) {
        // A bare call gains a list here: "JSR,Sub" with a return added becomes "JSR,Sub,0,?".
        call->listed = true;
        if (side == Side::Input) {
            call->operands.insert(1 + call->inputs, QStringLiteral("?"));
            ++call->inputs;
            line = 1 + call->inputs;
        } else {
            call->operands << QStringLiteral("?");
            line = int(call->operands.size());
        }
    } else {
        // SBR and RET keep one plain list, so side makes no difference to them.
        call->operands << QStringLiteral("?");
        line = int(call->operands.size());
    }
    return commit(sim, *call, line);
}

} // namespace

ParamEdit AddJSRInputPar(Simulator &sim)
{
    return addParameter(sim, Side::Input);
}

ParamEdit AddJSROutputPar(Simulator &sim)
{
    return addParameter(sim, Side::Return);
}

ParamEdit JSRRemovePar(Simulator &sim)
{
    Selected selected = readSelected(sim);
    if (!selected.call)
        return {false, selected.refusal};
    std::optional<Call> &call = selected.call;
    const int line = sim.LadderLine.ParamSel;
    if (line < 1 || line > call->operands.size())
        return {false, call->operands.isEmpty()
                           ? call->mnemonic + QStringLiteral(" has no parameters to remove.")
                           : QStringLiteral("Click the parameter to remove in the %1 box first.").arg(call->mnemonic)};
    const bool jsr = call->mnemonic == QLatin1String("JSR");
    // The routine line names the called routine: removing it would shift a
    // parameter into its place.
    if (jsr && (!call->listed || line == 1))
        return {false, QStringLiteral("The routine line names the routine this JSR calls: it can't be removed. "
                                      "Click an input or return parameter to remove it.")};
    call->operands.removeAt(line - 1);
    if (jsr && line - 1 <= call->inputs)
        --call->inputs;
    // With just the routine left, the count is dropped too, giving "JSR,Sub".
    if (jsr && call->operands.size() == 1)
        call->listed = false;
    return commit(sim, *call, std::min(line, int(call->operands.size())));
}

} // namespace varnholt::editor
