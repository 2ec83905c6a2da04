#pragma once
// The project's program, task, data type and Add-On Instruction tables.
//
// Each table is a list of fixed-width text rows, as stored project files and
// every window that shows them expect: row kinds follow from which fields are
// set (a program row has field 0, a routine row field 10, a rung row field
// 13 ...). The readers leave one spare empty row at the end of ProgData and
// TaskData; row 0 of the data type and Add-On Instruction tables is never an
// entry, so those tables start with one empty row.

#include "simulator/state/itemtable.h"
#include "simulator/state/tablefields.h"
#include "simulator/state/textrows.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace varnholt {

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

// The tables of each family (layouts as the project reader fills them):
// key field 0 everywhere, the routine name (field 10) in routine records.
using UDTTable = ItemTable<14, 0, false>;
using AOIDefnTable = ItemTable<17, 0, true>;
using AOIParTable = ItemTable<23, 0, true>;
using AOITagTable = ItemTable<15, 0, true>;
using AOIRoutTable = ItemTable<9, 0, true>;
using AOIParClipTable = ItemTable<23, 0, false, false>;
using AOITagClipTable = ItemTable<15, 0, false>;
using AOIRoutClipTable = ItemTable<9, 0, false>;
using ProgClipTable = ItemTable<18, 10, false>;

struct TypeTables {
    // The open project's data types and Add-On Instruction definitions.
    UDTTable UDTData;
    AOIDefnTable AOIDefns;
    AOIParTable AOIPars;
    AOITagTable AOITags;
    AOIRoutTable AOIRouts;
    // The same of a file being imported, until the import window merges or
    // drops them.
    UDTTable UDTImpData;
    AOIDefnTable AOIImpDefns;
    AOIParTable AOIImpPars;
    AOITagTable AOIImpTags;
    AOIRoutTable AOIImpRouts;
    // The organizer's clipboards of whole items (rows from record 1 on;
    // AOIDefnClip is one record, empty while its name is empty).
    UDTTable UDTClip;
    AOIDefnRow AOIDefnClip{};
    AOIParClipTable AOIParsClip;
    AOITagClipTable AOITagsClip;
    AOIRoutClipTable AOIRoutsClip;
    ProgClipTable ProgDataClip;

    // What a project being opened or created starts from: every project and
    // import table and the parameter clipboard (the definition window's
    // parameter rows of the old project mean nothing in the next) back to
    // record 0 alone; the other clipboards stay, so a data type, instruction
    // or routine copied in one project can be pasted into the next.
    void resetProject()
    {
        UDTData.clear();
        UDTImpData.clear();
        AOIDefns.clear();
        AOIImpDefns.clear();
        AOIPars.clear();
        AOIImpPars.clear();
        AOIParsClip.clear();
        AOITags.clear();
        AOIImpTags.clear();
        AOIRouts.clear();
        AOIImpRouts.clear();
    }
};

// True when text names an Add-On Instruction of the open project (exact
// spelling; an empty text never does).
inline bool IsAOI(const TypeTables &tables, const QString &text)
{
    if (text.isEmpty())
        return false;
    for (std::size_t i = 1; i < tables.AOIDefns.size(); ++i)
        if (tables.AOIDefns[i][defnfield::Name] == text)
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
        if (tables.UDTData[i][udtfield::Name] == text)
            return true;
    return false;
}

// True when name is a data type of the project or of the file being
// imported (exact spelling; member rows never match, their name field being
// empty).
[[nodiscard]] inline bool UDTExists(const TypeTables &tables, const QString &name)
{
    return IsUDTName(tables, name) || (!name.isEmpty() && !tables.UDTImpData.rowsOf(name).empty());
}

// The number of rows a member of the project's data type name occupies at
// its own level: 1 for its own row plus 1 per member row of the type; 1 for
// a name that is no data type of the project.
[[nodiscard]] inline std::size_t UDTMemberCount(const TypeTables &tables, const QString &name)
{
    const std::vector<std::size_t> rows = tables.UDTData.rowsOf(name);
    return rows.empty() ? 1 : rows.size();
}

} // namespace varnholt
