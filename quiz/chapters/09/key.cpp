// Chapter 9 (counters): the key of its 79 bank questions. The letters of the
// 41 single-choice questions follow the option order of
// quiz/chapters/09/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {7, 11, 12, 18, 20, 73, 76, 77, 78}, letter("(a)"));
    put(e, {2, 4, 14, 16, 17, 37, 59, 70}, letter("(b)"));
    put(e, {3, 9, 15, 26, 46, 49, 58, 69}, letter("(c)"));
    put(e, {1, 5, 10, 32, 50, 52, 72, 79}, letter("(d)"));
    put(e, {6, 8, 13, 19, 51, 53, 54, 71}, letter("(e)"));
    // Multiple choice.
    put(e, {41, 57, 65}, setOf("ab"));
    put(e, {45, 47}, setOf("abc"));
    e[48] = setOf("abcde");
    // Typed answers.
    e[22] = text("overflow|over|OV");
    e[23] = text("underflow|under|UN");
    e[24] = text("reset|RES");
    e[25] = text("leading|trailing|up|down").twoBlanks();
    e[28] = text("CU");
    e[31] = text("PRE|preset");
    put(e, {60, 61}, text("cascaded|cascading"));
    e[66] = text("preset|PRE");
    e[67] = text("accumulative|accumulated|ACC");
    e[68] = text("RES|reset");
    // Key procedures with a constant, all exact.
    e[21] = procedure("up|down|CTU|CTD").twoBlanks();
    e[27] = procedure("CTU");
    e[30] = procedure("0(zero)");
    e[33] = procedure("CTD");
    e[34] = procedure("CD");
    // 4 - 6 + 4 - 2; pulses of 1 ms for 30 minutes.
    e[40] = procedure("0(zero)");
    e[62] = procedure("1800000");
    e[74] = procedure("32767").on(Q::Vars); // a variable question that shows no value
    // Key procedures computed from the values. The word answers set no flag.
    e[29] = procedureComputed([](const Values &v) { return either(v[1] >= v[0], "High|HI", "Low|LO"); }, kNoFlag)
                .on(Q::Typed).over({range(10, 19), range(10, 19)});
    e[36] = procedureComputed([](const Values &v) { return either(v[0] - v[2] >= v[1], "Yes|Y", "No|N"); }, kNoFlag)
                .on(Q::Typed).over({range(10, 19), range(5, 15), range(3, 9)});
    e[38] = procedureComputed([](const Values &v) { return whole(v[0] - v[1]); }).over({range(3, 9), range(3, 9)});
    e[39] = procedureComputed([](const Values &v) { return either(v[0] - v[1] >= 5.0f, "Yes|Y", "No|N"); }, kNoFlag)
                .on(Q::Typed).over({range(6, 16), range(3, 9)});
    e[55] = procedureComputed([](const Values &v) { return whole(32770.0 - double(v[0])); }).on(Q::Typed).over({range(3, 9)});
    // Two multiples of 1000 never make 32767, the largest value kept.
    e[56] = procedureComputed([](const Values &v) { return either(v[0] + v[1] >= 32767.0f, "Yes|Y", "No|N"); }, kNoFlag)
                .on(Q::Typed).over({range(10000, 24000, 1000), range(10000, 24000, 1000)});
    e[75] = procedureComputed([](const Values &v) { return whole(v[0] * v[1] * v[2]); })
                .over({range(100, 440, 10), range(100, 440, 10), range(2, 5)});
    // Computed in the key, held within 1 %.
    e[35] = inKey([](const Values &v) { return whole(v[0] - v[2]); }).over({range(10, 19), range(10, 19), range(3, 9)});
    e[42] = inKey([](const Values &v) { return whole(v[0] * v[1]); }).over({range(2, 9), range(2, 9)});
    e[43] = inKey([](const Values &v) { return whole(v[0] * v[1]); }).over({range(3, 9), range(30, 90, 10)});
    // A count-up counter counts on past its preset.
    e[44] = inKey([](const Values &v) { return whole(v[1]); }).over({range(10, 90, 10), range(10, 90, 10)});
    e[63] = inKey([](const Values &v) { return whole(v[0] * 60.0f); }).over({range(2, 9)});
    e[64] = inKey([](const Values &v) { return whole(v[0]); }).over({range(10, 90, 10), range(10, 90, 10)});
    return e;
}

} // namespace

const ChapterKey &chapter09Key()
{
    static const ChapterKey key(9, 79, entries(), {});
    return key;
}

} // namespace quiz
