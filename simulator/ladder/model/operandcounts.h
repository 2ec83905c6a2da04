#pragma once
// Instructions of the stored rungs that hold fewer operands than their
// instruction takes (a TON with its timer alone): they cannot run as they
// stand. The open keeps such a rung as the file has it, so a save writes
// back the very text it read, and tells the student each one; the ladder's
// editors only ever make an instruction with all its operands. Operands
// beyond those an instruction takes are kept as well and never read.

#include <QString>
#include <QStringList>

#include <vector>

namespace varnholt {

class Simulator;

struct OperandCountFault {
    QString program;
    QString routine;
    int rung = 0; // as the routine numbers its rungs, from 0
    QString mnemonic;
    int has = 0;
    int takes = 0;
};

// Each instruction short of operands in the programs' routines, in the order of the
// program table. Instructions whose operand lists grow with their parameters
// (JSR, SBR, RET, Add-On Instruction calls, whose operands the open lays out
// by the definition) and mnemonics no catalogue holds are not counted.
[[nodiscard]] std::vector<OperandCountFault> operandCountFaults(const Simulator &sim);

// "Rung 2 of the routine 'MainRoutine' in the program 'MainProgram': TON
// holds 1 operand, and TON takes 3."
[[nodiscard]] QString operandCountLine(const OperandCountFault &fault);

} // namespace varnholt
