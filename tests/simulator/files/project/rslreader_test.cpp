/*
 * Checks the .RSL import at two levels. Single instruction tokens go through RegisterRSLPresets
 * into the timer, counter and control lists; whole texts, from fixture files or built inline, go
 * through ReadRSLText, and the resulting project is compared by its rows, rung texts, tables,
 * symbols and PID words. Damaged or out-of-range input is judged by the values kept and by the
 * messages in problems, often word for word, so a changed wording fails here too.
 */
#include "simulator/files/project/rslreader.h"
#include "simulator/state/progfields.h"
#include "tests/support/projectfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Latin-1 turns each byte into one character, so no byte is lost in decoding and a prefix of the
// text is a prefix of the file.
QString fixtureText(const char *name)
{
    QFile file(testing::projectFixture(QStringLiteral("../rsl/%1").arg(QLatin1String(name))));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromLatin1(file.readAll());
}

// The one-digit day, minute and second show that the creation date pads them with zeros.
const QDateTime kModified(QDate(2026, 3, 5), QTime(14, 7, 9));

// The element is both the index into the chosen list and the number in the expected name. The
// count is milliseconds for a timer, the plain preset for a counter and the length for a control
// element.
struct PresetCase {
    const char *token;
    char list; // 'T', 'C', 'R'
    int element;
    const char *name;
    int count;
};

// A timer's count is preset times time base in milliseconds: 100 at 0.01 s gives 1000. Without a
// base, one unit counts as 100 ms, so 30 gives 3000, and a bare TON,T4:6 is recorded with 0. "#"
// and leading zeros drop out of the name. The length of BSL follows its bit operand, while that of
// SQO follows the control element directly.
TEST(RegisterRSLPresets, RecordsTimersCountersAndControlElements)
{
    const PresetCase cases[] = {
        {"TON,T4:0,0.01,100,0", 'T', 0, "T4[0]", 1000},
        {"TON,T4:1,0.1,100,0", 'T', 1, "T4[1]", 10000},
        {"TON,T4:2,0.001,100,0", 'T', 2, "T4[2]", 100},
        {"TON,T4:5,30,0", 'T', 5, "T4[5]", 3000},
        {"TON,T4:6", 'T', 6, "T4[6]", 0},
        {"CTU,C5:2,10,0", 'C', 2, "C5[2]", 10},
        {"CTD,#C5:07,10", 'C', 7, "C5[7]", 10},
        {"BSL,#B3:1,R6:0,B3:0/0,16", 'R', 0, "R6[0]", 16},
        {"SQO,#N7:0,#N7:10,N7:1,R6:1,4,0", 'R', 1, "R6[1]", 4},
        // The last record of each list is still recorded.
        {"TON,T4:30,0.01,100,0", 'T', 30, "T4[30]", 1000},
        {"CTU,C5:23,10,0", 'C', 23, "C5[23]", 10},
        {"BSL,#B3:1,R6:14,B3:0/0,8", 'R', 14, "R6[14]", 8},
    };
    for (const PresetCase &c : cases) {
        RslPresets presets;
        RegisterRSLPresets(presets, QString::fromLatin1(c.token));
        const auto &list = c.list == 'T' ? presets.TimerT4 : c.list == 'C' ? presets.CounterC5 : presets.ControlR6;
        // Stops before the indexing below could read past the list.
        ASSERT_LT(std::size_t(c.element), list.size()) << c.token;
        EXPECT_EQ(list[std::size_t(c.element)].Name, QString::fromLatin1(c.name)) << c.token;
        EXPECT_EQ(list[std::size_t(c.element)].count, c.count) << c.token;
    }
}

// Tokens are passed over for different reasons: an instruction without a preset, another timer
// file (T10), a preset that is an address and no number, a member or bit instead of the whole
// element, or an element past the list, such as T4:31 where the last index is 30. A CTU without a
// preset leaves no record, unlike the bare TON above.
TEST(RegisterRSLPresets, IgnoresTokensThatNameNoPresetElement)
{
    const char *tokens[] = {"XIC,I:1/0", "MOV,N7:0,N7:1", "TON,T10:0,0.01,100,0", "TON,T4:0,0.01,N7:0,0",
                            "CTU,C5:2",  "TON,T4:0.ACC,0.01,1,0", "TON,T4:0/DN,0.01,1,0", "TON",
                            "TON,T4:31,0.01,100,0", "CTU,C5:24,10,0", "BSL,#B3:1,R6:15,B3:0/0,16",
                            "TON,T4:9999,0.01,1,0", "TON,T4:99999,0.01,1,0"};
    for (const char *token : tokens) {
        RslPresets presets;
        RegisterRSLPresets(presets, QString::fromLatin1(token));
        for (const auto *list : {&presets.TimerT4, &presets.CounterC5, &presets.ControlR6})
            for (const RslPresetRecord &r : *list)
                EXPECT_TRUE(r.Name.isEmpty()) << token;
        // An element number from the text must not resize a list, not even T4:9999.
        EXPECT_EQ(presets.TimerT4.size(), 31u) << token;
        EXPECT_EQ(presets.CounterC5.size(), 24u) << token;
        EXPECT_EQ(presets.ControlR6.size(), 15u) << token;
    }
}

// The accumulator is scaled like the preset: 12 at 1.0 s is 12000, and 2 without a base is 200.
// One that is missing or is an address reads as 0 and leaves the preset standing, whereas an
// address as the preset drops the whole record.
TEST(RegisterRSLPresets, TimersAndCountersRecordTheirAccumulators)
{
    const struct {
        const char *token;
        char list;
        int element;
        int count, acc;
    } cases[] = {
        {"RTO,T4:1,1.0,30,12", 'T', 1, 30000, 12000},
        {"RTO,T4:2,0.01,500,7", 'T', 2, 5000, 70},
        {"TON,T4:5,30,2", 'T', 5, 3000, 200},
        {"TON,T4:6,30", 'T', 6, 3000, 0},
        {"RTO,T4:7,0.01,500,N7:0", 'T', 7, 5000, 0},
        {"CTU,C5:0,10,3", 'C', 0, 10, 3},
        {"CTD,C5:1,5", 'C', 1, 5, 0},
    };
    for (const auto &c : cases) {
        RslPresets presets;
        RegisterRSLPresets(presets, QString::fromLatin1(c.token));
        const auto &list = c.list == 'T' ? presets.TimerT4 : presets.CounterC5;
        EXPECT_EQ(list[std::size_t(c.element)].count, c.count) << c.token;
        EXPECT_EQ(list[std::size_t(c.element)].acc, c.acc) << c.token;
    }
}

TEST(RegisterRSLPresets, TheLastInstructionOnAnElementWins)
{
    RslPresets presets;
    RegisterRSLPresets(presets, QStringLiteral("TON,T4:0,0.01,100,0"));
    RegisterRSLPresets(presets, QStringLiteral("TON,T4:0,0.01,200,0"));
    EXPECT_EQ(presets.TimerT4[0].count, 2000);
}

class MixerImport : public ::testing::Test {
protected:
    // Runs before each test, so every test reads the fixture anew and none sees another's project.
    void SetUp() override { project = ReadRSLText(fixtureText("mixer.RSL"), kModified); }

    // The rung rows of routine name: (number, text, comment).
    std::vector<std::tuple<QString, QString, QString>> rungsOf(const QString &name) const
    {
        std::vector<std::tuple<QString, QString, QString>> rungs;
        bool inside = false;
        for (const ProgRow &row : project.ProgData) {
            // ProgData is one flat list: a row with a routine name opens that routine, and the
            // rung rows after it belong to it until the next name. Asking for SBR10 therefore
            // starts at its row and stops at SBR3. An unknown name gives an empty list.
            if (!row[progfield::RoutName].isEmpty())
                inside = row[progfield::RoutName] == name;
            else if (inside && !row[progfield::RungNumber].isEmpty())
                rungs.emplace_back(row[progfield::RungNumber], row[progfield::RungText], row[progfield::RungComment]);
        }
        return rungs;
    }

    RslProject project;
};

TEST_F(MixerImport, BuildsTheTaskTheProgramAndEveryRoutine)
{
    // The bit file's 65535 is every bit set.
    EXPECT_TRUE(project.problems.isEmpty()) << project.problems.join(u'\n').toStdString();
    ASSERT_EQ(project.TaskData.size(), 3u);
    EXPECT_EQ(project.TaskData[0][taskfield::Name], u"MainTask");
    EXPECT_EQ(project.TaskData[0][taskfield::Type], u"CONTINUOUS");
    EXPECT_EQ(project.TaskData[1][taskfield::ScheduledProgram], u"MainProgram");
    // Row 0 holds the program; the first routine is row 1 and its first rung row 2, which the
    // tests with inline text rely on.
    EXPECT_EQ(project.ProgData[0][progfield::ProgName], u"MainProgram");
    EXPECT_EQ(project.ProgData[0][progfield::MainRoutine], u"LAD2");

    QStringList routines, counts;
    for (const ProgRow &row : project.ProgData)
        if (!row[progfield::RoutName].isEmpty()) {
            routines << row[progfield::RoutName];
            counts << row[progfield::RungCount];
        }
    EXPECT_EQ(routines, (QStringList{"LAD2", "SBR10", "SBR3"}));
    EXPECT_EQ(counts, (QStringList{"4", "1", "1"}));
    // The list closes with a row that has no program, routine or rung number.
    EXPECT_TRUE(project.ProgData.back()[progfield::ProgName].isEmpty() && project.ProgData.back()[progfield::RoutName].isEmpty()
                && project.ProgData.back()[progfield::RungNumber].isEmpty());
    EXPECT_EQ(project.ProjectCreationDate, u"Thu Mar 05 14:07:09 2026");
}

TEST_F(MixerImport, RungTextsNameModuleTagsSymbolsAndWholeRoutineNumbers)
{
    using R = std::tuple<QString, QString, QString>;
    const auto lad2 = rungsOf(QStringLiteral("LAD2"));
    ASSERT_EQ(lad2.size(), 4u);
    // The rung comment holds words that look like addresses and instructions; they must come
    // through unconverted, while I:1/0 in the rung itself becomes its symbol.
    EXPECT_EQ(lad2[0], (R{"0", "XIC(Start_Button)XIO(S:FS)OTE(Local:2:O.Data.3);",
                          "Start the pump from I:1/0 with OSR,B3 and U:3"}));
    // Timers and counters keep their element and preset; the preset in milliseconds.
    EXPECT_EQ(std::get<1>(lad2[1]).toStdString(), "[XIC(B3[0].1),XIC(T4[0].DN)]TON(T4[0],1000,0);");
    // N7[0] has a symbol and is written as Tank_level_; N7[1] has none and keeps its address.
    EXPECT_EQ(std::get<1>(lad2[2]).toStdString(), "MOV(N7[1],Tank_level_)JSR(SBR10);");
    EXPECT_EQ(std::get<1>(lad2[3]).toStdString(), "TON(T4[4],500,0)CTU(C5[3],7,0);");
    const auto sbr10 = rungsOf(QStringLiteral("SBR10"));
    ASSERT_EQ(sbr10.size(), 1u);
    EXPECT_EQ(std::get<1>(sbr10[0]), u"ONS(B3[1].0)OTL(Local:2:O.Data.1);");
    // A rung without instructions is kept as a lone semicolon and counts as one rung.
    EXPECT_EQ(rungsOf(QStringLiteral("SBR3")), (std::vector<R>{{"0", ";", ""}}));
}

TEST_F(MixerImport, DataTablesSymbolsPresetsAndPIDBlocks)
{
    EXPECT_EQ(project.BitB3, (QStringList{"5", "-1"}));
    EXPECT_EQ(project.IntegerN7, (QStringList{"12", "-25536"}));
    EXPECT_EQ(project.FloatF8, (QStringList{"1.5"}));

    // Two symbols make three records, because the symbols of the file start at index 1.
    ASSERT_EQ(project.Symbols.size(), 3u);
    EXPECT_EQ(project.Symbols[1].alias, u"Tank_level_");
    EXPECT_EQ(project.Symbols[1].address, u"N7[0]");
    EXPECT_EQ(project.Symbols[2].alias, u"Start_Button");
    EXPECT_EQ(project.Symbols[2].address, u"Local:1:I.Data.0");

    EXPECT_EQ(project.presets.TimerT4[0].count, 1000);
    EXPECT_EQ(project.presets.TimerT4[4].count, 500);
    EXPECT_EQ(project.presets.CounterC5[3].count, 7);
    EXPECT_EQ(project.presets.TimerT4.size(), 31u);
    EXPECT_EQ(project.presets.CounterC5.size(), 24u);
    // The data files carry the presets as text, one entry for each record of the lists, so T4[4]
    // reads "500".
    const RslDataFiles files = project.dataFiles();
    EXPECT_EQ(files.TimerT4PRE.size(), 31);
    EXPECT_EQ(files.TimerT4PRE[4], u"500");
    EXPECT_EQ(files.CounterC5PRE.size(), 24);
    EXPECT_EQ(files.ControlR6LEN.size(), 15);
    // The word files hold slots 0 to 128 whatever the tables held.
    EXPECT_EQ(files.BinaryB3.size(), kRslTableSlots);
    EXPECT_EQ(files.BinaryB3[1], u"-1");
    // The B3 table held two values; a slot beyond them stays an empty string and does not become
    // "0".
    EXPECT_TRUE(files.BinaryB3[2].isEmpty());
    EXPECT_EQ(files.FloatF8.size(), kRslTableSlots);

    ASSERT_EQ(project.PIDBlocks.size(), 2u);
    EXPECT_EQ(project.PIDBlocks[0][0], 1);
    EXPECT_EQ(project.PIDBlocks[0][1], -1);
    EXPECT_EQ(project.PIDBlocks[0][2], 0);
    EXPECT_EQ(project.PIDBlocks[1][0], 2);
}

TEST(RslImport, ReadsEveryProgramFileWithItsWholeNumber)
{
    // The files run from 2 to 13, so a reader that took one digit would name SBR1 for 10 to 13.
    // The first arg fills %1, the second both places of %2.
    QString text;
    for (int file = 2; file <= 13; ++file)
        text += QStringLiteral("FILE,%1 %2\r\nSOR,0 OTE,B3:0/%2 EOR,0\r\nSOR,1 END,1\r\n")
                    .arg(file == 2 ? QStringLiteral("LAD") : QStringLiteral("SBR"))
                    .arg(file);
    text += QStringLiteral("BTBL\r\nNTBL\r\nFTBL\r\nSYMBOLS\r\n");
    const RslProject project = ReadRSLText(text, kModified);
    QStringList routines;
    for (const ProgRow &row : project.ProgData)
        if (!row[progfield::RoutName].isEmpty())
            routines << row[progfield::RoutName];
    ASSERT_EQ(routines.size(), 12);
    EXPECT_EQ(routines.first(), u"LAD2");
    EXPECT_EQ(routines.last(), u"SBR13");
    EXPECT_TRUE(project.problems.isEmpty());
}

TEST(RslImport, AFileCutShortEndsAtItsEndWithAReport)
{
    const QString text = fixtureText("mixer.RSL");
    // Every prefix of the file: none may hang, and each one cut inside the
    // program part says what it lacked.
    for (qsizetype n = 0; n <= text.size(); ++n) {
        const RslProject project = ReadRSLText(text.left(n), kModified);
        // From the BTBL marker on, the program part is complete and a cut need not be reported.
        // Before it, even the empty text at n = 0 must leave a problem.
        if (n < text.indexOf(QStringLiteral("BTBL"))) {
            EXPECT_FALSE(project.problems.isEmpty()) << n;
        }
    }
    const RslProject cut = ReadRSLText(QStringLiteral("FILE,LAD 2\r\nSOR,0 XIC,I:1/0 OTE,O:2/0"), kModified);
    EXPECT_TRUE(cut.problems.contains(QStringLiteral("Rung 0 of LAD2 has no end marker.")))
        << cut.problems.join(u'\n').toStdString();
    EXPECT_TRUE(cut.problems.contains(QStringLiteral("Routine LAD2 has no end marker.")));
    // The instructions read before the cut are kept and converted, although both the rung and its
    // routine lack their end.
    ASSERT_GE(cut.ProgData.size(), 3u);
    EXPECT_EQ(cut.ProgData[2][progfield::RungText], u"XIC(Local:1:I.Data.0)OTE(Local:2:O.Data.0);");
}

// CR LF, LF alone and CR alone end a line alike.
TEST(RslImport, EveryLineEndReadsAsCrLf)
{
    const QString crlf = fixtureText("mixer.RSL");
    // If the fixture had other line ends, the replacement below would change nothing and the test
    // would compare a text with itself.
    ASSERT_TRUE(crlf.contains(QStringLiteral("\r\n")));
    const RslProject expected = ReadRSLText(crlf, kModified);
    ASSERT_TRUE(expected.problems.isEmpty()) << expected.problems.join(u'\n').toStdString();
    for (const char *end : {"\n", "\r"}) {
        SCOPED_TRACE(end[0] == '\n' ? "LF" : "CR");
        QString text = crlf;
        text.replace(QStringLiteral("\r\n"), QLatin1String(end));
        const RslProject project = ReadRSLText(text, kModified);
        EXPECT_TRUE(project.problems.isEmpty()) << project.problems.join(u'\n').toStdString();
        // Equal sizes are required first, so the loop can index both lists.
        ASSERT_EQ(project.ProgData.size(), expected.ProgData.size());
        for (std::size_t i = 0; i < project.ProgData.size(); ++i)
            EXPECT_EQ(project.ProgData[i], expected.ProgData[i]) << "row " << i;
        EXPECT_EQ(project.IntegerN7, expected.IntegerN7);
        EXPECT_EQ(project.BitB3, expected.BitB3);
        EXPECT_EQ(project.Symbols.size(), expected.Symbols.size());
    }
}

// An operand the import cannot convert keeps its element in the rung, as
// written, and the report names it: dropped, the contact would leave its
// coil always true.
TEST(RslImport, AnOperandThatCannotBeConvertedIsKeptAndTold)
{
    const struct {
        const char *rung, *text, *told;
    } cases[] = {
        {"SOR,0 XIC,N7:#0 OTE,B3:1/2 EOR,0", "XIC(N7:#0)OTE(B3[1].2);",
         "Rung 0 of LAD2: the operand N7:#0 of XIC,N7:#0 could not be converted: its \"#\" stands after the colon, "
         "where it must stand before it. The element is kept as written."},
        {"SOR,1 XIC,B3:0/1.2 OTE,B3:1/3 EOR,1", "XIC(B3:0/1.2)OTE(B3[1].3);",
         "Rung 1 of LAD2: the operand B3:0/1.2 of XIC,B3:0/1.2 could not be converted: its bit \"/\" stands before a "
         "member, where the bit would be lost. The element is kept as written."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rung);
        const RslProject project = ReadRSLText(
            QStringLiteral("FILE,LAD 2\r\n%1\r\nSOR,2 END,2\r\nBTBL\r\nNTBL\r\nFTBL\r\nSYMBOLS\r\n")
                .arg(QLatin1String(c.rung)),
            kModified);
        // The second case has only a rung numbered 1, yet its row is still index 2; the report
        // takes the number from the file. The good operand beside the bad one is converted as
        // usual: B3:1/2 becomes B3[1].2.
        ASSERT_GE(project.ProgData.size(), 3u);
        EXPECT_EQ(project.ProgData[2][progfield::RungText], QLatin1String(c.text));
        EXPECT_EQ(project.problems, QStringList{QLatin1String(c.told)}) << project.problems.join(u'\n').toStdString();
    }
    const RslProject symbols = ReadRSLText(
        QStringLiteral("FILE,LAD 2\r\nSOR,0 END,0\r\nBTBL\r\nNTBL\r\nFTBL\r\nSYMBOLS\r\nN7:#3 Level\r\nDESCRS\r\n"),
        kModified);
    EXPECT_EQ(symbols.problems,
              QStringList{"The address N7:#3 of symbol Level could not be converted: its \"#\" stands after the colon, "
                          "where it must stand before it. The symbol keeps it as written."})
        << symbols.problems.join(u'\n').toStdString();
    ASSERT_EQ(symbols.Symbols.size(), 2u);
    EXPECT_EQ(symbols.Symbols[1].address, u"N7:#3");
}

TEST(RslImport, NumbersBeyondEveryIntegerAreReadWithoutOverflow)
{
    // Table words and PID words are 16-bit registers written unsigned above
    // 32767; a number no 64-bit integer holds must neither be converted nor
    // wrap through one. The highest rung number must not overflow the count.
    const QString text = QStringLiteral(
        "FILE,LAD 2\r\nSOR,2147483647 OTE,B3:0/0 EOR,2147483647\r\nSOR,0 END,0\r\n"
        "BTBL\r\nNTBL\r\n1e19\r\n-1e300\r\n65535\r\n9e18\r\nFTBL\r\nSYMBOLS\r\n"
        "PIDTBL\r\n1e19\r\n-1e19\r\n1e10\r\n65535\r\n70000\r\n-32768\r\n1e300\r\n");
    const RslProject project = ReadRSLText(text, kModified);

    // 65535 is the word -1, written unsigned; the others are no word as
    // written: each is told and read as the value it runs as.
    const QStringList expectedN7{"0", "0", "-1", "0"};
    EXPECT_EQ(project.IntegerN7, expectedN7) << project.IntegerN7.join(u' ').toStdString();
    EXPECT_EQ(project.problems.size(), 3) << project.problems.join(u'\n').toStdString();

    // PID words wrap to 16 bits where table words do not: 70000 - 65536 is 4464, and 10000000000
    // leaves 58368, which is -7168 as a signed word. Numbers beyond 64 bits give 0. None of them
    // adds to the three problems counted above.
    ASSERT_EQ(project.PIDBlocks.size(), 1u);
    const struct {
        std::size_t word;
        std::int16_t value;
    } pid[] = {{0, 0}, {1, 0}, {2, -7168}, {3, -1}, {4, 4464}, {5, -32768}, {6, 0}};
    for (const auto &c : pid)
        EXPECT_EQ(project.PIDBlocks[0][c.word], c.value) << "word " << c.word;

    ASSERT_GE(project.ProgData.size(), 3u);
    EXPECT_EQ(project.ProgData[1][progfield::RoutName], u"LAD2");
    // The count is the highest rung number plus one, not the number of rungs present, so it needs
    // more than a signed 32-bit integer here.
    EXPECT_EQ(project.ProgData[1][progfield::RungCount], u"2147483648");
    EXPECT_EQ(project.ProgData[2][progfield::RungNumber], u"2147483647");
}

// A table value no value of its type as written is told with its data file
// and element, as the project open tells one, and read as the value it runs
// as; the others come over as they stand.
TEST(RslImport, TableValuesTheirTypeCannotHoldAreTold)
{
    const RslProject project = ReadRSLText(fixtureText("table_values.RSL"), kModified);
    EXPECT_EQ(project.BitB3, (QStringList{"0", "-1"}));
    // Out-of-range words become 0 and do not wrap: wrapped, -32769 would be 32767 and 4000040000
    // would be -15296. The fraction 1.5 is rounded to 2, and -12 passes without a report.
    EXPECT_EQ(project.IntegerN7, (QStringList{"-25536", "2", "0", "0", "0", "-12"}));
    EXPECT_EQ(project.FloatF8, (QStringList{"0.0", "0.0", "2.5"}));
    // A word above 32767 was written unsigned: N7 40000 is -25536 without a
    // word, as B3 65535 is -1; beyond 65535 it is no word at all.
    const QStringList told{
        "B3:0: '65536' is out of range: an INT holds -32768 to 32767. It is read as 0.",
        "N7:1: '1.5' has a fraction: an INT holds whole numbers only. It is read as 2.",
        "N7:2: 'abc' is not a number. It is read as 0.",
        "N7:3: '-32769' is out of range: an INT holds -32768 to 32767. It is read as 0.",
        "N7:4: '4000040000' is out of range: an INT holds -32768 to 32767. It is read as 0.",
        "F8:0: 'nan' is not a number. It is read as 0.0.",
        "F8:1: Floating point overflow occurred. It is read as 0.0.",
    };
    // The whole list is compared, so the order counts too: B3, then N7, then F8, each by element.
    EXPECT_EQ(project.problems, told) << project.problems.join(u'\n').toStdString();
}

} // namespace
} // namespace varnholt
