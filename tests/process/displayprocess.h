#pragma once
// The simulator as a student starts it on the test's X display: the built
// program on the fixture project, shown by the xcb platform, with a window
// manager as on a student's desktop (it gives the focus back to a window
// whose list or menu closed), one clicking test at a time on the display.

#include "tests/process/desktop.h"
#include "tests/process/simulatorprocess.h"

namespace testsupport {

class DisplayProcess : public SimulatorProcess {
protected:
    // Starts the program on the display; why: what the test does on the
    // program's windows, for the message when there is no display.
    // The display held for this test, with a window manager on it; each
    // test then starts the simulator on the project it needs.
    void holdTheDisplay(const char *why)
    {
        ASSERT_FALSE(QProcessEnvironment::systemEnvironment().value(QStringLiteral("DISPLAY")).isEmpty())
            << why << ": run this test on an X display (./test.sh uses xvfb-run)";
        ASSERT_TRUE(display.hold());
        ASSERT_TRUE(windowManager.ensure()) << "no window manager could run on the display (openbox)";
    }
    // The same, and the simulator started on the project whose input
    // drives its first output.
    void startOnTheDisplay(const char *why)
    {
        ASSERT_NO_FATAL_FAILURE(holdTheDisplay(why));
        startOn("projects/inputfollows.V5X", QStringLiteral("InputFollows.V5X"), QStringLiteral("xcb"));
    }
    void TearDown() override
    {
        SimulatorProcess::TearDown();
        windowManager.end();
    }

    DisplayHold display;
    WindowManager windowManager;
};

} // namespace testsupport
