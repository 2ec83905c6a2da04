// The forms of the course's own words each chapter's typed keys must
// accept: an -ing form, an abbreviation a drawing shows, a number with the
// unit the question names. bankcheck finds the forms each section's page
// writes; this table holds the ones it cannot read off a page (a drawing's
// label, a unit) and the marker's whole path for them.

#include "tests/quiz/keys/refusedanswers.h"

#include "quiz/chapters/keys.h"
#include "quiz/core/marking.h"
#include "quiz/core/variables.h"

#include <gtest/gtest.h>

namespace {

struct Accepted {
    int chapter;
    quiztest::Answer answer;
};

TEST(QuizTypedKeys, AcceptTheCoursesOwnForms)
{
    const Accepted table[] = {
        {5, {82, "forcing"}},                   // section 5-6 names the function "Forcing"
        {5, {82, "force"}},
        {5, {35, "jogging"}},                   // section 5-3's heading
        {5, {35, "inching"}},
        {5, {36, "E-stop"}},                    // the label of section 5-3's drawing
        {5, {36, "emergency stop"}},
        {3, {66, "0.7071 V"}},                  // the question asks for volts
        {3, {66, "0.707 volts"}},
        {3, {66, "0.71"}},
        {1, {69, "99 %"}},                      // a percentage, as the question asks
        {1, {69, "99%"}},
        {1, {69, "99 percent"}},                // as section 1-5 writes it
        {7, {63, "forcing"}},
        {10, {43, "forcing"}},
        {6, {64, "aliases"}},
        {19, {87, "branches"}},
    };
    for (const Accepted &row : table) {
        const quiz::ChapterKey *key = quiz::chapterKey(row.chapter);
        ASSERT_NE(key, nullptr) << "chapter " << row.chapter;
        const quiz::Bank bank = quiztest::chapterBank(row.chapter);
        const quiztest::Answer &a = row.answer;
        quiz::QuestionRecord record;
        record.bank = a.question;
        record.type = bank.type(a.question);
        record.head = quiz::recordHead(record.type);
        record.order = {1, 2, 3, 4, 5};
        const int drawn = int(quiz::parseVarGroups(bank.field(a.question, quiz::field::kVars)).groups.size());
        for (int k = 0; k < drawn; ++k)
            record.values << quiz::valueText(a.values[std::size_t(k)]);
        record.answer = QString::fromUtf8(a.first);
        EXPECT_EQ(quiz::markIt({record}, 1, bank, *key).right, 1)
            << "chapter " << row.chapter << " question " << a.question << " refuses \"" << a.first << "\"";
    }
}

} // namespace
