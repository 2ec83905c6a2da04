// Chapter 3: the key of its 113 bank questions. The letters of its 38
// single-choice questions follow the option order of
// quiz/chapters/03/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"


namespace quiz {

namespace {

using namespace keybuild;

// The seven low bits of the character code of the first character of a
// value's text, from the 64s digit down: "5" (53) is 0110101.
QString characterCodeBits(float value)
{
    const int code = valueText(value).at(0).unicode();
    QString bits;
    for (int bit = 6; bit >= 0; --bit)
        bits += (code >> bit) & 1 ? u'1' : u'0';
    return bits;
}

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {7, 9, 14, 18, 106, 107, 110, 112}, letter("(a)"));
    put(e, {5, 11, 12, 21, 22, 27, 30, 109}, letter("(b)"));
    put(e, {2, 4, 8, 23, 26, 29, 111, 113}, letter("(c)"));
    put(e, {6, 15, 19, 24, 25, 28, 104}, letter("(d)"));
    put(e, {1, 3, 10, 13, 16, 17, 20}, letter("(e)"));
    // Two typed answers.
    e[38] = text("on|off|true|false|1|0").twoBlanks();
    e[43] = text("voltage|time").twoBlanks();
    e[50] = text("input|output").twoBlanks();
    e[53] = text("snubber|MOV|varistor").twoBlanks();
    e[54] = text("power transistor").twoBlanks();
    e[69] = text("temperature|voltage").twoBlanks();
    e[72] = text("temperature|resistance").twoBlanks();
    e[73] = text("force|area").twoBlanks();
    e[83] = text("voltage|light").twoBlanks();
    e[88] = text("DC|AC").twoBlanks();
    e[91] = text("positive|negative").twoBlanks();
    e[98] = text("incremental|absolute").twoBlanks();
    // One typed answer.
    e[31] = text("intelligent");
    e[32] = text("modules|cards");
    e[33] = text("flexible|fixed|rigid|adaptable");
    e[34] = text("address");
    e[36] = text("flexible");
    e[37] = text("discrete|digital");
    e[40] = text("bits");
    e[44] = text("threshold");
    e[45] = text("isolation");
    e[47] = text("opto-coupler|optocoupler");
    e[49] = text("shielded");
    e[55] = text("DC");
    e[57] = text("registers");
    e[58] = text("BCD");
    e[59] = text("multiplexing");
    e[60] = text("binary");
    e[64] = text("peak|maximum");
    e[67] = text("transducer");
    e[70] = text("linear");
    e[74] = text("pressure");
    e[75] = text("buffer");
    e[76] = text("increase|rise|up");
    e[77] = text("decrease|drop|fall|down");
    e[78] = text("differential|LVDT");
    e[79] = text("load cell");
    e[80] = text("venturi");
    e[81] = text("P1");
    e[84] = text("armature|field|rotor|stator");
    e[85] = text("torque");
    e[87] = text("frequency");
    e[89] = text("DAC");
    e[90] = text("resolution");
    e[93] = text("ASCII");
    e[95] = text("motion control");
    e[96] = text("human");
    e[97] = text("encoder");
    e[99] = text("tachometer");
    e[100] = text("quadrature");
    e[101] = text("encoder|power|electricity");
    e[102] = text("absolute");
    // RMS = peak x 0.7071 for a peak of 1 V, held within 1 %.
    e[66] = number("0.7071").withUnits("V");
    // Multiple choice.
    e[35] = setOf("abcde");
    put(e, {39, 41, 42, 51, 61, 68, 86, 94, 103}, setOf("abc"));
    put(e, {52, 56, 65, 71}, setOf("abcd"));
    put(e, {63, 82}, setOf("ab"));
    // Key procedures.
    e[46] = procedureComputed([](const Values &v) { return either(v[0] <= 25.0f, "Yes|Y", "No|N"); }, kNoFlag)
                .over({range(25, 100, 25)});
    e[48] = procedure("5(five)");
    e[62] = procedure("16(sixteen)");
    e[92] = procedureComputed([](const Values &v) { return characterCodeBits(v[0]); }).on(Q::Typed).over({range(0, 9, 1)});
    e[105] = procedure("4(four)");
    e[108] = procedure("1(one)20(twenty)").twoBlanks();
    return e;
}

} // namespace

const ChapterKey &chapter03Key()
{
    static const ChapterKey key(3, 113, entries(), {});
    return key;
}

} // namespace quiz
