// Diagnostic dumps of the project tables.

#include "simulator/files/project/tabledumps.h"
#include "simulator/state/simulator.h"

#include "tests/support/tempfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Checks the text files made from the simulator's tables. Each test fills a table or a Simulator
// by hand, hands it to a dump function and compares the DumpFile that comes back: its bytes, read
// here as UTF-8, and in places its file name. A typical row is its index, then each field after
// two blanks, then two blanks and a line end, so the expected texts use repeated blanks for runs
// of empty fields. Towards the end the whole set from TableDumps is written to disk and read back.
QString text(const DumpFile &f) { return QString::fromUtf8(f.bytes); }
QString gaps(int n) { return QStringLiteral("  ").repeated(n); }

TEST(WriterDumps, RowLayoutsOfTheTables)
{
    // Row 0 is blank and still dumped, as 18 empty fields. In row 1 the name, 6 empty fields, the
    // description and 10 more make the same 18, which puts the description in eighth place. The
    // line feed inside it is written as it stands, so one row can span two lines of the file.
    ProgTable prog(2);
    prog[1][progfield::ProgName] = u"Main"_qs;
    prog[1][progfield::ProgDesc] = u"two\nlines"_qs;
    EXPECT_EQ(text(DumpProgData(prog)),
              QStringLiteral("0") + gaps(18) + u"  \r\n1  Main"_qs + gaps(6) +
                  u"  two\nlines"_qs + gaps(10) + u"  \r\n"_qs);

    TextTable<17> defs(1); // after a reset: only row 0, which the dump leaves out
    EXPECT_TRUE(DumpAOIDefns(defs).bytes.isEmpty());
    // Unlike the definitions, the routines are written from row 0, so one blank row still gives a
    // line of nine empty fields.
    TextTable<9> routs(1);
    EXPECT_EQ(text(DumpAOIRouts(routs)), QStringLiteral("0") + gaps(9) + u"  \r\n"_qs);

    TrendTable trends(1);
    trends[0][trendfield::Name] = u"T"_qs;
    // The pens follow the nine fields of the trend itself, thirteen fields to a pen, so 9 + 13 =
    // 22 is the name of the second pen and 23 its colour. The two are run together as PenRed,
    // without blanks between them, while field 33 is left out.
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
    // The second half now has two rows against one in the first. Row 0 joins both halves in one
    // line; row 1 has just the ten fields of the second half, and these start straight after the
    // index instead of in their usual place.
    s.TagData2.emplace_back();
    s.TagData2[1].MemberName = u"extra"_qs;
    const QStringList lines = text(DumpTagData(s)).split(u"\r\n"_qs);
    // Two rows give three pieces, because the split leaves an empty one after the last line end.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(u"0  Run  "));
    EXPECT_EQ(lines[0].split(u"  "_qs).at(14), u"CONTRFLAGX45BZ"_qs);
    EXPECT_EQ(lines[1], QStringLiteral("1  extra") + gaps(9) + u"  "_qs);
}

TEST(WriterDumps, ImportTablesStartAtRowZeroAndCallsGiveEveryField)
{
    TextTable<17> imported(1);
    imported[0][defnfield::Name] = u"Valve"_qs;
    EXPECT_TRUE(DumpAOIDefns(imported).bytes.isEmpty());
    // The table that gave nothing above has its row 0 written here. The name and 14 empty places
    // make 15, fewer than the 17 fields a row holds.
    EXPECT_EQ(text(DumpAOIImpDefns(imported)), QStringLiteral("0  Valve") + gaps(14) + u"  \r\n"_qs);
    EXPECT_EQ(DumpAOIImpDefns(imported).name, u"AOIImpDefns.txt"_qs);

    TextTable<23> props(1);
    props[0][propfield::Depth] = u"InOut"_qs;
    props[0][propfield::Description] = u"DINT"_qs;
    // Piece 0 is the index, so mid(1, 5) takes the first five dumped fields: three empty ones,
    // then depth and description.
    EXPECT_EQ(text(DumpAOIProps(props)).split(u"  "_qs).mid(1, 5),
              (QStringList{{}, {}, {}, u"InOut"_qs, u"DINT"_qs}));

    std::vector<AOICallRecord> calls(1);
    calls[0] = {u"Valve"_qs, u"V1"_qs, u"[2]"_qs, 1, 2, 3, 4, u"desc"_qs, u"Valve"_qs, u"V1"_qs};
    EXPECT_EQ(text(DumpAllAOIInstances(calls)), u"0  Valve  V1  [2]  1  2  3  4  desc  Valve  V1  \r\n"_qs);
}

TEST(WriterDumps, ValueListsInSectionsAndTheLaddersLineByLine)
{
    Simulator sim;
    TagTables &tags = sim.Tags;
    // The appended entry lands at index 1, between a blank entry 0 and a blank spare, so a list
    // with one value takes three lines.
    tags.BoolValues.append({u"Run"_qs, {}, true});
    tags.RealValues.append({u"Temp"_qs, {}, 2.5F});
    tags.DintValues.append({u"Count"_qs, {}, -7});
    const QStringList arrays = text(DumpValueArrays(tags)).split(u"\r\n"_qs);
    // Entry 0 and the spare of each list are written like the others.
    EXPECT_EQ(arrays.mid(0, 4), (QStringList{u"0    False  "_qs, u"1  Run  True  "_qs, u"2    False  "_qs,
                                              u"end of bools"_qs}));
    EXPECT_EQ(arrays.at(5), u"1  Temp  2.5  "_qs);
    EXPECT_TRUE(arrays.contains(u"1  Count  -7  "_qs));
    // Filtering on the end marks checks the order of the five sections, however many lines each
    // one has.
    EXPECT_EQ(arrays.filter(u"end of "_qs),
              (QStringList{u"end of bools"_qs, u"end of reals"_qs, u"end of sints"_qs, u"end of ints"_qs,
                           u"end of dints"_qs}));

    // Of the timer's eight members the dump shows the name and the 5000. The counters and controls
    // are untouched and still give one row each, with an empty name and a 0.
    tags.TimerT4.records[0] = {u"T1"_qs, {}, 0, {}, {}, {}, 5000, 0};
    const QStringList t4 = text(DumpT4C5R6(tags)).split(u"\r\n"_qs);
    EXPECT_EQ(t4.mid(0, 6), (QStringList{u"0  T1  5000  "_qs, u"end of timers"_qs, u"0    0  "_qs,
                                          u"end of counters"_qs, u"0    0  "_qs, u"end of controls"_qs}));

    // Symbols have no index in front, so the blank entry 0 and the spare show as a bare equals
    // sign with its blanks.
    tags.Symbols.append(u"Alias1"_qs, u"Base"_qs);
    EXPECT_EQ(text(DumpSymbols(tags.Symbols)), u" =   \r\nAlias1 = Base  \r\n =   \r\n"_qs);

    std::vector<TrendPenRow> trends(2);
    // The first member is left out of the dump: if it were written, its empty text would put two
    // more blanks before Flow.
    trends[1] = TrendPenRow{QString(), u"Flow"_qs, u"Level"_qs};
    EXPECT_EQ(text(DumpListofTrends(trends)), u"0      \r\n1  Flow  Level  \r\n"_qs);

    LadderState &ladder = sim.Routines;
    // Programs and routines count from 1, so RoutCounts has a filler at 0 and then two routines
    // for program 1. MostRungs and MostElements are highest indexes, not counts: rung 0 is still
    // written, and elements 1 and 2 are both visited. Two routines with one rung of two elements
    // thus give the four numbered lines below.
    ladder.ProgCount = 1;
    ladder.RoutCounts = {0, 2};
    ladder.MostRungs = 0;
    ladder.MostElements = 2;
    ladder.LADS.cellRef(1, 1, 0, 0) = u"comment"_qs;
    ladder.LADS.cellRef(1, 1, 0, 1) = u"XIC,Run"_qs;
    ladder.LADS.cellRef(1, 2, 0, 2) = u"OTE,Lamp"_qs;
    EXPECT_EQ(text(DumpRoutineLADS(ladder, 1, 1)), u"comment  XIC,Run      \r\n"_qs);
    // Numbered across the routines, rung comments left out, empty cells kept.
    EXPECT_EQ(text(DumpLADS(ladder)), u"1  Rout No= 1  XIC,Run\r\n2  Rout No= 1  \r\n"
                                      u"3  Rout No= 2  \r\n4  Rout No= 2  OTE,Lamp\r\n"_qs);

    tags.ListOfDTs.append({u"Run"_qs, {}, u"BOOL"_qs});
    tags.ListOfStyles.append({u"Run"_qs, {}, u"Decimal"_qs});
    EXPECT_EQ(text(DumpListOfDTs(tags)), u"0      \r\n1  Run  BOOL  \r\n2      \r\nend of DTs\r\n"
                                         u"0      \r\n1  Run  Decimal  \r\n2      \r\nend of Styles\r\n"_qs);
}

// The rows of the last image: a data type tag's records with fields 0, 10
// and 11 by number among the named ones, and the staged parameter rows as
// "AOIProps.txt" has them.
TEST(WriterDumps, TheRowsOfTheLastImage)
{
    // Each field holds its own number, so the expected line reads as the order in which the fields
    // are dumped. After the row index come 13 of the 14 fields; number 9 does not appear.
    TextTable<14> tag(2);
    for (std::size_t f = 0; f < 14; ++f)
        tag[0][f] = QString::number(f);
    EXPECT_EQ(text(DumpUDTTagData(tag)), u"0  1  3  2  13  4  5  6  0  7  12  10  11  8  \r\n1"_qs + gaps(13) + u"  \r\n"_qs);
    EXPECT_EQ(DumpUDTTagData(tag).name, u"udttag01.txt"_qs);

    TextTable<23> staged(1);
    for (std::size_t f = 0; f < 23; ++f)
        staged[0][f] = QString::number(f);
    EXPECT_EQ(text(DumpUDTParData(staged)), text(DumpAOIProps(staged)));
    EXPECT_EQ(DumpUDTParData(staged).name, u"UDTParData.txt"_qs);

    // This goes through TableDumps, to show that the rows are taken from sim.Imaged. S1 stands
    // right after the index, the place field 1 has in the line above.
    Simulator sim;
    sim.Imaged.UDTTagData[0][udttagfield::Name] = u"S1"_qs;
    bool found = false;
    for (const DumpFile &d : TableDumps(sim, {}))
        if (d.name == u"udttag01.txt") {
            found = true;
            EXPECT_TRUE(text(d).startsWith(u"0  S1  "_qs)) << text(d).toStdString();
        }
    EXPECT_TRUE(found) << "the state's rows are among the dumps";
}

// Stand-in position tables: rungs 0..2 (2 the spare), elements 0..3 (3 the
// last index).
struct Posn {
    int ElemX = 0, ElemY = 0, HitLeft = 0, HitTop = 0, HitWidth = 0, HitHeight = 0;
};
// The type reaches DumpElemPosns as a template argument, so its members must keep the names that
// function calls.
struct Posns {
    int rungs() const { return 3; }
    int elems() const { return 4; }
    // The x position encodes the cell as 100 * rung + element, so the 102 in the output comes from
    // rung 1, element 2. The other values all differ, which makes their order in the dump visible:
    // x, left, top, y, rung top, width, height.
    Posn at(int r, int e) const { return {100 * r + e, 10, 5, 6, 7, 8}; }
    int RungTop(int r) const { return 40 * r; }
};

// "posns01.txt": a line end before each element with a cell text, the
// spare rung and the last element index left out; "Controls.txt" without a
// row index, a value the control lacks left out between its blanks.
TEST(WriterDumps, ElementPositionsAndTheEditorsControls)
{
    LadderState ladder;
    ladder.LADS.cellRef(1, 1, 0, 1) = u"XIC,Run"_qs;
    ladder.LADS.cellRef(1, 1, 1, 2) = u"OTE,Lamp"_qs;
    // This cell and the next two have text but must not show: one is on the spare rung, one at the
    // last element index and one in a routine that was not asked for.
    ladder.LADS.cellRef(1, 1, 2, 1) = u"spare rung"_qs;
    ladder.LADS.cellRef(1, 1, 0, 3) = u"last element"_qs;
    ladder.LADS.cellRef(1, 2, 0, 0) = u"other routine"_qs;
    const DumpFile posns = DumpElemPosns(ladder, 1, 1, Posns{});
    EXPECT_EQ(posns.name, u"posns01.txt"_qs);
    EXPECT_EQ(text(posns), u"\r\nXIC,Run  1  5  6  10  0  7  8\r\nOTE,Lamp  102  5  6  10  40  7  8"_qs);
    // With no cell text at all the dump is empty, without even a line end.
    EXPECT_TRUE(DumpElemPosns(LadderState{}, 1, 1, Posns{}).bytes.isEmpty());

    // A 0 or false is written out, while nullopt leaves its place empty. Both occur here so that
    // the two cannot be taken for each other.
    const DumpFile controls = DumpUDTControls({{u"txtName"_qs, true, 0}, {u"lblSize"_qs, std::nullopt, 3},
                                               {u"picRedLine"_qs, false, std::nullopt}});
    EXPECT_EQ(controls.name, u"Controls.txt"_qs);
    EXPECT_EQ(text(controls), u"txtName  True  0    \r\nlblSize    3    \r\npicRedLine  False      \r\n"_qs);
}

// Every dump goes into the folder given, each file replaced whole; one that
// cannot be written is named with its reason and the others are written.
TEST(WriterDumps, WrittenIntoTheFolderEachFileWhole)
{
    Simulator sim;
    testsupport::TempFolder folder;
    // The old file is far longer than the dump that replaces it. The new text has 33 bytes, 1 for
    // the index, 30 blanks and the line end, so any x left over would show a file that was
    // overwritten without being cut.
    folder.writeFile(u"tasky01.txt"_qs, QByteArray(5000, 'x'));
    const std::vector<DumpFile> dumps = TableDumps(sim, {});
    EXPECT_EQ(dumps.size(), 27U);
    const WriteStatus status = WriteDumpsInto(folder.path(), dumps);
    EXPECT_TRUE(status.ok) << status.error.toStdString();
    // As many files as dumps also means that no two dumps share a name.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 27);
    EXPECT_EQ(folder.readFile(u"tasky01.txt"_qs), QByteArray("0") + QByteArray("  ").repeated(15) + "\r\n");

    // A folder in the place of one file.
    ASSERT_TRUE(QDir(folder.path()).remove(u"T4C5R6.txt"_qs));
    // A folder cannot be opened as a file for writing, so this one dump fails without any change
    // to access rights.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"T4C5R6.txt"_qs));
    const WriteStatus blocked = WriteDumpsInto(folder.path(), dumps);
    EXPECT_FALSE(blocked.ok);
    EXPECT_TRUE(blocked.error.contains(u"could not be written"_qs)) << blocked.error.toStdString();
    EXPECT_TRUE(blocked.error.contains(u"T4C5R6.txt: "_qs)) << blocked.error.toStdString();
    EXPECT_FALSE(blocked.error.contains(u"tasky01.txt"_qs)) << blocked.error.toStdString();
}

// Without a folder to ask for: the program's own folder.
TEST(WriterDumps, TheProgramFolderIsWhereTheProgramRuns)
{
    // The process id keeps the name apart from that of another test run using the same program
    // folder.
    const DumpFile probe{u"dump_probe_%1.txt"_qs.arg(QCoreApplication::applicationPid()), "probe"};
    const WriteStatus status = WriteDumpsToProgramFolder({probe});
    ASSERT_TRUE(status.ok) << status.error.toStdString();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(probe.name);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("probe"));
    // Windows refuses to delete a file that is still open, so it is closed first.
    written.close();
    QFile::remove(path);
}

} // namespace
} // namespace varnholt
