// Chapter 16 (supervisory control and alarms): the key of its 90 bank
// questions. The letters of its 62 single-choice questions follow the
// option order of quiz/chapters/16/bank.txt: moving an option there moves
// its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {4, 6, 7, 16, 19, 26, 28, 29, 34, 55, 60, 79}, letter("(a)"));
    put(e, {8, 13, 27, 74, 75, 81, 84}, letter("(b)"));
    put(e, {17, 30, 31, 36, 37, 40, 62, 63, 80, 82, 86, 87}, letter("(c)"));
    put(e, {5, 12, 14, 15, 21, 22, 35, 38, 39, 41, 42, 54, 57, 58, 71, 76, 77}, letter("(d)"));
    put(e, {1, 2, 9, 10, 24, 25, 45, 53, 61, 67, 69, 70, 78, 85}, letter("(e)"));
    // Typed answers, normal comparison.
    e[3] = text("SCADA|DCS").twoBlanks();
    put(e, {18, 47}, text("scan"));
    e[20] = text("supervisory|machine").twoBlanks();
    e[23] = text("domain");
    e[43] = text("latency");
    e[44] = text("uptime|latency").twoBlanks();
    e[46] = text("task");
    e[48] = text("digital");
    e[49] = text("analog");
    e[50] = text("over-load|loading|overload");
    e[51] = text("standard");
    e[52] = text("sequential");
    e[56] = text("open");
    e[59] = text("cognitive");
    e[64] = text("soft");
    e[65] = text("hard");
    e[66] = text("historian");
    e[68] = text("terminal");
    e[72] = text("command");
    e[73] = text("1(one)2(two)").twoBlanks();
    e[83] = text("linking|link|linked");
    e[88] = text("cascading|cascade|shower");
    e[89] = text("flooding|flood");
    e[90] = text("suppressed|suppress|suppression");
    // Two and five scans of 100 ms; twenty units polled 15 ms each.
    e[11] = text("200|500").twoBlanks();
    e[32] = text("300");
    // Key procedure: both blanks take the same word, each compared normally.
    e[33] = procedure("alarm", kSameAllowed).twoBlanks();
    return e;
}

} // namespace

const ChapterKey &chapter16Key()
{
    static const ChapterKey key(16, 90, entries(), {}, KeyProfile{std::array<int, 5>{12, 7, 12, 17, 14}, true, {}});
    return key;
}

} // namespace quiz
