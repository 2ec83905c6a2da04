/*
 * Fills the monitor grid from a simulator loaded with the Mixer instruction and checks what the
 * rows hold. fill() puts a context (the definition, Mix1 or Mixes[2]) into the simulator and calls
 * PrepareAOI, which leaves the context, the index and the rows in the session; the tests then read
 * rows back by name. One table of expected rows covers texts, marks, colours and edit rights.
 * Other tests change the simulator's tables before a fill, or compare them with earlier copies to
 * see what a fill writes.
 */
#include "monitorfixture.h"

#include "simulator/aoi/monitor/monitorsession.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoimonitor;
using monitorfixture::Context;

namespace {

class FillGridTest : public ::testing::Test {
protected:
    FillGridTest() : values(sim)
    {
        monitorfixture::fillMixer(sim);
        // PrepareAOI finds the instruction by this name and sets AOIIndex from it, so a test
        // changes instruction by setting another name and filling again.
        session.NameComingIn = QStringLiteral("Mixer");
    }
    // The reference points into session.grid.rows, so take it after fill() and drop it before the
    // next one, which builds the rows anew.
    const MonitorRow &row(const char *name) const
    {
        for (const MonitorRow &r : session.grid.rows)
            if (r.name() == QLatin1String(name))
                return r;
        ADD_FAILURE() << "no row " << name;
        // ADD_FAILURE records the failure but does not leave the function, so a row must still be
        // returned. It is static because a reference to a plain local would dangle.
        static const MonitorRow none;
        return none;
    }
    void fill(Context c)
    {
        // The context reaches PrepareAOI only through the simulator, so the selection has to come
        // first.
        monitorfixture::select(sim, c);
        (void)PrepareAOI(sim, session, values);
    }
    QStringList names() const
    {
        QStringList n;
        for (const MonitorRow &r : session.grid.rows)
            n << r.name();
        return n;
    }

    // Members are built in the order they are declared, and values takes sim in its constructor,
    // so sim must stay above it.
    Simulator sim;
    monitorfixture::FakeValues values;
    MonitorSession session;
};

// One expected row in one context. The description is the member's own text, without the
// instruction's description that the grid puts before it.
struct Expect {
    Context context;
    const char *name;
    const char *value;
    const char *style;
    const char *type;
    const char *description;
    const char *binding;
    bool valueEditable;
    bool styleEditable;
    const char *mark;
    bool picture;
};

// GoogleTest prints a failing parameter through this operator, so a failure names the context and
// the row instead of dumping bytes.
std::ostream &operator<<(std::ostream &os, const Expect &e)
{
    return os << "context " << int(e.context) << ' ' << e.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base. Each table entry runs on a new fixture.
class FillTable : public FillGridTest, public ::testing::WithParamInterface<Expect> {};

TEST_P(FillTable, RowShowsTheContext)
{
    const Expect &e = GetParam();
    fill(e.context);
    const MonitorRow &r = row(e.name);
    EXPECT_EQ(r.text[col::Value], QString::fromUtf8(e.value));
    EXPECT_EQ(r.text[col::Style], QString::fromUtf8(e.style));
    EXPECT_EQ(r.text[col::DataType], QString::fromUtf8(e.type));
    // A member's cell shows the instruction's description ("Pump control"),
    // a blank and its own; the two system parameters their own texts.
    const bool system = QLatin1String(e.name) == QLatin1String("EnableIn")
                        || QLatin1String(e.name) == QLatin1String("EnableOut");
    EXPECT_EQ(r.text[col::Description],
              (system ? QString() : QStringLiteral("Pump control ")) + QString::fromUtf8(e.description));
    // The stored text is the member's own part only. Cnt has none, so its cell shows "Pump control
    // " with the blank while the stored text is empty; EnableIn shows a system text and stores
    // nothing either.
    EXPECT_EQ(r.storedDescription.isEmpty(), system || QByteArray(e.description).isEmpty());
    EXPECT_EQ(r.text[col::Binding], QString::fromUtf8(e.binding));
    EXPECT_EQ(r.text[col::Mark], QString::fromUtf8(e.mark));
    EXPECT_EQ(r.picture.isEmpty(), !e.picture);
    const DataContext context = session.context;
    EXPECT_EQ(valueEditable(context, factsOf(r)), e.valueEditable);
    EXPECT_EQ(styleEditable(factsOf(r)), e.styleEditable);
    // The colours must agree with the edit rights worked out from the same context and facts: a
    // white value cell is one that can be edited.
    const auto colours = rowColours(context, factsOf(r));
    EXPECT_EQ(colours[col::Value], e.valueEditable ? kWhite : kGrey);
    EXPECT_EQ(colours[col::Description], context.definition ? kWhite : kGrey)
        << "an instance shows the definition's description read-only";
    EXPECT_EQ(colours[col::Name], kGrey);
    EXPECT_EQ(colours[col::Fixed], kSilver);
}

const char *const kEnIn = "Enable Input - System Defined Parameter";
const char *const kEnOut = "Enable Output - System Defined Parameter";

// Speed's default of 1500 is 5 * 256 + 13 * 16 + 12, hence 16#0000_05DC. Mix1's Speed is expected
// as 2000 although its style is Hex, so this column does not put an instance's own value into the
// radix. Arrays and structures show "{...}" and refuse value edits, but the REAL array still lets
// its style be changed.
INSTANTIATE_TEST_SUITE_P(
    Rows, FillTable,
    ::testing::Values(
        // Definition: defaults in their styles, InOut "??", system rows read-only.
        Expect{Context::Definition, "EnableIn", "1", "Decimal", "BOOL", kEnIn, "", false, true, "1N", false},
        Expect{Context::Definition, "EnableOut", "0", "Decimal", "BOOL", kEnOut, "", false, true, "1N", false},
        Expect{Context::Definition, "Start", "1", "Decimal", "BOOL", "Start button", "", true, true, "1N", false},
        Expect{Context::Definition, "Speed", "16#0000_05DC", "Hex", "DINT", "Speed set point", "", true, true, "1C", true},
        Expect{Context::Definition, "Cnt", "{...}", "", "COUNTER", "", "", false, false, "1C", true},
        Expect{Context::Definition, "Vals", "{...}", "Float", "REAL[2,3]", "", "", false, true, "1C", true},
        Expect{Context::Definition, "Acc", "0", "", "DINT", "", "", true, true, "1C", true},
        Expect{Context::Definition, "Tmr", "{...}", "", "TIMER[2]", "", "", false, false, "1C", true},
        Expect{Context::Definition, "Rec", "{...}", "", "Tank", "", "", false, false, "1C", true},
        // Mix1: the instance's own records; the bound counter holds its tag.
        Expect{Context::Mix1, "EnableIn", "1", "Decimal", "BOOL", kEnIn, "", true, true, "1N", false},
        Expect{Context::Mix1, "Start", "0", "Decimal", "BOOL", "Start button", "", true, true, "1N", false},
        Expect{Context::Mix1, "Speed", "2000", "Hex", "DINT", "Speed set point", "", true, true, "1C", true},
        Expect{Context::Mix1, "Cnt", "{...}", "", "COUNTER", "", "C5", false, false, "1C", true},
        Expect{Context::Mix1, "Acc", "42", "", "DINT", "", "", true, true, "1C", true},
        // Mixes[2]: nothing bound, an unentered value shows 0.
        Expect{Context::Mixes2, "Cnt", "{...}", "", "COUNTER", "", "<not specified>", false, false, "1C", true},
        Expect{Context::Mixes2, "Speed", "0", "Hex", "DINT", "Speed set point", "", true, true, "1C", true},
        Expect{Context::Mixes2, "Acc", "-3", "Decimal", "DINT", "", "", true, true, "1C", true}));

TEST_F(FillGridTest, CaptionFollowsTheContext)
{
    // The three fills share one session, so each must replace the caption and the context left by
    // the one before.
    fill(Context::Definition);
    EXPECT_EQ(session.grid.valueCaption, QStringLiteral("Default"));
    fill(Context::Mix1);
    EXPECT_EQ(session.grid.valueCaption, QStringLiteral("Value"));
    EXPECT_EQ(session.context, DataContext::ofInstance(QStringLiteral("Mix1"), QString()));
    fill(Context::Mixes2);
    EXPECT_EQ(session.context.instanceTag, QStringLiteral("Mixes[2]"));
}

TEST_F(FillGridTest, InstanceLocalsAreListedByTheirOwnNames)
{
    fill(Context::Mix1);
    // The list comparison checks order as well, and the rows come sorted by name. Mixes[2] below
    // lacks Rec and Tmr, which the definition has, so an instance's locals are not taken from the
    // definition's list.
    EXPECT_EQ(names(), (QStringList{"Acc", "Cnt", "EnableIn", "EnableOut", "Rec", "Speed", "Start", "Tmr", "Vals"}));
    // The stored name carries the instance as a prefix and the shown name is indented by four
    // blanks; row() finds "Acc" because name() gives it without either.
    EXPECT_EQ(row("Acc").text[col::StoredName], QStringLiteral("Mix1.Acc"));
    EXPECT_EQ(row("Acc").text[col::Name], QStringLiteral("    Acc"));
    fill(Context::Mixes2);
    EXPECT_EQ(names(), (QStringList{"Acc", "Cnt", "EnableIn", "EnableOut", "Speed", "Start", "Vals"}));
}

TEST_F(FillGridTest, BoundInOutShowsTheArgumentsLiveValue)
{
    // A DINT InOut bound to a tag: its value is read through the argument.
    sim.Types.AOIPars.insert(sim.Types.AOIPars.end() - 1,
                             monitorfixture::par(QStringLiteral("Ref"), QStringLiteral("DINT"), QStringLiteral("InOut"),
                                                 QStringLiteral("5")));
    // Mix1 binds Ref to a tag and asks for Hex; Mixes[2] binds it to a radix literal and gives no
    // style, so the two fills below take different routes to the same 255.
    sim.AOIProps.push_back(monitorfixture::prop(QStringLiteral("Mix1"), QStringLiteral("Ref"), QStringLiteral("DINT"),
                                                QStringLiteral("InOut"), QStringLiteral("Level"), QStringLiteral("Hex")));
    sim.AOIProps.push_back(monitorfixture::prop(QStringLiteral("Mixes[2]"), QStringLiteral("Ref"), QStringLiteral("DINT"),
                                                QStringLiteral("InOut"), QStringLiteral("16#FF")));
    values.live[QStringLiteral("Level")] = QStringLiteral("255");
    values.live[QStringLiteral("16#FF")] = QStringLiteral("255");
    fill(Context::Definition);
    // A definition has no argument to read through, so the live values above play no part here.
    EXPECT_EQ(row("Ref").text[col::Value], kNoMeaning);
    fill(Context::Mix1);
    // 255 is FF, padded to the eight hex digits of a 32-bit DINT.
    EXPECT_EQ(row("Ref").text[col::Value], QStringLiteral("16#0000_00FF"));
    EXPECT_EQ(row("Ref").text[col::Binding], QStringLiteral("Level"));
    EXPECT_TRUE(valueEditable(session.context, factsOf(row("Ref"))));
    // Forgets the lookups of the earlier fills, so that asked holds only what the Mixes[2] fill
    // requests.
    values.asked.clear();
    fill(Context::Mixes2);
    // An operand that is no tag path is read by the value access as it
    // stands (a radix literal as its number) and cannot be written.
    EXPECT_EQ(row("Ref").text[col::Value], QStringLiteral("255"));
    EXPECT_FALSE(valueEditable(session.context, factsOf(row("Ref"))));
    // Calling back() on an empty container is undefined, so the test has to stop here if nothing
    // was asked.
    ASSERT_FALSE(values.asked.empty());
    EXPECT_EQ(values.asked.back(), QStringLiteral("16#FF"));
}

// A fill writes row marks and nothing else into the tables.
TEST_F(FillGridTest, LeavesEveryValueRadixAndOperandField)
{
    const auto clearMarks = [](Simulator &s) {
        for (auto &r : s.Types.AOIPars)
            r[parfield::Mark].clear();
        for (auto &r : s.AOIProps)
            r[propfield::Mark].clear();
        for (auto &r : s.Types.AOITags)
            r[aoitagfield::Mark].clear();
        for (auto &r : s.AOIInstanceTags)
            r[instfield::Mark].clear();
    };
    // Taken before the first fill and compared with tables whose marks are cleared, so the fixture
    // must start with empty marks.
    const auto pars = sim.Types.AOIPars;
    const auto tags = sim.Types.AOITags;
    const auto props = sim.AOIProps;
    const auto inst = sim.AOIInstanceTags;
    // The simulator is not reset between contexts, so a field changed by one fill also shows up in
    // the later comparisons.
    for (Context c : {Context::Definition, Context::Mix1, Context::Mixes2}) {
        fill(c);
        // Marks are cleared in a copy because the checks after the loop still need the ones the
        // fills wrote into sim.
        Simulator copy;
        copy.Types.AOIPars = sim.Types.AOIPars;
        copy.Types.AOITags = sim.Types.AOITags;
        copy.AOIProps = sim.AOIProps;
        copy.AOIInstanceTags = sim.AOIInstanceTags;
        clearMarks(copy);
        EXPECT_EQ(copy.Types.AOIPars, pars) << int(c);
        EXPECT_EQ(copy.Types.AOITags, tags) << int(c);
        EXPECT_EQ(copy.AOIProps, props) << int(c);
        EXPECT_EQ(copy.AOIInstanceTags, inst) << int(c);
    }
    // The unentered operand and the empty radix stay as they were.
    EXPECT_EQ(sim.AOIProps[5 + 6][propfield::Value], QStringLiteral("?"));
    EXPECT_EQ(sim.AOIProps[4 + 6][propfield::Radix], QString());
    EXPECT_EQ(sim.Types.AOITags[1][aoitagfield::Value], QStringLiteral("?"));
    // Marks are written for what the rows show.
    EXPECT_EQ(sim.Types.AOITags[1][aoitagfield::Mark], QStringLiteral("1C"));
    EXPECT_EQ(sim.Types.AOIPars[1][parfield::Mark], QStringLiteral("1N"));
}

TEST_F(FillGridTest, UnknownInstructionGivesAnEmptyGrid)
{
    fill(Context::Definition);
    // Without rows here, the empty grid after the renaming would prove nothing.
    ASSERT_FALSE(session.grid.rows.empty());
    // The instruction is gone (renamed): no rows of the old index remain.
    sim.Types.AOIDefns[1][defnfield::Name] = QStringLiteral("Blender");
    fill(Context::Definition);
    // Index 0 means not found; the instructions used here start at 1.
    EXPECT_EQ(session.AOIIndex, 0);
    EXPECT_TRUE(session.grid.rows.empty());
    session.NameComingIn = QStringLiteral("Valve");
    fill(Context::Definition);
    // Valve is found, so its empty grid comes from having no rows to show and not from a failed
    // search.
    EXPECT_EQ(session.AOIIndex, 2);
    EXPECT_TRUE(session.grid.rows.empty());
}

TEST_F(FillGridTest, DescriptionWithoutInstructionDescription)
{
    sim.Types.AOIDefns[1][defnfield::Description].clear();
    fill(Context::Definition);
    // The joining blank goes together with the missing description, so the shown text and the
    // stored text are equal here.
    EXPECT_EQ(row("Speed").text[col::Description], QStringLiteral("Speed set point"));
    EXPECT_EQ(row("Speed").storedDescription, QStringLiteral("Speed set point"));
}

} // namespace
