// Chapter 14 (process control): the key of its 130 bank questions. The
// letters of the 92 single-choice questions come with the chapter's bank.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // Multiple choice.
    put(e, {58, 65, 124}, setOf("abc"));
    put(e, {80, 81, 83, 101, 115, 127}, setOf("ab"));
    put(e, {85, 90, 130}, setOf("abcd"));
    e[96] = setOf("abcde");
    // Typed answers.
    put(e, {26, 36}, text("process"));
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
    // The one key procedure.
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
