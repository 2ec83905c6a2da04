// Diagnostic dumps of the project tables.

#include "simulator/files/project/tabledumps.h"
#include "simulator/state/simulator.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

QString text(const DumpFile &f) { return QString::fromUtf8(f.bytes); }
QString gaps(int n) { return QStringLiteral("  ").repeated(n); }

TEST(WriterDumps, RowLayoutsOfTheTables)
{
    ProgTable prog(2);
    prog[1][0] = u"Main"_qs;
    prog[1][7] = u"two\nlines"_qs;
    EXPECT_EQ(text(DumpProgData(prog)),
              QStringLiteral("0") + gaps(18) + u"  \r\n1  Main"_qs + gaps(6) +
                  u"  two\nlines"_qs + gaps(10) + u"  \r\n"_qs);

    TextTable<17> defs(1); // after a reset: only row 0, which the dump leaves out
    EXPECT_TRUE(DumpAOIDefns(defs).bytes.isEmpty());
    TextTable<9> routs(1);
    EXPECT_EQ(text(DumpAOIRouts(routs)), QStringLiteral("0") + gaps(9) + u"  \r\n"_qs);

    TrendTable trends(1);
    trends[0][0] = u"T"_qs;
    trends[0][9 + 13] = u"Pen"_qs;
    trends[0][9 + 13 + 1] = u"Red"_qs;
    trends[0][9 + 13 + 11] = u"not dumped"_qs;
    EXPECT_EQ(text(DumpTrendData(trends)), QStringLiteral("0  T") + gaps(9) + u"  PenRed  \r\n"_qs);
}

TEST(WriterDumps, StagingRowsThenTheExtraRowsOfTheSecondHalf)
{
    StagingRecords s;
    s.TagData[0].Name = u"Run"_qs;
    s.TagData2[0].Scope = u"CONTRFLAGX45BZ"_qs;
    s.TagData2.emplace_back();
    s.TagData2[1].MemberName = u"extra"_qs;
    const QStringList lines = text(DumpTagData(s)).split(u"\r\n"_qs);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(u"0  Run  "));
    EXPECT_EQ(lines[0].split(u"  "_qs).at(14), u"CONTRFLAGX45BZ"_qs);
    EXPECT_EQ(lines[1], QStringLiteral("1  extra") + gaps(9) + u"  "_qs);
}

TEST(WriterDumps, TheCommandWritesIntoTheChosenFolderOnly)
{
    Simulator sim;
    testsupport::TempFolder folder;
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectFolder(std::nullopt);
        EXPECT_TRUE(DumpTablesToFolder(sim, {}, folder.path(), nullptr).ok);
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectFolder(folder.path());
    const WriteStatus status = DumpTablesToFolder(sim, {}, {}, nullptr);
    EXPECT_TRUE(status.ok) << status.error.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 9);
    EXPECT_EQ(folder.readFile(u"tasky01.txt"_qs), QByteArray("0") + QByteArray("  ").repeated(15) + "\r\n");
}

} // namespace
} // namespace varnholt
