// The calls' InOut arguments reaching the instance records.
#include "simulator/ladder/model/callarguments.h"

#include "ladderfixture.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

// Valve: EnableIn (hidden), Start Input required, Code Input visible,
// Level InOut required, Tank InOut required; calls list the instance and
// Start, Code, Level, Tank in that order.
void valveDefinition(Simulator &sim)
{
    sim.Types.AOIDefns.resize(2);
    sim.Types.AOIDefns[1][defnfield::Name] = QStringLiteral("Valve");
    sim.Types.AOIPars.resize(1);
    const char *pars[][4] = {{"EnableIn", "Input", "false", "false"}, {"Start", "Input", "true", "true"},
                             {"Code", "Input", "false", "true"},      {"Level", "InOut", "true", "true"},
                             {"Tank", "InOut", "true", "true"}};
    for (const auto &p : pars) {
        AOIParRow row;
        row[parfield::Owner] = QStringLiteral("Valve");
        row[parfield::Name] = QString::fromLatin1(p[0]);
        row[parfield::Usage] = QString::fromLatin1(p[1]);
        row[parfield::Required] = QString::fromLatin1(p[2]);
        row[parfield::Visible] = QString::fromLatin1(p[3]);
        sim.Types.AOIPars.push_back(row);
    }
}

void instanceRow(Simulator &sim, const QString &instance, const QString &parameter, const QString &usage,
                 const QString &value, const QString &block = QString())
{
    TextRow<23> row;
    row[propfield::Aoi] = QStringLiteral("Valve");
    row[propfield::Member] = parameter;
    row[propfield::Usage] = usage;
    row[propfield::Value] = value;
    row[propfield::Instance] = instance;
    row[propfield::Index] = block;
    sim.AOIProps.push_back(row);
}

QString argumentOf(const Simulator &sim, const QString &instance, const QString &parameter,
                   const QString &block = QString())
{
    for (const TextRow<23> &r : sim.AOIProps)
        if (r[propfield::Instance] == instance && r[propfield::Member] == parameter && r[propfield::Index] == block)
            return r[propfield::Value] + (r[propfield::CallingAOI].isEmpty() ? QString() : QStringLiteral(" in ") + r[propfield::CallingAOI]);
    return QStringLiteral("<no row>");
}

TEST(CallArguments, InOutArgumentsOfTheCallsReachTheRecords)
{
    Simulator sim;
    valveDefinition(sim);
    sim.AOIProps.resize(1);
    for (const char *instance : {"V1", "V2", "V3"}) {
        const QString v = QString::fromLatin1(instance);
        instanceRow(sim, v, QStringLiteral("Start"), QStringLiteral("Input"), QStringLiteral("0"));
        instanceRow(sim, v, QStringLiteral("Level"), QStringLiteral("InOut"), QStringLiteral("?"));
        instanceRow(sim, v, QStringLiteral("Tank"), QStringLiteral("InOut"), QString());
    }
    instanceRow(sim, QStringLiteral("V3"), QStringLiteral("Level"), QStringLiteral("InOut"), QStringLiteral("?"),
                QStringLiteral("[2]"));
    instanceRow(sim, QStringLiteral("V4"), QStringLiteral("Level"), QStringLiteral("InOut"), QStringLiteral("Kept"));
    sim.AOIProps.push_back({});
    laddertest::ProgBuilder(sim)
        .program(QStringLiteral("MainProgram"))
        .routine(QStringLiteral("MainRoutine"))
        .rung(QStringLiteral("XIC(a)Valve(V1,a,7,L1,Tanks[2]);"))
        .rung(QStringLiteral("Valve(V2,a,0,?,5);Valve(V1,b,0,L9,T9);"))
        .rung(QStringLiteral("Valve(V4,a,0,L4,T4);"))
        .routine(QStringLiteral("AOI_Pump_Logic"))
        .rung(QStringLiteral("Valve(V3, a, 0, Lp , Tp);"))
        .load();
    BindInOutArguments(sim);

    struct Case {
        const char *instance, *parameter, *block, *argument;
    };
    const Case cases[] = {
        {"V1", "Level", "", "L1"},            // the call's fourth operand
        {"V1", "Tank", "", "Tanks[2]"},       // an empty value takes it too
        {"V1", "Start", "", "0"},             // Inputs keep their values
        {"V2", "Level", "", "?"},             // "?" passes nothing
        {"V2", "Tank", "", ""},               // nor does a number
        {"V3", "Level", "", "Lp in Pump"},    // inside Pump's logic, trimmed
        {"V3", "Level", "[2]", "?"},          // a repeated block keeps its own
        {"V4", "Level", "", "Kept"},          // an argument the records hold stays
    };
    for (const Case &c : cases)
        EXPECT_EQ(argumentOf(sim, QString::fromLatin1(c.instance), QString::fromLatin1(c.parameter),
                             QString::fromLatin1(c.block)),
                  QString::fromLatin1(c.argument))
            << c.instance << "." << c.parameter << c.block;
}

} // namespace

namespace {

// The value operand of an instance's calls takes the member's value in the
// program asked for; required operands, other instances and other
// programs' calls stay.
TEST(CallArguments, ValueOperandsFollowTheInstanceInItsProgram)
{
    Simulator sim;
    valveDefinition(sim);
    laddertest::ProgBuilder(sim)
        .program(QStringLiteral("MainProgram"))
        .routine(QStringLiteral("MainRoutine"))
        .rung(QStringLiteral("Valve(V1,a,7,L1,T1)Valve(V2,a,7,L1,T1);"))
        .program(QStringLiteral("Other"))
        .routine(QStringLiteral("MainRoutine"))
        .rung(QStringLiteral("Valve(V1,a,7,L1,T1);"))
        .load();
    const auto lookUp = [](const QString &path) {
        return path == u"V1.Code" ? QStringLiteral("70") : path == u"V1.Start" ? QStringLiteral("1") : QString();
    };
    EXPECT_EQ(UpdateCallValues(sim, QStringLiteral("Valve"), QStringLiteral("V1"), QStringLiteral("MainProgram"), lookUp),
              2u) << "the call's rung text and its element";
    EXPECT_EQ(sim.ProgData[2][progfield::RungText], "Valve(V1,a,70,L1,T1)Valve(V2,a,7,L1,T1);");
    EXPECT_EQ(sim.ProgData[5][progfield::RungText], "Valve(V1,a,7,L1,T1);") << "another program's V1";
    EXPECT_EQ(laddertest::rungElements(sim, 1, 1, 0), "Valve,V1,a,70,L1,T1 | Valve,V2,a,7,L1,T1");
    EXPECT_EQ(laddertest::rungElements(sim, 2, 1, 0), "Valve,V1,a,7,L1,T1");
    EXPECT_EQ(UpdateCallValues(sim, QStringLiteral("Valve"), QStringLiteral("V1"), QString(), lookUp), 2u)
        << "only the other program's call still showed the old value";
    EXPECT_EQ(sim.ProgData[5][progfield::RungText], "Valve(V1,a,70,L1,T1);") << "a controller instance: every program";
}

// A value operand that names a tag (the parameter an alias of it) keeps the
// name; a radix text or "?" there is a value and takes the new one.
TEST(CallArguments, EveryCallTakesItsInstancesValueButKeepsANamedTag)
{
    Simulator sim;
    valveDefinition(sim);
    laddertest::ProgBuilder(sim)
        .program(QStringLiteral("MainProgram"))
        .routine(QStringLiteral("MainRoutine"))
        .rung(QStringLiteral("Valve(V1,a,Speed,L1,T1)Valve(V2,a,16#0007,L1,T1);"))
        .rung(QStringLiteral("Valve(V3,a,?,L1,T1);"))
        .load();
    // Each instance's Code: V1 10, V2 20, V3 30.
    const auto lookUp = [](const QString &path) {
        return path.endsWith(u".Code") ? path.mid(1, 1) + QStringLiteral("0") : QString();
    };
    EXPECT_EQ(UpdateEveryCallValue(sim, lookUp), 4u);
    EXPECT_EQ(sim.ProgData[2][progfield::RungText], "Valve(V1,a,Speed,L1,T1)Valve(V2,a,20,L1,T1);");
    EXPECT_EQ(sim.ProgData[3][progfield::RungText], "Valve(V3,a,30,L1,T1);");
    EXPECT_EQ(laddertest::rungElements(sim, 1, 1, 0), "Valve,V1,a,Speed,L1,T1 | Valve,V2,a,20,L1,T1");
}

} // namespace

namespace {

// A call's operands are counted from the flags as every reader reads them:
// "True" or "1" is required, and an InOut is required whatever its row
// says, so a row spelled otherwise shifts no operand.
TEST(CallArguments, EveryCountOfOperandsReadsTheFlagsOneWay)
{
    const struct {
        const char *usage, *required, *visible;
        bool countsRequired, hasOperand;
    } cases[] = {
        {"Input", "true", "true", true, true},   {"Input", "True", "TRUE", true, true},
        {"Input", "1", "1", true, true},          {"Input", "false", "true", false, true},
        {"Output", "0", "0", false, false},       {"InOut", "false", "false", true, true},
        {"InOut", "", "", true, true},            {"Input", "yes", "no", false, false},
    };
    for (const auto &c : cases) {
        TextRow<23> row;
        row[propfield::Usage] = QString::fromLatin1(c.usage);
        row[propfield::Required] = QString::fromLatin1(c.required);
        row[propfield::Visible] = QString::fromLatin1(c.visible);
        EXPECT_EQ(parameterRequired(row), c.countsRequired) << c.usage << " " << c.required;
        EXPECT_EQ(parameterHasOperand(row), c.hasOperand) << c.usage << " " << c.required << " " << c.visible;
    }

    // The definition of the call: Start "True", Level an InOut "false".
    Simulator sim;
    valveDefinition(sim);
    sim.Types.AOIPars[2][parfield::Required] = QStringLiteral("True");
    sim.Types.AOIPars[4][parfield::Required] = QStringLiteral("false");
    const std::optional<CallParameter> start = callParameterAt(sim.Types, QStringLiteral("Valve"), 2);
    const std::optional<CallParameter> level = callParameterAt(sim.Types, QStringLiteral("Valve"), 4);
    ASSERT_TRUE(start && level);
    EXPECT_EQ(start->name, u"Start"_qs);
    EXPECT_TRUE(start->required);
    EXPECT_EQ(level->name, u"Level"_qs);
    EXPECT_TRUE(level->required);
    EXPECT_FALSE(level->valueOnly);
}

} // namespace
