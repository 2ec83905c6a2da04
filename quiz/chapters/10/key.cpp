// Chapter 10 (program control): the key of its 75 bank questions. The
// letters of its 38 single-choice questions follow the option order of
// quiz/chapters/10/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {1, 6, 11, 16, 26, 45, 60, 71}, letter("(a)"));
    put(e, {2, 7, 12, 17, 27, 50, 61, 72}, letter("(b)"));
    put(e, {3, 8, 13, 18, 28, 52, 65, 73}, letter("(c)"));
    put(e, {4, 9, 14, 19, 29, 54, 66}, letter("(d)"));
    put(e, {5, 10, 15, 20, 33, 56, 70}, letter("(e)"));
    // Multiple choice; 25 has one right option.
    e[22] = setOf("abcde");
    e[23] = setOf("ace");
    e[24] = setOf("acde");
    e[25] = setOf("b");
    put(e, {30, 63, 68}, setOf("abc"));
    put(e, {34, 64}, setOf("ade"));
    put(e, {53, 58}, setOf("ab"));
    e[59] = setOf("abce");
    // Typed answers, normal comparison.
    put(e, {21, 32}, text("MCR"));
    put(e, {31, 44}, text("MCRs"));
    e[35] = text("subroutine|SBR");
    put(e, {36, 40, 48}, text("Jump|JMP|Skip"));
    put(e, {37, 57}, text("JSR"));
    e[38] = text("Jump|JMP");
    put(e, {39, 49}, text("Label|LBL"));
    e[41] = text("Return|RET");
    e[42] = text("subroutines|subs|SBRs");
    put(e, {43, 67}, text("Force"));
    e[51] = text("SBR");
    e[62] = text("unconditional");
    e[69] = text("Program");
    e[74] = text("nested");
    e[75] = text("terminal|warning").twoBlanks();
    // Key procedures, all exact and on two blanks; both blanks of 46 may say MCR.
    e[46] = procedure("MCR", kExactSame).twoBlanks();
    e[47] = procedure("SBR|RET").twoBlanks();
    e[55] = procedure("SBR|Subroutine|LBL|Label").twoBlanks();
    return e;
}

} // namespace

const ChapterKey &chapter10Key()
{
    static const ChapterKey key(10, 75, entries(), {});
    return key;
}

} // namespace quiz
