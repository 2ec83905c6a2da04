// Chapter 7: the key of its 92 bank questions. The letters of the 59
// single-choice questions follow the option order of
// quiz/chapters/07/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {5, 9, 10, 13, 14, 16, 18, 25, 66, 67, 72, 87}, letter("(a)"));
    put(e, {1, 4, 19, 21, 28, 46, 50, 54, 60, 62, 86, 92}, letter("(b)"));
    put(e, {3, 6, 29, 44, 53, 55, 56, 58, 64, 73, 81, 84}, letter("(c)"));
    put(e, {2, 7, 12, 20, 22, 23, 26, 30, 33, 51, 69, 91}, letter("(d)"));
    put(e, {8, 11, 15, 17, 24, 27, 57, 65, 71, 75, 80}, letter("(e)"));
    // Multiple choice.
    e[42] = setOf("abcd");
    e[78] = setOf("ab");
    // Typed answers.
    e[31] = text("relay|transfer|communications").twoBlanks();
    e[32] = text("continuity");
    e[34] = text("contacts|coils").twoBlanks();
    e[35] = text("addresses|address");
    e[36] = text("branches|branch");
    e[37] = text("normal|resting|shelf");
    e[38] = text("state");
    put(e, {39, 43, 76}, text("open"));
    e[40] = text("series");
    e[41] = text("parallel");
    e[45] = text("ON|address").twoBlanks();
    e[47] = text("inputs");
    e[48] = text("outputs");
    e[49] = text("closed");
    e[52] = text("latch|latching|retentive|latched");
    e[63] = text("Force");
    e[68] = text("channels");
    e[70] = text("input|output").twoBlanks();
    e[74] = text("download");
    e[79] = text("Ladder|Logic").twoBlanks();
    e[82] = text("transitional|one-shot|pulse|oneshot");
    e[83] = text("scan");
    e[85] = text("bounce");
    // Key procedures, all exact: a scan of 50 a second, five one-scan
    // pulses of 2 ms, the first and last of 16 points, scans of 600 ms in a
    // minute, a bounce of 60 ms over scans of 6 ms.
    e[59] = procedure("20");
    e[61] = procedure("10(ten)");
    e[77] = procedure("1(one)");
    e[88] = procedure("0|15").twoBlanks();
    e[89] = procedure("100");
    e[90] = procedure("10(ten)");
    return e;
}

} // namespace

const ChapterKey &chapter07Key()
{
    static const ChapterKey key(7, 92, entries(), {});
    return key;
}

} // namespace quiz
