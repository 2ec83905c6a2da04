// Chapter 18 (structured text and instruction lists): the key of its 111
// bank questions. The letters of its 72 single-choice questions follow the
// option order of quiz/chapters/18/bank.txt: moving an option there moves
// its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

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
    // Typed answers, normal comparison.
    e[2] = text("ST|structured text|IL|instruction list");
    e[3] = text("common|programming").twoBlanks();
    e[9] = text("post-scan|postscan");
    e[10] = text("low|off|0|False");
    e[15] = text("WAIT");
    e[17] = text("step");
    e[35] = text("head|data").twoBlanks();
    e[37] = text("FBD|Function-Block");
    e[39] = text("event");
    e[40] = text("data");
    e[43] = text("input|actuator").twoBlanks();
    e[45] = text("output|right|input|left").twoBlanks();
    e[46] = text("associated");
    e[47] = text("explicit");
    e[48] = text("implicit");
    e[52] = text("ST|structured text|FBD|function block diagram").twoBlanks();
    e[54] = text("semicolons|semi-colons");
    e[57] = text("letter");
    e[61] = text("operand");
    e[62] = text("single-line|multi-line").twoBlanks();
    e[66] = text("operands|arguments");
    e[73] = text("true|false").twoBlanks();
    e[75] = text("conditional|if|then");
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
    e[106] = text("underscore|under-score");
    e[107] = text("condition|conditional");
    e[111] = text("compiler");
    return e;
}

} // namespace

const ChapterKey &chapter18Key()
{
    static const ChapterKey key(18, 111, entries(), {}, KeyProfile{std::array<int, 5>{11, 14, 17, 18, 12}, true, {}});
    return key;
}

} // namespace quiz
