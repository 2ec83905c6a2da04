// Chapter 8 (timers): the key of its 75 bank questions. The letters of the
// 53 single-choice questions follow the option order of
// quiz/chapters/08/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

#include <cmath>
#include <limits>

namespace quiz {

namespace {

using namespace keybuild;

// A value taken to a 32-bit whole number, halves to even, as the timer
// arithmetic of question 34 does; one out of range cannot be.
qint64 toLong(float value)
{
    const double rounded = std::nearbyint(double(value));
    if (!(std::abs(rounded) <= double(std::numeric_limits<qint32>::max())))
        throw KeyComputeError{};
    return qint64(rounded);
}

// V3 whole-number divided by V1 + V2, the quotient truncated toward zero.
QString wholeQuotient(const Values &v)
{
    const qint64 divisor = toLong(v[0] + v[1]);
    if (divisor == 0)
        throw KeyComputeError{};
    return QString::number(toLong(v[2]) / divisor);
}

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {5, 7, 8, 16, 24, 36, 39, 40, 50, 53, 62}, letter("(a)"));
    put(e, {6, 17, 31, 35, 37, 45, 51, 54, 68, 71, 73}, letter("(b)"));
    put(e, {9, 11, 13, 15, 19, 29, 30, 43, 46, 49, 58}, letter("(c)"));
    put(e, {2, 10, 12, 14, 18, 44, 69, 72, 74, 75}, letter("(d)"));
    put(e, {1, 3, 4, 20, 41, 42, 47, 48, 52, 55}, letter("(e)"));
    // Multiple choice.
    e[38] = setOf("abcde");
    e[63] = setOf("abc");
    // Typed answers.
    e[21] = text("timers|counters").twoBlanks();
    e[22] = text("timer");
    e[23] = text("digital|analog").twoBlanks();
    put(e, {25, 60}, text("preset|PRE"));
    e[26] = text("accumulated|accumulative|ACC");
    e[28] = text("RES|reset");
    e[56] = text("EN|enable");
    e[57] = text("DN|done");
    e[59] = text("cascading|cascaded");
    e[61] = text("reciprocating");
    // The one key procedure.
    e[27] = procedure("1(one)");
    // Computed in the key, held within 1 %.
    e[32] = inKey([](const Values &v) { return whole(v[0] + v[1]); }).over({range(100, 490, 10), range(100, 490, 10)});
    e[33] = inKey([](const Values &v) { return whole(v[1] - v[0] + v[2]); })
                .over({range(100, 490, 10), range(500, 990, 10), range(100, 990, 10)});
    e[34] = inKey(wholeQuotient).over({range(1, 9, 1), range(1, 9, 1), range(1000, 9900, 100)});
    e[64] = inKey([](const Values &v) { return whole(divided(v[0], 60.0f)); }).over({range(360, 3240, 60)});
    e[65] = inKey([](const Values &v) { return whole((3600.0f - v[0]) * 1000.0f); }).over({range(360, 3240, 60)});
    e[66] = inKey([](const Values &v) { return whole(double(v[0]) * 60000.0); }).over({range(2, 20)});
    e[67] = inKey([](const Values &v) { return whole(v[0] * 1000.0f); }).over({range(100, 990, 10)});
    e[70] = inKey([](const Values &v) { return whole(double(v[0]) * 60000.0); }).over({range(2, 9)});
    return e;
}

} // namespace

const ChapterKey &chapter08Key()
{
    static const ChapterKey key(8, 75, entries(), {});
    return key;
}

} // namespace quiz
