/*
 * Copies, deletes and pastes whole items (a data type, one part of an Add-On Instruction, a
 * routine) between the project's tables and the clipboards in TypeTables. A paste renames the
 * copied rows, adds them to the table and then sorts it. Data types and routines get a free name
 * through derivedName; the instruction pastes take newName from the caller, so definition,
 * parameters, tags and routines stay together only if all four get the same one. Routines lie
 * inside their program's rows, so their paste sorts that block alone.
 */
#include "simulator/tags/typetables/tableops.h"

#include "simulator/state/progfields.h"

#include <cmath>

namespace varnholt {

namespace {

// An existing number at or above this makes derivedName give up, so the highest suffix it hands
// out is 32767, after an existing 32766.
constexpr double kSuffixLimit = 32767.0;

bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The value of a name's rest after the base: digits, or digits, E or D and
// digits (read as a power of ten); nothing for any other rest.
std::optional<double> suffixValue(const QString &rest)
{
    if (allDigits(rest))
        return rest.toDouble();
    // The bounds leave at least one character on each side of the letter. The first E or D
    // decides: "2E3" gives 2000, while "1E2E3" gives nothing because "2E3" is not all digits.
    for (qsizetype i = 1; i + 1 < rest.size(); ++i) {
        const QChar c = rest[i];
        if (c != u'E' && c != u'D')
            continue;
        const QStringView mantissa = QStringView(rest).left(i);
        const QStringView exponent = QStringView(rest).mid(i + 1);
        if (!allDigits(mantissa) || !allDigits(exponent))
            return std::nullopt;
        return mantissa.toDouble() * std::pow(10.0, exponent.toDouble());
    }
    return std::nullopt;
}

} // namespace

// The new suffix is one above the highest in use, and gaps are not filled: base "Pump" with
// "Pump", "Pump3" and "Pump_9" present gives "Pump4", since "_9" is not a number. Without a match
// the base comes back unchanged.
std::optional<QString> derivedName(const QString &base, const QStringList &names)
{
    double k = 0;
    for (const QString &name : names) {
        if (!name.startsWith(base))
            continue;
        // The bare base counts as suffix 0, so its presence alone already leads to "Pump1".
        const QString rest = name.size() == base.size() ? QStringLiteral("0") : name.mid(base.size());
        const std::optional<double> value = suffixValue(rest);
        if (!value)
            continue;
        if (*value >= kSuffixLimit)
            return std::nullopt;
        k = std::max(k, *value + 1);
    }
    return k == 0 ? base : base + QString::number(qint64(k));
}

// --- data types -----------------------------------------------------------

void CopyUDT(TypeTables &tables, const QString &name) { copyItem(tables.UDTData, name, tables.UDTClip); }
void DelFromUDTData(TypeTables &tables, const QString &name) { removeItem(tables.UDTData, name); }
void DelFromUDTImportData(TypeTables &tables, const QString &name) { removeItem(tables.UDTImpData, name); }

QString PasteUDT(TypeTables &tables)
{
    const UDTTable &clip = tables.UDTClip;
    // The copied item starts at index 1, so a clipboard with fewer than two rows has nothing to
    // paste.
    if (clip.size() < 2)
        return QString();
    const std::optional<QString> name = derivedName(clip[1][udtfield::Name], itemNames(tables.UDTData));
    if (!name)
        return QString();
    std::vector<UDTRow> rows(clip.begin() + 1, clip.end());
    // Only the item's first row is renamed; the rows after it go in as they were copied.
    rows.front()[udtfield::Name] = *name;
    tables.UDTData.appendRows(rows);
    sortItems(tables.UDTData);
    return *name;
}

// --- Add-On Instructions --------------------------------------------------

void CopyAOIDefn(TypeTables &tables, const QString &name)
{
    // A name without a row leaves the clipboard untouched, so it still holds the earlier copy.
    const std::vector<std::size_t> rows = tables.AOIDefns.rowsOf(name);
    if (!rows.empty())
        tables.AOIDefnClip = tables.AOIDefns[rows.front()];
}

void CopyAOIParams(TypeTables &tables, const QString &name) { copyItem(tables.AOIPars, name, tables.AOIParsClip); }
void CopyAOITags(TypeTables &tables, const QString &name) { copyItem(tables.AOITags, name, tables.AOITagsClip); }
void CopyAOIRouts(TypeTables &tables, const QString &name) { copyItem(tables.AOIRouts, name, tables.AOIRoutsClip); }

void DelFromAOIDefns(TypeTables &tables, const QString &name)
{
    const std::vector<std::size_t> rows = tables.AOIDefns.rowsOf(name);
    if (!rows.empty())
        tables.AOIDefns.erase(tables.AOIDefns.begin() + std::ptrdiff_t(rows.front()));
}

void DelFromAOIParams(TypeTables &tables, const QString &name) { removeItem(tables.AOIPars, name); }
void DelFromAOITags(TypeTables &tables, const QString &name) { removeItem(tables.AOITags, name); }
void DelFromAOIRouts(TypeTables &tables, const QString &name) { removeItem(tables.AOIRouts, name); }

void PasteAOIDefn(TypeTables &tables, const QString &newName)
{
    // An empty name means no definition is on the clipboard. Whether newName is already taken is
    // not checked here.
    if (tables.AOIDefnClip[defnfield::Name].isEmpty())
        return;
    AOIDefnRow row = tables.AOIDefnClip;
    row[defnfield::Name] = newName;
    tables.AOIDefns.appendRows({row});
    sortItems(tables.AOIDefns);
}

namespace {

// Pastes a clipboard's rows into table under newName: rename(row) names one
// pasted row.
template <class Table, class Clip, class Rename>
void pasteRows(Table &table, const Clip &clip, Rename rename)
{
    if (clip.size() < 2)
        return;
    std::vector<typename Table::Row> rows(clip.begin() + 1, clip.end());
    for (auto &row : rows)
        rename(row);
    table.appendRows(rows);
    sortItems(table);
}

} // namespace

void PasteAOIParams(TypeTables &tables, const QString &newName)
{
    // Every parameter row is a head row, also those the definition window
    // copied without an instruction name.
    pasteRows(tables.AOIPars, tables.AOIParsClip, [&](AOIParRow &row) { row[parfield::Owner] = newName; });
}

void PasteAOITags(TypeTables &tables, const QString &newName)
{
    pasteRows(tables.AOITags, tables.AOITagsClip, [&](AOITagRow &row) {
        // Rows copied without an owner stay without one, which keeps the pasted rows grouped as
        // they were.
        if (!row[aoitagfield::Owner].isEmpty())
            row[aoitagfield::Owner] = newName;
    });
}

void PasteAOIRouts(TypeTables &tables, const QString &newName)
{
    pasteRows(tables.AOIRouts, tables.AOIRoutsClip, [&](AOIRoutRow &row) {
        if (!row[routfield::Owner].isEmpty())
            row[routfield::Owner] = newName;
        // Keeps the part after the last "_" and puts newName before it: "My_Valve_Logic" pasted
        // under "Pump" becomes "Pump_Logic". Without a "_", lastIndexOf gives -1 and the whole
        // name is kept, so "Logic" also becomes "Pump_Logic".
        if (!row[routfield::Name].isEmpty())
            row[routfield::Name] = newName + u'_' + row[routfield::Name].mid(row[routfield::Name].lastIndexOf(u'_') + 1);
    });
}

// --- routines -------------------------------------------------------------

namespace {

struct Block {
    std::size_t first = 0; // the program record
    std::size_t end = 0;   // one past its last row
};

bool isFinalEmpty(const ProgTable &t, std::size_t i)
{
    // An empty row counts only as the table's last one; elsewhere it belongs to the block around
    // it.
    return i + 1 == t.size() && ProgClipTable::isEmptyRow(t[i]);
}

std::optional<Block> programBlock(const ProgTable &t, const QString &program)
{
    // The reader puts the first program in record 0.
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Rows inside a block have an empty program name, so an empty search name must match
        // nothing.
        if (t[i][progfield::ProgName] != program || program.isEmpty())
            continue;
        std::size_t end = i + 1;
        // The block ends before the next named program or the final empty row, so rows inserted at
        // its end stay ahead of both.
        while (end < t.size() && t[end][progfield::ProgName].isEmpty() && !isFinalEmpty(t, end))
            ++end;
        return Block{i, end};
    }
    return std::nullopt;
}

// The routine item each row of the block belongs to (empty before the first
// routine record).
std::vector<QString> routineKeys(const ProgTable &t, const Block &b)
{
    // One key per row, offset by the block's start: a program record, a blank row, "Main", a blank
    // row and "Alarm" give "", "", "Main", "Main", "Alarm".
    std::vector<QString> keys;
    QString key;
    for (std::size_t i = b.first; i < b.end; ++i) {
        if (!t[i][progfield::RoutName].isEmpty())
            key = t[i][progfield::RoutName];
        keys.push_back(i == b.first ? QString() : key);
    }
    return keys;
}

} // namespace

void CopyProgAttrs(const ProgTable &progData, TypeTables &tables, const QString &program, const QString &routine)
{
    ProgClipTable &clip = tables.ProgDataClip;
    // Cleared before the checks, so a copy that finds nothing also drops the earlier one.
    clip.clear();
    const std::optional<Block> b = programBlock(progData, program);
    // An empty routine name would match the keys of the rows before the first routine.
    if (!b || routine.isEmpty())
        return;
    const std::vector<QString> keys = routineKeys(progData, *b);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == routine)
            clip.push_back(progData[b->first + i]);
}

QString PasteProgAttrs(ProgTable &progData, const TypeTables &tables, const QString &program)
{
    const ProgClipTable &clip = tables.ProgDataClip;
    const std::optional<Block> b = programBlock(progData, program);
    if (clip.size() < 2 || !b)
        return QString();
    // Only this program's routines count, so a routine of the same name in another program does
    // not force a suffix.
    QStringList names;
    for (std::size_t i = b->first + 1; i < b->end; ++i)
        if (!progData[i][progfield::RoutName].isEmpty())
            names.append(progData[i][progfield::RoutName]);
    const std::optional<QString> name = derivedName(clip[1][progfield::RoutName], names);
    if (!name)
        return QString();
    std::vector<ProgRow> rows(clip.begin() + 1, clip.end());
    rows.front()[progfield::RoutName] = *name;
    progData.insert(progData.begin() + std::ptrdiff_t(b->end), rows.begin(), rows.end());

    // The program's routines in name order; rows before its first routine
    // and the other programs stay where they are.
    const Block grown{b->first, b->end + rows.size()};
    const std::vector<QString> keys = routineKeys(progData, grown);
    // Sorts row offsets instead of rows: a program record, "Main" with one more row, "Alarm" with
    // one more row and a pasted "Main1" give the order 0, 3, 4, 1, 2, 5.
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto firstRoutine = std::find_if(order.begin() + 1, order.end(), [&](std::size_t i) {
        return !progData[grown.first + i][progfield::RoutName].isEmpty();
    });
    // Rows of one routine share a key, so the sort must be stable to keep its rungs in sequence.
    std::stable_sort(firstRoutine, order.end(), [&keys](std::size_t a, std::size_t c) {
        return compareItemNames(keys[a], keys[c]) < 0;
    });
    // The rows are gathered in a separate vector first, since writing them straight back would
    // overwrite rows still to be read.
    std::vector<ProgRow> sorted;
    for (std::size_t i : order)
        sorted.push_back(progData[grown.first + i]);
    std::move(sorted.begin(), sorted.end(), progData.begin() + std::ptrdiff_t(grown.first));
    return *name;
}

} // namespace varnholt
