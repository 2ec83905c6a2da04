#pragma once
// The rung compiler: each rung of the scanned program becomes, once per run,
// a tree of series and parallel nodes over its instructions, in reading
// order. Every level of a branch starts from the power flow at the branch's
// start and the branch passes on true when any level ends true; an empty
// level passes its start value on.

#include "simulator/ladder/scan/indexedoperands.h"
#include "simulator/ladder/scan/execframe.h"
#include "simulator/ladder/scan/scanprogram.h"
#include "simulator/tags/values/boundoperand.h"

#include <QString>
#include <QStringList>

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

namespace varnholt {

class SymbolTable;
struct TypeTables;

struct RungNode {
    enum class Kind { Series, Parallel, Instr };
    Kind kind = Kind::Series;
    std::vector<RungNode> children; // Series: in order; Parallel: its levels (each a Series)
    int instr = -1;                 // Instr: index into CompiledRung::instrs
};

// The scan goes through every instruction of a long program on each pass,
// more than the processor's caches hold: what each execution reads sits in
// its first cache line (an instruction starts on a line), a timer's or
// counter's record binding in the second, the rest after.
struct alignas(64) CompiledInstr {
    // Read by every execution (the first cache line).
    const InstructionInfo *info = nullptr; // null for END and ZQH
    QStringList Param; // slot 0 the mnemonic, then the operands (JSR's input count last)
    // The texts of heldParam while a run lasts: Param holds them as long as
    // no executor wrote to one of its slots.
    const QString *heldTexts = nullptr;
    // The operand slots as the run bound them (entry k - 1 for Param[k],
    // boundCount of them), kept by the scan engine in the order the rungs
    // run; null outside a run, where operands serve instead.
    BoundOperand *bound = nullptr;
    int boundCount = 0;
    int element = 0; // index in the rung's element list (branch marks counted)
    // A box whose values the view repaints after it runs (not the
    // operandless and one-operand instructions: contacts, coils, labels).
    bool showsValues = false;
    // An operand's element is picked by an index tag (indexes holds them).
    bool indexed = false;
    // Filled by the executors for the view: the energised marks and the
    // record a TIMER or COUNTER operand resolved to (-1 unknown).
    std::optional<bool> energised;
    // The status outputs as the instruction last set them in this run: an
    // execution that leaves one alone reports it as it stands, so a picture
    // drawn again while the scan runs shows it again.
    Ball shownBalls[3] = {Ball::Untouched, Ball::Untouched, Ball::Untouched};
    int recordIndex = -1;
    std::uint64_t recordVersion = 0;
    QString recordScope;
    // An Add-On Instruction call bound to its instance (aoibinding.h): the
    // routines of its copy of the definition's Logic and EnableInFalse (0
    // where the definition has none); -1 when the call is not bound and
    // finds the definition's routines by name.
    int callLogic = -1;
    int callEnableInFalse = -1;
    // A second holder of Param's texts while a run lasts: a frame takes
    // Param itself, and an executor's write to one of its slots then copies
    // the list instead of changing the compiled texts.
    QStringList heldParam;

    // Read by some instructions only.
    // The operand slots of an instruction outside a run, bound at their
    // first access (entry k - 1 for Param[k]; the mnemonic has none).
    std::vector<BoundOperand> operands;
    QString mnemonic; // as stored in the element
    // The operand text as the label match reads it: an alias of an array
    // element stands for that element.
    QString operandText;
    // The operands whose element an index tag picks, set for a run.
    IndexedOperandsRef indexes;
    // What an executor keeps of its operands between runs (the tokens of a
    // CPT expression); only the executor of the instruction reads it.
    std::any executorCache;
};

struct CompiledRung {
    RungNode root;
    std::vector<CompiledInstr> instrs;
    bool usable = true; // false past the branch or element limits: the rung is not evaluated
    // No branch: root is the series of instrs in their order, which the
    // scan then runs without going through the tree.
    bool series = false;

    bool empty() const { return instrs.empty(); }
    // The rung's first instruction, as jumps and master control zones test it.
    const CompiledInstr *first() const { return instrs.empty() ? nullptr : &instrs.front(); }
};

struct CompiledProgram {
    // [routine][rung]; routine 0 holds nothing.
    std::vector<std::vector<CompiledRung>> rungs;
    // Mnemonics that neither the table nor an Add-On Instruction definition
    // knows, in the order first met: such an instruction does nothing.
    QStringList unknownMnemonics;

    const CompiledRung *rung(int rout, int rung) const;
    CompiledRung *rung(int rout, int rung);
};

// Compiles one rung's elements (element 0 the comment). A rung past a
// numbering limit is not usable, and each limit it passes is told once
// through the dialog provider ("Too many instructions per rung!", "Too deep
// of branching!").
CompiledRung compileRung(const std::vector<QString> &elements, const SymbolTable &symbols);

// Compiles every routine of the program and binds each instruction to its
// table entry (the Add-On Instruction definitions answer the rest).
CompiledProgram compileProgram(const ScanProgram &program, const SymbolTable &symbols,
                               const InstructionTable &table, const TypeTables &types);

// The evaluation text of a compiled rung ("XIC1ZZ0Z0Z1Z AND ..."), the
// form the rung's tree stands for; used to check the compiler's shape.
QString evaluationString(const CompiledRung &rung);

} // namespace varnholt
