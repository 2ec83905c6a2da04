#pragma once
// The small bank the quiz tests are written against (tests/quiz/fixtures/bank07):
// twelve questions of every type, with variables, units and a figure.

#include "quiz/core/bank.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

namespace quiztest {

inline QString fixtureFolder() { return QStringLiteral(QUIZ_FIXTURES "/bank07"); }

inline QByteArray fixtureBankText()
{
    QFile file(fixtureFolder() + QStringLiteral("/bank.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

inline quiz::Bank fixtureBank()
{
    quiz::BankLoad load = quiz::loadBank(fixtureBankText());
    EXPECT_TRUE(load.ok());
    return load.bank;
}

} // namespace quiztest
