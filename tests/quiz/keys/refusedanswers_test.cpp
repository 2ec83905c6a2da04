// The table every chapter's typed questions are held to, proved on the
// fixture bank: it finds an answer the key should refuse but accepts, a row
// on a question that is not typed or with values never drawn, and a typed
// question nobody listed.

#include "tests/quiz/fixturekey.h"
#include "tests/quiz/keys/refusedanswers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

quiz::Bank fixtureBank()
{
    QFile file(QStringLiteral(QUIZ_FIXTURES "/bank07/bank.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    quiz::BankLoad load = quiz::loadBank(file.readAll());
    EXPECT_TRUE(load.ok());
    return load.bank;
}

const QList<quiztest::Answer> kSound{
    {3, "3"},                   // the preset read as tenths
    {4, "on", "on"},            // one state twice
    {5, "490", "", {490}},      // the voltage in, not the divided one
    {6, "16", "", {8}},         // bytes, not bits, of a 16-point card
    {8, "40", "", {0.5, 20}},   // the quotient for the product
    {11, "20"},                 // 10 times 2
};

TEST(QuizRefusedAnswers, TheFixtureTableHoldsAndEachFaultIsNamed)
{
    EXPECT_EQ(quiztest::refusalFaults(fixtureBank(), quiztest::fixtureKey(), kSound), QStringList{});
    struct Case {
        const char *rule;
        QList<quiztest::Answer> extra;
        int leftOut; // a question taken out of the table, or 0
        const char *fault;
    } cases[] = {
        {"an answer the key accepts", {{3, "30"}}, 0, "question 3: the key accepts \"30\", which it must refuse"},
        {"a pair the key accepts in the other order", {{4, "off", "on"}}, 0, "question 4: the key accepts \"off\" / \"on\""},
        {"a computed answer for the values drawn", {{5, "245", "", {490}}}, 0, "question 5: the key accepts \"245\""},
        {"a single-choice question", {{1, "memory"}}, 0, "question 1: \"memory\" is listed, but the question is not a typed one"},
        {"a question the bank does not hold", {{13, "x"}}, 0, "question 13: \"x\" is listed, but the question is not a typed one"},
        {"values the question never draws", {{6, "3", "", {0}}}, 0, "question 6: \"3\" is listed with V1 = 0, which the question never draws (8 to 32)"},
        {"a typed question without a row", {}, 11, "question 11 is typed, but no answer it must refuse is listed"},
    };
    for (const Case &c : cases) {
        QList<quiztest::Answer> table;
        for (const quiztest::Answer &row : kSound) {
            if (row.question != c.leftOut)
                table << row;
        }
        table << c.extra;
        const QStringList faults = quiztest::refusalFaults(fixtureBank(), quiztest::fixtureKey(), table);
        ASSERT_EQ(faults.size(), 1) << c.rule << ":\n" << faults.join(u'\n').toStdString();
        EXPECT_TRUE(faults[0].startsWith(QString::fromUtf8(c.fault))) << c.rule << ": " << faults[0].toStdString();
    }
}

} // namespace
