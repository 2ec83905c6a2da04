#include "platform/ipc/requestchannel.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/waits.h"
#include "viewer/core/messenger.h"
#include "viewer/core/userfolder.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace morvend {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

TEST(Messenger, QuizStartsTheChapterProgramOfTheProgramFolder)
{
    testsupport::TempFolder folder;
    // A stand-in quiz that leaves a mark of its start.
    const QString quiz = folder.writeFile("quiz07", "#!/bin/sh\necho started > \"$(dirname \"$0\")/quiz07.ran\"\n");
    ASSERT_TRUE(QFile::setPermissions(quiz, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    MessengerContext context;
    context.programFolder = folder.path();
    EXPECT_EQ(runMessenger(parseCommandLine("/PRAC= 07 "), context), MessengerOutcome::End);
    EXPECT_TRUE(testsupport::waitUntil([&] { return QFile::exists(folder.filePath("quiz07.ran")); }));

    // A chapter without a program fails quietly and the messenger ends too.
    EXPECT_EQ(runMessenger(parseCommandLine("/PRAC=08"), context), MessengerOutcome::End);
}

TEST(Messenger, EmptyLineAsksTheRunningBrowserToComeForward)
{
    testsupport::TempFolder folder;
    testsupport::ScopedEnv env("XDG_RUNTIME_DIR", folder.path());
    platform::ipc::RequestListener browser;
    ASSERT_TRUE(browser.listen("morvend2").ok);
    QSignalSpy spy(&browser, &platform::ipc::RequestListener::requested);
    MessengerContext context;
    context.start = [](const QString &program, const QStringList &) -> platform::ipc::StartResult {
        ADD_FAILURE() << "started " << program.toStdString();
        return {};
    };
    EXPECT_EQ(runMessenger(parseCommandLine(""), context), MessengerOutcome::End);
    ASSERT_TRUE(testsupport::waitUntil([&] { return spy.size() == 1; }));
    EXPECT_EQ(spy.at(0).at(0).value<platform::ipc::Request>(), platform::ipc::Request::Raise);
}

TEST(Messenger, RefusedLinesAreToldAndStartNothing)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBoxContaining("Morvend", "The lab \"../x\" cannot be opened");
    MessengerContext context;
    context.start = [](const QString &program, const QStringList &) -> platform::ipc::StartResult {
        ADD_FAILURE() << "started " << program.toStdString();
        return {};
    };
    EXPECT_EQ(runMessenger(parseCommandLine("../x"), context), MessengerOutcome::End);
    // A pop-up form without its sizes shows nothing and says nothing.
    EXPECT_EQ(runMessenger(parseCommandLine("/POPJPG=a.mv2"), context), MessengerOutcome::End);
    // The forms that need a window or a wait are handed back to the program.
    EXPECT_EQ(runMessenger(parseCommandLine("Lab05_1"), context), MessengerOutcome::HandLab);
    EXPECT_EQ(runMessenger(parseCommandLine("/POPJPG=pop0501.mv2 /W=400 /H=300"), context),
              MessengerOutcome::ShowPopup);
}

TEST(Quit, YesDeletesTheHistoryNoKeepsIt)
{
    testsupport::TempFolder folder;
    const QString user = folder.path() + "/";
    const QString history = folder.writeFile("history.mv2", "\"plca.mv2\"\r\n");
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Quit Morvend?", "Do you want to quit?", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No)
        .expectBox("Quit Morvend?", "Do you want to quit?", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes)
        .expectBox("Quit Morvend?", "Do you want to quit?", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes);
    EXPECT_FALSE(AskQuit(nullptr, user));
    EXPECT_TRUE(QFile::exists(history));
    EXPECT_TRUE(AskQuit(nullptr, user));
    EXPECT_FALSE(QFile::exists(history));
    // Nothing to delete is no failure.
    EXPECT_TRUE(AskQuit(nullptr, user));
    ASSERT_EQ(dialogs.boxes().size(), 3);
    EXPECT_EQ(dialogs.boxes().at(0).offsetX, 100);
    EXPECT_EQ(dialogs.boxes().at(0).offsetY, 80);
}

TEST(UserFolder, PlaceAndExactTests)
{
    testsupport::TempFolder folder;
    platform::paths::Environment env;
    env.appData = folder.path();
    const QString user = userFolder(env);
    EXPECT_EQ(user, folder.path() + "/Brenmark/morvend2/");
    EXPECT_FALSE(FolderExists(user));
    ASSERT_TRUE(ensureUserFolder(user));
    EXPECT_TRUE(FolderExists(user));
    EXPECT_TRUE(ensureUserFolder(user)) << "an existing folder is fine";
    // A pattern names no file: only the exact name counts.
    folder.writeFile("history.mv2", "x");
    EXPECT_FALSE(FileExists(folder.filePath("hist*.mv2")));
    EXPECT_FALSE(FolderExists(folder.filePath("Bren*")));
    EXPECT_TRUE(FileExists(folder.filePath("history.mv2")));
    EXPECT_FALSE(FolderExists(folder.filePath("history.mv2")));
    EXPECT_FALSE(FolderExists(""));
}

} // namespace
} // namespace morvend
