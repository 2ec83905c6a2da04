#pragma once
// The checks a bank passes before a quiz is built from it: what the exam,
// the marker and the answer keys rely on and never check again at run time.

#include "quiz/core/bank.h"

#include <QList>

#include <functional>

namespace quiz {

// Whether picture `number` has its PNG beside the bank.
using PictureExists = std::function<bool(int number)>;

// Every problem of the bank, in bank order: the loader's problems first,
// then per question. Empty for a sound bank.
QList<BankProblem> lintBank(const BankLoad &load, const PictureExists &pictureExists);

} // namespace quiz
