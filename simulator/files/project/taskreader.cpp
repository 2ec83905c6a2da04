// The Tasks section: each task and the programs it schedules into TaskData
// (the row layout every reader and writer of the table shares).

#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/xmlread.h"
#include "simulator/state/simulator.h"

namespace varnholt {

using namespace projectxml;

namespace {

// Task attributes by their exact names, in field order from field 0.
const char16_t *const kTaskAttributes[] = {u"Name",     u"Type",         u"Class",         u"Rate",
                                           u"Priority", u"Watchdog",     u"EventTrigger",  u"EventTag",
                                           u"EnableTimeout", u"DisableUpdateOutputs", u"InhibitTask"};
// Field 11 follows directly on the eleven attribute names, which fill fields 0 to 10 by their
// position in the list, so inserting a name there moves the fields after it and runs into this
// one.
constexpr int kTaskDescription = 11;
constexpr int kScheduledProgram = 13;

// Fills fields 6 to 8 only. Names match in any letter case here, while the Task element's own
// attributes must match exactly. A value found here replaces one the Task element gave, because
// the children are read after the attributes.
void readEventInfo(TaskRow &row, const Node &info)
{
    for (const auto &[name, value] : info.attributes()) {
        for (int f = 6; f <= 8; ++f)
            if (name.compare(QStringView(kTaskAttributes[f]), Qt::CaseInsensitive) == 0)
                row[f] = value;
    }
}

} // namespace

void ReadXMLTasks(Simulator &sim, const Node &tasks)
{
    TaskTable &table = sim.TaskData;
    // Drops all earlier rows and leaves one blank row, which is what a section without tasks ends
    // with.
    table.assign(1, TaskRow{});
    // Starts one below zero, so the first nextRow wraps it to row 0. The resize to current + 2
    // keeps a blank row after the last used one: a task with two programs uses rows 0 to 2 of a
    // table of 4.
    std::size_t current = std::size_t(-1);
    auto nextRow = [&] {
        ++current;
        table.resize(current + 2);
        return current;
    };
    for (const Node &task : elementChildren(tasks)) {
        if (!isNamed(task, u"TASK"))
            continue;
        // Kept as an index, not a reference, because nextRow resizes the table again for each
        // scheduled program.
        const std::size_t t = nextRow();
        for (const auto &[name, value] : task.attributes())
            for (int f = 0; f <= 10; ++f)
                if (name == QStringView(kTaskAttributes[f]))
                    table[t][f] = value;
        // Defaults the task dialogs and the writer expect.
        if (table[t][taskfield::Priority].isEmpty()) table[t][taskfield::Priority] = QStringLiteral("10");
        // Tests the text, not the attribute's presence, so an empty Watchdog also becomes 500.
        if (table[t][taskfield::Watchdog].isEmpty()) table[t][taskfield::Watchdog] = QStringLiteral("500");
        if (table[t][taskfield::DisableUpdateOutputs].isEmpty()) table[t][taskfield::DisableUpdateOutputs] = QStringLiteral("false");
        if (table[t][taskfield::InhibitTask].isEmpty()) table[t][taskfield::InhibitTask] = QStringLiteral("false");
        for (const Node &child : elementChildren(task)) {
            if (isNamed(child, u"DESCRIPTION")) {
                table[t][kTaskDescription] = textOf(child);
            } else if (isNamed(child, u"EVENTINFO")) {
                readEventInfo(table[t], child);
            } else if (isNamed(child, u"SCHEDULEDPROGRAMS")) {
                for (const Node &scheduled : elementChildren(child)) {
                    if (!isNamed(scheduled, u"SCHEDULEDPROGRAM"))
                        continue;
                    // A program's row holds nothing but field 13, so only its place below the
                    // task's row ties it to that task.
                    const std::size_t s = nextRow();
                    for (const auto &[name, value] : scheduled.attributes())
                        if (name.compare(u"Name", Qt::CaseInsensitive) == 0)
                            table[s][kScheduledProgram] = value;
                }
            }
        }
    }
}

} // namespace varnholt
