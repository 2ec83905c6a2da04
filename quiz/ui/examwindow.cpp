/*
 * Lays out the exam window at fixed twip positions and keeps its widgets in step with the ExamView
 * model. A click or key changes the model first, and the refresh methods then read the model's
 * view back into the widgets. The session, when there is one, asks for positions, warnings and
 * feedback through signals, and drawPosition does the full redraw. Answer boxes are the exception
 * to this flow: their text reaches the model only through saveTyped, so it has to be saved before
 * anything refills them.
 */
#include "quiz/ui/examwindow.h"

#include "quiz/ui/questionpainter.h"

#include "platform/gfx/fonts.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "platform/units.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QPushButton>
#include <QTextEdit>
#include <QApplication>
#include <QCloseEvent>
#include <QWindow>

#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"

namespace quiz {

namespace {

constexpr double kDpi = 96.0;
const QColor kLightYellow(255, 255, 192);
const QString kLetters[5] = {QStringLiteral("(a)"), QStringLiteral("(b)"), QStringLiteral("(c)"), QStringLiteral("(d)"), QStringLiteral("(e)")};

// Adding 0.5 before the cast rounds to the nearest pixel, which holds for the non-negative
// measures used here. At 96 dots per inch, 7695 twips make 513 pixels.
int px(double twips) { return int(platform::twipsToPixels(twips) + 0.5); }

// Both the model's existence test, passed in the constructor, and pictureOf go through this path,
// so the model judges the same resource that is later drawn.
QString picturePath(int number)
{
    if (picture::isShared(number))
        return QStringLiteral(":/assets/%1.png").arg(number);
    return QStringLiteral(":/bank/figures/%1.png").arg(number);
}

QPixmap pictureOf(int number) { return QPixmap(picturePath(number)); }

// A white box that shows its surface whole: no frame, no scroll bars.
void plainBox(platform::SurfaceView *view, platform::Surface *surface)
{
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSurface(surface);
}

// The face must be plain Latin-1 text. The weight is 700 or 400, and kDpi is passed along so that
// fonts are sized on a fixed scale.
QFont pinned(const char *face, double points, bool bold)
{
    return platform::pinnedFont({QString::fromLatin1(face), points, bold ? 700 : 400, false}, kDpi);
}

} // namespace

// The exam and the session are not owned here. The session pointer may be null, and each use
// outside attachSession and its connections is guarded for that. The widgets must exist before
// attachSession runs, because it connects the buttons by pointer.
ExamWindow::ExamWindow(Exam &exam, const ExamSettings &settings, ExamSession *session, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_model(exam, [](int number) { return QFile::exists(picturePath(number)); }), m_session(session)
{
    setObjectName(QStringLiteral("frmExam"));
    setWindowTitle(settings.winTitle());
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kLightYellow);
    setPalette(p);
    build(settings);
    buildButtons();
    if (m_session)
        attachSession();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ExamWindow::onFocusWindowChanged);
}

// The question is drawn again whenever this window becomes the active one
// of the program's own windows (back from a message box or another of our
// windows), so what those changed shows; coming back from another program,
// such as the calculator, leaves the drawing as it is.
void ExamWindow::onFocusWindowChanged(QWindow *focus)
{
    // The new focus is stored before any early return, so a switch to another program leaves null
    // behind. Message box to this window: previous is the box, and the question is redrawn.
    // Calculator to this window: previous is null, and nothing happens.
    QWindow *previous = m_lastFocus;
    m_lastFocus = focus;
    if (!focus || focus != windowHandle() || !previous || previous == focus)
        return;
    // Position 0 means no question has been drawn yet. Going through showPosition saves the typed
    // text first, so the redraw puts back what the student was typing.
    if (m_model.position() > 0)
        showPosition(m_model.position());
}

// Defined here because the header only forward-declares Surface, and the unique_ptr members need
// the complete type to delete it.
ExamWindow::~ExamWindow() = default;

// Takes twips and makes the widget a child of this window, which deletes it. The object name is
// what control() looks up. Being defined in this source file, the template can only be used here.
template <typename T>
T *ExamWindow::add(const QString &name, double left, double top, double width, double height)
{
    auto *w = new T(this);
    w->setObjectName(name);
    w->setGeometry(px(left), px(top), px(width), px(height));
    return w;
}

QWidget *ExamWindow::control(const QString &name) const { return findChild<QWidget *>(name); }

// Gives a widget without a click signal of its own an action, which eventFilter runs on a mouse
// press. Registering the same widget again replaces its action.
void ExamWindow::onClick(QWidget *control, std::function<void()> action)
{
    control->installEventFilter(this);
    m_clicks.insert(control, std::move(action));
}

// Siblings created later lie above earlier ones, so the order of these calls is also the stacking
// order: the figures come after the rows and cover them.
void ExamWindow::build(const ExamSettings &settings)
{
    // Surface and view get the same twip size, so the view can do without scroll bars. Change both
    // together.
    m_questionSurface = platform::Surface::createImage({px(7695), px(2295)});
    m_questionSurface->setBackColor(Qt::white);
    m_question = add<platform::SurfaceView>(QStringLiteral("picQuestion"), 960, 120, 7695, 2295);
    plainBox(m_question, m_questionSurface.get());
    connect(m_question, &platform::SurfaceView::mousePressed, this, [this] { m_model.clickInert(); refreshFigure(); });
    buildRows();
    buildAnswerBoxes();
    buildFigures();

    auto caption = [this](const QString &name, const QString &text, double left, double top, double width) {
        auto *l = add<QLabel>(name, left, top, width, 285);
        l->setText(text);
        return l;
    };
    m_examName << caption(QStringLiteral("lblMod"), QStringLiteral("Module"), 120, 7320, 900)
               << caption(QStringLiteral("lblChNo"), settings.chapter, 1020, 7320, 500)
               << caption(QStringLiteral("lblFinal"), QStringLiteral("Practice Exam"), 1520, 7320, 1800);
    for (QWidget *w : m_examName)
        w->setFont(pinned("Arial", 12, true));
    for (QLabel *l : {caption(QStringLiteral("lblQNoCaption"), QStringLiteral("Question  Number"), 8760, 120, 1100),
                      caption(QStringLiteral("lblTimeCaption"), QStringLiteral(" Time   Left"), 120, 120, 780)}) {
        l->setWordWrap(true);
        // The caption helper makes labels one line high; these two wrap, so they are made taller
        // afterwards.
        l->resize(l->width(), px(540));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    m_positionLabel = add<QLabel>(QStringLiteral("lblQNo"), 8880, 660, 900, 360);
    m_timeLabel = add<QLabel>(QStringLiteral("lblTime"), 120, 660, 780, 360);
    for (QLabel *l : {m_positionLabel, m_timeLabel}) {
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setFont(pinned("Arial", 12, true));
    }
    m_positionLabel->setToolTip(QStringLiteral("  Number of the current question    "));
    m_timeLabel->setToolTip(QStringLiteral("  Maximum minutes remaining in the Exam   "));
    m_timeLabel->setText(QStringLiteral("  ") + QString::number(settings.minutes));
}

// Builds both sets of row controls, radio buttons for one answer and tick pictures with letters
// for several, in the same place; refreshRows shows one set at most. Widgets are indexed from 0,
// while the model is given boxes from 1.
void ExamWindow::buildRows()
{
    for (int i = 0; i < 5; ++i) {
        // Rows are 840 twips apart and 735 high, which leaves a gap of 105. The last row, i = 4,
        // starts at 5880 and ends at 6615.
        const double top = 2520 + 840 * i;
        const int box = i + 1;
        m_optionSurfaces[i] = platform::Surface::createImage({px(7575), px(735)});
        m_optionSurfaces[i]->setBackColor(Qt::white);
        m_options[i] = add<platform::SurfaceView>(QStringLiteral("picAnswer%1").arg(i), 1440, top, 7575, 735);
        plainBox(m_options[i], m_optionSurfaces[i].get());
        connect(m_options[i], &platform::SurfaceView::mousePressed, this, [this] { m_model.clickInert(); refreshFigure(); });
        m_optionButtons[i] = add<QRadioButton>(QStringLiteral("optAnswer%1").arg(i), 960, top + 180, 480, 375);
        m_optionButtons[i]->setText(kLetters[i]);
        // With Qt's automatic exclusion the checked button of a group could not be unchecked from
        // code, and a question without an answer needs all five clear. The model's chosenBox keeps
        // the choice single instead.
        m_optionButtons[i]->setAutoExclusive(false);
        m_optionButtons[i]->setFont(pinned("Arial", 8, false));
        m_optionButtons[i]->setStyleSheet(QStringLiteral("QRadioButton { spacing: 1px; }"));
        // The clicked signal comes from the user and not from setChecked, so refreshRows does not
        // trigger this again. The refresh also restores the check if Qt toggled off a button that
        // was already chosen.
        connect(m_optionButtons[i], &QRadioButton::clicked, this, [this, box] { m_model.chooseOption(box); refresh(); });
        m_checks[i] = add<QLabel>(QStringLiteral("picCheck%1").arg(i), 930, 2760 + 840 * i, 260, 260);
        onClick(m_checks[i], [this, box] { m_model.toggleTick(box); });
        m_rightLetters[i] = add<QLabel>(QStringLiteral("lblRight%1").arg(i), 1200, top + 180, 240, 375);
        m_rightLetters[i]->setText(kLetters[i]);
        onClick(m_rightLetters[i], [this, box] { m_model.toggleTick(box); });
        m_leftStrips[i] = add<QLabel>(QStringLiteral("lblLeft%1").arg(i), 720, top, 180, 735);
        m_leftStrips[i]->setAutoFillBackground(true);
        QPalette grey = m_leftStrips[i]->palette();
        grey.setColor(QPalette::Window, QColor(192, 192, 192));
        m_leftStrips[i]->setPalette(grey);
        onClick(m_leftStrips[i], [this, box] { m_model.clickLeftStrip(box); });
    }
    m_mmcq = add<QLabel>(QStringLiteral("lblMMCQ"), 5040, 6840, 4000, 285);
}

void ExamWindow::buildAnswerBoxes()
{
    // This box serves the single answer and also the right-hand, second answer of two. The
    // left-hand box, m_answer1, is used only when there are two, and its text is the view's
    // answer2. Keep this crossing in mind in saveTyped and refreshTyped.
    m_answer = add<QLineEdit>(QStringLiteral("txtInBox"), 5040, 6630, 2700, 420);
    m_answer->setMaxLength(kAnswerLength);
    m_answer1 = add<QLineEdit>(QStringLiteral("txtInBox2"), 1400, 6630, 2700, 420);
    m_answer1->setMaxLength(kAnswer1Length);
    for (QLineEdit *box : {m_answer, m_answer1}) {
        box->setAlignment(Qt::AlignCenter);
        box->setFont(pinned("Arial", 12, true));
    }
    // Of two answers the first stands left: Tab goes from it to the second.
    setTabOrder(m_answer1, m_answer);
    m_units = add<QLineEdit>(QStringLiteral("txtUnits"), 8040, 6615, 1300, 450);
    m_units->setReadOnly(true);
    m_units->setFont(pinned("Arial", 13.5, false));
    // The press is consumed by eventFilter, so the read-only units box does not take the focus
    // itself.
    onClick(m_units, [this] { m_answer->setFocus(); });
    m_answerCaption = add<QLabel>(QStringLiteral("lblAnswer"), 4080, 6700, 900, 285);
    m_answerCaption->setText(QStringLiteral("Answer:"));
    m_answer1Caption = add<QLabel>(QStringLiteral("lblAns1"), 1400, 6330, 2700, 285);
    m_answer1Caption->setText(QStringLiteral("Answer 1"));
    m_answer2Caption = add<QLabel>(QStringLiteral("lblAns2"), 5040, 6330, 2700, 285);
    m_answer2Caption->setText(QStringLiteral("Answer 2"));
    for (QLabel *l : {m_answerCaption, m_answer1Caption, m_answer2Caption})
        l->setFont(pinned("Arial", 10, true));
    m_answer1Caption->setAlignment(Qt::AlignCenter);
    m_answer2Caption->setAlignment(Qt::AlignCenter);
}

// A figure has two places: m_figure floats over the window at the picture's own size, and
// m_figure2 is an opaque white area where the option rows otherwise stand. Both start hidden, with
// the icon, until refreshFigure reads the model's state.
void ExamWindow::buildFigures()
{
    m_figureIcon = add<QLabel>(QStringLiteral("Image1"), 120, 2640, 480, 480);
    m_figureIcon->setPixmap(QPixmap(QStringLiteral(":/assets/figure-icon.png")));
    m_figureIcon->setToolTip(QStringLiteral("  Display the Figure for this question"));
    onClick(m_figureIcon, [this] { m_model.toggleFigure(); });
    m_figure2 = add<QLabel>(QStringLiteral("picFigure2"), 960, 2640, 7200, 3840);
    m_figure2->setAutoFillBackground(true);
    m_figure2->setPalette(QPalette(Qt::white));
    m_figure2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_figure = add<QLabel>(QStringLiteral("picFigure"), 920, 240, 100, 100);
    m_figure->setFrameStyle(QFrame::Box | QFrame::Plain);
    onClick(m_figure, [this] { m_model.clickInert(); });
    for (QWidget *w : {static_cast<QWidget *>(m_figure), static_cast<QWidget *>(m_figure2), static_cast<QWidget *>(m_figureIcon)})
        w->hide();
}

// The ampersands give the buttons their Alt keys, so each letter must stay unique: C, M, N, X, H
// and B. Without a session the buttons are shown but connected to nothing.
void ExamWindow::buildButtons()
{
    auto button = [this](const QString &name, const QString &text, double left, double top, const QString &tip) {
        auto *b = add<QPushButton>(name, left, top, 735, 375);
        b->setText(text);
        b->setToolTip(tip);
        b->setFont(pinned("Arial", 9.75, true));
        return b;
    };
    m_calc = button(QStringLiteral("cmdCalc"), QStringLiteral(" &Calc"), 120, 1080, QStringLiteral("  Activate the Calculator  "));
    m_mark = button(QStringLiteral("cmdMark"), QStringLiteral(" &Mark"), 120, 1560, QStringLiteral("  Check to see if answer is correct  "));
    m_next = button(QStringLiteral("cmdNextQ"), QStringLiteral(" &Next"), 120, 2040, QStringLiteral("  Turn to the next question  "));
    m_exit = button(QStringLiteral("cmdExit"), QStringLiteral(" E&xit"), 8760, 1080, QStringLiteral("  End the Exam and save your answers    "));
    // The tooltip is left empty here because it depends on the question; attachSession sets it
    // after each requested drawing.
    m_hint = button(QStringLiteral("cmdHint"), QStringLiteral(" &Hint"), 8760, 1560, QString());
    m_back = button(QStringLiteral("cmdBack"), QStringLiteral("&Back"), 8760, 2040, QStringLiteral("  Return to the previous question    "));
    m_markIt = add<QTextEdit>(QStringLiteral("txtMarkIt"), 3000, 780, 3495, 1695);
    m_markIt->setReadOnly(true);
    m_markIt->setFont(pinned("Arial", 24, true));
    m_markIt->hide();
}

// Needs a session that is not null and buttons already built. The save callback holds this window,
// so the session must not call it after the window is destroyed.
void ExamWindow::attachSession()
{
    ExamSession &s = *m_session;
    s.setSaveTyped([this] { saveTyped(); });
    connect(m_next, &QPushButton::clicked, &s, &ExamSession::next);
    connect(m_back, &QPushButton::clicked, &s, &ExamSession::back);
    connect(m_exit, &QPushButton::clicked, &s, &ExamSession::exit);
    connect(m_calc, &QPushButton::clicked, &s, &ExamSession::calc);
    connect(m_hint, &QPushButton::clicked, &s, &ExamSession::hint);
    connect(m_mark, &QPushButton::clicked, &s, &ExamSession::mark);
    // The session has saved the boxes where they are to be kept: what was
    // typed during the two-minute warning gives way to the saved answer.
    connect(&s, &ExamSession::showRequested, this, [this](int position) {
        drawPosition(position);
        m_hint->setToolTip(m_session->hintTooltip());
    });
    connect(&s, &ExamSession::minutesChanged, this, [this](int minutes) { m_timeLabel->setText(QStringLiteral("  ") + QString::number(minutes)); });
    connect(&s, &ExamSession::warningStarted, this, &ExamWindow::showWarning);
    connect(&s, &ExamSession::warningEnded, this, &ExamWindow::endWarning);
    connect(&s, &ExamSession::feedbackShown, this, &ExamWindow::showFeedback);
    connect(&s, &ExamSession::feedbackHidden, m_markIt, &QWidget::hide);
    // Escape has the same effect on the figure as a click on an empty place, and it also stops the
    // narration.
    platform::setKeyPreview(*this, [this](platform::KeyMessage &message) {
        if (message.kind == platform::KeyMessage::Kind::Down && message.keyCode == platform::keys::Escape) {
            message.keyCode = 0;
            m_model.clickInert();
            refreshFigure();
            m_session->stopNarration();
        }
    });
}

// Covers the figure icon, Next, Back, Exit and Calc; Mark and Hint are not changed. The casts give
// the braced list one element type, since labels and buttons are mixed.
void ExamWindow::setNavigationEnabled(bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(m_figureIcon), static_cast<QWidget *>(m_next), static_cast<QWidget *>(m_back),
                       static_cast<QWidget *>(m_exit), static_cast<QWidget *>(m_calc)})
        w->setEnabled(enabled);
}

void ExamWindow::showWarning()
{
    setNavigationEnabled(false);
    // The figures are hidden without telling the model, so a later refreshFigure shows them again
    // if the state still asks for it.
    m_figure->hide();
    m_figure2->hide();
    QApplication::beep();
    QApplication::beep();
    QApplication::beep();
    // The warning is painted over the question on the question's own surface. endWarning only
    // enables the controls again, so the text stays until a question is drawn.
    m_questionSurface->Cls();
    m_questionSurface->setFont({QStringLiteral("Times New Roman"), 28.0, 700, false});
    m_questionSurface->newLine();
    m_questionSurface->print(kWarningText);
}

void ExamWindow::endWarning() { setNavigationEnabled(true); }

// The text edit's background is its Base colour: green for right, red for wrong. The leading line
// break and spaces place the words in the box. It is raised because refreshFigure may have lifted
// the figure above it.
void ExamWindow::showFeedback(bool right)
{
    QPalette p = m_markIt->palette();
    p.setColor(QPalette::Base, right ? QColor(0, 255, 0) : QColor(255, 0, 0));
    m_markIt->setPalette(p);
    m_markIt->setPlainText(right ? QStringLiteral("\n     Correct!!!") : QStringLiteral("\n    Incorrect!!!"));
    m_markIt->show();
    m_markIt->raise();
}

// Releases that a child widget ignores, as plain labels do, are passed up by Qt and arrive here
// too.
void ExamWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_session)
        m_session->stopNarration();
    QWidget::mouseReleaseEvent(event);
}

void ExamWindow::closeEvent(QCloseEvent *event)
{
    if (m_session)
        m_session->stopNarration();
    QWidget::closeEvent(event);
}

// Runs the registered action, then refreshes rows and figure from the model. An action must not
// call onClick, since inserting into m_clicks could move the entry being run.
bool ExamWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto action = m_clicks.constFind(watched);
        if (action != m_clicks.cend()) {
            (*action)();
            refresh();
            // Consuming the press keeps it from travelling up to mousePressEvent, where clickInert
            // would follow the action just taken, for example right after the icon toggled the
            // figure.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ExamWindow::mousePressEvent(QMouseEvent *event)
{
    m_model.clickInert();
    refreshFigure();
    QWidget::mousePressEvent(event);
}

void ExamWindow::saveTyped() { m_model.saveTyped(m_answer->text(), m_answer1->text()); }

// Saving must come first: the model still stands at the old position, so the texts are kept for
// the question they were typed for. Before the first drawing there is nothing to save.
void ExamWindow::showPosition(int position)
{
    if (m_model.position() > 0)
        saveTyped();
    drawPosition(position);
}

// Moves the model, then repaints everything from its view. The answer boxes are overwritten with
// the kept answers, so text not yet saved is lost; callers who want it use showPosition.
void ExamWindow::drawPosition(int position)
{
    m_model.show(position);
    const QuestionView &v = m_model.view();
    paintLines(*m_questionSurface, v.lines);
    for (std::size_t p = 0; p < 5; ++p) {
        // Cleared first because a picture may be smaller than the row and would leave the previous
        // option showing around it. A picture number of 0 means the option is text.
        m_optionSurfaces[p]->Cls();
        if (v.options[p].picture)
            m_optionSurfaces[p]->paintPicture(pictureOf(v.options[p].picture).toImage(), QPointF(0, 0));
        else
            paintLines(*m_optionSurfaces[p], v.options[p].lines);
    }
    m_positionLabel->setText(v.positionLabel);
    const bool choice = v.controls == ControlSet::Single || v.controls == ControlSet::Multiple;
    // With figure number 0 the labels keep their old pixmaps; whether they are seen depends on
    // figureState alone.
    if (v.figure) {
        const QPixmap figure = pictureOf(v.figure);
        m_figure->setPixmap(figure);
        // Two extra pixels each way make room for the one-pixel frame: a 300 by 200 picture gets a
        // 302 by 202 label.
        m_figure->resize(figure.size() + QSize(2, 2));
        m_figure2->setPixmap(choice ? QPixmap() : figure);
    }
    // The boxes are refilled only here and not in refresh, which runs after ordinary clicks.
    // Otherwise opening the figure would wipe out an answer still being typed.
    refreshTyped();
    refresh();
    // The focus is set after the boxes are made visible. Of two answers, the left box comes first,
    // matching the tab order.
    if (v.controls == ControlSet::TwoTyped)
        m_answer1->setFocus();
    else if (!choice)
        m_answer->setFocus();
}

void ExamWindow::refresh()
{
    refreshRows();
    refreshFigure();
}

// For typed questions both flags are false and the whole row area is hidden. A figure in the
// option area hides the option texts but leaves the buttons or ticks beside them usable.
void ExamWindow::refreshRows()
{
    const QuestionView &v = m_model.view();
    const bool single = v.controls == ControlSet::Single;
    const bool multiple = v.controls == ControlSet::Multiple;
    const bool figureOverOptions = v.figureState == FigureState::InOptionArea;
    for (std::size_t p = 0; p < 5; ++p) {
        m_options[p]->setVisible((single || multiple) && !figureOverOptions);
        m_leftStrips[p]->setVisible(single || multiple);
        m_optionButtons[p]->setVisible(single);
        // chosenBox counts from 1, and 0 matches no row: box 3 checks the button at index 2.
        m_optionButtons[p]->setChecked(single && v.chosenBox == int(p) + 1);
        m_checks[p]->setVisible(multiple);
        m_checks[p]->setPixmap(pictureOf(v.ticked[p] ? picture::kTicked : picture::kEmpty));
        m_rightLetters[p]->setVisible(multiple);
    }
    // The test for at least 1 guards the index, since 0 less one would wrap round to a huge
    // unsigned number.
    if (single && v.chosenBox >= 1)
        m_optionButtons[std::size_t(v.chosenBox - 1)]->setFocus();
    m_mmcq->setVisible(single || multiple);
    m_mmcq->setText(v.mmcqText);
}

void ExamWindow::refreshTyped()
{
    const QuestionView &v = m_model.view();
    const bool one = v.controls == ControlSet::OneTyped;
    const bool two = v.controls == ControlSet::TwoTyped;
    m_answer->setVisible(one || two);
    m_answer->setText(v.answer);
    m_answerCaption->setVisible(one);
    m_answer1->setVisible(two);
    m_answer1->setText(v.answer2);
    m_answer1Caption->setVisible(two);
    m_answer2Caption->setVisible(two);
    m_units->setVisible((one || two) && v.unitsShown);
    m_units->setText(v.units);
    for (QWidget *w : m_examName)
        w->setVisible(!two);
}

// The icon stays visible while the floating figure is shown, so a second click can close it. A
// state other than the three tested here hides all three widgets.
void ExamWindow::refreshFigure()
{
    const FigureState state = m_model.view().figureState;
    m_figureIcon->setVisible(state == FigureState::Icon || state == FigureState::Shown);
    m_figure->setVisible(state == FigureState::Shown);
    m_figure2->setVisible(state == FigureState::InOptionArea);
    if (state == FigureState::Shown)
        m_figure->raise();
}

} // namespace quiz
