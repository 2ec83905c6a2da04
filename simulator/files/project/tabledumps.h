#pragma once
// Diagnostic dumps of the project tables as plain text files, one table (or
// a small group) per file of fixed name, for inspecting what a reader or an
// editor left in them. They read the tables without changing them and are
// written into the program's own folder (WriteDumpsToProgramFolder); no
// command of the program writes them.

#include "simulator/files/project/projectwriter.h"
#include "simulator/state/ladderstate.h"
#include "simulator/state/organizerstate.h"
#include "simulator/state/stagingrecords.h"
#include "simulator/state/tagvalues.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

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
// The rows the last image of a structured tag was built from (ImagedRows):
// a data type tag's records, and an instruction tag's staged parameter rows
// in the field choice of "AOIProps.txt".
DumpFile DumpUDTTagData(const TextTable<14> &table);
DumpFile DumpUDTParData(const TextTable<23> &table);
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

// One laid-out element of the routine on view: its cell text and where the
// renderer placed it.
struct ElemPosnLine {
    QString element;
    int endX = 0; // where the layout goes on after the element
    int left = 0, top = 0, rowY = 0, rungTop = 0, width = 0, height = 0;
};
// "posns01.txt": each line begins with its line end, so the file starts with
// an empty line and its last line has none; no lines, no text.
DumpFile DumpElemPosns(const std::vector<ElemPosnLine> &lines);
// The lines of the routine (prog, rout) on view from the renderer's position
// tables (ElemPosns: rungs(), elems(), at(rung, elem), RungTop(rung)): every
// rung but the tables' spare last, every element but their last index,
// elements without a cell text left out. A template so that this library
// never reads the view's state itself: the window that holds it hands it in.
template <typename Posns>
DumpFile DumpElemPosns(const LadderState &ladder, int prog, int rout, const Posns &posns)
{
    std::vector<ElemPosnLine> lines;
    for (int r = 0; r + 1 < posns.rungs(); ++r)
        for (int e = 0; e + 1 < posns.elems(); ++e) {
            const QString text = ladder.LADS.cell(prog, rout, r, e);
            if (text.isEmpty())
                continue;
            const auto &c = posns.at(r, e);
            lines.push_back({text, c.ElemX, c.HitLeft, c.HitTop, c.ElemY, posns.RungTop(r), c.HitWidth, c.HitHeight});
        }
    return DumpElemPosns(lines);
}

// One control of the data type editor window, in the window's order; a
// property the control does not have is nullopt.
struct ControlEntry {
    QString name;
    std::optional<bool> tabStop;
    std::optional<int> tabIndex;
};
// "Controls.txt": name, TabStop (True or False), TabIndex, no row index; a
// value the control does not have is left out between its blanks.
DumpFile DumpUDTControls(const std::vector<ControlEntry> &controls);
// The controls of a window (a QWidget) for DumpUDTControls: the widgets it
// holds itself (not the parts of a composite control) in the order they
// were made, each with its object name, whether Tab stops there and its
// place among them in the window's tab order (counted from 0). A template
// for the same reason as DumpElemPosns: this library links no widgets.
template <typename Widget>
std::vector<ControlEntry> controlEntries(const Widget &window)
{
    const auto controls = window.template findChildren<const Widget *>(QString(), Qt::FindDirectChildrenOnly);
    std::vector<const Widget *> chain;
    std::size_t steps = 0;
    for (const Widget *w = window.nextInFocusChain(); w && w != &window && steps < 100000;
         w = w->nextInFocusChain(), ++steps)
        if (controls.contains(w))
            chain.push_back(w);
    std::vector<ControlEntry> out;
    for (const Widget *w : controls) {
        ControlEntry entry{w->objectName(), (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus, std::nullopt};
        for (std::size_t i = 0; i < chain.size(); ++i)
            if (chain[i] == w)
                entry.tabIndex = int(i);
        out.push_back(entry);
    }
    return out;
}

// Every dump of the tables the project holds (not the two of windows:
// DumpElemPosns, DumpUDTControls).
std::vector<DumpFile> TableDumps(const Simulator &sim, const TrendTable &trends);

// Writes each dump into folder, each file replaced whole (never appended
// to). A file that could not be written is named with its reason in error,
// and the others are written all the same.
WriteStatus WriteDumpsInto(const QString &folder, const std::vector<DumpFile> &dumps);
// The same into the folder the program runs from (platform::paths::programFolder()).
WriteStatus WriteDumpsToProgramFolder(const std::vector<DumpFile> &dumps);

} // namespace varnholt
