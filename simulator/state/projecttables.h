#pragma once
// The project's program, task, data type and Add-On Instruction tables.
//
// Each table is a list of fixed-width text rows, as stored project files and
// every window that shows them expect: row kinds follow from which fields are
// set (a program row has field 0, a routine row field 10, a rung row field
// 13 ...). The readers leave one spare empty row at the end of ProgData and
// TaskData; row 0 of the data type and Add-On Instruction tables is never an
// entry, so those tables start with one empty row.

#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace varnholt {

template <std::size_t Width>
using TextRow = std::array<QString, Width>;

template <std::size_t Width>
using TextTable = std::vector<TextRow<Width>>;

// Programs, their routines and the rungs of each routine, in file order.
using ProgRow = TextRow<18>;
using ProgTable = TextTable<18>;

// Tasks, each followed by the programs it schedules.
using TaskRow = TextRow<14>;
using TaskTable = TextTable<14>;

// The user-defined data types (a header row per type, then its members) and
// the Add-On Instruction definitions, parameters, local tags and routines.
using UDTRow = TextRow<14>;
using AOIDefnRow = TextRow<17>;
using AOIParRow = TextRow<23>;
using AOITagRow = TextRow<15>;
using AOIRoutRow = TextRow<9>;

struct TypeTables {
    TextTable<14> UDTData{1};
    TextTable<17> AOIDefns{1};
    TextTable<23> AOIPars{1};
    TextTable<15> AOITags{1};
    TextTable<9> AOIRouts{1};
};

// True when text names an Add-On Instruction of the open project (exact
// spelling; an empty text never does).
inline bool IsAOI(const TypeTables &tables, const QString &text)
{
    if (text.isEmpty())
        return false;
    for (std::size_t i = 1; i < tables.AOIDefns.size(); ++i)
        if (tables.AOIDefns[i][0] == text)
            return true;
    return false;
}

// True when text names a user-defined data type of the open project: the
// exact spelling of a header row's name (an empty text never does).
inline bool IsUDTName(const TypeTables &tables, const QString &text)
{
    if (text.isEmpty())
        return false;
    for (std::size_t i = 1; i < tables.UDTData.size(); ++i)
        if (tables.UDTData[i][0] == text)
            return true;
    return false;
}

} // namespace varnholt
