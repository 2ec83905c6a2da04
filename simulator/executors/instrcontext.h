#pragma once
// What an instruction of these families sees of the scan: its operand texts
// (slot 0 the mnemonic; the Length and Position slots are rewritten for the
// box), the rung condition, its three status outputs and the major fault.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace varnholt {

class Simulator;
struct ControlRecord;
struct ExecFrame;

enum class Light : std::uint8_t { Untouched, Lit, Unlit };

struct InstrContext {
    Simulator &sim;
    QStringList &Param;
    bool &rung;
    // Where the instruction stands, as the long major-fault text names it:
    // "\r\nProgram: P\r\nRoutine: R\r\nRung: n\r\nInstruction: m" (made
    // only when a fault needs it).
    std::function<QString()> location;
    std::array<Light, 3> lights{Light::Untouched, Light::Untouched, Light::Untouched};
    // Set by a major fault: the scan stops after this instruction, which
    // writes nothing more.
    QString majorFault;
    // The scan's frame of this instruction, whose reads and writes the
    // operands take. Null outside the scan (tests, direct calls).
    ExecFrame *frame = nullptr;

    const QString &param(int slot) const;
    // The value of operand slot, and a write to it, through the tag values
    // engine.
    QString read(int slot) const;
    // platform::text::Val(read(slot)).
    double number(int slot) const;
    // read(slot) as a number where that text is the number's own (doubleText
    // of it: a BOOL, SINT, INT or DINT read whole in the scan); nullopt
    // otherwise, and outside the scan.
    std::optional<double> readWhole(int slot) const;
    // read(slot) as the number it reads as where that text is a plain number
    // (a literal, or a whole or finite REAL value read in the scan); nullopt
    // otherwise, and outside the scan.
    std::optional<double> readPlain(int slot) const;
    bool write(int slot, const QString &value) const;
    // write(slot, platform::text::doubleText(value)); in the scan without
    // the text where the number goes straight to whole values.
    bool writeNumber(int slot, double value) const;
    // write(slot, t) for a plain number text t that reads as readBack,
    // without t, where the write goes to whole values in memory in the scan;
    // nullopt, with nothing written, otherwise (the caller writes t).
    std::optional<bool> writeValue(int slot, double readBack) const;
    void light(int output, bool on) { lights[std::size_t(output - 1)] = on ? Light::Lit : Light::Unlit; }
    bool faulted() const { return !majorFault.isEmpty(); }
    // The short text (FIFO) or the one naming program, routine, rung and element.
    void raiseMajorFault(bool withLocation);
};

// The CONTROL record a tag text names (LookUpControlR6); null when it names
// none.
ControlRecord *controlRecord(Simulator &sim, const QString &text);

inline constexpr const char *kMajorFaultText = "POS or LEN > array size => Major Fault";

} // namespace varnholt
