// Chapter 17 (networked alarms and security): the key of its 99 bank
// questions, and the first-word rule of question 9. The letters of
// its 57 single-choice questions follow the option order of
// quiz/chapters/17/bank.txt: moving an option there moves its letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

namespace quiz {

namespace {

using namespace keybuild;

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {18, 19, 37, 44, 55, 58, 69, 70}, letter("(a)"));
    put(e, {22, 35, 36, 43, 45, 51, 56, 59, 60, 61, 65, 67, 68, 73, 83, 84, 85, 87, 95}, letter("(b)"));
    put(e, {10, 11, 14, 20, 31, 46, 47, 54, 64, 77, 96}, letter("(c)"));
    put(e, {1, 4, 5, 7, 23, 32, 39, 49, 57, 76, 78, 80, 82}, letter("(d)"));
    put(e, {21, 28, 33, 38, 66, 88}, letter("(e)"));
    // Typed answers, normal comparison.
    // The course names an on/off point digital, or binary.
    e[2] = text("data|information");
    e[3] = text("digital|binary");
    e[6] = text("RTU|PLC").twoBlanks();
    e[8] = text("hot");
    e[12] = text("alarm");
    e[15] = text("shelving");
    e[16] = text("suppression");
    e[24] = text("fishbone|fish-bone");
    e[25] = text("cause|effect").twoBlanks();
    e[26] = text("Control");
    e[27] = text("Define");
    e[29] = text("Operational|Operation|Operator");
    e[30] = text("gap");
    e[34] = text("higher|greater");
    e[40] = text("Firewall|Fire-wall");
    e[42] = text("authentication");
    e[48] = text("session");
    e[53] = text("HMI|MMI|interface");
    e[62] = text("master");
    e[63] = text("client");
    e[71] = text("point");
    e[72] = text("index");
    e[74] = text("UDP");
    e[75] = text("event");
    e[79] = text("static");
    e[81] = text("series");
    e[86] = text("server");
    e[89] = text("good");
    e[90] = text("log|logging");
    e[91] = text("point|location");
    e[92] = text("fix");
    e[93] = text("text");
    e[94] = text("engine");
    e[97] = text("condition");
    e[98] = text("filter|filtering");
    e[99] = text("cascading|cascade");
    // "Answer 1" must be the key's first word; "Answer 2" is compared normally.
    e[9] = procedure("hot|cold", kChapterFlag).twoBlanks();
    // Numbers, compared exactly: the words 256 inputs fill, the polls in
    // a minute every 6 seconds, the requests a second of 5 clients asking
    // twice a second each, and the two counts of three.
    e[13] = procedure("16(sixteen)");
    put(e, {17, 50}, procedure("10(ten)"));
    put(e, {41, 52}, procedure("3(three)"));
    return e;
}

// The first-word rule: once, for the position whose key set the flag, the
// answer as prepared must be the key's first word, letter case aside and
// nothing else allowed (no plural, no second word, no number rule).
std::optional<bool> firstWordOnly(const QString &prepared, const QStringList &keyWords, CompareFlags &flags)
{
    if (!flags.chapterFlag)
        return std::nullopt;
    flags.chapterFlag = false;
    return prepared.toUpper() == keyWords.value(0).toUpper();
}

} // namespace

const ChapterKey &chapter17Key()
{
    static const ChapterKey key(17, 99, entries(), {}, KeyProfile{std::array<int, 5>{8, 19, 11, 13, 6}, true, firstWordOnly});
    return key;
}

} // namespace quiz
