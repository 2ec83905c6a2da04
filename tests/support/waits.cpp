#include "tests/support/waits.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include <algorithm>

namespace testsupport {

namespace {

// The one test the budget is kept for: each case of a test program runs in
// a process of its own under CTest, but a program run by hand runs many.
struct Budget {
    const testing::TestInfo *test = nullptr;
    bool gaveUp = false;
};

Budget &budget()
{
    static Budget current;
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    if (current.test != test) {
        current.test = test;
        current.gaveUp = false;
    }
    return current;
}

// How long the running test has run, from gtest's own start time.
qint64 testElapsedMs()
{
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return 0;
    const qint64 started = qint64(test->result()->start_timestamp());
    return started > 0 ? std::max<qint64>(0, QDateTime::currentMSecsSinceEpoch() - started) : 0;
}

// The test's own events, between two looks.
void pause()
{
    if (QCoreApplication::instance()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QThread::msleep(10);
}

std::string seconds(qint64 ms) { return std::to_string((ms + 500) / 1000) + " s"; }

testing::AssertionResult failure(std::string_view what, qint64 waited, bool cut,
                                 const std::function<std::string()> &saw)
{
    testing::AssertionResult result = testing::AssertionFailure();
    result << std::string(what) << ": not within " << seconds(waited);
    if (cut)
        result << " (an earlier wait of this test gave up, or the test's time ran out)";
    if (saw) {
        const std::string text = saw();
        result << "; it showed:\n" << (text.empty() ? std::string("(nothing)") : text);
    }
    return result;
}

} // namespace

int waitLeftMs(int ms)
{
    if (budget().gaveUp)
        return 0;
    const qint64 left = kTestBudgetMs - testElapsedMs();
    return int(std::clamp<qint64>(left, 0, ms));
}

testing::AssertionResult waitUntil(std::string_view what, const std::function<bool()> &done,
                                   const std::function<std::string()> &saw, int ms)
{
    const int allowed = waitLeftMs(ms);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (done())
            return testing::AssertionSuccess();
        if (clock.elapsed() >= allowed)
            break;
        pause();
    }
    budget().gaveUp = true;
    return failure(what, clock.elapsed(), allowed < ms, saw);
}

testing::AssertionResult neverDuring(std::string_view what, const std::function<bool()> &happened,
                                     const std::function<long long()> &steps, long long count,
                                     const std::function<std::string()> &saw, int ms)
{
    const long long first = steps();
    const int allowed = waitLeftMs(ms);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (happened()) {
            testing::AssertionResult result = testing::AssertionFailure();
            result << std::string(what) << " after " << (steps() - first) << " of " << count << " steps";
            if (saw)
                result << "; it showed:\n" << saw();
            return result;
        }
        if (steps() - first >= count)
            return testing::AssertionSuccess();
        if (clock.elapsed() >= allowed)
            break;
        pause();
    }
    budget().gaveUp = true;
    testing::AssertionResult result = testing::AssertionFailure();
    result << "the program took " << (steps() - first) << " of " << count << " steps in "
           << seconds(clock.elapsed()) << ", too few to show that it does not do this: " << std::string(what);
    if (saw)
        result << "; it showed:\n" << saw();
    return result;
}

} // namespace testsupport
