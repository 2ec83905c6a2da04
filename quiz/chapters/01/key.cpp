// Chapter 1: the key of its 92 bank questions. The letters of its 59
// single-choice questions follow the option order of
// quiz/chapters/01/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {5, 6, 11, 13, 40, 41, 42, 46, 47, 52, 55, 56}, letter("(a)"));
    put(e, {3, 9, 17, 18, 21, 22, 38, 54, 59, 63, 67, 72}, letter("(b)"));
    put(e, {1, 19, 20, 26, 33, 36, 44, 78, 79, 84, 86, 89}, letter("(c)"));
    put(e, {23, 24, 30, 39, 45, 50, 51, 66, 74, 76, 77, 80}, letter("(d)"));
    put(e, {8, 14, 31, 34, 64, 68, 70, 75, 81, 85, 87}, letter("(e)"));
    // Two typed answers.
    e[2] = text("control|relay").twoBlanks();
    e[12] = text("flash|LCD").twoBlanks();
    e[35] = text("tag|map").twoBlanks();
    e[88] = text("machine|process").twoBlanks();
    // One typed answer; the number answer 65 is a word of the normal comparison.
    e[4] = text("axes");
    put(e, {7, 32}, text("data"));
    e[10] = text("browser");
    e[15] = text("internal|relational");
    e[16] = text("XML");
    e[25] = text("USB");
    e[27] = text("scan");
    e[28] = text("field");
    e[29] = text("GUI|interface");
    e[37] = text("tags|identifiers");
    e[43] = text("domain");
    e[49] = text("UDT");
    e[57] = text("error|failure");
    e[60] = text("inherent");
    e[61] = text("tolerable");
    e[62] = text("reduction");
    e[65] = text("four(4)");
    e[71] = text("StuxNet|Stux");
    e[73] = text("malware|virus|viruses");
    e[83] = text("periodic");
    e[90] = text("Discovery");
    e[91] = text("trace|tracepoint");
    // Values worked out from the numbers drawn, compared by value.
    e[48] = computed([](const Values &v) { return whole(v[0] * 32.0f); }).on(Q::Typed).over({range(2, 40, 1)});
    e[53] = computed([](const Values &v) { return whole(v[0] * 2.0f); }).on(Q::Typed).over({range(2, 30, 1)});
    // A scan longer than the watchdog time stops the controller; the ranges never meet.
    e[58] = computed([](const Values &v) { return either(v[1] > v[0], "Yes|Y", "No|N"); }).on(Q::Typed).over({range(100, 500, 100), range(70, 630, 70)});
    // From 1 in V1 to 1 in 1000: what is left is V1/1000 of the chance before.
    e[69] = computed([](const Values &v) { return whole(100.0f - v[0] / 10.0f); }).on(Q::Typed).over({range(10, 500, 10)}).withUnits("%");
    e[82] = computed([](const Values &v) { return whole(divided(60000.0f, v[0])); }).on(Q::Typed).over({range(10, 50, 10)});
    // Each press of Single Scan is one pass of the rung with input 0 on.
    e[92] = computed([](const Values &v) { return whole(v[0] + v[1]); }).on(Q::Typed).over({range(0, 90, 10), range(2, 9, 1)});
    return e;
}

} // namespace

const ChapterKey &chapter01Key()
{
    static const ChapterKey key(1, 92, entries(), {});
    return key;
}

} // namespace quiz
