// Chapter 18 (structured text and instruction lists): the key of its 111
// bank questions. The letters of its 72 single-choice questions follow the
// option order of quiz/chapters/18/bank.txt: moving an option there moves
// its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

#include <algorithm>
#include <cmath>

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {1, 4, 13, 18, 23, 27, 29, 34, 53, 70, 82}, letter("(a)"));
    put(e, {11, 28, 42, 49, 51, 56, 58, 72, 80, 88, 89, 92, 109, 110}, letter("(b)"));
    put(e, {8, 14, 20, 24, 30, 31, 32, 33, 36, 44, 59, 64, 65, 79, 91, 97, 99}, letter("(c)"));
    put(e, {5, 6, 12, 16, 19, 21, 25, 26, 55, 63, 69, 74, 76, 83, 86, 90, 100, 108}, letter("(d)"));
    put(e, {7, 22, 38, 41, 50, 67, 68, 71, 93, 94, 95, 96}, letter("(e)"));
    // Multiple-choice questions with one right option each.
    e[60] = setOf("d");
    e[77] = setOf("b");
    e[78] = setOf("c");
    // The exact comparison takes a name without its blanks and as a whole:
    // "structured text" is right, "text" alone or "function block", the
    // unit a diagram is built of, is not.
    e[2] = exact("ST|IL|structuredtext|instructionlist");
    e[3] = text("common|programming").twoBlanks();
    e[9] = exact("post-scan|postscan");
    e[10] = text("low|off|0|False");
    e[15] = text("WAIT");
    e[17] = text("step");
    e[35] = text("head|data").twoBlanks();
    e[37] = exact("FBD|functionblockdiagram|function-blockdiagram");
    e[39] = text("event");
    e[40] = text("data");
    e[43] = text("input|actuator").twoBlanks();
    // The two kinds of connection, not the sides they stand on.
    e[45] = text("output|input").twoBlanks();
    e[46] = text("associated");
    e[47] = text("explicit");
    e[48] = text("implicit");
    e[52] = exact("ST|structuredtext|FBD|functionblockdiagram|function-blockdiagram").twoBlanks();
    e[54] = exact("semicolons|semi-colons|semicolon|semi-colon");
    e[57] = text("letter");
    e[61] = text("operand");
    // Whole names: one word of a name would let one kind be given twice.
    e[62] = exact("single-line|singleline|multi-line|multiline").twoBlanks();
    e[81] = text("True|False").twoBlanks();
    e[84] = text("statement");
    e[85] = text("assembler");
    e[87] = text("operation|opcode|op");
    e[98] = text("variables");
    e[101] = text("action");
    e[102] = text("token");
    e[103] = text("call|calling");
    e[104] = text("syntax");
    e[105] = text("literal");
    e[106] = exact("underscore|under-score|_");
    e[111] = text("compiler");
    // Key procedures, exact: 11 MOD 4 and 10 - 2 * 3.
    e[73] = procedure("3|4").twoBlanks();
    // Computed from the values the question drew, exact: an IL list's
    // current result, the passes of a FOR loop that steps by 2, and the
    // milliseconds a step's timer has counted.
    e[66] = procedureComputed([](const Values &v) { return whole((v[0] + v[1]) * 2.0f); }).on(Q::Typed).over({range(2, 20, 1), range(1, 9, 1)});
    e[75] = procedureComputed([](const Values &v) { return whole(std::floor((double(v[0]) - 1.0) / 2.0) + 1.0); })
                .on(Q::Typed)
                .over({range(5, 15, 1)});
    // The ACC counts the step's time and stops at the preset of 60000.
    e[107] = procedureComputed([](const Values &v) { return whole(std::min(v[0] * 1000.0f, 60000.0f)); }).on(Q::Typed).over({range(5, 150, 5)});
    return e;
}

} // namespace

const ChapterKey &chapter18Key()
{
    static const ChapterKey key(18, 111, entries(), {}, KeyProfile{std::array<int, 5>{11, 14, 17, 18, 12}, true, {}});
    return key;
}

} // namespace quiz
