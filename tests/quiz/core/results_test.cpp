/*
 * Saves a small exam report to a text file, reads it back and checks its heading, its verdict
 * words, the adding of a second sitting and the errors for a path that cannot be written. The
 * saved texts depend on the two rows that twoLines builds. The sitting test hands saveResults a
 * fixed date, so its headings can be compared to the minute.
 */
#include "quiz/core/results.h"

#include "tests/support/tempfolder.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

quiz::Report twoLines()
{
    quiz::Report report;
    report.header << QString() << QStringLiteral("             Time Taken: 4 minutes.  Percent: 50 %     Module: 16");
    report.lines.append({1, QStringLiteral("         1  latency              uptime, availability,      16-4"), true,
                         {QString(quiz::kCorrectColumn, u' ') + QStringLiteral("latency")}});
    report.lines.append({2, QStringLiteral("         2  QUESTION NOT DONE!!! domain                     16-1"), false, {}});
    return report;
}

QString readAll(const QString &path)
{
    // A file that cannot be opened reads as an empty string, which then fails the check on the
    // heading.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(QuizResults, TheFileOfTheChapterInTheCoursesOwnFolder)
{
    platform::paths::Environment env;
    env.appData = QStringLiteral("/data");
    EXPECT_EQ(quiz::resultsFile(env, 7), QStringLiteral("/data/Brenmark/morvend2/quiz07-results.txt"));
    EXPECT_EQ(quiz::resultsFile(env, 16), QStringLiteral("/data/Brenmark/morvend2/quiz16-results.txt"));
    // An environment with nothing set gives an empty path, the same value that the last test hands
    // to saveResults to get its "no folder" error.
    EXPECT_TRUE(quiz::resultsFile({}, 7).isEmpty());
}

TEST(QuizResults, EachSittingIsAddedAfterTheOnesBefore)
{
    testsupport::TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("Brenmark/morvend2/quiz16-results.txt"));
    const QDateTime first(QDate(2026, 12, 29), QTime(13, 50));
    const quiz::SavedResults once = quiz::saveResults(path, twoLines(), 16, first);
    ASSERT_TRUE(once.ok) << once.error.toStdString();
    const QString text = readAll(path);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Practice exam of chapter 16, 2026-12-29 13:50\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Percent: 50 %")));
    EXPECT_TRUE(text.contains(QStringLiteral("16-4")));
    // The cross of each line as a word, and the wrapped row of the key kept.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("16-4 +Right\n {%1}latency\n").arg(quiz::kCorrectColumn))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("16-1 +Wrong\n")))) << text.toStdString();

    ASSERT_TRUE(quiz::saveResults(path, twoLines(), 16, first.addSecs(3600)).ok);
    const QString both = readAll(path);
    EXPECT_TRUE(both.startsWith(text)) << "the first sitting stays as it was";
    // Skipping the length of the first text leaves what the second save added. It must open with
    // its own heading, one hour (3600 seconds) after 13:50.
    EXPECT_TRUE(both.mid(text.size()).startsWith(QStringLiteral("Practice exam of chapter 16, 2026-12-29 14:50\n")));
}

TEST(QuizResults, ResultsThatCannotBeKeptSaySo)
{
    testsupport::TempFolder folder;
    // A plain file takes the name of the first folder on the path, so the folders below it cannot
    // be made, whatever rights the test runs with.
    folder.writeFile("Brenmark", "a file where the folder should be");
    const quiz::SavedResults blocked =
        quiz::saveResults(folder.filePath(QStringLiteral("Brenmark/morvend2/quiz16-results.txt")), twoLines(), 16, {});
    EXPECT_FALSE(blocked.ok);
    EXPECT_TRUE(blocked.error.startsWith(QStringLiteral("The results were not saved: the folder "))) << blocked.error.toStdString();
    const quiz::SavedResults nowhere = quiz::saveResults({}, twoLines(), 16, {});
    EXPECT_FALSE(nowhere.ok);
    EXPECT_TRUE(nowhere.error.contains(QStringLiteral("no folder for your files is known"))) << nowhere.error.toStdString();
}

} // namespace
