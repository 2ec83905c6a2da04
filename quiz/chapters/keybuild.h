#pragma once
// Shorthands the chapters' keys are written with.

#include "quiz/core/key.h"

#include <initializer_list>

namespace quiz::keybuild {

using Entries = QMap<int, KeyEntry>;
using Q = QuestionType;

// One entry for several questions that share it.
inline void put(Entries &entries, std::initializer_list<int> questions, const KeyEntry &entry)
{
    for (int b : questions)
        entries[b] = entry;
}

// A letter set from its bare letters: "abc" stands for "(a)(b)(c)".
inline KeyEntry setOf(const char *letters)
{
    QString text;
    for (const char *c = letters; *c; ++c)
        text += QStringLiteral("(%1)").arg(QChar::fromLatin1(*c));
    return letterSet(text.toLatin1().constData());
}

// The pattern "###0" (any number of "#").
inline QString whole(double value) { return numberPattern(value, 0); }

// A range a key is proved over; a step of 0 where the chapter fixes none.
constexpr VarRange range(double min, double max, double step = 0) { return {min, max, step}; }

// The word a BCD setting or display holds, read as a plain binary number:
// each decimal digit stands in its own four bits, so 1234 is 16#1234, 4660.
inline double bcdAsBinary(float value)
{
    int number = int(value + 0.5f);
    double word = 0;
    for (double weight = 1; number > 0; weight *= 16, number /= 10)
        word += (number % 10) * weight;
    return word;
}

// The two answers of a key that chooses between two word lists.
inline QString either(bool first, const char *whenTrue, const char *otherwise)
{
    return QString::fromLatin1(first ? whenTrue : otherwise);
}

} // namespace quiz::keybuild
