// Chapter 12 (data moves, shifts and stacks): the key of its 78 bank
// questions. The letters of its 37 single-choice questions follow the option
// order of quiz/chapters/12/bank.txt: moving an option there moves its
// letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {1, 4, 7, 10, 13, 16, 19, 32, 50, 61, 71, 78}, letter("(a)"));
    put(e, {2, 5, 8, 11, 14, 44, 56, 67}, letter("(b)"));
    put(e, {3, 6, 9, 12, 48, 57, 73}, letter("(c)"));
    put(e, {15, 17, 49, 62, 74}, letter("(d)"));
    put(e, {18, 20, 51, 68, 75}, letter("(e)"));
    // Multiple choice.
    put(e, {55, 76}, setOf("abcd"));
    put(e, {63, 64, 69, 70, 77}, setOf("ab"));
    // Typed answers.
    e[21] = text("block");
    put(e, {22, 26}, text("most"));
    e[31] = text("radian");
    e[33] = text("MOV");
    e[34] = text("MVM");
    e[37] = text("Array-to-Word");
    e[38] = text("Word-to-Array");
    e[40] = text("Array-to-Array");
    e[41] = text("Array");
    e[42] = text("FIFO|LIFO").twoBlanks();
    e[43] = text("Block");
    e[45] = text("left|right").twoBlanks();
    e[52] = text("least");
    e[53] = text("Length");
    e[54] = text("register|word");
    e[58] = text("BCD coded");
    e[66] = text("bits");
    // Key procedures with a constant, all exact: 16 bits, 4 BCD digits, a
    // FIFO of 10, the unloads of a FIFO and a LIFO.
    put(e, {23, 29}, procedure("1(one)"));
    e[24] = procedure("16");
    e[25] = procedure("65535");
    e[27] = procedure("32767");
    e[28] = procedure("9999");
    e[30] = procedure("0(zero)");
    e[35] = procedure("10(ten)");
    e[36] = procedure("18|27").twoBlanks();
    e[39] = procedure("30|24").twoBlanks();
    e[46] = procedure("BSL|BSR").twoBlanks();
    e[47] = procedure("BSL");
    e[65] = procedure("BSL|Left");
    e[72] = procedure("FFL|Load|FFU|Unload").twoBlanks();
    // Key procedures computed from V1, exact: the MOV solved after the ADD
    // leaves its own value; the first of two unloads takes out 18.
    e[59] = procedureComputed([](const Values &v) { return whole(v[0]); }).over({range(10, 99)});
    e[60] = procedureComputed([](const Values &v) { return QString::fromLatin1(v[0] == 1.0f ? "18" : "27"); }).over({range(1, 2, 1)});
    return e;
}

} // namespace

const ChapterKey &chapter12Key()
{
    static const ChapterKey key(12, 78, entries(), {}, KeyProfile{std::array<int, 5>{12, 8, 7, 5, 5}, false, {}});
    return key;
}

} // namespace quiz
