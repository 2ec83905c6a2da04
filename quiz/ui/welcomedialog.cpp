/*
 * Builds the fixed-size window that asks for the number of questions and the minutes, and checks
 * both entries before an exam starts. The boxes accept free text; okClicked reads them through
 * readQuestions and readMinutes, and a refused entry keeps the dialog open. When both are
 * accepted, the values go into m_settings, the dialog hides and startExam carries the settings to
 * QuizProgram. Cancel goes through reject(), whose rejected signal QuizProgram passes on as its
 * own end.
 */
#include "quiz/ui/welcomedialog.h"

#include "platform/dialogs/dialogs.h"
#include "platform/gfx/fonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace quiz {

namespace {

constexpr double kDpi = 96.0;

QLabel *label(QWidget *parent, const QString &text, const QRect &place, const QString &tip = {})
{
    // The parent owns the label and deletes it, so callers may drop the returned pointer.
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setToolTip(tip);
    return l;
}

QLineEdit *numberBox(QWidget *parent, const QString &name, const QRect &place, const QString &tip)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(platform::pinnedFont({QStringLiteral("Arial"), 9.75, 700, false}, kDpi));
    box->setToolTip(tip);
    return box;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &place, const QString &tip)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    b->setToolTip(tip);
    return b;
}

} // namespace

WelcomeDialog::WelcomeDialog(const QString &chapter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmWelcome"));
    setWindowTitle(QStringLiteral("Morvend Practice Exam"));
    // Set before winTitle() is called, here and for the title of a refusal message.
    m_settings.chapter = chapter;
    setWindowTitle(m_settings.winTitle());
    setFixedSize(480, 250);
    setFont(platform::pinnedFont({QStringLiteral("Arial"), 9.0, 400, false}, kDpi));

    m_welcome = label(this, welcomeText(chapter), {16, 14, 450, 96});
    m_welcome->setObjectName(QStringLiteral("lblWelcm"));
    m_welcome->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QString questionsTip = QStringLiteral("  Questions to answer in Practice Exam  ");
    const QString minutesTip = QStringLiteral("  Time before Practice Exam automatically ends  ");
    label(this, QStringLiteral("Number of Questions:"), {60, 122, 150, 24}, questionsTip)->setObjectName(QStringLiteral("lblNoOfQs"));
    m_questions = numberBox(this, QStringLiteral("txtNoOfQs"), {214, 120, 60, 26}, questionsTip);
    label(this, QStringLiteral("(1-30)"), {284, 122, 150, 24}, questionsTip)->setObjectName(QStringLiteral("lblQs"));
    label(this, QStringLiteral("Maximum Time:"), {60, 158, 150, 24}, minutesTip)->setObjectName(QStringLiteral("lblTimeGet"));
    m_minutes = numberBox(this, QStringLiteral("txtTimeGet"), {214, 156, 60, 26}, minutesTip);
    label(this, QStringLiteral("minutes  (3-90)"), {284, 158, 150, 24}, minutesTip)->setObjectName(QStringLiteral("lblMins"));

    m_ok = button(this, QStringLiteral("cmdOkay"), QStringLiteral("OK"), {130, 204, 96, 30}, QStringLiteral("  Write Practice Exam  "));
    m_cancel = button(this, QStringLiteral("cmdCxl"), QStringLiteral("Cancel"), {254, 204, 96, 30}, QStringLiteral("  Don't write Practice Exam  "));
    // Enter in a number box presses OK. Cancel has autoDefault off, so it does not become the
    // default button when it takes the focus.
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel->setAutoDefault(false);

    // The boxes open with the values a fresh ExamSettings holds, so OK can be pressed without
    // typing.
    m_questions->setText(QString::number(m_settings.questions));
    m_minutes->setText(QString::number(m_settings.minutes));

    connect(m_ok, &QPushButton::clicked, this, &WelcomeDialog::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void WelcomeDialog::okClicked()
{
    // A box whose text the exam cannot keep as typed says why and keeps the
    // dialog open on it, so the student corrects it.
    const std::pair<QLineEdit *, WelcomeEntry> entries[] = {
        {m_questions, readQuestions(m_questions->text())},
        {m_minutes, readMinutes(m_minutes->text())},
    };
    // Questions are checked before minutes, and the first refusal ends the attempt: with both
    // entries bad, only the questions message appears, and the minutes are reported on a later OK.
    for (const auto &[box, entry] : entries) {
        if (entry.value)
            continue;
        platform::MessageBoxRequest request;
        request.text = entry.refusal;
        request.title = m_settings.winTitle();
        request.buttons = platform::MsgButtons::OK;
        request.icon = platform::MsgIcon::Exclamation;
        request.owner = this;
        (void)platform::dialogs().messageBox(request); // an OK box: nothing to answer
        box->setFocus();
        box->selectAll();
        return;
    }
    // Reached only when both entries hold a value, so the dereferences are valid and a refused
    // attempt leaves m_settings as it was.
    m_settings.questions = *entries[0].second.value;
    m_settings.minutes = *entries[1].second.value;
    // Hiding, unlike reject(), emits no rejected signal, which QuizProgram would take as the end
    // of the program.
    hide();
    emit startExam(m_settings);
}

} // namespace quiz
