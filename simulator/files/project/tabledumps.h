#pragma once
// Diagnostic dumps of the project tables as plain text files, one table (or
// a small group) per file of fixed name, for inspecting what a reader or an
// editor left in them. They read the tables without changing them and are
// written only into a folder the user names.

#include "simulator/files/project/projectwriter.h"
#include "simulator/state/ladderstate.h"
#include "simulator/state/organizerstate.h"
#include "simulator/state/stagingrecords.h"
#include "simulator/state/tagvalues.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace varnholt {

struct DumpFile {
    QString name; // "taggy02.txt" ...
    QByteArray bytes; // UTF-8, CR LF line ends
};

// Each dump alone: the row index, then each field after two blanks, then two
// blanks and the line end; fields as they stand (a line break in a field
// breaks the line).
DumpFile DumpTagData(const StagingRecords &staging);
DumpFile DumpProgData(const ProgTable &table);
DumpFile DumpTaskData(const TaskTable &table);
DumpFile DumpUDTData(const TextTable<14> &table);
DumpFile DumpAOIDefns(const TextTable<17> &table);
DumpFile DumpAOIPars(const TextTable<23> &table);
DumpFile DumpAOITags(const TextTable<15> &table);
DumpFile DumpAOIRouts(const TextTable<9> &table);
DumpFile DumpTrendData(const TrendTable &table);
DumpFile DumpAOIProps(const TextTable<23> &table);
// A component file's tables while it is imported: the field choice of the
// project's own table, every row from 0.
DumpFile DumpUDTImpData(const TextTable<14> &table);
DumpFile DumpAOIImpDefns(const TextTable<17> &table);
DumpFile DumpAOIImpPars(const TextTable<23> &table);
DumpFile DumpAOIImpTags(const TextTable<15> &table);
DumpFile DumpAOIImpRouts(const TextTable<9> &table);
// The calls of Add-On Instructions: every field of a record in stored order.
DumpFile DumpAOIInstances(const std::vector<AOICallRecord> &calls);
DumpFile DumpAllAOIInstances(const std::vector<AOICallRecord> &calls);
DumpFile DumpAOIInstanceTags(const TextTable<15> &table);
// Entry by entry: the trend's name and its pen's tag.
DumpFile DumpListofTrends(const std::vector<TrendPenRow> &list);

// The cells of the routine on view (prog, rout), rung by rung.
DumpFile DumpRoutineLADS(const LadderState &ladder, int prog, int rout);
// Every element of every routine (rung comments left out), one numbered line each.
DumpFile DumpLADS(const LadderState &ladder);

// The value lists, each section closed by its "end of ..." line.
DumpFile DumpListOfDTs(const TagTables &tags);
DumpFile DumpValueArrays(const TagTables &tags);
DumpFile DumpT4C5R6(const TagTables &tags);
// "alias = base tag", no row index.
DumpFile DumpSymbols(const SymbolTable &symbols);

// Every dump of the tables the project holds.
std::vector<DumpFile> TableDumps(const Simulator &sim, const TrendTable &trends);

// The diagnostic command: asks for a folder (platform::dialogs().chooseFolder)
// and writes every dump there, each file replaced whole. Cancel writes
// nothing and is ok; a file that could not be written is named in error.
WriteStatus DumpTablesToFolder(const Simulator &sim, const TrendTable &trends, const QString &initialFolder,
                               QWidget *owner);

} // namespace varnholt
