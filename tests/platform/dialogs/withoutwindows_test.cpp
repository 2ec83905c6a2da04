// A program without windows (no useQtDialogs()): nobody can answer a box or
// pick from a menu, so every message reaches standard error and every
// question is answered as its cancel would be.

#include "platform/controls/popupmenu.h"
#include "platform/dialogs/dialogs.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Takes away the test runner's scripted provider and any default for the
// test's length, so the provider of a program without windows answers.
class WithoutWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_installed = setDialogProvider(nullptr);
        m_default = setDefaultDialogProvider(nullptr);
        m_popups = setPopupPresenter(nullptr);
        m_defaultPopups = setDefaultPopupPresenter(nullptr);
    }
    void TearDown() override
    {
        setDefaultPopupPresenter(m_defaultPopups);
        setPopupPresenter(m_popups);
        setDefaultDialogProvider(m_default);
        setDialogProvider(m_installed);
    }

private:
    DialogProvider *m_installed = nullptr;
    DialogProvider *m_default = nullptr;
    PopupPresenter *m_popups = nullptr;
    PopupPresenter *m_defaultPopups = nullptr;
};

TEST_F(WithoutWindows, EveryBoxIsWrittenOutAndAnsweredAsItsCancel)
{
    struct Case {
        const char *name;
        MsgButtons buttons;
        MsgAnswer answer;
    } const cases[] = {
        {"OK alone", MsgButtons::OK, MsgAnswer::OK},
        {"OK and Cancel", MsgButtons::OKCancel, MsgAnswer::Cancel},
        {"Yes and No", MsgButtons::YesNo, MsgAnswer::No},
        {"Yes, No and Cancel", MsgButtons::YesNoCancel, MsgAnswer::Cancel},
        {"Retry and Cancel", MsgButtons::RetryCancel, MsgAnswer::Cancel},
        {"Abort, Retry and Ignore", MsgButtons::AbortRetryIgnore, MsgAnswer::Abort},
    };
    for (const Case &c : cases) {
        testing::internal::CaptureStderr();
        const MsgAnswer answer = MsgBox(QStringLiteral("Tanks.V5X could not be read."), c.buttons);
        const std::string written = testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer, c.answer) << c.name;
        EXPECT_EQ(written, "Varnholt: Tanks.V5X could not be read.\n") << c.name;
    }
}

TEST_F(WithoutWindows, FileDialogsChoosersAndModalWindowsAreCancelled)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    EXPECT_FALSE(dialogs().openFile(request));
    EXPECT_FALSE(dialogs().saveFile(request));
    EXPECT_FALSE(dialogs().chooseFolder(QStringLiteral("Folder"), QString(), nullptr));
    EXPECT_FALSE(dialogs().chooseColor(Qt::red, nullptr));
    EXPECT_FALSE(dialogs().chooseFont(QFont(), nullptr));
    testing::internal::CaptureStderr();
    dialogs().showHelp(QStringLiteral("ru5000.chm"), QStringLiteral("/ru5000/Go_To_____.htm"), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/ru5000/Go_To_____.htm"), std::string::npos);
}

TEST_F(WithoutWindows, EveryMenuIsDismissed)
{
    const PopupMenu menu = PopupMenu::fromCaptions(QStringLiteral("mnuRHSBranch"), {QStringLiteral("Cu&t Branch")});
    EXPECT_FALSE(showPopup(menu, QPoint(10, 10)));
}

TEST_F(WithoutWindows, TheDefaultAnswersUntilOneIsInstalled)
{
    testsupport::AnsweringDialogs fallback; // installs itself ...
    setDialogProvider(nullptr);             // ... and is taken off again
    setDefaultDialogProvider(&fallback);
    EXPECT_EQ(&dialogs(), &fallback);
    {
        testsupport::AnsweringDialogs installed;
        EXPECT_EQ(&dialogs(), &installed);
    }
    EXPECT_EQ(&dialogs(), &fallback);
}

} // namespace
} // namespace platform
