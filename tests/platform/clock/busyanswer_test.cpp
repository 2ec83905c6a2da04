#include "platform/clock/busyanswer.h"
#include "platform/clock/wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <thread>

using platform::answerIfDue;
using platform::BusyAnswer;

namespace {

// Calls answerIfDue() n times in a row.
void steps(int n)
{
    for (int i = 0; i < n; ++i)
        answerIfDue();
}

TEST(BusyAnswer, AnswersOnlyInsideItsScopeAndAtMostOncePerInterval)
{
    int answers = 0;
    steps(5); // no step of an open: nothing to answer
    {
        const BusyAnswer every(
            [&] {
                ++answers;
                answerIfDue(); // never from inside itself
            },
            0);
        EXPECT_TRUE(platform::answering());
        steps(5);
        EXPECT_EQ(answers, 5);
        EXPECT_EQ(every.answers(), 5);
        {
            // The innermost scope answers; a second long past its interval.
            int inner = 0;
            const BusyAnswer rarely([&] { ++inner; }, 60000);
            steps(5);
            EXPECT_EQ(inner, 0);
        }
        steps(2);
        EXPECT_EQ(answers, 7);
    }
    EXPECT_FALSE(platform::answering());
    steps(5);
    EXPECT_EQ(answers, 7);
}

TEST(BusyAnswer, AnAnswerGivenElsewhereStartsTheIntervalAgain)
{
    int answers = 0;
    const BusyAnswer busy([&] { ++answers; }, 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    platform::noteAnswered(); // a wait or a step's line answered the window
    answerIfDue();
    EXPECT_EQ(answers, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    answerIfDue();
    EXPECT_EQ(answers, 1);
}

// The window system's answer runs the events posted so far (a paint, the
// window manager's ping) and tells a handler run from it that a step stands
// half-way.
TEST(BusyAnswer, TheWindowAnswerRunsPendingEventsAndSaysSoToTheirHandlers)
{
    struct Receiver : QObject {
        bool event(QEvent *e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            ++seen;
            insideAnswer = platform::answeringWindowSystem();
            insideWait = platform::insideWait();
            return true;
        }
        int seen = 0;
        bool insideAnswer = false;
        bool insideWait = false;
    } receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    EXPECT_FALSE(platform::answeringWindowSystem());
    platform::answerWindowSystem();
    EXPECT_EQ(receiver.seen, 1);
    EXPECT_TRUE(receiver.insideAnswer);
    EXPECT_TRUE(receiver.insideWait); // nothing run from it starts an open
    EXPECT_FALSE(platform::answeringWindowSystem());
}

} // namespace
