// Chapter 15 (networks): the key of its 103 bank questions. The letters of
// its 75 single-choice questions follow the option order of
// quiz/chapters/15/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {1, 2, 5, 6, 7, 11, 15, 19, 26, 28, 42, 43, 46, 50, 53, 54, 59, 60, 63, 67, 69, 74, 77, 78, 79, 80, 82, 86, 87, 90, 93, 94, 95, 97, 99, 102, 103}, letter("(a)"));
    put(e, {9, 17, 20, 32, 36, 45, 56, 57, 81}, letter("(b)"));
    put(e, {3, 24, 29, 31, 49, 52, 64, 68, 70, 72, 73, 89}, letter("(c)"));
    put(e, {10, 14, 23, 35, 61, 62, 75, 76}, letter("(d)"));
    put(e, {4, 8, 12, 13, 48, 65, 71, 88, 100}, letter("(e)"));
    // Multiple choice.
    put(e, {38, 55}, setOf("abc"));
    e[44] = setOf("ab");
    // Typed answers; 84 is a word of the normal comparison.
    e[16] = text("task");
    e[18] = text("SATA");
    put(e, {21, 22}, text("LAN"));
    e[25] = text("Ring");
    e[27] = text("protocol");
    e[30] = text("load");
    e[33] = text("converter");
    e[34] = text("token");
    put(e, {39, 40}, text("hub"));
    e[41] = text("switch");
    e[47] = text("common bus");
    e[83] = text("hubs");
    e[84] = text("1(one)");
    // A star of 3 computers, a cable each.
    e[91] = text("3(three)");
    e[85] = text("ad-hoc|adhoc|infrastructure|infra-structure").twoBlanks();
    e[98] = text("OPC");
    e[101] = text("polled|unsolicited").twoBlanks();
    // Key procedures, all exact; 100 megabits at 10 a second.
    e[51] = procedure("10(ten)");
    put(e, {58, 66}, procedure("7(seven)"));
    e[92] = procedure("64");
    e[96] = procedure("1500");
    // A token passing V1 nodes held V2 units of time at each.
    e[37] = inKey([](const Values &v) { return whole(v[1] * v[0]); }).over({range(10, 31), range(10, 31)});
    return e;
}

} // namespace

const ChapterKey &chapter15Key()
{
    static const ChapterKey key(15, 103, entries(), {}, KeyProfile{std::array<int, 5>{37, 9, 12, 8, 9}, false, {}});
    return key;
}

} // namespace quiz
