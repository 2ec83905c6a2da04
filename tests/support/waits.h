#pragma once
// Waiting on another program: a test waits for the event it judges (a trace
// line, a window mapped, a word written, a file made), never for a stretch
// of the clock, and gives up only when the program looks hung.
//
//   ASSERT_TRUE(testsupport::waitUntil("the viewer plays c11/v1104.wav",
//       [&] { return trace.count("c11/v1104.wav") > before; },
//       [&] { return trace.text(); }));
//
// A wait ends as soon as its event is there, so a quiet machine loses no
// time to it; on a busy one (the whole suite beside another build) a
// program may be held up for many seconds, so a wait gives it kHungMs.
// The waits of one test share what is left of CTest's limit for one test
// (test.sh: --timeout 300): no wait runs past kTestBudgetMs after the test
// began, and once a wait of the test has given up the later ones look once
// and fail at once. A hung program's test so ends with what it saw, rather
// than killed by CTest with nothing said.
//
// While it waits, the test's own events are delivered (a QProcess's output
// read, a local object's signals), as QTest::qWaitFor does.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace testsupport {

// How long a program may be held up before a wait calls it hung.
inline constexpr int kHungMs = 120000;
// How long after its start a test may still be waiting: CTest's 300 s less
// the time a test's teardown may take to end its programs.
inline constexpr int kTestBudgetMs = 240000;

// Waits until done() holds, looking every 10 ms. what: the event, said in
// the failure ("the viewer plays c11/v1104.wav"); saw: what the program
// showed instead (its trace, its output), asked only when the wait fails;
// ms: at most this long (the test's budget may end it sooner; a test of
// the waits themselves gives less).
[[nodiscard]] testing::AssertionResult waitUntil(std::string_view what, const std::function<bool()> &done,
                                                 const std::function<std::string()> &saw = {}, int ms = kHungMs);
// The same where the assertion's own message says what was awaited and seen.
[[nodiscard]] inline testing::AssertionResult waitUntil(const std::function<bool()> &done)
{
    return waitUntil("the awaited event", done);
}

// What the test may still wait, in ms: the budget left, at most ms, and 0
// once a wait of this test gave up. For a wait of another library (QProcess's
// waitForFinished) that must not outlast the test either.
[[nodiscard]] int waitLeftMs(int ms = kHungMs);

// For what must not happen ("the output stays off while Offline"): judged
// over the program's own steps (its scans, its ticks, its trace's lines),
// which a busy machine slows but never skips, instead of over a stretch of
// the clock. Looks at happened() until steps() has grown by count; fails
// when happened() held, or when the steps stopped coming within ms (a hung
// program proves nothing).
[[nodiscard]] testing::AssertionResult neverDuring(std::string_view what, const std::function<bool()> &happened,
                                                   const std::function<long long()> &steps, long long count,
                                                   const std::function<std::string()> &saw = {}, int ms = kHungMs);

} // namespace testsupport
