// Chapter 18 (structured text and instruction lists): the key of its 111
// bank questions. The letters of the 72 single-choice questions come with
// the chapter's bank.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // Multiple-choice questions with one right option each.
    e[60] = setOf("d");
    e[77] = setOf("b");
    e[78] = setOf("c");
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
