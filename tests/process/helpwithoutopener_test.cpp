// Help on a machine whose desktop has no program that opens files: the real
// simulator, started with no opener on its PATH on the test's X display,
// opens each item of its Help menu from the keyboard as a student does, and
// each shows its page in the simulator's help window or its guide in the
// document view, never a box saying it could not be opened.

#include "tests/process/displayprocess.h"

#include <gtest/gtest.h>

namespace {

class HelpWithoutOpener : public testsupport::DisplayProcess {
protected:
    void SetUp() override { startOnTheDisplay("the Help menu is opened on the program's window"); }
    QProcessEnvironment programEnvironment() const override
    {
        // A folder of nothing: no xdg-open, no browser, no PDF viewer.
        QProcessEnvironment env = DisplayProcess::programEnvironment();
        env.insert(QStringLiteral("PATH"), tmp.path() + QStringLiteral("/Labs"));
        return env;
    }

    // The program's visible windows whose title matches the pattern.
    QStringList windowsTitled(const QString &pattern)
    {
        // --all: the pid and the title, not either.
        return testsupport::findWindows({QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                         QString::number(program.processId()), QStringLiteral("--name"), pattern});
    }
    std::optional<QString> mainWindow()
    {
        const QStringList found = windowsTitled(QStringLiteral("InputFollows"));
        return found.isEmpty() ? std::nullopt : std::optional<QString>(found.first());
    }
    // Whether a menu of the program is open: a small window of its own.
    bool menuShown()
    {
        for (const QString &id : testsupport::findWindows(
                 {QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(program.processId())}))
            if (const auto rect = testsupport::windowGeometry(id); rect && rect->width() < 400 && rect->height() > 40)
                return true;
        return false;
    }
};

TEST_F(HelpWithoutOpener, EveryHelpItemShowsItsPageInsideTheSuite)
{
    ASSERT_TRUE(waitFor([&] { return mainWindow().has_value(); }))
        << "no main window on the display. It said:\n" << said();
    const struct {
        const char *item;
        QStringList keys;  // after Alt+H has opened the menu
        const char *shows; // the title of the window that shows it
    } items[] = {
        {"Contents", {QStringLiteral("c")}, "^Varnholt Help - Quick Start: from a new controller to a running rung$"},
        {"Instruction Help", {QStringLiteral("i")}, "^Varnholt Help - Instruction set"},
        {"Release Notes", {QStringLiteral("n")}, "^Varnholt Help - Release notes"},
        {"REZuzer 5000 Instruction Set", {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                                          QStringLiteral("Return")},
         "^REZuzer5000\\.pdf \\([0-9]+ pages\\)$"},
        {"Varnholt User Guide", {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                                 QStringLiteral("Down"), QStringLiteral("Return")},
         "^VarnholtUserGuide\\.pdf \\([0-9]+ pages\\)$"},
        // Quick Start carries out nothing here and says why in the status
        // line (MainMenuDispatch.HelpItemsOpenTheirHelpTopicsAndGuides).
    };
    for (const auto &it : items) {
        SCOPED_TRACE(it.item);
        const QString shows = QString::fromLatin1(it.shows);
        // Each item from the simulator's own window, whatever opened last;
        // the item's keys go once the Help menu is on the screen.
        const std::optional<QString> main = mainWindow();
        ASSERT_TRUE(main.has_value());
        ASSERT_TRUE(testsupport::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), *main}));
        ASSERT_TRUE(
            testsupport::xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+h")}));
        ASSERT_TRUE(waitFor([&] { return menuShown(); })) << "Alt+H did not open the Help menu. It said:\n" << said();
        ASSERT_TRUE(testsupport::xdotool(
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} + it.keys));
        EXPECT_TRUE(waitFor([&] { return !windowsTitled(shows).isEmpty(); }))
            << "no window shows " << it.item << ". It said:\n" << said();
        // A box of the program is titled with its name alone.
        EXPECT_TRUE(windowsTitled(QStringLiteral("^Varnholt$")).isEmpty()) << "a box came up for " << it.item;
    }
    EXPECT_EQ(program.state(), QProcess::Running) << said();
}

} // namespace
