#pragma once
// The reader of .RSL text projects: numbered program files of ladder rungs
// in KSC notation, bit, integer and float tables, symbols and PID tables.
// It turns the text into the simulator's own project: the task "MainTask"
// scheduling "MainProgram", one routine per program file, rung text in L5X
// notation with the local chassis' module tags, the data files that the tag
// loader makes tags of, and the PID control blocks. Nothing is written back
// to the .RSL file; the project is saved as .V5X.

#include "simulator/state/projectheader.h"
#include "simulator/state/projecttables.h"
#include "simulator/tags/loaders/rsltags.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace varnholt {

// The element a timer, counter or control instruction names, with its
// preset (timers in milliseconds, counters) or length (control elements),
// and the accumulator its timer or counter instruction carries.
struct RslPresetRecord {
    QString Name; // "T4[3]"; empty when no instruction named the element
    std::int32_t count = 0;
    std::int32_t acc = 0;
};

// TimerT4, CounterC5, ControlR6 at their fixed sizes: records 0 to 30, 0 to
// 23 and 0 to 14. An element beyond them is never recorded, whatever number
// a rung gives it, so no file can size the data files.
inline constexpr int kRslTimerRecords = 31, kRslCounterRecords = 24, kRslControlRecords = 15;
struct RslPresets {
    std::vector<RslPresetRecord> TimerT4 = std::vector<RslPresetRecord>(kRslTimerRecords);
    std::vector<RslPresetRecord> CounterC5 = std::vector<RslPresetRecord>(kRslCounterRecords);
    std::vector<RslPresetRecord> ControlR6 = std::vector<RslPresetRecord>(kRslControlRecords);
};

// Records the preset or length of one instruction token ("TON,T4:0,0.01,100,0")
// when it is a timer, counter or control instruction on an element of T4, C5
// or R6; any other token changes nothing.
void RegisterRSLPresets(RslPresets &presets, const QString &token);

inline constexpr int kPIDBlockWords = 26;
using RslPIDBlock = PIDControlBlock;

struct RslSymbol {
    QString rawAddress; // as the rungs write it, module addresses already rewritten
    QString address;    // in L5X notation
    QString alias;      // the name, made a valid tag name
};

struct RslProject {
    TaskTable TaskData;
    ProgTable ProgData; // program row, then per routine its row and its rungs, one spare row
    RslPresets presets;
    QStringList BitB3, IntegerN7, FloatF8; // slots 0 to 128 as read
    std::vector<RslSymbol> Symbols; // from entry 1; entry 0 is spare
    std::vector<RslPIDBlock> PIDBlocks; // blocks 1, 2, ... in file order
    QString ProjectCreationDate;        // "ddd MMM dd HH:mm:ss yyyy"
    // What the file lacked (end markers, sections); the import still holds
    // everything read before.
    QStringList problems;

    // The data files as the tag loader takes them.
    RslDataFiles dataFiles() const;
};

inline constexpr int kRslTableSlots = 129;

// Reads the whole text of an .RSL file; modified is the file's time of last
// change. Never waits for a marker: a text cut short ends where it ends.
RslProject ReadRSLText(const QString &text, const QDateTime &modified);

// The rung text of converted elements ("MNEMONIC,op1,op2" and the branch
// marks "BST,", "NXB,", "BND,"), normalised as the ladder model writes it and
// ending in ";"; no instruction gives the empty rung ";".
QString rebuildRungText(const QStringList &elements);

} // namespace varnholt
