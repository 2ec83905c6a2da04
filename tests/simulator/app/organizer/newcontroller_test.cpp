// New Controller: the name filter, the browser's start folder, and OK's
// chain with its refusals, through scripted dialogs.

#include "simulator/app/organizer/frmfilen.h"
#include "simulator/app/organizer/newcontroller.h"

#include "platform/forms/formregistry.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

// Each row is checked three ways: through filterNameText directly, by keystrokes and by a paste. A
// blank, a hyphen, a slash, a backslash and a letter outside ASCII each turn into one underscore.
// So "../x/y" becomes ".._x_y": both dots survive and each slash is replaced in its place.
TEST(NewControllerName, TypedAndPastedTextPassTheSameFilter)
{
    // The texts are UTF-8 and must be read with fromUtf8: "Ü" is then one character and gives one
    // underscore. Read byte by byte it would count as two.
    const struct {
        const char *typed;
        const char *kept;
    } cases[] = {{"a b-c", "a_b_c"}, {"x#y.z", "x#y.z"}, {"$%&'(", "$%&'("}, {"../x/y", ".._x_y"},
                 {"Tank\\1", "Tank_1"}, {"Ü1", "_1"}, {"", ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(filterNameText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;

        // The same through the window: typing and pasting.
        Simulator sim;
        // The window takes a steps object, but OK is not pressed here, so the stubs do nothing.
        // sim and steps are declared ahead of the two forms that receive them and so outlive them.
        class NoSteps : public NewControllerSteps {
        public:
            QString currentFolder() const override { return {}; }
            bool FileNewLines(QString &, const QString &) override { return false; }
            void SetProjName(const QString &) override {}
            void LoadIO() override {}
            void enableProjectCommands() override {}
            void LoadAutoDontRun() override {}
            void selectTopLeft() override {}
        } steps;
        frmFileN typed(sim, steps);
        // Keystrokes reach the box one character at a time, while the paste below hands over the
        // whole text at once.
        QTest::keyClicks(typed.txtName, QString::fromUtf8(c.typed));
        EXPECT_EQ(typed.txtName->text(), QString::fromUtf8(c.kept)) << "typed " << c.typed;
        frmFileN pasted(sim, steps);
        // The clipboard keeps its text from row to row, so it is set for the empty row too.
        // Otherwise that paste would bring back "Ü1" from the row before.
        QApplication::clipboard()->setText(QString::fromUtf8(c.typed));
        pasted.txtName->setFocus();
        pasted.txtName->paste();
        EXPECT_EQ(pasted.txtName->text(), QString::fromUtf8(c.kept)) << "pasted " << c.typed;
    }
}

TEST(NewControllerFolder, BrowserStartsAtTheBoxAndCancelKeepsIt)
{
    // An empty box falls back to the second argument. A closing slash is dropped, except from "/",
    // where nothing would be left.
    const struct {
        const char *box;
        const char *start;
    } starts[] = {{"", "/work"}, {"/home/s/Work/", "/home/s/Work"}, {"/home/s/Work", "/home/s/Work"}, {"/", "/"}};
    for (const auto &c : starts)
        EXPECT_EQ(StartFolder(QString::fromLatin1(c.box), QStringLiteral("/work")), QString::fromLatin1(c.start)) << c.box;

    // A cancel may arrive as no value or as an empty string; both keep the folder already in the
    // box.
    EXPECT_EQ(browsedFolder(QStringLiteral("/own/folder"), std::nullopt), u"/own/folder");
    EXPECT_EQ(browsedFolder(QStringLiteral("/own/folder"), QString()), u"/own/folder");
    EXPECT_EQ(browsedFolder(QStringLiteral("/own/folder"), QStringLiteral("/picked")), u"/picked");
}

// Records the chain's steps; FileNewLines refuses when told to.
class RecordingSteps : public NewControllerSteps {
public:
    QString currentFolder() const override { return current; }
    // The call is logged before the answer is given, so a refused call still leaves one entry. The
    // folder comes by reference, and this version leaves it as it came.
    bool FileNewLines(QString &folder, const QString &name) override
    {
        // One blank separates folder and name, so an empty folder leaves two in a row:
        // "FileNewLines  Mixer". Filling both in one arg call keeps a percent sign in the folder
        // from being read as a placeholder.
        calls << QStringLiteral("FileNewLines %1 %2").arg(folder, name);
        return !refuseReplace;
    }
    void SetProjName(const QString &name) override { calls << "SetProjName " + name; }
    void LoadIO() override { calls << "LoadIO"; }
    void enableProjectCommands() override { calls << "enable"; }
    void LoadAutoDontRun() override { calls << "LoadAutoDontRun"; }
    void selectTopLeft() override { calls << "select"; }
    QStringList calls;
    QString current;
    bool refuseReplace = false;
};

// The form is declared last because it is built on sim and steps; it is then also destroyed before
// them.
class NewControllerOk : public ::testing::Test {
protected:
    // The form already exists when this runs, and its folder box is not touched here. A test that
    // leaves txtBrowse alone therefore presses OK with an empty box.
    void SetUp() override
    {
        steps.current = tmp.path();
        sim.FilePathAlone = tmp.path();
        form.txtName->setText(QStringLiteral("Mixer"));
        form.txtContrDesc->setPlainText(QStringLiteral("Line one\nLine two"));
    }
    testsupport::TempFolder tmp;
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    RecordingSteps steps;
    frmFileN form{sim, steps};
};

TEST_F(NewControllerOk, EmptyNameIsRefusedAndTheDialogStays)
{
    form.txtName->clear();
    // The answer has to be scripted before the click, because the box comes up while the click is
    // being handled.
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Controller name required."), MsgButtons::OK, MsgIcon::Critical,
                      MsgAnswer::OK);
    form.show();
    form.cmdContrOK->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(steps.calls.isEmpty());
    EXPECT_EQ(form.txtContrDesc->toPlainText(), u"Line one\nLine two");
}

TEST_F(NewControllerOk, RunsTheChainInOrderAndCloses)
{
    // Both fields start at values the chain has to change, so the checks below cannot pass on
    // defaults.
    sim.FileChgd = true;
    sim.ProgTagsVisible = QStringLiteral("MainProgram");
    // Text set from code keeps its blanks instead of getting underscores, and the steps then
    // receive it trimmed: "  Mixer " goes on as "Mixer".
    form.txtName->setText(QStringLiteral("  Mixer "));
    form.show();
    form.cmdContrOK->click();
    // The folder box was empty: it goes on empty and the lifecycle takes
    // the current project folder.
    EXPECT_EQ(steps.calls, (QStringList{"FileNewLines  Mixer", "SetProjName Mixer", "LoadIO", "enable",
                                        "LoadAutoDontRun", "select"}));
    EXPECT_EQ(sim.ProjectHeader.Description, u"Line one\nLine two");
    EXPECT_EQ(sim.ProgTagsVisible, kControllerScope);
    EXPECT_TRUE(sim.Lifecycle.Skip4FileNew); // the fill, not the dialog, clears it
    EXPECT_FALSE(sim.FileChgd);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.txtName->text().isEmpty());
    EXPECT_TRUE(form.txtContrDesc->toPlainText().isEmpty());
}

TEST_F(NewControllerOk, ARefusedReplaceKeepsTheInputsAndTheMark)
{
    steps.refuseReplace = true;
    form.txtBrowse->setText(tmp.path());
    form.show();
    form.cmdContrOK->click();
    // The single entry is FileNewLines itself; a refusal there stops SetProjName and all that
    // follows.
    EXPECT_EQ(steps.calls.size(), 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.txtName->text(), u"Mixer");
    EXPECT_EQ(form.txtBrowse->text(), tmp.path());
    EXPECT_TRUE(sim.Lifecycle.Skip4FileNew);
    // The keys come back to the name, ready for another one.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    // A widget has focus only in the active window, hence the wait just above.
    EXPECT_TRUE(form.txtName->hasFocus());
    EXPECT_EQ(form.txtName->selectedText(), u"Mixer");
}

TEST_F(NewControllerOk, AMissingFolderIsOfferedAndAnUnusableOneRefused)
{
    // Neither "New" nor "Deep" exists yet, so a Yes has to create two levels.
    const QString missing = tmp.path() + QStringLiteral("/New/Deep");
    const QString question = QStringLiteral("The folder \"%1\" does not exist. Do you want to create it?").arg(missing);
    form.show();

    // No: nothing is made and the dialog stays.
    form.txtBrowse->setText(missing);
    dialogs.expectBox(platform::kAppTitle, question, MsgAnswer::No);
    form.cmdContrOK->click();
    EXPECT_FALSE(QDir(missing).exists());
    EXPECT_TRUE(steps.calls.isEmpty());
    EXPECT_TRUE(form.isVisible());

    // A file where the folder should be: refused by name.
    const QString file = tmp.writeFile(QStringLiteral("plain.txt"), "x");
    form.txtBrowse->setText(file);
    dialogs.expectBoxContaining(platform::kAppTitle, file);
    form.cmdContrOK->click();
    // The list is not cleared in this test, so this covers the declined folder and the plain file
    // together.
    EXPECT_TRUE(steps.calls.isEmpty());

    // Yes: the folder is made and the project goes there.
    form.txtBrowse->setText(missing);
    dialogs.expectBox(platform::kAppTitle, question, MsgAnswer::Yes);
    form.cmdContrOK->click();
    EXPECT_TRUE(QDir(missing).exists());
    // Stops the test here, since first() must not be called on an empty list.
    ASSERT_FALSE(steps.calls.isEmpty());
    EXPECT_EQ(steps.calls.first(), "FileNewLines " + missing + " Mixer");
}

TEST_F(NewControllerOk, ANameThatCannotBeAFileNameIsRefused)
{
    // The typing filter lets dots through, so OK has to refuse this name by a check of its own.
    form.txtName->setText(QStringLiteral("a..b"));
    dialogs.expectBoxContaining(platform::kAppTitle, QStringLiteral("\"a..b\""));
    form.show();
    form.cmdContrOK->click();
    EXPECT_TRUE(steps.calls.isEmpty());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(NewControllerOk, EnterRunsOkEscapeClosesBrowseAndHelpGoThroughTheProvider)
{
    form.show();
    QTest::keyClick(form.txtName, Qt::Key_Return);
    EXPECT_FALSE(steps.calls.isEmpty());

    // The first window has already been through OK, so the remaining keys and buttons get a new
    // one.
    frmFileN again(sim, steps);
    again.show();
    // The closing slash tells the two values apart: the browser would start at the path without
    // it, but a cancel must leave the box exactly as typed.
    again.txtBrowse->setText(QStringLiteral("/kept/as/typed/"));
    // The browse button as the student reads it: "Browse".
    QPushButton *browse = nullptr;
    for (QPushButton *b : again.findChildren<QPushButton *>())
        if (b->text() == u"Browse")
            browse = b;
    ASSERT_EQ(browse, again.cmdBrowse) << "no button captioned \"Browse\"";
    dialogs.expectFolder(std::nullopt);
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(again.txtBrowse->text(), u"/kept/as/typed/"); // a cancelled browser changes nothing
    dialogs.expectFolder(tmp.path());
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(again.txtBrowse->text(), tmp.path());
    again.cmdHelp->click();
    // Exactly one request must exist before element 0 is read.
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].helpFile, u"voviza.chm");
    EXPECT_EQ(dialogs.helpRequests()[0].topic, u"voviza/Create_a_Project.htm");
    QTest::keyClick(again.txtName, Qt::Key_Escape);
    EXPECT_FALSE(again.isVisible());
}

TEST(NewControllerWindow, OpensWithTheProjectFolderAndSavesAPicture)
{
    Simulator sim;
    // Set before the window is first shown, because the folder box is filled from it.
    sim.FilePathAlone = QStringLiteral("/home/student/Varnholt/Ladders");
    RecordingSteps steps;
    platform::FormRegistry forms;
    frmFileN &form = showNewController(forms, sim, steps, nullptr);
    EXPECT_EQ(form.windowTitle(), u"New Controller");
    EXPECT_EQ(form.txtBrowse->text(), sim.FilePathAlone);
    // Comparing addresses proves that the second call returned the existing form instead of
    // building another.
    EXPECT_EQ(&showNewController(forms, sim, steps, nullptr), &form); // one window
    // The picture goes to the working directory of the test run, which must be writable.
    ASSERT_TRUE(form.grab().save(QDir::current().filePath(QStringLiteral("newcontroller.png"))));
}

} // namespace
} // namespace varnholt
