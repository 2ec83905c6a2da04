#pragma once
// Diagnostic dumps of the project tables as plain text files, one table (or
// a small group) per file of fixed name, for inspecting what a reader or an
// editor left in them. They read the tables without changing them and are
// written only into a folder the user names.

#include "simulator/files/project/projectwriter.h"
#include "simulator/state/stagingrecords.h"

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

// Every dump of the tables the project holds.
std::vector<DumpFile> TableDumps(const Simulator &sim, const TrendTable &trends);

// The diagnostic command: asks for a folder (platform::dialogs().chooseFolder)
// and writes every dump there, each file replaced whole. Cancel writes
// nothing and is ok; a file that could not be written is named in error.
WriteStatus DumpTablesToFolder(const Simulator &sim, const TrendTable &trends, const QString &initialFolder,
                               QWidget *owner);

} // namespace varnholt
