// Chapter 2: the key of its 112 bank questions. The letters of its 42
// single-choice questions follow the option order of
// quiz/chapters/02/bank.txt: moving an option there moves its letter here.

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
    put(e, {2, 8, 10, 19, 25, 26, 29, 106, 111}, letter("(a)"));
    put(e, {3, 4, 6, 14, 18, 23, 28, 30, 110}, letter("(b)"));
    put(e, {7, 13, 20, 27, 57, 100, 104, 109}, letter("(c)"));
    put(e, {9, 11, 12, 16, 101, 103, 105, 108}, letter("(d)"));
    put(e, {1, 5, 15, 17, 21, 22, 24, 112}, letter("(e)"));
    // Two typed answers.
    e[45] = text("registers|words|bits|bytes|nibbles").twoBlanks();
    put(e, {48, 53}, text("address|data").twoBlanks());
    e[64] = text("control|logic").twoBlanks();
    e[76] = text("static|dynamic").twoBlanks();
    e[107] = text("temperature|memory").twoBlanks();
    // One typed answer.
    e[33] = text("CPU");
    e[35] = text("microprocessor|CPU");
    put(e, {36, 37, 38, 58, 59, 60, 66}, text("executive|operating|OS|exec"));
    e[41] = text("microprocessor");
    e[43] = text("arithmetic logic|ALU");
    e[46] = text("ports|buses");
    e[47] = text("bus");
    e[52] = text("latches");
    e[56] = text("data|I/O");
    e[63] = text("multi");
    e[67] = text("byte");
    put(e, {78, 79}, text("dynamic"));
    put(e, {81, 82}, text("EPROM"));
    e[83] = text("keylock|key-lock");
    e[85] = text("table");
    e[88] = text("internal|software");
    e[89] = text("registers");
    e[94] = text("scan");
    e[98] = text("word|register");
    // Multiple choice.
    put(e, {34, 40, 61, 90, 93}, setOf("abcd"));
    put(e, {39, 55, 70, 72, 74, 91, 92, 95, 97}, setOf("abc"));
    put(e, {65, 73}, setOf("ab"));
    put(e, {71, 75}, setOf("de"));
    // Key procedures: both blanks of 62 may say the same word.
    e[62] = procedure("fatal", kSameAllowed).twoBlanks();
    // A normally closed stop button that nobody presses reads 1, so XIO is false.
    e[87] = procedure("0(zero)");
    // Values worked out from the numbers drawn, compared by value.
    // Start or the seal-in, and the normally closed stop's bit on (not pressed).
    e[32] = computed([](const Values &v) { return whole((v[0] > 0.5f || v[2] > 0.5f) && v[1] > 0.5f ? 1 : 0); })
                .on(Q::Typed).over({range(0, 1, 1), range(0, 1, 1), range(0, 1, 1)});
    e[42] = computed([](const Values &v) { return whole(v[0] + v[1]); }).on(Q::Typed).over({range(10, 200, 5), range(10, 200, 5)});
    // Each address line doubles the locations; they are numbered from 0.
    e[50] = computed([](const Values &v) { return whole(std::pow(2.0, double(v[0]))); }).on(Q::Typed).over({range(4, 16, 1)});
    e[54] = computed([](const Values &v) { return whole(std::pow(2.0, double(v[0])) - 1.0); }).on(Q::Typed).over({range(4, 16, 1)});
    // Two 32-bit words of four bytes each for every timer.
    e[84] = computed([](const Values &v) { return whole(v[0] * 8.0f); }).on(Q::Typed).over({range(2, 50, 1)});
    e[86] = computed([](const Values &v) { return whole(v[0] * 16.0f); }).on(Q::Typed).over({range(1, 8, 1)});
    e[96] = computed([](const Values &v) { return whole(divided(60000.0f, v[0])); }).on(Q::Typed).over({range(10, 50, 10)});
    // An input that comes on just after the read is seen next scan and written at its end.
    e[31] = computed([](const Values &v) { return whole(v[0] * 2.0f); }).on(Q::Typed).over({range(5, 40, 5)});
    // The jump from rung 2 to the LBL of rung 9 skips rungs 3 to 8.
    e[44] = computed([](const Values &v) { return whole(v[0] - 6.0f); }).on(Q::Typed).over({range(12, 40, 1)});
    // Two bytes to a 16-bit word; a part-filled transfer still counts.
    e[49] = computed([](const Values &v) { return whole(divided(v[0], 2.0f)); }).on(Q::Typed).over({range(2, 64, 2)});
    e[51] = computed([](const Values &v) { return whole(std::ceil(double(divided(32.0f, v[0])))); }).on(Q::Typed).over({range(8, 32, 8)});
    e[77] = computed([](const Values &v) { return whole(v[0] * 2.0f + 4.0f); }).on(Q::Typed).over({range(2, 40, 1)});
    e[80] = computed([](const Values &v) { return whole(v[0] * 32.0f); }).on(Q::Typed).over({range(2, 30, 1)});
    // Sixteen bits to each slot's word, slot 1 first.
    e[102] = computed([](const Values &v) { return whole((v[0] - 1.0f) * 16.0f + 5.0f); }).on(Q::Typed).over({range(1, 8, 1)});
    e[99] = computed([](const Values &v) { return whole(v[0] * 2.0f); }).on(Q::Typed).over({range(2, 64, 1)});
    // Bits and bytes, in single precision, held within 1 %.
    e[68] = inKey([](const Values &v) { return whole(v[0] * 8.0f); }).over({range(100, 1240, 10)});
    e[69] = inKey([](const Values &v) { return whole(divided(v[0], 8.0f)); }).over({range(16, 960, 8)});
    return e;
}

} // namespace

const ChapterKey &chapter02Key()
{
    static const ChapterKey key(2, 112, entries(), {});
    return key;
}

} // namespace quiz
