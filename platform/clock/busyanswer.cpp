#include "platform/clock/busyanswer.h"

#include "platform/clock/wait.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace platform {

namespace {

// The innermost BusyAnswer of this thread: the loops that call answerIfDue()
// lie deep in code that knows nothing of windows.
thread_local BusyAnswer *t_current = nullptr;
// How many answerWindowSystem() calls run on this thread.
thread_local int t_windowAnswers = 0;

} // namespace

BusyAnswer::BusyAnswer(std::function<void()> answer, int intervalMs)
    : m_answer(std::move(answer)), m_interval(intervalMs), m_last(std::chrono::steady_clock::now()),
      m_outer(t_current)
{
    t_current = this;
}

BusyAnswer::~BusyAnswer()
{
    t_current = m_outer;
}

void BusyAnswer::answerIfDue()
{
    if (m_answering || !m_answer)
        return;
    if (std::chrono::steady_clock::now() - m_last < m_interval)
        return;
    m_answering = true;
    ++m_answers;
    m_answer();
    m_answering = false;
    answered();
}

void BusyAnswer::answered()
{
    m_last = std::chrono::steady_clock::now();
}

void answerIfDue()
{
    if (t_current)
        t_current->answerIfDue();
}

bool answering()
{
    return t_current != nullptr;
}

void noteAnswered()
{
    if (t_current)
        t_current->answered();
}

bool answeringWindowSystem()
{
    return t_windowAnswers > 0;
}

void answerWindowSystem()
{
    WaitGuard loop;
    ++t_windowAnswers;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    --t_windowAnswers;
    // An answer given outside answerIfDue() (a step's line in the status
    // bar) counts as the last answer.
    noteAnswered();
}

} // namespace platform
