// Chapter 19 (motion, robots and reasoning): the key of its 94 bank
// questions. The letters of its 56 single-choice questions follow the option
// order of quiz/chapters/19/bank.txt: moving an option there moves its
// letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {2, 20, 32, 33, 45, 47, 50, 68, 78, 92}, letter("(a)"));
    put(e, {9, 18, 22, 23, 25, 28, 29, 62, 63, 64, 65, 67, 73, 80, 94}, letter("(b)"));
    put(e, {3, 7, 13, 15, 24, 26, 36, 40, 51, 53, 54, 60, 69, 83, 86}, letter("(c)"));
    put(e, {10, 17, 48, 58, 61, 70, 74, 75}, letter("(d)"));
    put(e, {1, 27, 31, 41, 42, 59, 72, 84}, letter("(e)"));
    // Typed answers.
    e[4] = text("motion");
    e[5] = text("closed");
    e[6] = text("open");
    e[8] = text("control");
    e[12] = text("horizontal");
    e[14] = text("roll");
    e[16] = text("polar");
    e[19] = text("positioning|positional|position");
    e[21] = text("torque");
    e[30] = text("number|value");
    e[34] = text("touch|stress").twoBlanks();
    e[35] = text("stress");
    e[38] = text("slip");
    e[39] = text("haptic|tactile");
    e[43] = text("spatial|dimensional|dimension|volume|shape");
    e[44] = text("world");
    e[46] = text("program,locations|position|alignment").twoBlanks();
    e[49] = text("fail-safe|failsafe");
    e[52] = text("teach|manual");
    e[55] = text("resistance");
    e[56] = text("strain");
    e[57] = text("tactile|haptic");
    e[66] = text("signatures");
    e[76] = text("inspection");
    e[77] = text("testing|test");
    e[79] = text("air");
    e[81] = text("arc|laser|gas");
    e[82] = text("repeatability|accuracy").twoBlanks();
    e[85] = text("pattern");
    e[87] = text("branch");
    e[88] = text("heuristic|hueristic|huristic");
    e[89] = text("inferences");
    e[90] = text("propositional|predicate").twoBlanks();
    e[91] = text("argument");
    e[93] = text("certainty");
    // Key procedures, exact, the units taken off the answer: the six axes
    // an arm needs, a reading each 0.5 mm at 50 mm a second, 45 of 50
    // placements.
    e[11] = procedure("6(six)");
    e[37] = procedure("100").withUnits("Hz");
    e[71] = procedure("90(ninety)").withUnits("%");
    return e;
}

} // namespace

const ChapterKey &chapter19Key()
{
    static const ChapterKey key(19, 94, entries(), {}, KeyProfile{std::array<int, 5>{10, 15, 15, 8, 8}, true, {}});
    return key;
}

} // namespace quiz
