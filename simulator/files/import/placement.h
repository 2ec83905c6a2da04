#pragma once
// An Add-On Instruction's routines in the program table: each routine of
// the instruction is also a routine record of a program in ProgData, named
// "AOI_<instruction>_<routine>" and followed by its rung records, which is
// how the element grid and the scan reach the instruction's logic. And the
// two lines of the instruction's picture on the palette.

#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace varnholt {

// A routine of an AOIRouts-layout table to place: the row of its routine
// record (field 1 set) and the name its ProgData record takes.
struct RoutineToPlace {
    std::size_t row = 0;
    QString name;
};

// Places routines, in the order given, as one unbroken run in the block of
// the program named program (letter case ignored): each routine record
// (name, type, description, rung count and comment field from its first
// row) followed by its rung records (number, text, type), before the
// block's first routine whose name sorts after key (letter case ignored),
// else after the block's last row. A routine's rung rows in routs are those
// after its first row up to the next routine or a row without rung text.
// Returns the number of routines placed; std::nullopt, with nothing
// written, when no program has that name.
[[nodiscard]] std::optional<int> PlaceAOIRoutines(ProgTable &progData, const QString &program, const QString &key,
                                                  const AOIRoutTable &routs,
                                                  const std::vector<RoutineToPlace> &routines);

// One run of PlaceAOIRoutines: the key that places it and its routines.
struct RoutineRun {
    QString key;
    std::vector<RoutineToPlace> routines;
};
// Places several runs into one program as PlaceAOIRoutines would, one after
// the other, each run's place found among the routines the program holds by
// then; ProgData is rebuilt once, so its later rows move once whatever the
// number of runs. Returns the number of routines placed; std::nullopt,
// with nothing written, when no program has that name.
[[nodiscard]] std::optional<int> PlaceAOIRoutineRuns(ProgTable &progData, const QString &program,
                                                     const AOIRoutTable &routs, const std::vector<RoutineRun> &runs);

// Takes the routine records named by names (NameKey) with their rung
// records out of every program of ProgData; returns how many routines
// went. Program records, other routines and the table's final empty record
// stay.
[[nodiscard]] int removeProgRoutines(ProgTable &progData, const QStringList &names);

// ProgData as programs of routines, for taking routines out and placing
// runs of routines with one rebuild of the table at the end; it also tells
// the grid which routine each one was before (ReloadLADS).
class ProgRoutineEdit {
public:
    explicit ProgRoutineEdit(ProgTable table);
    // removeProgRoutines and PlaceAOIRoutineRuns on the table being edited.
    [[nodiscard]] int remove(const QStringList &names);
    [[nodiscard]] std::optional<int> place(const QString &program, const AOIRoutTable &routs,
                                           const std::vector<RoutineRun> &runs);
    // For program p (from 1) and its routine r (from 1): the routine's
    // number in the table given, 0 for a placed one (index 0 unused).
    [[nodiscard]] std::vector<std::vector<int>> oldRoutineNumbers() const;
    // The edited table (the edit is spent).
    [[nodiscard]] ProgTable take();

private:
    struct Segment {
        QString name;
        std::size_t first = 0, end = 0; // rows of the table given
        int oldNumber = 0;
        std::vector<ProgRow> made;      // a placed routine's rows
    };
    struct Program {
        QString name;
        std::size_t first = 0, headEnd = 0; // its program row and rows before its first routine
        std::vector<Segment> routines;
    };
    ProgTable m_rows;
    std::size_t m_prefixEnd = 0; // rows before the first program
    std::vector<Program> m_programs;
    std::size_t m_tailFirst = 0; // the final empty record, when there is one
};

// The two lines printed on the palette button of an instruction named name
// by the import: a name of at most 5 characters, then an empty line; a
// longer name's first 5 characters, then the name from its fifth character
// on (Sample: "Sampl" and "le").
struct AOIButtonLines {
    QString first;
    QString second;
    bool operator==(const AOIButtonLines &) const = default;
};
[[nodiscard]] AOIButtonLines aoiButtonLines(const QString &name);

} // namespace varnholt
