#pragma once
// A bank shaped like a chapter's key: every question carries the type mark,
// units and variable ranges its key entry stands on, and choice questions
// five options. The chapters' own banks come later; this one lets the
// marking engine and the checker run every key now.

#include "quiz/core/bank.h"
#include "quiz/core/key.h"

#include <QByteArray>

namespace quiztest {

inline QByteArray bankShapedLike(const quiz::ChapterKey &key)
{
    using quiz::QuestionType;
    QByteArray text = QStringLiteral("chapter %1\n").arg(key.chapter(), 2, 10, QLatin1Char('0')).toUtf8();
    for (int b = 1; b <= key.size(); ++b) {
        const QuestionType type = key.questionType(b);
        const quiz::KeyEntry entry = key.entries().value(b);
        QString markers;
        for (int k = 1; k <= entry.ranges.size(); ++k)
            markers += QStringLiteral(" #%1").arg(k);
        static const char *marks[] = {"", "}", "|", "$", "#"};
        text += QStringLiteral("question %1\ntext %2Question %1 of the key's shape%3\n")
                    .arg(b)
                    .arg(QString::fromLatin1(marks[int(type)]), markers)
                    .toUtf8();
        if (quiz::isChoice(type)) {
            for (char option : {'a', 'b', 'c', 'd', 'e'})
                text += QStringLiteral("%1 option %1\n").arg(QChar::fromLatin1(option)).toUtf8();
        }
        if (!entry.units.isEmpty())
            text += "units " + entry.units.toUtf8() + "\n";
        if (!entry.ranges.isEmpty()) {
            text += "vars ";
            for (const quiz::VarRange &r : entry.ranges)
                text += QStringLiteral(",%1,%2,%3,0").arg(r.min).arg(r.max).arg(r.step > 0 ? r.step : 1).toUtf8();
            text += "\n";
        }
        text += QStringLiteral("section %1-1\n").arg(key.chapter()).toUtf8();
    }
    return text;
}

// The key with every single-choice letter written as the given one.
inline quiz::ChapterKey withLetters(const quiz::ChapterKey &key, const char *letterText = "(a)")
{
    QMap<int, quiz::KeyEntry> entries = key.entries();
    for (int b : key.singleChoice())
        entries[b] = quiz::letter(letterText);
    quiz::KeyProfile profile = key.profile();
    profile.letterCounts.reset();
    return quiz::ChapterKey(key.chapter(), key.size(), entries, key.singleChoice(), profile);
}

} // namespace quiztest
