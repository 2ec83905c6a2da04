// Chapter 7: the key of its 92 bank questions. The letters of the 59
// single-choice questions come with the chapter's bank.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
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
    // Key procedures, all exact.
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
