/*
 * Edits the routines of a program table without shifting rows for each change. ProgRoutineEdit
 * splits the table into index ranges: a prefix, programs with their routine segments, and a tail.
 * remove and place change only the segment lists, and take then builds the new table by walking
 * them in order. The ranges point into m_rows, so those rows must stay untouched until take. The
 * free functions wrap one edit each and write the caller's table back only when something was
 * found to change.
 */
#include "simulator/files/import/placement.h"

#include "simulator/state/progfields.h"
#include "simulator/tags/typetables/namekey.h"

#include <algorithm>

namespace varnholt {

namespace {

bool isEmptyRow(const ProgRow &row)
{
    return std::all_of(row.begin(), row.end(), [](const QString &f) { return f.isEmpty(); });
}

// A routine's rung rows in an AOIRouts-layout table.
std::vector<std::size_t> rungRowsOf(const AOIRoutTable &routs, std::size_t first)
{
    std::vector<std::size_t> rows;
    for (std::size_t i = first + 1; i < routs.size(); ++i) {
        const AOIRoutRow &r = routs[i];
        // The routine ends at the next row with an owner or a name, or at the first row without
        // rung text.
        if (!r[routfield::Owner].isEmpty() || !r[routfield::Name].isEmpty() || r[routfield::RungText].isEmpty())
            break;
        rows.push_back(i);
    }
    return rows;
}

} // namespace

namespace {

std::vector<ProgRow> routineRows(const AOIRoutTable &routs, const RoutineToPlace &routine)
{
    using namespace progfield;
    const AOIRoutRow &head = routs[routine.row];
    std::vector<ProgRow> rows;
    // ProgName stays empty here and RoutName in the rung rows below, which is how the constructor
    // assigns rows to the program and routine above them.
    ProgRow r{};
    r[RoutName] = routine.name;
    r[RoutType] = head[routfield::Type];
    r[RoutDesc] = head[routfield::Description];
    r[RungCount] = head[routfield::RungCount];
    rows.push_back(r);
    for (std::size_t i : rungRowsOf(routs, routine.row)) {
        ProgRow rung{};
        rung[RungNumber] = routs[i][routfield::RungNumber];
        rung[RungText] = routs[i][routfield::RungText];
        rung[RungType] = routs[i][routfield::RungType];
        rung[RungComment] = routs[i][routfield::RungComment];
        rows.push_back(rung);
    }
    return rows;
}

} // namespace

ProgRoutineEdit::ProgRoutineEdit(ProgTable table) : m_rows(std::move(table))
{
    using namespace progfield;
    const std::size_t n = m_rows.size();
    // The final empty record after a program belongs to none.
    m_tailFirst = n;
    std::size_t i = 0;
    // Rows ahead of the first program are kept as a prefix. Without any program the prefix is the
    // whole table and take returns it unchanged.
    while (i < n && m_rows[i][ProgName].isEmpty())
        ++i;
    m_prefixEnd = i;
    if (i == n)
        return;
    // Splitting off the final empty record keeps it last; otherwise it would count as part of the
    // last routine and move or vanish with it. For rows empty, program, routine, rung, empty, the
    // prefix ends at 1, the routine covers 2 to 4 (end excluded) and the tail starts at 4.
    if (n > i + 1 && isEmptyRow(m_rows[n - 1]))
        m_tailFirst = n - 1;
    for (; i < m_tailFirst; ++i) {
        const ProgRow &row = m_rows[i];
        if (!row[ProgName].isEmpty()) {
            m_programs.push_back(Program{row[ProgName], i, i + 1, {}});
        } else if (!row[RoutName].isEmpty()) {
            // The loop starts on a program row, so m_programs is never empty here. Routines are
            // numbered from 1 within their program.
            Program &p = m_programs.back();
            p.routines.push_back(Segment{row[RoutName], i, i + 1, int(p.routines.size()) + 1, {}});
        } else if (m_programs.back().routines.empty()) {
            m_programs.back().headEnd = i + 1;
        } else {
            m_programs.back().routines.back().end = i + 1;
        }
    }
}

int ProgRoutineEdit::remove(const QStringList &names)
{
    std::vector<NameKey> keys;
    // Blank names are dropped, so they remove nothing.
    for (const QString &n : names)
        if (NameKey k(n); !k.isEmpty())
            keys.push_back(k);
    if (keys.empty())
        return 0;
    int removed = 0;
    // Goes through every program, not just one. The rows of a dropped segment disappear because
    // take no longer visits them.
    for (Program &p : m_programs) {
        const auto gone = std::remove_if(p.routines.begin(), p.routines.end(), [&keys](const Segment &seg) {
            return std::find(keys.begin(), keys.end(), NameKey(seg.name)) != keys.end();
        });
        removed += int(std::distance(gone, p.routines.end()));
        p.routines.erase(gone, p.routines.end());
    }
    return removed;
}

std::optional<int> ProgRoutineEdit::place(const QString &program, const AOIRoutTable &routs,
                                          const std::vector<RoutineRun> &runs)
{
    const auto host = std::find_if(m_programs.begin(), m_programs.end(), [&program](const Program &p) {
        return p.name.compare(program, Qt::CaseInsensitive) == 0;
    });
    // nullopt means no such program; 0 means the program exists but nothing was placed.
    if (host == m_programs.end())
        return std::nullopt;
    std::vector<Segment> &routines = host->routines;
    int placed = 0;
    for (const RoutineRun &run : runs) {
        // The run goes in as one block before the first routine whose name sorts after its key,
        // else at the end. With Alpha and Main present, key "Beta" gives position 1. Later runs
        // see the blocks inserted earlier.
        std::size_t at = routines.size();
        for (std::size_t k = 0; k < routines.size(); ++k)
            if (routines[k].name.compare(run.key, Qt::CaseInsensitive) > 0) {
                at = k;
                break;
            }
        std::vector<Segment> made;
        for (const RoutineToPlace &routine : run.routines) {
            if (routine.row == 0 || routine.row >= routs.size())
                continue;
            // The rows are copied, so routs is not needed after this call. Old number 0 marks a
            // routine that was not in the table before.
            made.push_back(Segment{routine.name, 0, 0, 0, routineRows(routs, routine)});
            ++placed;
        }
        routines.insert(routines.begin() + std::ptrdiff_t(at), std::make_move_iterator(made.begin()),
                        std::make_move_iterator(made.end()));
    }
    return placed;
}

std::vector<std::vector<int>> ProgRoutineEdit::oldRoutineNumbers() const
{
    // Index 0 is a filler at both levels, so programs and routines count from 1. If the second of
    // three routines is removed and a new one placed last, that program's list reads 0, 1, 3, 0.
    // Call this before take, which clears the programs.
    std::vector<std::vector<int>> numbers(1);
    for (const Program &p : m_programs) {
        std::vector<int> of(1, 0);
        for (const Segment &seg : p.routines)
            of.push_back(seg.oldNumber);
        numbers.push_back(std::move(of));
    }
    return numbers;
}

ProgTable ProgRoutineEdit::take()
{
    ProgTable rebuilt;
    // The extra 64 rows only save reallocations; the table may grow past them.
    rebuilt.reserve(m_rows.size() + 64);
    auto moveRows = [&](std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i)
            rebuilt.push_back(std::move(m_rows[i]));
    };
    moveRows(0, m_prefixEnd);
    for (Program &p : m_programs) {
        moveRows(p.first, p.headEnd);
        for (Segment &seg : p.routines) {
            // A placed segment has at least its head row in made, so an empty made means an
            // original range.
            if (seg.made.empty())
                moveRows(seg.first, seg.end);
            else
                for (ProgRow &row : seg.made)
                    rebuilt.push_back(std::move(row));
        }
    }
    moveRows(m_tailFirst, m_rows.size());
    // The rows have been moved out, so the edit is used up and take is called only once.
    m_programs.clear();
    m_rows.clear();
    return rebuilt;
}

std::optional<int> PlaceAOIRoutineRuns(ProgTable &progData, const QString &program, const AOIRoutTable &routs,
                                       const std::vector<RoutineRun> &runs)
{
    // Works on a copy, so progData keeps its rows when the program is not found.
    ProgRoutineEdit edit(progData);
    const std::optional<int> placed = edit.place(program, routs, runs);
    if (placed)
        progData = edit.take();
    return placed;
}

std::optional<int> PlaceAOIRoutines(ProgTable &progData, const QString &program, const QString &key,
                                    const AOIRoutTable &routs, const std::vector<RoutineToPlace> &routines)
{
    return PlaceAOIRoutineRuns(progData, program, routs, {RoutineRun{key, routines}});
}

int removeProgRoutines(ProgTable &progData, const QStringList &names)
{
    ProgRoutineEdit edit(progData);
    const int removed = edit.remove(names);
    if (removed > 0)
        progData = edit.take();
    return removed;
}

AOIButtonLines aoiButtonLines(const QString &name)
{
    if (name.size() <= 5)
        return {name, QString()};
    return {name.left(5), name.mid(4)};
}

} // namespace varnholt
