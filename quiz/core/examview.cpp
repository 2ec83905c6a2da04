/*
 * Builds the picture of one question from the exam and its bank, and applies each click to both
 * the exam and that picture, so the two stay in step without a redraw. show must come first,
 * because the click handlers and saveTyped work on the position and control set it leaves in
 * m_view. Answers live in the exam and are read back from it when a position is shown again.
 */
#include "quiz/core/examview.h"

namespace quiz {

namespace {

ControlSet controlsFor(QuestionType type)
{
    switch (type) {
    case QuestionType::Single: return ControlSet::Single;
    case QuestionType::Multiple: return ControlSet::Multiple;
    case QuestionType::TwoTyped: return ControlSet::TwoTyped;
    case QuestionType::Typed:
    case QuestionType::Vars: return ControlSet::OneTyped;
    }
    // Reached only by a value outside the enumerators; with no default label, a compiler that
    // checks switches can point out a type added later.
    return ControlSet::Single;
}

} // namespace

// The exam is held by reference and must outlive the view.
ExamView::ExamView(Exam &exam, PictureExists figureExists)
    : m_exam(exam), m_figureExists(std::move(figureExists))
{
}

void ExamView::show(int position)
{
    const ExamRow &row = m_exam.row(position);
    const Bank &bank = m_exam.bank();
    // Starting from an empty view keeps the last question's figure, options and answers from
    // showing through. Position and type are then set before the helpers run, since these read
    // them from m_view.
    m_view = QuestionView{};
    m_view.position = position;
    m_view.positionLabel = QStringLiteral("  ") + QString::number(position);
    m_view.type = bank.type(row.bank);
    m_view.controls = controlsFor(m_view.type);
    m_exam.markShown(position);
    drawLines(row.bank);
    placeFigure(row.bank);
    if (isChoice(m_view.type))
        drawOptions(row);
    else
        drawTyped(row);
}

void ExamView::drawLines(int bank)
{
    const bool last = m_view.position == m_exam.count();
    // The heading line is added even when it is blank, so the question's own lines start at index
    // 1 in every view.
    m_view.lines.append(last ? Line{{kLastQuestionHeading, FontRole::Text}} : Line{});
    for (int line = 0; line < field::kTextLines; ++line) {
        const QString text = m_exam.bank().field(bank, field::kFirstText + line);
        // The line number passed here counts from 0, as in Exam::values; a different count would
        // show values other than those the marker's record holds.
        m_view.lines.append(runsOf(scanQuestionLine(text), [&](int slot) { return m_exam.variableValue(bank, line, slot); }));
    }
}

void ExamView::placeFigure(int bank)
{
    // A figure that is not a number, names no picture or names one of the
    // shared pictures is left out without a word: the rest of the question
    // still shows.
    bool ok = false;
    const int number = m_exam.bank().field(bank, field::kFigure).trimmed().toInt(&ok);
    // The picture lookup comes last, so it is asked only about positive numbers that are not
    // shared pictures.
    if (!ok || number <= 0 || picture::isShared(number) || !m_figureExists(number))
        return;
    m_view.figure = number;
    // InOptionArea is a fixed state: toggleFigure and clickInert both leave it alone.
    m_view.figureState = isChoice(m_view.type) ? FigureState::Icon : FigureState::InOptionArea;
}

void ExamView::drawOptions(const ExamRow &row)
{
    m_view.mmcqText = m_view.type == QuestionType::Multiple ? kCheckAllText : kCheckBestText;
    for (std::size_t p = 0; p < 5; ++p) {
        OptionBoxView &box = m_view.options[p];
        for (int half = 0; half < 2; ++half) {
            // Each option takes two consecutive fields. If box p shows bank option 3, the offsets
            // are 4 and 5 from kFirstOption.
            const QString text = m_exam.bank().field(row.bank, field::kFirstOption + 2 * (row.order[p] - 1) + half);
            // A picture half adds no line, and if both halves name pictures the second one stays.
            // Variable slots in option text are filled with nothing.
            if (const int picture = optionPicture(text))
                box.picture = picture;
            else
                box.lines.append(runsOf(scanOptionLine(text), [](int) { return QString(); }));
        }
        // An untouched box looks the same as a cleared one here; only the exam row keeps the
        // difference.
        m_view.ticked[p] = row.ticks[p].value_or(false);
    }
    m_view.chosenBox = m_view.type == QuestionType::Single ? row.chosenBox : 0;
}

void ExamView::drawTyped(const ExamRow &row)
{
    m_view.units = m_exam.bank().field(row.bank, field::kUnits).trimmed();
    m_view.unitsShown = !m_view.units.isEmpty();
    m_view.answer = row.answer;
    if (m_view.type == QuestionType::TwoTyped) {
        m_view.answer2 = row.answer2;
        m_view.focusOnAnswer1 = true;
    }
}

void ExamView::chooseOption(int box)
{
    // This runs before the checks, so a click that chooses nothing still folds an open figure back
    // to its icon.
    clickInert();
    if (m_view.controls != ControlSet::Single || box < 1 || box > 5)
        return;
    m_exam.choose(m_view.position, box);
    m_view.chosenBox = box;
}

void ExamView::toggleTick(int box)
{
    clickInert();
    if (m_view.controls != ControlSet::Multiple || box < 1 || box > 5)
        return;
    // The new state is the opposite of what is shown, so the first click on an untouched box
    // stores true and a second stores false; the box does not become untouched again.
    const bool ticked = !m_view.ticked[std::size_t(box - 1)];
    m_exam.setTick(m_view.position, box, ticked);
    m_view.ticked[std::size_t(box - 1)] = ticked;
}

void ExamView::clickLeftStrip(int box)
{
    // With typed controls the click ends at chooseOption's own check and changes no answer.
    if (m_view.controls == ControlSet::Multiple)
        toggleTick(box);
    else
        chooseOption(box);
}

void ExamView::clickInert()
{
    if (m_view.figureState == FigureState::Shown)
        m_view.figureState = FigureState::Icon;
}

void ExamView::toggleFigure()
{
    if (m_view.figureState == FigureState::Icon)
        m_view.figureState = FigureState::Shown;
    else if (m_view.figureState == FigureState::Shown)
        m_view.figureState = FigureState::Icon;
}

void ExamView::saveTyped(const QString &answer, const QString &answer2)
{
    if (m_view.controls != ControlSet::OneTyped && m_view.controls != ControlSet::TwoTyped)
        return;
    m_exam.setAnswer(m_view.position, answer);
    // The text is read back because setAnswer passes it through storableAnswer; the view then
    // holds what was kept, not what was typed.
    m_view.answer = m_exam.row(m_view.position).answer;
    if (m_view.controls == ControlSet::TwoTyped) {
        m_exam.setAnswer2(m_view.position, answer2);
        m_view.answer2 = m_exam.row(m_view.position).answer2;
    }
}

} // namespace quiz
