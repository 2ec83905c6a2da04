// Chapter 1: the key of its 92 bank questions. The letters of its 59
// single-choice questions follow the option order of
// quiz/chapters/01/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {5, 6, 11, 13, 40, 41, 42, 46, 47, 52, 55, 56}, letter("(a)"));
    put(e, {3, 9, 17, 18, 21, 22, 38, 54, 59, 63, 67, 72}, letter("(b)"));
    put(e, {1, 19, 20, 26, 33, 36, 44, 78, 79, 84, 86, 89}, letter("(c)"));
    put(e, {23, 24, 30, 39, 45, 50, 51, 66, 74, 76, 77, 80}, letter("(d)"));
    put(e, {8, 14, 31, 34, 64, 68, 70, 75, 81, 85, 87}, letter("(e)"));
    // Two typed answers.
    e[2] = text("control|relay").twoBlanks();
    e[12] = text("flash|LCD").twoBlanks();
    e[35] = text("tag|map").twoBlanks();
    e[88] = text("machine|process").twoBlanks();
    // One typed answer; the number answers 65 and 69 are words of the normal
    // comparison, 69 taking its percent sign too.
    e[4] = text("axes");
    put(e, {7, 32}, text("data"));
    e[10] = text("browser");
    e[15] = text("internal|relational");
    e[16] = text("XML");
    e[25] = text("USB");
    e[27] = text("scan");
    e[28] = text("field");
    e[29] = text("GUI|interface");
    put(e, {37, 48}, text("tags|identifiers"));
    e[43] = text("domain");
    e[49] = text("UDT");
    e[53] = text("tag");
    e[57] = text("error|failure");
    e[58] = text("watch|dog|watchdog");
    e[60] = text("inherent");
    e[61] = text("tolerable");
    e[62] = text("reduction");
    e[65] = text("four(4)");
    e[69] = text("99|ninety-nine").withUnits("%");
    e[71] = text("StuxNet|Stux");
    e[73] = text("malware|virus|viruses");
    put(e, {82, 83}, text("periodic"));
    e[90] = text("Discovery");
    e[91] = text("trace|tracepoint");
    e[92] = text("break|breakpoint");
    return e;
}

} // namespace

const ChapterKey &chapter01Key()
{
    static const ChapterKey key(1, 92, entries(), {});
    return key;
}

} // namespace quiz
