#include "quiz/ui/examwindow.h"

#include "platform/clock/virtualclock.h"
#include "platform/gfx/surface.h"
#include "platform/ipc/sharedword.h"
#include "shared/words.h"
#include "tests/support/testwords.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTextEdit>

#include "tests/support/xwindows.h"

#include <gtest/gtest.h>

namespace {

quiz::Bank loadFixture()
{
    QFile file(QStringLiteral(":/bank/bank.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    quiz::BankLoad load = quiz::loadBank(file.readAll());
    EXPECT_TRUE(load.ok());
    return load.bank;
}

class QuizExamWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.chapter = QStringLiteral("07");
        settings.minutes = 45;
        for (int i = 1; i <= exam.count(); ++i)
            positionOf[exam.row(i).bank] = i;
        window = std::make_unique<quiz::ExamWindow>(exam, settings);
        window->resize(1024, 768);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void show(int bankNumber) { window->showPosition(positionOf.value(bankNumber)); }
    QWidget *control(const char *name) const
    {
        QWidget *w = window->control(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    bool visible(const char *name) const { return control(name)->isVisible(); }
    void click(const char *name, QPoint at = {}) { QTest::mouseClick(control(name), Qt::LeftButton, {}, at.isNull() ? control(name)->rect().center() : at); }
    void saveShot(const char *file)
    {
        const QString path = QDir::current().filePath(QString::fromLatin1(file));
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    }

    quiz::Bank bank = loadFixture();
    quiz::Exam exam = quiz::Exam::setUp(bank, 12, 21, 0);
    quiz::ExamSettings settings;
    QHash<int, int> positionOf;
    std::unique_ptr<quiz::ExamWindow> window;
};

TEST_F(QuizExamWindow, ControlsShownPerType)
{
    struct Case {
        int bank;
        const char *shown;
        const char *hidden;
        const char *mmcq;
    } cases[] = {
        {1, "optAnswer0 picAnswer4 lblLeft2 lblMMCQ lblMod lblChNo lblFinal", "picCheck0 lblRight0 txtInBox txtInBox2 txtUnits lblAnswer lblAns1 lblAns2 Image1", "Please check the best answer!"},
        {2, "picCheck0 lblRight4 picAnswer0 lblLeft0 lblMMCQ lblMod", "optAnswer0 txtInBox txtInBox2 lblAnswer", "Please check ALL the right answers!"},
        {3, "txtInBox lblAnswer txtUnits lblMod lblFinal", "optAnswer0 picCheck0 picAnswer0 lblLeft0 lblMMCQ txtInBox2 lblAns1 lblAns2", ""},
        {4, "txtInBox2 lblAns1 txtInBox lblAns2", "optAnswer0 picAnswer0 lblMMCQ lblAnswer lblMod lblChNo lblFinal txtUnits", ""},
        {11, "txtInBox lblAnswer", "txtUnits lblMMCQ picAnswer0", ""},
    };
    for (const Case &c : cases) {
        show(c.bank);
        for (const QString &name : QString::fromLatin1(c.shown).split(u' '))
            EXPECT_TRUE(visible(name.toLatin1().constData())) << c.bank << " " << name.toStdString();
        for (const QString &name : QString::fromLatin1(c.hidden).split(u' '))
            EXPECT_FALSE(visible(name.toLatin1().constData())) << c.bank << " " << name.toStdString();
        if (*c.mmcq) {
            EXPECT_EQ(static_cast<QLabel *>(control("lblMMCQ"))->text(), QString::fromLatin1(c.mmcq));
        }
    }
    show(4);
    EXPECT_EQ(QApplication::focusWidget(), window->answer1Box());
    show(3);
    EXPECT_EQ(QApplication::focusWidget(), window->answerBox());
    EXPECT_EQ(static_cast<QLineEdit *>(control("txtUnits"))->text(), QStringLiteral("seconds"));
}

TEST_F(QuizExamWindow, ClicksChooseAndTickAndAnswersComeBack)
{
    show(1);
    click("optAnswer2");
    show(9);
    click("picAnswer1"); // an option's text chooses nothing
    click("lblLeft3");   // the strip chooses on a single-choice row
    show(2);
    click("picCheck0");
    click("lblRight3");
    click("lblLeft1");   // ticks on a multiple-choice row ...
    click("lblLeft1");   // ... and clears again
    show(3);
    QTest::keyClicks(window->answerBox(), QStringLiteral("a~b|c"));
    show(4);
    QTest::keyClicks(window->answer1Box(), QStringLiteral("on"));
    window->answerBox()->setFocus();
    QTest::keyClicks(window->answerBox(), QStringLiteral("off"));

    show(1);
    EXPECT_TRUE(static_cast<QRadioButton *>(control("optAnswer2"))->isChecked());
    EXPECT_FALSE(static_cast<QRadioButton *>(control("optAnswer0"))->isChecked());
    show(9);
    EXPECT_TRUE(static_cast<QRadioButton *>(control("optAnswer3"))->isChecked());
    EXPECT_FALSE(static_cast<QRadioButton *>(control("optAnswer1"))->isChecked());
    show(2);
    const std::array<bool, 5> ticked = window->model().view().ticked;
    EXPECT_EQ(ticked, (std::array<bool, 5>{true, false, false, true, false}));
    const QImage tick = QImage(QStringLiteral(":/assets/1095.png")).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(static_cast<QLabel *>(control("picCheck0"))->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), tick);
    show(3);
    EXPECT_EQ(window->answerBox()->text(), QStringLiteral("a b c"));
    show(4);
    EXPECT_EQ(window->answerBox()->text(), QStringLiteral("off"));
    EXPECT_EQ(window->answer1Box()->text(), QStringLiteral("on"));
}

// Back from another of the program's windows the question is drawn again,
// so a choice made meanwhile shows; typed text is kept, not lost.
TEST_F(QuizExamWindow, ActivationFromTheProgramsOwnWindowDrawsAgain)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    show(1);
    const int position = positionOf.value(1);
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    exam.choose(position, 4);
    EXPECT_FALSE(static_cast<QRadioButton *>(control("optAnswer3"))->isChecked());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(static_cast<QRadioButton *>(control("optAnswer3"))->isChecked());

    show(3);
    QTest::keyClicks(window->answerBox(), QStringLiteral("30"));
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(window->answerBox()->text(), QStringLiteral("30"));
    EXPECT_EQ(exam.row(positionOf.value(3)).answer, QStringLiteral("30"));
}

TEST_F(QuizExamWindow, AnswerBoxesTakeTwentyAndEighteenCharacters)
{
    show(4);
    QTest::keyClicks(window->answerBox(), QString(30, u'x'));
    QTest::keyClicks(window->answer1Box(), QString(30, u'y'));
    EXPECT_EQ(window->answerBox()->text().size(), 20);
    EXPECT_EQ(window->answer1Box()->text().size(), 18);
    click("txtUnits");
    EXPECT_EQ(QApplication::focusWidget(), window->answerBox());
}

// Two answer boxes: Tab goes from the first to the second, as the student
// reads them, so "0", Tab, "7" fills both; Shift+Tab comes back.
TEST_F(QuizExamWindow, TabGoesFromTheFirstAnswerToTheSecond)
{
    show(4);
    ASSERT_EQ(QApplication::focusWidget(), window->answer1Box());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    EXPECT_EQ(window->answer1Box()->text(), QStringLiteral("0"));
    EXPECT_EQ(window->answerBox()->text(), QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->answer1Box());
}

TEST_F(QuizExamWindow, FiguresShowAndHide)
{
    show(5); // typed: the figure in the option area at once
    EXPECT_TRUE(visible("picFigure2"));
    EXPECT_FALSE(visible("Image1"));
    show(7); // choice: only the icon
    EXPECT_TRUE(visible("Image1"));
    EXPECT_FALSE(visible("picFigure"));
    EXPECT_FALSE(visible("picFigure2"));
    const char *hiders[] = {"picFigure", "picQuestion", "picAnswer2", "lblLeft0"};
    for (const char *hider : hiders) {
        click("Image1");
        ASSERT_TRUE(visible("picFigure")) << hider;
        click(hider);
        EXPECT_FALSE(visible("picFigure")) << hider;
    }
    click("Image1");
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(window->width() - 20, window->height() - 20));
    EXPECT_FALSE(visible("picFigure")) << "background";
}

TEST_F(QuizExamWindow, ScreenshotsPerType)
{
    window->hide();
    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    show(1);
    saveShot("quiz-exam-single.png");
    show(2);
    click("picCheck1");
    click("picCheck3");
    saveShot("quiz-exam-multiple.png");
    show(3);
    QTest::keyClicks(window->answerBox(), QStringLiteral("30"));
    saveShot("quiz-exam-typed.png");
    show(4);
    saveShot("quiz-exam-two.png");
    show(5);
    saveShot("quiz-exam-variables.png");
    show(7);
    click("Image1");
    saveShot("quiz-exam-figure.png");
    // The question text is on the surface: something was drawn there.
    const QImage question = window->questionSurface().grab();
    int dark = 0;
    for (int y = 0; y < question.height(); ++y)
        for (int x = 0; x < question.width(); ++x)
            dark += qGray(question.pixel(x, y)) < 100;
    EXPECT_GT(dark, 100);
}

} // namespace

namespace {

class NoMarker : public quiz::Marker {
public:
    bool right = false;
    bool markOne(int) override { return right; }
};
class NoSound : public quiz::SoundPlayer {
public:
    void play(const QString &) override {}
};

// The window with a running exam on the fixture bank and the hint word
// under this test's prefix.
class QuizExamWindowRunning : public ::testing::Test {
protected:
    void SetUp() override
    {
        hints.open(words.prefix(), QStringLiteral("quiz07"));
        window = std::make_unique<quiz::ExamWindow>(exam, settings, &session);
        window->resize(1024, 768);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        session.start();
    }
    QString word() const
    {
        platform::ipc::SharedWord reader = platform::ipc::SharedWord::open(words.prefix(), shared::kMv2WavWord.name, 255);
        char16_t text[6] = {};
        (void)reader.readBytes(text, 10);
        return QString::fromUtf16(text, 5);
    }
    QWidget *control(const char *name) const { return window->control(QString::fromLatin1(name)); }

    testsupport::TestWordPrefix words;
    platform::VirtualClock clock{5000};
    quiz::Bank bank = loadFixture();
    quiz::Exam exam = quiz::Exam::setUp(bank, 12, 21, platform::clock().ticks());
    quiz::ExamSettings settings{quiz::kMaxQuestions, 3, QStringLiteral("07")};
    quiz::HintWord hints;
    NoMarker marker;
    NoSound sound;
    quiz::ExamSession session{exam, settings, hints, marker, sound, QString()};
    std::unique_ptr<quiz::ExamWindow> window;
};

TEST_F(QuizExamWindowRunning, EscapeBackgroundAndCloseStopTheNarration)
{
    auto hint = [&] {
        QTest::mouseClick(control("cmdHint"), Qt::LeftButton);
        ASSERT_TRUE(word().startsWith(u'v'));
        ASSERT_NE(word(), quiz::kStopNarration);
    };
    hint();
    QTest::keyClick(window->answerBox()->isVisible() ? static_cast<QWidget *>(window->answerBox()) : window.get(), Qt::Key_Escape);
    EXPECT_EQ(word(), quiz::kStopNarration);
    hint();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(window->width() - 10, window->height() - 10));
    EXPECT_EQ(word(), quiz::kStopNarration);
    hint();
    window->close();
    EXPECT_EQ(word(), quiz::kStopNarration);
}

// Hint asks the viewer for the section's narration and nothing more: the
// options stay as they were, the top one under the pointer.
TEST_F(QuizExamWindowRunning, HintSendsTheSectionsCodeAndLeavesTheAnswers)
{
    while (!quiz::isChoice(bank.type(exam.row(session.position()).bank)) && session.position() < exam.count())
        QTest::mouseClick(control("cmdNextQ"), Qt::LeftButton);
    ASSERT_TRUE(quiz::isChoice(bank.type(exam.row(session.position()).bank))) << "the exam holds no choice question";
    QTest::mouseClick(control("cmdHint"), Qt::LeftButton);
    const QString ref = bank.field(exam.row(session.position()).bank, 18);
    EXPECT_EQ(word(), quiz::hintCode(ref).value_or(QString())) << ref.toStdString();
    QWidget *option = control("picAnswer0");
    ASSERT_TRUE(option->isVisible());
    QWidget *top = window->childAt(option->geometry().center());
    EXPECT_TRUE(top == option || option->isAncestorOf(top)) << (top ? top->objectName().toStdString() : "nothing");
    EXPECT_EQ(window->findChildren<QTextEdit *>().size(), 1) << "the Mark verdict's box only";
}

TEST_F(QuizExamWindowRunning, NavigationButtonsTooltipsAndTheWarning)
{
    EXPECT_EQ(control("cmdHint")->toolTip(), session.hintTooltip());
    QTest::mouseClick(control("cmdNextQ"), Qt::LeftButton);
    EXPECT_EQ(session.position(), 2);
    EXPECT_EQ(window->model().position(), 2);
    EXPECT_EQ(control("cmdHint")->toolTip(), quiz::hintTooltip(bank.field(exam.row(2).bank, 18)));
    QTest::mouseClick(control("cmdBack"), Qt::LeftButton);
    EXPECT_EQ(session.position(), 1);
    // Find a typed question and type into it; then the warning comes.
    int typed = 1;
    while (quiz::isChoice(bank.type(exam.row(typed).bank)) || bank.type(exam.row(typed).bank) == quiz::QuestionType::TwoTyped)
        ++typed;
    while (session.position() < typed)
        QTest::mouseClick(control("cmdNextQ"), Qt::LeftButton);
    QTest::keyClicks(window->answerBox(), QStringLiteral("12"));
    clock.advance(60'000);
    ASSERT_TRUE(session.isWarning());
    for (const char *locked : {"cmdNextQ", "cmdBack", "cmdExit", "cmdCalc", "Image1"})
        EXPECT_FALSE(control(locked)->isEnabled()) << locked;
    EXPECT_TRUE(control("cmdMark")->isEnabled());
    EXPECT_TRUE(control("cmdHint")->isEnabled());
    // The box takes typing during the warning; the warning's end draws the
    // question again with the answer saved when it began.
    QTest::keyClicks(window->answerBox(), QStringLiteral("34"));
    EXPECT_EQ(window->answerBox()->text(), QStringLiteral("1234"));
    window->grab().save(QDir::current().filePath(QStringLiteral("quiz-exam-warning.png")));
    clock.advance(5'000);
    EXPECT_TRUE(control("cmdNextQ")->isEnabled());
    EXPECT_TRUE(control("cmdCalc")->isEnabled());
    EXPECT_EQ(window->answerBox()->text(), QStringLiteral("12"));
    EXPECT_EQ(exam.row(typed).answer, QStringLiteral("12"));
    QTest::mouseClick(control("cmdMark"), Qt::LeftButton);
    EXPECT_TRUE(control("txtMarkIt")->isVisible());
    EXPECT_EQ(static_cast<QTextEdit *>(control("txtMarkIt"))->toPlainText(), QStringLiteral("\n    Incorrect!!!"));
    window->grab().save(QDir::current().filePath(QStringLiteral("quiz-exam-mark.png")));
    // The verdict stands one second by itself; a key meanwhile leaves it.
    QTest::keyClick(window->answerBox(), Qt::Key_End);
    clock.advance(999);
    EXPECT_TRUE(control("txtMarkIt")->isVisible());
    clock.advance(1);
    EXPECT_FALSE(control("txtMarkIt")->isVisible());
    marker.right = true;
    QTest::mouseClick(control("cmdMark"), Qt::LeftButton);
    EXPECT_EQ(static_cast<QTextEdit *>(control("txtMarkIt"))->toPlainText(), QStringLiteral("\n     Correct!!!"));
    window->grab().save(QDir::current().filePath(QStringLiteral("quiz-exam-correct.png")));
}

} // namespace

namespace {

// The calculator Calc started went behind the exam's full-screen window
// (the student clicked the exam): Calc brings it forward and starts no
// second one. The window of the stand-in calculator, and the exam's window
// over it, are made on the run's display for its process.
TEST_F(QuizExamWindowRunning, CalcBringsTheRunningCalculatorForward)
{
    testsupport::XWindows x;
    if (!x.isOpen())
        GTEST_SKIP() << "no X server (Xvfb) to start";
    QTemporaryDir folder;
    QFile script(folder.filePath(QStringLiteral("calc")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec sleep 60\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    quiz::Calculator calculator(script.fileName());
    session.setCalculator(&calculator);
    QTest::mouseClick(control("cmdCalc"), Qt::LeftButton);
    ASSERT_TRUE(calculator.isRunning());
    const qint64 pid = calculator.pid();
    const xcb_window_t calc = x.make(QStringLiteral("Scientific"), pid);
    const xcb_window_t exam = x.make(QStringLiteral("Morvend Practice Exam"));
    x.raise(exam);
    ASSERT_EQ(x.topmost(), exam);
    QTest::mouseClick(control("cmdCalc"), Qt::LeftButton);
    EXPECT_EQ(x.topmost(), calc);
    EXPECT_EQ(x.focus(), calc);
    EXPECT_EQ(calculator.pid(), pid) << "no second calculator";
    calculator.end();
}

} // namespace
