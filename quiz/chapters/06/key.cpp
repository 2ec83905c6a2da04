// Chapter 6: the key of its 101 bank questions. The letters of the 70
// single-choice questions follow the option order of
// quiz/chapters/06/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {2, 6, 10, 11, 14, 24, 31, 37, 42, 48, 58, 83, 89, 94}, letter("(a)"));
    put(e, {3, 8, 20, 22, 40, 54, 57, 61, 67, 68, 72, 78, 79, 95}, letter("(b)"));
    put(e, {12, 23, 25, 26, 30, 45, 50, 52, 60, 62, 80, 82, 91, 98}, letter("(c)"));
    put(e, {7, 9, 15, 18, 27, 29, 33, 39, 41, 43, 53, 70, 84, 90}, letter("(d)"));
    put(e, {4, 5, 17, 19, 28, 35, 46, 47, 55, 56, 59, 71, 74, 92}, letter("(e)"));
    // One typed answer each, normal comparison.
    e[1] = text("tag");
    e[13] = text("controller");
    put(e, {16, 44}, text("scope"));
    e[21] = text("tag|member");
    // A DINT list of 501, its index from 0; 0 to 31; 25 DINTs of 4 bytes.
    e[32] = text("500");
    e[36] = text("32");
    e[38] = text("100");
    e[49] = text("channels");
    e[51] = text("channel");
    put(e, {63, 97}, text("base"));
    put(e, {64, 65}, text("alias"));
    e[66] = text("list");
    e[69] = text("For");
    // Binary 10000, the SINT 0000 1000, 16#20, bits 0 to 31.
    e[73] = text("16(sixteen)");
    e[75] = text("8(eight)");
    put(e, {76, 77}, text("32(thirty-two)"));
    e[81] = text("namespace|name space");
    e[85] = text("produced");
    e[86] = text("heartbeat|heart beat|HB");
    e[87] = text("less");
    e[88] = text("unscheduled|unsched");
    // What a task of 18 ms in each 20 ms leaves.
    e[93] = text("10(ten)");
    e[96] = text("third|3rd");
    e[99] = text("owner");
    e[100] = text("nested|nest");
    e[101] = text("source");
    // The one key procedure.
    e[34] = procedure("4(four)");
    return e;
}

} // namespace

const ChapterKey &chapter06Key()
{
    static const ChapterKey key(6, 101, entries(), {});
    return key;
}

} // namespace quiz
