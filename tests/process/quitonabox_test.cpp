// The simulator asked to end by the system while a box waits for the
// student: the built simulator opens a project whose open tells of calls it
// reads with operands left out, one box after another, on the test's X
// display. SIGTERM while the first box is up closes it and every later one
// unanswered, and the program takes its way out; a box nobody answers
// would hold the process (and the tag database it keeps) for good. And
// where a box stands: its frame 100 and 80 pixels right of and below the
// frame of the window it belongs to, as the desktop drew both.

#include "tests/process/displayprocess.h"

#include <csignal>
#include <sys/types.h>

namespace {

class QuitOnABox : public testsupport::DisplayProcess {
protected:
    // The open's box: a small window of the program titled as its boxes are.
    bool boxShown()
    {
        for (const QString &id : testsupport::findWindows({QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                                           QString::number(program.processId()),
                                                           QStringLiteral("--name"), QStringLiteral("^Varnholt$")}))
            if (const auto rect = testsupport::windowGeometry(id); rect && rect->width() < 800)
                return true;
        return false;
    }
};

TEST_F(QuitOnABox, SigtermWhileTheOpenAsksEndsTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(holdTheDisplay("the open's box is looked for on the display"));
    ASSERT_NO_FATAL_FAILURE(startOn("projects/aoicalls.V5X", QStringLiteral("AoiCalls.V5X"), QStringLiteral("xcb")));
    ASSERT_TRUE(waitFor([&] { return boxShown(); })) << "the open showed no box. It said:\n" << said();

    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(testsupport::waitLeftMs()))
        << "the simulator still waits on its box after SIGTERM. It said:\n" << said();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said();
    EXPECT_EQ(program.exitCode(), 0) << said();
}

TEST_F(QuitOnABox, TheBoxsFrameStandsAtItsOffsetFromTheMainWindowsFrame)
{
    ASSERT_NO_FATAL_FAILURE(holdTheDisplay("the boxes are placed by the window manager's frames"));
    ASSERT_NO_FATAL_FAILURE(
        startOn("projects/inputfollows.V5X", QStringLiteral("InputFollows.V5X"), QStringLiteral("xcb")));
    const QString pid = QString::number(program.processId());
    QString main;
    std::optional<QRect> mainFrame;
    ASSERT_TRUE(waitFor([&] {
        const QStringList found = testsupport::findWindows(
            {QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid,
             QStringLiteral("--name"), QStringLiteral("InputFollows in InputFollows.V5X")});
        main = found.isEmpty() ? QString() : found.first();
        return !main.isEmpty() && (mainFrame = testsupport::framedGeometry(main)).has_value();
    })) << "no framed main window. It said:\n" << said();
    // File > Exit asks "Do you want to quit?".
    ASSERT_TRUE(testsupport::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main}));
    ASSERT_TRUE(testsupport::xdotool({QStringLiteral("key"), QStringLiteral("alt+f"), QStringLiteral("x")}));
    std::optional<QRect> boxFrame;
    QString box;
    // The frame the box stands in once the desktop has framed it and the box
    // is where it goes (it may be moved once its frame is known).
    ASSERT_TRUE(waitFor([&] {
        const QStringList found =
            testsupport::findWindows({QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                      pid, QStringLiteral("--name"), QStringLiteral("^Quit Varnholt")});
        box = found.isEmpty() ? QString() : found.first();
        boxFrame = box.isEmpty() ? std::nullopt : testsupport::framedGeometry(box);
        mainFrame = testsupport::framedGeometry(main);
        return boxFrame && mainFrame && boxFrame->topLeft() - mainFrame->topLeft() == QPoint(100, 80);
    })) << "the box's frame stood at " << (boxFrame && mainFrame ? boxFrame->x() - mainFrame->x() : -1) << ", "
        << (boxFrame && mainFrame ? boxFrame->y() - mainFrame->y() : -1)
        << " from the main window's frame, not 100, 80";
    ASSERT_TRUE(testsupport::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box}));
    ASSERT_TRUE(testsupport::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(program.waitForFinished(testsupport::waitLeftMs())) << "Yes did not end the program. It said:\n" << said();
}

} // namespace
