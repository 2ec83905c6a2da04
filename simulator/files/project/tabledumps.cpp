#include "simulator/files/project/tabledumps.h"

#include "platform/dialogs/dialogs.h"
#include "platform/paths/atomicfile.h"
#include "simulator/state/simulator.h"

#include <QDir>

namespace varnholt {

namespace {

const QString kGap = QStringLiteral("  ");
const QString kLineEnd = QStringLiteral("\r\n");

class DumpText {
public:
    void row(qsizetype index, const QStringList &fields)
    {
        m_text += QString::number(index);
        for (const QString &f : fields)
            m_text += kGap + f;
        m_text += kGap + kLineEnd;
    }
    DumpFile file(const char *name) const { return {QString::fromLatin1(name), m_text.toUtf8()}; }

private:
    QString m_text;
};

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

} // namespace

DumpFile DumpTagData(const StagingRecords &s)
{
    DumpText out;
    std::size_t i = 0;
    for (; i < s.TagData.size(); ++i) {
        const TagDataRecord &t = s.TagData[i];
        const TagData2Record u = i < s.TagData2.size() ? s.TagData2[i] : TagData2Record{};
        out.row(qsizetype(i), {t.Name, t.DataType, t.Dimensions, t.Depth, t.Radix, u.MemberName, u.MemberType,
                               u.MemberDims, u.MemberRadix, u.Index, u.Value, u.ForceValue, t.AliasFor, u.Scope,
                               u.Comments, u.CommentOperand, t.Description, u.MemberDescription});
    }
    for (; i < s.TagData2.size(); ++i) {
        const TagData2Record &u = s.TagData2[i];
        out.row(qsizetype(i), {u.MemberName, u.MemberType, u.MemberDims, u.MemberRadix, u.Index, u.Value,
                               u.ForceValue, u.Comments, u.CommentOperand, u.MemberDescription});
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
    return dumpFields(table, "UDT01.txt", {0, 1, 2, 3, 4, 5, 7, 8, 6, 12, 9});
}

DumpFile DumpAOIDefns(const TextTable<17> &table)
{
    // Row 0 is never an instruction.
    return dumpFields(table, "AOIDefns.txt", {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 1);
}

DumpFile DumpAOIPars(const TextTable<23> &table)
{
    return dumpFields(table, "AOIPars.txt", {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17});
}

DumpFile DumpAOITags(const TextTable<15> &table)
{
    return dumpFields(table, "AOITags.txt", {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
}

DumpFile DumpAOIRouts(const TextTable<9> &table)
{
    return dumpFields(table, "AOIRouts.txt", {0, 1, 2, 3, 4, 5, 6, 7, 8});
}

DumpFile DumpTrendData(const TrendTable &table)
{
    DumpText out;
    for (std::size_t r = 0; r < table.size(); ++r) {
        const TrendRow &t = table[r];
        QStringList cells;
        for (int f : {0, 2, 3, 4, 5, 126, 133, 6, 7, 8})
            cells << t[std::size_t(f)];
        // A pen's first ten fields run together, as the pen table shows them.
        for (int pen = 0; pen < 8; ++pen) {
            const std::size_t f = 9 + 13 * std::size_t(pen);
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

std::vector<DumpFile> TableDumps(const Simulator &sim, const TrendTable &trends)
{
    return {DumpTagData(sim.TagStaging),      DumpProgData(sim.ProgData),         DumpTaskData(sim.TaskData),
            DumpUDTData(sim.Types.UDTData),   DumpAOIDefns(sim.Types.AOIDefns),   DumpAOIPars(sim.Types.AOIPars),
            DumpAOITags(sim.Types.AOITags),   DumpAOIRouts(sim.Types.AOIRouts),   DumpTrendData(trends)};
}

WriteStatus DumpTablesToFolder(const Simulator &sim, const TrendTable &trends, const QString &initialFolder,
                               QWidget *owner)
{
    WriteStatus status;
    const std::optional<QString> folder =
        platform::dialogs().chooseFolder(QStringLiteral("Folder for the table dumps"), initialFolder, owner);
    if (!folder)
        return status;
    QStringList failures;
    for (const DumpFile &dump : TableDumps(sim, trends)) {
        const platform::paths::WriteStatus written =
            platform::paths::writeFileAtomically(QDir(*folder).filePath(dump.name), dump.bytes);
        if (!written)
            failures << dump.name + QStringLiteral(": ") + written.error;
    }
    if (!failures.isEmpty()) {
        status.ok = false;
        status.error = QStringLiteral("These table dumps could not be written to '%1':\n").arg(*folder) +
                       failures.join(u'\n');
    }
    return status;
}

} // namespace varnholt
