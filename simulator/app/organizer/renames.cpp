#include "simulator/app/organizer/renames.h"

#include "simulator/ladder/model/ladderviews.h"
#include "simulator/ladder/model/routinecommands.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"
#include "simulator/tags/db/schema.h"

namespace varnholt {

using namespace progfield;

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The scope columns of every level and the pens, in the caller's transaction.
platform::db::Status renameScopes(platform::db::Database &db, const QString &from, const QString &unto,
                                  TrendPenStore *pens)
{
    for (int level = 0; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        const QString column = t.column(u"ProgName");
        // The collation ignores letter case, as every scope look-up does.
        const platform::db::Status status =
            db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(t.table, column), {unto, from});
        if (!status)
            return status;
    }
    if (pens)
        return pens->renameProgram(from, unto);
    return platform::db::Status::success();
}

} // namespace

QString storedDescription(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

RenameOutcome RenameTask(Simulator &sim, std::size_t taskRow, const QString &unto, const QString &description)
{
    RenameOutcome outcome;
    sim.FileChgd = true;
    if (taskRow >= sim.TaskData.size() || sim.TaskData[taskRow][taskfield::Name].isEmpty())
        return outcome;
    TaskRow &row = sim.TaskData[taskRow];
    outcome.kind = RenameOutcome::Kind::Task;
    outcome.taskRow = taskRow;
    outcome.from = row[taskfield::Name];
    outcome.unto = unto;
    row[taskfield::Name] = unto;
    row[taskfield::Description] = storedDescription(description);
    return outcome;
}

RenameOutcome RenProg(Simulator &sim, int prog, const QString &unto, TrendPenStore *pens)
{
    RenameOutcome outcome;
    const RowRange range = programRows(sim, prog);
    if (range.first < 0)
        return outcome;
    ProgRow &progRow = sim.ProgData[std::size_t(range.first)];
    const QString from = progRow[ProgName];
    outcome.kind = RenameOutcome::Kind::Program;
    outcome.prog = prog;
    outcome.from = from;
    outcome.unto = unto;
    if (from == unto)
        return outcome;

    if (sim.conn.isOpen()) {
        platform::db::Transaction transaction(sim.conn);
        outcome.db = transaction.beginStatus();
        if (outcome.db)
            outcome.db = renameScopes(sim.conn, from, unto, pens);
        if (outcome.db)
            outcome.db = transaction.commit();
        if (!outcome.db)
            return outcome;
    }

    progRow[ProgName] = unto;
    for (TaskRow &row : sim.TaskData)
        if (row[taskfield::Name].isEmpty() && sameName(row[taskfield::ScheduledProgram], from))
            row[taskfield::ScheduledProgram] = unto;
    for (TagData2Record &record : sim.TagStaging.TagData2)
        if (sameName(record.Scope, from))
            record.Scope = unto;
    if (sameName(sim.ProgTagsVisible, from)) {
        sim.ProgTagsVisible = unto;
        outcome.scopeChanged = true;
    }
    OrganizerPick &pick = sim.Routines.Organizer;
    if (sameName(pick.LatestProg, from))
        pick.LatestProg = unto;
    NumberRouts(sim);
    return outcome;
}

RenameOutcome RenameRoutine(Simulator &sim, int prog, const QString &from, const QString &unto,
                            const QString &description)
{
    RenameOutcome outcome;
    sim.FileChgd = true;
    if (programRows(sim, prog).first < 0)
        return outcome;
    outcome.kind = RenameOutcome::Kind::Routine;
    outcome.prog = prog;
    outcome.from = from;
    outcome.unto = unto;
    // The renumbering below would put the last clicked routine on view; a
    // rename moves no routine, so the ladder keeps the one it shows.
    LadderState &lad = sim.Routines;
    const int progOnView = lad.ProgNo;
    const int routOnView = lad.RoutNo;

    // A routine name is one name across the project: the routines of that
    // name in every program take the new name and the description, and the
    // programs that start at one of them follow. The rung calls name the
    // routine as stored, so they are matched on each row's own spelling.
    int rowProg = 0;
    for (ProgRow &row : sim.ProgData) {
        if (!row[ProgName].isEmpty()) {
            ++rowProg;
            if (sameName(row[MainRoutine], from))
                row[MainRoutine] = unto;
            continue;
        }
        if (row[RoutName].isEmpty() || !sameName(row[RoutName], from))
            continue;
        const QString stored = row[RoutName];
        if (rowProg == prog)
            outcome.from = stored;
        row[RoutName] = unto;
        row[RoutDesc] = storedDescription(description);
        RenRout(sim, rowProg, stored, unto);
    }

    OrganizerPick &pick = sim.Routines.Organizer;
    if (sameName(pick.LatestRout, from))
        pick.LatestRout = unto;
    if (sameName(pick.MainRoutName, from))
        pick.MainRoutName = unto;
    NumberRouts(sim);
    lad.ProgNo = progOnView;
    lad.RoutNo = routOnView;
    return outcome;
}

void DescribeRoutine(Simulator &sim, const QString &fullName, const QString &description)
{
    sim.FileChgd = true;
    const QString stored = storedDescription(description);
    for (ProgRow &row : sim.ProgData)
        if (!row[RoutName].isEmpty() && sameName(row[RoutName], fullName)) {
            row[RoutDesc] = stored;
            break;
        }
    // The save writes an Add-On Instruction's routines from the
    // instruction's own routine table, so its row takes the description too:
    // a description kept only in the organizer's row was lost at the save.
    AOIRoutTable &routs = sim.Types.AOIRouts;
    for (std::size_t i = 1; i < routs.size(); ++i)
        if (!routs[i][routfield::Name].isEmpty() && sameName(QStringLiteral("AOI_") + routs[i][routfield::Name], fullName)) {
            routs[i][routfield::Description] = stored;
            return;
        }
}

} // namespace varnholt

namespace varnholt {

RenameOutcome ApplyProgramProperties(Simulator &sim, int prog, const ProgramEdit &edit, TrendPenStore *pens)
{
    sim.FileChgd = true;
    const RowRange range = programRows(sim, prog);
    if (range.first < 0)
        return {};
    bool refill = false;
    if (edit.mainRoutinePicked) {
        if (!edit.mainRoutine.isEmpty())
            sim.ProgData[std::size_t(range.first)][MainRoutine] = edit.mainRoutine;
        refill = true;
    }
    RenameOutcome outcome = RenProg(sim, prog, edit.name, pens);
    if (outcome.ok())
        sim.ProgData[std::size_t(range.first)][ProgDesc] = storedDescription(edit.description);
    if (refill) {
        outcome.refillTree = true;
        if (sim.Routines.Views)
            sim.Routines.Views->RefillOrganizer();
    }
    return outcome;
}

} // namespace varnholt
