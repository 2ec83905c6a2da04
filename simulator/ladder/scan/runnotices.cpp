/*
 * Builds the sentences told at the start of a run about parts of the project the scan will not
 * carry out. The two rung notices share firstRungNotice: one function picks an instruction out of
 * a rung, a second one words it, and the helper walks the routines and counts further rungs. The
 * two task notices read the rows of the task table instead and join names with listed. An empty
 * string means there is nothing to tell, which runStartNotice relies on when it joins the four.
 */
#include "simulator/ladder/scan/runnotices.h"

#include "simulator/ladder/scan/execframe.h"
#include "simulator/state/tablefields.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace varnholt {

namespace {

// "A", "A and B", "A, B and C".
QString listed(QStringList items)
{
    // Covers the empty list as well, which gives an empty text: takeLast below needs at least one
    // item.
    if (items.size() < 2)
        return items.join(QString());
    const QString last = items.takeLast();
    return items.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// The call of the rung that has an instruction after it; null when none.
const CompiledInstr *callNotLast(const CompiledRung &rung)
{
    const CompiledInstr *call = nullptr;
    for (const CompiledInstr &in : rung.instrs) {
        // An unknown mnemonic has no info either, so one that follows a call does not count as an
        // instruction after it.
        if (!in.info)
            continue; // END and ZQH do nothing
        // Tested before call is set below, so a call never counts as following itself: XIC JSR OTE
        // returns the JSR once OTE is reached, while XIC JSR leaves the loop and gives null.
        if (call)
            return call;
        if (in.info->kind == InstrKind::Call || in.mnemonic == QLatin1String("JSR"))
            call = &in;
    }
    return nullptr;
}

// The first rung of the program's own routines (a call's copy of a
// definition's routine is told at the definition's own) whose instruction
// found picks, told by tell as its own sentence, and how many more rungs are
// like it; empty when no rung is.
QString firstRungNotice(const ScanProgram &program, const CompiledProgram &compiled,
                        const std::function<const CompiledInstr *(const CompiledRung &)> &found,
                        const std::function<QString(int rung, const QString &routine, const CompiledInstr &)> &tell)
{
    QString first;
    int more = 0;
    // Entry 0 of rungs is the unused routine, hence the - 1. The size is made an int first, so an
    // empty vector gives -1 and no pass of the loop instead of wrapping round.
    const int routines = std::min<int>(program.routineCount(), int(compiled.rungs.size()) - 1);
    for (int r = 1; r <= routines; ++r) {
        if (program.sourceRoutine(r) != r)
            continue;
        const auto &rungs = compiled.rungs[std::size_t(r)];
        for (std::size_t n = 0; n < rungs.size(); ++n) {
            const CompiledInstr *instr = found(rungs[n]);
            if (!instr)
                continue;
            // An empty first also means that no rung was found yet, so tell must return some text.
            // The rung number passed is the index n, counted from 0.
            if (first.isEmpty())
                first = tell(int(n), program.routines[std::size_t(r)].name, *instr);
            else
                ++more;
        }
    }
    if (first.isEmpty())
        return first;
    // tell leaves out the full stop, which each ending here adds. Three matching rungs leave more
    // at 2, one being told in full.
    if (more == 1)
        return first + QStringLiteral(" (one more rung is like it).");
    if (more > 1)
        return first + QStringLiteral(" (%1 more rungs are like it).").arg(more);
    return first + QStringLiteral(".");
}

// The first instruction of the rung that neither the table nor a definition
// knows; null when none (END and ZQH do nothing).
const CompiledInstr *unknownInstr(const CompiledRung &rung)
{
    for (const CompiledInstr &in : rung.instrs)
        if (!in.info && in.mnemonic != QLatin1String("END") && in.mnemonic != QLatin1String("ZQH"))
            return &in;
    return nullptr;
}

} // namespace

QString callsNotLastNotice(const ScanProgram &program, const CompiledProgram &compiled)
{
    return firstRungNotice(program, compiled, callNotLast,
                           [](int rung, const QString &routine, const CompiledInstr &call) {
                               // The number fills %1 first; the two texts then go in together, so
                               // a percent sign in a routine's name is not taken for a place
                               // marker.
                               return QStringLiteral("Rung %1 of %2: the instructions after the %3 do not run; put "
                                                     "the %3 last on its rung")
                                   .arg(rung)
                                   .arg(routine, call.mnemonic);
                           });
}

QString unknownInstructionsNotice(const ScanProgram &program, const CompiledProgram &compiled)
{
    return firstRungNotice(program, compiled, unknownInstr,
                           [](int rung, const QString &routine, const CompiledInstr &unknown) {
                               return QStringLiteral("Rung %1 of %2: %3 is no instruction this controller runs, nor "
                                                     "an Add-On Instruction of the project: it does nothing, and the "
                                                     "rung's power passes through it")
                                   .arg(rung)
                                   .arg(routine, unknown.mnemonic);
                           });
}

QString unscannedTasksNotice(const TaskTable &tasks)
{
    QStringList named;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        // Upper case makes the comparison below ignore how the type is written.
        const QString type = tasks[i][taskfield::Type].toUpper();
        const QString &name = tasks[i][taskfield::Name];
        if (name.isEmpty())
            continue;
        if (type == QLatin1String("PERIODIC"))
            named.append(QStringLiteral("the periodic task %1").arg(name));
        else if (type == QLatin1String("EVENT"))
            named.append(QStringLiteral("the event task %1").arg(name));
    }
    if (named.isEmpty())
        return QString();
    return QStringLiteral("Only the continuous task is scanned: %1 never %2.")
        .arg(listed(named), named.size() == 1 ? QStringLiteral("runs") : QStringLiteral("run"));
}

QString unscannedProgramsNotice(const TaskTable &tasks, const QString &scanned)
{
    QStringList groups;
    int count = 0;
    QString task;
    QStringList programs;
    // Turns the programs gathered for the current task into one group and empties the list; a task
    // with none leaves no group.
    const auto closeTask = [&] {
        if (programs.isEmpty())
            return;
        groups.append(QStringLiteral("the %1 %2 in %3")
                          .arg(programs.size() == 1 ? QStringLiteral("program") : QStringLiteral("programs"),
                               listed(programs), task));
        count += int(programs.size());
        programs.clear();
    };
    for (const TaskRow &row : tasks) {
        if (!row[taskfield::Name].isEmpty()) {
            // Must come before task changes, since the group is worded with the name of the task
            // it belongs to.
            closeTask();
            task = row[taskfield::Name];
            continue;
        }
        const QString &name = row[taskfield::ScheduledProgram];
        // Rows without a task name belong to the last named task above them. Repeats are dropped
        // within one task only: a program under two tasks is named, and counted, in both groups.
        if (!task.isEmpty() && !name.isEmpty() && name != scanned && !programs.contains(name))
            programs.append(name);
    }
    // No named row follows the last task, so its programs would be lost without this call.
    closeTask();
    if (groups.isEmpty())
        return QString();
    // The verb follows the number of programs, not of groups: two programs in one task make a
    // single group but still read "run".
    return QStringLiteral("Only %1 is scanned: %2 never %3.")
        .arg(scanned, listed(groups), count == 1 ? QStringLiteral("runs") : QStringLiteral("run"));
}

QString runStartNotice(const ScanProgram &program, const CompiledProgram &compiled, const TaskTable &tasks)
{
    QStringList notices;
    for (QString text :
         {unknownInstructionsNotice(program, compiled), callsNotLastNotice(program, compiled),
         unscannedProgramsNotice(tasks, program.name), unscannedTasksNotice(tasks)})
        if (!text.isEmpty())
            notices.append(text);
    return notices.join(u' ');
}

} // namespace varnholt
