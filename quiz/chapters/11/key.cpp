// Chapter 11 (sequencers, drums, masks): the key of its 80 bank questions.
// The letters of its 36 single-choice questions follow the option order of
// quiz/chapters/11/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

#include <cmath>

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
    using keybuild::range;
    using keybuild::whole;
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
    e[46] = text("Length");
    e[47] = text("Position");
    e[49] = text("compare");
    e[51] = text("address");
    e[65] = text("Enable|EN");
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
    for (int b : {33, 37, 55})
        e[b] = exact("SQL|Load");
    for (int b : {35, 63, 76, 80})
        e[b] = exact("SQO|Output");
    e[40] = exact("01001010");
    // Products of the values the question drew, exact.
    e[28] = procedureComputed([](const Values &v) { return whole(v[0] * 16.0f); }).on(QuestionType::Typed).over({range(2, 12, 1)});
    e[57] = procedureComputed([](const Values &v) { return whole(v[0] * v[1]); })
                .on(QuestionType::Typed)
                .over({range(8, 24, 1), range(3, 8, 1)});
    e[64] = procedureComputed([](const Values &v) { return whole(v[0] * v[1]); })
                .on(QuestionType::Typed)
                .over({range(3, 12, 1), range(2, 9, 1)})
                .withUnits("seconds");
    // A mask of ones in bits 0 to n: 2 to the power n + 1, less one.
    e[44] = procedureComputed([](const Values &v) { return whole(std::pow(2.0, double(v[0]) + 1.0) - 1.0); })
                .on(QuestionType::Typed)
                .over({range(2, 10, 1)});
    // The word of the file at the position a stopped machine shows.
    e[67] = procedureComputed([](const Values &v) { return whole(v[0] < 1.5f ? 5 : v[0] < 2.5f ? 10 : 12); })
                .on(QuestionType::Typed)
                .over({range(1, 3, 1)});
    // The next step, back to 1 after the last.
    e[79] = procedureComputed([](const Values &v) { return whole(v[0] > 3.5f ? 1 : v[0] + 1.0f); })
                .on(QuestionType::Typed)
                .over({range(0, 4, 1)});
    // Two blanks, exact.
    e[26] = exact("1|0").twoBlanks();
    e[41] = exact("0|1").twoBlanks();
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
