// Chapter 14 (process control): the key of its 130 bank questions. The
// letters of its 92 single-choice questions follow the option order of
// quiz/chapters/14/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {1, 3, 5, 7, 8, 10, 12, 13, 15, 17, 19, 20, 22, 24, 27, 29, 30, 32, 34, 37, 38, 40, 42, 43, 45, 47,
            48, 50, 52, 54, 55, 57, 60, 62, 68, 82, 87, 89, 92, 94, 98, 102, 103, 105, 111, 113, 114, 117, 120, 121, 123, 126, 129},
        letter("(a)"));
    put(e, {2, 9, 16, 23, 31, 39, 46, 51, 59, 84, 97, 106, 119, 128}, letter("(b)"));
    put(e, {4, 11, 18, 28, 33, 41, 49, 56, 79, 93, 104, 116, 125}, letter("(c)"));
    put(e, {6, 14, 25, 35, 44, 53, 66, 99, 112, 122}, letter("(d)"));
    put(e, {21, 91}, letter("(e)"));
    // Multiple choice.
    put(e, {58, 65, 124}, setOf("abc"));
    put(e, {80, 81, 83, 101, 115, 127}, setOf("ab"));
    put(e, {85, 90, 130}, setOf("abcd"));
    e[96] = setOf("abcde");
    // Typed answers.
    e[26] = text("process");
    e[36] = text("process");
    e[61] = text("transducer");
    e[63] = text("control");
    put(e, {64, 67}, text("feedback"));
    put(e, {69, 70}, text("transfer"));
    put(e, {71, 72}, text("gain"));
    e[73] = text("response");
    e[74] = text("transient|steady-state|steadystate").twoBlanks();
    e[75] = text("summing");
    e[76] = text("setpoint|set-point");
    put(e, {77, 110}, text("error"));
    e[86] = text("positive|negative").twoBlanks();
    e[88] = text("negative");
    e[118] = text("derivative|rate");
    // Key procedure, exact: the proportional band of a gain of 2.
    e[109] = procedure("50(fifty)");
    // Computed in the key, held within 1 %.
    e[78] = inKey([](const Values &v) { return whole(divided(v[0] * 1000.0f, v[1])); }).over({range(10, 50), range(60, 90)});
    e[95] = inKey([](const Values &v) { return whole(divided(v[1] * 100.0f, v[0])); }).over({range(1, 5), range(5, 9)});
    e[100] = inKey([](const Values &v) { return whole(divided((v[3] + v[2]) * 100.0f, v[1] - v[0])); })
                 .over({range(100, 300), range(700, 900), range(40, 100), range(40, 100)});
    e[107] = inKey([](const Values &v) { return whole(divided(v[1] * v[0], 100.0f)); }).over({range(1000, 3000), range(10, 60)});
    e[108] = inKey([](const Values &v) { return whole(divided(100.0f, v[0])); }).over({range(1, 10)});
    return e;
}

} // namespace

const ChapterKey &chapter14Key()
{
    static const ChapterKey key(14, 130, entries(), {}, KeyProfile{std::array<int, 5>{53, 14, 13, 10, 2}, false, {}});
    return key;
}

} // namespace quiz
