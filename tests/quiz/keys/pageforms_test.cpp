// The forms of the course's own words each chapter's typed keys must
// accept: the form the question asks for, an abbreviation a drawing shows,
// a number with the unit the question names. bankcheck finds the forms each
// section's page writes; this table holds the ones it cannot read off a
// page (a drawing's label, a unit) and the marker's whole path for them.
// Another ending of a key's word is not among them: the question asks for
// the key's own form instead (QuizTypedKeys.AskForTheKeysOwnForm).

#include "tests/quiz/keys/refusedanswers.h"

#include "quiz/chapters/keys.h"
#include "quiz/core/bankcheck.h"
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
        {5, {82, "force"}},                     // the verb the question asks for
        {5, {35, "jog"}},
        {5, {35, "inch"}},
        {5, {36, "E-stop"}},                    // the label of section 5-3's drawing
        {5, {36, "emergency stop"}},
        {3, {66, "0.7071 V"}},                  // the question asks for volts
        {3, {66, "0.707 volts"}},
        {3, {66, "0.71"}},
        {1, {69, "99 %"}},                      // a percentage, as the question asks
        {1, {69, "99%"}},
        {1, {69, "99 percent"}},                // as section 1-5 writes it
        {7, {63, "force"}},
        {10, {43, "force"}},
        {6, {64, "alias"}},
        {19, {87, "branch"}},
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

// Where a section's page writes a key's word in another ending than the
// marker takes ("addresses", "forcing"), the question asks for the key's
// own form by name, and the marker takes that form and refuses the page's.
TEST(QuizTypedKeys, AskForTheKeysOwnForm)
{
    const QString courseSource = QStringLiteral(QUIZ_CHAPTERS "/../../viewer/course");
    int asked = 0;
    for (int chapter = 1; chapter <= 19; ++chapter) {
        const quiz::ChapterKey *key = quiz::chapterKey(chapter);
        ASSERT_NE(key, nullptr) << "chapter " << chapter;
        const quiz::Bank bank = quiztest::chapterBank(chapter);
        const quiz::TypedKeyForms forms = quiz::typedKeyForms(bank, *key, courseSource);
        for (const quiz::TypedKeyForm &form : forms.keys) {
            EXPECT_TRUE(form.unnamed.isEmpty()) << "chapter " << chapter << " question " << form.question << " lets \""
                                                << form.unnamed.join(QStringLiteral("\", \"")).toStdString() << "\" stand";
            asked += int(!form.refused.isEmpty());
        }
    }
    EXPECT_GE(asked, 40); // the questions reworded to ask for the key's form
    const struct {
        int chapter;
        int question;
        const char *keyForm;
        const char *pageForm;
    } asking[] = {
        {2, 49, "address", "addresses"}, {5, 82, "force", "forcing"}, {5, 35, "jog", "jogging"},
        {6, 65, "alias", "aliases"},     {15, 41, "switch", "switches"}, {19, 87, "branch", "branches"},
    };
    for (const auto &row : asking) {
        const quiz::ChapterKey *key = quiz::chapterKey(row.chapter);
        const quiz::Bank bank = quiztest::chapterBank(row.chapter);
        for (const auto &[typed, right] : {std::pair{row.keyForm, 1}, std::pair{row.pageForm, 0}}) {
            quiz::QuestionRecord record;
            record.bank = row.question;
            record.type = bank.type(row.question);
            record.head = quiz::recordHead(record.type);
            record.answer = QString::fromUtf8(typed);
            EXPECT_EQ(quiz::markIt({record}, 1, bank, *key).right, right)
                << "chapter " << row.chapter << " question " << row.question << " answered \"" << typed << "\"";
        }
    }
}

} // namespace
