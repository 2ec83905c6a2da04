/*
 * Checks what a question looks like on screen and what the exam keeps of the user's clicks and
 * typing. The markup tests scan single lines into runs of text, each with a font role, and need no
 * exam. The view tests share a fixture that shows a question by its bank number, acts on it
 * through the view, then reads the view or the exam row behind it. Answers are written to the
 * exam, which is why they survive a move to another question. The figure tests follow one small
 * set of states from hidden to shown and back.
 */
#include "fixturebank.h"

#include "quiz/core/examview.h"

#include <gtest/gtest.h>

namespace {

using quiz::FontRole;
using quiz::TextRun;

// Each variable slot is replaced by its own number in angle brackets, so an expected run shows
// which slot was asked for.
QList<TextRun> question(const QString &line)
{
    return quiz::runsOf(quiz::scanQuestionLine(line), [](int slot) { return QStringLiteral("<%1>").arg(slot); });
}

// None of the option cases names a variable, so the callback has nothing to supply.
QList<TextRun> option(const QString &line)
{
    return quiz::runsOf(quiz::scanOptionLine(line), [](int) { return QString(); });
}

TEST(QuizMarkup, QuestionAndOptionLines)
{
    // A mark acts on the one character after it, or on a whole variable value, and the text then
    // returns to normal: in "10^23" only the 2 is raised. Neighbouring runs of the same role are
    // joined, so "V@C@C" ends in a single lowered "CC".
    struct Case {
        const char *name;
        QList<TextRun> runs;
        QList<TextRun> expected;
    } cases[] = {
        {"lowered", question("R@1 and R@2"), {{"R", FontRole::Text}, {"1", FontRole::Lowered}, {" and R", FontRole::Text}, {"2", FontRole::Lowered}}},
        {"greek", question("1000 ~W"), {{"1000 ", FontRole::Text}, {"W", FontRole::Greek}}},
        {"raised digit", question("^2"), {{"2", FontRole::Raised}}},
        {"raised applies to one character", question("10^23"), {{"10", FontRole::Text}, {"2", FontRole::Raised}, {"3", FontRole::Text}}},
        {"variable", question("is #1 V"), {{"is <1> V", FontRole::Text}}},
        {"doubled mark", question("##1 bits"), {{"<1> bits", FontRole::Text}}},
        {"hash before a letter dropped", question("a #x b"), {{"a x b", FontRole::Text}}},
        {"type mark then a word", question("#Ohm's law gives #1 V"), {{"Ohm's law gives <1> V", FontRole::Text}}},
        {"type marks not drawn", question("|Name $it}"), {{"Name it", FontRole::Text}}},
        {"raised variable", question("x^#2"), {{"x", FontRole::Text}, {"<2>", FontRole::Raised}}},
        {"option keeps its marks", option("# at the beginning | $ }"), {{"# at the beginning | $ }", FontRole::Text}}},
        {"option greek", option("5 k~W"), {{"5 k", FontRole::Text}, {"W", FontRole::Greek}}},
        {"option lowered", option("V@C@C"), {{"V", FontRole::Text}, {"CC", FontRole::Lowered}}},
        {"mark at the end", question("end^"), {{"end", FontRole::Text}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.runs, c.expected) << c.name;
    // A picture option is a backquote followed by a number, with blanks around the number allowed.
    // Zero means the option is plain text, which covers both a missing backquote and a missing
    // number.
    EXPECT_EQ(quiz::optionPicture(QStringLiteral("`546")), 546);
    EXPECT_EQ(quiz::optionPicture(QStringLiteral("` 1001 ")), 1001);
    EXPECT_EQ(quiz::optionPicture(QStringLiteral("546")), 0);
    EXPECT_EQ(quiz::optionPicture(QStringLiteral("`x")), 0);
}

TEST(QuizMarkup, GreekLettersInTheSymbolLayout)
{
    // The pairs follow the Symbol font's keyboard layout, not the sound of the letter, as with W
    // for omega and q for theta. Characters such as a digit or a blank come back unchanged.
    const struct {
        char16_t latin;
        char16_t greek;
    } cases[] = {{u'W', u'\u03a9'}, {u'a', u'\u03b1'}, {u'b', u'\u03b2'}, {u'D', u'\u0394'}, {u'p', u'\u03c0'},
                 {u'm', u'\u03bc'}, {u'q', u'\u03b8'}, {u'f', u'\u03c6'}, {u'S', u'\u03a3'}, {u'w', u'\u03c9'},
                 {u'1', u'1'}, {u' ', u' '}};
    for (const auto &c : cases)
        EXPECT_EQ(quiz::greekLetter(QChar(c.latin)), QChar(c.greek)) << char(c.latin);
}

// Members are initialised in the order they are declared, so the bank must stay before the exam
// built from it, and the exam before the view. Google Test makes a new fixture for each test, so
// no answer carries over to the next.
class QuizExamView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The exam shuffles the questions, so this index lets a test name a question by its bank
        // number. All twelve are drawn, which gives every bank number a position.
        for (int i = 1; i <= exam.count(); ++i)
            positionOf[exam.row(i).bank] = i;
    }
    const quiz::QuestionView &show(int bankNumber)
    {
        // An unknown bank number would become position 0, the default of QHash::value, and
        // positions start at 1.
        view.show(positionOf.value(bankNumber));
        return view.view();
    }

    quiz::Bank bank = quiztest::fixtureBank();
    quiz::Exam exam = quiz::Exam::setUp(bank, 12, 21, 0);
    // The second argument tells the view whether a figure number exists; here 1000 is the only one
    // that does.
    quiz::ExamView view{exam, [](int number) { return number == 1000; }};
    QHash<int, int> positionOf;
};

TEST_F(QuizExamView, ControlSetPerType)
{
    struct Case {
        int bank;
        quiz::ControlSet controls;
        const char *mmcq;
        bool units;
        bool focusOnAnswer1;
    } cases[] = {
        {1, quiz::ControlSet::Single, "Please check the best answer!", false, false},
        {2, quiz::ControlSet::Multiple, "Please check ALL the right answers!", false, false},
        {3, quiz::ControlSet::OneTyped, "", true, false},
        {4, quiz::ControlSet::TwoTyped, "", false, true},
        {5, quiz::ControlSet::OneTyped, "", true, false},
        {11, quiz::ControlSet::OneTyped, "", false, false},
    };
    for (const Case &c : cases) {
        const quiz::QuestionView &v = show(c.bank);
        EXPECT_EQ(v.controls, c.controls) << c.bank;
        EXPECT_EQ(v.mmcqText, QString::fromUtf8(c.mmcq)) << c.bank;
        EXPECT_EQ(v.unitsShown, c.units) << c.bank;
        EXPECT_EQ(v.focusOnAnswer1, c.focusOnAnswer1) << c.bank;
    }
    EXPECT_EQ(show(3).units, QStringLiteral("seconds"));
}

TEST_F(QuizExamView, HeadingLinesAndValues)
{
    const quiz::QuestionView &v = show(5);
    ASSERT_EQ(v.lines.size(), 7);
    // The seed decides where question 5 lands, so the expected heading depends on its position and
    // does not assume one.
    const bool last = v.position == exam.count();
    const quiz::Line heading = last ? quiz::Line{{quiz::kLastQuestionHeading, FontRole::Text}} : quiz::Line{};
    EXPECT_EQ(v.lines[0], heading);
    // The drawn number comes from the exam, so the line check holds for whatever value the seed
    // gave.
    const QString value = exam.values(5).value(0);
    EXPECT_EQ(v.lines[1], (quiz::Line{{QStringLiteral("A voltage divider feeds %1 V into the input module.").arg(value), FontRole::Text}}));
    EXPECT_EQ(v.positionLabel, QStringLiteral("  %1").arg(v.position));
    // Whichever question stands last carries the heading.
    view.show(exam.count());
    EXPECT_EQ(view.view().lines[0], (quiz::Line{{quiz::kLastQuestionHeading, FontRole::Text}}));
    view.show(1);
    // The heading must be cleared again when the view leaves the last question.
    EXPECT_TRUE(view.view().lines[0].isEmpty());
}

TEST_F(QuizExamView, OptionsFollowTheExamsOrder)
{
    const quiz::QuestionView &v = show(1);
    const quiz::ExamRow &row = exam.row(positionOf.value(1));
    for (int p = 0; p < 5; ++p) {
        // The order holds option numbers from 1, and each option takes two fields from field 6 on.
        // If box p shows option 4, its first line is field 6 + 2 * 3 = 12.
        const QString bankText = bank.field(1, 6 + 2 * (row.order[std::size_t(p)] - 1));
        ASSERT_EQ(v.options[std::size_t(p)].lines.size(), 2);
        EXPECT_EQ(v.options[std::size_t(p)].lines[0], (quiz::Line{{bankText, FontRole::Text}})) << p;
    }
}

TEST_F(QuizExamView, AnswersAreKeptAndShownAgain)
{
    show(1);
    view.chooseOption(3);
    show(2);
    view.toggleTick(1);
    view.toggleTick(4);
    // Two clicks tick box 2 and clear it again, which leaves it different in the exam from a box
    // nobody touched.
    view.clickLeftStrip(2); // the strip ticks on a multiple-choice row
    view.clickLeftStrip(2);
    show(3);
    // The characters "~" and "|" have a meaning in the markup and the key, and the stored answer
    // has blanks in their place.
    view.saveTyped(QStringLiteral("a~b|c"), QString());
    show(4);
    view.saveTyped(QStringLiteral("off"), QStringLiteral("on"));
    show(9);
    view.clickLeftStrip(5); // and chooses on a single-choice row
    view.clickInert();      // a click on an option's text chooses nothing

    // Every question is shown afresh here, after others have been on screen, so these values must
    // come from the exam and not from leftovers in the view.
    EXPECT_EQ(show(1).chosenBox, 3);
    EXPECT_EQ(show(2).ticked, (std::array<bool, 5>{true, false, false, true, false}));
    EXPECT_EQ(show(3).answer, QStringLiteral("a b c"));
    EXPECT_EQ(show(4).answer, QStringLiteral("off"));
    EXPECT_EQ(show(4).answer2, QStringLiteral("on"));
    EXPECT_EQ(show(9).chosenBox, 5);
    // Boxes count from 1 but the ticks from 0, so ticks[1] is box 2. The view shows false for both
    // a cleared and an untouched box; only the row tells them apart.
    const quiz::ExamRow &row = exam.row(positionOf.value(2));
    EXPECT_EQ(row.ticks[1], std::optional<bool>(false)); // touched, cleared
    EXPECT_EQ(row.ticks[2], std::nullopt);              // never touched
    // A choice question takes no typed answer, a typed one no choice.
    show(1);
    // A call that does not suit the question type is ignored without an error, and the row keeps
    // its empty answer.
    view.saveTyped(QStringLiteral("x"), QString());
    EXPECT_TRUE(exam.row(positionOf.value(1)).answer.isEmpty());
    show(3);
    view.chooseOption(2);
    // Zero means that no box is chosen, as real boxes start at 1.
    EXPECT_EQ(exam.row(positionOf.value(3)).chosenBox, 0);
}

TEST_F(QuizExamView, FigureStates)
{
    EXPECT_EQ(show(5).figureState, quiz::FigureState::InOptionArea); // typed: shown at once
    EXPECT_EQ(show(5).figure, 1000);
    EXPECT_EQ(show(7).figureState, quiz::FigureState::Icon); // choice: the icon only
    // On a choice question the figure opens only on request, and any of three things closes it: a
    // click elsewhere, a click on an option, or a second toggle.
    view.toggleFigure();
    EXPECT_EQ(view.view().figureState, quiz::FigureState::Shown);
    view.clickInert();
    EXPECT_EQ(view.view().figureState, quiz::FigureState::Icon);
    view.toggleFigure();
    view.chooseOption(1); // a click on an option row hides it too
    EXPECT_EQ(view.view().figureState, quiz::FigureState::Icon);
    view.toggleFigure();
    view.toggleFigure();
    EXPECT_EQ(view.view().figureState, quiz::FigureState::Icon);
    EXPECT_EQ(show(1).figureState, quiz::FigureState::None);
}

TEST(QuizExamViewFigures, NumbersThatNameNoFigureAreSkipped)
{
    for (const char *figure : {"1096", "1095", "abc", "1001", "0"}) {
        // The "|" makes this a typed question, which shows an accepted figure at once. A state of
        // None therefore means that the number itself was turned down.
        const QByteArray text = QByteArray("chapter 07\nquestion 1\ntext |What?\nsection 7-1\nfigure ") + figure + "\n";
        quiz::BankLoad load = quiz::loadBank(text);
        quiz::Exam exam = quiz::Exam::setUp(load.bank, 1, 1, 0);
        // Every number "exists" here: only the rules decide.
        quiz::ExamView view(exam, [](int number) { return number != 1001; });
        view.show(1);
        EXPECT_EQ(view.view().figureState, quiz::FigureState::None) << figure;
    }
}

} // namespace
