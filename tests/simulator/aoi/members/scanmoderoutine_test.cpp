// New scan-mode routines: where their rows go in ProgData and AOIRouts, the
// flag in AOIDefns, and the refusals that leave every table as it was.

#include "simulator/aoi/members/scanmoderoutine.h"

#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"

#include <gtest/gtest.h>

namespace varnholt::aoi {
namespace {

// The fixture holds one instruction, Mixer, and one program whose routines stand out of name
// order, MainRoutine before AOI_Mixer_Logic. GoogleTest builds a new fixture object for each test,
// so rows added in one test do not reach the next.
class ScanModeRoutineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Execute cells stay blank here, so a "true" found in them later was written by the
        // call under test.
        AOIDefnRow d{};
        d[defnfield::Name] = QStringLiteral("Mixer");
        sim.Types.AOIDefns.push_back(d);
        program(QStringLiteral("MainProgram"), {QStringLiteral("MainRoutine"), QStringLiteral("AOI_Mixer_Logic")});
        sim.ProgData.emplace_back(); // the readers' spare row
        NumberRouts(sim);
        AOIRoutRow other{}, otherRung{}, logic{}, rung{};
        logic[routfield::Owner] = QStringLiteral("Mixer"), logic[routfield::Name] = QStringLiteral("Mixer_Logic");
        rung[routfield::RungText] = QStringLiteral(";"), rung[routfield::RungNumber] = QStringLiteral("0");
        other[routfield::Owner] = QStringLiteral("Pump"), other[routfield::Name] = QStringLiteral("Pump_Logic");
        otherRung[routfield::RungText] = QStringLiteral(";"), otherRung[routfield::RungNumber] = QStringLiteral("0");
        // Each rung row has to follow the row of its routine, because it carries no routine name
        // of its own. Pump's rows come last, so a row added for Mixer lands in the middle of the
        // table, not at its end.
        for (const AOIRoutRow &r : {logic, rung, other, otherRung})
            sim.Types.AOIRouts.push_back(r);
    }
    // Appends one program row, then a routine row and a single rung row for each name, in the
    // order given. It writes at the end of ProgData, so it has to run before the spare row is
    // added.
    void program(const QString &name, const QStringList &routines)
    {
        ProgRow p{};
        p[progfield::ProgName] = name;
        sim.ProgData.push_back(p);
        for (const QString &r : routines) {
            ProgRow row{}, rung{};
            row[progfield::RoutName] = r;
            rung[progfield::RungText] = QStringLiteral(";"), rung[progfield::RungNumber] = QStringLiteral("0");
            sim.ProgData.push_back(row);
            sim.ProgData.push_back(rung);
        }
    }
    // Rung, program and spare rows have an empty RoutName and are skipped, which leaves the
    // routine names in table order.
    QStringList progRoutines() const
    {
        QStringList out;
        for (const ProgRow &r : sim.ProgData)
            if (!r[progfield::RoutName].isEmpty())
                out << r[progfield::RoutName];
        return out;
    }
    QStringList aoiRoutines() const
    {
        QStringList out;
        for (const AOIRoutRow &r : sim.Types.AOIRouts)
            if (!r[routfield::Name].isEmpty())
                out << r[routfield::Name];
        return out;
    }
    ScanModeResult add(const QString &mode, const QString &description = {})
    {
        return AddScanModeRoutine(sim, {QStringLiteral("Mixer"), mode, description});
    }

    Simulator sim;
};

TEST_F(ScanModeRoutineTest, RoutinesGoInNameOrder)
{
    // The modes are added out of name order, so plain appending would fail. Postscan comes last
    // and must land before Prescan: EnableInFalse sorts before it and is passed, and Prescan is
    // the first name that sorts after it.
    ASSERT_TRUE(add(QStringLiteral("EnableInFalse")).created);
    ASSERT_TRUE(add(QStringLiteral("Prescan")).created);
    const ScanModeResult post = add(QStringLiteral("Postscan"));
    ASSERT_TRUE(post.created);
    EXPECT_EQ(post.routine, u"AOI_Mixer_Postscan");
    EXPECT_EQ(aoiRoutines(), (QStringList{"Mixer_EnableInFalse", "Mixer_Logic", "Mixer_Postscan", "Mixer_Prescan",
                                          "Pump_Logic"}));
    // The first routine in table order sorting after the new name decides:
    // MainRoutine comes first, so every AOI_ routine goes before it.
    EXPECT_EQ(progRoutines(), (QStringList{"AOI_Mixer_EnableInFalse", "AOI_Mixer_Postscan", "AOI_Mixer_Prescan",
                                           "MainRoutine", "AOI_Mixer_Logic"}));
    EXPECT_TRUE(ProgRow{} == sim.ProgData.back()) << "the spare row stays last";
    const AOIDefnRow &d = sim.Types.AOIDefns.back();
    EXPECT_EQ(d[defnfield::ExecutePrescan], u"true");
    EXPECT_EQ(d[defnfield::ExecutePostscan], u"true");
    EXPECT_EQ(d[defnfield::ExecuteEnableInFalse], u"true");
    EXPECT_TRUE(sim.FileChgd);
}

TEST_F(ScanModeRoutineTest, RowsHoldOneEmptyLadderRung)
{
    // The description goes in with CR LF line ends, and both tables are expected to hold it with
    // LF alone.
    ASSERT_TRUE(add(QStringLiteral("Prescan"), QStringLiteral("one\r\ntwo\r\nthree")).created);
    std::size_t r = 0;
    for (std::size_t i = 0; i < sim.ProgData.size(); ++i)
        if (sim.ProgData[i][progfield::RoutName] == u"AOI_Mixer_Prescan")
            r = i;
    // Index 0 stands for "not found" in both searches. The assertion ends the test here, before r
    // and r + 1 are used as row indexes.
    ASSERT_NE(r, 0u);
    EXPECT_EQ(sim.ProgData[r][progfield::RoutType], u"RLL");
    EXPECT_EQ(sim.ProgData[r][progfield::RoutDesc], u"one\ntwo\nthree");
    EXPECT_EQ(sim.ProgData[r][progfield::RungCount], u"1");
    EXPECT_EQ(sim.ProgData[r + 1][progfield::RungText], u";");
    EXPECT_EQ(sim.ProgData[r + 1][progfield::RungType], u"N");
    EXPECT_EQ(sim.ProgData[r + 1][progfield::RungNumber], u"0");
    std::size_t h = 0;
    for (std::size_t i = 1; i < sim.Types.AOIRouts.size(); ++i)
        if (sim.Types.AOIRouts[i][routfield::Name] == u"Mixer_Prescan")
            h = i;
    ASSERT_NE(h, 0u);
    EXPECT_EQ(sim.Types.AOIRouts[h][routfield::Type], u"RLL");
    EXPECT_EQ(sim.Types.AOIRouts[h][routfield::RungCount], u"1");
    EXPECT_EQ(sim.Types.AOIRouts[h][routfield::Description], u"one\ntwo\nthree");
    EXPECT_EQ(sim.Types.AOIRouts[h + 1][routfield::RungText], u";");
    EXPECT_EQ(sim.Types.AOIRouts[h + 1][routfield::RungType], u"N");
}

TEST_F(ScanModeRoutineTest, RefusalsChangeNothing)
{
    // Prescan has to exist for the duplicate case to be refused. Postscan stays free, so the two
    // cases that ask for it can be refused just for the wrong instruction name or the lost
    // program.
    ASSERT_TRUE(add(QStringLiteral("Prescan")).created);
    struct Case {
        const char *label;
        ScanModeRequest request;
        bool dropProgram;
        const char *fragment;
    };
    // The case with dropProgram has to stay last, because its change to sim is not undone and
    // would reach any case after it.
    const std::vector<Case> cases{
        {"duplicate", {QStringLiteral("Mixer"), QStringLiteral("Prescan"), {}}, false, "already has a Prescan"},
        {"unknown mode", {QStringLiteral("Mixer"), QStringLiteral("Logic"), {}}, false, "no scan mode"},
        {"unknown instruction", {QStringLiteral("Mixr"), QStringLiteral("Postscan"), {}}, false, "does not exist"},
        {"missing program", {QStringLiteral("Mixer"), QStringLiteral("Postscan"), {}}, true, "was not found"},
    };
    for (const Case &c : cases) {
        if (c.dropProgram)
            sim.ProgData[1][progfield::ProgName] = QStringLiteral("Gone"), sim.Routines.Organizer.CurrentProg = 7;
        // The copies are taken after the program has been renamed, so that edit by the test itself
        // does not count as a change made by the refused call.
        const ProgTable prog = sim.ProgData;
        const AOIRoutTable routs = sim.Types.AOIRouts;
        const AOIDefnTable defns = sim.Types.AOIDefns;
        const ScanModeResult r = AddScanModeRoutine(sim, c.request);
        EXPECT_FALSE(r.created) << c.label;
        EXPECT_TRUE(r.message.contains(QString::fromLatin1(c.fragment))) << c.label << ": " << r.message.toStdString();
        EXPECT_TRUE(prog == sim.ProgData && routs == sim.Types.AOIRouts && defns == sim.Types.AOIDefns) << c.label;
    }
}

} // namespace
} // namespace varnholt::aoi
