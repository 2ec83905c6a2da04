/*
 * Checks how a new instruction enters a project: the typed name and revision are filtered and
 * validated, a place is found for its Logic routine among the program rows, and one call then adds
 * the definition, parameters and routine. The creating tests fill a Simulator through programs(),
 * pass a form and a Recorder's hooks to CreateNewAOI, and then read the tables, the open routine
 * and the recorded calls. The program rows must stand before that call, since without a program it
 * refuses and leaves the type tables unchanged. The stamp tests at the end change environment
 * variables of the whole process.
 */
#include "simulator/aoi/newaoi.h"
#include "simulator/aoi/defapply.h"

#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace varnholt;

namespace {

// The .123 differs from the .266 that AOIStampDate writes, so a creation that made its own stamp,
// instead of storing the text it is handed, would fail the comparison.
const QString kDate = QStringLiteral("2026-12-18T08:05:09.123Z");
const QString kAuthor = QStringLiteral("LAB\\student");

// ProgData of the programs given, each with its routines (one rung each),
// and the spare row at the end; the routine tables numbered from it.
void programs(Simulator &sim, const std::vector<std::pair<const char *, QStringList>> &progs)
{
    using namespace progfield;
    sim.ProgData.clear();
    for (const auto &[name, routines] : progs) {
        ProgRow p{};
        p[ProgName] = QString::fromLatin1(name);
        // The first routine listed becomes the main one, even where the list starts with an AOI_
        // routine; a program without routines gets a placeholder text instead of an empty field.
        p[MainRoutine] = routines.isEmpty() ? u"<none>"_qs : routines.front();
        sim.ProgData.push_back(p);
        // A routine takes two rows, its own and one rung row. A program with three routines
        // therefore fills 7 rows: itself at 0, routines at 1, 3 and 5, rungs at 2, 4 and 6. The
        // row numbers the tests expect are counted this way, so another row here shifts them all.
        for (const QString &r : routines) {
            ProgRow routine{};
            routine[RoutName] = r;
            routine[RoutType] = QStringLiteral("RLL");
            routine[RungCount] = QStringLiteral("1");
            sim.ProgData.push_back(routine);
            ProgRow rung{};
            rung[RungText] = u"NOP();"_qs;
            rung[RungType] = QStringLiteral("N");
            rung[RungNumber] = QStringLiteral("0");
            sim.ProgData.push_back(rung);
        }
    }
    sim.ProgData.push_back(ProgRow{});
    // Numbering reads the finished table, so it has to come after the last row is pushed.
    NumberRouts(sim);
}

// Program, rung and spare rows leave RoutName empty, so the filter yields just the routines, in
// table order.
QStringList routineNames(const Simulator &sim)
{
    QStringList names;
    for (const ProgRow &r : sim.ProgData)
        if (!r[progfield::RoutName].isEmpty())
            names << r[progfield::RoutName];
    return names;
}

// Adds the definition row alone, without parameters or a routine. The parameter and routine tables
// thus hold just what a creation puts there, which the size checks rely on.
void addDefinition(Simulator &sim, const char *name)
{
    AOIDefnRow d{};
    d[defnfield::Name] = QString::fromLatin1(name);
    sim.Types.AOIDefns.appendRows({d});
}

// The other boxes keep the form's defaults, and by default both the routine and the definition are
// opened, as the creation of Second shows.
NewAOIForm named(const char *name)
{
    NewAOIForm f;
    f.name = QString::fromLatin1(name);
    return f;
}

// The hooks capture the Recorder's address, so it must outlive every call that is given them.
// Counts add up over several creations made with the same Recorder.
struct Recorder {
    int refreshes = 0;
    int opens = 0;
    std::vector<std::pair<QString, bool>> definitions;
    NewAOIHooks hooks()
    {
        return {[this] { ++refreshes; }, [this] { ++opens; },
                [this](const QString &name, bool show) { definitions.emplace_back(name, show); }};
    }
};

TEST(NewAOIName, TheDialogsRulesInTheirOrder)
{
    Simulator sim;
    addDefinition(sim, "Valve");
    UDTRow udt{};
    udt[udtfield::Name] = QStringLiteral("Recipe");
    sim.Types.UDTData.push_back(udt);
    const QString first = QStringLiteral("Failed to create the instruction.\r\nName is invalid.");
    const QString characters = QStringLiteral("Error in member. Name is invalid. Only letters, numbers, and underscores.");
    const QString ending = QStringLiteral("Unable to modify data type. Name is invalid. Can't end with an underscore.");
    const QString doubled =
        QStringLiteral("Unable to modify data type. Name is invalid. Can't have 2 consecutive underscores.");
    // The message quotes the name as typed, not as stored: VALVE is refused because of Valve, and
    // recipe because of the data type Recipe. Instructions and data types share one set of names,
    // compared without regard to case.
    auto unique = [](const char *n) {
        return QStringLiteral("Failed to create instruction %1.\r\nThe name must be a unique instruction or data "
                              "type name.")
            .arg(QString::fromLatin1(n));
    };
    // An empty expected text means the name is accepted. Blanks around a name do not count, so
    // three blanks are the same as no name. A leading digit gets the general message, while a
    // hyphen further on gets the one about characters. The last two names are 40 and 41 characters
    // long, either side of the limit.
    const struct {
        const char *name;
        QString expected;
    } cases[] = {
        {"  Motor_1  ", QString()},
        {"_Pump", QString()},
        {"", first},
        {"   ", first},
        {"1Pump", first},
        {"Pump-1", characters},
        {"Pump_", ending},
        {"Pu__mp", doubled},
        {"VALVE", unique("VALVE")},
        {"recipe", unique("recipe")},
        {"A234567890123456789012345678901234567890", QString()},
        {"A2345678901234567890123456789012345678901",
         QStringLiteral("Failed to create the instruction.\r\nName is invalid. 40 characters max.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NewAOINameProblem(QString::fromLatin1(c.name), sim.Types), c.expected);
    }
}

TEST(NewAOIBoxes, KeysAndRevisions)
{
    // Keys are filtered one at a time: the hyphen and the blank each turn into an underscore,
    // while a key without a result, such as Return, adds nothing.
    QString typed;
    for (QChar c : u"Pump-1 x"_qs)
        if (const auto kept = newAOINameKey(c))
            typed += *kept;
    EXPECT_EQ(typed, u"Pump_1_x"_qs);
    EXPECT_FALSE(newAOINameKey(u'\r'));
    EXPECT_EQ(newAOINameKey(u'\b'), QChar(u'\b'));
    EXPECT_TRUE(revisionKeyPasses(u'7'));
    EXPECT_TRUE(revisionKeyPasses(u'\b'));
    EXPECT_FALSE(revisionKeyPasses(u'-'));
    EXPECT_FALSE(revisionKeyPasses(u'.'));

    // A step reads the text as a number, moves it and keeps it within 0 to 32767. Empty text
    // counts as 0, and 007 becomes 8 without its zeros. 99999 is first cut to 32767, so one step
    // down gives 32766 and not 99998.
    const struct {
        const char *text;
        int step;
        const char *expected;
    } steps[] = {{"1", 1, "2"},         {"32766", 1, "32767"}, {"32767", 1, "32767"}, {"0", -1, "0"},
                 {"1", -1, "0"},        {"007", 1, "8"},       {"", 1, "1"},          {"", -1, "0"},
                 {"99999", -1, "32766"}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(revisionStepped(QString::fromLatin1(s.text), s.step), QString::fromLatin1(s.expected));
    }
    EXPECT_EQ(revisionNumber(u""_qs), 0);
    EXPECT_EQ(revisionNumber(u"40000"_qs), kMaxAOIRevision);
    // A text of 24 digits fits no built-in integer type, yet it must end at the maximum and not
    // fall back to 0 as unreadable text would.
    EXPECT_EQ(revisionNumber(u"123456789012345678901234"_qs), kMaxAOIRevision);
}

TEST(NewAOIPlace, RoutineRecordsStandInNameOrderInTheirProgram)
{
    Simulator sim;
    programs(sim, {{"MainProgram", {u"AOI_A_Logic"_qs, u"MainRoutine"_qs, u"Sub1"_qs}},
                   {"Other", {u"AOI_A_Logic"_qs, u"AOI_C_Logic"_qs}}});
    // Before MainRoutine: after AOI_A_Logic's rung row.
    EXPECT_EQ(AOIRoutinePlace(sim.ProgData, u"MainProgram"_qs, u"AOI_B_Logic"_qs), std::optional<std::size_t>(3));
    EXPECT_EQ(AOIRoutinePlace(sim.ProgData, u"mainprogram"_qs, u"AOI_b_Logic"_qs), std::optional<std::size_t>(3));
    // After the block's last row, before the next program.
    EXPECT_EQ(AOIRoutinePlace(sim.ProgData, u"MainProgram"_qs, u"Zed"_qs), std::optional<std::size_t>(7));
    // The last program: after AOI_C_Logic's rung row, before the spare row.
    EXPECT_EQ(AOIRoutinePlace(sim.ProgData, u"Other"_qs, u"AOI_D_Logic"_qs), std::optional<std::size_t>(12));
    // Asking for a place inserts nothing: the table still has 7 rows for MainProgram, 5 for Other
    // and the spare one.
    EXPECT_EQ(sim.ProgData.size(), 13u);
    EXPECT_EQ(AOIRoutinePlace(sim.ProgData, u"Missing"_qs, u"AOI_D_Logic"_qs), std::nullopt);
}

TEST(NewAOICreate, AddsEveryRecordAndOpensAsAsked)
{
    Simulator sim;
    programs(sim, {{"MainProgram", {u"AOI_A_Logic"_qs, u"MainRoutine"_qs, u"Sub1"_qs}}});
    addDefinition(sim, "A");
    // Taken before the creation, because adding the routine renumbers the tables.
    const int maxRoutines = sim.Routines.MaxRoutNo;
    // The blanks are there to be trimmed; the stored name, the owner fields and the routine name
    // all use plain B.
    NewAOIForm form = named("  B  ");
    form.description = QStringLiteral("line one\r\nline two");
    form.revisionNote = QStringLiteral("note\r\nkept");
    form.major = QStringLiteral("2");
    form.minor = QStringLiteral("15");
    form.extension = QStringLiteral("beta");
    form.vendor = QStringLiteral("Brenmark");
    Recorder rec;
    const NewAOIOutcome made = CreateNewAOI(sim, form, kDate, kAuthor, rec.hooks());
    ASSERT_TRUE(made.created) << made.message.toStdString();
    // Row 0 of the definitions is no instruction, so A stands at 1 and B follows at 2.
    EXPECT_EQ(made.AOIIndex, 2u);

    const AOIDefnRow &d = sim.Types.AOIDefns[2];
    EXPECT_EQ(d[defnfield::Name], u"B"_qs);
    EXPECT_EQ(d[defnfield::Revision], u"2.15"_qs);
    EXPECT_EQ(d[defnfield::RevisionExtension], u"beta"_qs);
    EXPECT_EQ(d[defnfield::Vendor], u"Brenmark"_qs);
    EXPECT_EQ(d[defnfield::CreatedDate], kDate);
    EXPECT_EQ(d[defnfield::EditedDate], kDate);
    EXPECT_EQ(d[defnfield::CreatedBy], kAuthor);
    EXPECT_EQ(d[defnfield::EditedBy], kAuthor);
    // Line ends in the description are reduced to a bare line feed, while the revision note keeps
    // its carriage return.
    EXPECT_EQ(d[defnfield::Description], u"line one\nline two"_qs);
    EXPECT_EQ(d[defnfield::RevisionNote], u"note\r\nkept"_qs);
    // Joining the fields checks them in one go: the result is empty only if each of them is.
    EXPECT_EQ(d[defnfield::Use] + d[defnfield::ExecutePrescan] + d[defnfield::ExecutePostscan] + d[defnfield::ExecuteEnableInFalse] + d[defnfield::SoftwareRevision] + d[defnfield::HelpText], QString());
    // EnableIn and EnableOut: the size the quick view shows before any Apply.
    EXPECT_EQ(d[defnfield::ByteSize], u"4"_qs);

    const AOIRoutTable &r = sim.Types.AOIRouts;
    // Rows 1 and 2 are B's routine and its rung, between the unused row 0 and the spare row at the
    // end.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[1][routfield::Owner] + u'|' + r[1][routfield::Name] + u'|' + r[1][routfield::Type] + u'|' + r[1][routfield::RungCount], u"B|B_Logic|RLL|1"_qs);
    EXPECT_EQ(r[2][routfield::RungText] + u'|' + r[2][routfield::RungType] + u'|' + r[2][routfield::RungNumber], u";|N|0"_qs);
    const AOIParTable &p = sim.Types.AOIPars;
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[1][parfield::Name] + u'|' + p[1][parfield::DataType] + u'|' + p[1][parfield::Usage] + u'|' + p[1][parfield::Value] + u'|' + p[1][parfield::Required] + u'|' + p[1][parfield::Visible],
              u"EnableIn|BOOL|Input|1|false|false"_qs);
    EXPECT_EQ(p[2][parfield::Name] + u'|' + p[2][parfield::Usage] + u'|' + p[2][parfield::Value] + u'|' + p[2][parfield::Description],
              u"EnableOut|Output|0|Enable Output - System Defined Parameter"_qs);
    EXPECT_EQ(sim.Types.AOIDefns.shapeFault(), QString());
    EXPECT_EQ(sim.Types.AOIPars.shapeFault(), QString());
    EXPECT_EQ(sim.Types.AOIRouts.shapeFault(), QString());

    EXPECT_EQ(routineNames(sim), (QStringList{u"AOI_A_Logic"_qs, u"AOI_B_Logic"_qs, u"MainRoutine"_qs, u"Sub1"_qs}));
    // AOI_B_Logic went in at row 3, before MainRoutine, so its rung is row 4.
    const ProgRow &rung = sim.ProgData[4];
    EXPECT_EQ(rung[progfield::RungText] + u'|' + rung[progfield::RungType] + u'|' + rung[progfield::RungNumber],
              u";|N|0"_qs);
    EXPECT_EQ(sim.ProgData[3][progfield::RoutType], u"RLL"_qs);
    EXPECT_EQ(sim.ProgData[3][progfield::RungCount], u"1"_qs);
    EXPECT_GE(sim.Routines.MaxRoutNo, maxRoutines + 1);

    EXPECT_EQ(rec.refreshes, 1);
    EXPECT_EQ(rec.opens, 1);
    EXPECT_EQ(sim.Routines.Organizer.LatestRout, u"AOI_B_Logic"_qs);
    // The routine number is translated back to a name, since inserting a routine in the middle
    // shifts the numbers of those after it.
    EXPECT_EQ(RoutName4No(sim, sim.Routines.Organizer.CurrentProg, sim.Routines.RoutNo), u"AOI_B_Logic"_qs);
    // The element grid holds the routine under its number: its empty rung
    // and its end rung, where the routine after it held three before.
    EXPECT_EQ(sim.Routines.LADS.rungCount(1, sim.Routines.RoutNo), 2);
    EXPECT_EQ(sim.Routines.LADS.routineCount(1), 4);
    ASSERT_EQ(rec.definitions.size(), 1u);
    EXPECT_EQ(rec.definitions[0], std::make_pair(u"B"_qs, true));
    EXPECT_TRUE(sim.FileChgd);
}

TEST(NewAOICreate, DefinitionsStandInCharacterOrder)
{
    Simulator sim;
    programs(sim, {{"MainProgram", {u"MainRoutine"_qs}}});
    addDefinition(sim, "alpha");
    addDefinition(sim, "Beta");
    Recorder rec;
    const NewAOIOutcome made = CreateNewAOI(sim, named("Gamma"), kDate, kAuthor, rec.hooks());
    ASSERT_TRUE(made.created);
    EXPECT_EQ(made.AOIIndex, 2u);
    QStringList order;
    for (std::size_t i = 1; i < sim.Types.AOIDefns.dataEnd(); ++i)
        order << sim.Types.AOIDefns[i][defnfield::Name];
    // Capitals sort before small letters, so alpha moves behind Gamma although it was appended
    // first. The reported index 2 is Gamma's place after that sorting.
    EXPECT_EQ(order, (QStringList{u"Beta"_qs, u"Gamma"_qs, u"alpha"_qs}));
}

TEST(NewAOICreate, TwoInARowKeepTheirRowsAndClearedBoxesOpenNothing)
{
    Simulator sim;
    programs(sim, {{"MainProgram", {u"MainRoutine"_qs}}});
    Recorder rec;
    NewAOIForm quiet = named("First");
    quiet.openRoutine = false;
    quiet.openDefinition = false;
    ASSERT_TRUE(CreateNewAOI(sim, quiet, kDate, kAuthor, rec.hooks()).created);
    ASSERT_TRUE(CreateNewAOI(sim, named("Second"), kDate, kAuthor, rec.hooks()).created);
    EXPECT_EQ(sim.Types.AOIPars.rowsOf(u"First"_qs).size(), 2u);
    EXPECT_EQ(sim.Types.AOIPars.rowsOf(u"Second"_qs).size(), 2u);
    // The two rows are the routine and its rung. Counting by owner shows that the second creation
    // neither took over nor dropped rows of the first.
    EXPECT_EQ(sim.Types.AOIRouts.rowsOf(u"First"_qs).size(), 2u);
    EXPECT_EQ(sim.Types.AOIRouts.rowsOf(u"Second"_qs).size(), 2u);
    EXPECT_EQ(routineNames(sim), (QStringList{u"AOI_First_Logic"_qs, u"AOI_Second_Logic"_qs, u"MainRoutine"_qs}));
    EXPECT_EQ(rec.refreshes, 2);
    EXPECT_EQ(rec.opens, 1); // only the second asked for its routine
    ASSERT_EQ(rec.definitions.size(), 2u);
    EXPECT_EQ(rec.definitions[0], std::make_pair(u"First"_qs, false)); // prepared, not shown
    EXPECT_EQ(rec.definitions[1], std::make_pair(u"Second"_qs, true));
    // The second is the same name in another case: refused, nothing added.
    const NewAOIOutcome again = CreateNewAOI(sim, named("SECOND"), kDate, kAuthor, rec.hooks());
    EXPECT_FALSE(again.created);
    // The data end is one past the last definition: First and Second at rows 1 and 2 give 3.
    EXPECT_EQ(sim.Types.AOIDefns.dataEnd(), 3u);
}

TEST(NewAOICreate, WithoutAProgramNothingIsAdded)
{
    Simulator sim;
    programs(sim, {});
    // A full copy, so that the refusal can be checked against whole tables and not just their
    // sizes.
    const TypeTables before = sim.Types;
    Recorder rec;
    const NewAOIOutcome made = CreateNewAOI(sim, named("Lonely"), kDate, kAuthor, rec.hooks());
    EXPECT_FALSE(made.created);
    EXPECT_EQ(made.message, u"Failed to create the instruction.\r\nThe project has no program to hold its Logic routine."_qs);
    EXPECT_EQ(sim.Types.AOIDefns, before.AOIDefns);
    EXPECT_EQ(sim.Types.AOIPars, before.AOIPars);
    EXPECT_EQ(sim.Types.AOIRouts, before.AOIRouts);
    EXPECT_EQ(rec.refreshes + rec.opens, 0);
    EXPECT_TRUE(rec.definitions.empty());
    EXPECT_FALSE(sim.FileChgd);
}

TEST(AOIStamps, UTCInTheFilesFormAndTheAuthor)
{
    const QDateTime utc(QDate(2026, 12, 18), QTime(8, 5, 9, 123), Qt::UTC);
    // To the second, always ".266Z", as the tables keep every date.
    const QString stamped = QStringLiteral("2026-12-18T08:05:09.266Z");
    EXPECT_EQ(AOIStampDate(utc), stamped);
    // The same instant written as 09:05:09 at one hour east has to be turned back to UTC before it
    // is formatted.
    EXPECT_EQ(AOIStampDate(utc.toOffsetFromUtc(3600)), stamped);
    qputenv("COMPUTERNAME", "LAB7");
    qputenv("USERNAME", "pat");
    EXPECT_EQ(AOIStampAuthor(), u"LAB7\\pat"_qs);
    qunsetenv("COMPUTERNAME");
    qunsetenv("USERNAME");
    // Without USERNAME (and USER) the user is the login name, the one
    // an Apply stamps as the editor.
    const QByteArray user = qgetenv("USER");
    // USER is saved first and put back below, as the environment is shared by all tests in the
    // process.
    qunsetenv("USER");
    EXPECT_FALSE(AOIStampAuthor().endsWith(u'\\')) << AOIStampAuthor().toStdString();
    EXPECT_EQ(AOIStampAuthor(), aoi::DefinitionAuthor());
    if (!user.isEmpty())
        qputenv("USER", user);
    AOIDefnRow row{};
    row[defnfield::CreatedDate] = QStringLiteral("old");
    // With false as the last argument the created date is left alone and only the edited fields
    // are stamped.
    StampAOIDefinition(row, kDate, kAuthor, false);
    EXPECT_EQ(row[defnfield::CreatedDate], u"old"_qs);
    EXPECT_EQ(row[defnfield::EditedDate] + u'|' + row[defnfield::EditedBy], kDate + u'|' + kAuthor);
}

// The definition window shows a stored date in local time: the tables'
// UTC form moved by the zone, any other text as it is.
TEST(AOIStamps, AStoredDateIsShownInLocalTime)
{
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "CET-1"); // one hour east of UTC, no summer time
    ::tzset();
    // The second case crosses midnight, so day, month and year must move with the hour. The
    // trailing Z stays in the shown text although the time is now local, and fractions are kept as
    // they are.
    const struct {
        const char *stored, *shown;
    } cases[] = {
        {"2026-12-18T08:05:09.266Z", "2026-12-18T09:05:09.266Z"},
        {"2026-12-31T23:30:00Z", "2027-01-01T00:30:00Z"},
        {"yesterday", "yesterday"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AOIDateShown(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;
    if (zone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    ::tzset();
}

} // namespace
