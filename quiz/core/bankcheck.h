#pragma once
// Proves a chapter's bank against its key: every question's form fits its
// entry, every keyed letter names an option, every entry accepts its own
// first alternative and computes over the corners of its values, and a robot
// that answers from the key scores 100 % on every drawn exam while one that
// answers wrongly scores 0.

#include "quiz/core/bank.h"
#include "quiz/core/key.h"

#include <QList>
#include <QStringList>

namespace quiz {

QList<BankProblem> checkBankAgainstKey(const Bank &bank, const ChapterKey &key, int robotSeeds = 200);

// Every question's course section against the course the viewer plays:
// Hint on a section with no narration would be silent.
QList<BankProblem> checkNarrations(const Bank &bank, const QString &courseFolder);

// Every typed question beside its key, for a reviewer's reading.
QStringList reviewListing(const Bank &bank, const ChapterKey &key);

// How often a student who always picks the longest option of a
// single-choice question picks the keyed one: the keyed option is counted
// when it has more drawn characters than each of the other four. Questions
// with option pictures are left out.
struct KeyedLongest {
    int singleChoice = 0;
    QList<int> questions; // keyed option the longest
    int percent() const { return singleChoice == 0 ? 0 : int((questions.size() * 100 + singleChoice / 2) / singleChoice); }
};
KeyedLongest keyedLongest(const Bank &bank, const ChapterKey &key);
inline constexpr int kMaxKeyedLongestPercent = 30;

// What lets a student score without knowing the section, or leaves a
// question unanswerable when drawn alone: a bank whose keyed options are
// the longest above the allowed share, a two-blank question that gives each
// blank its own role (the marker accepts the pair in either order), and a
// question that leans on another one.
QList<BankProblem> checkQuestionWording(const Bank &bank, const ChapterKey &key);

} // namespace quiz
