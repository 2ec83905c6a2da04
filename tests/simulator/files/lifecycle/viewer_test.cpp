#include "lifecyclefixture.h"

#include "platform/clock/wait.h"
#include "platform/ipc/sharedword.h"
#include "tests/support/childprocess.h"

#include <cstring>
#include <optional>
#include <string>

namespace varnholt::testing {
namespace {

using platform::MsgAnswer;
using platform::ipc::SharedWord;
using shared::WordId;

class ViewerHandshake : public LifecycleFixture {
protected:
    // The viewer, in another process: a lab name (blank-padded as the viewer
    // writes it) and the hand-over flag, or the quit request.
    void viewerHandsOver(const std::u16string &name)
    {
        const std::string prefix = words.prefix();
        const auto done = testsupport::runInChild([&] {
            SharedWord nameWord = SharedWord::open(prefix, "VarnholtName", 255);
            SharedWord prev = SharedWord::open(prefix, "VarnholtPrev", 1);
            std::u16string padded = name;
            padded.resize(127, u' ');
            nameWord.writeBytes(padded.data(), 254);
            nameWord.flush();
            prev.store8(1);
            prev.flush();
            return std::string("ok");
        });
        ASSERT_EQ(done.value_or("child failed"), "ok");
    }
    void viewerRaisesTheFlagOnly()
    {
        const std::string prefix = words.prefix();
        const auto done = testsupport::runInChild([&] {
            SharedWord prev = SharedWord::open(prefix, "VarnholtPrev", 1);
            prev.store8(1);
            prev.flush();
            return std::string("ok");
        });
        ASSERT_EQ(done.value_or("child failed"), "ok");
    }
    void viewerQuits()
    {
        const std::string prefix = words.prefix();
        const auto done = testsupport::runInChild([&] {
            SharedWord end = SharedWord::open(prefix, "VarnholtEnd", 1);
            end.store8(1);
            end.flush();
            return std::string("ok");
        });
        ASSERT_EQ(done.value_or("child failed"), "ok");
    }
};

TEST_F(ViewerHandshake, ALabProjectIsOpenedAndRun)
{
    const QString lab = writeProject(QStringLiteral("Lab5.V5X"));
    controller.online = true;
    sim.Words.writeInt(WordId::O4, 9);
    viewerHandsOver(u"Lab5");
    lifecycle.CheckViewerFlags();
    EXPECT_EQ(sim.Words.readByte(WordId::Prev), 0);
    EXPECT_EQ(sim.ProjFilePath, lab);
    EXPECT_EQ(sim.Words.readName().trimmed(), lab);
    EXPECT_EQ(sim.Words.readInt(WordId::O4), 0);
    EXPECT_TRUE(controller.online); // run again, with the new project
    EXPECT_EQ(controller.worldsStarted, 1);
    EXPECT_EQ(sim.Lifecycle.RecentFiles, QStringList{lab});
    EXPECT_TRUE(view.timer);
}

// A name that names no lab opens nothing: "PLC0000" (no lab) says nothing;
// a name the lab rule refuses is told with its reason, as the viewer tells
// it, and the hand-over is cleared so the viewer's lab panel shows no lab.
TEST_F(ViewerHandshake, NamesThatOpenNothing)
{
    struct Case {
        const char *what;
        std::u16string name;
        const char *told; // empty: nothing is told
    };
    writeProject(QStringLiteral("Lab5.V5X"));
    writeProject(QStringLiteral("Lab04_1.V5X"));
    tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Evil.V5X"), "<Project/>");
    const Case cases[] = {
        {"no project", u"plc0000", ""},
        {"a name climbing out of the folder", u"../Evil",
         "The lab \"../Evil\" cannot be opened: a lab name is a plain file name of at most 127 characters, without "
         "\"/\", \"\\\" or control characters."},
        {"a name with a folder", u"sub/Lab5",
         "The lab \"sub/Lab5\" cannot be opened: a lab name is a plain file name of at most 127 characters, without "
         "\"/\", \"\\\" or control characters."},
        {"a name ending in a dot", u"Lab04_1.",
         "The lab \"Lab04_1.\" cannot be opened: a lab name is a plain file name of at most 127 characters that does "
         "not end in \".\"."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        viewerHandsOver(c.name);
        if (*c.told)
            dialogs.expectBox(platform::kAppTitle, QString::fromUtf8(c.told));
        lifecycle.CheckViewerFlags();
        EXPECT_EQ(sim.Words.readByte(WordId::Prev), 0);
        if (*c.told) {
            EXPECT_TRUE(sim.Words.readName().isEmpty()) << "the viewer's lab panel must not show";
        }
        EXPECT_FALSE(sim.ProjectLoaded);
        EXPECT_TRUE(files.checked.isEmpty());
        EXPECT_EQ(view.exits, 0);
        EXPECT_TRUE(view.timer);
    }
}

// A hand-over to a lab that is not there still ends the running lab: the
// controller stops, outputs are cleared and forces removed, and only then is
// the student told. The open project stays open and changed, nothing is
// asked about it, and the word keeps naming it.
TEST_F(ViewerHandshake, ALabThatIsNotThereStopsTheRunningLabThenIsTold)
{
    const QString told = QStringLiteral("The lab Lab6 could not be opened: its project Lab6.V5X is not in %1.")
                             .arg(tmp.filePath(QStringLiteral("AppData/Brenmark/Varnholt/Ladders")));
    const QString mine = writeProject(QStringLiteral("Mine.V5X"));
    sim.Lifecycle.PathToOpen = mine;
    ASSERT_TRUE(lifecycle.OpenProject());
    const struct {
        const char *how;
        bool inScanLoop; // asked from the scan loop's pass, the stop deferred to its end
    } cases[] = {{"from the timer", false}, {"from a pass of the scan", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        controller.online = true;
        const int forces = controller.forcesRemoved;
        sim.FileChgd = true;
        sim.Words.writeInt(WordId::O4, 9);
        viewerHandsOver(u"Lab6");
        if (c.inScanLoop) {
            platform::WaitGuard scanLoop;
            lifecycle.CheckViewerFlags(true);
            EXPECT_FALSE(controller.online) << "the scan is told to stop";
            EXPECT_EQ(sim.Words.readByte(WordId::Prev), 0);
        }
        dialogs.expectBox(platform::kAppTitle, told);
        lifecycle.CheckViewerFlags();
        dialogs.verifyAllShown();
        EXPECT_EQ(sim.Words.readByte(WordId::Prev), 0);
        EXPECT_FALSE(controller.online);
        EXPECT_EQ(sim.Words.readInt(WordId::O4), 0) << "outputs cleared";
        EXPECT_EQ(controller.forcesRemoved, forces + 1);
        EXPECT_EQ(sim.ProjectName, u"Mine");
        EXPECT_TRUE(sim.FileChgd);
        EXPECT_EQ(sim.Words.readName().trimmed(), mine) << "the viewer's lab panel names what is open";
        EXPECT_TRUE(view.timer);
    }
}

TEST_F(ViewerHandshake, AQuitRequestWinsAndAsksFirstForAChangedProject)
{
    viewerHandsOver(u"Lab5");
    viewerQuits();
    lifecycle.CheckViewerFlags();
    EXPECT_EQ(view.exits, 1);
    EXPECT_TRUE(sim.Lifecycle.Quitting);
    EXPECT_EQ(sim.Words.readByte(WordId::Prev), 1);

    sim.Lifecycle.Quitting = false;
    sim.FileChgd = true;
    dialogs.expectBox(QStringLiteral("Save File and Quit Varnholt?"),
                      QStringLiteral("File has changed. Do you want to save it?"), MsgAnswer::Cancel);
    lifecycle.CheckViewerFlags();
    EXPECT_EQ(view.exits, 1);
    EXPECT_FALSE(sim.Lifecycle.Quitting);
    EXPECT_EQ(sim.Words.readByte(WordId::End), 0);
}

// Cancel keeps the changed project, and the viewer's lab panel must name it
// rather than the lab asked for.
TEST_F(ViewerHandshake, AHandOverAsksBeforeDroppingChanges)
{
    const QString mine = writeProject(QStringLiteral("Mine.V5X"));
    sim.Lifecycle.PathToOpen = mine;
    ASSERT_TRUE(lifecycle.OpenProject());
    writeProject(QStringLiteral("RetMain.V5X"));
    sim.FileChgd = true;
    viewerHandsOver(u"RetMain");
    dialogs.expectBox(QStringLiteral("Save and Open File?"), QStringLiteral("File has changed. Do you want to save it?"),
                      MsgAnswer::Cancel);
    lifecycle.CheckViewerFlags();
    EXPECT_EQ(sim.ProjectName, u"Mine");
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(sim.Words.readByte(WordId::Prev), 0);
    EXPECT_EQ(sim.Words.readName().trimmed(), mine) << "VarnholtName still holds the viewer's request";
}

// The viewer asks for a lab while an open of this program is still under
// way (its boxes up): the open's end writes its path over the name the
// viewer wrote, and the hand-over must still open the lab asked for.
TEST_F(ViewerHandshake, AHandOverRaisedDuringAnOpenIsServedAfterIt)
{
    const QString first = writeProject(QStringLiteral("AoiCalls.V5X"));
    const QString second = writeProject(QStringLiteral("DelayOn.V5X"));
    sim.Lifecycle.PathToOpen = first;
    viewerHandsOver(u"DelayOn"); // raised before the open below has ended
    ASSERT_TRUE(lifecycle.OpenProject());
    EXPECT_EQ(sim.Words.readName().trimmed(), first) << "the open names its project for the viewer";
    EXPECT_EQ(sim.Words.readByte(WordId::Prev), 1);
    lifecycle.CheckViewerFlags();
    EXPECT_EQ(sim.ProjFilePath, second);
    EXPECT_EQ(sim.Words.readName().trimmed(), second);
    EXPECT_EQ(sim.Words.readByte(WordId::Prev), 0);

    // A request whose name never reached the word is said to be lost, and
    // the open project stays named.
    viewerRaisesTheFlagOnly();
    dialogs.expectBox(platform::kAppTitle,
                      QStringLiteral("The viewer asked for a lab, but its name was written over with the path of "
                                     "\"DelayOn.V5X\" before it could be read: choose the lab in the viewer again."));
    lifecycle.CheckViewerFlags();
    EXPECT_EQ(sim.ProjFilePath, second);
    EXPECT_EQ(sim.Words.readName().trimmed(), second);
    EXPECT_EQ(sim.Words.readByte(WordId::Prev), 0);
}

// A lab handed over while the project runs: the student is asked while it
// still runs, Cancel leaves it running as it was, and only an answer that
// goes on stops the controller; the lab opens once the scan has ended.
TEST_F(ViewerHandshake, AHandOverDuringAScanAsksWhileTheProjectRuns)
{
    const QString mine = writeProject(QStringLiteral("Mine.V5X"));
    const QString lab = writeProject(QStringLiteral("Lab5.V5X"));
    const struct {
        const char *how;
        bool changed;
        std::optional<MsgAnswer> answer; // none: nothing to ask
        bool opens;
    } cases[] = {
        {"Cancel", true, MsgAnswer::Cancel, false},
        {"No", true, MsgAnswer::No, true},
        {"nothing changed", false, std::nullopt, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        sim.Lifecycle.PathToOpen = mine;
        ASSERT_TRUE(lifecycle.OpenProject());
        controller.online = true;
        sim.FileChgd = c.changed;
        viewerHandsOver(u"Lab5");
        if (c.answer)
            dialogs.expectBox(QStringLiteral("Save and Open File?"),
                              QStringLiteral("File has changed. Do you want to save it?"), *c.answer);
        {
            platform::WaitGuard scanLoop; // the run in progress
            lifecycle.CheckViewerFlags();
            dialogs.verifyAllShown();
            EXPECT_EQ(sim.Words.readByte(WordId::Prev), 0) << "the request is answered once";
            EXPECT_EQ(controller.online, !c.opens);
            EXPECT_EQ(sim.ProjFilePath, mine) << "nothing is opened while the scan runs";
        }
        lifecycle.CheckViewerFlags(); // the next look, the scan over
        EXPECT_EQ(sim.ProjFilePath, c.opens ? lab : mine);
        EXPECT_TRUE(controller.online) << (c.opens ? "the lab runs" : "the project still runs");
        EXPECT_EQ(sim.FileChgd, !c.opens) << "the lab that came in has no changes of its own";
        EXPECT_EQ(sim.Words.readName().trimmed(), c.opens ? lab : mine);
    }
}

} // namespace
} // namespace varnholt::testing
