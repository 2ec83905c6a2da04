#include "simulator/ladder/executors/instructiontable.h"

#include "simulator/ladder/executors/bitinstructions.h"
#include "simulator/ladder/executors/compareinstructions.h"
#include "simulator/ladder/executors/computeinstr.h"
#include "simulator/ladder/executors/controlinstr.h"
#include "simulator/ladder/executors/mathinstr.h"
#include "simulator/ladder/executors/pidinstr.h"
#include "simulator/ladder/executors/programcontrol.h"
#include "simulator/ladder/executors/timercounter.h"

namespace varnholt {

namespace {

// A failure of an input instruction makes its rung false: a test that could
// not be made never passes.
constexpr InstrKind In = InstrKind::Input;
constexpr InstrKind Out = InstrKind::Output;
// The routine JSR calls and the label of JMP and LBL: names inside an Add-On
// Instruction's routine that are not the instance's members.
constexpr std::uint32_t kNamesSlot1 = 1u << 1;

constexpr InstructionInfo kInstructions[] = {
    // Bits and one-shots (bitinstructions.h).
    {"XIC", ExecXIC, In},
    {"XIO", ExecXIO, In},
    {"ONS", ExecONS, In, 0, PrescanONS},
    {"AFI", ExecAFI, In},
    {"OTE", ExecOTE, Out, 0, PrescanOTE},
    {"OTL", ExecOTL, Out},
    {"OTU", ExecOTU, Out},
    {"OSR", ExecOSR, Out, 0, PrescanOSR},
    {"OSF", ExecOSF, Out, 0, PrescanOSF},
    {"NOP", ExecNOP, Out},
    // Comparisons (compareinstructions.h).
    {"EQU", ExecEQU, In},
    {"NEQ", ExecNEQ, In},
    {"LES", ExecLES, In},
    {"LEQ", ExecLEQ, In},
    {"GRT", ExecGRT, In},
    {"GEQ", ExecGEQ, In},
    {"MEQ", ExecMEQ, In},
    {"LIM", ExecLIM, In},
    // Timers, counters and their reset (timercounter.h).
    {"TON", ExecTON, Out, 0, PrescanTON},
    {"TOF", ExecTOF, Out, 0, PrescanTOF},
    {"RTO", ExecRTO, Out, 0, PrescanRTO},
    {"CTU", ExecCTU, Out, 0, PrescanCTU},
    {"CTD", ExecCTD, Out, 0, PrescanCTD},
    {"RES", ExecRES, Out},
    // Program control and the Add-On Instruction call (programcontrol.h).
    {"JSR", ExecJSR, Out, kNamesSlot1},
    {"SBR", ExecSBR, Out},
    {"RET", ExecRET, Out},
    {"JMP", ExecJMP, Out, kNamesSlot1},
    {"LBL", ExecLBL, Out, kNamesSlot1},
    {"MCR", ExecMCR, Out},
    {"TND", ExecTND, Out},
    {kAOICallEntry, ExecAOICall, InstrKind::Call},
    // Arithmetic, conversions, moves and logic (mathinstr.h).
    {"ADD", ExecADD, Out},
    {"SUB", ExecSUB, Out},
    {"MUL", ExecMUL, Out},
    {"DIV", ExecDIV, Out},
    {"MOD", ExecMOD, Out},
    {"SQR", ExecSQR, Out},
    {"NEG", ExecNEG, Out},
    {"ABS", ExecABS, Out},
    {"TRN", ExecTRN, Out},
    {"SIN", ExecSIN, Out},
    {"COS", ExecCOS, Out},
    {"TAN", ExecTAN, Out},
    {"ATN", ExecATN, Out},
    {"ASN", ExecASN, Out},
    {"ACS", ExecACS, Out},
    {"LN", ExecLN, Out},
    {"LOG", ExecLOG, Out},
    {"DEG", ExecDEG, Out},
    {"RAD", ExecRAD, Out},
    {"TOD", ExecTOD, Out},
    {"FRD", ExecFRD, Out},
    {"MOV", ExecMOV, Out},
    {"MVM", ExecMVM, Out},
    {"AND", ExecAND, Out},
    {"OR", ExecOR, Out},
    {"XOR", ExecXOR, Out},
    {"NOT", ExecNOT, Out},
    {"CLR", ExecCLR, Out},
    // Copy, fill, size, byte swap and bit field (mathinstr.h, copyfill.h).
    {"COP", ExecCOP, Out},
    {"CPS", ExecCOP, Out},
    {"FLL", ExecFLL, Out},
    {"SIZE", ExecSIZE, Out},
    {"SWPB", ExecSWPB, Out},
    {"BTD", ExecBTD, Out},
    // On an array through a CONTROL record (controlinstr.h).
    {"BSL", ExecBSL, Out},
    {"BSR", ExecBSR, Out},
    {"FFL", ExecFFL, Out},
    {"FFU", ExecFFU, Out},
    {"LFL", ExecLFL, Out},
    {"LFU", ExecLFU, Out},
    {"SQI", ExecSQI, In},
    {"SQC", ExecSQC, Out},
    {"SQO", ExecSQO, Out},
    {"SQL", ExecSQL, Out},
    {"AVE", ExecAVE, Out},
    {"STD", ExecSTD, Out},
    {"SRT", ExecSRT, Out},
    // Compute, masked transition, power, PID (computeinstr.h, pidinstr.h).
    {"CPT", ExecCPT, Out},
    {"DTR", ExecDTR, In},
    {"XPY", ExecXPY, Out},
    {"PID", ExecPID, Out},
};

} // namespace

std::span<const InstructionInfo> instructionRows()
{
    return kInstructions;
}

InstructionTable makeInstructionTable()
{
    return InstructionTable(instructionRows());
}

} // namespace varnholt
