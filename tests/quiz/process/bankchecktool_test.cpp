// The bank checker as CI runs it on a chapter's folder: the shares it
// prints for every bank, and the files beside the bank it reads.

#include "tests/support/tempfolder.h"
#include "tests/support/waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct CheckRun {
    int exitCode = -1;
    QString out;
    QString err;
};

CheckRun bankcheck(const QStringList &args)
{
    QProcess tool;
    tool.start(QStringLiteral(BANKCHECK), args);
    EXPECT_TRUE(tool.waitForFinished(testsupport::waitLeftMs()));
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()), QString::fromUtf8(tool.readAllStandardError())};
}

// A chapter folder holding a copy of chapter 1's bank and nothing else.
void copyBank(const QString &folder)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUIZ_CHAPTERS "/01/bank.txt"), QDir(folder).filePath(QStringLiteral("bank.txt"))));
}

TEST(QuizBankCheckTool, ABankWithoutItsListOfApplicationQuestionsFails)
{
    testsupport::TempFolder temp;
    copyBank(temp.path());
    const CheckRun run = bankcheck({temp.path(), QStringLiteral("--pages"), QStringLiteral(COURSE_SOURCE)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("applied.txt: cannot read the list of the bank's application questions"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("applied.txt: 0 of 92 questions are marked"))) << run.err.toStdString();
    // Every share is printed, failing or not.
    EXPECT_TRUE(run.out.contains(QStringLiteral("bank.txt: the keyed option is the longest in "))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("bank.txt: 0 of 92 questions ask the student to apply their section (0 %)"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("bank.txt: the keyed option stands word for word on its section's page in "))) << run.out.toStdString();
}

TEST(QuizBankCheckTool, PagesAreLookedForInTheSourceTreeOfTheChapterFolder)
{
    // A chapter folder outside a source tree has no course beside it.
    testsupport::TempFolder temp;
    const QString folder = QDir(temp.path()).filePath(QStringLiteral("quiz/chapters/01"));
    ASSERT_TRUE(QDir().mkpath(folder));
    copyBank(folder);
    const CheckRun alone = bankcheck({folder});
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_TRUE(alone.err.contains(QStringLiteral("its section 1-1 has no page in the course source (%1/viewer/course/ch01/s01.md)").arg(temp.path())))
        << alone.err.toStdString();
    // The source tree's own chapter folder finds its course.
    const CheckRun own = bankcheck({QStringLiteral(QUIZ_CHAPTERS "/01")});
    EXPECT_FALSE(own.err.contains(QStringLiteral("has no page"))) << own.err.toStdString();
}

} // namespace
