// Chapter 5: the key of its 93 bank questions. The letters of its 44
// single-choice questions follow the option order of
// quiz/chapters/05/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {1, 6, 11, 16, 21, 26, 32, 69, 89}, letter("(a)"));
    put(e, {2, 7, 12, 17, 22, 27, 33, 77, 90}, letter("(b)"));
    put(e, {3, 8, 13, 18, 23, 28, 47, 80, 91}, letter("(c)"));
    put(e, {4, 9, 14, 19, 24, 29, 51, 87, 93}, letter("(d)"));
    put(e, {5, 10, 15, 20, 25, 30, 65, 88}, letter("(e)"));
    // The one two-blank question: "CPU" in both blanks.
    e[86] = procedure("CPU", kSameAllowed).twoBlanks();
    // One typed answer.
    e[35] = text("jog|inch");
    e[36] = text("Emergency Stop");
    e[37] = text("fail-safe|failsafe");
    e[38] = text("redundant");
    e[41] = text("layout|lay-out");
    e[48] = text("MCR");
    e[49] = text("terminal strip");
    e[62] = text("abstract");
    e[67] = text("internal|software|dummy");
    e[74] = text("leakage");
    e[75] = text("bleeder");
    e[76] = text("capacitor|cap");
    e[82] = text("Force");
    e[92] = text("fault-tolerant");
    // Multiple choice.
    put(e, {31, 34, 42, 43, 44, 45, 46, 50, 53, 54, 55, 58, 60, 61, 63, 64, 79, 83}, setOf("abc"));
    put(e, {39, 52, 57, 59, 78, 81, 84}, setOf("abcd"));
    put(e, {40, 66, 68, 85}, setOf("abcde"));
    e[56] = setOf("ab");
    // The voltage and current dividers, in single precision, held within 1 %.
    const QList<VarRange> divider{range(60, 100, 10), range(10, 50, 10), range(10, 50, 10)};
    e[70] = inKey([](const Values &v) { return whole(divided(v[2] * 1000.0f, v[1])); }).over(divider);
    e[71] = inKey([](const Values &v) { return whole(divided((v[0] - v[2]) * 1000.0f, v[1])); }).over(divider);
    e[72] = inKey([](const Values &v) { return whole(divided(divided(v[0] * v[0], v[1]), 4.0f)); })
                .over({range(500, 990, 10), range(30, 600, 10)});
    e[73] = inKey([](const Values &v) { return whole(divided(v[2] * 1000.0f, v[0] - v[1])); })
                .over({range(60, 100, 10), range(10, 50, 10), range(10, 90, 10)});
    return e;
}

} // namespace

const ChapterKey &chapter05Key()
{
    static const ChapterKey key(5, 93, entries(), {});
    return key;
}

} // namespace quiz
