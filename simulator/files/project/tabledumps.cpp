/*
 * Turns the project's in-memory tables into text files and, as a separate step, writes them to
 * disk. Each dump function collects its lines in a DumpText and returns a finished DumpFile, a
 * name with its bytes; tables made of plain text fields share one helper and differ in their field
 * lists. TableDumps gathers the dumps of a whole project, and WriteDumpsInto is the one place here
 * that touches the disk. The dumps share no changing state, so they can be made alone and in any
 * order.
 */
#include "simulator/files/project/tabledumps.h"

#include "platform/paths/atomicfile.h"
#include "platform/paths/paths.h"
#include "platform/text/numberformat.h"
#include "simulator/state/simulator.h"

#include <QDir>

namespace varnholt {

namespace {

const QString kGap = QStringLiteral("  ");
const QString kLineEnd = QStringLiteral("\r\n");

// Collects the text as a QString and converts it to UTF-8 once, in file(). The line end is written
// as CR LF here, whatever the platform.
class DumpText {
public:
    // The gap goes before each field and once more at the end, so an empty field still leaves its
    // two blanks: row 3 with the fields "A" and "" is "3", "  A", then four blanks and the line
    // end.
    void row(qsizetype index, const QStringList &fields)
    {
        m_text += QString::number(index);
        for (const QString &f : fields)
            m_text += kGap + f;
        m_text += kGap + kLineEnd;
    }
    void line(const QString &text) { m_text += text + kLineEnd; }
    void raw(const QString &text) { m_text += text; }
    DumpFile file(const char *name) const { return {QString::fromLatin1(name), m_text.toUtf8()}; }

private:
    QString m_text;
};

// Writes the chosen columns of a table in the order the list names them. The numbers are not
// checked here, so each must be a column below Width. A firstRow above 0 skips rows without
// renumbering: with 1, the first line begins with 1, the row's own index.
template <std::size_t Width>
DumpFile dumpFields(const TextTable<Width> &table, const char *name, std::initializer_list<int> fields,
                    std::size_t firstRow = 0)
{
    DumpText out;
    for (std::size_t r = firstRow; r < table.size(); ++r) {
        QStringList cells;
        for (int f : fields)
            cells << table[r][std::size_t(f)];
        out.row(qsizetype(r), cells);
    }
    return out.file(name);
}

// The order here is the order in the file, not the stored one: field 6 comes after 8, and 10, 11
// and 13 are left out. The project's table and the import table both use this list, so a change
// alters both files. As a namespace-scope list it keeps its numbers alive for the whole run and
// can be passed by value.
const std::initializer_list<int> kUDTFields{0, 1, 2, 3, 4, 5, 7, 8, 6, 12, 9};
// Leaves out fields 1 and 16.
const std::initializer_list<int> kAOIDefnFields{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Leaves out field 8 and those from 18 on.
const std::initializer_list<int> kAOIParFields{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17};
// Leaves out fields 1, 2, 13 and 14; the instance tags' dump has a list of its own that keeps 1
// and 2.
const std::initializer_list<int> kAOITagFields{0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const std::initializer_list<int> kAOIRoutFields{0, 1, 2, 3, 4, 5, 6, 7, 8};
// Field 21 is moved up behind field 2; 8, 18 to 20 and 22 are left out. The staged parameter rows
// are written with this list too, so the two files can be compared column by column.
const std::initializer_list<int> kAOIPropFields{0, 1, 2, 21, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17};

DumpFile dumpCalls(const std::vector<AOICallRecord> &calls, const char *name)
{
    DumpText out;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const AOICallRecord &c = calls[i];
        out.row(qsizetype(i), {c.AOIName, c.TagName, c.CallNo, QString::number(c.Prog), QString::number(c.Rout),
                               QString::number(c.Rung), QString::number(c.Elem), c.Description, c.Mnemonic,
                               c.Operand});
    }
    return out.file(name);
}

// Every entry of a value list, from entry 0 to its spare.
template <typename List, typename Text>
void listRows(DumpText &out, const List &list, Text valueText)
{
    for (int i = 0; i < list.size(); ++i)
        out.row(i, {list[i].Name, valueText(list[i].Value)});
}

} // namespace

// Joins two parallel record lists into one line per record. The row counter runs on through all
// three steps, so the numbers have no break where one list ends before the other.
DumpFile DumpTagData(const StagingRecords &s)
{
    DumpText out;
    // Every record, those of element runs in their place, numbered as the
    // records they stand for.
    qsizetype row = 0;
    const auto both = [&](const TagDataRecord &t, const TagData2Record &u) {
        out.row(row++, {t.Name, t.DataType, t.Dimensions, t.Depth, t.Radix, u.MemberName, u.MemberType, u.MemberDims,
                        u.MemberRadix, u.Index, u.Value, u.ForceValue, t.AliasFor, u.Scope, u.Comments,
                        u.CommentOperand, t.Description, u.MemberDescription});
        return true;
    };
    s.visit(both);
    std::size_t i = s.readable();
    // Records beyond the readable ones are still shown. A first record without a partner is paired
    // with an empty second one, which keeps the line at its 18 columns.
    for (; i < s.TagData.size(); ++i)
        both(s.TagData[i], TagData2Record{});
    // The index goes on from where the loop above stopped, so no position is written twice. These
    // lines hold only ten fields of the second record, and their columns do not line up with the
    // lines above.
    for (; i < s.TagData2.size(); ++i) {
        const TagData2Record &u = s.TagData2[i];
        out.row(row++, {u.MemberName, u.MemberType, u.MemberDims, u.MemberRadix, u.Index, u.Value, u.ForceValue,
                        u.Comments, u.CommentOperand, u.MemberDescription});
    }
    return out.file("taggy02.txt");
}

DumpFile DumpProgData(const ProgTable &table)
{
    return dumpFields(table, "proggy03.txt", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
}

DumpFile DumpTaskData(const TaskTable &table)
{
    return dumpFields(table, "tasky01.txt", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
}

DumpFile DumpUDTData(const TextTable<14> &table)
{
    return dumpFields(table, "UDT01.txt", kUDTFields);
}

DumpFile DumpAOIDefns(const TextTable<17> &table)
{
    // Row 0 is never an instruction.
    return dumpFields(table, "AOIDefns.txt", kAOIDefnFields, 1);
}

DumpFile DumpAOIPars(const TextTable<23> &table)
{
    return dumpFields(table, "AOIPars.txt", kAOIParFields);
}

DumpFile DumpAOITags(const TextTable<15> &table)
{
    return dumpFields(table, "AOITags.txt", kAOITagFields);
}

DumpFile DumpAOIRouts(const TextTable<9> &table)
{
    return dumpFields(table, "AOIRouts.txt", kAOIRoutFields);
}

DumpFile DumpTrendData(const TrendTable &table)
{
    DumpText out;
    for (std::size_t r = 0; r < table.size(); ++r) {
        const TrendRow &t = table[r];
        QStringList cells;
        // Fields 126 and 133 are read from every row, so a row must have at least 134 fields.
        for (int f : {0, 2, 3, 4, 5, 126, 133, 6, 7, 8})
            cells << t[std::size_t(f)];
        // A pen's first ten fields run together, as the pen table shows them.
        for (int pen = 0; pen < 8; ++pen) {
            // A pen's fields start at 9 and each pen takes 13: pen 0 starts at 9, pen 1 at 22, pen
            // 7 at 100. Ten of the 13 are joined, so pen 7 gives 100 to 109.
            const std::size_t f = 9 + 13 * std::size_t(pen);
            // A pen with an empty first field gets no cell and the later ones move up, so a cell's
            // place in the line does not tell the pen's number.
            if (t[f].isEmpty())
                continue;
            QString joined;
            for (std::size_t k = f; k < f + 10; ++k)
                joined += t[k];
            cells << joined;
        }
        out.row(qsizetype(r), cells);
    }
    return out.file("TrendData.txt");
}

DumpFile DumpAOIProps(const TextTable<23> &table)
{
    return dumpFields(table, "AOIProps.txt", kAOIPropFields);
}

DumpFile DumpUDTImpData(const TextTable<14> &table)
{
    return dumpFields(table, "UDTImp01.txt", kUDTFields);
}

DumpFile DumpAOIImpDefns(const TextTable<17> &table)
{
    return dumpFields(table, "AOIImpDefns.txt", kAOIDefnFields);
}

DumpFile DumpAOIImpPars(const TextTable<23> &table)
{
    return dumpFields(table, "AOIImpPars.txt", kAOIParFields);
}

DumpFile DumpAOIImpTags(const TextTable<15> &table)
{
    return dumpFields(table, "AOIImpTags.txt", kAOITagFields);
}

DumpFile DumpAOIImpRouts(const TextTable<9> &table)
{
    return dumpFields(table, "AOIImpRouts.txt", kAOIRoutFields);
}

DumpFile DumpAOIInstances(const std::vector<AOICallRecord> &calls)
{
    return dumpCalls(calls, "AOIInstances.txt");
}

DumpFile DumpAllAOIInstances(const std::vector<AOICallRecord> &calls)
{
    return dumpCalls(calls, "AllAOIInstances.txt");
}

DumpFile DumpAOIInstanceTags(const TextTable<15> &table)
{
    return dumpFields(table, "AOIInstanceTags.txt", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
}

DumpFile DumpUDTTagData(const TextTable<14> &table)
{
    // Every field but 9, in an order of its own.
    return dumpFields(table, "udttag01.txt", {1, 3, 2, 13, 4, 5, 6, 0, 7, 12, 10, 11, 8});
}

DumpFile DumpUDTParData(const TextTable<23> &table)
{
    return dumpFields(table, "UDTParData.txt", kAOIPropFields);
}

DumpFile DumpElemPosns(const std::vector<ElemPosnLine> &lines)
{
    DumpText out;
    for (const ElemPosnLine &l : lines) {
        out.raw(kLineEnd + l.element);
        for (int v : {l.endX, l.left, l.top, l.rowY, l.rungTop, l.width, l.height})
            out.raw(kGap + QString::number(v));
    }
    return out.file("posns01.txt");
}

DumpFile DumpUDTControls(const std::vector<ControlEntry> &controls)
{
    DumpText out;
    for (const ControlEntry &c : controls) {
        // Two questions in one: a control without the property gives an empty text, one that has
        // it gives True or False.
        const QString tabStop = c.tabStop ? (*c.tabStop ? QStringLiteral("True") : QStringLiteral("False")) : QString();
        const QString tabIndex = c.tabIndex ? QString::number(*c.tabIndex) : QString();
        // A control "OK" without a tab stop and with tab index 4 gives "OK", four blanks, "4" and
        // four blanks.
        out.line(c.name + kGap + tabStop + kGap + tabIndex + kGap + kGap);
    }
    return out.file("Controls.txt");
}

DumpFile DumpListofTrends(const std::vector<TrendPenRow> &list)
{
    DumpText out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.row(qsizetype(i), {list[i][1], list[i][2]});
    return out.file("ListofTrends.txt");
}

DumpFile DumpRoutineLADS(const LadderState &ladder, int prog, int rout)
{
    DumpText out;
    // MostRungs and MostElements are the highest indexes, not counts: a MostRungs of 2 gives three
    // lines. Element 0 is included here, unlike in DumpLADS.
    for (int r = 0; r <= ladder.MostRungs; ++r) {
        QString line;
        for (int e = 0; e <= ladder.MostElements; ++e)
            line += ladder.LADS.cell(prog, rout, r, e) + kGap;
        out.line(line + kGap);
    }
    return out.file("lads01.txt");
}

DumpFile DumpLADS(const LadderState &ladder)
{
    DumpText out;
    int number = 0;
    for (int p = 1; p <= ladder.ProgCount; ++p) {
        // Programs count from 1. One that RoutCounts has no entry for is taken to have no
        // routines, which keeps the index inside the list: with three entries (0 to 2), program 3
        // gives no lines.
        const int routines = p < int(ladder.RoutCounts.size()) ? ladder.RoutCounts[std::size_t(p)] : 0;
        for (int rt = 1; rt <= routines; ++rt)
            for (int r = 0; r <= ladder.MostRungs; ++r)
                for (int e = 1; e <= ladder.MostElements; ++e)
                    out.line(QString::number(++number) + kGap + QStringLiteral("Rout No= ") + QString::number(rt) +
                             kGap + ladder.LADS.cell(p, rt, r, e));
    }
    return out.file("LADS.txt");
}

DumpFile DumpListOfDTs(const TagTables &tags)
{
    DumpText out;
    const auto text = [](const QString &v) { return v; };
    listRows(out, tags.ListOfDTs, text);
    out.line(QStringLiteral("end of DTs"));
    listRows(out, tags.ListOfStyles, text);
    out.line(QStringLiteral("end of Styles"));
    return out.file("ListOfDTs.txt");
}

// Row numbers start again at 0 in each section, so the "end of" lines are what tells one type's
// values from the next.
DumpFile DumpValueArrays(const TagTables &tags)
{
    DumpText out;
    const auto number = [](auto v) { return QString::number(v); };
    listRows(out, tags.BoolValues, [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); });
    out.line(QStringLiteral("end of bools"));
    listRows(out, tags.RealValues, [](float v) { return platform::text::singleText(v); });
    out.line(QStringLiteral("end of reals"));
    listRows(out, tags.SintValues, [](std::int8_t v) { return QString::number(int(v)); });
    out.line(QStringLiteral("end of sints"));
    listRows(out, tags.IntValues, number);
    out.line(QStringLiteral("end of ints"));
    listRows(out, tags.DintValues, number);
    out.line(QStringLiteral("end of dints"));
    return out.file("Arrays01.txt");
}

DumpFile DumpT4C5R6(const TagTables &tags)
{
    DumpText out;
    // Takes tables of different record types; value picks the one number shown beside the name,
    // the preset of a timer or counter and the length of a control.
    const auto records = [&out](const auto &table, auto value, const char *end) {
        for (std::size_t i = 0; i < table.records.size(); ++i)
            out.row(qsizetype(i), {table.records[i].Name, QString::number(value(table.records[i]))});
        out.line(QString::fromLatin1(end));
    };
    records(tags.TimerT4, [](const TimerRecord &t) { return t.PRE; }, "end of timers");
    records(tags.CounterC5, [](const CounterRecord &c) { return c.PRE; }, "end of counters");
    records(tags.ControlR6, [](const ControlRecord &c) { return c.LEN; }, "end of controls");
    return out.file("T4C5R6.txt");
}

DumpFile DumpSymbols(const SymbolTable &symbols)
{
    DumpText out;
    for (int i = 0; i < symbols.size(); ++i)
        out.line(symbols[i].AliasName + QStringLiteral(" = ") + symbols[i].BaseTag + kGap);
    return out.file("symbols01.txt");
}

std::vector<DumpFile> TableDumps(const Simulator &sim, const TrendTable &trends)
{
    const TypeTables &t = sim.Types;
    const LadderState &ladder = sim.Routines;
    // The order here is the order of writing and of the names in an error message. Each file name
    // must differ from the others, since a later dump of the same name would replace the earlier
    // file.
    return {DumpTagData(sim.TagStaging),
            DumpProgData(sim.ProgData),
            DumpTaskData(sim.TaskData),
            DumpUDTData(t.UDTData),
            DumpAOIDefns(t.AOIDefns),
            DumpAOIPars(t.AOIPars),
            DumpAOITags(t.AOITags),
            DumpAOIRouts(t.AOIRouts),
            DumpAOIProps(sim.AOIProps),
            DumpUDTImpData(t.UDTImpData),
            DumpAOIImpDefns(t.AOIImpDefns),
            DumpAOIImpPars(t.AOIImpPars),
            DumpAOIImpTags(t.AOIImpTags),
            DumpAOIImpRouts(t.AOIImpRouts),
            DumpAOIInstances(ladder.AOIInstances),
            DumpAOIInstanceTags(sim.AOIInstanceTags),
            DumpAllAOIInstances(ladder.AllAOIInstances),
            DumpUDTTagData(sim.Imaged.UDTTagData),
            DumpUDTParData(sim.Imaged.UDTParData),
            DumpTrendData(trends),
            DumpListofTrends(sim.COTree.ListofTrends),
            DumpRoutineLADS(ladder, ladder.ProgNo, ladder.RoutNo),
            DumpListOfDTs(sim.Tags),
            DumpLADS(ladder),
            DumpValueArrays(sim.Tags),
            DumpT4C5R6(sim.Tags),
            DumpSymbols(sim.Tags.Symbols)};
}

WriteStatus WriteDumpsInto(const QString &folder, const std::vector<DumpFile> &dumps)
{
    WriteStatus status;
    QStringList failures;
    for (const DumpFile &dump : dumps) {
        // The platform's own WriteStatus, a different type from the one this function returns,
        // hence the full name.
        const platform::paths::WriteStatus written =
            platform::paths::writeFileAtomically(QDir(folder).filePath(dump.name), dump.bytes);
        if (!written)
            failures << dump.name + QStringLiteral(": ") + written.error;
    }
    // Without failures, an empty list of dumps included, the status goes back as it was
    // constructed.
    if (!failures.isEmpty()) {
        status.ok = false;
        // The folder is filled in before the failures are appended, so a "%1" inside a reason
        // stays as it is.
        status.error = QStringLiteral("These table dumps could not be written to '%1':\n").arg(QDir::toNativeSeparators(folder)) +
                       failures.join(u'\n');
    }
    return status;
}

WriteStatus WriteDumpsToProgramFolder(const std::vector<DumpFile> &dumps)
{
    return WriteDumpsInto(platform::paths::programFolder(), dumps);
}

} // namespace varnholt
