#include "quiz/ui/welcomedialog.h"
#include "tests/support/pictures.h"


#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The dialog with the student's two texts typed in and OK clicked.
quiz::ExamSettings okWith(const QString &questions, const QString &minutes)
{
    quiz::WelcomeDialog dialog(QStringLiteral("07"));
    dialog.show();
    QSignalSpy started(&dialog, &quiz::WelcomeDialog::startExam);
    dialog.questionsBox()->selectAll();
    QTest::keyClicks(dialog.questionsBox(), questions);
    dialog.minutesBox()->selectAll();
    QTest::keyClicks(dialog.minutesBox(), minutes);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(started.count(), 1);
    EXPECT_FALSE(dialog.isVisible());
    return started.isEmpty() ? quiz::ExamSettings{} : started[0][0].value<quiz::ExamSettings>();
}

TEST(QuizWelcomeDialog, OkAppliesTheRulesAndStartsTheExam)
{
    struct Case {
        const char *questions;
        const char *minutes;
        int expectedQuestions;
        int expectedMinutes;
    } cases[] = {
        {"10", "45", 10, 45}, {"0", "1", 30, 3}, {"31", "500", 30, 90},
        {"12.5", "2.6", 12, 3}, {"13.5", "91", 14, 90}, {"abc", "x", 30, 90}, {"", "", 30, 90},
    };
    for (const Case &c : cases) {
        const quiz::ExamSettings s = okWith(QString::fromUtf8(c.questions), QString::fromUtf8(c.minutes));
        EXPECT_EQ(s.questions, c.expectedQuestions) << c.questions;
        EXPECT_EQ(s.minutes, c.expectedMinutes) << c.minutes;
        EXPECT_EQ(s.chapter, QStringLiteral("07"));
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
        EXPECT_EQ(box->font().pixelSize(), 13); // 9.75 points at 96 dpi
        EXPECT_EQ(box->alignment(), Qt::AlignCenter);
    }
    QSignalSpy started(&dialog, &quiz::WelcomeDialog::startExam);
    dialog.questionsBox()->setFocus();
    dialog.questionsBox()->selectAll();
    QTest::keyClicks(dialog.questionsBox(), QStringLiteral("5"));
    QTest::keyClick(dialog.questionsBox(), Qt::Key_Return);
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started[0][0].value<quiz::ExamSettings>().questions, 5);
}

TEST(QuizWelcomeDialog, Screenshot)
{
    quiz::WelcomeDialog dialog(QStringLiteral("07"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QImage shot = dialog.grab().toImage();
    // Every caption of the welcome (the title, the two boxes' labels, the
    // buttons) drawn where its control stands.
    EXPECT_GE(testsupport::expectCaptionsDrawn(shot, dialog, "quiz-welcome.png"), 4);
    EXPECT_TRUE(testsupport::holdsDrawing(shot, QRect(dialog.questionsBox()->mapTo(&dialog, QPoint(0, 0)),
                                                      dialog.questionsBox()->size())))
        << "the questions box is blank";
    const QString path = QDir::current().filePath(QStringLiteral("quiz-welcome.png"));
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
}

} // namespace
