// Chapter 11 (sequencers, drums, masks): the key of its 80 bank questions.
// The letters of its 36 single-choice questions follow the option order of
// quiz/chapters/11/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

QString joined(std::initializer_list<QString> parts)
{
    QString text;
    for (const QString &part : parts)
        text += part;
    return text;
}

QMap<int, KeyEntry> entries()
{
    QMap<int, KeyEntry> e;
    // The single-choice letters, as the bank orders each question's options.
    using keybuild::put;
    put(e, {1, 3, 4, 6, 8, 10, 11, 13, 15, 17, 19, 27, 34, 43, 50, 54, 61, 66, 77}, letter("(a)"));
    put(e, {2, 7, 14, 20, 42, 56, 68}, letter("(b)"));
    put(e, {5, 12, 48, 62}, letter("(c)"));
    put(e, {9, 16, 18, 32, 60}, letter("(d)"));
    put(e, {52}, letter("(e)"));
    // Typed answers, normal comparison.
    e[21] = text("sequencer|SQO");
    e[22] = text("drum");
    e[24] = text("sequencer");
    e[25] = text("matrix");
    e[29] = text("mask");
    e[36] = text("data table");
    e[39] = text("Source");
    e[44] = text("Mask");
    e[46] = text("Length");
    e[47] = text("Position");
    e[49] = text("compare");
    e[51] = text("address|Control File");
    e[65] = text("Enable|EN");
    e[67] = text("sequencer");
    e[71] = text("Length");
    e[72] = text("Length");
    e[73] = text("Control");
    e[74] = text("Source");
    e[75] = text("Position");
    e[78] = text("Mask");
    // Two blanks, normal comparison.
    e[23] = text("time|event").twoBlanks();
    e[38] = text("function|data").twoBlanks();
    // Typed answers, exact: 4 words of 16 bits, 16 steps of 4 pegs, 6
    // steps of 5 seconds, 11101011 through the mask 10111111.
    for (int b : {33, 37, 55, 79})
        e[b] = exact("SQL|Load");
    for (int b : {35, 63, 76, 80})
        e[b] = exact("SQO|Output");
    put(e, {28, 57}, exact("64"));
    e[40] = exact("10101011");
    e[64] = exact("30").withUnits("seconds");
    // Two blanks, exact.
    e[26] = exact("1|one|0|zero").twoBlanks();
    e[41] = exact("0(zero)1(one)").twoBlanks();
    e[59] = exact("TON|SQO").twoBlanks();
    e[69] = exact("SQO|control").twoBlanks();
    // Multiple choice.
    e[45] = letterSet("(a)(b)(c)");
    e[53] = letterSet("(a)(b)(c)(d)");
    e[58] = letterSet("(a)(b)(c)(d)(e)");
    e[70] = letterSet("(a)(b)(c)");
    // The bit-mask questions: input AND mask, eight digits in the order the
    // question lays the bits out.
    const QList<VarRange> bits(5, VarRange{0, 1, 1});
    e[30] = procedureComputed([](const Values &v) {
        return joined({"1", valueText(v[2]), valueText(v[0]), "0", valueText(v[3]), valueText(v[1]), "0", valueText(v[4])});
    }).over(bits);
    e[31] = procedureComputed([](const Values &v) {
        return joined({"100", valueText(v[2]), "0", valueText(v[3]), valueText(v[1]), valueText(v[4])});
    }).over(bits);
    return e;
}

} // namespace

const ChapterKey &chapter11Key()
{
    static const ChapterKey key(11, 80, entries(), {}, KeyProfile{std::array<int, 5>{19, 7, 4, 5, 1}, false, {}});
    return key;
}

} // namespace quiz
