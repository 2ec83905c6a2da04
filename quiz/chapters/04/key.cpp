// Chapter 4: the key of its 89 bank questions. The letters of its 58
// single-choice questions follow the option order of
// quiz/chapters/04/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

#include <cmath>

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {7, 12, 13, 15, 42, 45, 62, 65, 72, 87, 88, 89}, letter("(a)"));
    put(e, {5, 9, 10, 20, 28, 59, 61, 69, 70, 73, 75, 76}, letter("(b)"));
    put(e, {1, 11, 17, 19, 27, 31, 46, 56, 58, 60, 67, 82}, letter("(c)"));
    put(e, {18, 30, 43, 52, 53, 55, 64, 74, 80, 81, 86}, letter("(d)"));
    put(e, {2, 3, 4, 6, 8, 14, 16, 47, 54, 57, 63}, letter("(e)"));
    // Two typed answers.
    e[37] = text("bits|second|sec").twoBlanks();
    e[39] = text("LEDs|LCDs").twoBlanks();
    e[44] = text("CPU|I/O").twoBlanks();
    // One typed answer.
    put(e, {22, 77}, text("peripheral"));
    put(e, {24, 50}, text("Windows"));
    e[25] = text("terminal");
    e[29] = text("documentation");
    e[32] = text("downloading|download|down");
    e[33] = text("host");
    e[34] = text("distributed");
    e[35] = text("serial");
    e[36] = text("baud");
    e[38] = text("Ethernet");
    put(e, {40, 79}, text("BCD coded"));
    e[41] = text("thumbwheel|thumb-wheel");
    e[49] = text("data");
    e[51] = text("PanelScope|Panel-Scope");
    // The package whose instruction set the simulator's Help menu offers.
    e[66] = text("REZuzer|REZuzer 5000");
    e[71] = text("Varnholt");
    // Multiple choice; 48 has one right option, so ticking it alone is right.
    e[48] = letter("(b)").on(Q::Multiple);
    put(e, {21, 68, 84}, setOf("abc"));
    e[26] = setOf("abcd");
    e[78] = setOf("ab");
    // Key procedures.
    e[23] = procedure("50(fifty)");
    e[83] = procedure("10(ten)");
    // The largest number V1 decimal dials can set, in double precision,
    // held within 1 %.
    e[85] = inKey([](const Values &v) { return whole(std::pow(10.0, double(v[0])) - 1.0); }).over({range(2, 6, 1)});
    return e;
}

} // namespace

const ChapterKey &chapter04Key()
{
    static const ChapterKey key(4, 89, entries(), {});
    return key;
}

} // namespace quiz
