#pragma once
// The results of a sitting kept after the marker window closes: the exam's
// end adds its report to the chapter's results file in the course's
// per-user folder, so a score can be read again later.

#include "quiz/core/report.h"

#include "platform/paths/paths.h"

#include <QDateTime>
#include <QString>

namespace quiz {

// <per-user data>/Brenmark/morvend2/quizNN-results.txt, the folder the
// course viewer keeps its history in; empty when no per-user folder is known.
QString resultsFile(const platform::paths::Environment &env, int chapter);

// The report as the file keeps it: a title line with the chapter and the
// time, the report's lines with "Right" or "Wrong" where the window shows
// its cross, each wrapped row of a correct answer, and a blank line.
QString resultsText(const Report &report, int chapter, const QDateTime &when);

struct [[nodiscard]] SavedResults {
    bool ok = false;
    QString path;
    QString error; // what the student is told when the results were not kept
};

// Adds the report to the file, creating it and its folder when needed; the
// earlier sittings in it stay as they were.
SavedResults saveResults(const QString &path, const Report &report, int chapter, const QDateTime &when);

} // namespace quiz
