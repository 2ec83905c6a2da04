// An .RSL project of bit, integer, float, timer, counter and control data
// with rungs using each, opened through the lifecycle into the tag database
// and saved as a project file. The expected values are worked out from the
// translation rules: fixed data file sizes, words above 32767 read signed,
// time bases folded into milliseconds, symbols as aliases.

#include "tests/support/sourcefile.h"
#include "lifecyclefixture.h"

#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/state/progfields.h"

#include <QDir>

#include <functional>
#include <string_view>

namespace varnholt::testing {
namespace {

class RslImport : public LifecycleFixture {
protected:
    void SetUp() override
    {
        LifecycleFixture::SetUp();
        QFile fixture(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
            QStringLiteral("../../../fixtures/rsl/plant.RSL")));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        path = writeProject(QStringLiteral("Plant.RSL"), fixture.readAll());
        sim.Lifecycle.PathToOpen = path;
        ASSERT_TRUE(lifecycle.OpenProject());
        ASSERT_TRUE(dialogs.boxes().isEmpty()) << dialogs.boxes().first().text.toStdString();
    }
    // The value or data type of a MainProgram row at level (0 to 2).
    QString column(int level, const QString &tagPath, const char *what)
    {
        const QString table = QStringLiteral("Table0%1").arg(level);
        const QString pathColumn = level == 0 ? QStringLiteral("Tagname") : QStringLiteral("Col%1").arg(level);
        const auto rows = sim.conn.query(QStringLiteral("SELECT %1%2 AS v FROM %3 WHERE %4 = ? AND ProgName%2 = ?")
                                             .arg(QLatin1String(what))
                                             .arg(level)
                                             .arg(table, pathColumn),
                                         {tagPath, QStringLiteral("MainProgram")});
        return rows && rows.size() == 1 ? rows.rows[0][u"v"] : QStringLiteral("<%1 rows>").arg(rows.size());
    }
    int count(int level, const QString &tagPath)
    {
        const QString table = QStringLiteral("Table0%1").arg(level);
        const QString pathColumn = level == 0 ? QStringLiteral("Tagname") : QStringLiteral("Col%1").arg(level);
        return int(sim.conn.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, pathColumn), {tagPath}).size());
    }
    // Rung rows of the main routine: (text, comment).
    std::vector<std::pair<QString, QString>> mainRungs() const
    {
        std::vector<std::pair<QString, QString>> out;
        bool inside = false;
        for (const ProgRow &row : sim.ProgData) {
            if (!row[progfield::RoutName].isEmpty())
                inside = row[progfield::RoutName] == u"LAD2";
            else if (inside && !row[progfield::RungNumber].isEmpty())
                out.emplace_back(row[progfield::RungText], row[progfield::RungComment]);
        }
        return out;
    }

    QString path;
};

TEST_F(RslImport, TheDataFilesHaveTheirFixedSizesAndTheFilesValues)
{
    const struct {
        const char *tag;
        const char *type;
    } files[] = {{"B3", "INT[128]"},   {"N7", "INT[128]"},     {"F8", "REAL[128]"}, {"T4", "TIMER[30]"},
                 {"C5", "COUNTER[23]"}, {"R6", "CONTROL[14]"}, {"S", "INT[128]"},   {"S24", "INT"}};
    for (const auto &f : files)
        EXPECT_EQ(column(0, QString::fromLatin1(f.tag), "DataType"), QString::fromLatin1(f.type)) << f.tag;
    EXPECT_EQ(count(1, QStringLiteral("B3[127]")), 1);
    EXPECT_EQ(count(1, QStringLiteral("B3[128]")), 0);
    EXPECT_EQ(count(1, QStringLiteral("T4[29]")), 1);
    EXPECT_EQ(count(1, QStringLiteral("T4[30]")), 0);

    const struct {
        int level;
        const char *path;
        const char *value;
    } values[] = {
        // Two words of each table given; the rest of the 128 are 0.
        {1, "N7[0]", "12"},
        {1, "N7[1]", "-7"},
        {1, "N7[2]", "0"},
        {1, "F8[1]", "2.25"},
        {1, "F8[2]", "0"},
        {2, "B3[0].0", "1"},  // 5
        {2, "B3[0].1", "0"},
        {2, "B3[1].0", "1"},  // 65535 is -1: every bit set
        {2, "B3[1].15", "1"},
        {2, "B3[2].0", "0"},
        // TON with the time base 0.01 s, RTO with 1.0 s and an accumulator.
        {2, "T4[0].PRE", "5000"},
        {2, "T4[0].ACC", "0"},
        {2, "T4[1].PRE", "30000"},
        {2, "T4[1].ACC", "12000"},
        {2, "T4[2].PRE", "0"},
        {2, "C5[0].PRE", "10"},
        {2, "C5[0].ACC", "3"},
        {2, "C5[1].PRE", "5"},
        {2, "C5[1].ACC", "0"},
        {2, "R6[0].LEN", "16"},
        {2, "R6[0].POS", "0"},
    };
    for (const auto &v : values)
        EXPECT_EQ(column(v.level, QString::fromLatin1(v.path), "Value"), QString::fromLatin1(v.value)) << v.path;
}

TEST_F(RslImport, RungsNameTagsSymbolsAndWholeTimerAndCounterInstructions)
{
    using R = std::pair<QString, QString>;
    const std::vector<R> expected{
        {"XIC(Start_PB)XIO(B3[1].2)OTE(B3[0].1);", "Seal in the start bit"},
        {"XIC(B3[0].1)TON(T4[0],5000,0);", ""},
        {"XIC(T4[0].DN)RTO(T4[1],30000,12000);", ""},
        {"XIC(Local:1:I.Data.1)CTU(C5[0],10,3);", ""},
        {"XIC(C5[0].DN)CTD(C5[1],5,0);", ""},
        {"BSL(B3[2],R6[0],Local:1:I.Data.2,16);", ""},
        {"MOV(N7[1],Level)ADD(F8[0],F8[1],F8[2]);", ""},
        {"XIC(S:FS)MOV(-25536,N7[2]);", ""},
    };
    const auto rungs = mainRungs();
    ASSERT_EQ(rungs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rungs[i].first.toStdString(), expected[i].first.toStdString()) << "rung " << i;
        EXPECT_EQ(rungs[i].second, expected[i].second) << "rung " << i;
    }
}

TEST_F(RslImport, SymbolsAreSavedAsAliasesWithoutTheScopeMark)
{
    EXPECT_EQ(column(0, QStringLiteral("Level"), "AliasFor"), u"N7[0]");
    ProjectFilesXml xml(sim);
    const QString saved = ladders() + QStringLiteral("/Plant.V5X");
    ASSERT_TRUE(xml.WriteProjectXML(sim, saved).ok);
    const QString text = QString::fromUtf8(FakeProjectFiles::contents(saved));
    EXPECT_TRUE(text.contains(QStringLiteral("Name=\"Start_PB\" TagType=\"Alias\" Radix=\"Decimal\" "
                                             "AliasFor=\"Local:1:I.Data.0\"")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("AliasFor=\"N7[0]\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("(C)")));
}

// The controller header names the controller on every printed listing.
// The project that comes in must not keep the one of the project open
// before it: an .RSL import has no header, New makes none, and a Save As
// names the controller in its file after the project.
class ControllerHeader : public LifecycleFixture {};

TEST_F(ControllerHeader, NamesTheProjectThatCameInNotTheOneBefore)
{
    QFile fixture(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
        QStringLiteral("../../../fixtures/rsl/plant.RSL")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QString rsl = writeProject(QStringLiteral("Plant.RSL"), fixture.readAll());
    const struct {
        const char *how;
        std::function<void()> bringIn;
        const char *name;
    } cases[] = {
        {"an .RSL import",
         [&] {
             sim.Lifecycle.PathToOpen = rsl;
             ASSERT_TRUE(lifecycle.OpenProject());
         },
         "Plant"},
        {"New",
         [&] {
             QString folder = ladders();
             ASSERT_TRUE(lifecycle.FileNewLines(folder, QStringLiteral("Mixer")));
             lifecycle.SetProjName(QStringLiteral("Mixer"));
         },
         "Mixer"},
        {"Save As",
         [&] {
             dialogs.expectSaveFile(ladders() + QStringLiteral("/Pump_1.V5X"));
             ASSERT_TRUE(lifecycle.SaveProjectAs());
         },
         "Pump_1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        // As the read of the last project file left it.
        sim.ProjectName = QStringLiteral("ValvePlant");
        sim.ProjectHeader.Name = QStringLiteral("ValvePlant");
        sim.ProjectHeader.Description = QStringLiteral("The valve plant");
        sim.ProjectHeader.Owner = QStringLiteral("Valve Works, Brenmark Inc.");
        c.bringIn();
        EXPECT_EQ(sim.ProjectHeader.Name, QString::fromLatin1(c.name));
        EXPECT_EQ(sim.ProjectName, QString::fromLatin1(c.name));
        if (c.how != std::string_view("Save As")) {
            EXPECT_EQ(sim.ProjectHeader.Description, QString()) << "the description came from the project before";
            EXPECT_EQ(sim.ProjectHeader.Owner, QString()) << "the tag export would name the project before's owner";
        } else {
            EXPECT_EQ(sim.ProjectHeader.Owner, u"Valve Works, Brenmark Inc.") << "a save keeps the owner read";
        }
    }
}

} // namespace
} // namespace varnholt::testing
