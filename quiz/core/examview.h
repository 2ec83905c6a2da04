#pragma once
// The exam window's model: what the question at a position looks like (its
// control set, the runs of every line, the option boxes, the figure) and
// what each click does to the answers. The window only paints this and
// routes its clicks here, so every drawing rule is tested without pixels.

#include "quiz/core/exam.h"
#include "quiz/core/linter.h"
#include "quiz/core/markup.h"

#include <QList>
#include <QString>

#include <array>

namespace quiz {

// Which of the window's four sets of answer controls is shown.
enum class ControlSet { Single, Multiple, OneTyped, TwoTyped };

enum class FigureState {
    None,        // the question has no figure
    Icon,        // a choice question: only the figure icon until it is clicked
    Shown,       // a choice question's figure over the question
    InOptionArea // a typed question's figure, in place of the options
};

using Line = QList<TextRun>;

struct OptionBoxView {
    QList<Line> lines; // empty lines for a picture
    int picture = 0;   // the option's picture number, 0 for text
};

struct QuestionView {
    int position = 0;
    QString positionLabel;  // lblQNo
    QuestionType type = QuestionType::Single;
    ControlSet controls = ControlSet::Single;
    QList<Line> lines;      // the heading line, then the six question lines
    std::array<OptionBoxView, 5> options;
    QString mmcqText;       // lblMMCQ
    QString units;          // txtUnits, trimmed
    bool unitsShown = false;
    int figure = 0;
    FigureState figureState = FigureState::None;
    // The answers as the controls show them.
    QString answer;         // txtInBox
    QString answer2;        // txtInBox2
    int chosenBox = 0;
    std::array<bool, 5> ticked{};
    bool focusOnAnswer1 = false; // two answers: the focus goes to txtInBox2
};

inline const QString kLastQuestionHeading = QStringLiteral("LAST QUESTION! PLEASE CHECK ANSWERS BEFORE EXIT.");
inline const QString kCheckAllText = QStringLiteral("Please check ALL the right answers!");
inline const QString kCheckBestText = QStringLiteral("Please check the best answer!");
inline constexpr int kAnswerLength = 20;  // txtInBox
inline constexpr int kAnswer1Length = 18; // txtInBox2

class ExamView {
public:
    // figureExists tells whether the program carries a figure's picture.
    ExamView(Exam &exam, PictureExists figureExists);

    const QuestionView &view() const { return m_view; }
    int position() const { return m_view.position; }

    // Draws the question at a position (1 to the exam's count).
    void show(int position);

    // The window's clicks, box 1 to 5.
    void chooseOption(int box);  // an option button
    void toggleTick(int box);    // a check box or the letter beside it
    void clickLeftStrip(int box); // the grey strip left of a row
    void clickInert();           // an option's text, the question, the figure, the background
    void toggleFigure();         // the figure icon
    // Keeps the typed answers of a typed question (the boxes' texts).
    void saveTyped(const QString &answer, const QString &answer2);

private:
    void drawLines(int bank);
    void drawOptions(const ExamRow &row);
    void drawTyped(const ExamRow &row);
    void placeFigure(int bank);

    Exam &m_exam;
    PictureExists m_figureExists;
    QuestionView m_view;
};

} // namespace quiz
