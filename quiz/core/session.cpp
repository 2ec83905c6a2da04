/*
 * Runs a sitting from start() to ended(). User actions and the time tick change the position and
 * the flags here, and signals tell the window what to draw. Since a redraw reads the answers kept
 * in the exam, the typed text is saved before a step that leaves or redraws the question. The
 * constructor emits nothing, so signals and the setSaveTyped() callback can be connected before
 * start().
 */
#include "quiz/core/session.h"

#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"

#include <QDir>
#include <QTextStream>

namespace quiz {

ExamSession::ExamSession(Exam &exam, const ExamSettings &settings, HintWord &hints, Marker &marker, SoundPlayer &player,
                         QString soundFolder, QObject *parent)
    : QObject(parent), m_exam(exam), m_settings(settings), m_hints(hints), m_marker(marker), m_player(player),
      m_soundFolder(std::move(soundFolder)), m_generator(exam.seed() ^ 0x5bd1e995ULL), m_minutesLeft(settings.minutes)
{
    m_timeTimer.setInterval(kTimeTickMs);
    connect(&m_timeTimer, &platform::TickTimer::timeout, this, &ExamSession::timeTick);
    m_warningTimer.setInterval(kWarningMs);
    m_warningTimer.setSingleShot(true);
    connect(&m_warningTimer, &platform::TickTimer::timeout, this, [this] {
        m_warning = false;
        emit warningEnded();
        emit showRequested(m_position);
    });
    m_feedbackTimer.setInterval(kFeedbackMs);
    m_feedbackTimer.setSingleShot(true);
    connect(&m_feedbackTimer, &platform::TickTimer::timeout, this, [this] {
        // The flag keeps feedbackHidden() paired with a verdict that is really on show.
        if (!m_feedbackShown)
            return;
        m_feedbackShown = false;
        emit feedbackHidden();
    });
}

void ExamSession::start()
{
    m_timeTimer.start();
    emit minutesChanged(m_minutesLeft);
    emit showRequested(m_position);
}

QString ExamSession::hintTooltip() const
{
    // The quiz:: prefix is needed: inside the class the member of the same name hides the free
    // function.
    return quiz::hintTooltip(m_exam.bank().field(m_exam.row(m_position).bank, field::kSection));
}

void ExamSession::save()
{
    if (m_saveTyped)
        m_saveTyped();
}

void ExamSession::move(int position)
{
    // While the warning is up the question cannot change; the warning timer asks for a redraw of
    // the current position when it ends.
    if (m_warning || m_ended)
        return;
    save();
    // Next on the last position and Back on the first stay where they are and just draw the
    // question again.
    m_position = std::clamp(position, 1, m_exam.count());
    emit showRequested(m_position);
}

void ExamSession::next() { move(m_position + 1); }
void ExamSession::back() { move(m_position - 1); }

void ExamSession::exit()
{
    if (m_warning || m_ended)
        return;
    save();
    platform::MessageBoxRequest request;
    request.text = kExitQuestion;
    request.title = m_settings.winTitle();
    request.buttons = platform::MsgButtons::YesNo;
    request.icon = platform::MsgIcon::Question;
    if (platform::dialogs().messageBox(request) == platform::MsgAnswer::Yes)
        endExam();
    else
        emit showRequested(m_position);
}

void ExamSession::hint()
{
    const QString ref = m_exam.bank().field(m_exam.row(m_position).bank, field::kSection);
    if (const std::optional<QString> code = hintCode(ref))
        m_hints.send(*code);
    else
        QTextStream(stderr) << "Hint: the section reference \"" << ref.trimmed() << "\" of bank question "
                            << m_exam.row(m_position).bank << " has no \"-\"; no narration was asked for\n";
}

void ExamSession::stopNarration()
{
    m_hints.send(kStopNarration);
}

void ExamSession::mark()
{
    if (m_ended)
        return;
    save();
    const bool right = m_marker.markOne(m_position);
    // Both ends are included, so the sound is one of R11 to R13 or W11 to W13.
    const int n = std::uniform_int_distribution<int>(11, 13)(m_generator);
    const QString file = QDir(m_soundFolder).filePath((right ? QStringLiteral("R%1.wav") : QStringLiteral("W%1.wav")).arg(n));
    m_player.play(file);
    m_feedbackShown = true;
    emit feedbackShown(right);
    // A second Mark within the second gives its own verdict a whole second.
    m_feedbackTimer.start();
}

void ExamSession::timeTick()
{
    // Time is measured from the exam's start and not by counting ticks, so a late tick loses
    // nothing. The unsigned difference also stays right when the counter wraps past its top.
    const std::uint32_t elapsed = platform::clock().ticks() - m_exam.startTicks();
    m_minutesLeft = m_settings.minutes - int(elapsed / 60'000);
    emit minutesChanged(m_minutesLeft);
    // With a 30 minute limit, 1,710,000 ms elapsed is 28 whole minutes, which leaves 2. More than
    // one tick can see that value, so m_warned lets the warning through once.
    if (m_minutesLeft == 2 && !m_warned) {
        m_warned = true;
        save();
        m_warning = true;
        emit warningStarted();
        m_warningTimer.start();
    }
    if (m_minutesLeft <= 0)
        endExam();
}

void ExamSession::calc()
{
    if (m_warning || m_ended || !m_calculator)
        return;
    m_calculator->activate(m_settings.winTitle());
}

void ExamSession::endExam()
{
    // Both exit() and timeTick() lead here; the flag makes the first call the only one that ends
    // the exam.
    if (m_ended)
        return;
    if (m_calculator)
        m_calculator->end();
    // The last typed text has to be in the exam before ended() hands over to the marker.
    save();
    m_timeTimer.stop();
    m_warningTimer.stop();
    m_warning = false;
    m_ended = true;
    emit ended();
}

} // namespace quiz
