// The Programs section: programs, their routines and rungs into ProgData (the
// row layout every reader and writer of the table shares), each program's
// tags into the staging records with the program's scope, and the PID blocks
// the rungs need.

#include "simulator/state/progfields.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/xmlread.h"
#include "simulator/state/simulator.h"

#include "platform/clock/busyanswer.h"

namespace varnholt {

using namespace projectxml;

namespace {

// Appends a row after the current one (keeping one spare row after it) and
// returns its index.
std::size_t nextRow(ProgTable &table, std::size_t &current)
{
    // The first call wraps current from std::size_t(-1) to 0, so row 0 is used. The resize may
    // move the rows, so callers keep an index and look the row up anew; a ProgRow reference taken
    // before this call would dangle.
    ++current;
    table.resize(current + 2);
    return current;
}

// Each element child of content takes a row of its own, directly behind the routine's row or the
// rung before it. The writer finds a routine's rungs by that order alone, as a rung row names no
// routine.
void readRungs(ProgTable &table, std::size_t &current, std::size_t routineRow, const Node &content)
{
    int rungs = 0;
    for (const Node &rung : elementChildren(content)) {
        platform::answerIfDue();
        const std::size_t r = nextRow(table, current);
        for (const auto &[name, value] : rung.attributes()) {
            if (name.compare(u"Number", Qt::CaseInsensitive) == 0)
                table[r][progfield::RungNumber] = value;
            else if (name.compare(u"Type", Qt::CaseInsensitive) == 0)
                table[r][progfield::RungType] = value;
        }
        // Only a rung with a Number counts: of three rungs whose second has none, the routine's
        // row ends with 2. Without a numbered rung RungCount stays empty.
        if (!table[r][progfield::RungNumber].isEmpty())
            table[routineRow][progfield::RungCount] = QString::number(++rungs);
        for (const Node &part : elementChildren(rung)) {
            if (isNamed(part, u"COMMENT"))
                table[r][progfield::RungComment] = textOf(part);
            else if (isNamed(part, u"TEXT"))
                table[r][progfield::RungText] = textOf(part);
        }
    }
}

void readRoutine(ProgTable &table, std::size_t &current, const Node &routine)
{
    const std::size_t r = nextRow(table, current);
    for (const auto &[name, value] : routine.attributes()) {
        if (name.compare(u"Name", Qt::CaseInsensitive) == 0)
            table[r][progfield::RoutName] = value;
        else if (name.compare(u"Type", Qt::CaseInsensitive) == 0)
            table[r][progfield::RoutType] = value;
    }
    // r stays the routine's row while readRungs moves current on, so a Description that follows
    // the rungs still lands in the right row.
    for (const Node &child : elementChildren(routine)) {
        // Exact names here, as the files the simulator writes spell them.
        if (child.name() == u"Description")
            table[r][progfield::RoutDesc] = textOf(child);
        else if (child.name() == u"RLLContent")
            readRungs(table, current, r, child);
    }
}

} // namespace

ReadStatus ReadXMLPrograms(Simulator &sim, const Node &programs, OpenNotes *notes)
{
    // A section without elements leaves ProgData, HoldPTV and the PID blocks as they were.
    if (!hasElementChild(programs))
        return {};
    ProgTable &table = sim.ProgData;
    table.assign(1, ProgRow{});
    std::size_t current = std::size_t(-1);
    for (const Node &program : elementChildren(programs)) {
        if (!isNamed(program, u"PROGRAM"))
            continue;
        const std::size_t p = nextRow(table, current);
        for (const auto &[name, value] : program.attributes()) {
            if (name == u"Name") table[p][progfield::ProgName] = value;
            else if (name == u"TestEdits") table[p][progfield::TestEdits] = value;
            else if (name == u"MainRoutineName") table[p][progfield::MainRoutine] = value;
            else if (name == u"Disabled") table[p][progfield::Disabled] = value;
            else if (name == u"RoutineName") table[p][progfield::RoutName] = value;
            else if (name == u"Type") table[p][progfield::RoutType] = value;
        }
        // Taken once all attributes are read, as Name may stand behind others, and held as a copy,
        // since the routines read below grow the table.
        const QString scope = table[p][progfield::ProgName];
        sim.HoldPTV = scope;
        for (const Node &child : elementChildren(program)) {
            if (isNamed(child, u"DESCRIPTION")) {
                table[p][progfield::ProgDesc] = textOf(child);
            } else if (isNamed(child, u"TAGS")) {
                // A failed tag read ends the whole section: the rows read so far stay in ProgData
                // and SizePIDBlocks is not reached.
                if (ReadStatus read = DoTags(sim.TagStaging, child, scope, notes); !read)
                    return read;
            } else if (isNamed(child, u"ROUTINES")) {
                for (const Node &routine : elementChildren(child))
                    if (isNamed(routine, u"ROUTINE"))
                        readRoutine(table, current, routine);
            }
        }
    }
    return SizePIDBlocks(sim);
}

ReadStatus SizePIDBlocks(Simulator &sim)
{
    static const QString kPid = QStringLiteral("PID(");
    std::int64_t count = 0;
    const ProgTable &table = sim.ProgData;
    // The spare last row is left out. Written as r + 1 < size, the test also holds for an empty
    // table, where size - 1 would wrap. A rung with two PID( calls counts twice.
    for (std::size_t r = 0; r + 1 < table.size(); ++r)
        count += table[r][progfield::RungText].count(kPid);
    // Tested before the resize, so a refused project leaves PIDControlBlocks and PIDRun untouched.
    if (count > kMaxPIDBlocks)
        return ReadStatus::failure(QStringLiteral("The rungs hold %1 PID instructions; a project holds at most %2.")
                                       .arg(count)
                                       .arg(kMaxPIDBlocks));
    // One row more than there are PID instructions: three give four rows, none still gives one.
    sim.PIDControlBlocks.resize(std::size_t(count) + 1);
    // Every PID of the opened project starts its loop afresh, one run state
    // per block row.
    sim.PIDRun.restart(std::size_t(count) + 1);
    return {};
}

} // namespace varnholt
