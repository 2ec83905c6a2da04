// The Programs, Tasks and Trends sections, from ProgData, TaskData and the
// trend records. What the readers keep of a file is written back, so a
// project comes out of a save and a reopen as it went in.

#include "simulator/state/progfields.h"
#include "simulator/files/project/writersections.h"
#include "simulator/files/project/savedimage.h"

#include "simulator/state/simulator.h"

namespace varnholt {

using platform::xml::Node;

namespace {

// Only an empty value takes the fallback; any other text, even blanks, is written as it stands.
QString orDefault(const QString &value, const QString &fallback) { return value.isEmpty() ? fallback : value; }

// A rung is told by what its row lacks: a program or routine name ends a run of rungs. So does the
// spare row the reader keeps at the end, which has neither a number nor a text.
bool isRungRow(const ProgRow &row)
{
    return row[progfield::ProgName].isEmpty() && row[progfield::RoutName].isEmpty() &&
           (!row[progfield::RungNumber].isEmpty() || !row[progfield::RungText].isEmpty());
}

// The routines of the Add-On Instructions stand in ProgData after loading;
// they are written with their definitions, never under a program.
bool isAOIRoutine(const Simulator &sim, const QString &name)
{
    static const char16_t *const kParts[] = {u"Logic", u"Prescan", u"Postscan", u"EnableInFalse"};
    if (!name.startsWith(u"AOI_"))
        return false;
    // The name must match a definition that exists, not just the pattern: with a definition Valve,
    // AOI_Valve_Logic is left out of the programs, while a routine AOI_Pump_Logic without a
    // definition Pump is an ordinary one and is written. Row 0 of the table is not looked at.
    const TextTable<17> &defs = sim.Types.AOIDefns;
    for (std::size_t i = 1; i < defs.size(); ++i) {
        if (defs[i][defnfield::Name].isEmpty())
            continue;
        for (const char16_t *part : kParts)
            if (name == QStringLiteral("AOI_") + defs[i][defnfield::Name] + u'_' + QString::fromUtf16(part))
                return true;
    }
    return false;
}

// The rung text as the file keeps it: an empty rung is ";", and only the
// placeholder of an empty rung left by the editor is one too (a tag whose
// name holds those letters stays in its rung).
QString savedRungText(const QString &text)
{
    // Trimming serves the comparison only; a rung with content goes back with its own leading and
    // trailing blanks.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == u"ZQH();")
        return QStringLiteral(";");
    return text;
}

// Writes the rungs from row first on; returns the first row after them.
std::size_t writeRungs(XmlBuilder &out, Node content, ProjectWriteContext &ctx, std::size_t first,
                       const QString &program, const QString &routine)
{
    const ProgTable &table = ctx.sim.ProgData;
    int number = 0;
    std::size_t r = first;
    // Rungs are numbered anew from 0 by position, and the Number and Type in the row are not used:
    // rows numbered 0, 5 and 7 are written as 0, 1 and 2. The numbers thus stay without gaps after
    // rungs were inserted or deleted.
    for (; r < table.size() && isRungRow(table[r]); ++r) {
        const ProgRow &row = table[r];
        out.crlf(content);
        Node rung = out.element(content, u"Rung"_qs, {{u"Number"_qs, QString::number(number++)}, {u"Type"_qs, u"N"_qs}});
        out.crlf(rung);
        if (!row[progfield::RungComment].isEmpty()) {
            out.cdataBlockKeepingCR(out.element(rung, u"Comment"_qs), row[progfield::RungComment]);
            out.crlf(rung);
        }
        // Kept apart from the converted text because both are needed: the file gets what
        // ConvertAOIPars makes of it, the image this form. Both see an empty rung as ";".
        const QString memoryForm = savedRungText(row[progfield::RungText]);
        out.cdataBlock(out.element(rung, u"Text"_qs), ctx.components.ConvertAOIPars(memoryForm, ctx.sim));
        // The image rewrites the calls itself: the rung as the project holds
        // it, whatever the writer made of it.
        if (SavedImage *image = out.image())
            image->rung(program, routine, memoryForm, row[progfield::RungComment]);
        out.crlf(rung);
    }
    out.crlf(content);
    return r;
}

void writeProgram(XmlBuilder &out, Node programs, ProjectWriteContext &ctx, std::size_t p, std::size_t end,
                  QStringList &notWritten, FileShares &shares)
{
    // prog refers into ProgData for the whole function, so nothing called from here may resize
    // that table.
    const ProgTable &table = ctx.sim.ProgData;
    const ProgRow &prog = table[p];
    out.crlf(programs);
    Node program = out.element(programs, u"Program"_qs,
                               {{u"Name"_qs, prog[progfield::ProgName]},
                                {u"TestEdits"_qs, orDefault(prog[progfield::TestEdits], u"false"_qs)},
                                {u"MainRoutineName"_qs, prog[progfield::MainRoutine]},
                                {u"Disabled"_qs, orDefault(prog[progfield::Disabled], u"false"_qs)}});
    out.crlf(program);
    if (!prog[progfield::ProgDesc].isEmpty()) {
        out.cdataBlock(out.element(program, u"Description"_qs), prog[progfield::ProgDesc]);
        out.crlf(program);
    }
    // The Tags element is written even for a program without tags; the line break inside it is
    // added only when at least one tag was written.
    Node tags = out.element(program, u"Tags"_qs);
    if (writeScopeTags(out, tags, ctx, prog[progfield::ProgName], false, notWritten) > 0)
        out.crlf(tags);
    shares.tags += out.close(tags);
    out.crlf(program);
    Node routines = out.element(program, u"Routines"_qs);
    out.crlf(routines);
    out.crlf(program);
    // The header has no step, as each branch moves r itself. With the program in row 4, a routine
    // in 5, its rungs in 6 and 7, an Add-On Instruction's routine in 8 with its rung in 9, and end
    // 10, writeRungs returns 8, and rows 8 and 9 are then passed one by one, the rung because it
    // has no routine name. A run of rungs cannot pass end, since the row there names the next
    // program.
    for (std::size_t r = p + 1; r < end;) {
        const ProgRow &row = table[r];
        if (row[progfield::RoutName].isEmpty() || isAOIRoutine(ctx.sim, row[progfield::RoutName])) {
            ++r;
            continue;
        }
        Node routine = out.element(routines, u"Routine"_qs,
                                   {{u"Name"_qs, row[progfield::RoutName]}, {u"Type"_qs, orDefault(row[progfield::RoutType], u"RLL"_qs)}});
        out.crlf(routine);
        if (!row[progfield::RoutDesc].isEmpty()) {
            out.cdataBlock(out.element(routine, u"Description"_qs), row[progfield::RoutDesc]);
            out.crlf(routine);
        }
        r = writeRungs(out, out.element(routine, u"RLLContent"_qs), ctx, r + 1, prog[progfield::ProgName],
                       row[progfield::RoutName]);
        out.crlf(routine);
        out.crlf(routines);
        out.flush(routines);
    }
    shares.rungs += out.close(routines);
}

} // namespace

void writePrograms(XmlBuilder &out, Node programs, ProjectWriteContext &ctx, QStringList &notWritten,
                   FileShares &shares)
{
    const ProgTable &table = ctx.sim.ProgData;
    std::size_t p = 0;
    // Rows ahead of the first program name belong to no program and are passed over; with no
    // program at all only the closing line break is written.
    while (p < table.size() && table[p][progfield::ProgName].isEmpty())
        ++p;
    while (p < table.size()) {
        // A program owns the rows up to the next one with a program name, or to the end of the
        // table. Names in rows 0 and 5 of a table of 9 give the ranges 0 to 5 and 5 to 9, the end
        // not included.
        std::size_t end = p + 1;
        while (end < table.size() && table[end][progfield::ProgName].isEmpty())
            ++end;
        writeProgram(out, programs, ctx, p, end, notWritten, shares);
        p = end;
    }
    out.crlf(programs);
}

void writeTasks(XmlBuilder &out, Node tasks, const TaskTable &table)
{
    for (std::size_t t = 0; t < table.size(); ++t) {
        const TaskRow &row = table[t];
        if (row[taskfield::Name].isEmpty())
            continue;
        out.crlf(tasks);
        Node task = out.element(tasks, u"Task"_qs, {{u"Name"_qs, row[taskfield::Name]}, {u"Type"_qs, row[taskfield::Type]}});
        // Class and Rate have no default and are left out when empty, while the attributes after
        // them are written for each task. They are added in this order, so the optional ones stand
        // between Type and Priority.
        if (!row[taskfield::Class].isEmpty())
            out.attribute(task, u"Class"_qs, row[taskfield::Class]);
        if (!row[taskfield::Rate].isEmpty())
            out.attribute(task, u"Rate"_qs, row[taskfield::Rate]);
        out.attribute(task, u"Priority"_qs, orDefault(row[taskfield::Priority], u"10"_qs));
        out.attribute(task, u"Watchdog"_qs, orDefault(row[taskfield::Watchdog], u"500"_qs));
        out.attribute(task, u"DisableUpdateOutputs"_qs, orDefault(row[taskfield::DisableUpdateOutputs], u"false"_qs));
        out.attribute(task, u"InhibitTask"_qs, orDefault(row[taskfield::InhibitTask], u"false"_qs));
        out.crlf(task);
        if (!row[taskfield::Description].isEmpty()) {
            out.cdataBlock(out.element(task, u"Description"_qs), row[taskfield::Description]);
            out.crlf(task);
        }
        if (row[taskfield::Type] == u"EVENT") {
            out.element(task, u"EventInfo"_qs,
                        {{u"EventTrigger"_qs, row[taskfield::EventTrigger]},
                         {u"EventTag"_qs, row[taskfield::EventTag]},
                         {u"EnableTimeout"_qs, orDefault(row[taskfield::EnableTimeout], u"false"_qs)}});
            out.crlf(task);
        }
        Node scheduled = out.element(task, u"ScheduledPrograms"_qs);
        out.crlf(scheduled);
        // The programs a task schedules stand in the rows right behind it, and the first row
        // without a ScheduledProgram ends them. A task's own row must therefore leave that field
        // empty, or it would be taken as a program of the task before it.
        std::size_t s = t + 1;
        for (; s < table.size() && !table[s][taskfield::ScheduledProgram].isEmpty(); ++s) {
            out.element(scheduled, u"ScheduledProgram"_qs, {{u"Name"_qs, table[s][taskfield::ScheduledProgram]}});
            out.crlf(scheduled);
        }
        out.crlf(task);
        // Steps back one row because the loop adds one: for a task in row 0 with programs in rows
        // 1 and 2, s ends at 3, t becomes 2, and the next pass starts at row 3. As s is at least t
        // + 1, the subtraction cannot wrap.
        t = s - 1;
    }
    out.crlf(tasks);
}

} // namespace varnholt
