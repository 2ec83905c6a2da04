// Chapter 15 (networks): the key of its 103 bank questions. The letters of
// the 75 single-choice questions come with the chapter's bank.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // Multiple choice.
    put(e, {38, 55}, setOf("abc"));
    e[44] = setOf("ab");
    // Typed answers; 84 and 91 are words of the normal comparison.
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
    e[85] = text("ad-hoc|adhoc|infrastructure|infra-structure").twoBlanks();
    e[91] = text("3(three)");
    e[98] = text("OPC");
    e[101] = text("polled|unsolicited").twoBlanks();
    // Key procedures, all exact.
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
