// Chapter 12 (data moves, shifts and stacks): the key of its 78 bank
// questions. The letters of its 37 single-choice questions follow the option
// order of quiz/chapters/12/bank.txt: moving an option there moves its
// letter here.

#include "quiz/chapters/keybuild.h"
#include "quiz/chapters/keys.h"

#include <cmath>

namespace quiz {

namespace {

using namespace keybuild;

// The key of a move's name, compared exactly: the answer loses its blanks,
// so "array to word" and "Array-to-Word move" are written here without
// them. The normal comparison would take any one word of the name, and so
// the reversed name too.
KeyEntry moveKey(const char *hyphened)
{
    const QString name = QString::fromLatin1(hyphened);
    QString joined = name;
    joined.remove(u'-');
    const QString alternatives = QStringList{name, joined, name + QStringLiteral("move"), joined + QStringLiteral("move")}.join(u'|');
    return exact(alternatives.toUtf8().constData());
}

// The value unload number n (1 to 4) takes out of the FIFO loaded with 14,
// 29, 41 and 56 in that order: the oldest first.
QString fifoUnload(float n)
{
    static const char *const loaded[] = {"14", "29", "41", "56"};
    const int k = int(n) - 1;
    if (k < 0 || k > 3)
        throw KeyComputeError{};
    return QString::fromLatin1(loaded[k]);
}

Entries entries()
{
    Entries e;
    // The single-choice letters, as the bank orders each question's options.
    put(e, {1, 4, 7, 10, 13, 16, 19, 32, 50, 61, 71, 78}, letter("(a)"));
    put(e, {2, 5, 8, 11, 14, 44, 56, 67}, letter("(b)"));
    put(e, {3, 6, 9, 12, 48, 57, 73}, letter("(c)"));
    put(e, {15, 17, 49, 62, 74}, letter("(d)"));
    put(e, {18, 20, 51, 68, 75}, letter("(e)"));
    // Multiple choice.
    put(e, {55, 76}, setOf("abcd"));
    put(e, {63, 64, 69, 70, 77}, setOf("ab"));
    // Typed answers.
    e[21] = text("block");
    put(e, {22, 26}, text("most"));
    e[31] = text("radian");
    e[33] = text("MOV");
    e[34] = text("MVM");
    e[37] = moveKey("Array-to-Word");
    e[38] = moveKey("Word-to-Array");
    e[40] = moveKey("Array-to-Array");
    e[41] = text("Array");
    e[42] = text("FIFO|LIFO").twoBlanks();
    e[43] = text("Block");
    e[45] = text("left|right").twoBlanks();
    e[52] = text("least");
    e[53] = text("Length");
    e[54] = text("register");
    // The exact comparison takes the answer without its blanks: "BCD code"
    // and "binary coded decimal" are accepted, "Gray code" and "binary" are not.
    e[58] = exact("BCD|BCDcode|BCDcoded|binarycodeddecimal|binary-codeddecimal");
    e[66] = text("bits");
    // Key procedures with a constant, all exact.
    put(e, {23, 29}, procedure("1(one)"));
    e[24] = procedure("16");
    e[27] = procedure("32767");
    e[30] = procedure("0(zero)");
    e[36] = procedure("12|48").twoBlanks();
    e[39] = procedure("50|33").twoBlanks();
    e[46] = procedure("BSL|BSR").twoBlanks();
    e[47] = procedure("BSL");
    e[65] = procedure("BSL|Left");
    e[72] = procedure("FFL|FFU").twoBlanks();
    // Key procedures computed from V1, exact.
    e[25] = procedureComputed([](const Values &v) { return whole(std::exp2(double(v[0])) - 1.0); }).on(Q::Typed).over({range(4, 16, 1)});
    e[28] = procedureComputed([](const Values &v) { return whole(std::pow(10.0, double(v[0])) - 1.0); }).on(Q::Typed).over({range(1, 4, 1)});
    e[35] = procedureComputed([](const Values &v) { return whole(v[0]); }).on(Q::Typed).over({range(4, 40, 1)});
    e[59] = procedureComputed([](const Values &v) { return whole(v[0] + 5.0f); }).over({range(10, 99)});
    e[60] = procedureComputed([](const Values &v) { return fifoUnload(v[0]); }).over({range(1, 4, 1)});
    return e;
}

} // namespace

const ChapterKey &chapter12Key()
{
    static const ChapterKey key(12, 78, entries(), {}, KeyProfile{std::array<int, 5>{12, 8, 7, 5, 5}, false, {}});
    return key;
}

} // namespace quiz
