// Chapter 13 (math and compare instructions): the key of its 75 bank
// questions. The letters of its 36 single-choice questions follow the option
// order of quiz/chapters/13/bank.txt: moving an option there moves its
// letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

#include <cmath>

namespace quiz {

namespace {

using namespace keybuild;

// The whole part of the square root of V1 thousand, in double precision.
QString rootOfThousands(const Values &v)
{
    const double count = double(v[0] * 1000.0f);
    if (count < 0)
        throw KeyComputeError{};
    return whole(std::floor(std::sqrt(count)));
}

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 24, 34, 38, 58, 71}, letter("(a)"));
    put(e, {2, 10, 29, 66}, letter("(b)"));
    put(e, {4, 12, 18, 35, 68, 74}, letter("(c)"));
    put(e, {6, 14, 20, 23, 48, 53, 75}, letter("(d)"));
    put(e, {8, 16, 36, 73}, letter("(e)"));
    // Multiple choice.
    e[21] = setOf("abcd");
    put(e, {22, 52, 55}, setOf("abc"));
    put(e, {47, 51}, setOf("ab"));
    // Typed answers.
    e[27] = text("ADD");
    e[43] = text("SQR");
    e[50] = text("source|destination").twoBlanks();
    e[57] = text("DIV|division");
    e[59] = text("LIM");
    e[60] = text("overflow");
    e[61] = text("sign");
    e[62] = text("negative");
    e[67] = text("MUL|multiply");
    e[69] = text("most|least").twoBlanks();
    e[70] = text("radians");
    e[72] = text("Endian");
    // Key procedures with a constant, all exact: a DIV that a false NEQ
    // keeps from running leaves Per_Hour at 100; an ADD of 1 true for 100
    // scans; a LIM's low limit of 3 is the lowest value inside it; 160
    // degrees Celsius in Fahrenheit.
    e[39] = procedure("1(One)");
    e[40] = procedure("100");
    e[56] = procedure("100");
    e[63] = procedure("3(three)");
    e[65] = procedure("320");
    e[46] = procedure("EQU|LES|GRT|GEQ|LEQ|NEQ|LIM").twoBlanks();
    // Key procedures computed from V1: two letter sets and a word answer
    // that set no flag, and exact numbers.
    KeyEntry q25 = procedureComputed(
        [](const Values &v) { return v[0] == 5.0f ? QStringLiteral("(a)(b)") : v[0] < 5.0f ? QStringLiteral("(a)(c)") : QStringLiteral("(a)(d)"); },
        kNoFlag);
    q25.kind = EntryKind::LetterSet;
    e[25] = q25.on(Q::Multiple).over({range(3, 7)});
    KeyEntry q26 = procedureComputed(
        [](const Values &v) { return v[0] < 3.0f ? QStringLiteral("(a)(c)") : v[0] > 5.0f ? QStringLiteral("(a)(d)") : QStringLiteral("(a)(b)"); },
        kNoFlag);
    q26.kind = EntryKind::LetterSet;
    e[26] = q26.on(Q::Multiple).over({range(1, 7)});
    e[49] = procedureComputed([](const Values &v) { return whole(v[0]); }).over({range(100, 990)});
    e[54] = procedureComputed([](const Values &v) { return either(v[0] > 5.0f, "yes|Y|true", "no|N|false"); }, kNoFlag)
                .on(Q::Typed).over({range(2, 9)});
    // Computed in the key, held within 1 %.
    e[28] = inKey([](const Values &v) { return whole(v[0] + 6.0f); }).over({range(1, 19)});
    e[30] = inKey([](const Values &v) { return whole(v[1] + v[0]); }).over({range(100, 490), range(100, 490)});
    e[31] = inKey([](const Values &v) { return whole(800.0f - v[0]); }).over({range(100, 700)});
    e[32] = inKey([](const Values &v) { return whole(v[0] - v[1]); }).over({range(550, 990), range(100, 450)});
    e[33] = inKey([](const Values &v) { return whole(v[0] * 20.0f); }).over({range(10, 45)});
    e[37] = inKey([](const Values &v) { return whole(v[0] * 10.0f); }).over({range(10, 99)});
    e[41] = inKey([](const Values &v) { return whole(divided(600.0f, v[0])); }).over({range(1, 6)});
    e[42] = inKey(rootOfThousands).over({range(10, 32)});
    e[44] = inKey([](const Values &v) { return whole(divided((v[0] - 32.0f) * 5.0f, 9.0f)); }).over({range(220, 990)});
    e[45] = inKey([](const Values &v) { return whole(divided(v[0], 8.0f)); }).over({range(800, 8000, 8)});
    e[64] = inKey([](const Values &v) { return numberPattern(divided(v[0] * 100.0f, v[1]), 1); }).over({range(1, 5), range(6, 9)});
    return e;
}

} // namespace

const ChapterKey &chapter13Key()
{
    static const ChapterKey key(13, 75, entries(), {}, KeyProfile{std::array<int, 5>{15, 4, 6, 7, 4}, false, {}});
    return key;
}

} // namespace quiz
