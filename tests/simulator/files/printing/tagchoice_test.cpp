// Which tag listing the toolbar's Print prints for the organizer node last
// clicked.

#include "simulator/app/organizer/printcommands.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::printing;

// Checks the decisions behind the toolbar's Print as tables, without printing anything.
// tagListingFor maps a node to a tag listing, and toolbarPrintFor weighs a graph window, the tag
// view and the clicked node. The later tests put the same questions to PrintCommands, compare the
// status line's reasons with the answers, and check the name a job gets.
TEST(TagListingChoice, EveryNodeKindHasItsListingOrNone)
{
    using K = TagListingChoice::Kind;
    // An expected {} is a default-made choice and stands for no listing. The instruction's name
    // comes from the text of its own node, where the key is "AOIValve", but from the owner for its
    // tags and routines, whose text is "Logic" or the like.
    const struct {
        OrgKind kind;
        const char *key;
        const char *text;
        const char *owner;
        TagListingChoice expected;
    } cases[] = {
        {OrgKind::Skeleton, "Controller", "Controller Tanks", "", {K::Project, {}}},
        {OrgKind::Skeleton, "Controller Tags", "Controller Tags", "", {K::Project, {}}},
        {OrgKind::Skeleton, "Motion Groups", "Motion Groups", "", {}},
        {OrgKind::Task, "MainTask", "MainTask", "", {}},
        {OrgKind::Program, "MainTask\\Drain", "Drain", "MainTask", {K::Project, {}}},
        {OrgKind::ProgramTags, "k", "Program Tags", "Drain", {K::Project, {}}},
        {OrgKind::Routine, "k", "Main", "Drain", {K::Project, {}}},
        {OrgKind::AOI, "AOIValve", "Valve", "", {K::Instruction, QStringLiteral("Valve")}},
        {OrgKind::AOITags, "k", "Parameters and Local Tags", "Valve", {K::Instruction, QStringLiteral("Valve")}},
        {OrgKind::AOIRoutine, "k", "Logic", "Valve_B", {K::Instruction, QStringLiteral("Valve_B")}},
        {OrgKind::DataType, "Motor", "Motor", "", {}},
        {OrgKind::Trend, "k", "Levels", "", {}},
    };
    for (const auto &c : cases) {
        NodeTarget node;
        node.kind = c.kind;
        node.key = QString::fromLatin1(c.key);
        node.text = QString::fromLatin1(c.text);
        node.owner = QString::fromLatin1(c.owner);
        EXPECT_EQ(tagListingFor(node), c.expected) << c.key << ' ' << c.text;
    }
}

TEST(ToolbarPrint, AGraphWindowThenATagListingThenTheClickedRoutine)
{
    using P = ToolbarPrint;
    // Uses the text as the key too, and returns an optional so that the rows can mix nodes with
    // nullopt.
    auto node = [](OrgKind kind, const char *text, const char *owner) {
        NodeTarget n;
        n.kind = kind;
        n.key = QString::fromLatin1(text);
        n.text = QString::fromLatin1(text);
        n.owner = QString::fromLatin1(owner);
        return std::optional<NodeTarget>(n);
    };
    // The order of the questions is what counts. A graph window wins whatever was clicked, even
    // nothing. Otherwise the tag view decides which kind of print a node gets: the same routine of
    // Fill gives TagListing with it and Routine without it. A node that suits neither gives None.
    const struct {
        bool graph;
        bool tagView;
        std::optional<NodeTarget> clicked;
        ToolbarPrint expected;
    } cases[] = {
        {true, true, std::nullopt, P::GraphWindow},
        {true, false, node(OrgKind::Routine, "Main", "Fill"), P::GraphWindow},
        {false, true, std::nullopt, P::None},
        {false, true, node(OrgKind::Routine, "Main", "Fill"), P::TagListing},
        {false, true, node(OrgKind::AOIRoutine, "Logic", "Valve"), P::TagListing},
        {false, true, node(OrgKind::Task, "MainTask", ""), P::None},
        {false, false, node(OrgKind::Routine, "Main", "Fill"), P::Routine},
        {false, false, node(OrgKind::AOIRoutine, "Logic", "Valve"), P::Routine},
        {false, false, node(OrgKind::Program, "Fill", "MainTask"), P::None},
        {false, false, std::nullopt, P::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toolbarPrintFor(c.graph, c.tagView, c.clicked), c.expected)
            << c.graph << c.tagView << (c.clicked ? c.clicked->text.toStdString() : std::string("-"));
}

TEST(ToolbarPrint, TheButtonHasSomethingToPrintExactlyWhereThePrintWould)
{
    // An empty simulator is enough, since the answers depend on the node and the graph window and
    // not on whether Main exists.
    Simulator sim;
    PrintCommands commands(sim);
    NodeTarget type;
    type.kind = OrgKind::DataType;
    type.text = QStringLiteral("Motor");
    NodeTarget routine;
    routine.kind = OrgKind::Routine;
    routine.text = QStringLiteral("Main");
    routine.owner = QStringLiteral("Fill");
    // No graph window (the stand-in): the node decides.
    EXPECT_FALSE(commands.toolbarPrints(false, type));
    // A data type has no tag listing and is no routine, so the answer is no in both views.
    EXPECT_FALSE(commands.toolbarPrints(true, type));
    EXPECT_FALSE(commands.toolbarPrints(false, std::nullopt));
    EXPECT_TRUE(commands.toolbarPrints(false, routine));
    EXPECT_TRUE(commands.toolbarPrints(true, routine));
    // A graph window in front prints whatever node was clicked.
    bool inFront = true;
    // The first function is asked at every call and its answer is not kept. That is why setting
    // inFront to false further down changes the result without setting the functions again.
    commands.setGraphWindows({[&inFront] { return inFront; }, [] {}});
    EXPECT_TRUE(commands.toolbarPrints(false, type));
    EXPECT_TRUE(commands.toolbarPrints(false, std::nullopt));
    inFront = false;
    EXPECT_FALSE(commands.toolbarPrints(false, type));

    // Where it prints nothing the status line says why, and only there.
    const struct {
        // An empty text means the node does print in that view. The function is not given the
        // state of the graph window, so its answer holds only while none is in front.
        bool tagView;
        std::optional<NodeTarget> clicked;
        const char *told;
    } reasons[] = {
        {false, std::nullopt, "Print prints what is clicked in the Controller Organizer: click a routine there first."},
        {true, std::nullopt,
         "Print prints what is clicked in the Controller Organizer: click the controller, a program or an Add-On "
         "Instruction there first."},
        {false, type, "\"Motor\" has nothing to print here: click a routine in the Controller Organizer first."},
        {true, type,
         "\"Motor\" has nothing to print here: click the controller, a program or an Add-On Instruction in the "
         "Controller Organizer first."},
        {false, routine, ""},
        {true, routine, ""},
    };
    for (const auto &c : reasons) {
        SCOPED_TRACE(c.told);
        EXPECT_EQ(toolbarPrintsNothingReason(c.tagView, c.clicked), QString::fromLatin1(c.told));
    }
}

TEST(PrintDocumentName, NamesReachTheSpoolerAsOnePlainLine)
{
    // In "../../etc/passwd" the leading dots go and each slash becomes "_", while the dots further
    // in stay. A line break becomes a blank, and ";", "$" and parentheses become "_". An empty
    // name is replaced by a fixed one, so the job always has a name.
    const struct {
        const char *name;
        const char *expected;
    } cases[] = {
        {"Tanks Tags", "Tanks Tags"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"Main\nRoutine; rm -rf", "Main Routine_ rm -rf"},
        {"$(lp -d x)", "__lp -d x_"},
        {"", "Varnholt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(printDocumentName(QString::fromLatin1(c.name)), QString::fromLatin1(c.expected)) << c.name;
    // Longer names are cut to 80 characters.
    EXPECT_EQ(printDocumentName(QString(200, u'A')).size(), 80);
}
