// Chapter 6: the key of its 101 bank questions. The letters of the 70
// single-choice questions follow the option order of
// quiz/chapters/06/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

#include <cmath>

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {2, 6, 10, 11, 14, 24, 31, 37, 42, 48, 58, 83, 89, 94}, letter("(a)"));
    put(e, {3, 8, 20, 22, 40, 54, 57, 61, 67, 68, 72, 78, 79, 95}, letter("(b)"));
    put(e, {12, 23, 25, 26, 30, 45, 50, 52, 60, 62, 80, 82, 91, 98}, letter("(c)"));
    put(e, {7, 9, 15, 18, 27, 29, 33, 39, 41, 43, 53, 70, 84, 90}, letter("(d)"));
    put(e, {4, 5, 17, 19, 28, 35, 46, 47, 55, 56, 59, 71, 74, 92}, letter("(e)"));
    // One typed answer.
    e[1] = text("tag");
    e[13] = text("controller");
    put(e, {16, 44}, text("scope"));
    e[21] = text("member");
    e[49] = text("channels");
    e[51] = text("channel");
    put(e, {63, 97}, text("base"));
    put(e, {64, 65}, text("alias"));
    e[66] = text("list");
    e[69] = text("For");
    e[81] = text("namespace");
    e[85] = text("produced");
    e[87] = text("less");
    e[88] = text("unscheduled|unsched");
    e[99] = text("owner");
    e[100] = text("nested|nest");
    e[101] = text("source");
    // The one key procedure.
    e[34] = procedure("4(four)");
    // Values worked out from the numbers drawn, compared by value. A list's
    // elements are numbered from 0, four bytes a DINT.
    e[32] = computed([](const Values &v) { return whole(v[0] - 1.0f); }).on(Q::Typed).over({range(5, 500, 5)});
    e[36] = computed([](const Values &v) { return whole(v[0] + 1.0f); }).on(Q::Typed).over({range(10, 200, 10)});
    e[38] = computed([](const Values &v) { return whole(v[0] * 4.0f); }).on(Q::Typed).over({range(5, 100, 1)});
    e[96] = computed([](const Values &v) { return whole(v[0] + 1.0f); }).on(Q::Typed).over({range(2, 50, 1)});
    e[77] = computed([](const Values &v) { return whole(v[0] - 1.0f); }).on(Q::Typed).over({range(8, 32, 8)});
    // The number systems: binary and hexadecimal digits, and a SINT's top
    // bit weighing -128.
    e[73] = computed([](const Values &v) { return QString::number(int(v[0] + 0.5f), 2); }).on(Q::Typed).over({range(16, 255, 1)});
    e[75] = computed([](const Values &v) { return whole(v[0] - 256.0f); }).on(Q::Typed).over({range(128, 255, 1)});
    e[76] = computed([](const Values &v) { return QString::number(int(v[0] + 0.5f), 16).toUpper(); }).on(Q::Typed).over({range(16, 255, 1)});
    // XIO of the bit writes its opposite into it.
    // The rung turns Beat over once in every scan: an odd number of scans changes it.
    e[86] = computed([](const Values &v) { return whole(std::fmod(v[0] + v[1], 2.0f)); }).on(Q::Typed).over({range(0, 1, 1), range(1, 9, 1)});
    // The continuous task has what the periodic one leaves of each 20 ms.
    e[93] = computed([](const Values &v) { return whole(100.0f - v[0] * 5.0f); }).on(Q::Typed).over({range(1, 10, 1)}).withUnits("%");
    return e;
}

} // namespace

const ChapterKey &chapter06Key()
{
    static const ChapterKey key(6, 101, entries(), {});
    return key;
}

} // namespace quiz
