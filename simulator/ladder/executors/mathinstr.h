#pragma once
// The instructions that compute every scan their rung is true, without
// edge or record: arithmetic, trigonometry and logarithms, BCD conversion,
// moves and bitwise logic, and the gates around MOD, DIV, COP, FLL, SIZE,
// SWPB and BTD. Each answers Failed on a run-time failure (a strict reading
// of a text that is no number, a result no number can hold); Dest then
// keeps its value. MVM moves Source under Mask into Dest, whose bits where
// the mask holds 0 stay as they were; CPS's row runs ExecCOP.

#include "simulator/ladder/scan/execframe.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace varnholt {

ExecStatus ExecADD(ExecFrame &f);
ExecStatus ExecSUB(ExecFrame &f);
ExecStatus ExecMUL(ExecFrame &f);
// The gates of DIV and MOD; the division itself is divide.h's.
ExecStatus ExecDIV(ExecFrame &f);
ExecStatus ExecMOD(ExecFrame &f);
ExecStatus ExecSQR(ExecFrame &f);
ExecStatus ExecNEG(ExecFrame &f);
ExecStatus ExecABS(ExecFrame &f);
ExecStatus ExecTRN(ExecFrame &f);
ExecStatus ExecSIN(ExecFrame &f);
ExecStatus ExecCOS(ExecFrame &f);
ExecStatus ExecTAN(ExecFrame &f);
ExecStatus ExecATN(ExecFrame &f);
ExecStatus ExecASN(ExecFrame &f);
ExecStatus ExecACS(ExecFrame &f);
ExecStatus ExecLN(ExecFrame &f);
ExecStatus ExecLOG(ExecFrame &f);
ExecStatus ExecDEG(ExecFrame &f);
ExecStatus ExecRAD(ExecFrame &f);
ExecStatus ExecTOD(ExecFrame &f);
ExecStatus ExecFRD(ExecFrame &f);
ExecStatus ExecMOV(ExecFrame &f);
ExecStatus ExecAND(ExecFrame &f);
ExecStatus ExecMVM(ExecFrame &f);
ExecStatus ExecOR(ExecFrame &f);
ExecStatus ExecXOR(ExecFrame &f);
ExecStatus ExecNOT(ExecFrame &f);
ExecStatus ExecCLR(ExecFrame &f);
// The gates of COP, FLL, SIZE, SWPB and BTD; the work on the operand texts
// is copyfill.h's.
ExecStatus ExecCOP(ExecFrame &f);
ExecStatus ExecFLL(ExecFrame &f);
ExecStatus ExecSIZE(ExecFrame &f);
ExecStatus ExecSWPB(ExecFrame &f);
ExecStatus ExecBTD(ExecFrame &f);

// The BCD conversions of TOD and FRD, in whole numbers over 0 to 99999999:
// toBCD(87654321) is 16#8765_4321; a value outside that range gives 0, and
// a digit above 9 reads as 0.
std::int32_t toBCD(double value);
std::int32_t fromBCD(std::int32_t value);
// ASN and ACS in single precision; nullopt below -1.
std::optional<float> ArcSin(float x);
std::optional<float> ArcCos(float x);

} // namespace varnholt
