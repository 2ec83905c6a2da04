// The features' registry as the window-free table keeps it: commands, menu
// items placed after an item of their menu, openers by kind and what closes
// their windows; each duplicate or misplaced registration refused, its id named.

#include "simulator/state/windows/windowkit/featureregistry.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// One registration step of a case.
struct Step {
    enum class Kind { Command, Item, Opener, Closing } kind;
    QString id;            // the command, or the opener's or closing's kind
    QString menu = {};     // an item's menu
    QString after = {};    // the item it follows
};

struct RegistryCase {
    const char *name;
    std::vector<Step> steps;
    QStringList toolsIds;   // the Tools menu's ids after the steps (its own: Options, Languages)
    QStringList refusals;
};

using K = Step::Kind;

class FeatureRegistryCases : public ::testing::TestWithParam<RegistryCase> {};

TEST_P(FeatureRegistryCases, TakesOrRefusesWithTheIdNamed)
{
    const RegistryCase &c = GetParam();
    FeatureTable table;
    table.declareMenu("mnu_Tools", {"mnu_Tools:Options", "mnu_Tools:Languages"});
    QStringList placed;
    table.itemTaken = [&placed](const FeatureMenuItem &item) { placed << item.command; };
    for (const Step &step : c.steps) {
        switch (step.kind) {
        case K::Command:
            table.addCommand({step.id, [] {}, {}});
            break;
        case K::Item:
            table.addMenuItem({step.menu, step.after, "&" + step.id, QString(), step.id});
            break;
        case K::Opener:
            table.addOpener(step.id, [](const OpenRequest &) {});
            break;
        case K::Closing:
            table.addClosing(step.id, [] {});
            break;
        }
    }
    EXPECT_EQ(table.refusals(), c.refusals);
    EXPECT_EQ(table.menuIds("mnu_Tools"), c.toolsIds);
    QStringList order;
    for (const FeatureMenuItem &item : table.menuItems("mnu_Tools"))
        order << item.command;
    EXPECT_EQ(placed, order) << "each item taken is told to the window once, in order";
    // A menu built again (the File menu's submenus) keeps the features' items in place.
    table.declareMenu("mnu_Tools", {"mnu_Tools:Options", "mnu_Tools:Languages"});
    EXPECT_EQ(table.menuIds("mnu_Tools"), c.toolsIds);
}

INSTANTIATE_TEST_SUITE_P(
    Registrations, FeatureRegistryCases,
    ::testing::Values(
        RegistryCase{"AfterAnItemOfItsMenu",
                     {{K::Command, "trends"}, {K::Item, "trends", "mnu_Tools", "mnu_Tools:Options"}},
                     {"mnu_Tools:Options", "trends", "mnu_Tools:Languages"},
                     {}},
        RegistryCase{"AtTheEnd",
                     {{K::Command, "trends"}, {K::Item, "trends", "mnu_Tools"}},
                     {"mnu_Tools:Options", "mnu_Tools:Languages", "trends"},
                     {}},
        RegistryCase{"AfterAnotherFeaturesItem",
                     {{K::Command, "a"},
                      {K::Command, "b"},
                      {K::Item, "a", "mnu_Tools", "mnu_Tools:Options"},
                      {K::Item, "b", "mnu_Tools", "a"}},
                     {"mnu_Tools:Options", "a", "b", "mnu_Tools:Languages"},
                     {}},
        RegistryCase{"AfterAnItemTheMenuHasNot",
                     {{K::Command, "trends"}, {K::Item, "trends", "mnu_Tools", "mnu_Tools:Nothing"}},
                     {"mnu_Tools:Options", "mnu_Tools:Languages"},
                     {"The item \"trends\" follows \"mnu_Tools:Nothing\", which the menu \"mnu_Tools\" does not have."}},
        RegistryCase{"InAMenuTheWindowHasNot",
                     {{K::Command, "trends"}, {K::Item, "trends", "mnu_Nothing"}},
                     {"mnu_Tools:Options", "mnu_Tools:Languages"},
                     {"The item \"trends\" names no menu of the window (\"mnu_Nothing\")."}},
        RegistryCase{"AnItemWithoutItsCommand",
                     {{K::Item, "trends", "mnu_Tools"}},
                     {"mnu_Tools:Options", "mnu_Tools:Languages"},
                     {"The item \"trends\" runs no registered command."}},
        RegistryCase{"TheSameItemTwice",
                     {{K::Command, "trends"}, {K::Item, "trends", "mnu_Tools"}, {K::Item, "trends", "mnu_Tools"}},
                     {"mnu_Tools:Options", "mnu_Tools:Languages", "trends"},
                     {"The item \"trends\" is in the menu \"mnu_Tools\" already."}},
        RegistryCase{"TheSameCommandTwice",
                     {{K::Command, "trends"}, {K::Command, "trends"}},
                     {"mnu_Tools:Options", "mnu_Tools:Languages"},
                     {"The command \"trends\" is registered already."}},
        RegistryCase{"TheSameOpenerKindTwice",
                     {{K::Opener, "trend"}, {K::Opener, "trend"}},
                     {"mnu_Tools:Options", "mnu_Tools:Languages"},
                     {"Something opens the kind \"trend\" already."}},
        RegistryCase{"TheSameClosingTwice",
                     {{K::Closing, "PID setup"}, {K::Closing, "PID setup"}},
                     {"mnu_Tools:Options", "mnu_Tools:Languages"},
                     {"Something closes the kind \"PID setup\" already."}}),
    [](const ::testing::TestParamInfo<RegistryCase> &info) { return std::string(info.param.name); });

TEST(FeatureRegistry, OpensByKindAndTellsAKindNothingOpens)
{
    FeatureTable table;
    QStringList told;
    table.tell = [&told](const QString &text) { told << text; };
    QStringList opened;
    table.addOpener("trend", [&opened](const OpenRequest &request) { opened << request.name; });
    EXPECT_TRUE(table.canOpen("trend"));
    EXPECT_FALSE(table.canOpen("PID setup"));

    OpenRequest trend;
    trend.kind = "trend";
    trend.name = "Level";
    EXPECT_TRUE(table.open(trend));
    EXPECT_EQ(opened, QStringList{"Level"});
    EXPECT_TRUE(told.isEmpty());

    OpenRequest pid;
    pid.kind = "PID setup";
    EXPECT_FALSE(table.open(pid));
    EXPECT_EQ(opened, QStringList{"Level"}) << "no other opener runs";
    EXPECT_EQ(told, QStringList{"No window of this program opens a PID setup."});
}

TEST(FeatureRegistry, ClosesOneKindOrAllInTheOrderTaken)
{
    FeatureTable table;
    QStringList closed;
    table.addClosing("trend", [&closed] { closed << "trend"; });
    table.addClosing("PID setup", [&closed] { closed << "PID setup"; });
    table.closeWindows("PID setup");
    EXPECT_EQ(closed, QStringList{"PID setup"});
    table.closeWindows("nothing");
    EXPECT_EQ(closed, QStringList{"PID setup"});
    closed.clear();
    table.closeAllWindows();
    EXPECT_EQ(closed, (QStringList{"trend", "PID setup"}));
}

TEST(FeatureRegistry, TellsTheScanToEveryFollowerInTheOrderTaken)
{
    FeatureTable table;
    table.scanStateChanged(); // nothing follows yet
    QStringList told;
    table.addScanFollower([&told] { told << "modules"; });
    table.addScanFollower([&told] { told << "another"; });
    table.scanStateChanged();
    table.scanStateChanged();
    EXPECT_EQ(told, (QStringList{"modules", "another", "modules", "another"}));
}

} // namespace
} // namespace varnholt
