/*
 * Types into the two boxes of a WelcomeDialog, presses OK or Enter, and reads the result from the
 * startExam signal, whose one argument is an ExamSettings. Numbers that are accepted hide the
 * dialog and emit the signal once. A refused number raises a message box instead and leaves the
 * dialog open for another try. The last tests check the texts and fonts shown and that the window
 * really draws them.
 */
#include "quiz/ui/welcomedialog.h"
#include "tests/support/pictures.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The refusal box carries the same title as the dialog's own window.
const QString kTitle = QStringLiteral("Morvend Practice Exam - Module 07");

// Types text over the box's text; an empty text deletes it.
void typeInto(QLineEdit *box, const QString &text)
{
    // Selecting and deleting first matters for an empty text: keyClicks then sends no key at all,
    // and the old number would stay in the box.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

TEST(QuizWelcomeDialog, OkStartsTheExamWithTheNumbersAsTyped)
{
    // The cases run from 1 question in 3 minutes up to 30 in 90. Blanks around a number are
    // accepted, as \" 30 \" shows.
    struct Case {
        const char *questions;
        const char *minutes;
        int expectedQuestions;
        int expectedMinutes;
    } cases[] = {{"10", "45", 10, 45}, {"1", "3", 1, 3}, {" 30 ", "90", 30, 90}};
    for (const Case &c : cases) {
        // A new dialog for each case, because an accepted OK hides it and keeps the numbers of the
        // case before.
        quiz::WelcomeDialog dialog(QStringLiteral("07"));
        dialog.show();
        QSignalSpy started(&dialog, &quiz::WelcomeDialog::startExam);
        typeInto(dialog.questionsBox(), QString::fromUtf8(c.questions));
        typeInto(dialog.minutesBox(), QString::fromUtf8(c.minutes));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        // An ASSERT, since started[0] below needs an emission to read.
        ASSERT_EQ(started.count(), 1) << c.questions;
        EXPECT_FALSE(dialog.isVisible());
        const auto s = started[0][0].value<quiz::ExamSettings>();
        EXPECT_EQ(s.questions, c.expectedQuestions) << c.questions;
        EXPECT_EQ(s.minutes, c.expectedMinutes) << c.minutes;
        EXPECT_EQ(s.chapter, QStringLiteral("07"));
    }
}

// A number the exam cannot keep as typed is never changed to one it can:
// OK says why, starts nothing and puts the student back on that box, whose
// text stays as typed and selected; the corrected number then starts it.
TEST(QuizWelcomeDialog, OkRefusesANumberTheExamCannotKeepAndSaysWhy)
{
    // The flag picks the box that must be named. With 31 and 500 both are wrong, yet just the
    // questions box is reported.
    struct Case {
        const char *questions;
        const char *minutes;
        bool questionsRefused; // else the minutes are
    } cases[] = {
        {"0", "45", true}, {"31", "45", true}, {"12.5", "45", true}, {"abc", "45", true}, {"", "45", true},
        {"10", "1", false}, {"10", "500", false}, {"10", "2.6", false}, {"10", "x", false},
        {"31", "500", true}, // the first box refused is the one told
    };
    for (const Case &c : cases) {
        quiz::WelcomeDialog dialog(QStringLiteral("07"));
        dialog.show();
        QSignalSpy started(&dialog, &quiz::WelcomeDialog::startExam);
        typeInto(dialog.questionsBox(), QString::fromUtf8(c.questions));
        typeInto(dialog.minutesBox(), QString::fromUtf8(c.minutes));
        QLineEdit *refused = c.questionsRefused ? dialog.questionsBox() : dialog.minutesBox();
        // The expected words come from the same reader functions, run on the text in the box. The
        // test thus fixes which reason is shown, not how it is worded.
        const QString reason = c.questionsRefused ? quiz::readQuestions(refused->text()).refusal
                                                  : quiz::readMinutes(refused->text()).refusal;
        // An empty refusal means the number is acceptable, so this catches a case that does not
        // belong in the table.
        ASSERT_FALSE(reason.isEmpty()) << c.questions << " " << c.minutes;
        {
            // The message box is asked during the click, so its answer has to be scripted
            // beforehand.
            testsupport::ScriptedDialogs dialogs;
            dialogs.expectBox(kTitle, reason, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                              platform::MsgAnswer::OK);
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        }
        EXPECT_TRUE(started.isEmpty()) << c.questions << " " << c.minutes;
        EXPECT_TRUE(dialog.isVisible());
        // focusWidget() gives the child that last took the focus in this dialog, even when the
        // window itself is not active on the test machine.
        EXPECT_EQ(dialog.focusWidget(), refused);
        EXPECT_EQ(refused->text(), QString::fromUtf8(c.questionsRefused ? c.questions : c.minutes));
        EXPECT_EQ(refused->selectedText(), refused->text());
        // A refusal takes over neither number. With 10 and 1 the valid 10 is not kept either, and
        // the settings still hold the values the dialog began with.
        EXPECT_EQ(dialog.settings().questions, quiz::kMaxQuestions);
        EXPECT_EQ(dialog.settings().minutes, quiz::kMaxMinutes);
        // Both boxes are typed again, so one correction fits the cases of either kind, and the
        // count of 1 below covers the refused try as well.
        typeInto(dialog.questionsBox(), QStringLiteral("12"));
        typeInto(dialog.minutesBox(), QStringLiteral("20"));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        ASSERT_EQ(started.count(), 1);
        EXPECT_EQ(started[0][0].value<quiz::ExamSettings>().questions, 12);
        EXPECT_EQ(started[0][0].value<quiz::ExamSettings>().minutes, 20);
    }
}

TEST(QuizWelcomeDialog, EnterIsOkAndTheDialogShowsTheCurrentValues)
{
    quiz::WelcomeDialog dialog(QStringLiteral("07"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Morvend Practice Exam - Module 07"));
    EXPECT_EQ(dialog.questionsBox()->text(), QStringLiteral("30"));
    EXPECT_EQ(dialog.minutesBox()->text(), QStringLiteral("90"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lblWelcm"))->text(), quiz::welcomeText(QStringLiteral("07")));
    EXPECT_EQ(dialog.okButton()->toolTip(), QStringLiteral("  Write Practice Exam  "));
    EXPECT_EQ(dialog.cancelButton()->toolTip(), QStringLiteral("  Don't write Practice Exam  "));
    EXPECT_EQ(dialog.questionsBox()->toolTip(), QStringLiteral("  Questions to answer in Practice Exam  "));
    EXPECT_EQ(dialog.minutesBox()->toolTip(), QStringLiteral("  Time before Practice Exam automatically ends  "));
    for (QLineEdit *box : {dialog.questionsBox(), dialog.minutesBox()}) {
        EXPECT_EQ(box->font().family(), QStringLiteral("Liberation Sans"));
        EXPECT_TRUE(box->font().bold());
        // 9.75 x 96 / 72 = 13 pixels.
        EXPECT_EQ(box->font().pixelSize(), 13); // 9.75 points at 96 dpi
        EXPECT_EQ(box->alignment(), Qt::AlignCenter);
    }
    QSignalSpy started(&dialog, &quiz::WelcomeDialog::startExam);
    dialog.questionsBox()->setFocus();
    // Selected text is replaced by the first key typed, so the box holds 5 and not 305 or 530.
    dialog.questionsBox()->selectAll();
    QTest::keyClicks(dialog.questionsBox(), QStringLiteral("5"));
    // Return goes to the line edit, not to the button, which shows that OK is the dialog's
    // default.
    QTest::keyClick(dialog.questionsBox(), Qt::Key_Return);
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started[0][0].value<quiz::ExamSettings>().questions, 5);
}

TEST(QuizWelcomeDialog, Screenshot)
{
    quiz::WelcomeDialog dialog(QStringLiteral("07"));
    dialog.show();
    // The picture is taken only once the window is exposed, so that its layout is final.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QImage shot = dialog.grab().toImage();
    // Every caption of the welcome (the title, the two boxes' labels, the
    // buttons) drawn where its control stands.
    EXPECT_GE(testsupport::expectCaptionsDrawn(shot, dialog, "quiz-welcome.png"), 4);
    // The number in a line edit is no caption, so it is checked apart. mapTo turns the box's
    // corner into dialog coordinates, which the picture uses.
    EXPECT_TRUE(testsupport::holdsDrawing(shot, QRect(dialog.questionsBox()->mapTo(&dialog, QPoint(0, 0)),
                                                      dialog.questionsBox()->size())))
        << "the questions box is blank";
    const QString path = QDir::current().filePath(QStringLiteral("quiz-welcome.png"));
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
}

} // namespace
