// Chapter 11 (sequencers, drums, masks): the key of its 80 bank questions.
// The letters of the 36 single-choice questions come with the chapter's bank.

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
    // Typed answers, exact.
    for (int b : {28, 57})
        e[b] = exact("64");
    for (int b : {33, 37, 55, 79})
        e[b] = exact("SQL|Load");
    for (int b : {35, 63, 76, 80})
        e[b] = exact("SQO|Output");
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

QList<int> singleChoice()
{
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
            27, 32, 34, 42, 43, 48, 50, 52, 54, 56, 60, 61, 62, 66, 68, 77};
}

} // namespace

const ChapterKey &chapter11Key()
{
    static const ChapterKey key(11, 80, entries(), singleChoice(), KeyProfile{std::array<int, 5>{19, 7, 4, 5, 1}, false, {}});
    return key;
}

} // namespace quiz
