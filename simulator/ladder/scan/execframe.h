#pragma once
// What an instruction's executor sees of the scan (ExecFrame), and the
// shape of the instruction table the rung compiler finds each mnemonic's
// executor in. Every executor, and the one list of rows the program runs
// with, is in simulator/ladder/executors (instructiontable.h). A rung never reaches
// an instruction without a row: the start of a run refuses a program that
// holds one (see ScanEngine::start).

#include "simulator/ladder/instructionset/mnemonics.h"
#include "simulator/ladder/scan/scanprogram.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace varnholt {

class Simulator;
struct CompiledInstr;
class BoundOperand;

// One entry of the routine call stack ScanStack. Entry 0 is the base entry.
struct ScanFrame {
    int rout = 0;
    int rung = 0;     // the return rung: the scan resumes after it (-1: at rung 0)
    // The Add-On Instruction context of the routine the scan resumes in (its
    // definition and instance tag; empty outside Add-On Instruction routines).
    QString aoiName;
    QString instance;
    bool call = false; // pushed by a JSR or an Add-On Instruction call
    // The JSR's return operands: a RET of the called routine writes its
    // values into them (entry k-1 receives RET's operand k).
    QStringList returnTo;
};

// The calls a run may nest (subroutines and Add-On Instructions together);
// a routine that calls itself stops the run there instead of growing the
// stack until the program fails.
inline constexpr int kMostNestedCalls = 64;

// The scan position and the flags through which instructions steer the loop.
struct ScanRegisters {
    int ScanRout = 0;
    int ScanRung = 0;
    int ScanElem = 0;
    bool JumpPending = false;
    QString JumpLabel;
    int JumpRung = 0; // the rung whose JMP made the pending jump
    bool MCRZone = false;
    bool MCREnabled = false;
    bool ReturnPending = false;
    bool SegmentEnd = false;
    std::vector<ScanFrame> ScanStack{ScanFrame{}};
    QStringList InputPars; // JSR's input operand texts (entry k-1 holds parameter k)
    // The Add-On Instruction context of the routine that runs: the
    // definition and the instance whose routine executes (a JSR inside such
    // a routine keeps it).
    QString AOIName;
    QString AOIInstance;
    int CallDepth = 0;
    // A major fault stops the run; the text is shown to the student.
    QString MajorFault;
    // An index tag inside an instruction's own operand (a CPT expression's
    // name) named no element of its list: the instruction failed, and the
    // engine tells this text with the rung (ScanEngine::Hooks::runTimeFailure).
    QString IndexFault;
    // What an instruction that ran does otherwise than its ladder suggests
    // (a COP between two element types): the engine tells it with the rung,
    // as it tells an index fault.
    QString Notice;

    bool StackNotEmpty() const { return ScanStack.size() > 1; }
};

// Status indicators of a box (EN, DN ...): lit, unlit, or left as drawn.
enum class Ball : std::uint8_t { Untouched, Lit, Unlit };

enum class [[nodiscard]] ExecStatus {
    Done,
    // A run-time failure (a text that is no number, an overflow): the rest
    // of the instruction is skipped, writes made so far stay.
    Failed,
};

// One call of an executor.
struct ExecFrame {
    Simulator &sim;
    ScanRegisters &scan;
    const ScanProgram &program;
    CompiledInstr &instr;
    QStringList Param; // slot 0 the mnemonic, then the operand texts (executors may overwrite)
    bool rung = true;  // RungCondition
    Ball balls[3] = {Ball::Untouched, Ball::Untouched, Ball::Untouched};
    // Whether the box will be shown with the slots the instruction leaves
    // (the view watches the scan); the live numbers a box shows in its
    // operand slots are written as text only then.
    bool showsBox = true;
    // The operands are read and written through their texts alone
    // (LookUpVal and SetTheVal), never bound, and the number reads
    // (wholeNumber, plainNumber, writeValue) answer nullopt: the reference
    // the scan's number paths must agree with. Never set in a run.
    bool byText = false;

    int count() const { return int(Param.size()) - 1; }
    const QString &param(int slot) const;
    // The value text of a tag operand; "" for a numeric or radix literal,
    // as the operand values the split reads hold.
    QString holdVal(int slot) const;
    // isNumberOperand(param(slot)).
    bool isLiteral(int slot) const;
    // isUnset(param(slot)): "?" or "".
    bool isUnset(int slot) const;
    // param(slot) == "?".
    bool isQuestionMark(int slot) const;
    // holdVal(slot) == "1": a tag operand whose value is 1.
    bool holdIsOne(int slot) const;
    // The value of any operand text (a literal as its decimal value).
    QString value(int slot) const;
    // value(slot) == "1".
    bool isOne(int slot) const;
    // values::operandNumber(value(slot)): a REAL as its 32-bit value.
    double number(int slot) const;
    // value(slot) as a number where that text is the number's own
    // (BoundOperand::wholeNumber); nullopt otherwise.
    std::optional<double> wholeNumber(int slot) const;
    // value(slot) as the number it reads as where that text is a plain
    // number (BoundOperand::plainNumber); nullopt otherwise.
    std::optional<double> plainNumber(int slot) const;
    QString valueOf(const QString &text) const;
    bool write(int slot, const QString &value) const;
    // write(slot, platform::text::doubleText(value)), without the text where
    // the number goes straight to whole values.
    bool writeNumber(int slot, double value) const;
    // write(slot, on ? "1" : "0"), without the text where the bit goes
    // straight to memory.
    bool writeBit(int slot, bool on) const;
    // write(slot, t) for a plain number text t that reads as readBack,
    // without t, where the slot's write goes to whole values in memory
    // (BoundOperand::writeValue); nullopt, with nothing written, otherwise.
    std::optional<bool> writeValue(int slot, double readBack) const;
    bool writeTo(const QString &tag, const QString &value) const;
    // The energised marks of the element (green for true).
    void mark(bool on) const;
    void ball(int n, bool lit) { balls[n - 1] = lit ? Ball::Lit : Ball::Unlit; }

private:
    // The instruction's bound operand of slot; null outside the operand list.
    BoundOperand *bound(int slot) const;
    // The operand of a slot the run did not bind (an instruction outside a
    // run, a slot past the compiled ones), bound at its first access.
    BoundOperand *unboundSlot(int slot) const;
    // Whether Param is the compiled instruction's own list, unchanged: its
    // texts are the ones the operands were bound to.
    bool compiledTexts() const;
};

using Executor = ExecStatus (*)(ExecFrame &);

// Done when ok, Failed otherwise.
constexpr ExecStatus doneIf(bool ok)
{
    return ok ? ExecStatus::Done : ExecStatus::Failed;
}

enum class InstrKind {
    Input,  // a failure makes the rung false: a test that could not be made never passes
    Output, // a failure leaves the rung as the instruction left it
    Call,   // an Add-On Instruction call
};

// One row of the instruction table: a mnemonic, its executor and what the
// rung compiler and the scan engine need to know of it. A compiled
// instruction points at its row for the whole run.
struct InstructionInfo {
    const char *mnemonic = ""; // the stored spelling
    Executor exec = nullptr;
    InstrKind kind = InstrKind::Output;
    // The operand slots (bit k for slot k) that name a routine or a label,
    // not a tag: inside an Add-On Instruction they are not the instance's.
    std::uint32_t nameSlots = 0;
    // What the instruction does to its values when the controller starts
    // running, before the first pass (ScanEngine::start): an output coil's
    // bit is cleared, a timer stops, an edge is taken as already seen.
    // Null for an instruction that keeps every value.
    Executor prescan = nullptr;
};

// The rows found by mnemonic.
class InstructionTable {
public:
    InstructionTable() = default;
    // The rows stay where they are (the compiled instructions point at
    // them) and must outlive the table; each is found by its canonical
    // spelling.
    explicit InstructionTable(std::span<const InstructionInfo> rows);
    // The row of a mnemonic in any accepted spelling; any mnemonic
    // beginning with "LN" finds the "LN" row when there is one.
    const InstructionInfo *find(const QString &mnemonic) const;

private:
    QHash<QString, const InstructionInfo *> m_rows;
};

// The row of Add-On Instruction calls (a key no mnemonic can be).
inline constexpr char kAOICallEntry[] = "AOI call";

// "?" (not entered) or "" (missing).
bool isUnset(const QString &operand);
// A numeric literal or a radix literal ("2#", "8#", "16#").
bool isNumberOperand(const QString &operand);

// Pushes a call frame (JSR, Add-On Instruction call): false, with the major
// fault set, when the calls would nest deeper than kMostNestedCalls.
bool pushCall(ScanRegisters &scan, ScanFrame frame);

} // namespace varnholt
