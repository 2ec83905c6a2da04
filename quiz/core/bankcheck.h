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

} // namespace quiz
