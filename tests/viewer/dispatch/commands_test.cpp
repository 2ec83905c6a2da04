#include "platform/clock/virtualclock.h"
#include "platform/forms/keycodes.h"
#include "tests/viewer/dispatch/fakes.h"
#include "viewer/core/continuation.h"
#include "viewer/core/maincommands.h"
#include "viewer/core/resize.h"

#include <gtest/gtest.h>

namespace morvend {
namespace {

using namespace morvend::testing;
namespace keys = platform::keys;

// The main window's commands over the fake browser, with the targets of
// pl050203.mv2 taken and the help picture shown.
struct Commands : Fixture {
    bool help = true;
    QStringList window;
    MainCommands commands{browser,
                          dispatcher,
                          media,
                          CourseLocation(kBase),
                          [this] { return screenClass; },
                          MainCommandView{[this] { return help; }, [this](bool on) { help = on; },
                                          [this](ListWindows::Kind k) { window << QStringLiteral("state %1").arg(int(k)); },
                                          [this](ListWindows::Kind k) { window << QStringLiteral("place %1").arg(int(k)); },
                                          [this] { window << "print"; }, [this] { window << "calc"; },
                                          [this] { window << "quit?"; }}};

    Commands()
    {
        open("pl050203.mv2");
        browser.calls.clear();
    }
};

TEST(MainCommands, EachButton)
{
    platform::VirtualClock clock;
    struct Case {
        ToolButton button;
        QStringList browserCalls;
        QStringList window;
        bool helpAfter; // the picture was shown before
    };
    const Case cases[] = {
        {ToolButton::Contents, {"navigate " + kBase + "plcc.mv2"}, {}, false},
        {ToolButton::Print, {}, {"print"}, true},
        {ToolButton::Back, {"back"}, {}, false},
        {ToolButton::Prev, {"navigate " + kBase + "prev"}, {}, false},
        {ToolButton::Next, {"navigate " + kBase + "next"}, {}, false},
        {ToolButton::Section, {"navigate " + kBase + "section"}, {}, false},
        {ToolButton::Calc, {}, {"calc"}, false},
        {ToolButton::Help, {}, {}, false},
    };
    for (const Case &c : cases) {
        Commands f;
        f.commands.click(c.button);
        EXPECT_EQ(f.browser.calls, c.browserCalls) << int(c.button);
        EXPECT_EQ(f.window, c.window) << int(c.button);
        EXPECT_EQ(f.help, c.helpAfter) << int(c.button);
    }
    Commands f;
    f.help = false;
    f.commands.click(ToolButton::Help);
    EXPECT_TRUE(f.help) << "Help shows a hidden picture";
}

TEST(MainCommands, EmptyTargetsAreIgnored)
{
    Fixture bare;
    bool help = false;
    MainCommands commands(bare.browser, bare.dispatcher, bare.media, CourseLocation(kBase), [] { return 3; },
                          MainCommandView{[&] { return help; }, [&](bool on) { help = on; }, {}, {}, {}, {}, {}});
    for (ToolButton b : {ToolButton::Prev, ToolButton::Next, ToolButton::Section})
        commands.click(b);
    EXPECT_TRUE(bare.browser.calls.isEmpty());
}

TEST(MainCommands, BackSetsTheFlagSoAnEntryPageIsSkipped)
{
    Commands f;
    f.commands.click(ToolButton::Back);
    f.open("pl050000.mv2");
    EXPECT_EQ(f.browser.calls, (QStringList{"back", "back"})) << "stepped over the entry page, not forwarded";
}

TEST(MainCommands, SearchAndHistoryHandOverThenNavigateAfterOneSecond)
{
    platform::VirtualClock clock;
    Commands f;
    f.commands.click(ToolButton::Search);
    EXPECT_EQ(f.window, QStringList{"state 0"});
    clock.advance(999);
    EXPECT_TRUE(f.browser.calls.isEmpty());
    clock.advance(1);
    EXPECT_EQ(f.window, (QStringList{"state 0", "place 0"}));
    EXPECT_EQ(f.browser.calls, QStringList{"navigate " + kBase + "search.mv2"});

    // A second command during the pause replaces the pending one.
    f.window.clear();
    f.browser.calls.clear();
    f.commands.click(ToolButton::Search);
    clock.advance(500);
    f.commands.click(ToolButton::History);
    clock.advance(1000);
    EXPECT_EQ(f.window, (QStringList{"state 0", "state 2", "place 2"}));
    EXPECT_EQ(f.browser.calls, QStringList{"navigate " + kBase + "hist.mv2"});
}

TEST(MainCommands, Keys)
{
    platform::VirtualClock clock;
    struct Case {
        int key;
        int shift;
        bool consumed;
        QStringList browserCalls;
        QStringList window;
        QStringList media;
    };
    const Case cases[] = {
        {81, keys::AltMask, true, {}, {"quit?"}, {}},
        {188, keys::AltMask, true, {"navigate " + kBase + "prev"}, {}, {}},
        {190, keys::AltMask, true, {"navigate " + kBase + "next"}, {}, {}},
        // Page Up and Page Down are << and >> at once, however long the page.
        {keys::Prior, 0, true, {"navigate " + kBase + "prev"}, {}, {}},
        {keys::Next, 0, true, {"navigate " + kBase + "next"}, {}, {}},
        {keys::Escape, 0, false, {}, {}, {"stop"}},
        {'A', 0, false, {}, {}, {}},
        {81, 0, false, {}, {}, {}},
    };
    for (const Case &c : cases) {
        Commands f;
        EXPECT_EQ(f.commands.KeyDown(c.key, c.shift), c.consumed) << c.key;
        EXPECT_FALSE(f.help) << "every key hides the picture: " << c.key;
        EXPECT_EQ(f.browser.calls, c.browserCalls) << c.key;
        EXPECT_EQ(f.window, c.window) << c.key;
        EXPECT_EQ(f.media.calls, c.media) << c.key;
    }
    Commands f;
    EXPECT_TRUE(f.commands.KeyPress(keys::Escape));
    EXPECT_FALSE(f.help);
    EXPECT_FALSE(f.commands.KeyPress('a'));
}

// Every resize loads a page again: the variant of the new class for a page
// that has variants, else the page shown, also when nothing changed.
TEST(Resize, ThePageOfTheNewClassOrThePageShownLoadsAgain)
{
    struct Case {
        const char *page;
        int screenClass;
        const char *loaded;
    };
    const Case cases[] = {
        {"mod05c.mv2", 5, "mod05e.mv2"},
        {"obj06c.mv2", 7, "obj06g.mv2"},
        {"plcc.mv2", 2, "plcb.mv2"},
        {"plcc.mv2", 1, "plca.mv2"},
        {"mod05c.mv2", 3, "mod05c.mv2"},     // same class: the same page again
        {"pl050203.mv2", 5, "pl050203.mv2"}, // no variants: the page again
        {"xmod05c.mv2", 5, "xmod05c.mv2"},   // anchored: only whole sized names
        {"mod05c.mv2x", 5, "mod05c.mv2x"},
        {"c05/mod05c.mv2", 5, "c05/mod05c.mv2"},
        {"mod05c.mv2", 9, "mod05c.mv2"},     // a class outside 1 to 7 keeps the page
    };
    for (const Case &c : cases)
        EXPECT_EQ(pageAfterResize(kBase + c.page, kBase, c.screenClass), kBase + c.loaded) << c.page;
    // A base that holds "module" is never rewritten: only the page name is matched.
    const QString odd = "https://host/module/morvend2/";
    EXPECT_EQ(pageAfterResize(odd + "mod05c.mv2", odd, 5), odd + "mod05e.mv2");
    EXPECT_EQ(pageAfterResize(odd + "pl050203.mv2", odd, 5), odd + "pl050203.mv2");
    EXPECT_EQ(pageAfterResize("https://elsewhere/x.html", kBase, 5), "https://elsewhere/x.html");
}

TEST(Resize, GeometrySteps)
{
    const QSize screen(1366, 768);
    struct Case {
        const char *what;
        WindowGeometry window;
        std::optional<QPoint> moveTo;
        bool maximise;
        QSize classSize;
    };
    const Case cases[] = {
        {"negative left comes back", {true, false, QPoint(-20, 10), QSize(800, 600), 30, screen}, QPoint(100, 100),
         false, QSize(800, 630)},
        {"inner plus caption equal to the screen maximises",
         {true, false, QPoint(0, 0), QSize(1366, 738), 30, screen}, std::nullopt, true, screen},
        {"maximised takes the screen", {false, true, QPoint(0, 0), QSize(1366, 700), 30, screen}, std::nullopt,
         false, screen},
        {"minimised at a negative left stays", {false, false, QPoint(-32000, 0), QSize(160, 20), 30, screen},
         std::nullopt, false, QSize(160, 50)},
    };
    for (const Case &c : cases) {
        const ResizeSteps steps = resizeSteps(c.window);
        EXPECT_EQ(steps.moveTo, c.moveTo) << c.what;
        EXPECT_EQ(steps.maximise, c.maximise) << c.what;
        EXPECT_EQ(steps.classSize, c.classSize) << c.what;
    }
}

TEST(Resize, ABurstSettlesIntoOneReload)
{
    platform::VirtualClock clock;
    Continuation settle(kResizeSettleMs);
    int reloads = 0;
    for (int i = 0; i < 20; ++i) {
        settle.after([&] { ++reloads; });
        clock.advance(50);
    }
    EXPECT_EQ(reloads, 0);
    clock.advance(kResizeSettleMs);
    EXPECT_EQ(reloads, 1);
}

TEST(Pause, OneSecondAlsoAcrossTheTickWrap)
{
    for (std::uint32_t start : {0u, 0x7FFFFE00u, 0xFFFFFE00u}) {
        platform::VirtualClock clock(start);
        Continuation pause;
        bool done = false;
        pause.after([&] { done = true; });
        clock.advance(999);
        EXPECT_FALSE(done) << start;
        clock.advance(1);
        EXPECT_TRUE(done) << start;
        EXPECT_FALSE(pauseOver(start, start + 999));
        EXPECT_TRUE(pauseOver(start, start + 1000)) << start;
    }
}

TEST(Calculator, ConfiguredOrFoundOnThePath)
{
    EXPECT_EQ(findCalculator("/opt/mycalc", "/nowhere"), "/opt/mycalc");
    EXPECT_EQ(findCalculator({}, "/nowhere:/also-nowhere"), "");
}

} // namespace
} // namespace morvend
