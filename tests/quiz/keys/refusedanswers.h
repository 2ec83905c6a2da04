#pragma once
// The answers a chapter's typed questions must refuse: the neighbouring
// wrong idea, the classic slip, the off-by-one. Each chapter keeps its table
// in refusedNN_test.cpp; every typed question of the chapter's bank (one or
// two blanks, or a variable question) needs a row, so a typed key is never
// proved only by the answer it keeps.

#include "quiz/core/bank.h"
#include "quiz/core/key.h"

#include <QList>
#include <QStringList>

namespace quiztest {

struct Answer {
    int question;
    const char *first;         // the answer; Answer 1 of a two-blank question
    const char *second = "";   // Answer 2 of a two-blank question
    quiz::Values values = {};  // V1 to V5 as the student drew them
};

// Chapter NN's bank as the quiz program holds it (quiz/chapters/NN/bank.txt).
quiz::Bank chapterBank(int chapter);

// What is wrong with a chapter's table: an answer its key accepts, a row
// on a question that is not typed or with values its question never draws,
// and a typed question without a row.
QStringList refusalFaults(const quiz::Bank &bank, const quiz::ChapterKey &key, const QList<Answer> &refused);

// The chapter's own table against its own bank and key.
void expectRefused(int chapter, const QList<Answer> &refused);

} // namespace quiztest
