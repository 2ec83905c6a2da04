// An instruction's routines placed in a program of ProgData, taken out of
// it, and the lines of its palette picture.

#include "simulator/files/import/placement.h"

#include "simulator/aoi/newaoi.h"

#include "importfixture.h"
#include "platform/images/images.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace importtest;

namespace {

// The import's routine table with Mix's Logic (3 rungs) and Prescan (1).
AOIRoutTable mixRoutines()
{
    // The table begins with a spare row 0, so Logic's own row is 1, its rungs are 2 to 4,
    // Prescan's row is 5 and its rung 6. The tests below rely on these positions.
    TypeTables t;
    AOI a;
    a.name = u"Mix"_qs;
    a.routs = {Rout{u"Logic"_qs, {u"A();"_qs, u"B();"_qs, u"C();"_qs}, u"Main"_qs}, Rout{u"Prescan"_qs, {u"P();"_qs}}};
    addAOI(t, Side::Import, a);
    return t.AOIImpRouts;
}

// Each entry pairs a routine's row in the import table with the name it takes in the program. Row
// 5 follows from Logic's row 1 and its three rungs, so a change to mixRoutines has to be matched
// here.
const std::vector<RoutineToPlace> kBoth{{1, u"AOI_Mix_Logic"_qs}, {5, u"AOI_Mix_Prescan"_qs}};

} // namespace

TEST(PlaceAOIRoutines, AsOneRunBeforeTheFirstLaterName)
{
    struct Case {
        const char *name;
        std::vector<std::pair<QString, QStringList>> programs;
        QString program;
        QStringList expected;
    };
    // The key "AOI_Mix" decides the place, with letter case ignored: Alpha stays ahead of it,
    // although a plain ASCII comparison puts "AO" before "Al". A routine already named
    // AOI_Mix_Logic sorts after the shorter key, so the new run lands before it and the name then
    // stands twice.
    const std::vector<Case> cases = {
        {"between Alpha and Zeta", {{u"Main"_qs, {u"Alpha"_qs, u"Zeta"_qs}}}, u"Main"_qs,
         {u"Main/Alpha"_qs, u"Main/AOI_Mix_Logic"_qs, u"Main/AOI_Mix_Prescan"_qs, u"Main/Zeta"_qs}},
        {"all names before the key, before the next program", {{u"Main"_qs, {u"AA"_qs}}, {u"Next"_qs, {u"Zed"_qs}}},
         u"Main"_qs, {u"Main/AA"_qs, u"Main/AOI_Mix_Logic"_qs, u"Main/AOI_Mix_Prescan"_qs, u"Next/Zed"_qs}},
        {"the last program, before the final empty record", {{u"First"_qs, {}}, {u"Main"_qs, {u"AA"_qs}}}, u"Main"_qs,
         {u"Main/AA"_qs, u"Main/AOI_Mix_Logic"_qs, u"Main/AOI_Mix_Prescan"_qs}},
        {"program found in another letter case", {{u"Main"_qs, {u"Zeta"_qs}}}, u"MAIN"_qs,
         {u"Main/AOI_Mix_Logic"_qs, u"Main/AOI_Mix_Prescan"_qs, u"Main/Zeta"_qs}},
        {"before the instruction's older routines", {{u"Main"_qs, {u"AOI_Mix_Logic"_qs}}}, u"Main"_qs,
         {u"Main/AOI_Mix_Logic"_qs, u"Main/AOI_Mix_Prescan"_qs, u"Main/AOI_Mix_Logic"_qs}},
    };
    const AOIRoutTable routs = mixRoutines();
    for (const Case &c : cases) {
        ProgTable table = programs(c.programs);
        const std::size_t before = table.size();
        EXPECT_EQ(PlaceAOIRoutines(table, c.program, u"AOI_Mix"_qs, routs, kBoth), std::optional<int>(2)) << c.name;
        EXPECT_EQ(progRoutines(table), c.expected) << c.name;
        // Two routine rows and their 3 + 1 rungs make six new rows.
        EXPECT_EQ(table.size(), before + 6) << c.name;
        EXPECT_TRUE(table.back() == ProgRow{}) << c.name << ": the final empty record stays last";
    }
}

TEST(PlaceAOIRoutines, RecordsTheirFieldsAndAMissingProgramWritesNothing)
{
    using namespace progfield;
    const AOIRoutTable routs = mixRoutines();
    ProgTable table = programs({{u"Main"_qs, {}}});
    ASSERT_EQ(PlaceAOIRoutines(table, u"Main"_qs, u"AOI_Mix"_qs, routs, kBoth), std::optional<int>(2));
    const QStringList rows = dumpTable(u"ProgData"_qs, table);
    // Eight rows: the program's, the six placed and the final empty one. Rung numbers start again
    // at 0 in Prescan, and the imported names Mix_Logic and Mix_Prescan are replaced by those of
    // kBoth.
    EXPECT_EQ(rows, (QStringList{u"ProgData (8 rows)"_qs, u"0: 0=Main | 3=<none>"_qs,
                                 u"1: 8=Main | 10=AOI_Mix_Logic | 11=RLL | 17=3"_qs, u"2: 1=A(); | 12=N | 13=0"_qs,
                                 u"3: 1=B(); | 12=N | 13=1"_qs, u"4: 1=C(); | 12=N | 13=2"_qs,
                                 u"5: 10=AOI_Mix_Prescan | 11=RLL | 17=1"_qs, u"6: 1=P(); | 12=N | 13=0"_qs,
                                 u"7: "_qs}));

    ProgTable none = programs({{u"Main"_qs, {u"Alpha"_qs}}});
    // A copy of the whole table, to show that neither an unknown program nor an empty program name
    // changes any field before the call gives up.
    const ProgTable before = none;
    EXPECT_EQ(PlaceAOIRoutines(none, u"Other"_qs, u"AOI_Mix"_qs, routs, kBoth), std::nullopt);
    EXPECT_EQ(PlaceAOIRoutines(none, QString(), u"AOI_Mix"_qs, routs, kBoth), std::nullopt);
    EXPECT_EQ(none, before);
}

// A rung comment of an imported routine goes with its rung, so the ladder
// shows it; the routine's own row holds none.
TEST(PlaceAOIRoutines, RungCommentsGoWithTheirRungs)
{
    AOIRoutTable routs = mixRoutines();
    // Pins the row position first: if the layout of mixRoutines changed, the test stops here
    // instead of putting the comment on some other row.
    ASSERT_EQ(routs[3][routfield::RungText], u"B();");
    routs[3][routfield::RungComment] = u"mix the second part"_qs;
    // Set on Logic's own row, where it must be dropped: that row prints below without this text.
    routs[1][routfield::RungComment] = u"not a rung"_qs;
    ProgTable table = programs({{u"Main"_qs, {}}});
    ASSERT_EQ(PlaceAOIRoutines(table, u"Main"_qs, u"AOI_Mix"_qs, routs, kBoth), std::optional<int>(2));
    const QStringList rows = dumpTable(u"ProgData"_qs, table);
    // The dump begins with its title line, so rows[2] is table row 1 and rows[4] is table row 3,
    // the rung B().
    ASSERT_GE(rows.size(), 5);
    EXPECT_EQ(rows[2], u"1: 8=Main | 10=AOI_Mix_Logic | 11=RLL | 17=3");
    EXPECT_EQ(rows[4], u"3: 1=B(); | 9=mix the second part | 12=N | 13=1");
}

TEST(RemoveProgRoutines, TheNamedRoutinesOfEveryProgramWithTheirRungs)
{
    ProgTable table = programs({{u"Main"_qs, {u"AOI_Mix_Logic"_qs, u"Keep"_qs, u"aoi_mix_prescan"_qs}},
                                {u"Other"_qs, {u"AOI_Mix_Logic"_qs}}});
    // The count covers routines, not rows, over both programs: two in Main, one of them in another
    // letter case, and one in Other. The empty name in the list must not match the program and
    // rung rows, whose routine name is blank.
    EXPECT_EQ(removeProgRoutines(table, {u"AOI_Mix_Logic"_qs, u"AOI_Mix_Prescan"_qs, QString()}), 3);
    EXPECT_EQ(progRoutines(table), QStringList{u"Main/Keep"_qs});
    EXPECT_EQ(table.size(), 5u); // two program records, Keep and its rung, the final empty record
    EXPECT_TRUE(table.back() == ProgRow{});
    EXPECT_EQ(removeProgRoutines(table, {QString()}), 0);
}

TEST(AOIButtonPictures, TheFifthCharacterStandsOnBothLines)
{
    // The first line takes up to five characters, and a longer name starts its second line at the
    // fifth again, so Sample gives "Sampl" and "le". Exactly five characters leave the second line
    // empty.
    EXPECT_EQ(aoiButtonLines(u"Sample"_qs), (AOIButtonLines{u"Sampl"_qs, u"le"_qs}));
    EXPECT_EQ(aoiButtonLines(u"Timer1"_qs), (AOIButtonLines{u"Timer"_qs, u"r1"_qs}));
    EXPECT_EQ(aoiButtonLines(u"ABCDE"_qs), (AOIButtonLines{u"ABCDE"_qs, QString()}));
    EXPECT_EQ(aoiButtonLines(u"Ab"_qs), (AOIButtonLines{u"Ab"_qs, QString()}));

    // The palette draws the lines it is given; an import's picture of Sample
    // is not the project reader's ("Sampl" and "e").
    const AOIButtonLines lines = aoiButtonLines(u"Sample"_qs);
    const QImage imported = platform::images::addOnGlyph(lines.first, lines.second);
    EXPECT_NE(imported, platform::images::addOnGlyph(u"Sample"_qs));
    EXPECT_EQ(platform::images::addOnGlyph(u"Sampl"_qs, u"e"_qs), platform::images::addOnGlyph(u"Sample"_qs));
    // Leaves a picture four times the size in the working folder for a look by eye; the test fails
    // if it cannot be written there.
    ASSERT_TRUE(imported.scaled(imported.size() * 4).save(QDir::current().filePath(u"import-palette-sample.png"_qs)));
}

TEST(PlaceAOIRoutineRuns, EachRunPlacedAmongTheRoutinesPlacedBeforeIt)
{
    // The one rebuild gives what placing the runs one by one with the New
    // Add-On Instruction's place gives, names that begin others included.
    const AOIRoutTable routs = mixRoutines();
    // All runs borrow Mix's two routines, rows 1 and 5, and differ only in their key and names, so
    // a difference between the tables can come only from the placing.
    auto runOf = [](const QString &aoi) {
        return RoutineRun{u"AOI_"_qs + aoi, {{1, u"AOI_"_qs + aoi + u"_Logic"_qs}, {5, u"AOI_"_qs + aoi + u"_Prescan"_qs}}};
    };
    // AOI_A begins AOI_A_B, so both orders of that pair are tried; "mix" and "MIX" give keys that
    // differ only in letter case.
    const std::vector<std::vector<QString>> orders = {
        {u"Zed"_qs, u"Alpha"_qs}, {u"A"_qs, u"A_B"_qs}, {u"A_B"_qs, u"A"_qs}, {u"mix"_qs, u"MIX"_qs, u"Lamp"_qs}};
    for (const auto &order : orders) {
        ProgTable table = programs({{u"Main"_qs, {u"AA"_qs, u"AOI_A_A"_qs, u"MainRoutine"_qs}}, {u"Other"_qs, {u"X"_qs}}});
        ProgTable oneByOne = table;
        std::vector<RoutineRun> runs;
        for (const QString &aoi : order) {
            runs.push_back(runOf(aoi));
            // Looked up anew for each run, because the runs inserted before it have shifted the
            // rows and may themselves be the neighbours that decide the place.
            const std::optional<std::size_t> at = AOIRoutinePlace(oneByOne, u"Main"_qs, runs.back().key);
            ASSERT_TRUE(at);
            ProgTable one = programs({{u"Main"_qs, {}}});
            ASSERT_TRUE(PlaceAOIRoutines(one, u"Main"_qs, runs.back().key, routs, runs.back().routines));
            // The run is built in a scratch program first. Leaving out that table's program row
            // and final empty row gives just the routines and rungs to insert.
            oneByOne.insert(oneByOne.begin() + std::ptrdiff_t(*at), one.begin() + 1, one.end() - 1);
        }
        // The program is asked for as "main" and found as Main. Each run brings two routines, so
        // three runs count 6.
        EXPECT_EQ(PlaceAOIRoutineRuns(table, u"main"_qs, routs, runs), std::optional<int>(int(2 * order.size())));
        EXPECT_EQ(progRoutines(table), progRoutines(oneByOne)) << order.front().toStdString();
        EXPECT_TRUE(table == oneByOne) << order.front().toStdString();
    }
}
