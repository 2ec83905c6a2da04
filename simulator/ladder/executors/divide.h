#pragma once
// MOD and DIV: each operand is DINT or REAL arithmetic (a literal with "."
// and a tag typed REAL are REAL), the zero divisor writes a fixed answer by
// the operands' types, and a failed step leaves Dest as it was.

#include "simulator/ladder/scan/execframe.h"

#include <QString>

#include <optional>

namespace varnholt {

class Simulator;

enum class Arith { Dint, Real };

struct DivOperand {
    QString value; // the value text (a literal as typed)
    Arith type = Arith::Dint;
};

// The text Dest receives; nullopt when nothing is written (a failure).
// "1.$" and "-1.$" are the infinity texts a zero divisor gives a REAL Dest.
std::optional<QString> modResult(const DivOperand &a, const DivOperand &b, Arith dest);
std::optional<QString> divResult(const DivOperand &a, const DivOperand &b, Arith dest);

// The instructions on their operand texts (Source A, Source B, Dest), read
// and written through the texts alone.
void ExecMOD(Simulator &sim, const QString &a, const QString &b, const QString &dest);
void ExecDIV(Simulator &sim, const QString &a, const QString &b, const QString &dest);

// The same on an instruction's slots 1 to 3; in the scan each operand is
// read and written where it was bound, and its type looked up again only
// when the tag tables change shape or the scope changes.
void ExecMODSlots(ExecFrame &f);
void ExecDIVSlots(ExecFrame &f);

} // namespace varnholt
