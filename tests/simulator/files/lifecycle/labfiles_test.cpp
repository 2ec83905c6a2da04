// The labs as shipped: every starter has its solution kept apart, both are
// named after the course chapter that teaches what they practise, open in
// the simulator without a word, and carry the I/O panel file that starts
// their world.

#include "tests/support/sourcefile.h"
#include "lifecyclefixture.h"

#include "simulator/files/lifecycle/projectfilesxml.h"

#include "platform/gfx/surface.h"

#include <QDir>
#include <QRegularExpression>

#include <map>

namespace varnholt::testing {
namespace {

QDir labsFolder(const char *side)
{
    return QDir(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../../labs/")
                                                                           + QLatin1String(side)));
}

// The world each lab runs with, by its number in the I/O Worlds menu.
const std::map<QString, int> kLabWorlds{
    {QStringLiteral("FirstRung"), 1}, // section 4-6's own project, on the I/O Rack
    {QStringLiteral("Lab04_1"), 1},  // I/O Rack
    {QStringLiteral("Lab05_1"), 1},  // I/O rack panel
    {QStringLiteral("Lab06_1"), 1},  // I/O rack panel
    {QStringLiteral("Lab07_1"), 1},  // I/O rack panel
    {QStringLiteral("Lab08_1"), 4},  // Warehouse Door
    {QStringLiteral("Lab09_1"), 10}, // Bottle Line
    {QStringLiteral("Lab10_1"), 1},  // I/O Rack: the simulator's own switches and lamps
    {QStringLiteral("Lab11_1"), 9},  // Elevator
    {QStringLiteral("Lab12_1"), 14}, // Valve
    {QStringLiteral("Lab13_1"), 3},  // compressorpair
    {QStringLiteral("Lab14_1"), 12}, // Batch2 Processing
    {QStringLiteral("Lab14_2"), 13}, // AirComp2
    {QStringLiteral("Lab14_3"), 13}, // AirComp2
    {QStringLiteral("Lab15_1"), 1},  // I/O rack panel
    {QStringLiteral("Lab16_1"), 1},  // I/O rack panel
    {QStringLiteral("Lab17_1"), 1},  // I/O rack panel
    {QStringLiteral("Lab18_1"), 1},  // I/O rack panel
    {QStringLiteral("Lab19_1"), 1},  // I/O rack panel: a timer stands in for the axis
};

QStringList labsIn(const QDir &folder)
{
    QStringList names;
    for (const QString &file : folder.entryList({QStringLiteral("*.V5X")}, QDir::Files, QDir::Name))
        names << file.chopped(4);
    return names;
}

TEST(LabFiles, EveryStarterHasItsSolutionAndTheChapterThatTeachesIt)
{
    const QStringList starters = labsIn(labsFolder("student"));
    EXPECT_EQ(starters, labsIn(labsFolder("teacher")));
    QStringList expected;
    for (const auto &[name, world] : kLabWorlds)
        expected << name;
    EXPECT_EQ(starters, expected);
    static const QRegularExpression labName(QStringLiteral("^Lab(\\d\\d)_\\d$"));
    // A section's own project is named by its name; its chapter is the section's.
    const std::map<QString, QString> sectionProjects{{QStringLiteral("FirstRung"), QStringLiteral("04")}};
    for (const QString &lab : starters) {
        const QRegularExpressionMatch m = labName.match(lab);
        const auto own = sectionProjects.find(lab);
        ASSERT_TRUE(m.hasMatch() || own != sectionProjects.end()) << lab.toStdString();
        const QString chapter = m.hasMatch() ? m.captured(1) : own->second;
        const QString bank = QStringLiteral("../../../../quiz/chapters/") + chapter + QStringLiteral("/bank.txt");
        EXPECT_TRUE(testsupport::sourceFile(__FILE__).dir().exists(bank)) << lab.toStdString() << ": no chapter " << chapter.toStdString();
    }
}

TEST(LabFiles, EachPanelFileStartsItsLabsWorld)
{
    for (const char *side : {"student", "teacher"})
        for (const auto &[lab, world] : kLabWorlds) {
            QFile panel(labsFolder(side).filePath(lab + QStringLiteral(".IO")));
            ASSERT_TRUE(panel.open(QIODevice::ReadOnly)) << side << " " << lab.toStdString();
            const QList<QByteArray> lines = panel.readAll().split('\n');
            ASSERT_GE(lines.size(), 137) << side << " " << lab.toStdString();
            // Line 87 of the panel file is the world the project runs with.
            EXPECT_EQ(lines[86].trimmed().toInt(), world) << side << " " << lab.toStdString();
        }
}

// The simulator's own open, with its project reader: a box would fail it.
class LabOpen : public LifecycleFixture {
protected:
    ProjectFilesXml xmlFiles{sim};
    ProjectLifecycle xml{sim, {xmlFiles, controller, view, aliases}};
};

TEST_F(LabOpen, EveryStarterAndSolutionOpensWithItsTagsDescribed)
{
    for (const char *side : {"student", "teacher"})
        for (const QString &lab : labsIn(labsFolder(side))) {
            SCOPED_TRACE(std::string(side) + " " + lab.toStdString());
            QFile file(labsFolder(side).filePath(lab + QStringLiteral(".V5X")));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            sim.Lifecycle.PathToOpen = writeProject(lab + QStringLiteral(".V5X"), file.readAll());
            ASSERT_TRUE(xml.OpenProject());
            EXPECT_EQ(sim.ProjectName, lab);
            EXPECT_EQ(view.opened, u"MainProgram/MainRoutine");
            // Every tag of the lab carries its description for the student.
            const auto rows = sim.conn.query(QStringLiteral(
                "SELECT Tagname, Description0 FROM Table00 WHERE Tagname NOT LIKE 'Local:%' AND Tagname NOT LIKE 'ZZ%'"));
            ASSERT_TRUE(rows) << rows.status.error.toStdString();
            EXPECT_FALSE(rows.rows.empty());
            for (const auto &row : rows.rows)
                EXPECT_FALSE(row[u"Description0"].isEmpty()) << row[u"Tagname"].toStdString();
        }
}

// A rung comment is drawn line by line as its line feeds break it, and a
// line wider than the ladder widens the ladder past the window. So every
// comment line of a lab fits between the rails of the window the simulator
// starts with (1024 px wide: the ladder 680, a comment line 150 less), in the
// ladder's comment font.
TEST_F(LabOpen, EveryRungCommentLineFitsTheLadderOfTheStartWindow)
{
    constexpr int kStartLadWidth = 1024 - 344;
    constexpr int kWidestLine = kStartLadWidth - 150;
    auto measure = platform::Surface::createRecording({10, 10});
    measure->setFontName(QStringLiteral("Arial"));
    measure->setFontSize(9);
    measure->setFontWeight(400);
    for (const char *side : {"student", "teacher"})
        for (const QString &lab : labsIn(labsFolder(side))) {
            SCOPED_TRACE(std::string(side) + " " + lab.toStdString());
            QFile file(labsFolder(side).filePath(lab + QStringLiteral(".V5X")));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            sim.Lifecycle.PathToOpen = writeProject(lab + QStringLiteral(".V5X"), file.readAll());
            ASSERT_TRUE(xml.OpenProject());
            const LadderGrid &lads = sim.Routines.LADS;
            int comments = 0;
            for (int p = 1; p <= lads.programCount(); ++p)
                for (int r = 1; r <= lads.routineCount(p); ++r)
                    for (int g = 0; g < lads.rungCount(p, r); ++g)
                        for (const QString &raw : lads.cell(p, r, g, 0).split(u'\n', Qt::SkipEmptyParts)) {
                            const QString line = raw.trimmed();
                            ++comments;
                            EXPECT_LE(int(std::lround(measure->TextWidth(line))), kWidestLine)
                                << "program " << p << " routine " << r << " rung " << g << ": "
                                << line.toStdString();
                        }
            EXPECT_GT(comments, 0) << "the lab's rungs say what they do";
        }
}

} // namespace
} // namespace varnholt::testing
