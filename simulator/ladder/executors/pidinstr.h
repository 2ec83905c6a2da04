#pragma once
// The PID instruction: the scan's branch that keeps EN and DN and paces the
// updates by the block's loop update word, one update of the control loop,
// and the loader that brings a block's live words back into
// PIDControlBlocks. The tankheat and pressureloop worlds are closed with it.

#include "simulator/ladder/scan/execframe.h"

#include <QString>

#include <cstdint>

namespace varnholt {

class Simulator;

// A control block operand: the array tag and the element of word 0 ("N7[10]"
// gives N7 and 10; "PD" gives PD and 0). nullopt for a subscript that is no
// 16-bit whole number.
struct PIDBlockAddress {
    QString base;
    std::int16_t start = 0;
    QString word(int k) const { return base + u'[' + QString::number(int(start) + k) + u']'; }
    QString bit(int b) const { return word(0) + u'.' + QString::number(b); }
};
std::optional<PIDBlockAddress> pidBlockAddress(const QString &operand);

// One update of PID pidNo on the block; true when it completed (a deadband
// hold included), false for an error code in word 1 or a value that is no
// number.
bool ExecPID(Simulator &sim, const PIDBlockAddress &block, const QString &pvTag, const QString &cvTag, int pidNo);

// Copies words 0, 1, 2, 14, 15 (and 16 in automatic mode) of the block into
// row pidNo of PIDControlBlocks; false when a word is no 16-bit number (the
// words before it stay copied).
bool LoadPIDBlock(Simulator &sim, const PIDBlockAddress &block, int pidNo);

// The PID instruction in the scan: EN and DN, the pacing, then ExecPID on
// the block.
ExecStatus ExecPID(ExecFrame &f);

} // namespace varnholt
