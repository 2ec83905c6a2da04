// The simulator asked to end by the system while a box waits for the
// student: the built simulator opens a project whose open tells of calls it
// reads with operands left out, one box after another, on the test's X
// display. SIGTERM while the first box is up closes it and every later one
// unanswered, and the program takes its way out; a box nobody answers
// would hold the process (and the tag database it keeps) for good.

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

} // namespace
