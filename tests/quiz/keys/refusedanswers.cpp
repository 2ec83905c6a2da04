#include "tests/quiz/keys/refusedanswers.h"

#include "quiz/chapters/keys.h"
#include "quiz/core/marking.h"
#include "quiz/core/variables.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace quiztest {

quiz::Bank chapterBank(int chapter)
{
    QFile file(QStringLiteral(QUIZ_CHAPTERS "/%1/bank.txt").arg(chapter, 2, 10, QLatin1Char('0')));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    quiz::BankLoad load = quiz::loadBank(file.readAll());
    EXPECT_TRUE(load.ok()) << file.fileName().toStdString();
    return load.bank;
}

QStringList refusalFaults(const quiz::Bank &bank, const quiz::ChapterKey &key, const QList<Answer> &refused)
{
    QStringList faults;
    QSet<int> listed;
    for (const Answer &row : refused) {
        const int b = row.question;
        const QString said = row.second[0] ? QStringLiteral("\"%1\" / \"%2\"").arg(QString::fromUtf8(row.first), QString::fromUtf8(row.second))
                                           : QStringLiteral("\"%1\"").arg(QString::fromUtf8(row.first));
        if (b < 1 || b > bank.size() || quiz::isChoice(bank.type(b))) {
            faults << QStringLiteral("question %1: %2 is listed, but the question is not a typed one").arg(b).arg(said);
            continue;
        }
        listed.insert(b);
        quiz::QuestionRecord record;
        record.bank = b;
        record.type = bank.type(b);
        record.head = quiz::recordHead(record.type);
        record.order = {1, 2, 3, 4, 5};
        const quiz::VarGroups drawn = quiz::parseVarGroups(bank.field(b, quiz::field::kVars));
        bool drawable = true;
        for (int k = 0; k < drawn.groups.size() && k < quiz::kMaxVariables; ++k) {
            const float v = row.values[std::size_t(k)];
            if (v < drawn.groups[k].min || v > drawn.groups[k].max) {
                faults << QStringLiteral("question %1: %2 is listed with V%3 = %4, which the question never draws (%5 to %6)")
                              .arg(b).arg(said).arg(k + 1).arg(v).arg(drawn.groups[k].min).arg(drawn.groups[k].max);
                drawable = false;
            }
            record.values << quiz::valueText(v);
        }
        if (!drawable)
            continue;
        if (record.type == quiz::QuestionType::TwoTyped) {
            record.answer2 = QString::fromUtf8(row.first);
            record.answer = QString::fromUtf8(row.second);
        } else {
            record.answer = QString::fromUtf8(row.first);
        }
        if (quiz::markIt({record}, 1, bank, key).right == 1)
            faults << QStringLiteral("question %1: the key accepts %2, which it must refuse").arg(b).arg(said);
    }
    for (int b = 1; b <= bank.size(); ++b) {
        if (!quiz::isChoice(bank.type(b)) && !listed.contains(b))
            faults << QStringLiteral("question %1 is typed, but no answer it must refuse is listed").arg(b);
    }
    return faults;
}

void expectRefused(int chapter, const QList<Answer> &refused)
{
    const quiz::ChapterKey *key = quiz::chapterKey(chapter);
    ASSERT_NE(key, nullptr) << "chapter " << chapter;
    const QStringList faults = refusalFaults(chapterBank(chapter), *key, refused);
    EXPECT_TRUE(faults.isEmpty()) << "chapter " << chapter << ":\n" << faults.join(u'\n').toStdString();
}

} // namespace quiztest
