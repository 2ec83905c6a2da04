#pragma once
// Tags made from the data files of an imported .RSL project: one array tag
// per data file (B3, C5, F8, N7, R6, S, S24, T4, I, O) and one alias tag per
// symbol, appended to the staging records.

#include "simulator/tags/loaders/stagingsteps.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace varnholt {

inline const QString kRslProgram = QStringLiteral("MainProgram");

// What the import read from the file's data tables. Word tables run from 0 to
// their upper bound; the last entry becomes no element.
struct RslDataFiles {
    QStringList BinaryB3;  // words as decimal texts; empty entries become "0"
    QStringList IntegerN7; // likewise
    QStringList FloatF8;   // values; empty entries become "0.0"
    int StatusSUpperBound = 128;
    QStringList TimerT4PRE;   // PRE of each timer record, 0 to upper bound
    QStringList TimerT4ACC;   // ACC of each timer record, as the rungs left it
    QStringList CounterC5PRE; // PRE of each counter record
    QStringList CounterC5ACC; // ACC of each counter record
    QStringList ControlR6LEN; // LEN of each control record
    int InputWordsUpperBound = 128;
    int OutputWordsUpperBound = 128;

    struct Symbol {
        QString alias;
        QString address; // the base tag text
    };
    // From entry 1; entry 0 and empty entries are not symbols.
    std::vector<Symbol> Symbols;
};

// Appends the records; duplicate symbol names get "_" and the position of the
// later one ("Fill" at 2 and 5 become "Fill_5" and "Fill"), in Symbols too.
void RSLTags(StagingRecords &staging, RslDataFiles &files);

} // namespace varnholt
