// The scripted provider is what every window test leans on: it must fail on
// every box nobody expected and hand back exactly the scripted answers.

#include "tests/support/scripteddialogs.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace testsupport {
namespace {

using platform::MsgAnswer;
using platform::MsgBox;
using platform::MsgButtons;
using platform::MsgIcon;

// Tests the scripted provider by queuing expected steps, raising boxes and dialogs through the
// same calls the program uses, and checking the answers. Constructing a ScriptedDialogs puts it in
// force, and its destruction reports steps that were not used and brings back the provider before
// it. Steps are consumed in the order they were queued. Since the provider reports trouble as test
// failures, those cases are wrapped in EXPECT_NONFATAL_FAILURE, which passes when exactly one
// failure with the given text occurs.
TEST(ScriptedDialogs, AnswersTheExpectedBoxesInOrder)
{
    ScriptedDialogs dialogs;
    // The same box is expected twice with different answers, so order alone decides: Retry comes
    // first, Cancel second.
    dialogs.expectBox("File Error", "Path not found", MsgAnswer::Retry)
        .expectBox("File Error", "Path not found", MsgAnswer::Cancel)
        .expectBox("Varnholt", "Saved.");
    EXPECT_EQ(MsgBox("Path not found", MsgButtons::RetryCancel, MsgIcon::Exclamation, "File Error"),
              MsgAnswer::Retry);
    EXPECT_EQ(MsgBox("Path not found", MsgButtons::RetryCancel, MsgIcon::Exclamation, "File Error"),
              MsgAnswer::Cancel);
    EXPECT_EQ(MsgBox("Saved."), MsgAnswer::OK); // the title defaults to "Varnholt"
    EXPECT_EQ(dialogs.pending(), 0);
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(dialogs.boxes().size(), 3);
    EXPECT_EQ(dialogs.boxes().at(0).buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(dialogs.boxes().at(0).icon, MsgIcon::Exclamation);
}

TEST(ScriptedDialogs, UnexpectedBoxFailsTheTestWithItsTitleAndText)
{
    ScriptedDialogs dialogs;
    // Starts as OK so that the No checked below can only have come from the provider.
    MsgAnswer answer = MsgAnswer::OK;
    EXPECT_NONFATAL_FAILURE(answer = MsgBox("Delete the rung?", MsgButtons::YesNo, MsgIcon::Question, "Varnholt"),
                            "title \"Varnholt\", text \"Delete the rung?\"");
    // The answer that changes nothing, so one failure does not breed others.
    EXPECT_EQ(answer, MsgAnswer::No);
}

// A box with the wrong text still uses up its step. Nothing is pending afterwards, so the
// provider's destruction does not add a second failure for the same mistake.
TEST(ScriptedDialogs, BoxWithOtherTextFailsAndIsConsumed)
{
    ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt", "Save changes?", MsgAnswer::Yes);
    EXPECT_NONFATAL_FAILURE(MsgBox("Save the trend?", MsgButtons::YesNoCancel), "Save the trend?");
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST(ScriptedDialogs, BoxNeverShownFailsWhenTheProviderGoesAway)
{
    // The provider lives inside the block because its destructor is what reports the step that was
    // not used.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectBox("Varnholt", "Never asked");
        },
        "Expected message box with title \"Varnholt\", text \"Never asked\" was never shown");
}

TEST(ScriptedDialogs, ChecksButtonsAndIconWhenAsked)
{
    ScriptedDialogs dialogs;
    // This form also fixes buttons and icon. Title, text and icon match the box below, so the
    // differing buttons alone cause the failure.
    dialogs.expectBox("Varnholt", "Quit?", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes);
    EXPECT_NONFATAL_FAILURE(MsgBox("Quit?", MsgButtons::OKCancel, MsgIcon::Question), "has buttons");
}

TEST(ScriptedDialogs, MatchesAFragmentOfTheText)
{
    ScriptedDialogs dialogs;
    // Only the text is matched by fragment, which suits messages containing a path that changes
    // from run to run.
    dialogs.expectBoxContaining("File Error", "Lab3.V5X", MsgAnswer::Retry);
    EXPECT_EQ(MsgBox("Cannot open /tmp/x/Lab3.V5X", MsgButtons::RetryCancel, MsgIcon::None, "File Error"),
              MsgAnswer::Retry);
}

// Unlike a box with the wrong text, a request of another kind leaves the step in place. The Open
// dialog that follows still gets its answer, and nothing is left over at the end.
TEST(ScriptedDialogs, RequestOfAnotherKindFailsAndKeepsTheExpectedStep)
{
    ScriptedDialogs dialogs;
    dialogs.expectOpenFile(QStringLiteral("/tmp/a.V5X"));
    EXPECT_NONFATAL_FAILURE(MsgBox("Surprise"), "expected Open dialog");
    const auto result = platform::dialogs().openFile(platform::FileDialogRequest{});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->path, QStringLiteral("/tmp/a.V5X"));
}

TEST(ScriptedDialogs, FileDialogsAndChoosersReturnTheScriptedAnswers)
{
    ScriptedDialogs dialogs;
    // An empty optional scripts a cancelled dialog. The 2 is the filter index handed back with the
    // path and counts from 1, so here it means the RSL filter.
    dialogs.expectOpenFile(QStringLiteral("/w/Lab3.RSL"), 2)
        .expectSaveFile(std::nullopt)
        .expectFolder(QStringLiteral("/w"))
        .expectColor(QColor(0, 255, 0))
        .expectFont(std::nullopt);

    platform::FileDialogRequest open;
    open.title = QStringLiteral("Open Project");
    open.filters = {QStringLiteral("Project Files (*.V5X)|*.V5X|RSL Files (*.RSL)|*.RSL")};
    const auto opened = platform::dialogs().openFile(open);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->path, QStringLiteral("/w/Lab3.RSL"));
    EXPECT_EQ(opened->filterIndex, 2);
    EXPECT_FALSE(platform::dialogs().saveFile(platform::FileDialogRequest{})); // Cancel
    EXPECT_EQ(platform::dialogs().chooseFolder("Folder", "/", nullptr), QStringLiteral("/w"));
    EXPECT_EQ(platform::dialogs().chooseColor(Qt::red, nullptr), QColor(0, 255, 0));
    EXPECT_FALSE(platform::dialogs().chooseFont(QFont(), nullptr));
    // Open and Save requests are recorded here; the folder, colour and font choosers do not add to
    // the list.
    ASSERT_EQ(dialogs.fileRequests().size(), 2);
    EXPECT_EQ(dialogs.fileRequests().at(0).title, QStringLiteral("Open Project"));
}

TEST(ScriptedDialogs, UnexpectedFileDialogIsCancelled)
{
    ScriptedDialogs dialogs;
    std::optional<platform::FileDialogResult> result;
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    // With no step queued the failure names the kind of dialog and its title, and the caller gets
    // the result of a cancel.
    EXPECT_NONFATAL_FAILURE(result = platform::dialogs().saveFile(request),
                            "Unexpected Save dialog \"Save As\"");
    EXPECT_FALSE(result);
}

// A small dialog of the kind the windows use: validation on OK keeps it open.
class NameDialog : public QDialog {
public:
    NameDialog()
    {
        // The name by which expectModal recognises the window.
        setObjectName(QStringLiteral("frmNewR"));
        auto *layout = new QVBoxLayout(this);
        name = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        layout->addWidget(name);
        layout->addWidget(ok);
        // The message goes through the provider in force, so a test that clicks OK with an empty
        // name must also script that box. Without a call to accept() the dialog stays open.
        connect(ok, &QPushButton::clicked, this, [this] {
            if (name->text().isEmpty())
                MsgBox(QStringLiteral("Enter a name."));
            else
                accept();
        });
    }
    // Owned by the dialog as their Qt parent; public so that a test can fill in and click them.
    QLineEdit *name;
    QPushButton *ok;
};

TEST(ScriptedDialogs, RunModalLetsTheTestDriveTheWindow)
{
    ScriptedDialogs dialogs;
    NameDialog window;
    bool stayedOpen = false;
    // The modal step is queued before the box because the window opens first and the message is
    // raised from within the callback.
    dialogs
        .expectModal("frmNewR",
                     [&](QDialog &shown) {
                         // Valid because the one window run in this test is a NameDialog.
                         auto &dialog = static_cast<NameDialog &>(shown);
                         dialog.ok->click(); // empty name: refused, the window stays
                         stayedOpen = dialog.isVisible();
                         dialog.name->setText(QStringLiteral("Fill"));
                         dialog.ok->click();
                     })
        .expectBox("Varnholt", "Enter a name.");
    EXPECT_EQ(platform::dialogs().runModal(window), QDialog::Accepted);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(window.name->text(), QStringLiteral("Fill"));
}

TEST(ScriptedDialogs, ModalWindowLeftOpenFailsAndIsRejected)
{
    ScriptedDialogs dialogs;
    NameDialog window;
    // The callback leaves without closing the window. The provider has to reject it, since nobody
    // else would end the modal run.
    dialogs.expectModal([](QDialog &) {});
    // Starts as Accepted so that the Rejected below is known to come from runModal.
    int result = QDialog::Accepted;
    EXPECT_NONFATAL_FAILURE(result = platform::dialogs().runModal(window), "was left open by the test");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
}

TEST(ScriptedDialogs, ModalWindowThatDeletesItselfKeepsItsAnswer)
{
    ScriptedDialogs dialogs;
    // Allocated with new because closing the window deletes it; an object on the stack would be
    // destroyed twice.
    auto *window = new NameDialog;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Accepting closes the window and so schedules its deletion; runModal must still return the
    // answer given here.
    dialogs.expectModal([](QDialog &shown) { shown.accept(); });
    EXPECT_EQ(platform::dialogs().runModal(*window), QDialog::Accepted);
    // Carries out the pending deletion now, as no event loop runs here to do it. The pointer must
    // not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ScriptedDialogs, RestoresThePreviousProvider)
{
    // Compared by address, so each scope must bring back the very provider it replaced and not an
    // equal one. Nested providers have to end in reverse order, which the blocks ensure.
    platform::DialogProvider *before = &platform::dialogs();
    {
        ScriptedDialogs outer;
        {
            ScriptedDialogs inner;
            EXPECT_EQ(&platform::dialogs(), &inner);
        }
        EXPECT_EQ(&platform::dialogs(), &outer);
    }
    EXPECT_EQ(&platform::dialogs(), before);
}

TEST(ScriptedDialogs, RecordsHelpRequests)
{
    ScriptedDialogs dialogs;
    // Help needs no queued step: the request is recorded for the test to inspect and does not
    // count as unexpected.
    platform::dialogs().showHelp("RU5000.chm", "Tags.htm", 0);
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests().at(0).helpFile, QStringLiteral("RU5000.chm"));
    EXPECT_EQ(dialogs.helpRequests().at(0).topic, QStringLiteral("Tags.htm"));
}

} // namespace
} // namespace testsupport
