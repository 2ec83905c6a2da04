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
    e[31] = text("relay|transfer").twoBlanks();
    e[32] = text("continuity");
    e[34] = text("contacts|coils").twoBlanks();
    e[35] = text("addresses|address");
    e[36] = text("branches|branch");
    e[37] = text("normal|resting|rest");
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
    e[82] = text("transitional|oneshot|shot|ONS");
    e[83] = text("scan");
    e[85] = text("bounce");
    // Key procedures, all exact.
    e[59] = procedure("25");
    e[77] = procedure("1(one)");
    e[88] = procedure("0|7").twoBlanks();
    // Key procedures computed from the values the question drew, exact.
    e[61] = procedureComputed([](const Values &v) { return whole(v[0] * v[1]); }).on(Q::Typed).over({range(2, 20, 1), range(2, 9, 1)});
    e[89] = procedureComputed([](const Values &v) { return whole(divided(60000.0f, v[0])); }).on(Q::Typed).over({range(2, 6, 1)});
    e[90] = procedureComputed([](const Values &v) { return whole(divided(v[0], v[1])); })
                .on(Q::Typed)
                .over({range(60, 180, 60), range(2, 6, 1)});
    return e;
}

} // namespace

const ChapterKey &chapter07Key()
{
    static const ChapterKey key(7, 92, entries(), {});
    return key;
}

} // namespace quiz
