// New Module: the name rules with their two-line messages, the spin rules,
// and the window driven as the student would.

#include "simulator/process/windows/iomodules/frmnewn.h"
#include "simulator/process/windows/iomodules/newmodule.h"

#include "platform/forms/keycodes.h"
#include "tests/support/helppages.h"
#include "tests/support/spinclick.h"
#include "tests/support/scripteddialogs.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace varnholt::iomodules;
using testsupport::ScriptedDialogs;

namespace {
// A refusal opens with one of these two lines. In the table below, an empty name and a wrong
// character after the first use kModify; a wrong end, a double underscore and a wrong first
// character use kCreate.
const char *const kModify = "Failed to modify module properties.";
const char *const kCreate = "Failed to create module.";
} // namespace

// Some names break two rules at once, and the message shows which rule is tested first. "-x" has a
// character that is allowed nowhere, yet it gets the first-character message, so that rule comes
// before the one for the rest of the name.
TEST(NewModuleName, RulesInTheirOrderWithTheirMessages)
{
    const struct {
        const char *name;
        const char *firstLine; // nullptr: accepted
        const char *secondLine;
    } cases[] = {
        {"Analog_In1", nullptr, nullptr},
        {"_leading", nullptr, nullptr},
        {"A234567890123456789012345678901234567890", nullptr, nullptr}, // 40 characters
        {"", kModify, "Module requires a name."},
        {"trailing_", kCreate, "Invalid Name. Can't end with an underscore."},
        {"_", kCreate, "Invalid Name. Can't end with an underscore."},
        {"two__in", kCreate, "Invalid Name. Can't have 2 consecutive underscores."},
        {"ends__", kCreate, "Invalid Name. Can't end with an underscore."}, // the end is tested first
        {"1st", kCreate, "Invalid Name. Only letters and underscores for first character."},
        {"-x", kCreate, "Invalid Name. Only letters and underscores for first character."},
        {"a-b", kModify, "Invalid Name. Only letters, numbers, and underscores."},
        {"a b", kModify, "Invalid Name. Only letters, numbers, and underscores."},
        {"Caf\xc3\xa9", kModify, "Invalid Name. Only letters, numbers, and underscores."},
        {"\xc3\xa9t\xc3\xa9", kCreate, "Invalid Name. Only letters and underscores for first character."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The table holds UTF-8 bytes. Decoded, the two bytes \xc3\xa9 become one accented letter,
        // which must be refused although it is a letter: only the plain ones A to Z count.
        const auto problem = checkModuleName(QString::fromUtf8(c.name));
        // An accepted name gives an empty result, so the loop moves on here; the lines below read
        // the message and need a problem to be there.
        if (!c.firstLine) {
            EXPECT_FALSE(problem) << problem->message().toStdString();
            continue;
        }
        // ASSERT rather than EXPECT, because the next line reads through the result.
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->message(), QString::fromUtf8(c.firstLine) + "\r\n" + QString::fromUtf8(c.secondLine));
    }
}

TEST(NewModuleSpin, TextsThatMoveTheSpinAndTextsThatDoNot)
{
    // The spin starts at 9, a value that no accepted text in the table produces, so a result of 9
    // means the text was not taken. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // That is also why 32767.5 is refused, as it would round to 32768, one past the top. Spaces
    // around a number are ignored, and a comma is no decimal point.
    const struct {
        const char *text;
        int expected; // from 9
    } cases[] = {{"4", 4},  {" 7 ", 7}, {"2.5", 2},  {"3.5", 4},   {"0", 0},     {"32767", 32767},
                 {"-1", 9}, {"40000", 9}, {"x", 9}, {"", 9}, {"32767.5", 9}, {"1,5", 9}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(spinFromText(QString::fromLatin1(c.text), 9), c.expected);
    }
}

TEST(NewModuleSpin, ArrowKeysStopAtTheEnds)
{
    using namespace platform::keys;
    // The range is 0 to 32767 and does not wrap round: a step past either end returns the end
    // itself. A key other than Up and Down returns the value unchanged.
    EXPECT_EQ(spinAfterKey(Up, 4), 5);
    EXPECT_EQ(spinAfterKey(Down, 4), 3);
    EXPECT_EQ(spinAfterKey(Down, 0), 0);
    EXPECT_EQ(spinAfterKey(Up, 0), 1);
    EXPECT_EQ(spinAfterKey(Up, 32767), 32767);
    EXPECT_EQ(spinAfterKey(Down, 32767), 32766);
    EXPECT_EQ(spinAfterKey(Left, 4), 4);
}

TEST(NewModuleWindow, OpensInItsLoadStateAndShowsTheHandOver)
{
    ScriptedDialogs dialogs;
    // The script has to be in place before showNewModule is called, since the checks run while the
    // window is open inside that call. The Cancel click at the end closes the window and lets the
    // call return.
    dialogs.expectModal("frmNewN", [](QDialog &window) {
        auto &form = static_cast<frmNewN &>(window);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("New Module"));
        // The handed text carries real tags on purpose. If the label read it as rich text, the
        // tags would vanish from the display and the name would turn bold.
        EXPECT_EQ(form.lblType->text(), QStringLiteral("<b>56AMXN</b>                DCSNet Interface"));
        EXPECT_EQ(form.lblType->textFormat(), Qt::PlainText) << "favourite texts are never read as markup";
        EXPECT_EQ(form.txtRev->text(), QStringLiteral("3"));
        EXPECT_EQ(form.revisionSpin->spinValue(), 3);
        // Slot 4 is the window's own starting value; the hand-over below carries just the type
        // text and the revision.
        EXPECT_EQ(form.txtSlot->text(), QStringLiteral("4"));
        EXPECT_EQ(form.slotSpin->spinValue(), 4);
        EXPECT_EQ(form.cmbComm->currentText(), QStringLiteral("Input Data"));
        EXPECT_EQ(form.cmbComm->count(), 4);
        EXPECT_EQ(form.cmbElect->currentText(), QStringLiteral("Compatible Keying"));
        EXPECT_EQ(form.cmbElect->count(), 3);
        EXPECT_TRUE(form.openProperties->isChecked());
        EXPECT_TRUE(form.txtName->text().isEmpty());
        form.cmdCancel->click();
    });
    showNewModule({QStringLiteral("<b>56AMXN</b>                DCSNet Interface"), QStringLiteral("3")}, nullptr);
}

TEST(NewModuleWindow, OkTrimsTheNameAndClosesOnlyWhenItPassesSayingNoModuleIsAdded)
{
    ScriptedDialogs dialogs;
    frmNewN form;
    form.show();
    form.txtName->setText(QStringLiteral("ends__"));
    // The box appears during the click, so it must be announced first, with its exact text,
    // buttons and icon.
    dialogs.expectBox("Varnholt", QStringLiteral("Failed to create module.\r\nInvalid Name. Can't end with an underscore."),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    form.cmdOK->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.txtName->text(), QStringLiteral("ends__")) << "everything stays as entered";

    // Three spaces are trimmed to nothing before the rules run, so the message is the one for an
    // empty name and not the one for a wrong first character.
    form.txtName->setText(QStringLiteral("   "));
    dialogs.expectBox("Varnholt", QStringLiteral("Failed to modify module properties.\r\nModule requires a name."));
    form.cmdOK->click();
    EXPECT_TRUE(form.isVisible());

    // A name that passes closes the window and says that no module is added.
    form.txtName->setText(QStringLiteral("  Mixer_1  "));
    // The expected text is built from the trimmed name. It matches only if the spaces are removed
    // before the message is put together.
    dialogs.expectBox("Varnholt", moduleNotAddedText(QStringLiteral("Mixer_1")), platform::MsgButtons::OK,
                      platform::MsgIcon::Information, platform::MsgAnswer::OK);
    QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    // No box may be left waiting: a window that closed without its message would otherwise pass.
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(form.txtName->text(), QStringLiteral("Mixer_1"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(NewModuleWindow, NameBoxTakesFortyCharacters)
{
    frmNewN form;
    form.show();
    form.txtName->setFocus();
    // Forty-one key presses, one more than fits. The last one has no effect, and 40 is also the
    // length of the longest accepted name in the rule table above.
    QTest::keyClicks(form.txtName, QString(41, QLatin1Char('A')));
    EXPECT_EQ(form.txtName->text().size(), 40);
}

TEST(NewModuleWindow, SpinsAndBoxesMoveTogether)
{
    frmNewN form;
    form.show();
    // The slot starts at 4, so one step up gives 5 in the spin and in the box.
    QTest::keyClick(form.txtSlot, Qt::Key_Up);
    EXPECT_EQ(form.slotSpin->spinValue(), 5);
    EXPECT_EQ(form.txtSlot->text(), QStringLiteral("5"));

    // setText emits textChanged but not textEdited, so the spin follows the box however its text
    // is changed. 3.5 rounds to 4, and that number is written back over the text.
    form.txtSlot->setText(QStringLiteral("3.5"));
    EXPECT_EQ(form.slotSpin->spinValue(), 4);
    EXPECT_EQ(form.txtSlot->text(), QStringLiteral("4")) << "the box shows the number in plain form";

    form.txtSlot->setText(QStringLiteral("x"));
    EXPECT_EQ(form.slotSpin->spinValue(), 4);
    EXPECT_EQ(form.txtSlot->text(), QStringLiteral("x")) << "the box keeps the text";

    // Down at 0 and Up at 32767 must leave the spin where it is.
    form.txtRev->setText(QStringLiteral("0"));
    QTest::keyClick(form.txtRev, Qt::Key_Down);
    EXPECT_EQ(form.revisionSpin->spinValue(), 0);
    form.txtRev->setText(QStringLiteral("32767"));
    QTest::keyClick(form.txtRev, Qt::Key_Up);
    EXPECT_EQ(form.revisionSpin->spinValue(), 32767);
    EXPECT_EQ(form.txtRev->text(), QStringLiteral("32767"));

    // The upper arrow raises the slot, clicked where it is drawn.
    testsupport::clickScrollArrow(form.slotSpin, true);
    // The box still showed "x" while the spin stood at 4. The arrow counts from the spin's value,
    // so the result is 5 and the unreadable text is replaced.
    EXPECT_EQ(form.txtSlot->text(), QStringLiteral("5"));
    testsupport::clickScrollArrow(form.slotSpin, false);
    testsupport::clickScrollArrow(form.slotSpin, false);
    EXPECT_EQ(form.txtSlot->text(), QStringLiteral("3"));
}

TEST(NewModuleWindow, EscapeClosesAndHelpOpensTheTopic)
{
    ScriptedDialogs dialogs;
    frmNewN form;
    form.show();
    form.cmdHelp->click();
    // The list must have an entry before its first element is read on the next line.
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic,
              QStringLiteral("ru5000/Module_Properties_Dialog_Box_-_General_Tab_Overview_1.htm"));
    // The program's own provider shows the page, not a box saying help is not available.
    EXPECT_EQ(testsupport::helpShownBy(QStringLiteral("RU5000/ru5000/Module_Properties_Dialog_Box_-_General_Tab_Overview_1.htm"),
                                       [&] { QTest::mouseClick(form.cmdHelp, Qt::LeftButton); })
                  .toStdString(),
              "Varnholt Help - New Module");
    // The key goes to the name box, not to the window, so this also shows that the box lets Escape
    // through to the dialog.
    QTest::keyClick(form.txtName, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST(NewModuleWindow, Screenshot)
{
    frmNewN form;
    // A long type text, so that the picture shows how the label copes with one.
    form.lblType->setText(QStringLiteral("5120-IF8              8 Channel Non-Isolated Voltage/Current Analog Input"));
    form.txtName->setText(QStringLiteral("Analog_In"));
    form.show();
    const QImage shot = form.grab().toImage();
    const QString path = QDir::current().filePath("new-module.png");
    ASSERT_TRUE(shot.save(path)) << path.toStdString();
    // The grabbed image is measured in device pixels, so this size holds for a display scale of 1.
    EXPECT_EQ(shot.size(), QSize(561, 297));
}
