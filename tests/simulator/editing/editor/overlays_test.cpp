// What a press closes over the ladder before it selects: the order of the
// steps and when the press ends there.

#include "simulator/editing/editor/ladderoverlays.h"
#include "simulator/editing/editor/ladderpress.h"

#include <gtest/gtest.h>

using namespace varnholt::editor;

namespace {

// Each action appends one word or phrase to calls, so a case compares the whole sequence at once.
// entryVisible() and takeExpression() log nothing, so the expected lists hold only what was done,
// not what was asked.
struct SpyOverlays : LadderOverlays {
    std::optional<QString> expression;
    bool alias = false, browser = false, entry = false;
    QStringList calls;
    void hideRungComment() override { calls << "hideComment"; }
    // Hands the expression over once and leaves the slot empty, so a second take during the same
    // press gets nothing. That it was taken shows only in the text that acceptEntry() logs.
    std::optional<QString> takeExpression() override
    {
        auto e = expression;
        expression.reset();
        return e;
    }
    // std::exchange clears the flag and returns its old value. The && then logs the call only if
    // the picker was open, and the comma turns the logging into true.
    bool closeAliasPicker() override { return std::exchange(alias, false) && (calls << "closeAlias", true); }
    bool closeTagBrowser() override { return std::exchange(browser, false) && (calls << "closeBrowser", true); }
    bool entryVisible() const override { return entry; }
    void focusEntryAtEnd() override { calls << "focusEnd"; }
    // "accept -" in an expected list stands for no text passed, "accept A+B" for an expression
    // handed on.
    void acceptEntry(const std::optional<QString> &text) override { calls << "accept " + text.value_or("-"); }
    void hideEntry() override
    {
        entry = false;
        calls << "hideEntry";
    }
};

TEST(LadderOverlays, APressClosesWhatIsOpen)
{
    struct Case {
        const char *name;
        MouseButton button;
        std::optional<QString> expression;
        bool alias, browser, entry;
        // The expected return value of closeOverlays(): true ends the press before anything is
        // selected. In the table this happens only where a picker or browser was closed while an
        // entry box was open.
        bool stops;
        QStringList calls;
    };
    // The table pins two differences between the buttons: the alias picker closes on a left press
    // only, the tag browser on every button. An accepted entry is hidden afterwards on a left
    // press, but stays visible on a right press.
    const Case cases[] = {
        {"nothing open", MouseButton::Left, {}, false, false, false, false, {"hideComment"}},
        {"entry open: accepted first, then hidden", MouseButton::Left, {}, false, false, true, false,
         {"hideComment", "accept -", "hideComment", "hideEntry"}},
        {"right press leaves the entry for the menu", MouseButton::Right, {}, false, false, true, false,
         {"hideComment"}},
        {"middle press too", MouseButton::Middle, {}, false, false, true, false, {"hideComment"}},
        {"expression goes back and is accepted", MouseButton::Right, QString("A+B"), false, false, true, false,
         {"hideComment", "accept A+B"}},
        {"alias picker: only closed, typing goes on", MouseButton::Left, {}, true, false, true, true,
         {"hideComment", "closeAlias", "focusEnd"}},
        {"tag browser: the same", MouseButton::Left, {}, false, true, true, true,
         {"hideComment", "closeBrowser", "focusEnd"}},
        {"picker without an entry box: the press goes on", MouseButton::Left, {}, true, false, false, false,
         {"hideComment", "closeAlias"}},
        {"alias picker on a right press stays", MouseButton::Right, {}, true, false, true, false, {"hideComment"}},
        {"tag browser on a right press goes, typing goes on", MouseButton::Right, {}, false, true, true, true,
         {"hideComment", "closeBrowser", "focusEnd"}},
        {"tag browser on a middle press too", MouseButton::Middle, {}, false, true, true, true,
         {"hideComment", "closeBrowser", "focusEnd"}},
        {"tag browser without an entry box: a right press goes on", MouseButton::Right, {}, false, true, false,
         false, {"hideComment", "closeBrowser"}},
    };
    for (const Case &c : cases) {
        // A new spy for each row, as the calls and the cleared flags of one press would otherwise
        // leak into the next row.
        SpyOverlays o;
        o.expression = c.expression;
        o.alias = c.alias;
        o.browser = c.browser;
        o.entry = c.entry;
        EXPECT_EQ(closeOverlays(o, c.button), c.stops) << c.name;
        EXPECT_EQ(o.calls, c.calls) << c.name;
    }
}

TEST(LadderOverlays, PalettePressAcceptsTheEntry)
{
    SpyOverlays o;
    acceptAndHideEntry(o);
    // With no entry box visible nothing is accepted, and the rung comment is left alone too.
    EXPECT_TRUE(o.calls.isEmpty());
    o.entry = true;
    acceptAndHideEntry(o);
    EXPECT_EQ(o.calls, (QStringList{"accept -", "hideComment", "hideEntry"}));
}

} // namespace
