// Chapter 2: the key of its 112 bank questions. The letters of its 42
// single-choice questions follow the option order of
// quiz/chapters/02/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"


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
    e[45] = text("registers|words|bits|bytes").twoBlanks();
    put(e, {48, 53}, text("address|data").twoBlanks());
    e[64] = text("control|logic").twoBlanks();
    e[76] = text("static|dynamic").twoBlanks();
    e[107] = text("temperature|memory").twoBlanks();
    // One typed answer.
    put(e, {31, 32, 33}, text("CPU"));
    e[35] = text("microprocessor|CPU");
    put(e, {36, 37, 38, 58, 59, 60, 66}, text("executive|operating|OS|exec"));
    e[41] = text("microprocessor");
    e[42] = text("ALU");
    e[43] = text("arithmetic logic|ALU");
    e[44] = text("program counter|PC");
    e[46] = text("ports|buses");
    e[47] = text("bus");
    put(e, {49, 50, 54}, text("address"));
    e[51] = text("data");
    e[52] = text("latches");
    e[56] = text("data|I/O");
    e[63] = text("multi");
    e[67] = text("byte");
    e[77] = text("static");
    put(e, {78, 79, 80}, text("dynamic"));
    put(e, {81, 82}, text("EPROM"));
    e[83] = text("keylock|key-lock");
    e[85] = text("table");
    e[88] = text("internal|software");
    e[89] = text("registers");
    e[94] = text("scan");
    e[98] = text("word|register");
    e[102] = text("event");
    // Multiple choice.
    put(e, {34, 40, 61, 90, 93}, setOf("abcd"));
    put(e, {39, 55, 70, 72, 74, 91, 92, 95, 97}, setOf("abc"));
    put(e, {65, 73}, setOf("ab"));
    put(e, {71, 75}, setOf("de"));
    // Key procedures: both blanks of 62 may say the same word.
    e[62] = procedure("fatal", kSameAllowed).twoBlanks();
    // Numbers compared exactly, as the digits or the word.
    e[84] = procedure("16(sixteen)");
    e[86] = procedure("1(one)");
    // A normally closed stop button that nobody presses reads 1, so XIO is false.
    e[87] = procedure("0(zero)");
    e[96] = procedure("5(five)");
    e[99] = procedure("8(eight)");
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
