#include "simulator/state/organizertree.h"

#include "simulator/state/simulator.h"
#include "tests/simulator/ladder/model/ladderfixture.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>

using namespace varnholt;
using laddertest::ProgBuilder;

namespace {

TaskRow task(const QString &name, const QString &type)
{
    TaskRow row;
    row[taskfield::Name] = name;
    row[taskfield::Type] = type;
    return row;
}

TaskRow scheduled(const QString &program)
{
    TaskRow row;
    row[taskfield::ScheduledProgram] = program;
    return row;
}

// The subtree below the node keyed root, one line per node in shown order:
// depth dots, key, text and picture.
QStringList subtree(const OrganizerTree &tree, const QString &root)
{
    QStringList lines;
    std::function<void(int, int)> walk = [&](int node, int depth) {
        for (int child : tree.children(node)) {
            const OrgNode &n = tree.nodes()[std::size_t(child)];
            lines << QString(depth, u'.') + n.key + u'|' + n.text + u'|' + QString::number(n.image);
            walk(child, depth + 1);
        }
    };
    walk(tree.find(root), 0);
    return lines;
}

struct FillCase {
    const char *name;
    std::function<void(Simulator &, QStringList &trends)> setUp;
    const char *root;
    QStringList expected;
};

void PrintTo(const FillCase &c, std::ostream *os)
{
    *os << c.name;
}

class OrganizerFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(OrganizerFill, KeysTextsAndOrder)
{
    Simulator sim;
    sim.ProjectName = QStringLiteral("Demo");
    sim.ProjFileName = QStringLiteral("Demo.V5X");
    QStringList trends;
    GetParam().setUp(sim, trends);
    OrganizerTree tree;
    tree.LoadTreeView();
    tree.FillTreeView(sim, trends);
    EXPECT_EQ(subtree(tree, QString::fromLatin1(GetParam().root)), GetParam().expected);
    // Whatever the names, every key is used once and every project node is there.
    QSet<QString> keys;
    for (const OrgNode &n : tree.nodes())
        keys.insert(n.key);
    EXPECT_EQ(int(keys.size()), tree.count());
}

// A new project: MainTask schedules MainProgram.
void newProject(Simulator &sim, QStringList &)
{
    sim.TaskData = {task("MainTask", "CONTINUOUS"), scheduled("MainProgram")};
    ProgBuilder(sim).program("MainProgram", "MainRoutine").routine("MainRoutine").rung(";").load();
}

const FillCase kFillCases[] = {
    {"NewProject", newProject, "Tasks",
     {"MainTask|MainTask|4", ".MainProgram\\MainProgram|MainProgram|6",
      "..MainProgram\\MainProgram/Program Tags|Program Tags|7", "..MainProgram\\MainRoutine|MainRoutine|8",
      "Unscheduled Programs/Phases|Unscheduled Programs/Phases|1"}},
    {"TaskTypesAnyCaseAndUnknownType",
     [](Simulator &sim, QStringList &) {
         sim.TaskData = {task("Ev", "event"),      task("Per", "Periodic"), task("Odd", "SOMETIMES"),
                         scheduled("pump"),         task("Cont", "CONTINUOUS"), TaskRow{}};
         ProgBuilder(sim).program("Pump", "Main").routine("Main").rung(";").load();
     },
     "Tasks",
     {"Ev|Ev|3", "Per|Per|5", ".pump\\Pump|Pump|6", "..pump\\Pump/Program Tags|Program Tags|7",
      "..pump\\Main|Main|8", "Cont|Cont|4", "Unscheduled Programs/Phases|Unscheduled Programs/Phases|1"}},
    {"MainRoutineNotFirstAndAoiRoutinesLeftOut",
     [](Simulator &sim, QStringList &) {
         sim.TaskData = {task("T", "CONTINUOUS"), scheduled("P"), TaskRow{}};
         ProgBuilder(sim)
             .program("P", "MAIN")
             .routine("Alpha")
             .rung(";")
             .routine("AOI_Valve_Logic")
             .routine("Main")
             .rung(";")
             .routine("Beta")
             .load();
     },
     "T",
     {"P\\P|P|6", ".P\\P/Program Tags|Program Tags|7", ".P\\Main|Main|8", ".P\\Alpha|Alpha|9", ".P\\Beta|Beta|9"}},
    {"RoutineWithAoiLaterInItsNameListed",
     [](Simulator &sim, QStringList &) {
         sim.TaskData = {task("T", "CONTINUOUS"), scheduled("P"), TaskRow{}};
         ProgBuilder(sim)
             .program("P", "Main")
             .routine("Main")
             .rung(";")
             .routine("Old_AOI_Test")
             .rung(";")
             .routine("AOI_Valve_Prescan")
             .routine("PumpAOI_2")
             .load();
     },
     "T",
     {"P\\P|P|6", ".P\\P/Program Tags|Program Tags|7", ".P\\Main|Main|8", ".P\\Old_AOI_Test|Old_AOI_Test|9",
      ".P\\PumpAOI_2|PumpAOI_2|9"}},
    {"TwoUnscheduledProgramsBothListed",
     [](Simulator &sim, QStringList &) {
         sim.TaskData = {TaskRow{}};
         ProgBuilder(sim).program("A", "RA").routine("RA").rung(";").program("B", "RB").routine("RB").load();
     },
     "Unscheduled Programs/Phases",
     {"Unscheduled Programs/Phases\\A|A|6", ".Unscheduled Programs/Phases\\A/Program Tags|Program Tags|7",
      ".Unscheduled Programs/Phases\\RA|RA|8", "Unscheduled Programs/Phases\\B|B|6",
      ".Unscheduled Programs/Phases\\B/Program Tags|Program Tags|7", ".Unscheduled Programs/Phases\\RB|RB|8"}},
    {"RoutineNamedLikeItsProgram",
     [](Simulator &sim, QStringList &) {
         sim.TaskData = {task("T", "CONTINUOUS"), scheduled("Pump"), TaskRow{}};
         ProgBuilder(sim).program("Pump", "Pump").routine("Pump").rung(";").load();
     },
     "T",
     {"Pump\\Pump|Pump|6", ".Pump\\Pump/Program Tags|Program Tags|7", ".Routine:Pump\\Pump\\Pump|Pump|8"}},
    {"TaskCalledTrends",
     [](Simulator &sim, QStringList &trends) {
         sim.TaskData = {task("Trends", "PERIODIC"), TaskRow{}};
         trends = QStringList{"Flow"};
     },
     "Tasks", {"Task:\\Trends|Trends|5", "Unscheduled Programs/Phases|Unscheduled Programs/Phases|1"}},
    {"DataTypeAndAoiOfOneName",
     [](Simulator &sim, QStringList &) {
         sim.TaskData = {TaskRow{}};
         UDTRow udt;
         udt[udtfield::Name] = QStringLiteral("Valve");
         sim.Types.UDTData.push_back(udt);
         sim.Types.UDTData.push_back(UDTRow{}); // a member row
         AOIDefnRow defn;
         defn[defnfield::Name] = QStringLiteral("Valve");
         sim.Types.AOIDefns.push_back(defn);
     },
     "Data Types",
     {"User-Defined|User-Defined|10", ".Valve|Valve|11", "Strings|Strings|10", "Add-On-Defined|Add-On-Defined|10",
      ".AOIType:\\Valve|Valve|11", "Predefined|Predefined|10", "Module-Defined|Module-Defined|10"}},
    {"AoiScanModeRoutines",
     [](Simulator &sim, QStringList &) {
         sim.TaskData = {TaskRow{}};
         AOIDefnRow full;
         full[defnfield::Name] = QStringLiteral("Full");
         full[defnfield::ExecutePrescan] = QStringLiteral("true");
         full[defnfield::ExecutePostscan] = QStringLiteral("True");
         full[defnfield::ExecuteEnableInFalse] = QStringLiteral("true");
         AOIDefnRow bare;
         bare[defnfield::Name] = QStringLiteral("Bare");
         sim.Types.AOIDefns = {AOIDefnRow{}, full, bare};
         for (const char *r : {"Full_Logic", "Full_Prescan", "Full_Postscan", "Full_EnableInFalse", "Bare_Logic"}) {
             AOIRoutRow row;
             row[routfield::Owner] = QString::fromLatin1(r).section(u'_', 0, 0);
             row[routfield::Name] = QString::fromLatin1(r);
             sim.Types.AOIRouts.push_back(row);
         }
     },
     "Add-On Instructions",
     {"AOIFull|Full|11", ".Full_Parameters and Local Tags|Parameters and Local Tags|7", ".Full Logic|Logic|8",
      ".Full Prescan|Prescan|13", ".Full Postscan|Postscan|17", ".Full EnableInFalse|EnableInFalse|15",
      "AOIBare|Bare|11", ".Bare_Parameters and Local Tags|Parameters and Local Tags|7", ".Bare Logic|Logic|8"}},
    {"TrendsOneNodePerTrendAndRepeatedName",
     [](Simulator &sim, QStringList &trends) {
         sim.TaskData = {TaskRow{}};
         trends = QStringList{"Flow", "Flow", "Flow", "Level", "Flow"};
     },
     "Trends", {"TrendFlow|Flow|19", "TrendLevel|Level|19", "Trend:\\TrendFlow|Flow|19"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, OrganizerFill, ::testing::ValuesIn(kFillCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(OrganizerSkeleton, TwentyTwoNodesInOrderAfterEveryLoad)
{
    OrganizerTree tree;
    tree.LoadTreeView();
    tree.LoadTreeView();
    ASSERT_EQ(tree.count(), 22);
    EXPECT_EQ(tree.nodes()[0].key, u"Controller");
    EXPECT_EQ(tree.nodes()[14].key, u"[1] 5120-IB16");
    EXPECT_EQ(tree.nodes()[17].key, u"[4] 5120-OB16D");
    EXPECT_EQ(tree.nodes()[21].key, u"[8] 5120-OF4");
    EXPECT_EQ(tree.nodes()[21].parent, tree.find(QStringLiteral("5120 Backplane, 5120-A10")));
    for (const OrgNode &n : tree.nodes()) {
        EXPECT_EQ(n.key, n.text);
        EXPECT_TRUE(n.expanded);
        EXPECT_EQ(n.expandedImage, orgimage::FolderOpen);
    }
}

TEST(OrganizerSkeleton, FillNamesTheControllerAndCaption)
{
    Simulator sim;
    sim.ProjectName = QStringLiteral("Demo");
    sim.ProjFileName = QStringLiteral("Demo.V5X");
    QStringList noTrends;
    newProject(sim, noTrends);
    OrganizerTree tree;
    tree.LoadTreeView();
    tree.FillTreeView(sim);
    EXPECT_EQ(tree.nodes()[0].text, u"Controller Demo");
    EXPECT_EQ(tree.nodes()[0].key, u"Controller");
    EXPECT_EQ(tree.caption(), u"  Varnholt  -  Demo in Demo.V5X");
    // Project nodes come after the skeleton, in the order they were added.
    EXPECT_EQ(tree.nodes()[22].key, u"MainTask");
    EXPECT_EQ(tree.find(OrgKind::Routine, QStringLiteral("MainProgram"), QStringLiteral("MainRoutine")),
              tree.find(QStringLiteral("MainProgram\\MainRoutine")));
}

} // namespace
