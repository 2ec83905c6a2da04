// The bank linter as the build runs it: a sound bank passes, a bank with a
// problem fails the build with the problem named.

#include "tests/support/tempfolder.h"
#include "tests/support/waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct LintRun {
    int exitCode = -1;
    QString output;
};

LintRun lint(const QString &folder, const QString &chapter)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(QUIZLINT), {folder, chapter});
    EXPECT_TRUE(tool.waitForFinished(testsupport::waitLeftMs()));
    return {tool.exitCode(), QString::fromUtf8(tool.readAll())};
}

TEST(QuizLintTool, PassesTheFixtureAndFailsABrokenCopy)
{
    const QString fixture = QStringLiteral(QUIZ_FIXTURES "/bank07");
    const LintRun sound = lint(fixture, QStringLiteral("07"));
    EXPECT_EQ(sound.exitCode, 0) << sound.output.toStdString();
    EXPECT_TRUE(sound.output.isEmpty()) << sound.output.toStdString();

    const LintRun otherFolder = lint(fixture, QStringLiteral("08"));
    EXPECT_EQ(otherFolder.exitCode, 1);
    EXPECT_TRUE(otherFolder.output.contains(QStringLiteral("folder of chapter 08"))) << otherFolder.output.toStdString();

    testsupport::TempFolder temp;
    QFile source(fixture + QStringLiteral("/bank.txt"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    text.replace("vars ,8,32,8,0", "vars 3,9,1,0");
    QFile broken(QDir(temp.path()).filePath(QStringLiteral("bank.txt")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(text);
    broken.close();
    const LintRun bad = lint(temp.path(), QStringLiteral("07"));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.output.contains(QStringLiteral("question 6: vars:"))) << bad.output.toStdString();
    // Its figure is missing from the copy's folder as well.
    EXPECT_TRUE(bad.output.contains(QStringLiteral("figure 1000 has no picture 1000.png"))) << bad.output.toStdString();
}

} // namespace
