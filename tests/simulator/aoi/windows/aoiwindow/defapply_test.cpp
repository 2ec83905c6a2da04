/*
 * Runs the Apply of an instruction definition against in-memory tables and grids and checks what
 * it commits, refuses or puts back. The fixture loads a session and fills the parameter and local
 * tag grids from the type tables; a test then edits cells or session fields, calls apply() and
 * compares table dumps, program records, instance records and the tag database with what they held
 * before. The simulator, session and grids are shared by all cases of one test, so looping tests
 * rebuild the tables, and any other state a case touched, before the next one. Expected message
 * boxes are scripted before the call that raises them. Later tests drive the same work through the
 * definition editor, or start from project files read from the fixtures directory.
 */
#include "simulator/aoi/defapply.h"

#include "platform/controls/flexgrid.h"
#include "platform/xml/xmldocument.h"
#include "tests/support/xmlfind.h"
#include "simulator/aoi/aoiimage.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/aoireader.h"
#include "simulator/aoi/defeditor.h"
#include "simulator/aoi/windows/aoiwindow/defgrids.h"
#include "simulator/aoi/windows/aoiwindow/rowclick.h"
#include "simulator/aoi/scanmoderouts.h"
#include "simulator/ladder/model/aoiroutsave.h"
#include "simulator/ladder/model/editsupport.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/typetables/udtreader.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"

#include "tests/simulator/aoi/aoitabledump.h"
#include "tests/simulator/aoi/deffixture.h"
#include "tests/simulator/aoi/windows/aoiwindow/membergridfixture.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoi;
using platform::MsgAnswer;
using testsupport::ScriptedDialogs;

namespace {

using namespace progfield;

// The four tables with the stamps of the commit left out.
QStringList dumpUnstamped(const TypeTables &t)
{
    // The stamps are blanked in a copy, because the tests go on to check the real stamps in the
    // table that was passed in. Row 0 is left out here as in the other walks over the definition
    // table, whose data starts at row 1.
    AOIDefnTable defns = t.AOIDefns;
    for (std::size_t i = 1; i < defns.size(); ++i)
        for (std::size_t f : {10, 11, 12})
            defns[i][f].clear();
    return dumpAOITables(defns, t.AOIPars, t.AOITags, t.AOIRouts);
}

// Equal dumps, else the lines that differ.
::testing::AssertionResult sameDump(const QStringList &got, const QStringList &want)
{
    // Equal lists end here, so the text built below is only made for a failure.
    if (got == want)
        return ::testing::AssertionSuccess();
    QString why;
    for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i) {
        const QString g = i < got.size() ? got[i] : QStringLiteral("<none>");
        const QString w = i < want.size() ? want[i] : QStringLiteral("<none>");
        if (g != w)
            why += QStringLiteral("\n  got  %1\n  want %2").arg(g, w);
    }
    return ::testing::AssertionFailure() << why.toStdString();
}

// Finds the row of a definition by its exact name, letter case included. Row 0 holds no
// definition, so 0 means not found. Callers that index with the result straight away rely on the
// name being in the fixture's tables.
std::size_t rowOf(const TypeTables &t, const QString &name)
{
    for (std::size_t i = 1; i < t.AOIDefns.size(); ++i)
        if (t.AOIDefns[i][defnfield::Name] == name)
            return i;
    // No match gives 0, which load() hands on to the session and then catches by checking that the
    // session's index is not 0.
    return 0;
}

// Program records: each program with its routines, a routine's rungs as
// texts (comments after "|"), and the final empty record.
struct Routine {
    QString name;
    // One entry per rung, written as the text alone or as "text|comment"; programs() splits it at
    // the first bar.
    QStringList rungs;
};
// Writes the programs into the simulator as one flat list: a program row, then for each routine
// its own row followed by its rungs. Tests index that list directly, so the order matters. One
// program whose MainRoutine has two rungs gives row 0 the program, row 1 the routine, rows 2 and 3
// the rungs and row 4 the empty end record. A program needs at least one routine.
void programs(Simulator &sim, const std::vector<std::pair<QString, std::vector<Routine>>> &progs)
{
    sim.ProgData.clear();
    for (const auto &[name, routines] : progs) {
        ProgRow p{};
        p[ProgName] = name;
        // The first routine listed becomes the main routine; front() on an empty list would be
        // undefined, hence the need for at least one.
        p[MainRoutine] = routines.front().name;
        sim.ProgData.push_back(p);
        for (const Routine &r : routines) {
            ProgRow routine{};
            routine[RoutName] = r.name;
            routine[RoutType] = QStringLiteral("RLL");
            // The description is written with a carriage return and line feed on purpose: the
            // routine test expects it to arrive in the definition's routine table with a line feed
            // alone.
            routine[RoutDesc] = QStringLiteral("about\r\n") + r.name;
            // The count has to match the rung rows pushed below, since the list has no other mark
            // for where a routine ends than the next routine, program or empty row.
            routine[RungCount] = QString::number(r.rungs.size());
            sim.ProgData.push_back(routine);
            int n = 0;
            for (const QString &text : r.rungs) {
                ProgRow rung{};
                // Section 0 is the part before the first bar and the next line takes the rest.
                // "NOP();|first" gives the text "NOP();" and the comment "first"; "NOP();" gives
                // an empty comment. A second bar would stay in the comment.
                rung[RungText] = text.section(u'|', 0, 0);
                rung[RungComment] = text.section(u'|', 1);
                rung[RungType] = QStringLiteral("N");
                rung[RungNumber] = QString::number(n++);
                sim.ProgData.push_back(rung);
            }
        }
    }
    // The end record is pushed before the ladder grid is loaded, so that LoadLADS sees the
    // finished list. The removal test checks that this empty record is still last afterwards.
    sim.ProgData.push_back(ProgRow{});
    LoadLADS(sim);
}

// The definition window's working copy without the window: the session and
// the two grids filled as a load fills them.
class DefinitionApply : public ::testing::Test {
public:
    // Opens a definition as the window would. The session is loaded first and checked, then both
    // grids are set up and filled from the same tables. Calling it again throws away unsaved grid
    // edits, and tests use that to start a second Apply from what the first one stored. A failed
    // ASSERT leaves this method only, so the calling test still runs on.
    void load(const QString &name)
    {
        session.load(sim.Types, rowOf(sim.Types, name));
        ASSERT_NE(session.AOIIndex, 0u) << name.toStdString();
        SetupParGrid(pars, 600);
        FillParGrid(pars, sim.Types, name);
        SetupLTGrid(tags, 600);
        FillLTGrid(tags, sim.Types, name);
    }
    // Reads both grids at the moment of the call, so cell edits made just before an Apply are in
    // it.
    DefinitionGrids grids() { return readDefinitionGrids(pars, tags, repainting); }
    // Applies the session and the current grid contents with the hooks the test has set. It needs
    // no pending mark: several tests call it on a freshly loaded definition and still expect a
    // commit. The result tells a commit from a refusal by a check and from a failure that was
    // rolled back.
    ApplyResult apply() { return ApplyDefinition(sim, session, grids(), hooks, nullptr); }
    // Opens the local tag row named name as a click on its plus would.
    void openLocalTag(const QString &name)
    {
        // Row 0 is the heading and the last row is the blank one for a new member, so both are
        // left out. Names are trimmed because the grid indents them.
        for (int r = 1; r < tags.Rows() - 1; ++r)
            if (tags.TextMatrix(r, ltcol::Name).trimmed() == name) {
                bool armed = true;
                MemberGrid g{tags, kLocalTagsGrid, armed, {}, &sim.Types, session.LoadedAOIName};
                // The click handler is given no row or column, so the grid's current cell is set
                // first to say which row is to be opened.
                tags.setRow(r);
                tags.setCol(1);
                MemberRowsClick(g);
                return;
            }
        FAIL() << "no row " << name.toStdString();
    }
    // Finds a local tag row by its full path, for instance "Delay.PRE" or "Hist[1]". Member and
    // element rows are there only once their tag has been opened, so openLocalTag() has to come
    // first for such paths; otherwise the result is -1.
    int ltRow(const QString &path)
    {
        for (int r = 1; r < tags.Rows() - 1; ++r)
            if (tags.TextMatrix(r, ltcol::Name).trimmed() == path)
                return r;
        return -1;
    }

    // The test framework builds these members anew for each test but not for the cases a test
    // loops over. Whatever a case changes in the simulator, session or hooks is still there when
    // the next case starts unless the loop resets it.
    ScriptedDialogs dialogs;
    Simulator sim;
    DefinitionSession session;
    platform::FlexGrid pars, tags;
    bool repainting = false;
    // Empty hooks are a valid state: the tests that set none run an Apply without a confirmation
    // window, a view refresh or a cross reference.
    ApplyHooks hooks;
};

// Local tags of every kind for the round trip: arrays with an element
// missing, a TIMER with radix defaults, nested structures, structure arrays.
void storedLocalTags(TypeTables &types)
{
    // The last text of each member is its array length, with "0" for a plain member. Formula
    // therefore holds one DINT, one TIMER and an array of two INTs, and Batch one DINT and an
    // array of three DINTs, which the Mix tags below use nested and in arrays.
    aoi::testing::addUdt(types, "Formula", {{"Amount", "DINT", "0"}, {"Hold", "TIMER", "0"}, {"Steps", "INT", "2"}});
    aoi::testing::addUdt(types, "Batch", {{"Qty", "DINT", "0"}, {"Steps", "DINT", "3"}});
    AOIDefnRow d = deffixture::defn("Mix", "3.1");
    types.AOIDefns.appendRows({d});
    // Five parameters with five different radixes or types. Mask is stored as -1 but shown in Hex,
    // and Bits as 5 shown in Binary, so an Apply that stored the shown text instead of the number
    // would change the dump.
    types.AOIPars.appendRows({
        deffixture::par("Mix", "EnableIn", "BOOL", "Input", {}, "Decimal", "false", "false", "1"),
        deffixture::par("Mix", "EnableOut", "BOOL", "Output"),
        deffixture::par("Mix", "Mask", "SINT", "Input", {}, "Hex", "true", "true", "-1"),
        deffixture::par("Mix", "Bits", "INT", "Output", {}, "Binary", "false", "true", "5"),
        deffixture::par("Mix", "Level", "REAL", "Input", {}, "Exponential", "false", "false", "1.5"),
    });
    // The table ends in a spare row. The tag builder adds its rows at the end, so the spare is cut
    // off first; left in place it would stand in the middle of the data.
    types.AOITags.resize(types.AOITags.dataEnd()); // the builder appends the spare again
    aoi::testing::TagRows t(types);
    // Only three of the six elements of this 2 by 3 array get rows. The other three must stay
    // without one through an unchanged Apply, and the dump would show any row that was added.
    t.tag("Mix", "Grid", "DINT", "2 3").element("[0,0]", "1").element("[0,1]", "2").element("[1,2]", "6");
    t.tag("Mix", "Delay", "TIMER", "", "", "", "Oven delay");
    // These defaults are kept as the text they were written in: 16#01F4 is 500 and 8#24 is 20. DN
    // has no value at all. An Apply that turned them into decimal numbers, or the empty one into
    // 0, would no longer match.
    t.member("PRE", "DINT", "16#01F4", "Hex").member("ACC", "DINT", "8#24", "Octal");
    t.member("EN", "BOOL", "1").member("TT", "BOOL", "0").member("DN", "BOOL", "");
    t.tag("Mix", "RecA", "Formula", "", "", "", "Mixer");
    t.member("Amount", "DINT", "7", "", "speed").member("Hold", "TIMER").timer("100", "5");
    t.member("Steps", "INT", "", "Decimal", "", "2").element("[0]", "3").element("[1]", "4");
    // A member the data type no longer has: no rebuild gives it, it stays.
    t.member("Gone", "DINT", "9", "Decimal", "kept as stored");
    // An array of a structure type: each element row is followed by the member rows of a TIMER.
    // Together with Runs below, whose elements hold an array of their own, it covers paths with an
    // index in the middle as well as at the end.
    t.tag("Mix", "Timers", "TIMER", "2", "", "", "Ovens").element("[0]").timer("1000", "1").element("[1]").timer("2000", "2");
    t.tag("Mix", "Runs", "Batch", "2");
    t.element("[0]").member("Qty", "DINT", "40").member("Steps", "DINT", "", "", "", "3");
    // Element [1] of the first Steps is left out, while the second Steps has all three. The gap
    // has to survive although the neighbouring element of the same type is complete.
    t.element("[0]", "41").element("[2]", "43");
    t.element("[1]").member("Qty", "DINT", "50").member("Steps", "DINT", "", "", "", "3");
    t.element("[0]", "51").element("[1]", "52").element("[2]", "53");
    t.tag("Mix", "Mask2", "SINT", "", "-1", "Hex");
    t.tag("Mix", "Rate", "REAL", "", "0.25", "Float", "per second");
    // Has to come last, after the last tag row and before anything reads the table, because the
    // spare row cut off above is given back by the builder.
    t.finish();
    types.AOIRouts.appendRows({deffixture::routine("Mix", "Logic")});
}

// An Apply without edits must leave the tables as they were, apart from the stamps. The second
// pass opens what the first one stored, so a change that only shows after the stored form has been
// read back is caught too.
TEST_F(DefinitionApply, UnchangedApplyKeepsEveryTableTwice)
{
    struct Case {
        const char *label;
        const char *definition;
        // An optional step between opening and applying; an empty function means none, and the
        // loop tests for that before it calls.
        std::function<void(DefinitionApply &)> prepare;
    };
    const std::vector<Case> cases{
        {"parameters of every kind", "Mixer", {}},
        {"a local tag of a data type", "Pump", {}},
        {"no local tags", "Valve", {}},
        {"stored local tags and radix defaults", "Mix", {}},
        {"open rows", "Mix",
         [](DefinitionApply &f) {
             for (const char *name : {"Grid", "Delay", "RecA", "Runs", "Mask2"})
                 f.openLocalTag(name);
         }},
        {"the Req column hidden", "Mix", [](DefinitionApply &f) { f.pars.setColWidth(parcol::Req, 0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        sim.Types = deffixture::tables();
        storedLocalTags(sim.Types);
        // Sizes as the project read stores them, and the General and Scan
        // Modes tabs as the window shows them (see RevisionAndScanModesAsShown).
        for (std::size_t i = 1; i < sim.Types.AOIDefns.dataEnd(); ++i)
            sim.Types.AOIDefns[i][defnfield::ByteSize] = CalcBytesAOI(sim.Types, sim.Types.AOIDefns[i][defnfield::Name]).sizeText();
        // Valve's revision and the two Prescan flags are put into the form an Apply writes, before
        // the dump is taken. Without that the first Apply would change "7" to "7.0" and a "true"
        // without its routine to "false", and the comparison would fail on values another test
        // covers.
        sim.Types.AOIDefns[rowOf(sim.Types, "Valve")][defnfield::Revision] = QStringLiteral("7.0");
        for (const char *noPrescan : {"Pump", "Mix"})
            sim.Types.AOIDefns[rowOf(sim.Types, noPrescan)][defnfield::ExecutePrescan] = QStringLiteral("false");
        // Taken once for both passes, so the second result is measured against the starting tables
        // and not against the first result.
        const QStringList before = dumpUnstamped(sim.Types);
        for (int pass = 0; pass < 2; ++pass) {
            load(c.definition);
            if (c.prepare)
                c.prepare(*this);
            ASSERT_EQ(apply(), ApplyResult::Committed);
            EXPECT_TRUE(sameDump(dumpUnstamped(sim.Types), before)) << "pass " << pass;
            // The row is looked up after the Apply. The stamps that the dump leaves out are
            // checked here by their form: a fixed software revision, a date ending in Z and an
            // editor name with a backslash in it.
            const AOIDefnRow &d = sim.Types.AOIDefns[rowOf(sim.Types, c.definition)];
            EXPECT_EQ(d[defnfield::SoftwareRevision], "v17.00");
            EXPECT_TRUE(d[defnfield::EditedDate].endsWith(u'Z')) << d[defnfield::EditedDate].toStdString();
            EXPECT_TRUE(d[defnfield::EditedBy].contains(u'\\'));
            // A dump shows contents only, so the layout of the two tables that Apply rewrites is
            // checked separately; an empty text means no fault.
            EXPECT_EQ(sim.Types.AOIPars.shapeFault(), "");
            EXPECT_EQ(sim.Types.AOITags.shapeFault(), "");
        }
    }
}

// The General and Scan Modes tabs are stored as they show: a revision
// without a minor part shows, and is stored, as Minor 0, and a mode without
// its routine shows its box clear and is stored as not executed.
TEST_F(DefinitionApply, RevisionAndScanModesAsShown)
{
    struct Case {
        const char *definition, *storedRevision, *revision, *prescan;
    };
    const std::vector<Case> cases{
        {"Valve", "7", "7.0", "false"},  // no minor part
        {"Mixer", "2.5", "2.5", "true"}, // its Prescan routine ticked
        {"Pump", "1.0", "1.0", "false"}, // "true" in the file, no Prescan routine
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.definition);
        sim.Types = deffixture::tables();
        AOIDefnRow &stored = sim.Types.AOIDefns[rowOf(sim.Types, c.definition)];
        // Checks that the fixture still holds the form the case is about. If Valve were already
        // stored as "7.0", the later comparison would prove nothing.
        ASSERT_EQ(stored[defnfield::Revision], c.storedRevision);
        load(c.definition);
        ASSERT_EQ(apply(), ApplyResult::Committed);
        const AOIDefnRow &d = sim.Types.AOIDefns[rowOf(sim.Types, c.definition)];
        EXPECT_EQ(d[defnfield::Revision], c.revision);
        EXPECT_EQ(d[defnfield::ExecutePrescan], c.prescan);
        EXPECT_EQ(d[defnfield::ExecuteEnableInFalse], "false");
    }
}

// EnableIn and EnableOut's Req and Vis boxes are locked: Apply keeps what the
// table holds for them, whatever that is.
TEST_F(DefinitionApply, EnableRowsKeepTheirStoredFlags)
{
    // Both flags of EnableIn are turned to "true", the opposite of what storedLocalTags gives it.
    // An Apply that wrote a fixed "false" for the locked boxes would then show up in the dump.
    sim.Types = deffixture::tables();
    storedLocalTags(sim.Types);
    for (std::size_t i = 1; i < sim.Types.AOIPars.dataEnd(); ++i)
        if (sim.Types.AOIPars[i][parfield::Owner] == u"Mix" && sim.Types.AOIPars[i][parfield::Name] == u"EnableIn") {
            sim.Types.AOIPars[i][parfield::Required] = QStringLiteral("true");
            sim.Types.AOIPars[i][parfield::Visible] = QStringLiteral("true");
        }
    // Sizes and the Prescan flag are brought to what an Apply stores, so the only thing left that
    // could differ is what the test is about.
    for (std::size_t i = 1; i < sim.Types.AOIDefns.dataEnd(); ++i)
        sim.Types.AOIDefns[i][defnfield::ByteSize] = CalcBytesAOI(sim.Types, sim.Types.AOIDefns[i][defnfield::Name]).sizeText();
    sim.Types.AOIDefns[rowOf(sim.Types, "Mix")][defnfield::ExecutePrescan] = QStringLiteral("false"); // no Prescan routine
    const QStringList before = dumpUnstamped(sim.Types);
    load("Mix");
    ASSERT_EQ(apply(), ApplyResult::Committed);
    EXPECT_TRUE(sameDump(dumpUnstamped(sim.Types), before));
}

TEST_F(DefinitionApply, EditsReachTheirRows)
{
    sim.Types = deffixture::tables();
    storedLocalTags(sim.Types);
    load("Mix");
    // The members of Delay have no rows until the tag is opened, so this must come before the PRE
    // cell can be found and changed.
    openLocalTag("Delay");
    tags.setTextMatrix(ltRow("Delay.PRE"), ltcol::Default, "16#0000_0010");
    tags.setTextMatrix(ltRow("Mask2"), ltcol::Default, "16#7F");
    session.txtDescrAOI = "one\r\ntwo";
    session.txtVendor = "Shop";
    ASSERT_EQ(apply(), ApplyResult::Committed);
    // The stored tag is read back as a block and its members by paths that start with the dot. PRE
    // was typed as 16#0000_0010 and is stored as 16, while ACC, whose cell was not touched, keeps
    // its text 8#24 and is not turned into 20.
    const std::optional<LocalTagBlock> delay = LocalTagBlock::find(sim.Types, "Mix", "Delay");
    ASSERT_TRUE(delay);
    EXPECT_EQ(delay->field(*delay->resolve(u".PRE"), tagfield::Value), "16");
    EXPECT_EQ(delay->field(*delay->resolve(u".ACC"), tagfield::Value), "8#24"); // untouched: as stored
    // The tag itself has one value row, so its own row is read. 16#7F is 7 times 16 plus 15, or
    // 127, the largest value a SINT holds.
    EXPECT_EQ(LocalTagBlock::find(sim.Types, "Mix", "Mask2")->row(LocalTagBlock::find(sim.Types, "Mix", "Mask2")->ownRow())[aoitagfield::Value],
              "127");
    const AOIDefnRow &d = sim.Types.AOIDefns[rowOf(sim.Types, "Mix")];
    // The text box uses a carriage return and line feed, the table a line feed alone.
    EXPECT_EQ(d[defnfield::Description], "one\ntwo");
    EXPECT_EQ(d[defnfield::Vendor], "Shop");
    // A commit also updates the session: nothing is pending any more, and the date and size labels
    // show what was just stored without a new load.
    EXPECT_FALSE(session.pending());
    EXPECT_EQ(session.lblEditDate, d[defnfield::EditedDate]);
    EXPECT_EQ(session.lblSize, d[defnfield::ByteSize]);
}

// A local tag of a styled type given a type without a style keeps none of
// the old style (a save would write a TIMER in Hex, which reads back as
// no style and fails the save).
TEST_F(DefinitionApply, ARetypeToATypeWithoutAStyleDropsTheOldStyle)
{
    sim.Types = deffixture::tables();
    storedLocalTags(sim.Types);
    load("Mix");
    // Mask2 goes from a SINT in Hex to a TIMER, Rate from a REAL in Float to the Formula type.
    // Both changes go into the same Apply, and neither tag may keep its old radix.
    const struct {
        const char *tag, *type, *style, *radix;
    } cases[] = {
        {"Mask2", "TIMER", "", ""},
        {"Rate", "Formula", "", ""},
    };
    for (const auto &c : cases) {
        tags.setTextMatrix(ltRow(c.tag), ltcol::DataType, c.type);
        tags.setTextMatrix(ltRow(c.tag), ltcol::Style, c.style);
    }
    ASSERT_EQ(apply(), ApplyResult::Committed);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        const std::optional<LocalTagBlock> b = LocalTagBlock::find(sim.Types, "Mix", c.tag);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->row(b->ownRow())[aoitagfield::Radix], c.radix);
    }
}

// A retyped parameter is stored in the style its row shows; an InOut kept
// at its type keeps the style stored for it.
TEST_F(DefinitionApply, ARetypedParameterIsStoredInTheStyleShown)
{
    sim.Types = deffixture::tables();
    load("Mixer");
    auto parRow = [this](const QString &name) {
        for (int r = 1; r < pars.Rows() - 1; ++r)
            if (pars.TextMatrix(r, parcol::Name).trimmed() == name)
                return r;
        return -1;
    };
    // Three InOut parameters and one Input are changed together. The column radix is the one
    // expected in the table, while the remark behind each row tells what was stored before, so a
    // kept old style is easy to tell from the new one.
    const struct {
        const char *par, *type, *style, *radix;
    } cases[] = {
        {"Ref", "REAL", "Float", "Float"},     // InOut DINT stored Hex
        {"Gain", "DINT", "Decimal", "Decimal"}, // InOut REAL stored Float
        {"Delay", "DINT", "Decimal", "Decimal"}, // InOut TIMER stored none
        {"Speed", "REAL", "Float", "Float"},   // Input DINT stored Hex
    };
    for (const auto &c : cases) {
        const int r = parRow(c.par);
        ASSERT_GT(r, 0) << c.par;
        pars.setTextMatrix(r, parcol::DataType, c.type);
        pars.setTextMatrix(r, parcol::Style, c.style);
        // The default is reset along with the type, because the old one need not be a value of the
        // new type; 0 is valid in both REAL and DINT.
        pars.setTextMatrix(r, parcol::Default, "0");
    }
    session.mark(true);
    ASSERT_EQ(apply(), ApplyResult::Committed);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.par);
        // Fetched after the Apply, since the parameter rows are written anew and an earlier
        // pointer could be left dangling.
        const AOIParRow *p = nullptr;
        for (std::size_t i = 1; i < sim.Types.AOIPars.dataEnd(); ++i)
            if (sim.Types.AOIPars[i][parfield::Owner] == "Mixer" && sim.Types.AOIPars[i][parfield::Name] == c.par)
                p = &sim.Types.AOIPars[i];
        ASSERT_NE(p, nullptr);
        EXPECT_EQ((*p)[parfield::Radix], c.radix);
    }
}

// A default is read by the width of its type. 16#FF fills the eight bits of a SINT and is -1,
// while 16#7f leaves the sign bit clear and is 127; 8#177777 fills the sixteen bits of an INT and
// is -1 as well. A decimal 200 is past 127, so a SINT has no stored form for it. An empty REAL
// becomes 0, and a structure or an array gives no value at all.
TEST(StoredDefaults, ReadInTheRowsType)
{
    struct Case {
        const char *type;
        const char *shown;
        std::optional<QString> stored;
    };
    const std::vector<Case> cases{
        {"REAL", "1.5", "1.5"},       {"REAL", "", "0"},           {"REAL", "1.0e+03", "1000"},
        {"SINT", "16#FF", "-1"},      {"SINT", "16#7f", "127"},    {"INT", "2#0000_0101", "5"},
        {"INT", "8#177777", "-1"},    {"DINT", "16#FFFF_FFFF", "-1"}, {"DINT", "-7", "-7"},
        {"BOOL", "1", "1"},           {"SINT", "200", std::nullopt}, {"DINT", "abc", std::nullopt},
        {"TIMER", "0", std::nullopt}, {"DINT[3]", "0", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(storedDefault(c.type, c.shown), c.stored) << c.type << " " << c.shown;
}

// A definition grid cell: no value shows as the type's 0, and a BOOL shows
// only 0 or 1, whatever the style; the rest is the Monitor Tags view's text.
TEST(DefinitionValueText, NoValueIsZeroAndABoolHoldsZeroOrOne)
{
    struct Case {
        const char *value, *style, *type, *shown;
    };
    // The width of the shown text follows the type: an INT in Hex has four digits, a DINT eight in
    // two groups, a BOOL two. A BOOL holding -1 or 2 shows an empty cell and not a 1. Text that is
    // no number, such as "abc", shows as "?", but a stored "?" counts as no value and shows as 0.
    const Case cases[] = {
        {"", "Decimal", "DINT[2]", "0"},   {"?", "Decimal", "DINT", "0"},     {"??", "Hex", "INT", "16#0000"},
        {"", "", "REAL", "0"},             {"-1", "Decimal", "BOOL", ""},     {"-1", "Hex", "BOOL", ""},
        {"2", "Binary", "BOOL", ""},       {"1", "Decimal", "BOOL", "1"},     {"0", "Hex", "BOOL", "16#00"},
        {"5", "Hex", "DINT", "16#0000_0005"}, {"16#FFFF", "Decimal", "INT", "-1"}, {"abc", "Decimal", "DINT", "?"},
        // A parameter read with the radix ASCII shows the number it holds,
        // kept as that number or as its character literal.
        {"65", "ASCII", "DINT", "65"},     {"'$00$00$00A'", "ASCII", "DINT", "65"}, {"'$00A'", "ASCII", "INT", "65"},
        {"", "ASCII", "SINT", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(definitionValueText(c.value, c.style, c.type), QString::fromUtf8(c.shown))
            << c.value << " " << c.style << " " << c.type;
}

TEST(DuplicateNames, IgnoreLetterCaseAcrossBothGrids)
{
    // Build rows that are sound in all but their names, so that only a clash of names can fail the
    // check. The state of a local tag is "1N" unless a case asks for a member row with "2O".
    auto par = [](const char *n) { return ParGridRow{n, "Input", "DINT", "0", "Decimal", "", "1C", n}; };
    auto lt = [](const char *n, const char *state = "1N") { return LTGridRow{n, "DINT", "0", "Decimal", "", state}; };
    struct Case {
        const char *label;
        DefinitionGrids grids;
        bool passes;
    };
    // Speed against SPEED shows that the two grids share one set of names, since members of both
    // become members of the same data type.
    const std::vector<Case> cases{
        {"distinct", {{par("Speed"), par("Rate")}, {lt("Count")}}, true},
        {"two parameters in other case", {{par("Speed"), par("speed")}, {}}, false},
        {"a parameter and a local tag", {{par("Speed")}, {lt("SPEED")}}, false},
        {"two local tags", {{}, {lt("Count"), lt("count")}}, false},
        {"member rows do not count", {{par("Speed")}, {lt("T"), lt("T.0", "2O"), lt("U"), lt("U.0", "2O")}}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckDuplicateNames(c.grids), c.passes) << c.label;
}

// A project calling Mixer from its main routine, with a tag database.
class ApplyFlow : public DefinitionApply {
protected:
    // Opens a tag database in memory with one tag, M1, of type Mixer. Tests use it to see whether
    // a rename reached the database, or was kept out of it.
    void SetUp() override
    {
        sim.Types = deffixture::tables();
        ASSERT_TRUE(sim.conn.open(":memory:"));
        ASSERT_TRUE(createTagSchema(sim.conn));
        ASSERT_TRUE(sim.conn.exec("INSERT INTO Table00 (Tagname, DataType0, ProgName0) VALUES ('M1', 'Mixer', 'MainProgram')"));
    }
    // Writes a program in which Mixer is either called from the main routine or not called at all.
    // The call decides whether a change of parameters asks for confirmation. The Logic routine is
    // there in both forms.
    void calls(bool withCall)
    {
        programs(sim, {{"MainProgram",
                        {{"MainRoutine", {withCall ? "Mixer(M1,Ref1,Tab1,G1,D1);" : "NOP();"}},
                         {"AOI_Mixer_Logic", {"NOP();|first"}}}}});
    }
    // Reads the type of M1 back from the database; an empty text means the row is gone, which
    // matches neither name the tests expect.
    QString dbType()
    {
        const auto rows = sim.conn.query("SELECT DataType0 FROM Table00 WHERE Tagname = 'M1'");
        return rows.empty() ? QString() : rows.rows[0].at(0);
    }
};

TEST_F(ApplyFlow, ChecksConfirmationAndFailure)
{
    // Each case says which kind of edit is marked, whether the instruction is called, how the
    // question is answered and what name is typed. A question is expected only when parameters
    // changed and a call exists: the renamed cases are called too, but with local tags marked they
    // ask nothing.
    struct Case {
        const char *label;
        bool changedPar;
        bool called;
        std::optional<bool> answer; // the confirmation: nullopt when none is expected
        const char *name;
        bool failRename;
        ApplyResult result;
    };
    const std::vector<Case> cases{
        {"local tags only, called", false, true, std::nullopt, "Mixer", false, ApplyResult::Committed},
        {"parameters, not called", true, false, std::nullopt, "Mixer", false, ApplyResult::Committed},
        {"parameters, called, Yes", true, true, true, "Mixer", false, ApplyResult::Committed},
        {"parameters, called, No", true, true, false, "Mixer", false, ApplyResult::Refused},
        {"a name of another definition", false, false, std::nullopt, "pump", false, ApplyResult::Refused},
        {"renamed", false, true, std::nullopt, "Blend", false, ApplyResult::Committed},
        {"renamed, the tag database fails", false, true, std::nullopt, "Blend", true, ApplyResult::Failed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        sim.Types = deffixture::tables();
        calls(c.called);
        // The trigger belongs to the database, which outlives a case, so one left by an earlier
        // case has to go first.
        ASSERT_TRUE(sim.conn.exec("DROP TRIGGER IF EXISTS Refuse"));
        // The trigger aborts the UPDATE that a rename sends to the database. Its text comes back
        // as the last line of the message box below, which shows that the database's own reason
        // reaches the user.
        if (c.failRename) {
            ASSERT_TRUE(sim.conn.exec("CREATE TRIGGER Refuse BEFORE UPDATE ON Table00 BEGIN "
                                      "SELECT RAISE(ABORT, 'the disk is full'); END"));
        }
        load("Mixer");
        int asked = 0;
        // Stands in for the confirmation window. Flags returned as they were made count as No and
        // lead to a refusal; AOIChangeYes sets them for a Yes. The counter is checked later, so a
        // question asked without need fails the case as well.
        hooks.confirmChange = [&](const QString &name) {
            ++asked;
            EXPECT_EQ(name, "Mixer");
            AOIChangeFlags f;
            if (c.answer.value_or(false))
                AOIChangeYes(f, false);
            return f;
        };
        int refreshed = 0;
        hooks.viewsAfterApply = [&](const QString &) { ++refreshed; };
        session.txtName = c.name;
        // Marks either the parameters or the local tags, so something is pending in all cases and
        // the checks below can tell a cleared mark from one that was kept.
        session.mark(c.changedPar);
        const QStringList before = dumpUnstamped(sim.Types);
        const ProgTable progBefore = sim.ProgData;
        // The typed name differs from the existing Pump only in letter case and is still refused
        // as a duplicate.
        if (QString(c.name) == "pump")
            dialogs.expectBox("Varnholt",
                              "Failed to modify the instruction. An Add-On Instruction by the same name already "
                              "exists, which would collide with the Instruction's Add-On-Defined Data Type");
        if (c.failRename) {
            dialogs.expectBox("Varnholt", "Failed to save changes to the Add-On Instruction 'Mixer'. Nothing was "
                                          "changed.\r\nthe disk is full");
        }
        EXPECT_EQ(apply(), c.result);
        // One question when the case has an answer, Yes or No, otherwise none. The views are
        // refreshed only after a commit, so neither a refusal nor a rollback redraws anything.
        EXPECT_EQ(asked, c.answer ? 1 : 0);
        EXPECT_EQ(refreshed, c.result == ApplyResult::Committed ? 1 : 0);
        const bool committed = c.result == ApplyResult::Committed;
        EXPECT_EQ(session.pending(), !committed);
        EXPECT_EQ(session.caption.endsWith(u'*'), !committed);
        EXPECT_EQ(sim.FileChgd, committed);
        // After a refusal or a failure the tables, the program, the database and the loaded name
        // must be as before. In the failing rename this covers tables that a rename has to touch
        // besides the database.
        if (!committed) {
            EXPECT_TRUE(sameDump(dumpUnstamped(sim.Types), before));
            EXPECT_EQ(sim.ProgData, progBefore);
            EXPECT_EQ(dbType(), "Mixer");
            EXPECT_EQ(session.LoadedAOIName, "Mixer");
        }
        if (committed && QString(c.name) == "Blend") {
            EXPECT_EQ(dbType(), "Blend");
        }
        dialogs.verifyAllShown();
        // Puts back what the next case shares. The trigger has to be dropped before the UPDATE,
        // since it would abort this statement too, and the UPDATE undoes the rename that a case
        // committed.
        sim.FileChgd = false;
        ASSERT_TRUE(sim.conn.exec("DROP TRIGGER IF EXISTS Refuse"));
        ASSERT_TRUE(sim.conn.exec("UPDATE Table00 SET DataType0 = 'Mixer'"));
    }
}

// A type left in a cell that its editor's check would refuse: a usage
// chosen after an array type leaves the array on an Input or an Output, and
// a parameter's type left by the mouse is written as typed, a type that
// does not exist too (an InOut one, which the project's own rule passes,
// and a local tag's as a paste could leave it). Apply refuses it with the
// check's message, naming the member, and changes nothing.
TEST_F(ApplyFlow, ATypeItsEditorWouldRefuseIsRefused)
{
    // The parameter flag picks the grid as well as the mark; usage is only set for parameters, as
    // the local tag grid has no such column.
    struct Case {
        const char *label;
        bool parameter;
        const char *usage; // parameters: the usage the row is given; nullptr keeps it
        const char *type;
        const char *refusal; // after "Failed to set tag <name> data type. "
    };
    const Case cases[] = {
        {"an array on an Input", true, "Input", "DINT[2]",
         "Input or Output parameter must be BOOL, SINT, INT, DINT, or REAL data type with no dimensions."},
        {"an array on an Output", true, "Output", "DINT[2]",
         "Input or Output parameter must be BOOL, SINT, INT, DINT, or REAL data type with no dimensions."},
        {"no such type on an Input", true, "Input", "MyUdt", "Data type could not be found."},
        {"no such type on an InOut", true, "InOut", "MyUdt[3]", "Data type could not be found."},
        {"no such local tag type", false, nullptr, "Nowhere", "Data type could not be found."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        sim.Types = deffixture::tables();
        calls(false);
        load("Mixer");
        platform::FlexGrid &grid = c.parameter ? pars : tags;
        const int nameCol = c.parameter ? parcol::Name : ltcol::Name;
        int row = 0;
        // Picks the first row that is not EnableIn or EnableOut, whose boxes are locked and which
        // Mixer has at the top. The search stops at the first hit because row is then no longer 0,
        // and 0 can stand for "none" as that is the heading.
        for (int r = 1; r < grid.Rows() - 1 && !row; ++r)
            if (!grid.TextMatrix(r, nameCol).trimmed().startsWith(u"Enable"))
                row = r;
        ASSERT_NE(row, 0);
        // The name is read from the grid before the edit, because the expected message has to name
        // the very row that was changed.
        const QString name = grid.TextMatrix(row, nameCol).trimmed();
        if (c.usage)
            grid.setTextMatrix(row, parcol::Usage, c.usage);
        grid.setTextMatrix(row, c.parameter ? parcol::DataType : ltcol::DataType, c.type);
        session.mark(c.parameter);
        const QStringList before = dumpUnstamped(sim.Types);
        // The message joins a fixed start, the member's name and the reason from the case, so a
        // refusal that named another row or gave another reason would not match.
        dialogs.expectBox("Varnholt", "Failed to set tag " + name + " data type. " + QLatin1String(c.refusal));
        EXPECT_EQ(apply(), ApplyResult::Refused);
        dialogs.verifyAllShown();
        EXPECT_TRUE(sameDump(dumpUnstamped(sim.Types), before));
        EXPECT_TRUE(session.pending());
    }
}

// An InOut refers to the tag its call passes and holds no data, so one of
// the instruction's own type is stored, as the open takes it; an Input of
// that type is recursion still.
TEST_F(ApplyFlow, AnInOutOfTheInstructionsOwnTypeIsStored)
{
    // The same row gets the same type twice, once as InOut and once as Input. Only the usage
    // differs, so the different results come from it alone.
    for (const char *usage : {"InOut", "Input"}) {
        SCOPED_TRACE(usage);
        const bool inOut = QLatin1String(usage) == u"InOut";
        sim.Types = deffixture::tables();
        calls(false);
        load("Mixer");
        int row = 0;
        for (int r = 1; r < pars.Rows() - 1 && !row; ++r)
            if (!pars.TextMatrix(r, parcol::Name).trimmed().startsWith(u"Enable"))
                row = r;
        ASSERT_NE(row, 0);
        const QString name = pars.TextMatrix(row, parcol::Name).trimmed();
        pars.setTextMatrix(row, parcol::Usage, usage);
        pars.setTextMatrix(row, parcol::DataType, "Mixer");
        session.mark(true);
        // Only the Input case raises a box; the InOut one runs without any expected.
        if (!inOut)
            dialogs.expectBox("Varnholt", kRecursiveMember);
        ASSERT_EQ(apply(), inOut ? ApplyResult::Committed : ApplyResult::Refused);
        dialogs.verifyAllShown();
        bool stored = false;
        // Looks for the parameter in the stored table by owner and name, so the test does not
        // depend on the row order after the commit. After the refusal the parameter still has its
        // former type and stored stays false.
        for (std::size_t i = 1; i < sim.Types.AOIPars.dataEnd(); ++i)
            if (sim.Types.AOIPars[i][parfield::Owner] == u"Mixer" && sim.Types.AOIPars[i][parfield::Name] == name)
                stored = sim.Types.AOIPars[i][parfield::DataType] == u"Mixer";
        EXPECT_EQ(stored, inOut);
    }
}

// A name over 40 characters that reached a grid cell past the name editor
// would be stored, and no save after could read it back: Apply refuses it
// in either grid and keeps the tables.
TEST_F(ApplyFlow, ANameOverFortyCharactersIsRefused)
{
    for (const bool parameter : {true, false}) {
        SCOPED_TRACE(parameter ? "parameter" : "local tag");
        sim.Types = deffixture::tables();
        calls(false);
        load("Mixer");
        platform::FlexGrid &grid = parameter ? pars : tags;
        const int nameCol = parameter ? parcol::Name : ltcol::Name;
        int row = 0;
        for (int r = 1; r < grid.Rows() - 1 && !row; ++r)
            if (!grid.TextMatrix(r, nameCol).trimmed().startsWith(u"Enable"))
                row = r;
        ASSERT_NE(row, 0);
        // 41 characters is the shortest name over the limit. The four blanks are the indent that
        // names have in the grid.
        grid.setTextMatrix(row, nameCol, "    " + QString(41, u'N'));
        session.mark(parameter);
        const QStringList before = dumpUnstamped(sim.Types);
        dialogs.expectBox("Varnholt", "Failed to set tag name. Name is invalid. 40 characters max.");
        EXPECT_EQ(apply(), ApplyResult::Refused);
        dialogs.verifyAllShown();
        EXPECT_TRUE(sameDump(dumpUnstamped(sim.Types), before));
    }
}

// A row begun on either grid that never got its name (a style chosen on
// the new row, then Apply) would store a member without a name, which no
// open could read again: Apply keeps the tables and the edits.
TEST_F(ApplyFlow, ABegunRowWithoutANameIsRefused)
{
    // The pointer to member lets one table of cases run over both grids of the fixture, with the
    // column numbers that differ between them. A usage of -1 means the grid has no usage column,
    // and it also tells the two kinds of mark apart.
    struct Case {
        const char *grid;
        platform::FlexGrid ApplyFlow::*rows;
        int name, type, style, state, usage;
        const char *what; // as the refusal names the row
    };
    const Case cases[] = {{"parameters", &ApplyFlow::pars, parcol::Name, parcol::DataType, parcol::Style, parcol::State,
                           parcol::Usage, "a parameter without a name; every parameter"},
                          {"local tags", &ApplyFlow::tags, ltcol::Name, ltcol::DataType, ltcol::Style, ltcol::State, -1,
                           "a local tag without a name; every local tag"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grid);
        sim.Types = deffixture::tables();
        calls(false);
        load("Mixer");
        platform::FlexGrid &grid = this->*c.rows;
        const int begun = grid.Rows() - 1; // the new row, taken into use
        // Inserts in front of the blank last row, which stays last. The grid readers leave that
        // last row out, so a row begun on it alone would not be a member yet.
        grid.AddItem(QString(), begun);
        grid.setTextMatrix(begun, c.name, QString());
        grid.setTextMatrix(begun, c.type, QStringLiteral("DINT"));
        grid.setTextMatrix(begun, c.style, QStringLiteral("Decimal"));
        grid.setTextMatrix(begun, c.state, QStringLiteral("1N"));
        if (c.usage >= 0)
            grid.setTextMatrix(begun, c.usage, QStringLiteral("Input"));
        session.mark(c.usage >= 0);
        const QStringList before = dumpUnstamped(sim.Types);
        dialogs.expectBox("Varnholt", QStringLiteral("Failed to save changes to the Add-On Instruction 'Mixer'. Nothing "
                                                     "was changed.\r\nThe Add-On Instruction 'Mixer' has %1 needs a "
                                                     "name of its own.")
                                          .arg(QLatin1String(c.what)));
        EXPECT_EQ(apply(), ApplyResult::Refused);
        dialogs.verifyAllShown();
        EXPECT_TRUE(sameDump(dumpUnstamped(sim.Types), before));
        EXPECT_TRUE(session.pending());
    }
}

// Covers the cross reference request and the fallback question. The second argument of
// AOIChangeYes asks for the cross reference, and two commits in a row must give one request only,
// since the second has no changed parameters and so no question.
TEST_F(ApplyFlow, CrossReferenceOnceWhenAskedAndTheQuestionWithoutTheWindow)
{
    calls(true);
    load("Mixer");
    QStringList crossRefs;
    hooks.openCrossRef = [&](const QString &name) { crossRefs << name; };
    hooks.confirmChange = [](const QString &) {
        AOIChangeFlags f;
        AOIChangeYes(f, true);
        return f;
    };
    session.mark(true);
    ASSERT_EQ(apply(), ApplyResult::Committed);
    session.mark(false); // local tags only: no confirmation, no cross reference
    ASSERT_EQ(apply(), ApplyResult::Committed);
    EXPECT_EQ(crossRefs, QStringList{"Mixer"});

    // Without the change window a Yes/No box names the calling locations.
    hooks.confirmChange = nullptr;
    // With the hook gone, the same change of parameters leads to a plain question. It is answered
    // No, so the Apply is refused and the parameter mark stays set for another try.
    session.mark(true);
    dialogs.expectBoxContaining("Varnholt", "MainProgram - MainRoutine - Rung 0", MsgAnswer::No);
    EXPECT_EQ(apply(), ApplyResult::Refused);
    EXPECT_TRUE(session.ChangedPar);
}

// Sets up the name Mix in the places that can refer to an instruction, with Mixer beside it as a
// name that merely starts the same. One rename to Blend must then change all of the first and none
// of the second. Routine names, rung calls, member types, instance records, staged tags, type
// lists and the database are checked in turn.
TEST_F(DefinitionApply, RenameReachesEveryUseOfTheNameOnly)
{
    sim.Types = deffixture::tables();
    // Mix beside Mixer: every place that names Mix gets Blend, whole names only.
    sim.Types.AOIDefns.appendRows({deffixture::defn("Mix", "1.0")});
    // The last row gives another instruction, Pump, a parameter of type Mix, so the rename has to
    // reach beyond the rows that Mix owns.
    sim.Types.AOIPars.appendRows({deffixture::par("Mix", "EnableIn", "BOOL", "Input"),
                                  deffixture::par("Mix", "EnableOut", "BOOL", "Output"),
                                  deffixture::par("Pump", "Inner", "Mix", "InOut")});
    sim.Types.AOIRouts.appendRows({deffixture::routine("Mix", "Logic"), deffixture::routine("Mix", "Prescan")});
    UDTRow member{};
    member[udtfield::MemberName] = "Part";
    member[udtfield::DataType] = "Mix";
    sim.Types.UDTData.push_back(member);
    programs(sim, {{"MainProgram",
                    {{"MainRoutine", {"Mix(M1);Mixer(M2,R,T,G,D);", "XIC(Mix)OTE(Mixer);"}},
                     {"AOI_Mix_Logic", {"NOP();|kept"}},
                     {"AOI_Mix_Prescan", {"NOP();"}},
                     {"AOI_Mixer_Logic", {"NOP();"}}}}});
    // The organizer holds the current routine by name, so it has to follow the rename or it would
    // point to a routine that no longer exists.
    sim.Routines.Organizer.LatestRout = "AOI_Mix_Prescan";
    TextRow<23> prop{};
    prop[propfield::Aoi] = "Mix";
    prop[propfield::DataType] = "Mix";
    sim.AOIProps.push_back(prop);
    TextRow<15> inst{};
    inst[instfield::Aoi] = "Mix";
    inst[instfield::DataType] = "Mix";
    sim.AOIInstanceTags.push_back(inst);
    // A tag still waiting in the staging list has its own copy of the type name and has to be
    // renamed there too.
    TagDataRecord staged;
    staged.Name = "M1";
    staged.DataType = "Mix";
    sim.TagStaging.TagData.push_back(staged);
    (void)sim.Tags.ListOfDTs.append({"M1", kControllerScope, "Mix"});
    (void)sim.Tags.ListOfDTs.append({"Ms", kControllerScope, "Mix[3]"});
    (void)sim.Tags.ListOfDTs.append({"M2", kControllerScope, "Mixer"});
    ASSERT_TRUE(sim.conn.open(":memory:"));
    ASSERT_TRUE(createTagSchema(sim.conn));
    // The four types are a plain use, an array of the type, the longer name Mixer and the name in
    // other letter case. The array keeps its brackets and becomes Blend[3]; Mixer and MIX stay as
    // they are.
    ASSERT_TRUE(sim.conn.exec("INSERT INTO Table00 (Tagname, DataType0) VALUES ('M1', 'Mix'), ('Ms', 'Mix[3]'), "
                              "('M2', 'Mixer'), ('M3', 'MIX')"));

    load("Mix");
    session.txtName = "Blend";
    ASSERT_EQ(apply(), ApplyResult::Committed);

    // Rows without a routine name are programs, rungs or the end record, so what is left is the
    // list of routines in program order.
    QStringList routines;
    for (const ProgRow &r : sim.ProgData)
        if (!r[RoutName].isEmpty())
            routines << r[RoutName];
    EXPECT_EQ(routines, QStringList({"MainRoutine", "AOI_Blend_Logic", "AOI_Blend_Prescan", "AOI_Mixer_Logic"}));
    // Row 0 is the program and row 1 MainRoutine, so its rungs are rows 2 and 3. In the first rung
    // the call of Mix changes while the call of Mixer next to it does not.
    EXPECT_EQ(sim.ProgData[2][RungText], "Blend(M1);Mixer(M2,R,T,G,D);");
    EXPECT_EQ(sim.ProgData[3][RungText], "XIC(Mix)OTE(Mixer);"); // tags named Mix are no calls
    EXPECT_EQ(sim.Routines.Organizer.LatestRout, "AOI_Blend_Prescan");
    QStringList stored;
    for (std::size_t i = 1; i < sim.Types.AOIRouts.dataEnd(); ++i)
        if (!sim.Types.AOIRouts[i][routfield::Name].isEmpty())
            stored << sim.Types.AOIRouts[i][routfield::Owner] + ":" + sim.Types.AOIRouts[i][routfield::Name];
    // The renamed rows now stand after Pump's, with the routine names built from the new owner
    // name. The owner and the routine name have to change together, or the routine would no longer
    // be found under its instruction.
    EXPECT_EQ(stored, QStringList({"Mixer:Mixer_Logic", "Mixer:Mixer_Prescan", "Mixer:Mixer_Postscan",
                                   "Pump:Pump_Logic", "Blend:Blend_Logic", "Blend:Blend_Prescan"}));
    // The routine saved from the program carries its rung comment.
    const std::vector<std::size_t> blend = sim.Types.AOIRouts.rowsOf("Blend");
    // Two routines with one rung each make four rows: a heading and a rung, twice. Row 1 of them
    // is the rung of Logic, whose comment "kept" exists only in the program and so shows that the
    // rows were saved from there.
    ASSERT_EQ(blend.size(), 4u);
    EXPECT_EQ(sim.Types.AOIRouts[blend[1]][routfield::RungComment], "kept");
    EXPECT_EQ(sim.Types.UDTData.back()[udtfield::DataType], "Blend");
    // dataEnd() is the spare row, so the row before it is the last parameter added above, Pump's
    // Inner.
    EXPECT_EQ(sim.Types.AOIPars[sim.Types.AOIPars.dataEnd() - 1][parfield::DataType], "Blend");
    EXPECT_EQ(sim.AOIProps.back()[propfield::Aoi], "Blend");
    EXPECT_EQ(sim.AOIProps.back()[propfield::DataType], "Blend");
    EXPECT_EQ(sim.AOIInstanceTags.back()[instfield::Aoi], "Blend");
    EXPECT_EQ(sim.AOIInstanceTags.back()[instfield::DataType], "Blend");
    EXPECT_EQ(sim.TagStaging.TagData.back().DataType, "Blend");
    QStringList types;
    for (int i = 1; i < sim.Tags.ListOfDTs.spare(); ++i)
        types << sim.Tags.ListOfDTs[i].Value;
    EXPECT_EQ(types, QStringList({"Blend", "Blend[3]", "Mixer"}));
    QStringList dbTypes;
    for (const auto &row : sim.conn.query("SELECT DataType0 FROM Table00 ORDER BY Tagname").rows)
        dbTypes << row.at(0);
    // Sorted by tag name the rows are M1, M2, M3 and Ms, because digits sort before letters; that
    // is why the array comes last here and second in the type list above.
    EXPECT_EQ(dbTypes, QStringList({"Blend", "Mixer", "MIX", "Blend[3]"}));
    // Mixer's own rows stay.
    EXPECT_EQ(sim.Types.AOIPars.rowsOf("Mixer").size(), 8u);
    EXPECT_EQ(session.LoadedAOIName, "Blend");
}

// Removes the Prescan routine directly, without the editor, once while it is the routine on view
// and once while another is. AOI_Mixer_PrescanX is there because its name starts with the removed
// one's and must not go with it.
TEST_F(DefinitionApply, ScanModeRoutineRemoval)
{
    struct Case {
        const char *label;
        const char *open; // the organizer's current routine
        const char *expectOpen;
    };
    const std::vector<Case> cases{
        {"the routine on view", "AOI_Mixer_Prescan", "MainRoutine"},
        {"another routine on view", "AOI_Mixer_Logic", "AOI_Mixer_Logic"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        sim.Types = deffixture::tables();
        programs(sim, {{"MainProgram",
                        {{"MainRoutine", {"NOP();"}},
                         {"AOI_Mixer_Logic", {"NOP();"}},
                         {"AOI_Mixer_Prescan", {"NOP();", "NOP();"}},
                         {"AOI_Mixer_PrescanX", {"NOP();"}}}}});
        OrganizerPick &pick = sim.Routines.Organizer;
        pick.LatestProg = "MainProgram";
        pick.CurrentProg = 1;
        // The routine on view is set by name and then numbered, because the organizer keeps both
        // and the removal has to leave them in step.
        pick.LatestRout = c.open;
        NumberRouts(sim);
        const ScanModeRemoval out = DeleteScanModeRout(sim, "Mixer", "Prescan");
        EXPECT_TRUE(out.removed);
        EXPECT_EQ(out.wasOpen, QString(c.open) == "AOI_Mixer_Prescan");
        // When the routine on view is removed, the view falls back to the main routine; otherwise
        // it stays. The number is worked out again from the name, as removing a routine can shift
        // those that come after it.
        EXPECT_EQ(pick.LatestRout, c.expectOpen);
        EXPECT_EQ(pick.CurrentRout, RoutNo4Name(sim, 1, c.expectOpen));
        QStringList routines;
        for (const ProgRow &r : sim.ProgData)
            if (!r[RoutName].isEmpty())
                routines << r[RoutName];
        // The removed routine had two rungs, and its heading and rungs must leave together. The
        // empty end record checked next has to stay last, since programs() builds the list with
        // one.
        EXPECT_EQ(routines, QStringList({"MainRoutine", "AOI_Mixer_Logic", "AOI_Mixer_PrescanX"}));
        EXPECT_TRUE(ProgRow{} == sim.ProgData.back());
        EXPECT_FALSE(ScanModeRoutExists(sim.Types, "Mixer_Prescan"));
        EXPECT_TRUE(ScanModeRoutExists(sim.Types, "Mixer_Postscan"));
        EXPECT_EQ(sim.Types.AOIDefns[1][defnfield::ExecutePrescan], "false"); // no removed routine stays executed
        EXPECT_EQ(sim.Types.AOIRouts.shapeFault(), "");
    }
}

TEST_F(DefinitionApply, ScanModesTabDeleteAndGoTo)
{
    sim.Types = deffixture::tables();
    programs(sim, {{"MainProgram", {{"MainRoutine", {"NOP();"}}, {"AOI_Mixer_Postscan", {"NOP();"}}}}});
    DefinitionEditor editor(sim);
    ASSERT_TRUE(editor.PrepareAOI(1));
    editor.session().selectTab(DefTab::ScanModes);
    int removed = 0;
    editor.setRoutineRemoved([&](const ScanModeRemoval &) { ++removed; });
    std::vector<QString> opened;
    editor.setOpenRoutine([&](std::size_t, const QString &routine) { opened.push_back(routine); });

    // No keeps the routine, yet the definition counts as changed.
    dialogs.expectBox("Varnholt", "Delete the Postscan routine?", platform::MsgButtons::YesNo,
                      platform::MsgIcon::Exclamation, MsgAnswer::No);
    // Answering No leaves the routine but still marks both kinds of change and puts the star on
    // the tab. The removal callback is not called, so its count stays at 0.
    editor.deleteScanMode(1);
    EXPECT_TRUE(editor.session().ChangedLT && editor.session().ChangedPar);
    EXPECT_EQ(editor.session().tabCaptions[3], "Scan Modes*");
    EXPECT_EQ(removed, 0);
    dialogs.expectBox("Varnholt", "Delete the Postscan routine?", platform::MsgButtons::YesNo,
                      platform::MsgIcon::Exclamation, MsgAnswer::Yes);
    editor.deleteScanMode(1);
    EXPECT_EQ(removed, 1);
    // A reference to the session's own state, kept on purpose: the checks after the new routine
    // read the same object and see what the editor wrote into it in the meantime.
    const ScanModeState &post = editor.session().scanModes[1];
    EXPECT_FALSE(post.routineExists || post.checkEnabled || post.goToEnabled || post.executed);
    EXPECT_EQ(post.newCaption, "New...");
    EXPECT_FALSE(ScanModeRoutExists(sim.Types, "Mixer_Postscan"));

    // New... hands the row to the New Scan Mode Routine dialog; a routine it
    // made shows present and ticked.
    std::vector<QString> asked;
    editor.setNewScanMode([&](const QString &aoi, const QString &mode) {
        asked.push_back(aoi + "/" + mode);
        return mode == "Postscan" ? NewScanModeMade::Made : NewScanModeMade::Nothing;
    });
    editor.newScanMode(2);
    EXPECT_FALSE(editor.session().scanModes[2].routineExists);
    editor.newScanMode(1);
    EXPECT_EQ(asked, (std::vector<QString>{"Mixer/EnableInFalse", "Mixer/Postscan"}));
    EXPECT_TRUE(post.routineExists && post.executed && post.checkEnabled && post.goToEnabled);
    EXPECT_EQ(post.newCaption, "Delete");
    EXPECT_EQ(post.picture, 14);

    // Go To with pending edits asks first; Cancel stays.
    dialogs.expectBox("Varnholt", kApplyQuestion, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                      MsgAnswer::Cancel);
    // Cancel leaves the window and its edits, and no routine is opened.
    EXPECT_FALSE(editor.goTo(0));
    EXPECT_TRUE(opened.empty());
    dialogs.expectBox("Varnholt", kApplyQuestion, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                      MsgAnswer::No);
    EXPECT_TRUE(editor.goTo(0));
    // The routine is opened under its program name, made of the prefix, the instruction and the
    // mode. With the answer No the edits were dropped, so nothing is pending after it.
    EXPECT_EQ(opened, std::vector<QString>{"AOI_Mixer_Prescan"});
    EXPECT_FALSE(editor.session().pending());
}

// New... marks the definition changed unless the dialog made the routine
// to open it: then the window closes for the routine, and a close that asks
// about (and, Online, refuses) an apply nobody asked for opens nothing.
TEST_F(DefinitionApply, NewScanModeMarksOnlyWhenTheWindowStays)
{
    // The last two cases differ only in an edit made before the dialog. A routine made to be
    // opened adds no mark of its own, but it does not clear a mark that was there either.
    struct Case {
        const char *label;
        NewScanModeMade made;
        bool editedBefore;
        bool pendingAfter;
        bool routineShown;
    };
    const Case cases[] = {
        {"cancelled", NewScanModeMade::Nothing, false, true, false},
        {"made, window stays", NewScanModeMade::Made, false, true, true},
        {"made to open", NewScanModeMade::MadeToOpen, false, false, true},
        {"made to open over an edit", NewScanModeMade::MadeToOpen, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        sim.Types = deffixture::tables();
        programs(sim, {{"MainProgram", {{"MainRoutine", {"NOP();"}}}}});
        DefinitionEditor editor(sim);
        ASSERT_TRUE(editor.PrepareAOI(1));
        editor.session().selectTab(DefTab::ScanModes);
        if (c.editedBefore)
            editor.session().mark(true);
        editor.setNewScanMode([&](const QString &, const QString &) { return c.made; });
        editor.newScanMode(2); // EnableInFalse, which Mixer has not
        EXPECT_EQ(editor.session().pending(), c.pendingAfter);
        EXPECT_EQ(editor.session().tabCaptions[3] == "Scan Modes*", c.pendingAfter);
        const ScanModeState &made = editor.session().scanModes[2];
        // Whether the routine shows depends on it having been made, not on whether the definition
        // counts as changed: "made to open" shows it without a mark and "cancelled" marks without
        // showing it.
        EXPECT_EQ(made.routineExists && made.goToEnabled, c.routineShown);
        if (!c.pendingAfter) {
            // The close for the routine asks nothing.
            EXPECT_TRUE(editor.requestClose(true));
        }
    }
}

// Saves the routines of an instruction several times and in different ways and checks that the
// table holds them once. The program that contains them is not the current one, so a save that
// looked only at the current program would find nothing.
TEST_F(DefinitionApply, RoutinesAreHeldOnceWithTheirComments)
{
    sim.Types = deffixture::tables();
    // The routines stand in the second program; the first is current.
    programs(sim, {{"MainProgram", {{"MainRoutine", {"NOP();"}}}},
                   {"Second",
                    {{"Other", {"NOP();"}},
                     {"AOI_Mixer_Logic", {"XIC(a)OTE(b);|opens b", "NOP();"}},
                     {"AOI_Mixer_Prescan", {"NOP();|before the first scan"}},
                     {"AOI_Pump_Logic", {"NOP();"}}}}});
    sim.Routines.Organizer.CurrentProg = 1;
    ASSERT_EQ(programHoldingAOIRoutines(sim, "Mixer"), 2);
    // Pump's rows are joined cell by cell into text, to show that saving Mixer's routines leaves
    // the rows of its neighbour as they were.
    auto pumpRows = [this] {
        QStringList rows;
        for (std::size_t r : sim.Types.AOIRouts.rowsOf("Pump"))
            rows << QStringList(sim.Types.AOIRouts[r].begin(), sim.Types.AOIRouts[r].end()).join(u'|');
        return rows;
    };
    const QStringList pumpBefore = pumpRows();
    // Three saves in a row must replace the rows of the last one. If a save added rows instead,
    // the list checked below would hold the same routines again.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(SaveRouts(sim, 2, "Mixer"));
    load("Mixer");
    session.mark(false);
    ASSERT_EQ(apply(), ApplyResult::Committed);
    // An edit in the ladder goes through the one commit of the edits.
    sim.Routines.ProgNo = 2;
    // The edit has to know which routine it belongs to, so program and routine are chosen before
    // it runs. The routine is found by name, as its number depends on the routines before it.
    sim.Routines.RoutNo = RoutNo4Name(sim, 2, "AOI_Mixer_Logic");
    // The first program takes rows 0 to 2, Second is row 3 and Other with its rung rows 4 and 5.
    // The Logic routine is therefore row 6 and its first rung row 7, the one changed next.
    ASSERT_EQ(sim.ProgData[6][RoutName], "AOI_Mixer_Logic");
    ASSERT_TRUE(runEdit(sim, [&] { sim.ProgData[7][RungText] = "XIO(a)OTE(b);"; }));

    const AOIRoutTable &routs = sim.Types.AOIRouts;
    const std::vector<std::size_t> rows = routs.rowsOf("Mixer");
    QStringList got;
    // A heading row is shown as name, rung count and description, a rung row as text and comment.
    // The new text XIO(a)OTE(b); must still have the comment "opens b" that belonged to the old
    // text.
    for (std::size_t r : rows)
        got << (routs[r][routfield::Name].isEmpty() ? routs[r][routfield::RungText] + "|" + routs[r][routfield::RungComment] : routs[r][routfield::Name] + "/" + routs[r][routfield::RungCount] + "/" + routs[r][routfield::Description]);
    EXPECT_EQ(got, QStringList({"Mixer_Logic/2/about\nAOI_Mixer_Logic", "XIO(a)OTE(b);|opens b", "NOP();|",
                                "Mixer_Prescan/1/about\nAOI_Mixer_Prescan", "NOP();|before the first scan"}));
    // Rows of Mixer stand together where they stood, Pump's untouched, the
    // spare last.
    EXPECT_EQ(rows.front(), 1u);
    // If the last row number less the first plus 1 equals the number of rows, no other row lies
    // between them. Here that is rows 1 to 5: 5 less 1 plus 1 is 5.
    EXPECT_EQ(rows.back() - rows.front() + 1, rows.size());
    EXPECT_EQ(pumpRows(), pumpBefore);
    EXPECT_EQ(routs.shapeFault(), "");
}

// Opening another definition with edits pending: Yes commits them into the
// definition on display and leaves the requested one whole; No drops them;
// Cancel keeps the window as it was.
TEST_F(DefinitionApply, OpeningAnotherDefinitionSettlesTheShownOne)
{
    // A null description means that Mixer's row must be exactly the one before, stamps included,
    // because nothing was committed.
    struct Case {
        const char *label;
        MsgAnswer answer;
        bool opens;
        const char *mixerDescription;
    };
    const std::vector<Case> cases{
        {"Yes", MsgAnswer::Yes, true, "abc"},
        {"No", MsgAnswer::No, true, nullptr},
        {"Cancel", MsgAnswer::Cancel, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        sim.Types = deffixture::tables();
        const std::size_t mixer = rowOf(sim.Types, "Mixer"), pump = rowOf(sim.Types, "Pump");
        ASSERT_TRUE(mixer && pump);
        // Copies and not references, since the rows themselves may be rewritten by the commit.
        const AOIDefnRow mixerBefore = sim.Types.AOIDefns[mixer], pumpBefore = sim.Types.AOIDefns[pump];
        DefinitionEditor editor(sim);
        // The editor gets its grid contents through this callback. It reads the fixture's grids
        // when it is called, so they must show the definition on display at that moment.
        editor.setGridReader([this] { return grids(); });
        ASSERT_TRUE(editor.PrepareAOI(mixer));
        SetupParGrid(pars, 600);
        FillParGrid(pars, sim.Types, "Mixer");
        SetupLTGrid(tags, 600);
        FillLTGrid(tags, sim.Types, "Mixer");
        editor.session().txtDescrAOI = "abc";
        editor.session().mark(false);
        dialogs.expectBox("Varnholt", kApplyQuestion, platform::MsgButtons::YesNoCancel,
                          platform::MsgIcon::Question, c.answer);
        // PrepareAOI first settles the pending edits and answers false only when the user cancels.
        // Yes must write the grids, which still show Mixer, into Mixer's row; the check of Pump's
        // row further down would catch them landing in the requested definition.
        EXPECT_EQ(editor.PrepareAOI(pump), c.opens);
        dialogs.verifyAllShown();
        const AOIDefnRow &m = sim.Types.AOIDefns[mixer];
        EXPECT_EQ(m[defnfield::Name], "Mixer");
        if (c.mixerDescription)
            EXPECT_EQ(m[defnfield::Description], c.mixerDescription);
        else
            EXPECT_TRUE(m == mixerBefore);
        EXPECT_TRUE(sim.Types.AOIDefns[pump] == pumpBefore);
        const DefinitionSession &s = editor.session();
        EXPECT_EQ(s.LoadedAOIName, c.opens ? "Pump" : "Mixer");
        EXPECT_EQ(s.AOIIndex, c.opens ? pump : mixer);
        EXPECT_EQ(s.pending(), !c.opens);
        if (!c.opens)
            EXPECT_EQ(s.txtDescrAOI, "abc");
    }
}

// With no grid reader set there is nothing to read members from. Apply then reports false and
// keeps the edits pending, where a commit with empty grids would have stored a definition without
// members.
TEST_F(DefinitionApply, EditorWithoutGridsCommitsNothing)
{
    sim.Types = deffixture::tables();
    DefinitionEditor editor(sim);
    ASSERT_TRUE(editor.PrepareAOI(1));
    editor.session().mark(false);
    const QStringList before = dumpUnstamped(sim.Types);
    EXPECT_FALSE(editor.apply());
    EXPECT_TRUE(editor.session().pending());
    EXPECT_TRUE(sameDump(dumpUnstamped(sim.Types), before));
}

} // namespace

namespace {

using testsupport::elementNamed;

// The valve project as the project reader gives its data types and
// definitions: ASCII and radix defaults, a TIMER, nested structures.
TEST_F(DefinitionApply, ProjectFileDefinitionKeepsItsTablesThroughApply)
{
    platform::xml::Document doc;
    // The path is built from the place of this source file and not from the working directory, so
    // the test can be started from anywhere.
    const QString path = testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
        QStringLiteral("../../../../fixtures/aoi/valve_project.V5X"));
    ASSERT_TRUE(doc.load(path).ok);
    // The data types are read before the definitions, whose parameters and local tags can be of
    // those types.
    ASSERT_TRUE(DoUDTs(elementNamed(doc.documentElement(), "DataTypes"), sim.Types).ok());
    AOIRungOperandFillRecorder fill;
    ASSERT_TRUE(DoAOIs(elementNamed(doc.documentElement(), "AddOnInstructionDefinitions"), sim.Types, fill).ok);
    // The size is put in before the dump is taken, as the unchanged Apply stores one and would
    // otherwise differ from the freshly read table.
    sim.Types.AOIDefns[1][defnfield::ByteSize] = CalcBytesAOI(sim.Types, "Valve").sizeText();
    const QStringList before = dumpUnstamped(sim.Types);
    for (int pass = 0; pass < 2; ++pass) {
        load("Valve");
        // The rows are walked from the bottom up. Opening a tag adds its member rows beneath it,
        // which moves the rows below but not those above that are still to be visited. A state of
        // "1C" marks a closed row that can be opened.
        for (int r = tags.Rows() - 2; r >= 1; --r)
            if (tags.TextMatrix(r, ltcol::State) == "1C")
                openLocalTag(tags.TextMatrix(r, ltcol::Name).trimmed());
        ASSERT_EQ(apply(), ApplyResult::Committed);
        EXPECT_TRUE(sameDump(dumpUnstamped(sim.Types), before)) << "pass " << pass;
    }
}

// The plant's DelayOn keeps Hist (DINT[3], every element 0 in the file)
// without element rows: its elements open showing the file's 0, an Apply
// keeps them as they were, and one element given a value stores every
// element, the others at 0.
TEST_F(DefinitionApply, ArrayOfZerosOpensIntoItsZerosAndKeepsThemThroughApply)
{
    platform::xml::Document doc;
    const QString path = testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
        QStringLiteral("../../../../fixtures/aoi/delayon_plant.V5X"));
    ASSERT_TRUE(doc.load(path).ok);
    ASSERT_TRUE(DoUDTs(elementNamed(doc.documentElement(), "DataTypes"), sim.Types).ok());
    AOIRungOperandFillRecorder fill;
    ASSERT_TRUE(DoAOIs(elementNamed(doc.documentElement(), "AddOnInstructionDefinitions"), sim.Types, fill).ok);
    for (std::size_t i = 1; i < sim.Types.AOIDefns.dataEnd(); ++i)
        sim.Types.AOIDefns[i][defnfield::ByteSize] =
            CalcBytesAOI(sim.Types, sim.Types.AOIDefns[i][defnfield::Name]).sizeText();
    // Lists the rows of the local tag table that have an element index, as index and value.
    // Reading the table directly shows what was stored, where the grid would show zeros for rows
    // that are not there.
    const auto stored = [this] {
        QStringList out;
        for (std::size_t i = 1; i < sim.Types.AOITags.dataEnd(); ++i) {
            const AOITagRow &r = sim.Types.AOITags[i];
            if (!r[aoitagfield::Index].isEmpty())
                out << r[aoitagfield::Index] + u'=' + r[aoitagfield::Value];
        }
        return out;
    };
    const QStringList before = dumpUnstamped(sim.Types);
    // Loads the definition anew before opening the tag, so the values shown come from the tables
    // and not from what an earlier step left in the grid.
    const auto opened = [this] {
        load("DelayOn");
        openLocalTag("Hist");
        QStringList shown;
        for (const char *e : {"Hist[0]", "Hist[1]", "Hist[2]"})
            shown << tags.TextMatrix(ltRow(e), ltcol::Default);
        return shown;
    };
    EXPECT_EQ(opened(), (QStringList{"0", "0", "0"}));
    ASSERT_EQ(apply(), ApplyResult::Committed);
    EXPECT_TRUE(sameDump(dumpUnstamped(sim.Types), before));

    EXPECT_EQ(opened(), (QStringList{"0", "0", "0"}));
    // Giving one element a value turns the array from no element rows into a full set of three: 0,
    // 7 and 0.
    tags.setTextMatrix(ltRow("Hist[1]"), ltcol::Default, "7");
    ASSERT_EQ(apply(), ApplyResult::Committed);
    EXPECT_EQ(stored(), (QStringList{"[0]=0", "[1]=7", "[2]=0"}));
    EXPECT_EQ(opened(), (QStringList{"0", "7", "0"}));
}

} // namespace

// Members deleted from the grids leave the instances at Apply, and only
// then; a member whose type holds the definition is never stored.
TEST_F(DefinitionApply, DeletedMembersLeaveTheInstancesOnApply)
{
    sim.Types = deffixture::tables();
    storedLocalTags(sim.Types);
    // Builds an instance's parameter record with only the fields that tie it to the instruction,
    // the member and the instance.
    const auto prop = [](const QString &name, const QString &instance) {
        TextRow<23> r;
        r[propfield::Aoi] = "Mix";
        r[propfield::Member] = name;
        r[propfield::Instance] = instance;
        return r;
    };
    const auto inst = [](const QString &aoi, const QString &path) {
        TextRow<15> r;
        r[instfield::Aoi] = aoi;
        r[instfield::Path] = path;
        return r;
    };
    // Both instances get two parameters and two local tags. One of each pair will be deleted, so
    // the other shows that only the named members leave.
    for (const char *i : {"M1", "M2"}) {
        sim.AOIProps.push_back(prop("Mask", i));
        sim.AOIProps.push_back(prop("Bits", i));
        sim.AOIInstanceTags.push_back(inst("Mix", QString(i) + ".Rate"));
        sim.AOIInstanceTags.push_back(inst("Mix", QString(i) + ".Mask2"));
    }
    // The list of instance tags ends in an empty record. It is expected again as the last, empty
    // path after the Apply, so a removal must not take it along.
    sim.AOIInstanceTags.push_back({});
    load("Mix");
    // Going from the bottom up lets a row be removed without skipping the one that moves into its
    // place.
    for (int r = pars.Rows() - 2; r >= 1; --r)
        if (pars.TextMatrix(r, parcol::Name).trimmed() == "Mask")
            pars.RemoveItem(r);
    tags.RemoveItem(ltRow("Rate"));
    ASSERT_EQ(apply(), ApplyResult::Committed);
    QStringList props, instTags;
    for (std::size_t i = 1; i < sim.AOIProps.size(); ++i)
        props << sim.AOIProps[i][propfield::Member];
    for (std::size_t i = 1; i < sim.AOIInstanceTags.size(); ++i)
        instTags << sim.AOIInstanceTags[i][instfield::Path];
    EXPECT_EQ(props, (QStringList{"Bits", "Bits"}));
    EXPECT_EQ(instTags, (QStringList{"M1.Mask2", "M2.Mask2", ""}));

    load("Mix");
    // The new row goes in before the blank last one, which makes it the last but one; the next
    // lines therefore address it as Rows() - 2. It is given the type Mix inside Mix, the recursion
    // that must be refused with the tables left alone.
    tags.insertEmptyRows(tags.Rows() - 1, 1);
    tags.setTextMatrix(tags.Rows() - 2, ltcol::Name, "    Self");
    tags.setTextMatrix(tags.Rows() - 2, ltcol::DataType, "Mix");
    tags.setTextMatrix(tags.Rows() - 2, ltcol::State, "1C");
    const QStringList before = dumpUnstamped(sim.Types);
    dialogs.expectBox("Varnholt", kRecursiveMember);
    EXPECT_EQ(apply(), ApplyResult::Refused);
    EXPECT_EQ(dumpUnstamped(sim.Types), before);
}

namespace {

// A parameter and a local tag added in the grids reach every instance at
// Apply, with the definition's defaults, as a project read would give them;
// what the instances held before keeps its values.
TEST_F(DefinitionApply, AddedMembersReachTheInstancesOnApply)
{
    sim.Types = deffixture::tables();
    storedLocalTags(sim.Types);
    for (const char *i : {"M1", "M2"})
        AddNewAOIProps(sim, i, "Mix", "");
    // Looks the record up at each call and returns a pointer into the list. An Apply that adds
    // records can move the list in memory, so the test asks again afterwards and keeps no pointer
    // across it.
    const auto propRow = [this](const QString &instance, const QString &member) -> TextRow<23> * {
        for (std::size_t i = 1; i < sim.AOIProps.size(); ++i)
            if (sim.AOIProps[i][propfield::Instance] == instance && sim.AOIProps[i][propfield::Member] == member)
                return &sim.AOIProps[i];
        return nullptr;
    };
    const auto tagRow = [this](const QString &path) -> TextRow<15> * {
        for (std::size_t i = 1; i < sim.AOIInstanceTags.size(); ++i)
            if (sim.AOIInstanceTags[i][instfield::Path] == path)
                return &sim.AOIInstanceTags[i];
        return nullptr;
    };
    // Collects an instance's records in order: its parameters first, then its local tag paths. In
    // the tag list a row with an instruction name opens a block, and the rows after it without one
    // belong to the same instance. The flag carries that over, which is how members such as
    // M1.Zz.PRE are counted with M1.
    const auto records = [this](const QString &instance) {
        QStringList rows;
        for (std::size_t i = 1; i < sim.AOIProps.size(); ++i)
            if (sim.AOIProps[i][propfield::Instance] == instance)
                rows << sim.AOIProps[i][propfield::Member];
        bool own = false;
        for (std::size_t i = 1; i < sim.AOIInstanceTags.size(); ++i) {
            const TextRow<15> &r = sim.AOIInstanceTags[i];
            if (!r[instfield::Aoi].isEmpty())
                own = r[instfield::Instance] == instance;
            if (own && !r[instfield::Path].isEmpty())
                rows << r[instfield::Path];
        }
        return rows;
    };
    ASSERT_NE(propRow("M1", "Mask"), nullptr);
    ASSERT_NE(tagRow("M1.Rate"), nullptr);
    (*propRow("M1", "Mask"))[propfield::Value] = "7";
    (*tagRow("M1.Rate"))[instfield::Value] = "0.5";

    load("Mix");
    // The number of the blank last row before the insert is the number of the new row after it, so
    // the cells can be set with it directly.
    const int par = pars.Rows() - 1;
    pars.insertEmptyRows(par, 1);
    for (auto [col, text] : {std::pair{parcol::Name, "    PX"}, {parcol::Usage, "Input"}, {parcol::DataType, "DINT"},
                             {parcol::Default, "3"}, {parcol::Style, "Decimal"}, {parcol::State, "1C"}})
        pars.setTextMatrix(par, col, text);
    const int tag = tags.Rows() - 1;
    tags.insertEmptyRows(tag, 1);
    for (auto [col, text] : {std::pair{ltcol::Name, "    Zz"}, {ltcol::DataType, "TIMER"}, {ltcol::State, "1C"}})
        tags.setTextMatrix(tag, col, text);
    // Both kinds are marked, as a parameter and a local tag were added.
    session.mark(true);
    session.mark(false);
    ASSERT_EQ(apply(), ApplyResult::Committed);

    for (const char *i : {"M1", "M2"}) {
        SCOPED_TRACE(i);
        const QString instance = QString::fromLatin1(i);
        ASSERT_NE(propRow(instance, "PX"), nullptr) << "the new parameter's record";
        // The new records take the definition's default of 3, and the new TIMER gets rows for its
        // members. Both must also be known to the tag lists, where the types are looked up by the
        // full path.
        EXPECT_EQ((*propRow(instance, "PX"))[propfield::Value], "3");
        EXPECT_EQ((*propRow(instance, "PX"))[propfield::Usage], "Input");
        ASSERT_NE(tagRow(instance + ".Zz"), nullptr) << "the new local tag's record";
        ASSERT_NE(tagRow(instance + ".Zz.PRE"), nullptr) << "and its members'";
        EXPECT_EQ(LookupType(sim.Tags, instance + ".Zz"), "TIMER");
        EXPECT_EQ(LookupType(sim.Tags, instance + ".PX"), "DINT");
    }
    EXPECT_EQ((*propRow("M1", "Mask"))[propfield::Value], "7") << "a record the instance held keeps its value";
    EXPECT_EQ((*tagRow("M1.Rate"))[instfield::Value], "0.5");
    // The instance's records are those a new tag of the type gets, in order.
    const QStringList applied = records("M1");
    // Makes M1's records anew, the way a new tag gets them, and compares names and order with what
    // the Apply left. M1's own values are lost by this, so they were checked before it.
    AddNewAOIProps(sim, "M1", "Mix", "");
    EXPECT_EQ(applied, records("M1"));

    // A second Apply adds nothing more.
    load("Mix");
    session.mark(false);
    ASSERT_EQ(apply(), ApplyResult::Committed);
    // M2 must hold the same records as M1 did, so the expected list is made by changing the prefix
    // in the tag paths. Parameter entries have no prefix and stay the same.
    QStringList second = applied;
    second.replaceInStrings(QStringLiteral("M1."), QStringLiteral("M2."));
    EXPECT_EQ(records("M2"), second);
}

// The style each instance member shows is its record's, as a reopen reads
// it: an Apply that adds a member leaves the styles the instances hold
// (Hex, Binary, Exponential) as they are and gives the new one its
// parameter's.
TEST_F(DefinitionApply, InstanceMembersKeepTheirStylesThroughApply)
{
    sim.Types = deffixture::tables();
    storedLocalTags(sim.Types);
    for (const char *i : {"M1", "M2"}) {
        AddNewAOIProps(sim, i, "Mix", "");
        // The registrations New Tag makes for the instance's members.
        for (std::size_t r = 1; r < sim.AOIProps.size(); ++r)
            if (sim.AOIProps[r][propfield::Instance] == i)
                AddToListOfStyles(sim.Tags, QString(i) + u'.' + sim.AOIProps[r][propfield::Member],
                                  sim.AOIProps[r][propfield::Radix]);
    }
    // Reads the styles from the tag lists, while recordStyles below reads them from the records.
    // The two are kept apart so that a change in one without the other is noticed.
    const auto styles = [this] {
        QStringList out;
        for (const char *i : {"M1", "M2"})
            for (const char *m : {"Mask", "Bits", "Level", "PX"})
                out << QStringLiteral("%1.%2 %3").arg(i, m, LookUpStyle(sim.Tags, QString(i) + u'.' + m));
        return out;
    };
    const auto recordStyles = [this] {
        QStringList out;
        for (std::size_t r = 1; r < sim.AOIProps.size(); ++r)
            if (!sim.AOIProps[r][propfield::Instance].isEmpty())
                out << sim.AOIProps[r][propfield::Instance] + u'.' + sim.AOIProps[r][propfield::Member] + u' '
                           + sim.AOIProps[r][propfield::Radix];
        return out;
    };
    QStringList before = styles();
    const QStringList recordsBefore = recordStyles();
    // Checks the starting point: three different styles must be in place, or keeping them would
    // prove little.
    ASSERT_EQ(before.mid(0, 3), (QStringList{"M1.Mask Hex", "M1.Bits Binary", "M1.Level Exponential"}));

    load("Mix");
    const int par = pars.Rows() - 1;
    pars.insertEmptyRows(par, 1);
    // The default is written in Hex although the style is Octal, so the text cannot simply be
    // copied. 16#0000_0041 is 4 times 16 plus 1, the 65 that the instances must hold at the end.
    for (auto [col, text] : {std::pair{parcol::Name, "    PX"}, {parcol::Usage, "Input"}, {parcol::DataType, "DINT"},
                             {parcol::Default, "16#0000_0041"}, {parcol::Style, "Octal"}, {parcol::State, "1C"}})
        pars.setTextMatrix(par, col, text);
    session.mark(true);
    ASSERT_EQ(apply(), ApplyResult::Committed);

    QStringList after = before;
    // PX was looked up before it existed, so the first list already has a line for it. Only the
    // style in that line is replaced, and the other six lines are expected word for word.
    after.replaceInStrings(QRegularExpression(QStringLiteral("PX .*")), QStringLiteral("PX Octal"));
    EXPECT_EQ(styles(), after);
    // Taking out the two new records must leave the earlier list in its order. The size check
    // after it makes sure there were exactly two, as removeAll would hide a record added twice.
    QStringList gainedRecords = recordStyles();
    gainedRecords.removeAll(QStringLiteral("M1.PX Octal"));
    gainedRecords.removeAll(QStringLiteral("M2.PX Octal"));
    EXPECT_EQ(gainedRecords, recordsBefore) << "and a record of the new member in each instance";
    EXPECT_EQ(recordStyles().size(), recordsBefore.size() + 2);
    // The default written in a radix is the number the instances hold.
    for (const char *i : {"M1", "M2"}) {
        const int at = resolveEntry(sim.Tags, sim.Tags.DintValues, QString(i) + ".PX");
        ASSERT_GE(at, 0) << i;
        EXPECT_EQ(sim.Tags.DintValues[at].Value, 65) << i;
    }
}

// A new member's default that the instances cannot hold as a value of its
// type (a REAL past single precision, which the Default cell takes as a
// number) is told, and the Apply puts everything back: no instance gets a
// member without its value.
TEST_F(DefinitionApply, ANewMembersDefaultNoInstanceHoldsPutsEverythingBack)
{
    sim.Types = deffixture::tables();
    storedLocalTags(sim.Types);
    for (const char *i : {"M1", "M2"})
        AddNewAOIProps(sim, i, "Mix", "");
    struct Case {
        const char *label;
        bool parameter;
        const char *name;
        const char *cell;
        const char *reason;
    };
    // A REAL holds values up to about 3.4e38 in size, so 1e39 and -4e38 are both numbers but too
    // large for it. The message gives the number as it was read, 1e+39, and not the text of the
    // cell.
    const Case cases[] = {
        {"a parameter", true, "PX", "1e39", "The default '1e+39' of 'PX' is not a valid REAL."},
        {"a local tag", false, "Zz", "-4e38", "The default '-4e+38' of 'Zz' is not a valid REAL."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Taken anew in each case. As a failed Apply puts everything back, the second case also
        // starts from untouched tables.
        const QStringList tablesBefore = dumpUnstamped(sim.Types);
        const auto propsBefore = sim.AOIProps;
        const auto instanceTagsBefore = sim.AOIInstanceTags;
        load("Mix");
        if (c.parameter) {
            const int row = pars.Rows() - 1;
            pars.insertEmptyRows(row, 1);
            for (auto [col, text] : {std::pair{parcol::Name, QStringLiteral("    ") + c.name},
                                     {parcol::Usage, QStringLiteral("Input")}, {parcol::DataType, QStringLiteral("REAL")},
                                     {parcol::Default, QString(c.cell)}, {parcol::Style, QStringLiteral("Float")},
                                     {parcol::State, QStringLiteral("1C")}})
                pars.setTextMatrix(row, col, text);
        } else {
            const int row = tags.Rows() - 1;
            tags.insertEmptyRows(row, 1);
            for (auto [col, text] : {std::pair{ltcol::Name, QStringLiteral("    ") + c.name},
                                     {ltcol::DataType, QStringLiteral("REAL")}, {ltcol::Default, QString(c.cell)},
                                     {ltcol::Style, QStringLiteral("Float")}, {ltcol::State, QStringLiteral("1C")}})
                tags.setTextMatrix(row, col, text);
        }
        session.mark(c.parameter);
        dialogs.expectBox("Varnholt", QStringLiteral("Failed to save changes to the Add-On Instruction 'Mix'. Nothing "
                                                     "was changed.\r\n")
                                          + c.reason);
        // The result is Failed and not Refused: the trouble comes up while the instances are given
        // the member, after the checks, so the definition, the instance records and the tag lists
        // all have to be restored.
        EXPECT_EQ(apply(), ApplyResult::Failed);
        dialogs.verifyAllShown();
        EXPECT_TRUE(sameDump(dumpUnstamped(sim.Types), tablesBefore));
        EXPECT_EQ(sim.AOIProps, propsBefore);
        EXPECT_EQ(sim.AOIInstanceTags, instanceTagsBefore);
        // A name the lists do not hold is looked up as DINT here. The new member is a REAL, so
        // REAL would mean its registration had been left behind.
        EXPECT_EQ(LookupType(sim.Tags, QStringLiteral("M1.") + c.name), "DINT") << "registered nowhere";
        EXPECT_FALSE(sim.FileChgd);
    }
}

} // namespace

namespace {

// A parameter given another type in the grid: every instance's record of it
// holds the new type and the definition's default, a value of that type the
// save writes and the open reads back, and the tag lists hold the member
// under the new type with that value; what the instance held of the old
// type is no value of the new one.
TEST_F(DefinitionApply, RetypedParametersReachTheInstancesOnApply)
{
    sim.Types = deffixture::tables();
    storedLocalTags(sim.Types);
    for (const char *i : {"M1", "M2"})
        AddNewAOIProps(sim, i, "Mix", "");
    const auto propRow = [this](const QString &instance, const QString &member) -> TextRow<23> * {
        for (std::size_t i = 1; i < sim.AOIProps.size(); ++i)
            if (sim.AOIProps[i][propfield::Instance] == instance && sim.AOIProps[i][propfield::Member] == member)
                return &sim.AOIProps[i];
        return nullptr;
    };
    ASSERT_NE(propRow("M1", "Bits"), nullptr);
    (*propRow("M1", "Bits"))[propfield::Value] = "7";
    (*propRow("M1", "Level"))[propfield::Value] = "2.5";

    // A null default cell leaves the cell as it is filled. The value is the text expected in the
    // instance's record, registered the number expected in the tag list.
    struct Case {
        const char *member, *type, *defaultCell, *style, *value;
        int registered;
    };
    const Case cases[] = {
        {"Bits", "DINT", nullptr, "Binary", "5", 5},   // INT to DINT, the default kept
        {"Level", "DINT", "3", "Decimal", "3", 3},     // REAL to DINT, a default typed with it
    };
    load("Mix");
    // Both parameters are retyped in one Apply. M1 held 7 for Bits and 2.5 for Level; it must end
    // with the defaults 5 and 3, the same as M2, which had no values of its own.
    for (const Case &c : cases)
        for (int r = 1; r < pars.Rows() - 1; ++r)
            if (pars.TextMatrix(r, parcol::Name).trimmed() == c.member) {
                pars.setTextMatrix(r, parcol::DataType, c.type);
                pars.setTextMatrix(r, parcol::Style, c.style);
                if (c.defaultCell)
                    pars.setTextMatrix(r, parcol::Default, c.defaultCell);
            }
    session.mark(true);
    ASSERT_EQ(apply(), ApplyResult::Committed);

    for (const char *i : {"M1", "M2"})
        for (const Case &c : cases) {
            const QString instance = QString::fromLatin1(i), member = instance + u'.' + c.member;
            SCOPED_TRACE(member.toStdString());
            const TextRow<23> *r = propRow(instance, c.member);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ((*r)[propfield::DataType], c.type);
            EXPECT_EQ((*r)[propfield::Radix], c.style);
            EXPECT_EQ((*r)[propfield::Value], c.value);
            EXPECT_EQ(LookupType(sim.Tags, member), c.type);
            // Both members end as DINT, so both are looked for in the list of DINT values. Level
            // was a REAL before, so finding it here shows that it moved to the list of its new
            // type.
            const int at = resolveEntry(sim.Tags, sim.Tags.DintValues, member);
            ASSERT_GE(at, 0);
            EXPECT_EQ(sim.Tags.DintValues[at].Value, c.registered);
        }
    // A parameter whose type stays keeps what each instance holds.
    EXPECT_EQ((*propRow("M1", "Mask"))[propfield::DataType], "SINT");

    // The next Apply, nothing retyped, leaves the records alone.
    (*propRow("M1", "Bits"))[propfield::Value] = "9";
    // M1's Bits was just set to 9, which is not the default of 5. If this Apply took the parameter
    // for retyped again, it would reset the value to 5.
    load("Mix");
    session.mark(true);
    ASSERT_EQ(apply(), ApplyResult::Committed);
    EXPECT_EQ((*propRow("M1", "Bits"))[propfield::Value], "9");
}

} // namespace

namespace {

// After Apply every call's operands stand for the parameters they stood for
// before: a removed parameter's operand leaves the call (it would otherwise
// pass its tag to the next parameter), a renamed one keeps its operand, and
// a parameter gained with an operand gets "?" (required) in the rung text
// and in the element grid alike. Mix's calls pass Mask (required) and Bits
// (its value) after the instance.
TEST_F(DefinitionApply, CallsKeepEachOperandWithItsParameterOnApply)
{
    // Each case edits the parameter grid of Mix and gives the rung expected afterwards. All start
    // from Mix(M1,InMask,5), where InMask stands for Mask and 5 for Bits.
    struct Case {
        const char *label;
        std::function<void(platform::FlexGrid &)> edit;
        const char *rung;
    };
    const auto rowOfPar = [](platform::FlexGrid &g, const QString &name) {
        for (int r = 1; r < g.Rows() - 1; ++r)
            if (g.TextMatrix(r, parcol::Name).trimmed() == name)
                return r;
        return -1;
    };
    const Case cases[] = {
        {"a deleted parameter's operand leaves", [&](platform::FlexGrid &g) { g.RemoveItem(rowOfPar(g, "Mask")); },
         "XIC(Go)Mix(M1,5)OTE(Out);"},
        {"a renamed one keeps its operand, a deleted one's goes",
         [&](platform::FlexGrid &g) {
             // The row is renamed in place and Bits is removed in the same edit. The operand
             // InMask must stay for the renamed parameter, although the call no longer has a
             // parameter called Mask.
             g.setTextMatrix(rowOfPar(g, "Mask"), parcol::Name, "    Msk");
             g.RemoveItem(rowOfPar(g, "Bits"));
         },
         "XIC(Go)Mix(M1,InMask)OTE(Out);"},
        {"a required parameter gained is '?'",
         [&](platform::FlexGrid &g) {
             const int at = g.Rows() - 1;
             g.insertEmptyRows(at, 1);
             for (auto [col, text] : {std::pair{parcol::Name, "    PX"}, {parcol::Usage, "Input"},
                                      {parcol::DataType, "DINT"}, {parcol::Default, "3"}, {parcol::Style, "Decimal"},
                                      {parcol::State, "1C"}})
                 g.setTextMatrix(at, col, text);
             // The Req and Vis boxes are pictures and not text. A picture is set on the current
             // cell, so row and column are chosen first; ticking both makes the new parameter one
             // that takes an operand.
             for (int col : {parcol::Req, parcol::Vis}) {
                 g.setRow(at);
                 g.setCol(col);
                 g.setCellPicture(checkOnPicture());
             }
         },
         "XIC(Go)Mix(M1,InMask,5,?)OTE(Out);"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The instance lists are emptied as well as the tables, since records left by the case
        // before would have members of an already edited Mix.
        sim.AOIProps.clear();
        sim.AOIInstanceTags.clear();
        sim.Types = deffixture::tables();
        storedLocalTags(sim.Types);
        AddNewAOIProps(sim, "M1", "Mix", "");
        // The second rung uses tags called Mix and Mask. Neither is a call, so the rung must come
        // through unchanged even when the parameter Mask is deleted or renamed.
        programs(sim, {{"MainProgram", {{"MainRoutine", {"XIC(Go)Mix(M1,InMask,5)OTE(Out);", "XIC(Mix)OTE(Mask);"}}}}});
        hooks.confirmChange = [](const QString &) {
            AOIChangeFlags f;
            // Mix is called and its parameters are marked as changed, so the Apply asks; this
            // answer lets it go on without a cross reference.
            f.GoAheadAndSave = true;
            return f;
        };
        load("Mix");
        c.edit(pars);
        session.mark(true);
        ASSERT_EQ(apply(), ApplyResult::Committed);
        EXPECT_EQ(sim.ProgData[2][RungText].toStdString(), c.rung);
        EXPECT_EQ(sim.ProgData[3][RungText], "XIC(Mix)OTE(Mask);") << "a tag named like the instruction is no call";
        // The grid holds what the text holds.
        const LadderRung *rung = sim.Routines.LADS.rung(1, 1, 0);
        ASSERT_NE(rung, nullptr);
        const QStringList cells(rung->cells.begin() + 1, rung->cells.end());
        // Takes the operands out of the expected rung and writes them the way a grid cell holds a
        // call. For "XIC(Go)Mix(M1,5)OTE(Out);" the part from the second bracket on is
        // "M1,5)OTE(Out);", cut at the first closing bracket to "M1,5", which gives the cell
        // "Mix,M1,5".
        const QString call = QStringLiteral("Mix,") + QString(c.rung).section(u'(', 2).section(u')', 0, 0);
        EXPECT_TRUE(cells.contains(call)) << cells.join(u'|').toStdString();
    }
}

} // namespace
