// The Go To dialog's readings: rung texts to rungs or a message, and the
// row a typed name selects, an exact name before a longer one.

#include "simulator/editing/crossref/gotorung.h"

#include <gtest/gtest.h>

namespace varnholt::crossref {
namespace {

// A number goes to its rung (rounded half to even), End and -1 to the last,
// a text that is no number to the first; only a number of no rung of the
// routine is refused.
TEST(GoToRung, NumbersEndAndOtherText)
{
    // The last rung is 40 throughout. Rounding comes before the range check: 39.6 becomes 40 and
    // is accepted, 40.6 becomes 41 and is refused, and -1.2 becomes -1 and so means the last rung,
    // while -2 has no meaning. The tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
    // "Ende" and "12abc" show that the whole trimmed text must be the word or the number. The
    // eleven-digit entry is too large for a 32-bit int and must still be refused, not wrapped into
    // some rung.
    const struct {
        const char *text;
        std::optional<int> rung;
    } cases[] = {{"12", 12},        {" 12 ", 12},    {" End ", 40},   {"end", 40},        {"END", 40},
                 {"-1", 40},        {"-1.2", 40},    {"0", 0},        {"40", 40},         {"2.5", 2},
                 {"3.5", 4},        {"39.6", 40},    {"abc", 0},      {"", 0},            {"Ende", 0},
                 {"12abc", 0},      {"99999", std::nullopt},          {"41", std::nullopt},
                 {"40.6", std::nullopt},             {"-2", std::nullopt},              {"99999999999", std::nullopt}};
    for (const auto &c : cases) {
        const RungEntry e = goToRung(QString::fromLatin1(c.text), 40);
        EXPECT_EQ(e.rung, c.rung) << '"' << c.text << '"';
        // The message is empty exactly when there is a rung, so a caller can test either one.
        EXPECT_EQ(e.message.isEmpty(), c.rung.has_value()) << c.text;
    }
    EXPECT_EQ(goToRung(QStringLiteral("41"), 40).message, "Enter a rung number from 0 to 40 or the word 'End'.");
}

TEST(GoToRung, AnExactNameComesBeforeAPrefix)
{
    // The stray spaces are deliberate: rows are compared without them and without regard to case.
    const QStringList rows{" Pump1", "Pump ", "Tank"};
    // Row 0 also starts with "pump", but row 1 equals it once trimmed, so a search that stopped at
    // the first prefix would give 0 here.
    EXPECT_EQ(prefixMatch(rows, QStringLiteral("pump")), 1);
    EXPECT_EQ(prefixMatch(rows, QStringLiteral("pu")), 0);
    EXPECT_EQ(prefixMatch(rows, QStringLiteral("ta")), 2);
    EXPECT_EQ(prefixMatch(rows, QStringLiteral("Valve")), -1);
    // An empty name is a prefix of any row and selects the first; with no rows at all the answer
    // is -1.
    EXPECT_EQ(prefixMatch(rows, QString()), 0);
    EXPECT_EQ(prefixMatch({}, QString()), -1);
}

} // namespace
} // namespace varnholt::crossref

namespace varnholt::crossref {
namespace {

TEST(GoToDestinations, ByPositionAndText)
{
    // The order matters, since the cases below select by index. Neither index nor text is enough
    // alone: index 3 is "Properties" here but "Tag" in the definition list, and "Edit" leads to
    // EditTag here but to EditTagOrRoutine in the routine list.
    const QStringList tagItems{"Cross Reference", "Edit", "Monitor", "Properties", "Tag"};
    const QStringList routineItems{"Called Routines", "Calling Routines", "Cross Reference", "Edit", "Properties", "Rung"};
    const QStringList definition{"Cross Reference", "Edit", "Monitor", "Tag"};
    using D = GoToDestination;
    const struct {
        const QStringList *items;
        int selected;
        D destination;
    } cases[] = {{&tagItems, 0, D::TagCrossRef},     {&tagItems, 1, D::EditTag},
                 {&tagItems, 2, D::MonitorTag},      {&tagItems, 3, D::TagProperties},
                 {&tagItems, 4, D::SelectRow},       {&definition, 3, D::SelectRow},
                 {&routineItems, 0, D::None},        {&routineItems, 1, D::None},
                 {&routineItems, 2, D::ContextCrossRef}, {&routineItems, 3, D::EditTagOrRoutine},
                 {&routineItems, 4, D::RoutineProperties}, {&routineItems, 5, D::Rung},
                 {&tagItems, -1, D::None},           {&tagItems, 5, D::None}};
    for (const auto &c : cases) {
        // QStringList::value returns an empty string for the out-of-range selections -1 and 5,
        // where at() would assert in a debug build.
        EXPECT_EQ(goToDestination(*c.items, c.selected), c.destination) << c.items->value(c.selected).toStdString() << c.selected;
        // An entry that leads nowhere says why; one that leads somewhere says nothing.
        EXPECT_EQ(noDestinationMessage(*c.items, c.selected).isEmpty(), c.destination != D::None) << c.selected;
    }
    const QStringList shortList{"New", "Rung"};
    EXPECT_TRUE(noDestinationMessage(shortList, 0).contains("does not create"));
    EXPECT_TRUE(noDestinationMessage(routineItems, 1).contains("\"Cross Reference\""));
    EXPECT_EQ(noDestinationMessage(tagItems, -1), "Choose where to go in the list first.");
}

TEST(GoToDestinations, ItemSetUpAndNameRules)
{
    GoToContext c;
    c.PasstxtSet = QStringLiteral("AOI_Pump_Ctl_Prescan");
    c.latestRout = QStringLiteral("AOI_Pump_Ctl_Prescan");
    // With no rung selected the proposed text is "-1", which goToRung reads as the last rung.
    c.rungSel = -1;
    c.ladderVisible = true;
    const QStringList routineItems{"Called Routines", "Calling Routines", "Cross Reference", "Edit", "Properties", "Rung"};
    const GoToItemSetup rung = goToItemSetup(routineItems, 5, c);
    EXPECT_EQ(rung.caption, "Place caret on rung:");
    EXPECT_EQ(rung.text, "-1");
    EXPECT_TRUE(rung.showEnter && rung.editable && !rung.showAuto);
    EXPECT_EQ(goToItemSetup(routineItems, 3, c).caption, "Edit routine:");
    EXPECT_EQ(goToItemSetup(routineItems, 4, c).text, "Prescan");
    const GoToItemSetup tag = goToItemSetup({"Cross Reference", "Edit", "Monitor", "Properties", "Tag"}, 4, c);
    EXPECT_TRUE(tag.showAuto && tag.editable);
    // An unset optional is not the same as an empty text, so the two must stay distinct.
    EXPECT_FALSE(tag.text.has_value());
    // The instruction's name may itself contain underscores: only the leading "AOI_" and the last
    // part, "_Prescan", are dropped. A routine without that form yields an empty instruction name
    // and keeps its own name whole.
    EXPECT_EQ(instructionNameRule(c.latestRout), "Pump_Ctl");
    EXPECT_EQ(instructionNameRule(QStringLiteral("MainRoutine")), "");
    EXPECT_EQ(routineNameRule(QStringLiteral("MainRoutine")), "MainRoutine");
}

} // namespace
} // namespace varnholt::crossref

#include "simulator/state/simulator.h"

namespace varnholt::crossref {
namespace {

TEST(GoToParameters, FlagsByInstructionAndName)
{
    Simulator sim;
    auto par = [&sim](const char *aoi, const char *name, const char *required, const char *visible) {
        // Value-initialised, so fields not set below stay empty strings; the flags are stored as
        // the text "true" or "false".
        AOIParRow r{};
        r[parfield::Owner] = QString::fromLatin1(aoi);
        r[parfield::Name] = QString::fromLatin1(name);
        r[parfield::Required] = QString::fromLatin1(required);
        r[parfield::Visible] = QString::fromLatin1(visible);
        sim.Types.AOIPars.push_back(r);
    };
    // The two rows have opposite flags, so a lookup by parameter name alone, or one that mixed up
    // the two fields, would fail below.
    par("Pump_Ctl", "Speed", "true", "false");
    par("Valve_Ctl", "Speed", "false", "true"); // the same name in another instruction
    EXPECT_TRUE(IsParRequired(sim, "Pump_Ctl", "Speed"));
    EXPECT_FALSE(IsParVisible(sim, "Pump_Ctl", "Speed"));
    EXPECT_FALSE(IsParRequired(sim, "Valve_Ctl", "Speed"));
    EXPECT_TRUE(IsParVisible(sim, "Valve_Ctl", "Speed"));
    EXPECT_FALSE(IsParRequired(sim, "Pump_Ctl", "Local1")) << "a local tag has no parameter row";
    EXPECT_FALSE(IsParVisible(sim, "", "Speed"));
}

} // namespace
} // namespace varnholt::crossref
